// test-options: x11 timeout=300
// The real program, started as a user would, with the simulated keyboards
// preloaded in front of the real hidapi.
#include "core/HidReportProtocol.h"
#include "core/LogCollectClass.h"
#include "support/TestMain.h"
#include "support/X11Desktop.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using kbtest::TempHome;

namespace {
const char kWindowTitle[] = "Kuv x Pranel Driver";
// The terminal's Ctrl+C and Ctrl+\ at their defaults, as a shell in a
// terminal starts a program (a background job of a script has them ignored).
const QStringList kFromATerminal{QStringLiteral("env"), QStringLiteral("--default-signal=INT,QUIT,TSTP")};
// A background job's start under nohup: the terminal's keys and its hang-up ignored.
const QStringList kAsABackgroundJob{QStringLiteral("sh"), QStringLiteral("-c"),
                                    QStringLiteral("trap '' INT QUIT TSTP; exec nohup \"$0\" \"$@\"")};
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

// The process is stopped (state T in /proc).
bool isStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "T";
}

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
    void send(const QByteArray& line)
    {
        QFile fifo(m_fifo);
        QVERIFY(fifo.open(QIODevice::WriteOnly));
        fifo.write(line + '\n');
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
    // Waits until the program has taken the signal: it is no longer pending.
    bool waitUntilDelivered(int number)
    {
        const quint64 bit = quint64(1) << (number - 1);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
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
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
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
    // that the terminal's keys reach only the script, and nohup ignores the
    // hang-up: each stays ignored.
    void terminalStopKeysIgnoredAtStartStayIgnored()
    {
        TempHome home;
        SimulatedRun run(home, QStringLiteral("Board15RGB"), kAsABackgroundJob);
        QVERIFY(run.waitForLinks(1));
        const int handshakes = run.count(isHandshake);
        for (int number : {SIGINT, SIGQUIT, SIGHUP, SIGTSTP})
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
    // selected holding A and K. Every keyboard is let go before the stop;
    // once continued, keys are answered again. Without a terminal the system
    // does not stop the program: it goes on after the let-go. A keyboard that
    // takes no writes holds the stop for a bounded time only.
    void terminalSuspendLetsGoFirst_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<bool>("stalled");
        QTest::newRow("job of a terminal") << true << false;
        QTest::newRow("no terminal to stop it") << false << false;
        QTest::newRow("a keyboard that takes no writes") << true << true;
    }
    void terminalSuspendLetsGoFirst()
    {
        QFETCH(bool, terminal);
        QFETCH(bool, stalled);
        TempHome home;
        SimulatedRun run(home, QStringLiteral("Board15RGB,Board15RGB"), terminal ? kFromATerminal : kWithoutATerminal);
        QVERIFY(run.waitForLinks(2));
        run.send("down 01 1d");
        run.send("@2 down 00 04 0e");
        QVERIFY(run.waitForWrite(keyStateOn(1, "\x01\x1d")));
        QVERIFY(run.waitForWrite(keyStateOn(2, QByteArray("\x00\x04\x0e", 3))));

        if (stalled)
            run.send("@2 stall 600000");

        run.signal(SIGTSTP);
        const qint64 pid = run.process().processId();
        if (terminal)
            QVERIFY(run.waitFor([&] { return isStopped(pid); }));
        else
            QVERIFY(run.waitFor([&] {
                return !holdsSomething(run.lastState(1, 0x04)) && !holdsSomething(run.lastState(2, 0x04));
            }));
        verifyEveryKeyboardLetGo(run, stalled ? 1 : 2);
        if (!terminal)
            QVERIFY(!isStopped(pid));

        run.signal(SIGCONT);
        QVERIFY(run.waitFor([&] { return !isStopped(pid); }));
        if (stalled)
            run.send("@2 stall 0");
        // A tap in the moment between the continue and the program taking
        // keys again is not answered: tapped again until one is.
        const auto typedA = keyStateOn(1, QByteArray("\x00\x04", 2));
        const int answered = run.count(typedA);
        QVERIFY(run.waitFor([&] {
            run.send("key 04");
            return run.waitFor([&] { return run.count(typedA) > answered; }, 1000);
        }));
        run.signal(SIGTERM);
        verifyOrderlyEnd(run);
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
