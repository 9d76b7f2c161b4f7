#pragma once

// The fade of a key that rises, then falls, then rests (states 1, 2, 0): the
// state that follows one whose limit has been reached.
inline int nextFadeState(int state)
{
    const int next = state + 1;
    return next >= 3 ? 0 : next;
}
