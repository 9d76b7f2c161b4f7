#include "lightDealMain.h"

// Reactive: the pressed key lights up and fades back to colour 2, in full
// colour through the reaction colour cycle.

void lightDealMain::initReactiveKeyLight()
{
    fillKeyRecords(keyColour2());
    setKeyEffectMode(6);
}

void lightDealMain::updateReactiveKeyLight()
{
    stepReactionKeys(false);
}

void lightDealMain::reactReactiveKeyLight()
{
    startReactionKey(pressedRow, pressedColumn, true);
}
