/*
 * Drives sigDeviceChange by hand: start() succeeds unless marked unavailable, arrive and leave
 * pass a simulated keyboard through announceKeyboard, and announce emits any name unchanged.
 */
#include "support/FakeDeviceChangeSource.h"

namespace kbtest {

FakeDeviceChangeSource::FakeDeviceChangeSource(QObject* parent)
    : DeviceChangeSource(parent)
{
}

bool FakeDeviceChangeSource::start()
{
    m_started = !m_unavailable;
    return m_started;
}

void FakeDeviceChangeSource::arrive(const SimKeyboard& keyboard)
{
    announceKeyboard(true, keyboard);
}

void FakeDeviceChangeSource::leave(const SimKeyboard& keyboard)
{
    announceKeyboard(false, keyboard);
}

void FakeDeviceChangeSource::announce(bool isArrival, const QString& name)
{
    emit sigDeviceChange(isArrival, name);
}

void FakeDeviceChangeSource::announceKeyboard(bool isArrival, const SimKeyboard& keyboard)
{
    // Only interface 2 is announced; any other interface of the keyboard emits nothing.
    if (keyboard.interfaceNumber() != 2)
        return;
    emit sigDeviceChange(isArrival, interfaceName(keyboard.vendorId(), keyboard.productId(),
                                                  keyboard.interfaceNumber(), keyboard.path()));
}

} // namespace kbtest
