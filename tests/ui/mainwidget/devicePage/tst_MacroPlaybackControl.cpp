// test-options: timeout=180
#include "support/KeyPathFixture.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/playMacroThread.h"

#include <QElapsedTimer>

#include <atomic>
#include <chrono>

using kbtest::KeyPathFixture;
using kbtest::macroEvent;
using kbtest::SimWrite;

namespace {
constexpr unsigned char A = 0x04, B = 0x05, C = 0x06;
constexpr unsigned char F1 = 0x3A, F2 = 0x3B, F3 = 0x3C, F4 = 0x3D, F5 = 0x3E;
constexpr qint64 kMs = 1000 * 1000;
// The link writes a queued report within about a millisecond, later on a
// loaded machine: a gap between two writes can shrink by as much as the first
// of them was late. Lower bounds allow for that, upper bounds for more.
constexpr qint64 kEarlyMs = 15;
constexpr qint64 kLateMs = 400;

QByteArray ks(unsigned char modifiers, std::initializer_list<unsigned char> usages)
{
    return KeyPathFixture::keyState(modifiers, usages);
}

MacroEventRecord key(const char* usage, const char* explain, const char* delay)
{
    return macroEvent("0123456789abcdef", delay, "key", usage, "k", explain);
}

MacroEventRecord mouseEvent(const char* message, const char* explain, const char* delay)
{
    return macroEvent("0123456789abcdef", delay, "mouse", message, "m", explain);
}

// One key pressed and let go by a macro.
QList<MacroEventRecord> tap(const char* usage, const char* downDelay, const char* upDelay)
{
    return {key(usage, "down", downDelay), key(usage, "up", upDelay)};
}

QList<SimWrite> writesOf(const KeyPathFixture& f, unsigned char command)
{
    QList<SimWrite> out;
    for (const SimWrite& w : f.kb.writes())
        if (uchar(w.report.at(1)) == command)
            out << w;
    return out;
}

// How often the usage went down in the key states written (answers to other
// key reports repeat a held usage, which is no new press).
int countHolding(const KeyPathFixture& f, unsigned char usage)
{
    int presses = 0;
    bool held = false;
    for (const SimWrite& w : writesOf(f, 0x04)) {
        const bool now = KeyPathFixture::keyStateOf(w.report).contains(char(usage));
        presses += now && !held;
        held = now;
    }
    return presses;
}

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 gapMs(const SimWrite& from, const SimWrite& to)
{
    return (to.timeNs - from.timeNs) / kMs;
}

// The writes from the first-th on took at least the macro's delay each:
// passes follow each other with the events' own delays.
bool spanAtLeast(const QList<SimWrite>& writes, int first, qint64 delayMs)
{
    const int gaps = writes.size() - 1 - first;
    return gaps > 0 && gapMs(writes[first], writes.last()) >= gaps * delayMs - kEarlyMs;
}

// Playback has ended once no macro plays and its thread has returned; its
// last reports may still wait in the link's queue (see waitForQueuedReports).
bool playbackOver(const KeyPathFixture& f)
{
    return !f.macros.isMacroPlaying() && !f.macros.isThreadRunning();
}

void tapKey(KeyPathFixture& f, unsigned char usage)
{
    QVERIFY(f.sendKeys(0, {usage}));
    QVERIFY(f.sendKeys(0, {}));
}
} // namespace

