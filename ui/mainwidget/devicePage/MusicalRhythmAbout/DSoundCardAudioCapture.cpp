#include "DSoundCardAudioCapture.h"

#include "core/platform/CrashHandler.h"
#include "core/platform/LoopbackAudioSource.h"

#include <QDebug>
#include <QMetaType>

#include <cstring>
#include <vector>

DSoundCardAudioCapture::DSoundCardAudioCapture()
    : QObject(nullptr)
{
    // Packets cross to the GUI thread through a queued connection.
    qRegisterMetaType<BYTE*>("BYTE*");
}

DSoundCardAudioCapture::~DSoundCardAudioCapture()
{
    stop();
}

int DSoundCardAudioCapture::start()
{
    if (capturing)
        return 0;
    // A recording whose loop gave up earlier still holds its ended thread.
    releaseRecording();

    source = LoopbackAudioSource::create();
    if (!source || !source->open(SampleRate, ChannelCount, PacketBytes)) {
        source.reset();
        return -1;
    }
    stopRequested = false;
    capturing = true;
    captureThread = std::thread(&DSoundCardAudioCapture::captureLoop, this);
    return 0;
}

int DSoundCardAudioCapture::stop()
{
    capturing = false;
    releaseRecording();
    return 0;
}

bool DSoundCardAudioCapture::isCapturing() const
{
    return capturing;
}

void DSoundCardAudioCapture::releaseRecording()
{
    stopRequested = true;
    // Wakes a read that waits for sound which may never come.
    if (source)
        source->interrupt();
    if (captureThread.joinable())
        captureThread.join();
    if (source) {
        source->close();
        source.reset();
    }
}

void DSoundCardAudioCapture::captureLoop()
{
    installThreadCrashStack();
    std::vector<unsigned char> packet(PacketBytes);
    while (!stopRequested) {
        if (!source->read(packet.data(), PacketBytes)) {
            if (stopRequested)
                return;
            // Leave the capturing state so that the next start records anew.
            qDebug() << "---------- *** Sound card capture loop Failed, capture ended *** ----------";
            source->close();
            capturing = false;
            emit sigCaptureFailed();
            return;
        }
        BYTE* copy = new BYTE[PacketBytes];
        std::memcpy(copy, packet.data(), PacketBytes);
        emit sigSendCaptureAudioData(copy, PacketBytes);
    }
}
