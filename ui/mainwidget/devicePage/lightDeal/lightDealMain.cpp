/*
 * Drives the keyboard and side-light effects. The configuration setters store the settings, the
 * tick period and the brightness factor. setKeyboardLightConfig then blanks the keys, runs the
 * effect initialiser found in the handler table and starts pacing. Each key or side tick signal
 * runs the current mode's tick, which writes keyFrame or sideFrame through the darkening setters,
 * and each paint signal copies those frames onto the drawn cells. applyPacing starts the four
 * threads from the enable flags, the paint request and framesWanted or paintingWanted. The exit
 * hook, aboutToQuit and the destructor all end in stopThreads.
 */
#include "lightDealMain.h"

#include "sendLightUpdataThread.h"
#include "updateLightMainThread.h"
#include "updateLightMainThreadSide.h"
#include "updateLightMainThreadUI.h"
#include "ui/mainwidget/devicePage/keyboardButCustom.h"
#include "ui/mainwidget/devicePage/sideLightButtonCustom.h"

#include "core/MainHidInterFace.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int kCustomLedType = 10;
constexpr int kMusicalRhythmLedType = 20;
// Fixed tick period in ms for musical rhythm, which ignores the speed setting.
constexpr int kMusicTickInterval = 10;
// Black at alpha 180. It is shown on blanked cells and also written into the frames by the
// blanking paints.
const QColor kBlackedOut(0, 0, 0, 180);

// Periods in ms by speed index, slowest first.
constexpr int kFourSpeedPeriods[] = {28, 25, 19, 14, 8};
constexpr int kTenSpeedPeriods[] = {28, 26, 24, 22, 20, 17, 14, 12, 10, 8};

// qFatal ends the process when a connection fails, so a mismatched signal or slot stops start-up
// at once.
void connectOrStop(bool connected)
{
    if (!connected)
        qFatal("CHECKED_CONNECT failed");
}

// Engines alive now, so that a process ended with exit() (the program's quit
// path) still stops and joins their pacing threads first.
QList<lightDealMain*>& liveEngines()
{
    static QList<lightDealMain*> engines;
    return engines;
}

void shutdownLiveEngines()
{
    const QList<lightDealMain*> engines = liveEngines();
    for (lightDealMain* engine : engines)
        engine->stopThreads();
}

void registerLiveEngine(lightDealMain* engine)
{
    // The list is created before the hook is registered, so that it is
    // destroyed only after the hook has run.
    QList<lightDealMain*>& engines = liveEngines();
    // A single atexit registration per process, however many engines are created.
    static bool exitHookInstalled = false;
    if (!exitHookInstalled) {
        std::atexit(shutdownLiveEngines);
        exitHookInstalled = true;
    }
    engines.append(engine);
}

} // namespace

