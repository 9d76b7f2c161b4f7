#pragma once

#include <QObject>

#include <array>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

class KeyFunctionExecutor;
class KeyPathContext;
class playMacroThread;

// Plays the macros bound to keys: the start and stop rules of the four play
// modes on the GUI thread, and the playback loop on playMacroThread, which
// reads the bound macro afresh through the store for every pass, sleeps the
// recorded delays and writes key events as report 0x04 and mouse events as
// report 0x13.
//
// The GUI thread never waits for a macro to play: a stop ends a toggled or
// held macro at once (its sleep is cut short and every key it pressed is let
// go), lets a once or N-times macro play to its end, and a macro started
// meanwhile begins as soon as the thread is free. Only endPlayback waits, for
// a run that ends at once.
class MacroPlaybackControl : public QObject
{
    Q_OBJECT
public:
    // MacroPlayMode
    enum Mode { Once = 1, Times = 2, Toggled = 3, Held = 4 };

    MacroPlaybackControl(KeyPathContext* context, KeyFunctionExecutor* executor, QObject* parent = nullptr);
    // Ends any playback and waits for the thread.
    ~MacroPlaybackControl() override;

    // Every press (isDown 1) and release (0) of a key whose function is a macro.
    void startOrStopMacro(int mode, int count, int macroIndex, int isDown);
    // Clears the macro flags and cancels a start not yet begun; returns at once.
    void stopMacroThread();
    // Ends playback of any mode at once, for the keyboard it plays into is
    // left: the macro's sleep is cut short, every key and button it holds is
    // let go on that keyboard, and this returns once the thread has ended, so
    // that nothing it plays reaches a keyboard selected after.
    void endPlayback();

    // idle: all false; once/N: playing; toggled: playing and toggled; held:
    // playing and held.
    bool isMacroPlaying() const { return m_isMacroPlaying.load(); }
    bool isMacroToggled() const { return m_isMacroToggled.load(); }
    bool isMacroHeld() const { return m_isMacroHeld.load(); }
    // The thread still runs (also while a stopped macro winds down).
    bool isThreadRunning() const;
    playMacroThread* macroThread() const { return m_macroThread.get(); }

    // ---- macro thread ----
    void playMacroLoop(int mode, int count, int macroIndex);
    // One pass; false when the macro has no events.
    bool playMacroRound(int mode, int count, int macroIndex);

signals:
    // From the macro thread when a run is over (internal).
    void sigRunFinished(quint64 startId);

private:
    struct Request
    {
        int mode;
        int count;
        int macroIndex;
        quint64 id;
    };

    void startMacro(int mode, int count, int macroIndex);
    void launch(const Request& request);
    void onRunFinished(quint64 startId);

    bool runWanted(quint64 generation) const;
    bool cutShort() const { return m_quit.load() || m_ending.load(); }
    // Sleeps; false when cut short (a stop for a stoppable run, or the end).
    bool sleepFor(int milliseconds, bool stoppable, quint64 generation);
    void playEvent(const struct MacroEventRecord& event);
    void endStoppedPass();
    // Whether the running macro has pressed a key or button it has not let go.
    bool holdsAnything() const;

    KeyPathContext* m_context;
    KeyFunctionExecutor* m_executor;
    std::unique_ptr<playMacroThread> m_macroThread;

    std::atomic<bool> m_isMacroPlaying{false};
    std::atomic<bool> m_isMacroToggled{false};
    std::atomic<bool> m_isMacroHeld{false};

    // GUI thread: the latest start asked for, the start that the thread runs,
    // and a start waiting for the thread.
    quint64 m_lastStartId = 0;
    quint64 m_runningStartId = 0;
    std::optional<Request> m_pending;

    // Every stop moves the generation on; a run ends its toggled or held
    // playback when the generation is no longer the one it started with.
    std::atomic<quint64> m_stopGeneration{0};
    std::atomic<bool> m_quit{false};
    // Set by endPlayback while it waits: the run ends at once, whatever its
    // mode, letting go of what it holds.
    std::atomic<bool> m_ending{false};
    std::mutex m_sleepMutex;
    std::condition_variable m_wake;
    // Written before the thread starts, read by the run.
    quint64 m_runGeneration = 0;
    // Taken by a run as its very last step and by the GUI thread once the run
    // is over, so that the hand-over is ordered by a lock of our own, not only
    // by Qt's thread bookkeeping.
    std::mutex m_runEndMutex;

    // Macro thread: mouse buttons pressed by the running macro and not yet let
    // go, so that a stop can let go of them.
    std::array<int, 8> m_macroButtonHolds{};
    // Macro thread: presses minus releases of each key usage by the running macro.
    std::array<int, 256> m_macroKeyHolds{};
};
