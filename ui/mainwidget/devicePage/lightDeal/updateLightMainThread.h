#pragma once

#include "LightPacingThread.h"

#include <atomic>

// Paces the key effect: one sigDviceUpdateAllKeyColor per period. The period follows the
// effect speed and is kept within 8 to 28 ms; a change takes effect from the
// next sleep.
class updateLightMainThread : public LightPacingThread
{
    Q_OBJECT
public:
    static constexpr int MinInterval = 8;
    static constexpr int MaxInterval = 28;
    static constexpr int InitialInterval = 15;

    explicit updateLightMainThread(QObject* parent = nullptr);

    void setInterval(int milliseconds);
    int getInterval() const { return interval.load(); }

signals:
    void sigDviceUpdateAllKeyColor();

protected:
    int periodMs() const override { return interval.load(); }
    void emitTick() override { emit sigDviceUpdateAllKeyColor(); }

private:
    std::atomic<int> interval{InitialInterval};
};
