#pragma once

#include "core/hidStructInfo.h"
#include "core/platform/DesktopApplicationLauncher.h"
#include "core/platform/QtTextClipboard.h"
#include "ui/mainwidget/devicePage/CustomLightCommands.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"
#include "ui/mainwidget/devicePage/ProfileView.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class CbNotice;
class ColorWheelTool;
class DCustomLightListItem;
class CustomLightCommands;
class LightCommands;
class ProfileDialogs;
class ProfileOperations;
class profileListItem;
class QtProfileDialogs;
class DChangProfilePage;
class DChangeKeyPage;
class DCustomEventListPage;
class DDeviceListItem;
class DHotKeyPage;
class DKeyCombinationPage;
class DKeyDisablePage;
class DKeyWithAppPage;
class DKeyWithTextPage;
class DMacroCmdPage;
class DMouseKeyPage;
class DMultimediaPage;
class DPerformancePage;
class DResetDefaultPage;
class DSoftKeyboardPage;
class InputReportDispatcher;
class KeyFunctionExecutor;
class KeyLightReaction;
class KeyReportCapture;
class LetGoBeforeStop;
class MacroPlaybackControl;
class MainHidInterFace;
class ProfileSwitchRequest;
class QBoxLayout;
class QButtonGroup;
class QTimer;
class keyboardButCustom;
class keyboardPage;
class lightDealMain;
class xmlInterface;

namespace Ui {
class DDevicePage;
}

// The device page and, behind it, the device control: the connected keyboards
// with one link each, the selected keyboard's files and profile, and the
// wiring of the key path (input dispatch, key executor, macro playback) and of
// the sub-pages. The logic lives in the classes beside it; this class owns the
// form, the slots and the order in which things happen.
//
// GUI thread only. The links' signals arrive queued from their threads, except
// their input reports, which the dispatcher takes on the links' reader threads.
class DDevicePage : public QWidget, public ProfileView
{
    Q_OBJECT
public:
    explicit DDevicePage(QWidget* parent = nullptr);
    ~DDevicePage() override;

    void setMacroFile(const char* macroFilePath, xmlInterface* xml);
    void retranslate();
    QPoint noticeCenter() const;

    QList<hidStructInfo> getHidDeviceList() const { return m_hidInfoList; }
    void setHidDeviceList(const QList<hidStructInfo>& list);
    void handleHidDeviceChange(bool isArrival, const QString& interfaceName);
    void selectFirstDevice();
    void clearDeviceList();
    // Ends every thread of the device control before the process ends:
    // links, macro playback and the light engine. The selected keyboard is
    // first left as at a change of keyboard (light synchronisation off, what
    // the program holds there let go); each link's close then releases
    // every state its keyboard was sent, on every keyboard, before light
    // synchronisation off, for about 2 s at most, links closing together.
    void shutDown();
    // The program is about to stop (StoppingState is set): a
    // playing macro ends, and every keyboard is let go of all it was sent.
    // sigLetGoBeforeStop follows once the releases are written, within
    // MainHidInterFace::kLetGoBoundMs.
    void letGoBeforeStop();
    // Running again, continued or with the stop called off: keys are
    // answered as before, from nothing held.
    void resumeAfterStop();

    QString macroFilePath() const { return m_macroFilePath; }
    xmlInterface* store() const { return m_xml; }

    // ---- loading and the key path ----
    void onInitLoadHid(QString strHidName);
    void writeNewSerialNumber(MainHidInterFace* link);
    // Puts profile n into effect: key table, key marks, profile name, pages.
    void changeProfile(int profileIndex);
    // The switch-profile key function: a profile that does not exist
    // changes nothing.
    void switchProfileByKey(int profileIndex);

