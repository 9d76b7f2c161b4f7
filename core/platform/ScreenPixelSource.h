#pragma once

#include <QColor>

// Reads the colour that the screen shows under the mouse cursor. The colour
// picker goes through this so that it can be driven without a real screen.
class ScreenPixelSource
{
public:
    virtual ~ScreenPixelSource() = default;

    // Stores the colour of the pixel under the cursor in colour and returns
    // true; returns false and leaves colour alone when the screen cannot be read.
    virtual bool pixelUnderCursor(QColor* colour) = 0;
};
