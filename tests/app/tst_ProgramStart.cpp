// test-options: serial timeout=120
#include "support/OtherUser.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <sys/stat.h>
#include <unistd.h>

using kbtest::OtherUser;
using kbtest::ProgramRun;
using kbtest::TempHome;

namespace {
// The probe's name selects its data root under each temporary home.
const QString kProbe = ProgramRun::probeName();
// Starts a program in a process namespace of its own, with its own /proc.
const QStringList kOtherProcessNamespace
    = {QStringLiteral("unshare"), QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--mount-proc")};

QString configPath(const TempHome& home)
{
    return kbtest::probeConfigPath(home);
}

void writeConfig(const TempHome& home, const QString& key, const QVariant& value)
{
    kbtest::writeProbeConfig(home, key, value);
}
} // namespace

class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    // Also when the running copy's lock file has been made readable to
    // others meanwhile: it is still that copy's lock. The refused start
    // leaves one line in the daily log, naming the running copy, or saying
    // that it was not seen (from another process namespace: a container
    // sharing the home).
    void secondCopyEndsWithMinusOne_data()
    {
        // lockMadeReadable chmods the running copy's lock to 0644; otherNamespace starts the
        // second copy through unshare, so it cannot see the first copy's process.
        QTest::addColumn<bool>("lockMadeReadable");
        QTest::addColumn<bool>("otherNamespace");
        QTest::newRow("lock file as made") << false << false;
        QTest::newRow("lock file made readable while the first copy runs") << true << false;
        QTest::newRow("second copy in another process namespace") << false << true;
    }
    void secondCopyEndsWithMinusOne()
    {
        QFETCH(bool, lockMadeReadable);
        QFETCH(bool, otherNamespace);
        // An empty launcher starts the program directly.
        const QStringList launcher = otherNamespace ? kOtherProcessNamespace : QStringList();
        // Running "true" through the same unshare command shows whether a namespace can be made
        // here before the real start depends on it.
        if (otherNamespace
            && QProcess::execute(launcher.first(), launcher.mid(1) + QStringList{QStringLiteral("true")}) != 0)
            QSKIP("no process namespace of its own can be made here (only root can)");
        TempHome home;
        ProgramRun first(home, "run");
        QVERIFY(first.waitReady().contains(QLatin1String("ready")));
        // The lock file the first copy creates in its data folder.
        const QString lock = kbtest::dataRootFor(home, kProbe) + QStringLiteral("/Kuv1.0.lock");
        if (lockMadeReadable)
            QCOMPARE(::chmod(QFile::encodeName(lock).constData(), 0644), 0);

        // The log is saved before the second start, so only the lines the refused start adds are
        // checked.
        const QByteArray logBefore = kbtest::probeLog(home);

        ProgramRun second(home, "run", {}, QStringLiteral("C.UTF-8"), {}, launcher);
        QVERIFY(second.finish());
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        // 255 is the exit code of a process returning -1, since only the low 8 bits of the status
        // reach the parent.
        QCOMPARE(second.process().exitCode(), 255);
        QVERIFY(second.process().readAllStandardError().contains("--------------- EXE already runing -----------------"));
        QVERIFY(!second.waitReady().contains(QLatin1String("ready")));
        QCOMPARE(first.process().state(), QProcess::Running);
        // The running copy's lock stays in place and is never set aside, not even after being made
        // readable.
        QVERIFY(!QFileInfo::exists(lock + QStringLiteral(".set-aside-1")));
        const QByteArray log = kbtest::probeLog(home);
        // The log only grows: the earlier content is its prefix, and exactly one new line follows
        // it.
        QVERIFY2(log.startsWith(logBefore), log.constData());
        const QByteArray added = log.mid(logBefore.size());
        QCOMPARE(added.count('\n'), 1);
        // Inside another process namespace the first copy's pid cannot be seen, so the line says
        // so instead of naming the pid.
        const QByteArray holder = otherNamespace ? QByteArray("its process was not seen")
                                                 : "process " + QByteArray::number(first.process().processId());
        const QByteArray expected = "__Single instance: not started, the data folder "
            + QFile::encodeName(kbtest::dataRootFor(home, kProbe)) + " is in use by another copy (" + holder + ")\n";
        QVERIFY2(added.endsWith(expected), added.constData());
    }

