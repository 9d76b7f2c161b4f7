/*
 * The frameless main window. It wires the pages together, relays keyboard arrivals and removals to
 * them, and draws its own title bar and edges. The constructor's steps depend on one another: the
 * company name is read before the tray uses it, the xml interface is made before the device list
 * is read through it, ProgramStop exists before the device page connects to it, and the pages
 * exist before enumeration reports to them. Every way out (tray Quit, close button, window-manager
 * close, session end) ends in onQuitApp, which runs once. Moving and resizing use edge zones:
 * m_resizeRegion is 0–7 for an edge or corner and 8 for none.
 */
#include "ui/mainwidget/DMainWidget.h"

#include "core/DDataManager.h"
#include "core/HidListRecord.h"
#include "core/MainHidInterFace.h"
#include "core/ProgramStop.h"
#include "core/QuitRequest.h"
#include "core/platform/AutostartEntry.h"
#include "core/platform/SessionEndSignals.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/UdevDeviceChangeSource.h"
#include "core/xmlInterface.h"
#include "ui/common/FileProblemNotice.h"
#include "ui/mainwidget/DLinkagePage.h"
#include "ui/mainwidget/DSettingsDia.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/homePage/DHomePage.h"
#include "ui/mainwidget/macroPage/DMacroPage.h"
#include "ui_DMainWidget.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopWidget>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>

namespace {
const char kDefaultConfig[] = ":/images/configDir/VelmarDefaultConfig.ini";
const char kHidList[] = ":/images/configDir/hidList.xml";
const int kArrivalWaitMs = 500;
const int kRemovalWaitMs = 300;
const int kEdge = 2; // an edge zone is the outermost pixel and the 2 inside it
// A tray that is missing at start often comes with the panel a little later
// (autostart runs early); look for it for a few minutes, then no more.
const int kTrayCheckIntervalMs = 2000;
// 90 checks at 2000 ms apart is three minutes of looking for the tray.
const int kTrayChecks = 90;

// A function-local static, so a factory set through setDeviceChangeSourceFactory is used by every
// window constructed after it; registerDeviceNotify calls it once per window.
DMainWidget::DeviceChangeSourceFactory& deviceChangeSourceFactory()
{
    static DMainWidget::DeviceChangeSourceFactory factory = [](QObject* parent) -> DeviceChangeSource* {
        return new UdevDeviceChangeSource(parent);
    };
    return factory;
}

// Hover and pressed share the active image; only the idle state shows the normal one.
QString windowButtonStyle(const QString& normal, const QString& active)
{
    return QStringLiteral("QPushButton{border-image: url(%1);}\nQPushButton:hover{border-image: url(%2);}\n"
                          "QPushButton:pressed{border-image: url(%2);}")
        .arg(normal, active);
}
} // namespace

void DMainWidget::setDeviceChangeSourceFactory(DeviceChangeSourceFactory factory)
{
    deviceChangeSourceFactory() = std::move(factory);
}

// A strict comparison: 1920×1080 itself gets 1280×715, while 2560×1440, or any screen wider or
// taller than that, gets 1550×850.
QSize DMainWidget::minimumSizeFor(const QSize& availableScreen)
{
    if (availableScreen.width() > 1920 || availableScreen.height() > 1080)
        return QSize(1550, 850);
    return QSize(1280, 715);
}

QString DMainWidget::userConfigFilePath()
{
    return DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/VelmarConfig.ini");
}

DMainWidget::DMainWidget(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::DMainWidget)
{
    ui->setupUi(this);
    setUpWindow();
    writeStamp("********************--------------------Into DMainWidget INIT:");
    ui->pushButton_Linkage->hide();
    readDefaultConfig();
    createMacroFile();
    readDeviceList();
    writeFirstRunDefaults();
    createTray();
    registerDeviceNotify();
    createPageButtons();
    initPages();
    startEnumeration();
    writeStamp("********************--------------------END DMainWidget INIT:");
}

DMainWidget::~DMainWidget()
{
    delete ui;
}

void DMainWidget::writeStamp(const char* banner)
{
    DDataManager::getInstance()->writeLog(QString::fromLatin1(banner) + DDataManager::startStamp());
}

