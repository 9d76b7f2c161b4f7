// test-options: x11 timeout=300
// The real program, started as a user would, with the simulated keyboards
// preloaded in front of the real hidapi.
#include "core/HidReportProtocol.h"
#include "core/LogCollectClass.h"
#include "support/ProcessState.h"
#include "support/TestMain.h"
#include "support/X11Desktop.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using kbtest::isStopped;
using kbtest::TempHome;

namespace {
const char kWindowTitle[] = "Kuv x Pranel Driver";
// The terminal's Ctrl+C, Ctrl+\ and Ctrl+Z, and the stops of a background
// job that uses the terminal, at their defaults, as a shell in a terminal
// starts a program (a background job of a script has some ignored).
const QStringList kFromATerminal{QStringLiteral("env"), QStringLiteral("--default-signal=INT,QUIT,TSTP,TTOU,TTIN")};
// A background job's start under nohup: the terminal's keys and stops and its hang-up ignored.
const QStringList kAsABackgroundJob{QStringLiteral("sh"), QStringLiteral("-c"),
                                    QStringLiteral("trap '' INT QUIT TSTP TTOU TTIN; exec nohup \"$0\" \"$@\"")};
// Started with no terminal to stop it: in a session of its own, where the
// system does not stop a job for Ctrl+Z.
const QStringList kWithoutATerminal{QStringLiteral("setsid"), QStringLiteral("env"),
                                    QStringLiteral("--default-signal=TSTP")};

QString preloadLibrary()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../lib/libkbsimhid.so"));
}

// One report the program wrote, as the preload logs it ("ms kbN <hex>").
struct Write
{
    int keyboard = 0;
    QByteArray report;
    unsigned char command() const { return static_cast<unsigned char>(report.at(1)); }
};

bool isHandshake(const Write& write)
{
    return write.command() == 0x01;
}

// Any byte after the header set, as the program itself judges a state.
bool holdsSomething(const QByteArray& report)
{
    return !HidReportProtocol::holdsNothing(reinterpret_cast<const unsigned char*>(report.constData()));
}

// A program started from a shell in a terminal is a job of its own (a
// process group of its own, in the terminal's session), which the terminal's
// Ctrl+Z stops. A QProcess child would share the test's group.
// (setsid, which makes a session of its own, must not be a group leader.)
class JobProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        if (program() != QLatin1String("setsid"))
            ::setpgid(0, 0);
    }
};

