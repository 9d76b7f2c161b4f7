#include "lightDealMain.h"

#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"

// Streaming of frames to the keyboard: every frame is cut into ten 0x0F
// reports, keys 0 to 7 then side lights 0 and 1, which fill exactly one light
// batch of the link.

namespace {

constexpr int kLedsPerPacket = 18;
constexpr int kLastKeyPacket = 7;  // carries the last 6 key LEDs
constexpr int kLastSidePacket = 1; // carries the last 15 side LEDs

void appendRgb(QByteArray& bytes, const QColor& colour)
{
    bytes.append(char(colour.red())).append(char(colour.green())).append(char(colour.blue()));
}

} // namespace

void lightDealMain::onDviceUpdateAllKeyColorSendKeyboardHid()
{
    sendLedFrame();
}

void lightDealMain::sendLedFrame()
{
    if (frameSendBusy)
        return;
    frameSendBusy = true;

    // Lights switched off: the keyboard is sent dark frames, not the
    // effect's frame from before.
    const QColor black(0, 0, 0);
    QByteArray bytes;
    bytes.reserve(kLedsPerPacket * 3);
    int packet = 0;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            appendRgb(bytes, m_lightsOn ? keyFrame[row][column] : black);
            const int n = row * GridColumns + column + 1;
            if (n % kLedsPerPacket == 0) {
                sendLedReport(0, packet, bytes);
                bytes.resize(0);
                ++packet;
            }
            if (n % kLedsPerPacket == 6 && packet == kLastKeyPacket) {
                sendLedReport(0, packet, bytes);
                bytes.resize(0);
            }
        }
    }

    packet = 0;
    for (int k = 0; k < SideLedCount; ++k) {
        appendRgb(bytes, m_lightsOn ? sideFrame[k] : black);
        const int n = k + 1;
        if (n % kLedsPerPacket == 0) {
            sendLedReport(1, packet, bytes);
            bytes.resize(0);
            ++packet;
        }
        if (n % kLedsPerPacket == 15 && packet == kLastSidePacket) {
            sendLedReport(1, packet, bytes);
            bytes.resize(0);
        }
    }

    frameSendBusy = false;
}

void lightDealMain::sendLedReport(int kind, int packetIndex, const QByteArray& bytes)
{
    if (reportSendBusy)
        return;
    reportSendBusy = true;
    const HidOutputReport report =
        HidReportProtocol::lightFrame(static_cast<unsigned char>(kind), static_cast<unsigned char>(packetIndex), bytes);
    if (MainHidInterFace* link = hidInterface.data())
        link->queueLightReport(report.data(), kHidReportSize);
    reportSendBusy = false;
}
