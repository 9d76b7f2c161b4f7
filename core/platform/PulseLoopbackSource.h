#pragma once

#include "core/platform/LoopbackAudioSource.h"

struct pa_simple;

// Records the monitor of PulseAudio's default sink through the simple API.
class PulseLoopbackSource : public LoopbackAudioSource
{
public:
    PulseLoopbackSource() = default;
    ~PulseLoopbackSource() override;
    PulseLoopbackSource(const PulseLoopbackSource&) = delete;
    PulseLoopbackSource& operator=(const PulseLoopbackSource&) = delete;

    bool open(int sampleRate, int channelCount, int bytesPerRead) override;
    bool read(unsigned char* data, int size) override;
    void close() override;

private:
    pa_simple* m_stream = nullptr;
};
