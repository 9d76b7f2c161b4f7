#pragma once

#include <QPainter>
#include <QRectF>

namespace keyboardart {

// A full-size keyboard (108 keys: main block, navigation block, number pad and
// four media keys) seen from above, with a red under-glow, fitted into `target`.
void fullSizeKeyboard(QPainter& painter, const QRectF& target);

// Number of keys fullSizeKeyboard draws.
int fullSizeKeyCount();

} // namespace keyboardart
