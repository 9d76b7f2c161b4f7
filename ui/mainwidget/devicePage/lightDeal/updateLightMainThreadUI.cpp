/*
 * Only constructs the painting pacer; its fixed 30 ms period comes from the header.
 */
#include "updateLightMainThreadUI.h"

updateLightMainThreadUI::updateLightMainThreadUI(QObject* parent)
    : LightPacingThread(parent)
{
}
