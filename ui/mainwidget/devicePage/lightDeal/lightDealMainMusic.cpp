/*
 * Turns captured sound into column bars for the Musical Rhythm key effect. initMusicalRhythm
 * splits the key columns among the bars, and captured bytes gather in a buffer until a block goes
 * to the spectrum analyser. Each spectrum then keeps the peak amplitude per frequency band, and
 * updateBars lights each bar's columns from the bottom up to a level of 0 to 5. Each tick the key
 * effect drains the lit columns one cell at a time and blends them against the background.
 */
#include "lightDealMain.h"

#include "LightColorTables.h"
#include "lightColorStep.h"

#include <QDebug>

#include <algorithm>

// The sound side of the Musical Rhythm effect: the capture, the gathering of
// captured sound into analysis blocks, and the bars that each spectrum sets.

namespace {

constexpr int kMaxBars = 11; // the bar colour tables hold 11 colours
constexpr int kAnalysisBlockBytes = 16384; // 4096 frames of 16-bit stereo
constexpr int kAnalysisEvery = 10;          // calls over the limit per analysis
constexpr int kMusicalRhythmLedType = 20;
constexpr int kDrainStep = 25;  // a lit cell fades out in 11 ticks
constexpr int kLitAlphaOverBackground = 180;
constexpr int kMaxAlphaOverBlack = 200;

// Number of key columns the bars span for a given key count; any count not listed spans 22.
int keyColumnsFor(int keyNum)
{
    switch (keyNum) {
    case 34:
        return 7;
    case 61:
    case 63:
        return 15;
    case 84:
        return 16;
    case 87:
        return 18;
    default:
        return 22;
    }
}

// Maps a bar's peak amplitude to a lit height: 0.3 gives 2, 0.7 or more gives 5, and negatives or
// NaN fall through to 0.
int levelOf(double value)
{
    if (value >= 0.0 && value < 0.1)
        return 0;
    if (value >= 0.1 && value < 0.25)
        return 1;
    if (value >= 0.25 && value < 0.4)
        return 2;
    if (value >= 0.4 && value < 0.55)
        return 3;
    if (value >= 0.55 && value < 0.7)
        return 4;
    if (value >= 0.7)
        return 5;
    return 0;
}

} // namespace

void lightDealMain::initMusicalRhythm(int count, int barCount, double low, double high)
{
    if (modelName == QLatin1String("Board19RGB"))
        barCount = 7;
    barCount = std::clamp(barCount, 1, kMaxBars);
    keyNum = count;
    bars.resize(barCount);
    lowFrequency = low;
    highFrequency = high;
    barColumns.clear();
    columnBar.clear();

    const int columns = keyColumnsFor(keyNum);
    // Each bar gets q columns, and r bars around the middle bar get one more. Example: 22 columns
    // over 7 bars gives q 3, r 1, wideStart 3, so widths 3,3,3,4,3,3,3; 16 columns over 11 bars
    // gives q 1, r 5, wideStart 3, so bars 3 to 7 are two wide.
    const int q = columns / barCount;
    const int r = columns % barCount;
    const int wideStart = barCount / 2 - r / 2;
    int wideGiven = 0;
    for (int k = 0; k < barCount; ++k) {
        const bool wide = r != 0 && k >= wideStart && wideGiven < r;
        if (wide)
            ++wideGiven;
        barColumns.append(wide ? q + 1 : q);
    }
    // Padding to GridColumns entries leaves zero-width entries after the real bars.
    while (barColumns.size() < GridColumns)
        barColumns.append(0);

    int column = 0;
    for (int bar = 0; bar < barColumns.size() && column < GridColumns; ++bar)
        for (int i = 0; i < barColumns.at(bar) && column < GridColumns; ++i)
            columnBar.insert(column++, bar);
    // Columns past the keyboard's width, such as columns 7 onwards for a count of 34, fall to bar
    // 0.
    while (column < GridColumns)
        columnBar.insert(column++, 0);

    qDebug().noquote() << "------------- Init [Musical Rhythm] Over ---------------";
}

bool lightDealMain::setMusicalRhythmCapture(bool on)
{
    // Asking for the state already in force reports success without touching the keys; otherwise
    // the keys are cleared and any pending calculation is cancelled first.
    if (on) {
        if (audioCapture->isCapturing())
            return true;
        clearLed_WaveFullColor_TabSaveUpdateAll();
        spectrumAnalyser.cancelCalculation();
        // A start() result of 0 means success; any other value emits the failure signal and
        // returns false.
        if (audioCapture->start() == 0)
            return true;
        qDebug().noquote() << "---------- *** [Musical Rhythm] the sound output cannot be recorded *** ----------";
        emit sigMusicalRhythmCaptureFailed();
        return false;
    }
    if (!audioCapture->isCapturing())
        return true;
    clearLed_WaveFullColor_TabSaveUpdateAll();
    audioCapture->stop();
    spectrumAnalyser.cancelCalculation();
    return true;
}

