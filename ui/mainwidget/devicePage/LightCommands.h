#pragma once

#include "core/HidReportProtocol.h"
#include "core/colorInfoData.h"

#include <QList>
#include <QObject>
#include <QTimer>

class CustomLightCommands;
class DeviceFiles;
class KeyPathContext;
class lightDealMain;

// The light commands of the device page that are not widgets: the effect
// lists' positions and effect numbers, the effect reports 0x07 and 0x08, the
// capability inquiries 0x0A and 0x02 with their answers, the light on/off
// switch and light synchronisation (0x17 with its keep-alive and streaming on
// the link). The device page owns the form and forwards its slots here; what
// changes widgets comes back as results and signals.
//
// Reports go to the selected keyboard through the key path's context; the
// light settings files are the loaded keyboard's DeviceFiles. The light
// engine is optional (null in tests that look at the wire only).
//
// GUI thread only. Nothing here waits for the keyboard: the capability
// inquiry is repeated by a timer until both answers have arrived.
class LightCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kCapabilityRetryMs = 1200;
    static constexpr int kLightSyncKeepAliveMs = 3000;
    static constexpr int kKeyboardEffectPositions = 18;
    static constexpr int kSideEffectPositions = 5;
    static constexpr int kStaticEffect = 0;
    static constexpr int kCustomEffect = 10;
    static constexpr int kMusicalRhythmEffect = 20;
    static constexpr int kMusicalRhythmPosition = 14;
    static constexpr int kCustomPosition = 11;

    LightCommands(KeyPathContext* context, DeviceFiles* files, QObject* parent = nullptr);
    ~LightCommands() override;

    void setLightEngine(lightDealMain* engine) { m_engine = engine; }
    void setCustomLightCommands(CustomLightCommands* custom) { m_custom = custom; }

    // ---- the two effect lists ----
    // Effect number of a list position, -1 for a position without an effect
    // (13 and anything outside the list).
    static int keyboardEffectOfPosition(int position);
    static int keyboardPositionOfEffect(int ledType);
    static int sideEffectOfPosition(int position);
    static int sidePositionOfEffect(int ledType);

    // ---- selecting an effect (the page has let the panel load it) ----
    // Drops the light frames still queued, restarts the engine with the
    // configuration and starts or stops the sound capture. True when the
    // effect is Custom (the page enters custom-light editing).
    bool selectKeyboardEffect(const colorInfoData& config);
    void selectSideEffect(const colorInfoData& config);

    // A value changed in the panel (source 0 colour, 1 full colour,
    // 2 brightness, 3 speed, 4 direction). ColourSelectedKeys: the page
    // colours the selected keys of the drawn keyboard with colour 1.
    enum class LiveChange { None, ColourSelectedKeys, EngineUpdated, EngineRestarted };
    LiveChange onLightConfigHaveChanged(int lightConfigChangedFrom, int ledSelMode, const colorInfoData& config,
                                        int curLedIndex, int mainPageIndex);

    // ---- applying an effect (OK in the panel) ----
    // Records the effect as the profile's last keyboard effect and sends it.
    // The Custom effect is not sent here: Custom is returned and the page
    // hands its drawn colours to CustomLightCommands::applyCustomEffect.
    enum class KeyboardApply { Sent, Failed, Custom };
    KeyboardApply onSendSetKeyboardColorData(const colorInfoData& config);
    // Records the side effect and sends report 0x08. False when not queued.
    bool onSendSetSideColorData(const colorInfoData& config);
    // Whether the last effect applied above (keys or side) was recorded in
    // the profile's settings file: one that was not comes back as the old
    // effect at the next start.
    bool effectRecorded() const { return m_effectRecorded; }
    // Report 0x07 / 0x08 from a configuration, with its debug line.
    bool send0x07Cmd(const colorInfoData& config);
    bool send0x08Cmd(const colorInfoData& config);
    // The profile's keyboard effect as a profile switch sends it: a Custom
    // effect sends the profile's own custom light in use from the file.
    void sendProfileKeyboardLight(const colorInfoData& config);
    void stopMusicalRhythmCapture();

    // ---- light capabilities ----
    struct Capabilities
    {
        QList<int> effects;
        int speedMax = 0;
        int brightnessMax = 0;
    };
    // True once the side-light answer of the selected keyboard has arrived.
    bool isLightInfoLoading() const { return m_isLightInfoLoading; }
    // A new keyboard was selected: its capabilities are unknown again.
    void resetLightInfo();
    Capabilities keyboardCapabilities() const { return m_keyboardCapabilities; }
    Capabilities sideCapabilities() const { return m_sideCapabilities; }

    // The lighting tab was chosen (the page has checked that the link is
    // open). Open: capabilities are known, the page opens the panel now.
    // Inquiring: 0x0A was asked for and is asked again every 1200 ms until
    // the answers arrive; sigLightInfoReady then tells the page to open it.
    enum class LightingTab { Open, Inquiring };
    LightingTab openLightingTab();
    // Stops asking (the key tab was chosen meanwhile, the panel closed, the
    // keyboard removed); answers that come after that change nothing.
    void cancelCapabilityInquiry();
    bool isInquiring() const { return m_inquiring; }

    // Answers 0x0A and 0x02 (from InputReportDispatcher's signals); taken
    // only while an inquiry runs.
    void dealKeyboardLightInfo(QList<int> effects, int speedMax, int brightnessMax);
    void dealSideLightInfo(QList<int> effects, int speedMax, int brightnessMax);

    void onSendKeyboardAndSideLightSpeedAndBrightness(int keyboardSpeedMax, int keyboardBrightnessMax,
                                                      int sideSpeedMax, int sideBrightnessMax);

    // ---- lights on and off ----
    struct LightOnOff
    {
        enum Outcome { NoLightItem, Failed, Sent } outcome = NoLightItem;
        int lightOpenOrClose = 1; // the state of the settings file now: 1 on, 0 off (Failed: unchanged)
        colorInfoData config;     // the light item with its new on/off byte (Sent)
    };
    LightOnOff on_pushButton_LightOnOff_clicked();

    // ---- light synchronisation ----
    // The "Light Synchronize" box changed to `checked`. False when the
    // report could not be queued (the keep-alive then stays as it was).
    bool on_checkBox_LightSynchronize_clicked(bool checked);
    void onSendLight0x17Cmd();
    // A keyboard change: the keep-alive stops, the keyboard is told (when the
    // box was checked) and the engine's threads and capture stop.
    // True when the page must uncheck the box.
    bool stopLightSynchronous(bool boxChecked);
    void stopLightSyncTimer();
    bool isLightSyncTimerActive() const { return m_lightSyncTimer.isActive(); }
    void onClearnLightDataQueueList();

signals:
    // Keyboard effect positions to show (Musical Rhythm always among them)
    // and the keys' maxima for the panel.
    void sigKeyboardCapabilities(QList<int> shownPositions, int speedMax, int brightnessMax);
    // Side effect positions to show (empty: hide the keys / side selector)
    // and the side maxima for the panel.
    void sigSideCapabilities(QList<int> shownPositions, int speedMax, int brightnessMax);
    // Both answers are in: the page opens the lighting panel.
    void sigLightInfoReady();

private:
    void inquireLightMode();
    bool queue(const HidOutputReport& report) const;

    KeyPathContext* m_context;
    DeviceFiles* m_files;
    lightDealMain* m_engine = nullptr;
    CustomLightCommands* m_custom = nullptr;
    bool m_isLightInfoLoading = false;
    bool m_inquiring = false;
    bool m_effectRecorded = true;
    Capabilities m_keyboardCapabilities;
    Capabilities m_sideCapabilities;
    QTimer m_capabilityRetry;
    QTimer m_lightSyncTimer;
};