// Mouse tracking on the window and its frames delivers moves with no button held, so the edge
// cursor follows the pointer. Without a primary screen, 1920×1080 is assumed, which gives the
// 1280×715 minimum.
void DMainWidget::setUpWindow()
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(1920, 1080);
    qDebug() << "------------------------ screenWidth:" << available.width() << " screenHeight:" << available.height();
    qDebug() << "--------------------------- ***-*** dpiScale:" << dpiScale();
    setMinimumSize(minimumSizeFor(available));

    ui->frame_Bg->setMouseTracking(true);
    ui->stackedWidget_Main->setMouseTracking(true);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    installEventFilter(this);
    ui->frame_Title->installEventFilter(this);
    ui->frame_Main->installEventFilter(this);
}

// Read from the bundled resource. A missing key gives "CompanyName" as the title, and the title
// font is 16 points with the local font or 14 without it.
void DMainWidget::readDefaultConfig()
{
    QSettings config(QString::fromLatin1(kDefaultConfig), QSettings::IniFormat);
    config.setIniCodec(QTextCodec::codecForName("UTF-8"));
    DDataManager* data = DDataManager::getInstance();
    data->setUseLocalFont(config.value(QStringLiteral("UseLocalFont/useFontStatus"), false).toBool());
    m_companyName = config.value(QStringLiteral("CompanyName/ComName"), QStringLiteral("CompanyName")).toString();
    setWindowTitle(m_companyName);

    QFont font = data->getFont();
    font.setPointSize(data->getUseLocalFont() ? 16 : 14);
    ui->label_AppName->setFont(font);
    ui->label_AppName->setText(m_companyName);

    ui->appLogo->setStyleSheet(QStringLiteral("QPushButton{border-image: url(%1);}").arg(QStringLiteral(":/images/velmarLogo.png")));
    setWindowIcon(QIcon(QStringLiteral(":/images/velmarLogo.png")));
}

void DMainWidget::createMacroFile()
{
    // The path is kept as UTF-8 bytes in a member because its const char* is handed to
    // xmlInterface and to both pages, and must stay valid as long as they are.
    const QString path = DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/velmarMacro.xml");
    m_macroFilePath = path.toUtf8();
    m_xml = new xmlInterface;
    const QFileInfo file(path);
    // An empty file holds no macros (an earlier full disk can leave one): it
    // is made anew like a missing one. Any other file that cannot be read is
    // the user's and is left alone, but the user is told.
    const bool empty = file.isFile() && file.size() == 0;
    if (!file.exists() || empty) {
        if (empty)
            DDataManager::getInstance()->writeLog(QStringLiteral("The macro file %1 was empty and is made anew").arg(path));
        if (!m_xml->CreateXmlFile(m_macroFilePath.constData()))
            FileProblemNotice::show(this, FileProblemNotice::Problem::MacroFileNotCreated, path);
    } else if (!m_xml->IsReadableFile(m_macroFilePath.constData())) {
        DDataManager::getInstance()->writeLog(QStringLiteral("The macro file %1 cannot be read").arg(path));
        FileProblemNotice::show(this, FileProblemNotice::Problem::MacroFileUnreadable, path);
    }
}

// The bundled list is copied to a temporary folder because xmlInterface takes a file-system path,
// and a ":/" resource path is readable only through Qt's file classes. The folder and the copy go
// away at the end of the inner block, after reading.
void DMainWidget::readDeviceList()
{
    QList<HidListRecord> records;
    {
        QTemporaryDir folder;
        QByteArray path;
        const QString copy = folder.path() + QStringLiteral("/hidList.xml");
        if (folder.isValid() && QFile::copy(QString::fromLatin1(kHidList), copy))
            path = copy.toUtf8();
        // If the folder or the copy failed, the path stays empty and SelectHidList gets that empty
        // path.
        m_xml->SelectHidList(path.constData(), &records);
    }
    QStringList names;
    QMap<QString, QString> likeNames;
    QMap<QString, int> keyNumbers;
    // A name listed twice appears twice in names, while in the two maps its later record
    // overwrites the earlier one.
    for (const HidListRecord& record : records) {
        const QString name = QString::fromLatin1(record.hidName);
        names << name;
        likeNames.insert(name, QString::fromUtf8(record.likeName));
        keyNumbers.insert(name, record.keyNum);
    }
    DDataManager* data = DDataManager::getInstance();
    data->setHidNameList(names);
    data->setHidLikeNameMap(likeNames);
    data->setHidKeyNumMap(keyNumbers);
}

