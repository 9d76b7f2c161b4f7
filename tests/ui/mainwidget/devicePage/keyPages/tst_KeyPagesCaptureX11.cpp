// test-options: x11 timeout=90
// While the remap or combination entry field has the focus, keystrokes made
// to capture a key reach no window; once the focus leaves it they do again.
#include "support/TestMain.h"
#include "support/XInputInjector.h"
#include "ui/mainwidget/devicePage/keyPages/DChangeKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyCombinationPage.h"
#include "core/WindowsHookInterface.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include <X11/keysym.h>

using kbtest::XInputInjector;

// Two data-driven tests that type real keys through the X server while a remap page or a
// combination page is shown. One row runs with the remap page and one with the combination page.
class tst_KeyPagesCaptureX11 : public QObject
{
    Q_OBJECT
private slots:
    void keystrokesAreKeptWhileTheFieldHasFocus_data();
    void keystrokesAreKeptWhileTheFieldHasFocus();
    void pageGoneWithTheFocusReleasesTheKeyboard_data();
    void pageGoneWithTheFocusReleasesTheKeyboard();
};

void tst_KeyPagesCaptureX11::keystrokesAreKeptWhileTheFieldHasFocus_data()
{
    QTest::addColumn<bool>("combination");
    QTest::newRow("remap") << false;
    QTest::newRow("combination") << true;
}

// Builds a window holding the page and a second entry field, then puts the page into capture. Two
// keys are typed while the page's field has the focus, and one more after the focus moves to the
// other field. Only that last key may show up as text, and only in the other field.
void tst_KeyPagesCaptureX11::keystrokesAreKeptWhileTheFieldHasFocus()
{
    QFETCH(bool, combination);
    XInputInjector input;
    // Every keystroke comes from this injector, so the test stops at once if it could not be set
    // up.
    QVERIFY(input.isValid());

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* page = nullptr;
    if (combination)
        page = new DKeyCombinationPage(&window);
    else
        page = new DChangeKeyPage(&window);
    layout->addWidget(page);
    auto* elsewhere = new QLineEdit(&window);
    layout->addWidget(elsewhere);
    window.show();
    window.activateWindow();
    // Injected keys go to the active window, so typing has to wait until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The object name is chosen by the data row and used exactly as it stands in each page.
    auto* field = page->findChild<QLineEdit*>(combination ? QStringLiteral("lineEdit_keyCombination")
                                                         : QStringLiteral("lineEdit_changForKey"));
    QVERIFY(field);
    // The page is given two null pointers, and the test then waits for the named field to take the
    // focus on its own.
    if (combination)
        static_cast<DKeyCombinationPage*>(page)->setContext(nullptr, nullptr);
    else
        static_cast<DChangeKeyPage*>(page)->setContext(nullptr, nullptr);
    QTRY_VERIFY(field->hasFocus());

    QVERIFY(input.tap(XK_a));
    QVERIFY(input.tap(XK_b));
    // The expected result is that nothing arrives, which a QTRY macro cannot wait for, so a fixed
    // 300 ms pause stands in.
    QTest::qWait(300);
    QCOMPARE(field->text(), QString());
    // The field keeps the focus while the keyboard is held for the capture.
    QVERIFY(field->hasFocus());

    // Moving the focus away is what has to let keystrokes through to windows again.
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    QVERIFY(input.tap(XK_c));
    // Waits until the typed c appears, which shows the keyboard is no longer held.
    QTRY_COMPARE(elsewhere->text(), QStringLiteral("c"));
    // The c went to the other field, and nothing reached the capture field at any point.
    QCOMPARE(field->text(), QString());
    // Before returning, stopHook is called on a newly constructed WindowsHookInterface.
    WindowsHookInterface().stopHook();
}

void tst_KeyPagesCaptureX11::pageGoneWithTheFocusReleasesTheKeyboard_data()
{
    // Uses the same two rows, remap and combination.
    keystrokesAreKeptWhileTheFieldHasFocus_data();
}

// Deletes the page while a widget inside it still has the focus. The keyboard must come back to
// the rest of the window anyway.
void tst_KeyPagesCaptureX11::pageGoneWithTheFocusReleasesTheKeyboard()
{
    QFETCH(bool, combination);
    XInputInjector input;
    QVERIFY(input.isValid());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QWidget* page = nullptr;
    if (combination)
        page = new DKeyCombinationPage(&window);
    else
        page = new DChangeKeyPage(&window);
    layout->addWidget(page);
    auto* elsewhere = new QLineEdit(&window);
    layout->addWidget(elsewhere);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (combination)
        static_cast<DKeyCombinationPage*>(page)->setContext(nullptr, nullptr);
    else
        static_cast<DChangeKeyPage*>(page)->setContext(nullptr, nullptr);
    // Checks whichever widget inside the page has the focus, rather than a named field.
    QTRY_VERIFY(page->focusWidget() && page->focusWidget()->hasFocus());

    // The page is destroyed while it still holds the focus, before the focus is moved anywhere
    // else.
    delete page;
    elsewhere->setFocus();
    QTRY_VERIFY(elsewhere->hasFocus());
    QVERIFY(input.tap(XK_d));
    QTRY_COMPARE(elsewhere->text(), QStringLiteral("d"));
}

KB_TEST_MAIN(tst_KeyPagesCaptureX11)
#include "tst_KeyPagesCaptureX11.moc"
