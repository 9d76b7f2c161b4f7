#include "lightDealMain.h"

#include "LightColorTables.h"
#include "lightColorStep.h"

#include <QDebug>

#include <algorithm>

// Speed Respond: every key event lights a bar of whole rows, from the bottom
// up (even direction) or from the top down (odd). Events that follow one
// another quickly lengthen the bar; without events it drains, last row first.

namespace {

constexpr int kMaxLitRows = 6;
constexpr int kDrainAmount = 25;
constexpr int kLengthenAbove = 120;

} // namespace

int lightDealMain::speedRespondGridRow(int litRow) const
{
    return keyDirectionOdd() ? litRow : GridRows - 1 - litRow;
}

void lightDealMain::initSpeedRespondKeyLight()
{
    fillKeyRecords(keyFullColor ? QColor(0, 0, 0) : keyColour1());
    speedRespondRowCount = 0;
    setKeyEffectMode(12);
}

void lightDealMain::raiseSpeedRespondRows()
{
    if (speedRespondRowCount == 0) {
        speedRespondRowCount = 1;
    } else {
        const int lastRow = speedRespondGridRow(speedRespondRowCount - 1);
        if (keyRecords[lastRow][0].intensity > kLengthenAbove)
            speedRespondRowCount = std::min(speedRespondRowCount + 1, kMaxLitRows);
    }
    for (int i = 0; i < speedRespondRowCount; ++i) {
        const int row = speedRespondGridRow(i);
        const int level = 255 - 20 * i;
        for (KeyLightRecord& record : keyRecords[row]) {
            if (keyFullColor) {
                const QColor& colour = speedRespondColorTable[i];
                record.r = colour.red();
                record.g = colour.green();
                record.b = colour.blue();
            }
            record.intensity = level;
            record.state = 2;
        }
        qDebug().noquote().nospace() << "------------------***responesRowCnt:" << speedRespondRowCount
                                     << "  temp:" << row << "  colorAlpha:" << level;
    }
}

void lightDealMain::updateSpeedRespondKeyLight()
{
    const int fadingRow = speedRespondRowCount > 0 ? speedRespondGridRow(speedRespondRowCount - 1) : -1;
    bool rowEmptied = false;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord record = keyRecords[row][column];
            // The transparency follows the level the key had before this tick.
            const int shownIntensity = record.intensity;
            if (row == fadingRow && stepIntensity(&record.intensity, kDrainAmount, 2) != 0) {
                record.state = 0;
                rowEmptied = true;
            }
            keyRecords[row][column] = record;
            showReactingKey(row, column, shownIntensity);
        }
    }
    if (rowEmptied)
        --speedRespondRowCount;
}
