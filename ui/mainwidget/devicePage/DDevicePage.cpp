/*
 * Builds and runs the device page for the selected keyboard: the keyboard strip, the drawn
 * keyboard, the key-function pages, the lighting panel with its custom light sets, and the profile
 * panel. The executor, macro control, dispatcher, LightCommands, CustomLightCommands and
 * ProfileOperations share one KeyPathContext (m_keyPath), so each acts on whatever link and
 * profile the key path holds. Selecting a keyboard makes its link current, rebuilds the drawn
 * keyboard, waits for its serial number, loads its files through DeviceFiles and applies its
 * profile. Removal and shutdown end the links in a fixed order. Most UI handlers turn clicks into
 * calls on those helpers and show a CbNotice with the result.
 */
#include "ui/mainwidget/devicePage/DDevicePage.h"

#include "ui_DDevicePage.h"

#include "core/DDataManager.h"
#include "core/FileOwner.h"
#include "core/FileWriteFailures.h"
#include "core/HidReportProtocol.h"
#include "core/KeyAssignRecord.h"
#include "core/MainHidInterFace.h"
#include "core/ProfileRecord.h"
#include "core/xmlInterface.h"
#include "ui/colorTool/ColorWheelTool.h"
#include "ui/common/CbNotice.h"
#include "ui/common/ColumnScrollArea.h"
#include "ui/common/CustomButton.h"
#include "ui/common/FileProblemNotice.h"
#include "ui/common/TextEditByteLimit.h"
#include "ui/mainwidget/devicePage/DDeviceListItem.h"
#include "ui/mainwidget/devicePage/DeviceSerialNumber.h"
#include "ui/mainwidget/devicePage/InputReportDispatcher.h"
#include "ui/mainwidget/devicePage/KeyFunctionExecutor.h"
#include "ui/mainwidget/devicePage/CustomLightCommands.h"
#include "ui/mainwidget/devicePage/DCustomLightListItem.h"
#include "ui/mainwidget/devicePage/KeyReportCaptureAdapter.h"
#include "ui/mainwidget/devicePage/LetGoBeforeStop.h"
#include "ui/mainwidget/devicePage/LightCommands.h"
#include "ui/mainwidget/devicePage/LightEngineKeyReaction.h"
#include "ui/mainwidget/devicePage/MacroPlaybackControl.h"
#include "ui/mainwidget/devicePage/ProfileOperations.h"
#include "ui/mainwidget/devicePage/ProfileSwitchCallback.h"
#include "ui/mainwidget/devicePage/QtProfileDialogs.h"
#include "ui/mainwidget/devicePage/keyPages/DChangProfilePage.h"
#include "ui/mainwidget/devicePage/keyPages/DChangeKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DCustomEventListPage.h"
#include "ui/mainwidget/devicePage/keyPages/DHotKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyCombinationPage.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyDisablePage.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyWithAppPage.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyWithTextPage.h"
#include "ui/mainwidget/devicePage/keyPages/DMacroCmdPage.h"
#include "ui/mainwidget/devicePage/keyPages/DMouseKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DMultimediaPage.h"
#include "ui/mainwidget/devicePage/keyPages/DPerformancePage.h"
#include "ui/mainwidget/devicePage/keyPages/DResetDefaultPage.h"
#include "ui/mainwidget/devicePage/keyPages/DSoftKeyboardPage.h"
#include "ui/mainwidget/devicePage/keyboardButCustom.h"
#include "ui/mainwidget/devicePage/keyboardPage.h"
#include "ui/mainwidget/devicePage/profileListItem.h"
#include "ui/mainwidget/devicePage/lightDeal/lightDealMain.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace {

// How long the first load of a run waits for the serial number of the
// keyboards opened at start.
constexpr int kSerialNumberWaitMs = 1500;
// A closed link leaves its loop within one turn; this only bounds a fault.
constexpr int kLinkEndWaitMs = 3000;

// KeyPageCode of the assignment page each key-function button opens.
constexpr int kPageCodeOfButton[] = {10, 0, 1, 4, 6, 5, 3, 2, 8, 9, 7};
// Key-function button that shows a stored OperateType.
constexpr int kButtonOfOperateType[] = {2, 1, 7, 6, 3, 5, 4, 10, 8, 9};

// Ids in m_keyFunctionGroup, which follow the button order of createButtonGroups: 0 Default, 2
// Remap key, 7 key combination.
constexpr int kResetButton = 0;
constexpr int kRemapButton = 2;
constexpr int kCombinationButton = 7;

// A key without an item, or with a function no page knows (an edited or
// imported profile), gets the reset page: any other page, still showing,
// would act on the key selected before.
int buttonOfItem(const KeyAssignRecord& record)
{
    // A keyCode of "-1", the value onKeyboardClicked seeds before the lookup, means the key has no
    // item.
    if (qstrcmp(record.keyCode, "-1") == 0)
        return kResetButton;
    const int operateType = KeyFunctionExecutor::fieldToInt(record.operateType);
    // operateType indexes kButtonOfOperateType, e.g. 0 gives button 2 (Remap key); a negative or
    // too large value falls through to the reset page.
    if (operateType >= 0 && operateType < int(std::size(kButtonOfOperateType)))
        return kButtonOfOperateType[operateType];
    return kResetButton;
}

// Picked by onLightOpenOrCloseType from the profile's on/off state.
const char kLightOnStyle[] = "QPushButton{border-image:url(:/images/deviceLed/ledOn.png);}";
const char kLightOffStyle[] = "QPushButton{border-image:url(:/images/deviceLed/ledOff.png);}";

// The profile panel's questions, sent to dialogs that can be replaced
// after construction (the profile operations keep this object).
class ForwardingProfileDialogs : public ProfileDialogs
{
public:
    // With a null target, every question gets the answer that means none: an empty folder or file,
    // and no confirmation.
    explicit ForwardingProfileDialogs(ProfileDialogs* target) : m_target(target) {}
    // Retargets the object ProfileOperations already holds; setProfileDialogs uses this to swap
    // dialogs after construction.
    void setTarget(ProfileDialogs* target) { m_target = target; }
    QString chooseExportFolder(const QString& startFolder) override
    {
        return m_target ? m_target->chooseExportFolder(startFolder) : QString();
    }
    QString chooseImportFile(const QString& startFolder) override
    {
        return m_target ? m_target->chooseImportFile(startFolder) : QString();
    }
    bool confirmReset() override { return m_target && m_target->confirmReset(); }

private:
    ProfileDialogs* m_target;
};

// A snapshot of the widget's state for CustomLightCommands; the page writes the results back to
// the widgets itself.
CustomLightCommands::Row customLightRow(const DCustomLightListItem* item)
{
    CustomLightCommands::Row row;
    row.index = item->getCustomLightIndex();
    row.name = item->getCustomLightName();
    row.usingText = item->getIsUsing();
    row.usingFlagIndex = item->getUsingFlagIndex();
    return row;
}

// Keys painted with a set's colours on the drawn keyboard.
constexpr int kSetShownAlpha = 180;
// kSetShownAlpha paints a set that is only being viewed (list load, row click); kSetSentAlpha
// paints the set a Using change has just sent.
constexpr int kSetSentAlpha = 128;

} // namespace

DDevicePage::DDevicePage(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DDevicePage)
{
    // Registered so queued connections can carry these argument types between the link threads and
    // this page, e.g. onHidSNDataArrived's handle and report pointer.
    qRegisterMetaType<QList<hidStructInfo>>("QList<hidStructInfo>");
    qRegisterMetaType<unsigned char*>("unsigned char*");
    qRegisterMetaType<void*>("void*");

    ui->setupUi(this);
    ui->pushButton_MoreOperate->hide();
    ui->pushButton_PerformanceChang->hide();
    ui->frame_24->hide();
    // The profile's record keeps this much of its name and linked program: a
    // longer text would read back cut, and the next OK would store the cut one.
    new TextEditByteLimit(ui->textEdit_profileName, int(sizeof(ProfileRecord::name)) - 1);
    new TextEditByteLimit(ui->textEdit_profileLinkProgram, int(sizeof(ProfileRecord::proFileAppName)) - 1);
    // Seventeen effects and the custom lights are taller than the page at the
    // window's smallest size.
    ColumnScrollArea::wrap(ui->frame_18);
    // Clicks on the profile name open the profile panel in eventFilter; the filter on the page
    // itself hands everything to QWidget.
    ui->label_currentProfileName->installEventFilter(this);
    installEventFilter(this);

    m_desktopPath = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    m_notice = new CbNotice(this);
    m_notice->setFontPixelSize(14);

    QFont deviceNameFont = DDataManager::getInstance()->getFont();
    deviceNameFont.setPointSize(DDataManager::getInstance()->getUseLocalFont() ? 16 : 14);
    ui->label_DeviceName->setFont(deviceNameFont);

    // Order matters: createKeyPages needs m_dispatcher from createKeyPath. createDrawnKeyboard
    // runs before the light engine exists, so its call to tellEngineWhoSeesTheKeyboard returns
    // early and is repeated once m_lightDeal is made.
    createKeyPath();
    createKeyPages();
    createDrawnKeyboard();
    createToolPages();

    m_mainTabGroup = new QButtonGroup(this);
    m_mainTabGroup->addButton(ui->pushButton_Custom, 0);
    m_mainTabGroup->addButton(ui->pushButton_Led, 1);
    m_mainTabGroup->addButton(ui->pushButton_PerformanceChang, 2);
    ui->pushButton_Custom->setChecked(true);
    connect(m_mainTabGroup, &QButtonGroup::idClicked, this, &DDevicePage::onCurIndexChangedMainPage);

    m_lightDeal = new lightDealMain(this);
    // The effect stays selected; the user learns why it stays dark.
    connect(m_lightDeal, &lightDealMain::sigMusicalRhythmCaptureFailed, this, [this] {
        m_notice->showNoticeAt(tr("The sound output cannot be captured"), noticeCenter());
    });
    m_lightReaction = std::make_unique<LightEngineKeyReaction>(m_lightDeal);
    // The first time the engine and the drawn keyboard both exist, so the preview connection is
    // made here.
    tellEngineWhoSeesTheKeyboard();
    // m_executor was created in createKeyPath, so the reaction can be handed over now.
    m_executor->setLightReaction(m_lightReaction.get());
    // The side panel stays hidden until a tab is opened for an open keyboard.
    ui->frame_Custom->hide();
    initKeyFunctionList();
    initKeyboardLightList();
    initSideLightList();
    setToolTips();

    createButtonGroups();
    ui->stackedWidget_Customize->setCurrentWidget(ui->page_Default);

    // The colour wheel lives in ui->page; each of its signals is routed to a handler below.
    m_colorWheel = new ColorWheelTool(ui->page);
    ui->page->layout()->addWidget(m_colorWheel);
    connect(m_colorWheel, &ColorWheelTool::sigSendUpdataColorBuildUp, this, &DDevicePage::onSendUpdataColorBuildUp);
    connect(m_colorWheel, &ColorWheelTool::sigInitColorOver, this, &DDevicePage::onInitColorOver);
    connect(m_colorWheel, &ColorWheelTool::sigSendSetKeyboardColorData, this, &DDevicePage::onSendSetKeyboardColorData);
    connect(m_colorWheel, &ColorWheelTool::sigSendSetSideColorData, this, &DDevicePage::onSendSetSideColorData);
    connect(m_colorWheel, &ColorWheelTool::sigSelectKeyboardLightType, this, &DDevicePage::onSelectKeyboardLightType);
    connect(m_colorWheel, &ColorWheelTool::sigSelectSideLightType, this, &DDevicePage::onSelectSideLightType);
    connect(m_colorWheel, &ColorWheelTool::sigLightOpenOrCloseType, this, &DDevicePage::onLightOpenOrCloseType);
    connect(m_colorWheel, &ColorWheelTool::sigSetLightEffectSuccessful, this, &DDevicePage::onSetLightEffectSuccessful);
    connect(m_colorWheel, &ColorWheelTool::sigLightCancelSettings, this, &DDevicePage::onLightCancelSettings);
    connect(m_colorWheel, &ColorWheelTool::sigLightConfigHaveChanged, this, &DDevicePage::onLightConfigHaveChanged);
    connect(m_colorWheel, &ColorWheelTool::sigSendKeyboardAndSideLightSpeedAndBrightness, this,
            &DDevicePage::onSendKeyboardAndSideLightSpeedAndBrightness);

    // Needs m_lightDeal, m_executor and m_dispatcher, all created above.
    createLightCommands();
    ui->pushButton_Test->hide();

    // A signal wired to this page's own slots, so emitting sigHidDeviceConnectChangingSend clears
    // the strip.
    connect(this, &DDevicePage::sigHidDeviceConnectChangingSend, this, &DDevicePage::onHidDeviceConnectChangingSend);
    connect(this, &DDevicePage::sigHomePageDeviceItemClicked, this, &DDevicePage::onHomePageDeviceItemClicked);
    connect(this, &DDevicePage::sigMacroListHaveChangedSendToDevice, this,
            &DDevicePage::onMacroListHaveChangedSendToDevice);
    connect(FileWriteFailures::instance(), &FileWriteFailures::fileNotWritten, this,
            &DDevicePage::showFileNotWritten);

    m_executor->resetKeyTable();
}

DDevicePage::~DDevicePage()
{
    // shutDown is guarded by m_isShutDown, so after an earlier explicit call this does nothing
    // more.
    shutDown();
    delete ui;
}

// ---- construction ----

void DDevicePage::createKeyPath()
{
    m_executor = std::make_unique<KeyFunctionExecutor>(&m_keyPath, &m_clipboard, &m_launcher);
    m_macroControl = std::make_unique<MacroPlaybackControl>(&m_keyPath, m_executor.get());
    m_executor->setMacroControl(m_macroControl.get());
    // Profile switches triggered by a key come back into switchProfileByKey, which also updates
    // the panel.
    m_profileSwitch = std::make_unique<ProfileSwitchCallback>([this](int index) { switchProfileByKey(index); });
    m_deviceFiles.setKeyPathContext(&m_keyPath);
    m_executor->setProfileSwitch(m_profileSwitch.get());
    // Parented to the page, which deletes it.
    m_dispatcher = new InputReportDispatcher(&m_keyPath, m_executor.get(), this);
    m_letGoBeforeStop = new LetGoBeforeStop(this);
    // LetGoBeforeStop's report is passed on as the page's sigLetGoBeforeStop.
    connect(m_letGoBeforeStop, &LetGoBeforeStop::sigLetGo, this, &DDevicePage::sigLetGoBeforeStop);
}

