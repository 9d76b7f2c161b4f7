// The hidapi functions that the program calls, answered by the simulated bus.
// Linked into every test program in place of the real library.
#include "support/SimulatedHidBackend.h"

#include <hidapi/hidapi.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <thread>

using kbtest::SimClock;
using kbtest::SimulatedHidBackend;

namespace {
using Lock = std::unique_lock<std::mutex>;

// The buffer is zero-filled by calloc, which supplies the terminator, and is released with
// std::free in hid_free_enumeration.
wchar_t* wideCopy(const QString& text)
{
    const std::wstring w = text.toStdWString();
    auto* copy = static_cast<wchar_t*>(std::calloc(w.size() + 1, sizeof(wchar_t)));
    std::wmemcpy(copy, w.c_str(), w.size());
    return copy;
}

// 0 is a wildcard, as in hid_enumerate's filter.
bool matches(unsigned short wanted, unsigned short actual)
{
    return wanted == 0 || wanted == actual;
}

// Checks a handle before use; a call on a closed handle is counted, not served.
bool usable(SimulatedHidBackend& bus, hid_device* dev)
{
    // A closed or unknown handle is counted as misuse and served with nothing, so a test can check
    // that the program never used one.
    if (!bus.isLive(dev)) {
        ++bus.misuseCount;
        return false;
    }
    if (!dev->keyboard->plugged) {
        dev->error = L"simulated keyboard unplugged";
        return false;
    }
    return true;
}

// Reports are taken in order: a front report not yet due holds back those behind it. A report
// longer than the buffer is cut: 64 bytes into a 32-byte buffer copy 32 and the rest is lost.
int takeReady(hid_device* dev, unsigned char* data, size_t length)
{
    if (dev->input.empty() || dev->input.front().readyAt > SimClock::now())
        return 0;
    const QByteArray report = dev->input.front().report;
    dev->input.pop_front();
    const size_t n = std::min<size_t>(length, size_t(report.size()));
    std::memcpy(data, report.constData(), n);
    return int(n);
}

// Waits until a report is ready, the keyboard leaves, or the deadline passes.
// A signal handled meanwhile ends the wait with -1 and EINTR, as a blocking
// read of a real device does.
int readUntil(SimulatedHidBackend& bus, Lock& lock, hid_device* dev, unsigned char* data, size_t length,
              SimClock::time_point deadline, bool noDeadline)
{
    for (;;) {
        if (!usable(bus, dev))
            return -1;
        const int n = takeReady(dev, data, length);
        if (n > 0)
            return n;
        // The wait ends at the earlier of the deadline and the front report's ready time, so a
        // delayed answer wakes the reader with no notify: deadline in 100 ms, answer ready in 30
        // ms, wait 30 ms.
        auto wakeAt = noDeadline ? SimClock::time_point::max() : deadline;
        if (!dev->input.empty() && dev->input.front().readyAt < wakeAt)
            wakeAt = dev->input.front().readyAt;
        // The deadline is checked only after a take has been tried, so a timeout of 0 still
        // returns a report that is already ready.
        if (!noDeadline && SimClock::now() >= deadline)
            return 0;
        // A false result from the bus's wait is taken as an interruption by a signal.
        if (!bus.changed.wait_until(lock, wakeAt)) {
            dev->error = L"Interrupted system call";
            errno = EINTR;
            return -1;
        }
    }
}

// A write blocks for as long as the keyboard's wire takes (the delay is one
// of the keyboard's), without holding the bus, so that reads go on meanwhile.
// The delay is looked at again on every change of the bus: a stalled keyboard
// that recovers lets the write in flight through at once, as a test that ends
// a stall expects.
bool waitForWire(SimulatedHidBackend& bus, Lock& lock, hid_device* dev, int kbtest::SimKeyboardState::*delayUs)
{
    // The member pointer lets one function serve both the write delay and the return delay. The
    // delay is read again on each pass, so a test that sets 5000 µs and then 0 after 2 ms makes
    // the due time fall at `began` and the loop ends at once.
    const kbtest::SimKeyboardState& keyboard = *dev->keyboard;
    if (keyboard.*delayUs <= 0)
        return true;
    const auto began = SimClock::now();
    for (;;) {
        const auto due = began + std::chrono::microseconds(keyboard.*delayUs);
        if (SimClock::now() >= due)
            break;
        bus.changed.wait_until(lock, due);
    }
    // The wait released the lock, so the keyboard may have been unplugged or the handle closed
    // meanwhile; this checks again.
    return usable(bus, dev);
}
} // namespace

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void)
{
    auto& bus = SimulatedHidBackend::instance();
    Lock lock(bus.mutex);
    // Init and exit only count calls, so tests can check that they are paired.
    ++bus.initCount;
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_exit(void)
{
    auto& bus = SimulatedHidBackend::instance();
    Lock lock(bus.mutex);
    ++bus.exitCount;
    return 0;
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    auto& bus = SimulatedHidBackend::instance();
    Lock lock(bus.mutex);
    hid_device_info* first = nullptr;
    // `link` always points at the tail's next field, so the list keeps the bus's keyboard order.
    hid_device_info** link = &first;
    for (const auto& kb : bus.keyboards) {
        if (!kb->plugged || !matches(vendor_id, kb->setup.vendorId) || !matches(product_id, kb->setup.productId))
            continue;
        auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
        // Path and strings are heap copies that hid_free_enumeration releases one by one.
        info->path = strdup(kb->setup.path.toLatin1().constData());
        info->vendor_id = kb->setup.vendorId;
        info->product_id = kb->setup.productId;
        info->serial_number = wideCopy(QString::fromLatin1(kb->setup.serialNumber));
        info->manufacturer_string = wideCopy(kb->setup.manufacturer);
        info->product_string = wideCopy(kb->setup.product);
        info->interface_number = kb->setup.interfaceNumber;
        info->bus_type = HID_API_BUS_USB;
        *link = info;
        link = &info->next;
    }
    return first;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs)
{
    while (devs) {
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path)
{
    auto& bus = SimulatedHidBackend::instance();
    Lock lock(bus.mutex);
    // A null path is looked up as an empty one, so it finds no keyboard and fails like an unknown
    // path.
    const auto kb = bus.findPlugged(QString::fromLatin1(path ? path : ""));
    if (!kb || kb->openFails) {
        bus.globalError = L"simulated keyboard: no such device";
        return nullptr;
    }
    // allHandles owns every handle for the bus's life and hid_close never frees one, so a closed
    // handle's memory stays valid to be checked and counted as misuse.
    auto handle = std::make_unique<hid_device>();
    // Handle numbers start at 1 and are stored with each write, so a test can tell which handle
    // sent a report.
    handle->number = ++bus.nextHandleNumber;
    handle->keyboard = kb;
    hid_device* dev = handle.get();
    bus.allHandles.push_back(std::move(handle));
    bus.liveHandles.push_back(dev);
    kb->handles.push_back(dev);
    ++kb->openCount;
    return dev;
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock)
{
    auto& bus = SimulatedHidBackend::instance();
    Lock lock(bus.mutex);
    if (!usable(bus, dev))
        return -1;
    dev->nonBlocking = nonblock != 0;
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data, size_t length, int milliseconds)
{
    auto& bus = SimulatedHidBackend::instance();
    Lock lock(bus.mutex);
    // A negative time waits without a deadline; 0 returns at once when nothing is ready.
    const bool noDeadline = milliseconds < 0;
    const auto deadline = SimClock::now() + std::chrono::milliseconds(noDeadline ? 0 : milliseconds);
    return readUntil(bus, lock, dev, data, length, deadline, noDeadline);
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length)
{
    // The mode is read under its own lock, which is released before hid_read_timeout locks again.
    // A dead handle reads as blocking, and usable then counts the misuse and returns -1.
    bool nonBlocking = false;
    {
        auto& bus = SimulatedHidBackend::instance();
        Lock lock(bus.mutex);
        nonBlocking = bus.isLive(dev) && dev->nonBlocking;
    }
    return hid_read_timeout(dev, data, length, nonBlocking ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data, size_t length)
{
    auto& bus = SimulatedHidBackend::instance();
    Lock lock(bus.mutex);
    // The write delay is waited out with the lock released, before failWrites is checked; a write
    // that fails is counted but not recorded.
    if (!usable(bus, dev) || !waitForWire(bus, lock, dev, &kbtest::SimKeyboardState::writeDelayUs))
        return -1;
    auto& kb = *dev->keyboard;
    if (kb.failWrites) {
        ++kb.failedWrites;
        dev->error = L"simulated write failure";
        return -1;
    }
    const QByteArray report(reinterpret_cast<const char*>(data), int(length));
    // The timestamp is nanoseconds since SimClock's epoch.
    const qint64 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(SimClock::now().time_since_epoch()).count();
    kb.writes.push_back({report, ns, dev->number, std::this_thread::get_id()});
    // The observer runs with the bus locked, before the answer is made.
    if (bus.writeObserver)
        bus.writeObserver(kb, kb.writes.back());
    bus.answer(kb, dev, report);
    // Readers are woken only after answer has run, so a reader that wakes can find the reply.
    bus.changed.notify_all();
    // The return delay's result is ignored: the write is already recorded, so it reports the full
    // length even if the keyboard left during the delay.
    waitForWire(bus, lock, dev, &kbtest::SimKeyboardState::writeReturnDelayUs);
    return int(length);
}

HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device* dev)
{
    auto& bus = SimulatedHidBackend::instance();
    Lock lock(bus.mutex);
    // With no handle, the error from the last failed open is returned.
    if (!dev)
        return bus.globalError.c_str();
    if (!bus.isLive(dev))
        return L"simulated keyboard: handle not open";
    return dev->error.c_str();
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev)
{
    auto& bus = SimulatedHidBackend::instance();
    Lock lock(bus.mutex);
    if (!bus.isLive(dev)) {
        ++bus.misuseCount;
        return;
    }
    // The handle leaves both lists and its unread input is dropped. The notify wakes a read
    // blocked on it, which then fails its check and is counted as misuse.
    bus.liveHandles.erase(std::find(bus.liveHandles.begin(), bus.liveHandles.end(), dev));
    auto& handles = dev->keyboard->handles;
    handles.erase(std::find(handles.begin(), handles.end(), dev));
    dev->closed = true;
    dev->input.clear();
    bus.changed.notify_all();
}

} // extern "C"
