#pragma once

// The light engine's side of a key event: the reactive effects start their
// reaction at the key's place in the 6 x 22 light grid.
class KeyLightReaction
{
public:
    virtual ~KeyLightReaction() = default;

    virtual void reactToKeyPress(int row, int column) = 0;
};
