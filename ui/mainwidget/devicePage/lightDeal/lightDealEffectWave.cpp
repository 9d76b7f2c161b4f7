#include "lightColorStep.h"
#include "LightColorTables.h"
#include "LightLevelTables.h"
#include "lightDealMain.h"

// Wave: a band of colour (full colour) or of light (single colour) that runs
// right, left, up, down, out from the centre or in towards it.

namespace {

constexpr int kWaveLedType = 2;
constexpr uchar kHueStep = 9;
constexpr int kLitAlpha = 180;

enum WaveDirection { Right = 0, Left = 1, Up = 2, Down = 3, Dispersion = 4, Gather = 5 };

// Up and down colour a whole row alike: the reference ramp of the spectrum
// grid, three columns further along for each row towards the top.
QColor rowColourForVerticalWave(int keyNum, int row)
{
    return waveSpectrumColorFor(keyNum, 1, (5 - row) * 3);
}

QColor fullColourWaveStart(int keyNum, int direction, int row, int column)
{
    switch (direction) {
    case Right:
    case Left:
        return waveSpectrumColorFor(keyNum, row, column);
    case Up:
    case Down:
        return rowColourForVerticalWave(keyNum, row);
    case Dispersion:
    case Gather:
        return waveCentreGridFor(keyNum)[row][column];
    default:
        return QColor(0, 0, 0);
    }
}

bool rowBit(int mask, int row)
{
    return (mask >> row) & 1;
}

} // namespace

void lightDealMain::initWaveKeyLight()
{
    const int direction = keyEffect.ledDirection;
    if (keyFullColor) {
        for (int row = 0; row < GridRows; ++row) {
            for (int column = 0; column < GridColumns; ++column) {
                const QColor c = fullColourWaveStart(keyNum, direction, row, column);
                keyRecords[row][column] = KeyLightRecord{c.red(), c.green(), c.blue(), 255, 0, 0, 0};
            }
        }
        setKeyEffectMode(kWaveLedType);
        return;
    }

    const waveLevelTable& table = waveLevelTableFor(keyNum);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            // The left half starts on its way down, the right half on its way up.
            const int sideState = column < 10 ? 2 : 1;
            const int centreState = rowBit(table.centreMask[column], row) ? 1 : 2;
            int level = 0;
            int state = 1;
            switch (direction) {
            case Right:
                level = table.levels[row][column];
                state = sideState;
                break;
            case Left:
                level = 255 - table.levels[row][column];
                state = sideState;
                break;
            case Up:
                level = table.levels[row][2 * row];
                break;
            case Down:
                level = 255 - table.levels[row][2 * row];
                break;
            case Dispersion:
                level = table.centreLevels[row][column];
                state = centreState;
                break;
            case Gather:
                level = 255 - table.centreLevels[row][column];
                state = centreState;
                break;
            default:
                break;
            }
            setKeyLevelRecord(row, column, level, state);
        }
    }
    setKeyEffectMode(kWaveLedType);
}

void lightDealMain::updateWaveKeyLight()
{
    if (!keyFullColor) {
        updateKeyLevels();
        return;
    }
    // Only the parity counts: the odd directions run the ring forward.
    const int forward = keyEffect.ledDirection;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord& rec = keyRecords[row][column];
            const QColor next = stepHue(QColor(rec.r, rec.g, rec.b), forward, kHueStep);
            rec.r = next.red();
            rec.g = next.green();
            rec.b = next.blue();
            setKeyFrameColor(row, column, rec.r, rec.g, rec.b, kLitAlpha);
        }
    }
}
