#pragma once

// hidapi keeps process-wide state and has no reference count: it is set up
// once for the whole process and released once when the process ends, so no
// link can release it under the others.
class HidApiLibrary
{
public:
    // Initialises hidapi on first success; later calls only report the outcome.
    // Thread-safe.
    static bool initialise();
    static bool isInitialised();
};