lightDealMain::lightDealMain(QObject* parent)
    : QObject(parent)
{
    // Every side LED starts as black at alpha 128 until a side initialiser writes its records.
    std::fill(std::begin(sideFrame), std::end(sideFrame), QColor(0, 0, 0, 128));

    // The four pacing threads have no Qt parent. The destructor deletes them after stopThreads has
    // stopped them and waited on them.
    keyTickThread = new updateLightMainThread(nullptr);
    sideTickThread = new updateLightMainThreadSide(nullptr);
    paintThread = new updateLightMainThreadUI(nullptr);
    sendThread = new sendLightUpdataThread(this, nullptr);
    connectOrStop(connect(keyTickThread, &updateLightMainThread::sigDviceUpdateAllKeyColor, this,
                          &lightDealMain::onDviceUpdateAllKeyColor));
    connectOrStop(connect(sideTickThread, &updateLightMainThreadSide::sigDviceUpdateAllKeyColorSide, this,
                          &lightDealMain::onDviceUpdateAllSideLightColor));
    // A single paint signal feeds both the key and the side painting slots.
    connectOrStop(connect(paintThread, &updateLightMainThreadUI::sigDviceUpdateAllKeyColorUI, this,
                          &lightDealMain::onDviceUpdateAllKeyColorUI));
    connectOrStop(connect(paintThread, &updateLightMainThreadUI::sigDviceUpdateAllKeyColorUI, this,
                          &lightDealMain::onDviceUpdateAllSideLightColorUI));
    connectOrStop(connect(sendThread, &sendLightUpdataThread::sigDviceUpdateAllKeyColorSendKeyboardHid, this,
                          &lightDealMain::onDviceUpdateAllKeyColorSendKeyboardHid));

    // Capture format: 44100 Hz, two channels, 16-bit signed little-endian PCM.
    audioFormat.setSampleRate(44100);
    audioFormat.setChannelCount(2);
    audioFormat.setSampleSize(16);
    audioFormat.setCodec(QStringLiteral("audio/pcm"));
    audioFormat.setByteOrder(QAudioFormat::LittleEndian);
    audioFormat.setSampleType(QAudioFormat::SignedInt);

    audioCapture = new DSoundCardAudioCapture();
    connectOrStop(connect(audioCapture, &DSoundCardAudioCapture::sigSendCaptureAudioData, this,
                          &lightDealMain::onSendCaptureAudioData));
    // Emitted on the recording thread; reaches the GUI thread queued.
    connectOrStop(connect(audioCapture, &DSoundCardAudioCapture::sigCaptureFailed, this,
                          &lightDealMain::sigMusicalRhythmCaptureFailed));

    // Registered so that FrequencySpectrum values can travel through queued signal connections.
    qRegisterMetaType<FrequencySpectrum>("FrequencySpectrum");
    connectOrStop(connect(&spectrumAnalyser, &SpectrumAnalyser::spectrumChanged, this,
                          &lightDealMain::onSpectrumChanged));

    // The engine is listed for the exit hook. The aboutToQuit connection is made only when an
    // application object already exists here.
    registerLiveEngine(this);
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &lightDealMain::shutdown);
}

lightDealMain::~lightDealMain()
{
    // The engine is removed from the list first, so the exit hook never reaches an engine being
    // destroyed. All threads are stopped and waited on before any is deleted.
    liveEngines().removeAll(this);
    stopThreads();
    delete audioCapture;
    delete sendThread;
    delete paintThread;
    delete sideTickThread;
    delete keyTickThread;
}

// ---------------------------------------------------------------------------
// What the device page hands over

void lightDealMain::setModelName(QString model)
{
    modelName = model;
}

void lightDealMain::setKeyNum(int count)
{
    keyNum = count;
    // Sets lastKeyIndex, the end of the snake path, by layout. For example, 61 keys end at 74,
    // while 104 and 108 keys both end at 131.
    switch (count) {
    case 61:
        lastKeyIndex = 74;
        break;
    case 84:
        lastKeyIndex = 95;
        break;
    case 87:
        lastKeyIndex = 107;
        break;
    case 104:
    case 108:
        lastKeyIndex = 131;
        break;
    default:
        break; // other layouts keep the previous end of the snake path
    }
}

// Only the pointers are copied. Null entries are allowed: showKeyCell, the key paint handler and
// initCustomKeyLight all skip them.
void lightDealMain::setKeyButtons(keyboardButCustom* const grid[GridRows][GridColumns])
{
    for (int row = 0; row < GridRows; ++row)
        for (int column = 0; column < GridColumns; ++column)
            keyButtons[row][column] = grid[row][column];
}

void lightDealMain::setSideLightButtons(QList<sideLightButtonCustom*> cells)
{
    sideLightButtons.clear();
    for (sideLightButtonCustom* cell : cells)
        sideLightButtons.append(cell);
}

void lightDealMain::setSideLightHave(bool have)
{
    sideLightHave = have;
    // Pacing is re-evaluated at once, so the side tick thread starts or stops with the flag.
    applyPacing();
}

void lightDealMain::setHidInterface(MainHidInterFace* link)
{
    hidInterface = link;
}

