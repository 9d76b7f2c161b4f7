// test-options: timeout=120
#include "support/KeyPathFixture.h"
#include "support/TestMain.h"

using kbtest::KeyPathFixture;

namespace {
constexpr unsigned char A = 0x04, B = 0x05, C = 0x06, D = 0x07, E = 0x08, F = 0x09, G = 0x0A, H = 0x0B;
constexpr unsigned char Tab = 0x2B;
constexpr unsigned char LCtrl = 0x01, LShift = 0x02, LGui = 0x08;

// Wraps the fixture's key-state builder so the data tables stay short: the modifier byte comes
// first, then the usages that should be held.
QByteArray ks(unsigned char modifiers, std::initializer_list<unsigned char> usages)
{
    return KeyPathFixture::keyState(modifiers, usages);
}

// Picks byte 6 (buttons) and byte 11 (wheel) out of a 0x13 report, so a whole report can be
// compared against a two-byte mouse() value.
QByteArray mouseOf(const QByteArray& report)
{
    return QByteArray() + report.at(6) + report.at(11);
}

// Builds the expected two bytes in the same order mouseOf() reads them, buttons then wheel; a
// wheel of 0xFF is the signed step -1.
QByteArray mouse(unsigned char buttons, unsigned char wheel)
{
    return QByteArray() + char(buttons) + char(wheel);
}
} // namespace

class TestKeyFunctionExecutor : public QObject
{
    Q_OBJECT
private slots:
    void keyFunctionComposesTheKeyState_data()
    {
        QTest::addColumn<int>("operateType");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("pressed");

        // Operate type -1 means no assignment is stored, so C keeps its own usage 6.
        QTest::newRow("own function") << -1 << QByteArray("-1") << ks(0, {C});
        QTest::newRow("remap to a key") << 0 << QByteArray("9") << ks(0, {F});
        // Usage 225 is Left Shift, and it lands in the modifier byte as bit 0x02 rather than in a
        // usage slot.
        QTest::newRow("remap to Left Shift") << 0 << QByteArray("225") << ks(LShift, {});
        // A combination reads "bits,usage": bits 3 = LCtrl|LShift, and usage 4 = A.
        QTest::newRow("combination") << 2 << QByteArray("3,4") << ks(LCtrl | LShift, {A});
        // The blanks around each part are trimmed: bits 8 = LGui and usage 7 = D.
        QTest::newRow("combination, blanks") << 2 << QByteArray(" 8 , 7 ") << ks(LGui, {D});
        QTest::newRow("shortcut 4: GUI+L") << 9 << QByteArray("4") << ks(LGui, {0x0F});
        QTest::newRow("shortcut 1: Alt+Tab") << 9 << QByteArray("1") << ks(0x04, {Tab});
        QTest::newRow("shortcut 12: nothing") << 9 << QByteArray("12") << ks(0, {});
        QTest::newRow("disabled") << 5 << QByteArray("-1") << ks(0, {});
        QTest::newRow("unknown type") << 42 << QByteArray("4") << ks(0, {});
        // Values that do not fit an 8-bit usage slot never reach the keyboard.
        QTest::newRow("remap to 300") << 0 << QByteArray("300") << ks(0, {});
        // 260 mod 256 = 4, so a plain byte cast would have typed A; the range check must come
        // before the cast.
        QTest::newRow("remap to 260 (would wrap to A)") << 0 << QByteArray("260") << ks(0, {});
        // -252 + 256 = 4, so a negative value would also wrap to A without the range check.
        QTest::newRow("remap to -252") << 0 << QByteArray("-252") << ks(0, {});
        QTest::newRow("remap to text") << 0 << QByteArray("abc") << ks(0, {});
        // A malformed combination does nothing at all, not even its modifiers.
        QTest::newRow("combination, one part") << 2 << QByteArray("3") << ks(0, {});
        QTest::newRow("combination, three parts") << 2 << QByteArray("3,4,5") << ks(0, {});
        QTest::newRow("combination, bad bits") << 2 << QByteArray("x,4") << ks(0, {});
        QTest::newRow("combination, bad usage") << 2 << QByteArray("3,y") << ks(0, {});
        QTest::newRow("combination, usage 260") << 2 << QByteArray("3,260") << ks(0, {});
        QTest::newRow("combination, bits 257") << 2 << QByteArray("257,4") << ks(0, {});
        QTest::newRow("combination, empty") << 2 << QByteArray("") << ks(0, {});
    }
    void keyFunctionComposesTheKeyState()
    {
        QFETCH(int, operateType);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, pressed);
        KeyPathFixture f;
        // The "own function" row stores nothing, so this test also covers a key with no record.
        if (operateType != -1)
            f.assign(1, C, operateType, value);
        f.useProfile(1);

