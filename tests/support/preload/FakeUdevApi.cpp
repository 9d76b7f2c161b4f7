// The udev monitor calls of the program, answered by FakeUdevMonitor. Devices
// that are not ours (none are made while this library is preloaded, but the
// calls are forwarded anyway) go to the real libudev.
#include "support/preload/FakeUdevMonitor.h"

#include <dlfcn.h>
#include <libudev.h>

#include <algorithm>
#include <mutex>
#include <vector>

using kbtest::FakeUdevMonitor;

namespace {
// Distinct addresses the program only hands back to us.
char fakeMonitorTag;
struct FakeDevice
{
    FakeUdevMonitor::Event event;
};

udev_monitor* fakeMonitor()
{
    return reinterpret_cast<udev_monitor*>(&fakeMonitorTag);
}

template <typename Fn>
Fn realFunction(const char* name)
{
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

// Devices handed out and not yet released; only ever a handful.
std::mutex fakeDevicesMutex;
std::vector<FakeDevice*> fakeDevices;

FakeDevice* asFake(udev_device* device)
{
    std::lock_guard<std::mutex> lock(fakeDevicesMutex);
    for (FakeDevice* fake : fakeDevices)
        if (reinterpret_cast<udev_device*>(fake) == device)
            return fake;
    return nullptr;
}
} // namespace

extern "C" {

udev_monitor* udev_monitor_new_from_netlink(udev*, const char*)
{
    return fakeMonitor();
}

int udev_monitor_filter_add_match_subsystem_devtype(udev_monitor*, const char*, const char*)
{
    return 0;
}

int udev_monitor_enable_receiving(udev_monitor*)
{
    return 0;
}

int udev_monitor_get_fd(udev_monitor*)
{
    return FakeUdevMonitor::instance().readFd();
}

udev_monitor* udev_monitor_unref(udev_monitor*)
{
    return nullptr;
}

udev_device* udev_monitor_receive_device(udev_monitor*)
{
    FakeUdevMonitor::Event event;
    if (!FakeUdevMonitor::instance().take(event))
        return nullptr;
    auto* fake = new FakeDevice{event};
    std::lock_guard<std::mutex> lock(fakeDevicesMutex);
    fakeDevices.push_back(fake);
    return reinterpret_cast<udev_device*>(fake);
}

const char* udev_device_get_action(udev_device* device)
{
    if (FakeDevice* fake = asFake(device))
        return fake->event.action.constData();
    return realFunction<const char* (*)(udev_device*)>("udev_device_get_action")(device);
}

const char* udev_device_get_devpath(udev_device* device)
{
    if (FakeDevice* fake = asFake(device))
        return fake->event.devpath.constData();
    return realFunction<const char* (*)(udev_device*)>("udev_device_get_devpath")(device);
}

const char* udev_device_get_devnode(udev_device* device)
{
    if (FakeDevice* fake = asFake(device))
        return fake->event.devnode.constData();
    return realFunction<const char* (*)(udev_device*)>("udev_device_get_devnode")(device);
}

udev_device* udev_device_unref(udev_device* device)
{
    if (FakeDevice* fake = asFake(device)) {
        std::lock_guard<std::mutex> lock(fakeDevicesMutex);
        fakeDevices.erase(std::find(fakeDevices.begin(), fakeDevices.end(), fake));
        delete fake;
        return nullptr;
    }
    return realFunction<udev_device* (*)(udev_device*)>("udev_device_unref")(device);
}

} // extern "C"