void DDevicePage::createLightCommands()
{
    // LightCommands and CustomLightCommands share the key path and device files, so their sends go
    // to the current link and their saves go to the loaded profile.
    m_lights = new LightCommands(&m_keyPath, &m_deviceFiles, this);
    m_lights->setLightEngine(m_lightDeal);
    m_customLights = std::make_unique<CustomLightCommands>(&m_keyPath, &m_deviceFiles, m_lights);
    m_lights->setCustomLightCommands(m_customLights.get());
    m_qtProfileDialogs = std::make_unique<QtProfileDialogs>(this);
    m_profileDialogs = std::make_unique<ForwardingProfileDialogs>(m_qtProfileDialogs.get());
    // ProfileOperations gets the forwarding dialogs, so setProfileDialogs can change the dialogs
    // later without rebuilding it.
    m_profiles = std::make_unique<ProfileOperations>(&m_keyPath, &m_deviceFiles, m_executor.get(), m_lights, this,
                                                     m_profileDialogs.get());
    m_profiles->setDesktopPath(m_desktopPath);

    // The keyboard's capability answers arrive through the dispatcher; LightCommands turns them
    // into sigKeyboardCapabilities, sigSideCapabilities and finally sigLightInfoReady.
    connect(m_dispatcher, &InputReportDispatcher::sigKeyboardLightCapabilities, m_lights,
            &LightCommands::dealKeyboardLightInfo);
    connect(m_dispatcher, &InputReportDispatcher::sigSideLightCapabilities, m_lights,
            &LightCommands::dealSideLightInfo);
    connect(m_lights, &LightCommands::sigKeyboardCapabilities, this, &DDevicePage::onKeyboardCapabilities);
    connect(m_lights, &LightCommands::sigSideCapabilities, this, &DDevicePage::onSideCapabilities);
    // Answers that come after the user has left the lighting tab only make
    // the capabilities known; the panel opens when the tab is still chosen.
    connect(m_lights, &LightCommands::sigLightInfoReady, this, [this] {
        // The executor learns that the capabilities are known even when no tab is waiting for
        // them.
        m_executor->setLightInfoLoaded(true);
        if (!m_lightTabPending)
            return;
        m_lightTabPending = false;
        showLightPage();
    });
}

template <class Page>
static Page* placePage(QWidget* host)
{
    // The host must already have a layout; the page is parented to the host and added to it.
    auto* page = new Page(host);
    host->layout()->addWidget(page);
    return page;
}

template <class Page>
void DDevicePage::connectKeyPage(Page* page, void (DDevicePage::*onSaved)(int))
{
    // onSaved gets the key code: a saved item marks the key, and the reset page's save unmarks it.
    // Saves, failures and cancels are shared by all pages.
    connect(page, &Page::sigShoudUpdateKeyboard, this, onSaved);
    connect(page, &Page::sigCustomKeyInfoSaveSuccessful, this, &DDevicePage::onCustomKeyInfoSaveSuccessful);
    connect(page, &Page::sigCustomKeyInfoSaveFailed, this, &DDevicePage::onCustomKeyInfoSaveFailed);
    connect(page, &Page::sigClickedCancel, this, &DDevicePage::onClickedCancel);
}

void DDevicePage::createKeyPages()
{
    m_macroCmdPage = placePage<DMacroCmdPage>(ui->page_Macro);
    connectKeyPage(m_macroCmdPage, &DDevicePage::onShoudUpdateKeyboard);
    m_resetDefaultPage = placePage<DResetDefaultPage>(ui->page_Default);
    // The reset page removes the key's item: the key goes back to itself.
    connectKeyPage(m_resetDefaultPage, &DDevicePage::onKeyboardAlreadyLoad);
    m_changeKeyPage = placePage<DChangeKeyPage>(ui->page_RemapKey);
    connectKeyPage(m_changeKeyPage, &DDevicePage::onShoudUpdateKeyboard);
    connect(m_changeKeyPage, &DChangeKeyPage::sigChangKeyOrCombinationKeyFocusIn, this,
            &DDevicePage::onChangKeyOrCombinationKeyFocusIn);
    m_mouseKeyPage = placePage<DMouseKeyPage>(ui->page_Mouse);
    connectKeyPage(m_mouseKeyPage, &DDevicePage::onShoudUpdateKeyboard);
    m_keyWithTextPage = placePage<DKeyWithTextPage>(ui->page_Text);
    connectKeyPage(m_keyWithTextPage, &DDevicePage::onShoudUpdateKeyboard);
    m_keyDisablePage = placePage<DKeyDisablePage>(ui->page_Disable);
    connectKeyPage(m_keyDisablePage, &DDevicePage::onShoudUpdateKeyboard);
    m_multimediaPage = placePage<DMultimediaPage>(ui->page_Multimedia);
    connectKeyPage(m_multimediaPage, &DDevicePage::onShoudUpdateKeyboard);
    m_combinationPage = placePage<DKeyCombinationPage>(ui->page_CombinationKey);
    connectKeyPage(m_combinationPage, &DDevicePage::onShoudUpdateKeyboard);
    connect(m_combinationPage, &DKeyCombinationPage::sigSoftKeyboardClickedKeyReset, this,
            &DDevicePage::onSoftKeyboardClickedKeyReset);
    connect(m_combinationPage, &DKeyCombinationPage::sigChangKeyOrCombinationKeyFocusIn, this,
            &DDevicePage::onChangKeyOrCombinationKeyFocusIn);
    m_hotKeyPage = placePage<DHotKeyPage>(ui->page_Shortcuts);
    connectKeyPage(m_hotKeyPage, &DDevicePage::onShoudUpdateKeyboard);
    m_changProfilePage = placePage<DChangProfilePage>(ui->page_SwitchProfile);
    connectKeyPage(m_changProfilePage, &DDevicePage::onShoudUpdateKeyboard);
    m_keyWithAppPage = placePage<DKeyWithAppPage>(ui->page_OpenApp);
    connectKeyPage(m_keyWithAppPage, &DDevicePage::onShoudUpdateKeyboard);

    // The adapters let the dispatcher hand keys captured from the keyboard to the remap and
    // combination pages.
    m_remapCapture = std::make_unique<KeyReportCaptureAdapter<DChangeKeyPage>>(m_changeKeyPage);
    m_combinationCapture = std::make_unique<KeyReportCaptureAdapter<DKeyCombinationPage>>(m_combinationPage);
    m_dispatcher->setCapturePage(InputReportDispatcher::RemapPage, m_remapCapture.get());
    m_dispatcher->setCapturePage(InputReportDispatcher::CombinationPage, m_combinationCapture.get());
}

void DDevicePage::createDrawnKeyboard()
{
    if (m_keyboardPage) {
        // The old drawn keyboard is taken out and deleted later, since one of its signals may be
        // what led here.
        ui->KeyboardFrame->layout()->removeWidget(m_keyboardPage);
        m_keyboardPage->hide();
        m_keyboardPage->deleteLater();
    }
    // It pointed into the old keyboard, which is about to be deleted.
    m_selectedKeyButton = nullptr;
    m_keyboardPage = new keyboardPage(104, ui->KeyboardFrame);
    connect(m_keyboardPage, &keyboardPage::sigKeyboardAlreadyLoad, this, &DDevicePage::onKeyboardAlreadyLoad_Over);
    connect(m_keyboardPage, &keyboardPage::sigUpdateCustomLight, this, &DDevicePage::onUpdateCustomLight);
    connect(m_keyboardPage, &keyboardPage::sigKeyboardClicked, this, &DDevicePage::onKeyboardClicked);
    ui->KeyboardFrame->layout()->addWidget(m_keyboardPage);
    // Each new drawn keyboard needs its own preview connection to the engine.
    tellEngineWhoSeesTheKeyboard();
}

// The light engine paints for the drawn keyboard only while its light
// colours are on screen.
void DDevicePage::tellEngineWhoSeesTheKeyboard()
{
    // Returns early at construction, when createDrawnKeyboard runs before the engine exists.
    if (!m_lightDeal || !m_keyboardPage)
        return;
    connect(m_keyboardPage, &keyboardPage::sigLightPreviewShownChanged, m_lightDeal, &lightDealMain::setPreviewShown);
    // The signal only reports later changes, so the engine is given the current state now.
    m_lightDeal->setPreviewShown(m_keyboardPage->isLightPreviewShown());
}

void DDevicePage::createToolPages()
{
    m_performancePage = placePage<DPerformancePage>(ui->page_Performance);
    connect(m_performancePage, &DPerformancePage::sigResetoreCurrentProfile, this,
            &DDevicePage::onResetoreCurrentProfile);
    m_customEventListPage = new DCustomEventListPage(ui->page_CustomList);
    connect(m_customEventListPage, &DCustomEventListPage::sigCustomEventItemMouseClicked, this,
            &DDevicePage::onKeyboardClicked);
    ui->page_CustomList->layout()->addWidget(m_customEventListPage);
    m_softKeyboardPage = placePage<DSoftKeyboardPage>(ui->page_SoftKeyboard);
    connect(m_softKeyboardPage, &DSoftKeyboardPage::sigSoftKeyboardAlreadyLoad, this,
            &DDevicePage::onSoftKeyboardAlreadyLoad);
    connect(m_softKeyboardPage, &DSoftKeyboardPage::sigSoftKeyboardClicked, this,
            &DDevicePage::onSoftKeyboardClicked);
    m_softKeyboardPage->loadKeyboardInfo();
    // Taken once at start; onSoftKeyboardAlreadyLoad takes it again whenever the soft keyboard
    // reloads.
    m_keyNameMap = m_softKeyboardPage->getKeyNameMap();
}

void DDevicePage::createButtonGroups()
{
    m_keyFunctionGroup = new QButtonGroup(this);
    // Ids 0 to 10 follow this list; kPageCodeOfButton, kButtonOfOperateType, the hosts in
    // onCurIndexChanged_Key and its switch all depend on this order.
    const QList<QAbstractButton*> keyFunctions = {
        ui->toolButton_Default, ui->toolButton_Macro, ui->toolButton_RemapKey,     ui->toolButton_Mouse,
        ui->toolButton_Text,    ui->toolButton_Disable, ui->toolButton_Multimedia, ui->toolButton_CombinationKey,
        ui->toolButton_OpenApp, ui->toolButton_Shortcuts, ui->toolButton_SwitchProfile};
    for (int id = 0; id < keyFunctions.size(); ++id)
        m_keyFunctionGroup->addButton(keyFunctions[id], id);
    connect(m_keyFunctionGroup, &QButtonGroup::idClicked, this, &DDevicePage::onCurIndexChanged_Key);

    m_lightTargetGroup = new QButtonGroup(this);
    m_lightTargetGroup->addButton(ui->pushButton_KeyboardLed, 0);
    m_lightTargetGroup->addButton(ui->pushButton_SideLed, 1);
    connect(m_lightTargetGroup, &QButtonGroup::idClicked, this, &DDevicePage::onCurIndexChanged_LedSelect);

    m_keyboardEffectGroup = new QButtonGroup(this);
    // Ids are effect positions; no button has id 13, so onKeyboardCapabilities never shows a
    // button for that position.
    const QList<QPair<QAbstractButton*, int>> effects = {
        {ui->toolButton_Static, 0},        {ui->toolButton_Neon, 1},      {ui->toolButton_Breath, 2},
        {ui->toolButton_Wave, 3},          {ui->toolButton_Twinkle, 4},   {ui->toolButton_Snack, 5},
        {ui->toolButton_Radar, 6},         {ui->toolButton_Aurora, 7},    {ui->toolButton_Ripple, 8},
        {ui->toolButton_SpeedRespond, 9},  {ui->toolButton_Reactive, 10}, {ui->toolButton_CustomLed, 11},
        {ui->toolButton_Cross, 12},        {ui->toolButton_MusicalRhythm, 14}, {ui->toolButton_AutoRipple, 15},
        {ui->toolButton_Striation, 16},    {ui->toolButton_Fireworks, 17}};
    for (const auto& effect : effects)
        m_keyboardEffectGroup->addButton(effect.first, effect.second);
    connect(m_keyboardEffectGroup, &QButtonGroup::idClicked, this, &DDevicePage::onCurIndexChanged_Led);

    m_sideEffectGroup = new QButtonGroup(this);
    m_sideEffectGroup->addButton(ui->toolButton_SideStatic, 0);
    m_sideEffectGroup->addButton(ui->toolButton_SideNeon, 1);
    m_sideEffectGroup->addButton(ui->toolButton_SideBreath, 2);
    m_sideEffectGroup->addButton(ui->toolButton_SideWave, 3);
    m_sideEffectGroup->addButton(ui->toolButton_SideCollision, 4);
    connect(m_sideEffectGroup, &QButtonGroup::idClicked, this, &DDevicePage::onCurIndexChanged_SideLed);

    m_operateGroup = new QButtonGroup(this);
    m_operateGroup->addButton(ui->pushButton_Performance, 0);
    m_operateGroup->addButton(ui->pushButton_CustomList, 1);
    m_operateGroup->addButton(ui->pushButton_SoftKeyboard, 2);
    connect(m_operateGroup, &QButtonGroup::idClicked, this, &DDevicePage::onCurIndexChangedOperate);
}

void DDevicePage::initKeyFunctionList()
{
    // The texts are only marked here and translated when used, so retranslate gets them in the new
    // language.
    const struct { CustomButton* button; const char* text; const char* icon; } entries[] = {
        {ui->toolButton_Default, QT_TR_NOOP("Default"), ":/images/device/defaultDef.png"},
        {ui->toolButton_Macro, QT_TR_NOOP("Macro"), ":/images/device/macroDef.png"},
        {ui->toolButton_RemapKey, QT_TR_NOOP("Remap key"), ":/images/device/RemapKeyDef.png"},
        {ui->toolButton_Mouse, QT_TR_NOOP("Mouse"), ":/images/device/mouseDef.png"},
        {ui->toolButton_Text, QT_TR_NOOP("Text"), ":/images/device/textDef.png"},
        {ui->toolButton_Disable, QT_TR_NOOP("Disable"), ":/images/device/disableDef.png"},
        {ui->toolButton_Multimedia, QT_TR_NOOP("Multimedia"), ":/images/device/multimediaDef.png"},
        {ui->toolButton_CombinationKey, QT_TR_NOOP("key combination"), ":/images/device/combinationKeyDef.png"},
        {ui->toolButton_OpenApp, QT_TR_NOOP("Launch application"), ":/images/device/openAppDef.png"},
        {ui->toolButton_Shortcuts, QT_TR_NOOP("Shortcuts"), ":/images/device/ShortcutsDef.png"},
        {ui->toolButton_SwitchProfile, QT_TR_NOOP("Switch profile"), ":/images/device/SwitchProfileDef.png"},
    };
    for (const auto& entry : entries)
        entry.button->setIconAndText(QString::fromLatin1(entry.icon), tr(entry.text));
    // Clears every mark; callers mark the chosen button afterwards.
    for (const auto& entry : entries)
        entry.button->setSelected(false);
}

