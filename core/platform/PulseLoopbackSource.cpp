/*
 * Records the default sink's monitor through PulseAudio's asynchronous API: open() starts a
 * threaded main loop, then connects a context and a record stream while waiting on that loop, and
 * read() hands the recording out in exact sizes from the bytes buffered in m_pending. Every
 * callback only wakes the waiting thread, which checks states itself with the loop locked, so no
 * wake-up is lost. interrupt() and close() may run on other threads; m_controlMutex keeps
 * interrupt() from touching a loop that close() is freeing.
 */
#include "core/platform/PulseLoopbackSource.h"

#include <QDebug>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// The server resolves this name to the monitor of whatever sink is the
// default when the stream connects.
const char kDefaultMonitor[] = "@DEFAULT_MONITOR@";
const char kClientName[] = "VelmarConfig";
const char kStreamName[] = "Musical Rhythm";

// Only failed and terminated count as bad, so waits go on through the connecting states.
bool isContextGood(pa_context_state_t state)
{
    return state != PA_CONTEXT_FAILED && state != PA_CONTEXT_TERMINATED;
}

bool isStreamGood(pa_stream_state_t state)
{
    return state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED;
}

// Holds the main loop's lock for a scope.
class LoopLock
{
public:
    explicit LoopLock(pa_threaded_mainloop* loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

struct Deadline
{
    pa_threaded_mainloop* loop;
    bool passed = false;
};

// Runs on the loop thread with the loop locked; waitUntil sees passed when it next wakes.
void onDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
{
    auto* deadline = static_cast<Deadline*>(userdata);
    deadline->passed = true;
    pa_threaded_mainloop_signal(deadline->loop, 0);
}
} // namespace

PulseLoopbackSource::~PulseLoopbackSource()
{
    close();
}

// A wake-up with nobody waiting is harmless: each waiter tests its condition, with the loop
// locked, before it waits.
void PulseLoopbackSource::onContextState(pa_context*, void* self)
{
    pa_threaded_mainloop_signal(static_cast<PulseLoopbackSource*>(self)->m_loop, 0);
}

void PulseLoopbackSource::onStreamState(pa_stream*, void* self)
{
    pa_threaded_mainloop_signal(static_cast<PulseLoopbackSource*>(self)->m_loop, 0);
}

void PulseLoopbackSource::onStreamReadable(pa_stream*, size_t, void* self)
{
    pa_threaded_mainloop_signal(static_cast<PulseLoopbackSource*>(self)->m_loop, 0);
}

// Closing first ends any earlier session, and clearing m_interrupted keeps an old interrupt from
// ending new reads. On any failure close() frees whatever was built.
bool PulseLoopbackSource::open(int sampleRate, int channelCount, int bytesPerRead)
{
    close();
    m_interrupted = false;
    {
        std::lock_guard<std::mutex> control(m_controlMutex);
        m_loop = pa_threaded_mainloop_new();
    }
    if (!m_loop)
        return false;
    // The loop must run before connect(), whose waits rely on callbacks from the loop thread.
    if (pa_threaded_mainloop_start(m_loop) < 0 || !connect(sampleRate, channelCount, bytesPerRead)) {
        close();
        return false;
    }
    return true;
}

bool PulseLoopbackSource::connect(int sampleRate, int channelCount, int bytesPerRead)
{
    // Held throughout; pa_threaded_mainloop_wait releases it while waiting so that callbacks can
    // run.
    LoopLock lock(m_loop);
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), kClientName);
    if (!m_context)
        return false;
    pa_context_set_state_callback(m_context, &PulseLoopbackSource::onContextState, this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0
        || !waitUntil([this] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; }, kOpenTimeoutMs)) {
        qDebug() << "---------- *** Open loopback recording Failed:" << pa_strerror(pa_context_errno(m_context))
                 << "*** ----------";
        return false;
    }

    pa_sample_spec sampleFormat;
    // Two bytes per sample and channel: 48000 Hz stereo is 192000 bytes a second, so a
    // bytesPerRead of 3840 asks for 20 ms fragments.
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = uint32_t(sampleRate);
    sampleFormat.channels = uint8_t(channelCount);
    m_stream = pa_stream_new(m_context, kStreamName, &sampleFormat, nullptr);
    if (!m_stream)
        return false;
    pa_stream_set_state_callback(m_stream, &PulseLoopbackSource::onStreamState, this);
    pa_stream_set_read_callback(m_stream, &PulseLoopbackSource::onStreamReadable, this);

    // Only the fragment size matters for a recording: it makes the server hand
    // over data in steps of one read instead of its default of seconds.
    pa_buffer_attr attr;
    // uint32_t(-1) leaves a field to the server's default.
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(-1);
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(bytesPerRead);
    if (pa_stream_connect_record(m_stream, kDefaultMonitor, &attr, PA_STREAM_ADJUST_LATENCY) < 0
        || !waitUntil([this] { return pa_stream_get_state(m_stream) == PA_STREAM_READY; }, kOpenTimeoutMs)) {
        qDebug() << "---------- *** Open loopback recording Failed:" << pa_strerror(pa_context_errno(m_context))
                 << "*** ----------";
        return false;
    }
    return true;
}

