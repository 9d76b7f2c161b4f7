/*
 * Runs the Twinkle key effect, mode 9. The initialiser sets every slot idle at the background
 * colour, with its start colour index in step. Each tick steps the non-idle keys and paints all
 * keys. Every kTicksPerStart ticks it also has startNextTwinkleKey light the next slot of
 * twinkleOrder. The state cycle is 0 idle, 1 rising, 2 falling and back to 0, and twinklePosition
 * and twinkleTickCount carry the schedule between ticks.
 */
#include "lightColorStep.h"
#include "LightColorTables.h"
#include "lightDealMain.h"

#include <algorithm>

// Twinkle: every second tick one more key lights up, in a fixed scattered
// order; each rises, falls and goes idle again. In full colour each key moves
// one colour back each time it lights.
//
// Keys are counted in slots down the columns: slot k is the cell in row
// k % 6, column k / 6.

namespace {

constexpr int kTwinkleLedType = 9;
// Six rows times 22 columns; slotRow and slotColumn map each slot to one cell.
constexpr int kSlotCount = 132;
constexpr uchar kFadeStep = 4;
constexpr int kTicksPerStart = 2;
constexpr int kColourCount = 8; // twinkleColorTable's last entry (black) never shows
constexpr int kMaxAlpha = 200;
constexpr int kLitAlpha = 180;

// The order in which the slots start, a permutation of all 132.
constexpr quint8 twinkleOrder[kSlotCount] = {
    42,  109, 17,  125, 114, 72,  100, 16,  99,  27,  94,  82,  97,  62,  89,  60,  127, 31,  44,  58,  22,  119,
    76,  55,  85,  46,  67,  1,   47,  41,  36,  96,  57,  128, 117, 52,  43,  18,  4,   78,  34,  77,  115, 32,
    71,  66,  88,  2,   87,  53,  123, 86,  37,  28,  122, 29,  69,  106, 129, 74,  48,  19,  54,  83,  26,  103,
    0,   116, 92,  38,  68,  50,  39,  126, 12,  105, 120, 6,   61,  21,  30,  64,  75,  49,  65,  80,  124, 11,
    13,  95,  130, 81,  101, 56,  5,   102, 40,  84,  14,  73,  59,  112, 10,  118, 108, 33,  113, 131, 8,   51,
    3,   110, 25,  23,  111, 79,  35,  121, 98,  63,  45,  9,   91,  104, 70,  20,  90,  24,  15,  107, 7,   93};

// Colour index (0 to 7) of each slot before its first start, one column of
// six slots per group.
constexpr char twinkleStartColours[] = "314552"
                                       "125112"
                                       "012626"
                                       "174763"
                                       "100412"
                                       "601265"
                                       "645102"
                                       "550543"
                                       "663576"
                                       "441702"
                                       "413525"
                                       "376735"
                                       "416747"
                                       "512473"
                                       "132476"
                                       "723662"
                                       "645521"
                                       "025461"
                                       "206151"
                                       "345765"
                                       "304144"
                                       "036124";
// sizeof counts the string's closing null, hence one more than the slot count.
static_assert(sizeof(twinkleStartColours) == kSlotCount + 1, "one colour per slot");

// Slot 42, the first entry of twinkleOrder, is row 0, column 7.
constexpr int slotRow(int slot)
{
    return slot % lightDealMain::GridRows;
}
constexpr int slotColumn(int slot)
{
    return slot / lightDealMain::GridRows;
}

} // namespace

void lightDealMain::initTwinkleKeyLight()
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Intensity 0 with state 0 leaves the key idle until its slot comes up. The digit minus
        // '0' gives its colour index.
        keyRecords[slotRow(slot)][slotColumn(slot)] =
            KeyLightRecord{keyEffect.ledBgR, keyEffect.ledBgG, keyEffect.ledBgB, 0, 0,
                           twinkleStartColours[slot] - '0', 0};
    }
    twinklePosition = 0;
    twinkleTickCount = 0;
    setKeyEffectMode(kTwinkleLedType);
}

void lightDealMain::updateTwinkleKeyLight()
{
    const bool backgroundBlack = keyEffect.backgroundIsBlack();
    const QColor modeColour(keyEffect.ledModeR, keyEffect.ledModeG, keyEffect.ledModeB);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord& rec = keyRecords[row][column];
            if (rec.state != 0) {
                // rising, falling, then idle
                if (stepIntensity(&rec.intensity, kFadeStep, uchar(rec.state)) != 0) {
                    ++rec.state;
                    if (rec.state == 3)
                        rec.state = 0;
                }
            }
            const QColor colour =
                keyFullColor ? twinkleColorTable[std::clamp(rec.step, 0, kColourCount - 1)] : modeColour;
            if (backgroundBlack) {
                // On a black background the level itself is the alpha, capped at 200, and the
                // colour is scaled by it. On a coloured background the key blends into it at a
                // fixed alpha.
                const int v = std::min(rec.intensity, kMaxAlpha);
                setKeyFrameColor(row, column, colour.red() * v / 256, colour.green() * v / 256,
                                 colour.blue() * v / 256, v);
            } else {
                setKeyFrameColor(row, column, blendChannel(colour.red(), keyEffect.ledBgR, rec.intensity),
                                 blendChannel(colour.green(), keyEffect.ledBgG, rec.intensity),
                                 blendChannel(colour.blue(), keyEffect.ledBgB, rec.intensity), kLitAlpha);
            }
        }
    }
    // The new key starts after painting, so its first step shows on the next tick.
    if (++twinkleTickCount < kTicksPerStart)
        return;
    twinkleTickCount = 0;
    startNextTwinkleKey();
}

void lightDealMain::startNextTwinkleKey()
{
    // The position advances before it is read. The first start therefore uses entry 1 (slot 109),
    // and entry 0 comes up only after the wrap.
    if (++twinklePosition >= kSlotCount)
        twinklePosition = 0;
    const int slot = twinkleOrder[twinklePosition];
    KeyLightRecord& rec = keyRecords[slotRow(slot)][slotColumn(slot)];
    rec.state = 1;
    if (keyFullColor) {
        // In full colour each start moves one colour back, with 0 wrapping to 7, and rises from 0.
        // In single colour the key rises from 1.
        rec.step = rec.step > 0 ? rec.step - 1 : kColourCount - 1;
        rec.intensity = 0;
    } else {
        rec.intensity = 1;
    }
}
