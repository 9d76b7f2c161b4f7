/*
 * Drives the main window under the offscreen platform, with simulated keyboards in place of
 * hardware. The device-change source is replaced by a fake through the factory before any window
 * is built. QtTest runs the slots in declaration order and they all share one data root, so
 * firstStartWritesDefaults must find no config and closeWithoutTrayQuits must come last. Helpers
 * read the config file and today's log under that root, deliver mouse events as the window system
 * would, and find pages, combo texts and macro editor entries by object name. Most tests build a
 * fresh DMainWidget and check what it does to files, signals, pages and geometry.
 */
#include "core/DDataManager.h"
#include "core/LogCollectClass.h"
#include "core/MainHidInterFace.h"
#include "core/platform/AutostartEntry.h"
#include "support/FakeDeviceChangeSource.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "support/ToastProbe.h"
#include "support/XmlStoreFiles.h"
#include "core/KeyAssignRecord.h"
#include "core/QtLinguist.h"
#include "core/xmlInterface.h"
#include "ui/common/macroMenuToolWidget.h"
#include "ui/mainwidget/DMainWidget.h"
#include "ui/mainwidget/DSettingsDia.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/devicePage/keyboardButCustom.h"
#include "ui/mainwidget/devicePage/keyboardPage.h"
#include "ui/mainwidget/macroPage/DMacroListItem.h"
#include "ui/mainwidget/macroPage/DMacroPage.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {
// Set by the factory each time a window builds its device-change source, so it points at the
// source of the most recently constructed window; tests call arrive() or announce() on it only
// while that window exists.
kbtest::FakeDeviceChangeSource* g_changes = nullptr;

QString configPath()
{
    // The INI file that holds the tray and autostart flags which DMainWidget reads at start and
    // writes on first start.
    return DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/VelmarConfig.ini");
}

QByteArray todaysLog()
{
    // The log's file name comes from LogCollectClass for the current date, under the LogCollect
    // folder of the data root.
    QFile log(DDataManager::getInstance()->getDataRoot() + QStringLiteral("/LogCollect/")
              + LogCollectClass::fileNameFor(QDate::currentDate()));
    // A log that cannot be opened reads back as an empty byte array, so a missing log fails the
    // contains checks rather than crashing.
    log.open(QIODevice::ReadOnly);
    return log.readAll();
}

// A mouse event as the window system delivers it: to the widget under the
// pointer, passed on to its parents while ignored.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // mapFromGlobal gives the position in the widget's own coordinates, while the global position
    // is kept so code reading the screen position sees the same point.
    QMouseEvent event(type, widget->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QWidget* currentPageOf(DMainWidget& window)
{
    // The current widget of the main stacked widget is the page on view; tests compare its object
    // name.
    return window.findChild<QStackedWidget*>(QStringLiteral("stackedWidget_Main"))->currentWidget();
}

QStringList textsOf(const QComboBox* combo)
{
    // Collects every row's text in order, so a whole combo can be compared with one QStringList.
    QStringList texts;
    for (int row = 0; row < combo->count(); ++row)
        texts << combo->itemText(row);
    return texts;
}

// The macro editor's entry of that name (entries of an earlier list wait
// hidden for their deletion).
DMacroListItem* macroEntry(DMacroPage* page, const QString& name)
{
    // findChildren searches all descendants, so entries nested in the page's inner widgets are
    // found too.
    for (DMacroListItem* entry : page->findChildren<DMacroListItem*>())
        if (entry->getName() == name && !entry->isHidden())
            return entry;
    return nullptr;
}
} // namespace

class TestDMainWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Installed once before any window exists, so every DMainWidget in this binary gets a
        // FakeDeviceChangeSource parented to it instead of the real source.
        DMainWidget::setDeviceChangeSourceFactory([](QObject* parent) {
            g_changes = new kbtest::FakeDeviceChangeSource(parent);
            return g_changes;
        });
    }

    // Runs first: the data root is still empty.
    void firstStartWritesDefaults()
    {
        // Fails if an earlier run left a config file in the data root, since the defaults are
        // written only when there is none.
        QVERIFY(!QFile::exists(configPath()));
        DMainWidget window;
        // The file is read back as the INI text the constructor wrote, so the flags are compared
        // as the strings stored there.
        const QSettings config(configPath(), QSettings::IniFormat);
        QCOMPARE(config.value(QStringLiteral("AutoStart/isAutoStart")).toString(), QStringLiteral("true"));
        QCOMPARE(config.value(QStringLiteral("MinimizeToTray/isMinimizeToTray")).toString(), QStringLiteral("true"));
        QCOMPARE(config.value(QStringLiteral("CloseToTray/isCloseToTray")).toString(), QStringLiteral("true"));

        // The first start also writes the autostart entry, whose command line ends with the AutoUp
        // argument and a newline.
        QFile entry(AutostartEntry::path());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains(" --AutoUp\n"));

        // A new macro file is created with its Parameters root element.
        QFile macros(DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/velmarMacro.xml"));
        QVERIFY(macros.open(QIODevice::ReadOnly));
        QVERIFY(macros.readAll().contains("<Parameters"));

        const QByteArray log = todaysLog();
        // The marker for the start of initialisation must come before the marker for its end in
        // today's log.
        QVERIFY(log.indexOf("Into DMainWidget INIT:") < log.indexOf("END DMainWidget INIT:"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Kuv x Pranel Driver"));
        // The constructor fills the enumerator's name list and maps Board15RGB to Board31.
        QCOMPARE(DDataManager::getInstance()->getHidNameList(),
                 (QStringList{QStringLiteral("Board15RGB"), QStringLiteral("gameMouse")}));
        QCOMPARE(DDataManager::getInstance()->getHidLikeNameMap().value(QStringLiteral("Board15RGB")),
                 QStringLiteral("Board31"));
    }

    void laterStartKeepsTheUsersChoices()
    {
        {
            QSettings config(configPath(), QSettings::IniFormat);
            config.setValue(QStringLiteral("CloseToTray/isCloseToTray"), false);
        }
        // With the entry removed and a config already present, a later start must not write the
        // autostart entry again, and the stored false must survive.
        QVERIFY(AutostartEntry::remove());
        DMainWidget window;
        const QSettings config(configPath(), QSettings::IniFormat);
        QCOMPARE(config.value(QStringLiteral("CloseToTray/isCloseToTray")).toBool(), false);
        QVERIFY(!AutostartEntry::exists());
    }

    void minimumSizeFollowsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("minimum");
        // The rows pin the choice: 1920x1080 and 1366x768 get 1280x715, while 1920x1200 and
        // 2560x1040 get 1550x850, so width alone does not decide, and a screen only 1040 tall can
        // still get the larger size.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1280, 715);
        QTest::newRow("1920x1200") << QSize(1920, 1200) << QSize(1550, 850);
        QTest::newRow("2560x1040") << QSize(2560, 1040) << QSize(1550, 850);
        QTest::newRow("1366x768") << QSize(1366, 768) << QSize(1280, 715);
    }
    void minimumSizeFollowsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, minimum);
        // minimumSizeFor is static, so no window or real screen is needed.
        QCOMPARE(DMainWidget::minimumSizeFor(screen), minimum);
    }

    void pluggedKeyboardReachesDevicePageDuringConstruction()
    {
        // The keyboard is plugged before the window is built, so its entry must already be in the
        // device page's list when the constructor returns, without the test running an event loop.
        kbtest::SimulatedKeyboards sim;
        const kbtest::SimKeyboard keyboard = sim.plug();
        DMainWidget window;
        const QList<hidStructInfo> list = window.devicePage()->getHidDeviceList();
        QCOMPARE(list.size(), 1);
        // The entry's path and hidName are C strings, compared as Latin-1 text against the
        // simulated keyboard's path and the known device name.
        QCOMPARE(QString::fromLatin1(list.first().path), keyboard.path());
        QCOMPARE(QString::fromLatin1(list.first().hidName), QStringLiteral("Board15RGB"));
    }

    // The offscreen platform has no tray: a hidden window could never come
    // back, so minimise minimises although the flag says to the tray.
    void minimiseWithoutTrayMinimises()
    {
        // The temporary QSettings is destroyed at the end of this statement, which flushes the
        // flag to the file before the window reads it.
        QSettings(configPath(), QSettings::IniFormat).setValue(QStringLiteral("MinimizeToTray/isMinimizeToTray"), true);
        DMainWidget window;
        window.show();
        QVERIFY(!window.trayIconShown());
        // invokeMethod reaches the private slot by its name and returns false if no such invokable
        // slot exists.
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_Min_clicked"));
        QVERIFY(window.isVisible());
        QVERIFY(window.isMinimized());
    }

    void pageSwitchRules()
    {
        DMainWidget window;
        // A new window starts on page 10, which the switch back to 10 below shows to be the home
        // page.
        QCOMPARE(window.currentPage(), 10);
        window.onCurIndexChanged(11);
        QCOMPARE(currentPageOf(window)->objectName(), QStringLiteral("page_Device"));
        window.onCurIndexChanged(12);
        QCOMPARE(currentPageOf(window)->objectName(), QStringLiteral("page_Macro"));
        window.onCurIndexChanged(10);
        QCOMPARE(currentPageOf(window)->objectName(), QStringLiteral("page_Home"));
        // A click on a device item of the home page switches to page 11 and shows the device page.
        window.onHomePageDeviceItemClick(QStringLiteral("/dev/hidraw9"));
        QCOMPARE(window.currentPage(), 11);
        QCOMPARE(currentPageOf(window)->objectName(), QStringLiteral("page_Device"));
    }

    void arrivalOfAKeyboardReEnumeratesOnce()
    {
        kbtest::SimulatedKeyboards sim;
        DMainWidget window;
        // A finished enumeration is seen as sigGetHidListSuccessful on the window's
        // MainHidInterFace, and the device page's update signal shows the list reaching the page.
        QSignalSpy enumerations(window.enumerationLink(), &MainHidInterFace::sigGetHidListSuccessful);
        QSignalSpy lists(window.devicePage(), &DDevicePage::sigHidDeviceListUpdate);
        const kbtest::SimKeyboard keyboard = sim.plug();
        QElapsedTimer clock;
        clock.start();
        // The arrival is not handled at once: no enumeration has finished when arrive() returns.
        g_changes->arrive(keyboard);
        QCOMPARE(enumerations.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(enumerations.count(), 1, 5000);
        // At least 450 ms pass between the arrival and the finished enumeration.
        QVERIFY(clock.elapsed() >= 450);
        QCOMPARE(lists.count(), 1);
        // The single update carries a list with the one plugged keyboard.
        QCOMPARE(lists.last().first().value<QList<hidStructInfo>>().size(), 1);
        // Another 700 ms without a second enumeration shows that one arrival leads to a single
        // enumeration.
        QTest::qWait(700);
        QCOMPARE(enumerations.count(), 1);
    }

    void unrelatedDeviceChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        // Each name has the form VID_…&PID_…&MI_…#path; the rows differ only in vendor or only in
        // product, and both must be ignored on arrival and on removal.
        QTest::newRow("other vendor") << "VID_046D&PID_C077&MI_00#/dev/hidraw4";
        QTest::newRow("our vendor, other product") << "VID_0416&PID_1234&MI_02#/dev/hidraw4";
    }
    void unrelatedDeviceChangesNothing()
    {
        QFETCH(QString, name);
        DMainWidget window;
        QSignalSpy enumerations(window.enumerationLink(), &MainHidInterFace::sigGetHidListSuccessful);
        g_changes->announce(true, name);
        g_changes->announce(false, name);
        // 800 ms is longer than the 450 ms minimum that a matching arrival takes before it
        // enumerates.
        QTest::qWait(800);
        QCOMPARE(enumerations.count(), 0);
    }

    void settingsDialogRunsOverAnOverlay()
    {
        DMainWidget window;
        window.show();
        QtLinguist linguist;
        bool overlayShown = false;
        bool dialogSeen = false;
        // The zero-delay timer fires inside the modal dialog's own event loop. The checks after
        // the invoked slot rely on that slot not returning until the dialog has been closed by the
        // Escape sent here.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<DSettingsDia*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialogSeen = true;
            // While the dialog is open, the mask must be visible and cover the window's whole
            // rect.
            overlayShown = window.maskWidget() && window.maskWidget()->isVisible()
                && window.maskWidget()->geometry() == window.rect();
            // The dialog's language setter is routed to this test's QtLinguist, so the switch goes
            // through it.
            dialog->setLanguageSetter([&](int language) { return linguist.setLanguage(language); });
            auto* languages = dialog->findChild<QComboBox*>(QStringLiteral("comboBox_Language"));
            // Picks the Traditional Chinese entry by its displayed text.
            languages->setCurrentIndex(languages->findText(QString::fromUtf8("繁體中文")));
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_Setting_clicked"));
        QVERIFY(dialogSeen);
        QVERIFY(overlayShown);
        // After Escape the mask is gone or hidden.
        QVERIFY(!window.maskWidget() || !window.maskWidget()->isVisible());
        // The home button is retranslated, while the window title stays as it was.
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("pushButton_Home"))->text(),
                 QString::fromUtf8("首頁"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Kuv x Pranel Driver"));
        QVERIFY(linguist.setLanguage(3));
    }

    void cornerZonesGiveTheirRegions()
    {
        DMainWidget window;
        // The probe points below are taken from frameGeometry, so they are measured from the outer
        // frame of this 1300 by 800 window.
        window.setGeometry(100, 100, 1300, 800);
        const QRect frame = window.frameGeometry();
        // resizeRegionAt also sets the cursor: one pixel inside the top-left corner gives region 4
        // and a diagonal resize cursor.
        QCOMPARE(window.resizeRegionAt(frame.topLeft() + QPoint(1, 1)), 4);
        QCOMPARE(window.cursor().shape(), Qt::SizeFDiagCursor);
        // Two pixels in from the bottom-right gives 6, the bottom-left corner gives 5, and the
        // top-right two pixels down gives 7.
        QCOMPARE(window.resizeRegionAt(frame.bottomRight() - QPoint(2, 2)), 6);
        QCOMPARE(window.resizeRegionAt(QPoint(frame.left(), frame.bottom())), 5);
        QCOMPARE(window.resizeRegionAt(QPoint(frame.right(), frame.top() + 2)), 7);
        // On the left edge at mid height, two pixels in still gives region 2, while three pixels
        // in gives 8 and resets the cursor to an arrow, so the edge zone ends between them.
        QCOMPARE(window.resizeRegionAt(QPoint(frame.left() + 2, frame.center().y())), 2);
        QCOMPARE(window.resizeRegionAt(QPoint(frame.left() + 3, frame.center().y())), 8);
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    }

    // A page does not report moves, so the pointer can leave an edge for a
    // page without the window seeing it. A press and a small drag there must
    // not resize with the edge's zone.
    void pressInAPageAfterLeavingAnEdgeDoesNotResize_data()
    {
        QTest::addColumn<bool>("entersTheFrame");
        QTest::newRow("no move seen") << false;
        QTest::newRow("only the frame's enter seen") << true;
    }
    void pressInAPageAfterLeavingAnEdgeDoesNotResize()
    {
        QFETCH(bool, entersTheFrame);
        DMainWidget window;
        window.setGeometry(0, 0, 1300, 800);
        window.show();
        // Page 12 is the macro page, whose widget receives the press below.
        window.onCurIndexChanged(12);
        const QRect before = window.geometry();
        // One pixel above the frame's bottom at mid width lies in the bottom edge zone, which the
        // move records as region 1.
        const QPoint bottomEdge(window.frameGeometry().center().x(), window.frameGeometry().bottom() - 1);
        sendMouse(&window, QEvent::MouseMove, bottomEdge, Qt::NoButton, Qt::NoButton);
        QCOMPARE(window.resizeRegion(), 1);
        if (entersTheFrame) {
            QEvent enter(QEvent::Enter);
            // Only an Enter reaches frame_Main, with no move event after it.
            QApplication::sendEvent(window.findChild<QWidget*>(QStringLiteral("frame_Main")), &enter);
        }

        QWidget* page = window.macroPage();
        const QPoint inPage = page->mapToGlobal(page->rect().center());
        // The events go to the page itself, not to the window. A three-pixel drag with the left
        // button held would resize from the bottom edge if the stale region were acted on.
        sendMouse(page, QEvent::MouseButtonPress, inPage, Qt::LeftButton, Qt::LeftButton);
        sendMouse(page, QEvent::MouseMove, inPage + QPoint(0, 3), Qt::NoButton, Qt::LeftButton);
        sendMouse(page, QEvent::MouseButtonRelease, inPage + QPoint(0, 3), Qt::LeftButton, Qt::NoButton);
        QCOMPARE(window.geometry(), before);
    }

    // Key B's macro page, with Macro2 picked, stays open while the macro
    // editor renames, deletes, adds or imports a macro. Back on the device tab the
    // page lists what the macro file holds: OK stores the renamed macro by
    // its index and refuses the deleted one.
    void keysMacroPageFollowsTheMacroEditor_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("notice"); // empty: OK stores Macro2
        QTest::newRow("renamed") << "rename" << QStringList{"Macro1", "Zed"} << QString();
        QTest::newRow("deleted") << "delete" << QStringList{"Macro1"} << "This macro no longer exists";
        QTest::newRow("added") << "add" << QStringList{"Macro1", "Macro2", "Macro3"} << QString();
        QTest::newRow("imported") << "import" << QStringList{"Macro1", "Macro2", "Dash"} << QString();
    }
    void keysMacroPageFollowsTheMacroEditor()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, listed);
        QFETCH(QString, notice);
        const QString macroFile = DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/velmarMacro.xml");
        // The macro file holds Macro1 and Macro2, with indexes 1 and 2, before the window loads
        // it.
        QVERIFY(kbtest::writeBytes(macroFile, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Parameters>"
                                              "<macro index=\"1\" name=\"Macro1\"></macro>"
                                              "<macro index=\"2\" name=\"Macro2\"></macro></Parameters>\n"));
        kbtest::SimulatedKeyboards sim;
        sim.plug();
        DMainWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        DDevicePage* device = window.devicePage();
        // Waits up to 20 seconds for the device page to open the simulated keyboard.
        QTRY_VERIFY_WITH_TIMEOUT(device->currentHid() && device->currentHid()->isOpen(), 20000);
        window.findChild<QPushButton*>(QStringLiteral("pushButton_Device"))->click();
        // The drawn keyboard and its button for key code 0x05 appear some time after the device
        // tab is shown.
        QTRY_VERIFY_WITH_TIMEOUT(device->drawnKeyboard() && device->drawnKeyboard()->getKeyButtonMap().value(0x05),
                                 20000);
        // Clicks that key; the macro tool button then opens the key's macro page, whose combo is
        // filled from the macro file.
        QTest::mouseClick(device->drawnKeyboard()->getKeyButtonMap().value(0x05), Qt::LeftButton);
        device->findChild<QAbstractButton*>(QStringLiteral("toolButton_Macro"))->click();
        auto* keyPage = device->findChild<QWidget*>(QStringLiteral("page_Macro"));
        QTRY_VERIFY(keyPage->isVisible());
        auto* macros = keyPage->findChild<QComboBox*>(QStringLiteral("comboBox_Macro"));
        QCOMPARE(textsOf(macros), (QStringList{"Macro1", "Macro2"}));
        // Macro2 stays the picked entry while the macro editor changes the file.
        macros->setCurrentIndex(macros->findText(QStringLiteral("Macro2")));

        // Switching tabs leaves the key's macro page open underneath.
        window.findChild<QPushButton*>(QStringLiteral("pushButton_Macro"))->click();
        // Declared outside the import branch so the exported file lasts until the test ends.
        QTemporaryDir folder;
        DMacroListItem* entry = macroEntry(window.macroPage(), QStringLiteral("Macro2"));
        QVERIFY(entry);
        if (change == "rename") {
            // A double click opens the entry's name editor; pushButton_Save stores Zed as Macro2's
            // new name.
            QTest::mouseDClick(entry, Qt::LeftButton);
            auto* name = entry->findChild<QLineEdit*>(QStringLiteral("lineEdit_MacroName"));
            name->clear();
            QTest::keyClicks(name, QStringLiteral("Zed"));
            entry->findChild<QPushButton*>(QStringLiteral("pushButton_Save"))->click();
        } else if (change == "delete") {
            // The operate button opens a macroMenuToolWidget as a child of the entry, and a mouse
            // release on its Delete label deletes the macro.
            QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("pushButton_MacroOperate")),
                              Qt::LeftButton);
            auto* menu = entry->findChildren<macroMenuToolWidget*>().value(0);
            QVERIFY(menu);
            QTest::mouseRelease(menu->findChild<QLabel*>(QStringLiteral("label_Delete")), Qt::LeftButton);
        } else if (change == "add") {
            // Adds a new macro, which the data row expects to be listed as Macro3.
            window.macroPage()->findChild<QPushButton*>(QStringLiteral("pushButton_Add"))->click();
        } else {
            // The exported file holds one macro, Dash, with one key item and index 1 as Macro1
            // has, yet the row expects Dash listed after Macro2.
            const QString exported = folder.path() + QStringLiteral("/Dash.xml");
            QVERIFY(kbtest::writeBytes(exported, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Parameters>"
                                                 "<macro index=\"1\" name=\"Dash\"><item mark=\"00000000000000a1\" "
                                                 "delay=\"0\" type=\"key\" keyCode=\"4\" codeName=\"A\" "
                                                 "operateExplain=\"down\"/></macro></Parameters>\n"));
            // Both file choosers are replaced: the three-argument one returns an empty string and
            // the four-argument one returns the exported file's path.
            window.macroPage()->setFileChoosers(
                [](QWidget*, const QString&, const QString&) { return QString(); },
                [exported](QWidget*, const QString&, const QString&, const QString&) { return exported; });
            window.macroPage()->findChild<QPushButton*>(QStringLiteral("pushButton_Import"))->click();
        }
        window.findChild<QPushButton*>(QStringLiteral("pushButton_Device"))->click();
        QVERIFY(keyPage->isVisible());
        // The key's page is still open and its combo must now list what the macro file holds.
        QCOMPARE(textsOf(macros), listed);

        // OK stores the picked macro for the key in the device's profile file.
        keyPage->findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
        KeyAssignRecord item;
        // keyCode is preset to "-1" so the deleted row can check that no record was read back for
        // key "5".
        qstrncpy(item.keyCode, "-1", sizeof item.keyCode);
        const QByteArray profileFile = (device->deviceFolder() + QStringLiteral("/velmarProFile.xml")).toUtf8();
        // Reads key "5" in the current profile from the profile file in the device folder.
        device->store()->SelectKeyItem(profileFile.constData(), QByteArray::number(device->profileIndex()).constData(),
                                       "5", &item);
        if (notice.isEmpty()) {
            QCOMPARE(QByteArray(item.operateType), QByteArray("1"));
            // Value holds 2, the index Macro2 had in the file, which the rename leaves unchanged.
            QCOMPARE(QByteArray(item.Value), QByteArray("2"));
            QVERIFY(kbtest::toastShows(&window, QStringLiteral("Operate successful")));
        } else {
            QCOMPARE(QByteArray(item.keyCode), QByteArray("-1"));
            // In the deleted row no record is read back and the toast shows the notice instead of
            // success.
            QVERIFY(kbtest::toastShows(&window, notice));
        }
    }

    // Runs last: the quit ends every event loop of this process from then on.
    // Without a tray the close button quits although the flag says to the
    // tray, and the quit ends the keyboard links first.
    void closeWithoutTrayQuits()
    {
        QSettings(configPath(), QSettings::IniFormat).setValue(QStringLiteral("CloseToTray/isCloseToTray"), true);
        kbtest::SimulatedKeyboards sim;
        const kbtest::SimKeyboard keyboard = sim.plug();
        DMainWidget window;
        window.show();
        // The window holds exactly one open handle to the plugged keyboard before the close.
        QCOMPARE(keyboard.openHandles(), 1);
        QVERIFY(!todaysLog().contains("Stop collect log:"));
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_Close_clicked"));
        QVERIFY(!window.isVisible());
        // The close writes the log's stop line and releases the keyboard's handle.
        QVERIFY(todaysLog().contains("********************--------------------*** Stop collect log:"));
        QCOMPARE(keyboard.openHandles(), 0);
    }
};

KB_TEST_MAIN(TestDMainWidget)
#include "tst_DMainWidget.moc"
