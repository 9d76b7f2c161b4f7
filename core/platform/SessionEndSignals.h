#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns the quit requests (SIGTERM from the session ending or a service
// manager, SIGHUP from a terminal hanging up, SIGINT and SIGQUIT from Ctrl+C
// and Ctrl+\ in the terminal that started us) into a signal on the GUI
// thread, so they take the program's normal quit path: a key held when the
// program was stopped would otherwise stay held on the keyboard. The stops a
// terminal asks for (Ctrl+Z's SIGTSTP, and SIGTTOU and SIGTTIN for a
// background job that uses the terminal) and the continue are handed on the
// same way, in the order they came, so that the keyboards are let go before
// the program stops (see stopUnlessContinued). The handler only counts and
// writes one byte into a pipe. What was ignored when we started (a background
// job's Ctrl+C, nohup's hang-up) stays ignored; SIGTERM is always caught.
class SessionEndSignals : public QObject
{
    Q_OBJECT
public:
    // The stops and continues asked for so far, each numbered in the order
    // they came (0: none yet).
    struct StopsAndContinues
    {
        unsigned lastStop = 0;
        int lastStopSignal = 0;
        unsigned lastContinue = 0;
        bool stopIsLast() const { return lastStop > lastContinue; }
    };

    explicit SessionEndSignals(QObject* parent = nullptr);
    ~SessionEndSignals() override;

    static StopsAndContinues stopsAndContinues();

    // Stops the program as the signal does by default, returning once it is
    // continued; unless a continue came after the last stop asked for, and a
    // continue that comes at any moment before the stop takes hold calls it
    // off too. Where the system does not stop it (a process group without a
    // terminal), it returns at once.
    void stopUnlessContinued(int signalNumber);

signals:
    void sigSessionEnd(int signalNumber);
    // A stop or a continue came: stopsAndContinues tells which came last.
    void sigStopOrContinue();

private:
    void onReadable();
    void catchSignal(int signalNumber, bool keepIgnored, bool restartCalls);

    QSocketNotifier* m_notifier = nullptr;
    struct Caught
    {
        int signalNumber;
        struct sigaction before;
    };
    Caught m_caught[8] = {};
    int m_caughtCount = 0;
};
