// The toasts of the device page's narrow panes (the macro binding column,
// Keyboard Properties) as the main window shows them at its smallest size, in
// the three languages: whole, and on none of the controls they talk about.
#include "core/DDataManager.h"
#include "core/MainHidInterFace.h"
#include "core/QtLinguist.h"
#include "support/FakeDeviceChangeSource.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "support/ToastProbe.h"
#include "support/XmlStoreFiles.h"
#include "ui/common/CustomButton.h"
#include "ui/common/DarkTheme.h"
#include "ui/mainwidget/DMainWidget.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/devicePage/keyboardButCustom.h"
#include "ui/mainwidget/devicePage/keyPages/DPerformancePage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Finds the first descendant of type T with this object name, searching all levels below the
// parent; findChild gives nullptr when nothing matches, and the callers use the result directly.
template <typename T>
T* child(const QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// What a user reads or works with on a pane.
QList<QWidget*> controlsOn(const QWidget* pane)
{
    // Collects every visible button, combo box, line edit and non-empty label under the pane; an
    // empty label has nothing to read, so a toast may cover it. isVisible is false when any
    // ancestor is hidden, so controls of pages not on show are left out.
    QList<QWidget*> controls;
    for (QWidget* widget : pane->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        const bool isControl = (label && !label->text().isEmpty()) || qobject_cast<QAbstractButton*>(widget)
            || qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget);
        if (isControl && widget->isVisible())
            controls << widget;
    }
    return controls;
}

// Wraps macro elements in the Parameters root of an XML file; an empty argument gives a file with
// no macros, as the "no macro" rows need.
QByteArray macroFileWith(const QByteArray& macros)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Parameters>" + macros + "</Parameters>\n";
}

} // namespace

// All test functions share one window, built at its minimum size in initTestCase once m_sim has
// plugged in a keyboard, and each row leaves it back on the device page for the next.
class TestDMainWidgetToasts : public QObject
{
    Q_OBJECT

    kbtest::SimulatedKeyboards m_sim;
    // The language set by one row stays until the next row changes it; cleanupTestCase puts it
    // back to English.
    QtLinguist m_linguist;
    DMainWidget* m_window = nullptr;
    DDevicePage* m_devicePage = nullptr;

    // The macro list the binding pane offers; the test rewrites this file before opening the pane.
    QString macroFilePath() const
    {
        return DDataManager::getInstance()->getUserConfigPath() + QStringLiteral("/velmarMacro.xml");
    }

    // A failed QVERIFY here returns only from this helper. Retranslating the whole window
    // afterwards makes every text, and so every width, belong to the new language before the toast
    // is measured.
    void useLanguage(int language)
    {
        QVERIFY(m_linguist.setLanguage(language));
        m_window->omUpdataAllUI();
    }

    // The key customisation of one key, with its macro binding page shown.
    void showMacroBinding()
    {
        // The steps follow a user's order: customisation mode, a key, then the macro tool. Index
        // 20 exists only because initTestCase waited for more than 20 keys; value gives nullptr
        // otherwise, which QVERIFY catches. Callers check currentTestFailed afterwards, as a
        // failure here returns only from this function.
        child<QPushButton>(m_devicePage, "pushButton_Custom")->click();
        keyboardButCustom* key = m_devicePage->findChildren<keyboardButCustom*>().value(20);
        QVERIFY(key);
        QTest::mouseClick(key, Qt::LeftButton);
        child<CustomButton>(m_devicePage, "toolButton_Macro")->click();
        QTRY_VERIFY(child<QWidget>(m_devicePage, "page_Macro")->isVisible());
    }

