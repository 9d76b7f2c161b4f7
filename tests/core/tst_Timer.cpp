#include "core/Timer.h"
#include "support/TestMain.h"

class TestTimer : public QObject
{
    Q_OBJECT
private slots:
    void ticksUntilStopped()
    {
        Timer timer;
        QVERIFY(!timer.GetIsCreateFlag());
        QSignalSpy ticks(&timer, &Timer::sigTimeout);
        timer.start(1);
        QVERIFY(timer.GetIsCreateFlag());
        QTRY_VERIFY(ticks.count() >= 5);
        timer.stop();
        QVERIFY(!timer.GetIsCreateFlag());
        const int stoppedAt = ticks.count();
        QTest::qWait(30);
        QCOMPARE(ticks.count(), stoppedAt);
        timer.stop(); // stopping again is harmless
    }
};

KB_TEST_MAIN(TestTimer)
#include "tst_Timer.moc"