void DMainWidget::writeFirstRunDefaults()
{
    m_configFilePath = userConfigFilePath();
    m_config = new QSettings(m_configFilePath, QSettings::IniFormat);
    // Each check opens the file afresh, so it sees what is on disk, not values written to m_config
    // but not yet synced. A key the user already has keeps its value.
    auto missing = [this](const QString& key) {
        return !QSettings(m_configFilePath, QSettings::IniFormat).contains(key);
    };
    if (missing(QStringLiteral("AutoStart/isAutoStart"))) {
        m_config->setValue(QStringLiteral("AutoStart/isAutoStart"), true);
        // The autostart entry is written only together with the first AutoStart value.
        AutostartEntry::write(QCoreApplication::applicationFilePath());
    }
    if (missing(QStringLiteral("MinimizeToTray/isMinimizeToTray")))
        m_config->setValue(QStringLiteral("MinimizeToTray/isMinimizeToTray"), true);
    if (missing(QStringLiteral("CloseToTray/isCloseToTray")))
        m_config->setValue(QStringLiteral("CloseToTray/isCloseToTray"), true);
    m_config->sync();
}

void DMainWidget::createTray()
{
    m_actionMinimize = new QAction(this);
    m_actionMaximize = new QAction(this);
    m_actionRestore = new QAction(this);
    m_actionQuit = new QAction(this);
    m_actionQuit->setIcon(QIcon(QStringLiteral(":/images/mainpage/closeWindowSel.png")));
    retranslateTray();
    connect(m_actionMinimize, &QAction::triggered, this, &QWidget::hide);
    connect(m_actionMaximize, &QAction::triggered, this, &QWidget::showMaximized);
    connect(m_actionRestore, &QAction::triggered, this, &QWidget::showNormal);
    connect(m_actionQuit, &QAction::triggered, this, &DMainWidget::onQuitApp);

    // The menu hangs off the desktop widget, not this window, so it is not a child of the main
    // window.
    m_trayMenu = new QMenu(QApplication::desktop());
    m_trayMenu->addAction(m_actionMinimize);
    m_trayMenu->addAction(m_actionMaximize);
    m_trayMenu->addAction(m_actionRestore);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(m_actionQuit);

    // Without a tray, no icon is made now; closing and minimising then do not hide the window, as
    // closesToTray and trayIconShown check for the icon.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        createTrayIcon();
    else
        watchForTray();
}

void DMainWidget::createTrayIcon()
{
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setIcon(QIcon(QStringLiteral(":/images/trayLogo.ico")));
    m_trayIcon->setToolTip(m_companyName);
    m_trayIcon->setContextMenu(m_trayMenu);
    m_trayIcon->show();
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &DMainWidget::iconActivated);
}

void DMainWidget::watchForTray()
{
    auto* check = new QTimer(this);
    check->setInterval(kTrayCheckIntervalMs);
    // left starts at kTrayChecks and counts down on each timeout with no tray. The timer is
    // deleted once the icon is made, or after the last check. Example: a tray that appears at the
    // third tick gets its icon then, and the timer goes.
    connect(check, &QTimer::timeout, this, [this, check, left = kTrayChecks]() mutable {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            createTrayIcon();
        else if (--left > 0)
            return;
        check->deleteLater();
    });
    check->start();
}

