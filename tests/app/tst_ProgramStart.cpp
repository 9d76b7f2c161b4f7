// test-options: serial timeout=120
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

using kbtest::TempHome;

namespace {
const QString kProbe = QStringLiteral("probe_program");

// One program start in a home of its own. TMPDIR lies inside the home too, so
// the single-instance key never meets a real running copy.
class ProgramRun
{
public:
    ProgramRun(const TempHome& home, const QByteArray& action, const QStringList& args = {},
               const QString& locale = QStringLiteral("C.UTF-8"), const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment env = home.environment();
        env.insert(extra);
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("KB_PROBE_ACTION"), QString::fromLatin1(action));
        env.insert(QStringLiteral("KB_PROBE_NOTICE_MARKER"), home.path() + QStringLiteral("/notice-shown"));
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
        m_process.setProcessEnvironment(env);
        m_process.start(kbtest::programPath(kProbe), args);
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // The probe's report line, once the application object stands.
    QString waitReady() { return waitFor("ready"); }
    // The probe's output up to a line with the text.
    QString waitFor(const QByteArray& text)
    {
        while (!m_stdout.contains(text) && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(200);
            m_stdout += m_process.readAllStandardOutput();
        }
        m_stdout += m_process.readAllStandardOutput();
        if (!m_stdout.contains(text))
            m_stdout += "(no report; stderr: " + m_process.readAllStandardError() + ")";
        return QString::fromUtf8(m_stdout);
    }
    QByteArray output()
    {
        m_stdout += m_process.readAllStandardOutput();
        return m_stdout;
    }
    bool finish() { return m_process.waitForFinished(20000); }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_stdout;
};

QString configPath(const TempHome& home)
{
    return kbtest::dataRootFor(home, kProbe) + QStringLiteral("/UserConfig/VelmarConfig.ini");
}

void writeConfig(const TempHome& home, const QString& key, const QVariant& value)
{
    QDir().mkpath(kbtest::dataRootFor(home, kProbe) + QStringLiteral("/UserConfig"));
    QSettings config(configPath(home), QSettings::IniFormat);
    config.setValue(key, value);
}
} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void secondCopyEndsWithMinusOne()
    {
        TempHome home;
        ProgramRun first(home, "run");
        QVERIFY(first.waitReady().contains(QLatin1String("ready")));

        ProgramRun second(home, "run");
        QVERIFY(second.finish());
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 255);
        QVERIFY(second.process().readAllStandardError().contains("--------------- EXE already runing -----------------"));
        QVERIFY(!second.waitReady().contains(QLatin1String("ready")));
        QCOMPARE(first.process().state(), QProcess::Running);
    }

    void startsAgainAfterFirstCopyEnded_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::newRow("quit") << QByteArray("quit");
        QTest::newRow("killed") << QByteArray("kill");
        QTest::newRow("crashed") << QByteArray("segv");
    }
    void startsAgainAfterFirstCopyEnded()
    {
        QFETCH(QByteArray, action);
        TempHome home;
        {
            ProgramRun first(home, action == "kill" ? QByteArray("run") : action);
            QVERIFY(first.waitReady().contains(QLatin1String("ready")));
            if (action == "kill")
                first.process().kill();
            QVERIFY(first.finish());
        }
        ProgramRun again(home, "quit");
        const QString said = again.waitReady();
        QVERIFY2(said.contains(QLatin1String("ready")), qPrintable(said));
        QVERIFY(again.finish());
        QCOMPARE(again.process().exitCode(), 0);
    }

    void crashLeavesOneDumpAndShowsNotice()
    {
        TempHome home;
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ProgramRun run(home, "segv");
        QVERIFY(run.finish());
        QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        const QDir dumps(kbtest::dataRootFor(home, kProbe) + QStringLiteral("/dump"));
        const QStringList files = dumps.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        const QDateTime stamp = QDateTime::fromString(files.first(), QStringLiteral("yyyy_MM_dd_hh_mm_ss'.dmp'"));
        QVERIFY2(stamp.isValid(), qPrintable(files.first()));
        QVERIFY(stamp >= before && stamp <= after);
        QFile dump(dumps.filePath(files.first()));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        QVERIFY(dump.readAll().contains("signal: 11"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.path() + QStringLiteral("/notice-shown")), 10000);
    }

    void autoStartKeepsWindowHidden_data()
    {
        QTest::addColumn<QVariant>("autoStart");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("visible");
        QTest::newRow("flag on, AutoUp") << QVariant(true) << "--AutoUp" << false;
        QTest::newRow("flag on, lower case") << QVariant(true) << "--autoup" << true;
        QTest::newRow("flag on, no argument") << QVariant(true) << "" << true;
        QTest::newRow("flag off, AutoUp") << QVariant(false) << "--AutoUp" << true;
        // The first start writes the flag as true before the test.
        QTest::newRow("first start, AutoUp") << QVariant() << "--AutoUp" << false;
    }
    void autoStartKeepsWindowHidden()
    {
        QFETCH(QVariant, autoStart);
        QFETCH(QString, argument);
        QFETCH(bool, visible);
        TempHome home;
        if (autoStart.isValid())
            writeConfig(home, QStringLiteral("AutoStart/isAutoStart"), autoStart);
        ProgramRun run(home, "quit", argument.isEmpty() ? QStringList() : QStringList{argument});
        const QString line = run.waitReady();
        QVERIFY2(line.contains(QStringLiteral("mainVisible=%1").arg(int(visible))), qPrintable(line));
        QVERIFY(line.contains(QLatin1String("loginVisible=0")));
    }

    void quitPathsEndWithStopLine_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::newRow("close button without tray") << QByteArray("close");
        QTest::newRow("SIGTERM") << QByteArray("term");
    }
    void quitPathsEndWithStopLine()
    {
        QFETCH(QByteArray, action);
        TempHome home;
        writeConfig(home, QStringLiteral("CloseToTray/isCloseToTray"), false);
        ProgramRun run(home, action);
        QVERIFY(run.waitReady().contains(QLatin1String("ready")));
        QVERIFY(run.finish());
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);
        const QDir logs(kbtest::dataRootFor(home, kProbe) + QStringLiteral("/LogCollect"));
        QFile log(logs.filePath(logs.entryList(QDir::Files).value(0)));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("********************--------------------*** Stop collect log:"));
    }

    // A stop request while the start-up waits for a keyboard that never
    // answers: the program ends at once, through the same quit path, and
    // never enters its event loop.
    void sigTermDuringTheFirstEnumeration()
    {
        TempHome home;
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("KB_PROBE_SILENT_KEYBOARDS"), QStringLiteral("1"));
        ProgramRun run(home, "run", {}, QStringLiteral("C.UTF-8"), extra);
        QVERIFY2(run.waitFor("querying").contains(QLatin1String("querying")), qPrintable(run.waitFor("querying")));
        QElapsedTimer clock;
        clock.start();
        run.process().terminate();
        QVERIFY(run.finish());
        const qint64 elapsedMs = clock.elapsed();
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);
        QVERIFY2(elapsedMs < 1000, qPrintable(QStringLiteral("ended %1 ms after SIGTERM").arg(elapsedMs)));
        QVERIFY(!run.output().contains("ready"));
        const QDir logs(kbtest::dataRootFor(home, kProbe) + QStringLiteral("/LogCollect"));
        QFile log(logs.filePath(logs.entryList(QDir::Files).value(0)));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        QVERIFY(text.contains("********************--------------------*** Stop collect log:"));
        QVERIFY(text.contains("Get hid device info start: [Quit requested - query ended]"));
    }

    void languageChosenAndWrittenBack_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("crashTitle");
        QTest::newRow("default from zh_TW") << QVariant() << "zh_TW.UTF-8" << 2 << QString::fromUtf8("程式當機");
        QTest::newRow("default from de_DE") << QVariant() << "de_DE.UTF-8" << 3 << "Exe Crash";
        QTest::newRow("stored beats locale") << QVariant(1) << "de_DE.UTF-8" << 1 << QString::fromUtf8("程序崩溃");
        QTest::newRow("stored without file") << QVariant(4) << "zh_CN.UTF-8" << 4 << "Exe Crash";
    }
    void languageChosenAndWrittenBack()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, locale);
        QFETCH(int, written);
        QFETCH(QString, crashTitle);
        TempHome home;
        if (stored.isValid())
            writeConfig(home, QStringLiteral("Language/selectLanguageIndex"), stored);
        ProgramRun run(home, "quit", {}, locale);
        const QString line = run.waitReady();
        QVERIFY2(line.contains(QStringLiteral("crashTitle=") + crashTitle), qPrintable(line));
        QVERIFY(run.finish());
        const QSettings config(configPath(home), QSettings::IniFormat);
        QCOMPARE(config.value(QStringLiteral("Language/selectLanguageIndex")).toInt(), written);
    }
};

KB_TEST_MAIN(TestProgramStart)
#include "tst_ProgramStart.moc"
