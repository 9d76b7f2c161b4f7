#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// Turns the stop requests (SIGTERM and SIGHUP from the session ending or a
// service manager, SIGINT and SIGQUIT from Ctrl+C and Ctrl+\ in the terminal
// that started us) into a signal on the GUI thread, so they take the
// program's normal quit path: a key held when the program was stopped would
// otherwise stay held on the keyboard. The handler only writes one byte into
// a pipe. A terminal's keys that were ignored when we started (a background
// job) stay ignored.
class SessionEndSignals : public QObject
{
    Q_OBJECT
public:
    explicit SessionEndSignals(QObject* parent = nullptr);
    ~SessionEndSignals() override;

signals:
    void sigSessionEnd(int signalNumber);

private:
    void onReadable();
    void catchSignal(int signalNumber, bool keepIgnored);

    QSocketNotifier* m_notifier = nullptr;
    struct Caught
    {
        int signalNumber;
        struct sigaction before;
    };
    Caught m_caught[4] = {};
    int m_caughtCount = 0;
};
