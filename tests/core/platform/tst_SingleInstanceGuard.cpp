#include "core/platform/SingleInstanceGuard.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString kKey = QStringLiteral("Kuv1.0");

using Result = SingleInstanceGuard::Result;

// Points this process at a session's runtime folder (empty: no session folder).
void setRuntimeFolder(const QString& folder)
{
    if (folder.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}
// Starts `sleep 30` and returns once it runs the new program: the write end
// of a close-on-exec pipe closes at the exec, which ends the parent's read.
pid_t startSleeper()
{
    int sync[2];
    if (::pipe2(sync, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(sync[1]);
    char byte;
    while (::read(sync[0], &byte, 1) > 0) {
    }
    ::close(sync[0]);
    return child;
}
} // namespace

class TestSingleInstanceGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_outerTmp = qgetenv("TMPDIR"); }
    // Each test gets a temporary folder of its own as the shared one.
    void init()
    {
        m_tmp.reset(new QTemporaryDir);
        qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
    }
    void cleanup()
    {
        setRuntimeFolder(QString());
        qputenv("TMPDIR", m_outerTmp);
        m_tmp.reset();
    }

    void lockFileLiesInTheSession_data()
    {
        QTest::addColumn<QString>("runtime"); // "own" for a folder of ours
        QTest::addColumn<bool>("inRuntime");
        QTest::newRow("session folder") << "own" << true;
        QTest::newRow("no session folder") << "" << false;
        QTest::newRow("missing folder") << "/nonexistent/runtime" << false;
        QTest::newRow("relative folder") << "runtime" << false;
    }
    void lockFileLiesInTheSession()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, inRuntime);
        QTemporaryDir own;
        setRuntimeFolder(runtime == QLatin1String("own") ? own.path() : runtime);
        const QString expected = inRuntime
            ? own.path() + QStringLiteral("/Kuv1.0.lock")
            : m_tmp->path() + QStringLiteral("/Kuv1.0-%1.lock").arg(::geteuid());
        QCOMPARE(SingleInstanceGuard::lockFilePathFor(kKey), expected);
    }

    void oneCopyPerSession()
    {
        QTemporaryDir sessionA;
        QTemporaryDir sessionB;
        setRuntimeFolder(sessionA.path());
        SingleInstanceGuard first(kKey);
        SingleInstanceGuard second(kKey);
        QCOMPARE(first.tryAcquire(), Result::Acquired);
        QCOMPARE(second.tryAcquire(), Result::HeldByAnother);

        setRuntimeFolder(sessionB.path());
        SingleInstanceGuard otherSession(kKey);
        QCOMPARE(otherSession.tryAcquire(), Result::Acquired);

        first.release();
        QCOMPARE(second.tryAcquire(), Result::Acquired);
    }

    void withoutSessionFolderOneCopyPerUser()
    {
        setRuntimeFolder(QString());
        SingleInstanceGuard first(kKey);
        SingleInstanceGuard second(kKey);
        QCOMPARE(first.tryAcquire(), Result::Acquired);
        QCOMPARE(second.tryAcquire(), Result::HeldByAnother);
        QFileInfo file(first.filePath());
        QCOMPARE(file.ownerId(), uint(::geteuid()));
        QCOMPARE(file.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
    }

    // In the shared temporary folder someone else may have put a link there first.
    void linkInPlaceOfTheFileIsNotFollowed()
    {
        setRuntimeFolder(QString());
        const QString target = m_tmp->path() + QStringLiteral("/elsewhere");
        QVERIFY(QFile::link(target, SingleInstanceGuard::lockFilePathFor(kKey)));
        SingleInstanceGuard guard(kKey);
        QCOMPARE(guard.tryAcquire(), Result::Unavailable);
        QVERIFY(!QFile::exists(target));
    }

    // A program started from the running copy (a launched application, the
    // crash notice) must not hold the lock once the copy has ended.
    void startedProgramsDoNotInheritTheLock()
    {
        QTemporaryDir session;
        setRuntimeFolder(session.path());
        auto first = std::make_unique<SingleInstanceGuard>(kKey);
        QCOMPARE(first->tryAcquire(), Result::Acquired);

        const pid_t child = startSleeper();
        QVERIFY(child > 0);
        first.reset();

        SingleInstanceGuard next(kKey);
        const Result result = next.tryAcquire();
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        QCOMPARE(int(result), int(Result::Acquired));
    }

private:
    QByteArray m_outerTmp;
    std::unique_ptr<QTemporaryDir> m_tmp;
};

KB_TEST_MAIN(TestSingleInstanceGuard)
#include "tst_SingleInstanceGuard.moc"
