#pragma once

#include <QString>

// The system clipboard as the text key function uses it: the text typed by a
// key is put on the clipboard and pasted with the keyboard's own Ctrl+V.
class TextClipboard
{
public:
    virtual ~TextClipboard() = default;

    // Replaces the clipboard's text (the clipboard, not the X selection).
    virtual void setText(const QString& text) = 0;
};
