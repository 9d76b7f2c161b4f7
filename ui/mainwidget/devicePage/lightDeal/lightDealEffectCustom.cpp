#include "lightDealMain.h"

#include "ui/mainwidget/devicePage/keyboardButCustom.h"

// Custom: every key keeps the colour painted on its cell of the drawn keyboard.

namespace {
constexpr int kCustomLedType = 10;
constexpr int kLitAlpha = 180;
} // namespace

void lightDealMain::initCustomKeyLight()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            // A cell gone with its drawn keyboard has no colour to give: dark.
            QColor colour(0, 0, 0);
            if (keyboardButCustom* cell = keyButtons[row][column])
                colour = cell->getLightColor();
            keyRecords[row][column] = KeyLightRecord{colour.red(), colour.green(), colour.blue(), 255, 0, 0, 0};
        }
    }
    setKeyEffectMode(kCustomLedType);
}

void lightDealMain::updateCustomKeyLight()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const KeyLightRecord& rec = keyRecords[row][column];
            const bool black = rec.r == 0 && rec.g == 0 && rec.b == 0;
            setKeyFrameColor(row, column, rec.r, rec.g, rec.b, black ? 0 : kLitAlpha);
        }
    }
}