bool DMainWidget::trayIconShown() const
{
    // All three must hold, since the tray can vanish after the icon was shown; hiding with no
    // visible icon would leave no way back to the window.
    return m_trayIcon && m_trayIcon->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool DMainWidget::closesToTray() const
{
    return flagSet("CloseToTray/isCloseToTray") && trayIconShown();
}

bool DMainWidget::flagSet(const char* key) const
{
    // A fresh QSettings on each call reads the file as it now is; a missing key counts as off.
    const QSettings config(m_configFilePath, QSettings::IniFormat);
    return config.value(QLatin1String(key), false).toBool();
}

void DMainWidget::retranslateTray()
{
    m_actionMinimize->setText(tr("Minimize(&N)"));
    m_actionMaximize->setText(tr("Maximize(&X)"));
    m_actionRestore->setText(tr("Revert(&R)"));
    m_actionQuit->setText(tr("Quit(&Q)"));
}

void DMainWidget::registerDeviceNotify()
{
    // The factory's object is parented to this window. A failed start is only logged: the program
    // runs on without device notifications.
    m_deviceChanges = deviceChangeSourceFactory()(this);
    connect(m_deviceChanges, &DeviceChangeSource::sigDeviceChange, this, &DMainWidget::onDeviceChange);
    if (!m_deviceChanges->start())
        qDebug() << "------------------------ Register device notification failed GetLastError:" << errno;

    // A session end or a quit request takes the same way out as the tray's Quit.
    m_sessionEnd = new SessionEndSignals(this);
    connect(m_sessionEnd, &SessionEndSignals::sigSessionEnd, this, &DMainWidget::onQuitApp);
    m_programStop = new ProgramStop(m_sessionEnd, this);
    connect(m_programStop, &ProgramStop::sigLetGo, this, &DMainWidget::onLetGoBeforeStop);
}

void DMainWidget::createPageButtons()
{
    m_pageButtons = new QButtonGroup(this);
    // The ids 10–13 are the cases of onCurIndexChanged; the Linkage button is in the group but
    // hidden in the constructor.
    m_pageButtons->addButton(ui->pushButton_Home, 10);
    m_pageButtons->addButton(ui->pushButton_Device, 11);
    m_pageButtons->addButton(ui->pushButton_Macro, 12);
    m_pageButtons->addButton(ui->pushButton_Linkage, 13);
    ui->pushButton_Home->setChecked(true);
    connect(m_pageButtons, &QButtonGroup::idClicked, this, &DMainWidget::onCurIndexChanged);
}

void DMainWidget::initPages()
{
    m_devicePage = new DDevicePage(ui->page_Device);
    ui->page_Device->layout()->addWidget(m_devicePage);
    m_devicePage->setMacroFile(m_macroFilePath.constData(), m_xml);
    // The device page reports here when it has let every keyboard go, which lets ProgramStop go on
    // with the stop.
    connect(m_devicePage, &DDevicePage::sigLetGoBeforeStop, m_programStop, &ProgramStop::letGoDone);
    connect(m_programStop, &ProgramStop::sigRunAgain, m_devicePage, &DDevicePage::resumeAfterStop);

    m_homePage = new DHomePage(ui->page_Home);
    ui->page_Home->layout()->addWidget(m_homePage);
    connect(m_devicePage, &DDevicePage::sigHidDeviceListUpdate, m_homePage, &DHomePage::sigHidDeviceListUpdateHome);
    connect(m_homePage, &DHomePage::sigHomePage, this, &DMainWidget::onHomePageDeviceItemClick);
    // A click on a home-page device goes both here, to switch pages, and to the device page, to
    // select that device.
    connect(m_homePage, &DHomePage::sigHomePage, m_devicePage, &DDevicePage::sigHomePageDeviceItemClicked);
    // Filled from the device page's list at once, so the home page does not wait for the next list
    // update.
    m_homePage->updateDeviceList(m_devicePage->getHidDeviceList());

    m_macroPage = new DMacroPage(ui->page_Macro);
    ui->page_Macro->layout()->addWidget(m_macroPage);
    m_macroPage->setMacroFile(m_macroFilePath.constData(), m_xml);
    connect(m_macroPage, &DMacroPage::sigMacroListHaveChanged, m_devicePage,
            &DDevicePage::sigMacroListHaveChangedSendToDevice);
    connect(m_macroPage, &DMacroPage::sigMacroEntriesChanged, m_devicePage, &DDevicePage::onMacroEntriesChanged);

    m_linkagePage = new DLinkagePage(ui->page_Linkage);
    ui->page_Linkage->layout()->addWidget(m_linkagePage);
}

void DMainWidget::startEnumeration()
{
    // Created without a parent, so the widget tree does not own it. It needs the name list that
    // readDeviceList stored earlier.
    m_mainHid = new MainHidInterFace(0, QStringLiteral("mainThread"), nullptr);
    m_mainHid->setHidNameList(DDataManager::getInstance()->getHidNameList());
    connect(m_mainHid, &MainHidInterFace::sigGetHidListSuccessful, this, &DMainWidget::onGetHidListSuccessful);
    m_mainHid->getuUsbHidDeviceList();
}

void DMainWidget::onGetHidListSuccessful()
{
    // m_devicePage must exist by now, which is why initPages runs before startEnumeration.
    const QList<hidStructInfo> list = m_mainHid->getHidStructInfoList();
    qDebug() << "---------------------------------------------- *************************** mainThread hidStructInfoList.size():"
             << list.size();
    m_devicePage->setHidDeviceList(list);
}

void DMainWidget::onDeviceChange(bool isArrival, const QString& name)
{
    if (!DeviceChangeSource::isKeyboardInterfaceName(name))
        return;
    qDebug() << "-----USB Status:" << (isArrival ? "USB device insertion detected" : "USB device removal detected");
    // The keyboard needs a moment before it answers; wait without blocking the key path.
    QTimer::singleShot(isArrival ? kArrivalWaitMs : kRemovalWaitMs, this, [this, isArrival, name] {
        m_mainHid->getuUsbHidDeviceList();
        m_devicePage->handleHidDeviceChange(isArrival, name);
    });
}

void DMainWidget::stopMacroRecording()
{
    // toggleRecord is called only while recording, so here it always stops the recording.
    if (m_macroPage && m_macroPage->isRecording())
        m_macroPage->toggleRecord();
}

void DMainWidget::onCurIndexChanged(int selIndex)
{
    // A click on the page already shown does nothing, not even stopping a recording.
    if (selIndex == m_currentPage)
        return;
    m_currentPage = selIndex;
    stopMacroRecording();
    switch (selIndex) {
    case 10:
        ui->stackedWidget_Main->setCurrentWidget(ui->page_Home);
        break;
    case 11:
        ui->stackedWidget_Main->setCurrentWidget(ui->page_Device);
        m_devicePage->selectFirstDevice();
        break;
    case 12:
        // The macro page reloads the keyboard's info and the macro list before it is shown, so it
        // never shows stale entries.
        m_macroPage->loadKeyboardInfo();
        m_macroPage->loadMacroList();
        ui->stackedWidget_Main->setCurrentWidget(ui->page_Macro);
        break;
    case 13:
        ui->stackedWidget_Main->setCurrentWidget(ui->page_Linkage);
        break;
    default:
        break;
    }
}

void DMainWidget::onHomePageDeviceItemClick(QString)
{
    // Recording the device page as current makes a later click on the Device button count as no
    // change, so it does not select the first device over the one just clicked.
    m_currentPage = 11;
    ui->pushButton_Device->setChecked(true);
    ui->stackedWidget_Main->setCurrentWidget(ui->page_Device);
}

void DMainWidget::onSettingsWindowClose()
{
    if (m_maskWidget)
        m_maskWidget->hide();
}

void DMainWidget::omUpdataAllUI()
{
    // retranslateUi resets every text from the form, including the name label, so the company name
    // is set again afterwards.
    ui->retranslateUi(this);
    setWindowTitle(m_companyName);
    ui->label_AppName->setText(m_companyName);
    retranslateTray();
    m_devicePage->retranslate();
    m_macroPage->retranslate();
    m_homePage->retranslate();
}

void DMainWidget::onQuitApp()
{
    // close() below brings closeEvent back into this method, and a session end can arrive here
    // too; the flag makes the later calls return at once.
    if (m_quitting)
        return;
    m_quitting = true;
    m_programStop->quitting();
    // Recording first, so nothing recorded is lost; then the threads end before
    // the process does. On the way out the selected keyboard only gets the
    // release of what the program holds on it.
    stopMacroRecording();
    m_devicePage->shutDown();
    m_config->sync();
    writeStamp("********************--------------------*** Stop collect log:");
    close();
    QuitRequest::request(0);
}

// A stop asked for by the terminal. A stopped program answers no key: a
// keyboard left holding Ctrl+Z would go on giving it to the focused window.
// So a recording ends, as at a quit, and every keyboard is let go; then the
// program stops as asked, and once continued answers keys again.
void DMainWidget::onLetGoBeforeStop()
{
    stopMacroRecording();
    m_devicePage->letGoBeforeStop();
}

// Without a tray icon to bring the window back, nothing hides: close quits and
// minimise minimises.
void DMainWidget::on_pushButton_Close_clicked()
{
    stopMacroRecording();
    if (closesToTray())
        hide();
    else
        onQuitApp();
}

void DMainWidget::on_pushButton_Min_clicked()
{
    stopMacroRecording();
    // The same rule as the close button, with MinimizeToTray instead of CloseToTray.
    if (flagSet("MinimizeToTray/isMinimizeToTray") && trayIconShown())
        hide();
    else
        showMinimized();
}

void DMainWidget::setMaxButtonImages(const QString& normal, const QString& active)
{
    ui->pushButton_Max->setStyleSheet(windowButtonStyle(normal, active));
}

void DMainWidget::on_pushButton_Max_clicked()
{
    // The button shows the image of the state a click leads to, so the images swap along with the
    // window state.
    if (isMaximized() || isFullScreen()) {
        setMaxButtonImages(QStringLiteral(":/images/mainpage/maxWindowDef.png"),
                           QStringLiteral(":/images/mainpage/maxWindowSel.png"));
        showNormal();
        setCursor(Qt::ArrowCursor);
    } else {
        setMaxButtonImages(QStringLiteral(":/images/mainpage/intoMaxWindowDef.png"),
                           QStringLiteral(":/images/mainpage/intoMaxWindowSel.png"));
        showMaximized();
    }
}

void DMainWidget::on_pushButton_Setting_clicked()
{
    stopMacroRecording();
    // A half-transparent overlay over the whole window dims it while the dialog is open.
    m_maskWidget = new QWidget(this, Qt::FramelessWindowHint);
    m_maskWidget->setObjectName(QStringLiteral("widget"));
    m_maskWidget->setStyleSheet(QStringLiteral("#widget {background-color:rgba(10, 10, 10, 120);}"));
    m_maskWidget->setAttribute(Qt::WA_StyledBackground);
    m_maskWidget->setGeometry(rect());
    m_maskWidget->show();

    auto* dialog = new DSettingsDia(this);
    dialog->setFirmwareInfo(m_mainHid->getFirmwareInfo());
    connect(dialog, &DSettingsDia::sigSettingsWindowClose, this, &DMainWidget::onSettingsWindowClose);
    connect(dialog, &DSettingsDia::sigUpdataAllUI, this, &DMainWidget::omUpdataAllUI);
    connect(dialog, &DSettingsDia::sigUpdateApp, this, &DMainWidget::onUpdateApp);
    // The dialog is centred on the window; exec blocks here until it closes.
    dialog->move(x() + (width() - dialog->width()) / 2, y() + (height() - dialog->height()) / 2);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->exec();

    // A new overlay and dialog come with every opening; these are not used again.
    QWidget* mask = m_maskWidget;
    m_maskWidget = nullptr;
    mask->deleteLater();
    dialog->deleteLater();
}

void DMainWidget::onUpdateApp()
{
}

void DMainWidget::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A single or double click on the icon brings the window back; other activations, such as the
    // context menu, do nothing here.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        showNormal();
}