void DDevicePage::initKeyboardLightList()
{
    // Same scheme as the key functions: icon and translated text set, marks cleared.
    const struct { CustomButton* button; const char* text; const char* icon; } entries[] = {
        {ui->toolButton_Static, QT_TR_NOOP("Static"), ":/images/deviceLed/StaticDef.png"},
        {ui->toolButton_Neon, QT_TR_NOOP("Neon"), ":/images/deviceLed/NeonDef.png"},
        {ui->toolButton_Breath, QT_TR_NOOP("Breath"), ":/images/deviceLed/BreathDef.png"},
        {ui->toolButton_Wave, QT_TR_NOOP("Wave"), ":/images/deviceLed/WaveDef.png"},
        {ui->toolButton_Twinkle, QT_TR_NOOP("Twinkle"), ":/images/deviceLed/TwinkleDef.png"},
        {ui->toolButton_Snack, QT_TR_NOOP("Snack"), ":/images/deviceLed/SnackDef.png"},
        {ui->toolButton_Radar, QT_TR_NOOP("Radar"), ":/images/deviceLed/RadarDef.png"},
        {ui->toolButton_Aurora, QT_TR_NOOP("Aurora"), ":/images/deviceLed/AuroraDef.png"},
        {ui->toolButton_Ripple, QT_TR_NOOP("Ripple"), ":/images/deviceLed/RippleDef.png"},
        {ui->toolButton_SpeedRespond, QT_TR_NOOP("Speed Respond"), ":/images/deviceLed/SpeedRespondDef.png"},
        {ui->toolButton_Reactive, QT_TR_NOOP("Reactive"), ":/images/deviceLed/ReactiveDef.png"},
        {ui->toolButton_CustomLed, QT_TR_NOOP("Custom"), ":/images/deviceLed/CustomLedDef.png"},
        {ui->toolButton_Cross, QT_TR_NOOP("Cross"), ":/images/deviceLed/CrossDef.png"},
        {ui->toolButton_MusicalRhythm, QT_TR_NOOP("Musical Rhythm"), ":/images/deviceLed/MusicalRhythmDef.png"},
        {ui->toolButton_AutoRipple, QT_TR_NOOP("Auto Ripple"), ":/images/deviceLed/AutoRippleDef.png"},
        {ui->toolButton_Striation, QT_TR_NOOP("Striation"), ":/images/deviceLed/StriationDef.png"},
        {ui->toolButton_Fireworks, QT_TR_NOOP("Fireworks"), ":/images/deviceLed/FireworksDef.png"},
    };
    for (const auto& entry : entries) {
        entry.button->setIconAndText(QString::fromLatin1(entry.icon), tr(entry.text));
        entry.button->setSelected(false);
    }
}

void DDevicePage::initSideLightList()
{
    // The side effects reuse the keyboard icons for the effects both share.
    const struct { CustomButton* button; const char* text; const char* icon; } entries[] = {
        {ui->toolButton_SideStatic, QT_TR_NOOP("Static"), ":/images/deviceLed/StaticDef.png"},
        {ui->toolButton_SideNeon, QT_TR_NOOP("Neon"), ":/images/deviceLed/NeonDef.png"},
        {ui->toolButton_SideBreath, QT_TR_NOOP("Breath"), ":/images/deviceLed/BreathDef.png"},
        {ui->toolButton_SideWave, QT_TR_NOOP("Wave"), ":/images/deviceLed/WaveDef.png"},
        {ui->toolButton_SideCollision, QT_TR_NOOP("Collision"), ":/images/deviceLed/CollisionDef.png"},
    };
    for (const auto& entry : entries) {
        entry.button->setIconAndText(QString::fromLatin1(entry.icon), tr(entry.text));
        entry.button->setSelected(false);
    }
}

void DDevicePage::setToolTips()
{
    ui->pushButton_Import->setToolTip(tr("Import"));
    ui->pushButton_Add->setToolTip(tr("Add"));
}

// ---- main window's operations ----

void DDevicePage::setMacroFile(const char* macroFilePath, xmlInterface* xml)
{
    // The whole path: a shortened one would name another file.
    m_macroFilePathText = QByteArray(macroFilePath ? macroFilePath : "");
    // The QString form is used to refresh bound macros; the byte form is handed to the key pages
    // as a C string.
    m_macroFilePath = QString::fromUtf8(m_macroFilePathText);
    m_xml = xml;
    // The key path and the device files read and write through the same store.
    m_keyPath.setStore(xml);
    m_deviceFiles.setXml(xml);
}

void DDevicePage::retranslate()
{
    // retranslateUi resets the texts and the list rebuilds clear the marks, so the current
    // function and effects are marked again from the m_cur indexes; an index of -1 matches no
    // button and marks nothing.
    ui->retranslateUi(this);
    initKeyFunctionList();
    initKeyboardLightList();
    initSideLightList();
    setToolTips();
    if (m_currentDeviceItem)
        ui->label_DeviceName->setText(m_currentDeviceItem->getShowName());
    ui->label_currentProfileName->setText(m_currentProfileName);
    if (auto* button = qobject_cast<CustomButton*>(m_keyFunctionGroup->button(m_curKeyFunctionIndex)))
        button->setSelected(true);
    if (auto* button = qobject_cast<CustomButton*>(m_keyboardEffectGroup->button(m_curLedIndex)))
        button->setSelected(true);
    if (auto* button = qobject_cast<CustomButton*>(m_sideEffectGroup->button(m_curSideLedIndex)))
        button->setSelected(true);
    m_macroCmdPage->retranslate();
    m_resetDefaultPage->retranslate();
    m_changeKeyPage->retranslate();
    m_mouseKeyPage->retranslate();
    m_keyWithTextPage->retranslate();
    m_keyDisablePage->retranslate();
    m_multimediaPage->retranslate();
    m_combinationPage->retranslate();
    m_hotKeyPage->retranslate();
    m_changProfilePage->retranslate();
    m_keyWithAppPage->retranslate();
    m_performancePage->retranslate();
    m_customEventListPage->retranslate();
    // The custom event list holds translated texts, so it is rebuilt.
    rebuildCustomList();
    m_colorWheel->retranslate();
}

QPoint DDevicePage::noticeCenter() const
{
    // Toasts centre over the visible panels. E.g. a 1000 px page has rect().center().x() 499; with
    // frame 200 px and frame_Custom 300 px shown, x = 499 + 100 + 150 = 749, and y stays 125.
    const int customHalf = ui->frame_Custom->isHidden() ? 0 : ui->frame_Custom->width() / 2;
    return QPoint(rect().center().x() + ui->frame->width() / 2 + customHalf, 125);
}

