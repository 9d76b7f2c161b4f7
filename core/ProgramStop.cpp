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
    if (m_state == State::LettingGo && m_signals->continuesSeen() > m_continuesAtLetGo)
        runAgain();
    if (m_state == State::Running && m_signals->stopAsked())
        beginLetGo();
}

void ProgramStop::beginLetGo()
{
    m_state = State::LettingGo;
    m_continuesAtLetGo = m_signals->continuesSeen();
    m_signals->watchStops(false);
    StoppingState::set();
    // A recording ends first, with the events it has, and its hooks with it.
    emit sigLetGo();
    WindowsHookInterface::holdOffForStop();
}

void ProgramStop::letGoDone()
{
    if (m_state != State::LettingGo)
        return;
    m_signals->stopUnlessContinued();
    runAgain();
    // A stop asked for after the continue that woke us.
    onStopOrContinue();
}

void ProgramStop::quitting()
{
    m_state = State::Quitting;
    m_signals->watchStops(false);
}

void ProgramStop::runAgain()
{
    m_state = State::Running;
    emit sigRunAgain();
    // Where no key path cleared it (none is there any more).
    StoppingState::clear();
    WindowsHookInterface::resumeAfterStop();
    m_signals->watchStops(true);
}
