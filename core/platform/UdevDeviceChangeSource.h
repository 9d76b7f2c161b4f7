#pragma once

#include "core/platform/DeviceChangeSource.h"

class QSocketNotifier;
struct udev;
struct udev_monitor;

// Device changes from udev: the hidraw nodes of the supported keyboards'
// interface 2, watched on the GUI thread.
class UdevDeviceChangeSource : public DeviceChangeSource
{
    Q_OBJECT
public:
    explicit UdevDeviceChangeSource(QObject* parent = nullptr);
    ~UdevDeviceChangeSource() override;

    bool start() override;

    // The interface name for one hidraw event, or an empty text when the event
    // is not about a supported keyboard's interface 2. The sysfs path alone
    // decides, since the parents' attributes are gone once a device is removed:
    // ".../1-2:1.2/0003:0416:B23C.0005/hidraw/hidraw3" is USB interface 2 of 0416:B23C.
    static QString keyboardNameForDevpath(const QString& devpath, const QString& node);

private:
    void onMonitorReadable();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};
