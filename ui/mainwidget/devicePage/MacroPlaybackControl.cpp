/*
 * Starts, queues and stops the macro runs bound to keys, and plays each run's events on the macro
 * thread. On the GUI thread, startOrStopMacro turns each press or release into a start, a stop or
 * nothing, according to the mode and the three playing flags. A start is handed to the thread
 * through launch, or is kept in m_pending while a run is still going. A stop moves
 * m_stopGeneration on under m_sleepMutex and wakes m_wake; m_quit and m_ending cut any run short.
 * A run ends by emitting sigRunFinished while it holds m_runEndMutex, and onRunFinished then
 * launches the pending start or clears the flags.
 */
#include "ui/mainwidget/devicePage/MacroPlaybackControl.h"

#include "core/MacroEventRecord.h"
#include "core/xmlInterface.h"
#include "ui/mainwidget/devicePage/KeyFunctionExecutor.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/playMacroThread.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {
// A recorded delay of 5 ms or less is played as 10 ms: 3 becomes 10, 5 becomes 10, 6 stays 6.
constexpr int kShortestDelayMs = 5;
constexpr int kDelayForShortMs = 10;

// Window mouse messages that playback understands.
constexpr int kLeftDown = 513;
constexpr int kLeftUp = 514;
constexpr int kRightDown = 516;
constexpr int kRightUp = 517;
constexpr int kMiddleDown = 519;
constexpr int kMiddleUp = 520;

// Button bits that a mouse message presses (down) or lets go (otherwise).
int buttonBitsOf(int message, bool down)
{
    // The message must match the direction, so kLeftDown with down false gives 0. Left is bit 1,
    // right bit 2 and middle bit 4.
    if (down) {
        switch (message) {
        case kLeftDown:
            return 1;
        case kRightDown:
            return 2;
        case kMiddleDown:
            return 4;
        default:
            return 0;
        }
    }
    switch (message) {
    case kLeftUp:
        return 1;
    case kRightUp:
        return 2;
    case kMiddleUp:
        return 4;
    default:
        return 0;
    }
}
} // namespace

