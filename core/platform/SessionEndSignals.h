#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns the stop requests (SIGTERM from the session ending or a service
// manager, SIGHUP from a terminal hanging up, SIGINT and SIGQUIT from Ctrl+C
// and Ctrl+\ in the terminal that started us) into a signal on the GUI
// thread, so they take the program's normal quit path: a key held when the
// program was stopped would otherwise stay held on the keyboard. The
// terminal's Ctrl+Z (SIGTSTP) is handed on the same way, so that the
// keyboards are let go before the program stops (see stopAsAsked). The
// handler only writes one byte into a pipe. What was ignored when we started
// (a background job's Ctrl+C, nohup's hang-up) stays ignored; SIGTERM is
// always caught.
class SessionEndSignals : public QObject
{
    Q_OBJECT
public:
    explicit SessionEndSignals(QObject* parent = nullptr);
    ~SessionEndSignals() override;

    // Stops the program as SIGTSTP does by default, returning once it is
    // continued. Where the system does not stop it (a process group without a
    // terminal), it returns at once.
    void stopAsAsked();

signals:
    void sigSessionEnd(int signalNumber);
    void sigStopRequested();

private:
    void onReadable();
    void catchSignal(int signalNumber, bool keepIgnored);

    QSocketNotifier* m_notifier = nullptr;
    struct Caught
    {
        int signalNumber;
        struct sigaction before;
    };
    Caught m_caught[5] = {};
    int m_caughtCount = 0;
};
