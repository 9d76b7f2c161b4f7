// test-options: serial timeout=120
// A copy run as root in another user's home or folders (sudo -E keeps them)
// ends before it writes anything there or follows a link of theirs, and
// says how to start it instead; with root's own home it runs.
#include "core/LogCollectClass.h"
#include "support/OtherUser.h"
#include "support/ProgramRun.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <QDate>
#include <QDirIterator>
#include <QFileInfo>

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
    // inside theirs, or named with ".." where the path has no one reading.
    // Root refuses and names the variable that led there. Their runtime and
    // temporary folders, which su keeps, are set aside instead: the start
    // goes on in root's own folders. Their folders stay as they were.
    void rootFoldersSetAsideOrRefused_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("variable"); // the one named; none: it runs
        QTest::newRow("su: root's home, their runtime folder") << "runtime" << "";
        QTest::newRow("their temporary folder") << "tmp" << "";
        QTest::newRow("their data folder alone") << "data" << "XDG_DATA_HOME";
        QTest::newRow("their cache folder alone") << "cache" << "XDG_CACHE_HOME";
        QTest::newRow("their autostart folder alone") << "autostart" << "XDG_CONFIG_HOME";
        QTest::newRow("root's data folder inside their folder") << "data inside theirs" << "XDG_DATA_HOME";
        QTest::newRow("\"..\" after a name not made yet") << "climb" << "XDG_DATA_HOME";
        QTest::newRow("\"..\" after a name not made yet, relative") << "relative climb" << "XDG_DATA_HOME";
        QTest::newRow("\"..\" after root's own link") << "link climb" << "XDG_DATA_HOME";
    }
    void rootFoldersSetAsideOrRefused()
    {
        QFETCH(QString, setup);
        QFETCH(QString, variable);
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
        } else if (setup == QLatin1String("data inside theirs")) {
            QVERIFY(QDir().mkpath(theirs + QStringLiteral("/share/roots")));
            env.insert(QStringLiteral("XDG_DATA_HOME"), theirs + QStringLiteral("/share/roots"));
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
        for (const char* name : {"/runtime", "/tmp", "/share"})
            QVERIFY(other.give(theirs + QLatin1String(name)));
        const QStringList theirsBefore = listing(theirs);
        const QStringList homeBefore = listing(home.path());

        ProgramRun run(home, "quit", {}, QStringLiteral("C.UTF-8"), env, {}, workingFolder);
        QVERIFY(run.finish(90000));
        const QString said = QString::fromLocal8Bit(run.process().readAllStandardError());
        QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(listing(theirs), theirsBefore);
        if (variable.isEmpty()) {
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
        QVERIFY2(said.contains(QStringLiteral("The folder comes from %1.").arg(variable)), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("unset %1").arg(variable)), qPrintable(said));
        QCOMPARE(listing(home.path()), homeBefore);
    }
};

KB_TEST_MAIN(TestProgramStartAsRoot)
#include "tst_ProgramStartAsRoot.moc"
