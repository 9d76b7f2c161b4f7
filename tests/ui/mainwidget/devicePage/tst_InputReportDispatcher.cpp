// test-options: timeout=120
#include "core/FixedText.h"
#include "support/FakeKeyReportCapture.h"
#include "support/KeyPathFixture.h"
#include "support/KeyTypist.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <chrono>
#include <thread>

using kbtest::KeyPathFixture;
using kbtest::SimKeyboard;
using kbtest::SimulatedKeyboards;

namespace {
constexpr unsigned char A = 0x04, B = 0x05, C = 0x06, D = 0x07, E = 0x08, F = 0x09, G = 0x0A, H = 0x0B;
constexpr unsigned char Tab = 0x2B, F4 = 0x3D;
constexpr unsigned char LShift = 0x02, LAlt = 0x04, LGui = 0x08, RShift = 0x20, RAlt = 0x40, RGui = 0x80;

QByteArray ks(unsigned char modifiers, std::initializer_list<unsigned char> usages)
{
    return KeyPathFixture::keyState(modifiers, usages);
}

QByteArray mediaOf(const QByteArray& report)
{
    return report.mid(6, 3);
}

QByteArray bytes(std::initializer_list<unsigned char> values)
{
    QByteArray out;
    for (unsigned char v : values)
        out.append(char(v));
    return out;
}

// Waits without turning an event loop (on the GUI thread: while it is busy):
// true once the keyboard has `count` reports of the command.
bool writtenWithoutEvents(const SimKeyboard& kb, int count, int command, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (kb.writeCount(command) < count) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Long enough for a reader thread to answer many times over; an answer
// that should wait for the GUI thread and comes anyway shows within it.
constexpr int kBusyMs = 300;

// Nothing the keyboard sent is still on its way to the GUI thread, and
// nothing will be unasked: reports behind one on its way there follow it, so
// a late answer would keep a key state from being answered at once. The
// answer to the link's first inquiry is in the keyboard's queue once the
// inquiry is written; from then on the keyboard answers nothing (handshakes
// among it), and a report sent after the answer is handled behind it.
bool caughtUp(KeyPathFixture& f)
{
    if (!f.kb.waitForWrites(1, 0x15))
        return false;
    f.kb.setSilent(true);
    QSignalSpy handled(&f.dispatcher, &InputReportDispatcher::sigKeyboardLightCapabilities);
    f.kb.injectReport(0x0A, bytes({0}));
    QElapsedTimer waited;
    waited.start();
    while (handled.isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !handled.isEmpty() && f.sendKeys(0, {});
}

void turnGameModeOn(KeyPathFixture& f)
{
    // Every later handshake answer says so too.
    f.kb.setGameModeByte(1);
    f.kb.injectReport(0x01, bytes({1}), 1);
    QTRY_VERIFY(f.dispatcher.isGameMode());
}
} // namespace

class TestInputReportDispatcher : public QObject
{
    Q_OBJECT
private slots:
    void identicalKeyStateTwiceGivesNoEventButTwoAnswers()
    {
        KeyPathFixture f;
        f.assign(1, D, 6, "text");
        f.useProfile(1);
        f.executor.setLightReaction(&f.light);
        f.executor.setLightInfoLoaded(true);
        f.executor.setKeyboardLightType(6);
        f.executor.setKeyPositions({{A, QPoint(1, 3)}});

        f.pressKeys(0, {A, D});
        f.pressKeys(0, {A, D});
        QVERIFY(f.kb.waitForWrites(2, 0x04));
        const QList<QByteArray> answers = f.kb.reports(0x04);
        QCOMPARE(answers.size(), 2);
        for (const QByteArray& r : answers) {
            QCOMPARE(int(uchar(r.at(5))), 9);
            QCOMPARE(KeyPathFixture::keyStateOf(r), ks(0x01, {A, 0x19}));
        }
        QCOMPARE(f.light.reactions.size(), 1);
        QCOMPARE(f.clipboard.texts.size(), 1);
    }

    // The selected keyboard runs no profile: its key states come back as it
    // sent them, its other reports are still handled.
    void passedBackKeyStatesAreEchoedAsSent()
    {
        KeyPathFixture f;
        f.assign(1, A, 0, "5");
        f.useProfile(1);
        f.dispatcher.setPassKeyStatesBack(true);
        const QByteArray state = ks(0, {A});
        f.kb.injectReport(0x04, state, 0x08);
        QVERIFY(f.kb.waitForWrites(1, 0x04));
        const QByteArray answer = f.kb.reports(0x04).last();
        QCOMPARE(int(uchar(answer.at(5))), 8);
        QCOMPARE(KeyPathFixture::keyStateOf(answer), state);
        turnGameModeOn(f);

        f.dispatcher.setPassKeyStatesBack(false);
        f.kb.injectReport(0x04, ks(0, {}));
        f.kb.injectReport(0x04, state);
        QVERIFY(f.kb.waitForWrites(3, 0x04));
        QCOMPARE(KeyPathFixture::keyStateOf(f.kb.reports(0x04).last()), ks(0, {0x05}));
    }

    void pressesComeBeforeReleasesAndModifiersFirst()
    {
        KeyPathFixture f;
        f.executor.setLightReaction(&f.light);
        f.executor.setLightInfoLoaded(true);
        f.executor.setKeyboardLightType(6);
        f.executor.setKeyPositions({{A, QPoint(1, 3)}, {0xE1, QPoint(0, 4)}, {B, QPoint(5, 3)}});
        QVERIFY(f.sendKeys(0, {A}));
        // Left Shift and B pressed, A released, all in one report.
        QVERIFY(f.sendKeys(LShift, {B}));
        QCOMPARE(f.light.reactions, (QList<QPoint>{QPoint(1, 3), QPoint(0, 4), QPoint(5, 3)}));
        QCOMPARE(f.lastKeyState(), ks(LShift, {B}));
    }

    // A 6-key-rollover keyboard lets go of keys and presses others in one
    // report: the new keys find the slots the old ones free.
    void swappedKeysFindTheSlotsTheReleasesFree_data()
    {
        QTest::addColumn<QByteArrayList>("states");
        QTest::addColumn<int>("remappedKey");
        QTest::addColumn<int>("remappedTo");
        QTest::addColumn<QByteArray>("answered");
        QTest::newRow("six held, two let go, two pressed")
            << QByteArrayList{ks(0, {A, B, C, D, E, F}), ks(0, {B, C, D, E, G, H})} << 0 << 0
            << ks(0, {B, C, D, E, G, H});
        QTest::newRow("six held, slots reordered")
            << QByteArrayList{ks(0, {0x04, 0x05, 0x06, 0x07, 0x08, 0x09}), ks(0, {0x05, 0x06, 0x07, 0x0a, 0x0b, 0x08})}
            << 0 << 0 << ks(0, {0x05, 0x06, 0x07, 0x08, 0x0a, 0x0b});
        QTest::newRow("six held, one swapped")
            << QByteArrayList{ks(0, {A, B, C, D, E, F}), ks(0, {A, B, G, D, E, F})} << 0 << 0
            << ks(0, {A, B, D, E, F, G});
        QTest::newRow("five held, two let go, two pressed")
            << QByteArrayList{ks(0, {A, B, C, D, E}), ks(0, {C, D, E, G, H})} << 0 << 0 << ks(0, {C, D, E, G, H});
        QTest::newRow("with a modifier pressed too")
            << QByteArrayList{ks(0, {A, B, C, D, E, F}), ks(LShift, {B, C, D, E, F, G})} << 0 << 0
            << ks(LShift, {B, C, D, E, F, G});
        QTest::newRow("onto a remapped key")
            << QByteArrayList{ks(0, {A, B, C, D, E, F}), ks(0, {B, C, D, E, F, G})} << int(G) << int(H)
            << ks(0, {B, C, D, E, F, H});
        QTest::newRow("room enough")
            << QByteArrayList{ks(0, {A, B}), ks(0, {C, D}), ks(0, {D, E})} << 0 << 0 << ks(0, {D, E});
        QTest::newRow("let go over two reports")
            << QByteArrayList{ks(0, {A, B, C, D, E, F}), ks(0, {B, C, D, E, G, H}), ks(0, {B, H}), ks(0, {B, H, A})}
            << 0 << 0 << ks(0, {B, H, A});
    }
    void swappedKeysFindTheSlotsTheReleasesFree()
    {
        QFETCH(QByteArrayList, states);
        QFETCH(int, remappedKey);
        QFETCH(int, remappedTo);
        QFETCH(QByteArray, answered);
        KeyPathFixture f;
        if (remappedKey)
            f.assign(1, remappedKey, 0, QByteArray::number(remappedTo));
        f.useProfile(1);
        for (const QByteArray& state : states)
            f.kb.injectReport(0x04, state);
        QVERIFY(f.kb.waitForWrites(states.size(), 0x04));
        QCOMPARE(f.lastKeyState(), answered);
    }

    // The same for media bits whose keys type keys.
    void swappedMediaBitsFindTheSlotsTheReleasesFree_data()
    {
        QTest::addColumn<int>("firstCode");
        QTest::addColumn<QByteArray>("firstBits");
        QTest::addColumn<int>("secondCode");
        QTest::addColumn<QByteArray>("secondBits");
        QTest::newRow("Volume+ let go, Volume- pressed") << 128 << bytes({0x01, 0, 0}) << 129 << bytes({0x02, 0, 0});
        QTest::newRow("browser bit let go, media bit pressed")
            << 1 << bytes({0, 0x01, 0}) << 129 << bytes({0x02, 0, 0});
    }
    void swappedMediaBitsFindTheSlotsTheReleasesFree()
    {
        QFETCH(int, firstCode);
        QFETCH(QByteArray, firstBits);
        QFETCH(int, secondCode);
        QFETCH(QByteArray, secondBits);
        KeyPathFixture f;
        f.assign(1, firstCode, 0, QByteArray::number(F));
        f.assign(1, secondCode, 0, QByteArray::number(G));
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {A, B, C, D, E}));
        f.kb.injectReport(0x06, firstBits);
        QVERIFY(f.kb.waitForWrites(1, 0x06));
        QCOMPARE(f.lastKeyState(), ks(0, {A, B, C, D, E, F}));
        f.kb.injectReport(0x06, secondBits);
        // The key states of its functions are queued before the report's answer.
        QVERIFY(f.kb.waitForWrites(2, 0x06));
        QCOMPARE(f.lastKeyState(), ks(0, {A, B, C, D, E, G}));
        QCOMPARE(mediaOf(f.kb.reports(0x06).last()), bytes({0, 0, 0}));
    }

