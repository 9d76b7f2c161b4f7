#include "core/platform/UdevDeviceChangeSource.h"

#include <QDebug>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStringList>

#include <libudev.h>

namespace {
constexpr int kVendorId = 0x0416;
constexpr int kProductIds[] = {0xB23C, 0xC345};
constexpr int kKeyboardInterface = 2;

bool isKeyboardProduct(int productId)
{
    return std::find(std::begin(kProductIds), std::end(kProductIds), productId) != std::end(kProductIds);
}

QString textOf(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}
} // namespace

UdevDeviceChangeSource::UdevDeviceChangeSource(QObject* parent)
    : DeviceChangeSource(parent)
{
}

UdevDeviceChangeSource::~UdevDeviceChangeSource()
{
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

bool UdevDeviceChangeSource::start()
{
    if (m_notifier)
        return true;
    m_udev = udev_new();
    if (!m_udev)
        return false;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor || udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(m_monitor) < 0) {
        qDebug().noquote() << "---------- *** udev device monitor not available *** ----------";
        return false;
    }
    m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UdevDeviceChangeSource::onMonitorReadable);
    return true;
}

void UdevDeviceChangeSource::onMonitorReadable()
{
    udev_device* device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    const QString action = textOf(udev_device_get_action(device));
    const QString name =
        keyboardNameForDevpath(textOf(udev_device_get_devpath(device)), textOf(udev_device_get_devnode(device)));
    udev_device_unref(device);
    if (name.isEmpty())
        return;
    if (action == QLatin1String("add"))
        emit sigDeviceChange(true, name);
    else if (action == QLatin1String("remove"))
        emit sigDeviceChange(false, name);
}

QString UdevDeviceChangeSource::keyboardNameForDevpath(const QString& devpath, const QString& node)
{
    static const QRegularExpression hidDevice(QStringLiteral("^[0-9A-Fa-f]{4}:([0-9A-Fa-f]{4}):([0-9A-Fa-f]{4})\\.[0-9A-Fa-f]+$"));
    static const QRegularExpression usbInterface(QStringLiteral("^\\d+-[\\d.]+:\\d+\\.(\\d+)$"));
    const QStringList parts = devpath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 1; i < parts.size(); ++i) {
        const QRegularExpressionMatch hid = hidDevice.match(parts.at(i));
        if (!hid.hasMatch())
            continue;
        const QRegularExpressionMatch usb = usbInterface.match(parts.at(i - 1));
        if (!usb.hasMatch())
            return QString();
        const int vendorId = hid.captured(1).toInt(nullptr, 16);
        const int productId = hid.captured(2).toInt(nullptr, 16);
        const int interfaceNumber = usb.captured(1).toInt();
        if (vendorId != kVendorId || !isKeyboardProduct(productId) || interfaceNumber != kKeyboardInterface)
            return QString();
        return interfaceName(vendorId, productId, interfaceNumber, node);
    }
    return QString();
}
