#pragma once

#include <QColor>

#include <algorithm>

// The alpha each side-light effect gives a cell of the side frame. The drawn
// side cells show it; the keyboard never receives it.
namespace SideLightAlpha {

constexpr int Lit = 250;
constexpr int OverColour2 = 180;
constexpr int FadeCap = 200;

// A fading cell over nothing shows as strongly as it is lit, up to the cap.
inline int fading(int intensity)
{
    return std::min(intensity, FadeCap);
}

inline int staticLight(bool colour1Black)
{
    return colour1Black ? 0 : Lit;
}

inline int neon(bool fullColour, bool colour2Black, int intensity)
{
    if (fullColour)
        return Lit;
    return colour2Black ? fading(intensity) : OverColour2;
}

inline int breath(bool colour2Black, const QColor& shown, int intensity)
{
    const bool shownBlack = shown.red() == 0 && shown.green() == 0 && shown.blue() == 0;
    if (colour2Black && shownBlack)
        return 0;
    return fading(intensity);
}

inline int wave(bool fullColour, bool colour2Black, int intensity)
{
    if (fullColour)
        return Lit;
    return colour2Black ? fading(intensity) : Lit;
}

} // namespace SideLightAlpha
