// test-options: serial timeout=120
// A copy run as root in another user's home or folders (sudo -E keeps them)
// ends before it writes anything there or follows a link of theirs, and
// says how to start it instead; with root's own home it runs.
#include "core/LogCollectClass.h"
#include "support/FolderAcl.h"
#include "support/OtherUser.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <QDate>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using kbtest::OtherUser;
using kbtest::ProgramRun;
using kbtest::TempHome;

namespace {
// Every entry from the folder down, links not followed: its name, owner,
// mode and size, and what a file holds or where a link points.
QStringList listing(const QString& top)
{
    QStringList paths{top};
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    QStringList lines;
    for (const QString& path : qAsConst(paths)) {
        struct stat info{};
        QString line = QDir(top).relativeFilePath(path);
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            lines << line + QStringLiteral(" gone");
            continue;
        }
        line += QStringLiteral(" uid=%1 mode=%2 size=%3").arg(info.st_uid).arg(info.st_mode, 0, 8).arg(info.st_size);
        if (S_ISLNK(info.st_mode))
            line += QStringLiteral(" -> ") + QFileInfo(path).symLinkTarget();
        else if (S_ISREG(info.st_mode))
            line += QLatin1Char(' ') + QString::fromUtf8(kbtest::readBytes(path));
        lines << line;
    }
    lines.sort();
    return lines;
}

bool makeFile(const QString& path, const QByteArray& content, mode_t mode)
{
    return kbtest::writeBytes(path, content) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
} // namespace