void DDevicePage::shutDown()
{
    if (m_isShutDown)
        return;
    m_isShutDown = true;
    // The selected keyboard is left as at a change of keyboard, while its
    // link is still open: light synchronisation off, a playing macro ended,
    // what the program holds let go. Then the key path has no link, and the
    // links close together, each letting out first the states its keyboard
    // must be left in.
    m_lights->stopLightSyncTimer();
    // Run before setCurrentHid(nullptr), while the link of the selected keyboard can still take
    // the command.
    switchLightSyncOff();
    setCurrentHid(nullptr);
    // The dispatcher lets go of its links before they are closed.
    m_dispatcher->closeLinks();
    m_lights->cancelCapabilityInquiry();
    // The executor is detached first, so it keeps no pointer to the macro control being destroyed.
    if (m_macroControl) {
        m_executor->setMacroControl(nullptr);
        m_macroControl.reset();
    }
    // Every link is told to close before any is waited on, so they close together instead of one
    // after another.
    for (MainHidInterFace* link : qAsConst(m_hidInterfaces))
        link->beginClose();
    for (MainHidInterFace* link : qAsConst(m_hidInterfaces))
        endLink(link);
    // The engine stops after the links, so it sends no frames to a link being closed.
    if (m_lightDeal)
        m_lightDeal->shutdown();
    // The links have stopped; the report copies they queued for us before
    // would be lost with the events when the program ends. Delivered now, the
    // slots only free them.
    QCoreApplication::sendPostedEvents(m_dispatcher, QEvent::MetaCall);
    // The page's own queued calls are delivered as well, for the same reason.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

// The links release what their keyboards hold, whoever wrote it (composed,
// passed back, played by a macro); the key path forgets it, so that what it
// answers after the stop is told against nothing held.
void DDevicePage::letGoBeforeStop()
{
    if (m_isShutDown) {
        // After shutdown there is nothing to let go, but the caller still gets sigLetGoBeforeStop,
        // on the next turn of the event loop.
        QTimer::singleShot(0, this, &DDevicePage::sigLetGoBeforeStop);
        return;
    }
    if (m_macroControl)
        m_macroControl->endPlayback();
    // Every link is let go, not just the selected one.
    m_letGoBeforeStop->start(m_hidInterfaces);
    m_dispatcher->forgetHeldKeys();
}

void DDevicePage::resumeAfterStop()
{
    if (m_isShutDown)
        return;
    // The stop was called off before every keyboard was let go.
    m_letGoBeforeStop->cancel();
    // A macro started by a key while the keyboards were let go.
    if (m_macroControl)
        m_macroControl->endPlayback();
    // The dispatcher picks up the links again after the stop.
    m_dispatcher->resumeAfterStop(m_hidInterfaces);
}

// ---- keyboards: list and selection ----

void DDevicePage::setHidDeviceList(const QList<hidStructInfo>& list)
{
    if (m_isShutDown)
        return;
    // Once the strip is built, a new list only updates the records; handleHidDeviceChange then
    // compares m_strHidPathList_New with m_strHidPathList_Old to add or remove entries.
    m_hidInfoList = list;
    m_hidInfoMap.clear();
    if (m_deviceListBuilt) {
        m_strHidPathList_New.clear();
        for (const hidStructInfo& info : list) {
            m_hidInfoMap.insert(QString::fromUtf8(info.path), info);
            m_strHidPathList_New.append(QString::fromUtf8(info.path));
        }
        emit sigHidDeviceListUpdate(list);
        return;
    }
    clearDeviceList();
    m_strHidPathList_New.clear();
    for (const hidStructInfo& info : list) {
        const QString path = QString::fromUtf8(info.path);
        m_hidInfoMap.insert(path, info);
        addDevice(info);
        m_strHidPathList_New.append(path);
        qDebug().noquote() << "---------------------------keyboard Name:" << info.hidName << "   hidpath:" << path;
    }
    // With an empty list m_deviceListBuilt stays false, so the next list builds the strip from
    // scratch.
    if (!m_deviceItems.isEmpty()) {
        m_deviceListBuilt = true;
        m_strHidPathList_Old = m_strHidPathList_New;
        selectFirstDevice();
    }
    // The first load may run a newer enumeration meanwhile; the home page
    // gets the latest one.
    emit sigHidDeviceListUpdate(m_hidInfoList);
}

void DDevicePage::addDevice(const hidStructInfo& info)
{
    const QString path = QString::fromUtf8(info.path);
    const QString model = QString::fromUtf8(info.hidName);
    auto* item = new DDeviceListItem(ui->scrollAreaWidgetContents);
    item->setDeviceInfo(info.vendorId, info.productId, path, QString::fromUtf8(info.manufacturer),
                        QString::fromUtf8(info.product), model);
    m_deviceListLayout = ui->horizontalLayout_24;
    // Inserted before the layout's last item, which clearDeviceList also leaves in place.
    m_deviceListLayout->insertWidget(m_deviceListLayout->count() - 1, item);
    connect(item, &DDeviceListItem::sigDeviceItemPressed, this, &DDevicePage::onDeviceItemPressed);
    m_deviceItems.append(item);
    // The numbering is redone after each addition, so a second keyboard of the same model shows
    // its number at once.
    DDeviceListItem::numberAlike(m_deviceItems);

    // Thread indexes only grow; a removed keyboard's index is not reused.
    ++m_threadIndex;
    // Owned by the page, so that links still here when it goes are deleted with it.
    auto* link = new MainHidInterFace(m_threadIndex, model, this);
    connect(link, &MainHidInterFace::sigOpenHidSuccessful, this, &DDevicePage::onOpenHidSuccessful);
    m_dispatcher->connectLink(link);
    connect(link, &MainHidInterFace::sigHidSnGetOver, this, &DDevicePage::onHidSNDataArrived);
    connect(link, &MainHidInterFace::sigHidWriteErrorInfo, this, &DDevicePage::onHidWriteErrorInfo);
    connect(link, &MainHidInterFace::sigClickButton, this, &DDevicePage::onClickButton);
    m_hidInterfaces.append(link);
    // Only the selected keyboard forwards; one that arrives beside it passes
    // its key states straight back, as every unselected keyboard does.
    link->setForwardReads(m_currentDeviceItem == nullptr);

    // A return of 0 means the open succeeded; a keyboard that fails to open keeps its entry and
    // link, but its thread is not started.
    if (link->hidOpenPath(info.vendorId, info.productId, path) == 0) {
        qDebug().noquote() << "------------------------- *** Open hid device successful *** --------------------------";
        link->start(QThread::InheritPriority);
    } else {
        qDebug().noquote() << "------------------------- *** Open hid device failed *** --------------------------";
    }
    m_deviceItemMap.insert(path, item);
    m_hidInterfaceMap.insert(path, link);
    m_hidInfoMap.insert(path, info);
}

void DDevicePage::handleHidDeviceChange(bool isArrival, const QString& interfaceName)
{
    Q_UNUSED(interfaceName)
    if (m_isShutDown)
        return;
    if (isArrival) {
        qDebug().noquote() << "------------------------------------------ ****************************** Keyboard [ "
                              "Insert ] ****************************** --------------------------------------------";
        // With a single keyboard listed, the arrival is handled as a click on it, which does
        // nothing if it has no entry or is already current.
        if (m_strHidPathList_New.size() == 1) {
            onHomePageDeviceItemClicked(m_strHidPathList_New.first());
            return;
        }
        for (const QString& path : qAsConst(m_strHidPathList_New)) {
            // Only paths that are new since the last change and have a record are added, and they
            // are recorded in Old so a repeated notice does not add them twice.
            if (m_strHidPathList_Old.contains(path) || !m_hidInfoMap.contains(path))
                continue;
            m_strHidPathList_Old.append(path);
            qDebug().noquote() << "------------------------------------------ InsertHidPath FindHidPath:" << path;
            addDevice(m_hidInfoMap.value(path));
        }
        return;
    }
    qDebug().noquote() << "------------------------------------------ ****************************** Keyboard [ "
                          "OutPut ] ****************************** --------------------------------------------";
    // A copy, since removeAll below changes m_strHidPathList_Old while it is being walked.
    const QStringList oldPaths = m_strHidPathList_Old;
    for (const QString& path : oldPaths) {
        if (m_strHidPathList_New.contains(path))
            continue;
        m_strHidPathList_Old.removeAll(path);
        removeDevice(path);
    }
}

void DDevicePage::removeDevice(const QString& path)
{
    qDebug().noquote() << "------------------------------------------OutPutHidPath FindHidPath:" << path;
    MainHidInterFace* link = m_hidInterfaceMap.value(path);
    if (link) {
        qDebug().noquote() << "------------------------------------------OutPutHidPath getThreadIndex():"
                           << link->getThreadIndex() << "   hidInterFace:" << link;
        // Nothing goes on asking a keyboard that is gone.
        if (link == m_currentHid) {
            // The inquiry is cancelled before the link ends, so no question goes to a keyboard
            // that is going away.
            m_lights->cancelCapabilityInquiry();
            m_lightTabPending = false;
        }
        endLink(link);
        // Its thread has ended; reports it sent before are delivered (or
        // freed) before the deferred delete runs.
        if (m_currentHid == link)
            setCurrentHid(nullptr);
        m_hidInterfaces.removeAll(link);
        link->deleteLater();
    }
    qDebug().noquote() << "------------------------------------------ Keyboard [OutPut] 001 ----------------------";
    if (m_keyboardPage)
        m_keyboardPage->closeKeyToolPopups();

    DDeviceListItem* item = m_deviceItemMap.value(path);
    // Read before the entry is taken out of the lists.
    const bool wasSelected = item && m_currentDeviceItem == item;
    if (wasSelected) {
        // The panels close and light synchronisation stops while the removed keyboard was the
        // selected one.
        on_pushButton_CloseKeyCustom_clicked();
        on_pushButton_CloseLedCustom_clicked();
        m_lights->stopLightSyncTimer();
        qDebug().noquote() << "------------------------------------------ Keyboard [OutPut already open Hid] "
                              "---------------------- m_strHidPathList_New.size():"
                           << m_strHidPathList_New.size();
        switchLightSyncOff();
    }
    if (item) {
        m_deviceItems.removeAll(item);
        DDeviceListItem::numberAlike(m_deviceItems);
        if (wasSelected)
            m_currentDeviceItem = nullptr;
        QBoxLayout* layout = ui->horizontalLayout_24;
        for (int i = layout->count() - 1; i >= 0; --i) {
            if (layout->itemAt(i)->widget() == item) {
                // Only the layout item is deleted here; the widget is deleted separately below.
                delete layout->takeAt(i);
                break;
            }
        }
        // Detached first, so the entry leaves the strip now instead of when the deferred delete
        // runs.
        item->setParent(nullptr);
        item->deleteLater();
    }
    m_deviceItemMap.remove(path);
    m_hidInterfaceMap.remove(path);
    m_hidInfoMap.remove(path);
    // With no keyboard left, the next list rebuilds the strip and the next keyboard is selected
    // afresh.
    if (m_deviceItemMap.isEmpty()) {
        m_deviceListBuilt = false;
        m_deviceSelected = false;
    }
    if (!wasSelected)
        return;
    // A removed selected keyboard passes the selection to the first listed path, or leaves the tip
    // page when none is left.
    if (!m_strHidPathList_New.isEmpty()) {
        onHomePageDeviceItemClicked(m_strHidPathList_New.first());
    } else {
        m_hidInfoList.clear();
        ui->stackedWidget_KeyboardArea->setCurrentWidget(ui->page_TipShow);
    }
}

void DDevicePage::endLink(MainHidInterFace* link)
{
    link->hidApi_Close();
    // Waits at most kLinkEndWaitMs; a thread that does not end is logged and the caller carries
    // on.
    if (!link->wait(kLinkEndWaitMs))
        qDebug().noquote() << "---------- *** link thread did not end *** ----------" << link->getThreadIndex();
}

void DDevicePage::clearDeviceList()
{
    m_deviceListLayout = ui->horizontalLayout_24;
    if (!m_deviceListLayout)
        return;
    // Keeps the last item: e.g. three entries plus that item give count 4, and three are removed
    // from the front.
    const int removeCount = m_deviceListLayout->count() - 1;
    for (int i = 0; i < removeCount; ++i) {
        QLayoutItem* item = m_deviceListLayout->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

void DDevicePage::selectFirstDevice()
{
    // Only the first build selects; m_deviceSelected stops a later call from selecting again.
    if (!m_hidInfoList.isEmpty() && !m_deviceSelected && !m_deviceItems.isEmpty() && !m_isShutDown) {
        m_deviceSelected = true;
        ui->stackedWidget_KeyboardArea->setCurrentWidget(ui->page_KeyboardShow);
        m_currentDeviceItem = m_deviceItems.first();
        selectDevice(m_deviceItems.first());
    }
    if (m_hidInfoList.isEmpty())
        ui->stackedWidget_KeyboardArea->setCurrentWidget(ui->page_TipShow);
}

void DDevicePage::onHomePageDeviceItemClicked(QString hidPath)
{
    qDebug().noquote() << "------------------------------------------- ************************************* HomePage "
                          "-> hidPath:"
                       << hidPath;
    DDeviceListItem* item = m_deviceItemMap.value(hidPath);
    // Unknown paths, the keyboard already selected and calls after shutdown change nothing.
    if (!item || item == m_currentDeviceItem || m_isShutDown)
        return;
    m_lights->stopLightSyncTimer();
    switchLightSyncOff();
    // The highlighted key belongs to the drawn keyboard about to be replaced.
    if (m_selectedKeyButton) {
        m_selectedKeyButton->setSelected(false, true);
        m_selectedKeyButton = nullptr;
    }
    selectDevice(item);
}

void DDevicePage::onDeviceItemPressed()
{
    auto* item = qobject_cast<DDeviceListItem*>(sender());
    // An entry that no longer maps to its path (removed, or replaced by a newer entry) is ignored.
    if (!item || m_deviceItemMap.value(item->getHidPath()) != item || item == m_currentDeviceItem || m_isShutDown)
        return;
    m_lights->stopLightSyncTimer();
    switchLightSyncOff();
    if (m_selectedKeyButton) {
        m_selectedKeyButton->setSelected(false, true);
        m_selectedKeyButton = nullptr;
    }
    selectDevice(item);
}

void DDevicePage::selectDevice(DDeviceListItem* item)
{
    for (DDeviceListItem* entry : qAsConst(m_deviceItems))
        entry->setSelected(entry == item);
    const QString path = item->getHidPath();
    const QString model = item->getHidName();
    // Until its profile is in, the keyboard's key states wait for this thread.
    m_dispatcher->setProfileLoading(true);
    setCurrentHid(m_hidInterfaceMap.value(path));
    // Only the current link forwards reads; the others pass their key states straight back.
    for (MainHidInterFace* link : qAsConst(m_hidInterfaceMap))
        link->setForwardReads(link == m_currentHid);

    createDrawnKeyboard();
    m_keyboardPage->setModel(model, DDataManager::getInstance()->getHidKeyNumMap().value(model, 0));
    QHash<int, QPoint> positions;
    const QMap<int, keyboardButCustom*> buttons = m_keyboardPage->getKeyButtonMap();
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
        positions.insert(it.key(), QPoint(it.value()->getColumn(), it.value()->getRow()));
    m_executor->setKeyPositions(positions);

    m_currentDeviceItem = item;
    // The previous keyboard's capabilities, inquiry and waiting tab are dropped, so the lighting
    // tab asks the new keyboard again.
    m_lights->resetLightInfo();
    m_lights->cancelCapabilityInquiry();
    m_lightTabPending = false;
    m_executor->setLightInfoLoaded(false);
    forgetLoadedProfile();
    // Cleared here; onInitLoadHid turns it on again when the files fail to load.
    m_dispatcher->setPassKeyStatesBack(false);
    resetKeySelection();
    onInitLoadHid(model);
    m_dispatcher->setProfileLoading(false);
    // onInitLoadHid clears m_currentHid when no serial number came, and then no tab is opened.
    if (m_currentHid && !m_isShutDown) {
        onCurIndexChangedMainPage(0);
        on_pushButton_CloseKeyCustom_clicked();
    }
    ui->pushButton_Custom->setChecked(true);
    if (m_currentDeviceItem)
        ui->label_DeviceName->setText(m_currentDeviceItem->getShowName());
}

template <class Call>
void DDevicePage::forEachKeyPage(Call call)
{
    // Called for all eleven key pages; their types differ, so callers pass a generic lambda.
    call(m_resetDefaultPage);
    call(m_macroCmdPage);
    call(m_changeKeyPage);
    call(m_mouseKeyPage);
    call(m_keyWithTextPage);
    call(m_keyDisablePage);
    call(m_multimediaPage);
    call(m_combinationPage);
    call(m_keyWithAppPage);
    call(m_hotKeyPage);
    call(m_changProfilePage);
}

// No key is selected on the new keyboard: the key pages show nothing of the
// previous one and keep no key or file of it, so that none of them, the
// reset page shown now included, acts on a key no longer selected. No key
// function is marked and no page captures keys.
void DDevicePage::resetKeySelection()
{
    // -1 is the value onCurIndexChanged_Key and onCustomKeyInfoSaveFailed check for no key.
    m_currentKeyDec = -1;
    m_currentKeyCharacter.clear();
    m_curKeyFunctionIndex = -1;
    m_curPageCode = -1;
    m_dispatcher->setCurrentPageCode(-1);
    initKeyFunctionList();
    forEachKeyPage([](auto* page) {
        page->setKey(-1, QString());
        page->setFilePaths("", "");
    });
    // Reloaded so the two capture pages show nothing of the previous key.
    m_changeKeyPage->loadKeySetting();
    m_combinationPage->loadKeySetting();
    ui->stackedWidget_Customize->setCurrentWidget(ui->page_Default);
}

// A press on the keyboard left is ended there, since its release will not
// be carried out: a macro stops (its own releases go to the keyboard it
// played into), keys, mouse buttons and media bits are let go. The newly
// selected keyboard starts with nothing held.
void DDevicePage::setCurrentHid(MainHidInterFace* link)
{
    // Reselecting the same link does not end a macro that is playing.
    if (link == m_currentHid)
        return;
    if (m_macroControl)
        m_macroControl->endPlayback();
    m_currentHid = link;
    // The dispatcher moves forwarding to the new link and releases what was held on the old one.
    m_dispatcher->changeSelectedKeyboard(link, true);
}

void DDevicePage::switchLightSyncOff()
{
    // Unticks the box only when LightCommands reports that it switched synchronisation off.
    if (m_lights->stopLightSynchronous(ui->checkBox_LightSynchronize->isChecked()))
        ui->checkBox_LightSynchronize->setChecked(false);
}

void DDevicePage::onHidDeviceConnectChangingSend()
{
    clearDeviceList();
}

void DDevicePage::onOpenHidSuccessful()
{
    qDebug().noquote() << "USB serial port [Open] successful ...";
}

void DDevicePage::onHidWriteErrorInfo(QString errorInfo)
{
    qDebug().noquote() << errorInfo;
}

void DDevicePage::onClickButton()
{
    on_pushButton_Test_clicked();
}

// Left empty; onClickButton leads here.
void DDevicePage::on_pushButton_Test_clicked()
{
}

void DDevicePage::onKeyboardAlreadyLoad_Over()
{
    if (m_keyboardPage)
        m_keyboardPage->closeKeyToolPopups();
}

// ---- serial number and loading ----

void DDevicePage::onHidSNDataArrived(void* handle, unsigned char* data, QString strHidName)
{
    auto* link = static_cast<MainHidInterFace*>(handle);
    // Takes ownership of the report before any return, so the buffer is freed on every path
    // through this slot.
    const std::unique_ptr<unsigned char[]> report(data);
    // A link removed meanwhile may be gone: only the links we hold are used.
    if (!link || !data || m_isShutDown || !m_hidInterfaces.contains(link))
        return;
    qDebug().noquote() << "------------------------------------------------------------ onHidSNDataArrived "
                          "------------------------------";
    // The number is read from kHidReportSize bytes of the report.
    const QString serialNumber = DeviceSerialNumber::acceptSerialNumber(link, data, kHidReportSize);
    qDebug().noquote() << serialNumber << "  SN length:" << serialNumber.size();
    m_currentDeviceSnInfo = serialNumber;
    // A late answer of a keyboard that has left meanwhile loads nothing.
    if (!m_currentHid && link->isOpen()) {
        // The start-up path: a keyboard answering before any is current becomes current and loads;
        // m_snArrived set beforehand makes waitForSerialNumber skip its wait.
        m_snArrived = true;
        m_dispatcher->setProfileLoading(true);
        setCurrentHid(link);
        onInitLoadHid(strHidName);
        m_dispatcher->setProfileLoading(false);
        ui->pushButton_Custom->setChecked(true);
    }
}

void DDevicePage::writeNewSerialNumber(MainHidInterFace* link)
{
    m_currentDeviceSnInfo = DeviceSerialNumber::writeNewSerialNumber(link);
}

bool DDevicePage::waitForSerialNumber()
{
    // The first load gives the keyboards opened at start time to answer. The
    // wait runs the event loop, so key reports go on being carried out; it
    // ends early once the keyboard being loaded has its number.
    if (!m_snArrived) {
        // A nested event loop with a 10 ms poll. E.g. a number arriving at 300 ms ends the wait by
        // about 310 ms; otherwise it ends at kSerialNumberWaitMs or at shutdown.
        m_waitTimer.start();
        QEventLoop loop;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
            const bool haveNumber = m_currentHid && !m_currentHid->getSerialNumber().isEmpty();
            if (haveNumber || m_isShutDown || m_waitTimer.elapsed() >= kSerialNumberWaitMs)
                loop.quit();
        });
        poll.start(10);
        loop.exec();
    }
    // Set whatever the outcome, so later loads in this run do not wait.
    m_snArrived = true;
    return !m_isShutDown;
}

void DDevicePage::onInitLoadHid(QString strHidName)
{
    // Shutdown during the wait, or a current link cleared meanwhile, ends the load here.
    if (!waitForSerialNumber() || !m_currentHid)
        return;
    m_currentDeviceSnInfo = m_currentHid->getSerialNumber();
    // Without a serial number there is no folder to load: the keyboard stays in the strip but is
    // no longer current.
    if (m_currentDeviceSnInfo.isEmpty()) {
        setCurrentHid(nullptr);
        return;
    }
    qDebug().noquote() << "------------------------- onInitLoadHid m_currentDeviceSnInfo:" << m_currentDeviceSnInfo;
    m_currentKeyDec = -1;
    // m_currentKeyDec is reset before loading so no key of the previous profile stays selected.
    const bool loaded = m_deviceFiles.loadDevice(strHidName, m_currentDeviceSnInfo);
    // A folder that cannot be made (or would lie outside the user
    // configuration folder) loads nothing: the keyboard stays selected, runs
    // no profile and gets its key states back unchanged.
    m_dispatcher->setPassKeyStatesBack(!loaded);
    if (!loaded) {
        qDebug().noquote() << "------------------------- onInitLoadHid failed:" << m_deviceFiles.lastError();
        forgetLoadedProfile();
        // A profile file that cannot be read gets its own message; any other
        // failure (a folder that cannot be made) a toast naming what failed.
        if (!m_deviceFiles.unreadableFile().isEmpty())
            FileProblemNotice::show(this, FileProblemNotice::Problem::ProfileFileUnreadable,
                                    m_deviceFiles.unreadableFile());
        else
            showLoadFailure();
        return;
    }
    const int profileIndex = m_deviceFiles.profileIndex();
    // A stored effect with no button position keeps the previous m_curLedIndex.
    const int storedEffectPosition = LightCommands::keyboardPositionOfEffect(m_deviceFiles.lastKeyboardLightType());
    if (storedEffectPosition >= 0)
        m_curLedIndex = storedEffectPosition;
    showLightButtonState();
    giveEngineKeyboard();
    // The performance page is given link, store, profile and file paths before it loads its
    // features.
    m_performancePage->setContext(m_currentHid, m_xml);
    m_performancePage->setProfileIndex(profileIndex);
    m_performancePage->setFilePaths(m_macroFilePathText.constData(), m_deviceFiles.profileFilePathText());
    m_performancePage->loadFeatures();

    ProfileRecord profile;
    m_xml->SelectProfileNode(m_deviceFiles.profileFilePathText(), QByteArray::number(profileIndex).constData(),
                             &profile);
    // The name comes from the profile record just read; a failed read leaves whatever the record
    // held when it was created.
    showProfileName(QString::fromUtf8(profile.name));

    // Applies the profile and updates the executor's light type and the on/off button.
    changeProfile(profileIndex);
    if (ui->stackedWidget_Tool->currentWidget() == ui->page_CustomList)
        rebuildCustomList();
    // Opens the key tab, which shows a notice instead when the link is not open.
    onCurIndexChangedMainPage(0);
}

// Nothing of the previous keyboard's profile stays in effect: no key
// functions, no marks, no name.
void DDevicePage::forgetLoadedProfile()
{
    // The profile operations drop the loaded profile and the name label is emptied.
    m_profiles->forgetProfile();
    showProfileName(QString());
}

void DDevicePage::showLoadFailure()
{
    const QString path = m_deviceFiles.failedPath();
    // An empty failedPath gives the message without a path.
    m_notice->showNoticeAt(path.isEmpty() ? tr("The keyboard's files could not be loaded")
                                          : tr("The keyboard's files could not be loaded: %1").arg(path),
                           noticeCenter());
}

// The toast of a failed save says that it failed; this says which of the
// keyboard's files could not be written, and whose it is when it is another
// user's (left behind by a start as root, say).
void DDevicePage::showFileNotWritten(const QString& path)
{
    // Failures on files of other keyboards or of other parts of the program are left to their own
    // handling.
    if (!m_deviceFiles.isDeviceFile(path))
        return;
    FileProblemNotice::show(this, FileProblemNotice::Problem::KeyboardFileNotWritten, path,
                            FileOwner::otherUserOf(path));
}

// The light engine gets the loaded keyboard: model, key count, the bars of
// Musical Rhythm and the drawn keys, so any effect that starts renders it.
void DDevicePage::giveEngineKeyboard()
{
    // On the start-up path there may be no strip entry yet, so the model falls back to the loaded
    // files.
    const QString model = m_currentDeviceItem ? m_currentDeviceItem->getHidName() : m_deviceFiles.modelName();
    m_lightDeal->setModelName(model);
    const int keyNum = DDataManager::getInstance()->getHidKeyNumMap().value(model, 0);
    m_lightDeal->setKeyNum(keyNum);
    // The same Musical Rhythm arguments as onCurIndexChanged_LedSelect passes.
    m_lightDeal->initMusicalRhythm(keyNum, 11, 30.0, 930.0);
    giveEngineKeyboardGrid();
}

void DDevicePage::showLightButtonState()
{
    onLightOpenOrCloseType(m_deviceFiles.lightOpenOrClose());
}

void DDevicePage::changeProfile(int profileIndex)
{
    m_profiles->changeProfile(profileIndex);
    takeProfileSwitch();
}

void DDevicePage::switchProfileByKey(int profileIndex)
{
    // A failed switch leaves the page and the panel on the previous profile.
    if (!m_profiles->switchProfileByKey(profileIndex))
        return;
    takeProfileSwitch();
    showCurrentProfileInPanel();
}

// The profile panel follows a switch it did not make as it follows a click:
// left on the previous profile, its name field would rename the new one and
// a click on the previous row would be taken for no change.
void DDevicePage::showCurrentProfileInPanel()
{
    profileListItem* current = nullptr;
    // The last row with the current index is marked; no match passes nullptr, which clears every
    // mark.
    for (profileListItem* item : qAsConst(m_profileItems))
        if (item->profileIndex().toInt() == profileIndex())
            current = item;
    markProfileRow(current);
    const ProfileRecord header = m_profiles->profileHeader(QString::number(profileIndex()));
    ui->textEdit_profileName->setPlainText(QString::fromUtf8(header.name));
    ui->textEdit_profileLinkProgram->setPlainText(QString::fromUtf8(header.proFileAppName));
}

void DDevicePage::markProfileRow(profileListItem* row)
{
    for (profileListItem* item : qAsConst(m_profileItems))
        item->setSelected(item == row);
    m_currentProfileItem = row;
}

void DDevicePage::takeProfileSwitch()
{
    // A switch can change the stored keyboard effect, so the executor's light type and the on/off
    // button are refreshed from the files.
    m_executor->setKeyboardLightType(m_deviceFiles.lastKeyboardLightType());
    showLightButtonState();
}

// ---- what a profile switch changes on the page ----

void DDevicePage::setKeyMarks(const QStringList& keyCodes, bool marked)
{
    if (!m_keyboardPage)
        return;
    const QMap<int, keyboardButCustom*> buttons = m_keyboardPage->getKeyButtonMap();
    // Codes are decimal text; codes with no button on the drawn keyboard are skipped.
    for (const QString& code : keyCodes)
        if (keyboardButCustom* button = buttons.value(code.toInt()))
            button->setKeyChanged(marked);
}

void DDevicePage::showProfileName(const QString& name)
{
    m_currentProfileName = name;
    ui->label_currentProfileName->setText(name);
}

void DDevicePage::showProfilePages(int profileIndex)
{
    // The light panel saves into the profile now current; when it shows, it
    // shows that profile's lights.
    if (m_mainPageIndex == 1 && m_lights->isLightInfoLoading())
        showLightPage();
    else
        m_colorWheel->setProfileInfo(m_deviceFiles.profileFilePathText(), m_xml, profileIndex);
    if (ui->stackedWidget_Tool->currentWidget() == ui->page_CustomList) {
        qDebug().noquote() << "------------------------ *** Into CustomList *** ------------------------";
        rebuildCustomList();
    }
    // Every key page saves into the new profile from now on, and each page is reloaded for its
    // current key.
    forEachKeyPage([profileIndex](auto* page) { page->setProfileIndex(profileIndex); });
    m_performancePage->setProfileIndex(profileIndex);
    m_macroCmdPage->loadKeySetting();
    m_changeKeyPage->loadKeySetting();
    m_combinationPage->loadKeySetting();
    m_multimediaPage->loadKeySetting();
    m_mouseKeyPage->loadKeySetting();
    m_keyDisablePage->loadKeySetting();
    m_keyWithTextPage->loadKeySetting();
    m_changProfilePage->loadKeySetting();
    m_keyWithAppPage->loadKeySetting();
    m_hotKeyPage->loadKeySetting();
    m_performancePage->loadFeatures();
}

void DDevicePage::setPanelLightConfig(const colorInfoData& config)
{
    m_colorWheel->setColorInfoData(config);
}

void DDevicePage::clearBasicColors()
{
    m_colorWheel->clearBasicColors();
}

void DDevicePage::showMusicalRhythm(bool passThroughLightingTab)
{
    // The lighting tab is opened only for an open link; the key tab is shown again right after, so
    // only the capability inquiry and the engine's link remain.
    if (passThroughLightingTab && m_currentHid && m_currentHid->isOpen()) {
        // The light engine gets the link its frames go to, and the
        // capabilities are asked for without opening the lighting panel.
        m_lights->openLightingTab();
        onCurIndexChangedMainPage(0);
    }
    ui->checkBox_LightSynchronize->setChecked(true);
    // The panel loads the effect from the profile now current.
    m_colorWheel->setProfileInfo(m_deviceFiles.profileFilePathText(), m_xml, m_deviceFiles.profileIndex());
    // The bars and key grid reach the engine before the effect starts.
    giveEngineKeyboard();
    // Selects the effect by its button position, which also sends it through LightCommands, then
    // marks its button.
    onCurIndexChanged_Led(LightCommands::kMusicalRhythmPosition);
    markKeyboardEffect(LightCommands::kMusicalRhythmEffect);
}

void DDevicePage::markCustomKeys(bool marked)
{
    setKeyMarks(m_profiles->customKeyCodes(), marked);
}

void DDevicePage::rebuildCustomList()
{
    // Without a store there is no profile to list.
    if (!m_xml)
        return;
    m_customEventListPage->loadList(m_xml, m_deviceFiles.profileFilePathText(), profileIndex(), m_keyNameMap);
}

// ---- key selection and assignment pages ----

void DDevicePage::onKeyboardClicked(int keyDec, QString keyCharacter)
{
    QString caption = keyCharacter;
    // Quotes are stripped from the caption; since that leaves key 52's caption incomplete, it gets
    // a fixed caption.
    caption.remove(QLatin1Char('"'));
    if (keyDec == 52)
        caption = QStringLiteral("' \"");
    m_currentKeyDec = keyDec;
    m_currentKeyCharacter = caption;
    // Only with a profile file on disk and a store; the record is seeded with "-1" so buttonOfItem
    // picks the reset page when the lookup fills nothing.
    if (QFileInfo(m_deviceFiles.profileFilePath()).isFile() && m_xml) {
        KeyAssignRecord record;
        qstrncpy(record.keyCode, "-1", sizeof record.keyCode);
        m_xml->SelectKeyItem(m_deviceFiles.profileFilePathText(), QByteArray::number(profileIndex()).constData(),
                             QByteArray::number(keyDec).constData(), &record);
        onCurIndexChanged_Key(buttonOfItem(record));
        // The key panel is brought forward when it is hidden or another tab is open, and only for
        // an open link.
        if ((ui->frame_Custom->isHidden() || m_mainPageIndex != 0) && m_currentHid && m_currentHid->isOpen()) {
            qDebug().noquote() << "------------------------ *** ui->frame_Custom->isHidden *** ------------------------";
            ui->stackedWidget_CustomAll->setCurrentWidget(ui->page_CustomKey);
            ui->frame_Custom->show();
            ui->pushButton_Custom->setChecked(true);
            ui->pushButton_Led->setChecked(false);
            ui->pushButton_PerformanceChang->setChecked(false);
        }
    }
    qDebug().noquote() << "------------------------ *** setAlreadyClickSelected *** ------------------------";
    // The highlight moves to the clicked key; a code with no button leaves no key highlighted.
    if (m_selectedKeyButton)
        m_selectedKeyButton->setSelected(false, true);
    m_selectedKeyButton = m_keyboardPage ? m_keyboardPage->getKeyButtonMap().value(keyDec) : nullptr;
    if (m_selectedKeyButton)
        m_selectedKeyButton->setSelected(true, true);
}

void DDevicePage::onCurIndexChanged_Key(int selIndex)
{
    // Every function page needs an open keyboard and a selected key; without them a notice is
    // shown and nothing changes.
    if (!m_currentHid || !m_currentHid->isOpen()) {
        m_notice->showNoticeAt(tr("Please open hid first!"), noticeCenter());
        return;
    }
    if (m_currentKeyDec == -1) {
        m_notice->showNoticeAt(tr("Please select one Key first!"), noticeCenter());
        return;
    }
    m_curKeyFunctionIndex = selIndex;
    // Remap and combination take their keys from the soft keyboard; the other functions show the
    // custom event list.
    if (selIndex == kRemapButton || selIndex == kCombinationButton) {
        ui->stackedWidget_Tool->setCurrentWidget(ui->page_SoftKeyboard);
        ui->pushButton_SoftKeyboard->setChecked(true);
    } else {
        ui->stackedWidget_Tool->setCurrentWidget(ui->page_CustomList);
        rebuildCustomList();
        ui->pushButton_CustomList->setChecked(true);
    }
    initKeyFunctionList();
    // The tool page has already switched; an out-of-range id stops before any table lookup.
    if (selIndex < 0 || selIndex >= int(std::size(kPageCodeOfButton)))
        return;
    // The page code tells the dispatcher which capture page gets captured keys, e.g. button 2
    // gives code 1 and button 7 gives code 2.
    m_curPageCode = kPageCodeOfButton[selIndex];
    m_dispatcher->setCurrentPageCode(m_curPageCode);
    // Hosts in button id order, so selIndex picks the host of its page.
    QWidget* const hosts[] = {ui->page_Default, ui->page_Macro,     ui->page_RemapKey,         ui->page_Mouse,
                              ui->page_Text,    ui->page_Disable,   ui->page_Multimedia,       ui->page_CombinationKey,
                              ui->page_OpenApp, ui->page_Shortcuts, ui->page_SwitchProfile};
    ui->stackedWidget_Customize->setCurrentWidget(hosts[selIndex]);
    if (auto* button = qobject_cast<CustomButton*>(m_keyFunctionGroup->button(selIndex)))
        button->setSelected(true);

    const QByteArray profilePath = m_deviceFiles.profileFilePathText();
    // Each page gets the current link, store, key and file paths before it loads the key's item.
    auto prepare = [&](auto* page) {
        page->setContext(m_currentHid, m_xml);
        page->setKey(m_currentKeyDec, m_currentKeyCharacter);
        page->setFilePaths(m_macroFilePathText.constData(), profilePath.constData());
    };
    switch (selIndex) {
    case 0:
        prepare(m_resetDefaultPage);
        break;
    case 1:
        prepare(m_macroCmdPage);
        m_macroCmdPage->loadKeySetting();
        break;
    case 2:
        prepare(m_changeKeyPage);
        m_changeKeyPage->setKeyNameMap(m_keyNameMap);
        m_changeKeyPage->loadKeySetting();
        // Mode 0 for remap and 1 for combination, the same mapping onCurIndexChangedOperate uses
        // for page codes 1 and 2.
        m_softKeyboardPage->setMode(0);
        break;
    case 3:
        prepare(m_mouseKeyPage);
        m_mouseKeyPage->loadKeySetting();
        break;
    case 6:
        prepare(m_multimediaPage);
        m_multimediaPage->loadKeySetting();
        break;
    case 7:
        prepare(m_combinationPage);
        m_combinationPage->setKeyNameMap(m_keyNameMap);
        m_combinationPage->loadKeySetting();
        m_softKeyboardPage->setMode(1);
        break;
    case 4:
        prepare(m_keyWithTextPage);
        m_keyWithTextPage->loadKeySetting();
        break;
    case 5:
        prepare(m_keyDisablePage);
        m_keyDisablePage->loadKeySetting();
        break;
    case 8:
        prepare(m_keyWithAppPage);
        m_keyWithAppPage->loadKeySetting();
        break;
    case 9:
        prepare(m_hotKeyPage);
        m_hotKeyPage->loadKeySetting();
        break;
    case 10:
        prepare(m_changProfilePage);
        m_changProfilePage->loadKeySetting();
        break;
    default:
        break;
    }
}

void DDevicePage::onClickedCancel()
{
    // Cancel on any page returns to the Default function for the same key.
    onCurIndexChanged_Key(0);
}

void DDevicePage::onCustomKeyInfoSaveSuccessful()
{
    m_notice->showNoticeAt(tr("Operate successful"), noticeCenter());
}

// A page given no key writes nothing; the user learns why.
void DDevicePage::onCustomKeyInfoSaveFailed()
{
    // A failure without a selected key is explained as that, instead of a bare failure.
    m_notice->showNoticeAt(m_currentKeyDec == -1 ? tr("Please select one Key first!") : tr("Operate failed"),
                           noticeCenter());
}

void DDevicePage::onShoudUpdateKeyboard(int keyDec)
{
    keyboardButCustom* button = m_keyboardPage ? m_keyboardPage->getKeyButtonMap().value(keyDec) : nullptr;
    if (!button)
        return;
    // The executor reloads the key's item from the file, so a press now runs the saved function.
    m_profiles->keyAssigned(keyDec);
    button->setKeyChanged(true);
    m_executor->loadKeyAssignRecord(m_xml, m_deviceFiles.profileFilePath(), profileIndex(), keyDec);
    if (ui->stackedWidget_Tool->currentWidget() == ui->page_CustomList) {
        qDebug().noquote() << "------------------------ *** Into CustomList *** ------------------------";
        rebuildCustomList();
    }
}

void DDevicePage::onKeyboardAlreadyLoad(int keyDec)
{
    keyboardButCustom* button = m_keyboardPage ? m_keyboardPage->getKeyButtonMap().value(keyDec) : nullptr;
    if (!button)
        return;
    m_profiles->keyUnassigned(keyDec);
    button->setKeyChanged(false);
    // The key gets its default record back in the executor, without rereading the file.
    m_executor->setKeyAssignRecord(keyDec, KeyFunctionExecutor::defaultRecord(keyDec));
    if (ui->stackedWidget_Tool->currentWidget() == ui->page_CustomList) {
        qDebug().noquote() << "------------------------ *** Into CustomList *** ------------------------";
        rebuildCustomList();
    }
}

void DDevicePage::onSoftKeyboardAlreadyLoad()
{
    m_keyNameMap = m_softKeyboardPage->getKeyNameMap();
}

void DDevicePage::onSoftKeyboardClicked(int keyDec, QString keyCharacter)
{
    Q_UNUSED(keyCharacter)
    if (!m_isKeyFieldFocus || !m_currentHid || !m_currentHid->isOpen())
        return;
    // Page code 1 is the remap page and 2 the combination page.
    if (m_curPageCode == 1)
        m_changeKeyPage->captureKey(keyDec);
    else if (m_curPageCode == 2)
        m_combinationPage->captureKey(keyDec);
}

void DDevicePage::onSoftKeyboardClickedKeyReset()
{
    m_softKeyboardPage->resetMarkedKeys();
}

void DDevicePage::onChangKeyOrCombinationKeyFocusIn(bool isFocus)
{
    qDebug().noquote() << "------------------------ *** ChangKey or CombinationKey [isFocus Status]*** "
                          "------------------------";
    m_isKeyFieldFocus = isFocus;
    // Only the combination page marks keys on the soft keyboard.
    if (m_curPageCode == 2)
        m_softKeyboardPage->setMarkFlag(isFocus);
}

// ---- panels ----

void DDevicePage::onCurIndexChangedMainPage(int selIndex)
{
    if (!m_currentHid || !m_currentHid->isOpen()) {
        m_notice->showNoticeAt(tr("Please open hid first!"), noticeCenter());
        return;
    }
    ui->frame_6->show();
    ui->frame_Custom->show();
    // Any tab other than 0 opens lighting. When capabilities are unknown, m_lightTabPending makes
    // sigLightInfoReady open the page later.
    if (selIndex != 0) {
        // Without known capabilities the keyboard is asked and the panel
        // opens when the answers arrive; the page stays responsive meanwhile.
        if (m_lights->openLightingTab() == LightCommands::LightingTab::Open) {
            m_lightTabPending = false;
            showLightPage();
        } else {
            m_lightTabPending = true;
        }
        return;
    }
    // Leaving for the key tab drops a lighting tab still waiting for answers.
    cancelLightTab();
    ui->lightOperateFrame->hide();
    ui->stackedWidget_CustomAll->setCurrentWidget(ui->page_CustomKey);
    if (m_keyboardPage) {
        m_keyboardPage->setLightMode(false);
        m_keyboardPage->setSideLightVisible(false);
    }
    ui->stackedWidget_Tool->setCurrentWidget(ui->page_Performance);
    ui->pushButton_Performance->setChecked(true);
    ui->frame_7->show();
    ui->frame_6->setMaximumHeight(200);
    m_mainPageIndex = 0;
    if (m_keyboardPage) {
        m_keyboardPage->setCustomLightMode(false);
        m_keyboardPage->clearSelectedKeys();
        // Keys can be selected again for key functions after the lighting tab disabled that.
        m_keyboardPage->setKeysSelectable(true, true);
    }
    markCustomKeys(true);
    // The key tab opens on the custom event list.
    onCurIndexChangedOperate(1);
    ui->pushButton_CustomList->setChecked(true);
}

void DDevicePage::onCurIndexChangedOperate(int selIndex)
{
    switch (selIndex) {
    case 0:
        ui->stackedWidget_Tool->setCurrentWidget(ui->page_Performance);
        break;
    case 1:
        ui->stackedWidget_Tool->setCurrentWidget(ui->page_CustomList);
        rebuildCustomList();
        break;
    case 2:
        // Mode 0 for page code 1, 1 for page code 2, and 2 otherwise.
        m_softKeyboardPage->setModelName(m_currentDeviceItem ? m_currentDeviceItem->getHidName() : QString());
        m_softKeyboardPage->setMode(m_curPageCode == 1 ? 0 : m_curPageCode == 2 ? 1 : 2);
        ui->stackedWidget_Tool->setCurrentWidget(ui->page_SoftKeyboard);
        break;
    default:
        break;
    }
}

// The lighting tab chosen and closed before the keyboard answered: nothing
// goes on asking, and a late answer opens nothing.
void DDevicePage::cancelLightTab()
{
    // Nothing to do when no tab is waiting; a capability inquiry for a tab already open is left
    // running.
    if (!m_lightTabPending)
        return;
    m_lightTabPending = false;
    m_lights->cancelCapabilityInquiry();
}

void DDevicePage::on_pushButton_CloseKeyCustom_clicked()
{
    // Each close button first drops a pending lighting tab, so a late answer does not reopen the
    // panel.
    cancelLightTab();
    ui->frame_Custom->hide();
    ui->stackedWidget_Tool->setCurrentWidget(ui->page_Performance);
    ui->pushButton_Performance->setChecked(true);
}

void DDevicePage::on_pushButton_CloseLedCustom_clicked()
{
    cancelLightTab();
    ui->frame_Custom->hide();
}

void DDevicePage::on_pushButton_CloseProfile_clicked()
{
    cancelLightTab();
    ui->frame_Custom->hide();
}

bool DDevicePage::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects, the page itself included, go to the base filter.
    if (watched != ui->label_currentProfileName)
        return QWidget::eventFilter(watched, event);
    // Other events and non-left presses pass through to the label.
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    if (!m_currentHid || !m_currentHid->isOpen()) {
        m_notice->showNoticeAt(tr("Please open hid first!"), noticeCenter());
        // With no open keyboard the press is not consumed after the notice is shown.
        return false;
    }
    openProfilePanel();
    return true;
}