    // The guard belongs to the data folder: a copy of the same user in
    // another session (its own runtime and temporary folder) would run on the
    // same files, while a copy with a data folder of its own (another user)
    // runs on other files, even in the same session.
    void oneCopyPerDataFolder_data()
    {
        QTest::addColumn<bool>("sameDataFolder");
        // The second copy's expected exit code: 255 when refused, 0 when it starts, reaches ready
        // and quits.
        QTest::addColumn<int>("exitCode");
        QTest::newRow("same data folder, another session") << true << 255;
        QTest::newRow("another data folder, same session") << false << 0;
    }
    void oneCopyPerDataFolder()
    {
        QFETCH(bool, sameDataFolder);
        QFETCH(int, exitCode);
        TempHome home;
        ProgramRun first(home, "run");
        QVERIFY(first.waitReady().contains(QLatin1String("ready")));
        // The first copy holds its lock in its data folder before the second one starts.
        QVERIFY(QFileInfo::exists(kbtest::dataRootFor(home, kProbe) + QStringLiteral("/Kuv1.0.lock")));

        TempHome otherHome;
        QTemporaryDir otherSession;
        // The other session's runtime folder is private to its owner, mode 0700, as the XDG base
        // directory spec requires of XDG_RUNTIME_DIR.
        QVERIFY(QDir().mkpath(otherSession.path() + QStringLiteral("/runtime")));
        QFile::setPermissions(otherSession.path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Same data folder: this home with the other session's runtime and temporary folders.
        // Another data folder: the other home with this home's session paths.
        const QString session = sameDataFolder ? otherSession.path() : home.path();
        ProgramRun second(sameDataFolder ? home : otherHome, "quit", {}, QStringLiteral("C.UTF-8"),
                          kbtest::probeEnvironment({{"XDG_RUNTIME_DIR", session + QStringLiteral("/runtime")},
                                                    {"TMPDIR", session}}));
        // Up to 90 s for the second copy to end.
        QVERIFY(second.finish(90000));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), exitCode);
        // "ready" appears in the output only when the second copy was let in.
        QCOMPARE(second.output().contains(QLatin1String("ready")), exitCode == 0);
        QCOMPARE(first.process().state(), QProcess::Running);
    }

    // A lock file that another user owns or holds never keeps the program
    // from starting, and the one it then uses still keeps a second copy out.
    void lockFileInTheWay_data()
    {
        QTest::addColumn<int>("mode");
        // othersFile gives the lock file to the other user, heldByOtherUser has that user hold it,
        // and logged is the text the program must write about what it did.
        QTest::addColumn<bool>("othersFile");
        QTest::addColumn<bool>("heldByOtherUser");
        QTest::addColumn<QString>("logged");
        QTest::newRow("another user's") << 0600 << true << false << "set aside as";
        QTest::newRow("another user's, held by them") << 0600 << true << true << "set aside as";
        QTest::newRow("0644, held by another user") << 0644 << false << true << "set aside as";
        QTest::newRow("0666") << 0666 << false << false << "made private (0600)";
    }
    void lockFileInTheWay()
    {
        QFETCH(int, mode);
        QFETCH(bool, othersFile);
        QFETCH(bool, heldByOtherUser);
        QFETCH(QString, logged);
        const OtherUser otherUser;
        // Rows that involve another user are skipped when no other user can be acted as.
        if ((othersFile || heldByOtherUser) && !otherUser.isAvailable())
            QSKIP("only root can act as another user");
        TempHome home;
        const QString lock = kbtest::dataRootFor(home, kProbe) + QStringLiteral("/Kuv1.0.lock");
        // The lock file is made in the way before the program first runs: empty, with the given
        // mode and possibly another owner.
        QVERIFY(QDir().mkpath(QFileInfo(lock).path()));
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(::chmod(QFile::encodeName(lock).constData(), mode_t(mode)), 0);
        if (othersFile)
            QVERIFY(otherUser.give(lock));
        std::unique_ptr<kbtest::LockHeldByOtherUser> holder;
        // The holder keeps the other user's hold on the lock for the rest of the test; when
        // present, it must really hold it before the program starts.
        if (heldByOtherUser)
            holder = std::make_unique<kbtest::LockHeldByOtherUser>(otherUser, home.path(), lock);
        QVERIFY(!holder || holder->holds());

        ProgramRun first(home, "run");
        QVERIFY(first.waitReady().contains(QLatin1String("ready")));
        struct stat used{};
        // lstat does not follow links, so S_ISREG checks the path itself: a regular file owned by
        // this effective user with mode exactly 0600.
        QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &used), 0);
        QVERIFY(S_ISREG(used.st_mode));
        QCOMPARE(used.st_uid, ::geteuid());
        QCOMPARE(used.st_mode & 07777, mode_t(0600));
        // The lock the program ended up using still refuses a second copy with 255.
        ProgramRun second(home, "run");
        QVERIFY(second.finish());
        QCOMPARE(second.process().exitCode(), 255);

        // The first copy is ended before its log is read.
        first.process().terminate();
        QVERIFY(first.finish());
        const QByteArray log = kbtest::probeLog(home);
        // The log names the lock path and whether the file was set aside or made private.
        QVERIFY2(log.contains("Single instance: " + QFile::encodeName(lock)), log.constData());
        QVERIFY2(log.contains(logged.toUtf8()), log.constData());
    }

    void startsAgainAfterFirstCopyEnded_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::newRow("quit") << QByteArray("quit");
        // "kill" starts a plain run and the test kills it; "segv" has the program crash by itself.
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
        // A copy that quit, was killed or crashed must not keep the next start out.
        QVERIFY2(said.contains(QLatin1String("ready")), qPrintable(said));
        QVERIFY(again.finish());
        QCOMPARE(again.process().exitCode(), 0);
    }

    void crashLeavesOneDumpAndShowsNotice()
    {
        TempHome home;
        // The window starts 1 s before the run and ends 1 s after it, because the dump's file name
        // has only second precision.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        ProgramRun run(home, "segv");
        QVERIFY(run.finish());
        QCOMPARE(run.process().exitStatus(), QProcess::CrashExit);
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        const QDir dumps(kbtest::dataRootFor(home, kProbe) + QStringLiteral("/dump"));
        const QStringList files = dumps.entryList(QDir::Files);
        // A single crash must leave exactly one dump file.
        QCOMPARE(files.size(), 1);
        // The file name is the crash time, for example 2024_01_31_12_00_05.dmp.
        const QDateTime stamp = QDateTime::fromString(files.first(), QStringLiteral("yyyy_MM_dd_hh_mm_ss'.dmp'"));
        QVERIFY2(stamp.isValid(), qPrintable(files.first()));
        QVERIFY(stamp >= before && stamp <= after);
        QFile dump(dumps.filePath(files.first()));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        // Signal 11 is SIGSEGV, the crash the "segv" action causes.
        QVERIFY(dump.readAll().contains("signal: 11"));
        // The marker file in the home shows that the crash notice was shown; it may appear up to
        // 10 s later.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.path() + QStringLiteral("/notice-shown")), 10000);
    }

    // Without a tray (the offscreen platform has none) nothing may hide for
    // good: the auto start shows the window minimised.
    void autoStartWithoutTrayShowsMinimised_data()
    {
        QTest::addColumn<QVariant>("autoStart");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("minimised");
        // Only the exact "--AutoUp" argument, with the flag on or not yet stored, starts
        // minimised; the lower-case form, no argument or the flag off start normally.
        QTest::newRow("flag on, AutoUp") << QVariant(true) << "--AutoUp" << true;
        QTest::newRow("flag on, lower case") << QVariant(true) << "--autoup" << false;
        QTest::newRow("flag on, no argument") << QVariant(true) << "" << false;
        QTest::newRow("flag off, AutoUp") << QVariant(false) << "--AutoUp" << false;
        // The first start writes the flag as true before the test.
        QTest::newRow("first start, AutoUp") << QVariant() << "--AutoUp" << true;
    }
    void autoStartWithoutTrayShowsMinimised()
    {
        QFETCH(QVariant, autoStart);
        QFETCH(QString, argument);
        QFETCH(bool, minimised);
        TempHome home;
        // An invalid QVariant means no config is written, so the row sees a first start.
        if (autoStart.isValid())
            writeConfig(home, QStringLiteral("AutoStart/isAutoStart"), autoStart);
        // An empty argument passes no argument at all, not an empty string.
        ProgramRun run(home, "quit", argument.isEmpty() ? QStringList() : QStringList{argument});
        const QString line = run.waitReady();
        // Without a tray the window is always visible; only mainMinimized changes, as 1 or 0.
        QVERIFY2(line.contains(QLatin1String("mainVisible=1")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("mainMinimized=%1").arg(int(minimised))), qPrintable(line));
        QVERIFY(line.contains(QLatin1String("tray=0")));
        QVERIFY(line.contains(QLatin1String("loginVisible=0")));
    }

    void quitPathsEndWithStopLine_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<bool>("closeToTray");
        QTest::newRow("close button, closing to tray off") << QByteArray("close") << false;
        // Closing to the tray when there is none must quit the same way as with the setting off.
        QTest::newRow("close button, closing to tray on but no tray") << QByteArray("close") << true;
        QTest::newRow("SIGTERM") << QByteArray("term") << true;
    }
    void quitPathsEndWithStopLine()
    {
        QFETCH(QByteArray, action);
        QFETCH(bool, closeToTray);
        TempHome home;
        // The close-to-tray setting is stored before the start, so the program reads it at
        // start-up.
        writeConfig(home, QStringLiteral("CloseToTray/isCloseToTray"), closeToTray);
        ProgramRun run(home, action, {}, QStringLiteral("C.UTF-8"),
                       kbtest::probeEnvironment({{"KB_PROBE_KEYBOARDS", "1"}}));
        QVERIFY(run.waitReady().contains(QLatin1String("ready")));
        QVERIFY(run.finish());
        // Each quit path ends normally with exit code 0 and the stop line in the log.
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);
        QVERIFY(kbtest::probeLog(home).contains("********************--------------------*** Stop collect log:"));
        // Every keyboard link ended before the process did.
        QVERIFY2(run.output().contains(QLatin1String("ended linksRunning=0 handles=0")), qPrintable(run.output()));
    }

    // A stop request while the start-up waits for a keyboard that never
    // answers: the program ends at once, through the same quit path, and
    // never enters its event loop.
    void sigTermDuringTheFirstEnumeration()
    {
        TempHome home;
        // KB_PROBE_SILENT_KEYBOARDS has the start-up wait on a keyboard query that gets no answer.
        ProgramRun run(home, "run", {}, QStringLiteral("C.UTF-8"),
                       kbtest::probeEnvironment({{"KB_PROBE_SILENT_KEYBOARDS", QStringLiteral("1")}}));
        // "querying" shows that the start-up is inside the keyboard query when SIGTERM is sent.
        QVERIFY2(run.waitFor("querying").contains(QLatin1String("querying")), qPrintable(run.output()));
        // The time runs from SIGTERM to process end and must stay under 1 s, so the query must not
        // be waited out.
        QElapsedTimer clock;
        clock.start();
        run.process().terminate();
        QVERIFY(run.finish());
        const qint64 elapsedMs = clock.elapsed();
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.process().exitCode(), 0);
        QVERIFY2(elapsedMs < 1000, qPrintable(QStringLiteral("ended %1 ms after SIGTERM").arg(elapsedMs)));
        // No ready line: the program never reached the point where it reports ready.
        QVERIFY2(!run.output().contains(QLatin1String("ready")), qPrintable(run.output()));
        const QByteArray log = kbtest::probeLog(home);
        QVERIFY(log.contains("********************--------------------*** Stop collect log:"));
        // The log records that the query ended because of the quit request.
        QVERIFY(log.contains("Get hid device info start: [Quit requested - query ended]"));
    }

    void languageChosenAndWrittenBack_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("locale");
        // The language index the program must write back; with nothing stored it comes from the
        // locale, for example zh_TW gives 2 and de_DE gives 3.
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("crashTitle");
        QTest::newRow("default from zh_TW") << QVariant() << "zh_TW.UTF-8" << 2 << QString::fromUtf8("程式當機");
        QTest::newRow("default from de_DE") << QVariant() << "de_DE.UTF-8" << 3 << "Exe Crash";
        // A stored index wins over the locale; index 4 is kept and written back, while the crash
        // title is the "Exe Crash" text.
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
        // The locale is passed to the program's environment.
        ProgramRun run(home, "quit", {}, locale);
        const QString line = run.waitReady();
        QVERIFY2(line.contains(QStringLiteral("crashTitle=") + crashTitle), qPrintable(line));
        QVERIFY(run.finish());
        // After the program has ended, the config file must hold the chosen language index.
        const QSettings config(configPath(home), QSettings::IniFormat);
        QCOMPARE(config.value(QStringLiteral("Language/selectLanguageIndex")).toInt(), written);
    }
};

KB_TEST_MAIN(TestProgramStart)
#include "tst_ProgramStart.moc"
