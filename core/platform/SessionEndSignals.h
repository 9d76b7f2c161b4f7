#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns the quit requests (SIGTERM from the session ending or a service
// manager, SIGHUP from a terminal hanging up, SIGINT and SIGQUIT from Ctrl+C
// and Ctrl+\ in the terminal that started us) into a signal on the GUI
// thread, so they take the program's normal quit path: a key held when the
// program was stopped would otherwise stay held on the keyboard. The handler
// only writes one byte into a pipe. What was ignored when we started (a
// background job's Ctrl+C, nohup's hang-up) stays ignored; SIGTERM is always
// caught.
//
// The stops a terminal asks for, and the continue, are told too, so that the
// keyboards are let go before the program stops (see stopUnlessContinued).
// Ctrl+Z's SIGTSTP and SIGTTIN are held in every thread (holdStopsAndContinue,
// before the first thread starts): the system keeps one pending until the
// program lets it stop it, and drops it when a continue comes meanwhile, so
// the program ends in the state the last one asked for. SIGCONT is held the
// same way, so none goes unseen. SIGTTOU is caught instead: held, it would
// let a background job write to a terminal set to stop it ("stty tostop").
class SessionEndSignals : public QObject
{
    Q_OBJECT
public:
    explicit SessionEndSignals(QObject* parent = nullptr);
    ~SessionEndSignals() override;

    // At the start of the program, before any thread: every thread to come
    // holds Ctrl+Z, SIGTTIN (unless ignored) and SIGCONT. A program the
    // process starts begins with the signals held as they were before.
    static void holdStopsAndContinue();

    // A stop was asked for and neither carried out nor overtaken by a
    // continue.
    bool stopAsked() const;
    // Continues seen so far; each one overtakes every stop asked before it.
    int continuesSeen() const { return m_continues; }
    // The program lets the stops asked for reach it while it goes on: off
    // from the let-go until it runs again.
    void watchStops(bool watch);

    // Stops the program as the stop asked for does by default, returning once
    // it is continued; not when a continue has overtaken it, whenever that
    // comes. Where the system does not stop it (a process group without a
    // terminal), it returns at once.
    void stopUnlessContinued();

signals:
    void sigSessionEnd(int signalNumber);
    // A stop or a continue came: see stopAsked and continuesSeen.
    void sigStopOrContinue();

private:
    void onReadable();
    void onContinued();
    void catchSignal(int signalNumber, bool keepIgnored, bool restartCalls);
    void takeContinues();
    void stopByPendingSignal();
    void stopAsTtouAsks();

    QSocketNotifier* m_notifier = nullptr;
    // Readable while a held stop is pending; the continues are read from theirs.
    int m_stopFd = -1;
    int m_continueFd = -1;
    QSocketNotifier* m_stopNotifier = nullptr;
    QSocketNotifier* m_continueNotifier = nullptr;
    int m_continues = 0;
    // SIGTTOU is counted by its handler; those up to here were handled.
    unsigned m_ttouHandled = 0;
    struct Caught
    {
        int signalNumber;
        struct sigaction before;
    };
    Caught m_caught[8] = {};
    int m_caughtCount = 0;
};
