#include "core/platform/PulseLoopbackSource.h"

#include <QDebug>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstdint>

namespace {
// The server resolves this name to the monitor of whatever sink is the
// default when the stream connects.
const char kDefaultMonitor[] = "@DEFAULT_MONITOR@";
const char kClientName[] = "VelmarConfig";
const char kStreamName[] = "Musical Rhythm";
} // namespace

PulseLoopbackSource::~PulseLoopbackSource()
{
    close();
}

bool PulseLoopbackSource::open(int sampleRate, int channelCount, int bytesPerRead)
{
    close();
    pa_sample_spec sampleFormat;
    sampleFormat.format = PA_SAMPLE_S16LE;
    sampleFormat.rate = uint32_t(sampleRate);
    sampleFormat.channels = uint8_t(channelCount);

    // Only the fragment size matters for a recording: it makes the server hand
    // over data in steps of one read instead of its default of seconds.
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(-1);
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(bytesPerRead);

    int error = 0;
    m_stream = pa_simple_new(nullptr, kClientName, PA_STREAM_RECORD, kDefaultMonitor,
                             kStreamName, &sampleFormat, nullptr, &attr, &error);
    if (!m_stream) {
        qDebug() << "---------- *** Open loopback recording Failed:" << pa_strerror(error)
                 << "*** ----------";
        return false;
    }
    return true;
}

bool PulseLoopbackSource::read(unsigned char* data, int size)
{
    if (!m_stream)
        return false;
    int error = 0;
    if (pa_simple_read(m_stream, data, size_t(size), &error) < 0) {
        qDebug() << "---------- *** Loopback recording read Failed:" << pa_strerror(error)
                 << "*** ----------";
        return false;
    }
    return true;
}

void PulseLoopbackSource::close()
{
    if (m_stream) {
        pa_simple_free(m_stream);
        m_stream = nullptr;
    }
}
