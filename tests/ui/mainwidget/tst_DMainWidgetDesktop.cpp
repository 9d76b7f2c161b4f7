// test-options: x11 timeout=180
#include "core/DDataManager.h"
#include "core/xmlInterface.h"
#include "support/FakeDeviceChangeSource.h"
#include "support/TestMain.h"
#include "support/X11Desktop.h"
#include "support/XInputInjector.h"
#include "ui/mainwidget/DMainWidget.h"
#include "ui/mainwidget/DSettingsDia.h"
#include "ui/mainwidget/macroPage/DCatchKeyAndMouseItem.h"
#include "ui/mainwidget/macroPage/DMacroPage.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <X11/keysym.h>

namespace {
QString macroFilePath()
{
    return DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/velmarMacro.xml");
}

// Rewrites the macro file as a single empty macro of index 1, so each row starts with no stored
// events.
void writeOneEmptyMacro()
{
    QFile file(macroFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
               "<Parameters><macro index=\"1\" name=\"Macro1\"></macro></Parameters>\n");
}

// Reads macro 1's stored events through xmlInterface, each as its code name and operation, such as
// "A down".
QStringList storedEvents()
{
    xmlInterface store;
    QList<MacroEventRecord> events;
    store.SelectAll(macroFilePath().toUtf8().constData(), "1", &events);
    QStringList lines;
    for (const MacroEventRecord& e : events)
        lines << QString::fromUtf8(e.codeName) + QLatin1Char(' ') + QString::fromUtf8(e.operateExplain);
    return lines;
}

// Counts the macro page's rows for recorded events; one key tap gives two rows, a down and an up.
int recordedRows(DMainWidget& window)
{
    return window.macroPage()->findChildren<DCatchKeyAndMouseItem*>().size();
}

// on_pushButton_Setting_clicked does not return while the dialog runs, so the close is scheduled
// before the call. The timer checks every 50 ms until the settings dialog is the active modal
// widget and then clicks its close button.
void closeSettingsOnceOpen()
{
    QTimer::singleShot(50, [] {
        if (auto* dialog = qobject_cast<DSettingsDia*>(QApplication::activeModalWidget()))
            dialog->findChild<QPushButton*>(QStringLiteral("pushButton_Close"))->click();
        else
            closeSettingsOnceOpen();
    });
}
} // namespace

// The main window on an X server: the tray, and the window's own buttons while
// a macro is being recorded.
class TestDMainWidgetDesktop : public QObject
{
    Q_OBJECT
private slots:
    // Every window gets a fake device-change source, and the injector must be able to send input
    // to the X server.
    void initTestCase()
    {
        DMainWidget::setDeviceChangeSourceFactory(
            [](QObject* parent) { return new kbtest::FakeDeviceChangeSource(parent); });
        QVERIFY(m_input.isValid());
    }

    void trayAppearingLaterGetsTheIcon()
    {
        // The desktop starts without a tray, so the window is built with no tray icon.
        kbtest::X11Desktop desktop;
        QVERIFY(!desktop.trayPresent());
        DMainWidget window;
        window.show();
        QVERIFY(!window.trayIconShown());
        kbtest::TrayHost tray;
        QVERIFY(tray.isRunning());
        // Once a tray host is running, the icon must appear within 20 seconds without rebuilding
        // the window.
        QTRY_VERIFY_WITH_TIMEOUT(window.trayIconShown(), 20000);
    }

    // Every way off the macro page or out of sight ends a recording first and
    // keeps what was recorded. Runs last: the close row quits, which ends every
    // event loop of this process from then on.
    void windowButtonsStopAndKeepTheRecording_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("page switch") << "page";
        QTest::newRow("minimise") << "min";
        QTest::newRow("settings") << "settings";
        QTest::newRow("close") << "close";
    }
    void windowButtonsStopAndKeepTheRecording()
    {
        QFETCH(QString, step);
        writeOneEmptyMacro();
        DMainWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.onCurIndexChanged(12);
        // Recording starts on the macro page. One tap of A gives two rows, while the file stays
        // empty until recording stops.
        window.macroPage()->toggleRecord();
        QVERIFY(window.macroPage()->isRecording());
        QVERIFY(m_input.tap(XK_a));
        QTRY_COMPARE(recordedRows(window), 2);
        QVERIFY(storedEvents().isEmpty());

        if (step == QLatin1String("page")) {
            window.onCurIndexChanged(10);
        } else if (step == QLatin1String("min")) {
            QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_Min_clicked"));
        } else if (step == QLatin1String("settings")) {
            closeSettingsOnceOpen();
            QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_Setting_clicked"));
        } else {
            QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_Close_clicked"));
        }
        // Each step must stop recording and write both events to the macro file.
        QVERIFY(!window.macroPage()->isRecording());
        QCOMPARE(storedEvents(), QStringList({"A down", "A up"}));
        // Keys typed afterwards are not recorded.
        QVERIFY(m_input.tap(XK_a));
        // The 200 ms wait gives a tap that was still being recorded time to reach the file before
        // the events are counted again.
        QTest::qWait(200);
        QCOMPARE(storedEvents().size(), 2);
    }

private:
    kbtest::XInputInjector m_input;
};

KB_TEST_MAIN(TestDMainWidgetDesktop)
#include "tst_DMainWidgetDesktop.moc"
