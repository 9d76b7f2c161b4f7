#include "lightDealMain.h"

// Cross: the pressed key's whole column and whole row light up and fade back
// to colour 2, like Reactive.

void lightDealMain::initCrossKeyLight()
{
    fillKeyRecords(keyColour2());
    setKeyEffectMode(11);
}

void lightDealMain::updateCrossKeyLight()
{
    stepReactionKeys(true);
}

void lightDealMain::reactCrossKeyLight()
{
    for (int row = 0; row < GridRows; ++row)
        startReactionKey(row, pressedColumn, false);
    for (int column = 0; column < GridColumns; ++column)
        startReactionKey(pressedRow, column, false);
}