MacroPlaybackControl::MacroPlaybackControl(KeyPathContext* context, KeyFunctionExecutor* executor, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_executor(executor)
    , m_macroThread(std::make_unique<playMacroThread>(this, nullptr))
{
    // Queued, so onRunFinished runs on this object's thread and only after the run has emitted,
    // even though the macro thread emits the signal.
    connect(this, &MacroPlaybackControl::sigRunFinished, this, &MacroPlaybackControl::onRunFinished,
            Qt::QueuedConnection);
}

// m_quit is set under the sleep lock so that a sleeping run cannot miss it. With m_quit set, the
// run lets go of nothing, and taking m_runEndMutex after the wait holds off destruction until the
// run's final emit has returned.
MacroPlaybackControl::~MacroPlaybackControl()
{
    {
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_quit.store(true);
        m_stopGeneration.fetch_add(1);
    }
    m_wake.notify_all();
    m_macroThread->wait();
    std::lock_guard<std::mutex> runOver(m_runEndMutex);
}

bool MacroPlaybackControl::isThreadRunning() const
{
    return m_macroThread->isRunning();
}

// ---- GUI thread: start and stop ----

void MacroPlaybackControl::startOrStopMacro(int mode, int count, int macroIndex, int isDown)
{
    // A press of a once or N-times macro while such a macro plays is ignored, so that macro can be
    // neither restarted nor stopped by it.
    const bool onceOrTimesPlaying = m_isMacroPlaying && !m_isMacroToggled && !m_isMacroHeld;
    if ((mode == Once || mode == Times) && onceOrTimesPlaying)
        return;
    // Only a held macro reacts to a release; the other modes ignore releases.
    if (!isDown) {
        if (mode == Held)
            stopMacroThread();
        return;
    }
    switch (mode) {
    case Once:
    case Times:
        // A once or N-times press while a toggled or held macro plays only stops that macro; the
        // new macro does not start.
        if (m_isMacroToggled || m_isMacroHeld) {
            stopMacroThread();
            return;
        }
        m_isMacroPlaying = true;
        startMacro(mode, count, macroIndex);
        return;
    case Toggled:
        // Pressing toggled keys gives start, stop, start: the first press starts the macro, the
        // second stops it, and the third starts it again.
        if (m_isMacroPlaying) {
            stopMacroThread(); // the second press switches it off
            return;
        }
        if (m_isMacroHeld)
            stopMacroThread();
        m_isMacroPlaying = true;
        m_isMacroToggled = true;
        startMacro(mode, count, macroIndex);
        return;
    case Held:
        // A held macro first stops whatever else plays, then runs until its key is released.
        if (m_isMacroToggled || m_isMacroPlaying)
            stopMacroThread();
        m_isMacroPlaying = true;
        m_isMacroHeld = true;
        startMacro(mode, count, macroIndex);
        return;
    default:
        return;
    }
}

void MacroPlaybackControl::stopMacroThread()
{
    // The flags clear at once even though a run may still be winding down; isThreadRunning tells
    // these two cases apart.
    m_isMacroToggled = false;
    m_isMacroHeld = false;
    m_isMacroPlaying = false;
    // Dropping m_pending means a start that was queued behind the stopped run never begins.
    m_pending.reset();
    {
        // Under the sleep lock, so that a sleeping run cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_stopGeneration.fetch_add(1);
    }
    m_wake.notify_all();
}

void MacroPlaybackControl::endPlayback()
{
    stopMacroThread();
    // With no run in progress, the stop is all that is needed; m_ending would otherwise stay set
    // for nobody to clear.
    if (!m_macroThread->isRunning())
        return;
    {
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_ending.store(true);
    }
    m_wake.notify_all();
    // Bounded: a run that is ending sleeps no more and reads no further pass.
    m_macroThread->wait();
    {
        std::lock_guard<std::mutex> runOver(m_runEndMutex);
    }
    // Cleared only after the run is over, because a later launch that saw it set would be cut
    // short at once.
    m_ending.store(false);
}

void MacroPlaybackControl::startMacro(int mode, int count, int macroIndex)
{
    // Only one start waits, and it is the newest: three presses during a run make only the third
    // one play.
    const Request request{mode, count, macroIndex, ++m_lastStartId};
    if (m_pending || m_macroThread->isRunning()) {
        m_pending = request; // begins when the thread is free
        return;
    }
    launch(request);
}

void MacroPlaybackControl::launch(const Request& request)
{
    m_runningStartId = request.id;
    // The generation is captured before the thread starts, so any stop after this point differs
    // from it and ends a toggled or held run.
    m_runGeneration = m_stopGeneration.load();
    m_macroThread->setPlayParameter(request.mode, request.count, request.macroIndex);
    m_macroThread->start(QThread::InheritPriority);
}

void MacroPlaybackControl::onRunFinished(quint64 startId)
{
    // Ids only grow, so a finish that arrives after a newer launch is ignored.
    if (startId != m_runningStartId)
        return; // a run that a newer one has already followed
    // The run has returned; this only lets the thread object finish.
    m_macroThread->wait();
    {
        std::lock_guard<std::mutex> runOver(m_runEndMutex);
    }
    // The pending start is launched instead of clearing the flags, so the flags that its start set
    // stay set.
    if (m_pending) {
        const Request next = *m_pending;
        m_pending.reset();
        launch(next);
        return;
    }
    // Nothing else was asked for since this run began: playback is over
    // (a once or N-times macro after its passes, a macro without events).
    m_isMacroPlaying = false;
    m_isMacroToggled = false;
    m_isMacroHeld = false;
}

// ---- macro thread ----

bool MacroPlaybackControl::runWanted(quint64 generation) const
{
    return !cutShort() && m_stopGeneration.load() == generation;
}

bool MacroPlaybackControl::sleepFor(int milliseconds, bool stoppable, quint64 generation)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock<std::mutex> lock(m_sleepMutex);
    // The predicate is checked under m_sleepMutex, and wait_until returns its last value. For
    // example, a 200 ms delay in a toggled run that is stopped after 50 ms returns false after
    // about 50 ms. A non-stoppable run is cut only by m_quit or m_ending.
    const bool cut = m_wake.wait_until(lock, deadline, [&] {
        return cutShort() || (stoppable && m_stopGeneration.load() != generation);
    });
    return !cut;
}

void MacroPlaybackControl::playMacroLoop(int mode, int count, int macroIndex)
{
    // The run reads its id and generation once, as launch wrote them before the thread started.
    const quint64 startId = m_runningStartId;
    const quint64 generation = m_runGeneration;
    m_macroButtonHolds.fill(0);
    m_macroKeyHolds.fill(0);
    switch (mode) {
    case Once:
        playMacroRound(mode, count, macroIndex);
        break;
    case Times:
        // A count of 0 or less plays no pass, and a pass without events ends the loop.
        for (int pass = 0; pass < count && !cutShort(); ++pass)
            if (!playMacroRound(mode, count, macroIndex))
                break;
        break;
    case Toggled:
    case Held:
        // A macro without events ends rather than re-reading the file on and on.
        while (runWanted(generation) && playMacroRound(mode, count, macroIndex)) {
        }
        // A stop that falls between two passes finds no event to end at: keys
        // a pass left down would otherwise stay pressed on the keyboard.
        if (!m_quit.load() && holdsAnything())
            endStoppedPass();
        break;
    default:
        break;
    }
    // Holding the lock while emitting means the GUI thread's lock of m_runEndMutex waits until
    // this emit has returned.
    std::lock_guard<std::mutex> runOver(m_runEndMutex);
    emit sigRunFinished(startId);
}