    // ---- state read by the main window and by tests ----
    MainHidInterFace* currentHid() const { return m_currentHid; }
    QList<MainHidInterFace*> hidInterfaces() const { return m_hidInterfaces; }
    QMap<QString, MainHidInterFace*> hidInterfaceMap() const { return m_hidInterfaceMap; }
    QList<DDeviceListItem*> deviceItems() const { return m_deviceItems; }
    DDeviceListItem* currentDeviceItem() const { return m_currentDeviceItem; }
    keyboardPage* drawnKeyboard() const { return m_keyboardPage; }
    int profileIndex() const { return m_deviceFiles.profileIndex(); }
    QString deviceFolder() const { return m_deviceFiles.deviceFolder(); }
    int currentKeyDec() const { return m_currentKeyDec; }
    int currentPageCode() const { return m_curPageCode; }
    int curLedIndex() const { return m_curLedIndex; }
    int curSideLedIndex() const { return m_curSideLedIndex; }
    LightCommands* lightCommands() const { return m_lights; }
    const MacroPlaybackControl* macroControl() const { return m_macroControl.get(); }
    lightDealMain* lightEngine() const { return m_lightDeal; }
    ColorWheelTool* colorWheel() const { return m_colorWheel; }
    QList<profileListItem*> profileItems() const { return m_profileItems; }
    QList<DCustomLightListItem*> customLightItems() const { return m_customLightItems; }
    // Where the profile panel's questions go (the Qt dialogs unless replaced).
    void setProfileDialogs(ProfileDialogs* dialogs);

    // ---- what a profile switch changes on the page ----
    int mainPageIndex() const override { return m_mainPageIndex; }
    void setKeyMarks(const QStringList& keyCodes, bool marked) override;
    void showProfileName(const QString& name) override;
    void showProfilePages(int profileIndex) override;
    void setPanelLightConfig(const colorInfoData& config) override;
    void clearBasicColors() override;
    void showMusicalRhythm(bool passThroughLightingTab) override;
    void showChangedProfileList() override;

signals:
    void sigHidDeviceConnectChangingSend();
    void sigHidDeviceListUpdate(QList<hidStructInfo> list);
    void sigHomePageDeviceItemClicked(QString hidPath);
    void sigMacroListHaveChangedSendToDevice(QString macroIndex, QString macroName);
    void sigLetGoBeforeStop();

public slots:
    // ---- keyboards and selection ----
    void onHomePageDeviceItemClicked(QString hidPath);
    void onDeviceItemPressed();
    void onHidDeviceConnectChangingSend();
    void onOpenHidSuccessful();
    void onHidWriteErrorInfo(QString errorInfo);
    void onClickButton();
    void onKeyboardAlreadyLoad_Over();
    void onHidSNDataArrived(void* handle, unsigned char* data, QString strHidName);

    // ---- key selection and the assignment pages ----
    void onKeyboardClicked(int keyDec, QString keyCharacter);
    void onCurIndexChanged_Key(int selIndex);
    void onClickedCancel();
    void onCustomKeyInfoSaveSuccessful();
    void onCustomKeyInfoSaveFailed();
    void onShoudUpdateKeyboard(int keyDec);
    void onKeyboardAlreadyLoad(int keyDec);
    void onSoftKeyboardAlreadyLoad();
    void onSoftKeyboardClicked(int keyDec, QString keyCharacter);
    void onSoftKeyboardClickedKeyReset();
    void onChangKeyOrCombinationKeyFocusIn(bool isFocus);

    // ---- panels ----
    void onCurIndexChangedMainPage(int selIndex);
    void onCurIndexChangedOperate(int selIndex);
    void on_pushButton_CloseKeyCustom_clicked();
    void on_pushButton_CloseLedCustom_clicked();
    void on_pushButton_CloseProfile_clicked();
    void on_pushButton_Test_clicked();

