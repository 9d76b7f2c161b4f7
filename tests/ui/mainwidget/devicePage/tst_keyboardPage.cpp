/*
 * Exercises keyboardPage against its built-in layouts. Loading fills the key grid, the key and
 * caption maps and a fixed page size chosen by model and key count. In assignment mode a click
 * selects a key and emits sigKeyboardClicked; in plain light mode clicks are ignored; in custom
 * light mode clicks toggle picks, and a drag on the dragShowArea picks a rectangle of keys.
 * Further slots cover side light cells, the ArrowWidget tips shown on hover and their deletion,
 * and the ISO Enter mask. Helpers send events synchronously, so each later check reads the state
 * the previous call left.
 */
#include "support/TestMain.h"

#include "mainwidget/devicePage/dragShowArea.h"
#include "mainwidget/devicePage/keyboardButCustom.h"
#include "mainwidget/devicePage/keyboardKeyTool.h"
#include "mainwidget/devicePage/keyboardPage.h"
#include "mainwidget/devicePage/sideLightButtonCustom.h"

#include "ui/common/ArrowWidget.h"

#include <QMouseEvent>
#include <QPointer>

// The drawn keyboard built from the built-in layouts: tables and grid, sizes
// by model, clicks, custom-light picking, side cells, tips and the ISO Enter.
class tst_keyboardPage : public QObject
{
    Q_OBJECT

private slots:
    void loadsFullSizeBoard();
    void pageSize_data();
    void pageSize();
    void assignmentClicks();
    void reservedKeysOfThePad();
    void lightModeWithoutCustomIgnoresClicks();
    void customPickByClick();
    void customPickByDrag();
    void reversedDragPicksTheSameKeys();
    void dragReplacesPickAndUnmarksEarlierKeys();
    void leavingCustomModeClearsPicks();
    void keysSelectableRemarksCurrentKey();
    void sideCellsOnlyWhenShownAndValid();
    void sideCellsOfModelWithoutSideLights();
    void tipShowsCaptionAndGoesAwayOnLeave();
    void tipsAreDeletedWhenClosedOrWithThePage();
    void noTipInLightMode();
    void isoEnterCornerTakesNoClicks();
};

namespace {

// Clicks at mid-width, 5 px below the top edge. That point is inside the cell's shape even when a
// mask cuts away its lower part.
void click(keyboardButCustom* cell)
{
    QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(cell->width() / 2, 5));
}

// Returns nullptr for a code the map does not hold.
keyboardButCustom* keyOf(const keyboardPage& page, int code)
{
    return page.getKeyButtonMap().value(code);
}

// Delivered synchronously, with the global position derived from the widget so both coordinates
// agree.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The rubber band's coordinates start at the picture's corner, 10 px inside
// the page; a key's reference point lies 10 px further in from its corner.
QPoint referencePoint(const keyboardButCustom* cell)
{
    // These points are used as drag ends; a band that ends exactly on one still includes that key.
    return QPoint(cell->getPosX() + 10, cell->getPosY() + 10);
}

