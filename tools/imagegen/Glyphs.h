#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

// The generator's drawings. A glyph is a one-colour line drawing (the icon of
// a button, drawn once grey for "Def" and once red for "Sel"); an artwork is a
// complete picture with its own colours.
namespace glyphs {

using Glyph = void (*)(QPainter&, const QRectF&, const QColor&);
using Artwork = void (*)(QPainter&, const QRectF&);

// Key functions of the device page.
void resetDefault(QPainter&, const QRectF&, const QColor&);
void macro(QPainter&, const QRectF&, const QColor&);
void remapKey(QPainter&, const QRectF&, const QColor&);
void mouse(QPainter&, const QRectF&, const QColor&);
void text(QPainter&, const QRectF&, const QColor&);
void disable(QPainter&, const QRectF&, const QColor&);
void multimedia(QPainter&, const QRectF&, const QColor&);
void combinationKey(QPainter&, const QRectF&, const QColor&);
void openApp(QPainter&, const QRectF&, const QColor&);
void shortcuts(QPainter&, const QRectF&, const QColor&);
void switchProfile(QPainter&, const QRectF&, const QColor&);

// Light effects.
void effectStatic(QPainter&, const QRectF&, const QColor&);
void effectNeon(QPainter&, const QRectF&, const QColor&);
void effectBreath(QPainter&, const QRectF&, const QColor&);
void effectWave(QPainter&, const QRectF&, const QColor&);
void effectTwinkle(QPainter&, const QRectF&, const QColor&);
void effectSnake(QPainter&, const QRectF&, const QColor&);
void effectRadar(QPainter&, const QRectF&, const QColor&);
void effectAurora(QPainter&, const QRectF&, const QColor&);
void effectRipple(QPainter&, const QRectF&, const QColor&);
void effectSpeedRespond(QPainter&, const QRectF&, const QColor&);
void effectReactive(QPainter&, const QRectF&, const QColor&);
void effectCustom(QPainter&, const QRectF&, const QColor&);
void effectCross(QPainter&, const QRectF&, const QColor&);
void effectMusicalRhythm(QPainter&, const QRectF&, const QColor&);
void effectAutoRipple(QPainter&, const QRectF&, const QColor&);
void effectStriation(QPainter&, const QRectF&, const QColor&);
void effectFireworks(QPainter&, const QRectF&, const QColor&);
void effectCollision(QPainter&, const QRectF&, const QColor&);
void power(QPainter&, const QRectF&, const QColor&);

// Window buttons.
void gear(QPainter&, const QRectF&, const QColor&);
void minimise(QPainter&, const QRectF&, const QColor&);
void maximise(QPainter&, const QRectF&, const QColor&);
void restore(QPainter&, const QRectF&, const QColor&);
void closeCross(QPainter&, const QRectF&, const QColor&);

// Form controls.
void checkBoxOff(QPainter&, const QRectF&, const QColor&);
void checkBoxOn(QPainter&, const QRectF&, const QColor&);
void chevronDown(QPainter&, const QRectF&, const QColor&);
void chevronUp(QPainter&, const QRectF&, const QColor&);

// Home page link tiles.
void shoppingCart(QPainter&, const QRectF&, const QColor&);
void shoppingBag(QPainter&, const QRectF&, const QColor&);
void speechBubbles(QPainter&, const QRectF&, const QColor&);
void megaphone(QPainter&, const QRectF&, const QColor&);

// Complete pictures.
void logoMark(QPainter&, const QRectF&);       // the program's logo on transparent
void logoTile(QPainter&, const QRectF&);       // the logo on a dark tile (tray)
void noConnection(QPainter&, const QRectF&);   // unplugged keyboard cable
// A tile of the home page's link column: `glyph` in red on a dark card.
void linkTile(QPainter&, const QRectF&, Glyph glyph);
void logoLinkTile(QPainter&, const QRectF&);
// A square code-like pattern (black modules on white), stable for a seed.
void codePattern(QPainter&, const QRectF&, quint32 seed);

} // namespace glyphs
