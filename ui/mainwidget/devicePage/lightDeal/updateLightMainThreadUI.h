#pragma once

#include "LightPacingThread.h"

// Paces the painting of the drawn keyboard: one sigDviceUpdateAllKeyColorUI
// every 30 ms.
class updateLightMainThreadUI : public LightPacingThread
{
    Q_OBJECT
public:
    static constexpr int Interval = 30;

    explicit updateLightMainThreadUI(QObject* parent = nullptr);

signals:
    void sigDviceUpdateAllKeyColorUI();

protected:
    int periodMs() const override { return Interval; }
    void emitTick() override { emit sigDviceUpdateAllKeyColorUI(); }
};
