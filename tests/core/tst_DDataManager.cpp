/*
 * Runs a helper program in a throwaway home and reads the dated log file that program leaves under
 * its data root. The checks cover folder creation on a fresh account, the start banner and its
 * timestamp, two runs appending to one file, a line surviving a killed process, and UTF-8 text.
 * The last two slots work in-process on the DDataManager singleton: its local-font flag and the
 * tables it copies in and out.
 */
#include "core/DDataManager.h"
#include "core/LogCollectClass.h"
#include "support/TestMain.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

using kbtest::TempHome;

namespace {
// Names the helper executable and also picks its data root through dataRootFor, so the two always
// agree.
const QString kProbe = QStringLiteral("probe_datamanager");
// Every run writes this banner first, followed by a timestamp, so tests match it with startsWith
// rather than equality.
const QByteArray kStartLine = "********************--------------------Start collect log:";

struct ProbeRun
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::NormalExit;
};

// The TempHome environment points the probe at the temporary home. The exit status tells a normal
// exit from a crash, and the kill test depends on that. The wait is capped at 20 seconds.
ProbeRun runProbe(const TempHome& home, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(home.environment());
    p.start(kbtest::programPath(kProbe), args);
    p.waitForFinished(20000);
    return {p.exitCode(), p.exitStatus()};
}

// The name comes from today's date through the same fileNameFor the logger uses, so the test and
// the probe agree on which file was written.
QString todaysLog(const TempHome& home)
{
    return kbtest::dataRootFor(home, kProbe) + QStringLiteral("/LogCollect/")
        + LogCollectClass::fileNameFor(QDate::currentDate());
}

// A missing file gives an empty list, so the size checks fail instead of the test crashing. The
// final newline would leave an empty last element, which is dropped: "a\nb\n" splits into a, b and
// "", leaving 2 lines.
QList<QByteArray> readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Keeps what follows the first "__", for example "prefix__first run" gives "first run".
// Comparisons thus ignore whatever the logger writes before the separator.
QByteArray textOf(const QByteArray& line)
{
    return line.mid(line.indexOf("__") + 2);
}
} // namespace

class TestDDataManager : public QObject
{
    Q_OBJECT
private slots:
    void firstStartCreatesFoldersAndStartLine()
    {
        TempHome home;
        // The data root's parents do not exist yet on a fresh account.
        QVERIFY(QDir(home.dataHome()).removeRecursively());
        QCOMPARE(runProbe(home, {}).exitCode, 0);

        const QString root = kbtest::dataRootFor(home, kProbe);
        QVERIFY(QDir(root + QStringLiteral("/UserConfig")).exists());
        QVERIFY(QDir(root + QStringLiteral("/LogCollect")).exists());
        // Called with no arguments, the probe writes nothing but its banner, so the file holds
        // exactly one line.
        const QList<QByteArray> lines = readLines(todaysLog(home));
        QCOMPARE(lines.size(), 1);
        QVERIFY(textOf(lines.first()).startsWith(kStartLine));
        // yyyy/MM/dd hh:mm:ss ddd after the banner
        const QByteArray stamp = textOf(lines.first()).mid(kStartLine.size());
        // The last field is \S+ because the weekday name is locale-dependent. QVERIFY2 prints the
        // stamp when it does not match.
        QVERIFY2(QRegExp(QStringLiteral("\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} \\S+"))
                     .exactMatch(QString::fromUtf8(stamp)),
                 stamp.constData());
    }

    void twoRunsOnOneDayAppendToOneFile()
    {
        TempHome home;
        QCOMPARE(runProbe(home, {QStringLiteral("first run")}).exitCode, 0);
        QCOMPARE(runProbe(home, {QStringLiteral("second run")}).exitCode, 0);

        const QList<QByteArray> lines = readLines(todaysLog(home));
        // Each run adds its banner and then its argument, in order. A single file in LogCollect
        // shows the second run appended instead of starting a new file.
        QCOMPARE(lines.size(), 4);
        QVERIFY(textOf(lines[0]).startsWith(kStartLine));
        QCOMPARE(textOf(lines[1]), QByteArray("first run"));
        QVERIFY(textOf(lines[2]).startsWith(kStartLine));
        QCOMPARE(textOf(lines[3]), QByteArray("second run"));
        QCOMPARE(QDir(kbtest::dataRootFor(home, kProbe) + QStringLiteral("/LogCollect"))
                     .entryList(QDir::Files).size(),
                 1);
    }

    void lineBeforeSigkillIsInTheFile()
    {
        TempHome home;
        const ProbeRun run = runProbe(home, {QStringLiteral("last words"), QStringLiteral("--kill")});
        // CrashExit confirms the probe died from the kill. The line it logged must therefore
        // already have been on disk before the process ended.
        QCOMPARE(run.status, QProcess::CrashExit);
        const QList<QByteArray> lines = readLines(todaysLog(home));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(textOf(lines[1]), QByteArray("last words"));
    }

    void utf8TextIsWrittenAsIs()
    {
        TempHome home;
        QCOMPARE(runProbe(home, {QString::fromUtf8("配置 ✓")}).exitCode, 0);
        const QList<QByteArray> lines = readLines(todaysLog(home));
        QCOMPARE(lines.size(), 2);
        // Compared as raw bytes, so any re-encoding of the text would fail here.
        QCOMPARE(textOf(lines[1]), QString::fromUtf8("配置 ✓").toUtf8());
    }

    void fontFollowsLocalFontFlag()
    {
        // The singleton is shared by every slot in this process. The flag is set back to false at
        // the end so the next slot sees the default.
        DDataManager* manager = DDataManager::getInstance();
        manager->setUseLocalFont(false);
        QCOMPARE(manager->getFont().family(), QStringLiteral("Microsoft YaHei"));
        // The built-in font file loads: the local font takes its family.
        manager->setUseLocalFont(true);
        QCOMPARE(manager->getFont().family(), QStringLiteral("DejaVu Sans"));
        manager->setUseLocalFont(false);
    }

    void tablesAreCopiedInAndOut()
    {
        DDataManager* manager = DDataManager::getInstance();
        manager->setHidNameList({QStringLiteral("Board15RGB")});
        manager->setHidLikeNameMap({{QStringLiteral("Board15RGB"), QStringLiteral("Board31")}});
        manager->setHidKeyNumMap({{QStringLiteral("Board15RGB"), 108}});
        QCOMPARE(manager->getHidNameList(), QStringList{QStringLiteral("Board15RGB")});
        QCOMPARE(manager->getHidLikeNameMap().value(QStringLiteral("Board15RGB")), QStringLiteral("Board31"));
        QCOMPARE(manager->getHidKeyNumMap().value(QStringLiteral("Board15RGB")), 108);
        QVERIFY(manager->getUserConfigPath().endsWith(QStringLiteral("/UserConfig")));
        // Requires the user config folder to sit under XDG_DATA_HOME as set in this test process's
        // environment.
        QVERIFY(manager->getUserConfigPath().startsWith(QString::fromUtf8(qgetenv("XDG_DATA_HOME"))));
    }
};

KB_TEST_MAIN(TestDDataManager)
#include "tst_DDataManager.moc"
