#pragma once

#include "KeyLightRecord.h"
#include "LightEffectSettings.h"
#include "core/colorInfoData.h"
#include "ui/mainwidget/devicePage/MusicalRhythmAbout/DSoundCardAudioCapture.h"
#include "ui/mainwidget/devicePage/MusicalRhythmAbout/FrequencySpectrum.h"
#include "ui/mainwidget/devicePage/MusicalRhythmAbout/SpectrumAnalyser.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class MainHidInterFace;
class keyboardButCustom;
class sideLightButtonCustom;
class LightPacingThread;
class updateLightMainThread;
class updateLightMainThreadSide;
class updateLightMainThreadUI;
class sendLightUpdataThread;

namespace kbtest {
class LightEngineProbe;
}

// The light engine of the device page: renders the current key effect and
// side-light effect on the computer, tick by tick, into a key frame (6 x 22)
// and a side frame (33), paints the frames onto the drawn keyboard's cells and,
// while light synchronisation is on, streams them to the keyboard.
//
// Everything here runs on the GUI thread. Four pacing threads only emit one
// signal per period; the queued slots below do the work. The key (side) tick
// gate is open from the start of the tick threads until they are stopped;
// ticks, painting and key-press reactions that arrive with the gate closed
// change nothing.
class lightDealMain : public QObject
{
    Q_OBJECT
public:
    static constexpr int GridRows = 6;
    static constexpr int GridColumns = 22;
    static constexpr int SideLedCount = 33;

    explicit lightDealMain(QObject* parent = nullptr);
    ~lightDealMain() override;

    // ---- what the device page hands over ----
    void setModelName(QString model);
    void setKeyNum(int keyNum);
    // Copies a whole grid of key cells (null where the layout has no key).
    void setKeyButtons(keyboardButCustom* const grid[GridRows][GridColumns]);
    void setSideLightButtons(QList<sideLightButtonCustom*> cells);
    void setSideLightHave(bool have);
    void setHidInterface(MainHidInterFace* link);
    void setSpeedAndBrightnessMaxNum(int keyboardSpeedMax, int keyboardBrightnessMax, int sideSpeedMax,
                                     int sideBrightnessMax);

    // ---- configurations ----
    // A new key effect: blacks the key cells out (unless Custom), restarts the
    // effect and starts the key, side and paint pacing.
    void setKeyboardLightConfig(colorInfoData config);
    // Only speed or brightness changed: the running effect goes on.
    void updateKeyboardLightConfig(colorInfoData config);
    void setSideLightConfig(colorInfoData config);
    void updateSideLightConfig(colorInfoData config);
    void applyCustomLight();
    void updateCustomLightKeys(QList<keyboardButCustom*> keys);
    void reactToKeyPress(int row, int column);
    void clearLed_WaveFullColor_TabSaveUpdateAll();

    // ---- music ----
    void initMusicalRhythm(int keyNum, int barCount, double lowFrequency, double highFrequency);
    // Starts or stops recording the sound output. False when a start found no
    // recording possible (sigMusicalRhythmCaptureFailed is then emitted too).
    bool setMusicalRhythmCapture(bool on);

    // ---- who sees the frames ----
    // Whether the drawn keyboard shows its light colours to anyone (the
    // lighting tab on screen). While nobody sees them and nothing is
    // streamed, the effect rests: its pacing threads end, no tick, no paint,
    // no key-press reaction; shown again, it goes on from where it rested.
    // An engine nobody tells assumes it is seen.
    void setPreviewShown(bool shown);
    // The keyboard's lights switched on or off. Off: the drawn keyboard is
    // dark, as the keyboard is, streamed frames are black and the effect
    // rests; on again, it goes on from where it rested.
    void setLightsOn(bool on);

    // ---- pacing ----
    void setSendThreadRunning(bool on);
    void stopAllLightThreads();
    // Stops every pacing thread and the capture and waits until they have
    // ended, then frees what they still had queued for the engine. Runs by
    // itself when the application quits.
    void shutdown();
    // The stop alone, delivering nothing: at destruction and at process exit,
    // where what is queued may name widgets that are gone.
    void stopThreads();

