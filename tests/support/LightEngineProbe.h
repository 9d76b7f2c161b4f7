#pragma once

// Test seam of the light engine (header only: it reaches the engine's private
// state as a friend). With manual pacing the engine never starts its pacing
// threads: configurations open the tick gates as usual, and the test drives
// the key tick, side tick, painting and frame sending itself, one call at a
// time, so every effect can be stepped frame by frame.
//
//   lightDealMain engine;
//   kbtest::LightEngineProbe probe(engine);   // manual pacing by default
//   kbtest::LightTestCells cells;
//   cells.handTo(engine);
//   engine.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
//   engine.setKeyboardLightConfig(config);
//   probe.keyTicks(10);
//   QCOMPARE(probe.keyFrame(2, 5), probe.composedKey(QColor(255, 0, 0), 180));

#include "ui/mainwidget/devicePage/lightDeal/lightDealMain.h"
#include "ui/mainwidget/devicePage/lightDeal/sendLightUpdataThread.h"
#include "ui/mainwidget/devicePage/lightDeal/updateLightMainThread.h"
#include "ui/mainwidget/devicePage/lightDeal/updateLightMainThreadSide.h"
#include "ui/mainwidget/devicePage/lightDeal/updateLightMainThreadUI.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QVector>

namespace kbtest {

class LightEngineProbe
{
public:
    enum class Pacing { Manual, Threads };

    explicit LightEngineProbe(lightDealMain& engine, Pacing pacing = Pacing::Manual)
        : e(engine)
    {
        e.m_manualPacing = (pacing == Pacing::Manual);
    }

    lightDealMain& engine() { return e; }

    // ---- driving ----
    void keyTicks(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            e.onDviceUpdateAllKeyColor();
    }
    void sideTicks(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            e.onDviceUpdateAllSideLightColor();
    }
    // Key tick then side tick, as the two pacing threads would interleave.
    void ticks(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            e.onDviceUpdateAllKeyColor();
            e.onDviceUpdateAllSideLightColor();
        }
    }
    // One pass of the paint pacing: keys, then side lights.
    void paint()
    {
        e.onDviceUpdateAllKeyColorUI();
        e.onDviceUpdateAllSideLightColorUI();
    }
    // One pass of the send pacing.
    void sendFrame() { e.onDviceUpdateAllKeyColorSendKeyboardHid(); }
    void reactToKeyPress(int row, int column) { e.reactToKeyPress(row, column); }

    // Opens or closes the tick gates without any configuration.
    void setGates(bool keyOpen, bool sideOpen)
    {
        e.keyTicksEnabled = keyOpen;
        e.sideTicksEnabled = sideOpen;
    }
    bool keyGateOpen() const { return e.keyTicksEnabled; }
    bool sideGateOpen() const { return e.sideTicksEnabled; }

    // Writes one cell by the frame composition rule, as an effect tick does.
    void composeKeyCell(int row, int column, const QColor& colour, int alpha)
    {
        e.setKeyFrameColor(row, column, colour.red(), colour.green(), colour.blue(), alpha);
    }
    void composeSideCell(int index, const QColor& colour, int alpha)
    {
        e.setSideFrameColor(index, colour.red(), colour.green(), colour.blue(), alpha);
    }
    void setKeyEffectMode(int ledType) { e.setKeyEffectMode(ledType); }
    void setSideEffectMode(int ledType) { e.setSideEffectMode(ledType); }

    // ---- expected colours ----
    // (colour, alpha) darkened by the current key (side) brightness factor;
    // at factor 100 exactly (colour, alpha).
    QColor composedKey(const QColor& colour, int alpha) const
    {
        return darkened(withAlpha(colour, alpha), e.keyBrightnessFactor());
    }
    QColor composedSide(const QColor& colour, int alpha) const
    {
        return darkened(withAlpha(colour, alpha), e.sideBrightnessFactor());
    }
    int keyBrightnessFactor() const { return e.keyBrightnessFactor(); }
    int sideBrightnessFactor() const { return e.sideBrightnessFactor(); }
    int keyDarkerStep() const { return e.keyDarkerStep; }
    int sideDarkerStep() const { return e.sideDarkerStep; }

    // ---- state ----
    QColor keyFrame(int row, int column) const { return e.keyFrame[row][column]; }
    QColor sideFrame(int index) const { return e.sideFrame[index]; }
    KeyLightRecord& keyRecord(int row, int column) { return e.keyRecords[row][column]; }
    KeyLightRecord& sideRecord(int index) { return e.sideRecords[index]; }
    const LightEffectSettings& keyEffect() const { return e.keyEffect; }
    const LightEffectSettings& sideEffect() const { return e.sideEffect; }
    bool keyFullColor() const { return e.keyFullColor; }
    bool sideFullColor() const { return e.sideFullColor; }
    int keyMode() const { return e.keyMode; }
    int sideMode() const { return e.sideMode; }
    int keyNum() const { return e.keyNum; }
    int lastKeyIndex() const { return e.lastKeyIndex; }
    int pressedRow() const { return e.pressedRow; }
    int pressedColumn() const { return e.pressedColumn; }
    QString modelName() const { return e.modelName; }
    bool sideLightHave() const { return e.sideLightHave; }

    // ---- pacing state ----
    int keyTickInterval() const { return e.keyTickThread->getInterval(); }
    int sideTickInterval() const { return e.sideTickThread->getInterval(); }
    bool keyTickFlag() const { return e.keyTickThread->isRunningFlagSet(); }
    bool sideTickFlag() const { return e.sideTickThread->isRunningFlagSet(); }
    bool paintFlag() const { return e.paintThread->isRunningFlagSet(); }
    bool sendFlag() const { return e.sendThread->isRunningFlagSet(); }
    QList<QThread*> threads() const
    {
        return {e.keyTickThread, e.sideTickThread, e.paintThread, e.sendThread};
    }
    updateLightMainThread* keyTickThread() const { return e.keyTickThread; }
    updateLightMainThreadSide* sideTickThread() const { return e.sideTickThread; }
    updateLightMainThreadUI* paintThread() const { return e.paintThread; }
    sendLightUpdataThread* sendThread() const { return e.sendThread; }

    // ---- music ----
    bool musicBarsOn() const { return e.musicBarsOn; }
    QList<int> barColumns() const { return e.barColumns; }
    QMap<int, int> columnBar() const { return e.columnBar; }
    QVector<double> bars() const { return e.bars; }
    int audioBufferSize() const { return e.audioBuffer.size(); }
    // A captured packet as the capture delivers it (the engine frees it).
    void deliverAudio(const QByteArray& packet)
    {
        auto* copy = new BYTE[packet.size()];
        std::copy(packet.cbegin(), packet.cend(), reinterpret_cast<char*>(copy));
        e.onSendCaptureAudioData(copy, packet.size());
    }
    void deliverSpectrum(const FrequencySpectrum& spectrum) { e.onSpectrumChanged(spectrum); }

private:
    static QColor darkened(const QColor& colour, int factor)
    {
        return factor == 100 ? colour : colour.darker(factor);
    }
    static QColor withAlpha(QColor colour, int alpha)
    {
        colour.setAlpha(alpha);
        return colour;
    }

    lightDealMain& e;
};

} // namespace kbtest
