// test-options: serial timeout=120
// What a killed run left in the settings folders is gone when the program
// has started, and nothing else is.
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>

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

// Starts the program in the home and lets it quit once it stands.
bool startAndQuit(const TempHome& home)
{
    QProcess program;
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("TMPDIR"), home.path());
    env.insert(QStringLiteral("KB_PROBE_ACTION"), QStringLiteral("quit"));
    program.setProcessEnvironment(env);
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

    // A copy that cannot take the guard may run beside another copy on the
    // same files: it starts, but clears nothing.
    void withoutTheGuardNothingIsCleared()
    {
        TempHome home;
        const QString dataRoot = kbtest::dataRootFor(home, kProbe);
        QVERIFY(QDir().mkpath(dataRoot));
        QVERIFY(QFile::link(home.path() + QStringLiteral("/elsewhere"), dataRoot + QStringLiteral("/Kuv1.0.lock")));
        const QStringList leftovers = {
            deviceFolder(home) + "/ProfileConfig.ini.lock",
            deviceFolder(home) + "/velmarProFile.xml.new",
        };
        for (const QString& path : leftovers)
            QVERIFY(touch(path));

        QVERIFY(startAndQuit(home));

        for (const QString& path : leftovers)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QVERIFY(!QFileInfo::exists(home.path() + QStringLiteral("/elsewhere")));
    }
};

KB_TEST_MAIN(TestProgramStartLeftovers)
#include "tst_ProgramStartLeftovers.moc"
