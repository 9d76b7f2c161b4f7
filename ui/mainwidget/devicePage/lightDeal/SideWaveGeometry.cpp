/*
 * Chooses, by model name, the side-Wave level table and full-colour palette for a model's rim, and
 * reads both with bounds checks, so callers can index by valid-LED count without knowing either
 * table's length.
 */
#include "SideWaveGeometry.h"

#include "LightColorTables.h"

#include <iterator>

const int sideWaveLevels14[14] = {245, 225, 205, 185, 165, 145, 120, 100, 80, 60, 45, 30, 20, 10};
const int sideWaveLevels15[15] = {10, 45, 80, 120, 165, 205, 245, 245, 205, 165, 120, 80, 45, 10, 0};
const int sideWaveLevels16[16] = {10, 45, 80, 115, 150, 185, 215, 245, 245, 215, 185, 150, 115, 80, 45, 10};

namespace {

// Takes both counts from the array types, so a count can never differ from the length of the array
// it describes.
template <std::size_t L, std::size_t C>
SideWaveGeometry rim(const int (&levels)[L], const QColor (&colours)[C])
{
    SideWaveGeometry g;
    g.levels = levels;
    g.levelCount = int(L);
    g.colours = colours;
    g.colourCount = int(C);
    return g;
}

} // namespace

SideWaveGeometry SideWaveGeometry::forModel(const QString& model)
{
    if (model == QLatin1String("Board13RGB"))
        return rim(sideWaveLevels14, sideWaveColorTable);
    if (model == QLatin1String("Board14RGB") || model == QLatin1String("Board03UKRGB"))
        return rim(sideWaveLevels15, sideWaveMirrorTable14);
    if (model == QLatin1String("Board16RGB") || model == QLatin1String("Board16UKRGB"))
        return rim(sideWaveLevels16, sideWaveMirrorTable16);
    // Unlisted models keep null tables and zero counts, so both readers return their fallback
    // before any pointer is read.
    return SideWaveGeometry();
}

int SideWaveGeometry::startLevel(int v, int direction) const
{
    if (v < 0 || v >= levelCount)
        return 0;
    if (direction == 0)
        return levels[v];
    // Inverts the ramp: the 14-level table's first entry, 245, starts at 10.
    if (direction == 1)
        return 255 - levels[v];
    return 0;
}

QColor SideWaveGeometry::startColour(int v) const
{
    if (v < 0 || v >= colourCount)
        return QColor(0, 0, 0);
    return colours[v];
}
