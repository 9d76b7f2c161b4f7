/*
 * Each next() advances the 32-bit state, which is set by the constructor or by seed(), and returns
 * bits 16 to 30 of the new state.
 */
#include "ClassicRandom.h"

ClassicRandom::ClassicRandom(uint32_t seedValue)
    : m_state(seedValue)
{
}

void ClassicRandom::seed(uint32_t value)
{
    m_state = value;
}

int ClassicRandom::next()
{
    m_state = m_state * 214013u + 2531011u; // wraps modulo 2^32
    return int((m_state >> 16) & 0x7FFF);
}