// A close from the window manager (title-bar button, Alt+F4, the session
// ending) goes the close button's way: a hide to the tray, or the orderly quit.
// The session manager must see the window close, so then it always quits.
void DMainWidget::closeEvent(QCloseEvent* event)
{
    // Once quitting has begun, or while the session manager is saving the session, the close is
    // always accepted.
    if (!m_quitting && !qApp->isSavingSession() && closesToTray()) {
        event->ignore();
        stopMacroRecording();
        hide();
        return;
    }
    // When the close came from onQuitApp itself, m_quitting is already set and this returns at
    // once. The icon is hidden so that none stays in the tray after the window goes.
    onQuitApp();
    if (m_trayIcon)
        m_trayIcon->hide();
    QWidget::closeEvent(event);
}

bool DMainWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && (watched == ui->frame_Title || watched == ui->frame_Main)) {
        setCursor(Qt::ArrowCursor);
        // Inside the frame no edge is under the pointer, even when it left the
        // edge too fast for a move to be seen on the way; a resize under way
        // keeps its zone.
        if (!m_leftPressed)
            m_resizeRegion = 8;
    }
    return QWidget::eventFilter(watched, event);
}

// Each edge zone is three pixels deep (kEdge 2: the outermost pixel and two more inside). Corners
// are tried before edges, so a corner wins where two zones meet. Codes: 0 top, 1 bottom, 2 left, 3
// right, 4 top-left, 5 bottom-left, 6 bottom-right, 7 top-right, 8 none. Example: frame
// (100,100)–(1379,814) and pointer (101,813) gives left and bottom, so region 5 and the diagonal
// cursor.
int DMainWidget::resizeRegionAt(const QPoint& p)
{
    const QRect rect = frameGeometry();
    const QPoint tl = rect.topLeft();
    const QPoint br = rect.bottomRight();
    const bool left = p.x() >= tl.x() && p.x() <= tl.x() + kEdge;
    const bool right = p.x() >= br.x() - kEdge && p.x() <= br.x();
    const bool top = p.y() >= tl.y() && p.y() <= tl.y() + kEdge;
    const bool bottom = p.y() >= br.y() - kEdge && p.y() <= br.y();

    struct Zone { bool hit; int region; Qt::CursorShape cursor; };
    const Zone zones[] = {
        {left && top, 4, Qt::SizeFDiagCursor},  {right && bottom, 6, Qt::SizeFDiagCursor},
        {left && bottom, 5, Qt::SizeBDiagCursor}, {right && top, 7, Qt::SizeBDiagCursor},
        {left, 2, Qt::SizeHorCursor},           {right, 3, Qt::SizeHorCursor},
        {top, 0, Qt::SizeVerCursor},            {bottom, 1, Qt::SizeVerCursor},
    };
    m_resizeRegion = 8;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    for (const Zone& zone : zones) {
        if (zone.hit) {
            m_resizeRegion = zone.region;
            cursor = zone.cursor;
            break;
        }
    }
    setCursor(cursor);
    return m_resizeRegion;
}