bool MacroPlaybackControl::playMacroRound(int mode, int count, int macroIndex)
{
    Q_UNUSED(count)
    const quint64 generation = m_runGeneration;
    const KeyPathContext::Profile profile = m_context->profile();
    QList<MacroEventRecord> events;
    // The events are read afresh on each pass from the current profile; without a store the list
    // stays empty and the pass returns false.
    if (xmlInterface* store = m_context->store())
        store->SelectBindMacroItems(profile.path.constData(), QByteArray::number(profile.index).constData(),
                                    QByteArray::number(macroIndex).constData(), &events);
    if (events.isEmpty())
        return false;

    // Once and N-times runs never check the generation, so a stop lets them finish; only m_quit
    // and m_ending cut them short.
    const bool stoppable = mode == Toggled || mode == Held;
    for (const MacroEventRecord& event : events) {
        if (stoppable && !runWanted(generation)) {
            endStoppedPass();
            // Returning true sends the toggled or held loop back to runWanted, which now fails and
            // ends the loop.
            return true;
        }
        const int delay = KeyFunctionExecutor::fieldToInt(event.delay);
        if (!sleepFor(delay > kShortestDelayMs ? delay : kDelayForShortMs, stoppable, generation)) {
            // During destruction nothing is let go.
            if (!m_quit.load())
                endStoppedPass();
            return true;
        }
        playEvent(event);
    }
    return true;
}

void MacroPlaybackControl::playEvent(const MacroEventRecord& event)
{
    // Any explanation other than exactly "down" counts as a release. A type containing "key" is
    // matched before one containing "mouse".
    const bool down = std::strcmp(event.operateExplain, "down") == 0;
    if (std::strstr(event.type, "key")) {
        const int usage = KeyFunctionExecutor::fieldToInt(event.keyCode);
        // Usage 0 and usages from 256 up are still sent but are not counted, so a stop cannot let
        // go of them.
        if (usage > 0 && usage < int(m_macroKeyHolds.size())) {
            int& holds = m_macroKeyHolds[size_t(usage)];
            holds = down ? holds + 1 : std::max(0, holds - 1);
        }
        m_executor->composeKey(usage, down ? 1 : 0);
        m_executor->writeSixKey();
        return;
    }
    if (!std::strstr(event.type, "mouse"))
        return;
    // An unknown message yields no bits, and changeMouseButtons is still called with 0.
    const int bits = buttonBitsOf(KeyFunctionExecutor::fieldToInt(event.keyCode), down);
    for (int n = 0; n < 8; ++n) {
        if (!(bits & (1 << n)))
            continue;
        int& holds = m_macroButtonHolds[size_t(n)];
        holds = down ? holds + 1 : std::max(0, holds - 1);
    }
    m_executor->changeMouseButtons(bits, down);
}

bool MacroPlaybackControl::holdsAnything() const
{
    auto held = [](int holds) { return holds > 0; };
    return std::any_of(m_macroKeyHolds.begin(), m_macroKeyHolds.end(), held)
           || std::any_of(m_macroButtonHolds.begin(), m_macroButtonHolds.end(), held);
}

// Only what the macro pressed is let go: keys the user holds meanwhile keep
// their answer.
void MacroPlaybackControl::endStoppedPass()
{
    // Each usage is let go once per press the macro counted, and all of them are written in one
    // report: a key pressed twice gets two releases.
    for (int usage = 0; usage < int(m_macroKeyHolds.size()); ++usage)
        for (int& holds = m_macroKeyHolds[size_t(usage)]; holds > 0; --holds)
            m_executor->composeKey(usage, 0);
    m_executor->writeSixKey();
    // Buttons the macro pressed are let go too, as its keys are.
    for (;;) {
        int bits = 0;
        for (int n = 0; n < 8; ++n) {
            if (m_macroButtonHolds[size_t(n)] > 0) {
                bits |= 1 << n;
                --m_macroButtonHolds[size_t(n)];
            }
        }
        if (!bits)
            break;
        m_executor->changeMouseButtons(bits, false);
    }
}