// One press, one move and one release on the page's dragShowArea. The move draws the band, and the
// release produces the page's custom pick, as the drag tests show. A failing QVERIFY here returns
// only from this helper.
void drag(keyboardPage& page, const QPoint& from, const QPoint& to)
{
    auto* area = page.findChild<dragShowArea*>();
    QVERIFY(area);
    sendMouse(area, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    sendMouse(area, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    sendMouse(area, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Tips are top-level windows, not children of the page, so they are searched among QApplication's
// top-level widgets. Hidden tips that still await deletion are skipped.
QList<ArrowWidget*> visibleTips()
{
    QList<ArrowWidget*> tips;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* tip = qobject_cast<ArrowWidget*>(w); tip && tip->isVisible())
            tips.append(tip);
    return tips;
}

// Sends a bare Enter or Leave event, which is what shows and removes the tips.
void hover(QWidget* cell, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(cell, &event);
}

// Compares picks as sets of codes, so the drag tests do not depend on the order getSelectedKeys
// lists them in.
QSet<int> codesOf(const QList<keyboardButCustom*>& cells)
{
    QSet<int> codes;
    for (const keyboardButCustom* cell : cells)
        codes.insert(cell->getKeyDec());
    return codes;
}

// Loads a model and shows the page, then waits until it is exposed so that hover, childAt and
// mapToGlobal work on real geometry. The key count passed to setModel may differ from the 104 the
// member is constructed with.
struct LoadedPage
{
    explicit LoadedPage(const QString& model, int keyCount = 104)
    {
        page.setModel(model, keyCount);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    keyboardPage page{104};
};

} // namespace

// setModel loads synchronously: the load signal has fired once before it returns. The loops show
// that every position in the GridRows × GridColumns grid holds a cell, gaps included, and that
// each cell reports its own row and column.
void tst_keyboardPage::loadsFullSizeBoard()
{
    keyboardPage page(104);
    QSignalSpy loaded(&page, &keyboardPage::sigKeyboardAlreadyLoad);
    page.setModel(QStringLiteral("Board05RGB"), 104);
    QCOMPARE(loaded.count(), 1);

    // Every cell of the grid is taken; each knows its own place.
    for (int row = 0; row < keyboardPage::GridRows; ++row) {
        for (int column = 0; column < keyboardPage::GridColumns; ++column) {
            keyboardButCustom* cell = page.m_keyButtons[row][column];
            QVERIFY(cell);
            QCOMPARE(cell->getRow(), row);
            QCOMPARE(cell->getColumn(), column);
        }
    }
    // 103 keys, Fn under -10 and all gaps sharing code 0.
    const QMap<int, keyboardButCustom*> keys = page.getKeyButtonMap();
    QCOMPARE(keys.size(), 105);
    QCOMPARE(keys.value(0), page.m_keyButtons[5][21]); // the last gap wins
    QCOMPARE(keys.value(-10), page.m_keyButtons[5][11]);
    // getKeyCharacter returns the caption wrapped in quotes, while the caption map below holds the
    // bare text.
    QCOMPARE(keys.value(41)->getKeyCharacter(), QStringLiteral("\"Esc\""));
    QCOMPARE(keys.value(41)->geometry().topLeft(), QPoint(keys.value(41)->getPosX(),
                                                          keys.value(41)->getPosY()));

    // Captions of the drawn rows and of the name-only row.
    const QMap<int, QString> captions = page.getKeyCharacterMap();
    // The caption map holds 114 entries against 105 in the cell map; the extra codes belong to the
    // name-only row, which has no cells.
    QCOMPARE(captions.size(), 114);
    QCOMPARE(captions.value(41), QStringLiteral("Esc"));
    QCOMPARE(captions.value(49), QStringLiteral("\\|"));
    QCOMPARE(captions.value(52), QStringLiteral("' \""));
    QCOMPARE(captions.value(135), QStringLiteral("-\\ろ"));
    QCOMPARE(captions.value(145), QStringLiteral("한자"));
    QCOMPARE(captions.value(144), QStringLiteral("한영"));
    QCOMPARE(captions.value(139), QStringLiteral("無変換"));
    // A model without side lights creates no side cells.
    QVERIFY(!page.hasSideLights());
    QVERIFY(page.getSideLightButtons().isEmpty());
}

// The size depends on both model and key count. A count of 34 gives 265×230 even for the full-size
// Board05RGB, yet Board21RGB keeps 590×230 at 34. A model with no built-in layout still gets
// 720×230, but loads no keys and emits nothing.
void tst_keyboardPage::pageSize_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("loads");

    QTest::newRow("34 keys") << "Board19RGB" << 34 << QSize(265, 230) << true;
    QTest::newRow("34 keys, big board") << "Board05RGB" << 34 << QSize(265, 230) << true;
    QTest::newRow("full size") << "Board15RGB" << 108 << QSize(720, 230) << true;
    QTest::newRow("Board20RGB") << "Board20RGB" << 87 << QSize(590, 230) << true;
    QTest::newRow("Board21RGB, 34 keys") << "Board21RGB" << 34 << QSize(590, 230) << true;
    QTest::newRow("no built-in layout") << "Board99RGB" << 34 << QSize(720, 230) << false;
}

void tst_keyboardPage::pageSize()
{
    QFETCH(QString, model);
    QFETCH(int, keyCount);
    QFETCH(QSize, size);
    QFETCH(bool, loads);
    keyboardPage page(104);
    QSignalSpy loaded(&page, &keyboardPage::sigKeyboardAlreadyLoad);
    // The failed load prints this debug line. ignoreMessage keeps it out of the test output and
    // fails the test if the line is not printed.
    if (!loads)
        QTest::ignoreMessage(QtDebugMsg, "------------------------ loadKeyboardInfo => fp == NULL -------------------------");
    page.setModel(model, keyCount);
    QCOMPARE(page.size(), size);
    // Minimum and maximum equal the size, so a layout cannot stretch or shrink the page.
    QCOMPARE(page.minimumSize(), size);
    QCOMPARE(page.maximumSize(), size);
    QCOMPARE(loaded.count(), loads ? 1 : 0);
    QCOMPARE(page.getKeyButtonMap().isEmpty(), !loads);
}

// In the default assignment mode a click selects the key and emits its code with the quoted
// caption. Clicking the current key again emits nothing. Fn (-10) is neither selected nor emitted,
// and Esc stays selected. A new key moves the selection. The last check compares key 49's quoted
// caption character for character.
void tst_keyboardPage::assignmentClicks()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    QSignalSpy clicked(&page, &keyboardPage::sigKeyboardClicked);
    keyboardButCustom* esc = keyOf(page, 41);
    keyboardButCustom* a = keyOf(page, 4);
    keyboardButCustom* fn = keyOf(page, -10);

    click(esc);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0), (QList<QVariant>{41, QStringLiteral("\"Esc\"")}));
    QVERIFY(esc->isSelected());

    click(esc); // the current key again
    QCOMPARE(clicked.count(), 1);
    QVERIFY(esc->isSelected());

    click(fn);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!fn->isSelected());
    QVERIFY(esc->isSelected());

    click(a);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1), (QList<QVariant>{4, QStringLiteral("\"A\"")}));
    QVERIFY(a->isSelected());
    QVERIFY(!esc->isSelected());

    click(keyOf(page, 49));
    QCOMPARE(clicked.at(2), (QList<QVariant>{49, QStringLiteral("\"\\\"|\"")}));
}

