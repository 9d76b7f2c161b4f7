#pragma once

#include <QImage>
#include <QSize>

class KeyboardLayout;

// Paints a model's keyboard picture from its layout file, so the keys of the
// picture lie exactly under the key cells the program lays over it.
namespace keyboardpicture {

QImage paint(const KeyboardLayout& layout, const QSize& size);

} // namespace keyboardpicture
