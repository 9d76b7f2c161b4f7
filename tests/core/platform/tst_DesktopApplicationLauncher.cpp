/*
 * Checks how DesktopApplicationLauncher::launch treats a path: an executable runs directly, with
 * no shell reading its name and with no arguments; any other existing file goes to the desktop's
 * handler for file URLs; an empty or missing path returns false and opens nothing. FileOpenings
 * takes the desktop's place as that handler, so the tests can see what would have been opened. One
 * test also checks that the signals this program holds are not held in the program it starts.
 */
#include "core/platform/DesktopApplicationLauncher.h"
#include "core/platform/SessionEndSignals.h"
#include "support/TestMain.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <csignal>

namespace {
// Takes the desktop's file openings instead of the desktop.
class FileOpenings : public QObject
{
    Q_OBJECT
public:
    // While an instance lives, QDesktopServices hands file URLs to its open slot; the destructor
    // gives them back to the desktop.
    FileOpenings() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileOpenings() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// Returns false on a failed open or a short write; the permissions are set only after the file is
// closed.
bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}
} // namespace

class TestDesktopApplicationLauncher : public QObject
{
    Q_OBJECT
private slots:
    void executableStartsWithoutAShell()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("My Tools")));
        // Every character a shell would act on is part of the file name.
        const QString program = dir.path() + QStringLiteral("/My Tools/run me; touch pwned $(touch sub) `x` & 'q'.sh");
        // The script records its argument count in its own folder, so the test can tell both that
        // it ran and with how many arguments.
        const QByteArray script = "#!/bin/sh\n"
                                  "cd \"$(dirname \"$0\")\" && echo \"$#\" > started.txt\n";
        QVERIFY(writeFile(program, script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        FileOpenings openings;
        const QString cwd = QDir::currentPath();
        // With the temporary folder as the working folder, any file a shell made from the name
        // would appear beside "My Tools".
        QDir::setCurrent(dir.path());

        QVERIFY(DesktopApplicationLauncher::instance()->launch(program));
        const QString started = dir.path() + QStringLiteral("/My Tools/started.txt");
        QTRY_VERIFY(QFile::exists(started));
        QFile startedFile(started);
        QVERIFY(startedFile.open(QIODevice::ReadOnly));
        QCOMPARE(startedFile.readAll().trimmed(), QByteArray("0")); // no arguments
        QDir::setCurrent(cwd);
        const QStringList entries = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        // Nothing but the tool folder exists, so no part of the name ran as a command.
        QCOMPARE(entries, QStringList{QStringLiteral("My Tools")});
        QVERIFY(openings.urls.isEmpty());
    }

    // The program holds Ctrl+Z, SIGTTIN and SIGCONT in every thread; what it
    // starts begins with them as a program would: Ctrl+Z in its terminal
    // stops it.
    void startedProgramHoldsNoSignalOfOurs()
    {
        SessionEndSignals::holdStopsAndContinue();
        QTemporaryDir dir;
        // Perl, as sh would clear its mask first.
        const QString program = dir.path() + QStringLiteral("/show-mask");
        // The mask goes to a .part file that is then renamed, so the test never reads a
        // half-written line.
        QVERIFY(writeFile(program,
                          "#!/usr/bin/perl\n"
                          "open(my $in, '<', '/proc/self/status') or die;\n"
                          "my @held = grep { /^SigBlk:/ } <$in>;\n"
                          "open(my $out, '>', \"$0.part\") or die;\n"
                          "print $out @held;\n"
                          "close($out);\n"
                          "rename(\"$0.part\", \"$0.mask\");\n",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QVERIFY(DesktopApplicationLauncher::instance()->launch(program));
        QFile mask(program + QStringLiteral(".mask"));
        QTRY_VERIFY(mask.exists());
        QVERIFY(mask.open(QIODevice::ReadOnly));
        // The line reads "SigBlk:" followed by a hexadecimal mask; skipping the seven characters
        // of the label leaves the mask, where signal n is bit n-1, e.g. SIGCONT, 18 on Linux x86,
        // is bit 17, value 0x20000.
        const quint64 blocked = mask.readAll().mid(7).trimmed().toULongLong(nullptr, 16);
        for (int sig : {SIGTSTP, SIGTTIN, SIGCONT})
            QVERIFY2(!(blocked & (quint64(1) << (sig - 1))), qPrintable(QString::number(sig)));
    }

    void otherFileIsOpenedByTheDesktop()
    {
        QTemporaryDir dir;
        const QString document = dir.path() + QStringLiteral("/notes; rm -rf x.txt");
        QVERIFY(writeFile(document, "text", QFile::ReadOwner | QFile::WriteOwner));
        FileOpenings openings;
        QVERIFY(DesktopApplicationLauncher::instance()->launch(document));
        QCOMPARE(openings.urls.size(), 1);
        // The name reaches the handler unchanged, semicolon and blanks included.
        QCOMPARE(openings.urls.first().toLocalFile(), document);
    }

    void missingOrEmptyPathStartsNothing()
    {
        QTemporaryDir dir;
        FileOpenings openings;
        QVERIFY(!DesktopApplicationLauncher::instance()->launch(QString()));
        QVERIFY(!DesktopApplicationLauncher::instance()->launch(dir.path() + QStringLiteral("/missing")));
        // Neither failed launch passed anything to the desktop.
        QVERIFY(openings.urls.isEmpty());
    }
};

KB_TEST_MAIN(TestDesktopApplicationLauncher)
#include "tst_DesktopApplicationLauncher.moc"