    // Key cells by grid position; the device page writes them element by
    // element. A cell deleted with its drawn keyboard reads as null here and
    // is skipped.
    QPointer<keyboardButCustom> keyButtons[GridRows][GridColumns];

signals:
    // The sound output cannot be recorded (no sound server, or it went away):
    // Musical Rhythm stays dark.
    void sigMusicalRhythmCaptureFailed();

private slots:
    void onDviceUpdateAllKeyColor();
    void onDviceUpdateAllSideLightColor();
    void onDviceUpdateAllKeyColorUI();
    void onDviceUpdateAllSideLightColorUI();
    void onDviceUpdateAllKeyColorSendKeyboardHid();
    void onSendCaptureAudioData(BYTE* pData, int dataSize);
    void onSpectrumChanged(FrequencySpectrum spectrum);

private:
    friend class kbtest::LightEngineProbe;

    // One effect's entry points; null where the effect has none.
    struct KeyEffectHandlers
    {
        int ledType;
        void (lightDealMain::*init)();
        void (lightDealMain::*tick)();
        void (lightDealMain::*react)();
    };
    struct SideEffectHandlers
    {
        int ledType;
        void (lightDealMain::*init)();
        void (lightDealMain::*tick)();
    };
    // The effect tables (lightDealEffectTable.cpp); null for an effect number
    // without an effect.
    static const KeyEffectHandlers* keyEffectHandlers(int ledType);
    static const SideEffectHandlers* sideEffectHandlers(int ledType);

    // ---- key effects: Static, Breath, Neon, Twinkle, Custom, Wave, Radar ----
    void initStaticKeyLight();
    void updateStaticKeyLight();
    void initBreathKeyLight();
    void updateBreathKeyLight();
    void initNeonKeyLight();
    void updateNeonKeyLight();
    void initTwinkleKeyLight();
    void updateTwinkleKeyLight();
    void initCustomKeyLight();
    void updateCustomKeyLight();
    void initWaveKeyLight();
    void updateWaveKeyLight();
    void initRadarKeyLight();
    void updateRadarKeyLight();
    // Counts one cell of a running Neon pause; ends it at the seventh.
    void stepNeonPause();
    // Wave and Radar in single colour: every record starts at a level, then
    // rises and falls, turning below 10 and at 255.
    void setKeyLevelRecord(int row, int column, int level, int state);
    void updateKeyLevels();
    // Alpha of a cell mixed at a level over the key background: fixed when
    // there is a background, else the level itself, capped.
    int keyLevelAlpha(int level) const;
    void neonFullColourTick();
    void neonSingleColourTick();
    void startNextTwinkleKey();
    // Breath's and Neon's pause and Breath's colour cycle; the side-light
    // Breath and Neon share them.
    bool pauseFlag = false;
    quint8 pauseCounter = 0;
    quint8 breathCycle[7][3] = {};
    quint8 breathCycleLength = 0;
    quint8 breathCycleIndex = 0;
    // Twinkle: position in the start order of the key started last, and ticks
    // since that start.
    int twinklePosition = 0;
    int twinkleTickCount = 0;

    // ---- effect dispatch and mode ----
    void initKeyEffect();
    void initSideEffect();
    void runKeyInitialiser(int ledType);
    void setKeyEffectMode(int ledType);
    void setSideEffectMode(int ledType);

    // ---- pacing ----
    void startEffectThreads();
    void stopEffectThreads();
    void startPaintThread();
    void stopPaintThread();
    void startPacing(LightPacingThread* thread);
    void setPacing(LightPacingThread* thread, bool on);
    // Runs each pacing thread exactly while its work has a consumer.
    void applyPacing();
    // Ticks count while someone sees or receives the frames; painting
    // while someone sees them.
    bool framesWanted() const { return m_lightsOn && (m_previewShown || m_streaming); }
    bool paintingWanted() const { return m_lightsOn && m_previewShown; }
    // What the engine puts on a cell: its colour, or dark while the lights are off.
    void showKeyCell(int row, int column, const QColor& colour);
    void showSideCell(int index, const QColor& colour);
    void showCellsDark();

    // ---- configuration steps ----
    void takeKeyConfig(const colorInfoData& config);
    void takeSideConfig(const colorInfoData& config);
    void paintKeysBlack();
    void paintSideCellsBlack();
    static int tickPeriodFor(int speedMax, int ledSpeed);
    static int darkerStepFor(int levels, int previousStep);
    static void fillBrightnessMap(QMap<int, int>& map, int levels);
    static int brightnessFactorFor(const QMap<int, int>& map, int brightnessIndex, int darkerStep);
    void refreshBrightnessFactors();

