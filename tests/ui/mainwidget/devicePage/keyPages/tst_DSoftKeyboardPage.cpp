// The on-screen keyboard: its keys and key names from the built-in layout,
// clicks, and the marks of a combination.
#include "support/KeyAssignProfileFixture.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DChangeKeyPage.h"
#include "ui/mainwidget/devicePage/keyPages/DSoftKeyboardPage.h"
#include "ui/mainwidget/devicePage/keyPages/SoftKeyboardButCustom.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>

namespace {

// Linear search of the page's buttons by key code. It returns null when no button carries that
// code.
SoftKeyboardButCustom* button(const DSoftKeyboardPage& page, int keyDec)
{
    for (SoftKeyboardButCustom* b : page.keyButtons()) {
        if (b->getKeyDec() == keyDec)
            return b;
    }
    return nullptr;
}

// Sends a bare Enter or Leave event straight to the widget, so hover looks can be tested without
// moving a real pointer.
void hover(QWidget* w, bool enter)
{
    QEvent event(enter ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

class tst_DSoftKeyboardPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buildsOneKeyPerLayoutEntry();
    void keyNamesAndTexts_data();
    void keyNamesAndTexts();
    void iconKeysShowAnIconButKeepTheirNames();
    void clickMarksOnlyWhileEnteringACombination_data();
    void clickMarksOnlyWhileEnteringACombination();
    void markedKeyKeepsItsLookUntilReset();
    void hoverLook();
    void layoutThatCannotBeReadLeavesThePageEmpty_data();
    void layoutThatCannotBeReadLeavesThePageEmpty();

private:
    // Created in init() and deleted in cleanup(), so each test function starts from a freshly
    // loaded default layout.
    DSoftKeyboardPage* m_page = nullptr;
};

void tst_DSoftKeyboardPage::init()
{
    m_page = new DSoftKeyboardPage;
    // The spy is attached before loading so it catches the single sigSoftKeyboardAlreadyLoad from
    // loadKeyboardInfo(). init fails if the default layout does not load.
    QSignalSpy loaded(m_page, &DSoftKeyboardPage::sigSoftKeyboardAlreadyLoad);
    m_page->loadKeyboardInfo();
    QCOMPARE(loaded.count(), 1);
}

void tst_DSoftKeyboardPage::cleanup()
{
    delete m_page;
}

void tst_DSoftKeyboardPage::buildsOneKeyPerLayoutEntry()
{
    QCOMPARE(m_page->size(), QSize(700, 150));
    // The mode stays -1 until setMode is called.
    QCOMPARE(m_page->mode(), -1);
    QCOMPARE(m_page->keyButtons().size(), 103);
    // The expected codes are 4..101 (98 values) minus 50 and 100, which gives 96, plus the seven
    // from 224 to 230. That makes 103, matching the button count.
    QSet<int> expected;
    for (int usage = 4; usage <= 101; ++usage)
        if (usage != 50 && usage != 100)
            expected << usage;
    for (int usage = 224; usage <= 230; ++usage)
        expected << usage;
    const QMap<int, QString> names = m_page->getKeyNameMap();
    // Compared as sets, so the map must hold exactly these codes, no more and no fewer.
    QCOMPARE(QSet<int>(names.keyBegin(), names.keyEnd()), expected);
    // Buttons are the page's own children, placed where the layout says.
    SoftKeyboardButCustom* esc = button(*m_page, 41);
    QCOMPARE(esc->parentWidget(), static_cast<QWidget*>(m_page));
    // Esc sits at the top-left origin, and Left Shift (225) is 100 px lower and wider.
    QCOMPARE(esc->geometry(), QRect(0, 0, 29, 23));
    SoftKeyboardButCustom* shift = button(*m_page, 225);
    QCOMPARE(shift->geometry(), QRect(0, 100, 68, 23));
}

// For plain keys, the name map, the button's key character and its visible text are the same
// string; for example, code 30 shows "1!".
void tst_DSoftKeyboardPage::keyNamesAndTexts_data()
{
    QTest::addColumn<int>("keyDec");
    QTest::addColumn<QString>("name");
    QTest::newRow("Esc") << 41 << "Esc";
    QTest::newRow("A") << 4 << "A";
    QTest::newRow("digit") << 30 << "1!";
    QTest::newRow("backslash key") << 49 << "\\|";
    QTest::newRow("apostrophe key") << 52 << "' \"";
    QTest::newRow("left Shift") << 225 << "Left Shift";
    QTest::newRow("right Alt") << 230 << "Right Alt";
}

void tst_DSoftKeyboardPage::keyNamesAndTexts()
{
    QFETCH(int, keyDec);
    QFETCH(QString, name);
    QCOMPARE(m_page->getKeyNameMap().value(keyDec), name);
    SoftKeyboardButCustom* b = button(*m_page, keyDec);
    QCOMPARE(b->getKeyCharacter(), name);
    QCOMPARE(b->text(), name);
}

// Context Menu (101) and Win (227) display something other than their name, but the map and the
// click signal still carry the name.
void tst_DSoftKeyboardPage::iconKeysShowAnIconButKeepTheirNames()
{
    QCOMPARE(m_page->getKeyNameMap().value(101), QStringLiteral("Context Menu"));
    QCOMPARE(m_page->getKeyNameMap().value(227), QStringLiteral("Win"));
    for (int keyDec : {101, 227}) {
        SoftKeyboardButCustom* b = button(*m_page, keyDec);
        QVERIFY(b->text() != b->getKeyCharacter());
        // Either the icon font's glyph or a drawn icon.
        QVERIFY(b->text().size() == 1 || !b->icon().isNull());
        QSignalSpy clicked(m_page, &DSoftKeyboardPage::sigSoftKeyboardClicked);
        b->click();
        QCOMPARE(clicked.count(), 1);
        // Argument 0 of sigSoftKeyboardClicked is the key code and argument 1 is the key name.
        QCOMPARE(clicked.at(0).at(1).toString(), b->getKeyCharacter());
    }
}

// A click marks a key only in mode 1 with the mark flag set. Every other row expects no mark,
// although the click signal fires in all rows.
void tst_DSoftKeyboardPage::clickMarksOnlyWhileEnteringACombination_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("markFlag");
    QTest::addColumn<bool>("marked");
    QTest::newRow("before any mode") << -1 << true << false;
    QTest::newRow("remap") << 0 << true << false;
    QTest::newRow("combination, field without focus") << 1 << false << false;
    QTest::newRow("combination, field with focus") << 1 << true << true;
    QTest::newRow("other page") << 2 << true << false;
}

void tst_DSoftKeyboardPage::clickMarksOnlyWhileEnteringACombination()
{
    QFETCH(int, mode);
    QFETCH(bool, markFlag);
    QFETCH(bool, marked);
    m_page->setMode(mode);
    m_page->setMarkFlag(markFlag);
    QSignalSpy clicked(m_page, &DSoftKeyboardPage::sigSoftKeyboardClicked);
    SoftKeyboardButCustom* ctrl = button(*m_page, 224);
    ctrl->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 224);
    QCOMPARE(clicked.at(0).at(1).toString(), QStringLiteral("Left Ctrl"));
    // Leaving after the click shows whether the look persists. A marked key keeps MarkedStyle and
    // has restoreOnLeave false, while other keys fall back to NormalStyle.
    hover(ctrl, false);
    QCOMPARE(ctrl->styleSheet(),
             marked ? SoftKeyboardButCustom::MarkedStyle : SoftKeyboardButCustom::NormalStyle);
    QCOMPARE(ctrl->restoreOnLeave(), !marked);
}