// The deadline lives on this frame, so the timer is freed on every exit before the callback could
// write to it; 2000 ms puts it 2,000,000 µs ahead.
template <typename Ready>
bool PulseLoopbackSource::waitUntil(Ready&& ready, int timeoutMs)
{
    Deadline deadline{m_loop};
    pa_time_event* timer = pa_context_rttime_new(m_context, pa_rtclock_now() + pa_usec_t(timeoutMs) * 1000,
                                                 &onDeadline, &deadline);
    bool reached = false;
    while (true) {
        if (ready()) {
            reached = true;
            break;
        }
        // While the context connects m_stream is still null, so only the context's state counts.
        if (!isContextGood(pa_context_get_state(m_context))
            || (m_stream && !isStreamGood(pa_stream_get_state(m_stream))) || deadline.passed)
            break;
        pa_threaded_mainloop_wait(m_loop);
    }
    if (timer)
        pa_threaded_mainloop_get_api(m_loop)->time_free(timer);
    return reached;
}

// Blocks until size bytes are buffered, copies them out and keeps the rest: with 1000 held and
// 3840 asked, a fragment of 1920 makes 2920, another makes 4840, and 1000 stay for the next read.
bool PulseLoopbackSource::read(unsigned char* data, int size)
{
    if (!m_loop || !m_stream || size < 0)
        return false;
    LoopLock lock(m_loop);
    while (int(m_pending.size()) < size) {
        // Checked with the loop locked, where interrupt() sets it: a wake-up
        // cannot slip between the test and the wait.
        if (m_interrupted)
            return false;
        if (!takeStreamData()) {
            qDebug() << "---------- *** Loopback recording read Failed:" << pa_strerror(pa_context_errno(m_context))
                     << "*** ----------";
            return false;
        }
        // Waits only when still short, so a read that buffered data covers does not block.
        if (int(m_pending.size()) < size)
            pa_threaded_mainloop_wait(m_loop);
    }
    std::memcpy(data, m_pending.data(), size_t(size));
    m_pending.erase(m_pending.begin(), m_pending.begin() + size);
    return true;
}

// Called with the loop locked; drains every fragment the stream holds.
bool PulseLoopbackSource::takeStreamData()
{
    if (!isContextGood(pa_context_get_state(m_context)) || !isStreamGood(pa_stream_get_state(m_stream)))
        return false;
    while (pa_stream_readable_size(m_stream) > 0) {
        const void* chunk = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(m_stream, &chunk, &bytes) < 0)
            return false;
        // Zero bytes means nothing is ready, so there is nothing to drop.
        if (bytes == 0)
            break;
        // A hole in the recording counts as silence.
        if (chunk)
            m_pending.insert(m_pending.end(), static_cast<const unsigned char*>(chunk),
                             static_cast<const unsigned char*>(chunk) + bytes);
        else
            m_pending.insert(m_pending.end(), bytes, 0);
        // A peek returns the same fragment until it is dropped.
        pa_stream_drop(m_stream);
    }
    return true;
}

// Before open or after close this does nothing; otherwise every read fails until the next open.
void PulseLoopbackSource::interrupt()
{
    std::lock_guard<std::mutex> control(m_controlMutex);
    if (!m_loop)
        return;
    LoopLock lock(m_loop);
    m_interrupted = true;
    pa_threaded_mainloop_signal(m_loop, 0);
}

void PulseLoopbackSource::close()
{
    std::lock_guard<std::mutex> control(m_controlMutex);
    release();
}

// Nothing here waits for the server: disconnecting only sends, and the loop
// thread ends at once.
void PulseLoopbackSource::release()
{
    // Callbacks are cleared before disconnecting, so none reaches this object during teardown; the
    // loop is stopped after the lock's scope ends, and m_pending is cleared so a new session
    // starts empty.
    if (!m_loop)
        return;
    {
        LoopLock lock(m_loop);
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_set_read_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
            m_stream = nullptr;
        }
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
        m_pending.clear();
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
    m_loop = nullptr;
}
