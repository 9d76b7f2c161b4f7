/*
 * Declares the program's main window, which holds four pages, a tray icon with its menu and
 * actions, a link to device enumeration and a settings object. Every helper object is held through
 * a raw pointer that starts as null, and the inline accessors return it as stored, so a caller can
 * get null. The static factory decides what produces device-change notices. The drag and resize
 * fields are plain state, separate from the event handlers declared here.
 */
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>

// Forward declarations keep the page, device and settings headers out of every file that includes
// this one; code that uses these members must include the real headers itself.
class DDevicePage;
class DHomePage;
class DLinkagePage;
class DMacroPage;
class DeviceChangeSource;
class MainHidInterFace;
class ProgramStop;
class QAction;
class QButtonGroup;
class QMenu;
class QSettings;
class SessionEndSignals;
class xmlInterface;

namespace Ui {
class DMainWidget;
}

// The program's only main window: frameless, with a title bar, four page
// buttons and the stacked pages; its constructor performs most of the start-up.
class DMainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DMainWidget(QWidget* parent = nullptr);
    ~DMainWidget() override;

    // Where device changes come from; tests install a source they can drive.
    using DeviceChangeSourceFactory = std::function<DeviceChangeSource*(QObject* parent)>;
    // The factory is static, so one installed factory is shared by every DMainWidget rather than
    // set per window.
    static void setDeviceChangeSourceFactory(DeviceChangeSourceFactory factory);

    static QSize minimumSizeFor(const QSize& availableScreen);
    static QString userConfigFilePath();

    DDevicePage* devicePage() const { return m_devicePage; }
    DHomePage* homePage() const { return m_homePage; }
    DMacroPage* macroPage() const { return m_macroPage; }
    MainHidInterFace* enumerationLink() const { return m_mainHid; }
    int currentPage() const { return m_currentPage; }
    int resizeRegion() const { return m_resizeRegion; }
    // Not const, unlike resizeRegion(), so it is declared as able to change the object's state
    // while it answers.
    int resizeRegionAt(const QPoint& globalPos);
    QWidget* maskWidget() const { return m_maskWidget; }
    // True while a tray icon is shown in a tray that exists: only then can a
    // hidden window be brought back.
    bool trayIconShown() const;

public slots:
    void onCurIndexChanged(int selIndex);
    void onHomePageDeviceItemClick(QString hidPath);
    void onSettingsWindowClose();
    void omUpdataAllUI();
    void onQuitApp();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void onGetHidListSuccessful();
    void onUpdateApp();

private slots:
    void on_pushButton_Close_clicked();
    void on_pushButton_Max_clicked();
    void on_pushButton_Min_clicked();
    void on_pushButton_Setting_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpWindow();
    void readDefaultConfig();
    void createMacroFile();
    void readDeviceList();
    void writeFirstRunDefaults();
    void createTray();
    void createTrayIcon();
    void watchForTray();
    bool flagSet(const char* key) const;
    bool closesToTray() const;
    void retranslateTray();
    void registerDeviceNotify();
    void createPageButtons();
    void initPages();
    void startEnumeration();
    void onDeviceChange(bool isArrival, const QString& name);
    void onLetGoBeforeStop();
    void stopMacroRecording();
    void resizeByMouse(const QPoint& globalPos);
    void setMaxButtonImages(const QString& normal, const QString& active);
    void writeStamp(const char* banner);

    Ui::DMainWidget* ui;
    // Plain state for dragging and resizing the frameless window with the mouse; all of it starts
    // cleared.
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_leftPressed = false;
    int m_resizeRegion = 8;
    int m_currentPage = 10;
    // Because it is a QPointer, maskWidget() returns null once that widget is deleted, rather than
    // a dangling pointer.
    QPointer<QWidget> m_maskWidget;
    MainHidInterFace* m_mainHid = nullptr;
    QByteArray m_macroFilePath;
    xmlInterface* m_xml = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayMenu = nullptr;
    QAction* m_actionMinimize = nullptr;
    QAction* m_actionMaximize = nullptr;
    QAction* m_actionRestore = nullptr;
    QAction* m_actionQuit = nullptr;
    QString m_companyName;
    QString m_configFilePath;
    QSettings* m_config = nullptr;
    DHomePage* m_homePage = nullptr;
    DDevicePage* m_devicePage = nullptr;
    DMacroPage* m_macroPage = nullptr;
    DLinkagePage* m_linkagePage = nullptr;
    QButtonGroup* m_pageButtons = nullptr;
    DeviceChangeSource* m_deviceChanges = nullptr;
    SessionEndSignals* m_sessionEnd = nullptr;
    ProgramStop* m_programStop = nullptr;
    // Starts false and is kept apart from the closesToTray() setting.
    bool m_quitting = false;
};
