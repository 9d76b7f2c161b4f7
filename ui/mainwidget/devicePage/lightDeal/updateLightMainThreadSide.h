#pragma once

#include "LightPacingThread.h"

#include <atomic>

// Paces the side-light effect: one sigDviceUpdateAllKeyColorSide per period. The period follows the
// effect speed and is kept within 8 to 28 ms; a change takes effect from the
// next sleep.
class updateLightMainThreadSide : public LightPacingThread
{
    Q_OBJECT
public:
    static constexpr int MinInterval = 8;
    static constexpr int MaxInterval = 28;
    static constexpr int InitialInterval = 15;

    explicit updateLightMainThreadSide(QObject* parent = nullptr);

    void setInterval(int milliseconds);
    int getInterval() const { return interval.load(); }

signals:
    void sigDviceUpdateAllKeyColorSide();

protected:
    int periodMs() const override { return interval.load(); }
    void emitTick() override { emit sigDviceUpdateAllKeyColorSide(); }

private:
    std::atomic<int> interval{InitialInterval};
};
