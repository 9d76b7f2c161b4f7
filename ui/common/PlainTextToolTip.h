#pragma once

#include <QString>

// Tool tips are drawn as rich text whenever their text looks like markup, so
// a text from a file, the keyboard or the user is given to a tool tip only
// through this: it then shows exactly its characters, and markup in it (an
// image of a local file, say) is never loaded.
namespace PlainTextToolTip {

// The tool tip that shows text as it stands; empty for an empty text, so
// that no tool tip appears.
QString of(const QString& text);

} // namespace PlainTextToolTip