// On the 34-key Board19RGB, codes 46, 38 and 39 are neither selected nor emitted, while Esc (41)
// still emits.
void tst_keyboardPage::reservedKeysOfThePad()
{
    LoadedPage loaded(QStringLiteral("Board19RGB"), 34);
    keyboardPage& page = loaded.page;
    QSignalSpy clicked(&page, &keyboardPage::sigKeyboardClicked);
    for (int code : {46, 38, 39}) {
        click(keyOf(page, code));
        QVERIFY(!keyOf(page, code)->isSelected());
    }
    QCOMPARE(clicked.count(), 0);
    click(keyOf(page, 41));
    QCOMPARE(clicked.count(), 1);
}

// setLightMode(true) alone makes clicks neither select, emit nor pick.
void tst_keyboardPage::lightModeWithoutCustomIgnoresClicks()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    QSignalSpy clicked(&page, &keyboardPage::sigKeyboardClicked);
    page.setLightMode(true);
    click(keyOf(page, 41));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!keyOf(page, 41)->isSelected());
    QVERIFY(page.getSelectedKeys().isEmpty());
}

// In custom light mode clicks toggle picks instead of emitting, and Fn can be picked too.
// getSelectedKeys lists the picks in click order and drops a key on its second click. With nothing
// picked, setSelectedKeysColor emits nothing. With picks, it gives each picked key the colour at
// alpha 180 and emits sigUpdateCustomLight once, leaving other keys unchanged.
void tst_keyboardPage::customPickByClick()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    QSignalSpy clicked(&page, &keyboardPage::sigKeyboardClicked);
    QSignalSpy updated(&page, &keyboardPage::sigUpdateCustomLight);
    page.setLightMode(true);
    page.setCustomLightMode(true);

    page.setSelectedKeysColor(1, 2, 3); // nothing picked yet
    QCOMPARE(updated.count(), 0);

    keyboardButCustom* esc = keyOf(page, 41);
    keyboardButCustom* a = keyOf(page, 4);
    keyboardButCustom* fn = keyOf(page, -10);
    click(esc);
    click(a);
    click(fn); // Fn can be lit
    QCOMPARE(page.getSelectedKeys(), (QList<keyboardButCustom*>{esc, a, fn}));
    click(esc); // unpick
    QVERIFY(!esc->isSelected());
    QCOMPARE(page.getSelectedKeys(), (QList<keyboardButCustom*>{a, fn}));
    QCOMPARE(clicked.count(), 0);

    const QColor before = esc->getLightColor();
    page.setSelectedKeysColor(10, 20, 30);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(a->getLightColor(), QColor(10, 20, 30, 180));
    QCOMPARE(fn->getLightColor(), QColor(10, 20, 30, 180));
    QCOMPARE(esc->getLightColor(), before);
}

