#pragma once

#include "core/platform/LoopbackAudioSource.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace kbtest {

// Stands in for the sound server while it lives: every loopback source created
// meanwhile reads the packets this object makes. Install one per test.
//
// By default a source delivers silence, one read per `readInterval` ms (the
// pace of a real recording when reads are 10 ms long), and never fails.
class FakeLoopbackAudio
{
public:
    // Fills `size` bytes for the read that starts at byte `offset` of the
    // recording (offsets count from the start of each opened source).
    using Generator = std::function<void(unsigned char* data, int size, qint64 offset)>;

    FakeLoopbackAudio();
    ~FakeLoopbackAudio();
    FakeLoopbackAudio(const FakeLoopbackAudio&) = delete;
    FakeLoopbackAudio& operator=(const FakeLoopbackAudio&) = delete;

    void setGenerator(Generator generator);
    void setReadInterval(int milliseconds) { m_readInterval = milliseconds; }
    void setOpenFails(bool fails) { m_openFails = fails; }
    // The next source fails its read after this many good reads (-1: never).
    void setFailAfterReads(int reads) { m_failAfterReads = reads; }
    // Held: reads deliver nothing and wait, as a suspended output does, until
    // released or interrupted.
    void setHeld(bool held) { m_held = held; }

    // A generator of a sine of `frequency` Hz at `level` (1 = full scale) on
    // every channel of interleaved 16-bit frames.
    static Generator sine(double frequency, double level, int sampleRate, int channelCount);

    int openCount() const { return m_openCount; }
    int openSourceCount() const { return m_openSources; }
    int lastSampleRate() const { return m_lastSampleRate; }
    int lastChannelCount() const { return m_lastChannelCount; }
    int lastBytesPerRead() const { return m_lastBytesPerRead; }
    int readCount() const { return m_readCount; }

private:
    class Source;
    friend class Source;

    void fill(unsigned char* data, int size, qint64 offset);

    std::mutex m_lock;
    Generator m_generator;
    std::atomic<int> m_readInterval{10};
    std::atomic<bool> m_openFails{false};
    std::atomic<bool> m_held{false};
    std::atomic<int> m_failAfterReads{-1};
    std::atomic<int> m_openCount{0};
    std::atomic<int> m_openSources{0};
    std::atomic<int> m_lastSampleRate{0};
    std::atomic<int> m_lastChannelCount{0};
    std::atomic<int> m_lastBytesPerRead{0};
    std::atomic<int> m_readCount{0};
};

} // namespace kbtest
