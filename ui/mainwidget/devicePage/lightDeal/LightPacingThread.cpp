#include "LightPacingThread.h"

#include "core/platform/CrashHandler.h"

LightPacingThread::LightPacingThread(QObject* parent)
    : QThread(parent)
{
}

void LightPacingThread::startPacing()
{
    bool mustJoin = false;
    {
        std::lock_guard<std::mutex> lock(m_loopDecision);
        running.store(true);
        if (isRunning() && !m_leaving)
            return; // the loop sees the flag at its next test and goes on
        mustJoin = m_leaving;
        m_leaving = false;
    }
    if (mustJoin)
        wait();
    start(QThread::InheritPriority);
}

void LightPacingThread::stopPacing()
{
    running.store(false);
    quit(); // no event loop runs here; the cleared flag is what ends the loop
}

void LightPacingThread::stopAndJoin()
{
    stopPacing();
    wait();
}

bool LightPacingThread::keepLooping()
{
    std::lock_guard<std::mutex> lock(m_loopDecision);
    if (running.load())
        return true;
    m_leaving = true;
    return false;
}

void LightPacingThread::run()
{
    installThreadCrashStack();
    while (keepLooping()) {
        QThread::msleep(static_cast<unsigned long>(periodMs()));
        emitTick();
    }
}
