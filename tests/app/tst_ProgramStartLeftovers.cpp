// test-options: serial timeout=120
// What a killed run left in the settings folders is gone when the program
// has started, and nothing else is.
#include "support/OtherUser.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>

#include <unistd.h>

using kbtest::TempHome;

namespace {
const QString kProbe = QStringLiteral("probe_program");
const QByteArray kLockContent("999999999\nkbtest\nhost\n");

bool touch(const QString& path, const QByteArray& content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).path());
    return kbtest::writeBytes(path, content);
}

QString userConfig(const TempHome& home)
{
    return kbtest::dataRootFor(home, kProbe) + QStringLiteral("/UserConfig");
}

QString deviceFolder(const TempHome& home)
{
    return userConfig(home) + QStringLiteral("/Board15RGB/0123456789abcdef0123456789abcdef");
}

// Starts the program in the home and lets it quit once it stands; with a
// user, as that user.
bool startAndQuit(const TempHome& home, const kbtest::OtherUser* user = nullptr)
{
    QProcess program;
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("KB_PROBE_ACTION"), QStringLiteral("quit"));
    program.setProcessEnvironment(env);
    if (user)
        program.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=%1").arg(user->uid()),
                                                  QStringLiteral("--regid=%1").arg(user->gid()),
                                                  QStringLiteral("--clear-groups"), kbtest::programPath(kProbe)});
    else
        program.start(kbtest::programPath(kProbe), QStringList());
    if (!program.waitForFinished(90000))
        return false;
    if (!program.readAllStandardOutput().contains("ready")) {
        qWarning() << program.readAllStandardError();
        return false;
    }
    return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}
} // namespace

class TestProgramStartLeftovers : public QObject
{
    Q_OBJECT
private slots:
    void leftoversOfAKilledRunAreGone()
    {
        TempHome home;
        const QString config = userConfig(home);
        const QString device = deviceFolder(home);
        const QStringList leftovers = {
            config + "/VelmarConfig.ini.lock", // empty: names no owner
            device + "/ProfileConfig.ini.lock",
            device + "/ProfileConfig.ini.lock.rmlock",
            device + "/velmarProFile.xml.new",
        };
        for (const QString& path : leftovers)
            QVERIFY(touch(path, path.endsWith(QLatin1String(".rmlock")) ? kLockContent : QByteArray()));
        // The user's copies beside the program's files.
        const QMap<QString, QByteArray> usersFiles = {
            {device + "/velmarProFile.xml.backup", "<Parameters />"},
            {config + "/VelmarConfig.ini.backup", "[Language]\nselectLanguageIndex=3\n"},
            {config + "/velmarMacro.xml.before", "<Parameters />"},
            {device + "/ProfileConfig.ini.201412", "[Profile]\nlastProfileIndex=1\n"},
            {config + "/velmarMacro.xml.Ab3dE9", "<Parame"},
            {config + "/notes.ini.lock", "call the shop\n"},
            {config + "/MyBackups/velmarProFile.xml.new", "<Parameters />"},
        };
        for (auto it = usersFiles.cbegin(); it != usersFiles.cend(); ++it)
            QVERIFY(touch(it.key(), it.value()));

        QVERIFY(startAndQuit(home));

        for (const QString& path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        for (auto it = usersFiles.cbegin(); it != usersFiles.cend(); ++it)
            QCOMPARE(kbtest::readBytes(it.key()), it.value());
        // The write that would have waited for the lock went through.
        const QSettings written(config + "/VelmarConfig.ini", QSettings::IniFormat);
        QVERIFY(written.contains(QStringLiteral("Language/selectLanguageIndex")));
    }

    // A copy that cannot lock the data folder (here a folder the user cannot
    // write, as a run under sudo leaves it) runs with the lock of its login
    // session only, so a copy of another session may run on the same files:
    // it starts, but clears nothing, and says so in the daily log.
    void withoutTheDataFolderLockNothingIsCleared()
    {
        const kbtest::OtherUser user;
        if (!user.isAvailable())
            QSKIP("only root can start the program as another user");
        TempHome home;
        const QString dataRoot = kbtest::dataRootFor(home, kProbe);
        const QStringList leftovers = {
            deviceFolder(home) + "/ProfileConfig.ini.lock",
            deviceFolder(home) + "/velmarProFile.xml.new",
        };
        for (const QString& path : leftovers)
            QVERIFY(touch(path));
        QVERIFY(QDir().mkpath(dataRoot + QStringLiteral("/LogCollect")));
        QVERIFY(QDir().mkpath(dataRoot + QStringLiteral("/dump")));
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/runtime")));
        QVERIFY(QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // All of the home is the user's but the data folder itself.
        QVERIFY(user.give(home.path(), true));
        QCOMPARE(::chown(QFile::encodeName(dataRoot).constData(), ::geteuid(), ::getegid()), 0);

        QVERIFY(startAndQuit(home, &user));

        for (const QString& path : leftovers)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QVERIFY(!QFileInfo::exists(dataRoot + QStringLiteral("/Kuv1.0.lock")));
        QVERIFY(QFileInfo::exists(home.path() + QStringLiteral("/runtime/Kuv1.0.lock")));
        const QByteArray log = kbtest::probeLog(home);
        QVERIFY2(log.contains("Single instance: the start-up clean-up was skipped"), log.constData());
    }
};

KB_TEST_MAIN(TestProgramStartLeftovers)
#include "tst_ProgramStartLeftovers.moc"
