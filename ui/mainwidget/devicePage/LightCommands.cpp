/*
 * Translates the device page's light actions into reports queued through KeyPathContext, records
 * applied effects in DeviceFiles, and drives the light engine when one is set. Two fixed tables
 * map list positions to effect numbers in both directions. The capability inquiry is a chain:
 * openLightingTab sets m_inquiring and asks for the keyboard modes, the single-shot retry timer
 * re-asks after each ask, dealKeyboardLightInfo answers by asking for the side modes, and
 * dealSideLightInfo ends the inquiry, marks capabilities loaded and emits sigLightInfoReady. Light
 * synchronisation sends the on report once and then repeats it from a keep-alive timer until
 * unchecked or stopped.
 */
#include "ui/mainwidget/devicePage/LightCommands.h"

#include "core/DDataManager.h"
#include "core/MainHidInterFace.h"
#include "core/xmlInterface.h"
#include "ui/mainwidget/devicePage/CustomLightCommands.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/lightDeal/lightDealMain.h"

#include <QDebug>
#include <QSettings>

namespace {
// Effect number of each keyboard list position; 13 has no button.
constexpr int kKeyboardEffects[LightCommands::kKeyboardEffectPositions] = {0, 3, 1, 2,  9,  5, 4,  7,  8,
                                                                          12, 6, 10, 11, -1, 20, 14, 15, 16};
// Position 1 holds effect 4 and positions 2 to 4 hold effects 1 to 3, so positions and effect
// numbers differ for the side list as well.
constexpr int kSideEffects[LightCommands::kSideEffectPositions] = {0, 4, 1, 2, 3};

// Sources 2 and 3 count as pace changes, which update the running engine in place instead of
// restarting it.
bool changesPaceOnly(int lightConfigChangedFrom)
{
    return lightConfigChangedFrom == 2 || lightConfigChangedFrom == 3;
}
} // namespace

