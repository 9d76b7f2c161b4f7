// test-options: x11 timeout=180
// A program stopped by its terminal keeps no key of the display from other
// windows. While the remap field has the focus the program holds every key;
// at a stop it lets them go, and once continued, with the focus still there,
// it holds them again.
#include "support/ProcessState.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/X11Desktop.h"

#include <QElapsedTimer>
#include <QThread>

#include <X11/keysym.h>

#include <csignal>
#include <functional>

using kbtest::ProgramRun;
using kbtest::TempHome;

namespace {
// As a shell in a terminal starts a program: a job, a process group of its
// own beside the test's (one the system would not stop when the test's own
// group has no parent in its session), with Ctrl+Z at its default.
const QStringList kFromATerminal{QStringLiteral("perl"), QStringLiteral("-e"),
                                 QStringLiteral("setpgrp(0, 0); exec @ARGV or die"), QStringLiteral("env"),
                                 QStringLiteral("--default-signal=TSTP")};

bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}
} // namespace

class tst_ProgramStopFreesTheDisplay : public QObject
{
    Q_OBJECT
private slots:
    void stoppedProgramHoldsNoKeyOfTheDisplay_data()
    {
        QTest::addColumn<int>("stops");
        QTest::newRow("one stop") << 1;
        QTest::newRow("a second stop after the continue") << 2;
    }
    void stoppedProgramHoldsNoKeyOfTheDisplay()
    {
        QFETCH(int, stops);
        TempHome home;
        ProgramRun run(home, "remap-field", {}, QStringLiteral("C.UTF-8"),
                       kbtest::probeEnvironment({{"KB_PROBE_KEYBOARDS", QStringLiteral("1")}}), kFromATerminal);
        QVERIFY(run.waitFor("grabbed").contains(QLatin1String("grabbed")));
        kbtest::X11Desktop desktop;
        // Each look takes a key for a moment: one the program grabs in that
        // moment stays free of it. The looks go round several keys, so that
        // such a key does not hide the others.
        const unsigned long keys[] = {XK_b, XK_c, XK_d, XK_e, XK_f, XK_g, XK_h};
        int look = 0;
        const auto held = [&] { return desktop.keyHeldByAnotherClient(keys[look++ % 7]); };
        QVERIFY(held());

        const qint64 pid = run.process().processId();
        for (int stop = 0; stop < stops; ++stop) {
            ::kill(pid_t(pid), SIGTSTP);
            QVERIFY(waitFor([&] { return kbtest::isStopped(pid); }));
            QVERIFY(!held());

            ::kill(pid_t(pid), SIGCONT);
            QVERIFY(waitFor([&] { return !kbtest::isStopped(pid); }));
            QVERIFY(waitFor(held));
        }

        ::kill(pid_t(pid), SIGTERM);
        QVERIFY(run.finish());
        QCOMPARE(run.process().exitCode(), 0);
    }
};

KB_TEST_MAIN(tst_ProgramStopFreesTheDisplay)
#include "tst_ProgramStopFreesTheDisplay.moc"