// The drag starts one pixel up and left of key 53's reference point and ends exactly on key 31's,
// picking 53, 30 and 31. Key 32 stays out and keeps the default (0, 0, 0, 180) after the picked
// keys turn red.
void tst_keyboardPage::customPickByDrag()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    page.setLightMode(true);
    page.setCustomLightMode(true);
    QVERIFY(page.findChild<dragShowArea*>()->isVisible());

    // From just before `~ to exactly the reference point of 2@: the band's
    // edge is inclusive.
    const QPoint first = referencePoint(keyOf(page, 53));
    const QPoint last = referencePoint(keyOf(page, 31));
    // Each drag makes the page print a debug line beginning with startX:, so the message is
    // expected once before every drag.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("startX:"));
    drag(page, first - QPoint(1, 1), last);
    QCOMPARE(codesOf(page.getSelectedKeys()), (QSet<int>{53, 30, 31}));
    for (keyboardButCustom* cell : page.getSelectedKeys())
        QVERIFY(cell->isSelected());
    QVERIFY(!keyOf(page, 32)->isSelected());

    QSignalSpy updated(&page, &keyboardPage::sigUpdateCustomLight);
    page.setSelectedKeysColor(200, 0, 0);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(keyOf(page, 31)->getLightColor(), QColor(200, 0, 0, 180));
    QCOMPARE(keyOf(page, 32)->getLightColor(), QColor(0, 0, 0, 180));
}

// Dragging from bottom-right to top-left picks the same set as the forward drag. The spot checks
// confirm that the set includes both corners and Enter inside the block, but not Tab to its left
// or Num 1 below it.
void tst_keyboardPage::reversedDragPicksTheSameKeys()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    page.setLightMode(true);
    page.setCustomLightMode(true);
    // A block from Q to the keypad's 6.
    const QPoint topLeft = referencePoint(keyOf(page, 20));
    const QPoint bottomRight = referencePoint(keyOf(page, 94));

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("startX:"));
    drag(page, topLeft, bottomRight);
    const QSet<int> forward = codesOf(page.getSelectedKeys());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("startX:"));
    drag(page, bottomRight, topLeft);
    QCOMPARE(codesOf(page.getSelectedKeys()), forward);
    QVERIFY(forward.contains(20));
    QVERIFY(forward.contains(94));
    QVERIFY(forward.contains(40)); // Enter, inside the block
    QVERIFY(!forward.contains(43)); // Tab, left of it
    QVERIFY(!forward.contains(89)); // Num 1, below it
}

// A drag replaces the whole pick. Esc, picked by click, loses its selected state, and so does A,
// which a second click had already unpicked. A zero-size drag on key 29's reference point picks
// that key alone.
void tst_keyboardPage::dragReplacesPickAndUnmarksEarlierKeys()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    page.setLightMode(true);
    page.setCustomLightMode(true);
    keyboardButCustom* esc = keyOf(page, 41);
    keyboardButCustom* a = keyOf(page, 4);
    click(esc);
    click(a);
    click(a); // unpicked by click, still marked for the next drag to clear

    const QPoint z = referencePoint(keyOf(page, 29));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("startX:"));
    drag(page, z, z);
    QCOMPARE(codesOf(page.getSelectedKeys()), (QSet<int>{29}));
    QVERIFY(!esc->isSelected());
    QVERIFY(!a->isSelected());
    QVERIFY(keyOf(page, 29)->isSelected());
}

