// test-options: serial timeout=120
// What a killed run left in the settings folders is gone when the program
// has started.
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

using kbtest::TempHome;

namespace {
const QString kProbe = QStringLiteral("probe_program");

bool touch(const QString& path, const QByteArray& content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).path());
    return kbtest::writeBytes(path, content);
}
} // namespace

class TestProgramStartLeftovers : public QObject
{
    Q_OBJECT
private slots:
    void leftoversOfAKilledRunAreGone()
    {
        TempHome home;
        const QString config = kbtest::dataRootFor(home, kProbe) + QStringLiteral("/UserConfig");
        const QString device = config + QStringLiteral("/Board15RGB/0123456789abcdef0123456789abcdef");
        const QStringList leftovers = {
            config + "/VelmarConfig.ini.lock", // empty: names no owner
            config + "/velmarMacro.xml.Ab3dE9",
            device + "/ProfileConfig.ini.lock",
            device + "/velmarProFile.xml.q1W2e3",
            device + "/ProfileConfig_1.ini.Zz0Yy9",
        };
        for (const QString& path : leftovers)
            QVERIFY(touch(path, path.endsWith(QLatin1String(".lock")) ? QByteArray() : QByteArray("<Param")));

        QProcess program;
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("KB_PROBE_ACTION"), QStringLiteral("quit"));
        program.setProcessEnvironment(env);
        program.start(kbtest::programPath(kProbe), QStringList());
        QVERIFY(program.waitForFinished(90000));
        QVERIFY2(program.readAllStandardOutput().contains("ready"), program.readAllStandardError().constData());
        QCOMPARE(program.exitCode(), 0);

        for (const QString& path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        // The write that would have waited for the lock went through.
        const QSettings written(config + "/VelmarConfig.ini", QSettings::IniFormat);
        QVERIFY(written.contains(QStringLiteral("Language/selectLanguageIndex")));
    }
};

KB_TEST_MAIN(TestProgramStartLeftovers)
#include "tst_ProgramStartLeftovers.moc"