// ---- lighting ----

void DDevicePage::markAllKeys(bool marked)
{
    if (!m_keyboardPage)
        return;
    const QMap<int, keyboardButCustom*> buttons = m_keyboardPage->getKeyButtonMap();
    for (keyboardButCustom* button : buttons)
        button->setKeyChanged(marked);
}

void DDevicePage::showLightPage()
{
    ui->lightOperateFrame->show();
    ui->pushButton_KeyboardLed->setChecked(true);
    // Key function marks are cleared while the lighting tab shows colours.
    markAllKeys(false);
    m_colorWheel->setProfileInfo(m_deviceFiles.profileFilePathText(), m_xml, profileIndex());
    ui->stackedWidget_CustomAll->setCurrentWidget(ui->page_CustomLed);
    if (m_keyboardPage) {
        m_keyboardPage->setLightMode(true);
        m_keyboardPage->setSideLightVisible(true);
    }
    onCurIndexChanged_LedSelect(0);
    ui->stackedWidget_Tool->setCurrentWidget(ui->page_3);
    ui->frame_7->hide();
    ui->frame_6->setMaximumHeight(100);
    m_mainPageIndex = 1;
    // Keys cannot be selected on the lighting page; the selected key is only unhighlighted, and
    // its pointer is kept.
    if (m_keyboardPage)
        m_keyboardPage->setKeysSelectable(false, false);
    if (m_selectedKeyButton)
        m_selectedKeyButton->setSelected(false, true);
}

