#pragma once

#include "core/platform/TextClipboard.h"

// The clipboard of the Qt application (GUI thread only).
class QtTextClipboard : public TextClipboard
{
public:
    void setText(const QString& text) override;

    static QtTextClipboard* instance();
};
