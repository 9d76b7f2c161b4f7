#pragma once

#include <functional>
#include <memory>

// What the default output device is playing, read as interleaved signed 16-bit
// little-endian frames. One object is one recording: opened once, read from
// one thread at a time, closed once.
class LoopbackAudioSource
{
public:
    using Factory = std::function<std::unique_ptr<LoopbackAudioSource>()>;

    virtual ~LoopbackAudioSource() = default;

    // Connects to the sound system and starts recording in the given format
    // (the sound system converts whatever the device uses). bytesPerRead is the
    // size the reads will ask for, so the stream can deliver in steps of it.
    // False when no recording can be started.
    virtual bool open(int sampleRate, int channelCount, int bytesPerRead) = 0;

    // Blocks until `size` bytes have been recorded into `data`. False when the
    // recording failed (the source is then unusable) or was interrupted.
    virtual bool read(unsigned char* data, int size) = 0;

    // Makes a read that waits, and every later one, return false at once,
    // whatever the sound system does meanwhile. May be called from another
    // thread than the reader's, also after close().
    virtual void interrupt() = 0;

    // Ends the recording; harmless when not open. Never runs at the same time
    // as read().
    virtual void close() = 0;

    // A new source of the kind in force: the sound server's, unless a test has
    // put its own factory in place.
    static std::unique_ptr<LoopbackAudioSource> create();

    // An empty factory restores the sound server's source.
    static void setFactory(Factory factory);
};
