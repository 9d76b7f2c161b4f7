/*
 * Each tick fades or cycles every key record and shows it, then on each due sweep step moves every
 * row's light on by one place. Each row's position counts down from its value in
 * striationStartPositions, and a key is lit only once the count is within the grid columns, so a
 * higher start value makes a row begin later.
 */
#include "lightDealMain.h"

#include "LightColorTables.h"
#include "lightColorStep.h"

#include <algorithm>

// Striation: a light runs along every key row, each row starting ten steps
// after the one above, so that the lights form diagonal stripes.

void lightDealMain::initStriationKeyLight()
{
    startSweepEffect();
    // The positions are copied, so every init restarts the stripes with the same stagger.
    std::copy(std::begin(striationStartPositions), std::end(striationStartPositions), std::begin(striationPositions));
    sweepCounter = 0;
    setKeyEffectMode(15);
}

void lightDealMain::updateStriationKeyLight()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord record = keyRecords[row][column];
            if (keyFullColor)
                stepReactionCycle(record, 40);
            else if (stepIntensity(&record.intensity, 7, uchar(record.state)) != 0)
                record.state = 0;
            keyRecords[row][column] = record;
            showReactingKey(row, column);
        }
    }
    if (sweepStepDue())
        advanceStriation();
}

void lightDealMain::advanceStriation()
{
    const bool leftwards = keyDirectionOdd();
    for (int row = 0; row < GridRows; ++row) {
        uint8_t& position = striationPositions[row];
        --position;
        // A count above the last column is the row's remaining delay, during which nothing is lit.
        if (position <= GridColumns - 1) {
            // The count falls, so an odd direction moves the light leftwards; otherwise the column
            // is mirrored and the light moves rightwards.
            const int column = leftwards ? position : GridColumns - 1 - position;
            KeyLightRecord& record = keyRecords[row][column];
            if (keyFullColor) {
                const QColor& first = reactiveColorTable[9];
                record = KeyLightRecord{first.red(), first.green(), first.blue(), 0, 1, 9, 0};
            } else {
                record.intensity = 255;
                record.state = 2;
            }
            // Back at GridColumns, the next step lights the far end again with no delay.
            if (position == 0)
                position = GridColumns;
        }
    }
}
