#include "lightDealMain.h"

#include "ui/mainwidget/devicePage/sideLightButtonCustom.h"

#include <algorithm>

// The side cells and colours as the side-light effects see them.

int lightDealMain::sideCellCount() const
{
    // A layout may place more cells than the keyboard has side LEDs; the
    // extra cells get no record and no frame colour.
    return std::min<int>(sideLightButtons.size(), SideLedCount);
}

bool lightDealMain::sideCellIsValid(int k) const
{
    if (k < 0 || k >= sideCellCount())
        return false;
    const sideLightButtonCustom* cell = sideLightButtons.at(k);
    return cell && cell->getValidStatus() == 1;
}

QColor lightDealMain::sideColour1() const
{
    return QColor(sideEffect.ledModeR, sideEffect.ledModeG, sideEffect.ledModeB);
}

QColor lightDealMain::sideColour2() const
{
    return QColor(sideEffect.ledBgR, sideEffect.ledBgG, sideEffect.ledBgB);
}