void lightDealMain::setSpeedAndBrightnessMaxNum(int keyboardSpeedMax, int keyboardBrightnessMax, int sideSpeedMaxNum,
                                                int sideBrightnessMax)
{
    keySpeedMax = keyboardSpeedMax;
    // The level count is the reported maximum plus one, so a maximum of 4 gives levels 1 to 5.
    keyBrightnessLevels = keyboardBrightnessMax + 1;
    sideSpeedMax = sideSpeedMaxNum;
    sideBrightnessLevels = sideBrightnessMax + 1;
    fillBrightnessMap(keyBrightnessMap, keyBrightnessLevels);
    fillBrightnessMap(sideBrightnessMap, sideBrightnessLevels);
    // The darker steps wait for the next configuration; the levels count now.
    refreshBrightnessFactors();
}

// ---------------------------------------------------------------------------
// Configurations

void lightDealMain::takeKeyConfig(const colorInfoData& config)
{
    keyConfig = config;
    // Any non-zero ledModeType counts as full colour.
    keyFullColor = config.ledModeType != 0;
    keyEffect = LightEffectSettings::fromConfig(config);
    // The darker step must be worked out before refreshBrightnessFactors reads it. With no levels
    // yet, the previous step stays.
    keyDarkerStep = darkerStepFor(keyBrightnessLevels, keyDarkerStep);
    // The speed sets the period first; musical rhythm below overrides it with 10 ms.
    keyTickThread->setInterval(tickPeriodFor(keySpeedMax, keyEffect.ledSpeed));
    refreshBrightnessFactors();
    if (config.ledType == kMusicalRhythmLedType) {
        keyTickThread->setInterval(kMusicTickInterval);
        // Direction 2 turns the bars on and 3 turns them off; any other direction keeps the
        // previous choice.
        if (config.ledDirection == 2)
            musicBarsOn = true;
        else if (config.ledDirection == 3)
            musicBarsOn = false;
    }
}

void lightDealMain::takeSideConfig(const colorInfoData& config)
{
    sideConfig = config;
    sideFullColor = config.ledModeType != 0;
    sideEffect = LightEffectSettings::fromConfig(config);
    sideDarkerStep = darkerStepFor(sideBrightnessLevels, sideDarkerStep);
    sideTickThread->setInterval(tickPeriodFor(sideSpeedMax, sideEffect.ledSpeed));
    refreshBrightnessFactors();
}

void lightDealMain::setKeyboardLightConfig(colorInfoData config)
{
    takeKeyConfig(config);
    // Custom keeps the cells as drawn. Every other type blanks the cells and the frame before its
    // initialiser writes the first frame.
    if (config.ledType != kCustomLedType)
        paintKeysBlack();
    // The initialiser runs before pacing starts, so the first tick finds the records and the mode
    // ready.
    initKeyEffect();
    startEffectThreads();
    startPaintThread();
}

void lightDealMain::updateKeyboardLightConfig(colorInfoData config)
{
    // Only the settings, period and brightness change here. The records and mode stay as the last
    // initialiser left them, so a running effect carries on.
    takeKeyConfig(config);
}

// Unlike the keyboard path, this starts no thread. Side ticks run only once startEffectThreads has
// set sideTicksEnabled.
void lightDealMain::setSideLightConfig(colorInfoData config)
{
    takeSideConfig(config);
    paintSideCellsBlack();
    initSideEffect();
}

void lightDealMain::updateSideLightConfig(colorInfoData config)
{
    takeSideConfig(config);
}

void lightDealMain::paintKeysBlack()
{
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            showKeyCell(row, column, kBlackedOut);
            keyFrame[row][column] = kBlackedOut;
        }
    }
}

void lightDealMain::paintSideCellsBlack()
{
    // Covers only indices present in both the cell list and the frame array.
    const int count = std::min<int>(sideLightButtons.size(), SideLedCount);
    for (int k = 0; k < count; ++k) {
        showSideCell(k, kBlackedOut);
        sideFrame[k] = kBlackedOut;
    }
}

// Any speedMax other than 4 uses the ten-entry table. For example, speedMax 4 with ledSpeed 2
// gives 19 ms, while speedMax 10 with ledSpeed 12 clamps to index 9 and gives 8 ms.
int lightDealMain::tickPeriodFor(int speedMax, int ledSpeed)
{
    // A profile saved on a keyboard with more speeds may carry an index past
    // this keyboard's table: it runs at the nearest end.
    if (speedMax == 4) {
        const int last = int(std::size(kFourSpeedPeriods)) - 1;
        return kFourSpeedPeriods[std::clamp(ledSpeed, 0, last)];
    }
    const int last = int(std::size(kTenSpeedPeriods)) - 1;
    return kTenSpeedPeriods[std::clamp(ledSpeed, 0, last)];
}