// One run of the program in a home of its own, with keyboards from the
// preload; a launcher (a command and its arguments) starts it when given.
class SimulatedRun
{
public:
    SimulatedRun(const TempHome& home, const QString& keyboards, const QStringList& launcher = {})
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
        const QString program = kbtest::programPath(QStringLiteral("VelmarConfig"));
        if (launcher.isEmpty())
            m_process.start(program, QStringList());
        else
            m_process.start(launcher.first(), launcher.mid(1) + QStringList{program});
        m_process.waitForStarted();
    }
    ~SimulatedRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // A stopped program does not open its end of the FIFO: the line is not
    // sent then, and the test goes on to fail on what it waits for, rather
    // than hang in the open.
    void send(const QByteArray& line)
    {
        QElapsedTimer clock;
        clock.start();
        int fd = -1;
        while ((fd = ::open(QFile::encodeName(m_fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0
               && errno == ENXIO && clock.elapsed() < 5000)
            QThread::msleep(5);
        QVERIFY2(fd >= 0, "the program does not read its commands");
        const QByteArray text = line + '\n';
        const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
        ::close(fd);
        QVERIFY(written);
    }
    // Waits until a report the program wrote, as logged ("kbN <hex>"), contains the text.
    bool waitForWrite(const QByteArray& text, int timeoutMs = 20000)
    {
        return waitFor([&] { return readLog().contains(text); }, timeoutMs);
    }
    // Waits until the program wrote a report that the test accepts.
    bool waitForWrite(const std::function<bool(const Write&)>& wanted, int timeoutMs = 20000)
    {
        return waitFor(
            [&] {
                for (const Write& write : writes())
                    if (wanted(write))
                        return true;
                return false;
            },
            timeoutMs);
    }
    int count(const std::function<bool(const Write&)>& wanted) const
    {
        const QList<Write> all = writes();
        return int(std::count_if(all.begin(), all.end(), wanted));
    }
    // Waits until the test is content, looking every 50 ms, while the program runs.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs && m_process.state() == QProcess::Running) {
            if (done())
                return true;
            QTest::qWait(50);
        }
        return done();
    }
    // Waits until both links are open: each keyboard was asked for its serial number.
    bool waitForLinks(int keyboards)
    {
        for (int kb = 1; kb <= keyboards; ++kb)
            if (!waitForWrite(QByteArray("kb") + QByteArray::number(kb) + " 01 15"))
                return false;
        return true;
    }
    bool waitForDailyLog(const TempHome& home, const QByteArray& text)
    {
        const QString log = kbtest::dataRootFor(home, QStringLiteral("VelmarConfig")) + QStringLiteral("/LogCollect/")
            + LogCollectClass::fileNameFor(QDate::currentDate());
        return waitFor(
            [&] {
                QFile file(log);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
            });
    }
    QList<Write> writes() const
    {
        QList<Write> all;
        for (const QByteArray& line : readLog().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 3 || !fields.at(1).startsWith("kb"))
                continue;
            all.append({fields.at(1).mid(2).toInt(), QByteArray::fromHex(fields.mid(2).join())});
        }
        return all;
    }
    // The last state of the command written to the keyboard; empty when none was.
    QByteArray lastState(int keyboard, unsigned char command) const
    {
        QByteArray last;
        for (const Write& write : writes())
            if (write.keyboard == keyboard && write.command() == command)
                last = write.report;
        return last;
    }
    bool finish() { return m_process.waitForFinished(30000); }
    // The program's process: the one started, unless a launcher that stays
    // started it as a process of its own.
    qint64 pid() const { return m_pid != 0 ? m_pid : m_process.processId(); }
    void setPid(qint64 pid) { m_pid = pid; }
    // Waits until the program has taken the signal: it is no longer pending.
    bool waitUntilDelivered(int number)
    {
        const quint64 bit = quint64(1) << (number - 1);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QFile status(QStringLiteral("/proc/%1/status").arg(pid()));
            if (!status.open(QIODevice::ReadOnly))
                return false;
            quint64 pending = 0;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:"))
                    pending |= line.mid(7).trimmed().toULongLong(nullptr, 16);
            if (!(pending & bit))
                return true;
            QThread::msleep(1);
        }
        return false;
    }
    void signal(int number) { ::kill(pid_t(pid()), number); }
    QProcess& process() { return m_process; }

private:
    QByteArray readLog() const
    {
        QFile log(m_log);
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    QString m_fifo;
    QString m_log;
    JobProcess m_process;
    qint64 m_pid = 0;
};

// A key state written to the keyboard with these modifiers and usages (in
// their slots from the first).
std::function<bool(const Write&)> keyStateOn(int keyboard, const QByteArray& modifiersAndUsages)
{
    return [=](const Write& write) {
        return write.keyboard == keyboard && write.command() == 0x04
            && write.report.mid(6, 1) == modifiersAndUsages.left(1)
            && write.report.mid(8, modifiersAndUsages.size() - 1) == modifiersAndUsages.mid(1);
    };
}

void verifyOrderlyEnd(SimulatedRun& run)
{
    QVERIFY(run.finish());
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 0);
}

// Every key, full-key, media and mouse state written to any keyboard ends
// holding nothing.
void verifyEveryKeyboardLetGo(const SimulatedRun& run, int keyboards)
{
    for (int kb = 1; kb <= keyboards; ++kb)
        for (unsigned char command : {0x04, 0x05, 0x06, 0x13}) {
            const QByteArray last = run.lastState(kb, command);
            QVERIFY2(last.isEmpty() || !holdsSomething(last),
                     qPrintable(QStringLiteral("kb%1 ends with %2").arg(kb).arg(QString::fromLatin1(last.left(20).toHex(' ')))));
        }
}

// A full-key state as the keyboard reports it, for the simulated keyboards' "raw".
const char kFullKeyInput[] = "01 05 00 00 00 0d 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d";

// Ctrl+Z held on the first keyboard, and a full-key state: two states to
// release at a stop.
void holdCtrlZAndAFullKeyState(SimulatedRun& run)
{
    run.send("down 01 1d");
    QVERIFY(run.waitForWrite(keyStateOn(1, "\x01\x1d")));
    run.send(QByteArray("raw ") + kFullKeyInput);
    QVERIFY(run.waitForWrite([](const Write& w) { return w.command() == 0x05 && holdsSomething(w.report); }));
}

