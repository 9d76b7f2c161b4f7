// test-options: timeout=120
// The real program, started as a user would, with the simulated keyboards
// preloaded in front of the real hidapi.
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <sys/stat.h>

using kbtest::TempHome;

namespace {
QString preloadLibrary()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/libkbsimhid.so"));
}

// One run of the program in a home of its own, with keyboards from the preload.
class SimulatedRun
{
public:
    SimulatedRun(const TempHome& home, const QString& keyboards)
        : m_fifo(home.path() + QStringLiteral("/control"))
        , m_log(home.path() + QStringLiteral("/writes.log"))
    {
        ::mkfifo(QFile::encodeName(m_fifo).constData(), 0600);
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("LD_PRELOAD"), preloadLibrary());
        env.insert(QStringLiteral("KB_SIM_KEYBOARDS"), keyboards);
        env.insert(QStringLiteral("KB_SIM_CONTROL"), m_fifo);
        env.insert(QStringLiteral("KB_SIM_LOG"), m_log);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(kbtest::programPath(QStringLiteral("VelmarConfig")), QStringList());
    }
    ~SimulatedRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    void send(const QByteArray& line)
    {
        QFile fifo(m_fifo);
        QVERIFY(fifo.open(QIODevice::WriteOnly));
        fifo.write(line + '\n');
    }
    // Waits until a report the program wrote, as logged ("kbN <hex>"), contains the text.
    bool waitForWrite(const QByteArray& text, int timeoutMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs && m_process.state() == QProcess::Running) {
            QFile log(m_log);
            if (log.open(QIODevice::ReadOnly) && log.readAll().contains(text))
                return true;
            QTest::qWait(50);
        }
        return false;
    }
    QProcess& process() { return m_process; }

private:
    QString m_fifo;
    QString m_log;
    QProcess m_process;
};
} // namespace

class tst_ProgramWithSimulatedKeyboards : public QObject
{
    Q_OBJECT
private slots:
    void keyComesBackAndPluggedKeyboardOpens();
};

void tst_ProgramWithSimulatedKeyboards::keyComesBackAndPluggedKeyboardOpens()
{
    QVERIFY2(QFile::exists(preloadLibrary()), qPrintable(preloadLibrary()));
    TempHome home;
    SimulatedRun run(home, QStringLiteral("Board15RGB"));
    QVERIFY(run.process().waitForStarted());
    QVERIFY(run.waitForWrite("kb1 01 15")); // serial number asked: the link is open

    // A tapped A comes back as the key state 0x04 with usage 0x04 held, then released.
    run.send("down 00 04");
    QVERIFY(run.waitForWrite("kb1 01 04 00 00 00 09 00 00 04"));

    run.send("plug Board15RGB");
    QVERIFY(run.waitForWrite("kb2 01 15"));

    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY(run.process().waitForFinished(20000));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 0);
}

KB_TEST_MAIN(tst_ProgramWithSimulatedKeyboards)
#include "tst_ProgramWithSimulatedKeyboards.moc"
