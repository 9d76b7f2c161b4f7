#pragma once

#include "LightPacingThread.h"

class lightDealMain;

// Paces the streaming of light frames to the keyboard: one
// sigDviceUpdateAllKeyColorSendKeyboardHid every 30 ms while synchronisation
// is on.
class sendLightUpdataThread : public LightPacingThread
{
    Q_OBJECT
public:
    static constexpr int Interval = 30;

    sendLightUpdataThread(lightDealMain* engine, QObject* parent = nullptr);

    lightDealMain* getEngine() const { return m_engine; }

signals:
    void sigDviceUpdateAllKeyColorSendKeyboardHid();

protected:
    int periodMs() const override { return Interval; }
    void emitTick() override { emit sigDviceUpdateAllKeyColorSendKeyboardHid(); }

private:
    lightDealMain* m_engine = nullptr;
};