void DMainWidget::mousePressEvent(QMouseEvent* event)
{
    m_dragging = false;
    // A left press either starts an edge resize, or, with no edge under it and inside the title
    // frame, a drag; the press is not passed on.
    if (event->button() == Qt::LeftButton) {
        // The zone of the last move may be stale: the pages do not report moves.
        resizeRegionAt(event->globalPos());
        m_leftPressed = true;
        if (m_resizeRegion == 8 && ui->frame_Title->geometry().contains(event->pos())) {
            m_dragOffset = event->globalPos() - frameGeometry().topLeft();
            event->accept();
            m_dragging = true;
        }
        return;
    }
    // A right press is swallowed; other buttons go to QWidget.
    if (event->button() == Qt::RightButton)
        return;
    QWidget::mousePressEvent(event);
}

void DMainWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_leftPressed = false;
    m_dragging = false;
    // After an edge resize, the cursor and the zone go back to none, so the next move starts
    // clean.
    if (m_resizeRegion != 8) {
        releaseMouse();
        setCursor(Qt::ArrowCursor);
        m_resizeRegion = 8;
    }
}

void DMainWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->globalPos();
    // With no button held, the move only updates the zone and the cursor.
    if (!m_leftPressed) {
        resizeRegionAt(p);
    } else if (m_resizeRegion == 8 || isMaximized() || isFullScreen()) {
        // A maximised or full-screen window is not moved, even if a drag began from the title.
        if (m_dragging && !isMaximized() && !isFullScreen()) {
            move(p - m_dragOffset);
            event->accept();
        }
    } else {
        resizeByMouse(p);
    }
    QWidget::mouseMoveEvent(event);
}

