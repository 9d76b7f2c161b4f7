#pragma once

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

class LoopbackAudioSource;

#ifndef KB_BYTE_DEFINED
#define KB_BYTE_DEFINED
typedef unsigned char BYTE;
#endif

// Records what the computer is playing and hands every packet to whoever
// listens. The recording runs on a plain thread of its own between start() and
// stop(); start() and stop() are called from the GUI thread.
//
// Packets are 10 ms of interleaved signed 16-bit little-endian stereo at
// 44100 Hz (1764 bytes), whatever the playback device uses.
class DSoundCardAudioCapture : public QObject
{
    Q_OBJECT
public:
    static constexpr int SampleRate = 44100;
    static constexpr int ChannelCount = 2;
    static constexpr int BytesPerFrame = ChannelCount * 2;
    static constexpr int FramesPerPacket = SampleRate / 100;
    static constexpr int PacketBytes = FramesPerPacket * BytesPerFrame;

    DSoundCardAudioCapture();
    ~DSoundCardAudioCapture() override;

    // 0 when the recording runs (also when it already ran), -1 when it could not
    // be started; a failed start leaves nothing behind.
    int start();
    // Ends the recording and waits for its thread; always 0.
    int stop();
    bool isCapturing() const;

signals:
    // Emitted on the recording thread. pData is a copy made with new[] that the
    // receiver owns and releases with delete[].
    void sigSendCaptureAudioData(BYTE* pData, int dataSize);

private:
    void captureLoop();
    void releaseRecording();

    std::unique_ptr<LoopbackAudioSource> source;
    std::thread captureThread;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> capturing{false};
};
