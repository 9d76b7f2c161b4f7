#include "lightDealMain.h"

#include "LightColorTables.h"
#include "lightColorStep.h"

#include <array>

// Snack: a snake head runs along a serpentine path through the keys (along a
// row, then back along the next one) and leaves a fading tail.

namespace {

// A key position packed into a byte: row in bits 7..5, column in bits 4..0.
constexpr uint8_t packPosition(int row, int column)
{
    return uint8_t((row << 5) | column);
}

struct SnakePath
{
    std::array<uint8_t, 132> entries{};
    int length = 0;
};

// Rows firstRow..5, columns 0..lastColumn; the first row runs rightwards.
constexpr SnakePath serpentine(int firstRow, int lastColumn)
{
    SnakePath path;
    for (int row = firstRow; row < 6; ++row) {
        const bool rightwards = (row - firstRow) % 2 == 0;
        for (int i = 0; i <= lastColumn; ++i) {
            const int column = rightwards ? i : lastColumn - i;
            path.entries[path.length++] = packPosition(row, column);
        }
    }
    return path;
}

constexpr SnakePath kPath61 = serpentine(1, 14);
constexpr SnakePath kPath84 = serpentine(0, 15);
constexpr SnakePath kPath87 = serpentine(0, 17);
constexpr SnakePath kPathFull = serpentine(0, 21);

static_assert(kPath61.length == 75 && kPath84.length == 96 && kPath87.length == 108 && kPathFull.length == 132,
              "snake path lengths");

const SnakePath& snakePathFor(int keyNum)
{
    switch (keyNum) {
    case 61:
    case 63:
        return kPath61;
    case 84:
        return kPath84;
    case 87:
        return kPath87;
    default:
        return kPathFull;
    }
}

int entryRow(uint8_t entry)
{
    return entry >> 5;
}

int entryColumn(uint8_t entry)
{
    return entry & 0x1F;
}

// The path entry of the head after `position` steps, walked forwards for an
// even direction and backwards for an odd one.
uint8_t headEntry(const SnakePath& path, int position, bool backwards)
{
    return path.entries[backwards ? path.length - 1 - position : position];
}

KeyLightRecord fullColourHead()
{
    const QColor& first = reactiveColorTable[9];
    return KeyLightRecord{first.red(), first.green(), first.blue(), 0, 1, 9, 0};
}

} // namespace

void lightDealMain::initSnackKeyLight()
{
    snakePathPosition = 0;
    const uint8_t head = headEntry(snakePathFor(keyNum), 0, keyDirectionOdd());
    if (keyFullColor) {
        fillKeyRecords(keyColour2());
        keyRecords[entryRow(head)][entryColumn(head)] = fullColourHead();
    } else {
        fillKeyRecords(keyColour1());
        KeyLightRecord& record = keyRecords[entryRow(head)][entryColumn(head)];
        record.intensity = 255;
        record.state = 2;
        record.step = 1;
    }
    setKeyEffectMode(5);
}

void lightDealMain::moveSnakeHead(const KeyLightRecord& headRecord)
{
    // The path of the current key count; a position left over from a longer
    // path starts the snake again from the beginning.
    const SnakePath& path = snakePathFor(keyNum);
    snakePathPosition = snakePathPosition + 1 >= path.length ? 0 : snakePathPosition + 1;
    const uint8_t head = headEntry(path, snakePathPosition, keyDirectionOdd());
    keyRecords[entryRow(head)][entryColumn(head)] = headRecord;
}

void lightDealMain::updateSnackKeyLight()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord record = keyRecords[row][column];
            if (keyFullColor) {
                const uchar limit = stepIntensity(&record.intensity, 60, uchar(record.state));
                if (limit == 1 && record.step == 9) {
                    // The head at its peak: the snake moves on, and the old head
                    // continues the cycle from the head's start values.
                    moveSnakeHead(fullColourHead());
                    record = fullColourHead();
                }
                if (limit != 0 && finishCyclePhase(record)) {
                    record.r = keyEffect.ledBgR;
                    record.g = keyEffect.ledBgG;
                    record.b = keyEffect.ledBgB;
                }
            } else {
                if (stepIntensity(&record.intensity, 5, uchar(record.state)) != 0)
                    record.state = 0;
                if (record.step == 1 && record.intensity < 235) {
                    record.step = 0;
                    KeyLightRecord head = record;
                    head.intensity = 255;
                    head.state = 2;
                    head.step = 1;
                    moveSnakeHead(head);
                }
            }
            keyRecords[row][column] = record;
            showReactingKey(row, column);
        }
    }
}
