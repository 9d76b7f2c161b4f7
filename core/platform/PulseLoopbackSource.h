#pragma once

#include "core/platform/LoopbackAudioSource.h"

#include <atomic>
#include <mutex>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// Records the monitor of PulseAudio's default sink through the asynchronous
// API on a threaded main loop of its own. A read waits on that loop, so an
// interrupt wakes it at once, whatever the server does: a suspended sink
// delivers nothing, and a blocking read could not be ended.
class PulseLoopbackSource : public LoopbackAudioSource
{
public:
    // How long open() waits for the server to accept the connection and the
    // stream; a local server answers within milliseconds.
    static constexpr int kOpenTimeoutMs = 2000;

    PulseLoopbackSource() = default;
    ~PulseLoopbackSource() override;
    PulseLoopbackSource(const PulseLoopbackSource&) = delete;
    PulseLoopbackSource& operator=(const PulseLoopbackSource&) = delete;

    bool open(int sampleRate, int channelCount, int bytesPerRead) override;
    bool read(unsigned char* data, int size) override;
    void interrupt() override;
    void close() override;

private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onStreamReadable(pa_stream* stream, size_t bytes, void* self);

    bool connect(int sampleRate, int channelCount, int bytesPerRead);
    // Waits (main loop locked) until `ready` holds or fails, or the time is up.
    template <typename Ready>
    bool waitUntil(Ready&& ready, int timeoutMs);
    // Moves what the stream holds into m_pending; false on a stream error.
    bool takeStreamData();
    void release();

    // Guards the loop's existence between close() and interrupt(), which may
    // come from different threads.
    std::mutex m_controlMutex;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    // Recorded bytes not yet handed out; touched only with the loop locked.
    std::vector<unsigned char> m_pending;
    std::atomic<bool> m_interrupted{false};
};
