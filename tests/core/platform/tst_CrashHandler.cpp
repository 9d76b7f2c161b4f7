// test-options: timeout=300
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
struct Ending
{
    bool ended = false;
    int signal = 0;
    int exitCode = 0;
};

// Runs a crash probe and waits up to `limitMs` for it to end.
Ending runProbe(const QString& probe, const QStringList& args, int limitMs)
{
    QList<QByteArray> bytes{QFile::encodeName(kbtest::programPath(probe))};
    for (const QString& arg : args)
        bytes << QFile::encodeName(arg);
    QVector<char*> argv;
    for (QByteArray& b : bytes)
        argv << b.data();
    argv << nullptr;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return {};
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (clock.elapsed() > limitMs) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return {};
        }
        QTest::qWait(20);
    }
    return {true, WIFSIGNALED(status) ? WTERMSIG(status) : 0, WIFEXITED(status) ? WEXITSTATUS(status) : 0};
}

// One crash of a probe in a fresh folder: its dump folder, and the marker file
// its notice creates.
class CrashRun
{
public:
    CrashRun()
    {
        qputenv("KB_CRASH_NOTICE_MARKER", QFile::encodeName(markerPath()));
    }

    QString dumpFolder() const { return m_home.path() + QStringLiteral("/dump"); }
    QString markerPath() const { return m_home.path() + QStringLiteral("/notice-shown"); }
    QString missingProgram() const { return m_home.path() + QStringLiteral("/no-such-program"); }

    // Ended by the watchdog (SIGALRM) or not at all means the handler hung.
    Ending crash(const QString& probe, const QString& mode, const QString& notice = noticeProgram())
    {
        return runProbe(probe, {dumpFolder(), notice, mode}, 60000);
    }

    QStringList reports() const { return QDir(dumpFolder()).entryList(QDir::Files); }

    // The files the dump folder held when the notice started, as the notice
    // saw them.
    QStringList reportsSeenByNotice() const
    {
        QFile marker(markerPath());
        if (!marker.open(QIODevice::ReadOnly))
            return {QStringLiteral("(no notice)")};
        const QString names = QFile::decodeName(marker.readAll());
        return names.isEmpty() ? QStringList() : names.split(QLatin1Char('\n'));
    }

    QByteArray onlyReport() const
    {
        const QStringList files = reports();
        if (files.size() != 1)
            return QByteArray();
        QFile dump(QDir(dumpFolder()).filePath(files.first()));
        return dump.open(QIODevice::ReadOnly) ? dump.readAll() : QByteArray();
    }

    static QString noticeProgram() { return kbtest::programPath(QStringLiteral("probe_crash")); }

private:
    QTemporaryDir m_home;
};

// What every crash must leave: the process ended by its own signal, one report
// that begins with the signal and the address, and the notice started.
void verifyReportAndNotice(CrashRun& run, const QString& probe, const QString& mode)
{
    const Ending ending = run.crash(probe, mode);
    QVERIFY(ending.ended);
    QCOMPARE(ending.signal, SIGSEGV);
    QCOMPARE(run.reports().size(), 1);
    const QByteArray report = run.onlyReport();
    QVERIFY2(report.startsWith("Crash report\nsignal: 11\naddress: 0x"), report.constData());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(run.markerPath()), 10000);
}
} // namespace

class TestCrashHandler : public QObject
{
    Q_OBJECT
private slots:
    // The crash may hit while the allocator's lock is held, or where the
    // faulting code cannot be read; the handler must still write the report,
    // start the notice and end with the signal.
    void crashEndsTheProcessWithItsSignal_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("noticeExists");
        QTest::newRow("plain crash") << "plain" << true;
        QTest::newRow("heap lock held") << "heap-locked" << true;
        QTest::newRow("heap lock held, notice missing") << "heap-locked" << false;
        QTest::newRow("call through a garbage pointer") << "garbage-call" << true;
    }
    void crashEndsTheProcessWithItsSignal()
    {
        QFETCH(QString, mode);
        QFETCH(bool, noticeExists);
        CrashRun run;
        if (noticeExists) {
            verifyReportAndNotice(run, QStringLiteral("probe_crash"), mode);
            return;
        }
        const Ending ending = run.crash(QStringLiteral("probe_crash"), mode, run.missingProgram());
        QVERIFY(ending.ended);
        QCOMPARE(ending.signal, SIGSEGV);
        QVERIFY(run.onlyReport().contains("signal: 11"));
    }

    // The second fault must neither end the process before the first one's
    // report and notice are done nor write a report of its own. The two
    // faults race, so the crash is repeated.
    void twoThreadsFaultingAtOnce()
    {
        for (int attempt = 0; attempt < 20; ++attempt) {
            CrashRun run;
            verifyReportAndNotice(run, QStringLiteral("probe_crash"), QStringLiteral("two-threads"));
            if (QTest::currentTestFailed())
                qWarning("failed on attempt %d", attempt + 1);
            QVERIFY(!QTest::currentTestFailed());
        }
    }

    // The stack of every thread the program starts may run out; the handler
    // then runs on a stack of its own for that thread.
    void stackOverflowInAProgramThread_data()
    {
        QTest::addColumn<QString>("thread");
        QTest::newRow("light pacing") << "light";
        QTest::newRow("sound capture") << "capture";
        QTest::newRow("macro playback") << "macro";
        QTest::newRow("link reader") << "reader";
        QTest::newRow("link writer") << "writer";
    }
    void stackOverflowInAProgramThread()
    {
        QFETCH(QString, thread);
        CrashRun run;
        verifyReportAndNotice(run, QStringLiteral("probe_thread_crash"), thread);
    }

    // On a full disk the report is created but its first line cannot be
    // written: no empty report is left, and the notice still shows.
    void fullDiskLeavesNoEmptyReport_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("filesSeenByNotice");
        QTest::newRow("no file may grow") << "full-disk" << QStringList();
        QTest::newRow("full tmpfs") << "full-tmpfs" << QStringList{QStringLiteral("filler")};
    }
    void fullDiskLeavesNoEmptyReport()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, filesSeenByNotice);
        CrashRun run;
        const Ending ending = run.crash(QStringLiteral("probe_crash"), mode);
        QVERIFY(ending.ended);
        if (ending.signal == 0 && ending.exitCode == 77)
            QSKIP("no tmpfs can be mounted here");
        QCOMPARE(ending.signal, SIGSEGV);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(run.markerPath()), 10000);
        QCOMPARE(run.reportsSeenByNotice(), filesSeenByNotice);
        QCOMPARE(run.reports(), QStringList());
    }

    // Opening the report blocks for good: the watchdog alarm ends the process.
    void watchdogEndsAHungReport()
    {
        CrashRun run;
        const Ending ending = run.crash(QStringLiteral("probe_crash"), QStringLiteral("report-hangs"));
        QVERIFY(ending.ended);
        QCOMPARE(ending.signal, SIGALRM);
        QVERIFY(run.reports().isEmpty());
    }
};

KB_TEST_MAIN(TestCrashHandler)
#include "tst_CrashHandler.moc"
