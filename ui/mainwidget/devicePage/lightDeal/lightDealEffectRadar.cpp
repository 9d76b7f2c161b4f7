/*
 * Runs the Radar key effect, mode 4. In full colour each record starts from the colour grid for
 * this key count, and every tick moves it one hue step of 12 in the configured direction. In
 * single colour the records start from a level table, and updateKeyLevels does all the stepping.
 */
#include "lightColorStep.h"
#include "LightColorTables.h"
#include "LightLevelTables.h"
#include "lightDealMain.h"

// Radar: a sweep that turns around the centre of the keyboard, clockwise
// (direction 0) or anticlockwise (direction 1).

namespace {

constexpr int kRadarLedType = 4;
constexpr int kHueStep = 12;
constexpr int kLitAlpha = 180;

} // namespace

void lightDealMain::initRadarKeyLight()
{
    const int direction = keyEffect.ledDirection;
    if (keyFullColor) {
        const LightKeyGrid& grid = radarGridFor(keyNum);
        for (int row = 0; row < GridRows; ++row) {
            for (int column = 0; column < GridColumns; ++column) {
                const QColor& c = grid[row][column];
                keyRecords[row][column] = KeyLightRecord{c.red(), c.green(), c.blue(), 255, 0, 0, 0};
            }
        }
        setKeyEffectMode(kRadarLedType);
        return;
    }

    const radarLevelTable& table = radarLevelTableFor(keyNum);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            int level = 0;
            int state = 1;
            // Directions other than 0 and 1 give every key level 0, rising, so all keys pulse
            // together. Direction 1 mirrors the table, using 255 - base.
            if (direction == 0 || direction == 1) {
                const int base = table.levels[row][column];
                level = direction == 0 ? base : 255 - base;
                // The left half starts on its way down.
                state = ((table.sideMask[column] >> row) & 1) ? 2 : 1;
            }
            setKeyLevelRecord(row, column, level, state);
        }
    }
    setKeyEffectMode(kRadarLedType);
}

void lightDealMain::updateRadarKeyLight()
{
    if (!keyFullColor) {
        updateKeyLevels();
        return;
    }
    const int direction = keyEffect.ledDirection;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord& rec = keyRecords[row][column];
            // stepHueByDirection leaves the colour unchanged for any direction other than 0 or 1,
            // so such a sweep stands still.
            const QColor next = stepHueByDirection(QColor(rec.r, rec.g, rec.b), direction, kHueStep);
            rec.r = next.red();
            rec.g = next.green();
            rec.b = next.blue();
            setKeyFrameColor(row, column, rec.r, rec.g, rec.b, kLitAlpha);
        }
    }
}
