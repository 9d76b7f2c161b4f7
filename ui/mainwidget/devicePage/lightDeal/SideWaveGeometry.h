#pragma once

#include <QColor>
#include <QString>

// Start levels of the single-colour side Wave, one per valid side LED in
// layout order. Each model's table ramps along its own rim: down the front
// edge (14 LEDs), or up one side and down the other (14 and 16 LEDs).
extern const int sideWaveLevels14[14];
extern const int sideWaveLevels15[15];
extern const int sideWaveLevels16[16];

// What the side Wave knows of one model's rim: the start levels and the
// full-colour palette, both indexed by the count of valid side LEDs met so
// far. Models without a rim of their own get neither.
struct SideWaveGeometry
{
    const int* levels = nullptr;
    int levelCount = 0;
    const QColor* colours = nullptr;
    int colourCount = 0;

    // The model whose rim this is.
    static SideWaveGeometry forModel(const QString& model);

    // The start level of the valid LED v for direction 0 (as listed) or 1
    // (inverted). 0 for any other direction, for a model without a rim and
    // for an LED past the end of the table, so a layout with more valid
    // LEDs than the table never reads beyond it.
    int startLevel(int v, int direction) const;
    // The full-colour start of the valid LED v; black past the palette's end
    // or without one.
    QColor startColour(int v) const;
};