// A tap of A on the first keyboard is answered. One in the moment between a
// continue and the program taking keys again is not: tapped again until one is.
bool keysAnsweredAgain(SimulatedRun& run)
{
    const auto typedA = keyStateOn(1, QByteArray("\x00\x04", 2));
    const int answered = run.count(typedA);
    return run.waitFor([&] {
        run.send("key 04");
        return run.waitFor([&] { return run.count(typedA) > answered; }, 1000);
    });
}

// The signal that stopped a child of the test; 0 when it is not stopped.
int stopSignalOf(qint64 pid)
{
    siginfo_t info{};
    if (::waitid(P_PID, id_t(pid), &info, WSTOPPED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid
        || info.si_code != CLD_STOPPED)
        return 0;
    return info.si_status;
}

// A terminal of its own (script) with a shell with job control, which runs
// the program as a background job: a process group of its own that is not
// the terminal's foreground, as "prog &" typed into a terminal makes it.
class TerminalJob
{
public:
    explicit TerminalJob(const TempHome& home)
        : m_folder(home.path())
    {
        writeScript(QStringLiteral("/job.sh"),
                    "set -m\n"
                    "tty > \"$KB_JOB_DIR/tty\"\n"
                    "LD_PRELOAD=\"$KB_JOB_PRELOAD\" \"$KB_JOB_PROGRAM\" &\n"
                    "echo $! > \"$KB_JOB_DIR/pid\"\n"
                    "while :; do sleep 60; done\n");
        // Only the program has the simulated keyboards: the terminal and
        // the shell would read their commands too.
        writeScript(QStringLiteral("/terminal.sh"),
                    "export KB_JOB_DIR=\"$(dirname \"$0\")\" KB_JOB_PROGRAM=\"$1\" KB_JOB_PRELOAD=\"$LD_PRELOAD\"\n"
                    "unset LD_PRELOAD\n"
                    "exec script -qfec 'sh \"$KB_JOB_DIR/job.sh\"' /dev/null\n");
    }
    // The program is not a child of the test: one a failed test left running
    // goes with it.
    ~TerminalJob()
    {
        if (pid() > 0 && !kbtest::hasEnded(pid()))
            ::kill(pid_t(pid()), SIGKILL);
    }
    QStringList launcher() const { return {QStringLiteral("sh"), m_folder + QStringLiteral("/terminal.sh")}; }
    bool waitStarted()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            if (pid() != 0 && !terminal().isEmpty())
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    qint64 pid() const { return read(QStringLiteral("/pid")).toLongLong(); }
    // "stty tostop": a background job that writes to the terminal is stopped.
    bool setTerminalStopsOutput(bool stops)
    {
        return QProcess::execute(QStringLiteral("stty"),
                                 {QStringLiteral("-F"), terminal(), stops ? QStringLiteral("tostop")
                                                                          : QStringLiteral("-tostop")})
            == 0;
    }

private:
    QString terminal() const { return QString::fromLocal8Bit(read(QStringLiteral("/tty"))); }
    QByteArray read(const QString& name) const
    {
        QFile file(m_folder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
    void writeScript(const QString& name, const char* text)
    {
        QFile file(m_folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QString m_folder;
};
} // namespace

class tst_ProgramWithSimulatedKeyboards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(QFile::exists(preloadLibrary()), qPrintable(preloadLibrary())); }

    void keyComesBackAndPluggedKeyboardOpens()
    {
        TempHome home;
        SimulatedRun run(home, QStringLiteral("Board15RGB"));
        QVERIFY(run.waitForWrite("kb1 01 15")); // serial number asked: the link is open

        // A tapped A comes back as the key state 0x04 with usage 0x04 held, then released.
        run.send("down 00 04");
        QVERIFY(run.waitForWrite("kb1 01 04 00 00 00 09 00 00 04"));

        run.send("plug Board15RGB");
        QVERIFY(run.waitForWrite("kb2 01 15"));

        run.signal(SIGTERM);
        verifyOrderlyEnd(run);
    }

    // Started from a terminal, Ctrl+C typed on the keyboard reaches the
    // terminal as the state the program wrote back, and the terminal stops
    // the program with SIGINT (Ctrl+\ with SIGQUIT). That is the orderly
    // quit: the keyboard is let go of Ctrl+C, and the status is 0. A second
    // Ctrl+C during the quit, on a keyboard that takes 300 ms a write, does
    // not cut it short.
    void terminalStopKeysQuitInOrder_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("writeDelayMs");
        QTest::addColumn<bool>("twice");
        QTest::newRow("Ctrl+C") << int(SIGINT) << 0 << false;
        QTest::newRow("Ctrl+\\") << int(SIGQUIT) << 0 << false;
        QTest::newRow("Ctrl+C twice, 300 ms a write") << int(SIGINT) << 300 << true;
    }
    void terminalStopKeysQuitInOrder()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, writeDelayMs);
        QFETCH(bool, twice);
        TempHome home;
        SimulatedRun run(home, QStringLiteral("Board15RGB"), kFromATerminal);
        QVERIFY(run.waitForLinks(1));
        run.send(signalNumber == SIGINT ? "down 01 06" : "down 01 31");
        QVERIFY(run.waitForWrite(keyStateOn(1, signalNumber == SIGINT ? "\x01\x06" : "\x01\x31")));
        if (writeDelayMs > 0)
            run.send("stall " + QByteArray::number(writeDelayMs));

        run.signal(signalNumber);
        if (twice) {
            // Sent while the first is still pending, the second would be
            // merged with it: it comes once the first was taken.
            QVERIFY(run.waitUntilDelivered(signalNumber));
            run.signal(signalNumber);
        }
        verifyOrderlyEnd(run);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!holdsSomething(run.lastState(1, 0x04)));
    }

    // A background job of a script starts with Ctrl+C and Ctrl+Z ignored, so
    // that the terminal's keys reach only the script (here the terminal's
    // other stops too), and nohup ignores the hang-up: each stays ignored.
    void terminalStopKeysIgnoredAtStartStayIgnored()
    {
        TempHome home;
        SimulatedRun run(home, QStringLiteral("Board15RGB"), kAsABackgroundJob);
        QVERIFY(run.waitForLinks(1));
        const int handshakes = run.count(isHandshake);
        for (int number : {SIGINT, SIGQUIT, SIGHUP, SIGTSTP, SIGTTOU, SIGTTIN})
            run.signal(number);
        // The program goes on: its timer still asks the keyboard for its
        // state, which a quit or a stop would have ended.
        QVERIFY(run.waitFor([&] { return run.count(isHandshake) >= handshakes + 2; }));
        QVERIFY(!isStopped(run.process().processId()));
        run.signal(SIGTERM);
        verifyOrderlyEnd(run);
    }

    // The terminal's Ctrl+Z, typed on the keyboard, reaches the terminal as
    // the state the program wrote back; a program that stopped where it
    // stands would leave the keyboard holding Ctrl+Z, and the one not
    // selected holding A and K. Every keyboard is let go before the stop, for
    // Ctrl+Z as for the stops of a background job that uses its terminal
    // (SIGTTOU, SIGTTIN), and the program then stops as that signal asks;
    // once continued, keys are answered again, and a second Ctrl+Z lets go
    // the same way. Without a terminal the system does not stop the program:
    // it goes on after the let-go. A keyboard that takes no writes holds the
    // stop for a bounded time only.
    void terminalSuspendLetsGoFirst_data()
    {
        QTest::addColumn<int>("stopSignal");
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<int>("stops");
        QTest::newRow("Ctrl+Z, job of a terminal") << int(SIGTSTP) << true << false << 1;
        QTest::newRow("SIGTTOU, job of a terminal") << int(SIGTTOU) << true << false << 1;
        QTest::newRow("SIGTTIN, job of a terminal") << int(SIGTTIN) << true << false << 1;
        QTest::newRow("Ctrl+Z again after the continue") << int(SIGTSTP) << true << false << 2;
        QTest::newRow("no terminal to stop it") << int(SIGTSTP) << false << false << 1;
        QTest::newRow("a keyboard that takes no writes") << int(SIGTSTP) << true << true << 1;
    }
    void terminalSuspendLetsGoFirst()
    {
        QFETCH(int, stopSignal);
        QFETCH(bool, terminal);
        QFETCH(bool, stalled);
        QFETCH(int, stops);
        TempHome home;
        SimulatedRun run(home, QStringLiteral("Board15RGB,Board15RGB"), terminal ? kFromATerminal : kWithoutATerminal);
        QVERIFY(run.waitForLinks(2));
        const qint64 pid = run.pid();
        for (int stop = 1; stop <= stops; ++stop) {
            const auto ctrlZ = keyStateOn(1, "\x01\x1d");
            const int ctrlZWritten = run.count(ctrlZ);
            run.send("down 01 1d");
            QVERIFY(run.waitFor([&] { return run.count(ctrlZ) > ctrlZWritten; }));
            if (stop == 1) {
                run.send("@2 down 00 04 0e");
                QVERIFY(run.waitForWrite(keyStateOn(2, QByteArray("\x00\x04\x0e", 3))));
            }
            if (stalled)
                run.send("@2 stall 600000");

            run.signal(stopSignal);
            if (terminal) {
                // Told to the parent once every thread has stopped.
                QVERIFY(run.waitFor([&] { return stopSignalOf(pid) != 0; }));
                QCOMPARE(stopSignalOf(pid), stopSignal);
            } else {
                QVERIFY(run.waitFor([&] {
                    return !holdsSomething(run.lastState(1, 0x04)) && !holdsSomething(run.lastState(2, 0x04));
                }));
            }
            verifyEveryKeyboardLetGo(run, stalled ? 1 : 2);
            if (!terminal)
                QVERIFY(!isStopped(pid));

            run.signal(SIGCONT);
            QVERIFY(run.waitFor([&] { return !isStopped(pid); }));
            if (stalled)
                run.send("@2 stall 0");
            QVERIFY(keysAnsweredAgain(run));
        }
        run.signal(SIGTERM);
        verifyOrderlyEnd(run);
    }

    // A continue that comes while the keyboards are still being let go calls
    // the stop off: the let-go goes on to its end, and the program runs on.
    void continueDuringTheLetGoCallsTheStopOff_data()
    {
        QTest::addColumn<int>("continueAfterMs");
        for (int ms : {100, 300, 500})
            QTest::addRow("%d ms after the stop", ms) << ms;
    }
    void continueDuringTheLetGoCallsTheStopOff()
    {
        QFETCH(int, continueAfterMs);
        TempHome home;
        SimulatedRun run(home, QStringLiteral("Board15RGB"), kFromATerminal);
        QVERIFY(run.waitForLinks(1));
        holdCtrlZAndAFullKeyState(run);
        run.send("stall 500"); // two releases at 500 ms a write

        run.signal(SIGTSTP);
        QVERIFY(run.waitUntilDelivered(SIGTSTP));
        QThread::msleep(continueAfterMs);
        run.signal(SIGCONT);

        QVERIFY(run.waitFor([&] {
            return !holdsSomething(run.lastState(1, 0x04)) && !holdsSomething(run.lastState(1, 0x05));
        }));
        run.send("stall 0");
        QVERIFY(keysAnsweredAgain(run));
        QVERIFY(!isStopped(run.pid()));
        run.signal(SIGTERM);
        verifyOrderlyEnd(run);
    }

    // Whatever the mix of stops and continues, the program ends in the state
    // the last one asked for; a stop asked before a continue is not carried
    // out after it, by a later continue either.
    void lastOfManyStopsAndContinuesHolds()
    {
        TempHome home;
        SimulatedRun run(home, QStringLiteral("Board15RGB"), kFromATerminal);
        QVERIFY(run.waitForLinks(1));
        holdCtrlZAndAFullKeyState(run);
        run.send("stall 100");
        for (int pair = 0; pair < 50; ++pair) {
            run.signal(SIGTSTP);
            run.signal(SIGCONT);
        }
        run.send("stall 0");
        QVERIFY(keysAnsweredAgain(run));
        QVERIFY(!isStopped(run.pid()));

        run.signal(SIGCONT);
        QVERIFY(keysAnsweredAgain(run));
        QVERIFY(!isStopped(run.pid()));
        run.signal(SIGTERM);
        verifyOrderlyEnd(run);
    }

    // With "stty tostop", a background job that writes to its terminal is
    // stopped by SIGTTOU, and the program writes a line for a full-key state.
    // It lets every keyboard go first, as for Ctrl+Z.
    void backgroundJobWritingToItsTerminalLetsGoFirst()
    {
        TempHome home;
        TerminalJob job(home);
        SimulatedRun run(home, QStringLiteral("Board15RGB,Board15RGB"), job.launcher());
        QVERIFY(job.waitStarted());
        run.setPid(job.pid());
        QVERIFY(run.waitForLinks(2));
        run.send("down 00 05");
        run.send("@2 down 00 04 0e");
        QVERIFY(run.waitForWrite(keyStateOn(1, QByteArray("\x00\x05", 2))));
        QVERIFY(run.waitForWrite(keyStateOn(2, QByteArray("\x00\x04\x0e", 3))));

        QVERIFY(job.setTerminalStopsOutput(true));
        run.send(QByteArray("raw ") + kFullKeyInput);
        QVERIFY(run.waitFor([&] { return isStopped(job.pid()); }));
        verifyEveryKeyboardLetGo(run, 2);

        QVERIFY(job.setTerminalStopsOutput(false));
        run.signal(SIGCONT);
        run.signal(SIGTERM);
        QVERIFY(run.waitFor([&] { return kbtest::hasEnded(job.pid()); }));
    }

    // Whatever a keyboard was sent, it is let go of at a quit: what the
    // program passes back unchanged (the keyboard not selected, the one
    // whose profile cannot be read, a full-key state) as well as what it
    // composes. Quit by SIGTERM and by the window manager's close.
    void everyKeyboardEndsLetGoAtAQuit_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("quit");
        for (const char* quit : {"SIGTERM", "window close"}) {
            for (const char* held : {"Alt, A and K on the keyboard not selected",
                                     "K, W and J where the profile cannot be read", "a full-key state"})
                QTest::addRow("%s, %s", held, quit) << QString::fromLatin1(held) << QString::fromLatin1(quit);
        }
    }
    void everyKeyboardEndsLetGoAtAQuit()
    {
        QFETCH(QString, held);
        QFETCH(QString, quit);
        TempHome home;
        const bool otherKeyboard = held.contains(QLatin1String("not selected"));
        if (held.contains(QLatin1String("cannot be read"))) {
            const QString folder = kbtest::dataRootFor(home, QStringLiteral("VelmarConfig"))
                + QStringLiteral("/UserConfig/Board15RGB/") + QString(31, QLatin1Char('0')) + QLatin1Char('1');
            QVERIFY(QDir().mkpath(folder));
            QFile profile(folder + QStringLiteral("/velmarProFile.xml"));
            QVERIFY(profile.open(QIODevice::WriteOnly));
            profile.write("garbage\n");
        }
        const int keyboards = otherKeyboard ? 2 : 1;
        SimulatedRun run(home, otherKeyboard ? QStringLiteral("Board15RGB,Board15RGB") : QStringLiteral("Board15RGB"));
        QVERIFY(run.waitForLinks(keyboards));

        if (otherKeyboard) {
            run.send("@2 down 04 04 0e");
            QVERIFY(run.waitForWrite(keyStateOn(2, "\x04\x04\x0e")));
        } else if (held.contains(QLatin1String("cannot be read"))) {
            // Keys typed while the files are read are still composed.
            QVERIFY(run.waitForDailyLog(home, "cannot be read"));
            run.send("down 00 0e 1a 0d");
            QVERIFY(run.waitForWrite(keyStateOn(1, QByteArray("\x00\x0e\x1a\x0d", 4))));
        } else {
            run.send("raw 01 05 00 00 00 0d 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d");
            QVERIFY(run.waitForWrite([](const Write& w) { return w.command() == 0x05 && holdsSomething(w.report); }));
        }

        if (quit == QLatin1String("SIGTERM")) {
            run.signal(SIGTERM);
        } else {
            kbtest::X11Desktop desktop;
            unsigned long window = 0;
            QTRY_VERIFY((window = desktop.mappedWindowNamed(QString::fromLatin1(kWindowTitle))) != 0);
            desktop.requestClose(window);
        }
        verifyOrderlyEnd(run);
        if (QTest::currentTestFailed())
            return;
        verifyEveryKeyboardLetGo(run, keyboards);
    }
};

KB_TEST_MAIN(tst_ProgramWithSimulatedKeyboards)
#include "tst_ProgramWithSimulatedKeyboards.moc"