    // ---- profile operations and light commands ----
    // Carried out by the profile and light classes beside the page; these
    // slots are where they are wired.
    void onResetoreCurrentProfile();
    void onProfileItemMouseClicked(QString strProfileIndex, QString strProfileName);
    void onCustomLightItemMouseClicked(QString strCustomLightIndex, QString strCustomLightName);
    void onCustomLightUsingStatus(bool isUsing);
    void onModifyCustomLightItemNameIsEmpty();
    void onModifyCustomLightItemNameSuccess();
    void onModifyCustomLightItemNameFailed();
    void onExportProfileChildList(QString strProfileIndex, QString strProfileName);
    void onDeleteProfile(QString strProfileIndex, QString strProfileName);
    void onUpdateCustomLight();
    void onCurIndexChanged_LedSelect(int selIndex);
    void onCurIndexChanged_Led(int selIndex);
    void onCurIndexChanged_SideLed(int selIndex);
    void onSendUpdataColorBuildUp(QList<double> listColorScale, QList<QColor> listColor);
    void onInitColorOver();
    void onSendSetKeyboardColorData();
    void onSendSetSideColorData();
    void onSelectKeyboardLightType(int selLedType);
    void onSelectSideLightType(int selLedType);
    void onLightOpenOrCloseType(int ledOpenOrClose);
    void onSetLightEffectSuccessful();
    void onLightCancelSettings(int ledSelMode);
    void onLightConfigHaveChanged(int lightConfigChangedFrom, int ledSelMode);
    void onSendKeyboardAndSideLightSpeedAndBrightness(int keyboardSpeedMax, int keyboardBrightnessMax,
                                                      int sideSpeedMax, int sideBrightnessMax);
    void onSendLight0x17Cmd();
    void onMacroListHaveChangedSendToDevice(QString macroIndex, QString macroName);
    // The macro editor added, imported, deleted or renamed a macro.
    void onMacroEntriesChanged();
    void on_pushButton_MoreOperate_clicked();
    void on_pushButton_Import_clicked();
    void on_pushButton_Add_clicked();
    void on_pushButton_selectAppPath_clicked();
    void on_pushButton_OK_clicked();
    void on_pushButton_LightOnOff_clicked();
    void on_checkBox_LightSynchronize_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // construction steps
    void createKeyPages();
    template <class Page>
    void connectKeyPage(Page* page, void (DDevicePage::*onSaved)(int));
    void createDrawnKeyboard();
    void tellEngineWhoSeesTheKeyboard();
    void createToolPages();
    void createButtonGroups();
    void createKeyPath();
    void initKeyFunctionList();
    void initKeyboardLightList();
    void initSideLightList();
    void setToolTips();

    // device list
    void addDevice(const hidStructInfo& info);
    void removeDevice(const QString& path);
    void selectDevice(DDeviceListItem* item);
    void cancelLightTab();
    // What is held on the keyboard left is let go of there, also when the
    // program quits.
    void setCurrentHid(MainHidInterFace* link);
    void switchLightSyncOff();
    static void endLink(MainHidInterFace* link);

    // loading
    bool waitForSerialNumber();
    void forgetLoadedProfile();
    void showLoadFailure();
    void showFileNotWritten(const QString& path);
    void resetKeySelection();
    template <class Call>
    void forEachKeyPage(Call call);
    void giveEngineKeyboard();
    void showLightButtonState();
    void markCustomKeys(bool marked);
    void markAllKeys(bool marked);

    // profiles
    void openProfilePanel();
    void loadProfileList(int reason);
    void showCurrentProfileInPanel();
    // The row marked and recorded as the current profile's (none: null).
    void markProfileRow(profileListItem* row);
    void clearProfileList();
    void takeProfileSwitch();
    // The macro or switch-profile key page, when open, reads its list again.
    void refreshOpenKeyPageList();

    // custom lighting
    void loadCustomLightList();
    void clearCustomLightList();
    void paintAllKeysDark();
    void paintCustomLightSet(const QString& customIndex, int alpha);
    bool applyCustomEffect(const colorInfoData& config);
    CustomLightCommands::Grid drawnKeyColours() const;
    void updateKeyCells();

    // lighting
    void createLightCommands();
    void showLightPage();
    void selectKeyboardEffect(int ledType);
    void selectSideEffect(int ledType);
    void enterCustomLightMode(bool on);
    void markKeyboardEffect(int ledType);
    void markSideEffect(int ledType);
    void onKeyboardCapabilities(QList<int> shownPositions, int speedMax, int brightnessMax);
    void onSideCapabilities(QList<int> shownPositions, int speedMax, int brightnessMax);
    void giveEngineKeyboardGrid();
    void rebuildCustomList();

    Ui::DDevicePage* ui;
    CbNotice* m_notice = nullptr;