// Integer division: 5 levels give a step of 32, and 11 levels give 14.
int lightDealMain::darkerStepFor(int levels, int previousStep)
{
    // Until the keyboard has told its maxima there are no levels to divide by.
    return levels > 0 ? 160 / levels : previousStep;
}

// Index i maps to levels + 1 - i. With 5 levels, index 1 gives 5 and index 5 gives 1, so higher
// indices are brighter.
void lightDealMain::fillBrightnessMap(QMap<int, int>& map, int levels)
{
    map.clear();
    for (int i = 1; i <= levels; ++i)
        map.insert(i, levels + 1 - i);
}

int lightDealMain::brightnessFactorFor(const QMap<int, int>& map, int brightnessIndex, int darkerStep)
{
    // No map yet: full brightness. An index beyond the map (a profile from a
    // keyboard with more levels) takes the nearest level.
    if (map.isEmpty())
        return 100;
    // Example with 5 levels and step 32: index 1 gives value 5, level 4 and factor 228, the
    // darkest. Index 5 gives level 0 and factor 100, which leaves the colour untouched. Index 0
    // clamps to 1.
    const int index = std::clamp(brightnessIndex, map.firstKey(), map.lastKey());
    const int level = map.value(index) - 1;
    return 100 + level * darkerStep;
}

void lightDealMain::refreshBrightnessFactors()
{
    m_keyBrightnessFactor = brightnessFactorFor(keyBrightnessMap, keyEffect.brightnessIndex, keyDarkerStep);
    m_sideBrightnessFactor = brightnessFactorFor(sideBrightnessMap, sideEffect.brightnessIndex, sideDarkerStep);
}

void lightDealMain::applyCustomLight()
{
    runKeyInitialiser(kCustomLedType);
}

void lightDealMain::updateCustomLightKeys(QList<keyboardButCustom*> keys)
{
    // Only the listed cells change. Null cells and positions off the grid are skipped.
    for (keyboardButCustom* cell : keys) {
        if (!cell)
            continue;
        const int row = cell->getRow();
        const int column = cell->getColumn();
        if (row < 0 || row >= GridRows || column < 0 || column >= GridColumns)
            continue;
        const QColor colour = cell->getLightColor();
        keyRecords[row][column] = KeyLightRecord{colour.red(), colour.green(), colour.blue(), 255, 0, 0, 0};
    }
    // setKeyEffectMode returns early for Custom, so the frame picks up the new colours on the next
    // Custom tick.
    setKeyEffectMode(kCustomLedType);
}

void lightDealMain::reactToKeyPress(int row, int column)
{
    // A press nobody would see starts nothing that would wait for the next tick.
    if (!keyTicksEnabled || !framesWanted())
        return;
    if (row < 0 || row >= GridRows || column < 0 || column >= GridColumns)
        return;
    // The position is stored only after the bounds check and before the reaction runs.
    pressedRow = row;
    pressedColumn = column;
    const KeyEffectHandlers* handlers = keyEffectHandlers(keyMode);
    if (handlers && handlers->react)
        (this->*handlers->react)();
}

void lightDealMain::clearLed_WaveFullColor_TabSaveUpdateAll()
{
    // The frame is cleared to opaque black without touching the cells, which change on the next
    // paint.
    for (auto& row : keyFrame)
        std::fill(std::begin(row), std::end(row), QColor(0, 0, 0, 255));
    qDebug().noquote() << "--------------------------------------- ************ "
                          "lightDealMain::clearLed_WaveFullColor_TabSaveUpdateAll [End] ************ "
                          "---------------------------------------";
}

// ---------------------------------------------------------------------------
// Effect dispatch and mode

void lightDealMain::initKeyEffect()
{
    runKeyInitialiser(keyConfig.ledType);
}

