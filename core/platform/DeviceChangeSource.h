#pragma once

#include <QObject>
#include <QString>

// Announces that a supported keyboard's interface 2 arrived or left, once per
// plug. The name names the interface; it always passes isKeyboardInterfaceName.
class DeviceChangeSource : public QObject
{
    Q_OBJECT
public:
    explicit DeviceChangeSource(QObject* parent = nullptr);

    // Starts watching; false when the system cannot tell about device changes.
    virtual bool start() = 0;

    // The test the receiver applies to a name: it holds the vendor id "0416"
    // and the product id "B23C" or "C345", in any case.
    static bool isKeyboardInterfaceName(const QString& name);
    // The name of a keyboard interface, in the form the receiver expects.
    static QString interfaceName(int vendorId, int productId, int interfaceNumber, const QString& node);

signals:
    void sigDeviceChange(bool isArrival, QString name);
};
