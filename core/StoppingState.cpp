#include "core/StoppingState.h"

#include <atomic>

namespace {
// Read by the links' reader and writer threads.
std::atomic<bool> g_stopping{false};
} // namespace

bool StoppingState::isSet()
{
    return g_stopping.load();
}

void StoppingState::set()
{
    g_stopping.store(true);
}

void StoppingState::clear()
{
    g_stopping.store(false);
}