// Marks accumulate over several keys. Clicking a marked key again keeps it marked and enabled, and
// only resetMarkedKeys() returns all of them to NormalStyle.
void tst_DSoftKeyboardPage::markedKeyKeepsItsLookUntilReset()
{
    m_page->setMode(1);
    m_page->setMarkFlag(true);
    SoftKeyboardButCustom* ctrl = button(*m_page, 224);
    SoftKeyboardButCustom* a = button(*m_page, 4);
    ctrl->click();
    ctrl->click(); // marked keys stay clickable
    a->click();
    hover(ctrl, true);
    hover(ctrl, false);
    QCOMPARE(ctrl->styleSheet(), SoftKeyboardButCustom::MarkedStyle);
    QCOMPARE(a->styleSheet(), SoftKeyboardButCustom::MarkedStyle);
    QVERIFY(ctrl->isEnabled());
    m_page->resetMarkedKeys();
    QCOMPARE(ctrl->styleSheet(), SoftKeyboardButCustom::NormalStyle);
    QCOMPARE(a->styleSheet(), SoftKeyboardButCustom::NormalStyle);
    QVERIFY(ctrl->restoreOnLeave());
    // After the reset a key marked before is a normal key again.
    m_page->setMarkFlag(false);
    // With the flag off, Enter shows MarkedStyle and Leave must restore NormalStyle, which shows
    // that restoreOnLeave was set back.
    hover(a, true);
    hover(a, false);
    QCOMPARE(a->styleSheet(), SoftKeyboardButCustom::NormalStyle);
}