void DDevicePage::onKeyboardCapabilities(QList<int> shownPositions, int speedMax, int brightnessMax)
{
    for (QAbstractButton* button : m_keyboardEffectGroup->buttons())
        button->setVisible(shownPositions.contains(m_keyboardEffectGroup->id(button)));
    m_colorWheel->setSpeedAndBrightnessMaxNum(speedMax, brightnessMax);
}

void DDevicePage::onSideCapabilities(QList<int> shownPositions, int speedMax, int brightnessMax)
{
    ui->frame_19->hide();
    for (QAbstractButton* button : m_sideEffectGroup->buttons())
        button->hide();
    // The side frame and buttons are shown only when LightCommands knows side effects; otherwise
    // they all stay hidden.
    if (!m_lights->sideCapabilities().effects.isEmpty()) {
        ui->frame_19->show();
        for (int position : shownPositions)
            if (QAbstractButton* button = m_sideEffectGroup->button(position))
                button->show();
    }
    m_colorWheel->setSideLightSpeedAndBrightnessMaxNum(speedMax, brightnessMax);
}

void DDevicePage::giveEngineKeyboardGrid()
{
    if (m_keyboardPage)
        m_lightDeal->setKeyButtons(m_keyboardPage->m_keyButtons);
}

void DDevicePage::onCurIndexChanged_LedSelect(int selIndex)
{
    qDebug().noquote() << "------------------------------------ *** onCurIndexChanged_LedSelect *** "
                          "-------------------------------------------";
    // The side page is selected for any index other than 0.
    m_colorWheel->setSideLightPageSelected(selIndex != 0);
    if (m_currentDeviceItem)
        m_lightDeal->setModelName(m_currentDeviceItem->getHidName());
    onLightOpenOrCloseType(m_deviceFiles.lightOpenOrClose());
    if (selIndex != 0) {
        m_lightDeal->setSideLightHave(true);
        ui->stackedWidget->setCurrentWidget(ui->page_SideLed);
        // The colour wheel is switched to side mode, then its config goes to the engine, so the
        // engine takes the side's stored effect.
        m_colorWheel->setLedSelMode(1, m_deviceFiles.lastSideLightType());
        m_lightDeal->setSideLightConfig(m_colorWheel->getColorInfoData());
        return;
    }
    ui->stackedWidget->setCurrentWidget(ui->page_KeyboardLed);
    giveEngineKeyboardGrid();
    if (m_currentDeviceItem) {
        const int keyNum = DDataManager::getInstance()->getHidKeyNumMap().value(m_currentDeviceItem->getHidName(), 0);
        m_lightDeal->setKeyNum(keyNum);
        m_lightDeal->initMusicalRhythm(keyNum, 11, 30.0, 930.0);
    }
    m_lightDeal->setSideLightHave(false);
    // A keyboard with side lights gets its side config first; the wheel ends in keyboard mode, so
    // the panel shows the keyboard effect.
    if (m_keyboardPage && m_keyboardPage->hasSideLights()) {
        m_lightDeal->setSideLightHave(true);
        m_lightDeal->setSideLightButtons(m_keyboardPage->getSideLightButtons());
        m_colorWheel->setLedSelMode(1, m_deviceFiles.lastSideLightType());
        m_lightDeal->setSideLightConfig(m_colorWheel->getColorInfoData());
    }
    m_colorWheel->setLedSelMode(0, m_deviceFiles.lastKeyboardLightType());
    m_lightDeal->setKeyboardLightConfig(m_colorWheel->getColorInfoData());
}