// Leaving custom mode empties the pick list, unselects keys picked by click or by drag, and hides
// the drag area. A further clearSelectedKeys on the empty list changes nothing.
void tst_keyboardPage::leavingCustomModeClearsPicks()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    page.setLightMode(true);
    page.setCustomLightMode(true);
    click(keyOf(page, 41));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("startX:"));
    const QPoint z = referencePoint(keyOf(page, 29));
    drag(page, z, z);
    page.setCustomLightMode(false);
    QVERIFY(page.getSelectedKeys().isEmpty());
    QVERIFY(!keyOf(page, 41)->isSelected());
    QVERIFY(!keyOf(page, 29)->isSelected());
    QVERIFY(!page.findChild<dragShowArea*>()->isVisible());
    page.clearSelectedKeys(); // nothing left: no effect
    QVERIFY(page.getSelectedKeys().isEmpty());
}

// setKeysSelectable(false, false) unmarks the current key, and setKeysSelectable(true, true) marks
// it again, so the last clicked key survives a trip through a non-selectable mode. The first call,
// made before any click, has no key to act on.
void tst_keyboardPage::keysSelectableRemarksCurrentKey()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    keyboardButCustom* esc = keyOf(page, 41);
    page.setKeysSelectable(false, false); // no current key yet: nothing to mark
    click(esc);
    page.setKeysSelectable(false, false);
    QVERIFY(!esc->isSelected());
    page.setKeysSelectable(true, true);
    QVERIFY(esc->isSelected());
}

// Board14RGB builds 33 side cells, indexed from 1, and all stay hidden until
// setSideLightVisible(true). That call shows only the cells whose getValidStatus() is 1, which is
// 14 here; hiding again hides every cell.
void tst_keyboardPage::sideCellsOnlyWhenShownAndValid()
{
    LoadedPage loaded(QStringLiteral("Board14RGB"));
    keyboardPage& page = loaded.page;
    QVERIFY(page.hasSideLights());
    const QList<sideLightButtonCustom*> cells = page.getSideLightButtons();
    QCOMPARE(cells.size(), 33);
    for (int i = 0; i < cells.size(); ++i) {
        QCOMPARE(cells[i]->getIndex(), i + 1);
        QVERIFY(!cells[i]->isVisible());
    }
    // Left-edge cells sit in the page's margin, 10 px left of the picture,
    // numbered up from the bottom; the right edge follows from the top.
    QCOMPARE(cells[7]->geometry(), QRect(0, 189, 10, 31));
    // Example: cells[7] at y 189 and cells[13] at y 9, both 10×31 at x 0, show the left column
    // rising as the index grows.
    QCOMPARE(cells[13]->geometry(), QRect(0, 9, 10, 31));
    QVERIFY(cells[14]->geometry().top() < cells[20]->geometry().top());

    page.setSideLightVisible(true);
    int shown = 0;
    for (sideLightButtonCustom* cell : cells) {
        QCOMPARE(cell->isVisible(), cell->getValidStatus() == 1);
        shown += cell->isVisible() ? 1 : 0;
    }
    QCOMPARE(shown, 14);

    page.setSideLightVisible(false);
    for (sideLightButtonCustom* cell : cells)
        QVERIFY(!cell->isVisible());
}

// Board15RGB has no side cells, and showing side lights creates none, neither in the list nor as
// children.
void tst_keyboardPage::sideCellsOfModelWithoutSideLights()
{
    LoadedPage loaded(QStringLiteral("Board15RGB"), 108);
    keyboardPage& page = loaded.page;
    QVERIFY(!page.hasSideLights());
    page.setSideLightVisible(true);
    QVERIFY(page.getSideLightButtons().isEmpty());
    QVERIFY(page.findChildren<sideLightButtonCustom*>().isEmpty());
}

