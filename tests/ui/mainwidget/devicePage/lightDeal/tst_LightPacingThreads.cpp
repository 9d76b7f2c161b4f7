// test-options: timeout=120
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/lightDeal/sendLightUpdataThread.h"
#include "ui/mainwidget/devicePage/lightDeal/updateLightMainThread.h"
#include "ui/mainwidget/devicePage/lightDeal/updateLightMainThreadSide.h"
#include "ui/mainwidget/devicePage/lightDeal/updateLightMainThreadUI.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <atomic>

namespace {

// Counts ticks on the emitting thread, so nothing depends on the event loop.
template <typename Thread, typename Signal>
void countTicks(Thread* thread, Signal signal, std::atomic<int>& counter)
{
    // With a direct connection the lambda runs on the ticking thread itself. The counter is
    // captured by reference and has to outlive every tick.
    QObject::connect(thread, signal, thread, [&counter] { ++counter; }, Qt::DirectConnection);
}

// Polls every 2 ms without running the event loop. It returns false once timeoutMs has passed
// without the condition holding.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(2);
    }
    return true;
}

} // namespace

// Tests the pacing threads: interval limits, no start on construction, stopping, queued delivery,
// and restarting while the last pass is still running.
class TestLightPacingThreads : public QObject
{
    Q_OBJECT
private slots:
    // Both key threads start at 15 ms, and setInterval keeps the value between 8 and 28. For
    // example, 5 and -3 become 8, and 40 becomes 28.
    void intervalIsKeptWithinItsRange_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("kept");
        QTest::newRow("music") << 10 << 10;
        QTest::newRow("too short") << 5 << 8;
        QTest::newRow("negative") << -3 << 8;
        QTest::newRow("too long") << 40 << 28;
        QTest::newRow("lowest") << 8 << 8;
        QTest::newRow("highest") << 28 << 28;
    }
    void intervalIsKeptWithinItsRange()
    {
        QFETCH(int, requested);
        QFETCH(int, kept);
        updateLightMainThread keys;
        updateLightMainThreadSide side;
        QCOMPARE(keys.getInterval(), 15);
        QCOMPARE(side.getInterval(), 15);
        keys.setInterval(requested);
        side.setInterval(requested);
        QCOMPARE(keys.getInterval(), kept);
        QCOMPARE(side.getInterval(), kept);
    }

    // Neither the thread nor the pacing thread's own running flag is set until pacing starts.
    void notStartedByConstruction()
    {
        updateLightMainThreadUI paint;
        sendLightUpdataThread send(nullptr);
        QVERIFY(!paint.isRunning());
        QVERIFY(!paint.isRunningFlagSet());
        QVERIFY(!send.isRunning());
    }

    // Lets at least five ticks pass at 8 ms, then stops. One tick may still be on its way at the
    // stop, but none may come after the join.
    void ticksUntilStoppedThenAtMostOneMore()
    {
        updateLightMainThread keys;
        std::atomic<int> ticks{0};
        countTicks(&keys, &updateLightMainThread::sigDviceUpdateAllKeyColor, ticks);
        keys.setInterval(8);
        keys.startPacing();
        QVERIFY(waitFor([&] { return ticks.load() >= 5; }, 5000));
        const int atStop = ticks.load();
        keys.stopPacing();
        QVERIFY(keys.wait(2000));
        QVERIFY(ticks.load() <= atStop + 1);
        const int afterEnd = ticks.load();
        // Forty milliseconds is five 8 ms intervals, long enough for a stray tick to show.
        QThread::msleep(40);
        QCOMPARE(ticks.load(), afterEnd);
    }

    void queuedTicksReachTheReceiverThread()
    {
        updateLightMainThreadUI paint;
        QSignalSpy spy(&paint, &updateLightMainThreadUI::sigDviceUpdateAllKeyColorUI);
        QObject receiver;
        int delivered = 0;
        Qt::HANDLE receivedOn = nullptr;
        // The receiver lives on the test thread and the signal is sent from the pacing thread, so
        // delivery is queued. QTRY runs the events that carry it.
        connect(&paint, &updateLightMainThreadUI::sigDviceUpdateAllKeyColorUI, &receiver, [&] {
            ++delivered;
            receivedOn = QThread::currentThreadId();
        });
        paint.startPacing();
        QTRY_VERIFY_WITH_TIMEOUT(delivered >= 3, 5000);
        paint.stopAndJoin();
        // The last tick was handled on the test thread.
        QCOMPARE(receivedOn, QThread::currentThreadId());
    }

    // A start that comes while a stopped loop is still on its last pass must
    // leave the loop running, whatever the moment.
    void restartWhileFinishingKeepsTicking()
    {
        updateLightMainThreadSide side;
        std::atomic<int> ticks{0};
        countTicks(&side, &updateLightMainThreadSide::sigDviceUpdateAllKeyColorSide, ticks);
        side.setInterval(8);
        side.startPacing();
        for (int i = 0; i < 60; ++i) {
            side.stopPacing();
            // A random delay of up to 12 ms is longer than the 8 ms interval. Each restart
            // therefore lands at a different point of the loop's last pass.
            QThread::usleep(QRandomGenerator::global()->bounded(12000));
            side.startPacing();
            const int before = ticks.load();
            // Requires at least two new ticks after each restart, not just one that was already
            // running. A failure message shows the round number.
            QVERIFY2(waitFor([&] { return ticks.load() > before + 1; }, 2000), qPrintable(QString::number(i)));
            QVERIFY(side.isRunning());
        }
        // Once stopped and joined, the thread must have finished.
        side.stopAndJoin();
        QVERIFY(side.isFinished());
    }
};

KB_TEST_MAIN(TestLightPacingThreads)
#include "tst_LightPacingThreads.moc"