void DDevicePage::onCurIndexChanged_Led(int selIndex)
{
    // The position is recorded even when no effect belongs to it; then nothing is selected or
    // sent.
    m_curLedIndex = selIndex;
    initKeyboardLightList();
    const int ledType = LightCommands::keyboardEffectOfPosition(selIndex);
    if (ledType < 0)
        return;
    selectKeyboardEffect(ledType);
    markKeyboardEffect(ledType);
}

void DDevicePage::onCurIndexChanged_SideLed(int selIndex)
{
    m_curSideLedIndex = selIndex;
    initSideLightList();
    const int ledType = LightCommands::sideEffectOfPosition(selIndex);
    if (ledType < 0)
        return;
    selectSideEffect(ledType);
    markSideEffect(ledType);
}

void DDevicePage::selectKeyboardEffect(int ledType)
{
    m_colorWheel->setLedType(ledType);
    const bool custom = m_lights->selectKeyboardEffect(m_colorWheel->getColorInfoData());
    // Musical Rhythm leaves the custom light mode as it was; any other effect switches it to what
    // LightCommands reported.
    if (ledType != LightCommands::kMusicalRhythmEffect)
        enterCustomLightMode(custom);
}

void DDevicePage::selectSideEffect(int ledType)
{
    m_colorWheel->setLedType(ledType);
    m_lights->selectSideEffect(m_colorWheel->getColorInfoData());
}

void DDevicePage::enterCustomLightMode(bool on)
{
    if (m_keyboardPage)
        m_keyboardPage->setCustomLightMode(on);
    // Entering custom mode rebuilds the set list and paints the set in use on the drawn keyboard.
    if (on)
        loadCustomLightList();
    ui->frame_CustomLight->setVisible(on);
}

void DDevicePage::markKeyboardEffect(int ledType)
{
    const int position = LightCommands::keyboardPositionOfEffect(ledType);
    // Effects with no button position mark nothing.
    if (position < 0)
        return;
    m_curLedIndex = position;
    if (auto* button = qobject_cast<CustomButton*>(m_keyboardEffectGroup->button(position)))
        button->setSelected(true);
}

void DDevicePage::markSideEffect(int ledType)
{
    const int position = LightCommands::sidePositionOfEffect(ledType);
    if (position < 0)
        return;
    m_curSideLedIndex = position;
    if (auto* button = qobject_cast<CustomButton*>(m_sideEffectGroup->button(position)))
        button->setSelected(true);
}

void DDevicePage::onSelectKeyboardLightType(int selLedType)
{
    // The panel chose the effect, so nothing is sent here; only the custom mode and the mark
    // follow it.
    enterCustomLightMode(selLedType == LightCommands::kCustomEffect);
    initKeyboardLightList();
    markKeyboardEffect(selLedType);
}

void DDevicePage::onSelectSideLightType(int selLedType)
{
    initSideLightList();
    markSideEffect(selLedType);
}

void DDevicePage::onSendUpdataColorBuildUp(QList<double> listColorScale, QList<QColor> listColor)
{
    if (m_keyboardPage)
        m_keyboardPage->setColorBuildUp(listColorScale, listColor);
}

void DDevicePage::onInitColorOver()
{
    qDebug().noquote() << "------------------- onInitColorOver ------------------";
}

void DDevicePage::onSendSetKeyboardColorData()
{
    qDebug().noquote() << "------------------------ *** Keyboard onSendSetKeyboardColorData *** ------------------------";
    const colorInfoData config = m_colorWheel->getColorInfoData();
    const LightCommands::KeyboardApply result = m_lights->onSendSetKeyboardColorData(config);
    // The Custom effect is saved and sent by applyCustomEffect; for other effects LightCommands'
    // result decides.
    const bool sent = result == LightCommands::KeyboardApply::Custom ? applyCustomEffect(config)
                                                                : result == LightCommands::KeyboardApply::Sent;
    // Read by onSetLightEffectSuccessful: the effect counts only when sent and recorded.
    m_lightApplied = sent && m_lights->effectRecorded();
    m_executor->setKeyboardLightType(config.ledType);
}

void DDevicePage::onSendSetSideColorData()
{
    qDebug().noquote() << "------------------------ *** Side onSendSetSideColorData *** ------------------------";
    // The side effect counts the same way as the keyboard's.
    m_lightApplied = m_lights->onSendSetSideColorData(m_colorWheel->getColorInfoData()) && m_lights->effectRecorded();
}

void DDevicePage::onLightOpenOrCloseType(int ledOpenOrClose)
{
    // 1 means on: the button image and the engine's preview both follow it.
    ui->pushButton_LightOnOff->setStyleSheet(QLatin1String(ledOpenOrClose == 1 ? kLightOnStyle : kLightOffStyle));
    // The drawn keyboard shows what the keyboard does: dark while off.
    m_lightDeal->setLightsOn(ledOpenOrClose == 1);
}

// The panel reports every OK; the toast says what the send before it did,
// and an effect the profile's files did not take failed too: it would be gone
// at the next start.
void DDevicePage::onSetLightEffectSuccessful()
{
    // Success needs the send and the save to the profile's files.
    const bool done = m_lightApplied && m_colorWheel->lightConfigSaved();
    m_notice->showNoticeAt(done ? tr("Set light effect successfully") : tr("Set light effect failed"),
                           noticeCenter());
    // Reset so a later OK with no send before it reports failure.
    m_lightApplied = false;
}

void DDevicePage::onLightCancelSettings(int ledSelMode)
{
    // Cancel falls back to the first effect of the list, Static.
    if (ledSelMode == 0)
        onCurIndexChanged_Led(0);
    else
        onCurIndexChanged_SideLed(0);
}

void DDevicePage::onLightConfigHaveChanged(int lightConfigChangedFrom, int ledSelMode)
{
    const colorInfoData config = m_colorWheel->getColorInfoData();
    const LightCommands::LiveChange change =
        m_lights->onLightConfigHaveChanged(lightConfigChangedFrom, ledSelMode, config, m_curLedIndex, m_mainPageIndex);
    // Only when LightCommands says so are the selected keys painted with the panel's colour.
    if (change == LightCommands::LiveChange::ColourSelectedKeys && m_keyboardPage)
        m_keyboardPage->setSelectedKeysColor(config.ledModeR, config.ledModeG, config.ledModeB);
}

void DDevicePage::onSendKeyboardAndSideLightSpeedAndBrightness(int keyboardSpeedMax, int keyboardBrightnessMax,
                                                               int sideSpeedMax, int sideBrightnessMax)
{
    m_lights->onSendKeyboardAndSideLightSpeedAndBrightness(keyboardSpeedMax, keyboardBrightnessMax, sideSpeedMax,
                                                           sideBrightnessMax);
}

void DDevicePage::on_pushButton_LightOnOff_clicked()
{
    const LightCommands::LightOnOff result = m_lights->on_pushButton_LightOnOff_clicked();
    // With no light item, nothing is shown or changed.
    if (result.outcome == LightCommands::LightOnOff::NoLightItem)
        return;
    // The button follows the returned state even when the send failed.
    onLightOpenOrCloseType(result.lightOpenOrClose);
    if (result.outcome != LightCommands::LightOnOff::Sent) {
        m_notice->showNoticeAt(result.config.ledOpenOrClose == 0 ? tr("Open light failed") : tr("Close light failed"),
                               noticeCenter());
        return;
    }
    m_notice->showNoticeAt(result.config.ledOpenOrClose == 0 ? tr("Open light successful")
                                                             : tr("Close light successful"),
                           noticeCenter());
    // The panel takes the config that was sent.
    m_colorWheel->setColorInfoData(result.config);
}

void DDevicePage::on_checkBox_LightSynchronize_clicked()
{
    m_lights->on_checkBox_LightSynchronize_clicked(ui->checkBox_LightSynchronize->isChecked());
}

void DDevicePage::onSendLight0x17Cmd()
{
    m_lights->onSendLight0x17Cmd();
}

// ---- profiles ----

void DDevicePage::setProfileDialogs(ProfileDialogs* dialogs)
{
    // The cast holds because createLightCommands stores a ForwardingProfileDialogs here; a null
    // argument goes back to the Qt dialogs.
    static_cast<ForwardingProfileDialogs*>(m_profileDialogs.get())
        ->setTarget(dialogs ? dialogs : m_qtProfileDialogs.get());
}

void DDevicePage::openProfilePanel()
{
    cancelLightTab();
    ui->lightOperateFrame->hide();
    qDebug().noquote() << "-------------- Label [profile name] Clicked ---------------";
    ui->stackedWidget_CustomAll->setCurrentWidget(ui->page_ProfileOperate);
    // Index 2 is the profile panel; showProfilePages and onLightConfigHaveChanged read
    // m_mainPageIndex.
    m_mainPageIndex = 2;
    ui->frame_Custom->show();
    ui->pushButton_Custom->setChecked(false);
    ui->pushButton_Led->setChecked(false);
    ui->pushButton_PerformanceChang->setChecked(true);
    if (m_keyboardPage) {
        m_keyboardPage->setLightMode(false);
        m_keyboardPage->setSideLightVisible(false);
        m_keyboardPage->setCustomLightMode(false);
        m_keyboardPage->clearSelectedKeys();
        m_keyboardPage->setKeysSelectable(true, true);
    }
    ui->stackedWidget_Tool->setCurrentWidget(ui->page_Performance);
    ui->pushButton_Performance->setChecked(true);
    ui->frame_7->show();
    ui->frame_6->setMaximumHeight(200);
    // Reason 0 also marks the keys with items.
    loadProfileList(0);
}

