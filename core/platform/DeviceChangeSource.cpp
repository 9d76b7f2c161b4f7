/*
 * Builds and recognises the interface names that device-change announcements carry.
 */
#include "core/platform/DeviceChangeSource.h"

DeviceChangeSource::DeviceChangeSource(QObject* parent)
    : QObject(parent)
{
}

bool DeviceChangeSource::isKeyboardInterfaceName(const QString& name)
{
    // These are substring tests anywhere in the name, so the order of the ids does not matter.
    return name.contains(QLatin1String("0416"), Qt::CaseInsensitive)
        && (name.contains(QLatin1String("B23C"), Qt::CaseInsensitive)
            || name.contains(QLatin1String("C345"), Qt::CaseInsensitive));
}

QString DeviceChangeSource::interfaceName(int vendorId, int productId, int interfaceNumber, const QString& node)
{
    // The id is written in uppercase hex and padded to four digits, so 0x416 becomes 0416.
    auto hex4 = [](int id) { return QString::number(id, 16).toUpper().rightJustified(4, QLatin1Char('0')); };
    // Vendor 0x416, product 0xB23C, interface 2 and node n give VID_0416&PID_B23C&MI_02#n.
    return QStringLiteral("VID_%1&PID_%2&MI_%3#%4")
        .arg(hex4(vendorId), hex4(productId))
        .arg(interfaceNumber, 2, 10, QLatin1Char('0'))
        .arg(node);
}