    // The toast with this text shows whole and on none of the pane's controls.
    void verifyToastBeside(const QWidget* pane, const QString& text)
    {
        CbNotice* toast = nullptr;
        // Polls until a toast with this exact text is shown, so the expected text must already be
        // translated into the current language.
        QTRY_VERIFY((toast = kbtest::shownToast(m_window, text)) != nullptr);
        const QRect shown = kbtest::rectInWindow(toast);
        // On failure the message gives the toast's rectangle and the window's size, e.g. "toast at
        // 700,40 300x30 in 900x600".
        QVERIFY2(kbtest::showsWhole(toast), qPrintable(QStringLiteral("toast at %1,%2 %3x%4 in %5x%6")
                                                           .arg(shown.x()).arg(shown.y())
                                                           .arg(shown.width()).arg(shown.height())
                                                           .arg(m_window->width()).arg(m_window->height())));
        const QList<QWidget*> controls = controlsOn(pane);
        // At least four controls must be found, so the overlap loop cannot pass on a pane that
        // lost its widgets.
        QVERIFY(controls.size() >= 4);
        for (const QWidget* control : controls)
            QVERIFY2(!shown.intersects(kbtest::rectInWindow(control)), qPrintable(control->objectName()));
        // It leaves with its page: never over another page of the window.
        child<QPushButton>(m_window, "pushButton_Home")->click();
        QVERIFY(!toast->isVisible());
        // Back on the device page, the next row starts where initTestCase left the window.
        child<QPushButton>(m_window, "pushButton_Device")->click();
    }

private slots:
    void initTestCase()
    {
        // The factory is set before the window is built, so the window's device watching goes
        // through FakeDeviceChangeSource and sees the keyboard m_sim plugs in next.
        DMainWidget::setDeviceChangeSourceFactory(
            [](QObject* parent) { return new kbtest::FakeDeviceChangeSource(parent); });
        DarkTheme::apply(qApp);
        m_sim.plug();
        m_window = new DMainWidget;
        m_window->resize(m_window->minimumSize());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_devicePage = m_window->devicePage();
        // Waits up to 20 seconds for the device page to open the plugged-in keyboard's HID
        // interface.
        QTRY_VERIFY_WITH_TIMEOUT(m_devicePage->currentHid() && m_devicePage->currentHid()->isOpen(), 20000);
        child<QPushButton>(m_window, "pushButton_Device")->click();
        // More than 20 key buttons must exist before showMacroBinding picks the one at index 20.
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChildren<keyboardButCustom*>().size() > 20, 20000);
    }
    void cleanupTestCase()
    {
        // The device page is shut down before the window that holds it is deleted.
        m_devicePage->shutDown();
        delete m_window;
        m_linguist.setLanguage(QtLinguist::English);
    }

    // Six rows: each of three languages with an empty macro list, and with a bound macro that has
    // since been deleted.
    void macroBindingToastLeavesTheColumnReadable_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("macroDeleted");
        const QList<QPair<const char*, int>> languages = {
            {"simplified", QtLinguist::Zh_SM}, {"english", QtLinguist::English}, {"traditional", QtLinguist::Zh_TR}};
        for (const auto& language : languages) {
            QTest::newRow(qPrintable(QStringLiteral("%1, no macro").arg(QLatin1String(language.first))))
                << language.second << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, macro deleted").arg(QLatin1String(language.first))))
                << language.second << true;
        }
    }
    void macroBindingToastLeavesTheColumnReadable()
    {
        QFETCH(int, language);
        QFETCH(bool, macroDeleted);
        useLanguage(language);
        const QByteArray jump = "<macro index=\"1\" name=\"Jump\"></macro>";
        const QByteArray run = "<macro index=\"2\" name=\"Run\"></macro>";
        QString expected;
        if (macroDeleted) {
            // The key plays Run; Run is deleted in the macro editor.
            QVERIFY(kbtest::writeBytes(macroFilePath(), macroFileWith(jump + run)));
            showMacroBinding();
            if (QTest::currentTestFailed())
                return;
            // Index 1 is Run, the second macro written above; OK binds it to the key.
            child<QComboBox>(m_devicePage, "comboBox_Macro")->setCurrentIndex(1);
            child<QPushButton>(child<QWidget>(m_devicePage, "page_Macro"), "pushButton_OK")->click();
            // Rewriting the file with Jump alone deletes the bound macro, so reopening the pane
            // and pressing OK must ask for a macro to be selected.
            QVERIFY(kbtest::writeBytes(macroFilePath(), macroFileWith(jump)));
            expected = QCoreApplication::translate("DMacroCmdPage", "Please select a macro first");
        } else {
            QVERIFY(kbtest::writeBytes(macroFilePath(), macroFileWith(QByteArray())));
            expected = QCoreApplication::translate("DMacroCmdPage", "Please add a macro first");
        }
        showMacroBinding();
        if (QTest::currentTestFailed())
            return;
        auto* pane = child<QWidget>(m_devicePage, "page_Macro");
        child<QPushButton>(pane, "pushButton_OK")->click();
        verifyToastBeside(pane, expected);
    }

    void keyboardPropertiesToastLeavesTheSwitchesReadable_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("simplified") << int(QtLinguist::Zh_SM);
        QTest::newRow("english") << int(QtLinguist::English);
        QTest::newRow("traditional") << int(QtLinguist::Zh_TR);
    }
    void keyboardPropertiesToastLeavesTheSwitchesReadable()
    {
        QFETCH(int, language);
        useLanguage(language);
        // A command that does not exist makes the Keyboard Properties button fail and raise its
        // toast; the empty list set after the check clears it again.
        DPerformancePage::setKeyboardPropertiesCommand({QStringLiteral("/nonexistent/keyboard-settings")});
        child<QPushButton>(m_devicePage, "pushButton_Performance")->click();
        auto* pane = m_window->findChild<DPerformancePage*>();
        QTRY_VERIFY(pane->isVisible());
        child<QPushButton>(pane, "pushButton_keyboardProperties")->click();
        verifyToastBeside(pane, QCoreApplication::translate("DPerformancePage", "No keyboard settings program found"));
        DPerformancePage::setKeyboardPropertiesCommand({});
    }
};

KB_TEST_MAIN(TestDMainWidgetToasts)
#include "tst_DMainWidgetToasts.moc"
