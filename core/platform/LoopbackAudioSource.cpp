/*
 * Makes the loopback source in force: a test's factory when one is set, else a
 * PulseLoopbackSource; setFactory replaces that factory, which create reads on each call.
 */
#include "core/platform/LoopbackAudioSource.h"

#include "core/platform/PulseLoopbackSource.h"

namespace {
LoopbackAudioSource::Factory& currentFactory()
{
    // Built on first use, so create and setFactory see it whatever order static objects are made
    // in.
    static LoopbackAudioSource::Factory factory;
    return factory;
}
} // namespace

std::unique_ptr<LoopbackAudioSource> LoopbackAudioSource::create()
{
    const Factory& factory = currentFactory();
    if (factory)
        return factory();
    return std::make_unique<PulseLoopbackSource>();
}

void LoopbackAudioSource::setFactory(Factory factory)
{
    currentFactory() = std::move(factory);
}
