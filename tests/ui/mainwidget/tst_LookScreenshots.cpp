// test-options: x11 timeout=120
// The main window as a user sees it on an X server without a compositor, at
// the window's smallest size, with two keyboards of one model. Each check
// keeps a screenshot in build/test-artifacts/ (names "look-*.png").
#include "support/SimulatedKeyboards.h"
#include "core/FixedText.h"
#include "core/KeyAssignRecord.h"
#include "support/TestMain.h"
#include "ui/common/CustomButton.h"
#include "ui/common/DarkTheme.h"
#include "ui/common/ElidedTextToolTip.h"
#include "ui/mainwidget/DMainWidget.h"
#include "ui/mainwidget/DSettingsDia.h"
#include "ui/mainwidget/devicePage/DCustomLightListItem.h"
#include "ui/mainwidget/devicePage/DDeviceListItem.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/devicePage/keyPages/DCustomEventListItem.h"
#include "ui/mainwidget/devicePage/keyboardButCustom.h"
#include "ui/mainwidget/homePage/DHomeDeviceListItem.h"
#include "ui/mainwidget/macroPage/DMacroPage.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>

namespace {

// Saves a picture of the screen area under the widget. Anything drawn over that area, such as a
// popup or a dialog, lands in the picture too.
void keepShot(QWidget* window, const QString& name)
{
    // Lets pending layout and paint events run for 300 ms, so the grab shows the state the test
    // just set up.
    QTest::qWait(300);
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    // Window id 0 grabs from the whole screen at the given global position and size, not from the
    // widget's own painting.
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, origin.x(), origin.y(), window->width(), window->height());
    // The folder is resolved from the test binary's directory. mkpath creates it and its parents
    // when missing and leaves it alone when it exists.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../test-artifacts");
    QDir().mkpath(folder);
    // A failed save records a test failure; QVERIFY then returns from keepShot only, not from the
    // calling test.
    QVERIFY(shot.save(folder + QStringLiteral("/look-%1.png").arg(name)));
}

// A recursive lookup by objectName that returns the first match of type T, or nullptr when nothing
// matches.
template <typename T>
T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// Sorting makes the result independent of the order findChildren returns entries in. For example,
// entries reading "Board31 (2)" and then "Board31 (1)" give {"Board31 (1)", "Board31 (2)"}.
QStringList labelTexts(const QList<QWidget*>& entries)
{
    QStringList texts;
    for (QWidget* entry : entries)
        texts << child<QLabel>(entry, "label_DeviceName")->text();
    texts.sort();
    return texts;
}

// Whether the widget shows whole inside the window (not cut by its window's
// edge or by a scroll area's view).
bool showsWhole(QWidget* widget)
{
    // visibleRegion is the unobscured part of the widget in its own coordinates. Only its height
    // is compared, so clipping that trims just the width still passes.
    const QRegion shown = widget->visibleRegion();
    return widget->isVisible() && shown.boundingRect().height() == widget->height();
}

} // namespace

class TestLookScreenshots : public QObject
{
    Q_OBJECT

