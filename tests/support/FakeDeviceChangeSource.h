#pragma once

#include "core/platform/DeviceChangeSource.h"
#include "support/SimKeyboard.h"

namespace kbtest {

// A device-change source that tests drive by hand, announcing the simulated
// keyboards the way the udev source announces real ones.
//
//   kbtest::FakeDeviceChangeSource changes;
//   SimKeyboard kb = sim.plug();
//   changes.arrive(kb);
//   kb.unplug();
//   changes.leave(kb);
class FakeDeviceChangeSource : public DeviceChangeSource
{
    Q_OBJECT
public:
    explicit FakeDeviceChangeSource(QObject* parent = nullptr);

    bool start() override;
    bool isStarted() const { return m_started; }
    // start() then reports failure.
    void setUnavailable(bool unavailable) { m_unavailable = unavailable; }

    // Announces a simulated keyboard (only its interface 2, as the real source does).
    void arrive(const SimKeyboard& keyboard);
    void leave(const SimKeyboard& keyboard);
    // Announces any name as it stands.
    void announce(bool isArrival, const QString& name);

private:
    void announceKeyboard(bool isArrival, const SimKeyboard& keyboard);

    bool m_started = false;
    bool m_unavailable = false;
};

} // namespace kbtest