class TestProgramStartAsRoot : public QObject
{
    Q_OBJECT
private slots:
    // theirs: what the other user gets, "home" (all of it) or "config" (the
    // configuration folder only). dataFolder: "folder", "link" (theirs, to
    // a folder of root's outside the home) or none. planted: "log link" (at
    // the day's log, to a file only root may read) or "lock hard link" (at
    // the lock's name, to a file of root's that anyone may write).
    void refusedInAnotherUsersFolders_data()
    {
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("planted");
        QTest::newRow("their home, no data folder") << "home" << "" << "";
        QTest::newRow("their home and data folder") << "home" << "folder" << "";
        QTest::newRow("their link at the day's log") << "home" << "folder" << "log link";
        QTest::newRow("a hard link at the lock's name") << "home" << "folder" << "lock hard link";
        QTest::newRow("their data folder a link") << "home" << "link" << "";
        QTest::newRow("root's home, their configuration folder") << "config" << "" << "";
        QTest::newRow("root's own home") << "" << "folder" << "";
    }
    void refusedInAnotherUsersFolders()
    {
        QFETCH(QString, theirs);
        QFETCH(QString, dataFolder);
        QFETCH(QString, planted);
        const OtherUser other;
        if (!other.isAvailable())
            QSKIP("only root can run the program in another user's folders");
        const TempHome home;
        const QTemporaryDir outside;
        const QString rootOnly = outside.path() + QStringLiteral("/root-only");
        const QString anyoneMayWrite = outside.path() + QStringLiteral("/anyone-may-write");
        const QString rootsFolder = outside.path() + QStringLiteral("/roots-folder");
        QVERIFY(makeFile(rootOnly, "root's own\n", 0600));
        QVERIFY(makeFile(anyoneMayWrite, "shared\n", 0666));
        QVERIFY(QDir().mkdir(rootsFolder));
        // Made as the probe's start makes it, so the start changes nothing.
        const QString runtime = home.path() + QStringLiteral("/runtime");
        QVERIFY(QDir().mkdir(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const QString dataRoot = kbtest::dataRootFor(home, ProgramRun::probeName());
        if (dataFolder == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(dataRoot + QStringLiteral("/LogCollect")));
        else if (dataFolder == QLatin1String("link"))
            QVERIFY(QFile::link(rootsFolder, dataRoot));
        if (planted == QLatin1String("log link"))
            QVERIFY(QFile::link(rootOnly, dataRoot + QStringLiteral("/LogCollect/")
                                              + LogCollectClass::fileNameFor(QDate::currentDate())));
        if (theirs == QLatin1String("home"))
            QVERIFY(other.give(home.path(), true));
        else if (theirs == QLatin1String("config"))
            QVERIFY(other.give(home.configHome()));
        if (planted == QLatin1String("lock hard link"))
            QVERIFY(::link(QFile::encodeName(anyoneMayWrite).constData(),
                           QFile::encodeName(dataRoot + QStringLiteral("/Kuv1.0.lock")).constData())
                    == 0);
        const QStringList homeBefore = listing(home.path());
        const QStringList outsideBefore = listing(outside.path());

        ProgramRun run(home, "quit");
        QVERIFY(run.finish(90000));
        const QString said = QString::fromLocal8Bit(run.process().readAllStandardError());
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        if (theirs.isEmpty()) {
            QVERIFY2(run.output().contains(QLatin1String("ready")), qPrintable(said));
            QCOMPARE(run.process().exitCode(), 0);
            return;
        }
        QCOMPARE(run.process().exitCode(), 1);
        QVERIFY2(!run.output().contains(QLatin1String("ready")), qPrintable(run.output()));
        const QString named = theirs == QLatin1String("home") ? home.path() : home.configHome();
        QVERIFY2(said.contains(named + QStringLiteral(" belongs to user ")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("uid %1").arg(other.uid())), qPrintable(said));
        QVERIFY2(said.contains(QLatin1String("as that user")), qPrintable(said));
        QVERIFY2(said.contains(QLatin1String("sudo without -E")), qPrintable(said));
        QCOMPARE(listing(home.path()), homeBefore);
        QCOMPARE(listing(outside.path()), outsideBefore);
    }

    // One folder a start uses lies where another user can change what root
    // writes: theirs alone (the data, cache or autostart folder), root's
    // inside theirs or below a folder another group may change, or named
    // with ".." where the path has no one reading. Root refuses and names,
    // at once, every variable that led there and only those; the way out
    // from a root shell, run as it is printed, starts the program. Their
    // runtime and temporary folders, which su keeps, are set aside instead:
    // the start goes on in root's own folders. Their folders stay as they
    // were.
    void rootFoldersSetAsideOrRefused_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("variables"); // those named; none: it runs
        QTest::addColumn<bool>("followWayOut");     // from a root shell, as printed
        const QStringList data{QStringLiteral("XDG_DATA_HOME")};
        QTest::newRow("su: root's home, their runtime folder") << "runtime" << QStringList() << false;
        QTest::newRow("their temporary folder") << "tmp" << QStringList() << false;
        QTest::newRow("their data folder alone") << "data" << data << false;
        QTest::newRow("their cache folder alone") << "cache" << QStringList{"XDG_CACHE_HOME"} << false;
        QTest::newRow("their autostart folder alone") << "autostart" << QStringList{"XDG_CONFIG_HOME"} << false;
        QTest::newRow("their data and configuration folders")
            << "data and config" << QStringList{"XDG_DATA_HOME", "XDG_CONFIG_HOME"} << true;
        QTest::newRow("their configuration folder, XDG_CONFIG_HOME not set")
            << "config from home" << QStringList{"HOME"} << false;
        QTest::newRow("root's data folder inside their folder") << "data inside theirs" << data << false;
        QTest::newRow("root's data folder below root's that another group may change") << "group" << data << false;
        QTest::newRow("root's data folder below root's whose ACL lets another user change it")
            << "acl" << data << false;
        QTest::newRow("\"..\" after a name not made yet") << "climb" << data << false;
        QTest::newRow("\"..\" after a name not made yet, relative") << "relative climb" << data << false;
        QTest::newRow("\"..\" after root's own link") << "link climb" << data << false;
    }
    void rootFoldersSetAsideOrRefused()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, variables);
        QFETCH(bool, followWayOut);
        const OtherUser other;
        if (!other.isAvailable())
            QSKIP("only root can run the program in another user's folders");
        const TempHome home;
        const QTemporaryDir theirTop;
        const QString theirs = theirTop.path();
        const QString theirName = QFileInfo(theirs).fileName();
        QVERIFY(QDir().mkpath(theirs + QStringLiteral("/runtime")));
        QVERIFY(QDir().mkpath(theirs + QStringLiteral("/tmp")));
        QVERIFY(QDir().mkpath(theirs + QStringLiteral("/share")));
        QVERIFY(QDir().mkpath(theirs + QStringLiteral("/config")));
        QVERIFY(QDir().mkpath(home.configHome()));
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/deep/er")));
        // Made as the probe's start makes it, so a refused start changes nothing.
        QVERIFY(QDir().mkdir(home.path() + QStringLiteral("/runtime")));
        QVERIFY(QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::link(home.path() + QStringLiteral("/deep/er"), home.path() + QStringLiteral("/link")));
        QVERIFY(QFile::setPermissions(theirs + QStringLiteral("/runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QString workingFolder;
        QProcessEnvironment env;
        if (setup == QLatin1String("runtime")) {
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), theirs + QStringLiteral("/runtime"));
        } else if (setup == QLatin1String("tmp")) {
            env.insert(QStringLiteral("TMPDIR"), theirs + QStringLiteral("/tmp"));
        } else if (setup == QLatin1String("data")) {
            env.insert(QStringLiteral("XDG_DATA_HOME"), theirs + QStringLiteral("/share"));
        } else if (setup == QLatin1String("cache")) {
            env.insert(QStringLiteral("XDG_CACHE_HOME"), theirs + QStringLiteral("/share"));
        } else if (setup == QLatin1String("autostart")) {
            QVERIFY(QDir().mkpath(home.configHome() + QStringLiteral("/autostart")));
            QVERIFY(other.give(home.configHome() + QStringLiteral("/autostart")));
        } else if (setup == QLatin1String("data and config")) {
            env.insert(QStringLiteral("XDG_DATA_HOME"), theirs + QStringLiteral("/share"));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), theirs + QStringLiteral("/config"));
        } else if (setup == QLatin1String("config from home")) {
            QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/.config")));
            QVERIFY(other.give(home.path() + QStringLiteral("/.config")));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString());
        } else if (setup == QLatin1String("data inside theirs")) {
            QVERIFY(QDir().mkpath(theirs + QStringLiteral("/share/roots")));
            env.insert(QStringLiteral("XDG_DATA_HOME"), theirs + QStringLiteral("/share/roots"));
        } else if (setup == QLatin1String("group")) {
            // Root's, but its group's members may put a link in place of
            // root's data folder.
            const QString shared = home.path() + QStringLiteral("/shared");
            QVERIFY(QDir().mkpath(shared + QStringLiteral("/share")));
            QVERIFY(::chown(QFile::encodeName(shared).constData(), 0, other.gid()) == 0);
            QVERIFY(::chmod(QFile::encodeName(shared).constData(), 0775) == 0);
            env.insert(QStringLiteral("XDG_DATA_HOME"), shared + QStringLiteral("/share"));
        } else if (setup == QLatin1String("acl")) {
            // Root's, mode 0755, but its ACL lets the other user put a link
            // in place of root's data folder.
            const QString shared = home.path() + QStringLiteral("/aclShared");
            QVERIFY(QDir().mkpath(shared + QStringLiteral("/share")));
            const QString acl = QStringLiteral("u::rwx,u:%1:rwx,g::r-x,m::rwx,o::r-x").arg(other.uid());
            if (!kbtest::setAccessAcl(shared, acl)) {
                QVERIFY2(errno == ENOTSUP, std::strerror(errno));
                QSKIP("the temporary folder's file system keeps no ACLs");
            }
            env.insert(QStringLiteral("XDG_DATA_HOME"), shared + QStringLiteral("/share"));
        } else if (setup == QLatin1String("climb")) {
            env.insert(QStringLiteral("XDG_DATA_HOME"),
                       home.path() + QStringLiteral("/missing/../../") + theirName + QStringLiteral("/share"));
        } else if (setup == QLatin1String("relative climb")) {
            workingFolder = home.path();
            env.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("missing/../../") + theirName + QStringLiteral("/share"));
        } else if (setup == QLatin1String("link climb")) {
            env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/link/../data"));
        }
        // Theirs from the top; root's folder inside keeps root as its owner.
        QVERIFY(other.give(theirs));
        for (const char* name : {"/runtime", "/tmp", "/share", "/config"})
            QVERIFY(other.give(theirs + QLatin1String(name)));
        const QStringList theirsBefore = listing(theirs);
        const QStringList homeBefore = listing(home.path());

        ProgramRun run(home, "quit", {}, QStringLiteral("C.UTF-8"), env, {}, workingFolder);
        QVERIFY(run.finish(90000));
        const QString said = QString::fromLocal8Bit(run.process().readAllStandardError());
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(listing(theirs), theirsBefore);
        if (variables.isEmpty()) {
            QVERIFY2(run.output().contains(QLatin1String("ready")), qPrintable(said));
            QCOMPARE(run.process().exitCode(), 0);
            if (setup == QLatin1String("runtime"))
                QCOMPARE(run.value(QStringLiteral("runtime")), QString());
            else
                QCOMPARE(run.value(QStringLiteral("tmp")), QStringLiteral("/tmp"));
            return;
        }
        QCOMPARE(run.process().exitCode(), 1);
        QVERIFY2(!run.output().contains(QLatin1String("ready")), qPrintable(run.output()));
        QCOMPARE(listing(home.path()), homeBefore);
        QStringList named;
        const QRegularExpression from(QStringLiteral("\\(from (\\w+)\\)"));
        for (auto match = from.globalMatch(said); match.hasNext();)
            named << match.next().captured(1);
        named.removeDuplicates();
        QCOMPARE(named, variables);
        if (setup == QLatin1String("acl"))
            QVERIFY2(said.contains(QStringLiteral("(uid %1), as its ACL allows").arg(other.uid())), qPrintable(said));
        if (!followWayOut)
            return;

        // Typed into the root shell it was started from, as it stands.
        const QStringList lines = said.split(QLatin1Char('\n'));
        const int shell = lines.indexOf(QStringLiteral("From a root shell:"));
        QVERIFY2(shell >= 0 && shell + 1 < lines.size(), qPrintable(said));
        // The probe's path that the launcher adds goes to the shell's $0.
        ProgramRun wayOut(home, "quit", {}, QStringLiteral("C.UTF-8"), env,
                          {QStringLiteral("sh"), QStringLiteral("-c"), lines.at(shell + 1)}, workingFolder);
        QVERIFY(wayOut.finish(90000));
        QVERIFY2(wayOut.output().contains(QLatin1String("ready")),
                 qPrintable(lines.at(shell + 1) + QLatin1Char('\n') + wayOut.process().readAllStandardError()));
        QCOMPARE(wayOut.process().exitCode(), 0);
        QCOMPARE(listing(theirs), theirsBefore);
    }

    // su - clears DISPLAY and XAUTHORITY, and a window program then aborts:
    // every su the refusal offers keeps both. Without XAUTHORITY (ssh -X
    // leaves the cookie in ~/.Xauthority alone) root would look for the
    // cookie in its own home: the user's shell exports it first, a line
    // that keeps one the shell has.
    void waysOutKeepTheDisplay_data()
    {
        QTest::addColumn<bool>("xauthoritySet");
        QTest::newRow("XAUTHORITY set") << true;
        QTest::newRow("XAUTHORITY not set") << false;
    }
    void waysOutKeepTheDisplay()
    {
        QFETCH(bool, xauthoritySet);
        const OtherUser other;
        if (!other.isAvailable())
            QSKIP("only root can run the program in another user's folders");
        const TempHome home;
        QVERIFY(other.give(home.path(), true));
        const QString cookie = home.path() + QStringLiteral("/cookie");

        const QStringList unsetXauthority{QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("XAUTHORITY")};
        ProgramRun run(home, "quit", {}, QStringLiteral("C.UTF-8"),
                       kbtest::probeEnvironment({{"XAUTHORITY", cookie}}), xauthoritySet ? QStringList() : unsetXauthority);
        QVERIFY(run.finish(90000));
        const QString said = QString::fromLocal8Bit(run.process().readAllStandardError());
        QCOMPARE(run.process().exitCode(), 1);
        const QStringList lines = said.split(QLatin1Char('\n'));
        const QStringList suLines = lines.filter(QRegularExpression(QStringLiteral("^ *su ")));
        QVERIFY2(!suLines.isEmpty(), qPrintable(said));
        for (const QString& line : suLines)
            QVERIFY2(line.contains(QLatin1String(" -w DISPLAY,XAUTHORITY ")), qPrintable(line));
        // Root's own shell has root's home: the way out from there is sudo or su.
        QVERIFY2(!said.contains(QLatin1String("From a root shell")), qPrintable(said));

        const QStringList exports = lines.filter(QRegularExpression(QStringLiteral("^ *export XAUTHORITY=")));
        if (xauthoritySet) {
            QVERIFY2(exports.isEmpty(), qPrintable(said));
            return;
        }
        QVERIFY2(exports.size() == 1, qPrintable(said));
        const int exported = lines.indexOf(exports.first());
        const QStringList sudoLines = lines.filter(QRegularExpression(QStringLiteral("^ *sudo ")));
        QVERIFY2(!sudoLines.isEmpty(), qPrintable(said));
        QVERIFY2(exported < lines.indexOf(sudoLines.first()) && exported < lines.indexOf(suLines.first()),
                 qPrintable(said));
        // Typed into the user's shell, with and without a cookie named there.
        for (const QString& before : {QString(), cookie}) {
            QProcess shell;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("HOME"), QStringLiteral("/home/someone"));
            env.remove(QStringLiteral("XAUTHORITY"));
            if (!before.isEmpty())
                env.insert(QStringLiteral("XAUTHORITY"), before);
            shell.setProcessEnvironment(env);
            shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), exports.first() + QStringLiteral("; printenv XAUTHORITY")});
            QVERIFY(shell.waitForFinished(30000));
            const QString expected = before.isEmpty() ? QStringLiteral("/home/someone/.Xauthority") : before;
            QCOMPARE(QString::fromLocal8Bit(shell.readAllStandardOutput()).trimmed(), expected);
        }
    }
};

KB_TEST_MAIN(TestProgramStartAsRoot)
#include "tst_ProgramStartAsRoot.moc"
