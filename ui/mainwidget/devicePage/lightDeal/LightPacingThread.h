#pragma once

#include <QThread>

#include <atomic>
#include <mutex>

// A thread that only keeps time for the light engine: while its running flag
// is set it sleeps one period and then emits its tick signal, which reaches
// the engine queued on the GUI thread. It never touches light state.
//
// The flag is tested before each sleep, so the first tick comes one period
// after the start, and a flag cleared during a sleep still lets one more tick
// through. The GUI thread writes the flag and the period; the loop reads both
// afresh on every pass.
class LightPacingThread : public QThread
{
    Q_OBJECT
public:
    explicit LightPacingThread(QObject* parent = nullptr);

    void setRunning(bool on) { running.store(on); }
    bool isRunningFlagSet() const { return running.load(); }

    // Sets the flag and makes sure the loop runs, with the calling thread's
    // priority. A loop that has already decided to end (stopped a moment ago)
    // is waited for (it has nothing left to do but return) and started again,
    // so a quick stop and start never leaves the engine without ticks.
    void startPacing();
    // Clears the flag; the loop ends after its current sleep and tick.
    void stopPacing();
    // Clears the flag and waits until the loop has ended.
    void stopAndJoin();

protected:
    void run() final;
    virtual int periodMs() const = 0;
    virtual void emitTick() = 0;

private:
    bool keepLooping();

    std::atomic<bool> running{false};
    // Guards the loop's decision to end against a restart made at that moment.
    std::mutex m_loopDecision;
    bool m_leaving = false;
};