void DDevicePage::clearProfileList()
{
    QBoxLayout* layout = ui->verticalLayout_30;
    // Keeps the last layout item; rows are deleted later, since one of them may have sent the
    // signal being handled.
    while (layout->count() > 1) {
        QLayoutItem* item = layout->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void DDevicePage::loadProfileList(int reason)
{
    clearProfileList();
    m_profileItems.clear();
    m_currentProfileItem = nullptr;
    // The row of the current profile is highlighted and fills the name and program fields.
    for (const IndexNamePair& pair : m_profiles->profiles()) {
        auto* row = new profileListItem(ui->scrollAreaWidgetContents_2);
        connect(row, &profileListItem::sigExportProfileChildList, this, &DDevicePage::onExportProfileChildList);
        connect(row, &profileListItem::sigDeleteProfile, this, &DDevicePage::onDeleteProfile);
        connect(row, &profileListItem::sigProfileItemMouseClicked, this, &DDevicePage::onProfileItemMouseClicked);
        row->setProfileInfo(pair.index, pair.name);
        ui->verticalLayout_30->insertWidget(ui->verticalLayout_30->count() - 1, row);
        m_profileItems.append(row);
        if (pair.index.toInt() == profileIndex()) {
            row->setSelected(true);
            const ProfileRecord header = m_profiles->profileHeader(pair.index);
            ui->textEdit_profileName->setPlainText(QString::fromUtf8(header.name));
            ui->textEdit_profileLinkProgram->setPlainText(QString::fromUtf8(header.proFileAppName));
        }
    }
    // 1 (import), 2 (add) and 3 (modify) only rebuild the rows.
    if (reason == 0)
        markCustomKeys(true);
}

void DDevicePage::onProfileItemMouseClicked(QString strProfileIndex, QString strProfileName)
{
    Q_UNUSED(strProfileName)
    profileListItem* row = nullptr;
    // Set by onDeleteProfile: there the call does not come from a row, so the first row is taken
    // as the clicked one.
    if (m_pickFirstProfileItem) {
        m_pickFirstProfileItem = false;
        row = m_profileItems.value(0);
    } else {
        row = qobject_cast<profileListItem*>(sender());
    }
    // A click on the row already current changes nothing.
    if (!row || row == m_currentProfileItem)
        return;
    const ProfileOperations::Switched switched = m_profiles->switchToProfile(strProfileIndex);
    if (!switched.switched)
        return;
    // The page follows the switch: light type, fields, name label, and the performance tool.
    takeProfileSwitch();
    ui->textEdit_profileName->setPlainText(switched.name);
    ui->textEdit_profileLinkProgram->setPlainText(switched.appName);
    showProfileName(switched.name);
    ui->pushButton_Performance->setChecked(true);
    ui->stackedWidget_Tool->setCurrentWidget(ui->page_Performance);
    markProfileRow(row);
}

void DDevicePage::onExportProfileChildList(QString strProfileIndex, QString strProfileName)
{
    switch (m_profiles->exportProfile(strProfileIndex, strProfileName)) {
    case ProfileOperations::ExportResult::NoFolder:
        m_notice->showNoticeAt(tr("Please select save directory first"), noticeCenter());
        break;
    case ProfileOperations::ExportResult::Exported:
        m_notice->showNoticeAt(tr("Export profile successful"), noticeCenter());
        break;
    case ProfileOperations::ExportResult::Failed:
        m_notice->showNoticeAt(tr("Export profile failed"), noticeCenter());
        break;
    }
}

void DDevicePage::onDeleteProfile(QString strProfileIndex, QString strProfileName)
{
    Q_UNUSED(strProfileName)
    auto* row = qobject_cast<profileListItem*>(sender());
    if (!row)
        return;
    IndexNamePair next;
    const ProfileOperations::DeleteResult result = m_profiles->deleteProfile(strProfileIndex, &next);
    // Keeping the last profile and a failed delete both leave the row in place.
    if (result == ProfileOperations::DeleteResult::KeepOne) {
        m_notice->showNoticeAt(tr("Need keep at least one profile"), noticeCenter());
        return;
    }
    if (result == ProfileOperations::DeleteResult::Failed) {
        m_notice->showNoticeAt(tr("Delete profile failed"), noticeCenter());
        return;
    }
    ui->verticalLayout_30->removeWidget(row);
    row->hide();
    row->deleteLater();
    m_profileItems.removeAll(row);
    if (m_currentProfileItem == row)
        m_currentProfileItem = nullptr;
    m_notice->showNoticeAt(tr("Delete profile successful"), noticeCenter());
    // Only a deleted current profile with a next profile switches; the switch goes to next.index.
    if (result != ProfileOperations::DeleteResult::DeletedCurrent || next.index.isEmpty())
        return;
    m_currentProfileItem = nullptr;
    m_pickFirstProfileItem = true;
    onProfileItemMouseClicked(next.index, next.name);
}

void DDevicePage::on_pushButton_Add_clicked()
{
    switch (m_profiles->addProfile()) {
    case ProfileOperations::AddResult::NoDevice:
        // The selected keyboard's files could not be loaded: there is no
        // profile file to add to.
        if (m_currentHid)
            showLoadFailure();
        break;
    case ProfileOperations::AddResult::FileCreated:
        break;
    case ProfileOperations::AddResult::Failed:
        m_notice->showNoticeAt(tr("Add profile failed"), noticeCenter());
        break;
    case ProfileOperations::AddResult::Incomplete:
        // The profile is in the file, so the list shows it.
        loadProfileList(2);
        m_notice->showNoticeAt(tr("Add profile failed"), noticeCenter());
        break;
    case ProfileOperations::AddResult::Added:
        loadProfileList(2);
        m_notice->showNoticeAt(tr("Add profile successful"), noticeCenter());
        break;
    }
}

void DDevicePage::on_pushButton_Import_clicked()
{
    const ProfileOperations::ImportResult result = m_profiles->importProfile();
    if (result == ProfileOperations::ImportResult::NoFile) {
        m_notice->showNoticeAt(tr("Please select import file first"), noticeCenter());
        return;
    }
    // Rebuilt for any result but NoFile, since an import may have added some profiles.
    loadProfileList(1);
    m_notice->showNoticeAt(result == ProfileOperations::ImportResult::Imported ? tr("Import profile successful")
                                                                              : tr("No profile was imported"),
                           noticeCenter());
}

void DDevicePage::on_pushButton_OK_clicked()
{
    const QString name = ui->textEdit_profileName->toPlainText();
    const ProfileOperations::ModifyResult result =
        m_profiles->modifyProfile(name, ui->textEdit_profileLinkProgram->toPlainText());
    if (result == ProfileOperations::ModifyResult::EmptyName) {
        m_notice->showNoticeAt(tr("Profile name can't empty"), noticeCenter());
        return;
    }
    if (result == ProfileOperations::ModifyResult::Failed) {
        m_notice->showNoticeAt(tr("Modify profile info failed"), noticeCenter());
        return;
    }
    loadProfileList(3);
    m_notice->showNoticeAt(tr("Modify profile info successful"), noticeCenter());
    // The label takes the text as typed.
    showProfileName(name);
}

void DDevicePage::onResetoreCurrentProfile()
{
    const ProfileOperations::ResetResult result = m_profiles->resetCurrentProfile();
    // A cancelled reset changes nothing and shows no notice.
    if (result == ProfileOperations::ResetResult::Cancelled)
        return;
    takeProfileSwitch();
    // The key panel returns to the Default function, since the key's item may be gone.
    onCurIndexChanged_Key(0);
    if (m_lights->isLightInfoLoading())
        m_lightDeal->setSideLightConfig(m_colorWheel->getColorInfoData());
    m_notice->showNoticeAt(result == ProfileOperations::ResetResult::Reset
                               ? tr("Reset the current profile successful")
                               : tr("Reset the current profile failed"),
                           noticeCenter());
}

void DDevicePage::onMacroListHaveChangedSendToDevice(QString macroIndex, QString macroName)
{
    // Keys bound to the macro get its new name and index.
    m_profiles->refreshBoundMacro(macroIndex, macroName, m_macroFilePath);
}

// A key page left open behind the macro editor or the profile panel lists
// what the files hold when the user comes back to it; one not open reads its
// list when it is opened for a key.
void DDevicePage::onMacroEntriesChanged()
{
    refreshOpenKeyPageList();
}

void DDevicePage::showChangedProfileList()
{
    refreshOpenKeyPageList();
}

void DDevicePage::refreshOpenKeyPageList()
{
    // Only the open macro or switch-profile page is refreshed; other pages read their lists when
    // opened for a key.
    const QWidget* open = ui->stackedWidget_Customize->currentWidget();
    if (open == ui->page_Macro)
        m_macroCmdPage->refreshMacroList();
    else if (open == ui->page_SwitchProfile)
        m_changProfilePage->refreshProfileList();
}

// ---- custom lighting ----

void DDevicePage::updateKeyCells()
{
    CustomLightCommands::CellMask cells{};
    for (int row = 0; row < keyboardPage::GridRows; ++row)
        for (int column = 0; column < keyboardPage::GridColumns; ++column)
            cells[row][column] = m_keyboardPage && m_keyboardPage->m_keyButtons[row][column] != nullptr;
    m_customLights->setKeyCells(cells);
}

void DDevicePage::paintAllKeysDark()
{
    if (!m_keyboardPage)
        return;
    for (auto& row : m_keyboardPage->m_keyButtons)
        for (keyboardButCustom* button : row)
            if (button)
                button->setLightColor(QColor(0, 0, 0, 128));
}

void DDevicePage::paintCustomLightSet(const QString& customIndex, int alpha)
{
    if (!m_keyboardPage)
        return;
    for (const CustomLedKeyRecord& key : m_customLights->customLightKeys(customIndex)) {
        // Stored keys outside the grid or on an empty cell are skipped.
        if (key.indexX < 0 || key.indexX >= keyboardPage::GridRows || key.indexY < 0
            || key.indexY >= keyboardPage::GridColumns)
            continue;
        if (keyboardButCustom* button = m_keyboardPage->m_keyButtons[key.indexX][key.indexY])
            button->setLightColor(QColor(key.colorR, key.colorG, key.colorB, alpha));
    }
}

void DDevicePage::clearCustomLightList()
{
    QBoxLayout* layout = ui->verticalLayout_39;
    // Keeps the last layout item, as the other list clears do.
    while (layout->count() > 1) {
        QLayoutItem* item = layout->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void DDevicePage::loadCustomLightList()
{
    // The key cells are refreshed before anything is sent for the new drawn keyboard.
    updateKeyCells();
    paintAllKeysDark();
    // Read before the rows are rebuilt; the row with this index is selected, and when none
    // matches, the first row is.
    const int usingIndex = m_customLights->usingCustomLightIndex();
    clearCustomLightList();
    m_customLightItems.clear();
    m_currentCustomLightItem = nullptr;
    const QString profileIndexText = QString::number(profileIndex());
    for (const CustomLightCommands::Row& row : m_customLights->customLightRows()) {
        auto* item = new DCustomLightListItem(ui->scrollAreaWidgetContents_3);
        connect(item, &DCustomLightListItem::sigCustomLightItemMouseClicked, this,
                &DDevicePage::onCustomLightItemMouseClicked);
        connect(item, &DCustomLightListItem::sigModifyCustomLightItemNameIsEmpty, this,
                &DDevicePage::onModifyCustomLightItemNameIsEmpty);
        connect(item, &DCustomLightListItem::sigModifyCustomLightItemNameSuccess, this,
                &DDevicePage::onModifyCustomLightItemNameSuccess);
        connect(item, &DCustomLightListItem::sigModifyCustomLightItemNameFailed, this,
                &DDevicePage::onModifyCustomLightItemNameFailed);
        connect(item, &DCustomLightListItem::sigCustomLightUsingStatus, this, &DDevicePage::onCustomLightUsingStatus);
        item->setProfileContext(m_deviceFiles.profileFilePathText(), m_xml);
        item->setCustomLightInfo(profileIndexText, row.index, row.name, row.usingText, row.usingFlagIndex);
        ui->verticalLayout_39->insertWidget(ui->verticalLayout_39->count() - 1, item);
        // The first matching row wins.
        if (!m_currentCustomLightItem && row.index.toInt() == usingIndex) {
            m_currentCustomLightItem = item;
            item->setSelected(true);
        }
        m_customLightItems.append(item);
    }
    if (!m_currentCustomLightItem && !m_customLightItems.isEmpty()) {
        m_currentCustomLightItem = m_customLightItems.first();
        m_currentCustomLightItem->setSelected(true);
    }
    // The engine's previous colours are cleared before the set in use is painted, and
    // applyCustomLight then shows it.
    m_lightDeal->clearLed_WaveFullColor_TabSaveUpdateAll();
    paintCustomLightSet(QString::number(usingIndex), kSetShownAlpha);
    giveEngineKeyboardGrid();
    m_lightDeal->applyCustomLight();
}

void DDevicePage::onCustomLightItemMouseClicked(QString strCustomLightIndex, QString strCustomLightName)
{
    Q_UNUSED(strCustomLightName)
    auto* item = qobject_cast<DCustomLightListItem*>(sender());
    // A click on the row already current keeps any colours being edited.
    if (!item || item == m_currentCustomLightItem)
        return;
    if (m_keyboardPage)
        m_keyboardPage->clearSelectedKeys();
    m_lightDeal->clearLed_WaveFullColor_TabSaveUpdateAll();
    for (DCustomLightListItem* entry : qAsConst(m_customLightItems))
        entry->setSelected(entry == item);
    m_currentCustomLightItem = item;
    // Viewing a set sends nothing; it is only painted on the drawn keyboard.
    paintAllKeysDark();
    paintCustomLightSet(strCustomLightIndex, kSetShownAlpha);
    m_lightDeal->applyCustomLight();
}

void DDevicePage::onCustomLightUsingStatus(bool isUsing)
{
    auto* item = qobject_cast<DCustomLightListItem*>(sender());
    const int toggled = m_customLightItems.indexOf(item);
    if (toggled < 0)
        return;
    // The row being edited shows its colours on the drawn keyboard, saved or
    // not: those are what its slot gets.
    const bool editedRow = item == m_currentCustomLightItem;
    // Captured before any repaint, so the colours being edited are what a Using change on that row
    // sends.
    const CustomLightCommands::Grid shown = drawnKeyColours();
    for (DCustomLightListItem* entry : qAsConst(m_customLightItems))
        entry->setSelected(entry == item);
    m_currentCustomLightItem = item;
    m_lightDeal->clearLed_WaveFullColor_TabSaveUpdateAll();
    qDebug().noquote() << (isUsing ? "------------------------ *** isUsing == true *** ------------------------"
                                   : "------------------------ *** isUsing == false *** ------------------------");
    QList<CustomLightCommands::Row> rows;
    // Rows are built in list order, so the index of the toggled row matches m_customLightItems.
    for (const DCustomLightListItem* entry : qAsConst(m_customLightItems))
        rows << customLightRow(entry);
    updateKeyCells();
    const CustomLightCommands::UsingChange change = m_customLights->onCustomLightUsingStatus(
        rows, toggled, isUsing, m_colorWheel->getColorInfoData(), editedRow ? &shown : nullptr);
    // Every row is written back, since a Using change can release another row's slot.
    for (int i = 0; i < rows.size(); ++i) {
        DCustomLightListItem* entry = m_customLightItems[i];
        entry->setIsUsing(rows[i].usingText);
        entry->setUsingFlagIndex(rows[i].usingFlagIndex);
        entry->setUsingChecked(rows[i].usingText == QLatin1String("Using"));
    }
    if (!change.send)
        return;
    // The drawn keyboard is repainted only when the stored set or a blank was sent; sent shown
    // colours are already on screen.
    if (!change.sentShown) {
        paintAllKeysDark();
        if (!change.blank)
            paintCustomLightSet(change.customIndex, kSetSentAlpha);
    }
    // The panel's configuration is saved after the send, as CustomLightCommands expects.
    m_colorWheel->saveLightConfig();
    if (!change.sent)
        m_notice->showNoticeAt(tr("Set light effect failed"), noticeCenter());
}

CustomLightCommands::Grid DDevicePage::drawnKeyColours() const
{
    CustomLightCommands::Grid grid{};
    if (!m_keyboardPage)
        return grid;
    for (int row = 0; row < keyboardPage::GridRows; ++row)
        for (int column = 0; column < keyboardPage::GridColumns; ++column)
            if (const keyboardButCustom* button = m_keyboardPage->m_keyButtons[row][column]) {
                const QColor colour = button->getLightColor();
                // The alpha of the drawn colour is dropped.
                grid[row][column] = {uchar(colour.red()), uchar(colour.green()), uchar(colour.blue())};
            }
    return grid;
}

bool DDevicePage::applyCustomEffect(const colorInfoData& config)
{
    // With no current row the list is built first; when the profile has no sets, nothing is
    // applied.
    if (!m_currentCustomLightItem)
        loadCustomLightList();
    if (!m_currentCustomLightItem)
        return false;
    const bool lightInfoLoaded = m_lights->isLightInfoLoading();
    // Without known capabilities the list is rebuilt and the stored set repainted, so the drawn
    // keys read below are the file's colours.
    if (!lightInfoLoaded)
        loadCustomLightList();
    QList<CustomLightCommands::DrawnKey> drawnKeys;
    if (m_keyboardPage) {
        const QMap<int, QString> captions = m_keyboardPage->getKeyCharacterMap();
        for (int row = 0; row < keyboardPage::GridRows; ++row)
            for (int column = 0; column < keyboardPage::GridColumns; ++column) {
                const keyboardButCustom* button = m_keyboardPage->m_keyButtons[row][column];
                // Empty grid cells give no key.
                if (!button)
                    continue;
                const QColor colour = button->getLightColor();
                CustomLightCommands::DrawnKey key;
                key.row = row;
                key.column = column;
                key.keyCode = button->getKeyDec();
                // Captions are looked up by key code; a code without one gets an empty caption.
                key.caption = captions.value(key.keyCode);
                key.colour = {uchar(colour.red()), uchar(colour.green()), uchar(colour.blue())};
                drawnKeys << key;
            }
    }
    // The key cells follow the current drawn keyboard before the send.
    updateKeyCells();
    const CustomLightCommands::Row current = customLightRow(m_currentCustomLightItem);
    const bool applied = m_customLights->applyCustomEffect(&current, drawnKeys, config, lightInfoLoaded);
    // The panel's configuration is saved whatever the outcome of the apply.
    m_colorWheel->saveLightConfig();
    return applied;
}

void DDevicePage::onUpdateCustomLight()
{
    if (m_keyboardPage)
        m_lightDeal->updateCustomLightKeys(m_keyboardPage->getSelectedKeys());
}

void DDevicePage::onModifyCustomLightItemNameIsEmpty()
{
    m_notice->showNoticeAt(tr("Custom light name can't be empty"), noticeCenter());
}

void DDevicePage::onModifyCustomLightItemNameSuccess()
{
    m_notice->showNoticeAt(tr("Modify custom light name successful"), noticeCenter());
}

void DDevicePage::onModifyCustomLightItemNameFailed()
{
    m_notice->showNoticeAt(tr("Modify custom light name failed"), noticeCenter());
}

// ---- not used by this form ----

void DDevicePage::on_pushButton_MoreOperate_clicked() {}
// Empty slot; the page does nothing for it.
void DDevicePage::on_pushButton_selectAppPath_clicked() {}