void lightDealMain::runKeyInitialiser(int ledType)
{
    // keyMode is set before the initialiser runs, and the initialiser sets it again through
    // setKeyEffectMode.
    keyMode = ledType;
    const KeyEffectHandlers* handlers = keyEffectHandlers(ledType);
    if (handlers && handlers->init)
        (this->*handlers->init)();
}

void lightDealMain::initSideEffect()
{
    sideMode = sideConfig.ledType;
    const SideEffectHandlers* handlers = sideEffectHandlers(sideMode);
    if (handlers && handlers->init)
        (this->*handlers->init)();
}

void lightDealMain::setKeyEffectMode(int ledType)
{
    keyMode = ledType;
    // Custom leaves the frame and cells untouched here; its tick writes the frame.
    if (ledType == kCustomLedType)
        return;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const KeyLightRecord& rec = keyRecords[row][column];
            // The first frame is the raw record colour, opaque and not darkened; brightness
            // applies from the first tick, through setKeyFrameColor. The cell shows the colour at
            // alpha 0 until the paint thread copies the frame.
            keyFrame[row][column] = QColor(rec.r, rec.g, rec.b, 255);
            showKeyCell(row, column, QColor(rec.r, rec.g, rec.b, 0));
        }
    }
}

void lightDealMain::setSideEffectMode(int ledType)
{
    sideMode = ledType;
    const int count = std::min<int>(sideLightButtons.size(), SideLedCount);
    for (int k = 0; k < count; ++k) {
        const KeyLightRecord& rec = sideRecords[k];
        // Side cells and side frame both get alpha 0 here, unlike the key frame, which is opaque.
        const QColor colour(rec.r, rec.g, rec.b, 0);
        showSideCell(k, colour);
        sideFrame[k] = colour;
    }
}

// ---------------------------------------------------------------------------
// Ticks and painting

void lightDealMain::onDviceUpdateAllKeyColor()
{
    // While gated, ticks are dropped rather than kept, so the effect resumes from the records as
    // they last stood.
    if (!keyTicksEnabled || !framesWanted())
        return;
    const KeyEffectHandlers* handlers = keyEffectHandlers(keyMode);
    if (handlers && handlers->tick)
        (this->*handlers->tick)();
}

void lightDealMain::onDviceUpdateAllSideLightColor()
{
    if (!sideTicksEnabled || !sideLightHave || !framesWanted())
        return;
    const SideEffectHandlers* handlers = sideEffectHandlers(sideMode);
    if (handlers && handlers->tick)
        (this->*handlers->tick)();
}

void lightDealMain::onDviceUpdateAllKeyColorUI()
{
    if (!keyTicksEnabled || !paintingWanted())
        return;
    // The frame is copied as it stands, and cells without a button are skipped.
    for (int row = 0; row < GridRows; ++row)
        for (int column = 0; column < GridColumns; ++column)
            if (keyboardButCustom* cell = keyButtons[row][column])
                cell->setLightColor(keyFrame[row][column]);
}

void lightDealMain::onDviceUpdateAllSideLightColorUI()
{
    if (!sideTicksEnabled || !sideLightHave || !paintingWanted())
        return;
    const int count = std::min<int>(sideLightButtons.size(), SideLedCount);
    for (int k = 0; k < count; ++k)
        if (sideLightButtonCustom* cell = sideLightButtons.at(k))
            cell->setLightColor(sideFrame[k]);
}

namespace {

// Factor 100 is full brightness: the colour stays exactly as composed (a round
// trip through darker() would disturb its finer digits).
QColor darkenedBy(const QColor& colour, int factor)
{
    return factor == 100 ? colour : colour.darker(factor);
}

} // namespace

void lightDealMain::setKeyFrameColor(int row, int column, int r, int g, int b, int alpha)
{
    // Every effect tick writes through here, so the key brightness factor applies to each frame
    // value.
    keyFrame[row][column] = darkenedBy(QColor(r, g, b, alpha), m_keyBrightnessFactor);
}

void lightDealMain::setSideFrameColor(int index, int r, int g, int b, int alpha)
{
    sideFrame[index] = darkenedBy(QColor(r, g, b, alpha), m_sideBrightnessFactor);
}

// ---------------------------------------------------------------------------
// Pacing