// Right and bottom edges follow the pointer directly. Top and left move only while the size left
// exceeds the minimum, so the opposite edge stays put. Example: bottom at 814, minimum height 715.
// The pointer at y 120 leaves 694, which is not more than 715, so the top stays; at y 90 it leaves
// 724, so the top moves to 90.
void DMainWidget::resizeByMouse(const QPoint& p)
{
    const QRect rect = frameGeometry();
    const QPoint tl = rect.topLeft();
    const QPoint br = rect.bottomRight();
    QRect target(tl, br);
    auto topRule = [&] {
        if (br.y() - p.y() > minimumHeight())
            target.setTop(p.y());
    };
    auto leftRule = [&] {
        if (br.x() - p.x() > minimumWidth())
            target.setLeft(p.x());
    };
    switch (m_resizeRegion) {
    case 0: topRule(); break;
    case 1: target.setHeight(p.y() - tl.y()); break;
    case 2: leftRule(); break;
    case 3: target.setWidth(p.x() - tl.x()); break;
    case 4: leftRule(); topRule(); break;
    case 5: target.setHeight(p.y() - tl.y()); leftRule(); break;
    case 6: target.setWidth(p.x() - tl.x()); target.setHeight(p.y() - tl.y()); break;
    case 7: target.setWidth(p.x() - tl.x()); topRule(); break;
    default: break;
    }
    setGeometry(target);
}
