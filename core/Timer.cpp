#include "core/Timer.h"

#include <QTimerEvent>

Timer::Timer(QObject* parent)
    : QObject(parent)
{
}

Timer::~Timer()
{
    stop();
}

void Timer::start(int timeInterval)
{
    stop(); // a second start replaces the running timer instead of leaking it
    const int id = startTimer(timeInterval, Qt::PreciseTimer);
    if (id == 0)
        return;
    m_timerId = static_cast<unsigned int>(id);
    m_isCreate = true;
}

void Timer::stop()
{
    if (m_timerId == 0)
        return;
    killTimer(static_cast<int>(m_timerId));
    m_timerId = 0;
    m_isCreate = false;
}

bool Timer::GetIsCreateFlag()
{
    return m_isCreate;
}

void Timer::timerEvent(QTimerEvent* event)
{
    if (m_timerId != 0 && event->timerId() == static_cast<int>(m_timerId))
        emit sigTimeout();
}
