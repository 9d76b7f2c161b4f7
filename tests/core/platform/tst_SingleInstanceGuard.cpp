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

// Points this process at a session's runtime and temporary folder (empty: no
// session folder, the test's temporary folder).
void setSession(const QString& folder)
{
    if (folder.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
        return;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    qputenv("TMPDIR", QFile::encodeName(folder));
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
        setSession(QString());
        qputenv("TMPDIR", m_outerTmp);
        m_tmp.reset();
    }

    void lockFileLiesInTheDataFolder_data()
    {
        QTest::addColumn<QString>("folder"); // "data" for a folder of the test
        QTest::addColumn<bool>("usable");
        QTest::newRow("data folder") << "data" << true;
        QTest::newRow("no folder") << "" << false;
        QTest::newRow("relative folder") << "share/VelmarConfig" << false;
    }
    void lockFileLiesInTheDataFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, usable);
        const QString data = m_tmp->path() + QStringLiteral("/share/VelmarConfig");
        if (folder == QLatin1String("data"))
            folder = data;
        QCOMPARE(SingleInstanceGuard::lockFilePathFor(folder, kKey),
                 usable ? data + QStringLiteral("/Kuv1.0.lock") : QString());
        SingleInstanceGuard guard(folder, kKey);
        QCOMPARE(guard.tryAcquire(), usable ? Result::Acquired : Result::Unavailable);
        QCOMPARE(QFileInfo::exists(data + QStringLiteral("/Kuv1.0.lock")), usable);
    }

    // Two sessions of one user (each with its own runtime and temporary
    // folder) share the data folder, and with it the guard.
    void oneCopyPerDataFolder()
    {
        const QString data = m_tmp->path() + QStringLiteral("/data");
        QTemporaryDir sessionA;
        QTemporaryDir sessionB;
        setSession(sessionA.path());
        SingleInstanceGuard first(data, kKey);
        QCOMPARE(first.tryAcquire(), Result::Acquired);

        setSession(sessionB.path());
        SingleInstanceGuard second(data, kKey);
        QCOMPARE(second.tryAcquire(), Result::HeldByAnother);
        setSession(QString());
        SingleInstanceGuard noSession(data, kKey);
        QCOMPARE(noSession.tryAcquire(), Result::HeldByAnother);

        SingleInstanceGuard otherDataFolder(m_tmp->path() + QStringLiteral("/otherData"), kKey);
        QCOMPARE(otherDataFolder.tryAcquire(), Result::Acquired);

        first.release();
        QCOMPARE(second.tryAcquire(), Result::Acquired);
    }

    void lockFileIsOnlyTheOwners()
    {
        SingleInstanceGuard guard(m_tmp->path() + QStringLiteral("/data"), kKey);
        QCOMPARE(guard.tryAcquire(), Result::Acquired);
        QFileInfo file(guard.filePath());
        QCOMPARE(file.ownerId(), uint(::geteuid()));
        QCOMPARE(file.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
                 QFile::Permissions());
    }

    void linkInPlaceOfTheFileIsNotFollowed()
    {
        const QString data = m_tmp->path() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(data));
        const QString target = m_tmp->path() + QStringLiteral("/elsewhere");
        QVERIFY(QFile::link(target, SingleInstanceGuard::lockFilePathFor(data, kKey)));
        SingleInstanceGuard guard(data, kKey);
        QCOMPARE(guard.tryAcquire(), Result::Unavailable);
        QVERIFY(!QFile::exists(target));
    }

    // A program started from the running copy (a launched application, the
    // crash notice) must not hold the lock once the copy has ended.
    void startedProgramsDoNotInheritTheLock()
    {
        const QString data = m_tmp->path() + QStringLiteral("/data");
        auto first = std::make_unique<SingleInstanceGuard>(data, kKey);
        QCOMPARE(first->tryAcquire(), Result::Acquired);

        const pid_t child = startSleeper();
        QVERIFY(child > 0);
        first.reset();

        SingleInstanceGuard next(data, kKey);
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
