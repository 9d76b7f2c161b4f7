#pragma once

#include <cstdint>

// A small pseudo-random sequence of its own (the classic C runtime's linear
// congruential generator, results 0 to 32767), so that an effect can replay
// the same draws on every platform without reseeding the process-wide rand().
class ClassicRandom
{
public:
    explicit ClassicRandom(uint32_t seed = 1);

    void seed(uint32_t value);
    // The next draw, 0 to 32767.
    int next();

private:
    uint32_t m_state;
};