// Entering key 52 shows exactly one 200×90 tip, holding the bare caption. Leaving hides the tip at
// once, and the tip is deleted only later, so QTRY_VERIFY polls the QPointer until it is null.
void tst_keyboardPage::tipShowsCaptionAndGoesAwayOnLeave()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    keyboardButCustom* apostrophe = keyOf(page, 52);

    hover(apostrophe, QEvent::Enter);
    const QList<ArrowWidget*> tips = visibleTips();
    QCOMPARE(tips.size(), 1);
    QPointer<ArrowWidget> tip = tips.first();
    QCOMPARE(tip->size(), QSize(200, 90));
    QCOMPARE(tip->findChild<keyboardKeyTool*>()->text(), QStringLiteral("' \""));
    // The arrow's tip (97, 90) touches the middle of the key's top edge.
    QCOMPARE(tip->pos() + QPoint(97, 90),
             apostrophe->mapToGlobal(QPoint(apostrophe->width() / 2, 0)));

    hover(apostrophe, QEvent::Leave);
    QVERIFY(visibleTips().isEmpty());
    QTRY_VERIFY(tip.isNull());
}

// closeKeyToolPopups hides the open tip and deletes it; a later Leave then finds nothing to close.
// Entering a second key without leaving the first replaces the tip and deletes the old one. A tip
// still open when the page is destroyed at the end of the block is already null right after, with
// no waiting.
void tst_keyboardPage::tipsAreDeletedWhenClosedOrWithThePage()
{
    QPointer<ArrowWidget> closedTip;
    QPointer<ArrowWidget> pageTip;
    {
        LoadedPage loaded(QStringLiteral("Board05RGB"));
        keyboardPage& page = loaded.page;
        hover(keyOf(page, 41), QEvent::Enter);
        QCOMPARE(visibleTips().size(), 1);
        closedTip = visibleTips().first();
        page.closeKeyToolPopups();
        QVERIFY(visibleTips().isEmpty());
        QTRY_VERIFY(closedTip.isNull());
        hover(keyOf(page, 41), QEvent::Leave); // no tip left: nothing happens

        // An enter without a leave in between leaves no tip behind.
        hover(keyOf(page, 4), QEvent::Enter);
        QPointer<ArrowWidget> first = visibleTips().first();
        hover(keyOf(page, 22), QEvent::Enter);
        QCOMPARE(visibleTips().size(), 1);
        QTRY_VERIFY(first.isNull());
        pageTip = visibleTips().first();
        QVERIFY(!pageTip.isNull());
    }
    QVERIFY(pageTip.isNull());
}

// In light mode hovering shows no tip, and the paired Leave finds nothing to remove.
void tst_keyboardPage::noTipInLightMode()
{
    LoadedPage loaded(QStringLiteral("Board05RGB"));
    keyboardPage& page = loaded.page;
    page.setLightMode(true);
    hover(keyOf(page, 41), QEvent::Enter);
    QVERIFY(visibleTips().isEmpty());
    hover(keyOf(page, 41), QEvent::Leave);
}

// On Board03RGB the Enter cell is 42×50 and masked, so childAt at (2, 40) from its origin finds
// something other than Enter, while points in its upper and lower parts find Enter. On Board05RGB
// Enter has no mask. Both pages stay alive until the function ends.
void tst_keyboardPage::isoEnterCornerTakesNoClicks()
{
    LoadedPage loaded(QStringLiteral("Board03RGB"));
    keyboardPage& page = loaded.page;
    keyboardButCustom* enter = keyOf(page, 40);
    QCOMPARE(enter->size(), QSize(42, 50));
    const QPoint origin = enter->pos();
    QCOMPARE(page.childAt(origin + QPoint(20, 10)), enter);  // upper part
    QCOMPARE(page.childAt(origin + QPoint(25, 40)), enter);  // lower part
    QVERIFY(page.childAt(origin + QPoint(2, 40)) != enter);  // cut-away corner

    // A rectangular Enter elsewhere.
    LoadedPage plain(QStringLiteral("Board05RGB"));
    keyboardButCustom* plainEnter = keyOf(plain.page, 40);
    QVERIFY(plainEnter->mask().isEmpty());
}

KB_TEST_MAIN(tst_keyboardPage)
#include "tst_keyboardPage.moc"