LightCommands::LightCommands(KeyPathContext* context, DeviceFiles* files, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_files(files)
{
    // Single-shot and restarted by every inquireLightMode, so it fires only after an ask went
    // unanswered for the whole interval, which makes the retries a loop.
    m_capabilityRetry.setSingleShot(true);
    m_capabilityRetry.setInterval(kCapabilityRetryMs);
    connect(&m_capabilityRetry, &QTimer::timeout, this, [this] {
        // A timeout that arrives after cancelCapabilityInquiry or after the side answer asks
        // nothing.
        if (!m_inquiring || m_isLightInfoLoading)
            return;
        qDebug().noquote() << "---------- *** ----------------------------------------------- Inquire [Light Mode] "
                              "--- goto loop *** ---------- ";
        DDataManager::getInstance()->writeLog(
            QStringLiteral("--------------------------------------- ***  000-00 *** Inquire [Light Mode] --- goto loop"));
        inquireLightMode();
    });
    // Not single-shot: it keeps firing every interval until stopped.
    m_lightSyncTimer.setInterval(kLightSyncKeepAliveMs);
    connect(&m_lightSyncTimer, &QTimer::timeout, this, &LightCommands::onSendLight0x17Cmd);
}

LightCommands::~LightCommands() = default;

// False both without a context and for either NoLink or Failed from the context.
bool LightCommands::queue(const HidOutputReport& report) const
{
    return m_context != nullptr && m_context->queueReport(report) == KeyPathContext::QueueResult::Queued;
}

// ---------------------------------------------------------------- effect lists

int LightCommands::keyboardEffectOfPosition(int position)
{
    // Out-of-range positions give -1 here; position 13 gives -1 from the table itself.
    if (position < 0 || position >= kKeyboardEffectPositions)
        return -1;
    return kKeyboardEffects[position];
}

int LightCommands::keyboardPositionOfEffect(int ledType)
{
    // Rejecting negatives first keeps the -1 entry at position 13 from being found, so -1 maps to
    // -1 rather than 13.
    if (ledType < 0)
        return -1;
    // The first matching position is returned; for example effect 9 gives position 4.
    for (int position = 0; position < kKeyboardEffectPositions; ++position) {
        if (kKeyboardEffects[position] == ledType)
            return position;
    }
    return -1;
}

int LightCommands::sideEffectOfPosition(int position)
{
    if (position < 0 || position >= kSideEffectPositions)
        return -1;
    return kSideEffects[position];
}

int LightCommands::sidePositionOfEffect(int ledType)
{
    for (int position = 0; position < kSideEffectPositions; ++position) {
        if (kSideEffects[position] == ledType)
            return position;
    }
    return -1;
}

// ---------------------------------------------------------------- selection

bool LightCommands::selectKeyboardEffect(const colorInfoData& config)
{
    // The queued frames of the old effect are dropped before the engine is given the new
    // configuration.
    if (MainHidInterFace* link = m_context ? m_context->currentHid() : nullptr)
        link->requestClearLightData();
    if (m_engine) {
        m_engine->setKeyboardLightConfig(config);
        // Sound capture runs only for effect 20 and is switched off for every other effect.
        m_engine->setMusicalRhythmCapture(config.ledType == kMusicalRhythmEffect);
    }
    return config.ledType == kCustomEffect;
}

void LightCommands::selectSideEffect(const colorInfoData& config)
{
    if (m_engine)
        m_engine->setSideLightConfig(config);
}

LightCommands::LiveChange LightCommands::onLightConfigHaveChanged(int lightConfigChangedFrom, int ledSelMode,
                                                                  const colorInfoData& config, int curLedIndex,
                                                                  int mainPageIndex)
{
    const bool paceOnly = changesPaceOnly(lightConfigChangedFrom);
    // The custom position on the keys is handled before the loading and page checks: colour and
    // direction changes go back to the page, pace changes reach the engine at once.
    if (ledSelMode == 0 && curLedIndex == kCustomPosition) {
        if (!paceOnly)
            return LiveChange::ColourSelectedKeys;
        if (m_engine)
            m_engine->updateKeyboardLightConfig(config);
        return LiveChange::EngineUpdated;
    }
    // Any other change touches the engine only once capabilities are loaded, with main page index
    // 1 and an engine set.
    if (!m_isLightInfoLoading || mainPageIndex != 1 || m_engine == nullptr)
        return LiveChange::None;
    if (ledSelMode == 0) {
        if (paceOnly)
            m_engine->updateKeyboardLightConfig(config);
        else
            m_engine->setKeyboardLightConfig(config);
    } else {
        if (paceOnly)
            m_engine->updateSideLightConfig(config);
        else
            m_engine->setSideLightConfig(config);
    }
    // The result tells the page whether the engine kept running or was restarted.
    return paceOnly ? LiveChange::EngineUpdated : LiveChange::EngineRestarted;
}

// ---------------------------------------------------------------- applying

LightCommands::KeyboardApply LightCommands::onSendSetKeyboardColorData(const colorInfoData& config)
{
    qDebug().noquote() << "------------------------ *** Keyboard onSendSetKeyboardColorData *** ------------------------";
    // Recorded before the Custom check, so a Custom effect is stored as the last effect too;
    // without files this counts as recorded.
    m_effectRecorded = !m_files || m_files->storeLastKeyboardLightType(config.ledType);
    if (config.ledType == kCustomEffect)
        return KeyboardApply::Custom;
    // The engine is restarted only once capabilities are loaded; the report is queued either way.
    if (m_isLightInfoLoading && m_engine)
        m_engine->setKeyboardLightConfig(config);
    return send0x07Cmd(config) ? KeyboardApply::Sent : KeyboardApply::Failed;
}

bool LightCommands::onSendSetSideColorData(const colorInfoData& config)
{
    qDebug().noquote() << "------------------------ *** Side onSendSetSideColorData *** ------------------------";
    m_effectRecorded = !m_files || m_files->storeLastSideLightType(config.ledType);
    return send0x08Cmd(config);
}

bool LightCommands::send0x07Cmd(const colorInfoData& config)
{
    if (!queue(HidReportProtocol::writeLed(config))) {
        qDebug().noquote() << "USB serial port [Write Led] Failed ...";
        return false;
    }
    qDebug().noquote() << QStringLiteral("USB serial port [Write Led] Successful ... ledType:%1").arg(config.ledType);
    return true;
}

bool LightCommands::send0x08Cmd(const colorInfoData& config)
{
    if (!queue(HidReportProtocol::writeSideLed(config))) {
        qDebug().noquote() << "USB serial port [Write Side Led] Failed ...";
        return false;
    }
    qDebug().noquote() << QStringLiteral("USB serial port [Write Side Led] Successful ... ledType:%1")
                              .arg(config.ledType);
    return true;
}

void LightCommands::sendProfileKeyboardLight(const colorInfoData& config)
{
    // Without CustomLightCommands set, a Custom effect sends nothing.
    if (onSendSetKeyboardColorData(config) == KeyboardApply::Custom && m_custom)
        m_custom->sendUsingCustomLight(config);
}

void LightCommands::stopMusicalRhythmCapture()
{
    if (m_engine)
        m_engine->setMusicalRhythmCapture(false);
}

// ---------------------------------------------------------------- capabilities

void LightCommands::resetLightInfo()
{
    // Only the loaded flag and both capability sets are reset; a running inquiry and its retry
    // timer keep going.
    m_isLightInfoLoading = false;
    m_keyboardCapabilities = Capabilities();
    m_sideCapabilities = Capabilities();
}

LightCommands::LightingTab LightCommands::openLightingTab()
{
    // The engine gets the current link every time the tab opens, including when capabilities are
    // already known.
    if (m_engine)
        m_engine->setHidInterface(m_context ? m_context->currentHid() : nullptr);
    if (m_isLightInfoLoading)
        return LightingTab::Open;
    // Set before the first ask, so an answer arriving at once is accepted.
    m_inquiring = true;
    inquireLightMode();
    return LightingTab::Inquiring;
}

void LightCommands::inquireLightMode()
{
    if (queue(HidReportProtocol::inquireLightMode()))
        qDebug().noquote() << "---------- *** Inquire [Light Mode] Successful *** ---------- ";
    else
        qDebug().noquote() << "---------- *** Inquire [Light Mode] Failed *** ----------";
    // Asked again until the side-light answer ends the inquiry.
    m_capabilityRetry.start();
}

void LightCommands::cancelCapabilityInquiry()
{
    m_inquiring = false;
    m_capabilityRetry.stop();
}

void LightCommands::dealKeyboardLightInfo(QList<int> effects, int speedMax, int brightnessMax)
{
    if (!m_inquiring) {
        qDebug().noquote() << "---------- *** [Keyboard] light capabilities not asked for, ignored *** ----------";
        return;
    }
    m_keyboardCapabilities = {effects, speedMax, brightnessMax};
    // The Musical Rhythm position always comes first and effect 20 is skipped in the loop; for
    // example effects {0, 3, 20} give shown {14, 0, 1}, and effects not in the table or repeated
    // are dropped.
    QList<int> shown{kMusicalRhythmPosition};
    for (int ledType : effects) {
        const int position = ledType == kMusicalRhythmEffect ? -1 : keyboardPositionOfEffect(ledType);
        if (position >= 0 && !shown.contains(position))
            shown << position;
    }
    qDebug().noquote() << "---------- ***[Keyboard] getHidSpeedMax:" << speedMax << " getHidBrightnessMax:" << brightnessMax
                       << " lightTypeList_Count:" << effects.size();
    emit sigKeyboardCapabilities(shown, speedMax, brightnessMax);
    // The side ask follows the keyboard answer; if it fails, the retry timer started by
    // inquireLightMode is still running and re-asks from the keyboard modes.
    if (queue(HidReportProtocol::inquireSideLightMode()))
        qDebug().noquote() << "---------- *** Inquire [Side Light Mode] Successful *** ---------- ";
    else
        qDebug().noquote() << "---------- *** Inquire [Side Light Mode] Failed *** ----------";
}

void LightCommands::dealSideLightInfo(QList<int> effects, int speedMax, int brightnessMax)
{
    if (!m_inquiring) {
        qDebug().noquote() << "---------- *** [Side] light capabilities not asked for, ignored *** ----------";
        return;
    }
    // Cleared first, so a repeated side answer is ignored.
    m_inquiring = false;
    m_sideCapabilities = {effects, speedMax, brightnessMax};
    QList<int> shown;
    // For example effects {1, 4} give shown {2, 1}; an empty list gives an empty one.
    for (int ledType : effects) {
        const int position = sidePositionOfEffect(ledType);
        if (position >= 0 && !shown.contains(position))
            shown << position;
    }
    if (!effects.isEmpty())
        qDebug().noquote() << "---------- ***[Side] getHidSpeedMax:" << speedMax << " getHidBrightnessMax:" << brightnessMax
                           << " lightTypeList_Count:" << effects.size();
    emit sigSideCapabilities(shown, speedMax, brightnessMax);
    // The flag is set before sigLightInfoReady, so handlers already see the capabilities as
    // loaded.
    m_isLightInfoLoading = true;
    m_capabilityRetry.stop();
    emit sigLightInfoReady();
}

void LightCommands::onSendKeyboardAndSideLightSpeedAndBrightness(int keyboardSpeedMax, int keyboardBrightnessMax,
                                                                 int sideSpeedMax, int sideBrightnessMax)
{
    if (m_engine)
        m_engine->setSpeedAndBrightnessMaxNum(keyboardSpeedMax, keyboardBrightnessMax, sideSpeedMax,
                                              sideBrightnessMax);
}

// ---------------------------------------------------------------- on and off

LightCommands::LightOnOff LightCommands::on_pushButton_LightOnOff_clicked()
{
    LightOnOff result;
    // Without context, files or store the default result, NoLightItem, is returned.
    if (m_context == nullptr || m_files == nullptr || m_context->store() == nullptr)
        return result;
    // Read once, so the lookup and the later write use the same path and index.
    const KeyPathContext::Profile profile = m_context->profile();
    const QByteArray profileKey = QByteArray::number(profile.index);
    // SelectLightItem fills this default; a false return gives NoLightItem and sends nothing.
    colorInfoData config = defaultColorInfoData(0, m_files->lastKeyboardLightType());
    if (!m_context->store()->SelectLightItem(profile.path.constData(), profileKey.constData(), 0,
                                             m_files->lastKeyboardLightType(), &config))
        return result;
    QSettings* settings = m_files->profileLightConfig();
    int lightOpenOrClose = m_files->lightOpenOrClose();
    // The profile's light settings value, when present, overrides the one kept by DeviceFiles.
    if (settings && settings->contains(QStringLiteral("Profile/lightOpenOrClose")))
        lightOpenOrClose = settings->value(QStringLiteral("Profile/lightOpenOrClose")).toInt();
    // The report's byte has the opposite sense: 1 turns the lights off.
    const int switchByte = lightOpenOrClose == 1 ? 1 : 0;
    // For example a state of 1 (on) sends byte 1, turning the lights off, and leaves 0 as the new
    // state.
    const int newState = lightOpenOrClose == 1 ? 0 : 1;
    config.ledOpenOrClose = switchByte;
    result.config = config;
    // On failure neither the files nor the store are written.
    if (!queue(HidReportProtocol::writeLed(config))) {
        // The keyboard keeps its state, and so do the file and the button.
        qDebug().noquote() << "USB serial port [Write Led] Failed ...";
        result.lightOpenOrClose = lightOpenOrClose;
        result.outcome = LightOnOff::Failed;
        return result;
    }
    qDebug().noquote() << QStringLiteral("USB serial port [Write Led] Successful ... ledType:%1").arg(config.ledType);
    result.lightOpenOrClose = newState;
    // Files and store change only after the report was queued; the store keeps the item with its
    // new switch byte.
    m_files->storeLightOpenOrClose(newState);
    m_context->store()->ModifyLightItem(profile.path.constData(), profileKey.constData(), 0,
                                        m_files->lastKeyboardLightType(), config);
    result.outcome = LightOnOff::Sent;
    return result;
}

// ---------------------------------------------------------------- synchronisation

bool LightCommands::on_checkBox_LightSynchronize_clicked(bool checked)
{
    // The link is read once and used for every step below.
    MainHidInterFace* link = m_context ? m_context->currentHid() : nullptr;
    if (checked) {
        if (m_engine)
            m_engine->clearLed_WaveFullColor_TabSaveUpdateAll();
        if (link)
            link->setLightDataEnabled(true);
    } else {
        // Streaming and the engine's send thread stop before the queue is cleared, so frames they
        // put in before stopping go with the rest.
        if (link)
            link->setLightDataEnabled(false);
        if (m_engine)
            m_engine->setSendThreadRunning(false);
        if (link)
            link->clearLightQueue();
    }
    // On failure the link and engine changes above stay as made and the keep-alive is left as it
    // was.
    if (!queue(HidReportProtocol::lightSynchronous(checked))) {
        qDebug().noquote() << "USB serial port [ Into Light Synchronous ] Failed ...";
        return false;
    }
    qDebug().noquote() << "USB serial port [ Into Light Synchronous ] Successful ...";
    if (checked) {
        // The send thread starts only after the keyboard accepted the synchronous report.
        if (m_engine)
            m_engine->setSendThreadRunning(true);
        m_lightSyncTimer.start();
    } else {
        m_lightSyncTimer.stop();
    }
    return true;
}

void LightCommands::onSendLight0x17Cmd()
{
    // A failed keep-alive is only logged; the timer keeps firing.
    if (!queue(HidReportProtocol::lightSynchronous(true)))
        qDebug().noquote() << "USB serial port [ Into Light Synchronous ] Failed ...";
}

bool LightCommands::stopLightSynchronous(bool boxChecked)
{
    // A keep-alive must never outlive the keyboard change.
    m_lightSyncTimer.stop();
    // The keyboard is told only when the box was checked, and the same value returned asks the
    // page to uncheck it.
    if (boxChecked) {
        if (queue(HidReportProtocol::lightSynchronous(false)))
            qDebug().noquote() << "USB serial port [ Into Light Synchronous ] Successful ...";
        else
            qDebug().noquote() << "USB serial port [ Into Light Synchronous ] Failed ...";
    }
    // The engine's threads and capture stop whether or not the box was checked.
    if (m_engine) {
        m_engine->stopAllLightThreads();
        m_engine->setMusicalRhythmCapture(false);
    }
    return boxChecked;
}

void LightCommands::stopLightSyncTimer()
{
    m_lightSyncTimer.stop();
}

void LightCommands::onClearnLightDataQueueList()
{
    // Same drop of queued frames as when a keyboard effect is selected; nothing happens without a
    // selected link.
    if (MainHidInterFace* link = m_context ? m_context->currentHid() : nullptr)
        link->requestClearLightData();
}
