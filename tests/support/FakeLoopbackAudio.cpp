/*
 * Installs a loopback-source factory for the object's lifetime, so every source created meanwhile
 * is a Source bound to this owner. A Source records its open parameters and counters on the owner,
 * paces each read by the owner's interval or hold, and fills the buffer through the owner's
 * generator under m_lock; interrupt() from another thread ends a waiting read with failure.
 */
#include "support/FakeLoopbackAudio.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace kbtest {

class FakeLoopbackAudio::Source : public LoopbackAudioSource
{
public:
    explicit Source(FakeLoopbackAudio* owner)
        : m_owner(owner)
    {
    }
    ~Source() override { close(); }

    bool open(int sampleRate, int channelCount, int bytesPerRead) override
    {
        m_owner->m_lastSampleRate = sampleRate;
        m_owner->m_lastChannelCount = channelCount;
        m_owner->m_lastBytesPerRead = bytesPerRead;
        if (m_owner->m_openFails)
            return false;
        // The fail-after count is copied at open, so changing it affects only sources opened
        // later.
        m_failAfter = m_owner->m_failAfterReads;
        m_open = true;
        ++m_owner->m_openCount;
        ++m_owner->m_openSources;
        return true;
    }

    bool read(unsigned char* data, int size) override
    {
        // m_failAfter counts good reads down; at 0 every read fails and -1 never gets there.
        // Example: 2 gives two good reads, then failures.
        if (!m_open || m_failAfter == 0)
            return false;
        if (m_failAfter > 0)
            --m_failAfter;
        // A held recording (a suspended output) delivers nothing until it is
        // released or interrupted.
        std::unique_lock<std::mutex> lock(m_wakeLock);
        const auto interval = std::chrono::milliseconds(m_owner->m_readInterval);
        const auto due = std::chrono::steady_clock::now() + interval;
        // While held the loop rechecks every 5 ms instead of ending at the due time; an interrupt
        // ends either wait and the read fails.
        while (!m_interrupted && (m_owner->m_held || std::chrono::steady_clock::now() < due))
            m_wake.wait_for(lock, m_owner->m_held ? std::chrono::milliseconds(5) : interval);
        if (m_interrupted)
            return false;
        lock.unlock();
        m_owner->fill(data, size, m_offset);
        m_offset += size;
        ++m_owner->m_readCount;
        return true;
    }

    void interrupt() override
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_interrupted = true;
        m_wake.notify_all();
    }

    void close() override
    {
        // The m_open check makes a repeated close, such as the destructor's after an explicit one,
        // count the open sources down only once.
        std::lock_guard<std::mutex> lock(m_closeLock);
        if (m_open) {
            m_open = false;
            --m_owner->m_openSources;
        }
    }

private:
    FakeLoopbackAudio* m_owner;
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_interrupted = false;
    std::mutex m_closeLock;
    std::atomic<bool> m_open{false};
    int m_failAfter = -1;
    qint64 m_offset = 0;
};

FakeLoopbackAudio::FakeLoopbackAudio()
{
    LoopbackAudioSource::setFactory([this] { return std::make_unique<Source>(this); });
}

FakeLoopbackAudio::~FakeLoopbackAudio()
{
    LoopbackAudioSource::setFactory({});
}

void FakeLoopbackAudio::setGenerator(Generator generator)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_generator = std::move(generator);
}

void FakeLoopbackAudio::fill(unsigned char* data, int size, qint64 offset)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_generator)
        m_generator(data, size, offset);
    else
        std::memset(data, 0, size_t(size));
}

FakeLoopbackAudio::Generator FakeLoopbackAudio::sine(double frequency, double level,
                                                     int sampleRate, int channelCount)
{
    return [=](unsigned char* data, int size, qint64 offset) {
        // The frame index comes from the byte offset: with 2 channels a frame is 4 bytes, so a
        // read at offset 400 starts at frame 100 and the sine continues across reads. A trailing
        // partial frame is left untouched.
        const int frameBytes = channelCount * 2;
        for (int byte = 0; byte + frameBytes <= size; byte += frameBytes) {
            const qint64 frame = (offset + byte) / frameBytes;
            const double value = level * std::sin(2.0 * M_PI * frequency * double(frame) / sampleRate);
            const qint16 sample = qint16(qBound(-32768.0, std::round(value * 32767.0), 32767.0));
            for (int c = 0; c < channelCount; ++c) {
                // Each sample is written little-endian after clamping to the 16-bit range.
                data[byte + c * 2] = uchar(sample & 0xff);
                data[byte + c * 2 + 1] = uchar((sample >> 8) & 0xff);
            }
        }
    };
}

} // namespace kbtest