void lightDealMain::onSendCaptureAudioData(BYTE* pData, int dataSize)
{
    if (pData && dataSize > 0 && !m_shutDown)
        audioBuffer.append(reinterpret_cast<const char*>(pData), dataSize);
    // The buffer is freed here even when shutting down or when nothing was appended, so this slot
    // owns every buffer it receives.
    delete[] pData;
    if (m_shutDown || audioBuffer.size() <= kAnalysisBlockBytes)
        return;
    // Once past one block, only every tenth call analyses: the first 16384 bytes go to the
    // analyser and the whole buffer is cleared, dropping the rest, while the nine calls between
    // let it grow.
    if (audioGatherCount == 0) {
        spectrumAnalyser.calculate(audioBuffer.left(kAnalysisBlockBytes), audioFormat);
        audioBuffer.clear();
    }
    audioGatherCount = (audioGatherCount + 1) % kAnalysisEvery;
}

void lightDealMain::onSpectrumChanged(FrequencySpectrum newSpectrum)
{
    spectrum = newSpectrum;
    // Bars reset with each spectrum, so a band with no points in range reads 0 and lights at level
    // 0.
    std::fill(bars.begin(), bars.end(), 0.0);
    for (const FrequencySpectrum::Element& point : spectrum) {
        if (point.frequency < lowFrequency || point.frequency >= highFrequency)
            continue;
        const int bar = barIndex(point.frequency);
        if (bar >= 0 && bar < bars.size())
            bars[bar] = std::max(bars[bar], point.amplitude);
    }
    updateBars();
}

int lightDealMain::barIndex(double frequency) const
{
    if (bars.isEmpty() || highFrequency <= lowFrequency)
        return 0;
    // Example: 100 to 1100 Hz over 5 bars gives 200 Hz bands, so 450 Hz falls in bar 1.
    const double bandWidth = (highFrequency - lowFrequency) / bars.size();
    const int index = int((frequency - lowFrequency) / bandWidth);
    // Rounding at the upper edge must not name a bar past the last one.
    return std::clamp(index, 0, int(bars.size()) - 1);
}

void lightDealMain::updateBars()
{
    int firstColumn = 0;
    for (int i = 0; i < bars.size() && i < barColumns.size(); ++i) {
        const int count = barColumns.at(i);
        if (musicBarsOn)
            setColumnLevel(levelOf(bars.at(i)), firstColumn, count);
        firstColumn += count;
    }
}

void lightDealMain::setColumnLevel(int level, int firstColumn, int columnCount)
{
    for (int column = firstColumn; column < firstColumn + columnCount && column < GridColumns; ++column) {
        for (int i = 0; i < GridRows; ++i) {
            // i counts up from the bottom row. Cells 0 to level light at 255 with the top one in
            // state 2 so it drains first, and aux keeps the level so the update can hide level 0.
            KeyLightRecord& rec = keyRecords[GridRows - 1 - i][column];
            if (i <= level) {
                rec.intensity = 255;
                rec.state = (i == level) ? 2 : 0;
                rec.aux = level;
            } else {
                rec.intensity = 0;
                rec.state = 0;
                rec.aux = 0;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The key effect: every column takes its bar's colour (or the configured one)
// and starts dark; each spectrum lights the bars, each tick drains them.

void lightDealMain::initMusicalRhythmKeyLight()
{
    const QColor* barColours = musicBarColorTableFor(keyNum);
    const QColor single(keyEffect.ledModeR, keyEffect.ledModeG, keyEffect.ledModeB);
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            // Bars are clamped to the 11 table entries, and a column missing from columnBar uses
            // bar 0.
            const int bar = std::clamp(columnBar.value(column, 0), 0, kMaxBars - 1);
            const QColor colour = keyFullColor ? barColours[bar] : single;
            keyRecords[row][column] = KeyLightRecord{colour.red(), colour.green(), colour.blue(), 0, 0, 0, 0};
        }
    }
    setKeyEffectMode(kMusicalRhythmLedType);
}

void lightDealMain::updateMusicalRhythmKeyLight()
{
    const bool blackBackground = keyEffect.backgroundIsBlack();
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            KeyLightRecord& rec = keyRecords[row][column];
            // When a cell has faded out, the one below it starts to fall; rows
            // run top down, so that cell already takes its first step now.
            if (stepIntensity(&rec.intensity, kDrainStep, uchar(rec.state)) != 0) {
                rec.state = 0;
                if (row < GridRows - 1)
                    keyRecords[row + 1][column].state = 2;
            }
            // A cell lit at level 0 marks a silent band: it shows nothing.
            const int shown = rec.aux == 0 ? 0 : rec.intensity;
            const int red = blendChannel(rec.r, keyEffect.ledBgR, shown);
            const int green = blendChannel(rec.g, keyEffect.ledBgG, shown);
            const int blue = blendChannel(rec.b, keyEffect.ledBgB, shown);
            int alpha = kLitAlphaOverBackground;
            if (blackBackground)
                alpha = (red == 0 && green == 0 && blue == 0) ? 0 : std::min(rec.intensity, kMaxAlphaOverBlack);
            setKeyFrameColor(row, column, red, green, blue, alpha);
        }
    }
}