    // ---- frame composition, for the effect ticks ----
    // Makes (r, g, b, alpha), darkens it by the brightness factor of its
    // lights and stores it in the frame.
    void setKeyFrameColor(int row, int column, int r, int g, int b, int alpha);
    void setSideFrameColor(int index, int r, int g, int b, int alpha);
    int keyBrightnessFactor() const { return m_keyBrightnessFactor; }
    int sideBrightnessFactor() const { return m_sideBrightnessFactor; }

    // ---- streaming ----
    void sendLedFrame();
    void sendLedReport(int kind, int packetIndex, const QByteArray& bytes);

    // ---- music ----
    int barIndex(double frequency) const;
    void updateBars();
    void setColumnLevel(int level, int firstColumn, int columnCount);

    // ---- musical rhythm: the key effect of ledType 20 ----
    void initMusicalRhythmKeyLight();
    void updateMusicalRhythmKeyLight();

    // ---- key effects: Reactive, Cross, Speed Respond, Snack, Aurora, Ripple, Auto Ripple, Striation, Fireworks ----
    static constexpr int WaveSlotCount = 20;
    static constexpr uint8_t FreeSlot = 255;

    // Shared by the effects that answer key presses or move light about.
    QColor keyDisplayColor(int row, int column) const;
    static QColor mixRecordColor(KeyLightRecord record, QColor base);
    int reactionAlpha(const KeyLightRecord& record, int intensity) const;
    void showReactingKey(int row, int column);
    void showReactingKey(int row, int column, int alphaIntensity);
    bool finishCyclePhase(KeyLightRecord& record);
    bool stepReactionCycle(KeyLightRecord& record, int amount);
    void fillKeyRecords(const QColor& colour);
    QColor keyColour1() const;
    QColor keyColour2() const;
    bool keyDirectionOdd() const;
    void freeAllWaves();
    void startKeyPressWave();
    void removeWave(uint8_t slot);

    // Reactive and Cross.
    void initReactiveKeyLight();
    void updateReactiveKeyLight();
    void reactReactiveKeyLight();
    void initCrossKeyLight();
    void updateCrossKeyLight();
    void reactCrossKeyLight();
    void startReactionKey(int row, int column, bool setStep);
    void stepReactionKeys(bool restOnColour2);

    // Speed Respond.
    void initSpeedRespondKeyLight();
    void updateSpeedRespondKeyLight();
    void raiseSpeedRespondRows();
    int speedRespondGridRow(int litRow) const;

    // Snack.
    void initSnackKeyLight();
    void updateSnackKeyLight();
    void moveSnakeHead(const KeyLightRecord& headRecord);

    // Aurora.
    void initAuroraKeyLight();
    void updateAuroraKeyLight();
    void advanceAuroraWaves();
    bool lightAuroraFront(uint8_t row, uint8_t column, uint8_t radius, bool fullColour);

    // Ripple.
    void initRippleKeyLight();
    void updateRippleKeyLight();
    void advanceRippleWaves();
    bool lightRippleFront(uint8_t row, uint8_t column, uint8_t radius);
    void lightRippleKey(uint8_t row, uint8_t column, uint8_t radius);

    // Auto Ripple.
    void initAutoRippleKeyLight();
    void updateAutoRippleKeyLight();
    void advanceAutoRipple();
    void pickAutoRippleOrigin();
    void refillAutoRippleDraws();
    bool lightAutoRippleRings(uint8_t row, uint8_t column, uint8_t radius, uint8_t colourIndex);
    void lightAutoRippleKey(uint8_t row, uint8_t column, uint8_t colourIndex, uint8_t ringAge);
    void removeAutoRippleWave(uint8_t slot);

    // Striation and Fireworks.
    void initStriationKeyLight();
    void updateStriationKeyLight();
    void advanceStriation();
    void initFireworksKeyLight();
    void updateFireworksKeyLight();
    void advanceFireworks();
    bool lightFireworkRing(uint8_t row, uint8_t column, uint8_t stage);
    void lightFireworkKey(uint8_t row, uint8_t column, uint8_t stage);
    void startSweepEffect();
    bool sweepStepDue();