void lightDealMain::startPacing(LightPacingThread* thread)
{
    // With manual pacing the thread is only marked running; otherwise its own pacing starts.
    if (m_manualPacing)
        thread->setRunning(true);
    else
        thread->startPacing();
}

void lightDealMain::setPacing(LightPacingThread* thread, bool on)
{
    if (on)
        startPacing(thread);
    else
        thread->stopPacing();
}

// Each thread paces exactly while its condition holds. The start functions and toggles call this,
// while the stop functions stop their thread directly.
void lightDealMain::applyPacing()
{
    setPacing(keyTickThread, keyTicksEnabled && framesWanted());
    // Without side lights a side tick would find nothing to do.
    setPacing(sideTickThread, sideTicksEnabled && sideLightHave && framesWanted());
    setPacing(paintThread, m_paintRequested && paintingWanted());
}

void lightDealMain::startEffectThreads()
{
    keyTicksEnabled = true;
    sideTicksEnabled = true;
    applyPacing();
}

void lightDealMain::stopEffectThreads()
{
    keyTicksEnabled = false;
    keyTickThread->stopPacing();
    sideTicksEnabled = false;
    sideTickThread->stopPacing();
}

void lightDealMain::startPaintThread()
{
    m_paintRequested = true;
    applyPacing();
}

void lightDealMain::stopPaintThread()
{
    m_paintRequested = false;
    paintThread->stopPacing();
}

void lightDealMain::setSendThreadRunning(bool on)
{
    // m_streaming is stored before applyPacing re-evaluates the other three threads.
    m_streaming = on;
    setPacing(sendThread, on);
    applyPacing();
}

void lightDealMain::setPreviewShown(bool shown)
{
    // A call with an unchanged value returns at once and does not re-run pacing.
    if (shown == m_previewShown)
        return;
    m_previewShown = shown;
    applyPacing();
}

void lightDealMain::setLightsOn(bool on)
{
    if (on == m_lightsOn)
        return;
    m_lightsOn = on;
    if (on) {
        // The frame from before the lights went off, at once.
        onDviceUpdateAllKeyColorUI();
        onDviceUpdateAllSideLightColorUI();
    } else {
        // Only the cells go dark; keyFrame and sideFrame keep their values for the next switch-on.
        showCellsDark();
    }
    applyPacing();
}

void lightDealMain::showKeyCell(int row, int column, const QColor& colour)
{
    // While the lights are off, every cell shows kBlackedOut whatever colour is asked for.
    if (keyboardButCustom* cell = keyButtons[row][column])
        cell->setLightColor(m_lightsOn ? colour : kBlackedOut);
}

void lightDealMain::showSideCell(int index, const QColor& colour)
{
    // Every caller here bounds index by the cell list size, and a null entry is skipped.
    if (sideLightButtonCustom* cell = sideLightButtons.at(index))
        cell->setLightColor(m_lightsOn ? colour : kBlackedOut);
}

void lightDealMain::showCellsDark()
{
    for (int row = 0; row < GridRows; ++row)
        for (int column = 0; column < GridColumns; ++column)
            showKeyCell(row, column, kBlackedOut);
    const int count = std::min<int>(sideLightButtons.size(), SideLedCount);
    for (int k = 0; k < count; ++k)
        showSideCell(k, kBlackedOut);
}

void lightDealMain::stopAllLightThreads()
{
    // Each stop is harmless on a thread that is not running, and closing the
    // gates must not depend on whether a thread happened to be running.
    stopPaintThread();
    stopEffectThreads();
    setSendThreadRunning(false);
}

void lightDealMain::shutdown()
{
    // The threads are stopped and waited on before m_shutDown is set.
    stopThreads();
    m_shutDown = true;
    // Sound packets the recording queued before it stopped would be lost with
    // their events when the program ends; delivered now, they are only freed.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// This runs from the destructor, shutdown and the exit hook, so it can run more than once on the
// same engine. Every thread is told to stop before any is waited on, and audio capture stops last.
void lightDealMain::stopThreads()
{
    stopAllLightThreads();
    keyTickThread->wait();
    sideTickThread->wait();
    paintThread->wait();
    sendThread->wait();
    if (audioCapture)
        audioCapture->stop();
}