    void usageMovingToAnotherSlotIsNoEvent()
    {
        KeyPathFixture f;
        f.assign(1, D, 6, "once");
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {A, D}));
        QVERIFY(f.sendKeys(0, {D, A}));
        QCOMPARE(f.clipboard.texts.size(), 1);
        QCOMPARE(f.lastKeyState(), ks(0x01, {A, 0x19}));
    }

    void gameModeBlocksByTheProfileFeatures_data()
    {
        QTest::addColumn<QByteArray>("features");
        QTest::addColumn<unsigned char>("modifiers");
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QByteArray>("answered");

        QTest::newRow("Alt+Tab, feature1 on") << QByteArray("1000") << LAlt << bytes({Tab}) << ks(LAlt, {});
        QTest::newRow("Right Alt+Tab, feature1 on") << QByteArray("1000") << RAlt << bytes({A, Tab}) << ks(RAlt, {A});
        QTest::newRow("Alt+Tab, feature1 off") << QByteArray("0111") << LAlt << bytes({Tab}) << ks(LAlt, {Tab});
        QTest::newRow("Alt+F4, feature2 on") << QByteArray("0100") << LAlt << bytes({F4}) << ks(LAlt, {});
        QTest::newRow("Alt+F4, feature2 off") << QByteArray("1011") << LAlt << bytes({F4}) << ks(LAlt, {F4});
        QTest::newRow("Shift+Tab, feature3 on") << QByteArray("0010") << LShift << bytes({Tab}) << ks(LShift, {});
        QTest::newRow("Right Shift+Tab, feature3 on") << QByteArray("0010") << RShift << bytes({Tab}) << ks(RShift, {});
        QTest::newRow("Shift+Tab, feature3 off") << QByteArray("1101") << LShift << bytes({Tab}) << ks(LShift, {Tab});
        QTest::newRow("Left GUI alone, feature4 on") << QByteArray("0001") << LGui << bytes({}) << ks(0, {});
        QTest::newRow("Right GUI + A, feature4 on") << QByteArray("0001") << RGui << bytes({A}) << ks(0, {A});
        QTest::newRow("GUI + Shift, feature4 on") << QByteArray("0001") << quint8(LGui | LShift) << bytes({})
                                                  << ks(LGui | LShift, {});
        QTest::newRow("Left GUI alone, feature4 off") << QByteArray("1110") << LGui << bytes({}) << ks(LGui, {});
        QTest::newRow("Tab alone, all on") << QByteArray("1111") << quint8(0) << bytes({Tab}) << ks(0, {Tab});
    }
    void gameModeBlocksByTheProfileFeatures()
    {
        QFETCH(QByteArray, features);
        QFETCH(unsigned char, modifiers);
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, answered);
        KeyPathFixture f;
        const QByteArray on[4] = {features.mid(0, 1), features.mid(1, 1), features.mid(2, 1), features.mid(3, 1)};
        f.setFeatures(1, on[0].constData(), on[1].constData(), on[2].constData(), on[3].constData());
        turnGameModeOn(f);
        QByteArray state(8, '\0');
        state[0] = char(modifiers);
        for (int i = 0; i < keys.size(); ++i)
            state[2 + i] = keys[i];
        const int before = f.kb.writeCount(0x04);
        f.kb.injectReport(0x04, state);
        QVERIFY(f.kb.waitForWrites(before + 1, 0x04));
        QCOMPARE(f.lastKeyState(), answered);
    }

    void blockedTabStaysOutUntilPressedAgain()
    {
        KeyPathFixture f;
        f.setFeatures(1, "1", "0", "0", "0");
        turnGameModeOn(f);
        QVERIFY(f.sendKeys(LAlt, {Tab}));
        QCOMPARE(f.lastKeyState(), ks(LAlt, {}));
        QVERIFY(f.sendKeys(0, {Tab}));
        QCOMPARE(f.lastKeyState(), ks(0, {}));
        QVERIFY(f.sendKeys(0, {}));
        QVERIFY(f.sendKeys(0, {Tab}));
        QCOMPARE(f.lastKeyState(), ks(0, {Tab}));
    }

    void gameModeFollowsEveryChangeOfTheSwitches()
    {
        KeyPathFixture f;
        f.setFeatures(1, "1", "0", "0", "0");
        turnGameModeOn(f);
        for (const char* feature1 : {"0", "1", "0", "1"}) {
            // Same size, same second: only the file's identity tells the change.
            f.setFeatures(1, feature1, "0", "0", "0");
            QVERIFY(f.sendKeys(0, {}));
            QVERIFY(f.sendKeys(LAlt, {Tab}));
            QCOMPARE(f.lastKeyState(), *feature1 == '1' ? ks(LAlt, {}) : ks(LAlt, {Tab}));
        }
        // Another profile has its own switches.
        f.setFeatures(2, "0", "0", "0", "0");
        f.useProfile(2);
        QVERIFY(f.sendKeys(0, {}));
        QVERIFY(f.sendKeys(LAlt, {Tab}));
        QCOMPARE(f.lastKeyState(), ks(LAlt, {Tab}));
    }

    void gameModeFollowsHandshakeAnswersWithTheField()
    {
        KeyPathFixture f;
        f.setFeatures(1, "1", "1", "1", "1");
        f.kb.setGameModeFieldAbsent();
        // Byte 5 = 0: byte 6 = 1 changes nothing.
        f.kb.injectReport(0x01, bytes({1}), 0);
        QVERIFY(f.sendKeys(LAlt, {Tab}));
        QVERIFY(!f.dispatcher.isGameMode());
        QCOMPARE(f.lastKeyState(), ks(LAlt, {Tab}));

        turnGameModeOn(f);
        QVERIFY(f.sendKeys(LAlt, {Tab, A}));
        QCOMPARE(f.lastKeyState(), ks(LAlt, {A}));

        // Byte 6 other than 1 turns it off.
        f.kb.setGameModeByte(2);
        f.kb.injectReport(0x01, bytes({2}), 1);
        QTRY_VERIFY(!f.dispatcher.isGameMode());
        QVERIFY(f.sendKeys(0, {}));
        QVERIFY(f.sendKeys(LAlt, {Tab}));
        QCOMPARE(f.lastKeyState(), ks(LAlt, {Tab}));
    }

    void fullKeyStateIsEchoedNeverExecuted()
    {
        KeyPathFixture f;
        f.assign(1, A, 5, "-1");
        f.useProfile(1);
        QByteArray fields;
        for (int i = 1; i <= 13; ++i)
            fields.append(char(i == 3 ? A : i));
        fields.append(char(0xEE)); // byte 19 is not part of the state
        f.kb.injectReport(0x05, fields, 21);
        QVERIFY(f.kb.waitForWrites(1, 0x05));
        const QByteArray echo = f.kb.reports(0x05).first();
        QCOMPARE(int(uchar(echo.at(5))), 21);
        QCOMPARE(echo.mid(6, 13), fields.left(13));
        QCOMPARE(echo.mid(19), QByteArray(64 - 19, '\0'));
        QVERIFY(f.sendKeys(0, {}));
        QCOMPARE(f.kb.writeCount(0x04), 1);
    }

    void mediaBitsGoBackWithoutTheBitsTakenOver_data()
    {
        QTest::addColumn<bool>("volumeUpHasFunction");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("answered");
        QTest::addColumn<QByteArray>("keyState");
        QTest::newRow("Volume+ without function") << false << bytes({0x01, 0, 0}) << bytes({0x01, 0, 0}) << ks(0, {});
        QTest::newRow("Volume+ remapped to A") << true << bytes({0x01, 0, 0}) << bytes({0, 0, 0}) << ks(0, {A});
        QTest::newRow("other bits pass") << true << bytes({0x03, 0x02, 0x04}) << bytes({0x02, 0x02, 0x04})
                                         << ks(0, {A});
        // Bit 7 shares Volume+'s key code; only its own bit is taken out.
        QTest::newRow("bit 7 with function") << true << bytes({0x80, 0, 0}) << bytes({0, 0, 0}) << ks(0, {A});
    }
    void mediaBitsGoBackWithoutTheBitsTakenOver()
    {
        QFETCH(bool, volumeUpHasFunction);
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, answered);
        QFETCH(QByteArray, keyState);
        KeyPathFixture f;
        if (volumeUpHasFunction)
            f.assign(1, 128, 0, "4");
        f.useProfile(1);
        f.kb.injectReport(0x06, sent);
        QVERIFY(f.kb.waitForWrites(1, 0x06));
        QCOMPARE(mediaOf(f.kb.reports(0x06).last()), answered);
        QCOMPARE(int(uchar(f.kb.reports(0x06).last().at(5))), 3);
        if (volumeUpHasFunction)
            QCOMPARE(f.lastKeyState(), keyState);
        f.kb.injectReport(0x06, bytes({0, 0, 0}));
        QVERIFY(f.kb.waitForWrites(2, 0x06));
        QCOMPARE(mediaOf(f.kb.reports(0x06).last()), bytes({0, 0, 0}));
        QVERIFY(f.sendKeys(0, {}));
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void multimediaFunctionSendsItsBit()
    {
        KeyPathFixture f;
        f.assign(1, C, 3, "2"); // Mute
        f.useProfile(1);
        f.kb.injectReport(0x06, bytes({0, 0x10, 0})); // a browser bit stays in byte 7
        QVERIFY(f.kb.waitForWrites(1, 0x06));
        QVERIFY(f.sendKeys(0, {C}));
        QVERIFY(f.sendKeys(0, {}));
        QVERIFY(f.kb.waitForWrites(3, 0x06));
        const QList<QByteArray> reports = f.kb.reports(0x06);
        QCOMPARE(mediaOf(reports[1]), bytes({0x04, 0x10, 0}));
        QCOMPARE(mediaOf(reports[2]), bytes({0, 0x10, 0}));
    }

    void onlyTheSelectedKeyboardIsExecutedAndAnswered()
    {
        KeyPathFixture f;
        f.assign(1, A, 0, "5");
        f.useProfile(1);
        SimKeyboard other = f.sim.plug();
        f.secondLink = f.openLink(other, 2); // still forwards, as a new arrival does

        const QByteArray keyReport = SimulatedKeyboards::inputReport(0x04, ks(0, {A}));
        other.injectReport(0x01, bytes({1}), 1); // its game mode is not ours
        other.inject(keyReport);
        QVERIFY(other.waitForWrites(1, 0x04));
        QCOMPARE(other.reports(0x04).first(), keyReport); // its own state, unchanged

        QVERIFY(f.sendKeys(0, {}));
        QCOMPARE(f.kb.writeCount(0x04), 1); // only the answer to its own report
        QVERIFY(!f.dispatcher.isGameMode());

        // The selected keyboard's A is remapped, and only it gets the answer.
        QVERIFY(f.sendKeys(0, {A}));
        QCOMPARE(f.lastKeyState(), ks(0, {B}));
        QCOMPARE(other.writeCount(0x04), 1);
    }

    void withoutSelectedKeyboardReportsGoBackUnchanged()
    {
        KeyPathFixture f;
        f.assign(1, A, 0, "5");
        f.useProfile(1);
        f.context.setCurrentHid(nullptr);
        const QByteArray keyReport = SimulatedKeyboards::inputReport(0x04, ks(0, {A}));
        f.kb.inject(keyReport);
        QVERIFY(f.kb.waitForWrites(1, 0x04));
        QCOMPARE(f.kb.reports(0x04).first(), keyReport);
    }

    void keyReportsReachTheOpenCapturePage_data()
    {
        QTest::addColumn<int>("pageCode");
        QTest::addColumn<int>("remapReports");
        QTest::addColumn<int>("combinationReports");
        QTest::newRow("remap page") << 1 << 1 << 0;
        QTest::newRow("combination page") << 2 << 0 << 1;
        QTest::newRow("macro page") << 0 << 0 << 0;
        QTest::newRow("no page") << -1 << 0 << 0;
    }
    void keyReportsReachTheOpenCapturePage()
    {
        QFETCH(int, pageCode);
        QFETCH(int, remapReports);
        QFETCH(int, combinationReports);
        KeyPathFixture f;
        kbtest::FakeKeyReportCapture remap;
        kbtest::FakeKeyReportCapture combination;
        f.dispatcher.setCapturePage(1, &remap);
        f.dispatcher.setCapturePage(2, &combination);
        f.dispatcher.setCurrentPageCode(pageCode);
        QVERIFY(f.sendKeys(LShift, {A}));
        QCOMPARE(remap.reports.size(), remapReports);
        QCOMPARE(combination.reports.size(), combinationReports);
        for (const QByteArray& r : remap.reports + combination.reports) {
            QCOMPARE(r.size(), 64);
            QCOMPARE(KeyPathFixture::keyStateOf(r), ks(LShift, {A}));
        }
        // Key functions still run while a page captures.
        QCOMPARE(f.lastKeyState(), ks(LShift, {A}));
    }

    void lightCapabilityAnswersAreHandedOn()
    {
        KeyPathFixture f;
        QSignalSpy keys(&f.dispatcher, &InputReportDispatcher::sigKeyboardLightCapabilities);
        QSignalSpy side(&f.dispatcher, &InputReportDispatcher::sigSideLightCapabilities);
        f.kb.injectReport(0x0A, bytes({0, 1, 2, 0xA5, 10, 5}));
        f.kb.injectReport(0x02, bytes({0, 3}));
        QTRY_COMPARE(side.count(), 1);
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys.at(0).at(0).value<QList<int>>(), (QList<int>{0, 1, 2}));
        QCOMPARE(keys.at(0).at(1).toInt(), 10);
        QCOMPARE(keys.at(0).at(2).toInt(), 5);
        QList<int> sideEffects{0, 3};
        while (sideEffects.size() < 58)
            sideEffects.append(0); // without a marker every payload byte counts
        QCOMPARE(side.at(0).at(0).value<QList<int>>(), sideEffects);
        QCOMPARE(side.at(0).at(1).toInt(), 0);
    }

    // Typing never waits for the GUI thread: a key state whose keys only
    // change the composed state is answered by the link's reader thread.
    // Everything else acts on the computer or depends on the GUI thread and
    // waits for it.
    void keyStatesWaitForTheGuiThreadOnlyWhenTheyNeedIt_data()
    {
        QTest::addColumn<int>("operateType"); // -2: nothing assigned
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("own function") << -2 << QByteArray() << QString() << true << ks(0, {A});
        QTest::newRow("remap") << 0 << QByteArray("5") << QString() << true << ks(0, {B});
        QTest::newRow("combination") << 2 << QByteArray("2,6") << QString() << true << ks(LShift, {C});
        QTest::newRow("disabled") << 5 << QByteArray("-1") << QString() << true << ks(0, {});
        QTest::newRow("macro") << 1 << QByteArray("1") << QString() << false << QByteArray();
        QTest::newRow("multimedia") << 3 << QByteArray("2") << QString() << false << ks(0, {});
        QTest::newRow("mouse") << 4 << QByteArray("0") << QString() << false << ks(0, {});
        QTest::newRow("text") << 6 << QByteArray("x") << QString() << false << QByteArray();
        QTest::newRow("switch profile") << 7 << QByteArray("2") << QString() << false << QByteArray();
        QTest::newRow("launch") << 8 << QByteArray("/bin/true") << QString() << false << ks(0, {});
        QTest::newRow("shortcut") << 9 << QByteArray("0") << QString() << false << QByteArray();
        QTest::newRow("capture page open") << -2 << QByteArray() << "capture" << false << ks(0, {A});
        QTest::newRow("game mode") << -2 << QByteArray() << "game mode" << false << ks(0, {A});
        QTest::newRow("reactive light effect") << -2 << QByteArray() << "light" << false << ks(0, {A});
        QTest::newRow("keyboard runs no profile") << 0 << QByteArray("5") << "no profile" << false << ks(0, {A});
        QTest::newRow("profile being loaded") << 0 << QByteArray("5") << "loading" << false << ks(0, {B});
    }
    void keyStatesWaitForTheGuiThreadOnlyWhenTheyNeedIt()
    {
        QFETCH(int, operateType);
        QFETCH(QByteArray, value);
        QFETCH(QString, condition);
        QFETCH(bool, atOnce);
        QFETCH(QByteArray, answer);
        KeyPathFixture f;
        kbtest::FakeKeyReportCapture remap;
        if (operateType != -2)
            f.assign(1, A, operateType, value);
        f.useProfile(1);
        if (condition == QLatin1String("capture")) {
            f.dispatcher.setCapturePage(1, &remap);
            f.dispatcher.setCurrentPageCode(1);
        } else if (condition == QLatin1String("game mode")) {
            turnGameModeOn(f);
        } else if (condition == QLatin1String("light")) {
            f.executor.setLightReaction(&f.light);
            f.executor.setLightInfoLoaded(true);
            f.executor.setKeyboardLightType(6);
        } else if (condition == QLatin1String("no profile")) {
            f.dispatcher.setPassKeyStatesBack(true);
        } else if (condition == QLatin1String("loading")) {
            f.dispatcher.setProfileLoading(true);
        }
        QVERIFY(caughtUp(f));
        const int answers = f.kb.writeCount(0x04);

        f.pressKeys(0, {A});
        QCOMPARE(writtenWithoutEvents(f.kb, answers + 1, 0x04, atOnce ? 5000 : kBusyMs), atOnce);
        if (!atOnce)
            QVERIFY(f.kb.waitForWrites(answers + 1, 0x04));
        if (!answer.isEmpty())
            QCOMPARE(f.lastKeyState(), answer);
    }

    // While one report is on its way to the GUI thread, the ones behind it
    // follow it there: answered out of turn, the release below would come
    // before the press it ends, and Mute would stay held.
    void reportsBehindOneForTheGuiThreadKeepTheirTurn()
    {
        KeyPathFixture f;
        f.assign(1, A, 3, "2"); // Mute
        f.useProfile(1);
        QVERIFY(caughtUp(f));
        QCOMPARE(f.kb.writeCount(0x04), 1);
        f.pressKeys(0, {A});
        f.pressKeys(0, {B});
        QVERIFY(!writtenWithoutEvents(f.kb, 2, 0x04, kBusyMs));
        QVERIFY(f.kb.waitForWrites(3, 0x04));
        QCOMPARE(f.kb.reports(0x06).size(), 2);
        QCOMPARE(mediaOf(f.kb.reports(0x06).first()), bytes({0x04, 0, 0}));
        QCOMPARE(mediaOf(f.kb.reports(0x06).last()), bytes({0, 0, 0}));
        QCOMPARE(f.lastKeyState(), ks(0, {B}));
        // Once the GUI thread has caught up, typing is answered at once again.
        f.pressKeys(0, {C});
        QVERIFY(writtenWithoutEvents(f.kb, 4, 0x04, 5000));
        QCOMPARE(f.lastKeyState(), ks(0, {C}));
    }

    // A release undoes what its key was pressed with, whatever the key's
    // function has become: here Mute, which waits for the GUI thread.
    void releaseOfAKeyPressedWithAnotherFunctionWaitsForTheGuiThread()
    {
        KeyPathFixture f;
        f.assign(1, A, 3, "2"); // Mute
        f.useProfile(1);
        QVERIFY(caughtUp(f));
        QVERIFY(f.sendKeys(0, {A}));
        f.executor.setKeyAssignRecord(A, KeyFunctionExecutor::defaultRecord(A));
        const int answers = f.kb.writeCount(0x04);
        f.pressKeys(0, {});
        QVERIFY(!writtenWithoutEvents(f.kb, answers + 1, 0x04, kBusyMs));
        QVERIFY(f.kb.waitForWrites(answers + 1, 0x04));
        QCOMPARE(mediaOf(f.kb.reports(0x06).last()), bytes({0, 0, 0}));
    }

    // The key table changes on the GUI thread while the reader thread answers
    // key states from it: every answer is what one of the tables gives.
    void keyTableChangesWhileKeysAreAnswered()
    {
        KeyPathFixture f;
        constexpr int kReports = 400;
        QVERIFY(caughtUp(f));
        f.kb.clearWrites();
        std::thread typist([&f] {
            for (int i = 0; i < kReports; ++i) {
                f.pressKeys(0, {A});
                f.pressKeys(0, {});
                writtenWithoutEvents(f.kb, 2 * (i + 1), 0x04, 5000);
            }
        });
        for (int i = 0; f.kb.writeCount(0x04) < 2 * kReports && i < 100000; ++i) {
            KeyAssignRecord record = KeyFunctionExecutor::defaultRecord(A);
            FixedText::copy(record.operateType, "0");
            FixedText::copy(record.Value, i % 2 ? "5" : "6");
            f.executor.setKeyAssignRecord(A, record);
            if (i % 50 == 0)
                f.useProfile(1);
            QCoreApplication::processEvents();
        }
        typist.join();
        QCOMPARE(f.kb.writeCount(0x04), 2 * kReports);
        const QList<QByteArray> allowed{ks(0, {}), ks(0, {A}), ks(0, {B}), ks(0, {C})};
        for (const QByteArray& r : f.kb.reports(0x04))
            QVERIFY2(allowed.contains(KeyPathFixture::keyStateOf(r)), KeyPathFixture::keyStateOf(r).toHex().constData());
    }

    // A key state read while the GUI thread still handles the one before it
    // waits until that one is handled: answered at once, its answer would
    // overtake the earlier one, and both threads would change the key state.
    void keyStateReadWhileTheOneBeforeIsHandledWaitsForIt()
    {
        constexpr unsigned char M = 0x10;
        KeyPathFixture f;
        f.assign(1, A, 0, "5");
        f.assign(1, M, 6, "x"); // text: Ctrl+V
        f.useProfile(1);
        QVERIFY(caughtUp(f));
        const int answers = f.kb.writeCount(0x04);
        bool answeredMeanwhile = true;
        f.clipboard.whileSetting = [&] {
            f.pressKeys(0, {A});
            answeredMeanwhile = writtenWithoutEvents(f.kb, answers + 1, 0x04, kBusyMs);
        };
        f.pressKeys(0, {A, M});
        QVERIFY(f.kb.waitForWrites(answers + 2, 0x04));
        QVERIFY(!answeredMeanwhile);
        const QList<QByteArray> reports = f.kb.reports(0x04);
        QCOMPARE(KeyPathFixture::keyStateOf(reports[answers]), ks(0x01, {B, 0x19}));
        QCOMPARE(KeyPathFixture::keyStateOf(reports[answers + 1]), ks(0, {B}));
    }

    // The selection moves to another keyboard and back while the first one
    // is typed on: an answer goes to the keyboard that asked, or nowhere.
    void selectedKeyboardChangesWhileTheFirstIsTypedOn()
    {
        KeyPathFixture f;
        f.assign(1, A, 0, "5");
        f.useProfile(1);
        SimKeyboard other = f.sim.plug();
        f.secondLink = f.openLink(other, 2);
        QVERIFY(other.waitForWrites(1, 0x15));
        QVERIFY(caughtUp(f));

        kbtest::KeyTypist typist(f.kb, {ks(0, {A}), ks(0, {})});
        for (int i = 0; typist.sentCount() < 1000 && !typist.finished(); ++i) {
            f.context.setCurrentHid(i % 2 ? f.link.get() : f.secondLink.get());
            if (i % 64 == 0)
                QCoreApplication::processEvents();
        }
        f.context.setCurrentHid(f.link.get());
        const bool allAnswered = typist.stop();
        QCOMPARE(other.writeCount(0x04), 0);
        QVERIFY(allAnswered);
        for (const kbtest::KeyTypist::Answer& a : typist.answers())
            QVERIFY(a.sent == ks(0, {}) ? a.answer == ks(0, {}) : a.answer == ks(0, {A}) || a.answer == ks(0, {B}));
    }

    // Another keyboard is selected and the first again, as the device page
    // does it, while the first is typed on: its link, the let-go and the
    // forgetting of what it held change under one hold of the key-event
    // lock, so its reader thread answers against a whole state, never
    // against one half changed. Every key state written is whole.
    void keyboardSelectedAwayAndBackWhileTypedOn()
    {
        KeyPathFixture f;
        f.assign(1, A, 0, "5");
        f.useProfile(1);
        SimKeyboard other = f.sim.plug();
        f.secondLink = f.openLink(other, 2);
        QVERIFY(other.waitForWrites(1, 0x15));
        QVERIFY(caughtUp(f));

        kbtest::KeyTypist typist(f.kb, {ks(0, {A}), ks(0, {})});
        for (int i = 0; typist.sentCount() < 1000 && !typist.finished(); ++i) {
            f.dispatcher.changeSelectedKeyboard(i % 2 ? f.link.get() : f.secondLink.get(), true);
            if (i % 64 == 0)
                QCoreApplication::processEvents();
        }
        f.dispatcher.changeSelectedKeyboard(f.link.get(), true);
        QVERIFY(typist.stop());
        QCOMPARE(other.writeCount(0x04), 0);
        const QList<QByteArray> whole{ks(0, {}), ks(0, {A}), ks(0, {B})};
        for (const QByteArray& r : f.kb.reports(0x04))
            QVERIFY2(whole.contains(KeyPathFixture::keyStateOf(r)), KeyPathFixture::keyStateOf(r).toHex().constData());
    }

    // The held keys are forgotten (another keyboard was selected) while the
    // keyboard is typed on: each key state is told against the state before
    // or against none, never against half of one.
    void heldKeysForgottenWhileTypedOn()
    {
        KeyPathFixture f;
        f.assign(1, A, 0, "5");
        f.useProfile(1);
        QVERIFY(caughtUp(f));

        kbtest::KeyTypist typist(f.kb, {ks(0, {A}), ks(0, {})});
        for (int i = 0; typist.sentCount() < 1000 && !typist.finished(); ++i) {
            f.dispatcher.forgetHeldKeys();
            if (i % 64 == 0)
                QCoreApplication::processEvents();
        }
        QVERIFY(typist.stop());
        for (const kbtest::KeyTypist::Answer& a : typist.answers())
            QCOMPARE(a.answer, a.sent == ks(0, {}) ? ks(0, {}) : ks(0, {B}));
    }

    // At shut-down the key path loses its link while a macro may still play
    // (nothing may reach a keyboard any more, so nothing waits for it): what
    // is held is forgotten while the macro thread composes its keys. Every
    // key state written is one the macro composed, never a torn one.
    void heldKeysForgottenWhileAMacroPlays()
    {
        constexpr unsigned char F3 = 0x3C;
        KeyPathFixture f;
        f.bindMacro(1, 1,
                    {kbtest::macroEvent("0123456789abcdef", "1", "key", "4", "A", "down"),
                     kbtest::macroEvent("fedcba9876543210", "1", "key", "5", "B", "down"),
                     kbtest::macroEvent("0123456789abcdef", "1", "key", "4", "A", "up"),
                     kbtest::macroEvent("fedcba9876543210", "1", "key", "5", "B", "up")});
        f.assign(1, F3, 1, "1", 3); // toggled
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {F3}));
        QVERIFY(f.sendKeys(0, {}));
        QTRY_VERIFY(f.kb.writeCount(0x04) > 10);

        for (int i = 0; i < 2000; ++i) {
            f.dispatcher.changeSelectedKeyboard(i % 2 ? f.link.get() : nullptr, false);
            if (i % 64 == 0)
                QCoreApplication::processEvents();
        }
        f.dispatcher.changeSelectedKeyboard(f.link.get(), false);
        QVERIFY(f.sendKeys(0, {F3}));
        QVERIFY(f.sendKeys(0, {}));
        QTRY_VERIFY(!f.macros.isMacroPlaying() && !f.macros.isThreadRunning());
        QVERIFY(f.waitForQueuedReports());
        const QList<QByteArray> composed{ks(0, {}), ks(0, {A}), ks(0, {B}), ks(0, {A, B}), ks(0, {B, A})};
        for (const QByteArray& r : f.kb.reports(0x04))
            QVERIFY2(composed.contains(KeyPathFixture::keyStateOf(r)), KeyPathFixture::keyStateOf(r).toHex().constData());
    }

    // Once the links are closed, what they still read goes nowhere.
    void closedLinksAnswerNothing()
    {
        KeyPathFixture f;
        f.dispatcher.closeLinks();
        f.pressKeys(0, {A});
        QTRY_COMPARE(f.kb.pendingInput(), 0);
        QVERIFY(!f.kb.waitForWrites(1, 0x04, kBusyMs));
    }

    void modifierBitToUsageNeedsExactlyOneBit()
    {
        QCOMPARE(InputReportDispatcher::modifierBitToUsage(0x01), 0xE0);
        QCOMPARE(InputReportDispatcher::modifierBitToUsage(0x80), 0xE7);
        QCOMPARE(InputReportDispatcher::modifierBitToUsage(0x09), -1);
        QCOMPARE(InputReportDispatcher::modifierBitToUsage(0), -1);
    }
};

KB_TEST_MAIN(TestInputReportDispatcher)
#include "tst_InputReportDispatcher.moc"
