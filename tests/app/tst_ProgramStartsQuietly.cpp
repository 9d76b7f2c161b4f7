// test-options: x11 timeout=120
// The real program on a real X server, with two simulated keyboards of one
// model preloaded: it starts without a single warning from Qt on stderr
// (style sheets, fonts, the X connection) and without "Failed to load font.".
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>

using kbtest::TempHome;

namespace {

QString preloadLibrary()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/libkbsimhid.so"));
}

bool waitForText(const QString& path, const QByteArray& text, const QProcess& process, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && process.state() == QProcess::Running) {
        QFile log(path);
        if (log.open(QIODevice::ReadOnly) && log.readAll().contains(text))
            return true;
        QTest::qWait(50);
    }
    return false;
}

} // namespace

class tst_ProgramStartsQuietly : public QObject
{
    Q_OBJECT
private slots:
    void noWarningAtStart()
    {
        QVERIFY2(QFile::exists(preloadLibrary()), qPrintable(preloadLibrary()));
        TempHome home;
        const QString log = home.path() + QStringLiteral("/writes.log");
        QProcessEnvironment env = home.environment();
        // A copy of its own: the single-instance guard lives in the home's
        // data folder, and nothing else of a real session is shared.
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("LD_PRELOAD"), preloadLibrary());
        env.insert(QStringLiteral("KB_SIM_KEYBOARDS"), QStringLiteral("Board15RGB,Board15RGB"));
        env.insert(QStringLiteral("KB_SIM_LOG"), log);
        // Every message says its kind, so Qt's warnings stand apart from the
        // program's own debug lines.
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{type}|%{message}"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(kbtest::programPath(QStringLiteral("VelmarConfig")), QStringList());
        QVERIFY(program.waitForStarted());
        // Both keyboards opened (serial numbers asked), and the pages drawn.
        QVERIFY(waitForText(log, "kb2 01 15", program, 40000));
        QTest::qWait(1500);

        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(20000));
        const QList<QByteArray> lines = program.readAllStandardError().split('\n');
        QStringList complaints;
        for (const QByteArray& line : lines) {
            if (line.startsWith("warning|") || line.startsWith("critical|") || line.startsWith("fatal|")
                || line.contains("Failed to load font."))
                complaints << QString::fromUtf8(line);
        }
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join(QLatin1Char('\n'))));
    }
};

KB_TEST_MAIN(tst_ProgramStartsQuietly)
#include "tst_ProgramStartsQuietly.moc"
