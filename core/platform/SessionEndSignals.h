#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGHUP (the session ending, a service manager stopping us)
// into a signal on the GUI thread, so they take the program's normal quit path.
// The handler only writes one byte into a pipe.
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

    QSocketNotifier* m_notifier = nullptr;
};
