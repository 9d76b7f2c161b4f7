/*
 * Test-facing control of the simulated bus: it plugs keyboards with filled-in defaults, lists and
 * unplugs them, and reads the process-wide call counters. Each call takes the backend mutex and
 * then changes the shared keyboard list or counters. Each keyboard comes back as a SimKeyboard
 * that shares the state with the bus.
 */
#include "support/SimulatedKeyboards.h"

namespace kbtest {

namespace {
using Lock = std::lock_guard<std::mutex>;
SimulatedHidBackend& bus()
{
    return SimulatedHidBackend::instance();
}

// Every key effect of the device list's models, then the marker, speed 4 and brightness 5.
const QByteArray kLightCapabilities("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0e\x0f\x10\x14"
                                    "\xa5\x04\x05", 20);
// The explicit lengths keep the leading zero bytes; without them QByteArray would stop at the
// first zero and both lists would be empty.
const QByteArray kSideLightCapabilities("\x00\x01\x02\x03\x04\xa5\x04\x05", 8);
} // namespace

SimulatedKeyboards::SimulatedKeyboards()
{
    // Clears whatever an earlier test left plugged.
    unplugAll();
}

SimulatedKeyboards::~SimulatedKeyboards()
{
    unplugAll();
}

SimKeyboard SimulatedKeyboards::plug(const SimKeyboardSetup& setup)
{
    Lock lock(bus().mutex);
    auto state = std::make_shared<SimKeyboardState>();
    // Numbers count up from 1 for the whole process, and unplugAll does not reset them, so default
    // paths and serials never repeat.
    state->number = ++bus().nextKeyboardNumber;
    state->setup = setup;
    if (state->setup.path.isEmpty())
        state->setup.path = QStringLiteral("sim/hidraw%1").arg(state->number);
    if (state->setup.serialNumber.isEmpty())
        state->setup.serialNumber = QByteArray::number(state->number, 16).rightJustified(32, '0');
    state->lightCapabilities = kLightCapabilities;
    state->sideLightCapabilities = kSideLightCapabilities;
    bus().keyboards.push_back(state);
    // The SimKeyboard keeps its shared state alive after the keyboard is unplugged.
    return SimKeyboard(state);
}

SimKeyboard SimulatedKeyboards::plugModel(const QString& model)
{
    SimKeyboardSetup setup;
    setup.model = model;
    return plug(setup);
}

QList<SimKeyboard> SimulatedKeyboards::keyboards() const
{
    Lock lock(bus().mutex);
    QList<SimKeyboard> result;
    for (const auto& kb : bus().keyboards)
        if (kb->plugged)
            result.append(SimKeyboard(kb));
    return result;
}

void SimulatedKeyboards::unplugAll()
{
    Lock lock(bus().mutex);
    // The flag is cleared before the list is dropped, so SimKeyboard objects still holding the
    // state see it as unplugged, and findPlugged no longer matches it.
    for (const auto& kb : bus().keyboards)
        kb->plugged = false;
    bus().keyboards.clear();
    // Wakes blocked reads so they notice the unplug.
    bus().changed.notify_all();
}

int SimulatedKeyboards::initCount()
{
    Lock lock(bus().mutex);
    return bus().initCount;
}

int SimulatedKeyboards::exitCount()
{
    Lock lock(bus().mutex);
    return bus().exitCount;
}

int SimulatedKeyboards::misuseCount()
{
    Lock lock(bus().mutex);
    return bus().misuseCount;
}

void SimulatedKeyboards::resetMisuseCount()
{
    Lock lock(bus().mutex);
    bus().misuseCount = 0;
}

QByteArray SimulatedKeyboards::inputReport(unsigned char command, const QByteArray& fieldsFromByte6,
                                           unsigned char lengthByte)
{
    // A public wrapper around the backend layout, so tests can build reports for injection.
    return SimulatedHidBackend::inputReport(command, fieldsFromByte6, lengthByte);
}

} // namespace kbtest