// An unmarked key shows MarkedStyle only while the pointer is over it. NormalStyle's exact text is
// pinned here so any change to it fails this test.
void tst_DSoftKeyboardPage::hoverLook()
{
    SoftKeyboardButCustom* b = button(*m_page, 5);
    QCOMPARE(b->styleSheet(), SoftKeyboardButCustom::NormalStyle);
    hover(b, true);
    QCOMPARE(b->styleSheet(), SoftKeyboardButCustom::MarkedStyle);
    hover(b, false);
    QCOMPARE(b->styleSheet(), SoftKeyboardButCustom::NormalStyle);
    QCOMPARE(SoftKeyboardButCustom::NormalStyle,
             QStringLiteral("color:#c3c3c3; font: 75 8pt; border-bottom: 1px solid #7F8386; "
                            "border-radius:3px;background-color:#4b4b4b;"));
}

// Three layout names that must be refused: a file that does not exist, a file that is not JSON,
// and a name with a directory part.
void tst_DSoftKeyboardPage::layoutThatCannotBeReadLeavesThePageEmpty_data()
{
    QTest::addColumn<QString>("layoutFile");
    QTest::newRow("missing") << "softKeyInfoMissing.config";
    QTest::newRow("not JSON") << "hidList.xml";
    QTest::newRow("not a file name") << "../softKeyInfoNormalUS.config";
}

void tst_DSoftKeyboardPage::layoutThatCannotBeReadLeavesThePageEmpty()
{
    QFETCH(QString, layoutFile);
    DSoftKeyboardPage page;
    QSignalSpy loaded(&page, &DSoftKeyboardPage::sigSoftKeyboardAlreadyLoad);
    // A failed load emits no loaded signal and builds no buttons or names.
    page.loadKeyboardInfo(layoutFile);
    QCOMPARE(loaded.count(), 0);
    QVERIFY(page.keyButtons().isEmpty());
    QVERIFY(page.getKeyNameMap().isEmpty());

    // Without key names the remap page takes no key and writes nothing.
    kbtest::KeyAssignProfileFixture f;
    DChangeKeyPage remap;
    remap.setContext(nullptr, &f.store);
    remap.setKey(4, QStringLiteral("A"));
    remap.setFilePaths("", f.path());
    // The empty name map from the failed load is handed to the remap page.
    remap.setKeyNameMap(page.getKeyNameMap());
    remap.loadKeySetting();
    // With no name for code 5, the field stays empty, and OK stores no item for profile 1.
    remap.captureKey(5);
    QVERIFY(remap.findChild<QLineEdit*>(QStringLiteral("lineEdit_changForKey"))->text().isEmpty());
    remap.findChild<QPushButton*>(QStringLiteral("pushButton_OK"))->click();
    QVERIFY(f.items(QStringLiteral("1")).isEmpty());
}

KB_TEST_MAIN(tst_DSoftKeyboardPage)
#include "tst_DSoftKeyboardPage.moc"