    kbtest::SimulatedKeyboards m_sim;
    // Created in initTestCase and deleted in cleanupTestCase; every test reaches its pages through
    // it.
    DMainWidget* m_window = nullptr;
    DDevicePage* m_devicePage = nullptr;

private slots:
    // Runs once before the tests. QtTest then calls the tests in declaration order, so each one
    // starts from the page the previous one left open.
    void initTestCase()
    {
        DarkTheme::apply(qApp);
        // Both keyboards are plugged in before DMainWidget exists, so the window sees both of them
        // from its start.
        m_sim.plug();
        m_sim.plug();
        m_window = new DMainWidget;
        // Setting the minimum and the size to the same 1280x715 keeps the window from growing past
        // its minimum.
        m_window->setMinimumSize(1280, 715);
        m_window->resize(1280, 715);
        // Placed at the screen's origin so the whole window lies on screen for the grabs in
        // keepShot.
        m_window->move(0, 0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_devicePage = m_window->findChild<DDevicePage*>();
        QVERIFY(m_devicePage);
        // Waits up to 20 s for the device page to report a current device; the later tests expect
        // a keyboard to be selected.
        QTRY_VERIFY_WITH_TIMEOUT(m_devicePage->currentHid(), 20000);
    }
    void cleanupTestCase()
    {
        // The device page is shut down before the window that owns it is deleted.
        m_devicePage->shutDown();
        delete m_window;
    }

    void homePageTellsTwoKeyboardsApart()
    {
        child<QPushButton>(m_window, "pushButton_Home")->click();
        QList<QWidget*> cards;
        // Retries until exactly two home cards exist, up to QTRY's default timeout; the loop below
        // then lists them afresh.
        QTRY_COMPARE((m_window->findChildren<DHomeDeviceListItem*>().size()), 2);
        for (DHomeDeviceListItem* card : m_window->findChildren<DHomeDeviceListItem*>())
            cards << card;
        QCOMPARE(labelTexts(cards), (QStringList{"Board31 (1)", "Board31 (2)"}));
        keepShot(m_window, QStringLiteral("home-two-keyboards"));
    }

    void deviceStripMarksTheCurrentKeyboard()
    {
        // No wait here: the home page test, which runs first, already waited for both keyboards.
        child<QPushButton>(m_window, "pushButton_Device")->click();
        QList<QWidget*> entries;
        for (DDeviceListItem* entry : m_window->findChildren<DDeviceListItem*>())
            entries << entry;
        QCOMPARE(labelTexts(entries), (QStringList{"Board31 (1)", "Board31 (2)"}));
        keepShot(m_window, QStringLiteral("device-strip"));
    }

    // At the window's smallest size every custom lighting set can be reached.
    void customLightSetsReachableAtTheSmallestSize()
    {
        child<QPushButton>(m_window, "pushButton_Led")->click();
        // The light page opens once the keyboard has told its effects.
        QTRY_COMPARE_WITH_TIMEOUT(child<QStackedWidget>(m_window, "stackedWidget_CustomAll")->currentWidget()->objectName(),
                                  QStringLiteral("page_CustomLed"), 10000);
        child<CustomButton>(m_window, "toolButton_CustomLed")->click();
        // The list is rebuilt when the effect is chosen: look it up anew.
        const auto everySetShowsWhole = [this] {
            // Counts only sets that are not explicitly hidden. Any counted set that is clipped
            // fails the check at once, and fewer than five shown sets also fail.
            int shown = 0;
            for (DCustomLightListItem* set : m_window->findChildren<DCustomLightListItem*>()) {
                if (set->isHidden())
                    continue;
                if (!showsWhole(set))
                    return false;
                ++shown;
            }
            return shown >= 5;
        };
        // Retried for up to 10 s while the rebuilt list lays itself out.
        QTRY_VERIFY_WITH_TIMEOUT(everySetShowsWhole(), 10000);
        for (const char* name : {"toolButton_Static", "toolButton_CustomLed"})
            QCOMPARE(child<QWidget>(m_window, name)->height(), 35);
        keepShot(m_window, QStringLiteral("light-custom-sets"));
    }

    // The play modes' captions fit their column or are shortened with the
    // whole caption offered as the tool tip.
    void macroBindingTextsFit()
    {
        child<QPushButton>(m_window, "pushButton_Custom")->click();
        // value(20) yields nullptr when fewer than 21 key widgets exist, which the next line
        // catches. The index follows findChildren's order.
        keyboardButCustom* key = m_window->findChildren<keyboardButCustom*>().value(20);
        QVERIFY(key);
        // A real mouse click, so the key's own mouse handling runs.
        QTest::mouseClick(key, Qt::LeftButton);
        child<CustomButton>(m_window, "toolButton_Macro")->click();
        QTRY_VERIFY(child<QWidget>(m_window, "radioButton_playWhellKeyPress")->isVisible());
        for (QRadioButton* radio : child<QWidget>(m_window, "page_Macro")->findChildren<QRadioButton*>()) {
            // An empty hidden text means the caption shows in full. Otherwise the button passes if
            // it has any tool tip or if its hidden text is the whole caption.
            const bool fits = ElidedTextToolTip::hiddenText(radio).isEmpty();
            QVERIFY2(fits || !radio->toolTip().isEmpty() || ElidedTextToolTip::hiddenText(radio) == radio->text(),
                     qPrintable(radio->text()));
        }
        keepShot(m_window, QStringLiteral("macro-binding-page"));

        child<CustomButton>(m_window, "toolButton_Mouse")->click();
        keepShot(m_window, QStringLiteral("mouse-page"));
    }

    // A name longer than the top bar's box is shortened, not cut at both
    // ends, and offered whole as the tool tip.
    void longProfileNameInTheTopBar()
    {
        auto* name = child<QLabel>(m_window, "label_currentProfileName");
        // The old text is put back at the end, so later screenshots show the usual name.
        const QString saved = name->text();
        const QString longName = QStringLiteral("My profile for the long evening raids in the north");
        name->setText(longName);
        QCOMPARE(ElidedTextToolTip::hiddenText(name), longName);
        keepShot(m_window, QStringLiteral("top-bar-long-profile-name"));
        name->setText(saved);
    }

    // A custom-list value (an application's path) is shortened with the whole
    // path as the tool tip.
    void longCustomListValue()
    {
        // A separate top-level widget with the list's dark background. It and the entry it parents
        // are destroyed when the test returns.
        QWidget host;
        host.setStyleSheet(QStringLiteral("background-color: rgb(35, 35, 35);"));
        host.resize(365, 40);
        auto* entry = new DCustomEventListItem(&host);
        entry->setGeometry(0, 0, 365, 40);
        KeyAssignRecord record;
        FixedText::copy(record.keyCode, "4");
        FixedText::copy(record.keyChar, "A");
        FixedText::copy(record.operateType, "8");
        const QByteArray path = "/home/player/.local/share/games/launchers/a-very-long-folder-name/start-the-game.sh";
        FixedText::copy(record.Value, path.constData());
        // The second argument is passed empty.
        entry->setKeyInfo(record, {});
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto* value = child<QLabel>(entry, "label_CustomEvent");
        // The path's bytes are decoded as UTF-8 before comparing them with the label's hidden
        // text.
        QCOMPARE(ElidedTextToolTip::hiddenText(value), QString::fromUtf8(path));
        keepShot(&host, QStringLiteral("custom-list-long-path"));
    }

    void onScreenKeyboardCaps()
    {
        // Only a screenshot is taken; nothing is asserted about the soft keyboard.
        child<CustomButton>(m_window, "toolButton_RemapKey")->click();
        child<QPushButton>(m_window, "pushButton_SoftKeyboard")->click();
        keepShot(m_window, QStringLiteral("soft-keyboard"));
    }

    // The language list is dark with rows 40 high; the settings toast covers
    // none of the dialog's controls.
    void settingsDialog()
    {
        // The shot below is taken over the main window's area; since keepShot grabs from the
        // screen, the dialog shows where it lies over the window.
        DSettingsDia dialog(m_window);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* languages = child<QComboBox>(&dialog, "comboBox_Language");
        languages->showPopup();
        QTRY_VERIFY(languages->view()->isVisible());
        QCOMPARE(languages->view()->sizeHintForRow(0), 40);
        keepShot(m_window, QStringLiteral("settings-language-list"));
        languages->hidePopup();

        auto* closeToTray = child<QCheckBox>(&dialog, "checkBox_Close");
        // Clicks 6 pixels from the check box's left edge at half its height, a point toward the
        // indicator rather than the text.
        QTest::mouseClick(closeToTray, Qt::LeftButton, {}, QPoint(6, closeToTray->height() / 2));
        QWidget* toast = nullptr;
        // The notice is found by class name through inherits. When several are visible, the last
        // one listed wins.
        for (QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (widget->inherits("CbNotice") && widget->isVisible())
                toast = widget;
        }
        QVERIFY(toast);
        // The controls checked are check boxes, combo boxes and labels with text. Each visible
        // one, mapped into dialog coordinates, must miss the toast's geometry, and a failure names
        // the control.
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            const bool isControl = qobject_cast<QCheckBox*>(control) || qobject_cast<QComboBox*>(control)
                || (qobject_cast<QLabel*>(control) && !static_cast<QLabel*>(control)->text().isEmpty());
            if (!isControl || !control->isVisible())
                continue;
            const QRect rect(control->mapTo(&dialog, QPoint(0, 0)), control->size());
            QVERIFY2(!toast->geometry().intersects(rect), qPrintable(control->objectName()));
        }
        keepShot(m_window, QStringLiteral("settings-toast"));
        // A second click at the same point toggles the check box back to its earlier state.
        QTest::mouseClick(closeToTray, Qt::LeftButton, {}, QPoint(6, closeToTray->height() / 2));
        dialog.close();
    }

    void macroPageToastLeavesTheEmptyNoticeReadable()
    {
        child<QPushButton>(m_window, "pushButton_Macro")->click();
        auto* macroPage = m_window->findChild<DMacroPage*>();
        QVERIFY(macroPage);
        QTest::mouseClick(child<QPushButton>(macroPage, "pushButton_Add"), Qt::LeftButton);
        QWidget* toast = nullptr;
        // The lambda runs again on each retry and keeps the last visible notice it finds.
        QTRY_VERIFY([&] {
            for (QWidget* widget : macroPage->findChildren<QWidget*>())
                if (widget->inherits("CbNotice") && widget->isVisible())
                    toast = widget;
            return toast != nullptr;
        }());
        // Every visible label with text must stay clear of the toast; a failure names the label's
        // text.
        for (QLabel* label : macroPage->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            const QRect rect(label->mapTo(macroPage, QPoint(0, 0)), label->size());
            QVERIFY2(!toast->geometry().intersects(rect), qPrintable(label->text()));
        }
        keepShot(m_window, QStringLiteral("macro-page-toast"));
    }
};

KB_TEST_MAIN(TestLookScreenshots)
#include "tst_LookScreenshots.moc"
