/*
 * Guards hidapi's one-time setup with a mutex, so concurrent first calls run hid_init only once.
 */
#include "core/HidApiLibrary.h"

#include <hidapi/hidapi.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {
std::mutex g_mutex;
std::atomic<bool> g_initialised{false};

void releaseAtExit()
{
    hid_exit();
}
} // namespace

bool HidApiLibrary::initialise()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_initialised.load())
        return true;
    if (hid_init() != 0)
        return false;
    // Registered only after hid_init succeeds, so hid_exit runs at exit only for a library that
    // was set up.
    std::atexit(releaseAtExit);
    g_initialised.store(true);
    return true;
}

bool HidApiLibrary::isInitialised()
{
    return g_initialised.load();
}