    DMacroCmdPage* m_macroCmdPage = nullptr;
    DResetDefaultPage* m_resetDefaultPage = nullptr;
    DChangeKeyPage* m_changeKeyPage = nullptr;
    DMouseKeyPage* m_mouseKeyPage = nullptr;
    DKeyWithTextPage* m_keyWithTextPage = nullptr;
    DKeyDisablePage* m_keyDisablePage = nullptr;
    DMultimediaPage* m_multimediaPage = nullptr;
    DKeyCombinationPage* m_combinationPage = nullptr;
    DHotKeyPage* m_hotKeyPage = nullptr;
    DChangProfilePage* m_changProfilePage = nullptr;
    DKeyWithAppPage* m_keyWithAppPage = nullptr;
    DPerformancePage* m_performancePage = nullptr;
    DCustomEventListPage* m_customEventListPage = nullptr;
    DSoftKeyboardPage* m_softKeyboardPage = nullptr;

    keyboardPage* m_keyboardPage = nullptr;
    ColorWheelTool* m_colorWheel = nullptr;
    lightDealMain* m_lightDeal = nullptr;
    LightCommands* m_lights = nullptr;
    std::unique_ptr<CustomLightCommands> m_customLights;
    std::unique_ptr<QtProfileDialogs> m_qtProfileDialogs;
    std::unique_ptr<ProfileDialogs> m_profileDialogs;
    std::unique_ptr<ProfileOperations> m_profiles;

    QButtonGroup* m_mainTabGroup = nullptr;
    QButtonGroup* m_keyFunctionGroup = nullptr;
    QButtonGroup* m_lightTargetGroup = nullptr;
    QButtonGroup* m_keyboardEffectGroup = nullptr;
    QButtonGroup* m_sideEffectGroup = nullptr;
    QButtonGroup* m_operateGroup = nullptr;

    // key path
    KeyPathContext m_keyPath;
    QtTextClipboard m_clipboard;
    DesktopApplicationLauncher m_launcher;
    std::unique_ptr<KeyFunctionExecutor> m_executor;
    std::unique_ptr<MacroPlaybackControl> m_macroControl;
    InputReportDispatcher* m_dispatcher = nullptr;
    LetGoBeforeStop* m_letGoBeforeStop = nullptr;
    std::unique_ptr<KeyReportCapture> m_remapCapture;
    std::unique_ptr<KeyReportCapture> m_combinationCapture;
    std::unique_ptr<KeyLightReaction> m_lightReaction;
    std::unique_ptr<ProfileSwitchRequest> m_profileSwitch;

    xmlInterface* m_xml = nullptr;
    QString m_macroFilePath;
    QByteArray m_macroFilePathText;
    DeviceFiles m_deviceFiles;
    QString m_desktopPath;

    QList<hidStructInfo> m_hidInfoList;
    QStringList m_strHidPathList_New;
    QStringList m_strHidPathList_Old;
    QList<DDeviceListItem*> m_deviceItems;
    QList<MainHidInterFace*> m_hidInterfaces;
    QMap<QString, DDeviceListItem*> m_deviceItemMap;
    QMap<QString, hidStructInfo> m_hidInfoMap;
    QMap<QString, MainHidInterFace*> m_hidInterfaceMap;
    DDeviceListItem* m_currentDeviceItem = nullptr;
    MainHidInterFace* m_currentHid = nullptr;
    QBoxLayout* m_deviceListLayout = nullptr;
    int m_threadIndex = 0;
    bool m_deviceListBuilt = false;
    bool m_deviceSelected = false;
    bool m_isShutDown = false;

    bool m_snArrived = false;
    QElapsedTimer m_waitTimer;
    QString m_currentDeviceSnInfo;

    QString m_currentProfileName;
    // The lighting tab was chosen and waits for the capability answers.
    bool m_lightTabPending = false;

    QList<DCustomLightListItem*> m_customLightItems;
    DCustomLightListItem* m_currentCustomLightItem = nullptr;

    QList<profileListItem*> m_profileItems;
    profileListItem* m_currentProfileItem = nullptr;
    bool m_pickFirstProfileItem = false;

    int m_currentKeyDec = -1;
    QString m_currentKeyCharacter;
    keyboardButCustom* m_selectedKeyButton = nullptr;
    int m_curPageCode = -1;
    int m_curKeyFunctionIndex = -1;
    int m_curLedIndex = -1;
    int m_curSideLedIndex = -1;
    QMap<int, QString> m_keyNameMap;
    int m_mainPageIndex = -1;
    bool m_isKeyFieldFocus = false;
    // What the last OK in the light panel achieved, for its toast.
    bool m_lightApplied = false;
};
