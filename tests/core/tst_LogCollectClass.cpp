/*
 * Tests LogCollectClass: dated file names and line prefixes, opening a folder with writing on or
 * off, one newline-ended line per writeLine call, and that the open log file is not passed to a
 * child process.
 */
#include "core/LogCollectClass.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

class TestLogCollectClass : public QObject
{
    Q_OBJECT
private slots:
    void fileName_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        // Month and day are written without zero padding, so 9 March gives 2021-3-9.
        QTest::newRow("no leading zeros") << QDate(2021, 3, 9) << "2021-3-9_Log.txt";
        QTest::newRow("two digits") << QDate(2021, 12, 31) << "2021-12-31_Log.txt";
    }
    void fileName()
    {
        QFETCH(QDate, date);
        QFETCH(QString, name);
        QCOMPARE(LogCollectClass::fileNameFor(date), name);
    }

    void linePrefixPadsTimeButNotDate()
    {
        const QDateTime when(QDate(2021, 3, 9), QTime(9, 5, 7));
        // The time fields are padded to two digits while the date part stays unpadded.
        QCOMPARE(LogCollectClass::linePrefix(when), QByteArray("2021-3-9 09:05:07"));
    }

    void writesOneLinePerCall()
    {
        QTemporaryDir dir;
        LogCollectClass log;
        QCOMPARE(log.open(dir.path().toUtf8(), true), 0);
        log.writeLine("hello");
        log.writeLine(QByteArray(2000, 'x')); // longer than any fixed buffer would take

        QFile f(dir.path() + QLatin1Char('/') + LogCollectClass::fileNameFor(QDate::currentDate()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        // Two writes end in two newlines, so splitting on '\n' gives the two lines plus a trailing
        // empty element.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].endsWith("__hello"));
        QVERIFY(lines[1].endsWith("__" + QByteArray(2000, 'x')));
        QVERIFY(lines[2].isEmpty());
    }

    void unopenableFolderDisablesWriter()
    {
        LogCollectClass log;
        // A folder that cannot be opened returns 201, and later writes are ignored.
        QCOMPARE(log.open("/nonexistent/folder/for/log", true), 201);
        log.writeLine("ignored"); // must not crash
    }

    void disabledWriterWritesNothing()
    {
        QTemporaryDir dir;
        LogCollectClass log;
        QCOMPARE(log.open(dir.path().toUtf8(), false), 0);
        log.writeLine("ignored");
        // With writing off, open creates no file in the folder.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void launchedProgramsDoNotInheritTheLog()
    {
        QTemporaryDir dir;
        LogCollectClass log;
        QCOMPARE(log.open(dir.path().toUtf8(), true), 0);
        log.writeLine("open");
        const QString logPath = dir.path() + QLatin1Char('/') + LogCollectClass::fileNameFor(QDate::currentDate());

        // The child lists what its own descriptors point at.
        QProcess child;
        // In sh, $$ is the shell's own process id, so /proc/$$/fd lists the child's descriptors
        // and readlink prints the paths they point to; this relies on Linux /proc.
        child.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("for f in /proc/$$/fd/*; do readlink \"$f\"; done")});
        QVERIFY(child.waitForFinished(30000));
        const QString open = QString::fromUtf8(child.readAllStandardOutput());
        // Empty output would let the next check pass without testing anything.
        QVERIFY2(!open.isEmpty(), "the child listed no descriptors");
        QVERIFY2(!open.contains(logPath), qPrintable(open));
    }
};

KB_TEST_MAIN(TestLogCollectClass)
#include "tst_LogCollectClass.moc"