    // Every slot starts free (column 255).
    uint8_t waveRows[WaveSlotCount] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                       255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    uint8_t waveColumns[WaveSlotCount] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                          255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    uint8_t waveRadii[WaveSlotCount] = {};
    uint8_t waveColourIndexes[WaveSlotCount] = {};
    uint8_t waveNextSlot = WaveSlotCount - 1;
    int32_t speedRespondRowCount = 0;
    int32_t snakePathPosition = 0;
    uint16_t waveStepThreshold = 255;
    uint16_t auroraStepCounter = 0;
    uint16_t rippleStepCounter = 0;
    uint16_t sweepCounter = 0;
    uint8_t striationPositions[GridRows] = {};
    const uint8_t striationStartPositions[GridRows] = {21, 31, 41, 51, 61, 71};
    const uint8_t fireworkStartIntensities[GridRows] = {0, 80, 160, 9, 9, 9};
    uint8_t autoRippleOriginDraws[100] = {};
    uint8_t autoRippleColourDraws[100] = {};
    uint8_t autoRippleOriginCursor = 0;
    uint8_t autoRippleColourCursor = 0;
    uint16_t autoRippleStepCounter = 0;

    // ---- state ----
    QList<QPointer<sideLightButtonCustom>> sideLightButtons;
    QString modelName;
    int keyNum = 104;
    int lastKeyIndex = 131;
    int keyMode = -1;
    int sideMode = -1;
    int pressedRow = 0;
    int pressedColumn = 0;
    KeyLightRecord keyRecords[GridRows][GridColumns];
    KeyLightRecord sideRecords[SideLedCount];
    QColor keyFrame[GridRows][GridColumns];
    QColor sideFrame[SideLedCount];
    colorInfoData keyConfig;
    colorInfoData sideConfig;
    LightEffectSettings keyEffect;
    LightEffectSettings sideEffect;
    bool keyFullColor = false;
    bool sideFullColor = false;
    bool keyTicksEnabled = false;
    bool sideTicksEnabled = false;
    bool sideLightHave = false;
    int keySpeedMax = 0;
    int sideSpeedMax = 0;
    int keyBrightnessLevels = 0;
    int sideBrightnessLevels = 0;
    QMap<int, int> keyBrightnessMap;
    QMap<int, int> sideBrightnessMap;
    int keyDarkerStep = 32;
    int sideDarkerStep = 32;
    int m_keyBrightnessFactor = 100;
    int m_sideBrightnessFactor = 100;
    QPointer<MainHidInterFace> hidInterface;
    updateLightMainThread* keyTickThread = nullptr;
    updateLightMainThreadSide* sideTickThread = nullptr;
    updateLightMainThreadUI* paintThread = nullptr;
    sendLightUpdataThread* sendThread = nullptr;
    // Tests step the engine themselves: the pacing threads are then never
    // started, only their flags and the gates change.
    bool m_manualPacing = false;
    bool m_paintRequested = false;
    bool m_streaming = false;
    bool m_previewShown = true;
    bool m_lightsOn = true;

    // Streaming re-entry guards.
    bool frameSendBusy = false;
    bool reportSendBusy = false;

    // Music.
    QByteArray audioBuffer;
    QAudioFormat audioFormat;
    DSoundCardAudioCapture* audioCapture = nullptr;
    SpectrumAnalyser spectrumAnalyser;
    FrequencySpectrum spectrum;
    QVector<double> bars;
    double lowFrequency = 0.0;
    double highFrequency = 0.0;
    QList<int> barColumns;
    QMap<int, int> columnBar;
    bool musicBarsOn = true;
    int audioGatherCount = 0;
    // Set by shutdown(): sound packets arriving after it are only freed.
    bool m_shutDown = false;

    // ---- side-light effects ----
    void initStaticSideLight();
    void updateStaticSideLight();
    void initBreathSideLight();
    void updateBreathSideLight();
    void initWaveSideLight();
    void updateWaveSideLight();
    void initNeonSideLight();
    void updateNeonSideLight();
    // The side cells the side effects walk: the handed-over list, never more
    // than the side LEDs.
    int sideCellCount() const;
    // Whether side cell k is an LED of this keyboard (a deleted cell is not).
    bool sideCellIsValid(int k) const;
    QColor sideColour1() const;
    QColor sideColour2() const;
};