        QVERIFY(f.sendKeys(0, {C}));
        QCOMPARE(f.lastKeyState(), pressed);
        // Releasing the key must clear everything it composed, including modifiers from remaps and
        // combinations.
        QVERIFY(f.sendKeys(0, {}));
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void damagedOperateTypeActsAsRemapToItsValue()
    {
        KeyPathFixture f;
        // The stored item's operate type "x1" does not parse, yet the key still acts as a remap of
        // value 9 and types F.
        f.store.AddKeyItem(f.profileFile.c(), "1", "6", "C", "x1", "-1", "-1", "9");
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {C}));
        QCOMPARE(f.lastKeyState(), ks(0, {F}));
    }

    void disabledKeyBesideAGivesAAlone()
    {
        KeyPathFixture f;
        f.assign(1, C, 5, "-1");
        f.useProfile(1);
        // A disabled key adds nothing to the state, but it must not block A, which is held beside
        // it.
        QVERIFY(f.sendKeys(0, {C, A}));
        QCOMPARE(f.lastKeyState(), ks(0, {A}));
    }

    void textKeyPutsTheTextOnTheClipboardAndPastes()
    {
        KeyPathFixture f;
        f.assign(1, D, 6, "abc déjà");
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {D}));
        QCOMPARE(f.clipboard.texts, QStringList{QStringLiteral("abc déjà")});
        // Pasting is sent as Ctrl plus usage 0x19 right after the text is put on the clipboard.
        QCOMPARE(f.lastKeyState(), ks(LCtrl, {0x19}));
        QVERIFY(f.sendKeys(0, {}));
        QCOMPARE(f.lastKeyState(), ks(0, {}));
        // The release clears the paste chord without writing to the clipboard again, so it holds
        // exactly one entry.
        QCOMPARE(f.clipboard.texts.size(), 1);
    }

    void mouseKeySendsButtonsAndWheel_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QByteArray>("pressed");
        QTest::newRow("left") << 0 << mouse(1, 0);
        QTest::newRow("middle") << 1 << mouse(4, 0);
        QTest::newRow("right") << 2 << mouse(2, 0);
        QTest::newRow("wheel up") << 3 << mouse(0, 1);
        QTest::newRow("wheel down") << 4 << mouse(0, 0xFF);
        QTest::newRow("forward") << 5 << mouse(8, 0);
        QTest::newRow("back") << 6 << mouse(16, 0);
        // An action outside 0..6 still sends a 0x13 report on press, carrying no buttons and no
        // wheel.
        QTest::newRow("unknown: report still sent") << 9 << mouse(0, 0);
    }
    void mouseKeySendsButtonsAndWheel()
    {
        QFETCH(int, action);
        QFETCH(QByteArray, pressed);
        KeyPathFixture f;
        f.assign(1, E, 4, QByteArray::number(action));
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {E}));
        QVERIFY(f.kb.waitForWrites(1, 0x13));
        QVERIFY(f.sendKeys(0, {}));
        // Two reports are expected: one on press and one on release, and the release report zeroes
        // both buttons and wheel.
        QVERIFY(f.kb.waitForWrites(2, 0x13));
        const QList<QByteArray> reports = f.kb.reports(0x13);
        QCOMPARE(reports.size(), 2);
        QCOMPARE(int(uchar(reports[0].at(5))), 6);
        QCOMPARE(mouseOf(reports[0]), pressed);
        QCOMPARE(mouseOf(reports[1]), mouse(0, 0));
        // The mouse function composes no key.
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void twoKeysHoldingOneButtonHoldItUntilBothAreUp()
    {
        KeyPathFixture f;
        f.assign(1, E, 4, "0");
        f.assign(1, F, 4, "0");
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {E}));
        QVERIFY(f.sendKeys(0, {E, F}));
        QVERIFY(f.sendKeys(0, {F}));
        QVERIFY(f.sendKeys(0, {}));
        // Four transitions give four reports: E down, F down, E up, F up. The left button stays
        // set until the last holder is released.
        QVERIFY(f.kb.waitForWrites(4, 0x13));
        QList<QByteArray> buttons;
        for (const QByteArray& r : f.kb.reports(0x13))
            buttons << mouseOf(r);
        // Not the right button (2) while both hold the left one.
        QCOMPARE(buttons, (QList<QByteArray>{mouse(1, 0), mouse(1, 0), mouse(1, 0), mouse(0, 0)}));
    }

    void launchKeyHandsThePathOnWhole()
    {
        KeyPathFixture f;
        // The spaces, semicolon and $( ) must not be split or expanded; the launcher receives this
        // exact string once.
        const QByteArray path = "/opt/My Tools/run me; touch pwned $(id).sh";
        f.assign(1, G, 8, path);
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {G}));
        // The path is launched once for the whole press and release, and the key composes nothing.
        QVERIFY(f.sendKeys(0, {}));
        QCOMPARE(f.launcher.paths, QStringList{QString::fromUtf8(path)});
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void switchProfileKeyAsksForTheProfileOnPressOnly()
    {
        KeyPathFixture f;
        f.assign(1, H, 7, "2");
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {H}));
        QVERIFY(f.sendKeys(0, {}));
        // A single request for profile 2 is expected, because the release of H must not ask again.
        QCOMPARE(f.profileSwitch.requests, QList<int>{2});
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void keyHeldAcrossAProfileSwitchIsReleasedExactly()
    {
        KeyPathFixture f;
        f.assign(1, H, 7, "2");
        f.assign(1, B, 0, "6");     // profile 1: B types C
        f.assign(2, B, 0, "7");     // profile 2: B types D
        f.assign(1, E, 2, "1,30");  // profile 1: E is Ctrl+1
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {B, E}));
        // Profile 1 gives B usage 6 (C) and gives E bits 1 with usage 30, so together they make
        // Ctrl with C and 0x1E.
        QCOMPARE(f.lastKeyState(), ks(LCtrl, {C, 0x1E}));
        QVERIFY(f.sendKeys(0, {B, E, H}));
        QCOMPARE(f.profileSwitch.requests, QList<int>{2});
        // Released under profile 2, each key undoes what it composed under profile 1.
        QVERIFY(f.sendKeys(0, {H}));
        QCOMPARE(f.lastKeyState(), ks(0, {}));
        QVERIFY(f.sendKeys(0, {B}));
        // Pressing B after the switch uses profile 2's mapping, usage 7 (D).
        QCOMPARE(f.lastKeyState(), ks(0, {D}));
    }

    void seventhUsageNeverReachesTheKeyboard()
    {
        KeyPathFixture f;
        f.assign(1, 128, 0, "11"); // Volume+ bit types H
        f.useProfile(1);
        // Six usages fill every slot of the key state before the assigned key is pressed.
        QVERIFY(f.sendKeys(0, {A, B, C, D, E, F}));
        const int before = f.kb.writeCount(0x04);
        // This injected report presses the key assigned as 128, but all six slots are taken, so
        // its H is dropped.
        f.kb.injectReport(0x06, QByteArray("\x01\x00\x00", 3));
        QVERIFY(f.kb.waitForWrites(1, 0x06));
        // Waiting for one more 0x04 write than `before` proves a key report went out after the
        // injection, so the check that follows sees it.
        QVERIFY(f.kb.waitForWrites(before + 1, 0x04));
        for (const QByteArray& r : f.kb.reports(0x04))
            QVERIFY(!KeyPathFixture::keyStateOf(r).contains(char(H)));
        QCOMPARE(f.lastKeyState(), ks(0, {A, B, C, D, E, F}));
        // A freed slot does not bring the dropped usage back...
        QVERIFY(f.sendKeys(0, {A, B, C, D, E}));
        QCOMPARE(f.lastKeyState(), ks(0, {A, B, C, D, E}));
        // ...only pressing it again does.
        f.kb.injectReport(0x06, QByteArray("\x00\x00\x00", 3));
        f.kb.injectReport(0x06, QByteArray("\x01\x00\x00", 3));
        QVERIFY(f.kb.waitForWrites(3, 0x06));
        // H now takes the slot that F freed.
        QCOMPARE(f.lastKeyState(), ks(0, {A, B, C, D, E, H}));
    }

    void lightReactsToKeysOfReactiveEffects_data()
    {
        QTest::addColumn<int>("effect");
        QTest::addColumn<bool>("capabilitiesKnown");
        QTest::addColumn<QList<QPoint>>("reactions");
        const QList<QPoint> atA{QPoint(1, 3)};
        // With Speed Respond, reactions come from the press of A, the release of A and the release
        // of B, which makes three entries, each at (0, 0).
        const QList<QPoint> speed{QPoint(0, 0), QPoint(0, 0), QPoint(0, 0)};
        QTest::newRow("reactive") << 6 << true << atA;
        QTest::newRow("aurora") << 7 << true << atA;
        QTest::newRow("ripple") << 8 << true << atA;
        QTest::newRow("cross") << 11 << true << atA;
        QTest::newRow("fireworks") << 16 << true << atA;
        // Speed Respond: every press of a drawn key and every release.
        QTest::newRow("speed respond") << 12 << true << speed;
        QTest::newRow("wave") << 2 << true << QList<QPoint>();
        // A reactive effect stays silent while the light capabilities are not marked as loaded.
        QTest::newRow("capabilities not known") << 6 << false << QList<QPoint>();
    }
    void lightReactsToKeysOfReactiveEffects()
    {
        QFETCH(int, effect);
        QFETCH(bool, capabilitiesKnown);
        QFETCH(QList<QPoint>, reactions);
        KeyPathFixture f;
        f.executor.setLightReaction(&f.light);
        f.executor.setLightInfoLoaded(capabilitiesKnown);
        f.executor.setKeyboardLightType(effect);
        f.executor.setKeyPositions({{A, QPoint(1, 3)}});
        QVERIFY(f.sendKeys(0, {A}));
        QVERIFY(f.sendKeys(0, {}));
        QVERIFY(f.sendKeys(0, {B})); // no drawn key: no reaction on its press
        QVERIFY(f.sendKeys(0, {}));
        QCOMPARE(f.light.reactions, reactions);
    }

    void keyTableIsResetAndLoadedByProfile()
    {
        KeyPathFixture f;
        f.assign(1, B, 0, "6");
        f.assign(2, C, 5, "-1");
        // Only profile 2's entries are loaded, and the returned codes list its one assigned key:
        // C, usage 6.
        const QStringList codes = f.executor.loadKeyTable(&f.store, f.profileFile.path(), 2);
        QCOMPARE(codes, QStringList{QStringLiteral("6")});
        // The table is reset before loading, so B loses profile 1's remap and falls back to type
        // -1 with its own usage 5 as key code.
        QCOMPARE(QByteArray(f.executor.keyAssignRecord(B).operateType), QByteArray("-1"));
        QCOMPARE(QByteArray(f.executor.keyAssignRecord(B).keyCode), QByteArray("5"));
        QCOMPARE(QByteArray(f.executor.keyAssignRecord(C).operateType), QByteArray("5"));
    }
};

KB_TEST_MAIN(TestKeyFunctionExecutor)
#include "tst_KeyFunctionExecutor.moc"