class TestMacroPlaybackControl : public QObject
{
    Q_OBJECT
private slots:
    void onceMacroPlaysItsEventsAfterTheirDelays()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "60", "150") + tap("5", "40", "6"));
        f.assign(1, F1, 1, "1", 1);
        f.useProfile(1);
        tapKey(f, F1);
        const SimWrite pressed = writesOf(f, 0x04).first();
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());

        QList<SimWrite> macro = writesOf(f, 0x04);
        macro.erase(macro.begin(), macro.begin() + 2); // the answers to F1's press and release
        QCOMPARE(macro.size(), 4);
        QCOMPARE(KeyPathFixture::keyStateOf(macro[0].report), ks(0, {A}));
        QCOMPARE(KeyPathFixture::keyStateOf(macro[1].report), ks(0, {}));
        QCOMPARE(KeyPathFixture::keyStateOf(macro[2].report), ks(0, {B}));
        QCOMPARE(KeyPathFixture::keyStateOf(macro[3].report), ks(0, {}));
        QVERIFY(gapMs(pressed, macro[0]) >= 60 - kEarlyMs); // counted from the press
        QVERIFY(gapMs(macro[0], macro[1]) >= 150 - kEarlyMs);
        QVERIFY(gapMs(macro[0], macro[1]) <= 150 + kLateMs);
        QVERIFY(gapMs(macro[1], macro[2]) >= 40 - kEarlyMs);
        QVERIFY(gapMs(macro[2], macro[3]) <= 6 + kLateMs);
    }

    // Timed on the macro thread itself, from its start to its end: the
    // times on the wire also hold how late the link's writer ran.
    void delaysOfFiveOrLessWaitTenMilliseconds()
    {
        KeyPathFixture f;
        QList<MacroEventRecord> events;
        for (int i = 0; i < 5; ++i)
            events += tap("4", "3", "5");
        f.bindMacro(1, 1, events);
        f.assign(1, F1, 1, "1", 1);
        f.useProfile(1);
        std::atomic<qint64> startedNs{0};
        std::atomic<qint64> finishedNs{0};
        QObject::connect(f.macros.macroThread(), &QThread::started, f.macros.macroThread(),
                         [&] { startedNs = steadyNs(); }, Qt::DirectConnection);
        QObject::connect(&f.macros, &MacroPlaybackControl::sigRunFinished, &f.macros,
                         [&] { finishedNs = steadyNs(); }, Qt::DirectConnection);
        tapKey(f, F1);
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(writesOf(f, 0x04).size(), 2 + 10);
        QVERIFY(startedNs != 0 && finishedNs != 0);
        QVERIFY2((finishedNs - startedNs) / kMs >= 10 * 10, QByteArray::number((finishedNs - startedNs) / kMs));
    }

    void onceMacroIgnoresPressesWhileItPlays()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "10", "300"));
        f.assign(1, F1, 1, "1", 1);
        f.useProfile(1);
        tapKey(f, F1);
        QTRY_COMPARE(countHolding(f, A), 1);
        tapKey(f, F1);
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(countHolding(f, A), 1);
        // Once it has ended, a press plays it again.
        tapKey(f, F1);
        QTRY_COMPARE(countHolding(f, A), 2);
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
    }

    void onceMacroWithLongDelayLeavesOtherKeysAnswered()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "2000", "10"));
        f.bindMacro(1, 2, tap("6", "10", "10"));
        f.assign(1, F1, 1, "1", 1);
        f.assign(1, F3, 1, "2", 3);
        f.useProfile(1);
        QElapsedTimer sincePress;
        sincePress.start();
        tapKey(f, F1);
        QElapsedTimer answer;
        answer.start();
        QVERIFY(f.sendKeys(0, {B}));
        QCOMPARE(f.lastKeyState(), ks(0, {B}));
        QVERIFY(f.sendKeys(0, {}));
        // A toggled macro's key meanwhile: stops nothing, starts nothing, waits for nothing.
        tapKey(f, F3);
        QVERIFY(answer.elapsed() < 1000);
        QCOMPARE(countHolding(f, A), 0);
        QTRY_VERIFY_WITH_TIMEOUT(playbackOver(f), 10000);
        QVERIFY(f.waitForQueuedReports());
        QVERIFY(sincePress.elapsed() >= 2000 - kEarlyMs);
        QCOMPARE(countHolding(f, A), 1);
        QTest::qWait(100);
        QCOMPARE(countHolding(f, C), 0);
        QVERIFY(playbackOver(f));
    }

    void timesMacroPlaysRepeatNumPasses_data()
    {
        QTest::addColumn<int>("repeatNum");
        QTest::newRow("three") << 3;
        QTest::newRow("none") << 0;
    }
    void timesMacroPlaysRepeatNumPasses()
    {
        QFETCH(int, repeatNum);
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "30", "30"));
        f.assign(1, F2, 1, "1", 2, repeatNum);
        f.useProfile(1);
        tapKey(f, F2);
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(countHolding(f, A), repeatNum);
        QCOMPARE(f.lastKeyState(), ks(0, {}));
        const QList<SimWrite> writes = writesOf(f, 0x04);
        QCOMPARE(writes.size(), 2 + 2 * repeatNum);
        if (repeatNum > 0) {
            QVERIFY(spanAtLeast(writes, 2, 30));
            QVERIFY(gapMs(writes[2], writes.last()) <= (2 * repeatNum - 1) * 30 + kLateMs);
        }
    }

    void toggledMacroRepeatsUntilPressedAgain()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "20", "20"));
        f.assign(1, F3, 1, "1", 3);
        f.useProfile(1);
        tapKey(f, F3);
        QTRY_VERIFY(countHolding(f, A) >= 3);
        QVERIFY(f.macros.isMacroToggled());
        QVERIFY(spanAtLeast(writesOf(f, 0x04), 2, 20)); // after the two answers to F3
        tapKey(f, F3);
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        const int played = countHolding(f, A);
        QCOMPARE(f.lastKeyState(), ks(0, {}));
        QTest::qWait(150);
        QCOMPARE(countHolding(f, A), played);
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void stoppingDoesNotWaitForTheCurrentDelay()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "10", "5000"));
        f.assign(1, F3, 1, "1", 3);
        f.useProfile(1);
        tapKey(f, F3);
        QTRY_COMPARE(countHolding(f, A), 1);
        QElapsedTimer stop;
        stop.start();
        tapKey(f, F3);
        // Every key the macro held is let go at once, not after its delay.
        QTRY_VERIFY_WITH_TIMEOUT(playbackOver(f), 2000);
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(f.lastKeyState(), ks(0, {}));
        QVERIFY(stop.elapsed() < 2000);
        QCOMPARE(countHolding(f, A), 1);
    }

    void heldMacroRepeatsWhileTheKeyIsHeld()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "20", "20"));
        f.assign(1, F4, 1, "1", 4);
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {F4}));
        QTRY_VERIFY(countHolding(f, A) >= 3);
        QVERIFY(f.macros.isMacroHeld());
        QVERIFY(spanAtLeast(writesOf(f, 0x04), 1, 20)); // after the answer to F4
        QVERIFY(f.sendKeys(0, {}));
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        const int played = countHolding(f, A);
        QCOMPARE(f.lastKeyState(), ks(0, {}));
        QTest::qWait(150);
        QCOMPARE(countHolding(f, A), played);
    }

    void heldKeyStopsAToggledMacroAndStartsItsOwn()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "20", "20"));
        f.bindMacro(1, 2, tap("5", "20", "20"));
        f.assign(1, F3, 1, "1", 3);
        f.assign(1, F4, 1, "2", 4);
        f.useProfile(1);
        tapKey(f, F3);
        QTRY_VERIFY(countHolding(f, A) >= 2);
        QVERIFY(f.sendKeys(0, {F4}));
        QTRY_VERIFY(countHolding(f, B) >= 2);
        const int toggledPlays = countHolding(f, A);
        QVERIFY(f.macros.isMacroHeld());
        QVERIFY(!f.macros.isMacroToggled());
        QVERIFY(f.sendKeys(0, {}));
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(countHolding(f, A), toggledPlays);
        // Nothing of the toggled macro after the held one began.
        const QList<SimWrite> keys = writesOf(f, 0x04);
        int firstB = -1;
        for (int i = 0; i < keys.size() && firstB < 0; ++i)
            if (KeyPathFixture::keyStateOf(keys[i].report).contains(char(B)))
                firstB = i;
        for (int i = firstB; i < keys.size(); ++i)
            QVERIFY(!KeyPathFixture::keyStateOf(keys[i].report).contains(char(A)));
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void heldKeyPressedWhileAnotherIsHeldTakesOver()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "10", "3000"));
        f.bindMacro(1, 2, tap("5", "20", "20"));
        f.assign(1, F4, 1, "1", 4);
        f.assign(1, F5, 1, "2", 4);
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {F4}));
        QTRY_COMPARE(countHolding(f, A), 1);
        // The first macro is still in its long delay: it is cut short and the
        // second starts as soon as the thread is free.
        QVERIFY(f.sendKeys(0, {F4, F5}));
        QTRY_VERIFY_WITH_TIMEOUT(countHolding(f, B) >= 2, 2000);
        QCOMPARE(countHolding(f, A), 1);
        QVERIFY(f.sendKeys(0, {}));
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void toggledMacroThatEndsItselfLetsGoOfTheKeysItHeld()
    {
        // Each pass leaves B down; once the macro is gone from the profile
        // the next pass finds no events and playback ends between passes.
        KeyPathFixture f;
        f.bindMacro(1, 1, {key("5", "down", "20")});
        f.assign(1, F3, 1, "1", 3);
        f.useProfile(1);
        tapKey(f, F3);
        QTRY_COMPARE(countHolding(f, B), 1);
        f.store.DeleteBindMacro(f.profileFile.c(), "1", "1", "Macro1");
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void releasingAHeldKeyStopsAToggledMacro()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "20", "20"));
        f.bindMacro(1, 2, tap("5", "500", "20"));
        f.assign(1, F3, 1, "1", 3);
        f.assign(1, F4, 1, "2", 4);
        f.useProfile(1);
        tapKey(f, F3);
        QTRY_VERIFY(countHolding(f, A) >= 2);
        tapKey(f, F4);
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QTest::qWait(600);
        QCOMPARE(countHolding(f, B), 0);
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    // A stopped macro lets go of what it pressed, and only of that: a key the
    // user still holds keeps its answer (hold W to walk, tap a macro: the
    // walk goes on).
    void stopKeepsTheKeysTheUserHolds_data()
    {
        QTest::addColumn<int>("operateType"); // of A, held by the user; -2: its own function
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("mode");        // of the macro key F3
        QTest::addColumn<QByteArray>("held"); // the answer while A is held
        QTest::newRow("remap, held macro") << 0 << QByteArray("5") << 4 << ks(0, {B});
        QTest::newRow("remap, toggled macro") << 0 << QByteArray("5") << 3 << ks(0, {B});
        QTest::newRow("own function, held macro") << -2 << QByteArray() << 4 << ks(0, {A});
        QTest::newRow("combination, toggled macro") << 2 << QByteArray("2,5") << 3 << ks(0x02, {B});
    }
    void stopKeepsTheKeysTheUserHolds()
    {
        QFETCH(int, operateType);
        QFETCH(QByteArray, value);
        QFETCH(int, mode);
        QFETCH(QByteArray, held);
        KeyPathFixture f;
        // The macro holds C and Left Alt through a long delay when it is stopped.
        f.bindMacro(1, 1, {key("226", "down", "10"), key("6", "down", "10"), key("6", "up", "5000"),
                           key("226", "up", "10")});
        f.assign(1, F3, 1, "1", mode);
        if (operateType != -2)
            f.assign(1, A, operateType, value);
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {A}));
        QCOMPARE(f.lastKeyState(), held);
        QVERIFY(f.sendKeys(0, {A, F3}));
        if (mode == 3)
            QVERIFY(f.sendKeys(0, {A}));
        QTRY_COMPARE(countHolding(f, C), 1);
        // The held macro ends with its key's release, the toggled one with
        // its key's second press.
        QVERIFY(mode == 4 ? f.sendKeys(0, {A}) : f.sendKeys(0, {A, F3}));
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(f.lastKeyState(), held);
        QVERIFY(f.sendKeys(0, {A}));
        QCOMPARE(f.lastKeyState(), held);
        QVERIFY(f.sendKeys(0, {}));
        QCOMPARE(f.lastKeyState(), ks(0, {}));
    }

    void macroMouseEventsAreWrittenAsMouseReports()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1,
                    {mouseEvent("513", "down", "10"), mouseEvent("522", "down", "10"), mouseEvent("514", "up", "10"),
                     mouseEvent("516", "down", "10"), mouseEvent("517", "up", "10"), mouseEvent("519", "down", "10"),
                     mouseEvent("520", "up", "10"), mouseEvent("514", "up", "10")});
        f.assign(1, F1, 1, "1", 1);
        f.useProfile(1);
        tapKey(f, F1);
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QByteArray buttons;
        for (const SimWrite& w : writesOf(f, 0x13)) {
            QCOMPARE(int(uchar(w.report.at(11))), 0); // wheel
            buttons.append(w.report.at(6));
        }
        // An unmatched release does not turn into all buttons pressed.
        QCOMPARE(buttons, QByteArray("\x01\x01\x00\x02\x00\x04\x00\x00", 8));
    }

    // A wheel key is held while a macro clicks: the macro's reports keep the
    // wheel the key holds, and the key's release brings the wheel back to
    // rest, never a step the other way.
    void wheelKeyHeldWhileAMacroClicks_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("heldWheel");
        QTest::newRow("wheel up") << 3 << 0x01;
        QTest::newRow("wheel down") << 4 << 0xFF;
    }
    void wheelKeyHeldWhileAMacroClicks()
    {
        QFETCH(int, action);
        QFETCH(int, heldWheel);
        KeyPathFixture f;
        f.bindMacro(1, 1, {mouseEvent("513", "down", "10"), mouseEvent("514", "up", "10")});
        f.assign(1, F1, 1, "1", 1);
        f.assign(1, F2, 4, QByteArray::number(action));
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {F2}));
        QVERIFY(f.sendKeys(0, {F2, F1}));
        QVERIFY(f.sendKeys(0, {F2}));
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.sendKeys(0, {}));
        QVERIFY(f.waitForQueuedReports());

        QList<QPair<int, int>> buttonsAndWheel;
        for (const SimWrite& w : writesOf(f, 0x13))
            buttonsAndWheel << qMakePair(int(uchar(w.report.at(6))), int(uchar(w.report.at(11))));
        const QList<QPair<int, int>> expected{{0, heldWheel}, {1, heldWheel}, {0, heldWheel}, {0, 0}};
        QCOMPARE(buttonsAndWheel, expected);

        // Later reports start from a wheel at rest.
        QVERIFY(f.sendKeys(0, {F1}));
        QVERIFY(f.sendKeys(0, {}));
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(int(uchar(f.kb.reports(0x13).last().at(11))), 0);
    }

    void stopLetsGoOfMouseButtonsTheMacroHeld()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, {mouseEvent("513", "down", "10"), mouseEvent("514", "up", "5000")});
        f.assign(1, F3, 1, "1", 3);
        f.useProfile(1);
        tapKey(f, F3);
        QTRY_COMPARE(f.kb.writeCount(0x13), 1);
        tapKey(f, F3);
        QTRY_VERIFY_WITH_TIMEOUT(f.kb.writeCount(0x13) == 2, 2000);
        QCOMPARE(int(uchar(f.kb.reports(0x13).last().at(6))), 0);
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
    }

    // The keyboard a macro plays into is left: whatever its mode, the macro
    // ends at once, its keys and buttons let go there, and nothing of it
    // is written once the end has returned.
    void endedPlaybackLetsGoAtOnceInEveryMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("keyHeld");
        QTest::newRow("once") << 1 << false;
        QTest::newRow("times") << 2 << false;
        QTest::newRow("toggled") << 3 << false;
        QTest::newRow("while held") << 4 << true;
    }
    void endedPlaybackLetsGoAtOnceInEveryMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, keyHeld);
        KeyPathFixture f;
        f.bindMacro(1, 1,
                    {key("4", "down", "10"), mouseEvent("513", "down", "10"), key("4", "up", "60000"),
                     mouseEvent("514", "up", "10")});
        f.assign(1, F3, 1, "1", mode, 3);
        f.useProfile(1);
        f.pressKeys(0, {F3});
        if (!keyHeld)
            f.pressKeys(0, {});
        // The answers to the key, then the macro's key and button: it sleeps.
        QTRY_COMPARE(f.kb.writeCount(0x13), 1);
        QTRY_COMPARE(f.kb.writeCount(0x04), keyHeld ? 2 : 3);

        QElapsedTimer clock;
        clock.start();
        f.macros.endPlayback();
        // Far less than the delay it was sleeping.
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!f.macros.isThreadRunning());
        QVERIFY(!f.macros.isMacroPlaying());
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(f.lastKeyState(), ks(0, {}));
        QCOMPARE(int(uchar(f.kb.reports(0x13).last().at(6))), 0);

        const int keyStates = f.kb.writeCount(0x04);
        const int mouseStates = f.kb.writeCount(0x13);
        QCoreApplication::processEvents(); // the end of the run is told
        QVERIFY(f.waitForQueuedReports());
        QCOMPARE(f.kb.writeCount(0x04), keyStates);
        QCOMPARE(f.kb.writeCount(0x13), mouseStates);
        QVERIFY(playbackOver(f));
    }

    void macroWithoutEventsEnds_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("toggled") << 3;
        QTest::newRow("held") << 4;
        QTest::newRow("times") << 2;
    }
    void macroWithoutEventsEnds()
    {
        QFETCH(int, mode);
        KeyPathFixture f;
        f.assign(1, F3, 1, "9", mode, 1000000);
        f.useProfile(1);
        QVERIFY(f.sendKeys(0, {F3}));
        QTRY_VERIFY_WITH_TIMEOUT(playbackOver(f), 2000);
        QVERIFY(f.waitForQueuedReports());
        QVERIFY(f.sendKeys(0, {}));
        QVERIFY(playbackOver(f));
    }

    void everyPassReadsTheMacroAfresh()
    {
        KeyPathFixture f;
        f.bindMacro(1, 1, tap("4", "20", "20"));
        f.assign(1, F3, 1, "1", 3);
        f.useProfile(1);
        tapKey(f, F3);
        QTRY_VERIFY(countHolding(f, A) >= 1);
        f.store.DeleteBindMacro(f.profileFile.c(), "1", "1", "Macro1");
        f.bindMacro(1, 1, tap("6", "20", "20"));
        QTRY_VERIFY(countHolding(f, C) >= 2);
        tapKey(f, F3);
        QTRY_VERIFY(playbackOver(f));
        QVERIFY(f.waitForQueuedReports());
    }
};

KB_TEST_MAIN(TestMacroPlaybackControl)
#include "tst_MacroPlaybackControl.moc"
