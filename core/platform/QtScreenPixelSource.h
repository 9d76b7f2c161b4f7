#pragma once

#include "core/platform/ScreenPixelSource.h"

// The screen pixel read through the Qt screen of the cursor position.
class QtScreenPixelSource : public ScreenPixelSource
{
public:
    bool pixelUnderCursor(QColor* colour) override;

    // The one instance the widgets use unless they are given another source.
    static QtScreenPixelSource* instance();
};
