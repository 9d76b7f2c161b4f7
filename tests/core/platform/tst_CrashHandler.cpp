// test-options: timeout=120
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
};

// Runs the crash probe and waits up to `limitMs` for it to end.
Ending runProbe(const QStringList& args, int limitMs)
{
    QList<QByteArray> bytes{QFile::encodeName(kbtest::programPath(QStringLiteral("probe_crash")))};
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
    return {true, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}
} // namespace

class TestCrashHandler : public QObject
{
    Q_OBJECT
private slots:
    // The crash may hit while the allocator's lock is held; the handler must
    // still write the report, start the notice and end with the signal.
    void crashEndsTheProcessWithItsSignal_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("noticeExists");
        QTest::newRow("plain crash") << "plain" << true;
        QTest::newRow("heap lock held") << "heap-locked" << true;
        QTest::newRow("heap lock held, notice missing") << "heap-locked" << false;
    }
    void crashEndsTheProcessWithItsSignal()
    {
        QFETCH(QString, mode);
        QFETCH(bool, noticeExists);
        QTemporaryDir home;
        const QString dumps = home.path() + QStringLiteral("/dump");
        const QString marker = home.path() + QStringLiteral("/notice-shown");
        qputenv("KB_CRASH_NOTICE_MARKER", QFile::encodeName(marker));
        const QString notice = noticeExists ? kbtest::programPath(QStringLiteral("probe_crash"))
                                            : home.path() + QStringLiteral("/no-such-program");

        // Ended by the watchdog (SIGALRM) or not at all means the handler hung.
        const Ending ending = runProbe({dumps, notice, mode}, 30000);
        QVERIFY(ending.ended);
        QCOMPARE(ending.signal, SIGSEGV);

        const QStringList files = QDir(dumps).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile dump(QDir(dumps).filePath(files.first()));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        QVERIFY(dump.readAll().contains("signal: 11"));
        if (noticeExists)
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    }
};

KB_TEST_MAIN(TestCrashHandler)
#include "tst_CrashHandler.moc"
