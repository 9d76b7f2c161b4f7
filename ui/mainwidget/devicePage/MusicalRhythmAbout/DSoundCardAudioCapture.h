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
// stop(); start() and stop() are called from the GUI thread. stop() never
// waits for the sound system: it cuts a read in progress and returns within
// milliseconds, also while the output device is suspended and sends nothing.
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
    // Ends the recording and waits for its thread, which it wakes; always 0.
    int stop();
    bool isCapturing() const;

signals:
    // Emitted on the recording thread. pData is a copy made with new[] that the
    // receiver owns and releases with delete[].
    void sigSendCaptureAudioData(BYTE* pData, int dataSize);
    // Emitted on the recording thread when the recording broke off (the sound
    // server went away); isCapturing() is then false. Not emitted by stop().
    void sigCaptureFailed();

private:
    void captureLoop();
    void releaseRecording();

    std::unique_ptr<LoopbackAudioSource> source;
    std::thread captureThread;
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> capturing{false};
};
