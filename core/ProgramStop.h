#pragma once

#include <QObject>

class SessionEndSignals;

// The one owner of a stop asked for by the terminal or by kill (SIGTSTP,
// SIGTTOU, SIGTTIN). A stopped program answers no key, so before it stops
// every keyboard is let go (sigLetGo, then letGoDone once the releases are
// written) and every hook and grab of the display ends; from the let-go
// until the program runs again the StoppingState is set. A continue that
// comes during the let-go calls the stop off; whatever the mix of stops and
// continues, the program ends in the state the last one asked for, and a
// stop asked before a continue is not carried out after it.
class ProgramStop : public QObject
{
    Q_OBJECT
public:
    explicit ProgramStop(SessionEndSignals* signalSource, QObject* parent = nullptr);

    // Every keyboard's releases are written, or their time is up.
    void letGoDone();
    // The program quits: from now on nothing stops it.
    void quitting();

signals:
    // Let every keyboard go and end what holds the display.
    void sigLetGo();
    // Continued, or the stop called off: answer keys again (the key path
    // clears the StoppingState).
    void sigRunAgain();

private:
    enum class State { Running, LettingGo, Quitting };
    void onStopOrContinue();
    void beginLetGo();
    void runAgain();

    SessionEndSignals* m_signals;
    State m_state = State::Running;
    // A continue seen after this many calls the let-go's stop off.
    int m_continuesAtLetGo = 0;
};
