#include "core/ProgramStop.h"

#include "core/StoppingState.h"
#include "core/WindowsHookInterface.h"
#include "core/platform/SessionEndSignals.h"

ProgramStop::ProgramStop(SessionEndSignals* signalSource, QObject* parent)
    : QObject(parent)
    , m_signals(signalSource)
{
    connect(m_signals, &SessionEndSignals::sigStopOrContinue, this, &ProgramStop::onStopOrContinue);
}

void ProgramStop::onStopOrContinue()
{
    const SessionEndSignals::StopsAndContinues asked = SessionEndSignals::stopsAndContinues();
    if (m_state == State::Running && asked.stopIsLast() && asked.lastStop > m_stopHandled) {
        beginLetGo();
    } else if (m_state == State::LettingGo && !asked.stopIsLast()) {
        m_stopHandled = asked.lastStop;
        runAgain();
    }
}

void ProgramStop::beginLetGo()
{
    m_state = State::LettingGo;
    StoppingState::set();
    // A recording ends first, with the events it has, and its hooks with it.
    emit sigLetGo();
    WindowsHookInterface::holdOffForStop();
}

void ProgramStop::letGoDone()
{
    if (m_state != State::LettingGo)
        return;
    const SessionEndSignals::StopsAndContinues asked = SessionEndSignals::stopsAndContinues();
    m_stopHandled = asked.lastStop;
    if (asked.stopIsLast())
        m_signals->stopUnlessContinued(asked.lastStopSignal);
    runAgain();
    // A stop that came after the continue which woke us.
    onStopOrContinue();
}

void ProgramStop::quitting()
{
    m_state = State::Quitting;
}

void ProgramStop::runAgain()
{
    m_state = State::Running;
    emit sigRunAgain();
    // Where no key path cleared it (none is there any more).
    StoppingState::clear();
    WindowsHookInterface::resumeAfterStop();
}
