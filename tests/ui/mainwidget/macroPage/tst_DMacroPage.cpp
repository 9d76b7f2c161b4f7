/*
 * Drives a DMacroPage over a macro file that MacroPageFixture writes, then checks both the file,
 * through macroNames, events and bytes, and the view, through entries, rows, rowSummary and
 * totalTime. Each test writes the file before calling open(), so the page reads what was written;
 * writing again after open changes the file under a page already showing it. Dialog answers come
 * from f.answer and toasts are checked with toastShows. A summary reads name, direction, delay,
 * and keyPressItems gives a down with delay 10 and an up with delay 20, so one press totals 30 MS.
 */
#include "support/HostileText.h"
#include "support/MacroPageFixture.h"
#include "support/TestMain.h"
#include "support/ToastProbe.h"
#include "ui/common/ArrowWidget.h"
#include "ui/common/macroMenuToolWidget.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>

using kbtest::keyPressItems;
using kbtest::macroElement;
using kbtest::macroFile;
using kbtest::macroItem;
using kbtest::MacroPageFixture;

namespace {

// One entry per emission of sigMacroListHaveChanged: the macro index, then its name.
typedef QList<QStringList> Announcements;

// Two presses, A then B, in the macro with index 1.
QByteArray twoPresses()
{
    // Macro1 holds A down 10, A up 20, B down 10, B up 20, which totals 60 MS.
    return macroFile(macroElement("1", "Macro1", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A")
                                                      + keyPressItems("bbbbbbbbbbbbbbbb", 5, "B")));
}

Announcements announcements(const QSignalSpy& spy)
{
    // Turns each emission's first two arguments into strings, so a test can compare every emission
    // in one QCOMPARE.
    Announcements list;
    for (const QList<QVariant>& args : spy)
        list << QStringList{args.at(0).toString(), args.at(1).toString()};
    return list;
}

// Chooses an entry's menu item the way a user does: operation button, then
// a release over the item's label.
void chooseMenuItem(DMacroListItem* entry, const char* label)
{
    // A click on the operation button opens the entry's menu.
    QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("pushButton_MacroOperate")),
                      Qt::LeftButton);
    const QList<macroMenuToolWidget*> menus = entry->findChildren<macroMenuToolWidget*>();
    QVERIFY(!menus.isEmpty());
    // menus.last() is the newest menu under the entry; a release over the label, with no press,
    // picks the item.
    QTest::mouseRelease(menus.last()->findChild<QLabel*>(QLatin1String(label)), Qt::LeftButton);
}

void rename(DMacroListItem* entry, const QString& name)
{
    // A double click on the entry opens its name editor, and Save writes the edited text.
    QTest::mouseDClick(entry, Qt::LeftButton);
    entry->findChild<QLineEdit*>(QStringLiteral("lineEdit_MacroName"))->setText(name);
    entry->findChild<QPushButton*>(QStringLiteral("pushButton_Save"))->click();
}

} // namespace

class TestDMacroPage : public QObject
{
    Q_OBJECT
private slots:
    void listIsInIndexOrderAndShowsFirstMacro()
    {
        // The file lists macros 3, 10, 1; the list sorts them by number, so 10 comes after 3, and
        // the view opens on the first entry, macro 1.
        MacroPageFixture f;
        f.write(macroFile(macroElement("3", "Three", keyPressItems("cccccccccccccccc", 6, "C"))
                          + macroElement("10", "Ten")
                          + macroElement("1", "One", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A"))));
        f.open();
        QCOMPARE(f.entryNames(), QStringList({"1:One", "3:Three", "10:Ten"}));
        QCOMPARE(f.rowSummary(), QStringList({"A down 10", "A up 20"}));
        // 30 MS is 10 + 20 from A's press.
        QCOMPARE(f.totalTime(), QStringLiteral("30 MS"));
        QVERIFY(!f.showsEmptyPage());

        QTest::mouseClick(f.entries().at(1), Qt::LeftButton);
        QCOMPARE(f.rowSummary(), QStringList({"C down 10", "C up 20"}));
        QTest::mouseClick(f.entries().at(2), Qt::LeftButton);
        // Macro 10 has no events: no rows, the empty page, and a total of 0 MS.
        QVERIFY(f.rows().isEmpty());
        QVERIFY(f.showsEmptyPage());
        QCOMPARE(f.totalTime(), QStringLiteral("0 MS"));
    }

    void fileWithoutMacrosShowsEmptyPage()
    {
        MacroPageFixture f;
        f.write(macroFile(QByteArray()));
        f.open();
        QVERIFY(f.entries().isEmpty());
        QVERIFY(f.showsEmptyPage());
        // Nothing to clear: the file stays as it was.
        const QByteArray before = f.bytes();
        f.click("pushButton_ClearMacroLst");
        // With no macro to clear there is only a warning, and the bytes compare equal afterwards.
        QVERIFY(f.toastShows(QStringLiteral("Please select a macro first")));
        QCOMPARE(f.bytes(), before);
    }

    void macroWithManyEventsShowsThemAll()
    {
        QByteArray items;
        // 1000000000000000 + i has 16 digits, the same length as the other marks, and differs for
        // each press.
        for (int i = 0; i < 30; ++i)
            items += keyPressItems(QByteArray::number(1000000000000000LL + i).constData(), 4, "A");
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Long", items)));
        f.open();
        // 30 presses give 60 rows and 30 × 30 = 900 MS.
        QCOMPARE(f.rows().size(), 60);
        QCOMPARE(f.totalTime(), QStringLiteral("900 MS"));
    }

    void addTakesFirstFreeIndex_data()
    {
        QTest::addColumn<QByteArray>("macros");
        QTest::addColumn<QStringList>("expected");
        // Add takes the lowest index not in the file, names the macro Macro plus that index and
        // keeps the list sorted: with 5, 1, 2 present the new one is 3, with 1, 2, 3 present it is
        // 4.
        QTest::newRow("empty") << QByteArray() << QStringList({"1:Macro1"});
        QTest::newRow("gap at start") << macroElement("2", "B") + macroElement("3", "C")
                                      << QStringList({"1:Macro1", "2:B", "3:C"});
        QTest::newRow("gap inside") << macroElement("5", "E") + macroElement("1", "A") + macroElement("2", "B")
                                    << QStringList({"1:A", "2:B", "3:Macro3", "5:E"});
        QTest::newRow("no gap") << macroElement("1", "A") + macroElement("2", "B") + macroElement("3", "C")
                                << QStringList({"1:A", "2:B", "3:C", "4:Macro4"});
    }
    void addTakesFirstFreeIndex()
    {
        QFETCH(QByteArray, macros);
        QFETCH(QStringList, expected);
        MacroPageFixture f;
        f.write(macroFile(macros));
        f.open();
        // Adding a macro leaves sigMacroListHaveChanged silent, as deleting a macro and importing
        // one do in the tests below.
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);
        f.click("pushButton_Add");
        QCOMPARE(f.macroNames(), expected);
        QCOMPARE(f.entryNames(), expected);
        QVERIFY(f.toastShows(QStringLiteral("Add macro successful")));
        QCOMPARE(changed.count(), 0);
    }

    void renameWritesTheNewName()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "One") + macroElement("2", "Two")));
        f.open();
        // Text with non-ASCII letters goes into the file and onto the label unchanged.
        rename(f.entries().at(1), QStringLiteral("Zweiter Lauf ä"));
        QCOMPARE(f.macroNames(), QStringList({"1:One", "2:Zweiter Lauf ä"}));
        QCOMPARE(f.entries().at(1)->findChild<QLabel*>(QStringLiteral("label_MacroName"))->text(),
                 QStringLiteral("Zweiter Lauf ä"));
        QVERIFY(f.toastShows(QStringLiteral("Modify macro name successful")));

        const QByteArray before = f.bytes();
        // An empty name is refused and the file stays byte for byte as it was.
        rename(f.entries().at(0), QString());
        QVERIFY(f.toastShows(QStringLiteral("Macro name can't be empty")));
        QCOMPARE(f.bytes(), before);
    }

    void renamedMacroKeepsItsNameWhenCleared()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        rename(f.entries().at(0), QStringLiteral("Renamed"));
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);
        f.click("pushButton_ClearMacroLst");
        QCOMPARE(f.macroNames(), QStringList({"1:Renamed"}));
        // Clearing announces the macro under its new name, so the rename reached the page's own
        // state and not only the label.
        QCOMPARE(announcements(changed), Announcements({{"1", "Renamed"}}));
    }

    // The toast is placed once the view shows the macro that follows, so it
    // does not lie on that macro's "Record is empty".
    void deleteToastLeavesTheNextMacrosViewReadable()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "One") + macroElement("2", "Two", keyPressItems("bbbbbbbbbbbbbbbb", 5, "B"))));
        f.open();
        // Macro Two is put on view first, so deleting it moves the view to One, which has no
        // events and shows the empty page.
        QTest::mouseClick(f.entries().at(1), Qt::LeftButton);
        QVERIFY(!f.showsEmptyPage());
        chooseMenuItem(f.entries().at(1), "label_Delete");
        QTRY_COMPARE(f.entryNames(), QStringList({"1:One"}));
        QVERIFY(f.showsEmptyPage());
        // label_14 is the empty page's text; the toast's place in the window must not overlap it.
        auto* empty = f.child<QLabel>("label_14");
        QVERIFY(empty->isVisible());
        CbNotice* toast = kbtest::shownToast(f.page.get(), QStringLiteral("Delete macro successful"));
        QVERIFY(toast);
        QVERIFY(!kbtest::rectInWindow(toast).intersects(kbtest::rectInWindow(empty)));
    }

    void deleteSelectedMacroShowsFirstRemaining()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "One", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A"))
                          + macroElement("2", "Two", keyPressItems("bbbbbbbbbbbbbbbb", 5, "B"))
                          + macroElement("3", "Three", keyPressItems("cccccccccccccccc", 6, "C"))));
        f.open();
        // Macro Two is on view when it is deleted, so the view moves to the first remaining macro,
        // One.
        QTest::mouseClick(f.entries().at(1), Qt::LeftButton);
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);

        chooseMenuItem(f.entries().at(1), "label_Delete");
        QCOMPARE(f.macroNames(), QStringList({"1:One", "3:Three"}));
        // The file is checked at once, the list with QTRY, since the entries are rebuilt after the
        // file changes.
        QTRY_COMPARE(f.entryNames(), QStringList({"1:One", "3:Three"}));
        QCOMPARE(f.rowSummary(), QStringList({"A down 10", "A up 20"}));
        QVERIFY(f.toastShows(QStringLiteral("Delete macro successful")));

        // Another macro than the one on view: the view stays.
        chooseMenuItem(f.entries().at(1), "label_Delete");
        QCOMPARE(f.macroNames(), QStringList({"1:One"}));
        QCOMPARE(f.rowSummary(), QStringList({"A down 10", "A up 20"}));
        // Neither macro deletion announced a change.
        QCOMPARE(changed.count(), 0);
    }

    void deletingLastMacroLeavesNothingToEdit()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        // A row is chosen before the delete, so the test also sees the selection go away with its
        // macro.
        f.clickRow(0);
        chooseMenuItem(f.entries().at(0), "label_Delete");
        QCOMPARE(f.macroNames(), QStringList());
        QVERIFY(f.rows().isEmpty());
        QVERIFY(f.showsEmptyPage());

        const QByteArray before = f.bytes();
        f.click("radioButton_Mouse");
        // With no macro left, insert is refused, clear writes nothing, and toggling record does
        // not start recording.
        f.click("pushButton_InsertMacro");
        QVERIFY(f.toastShows(QStringLiteral("Please select a specific location first")));
        f.click("pushButton_ClearMacroLst");
        QCOMPARE(f.bytes(), before);
        f.page->toggleRecord();
        QVERIFY(!f.page->isRecording());
    }

    void insertMouseClickAfterAndBefore()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);
        // Insert with no row chosen only warns.
        f.click("pushButton_InsertMacro");
        QVERIFY(f.toastShows(QStringLiteral("Please select a specific location first")));

        f.clickRow(0);
        f.click("radioButton_Mouse");
        f.click("radioButton_MouseRight");
        // Inserting after the chosen A down puts the right click's down and up between A down and
        // A up, each with delay 0.
        f.click("pushButton_InsertMacro");
        QVERIFY(f.toastShows(QStringLiteral("Insert successful")));
        const QStringList afterFirst = {"A down 10", "Right Click Down down 0", "Right Click Up up 0",
                                        "A up 20", "B down 10", "B up 20"};
        QCOMPARE(kbtest::eventSummary(f.events("1")), afterFirst);
        QCOMPARE(f.rowSummary(), afterFirst);

        // The position moved on by one: the next press lands inside the first.
        f.click("radioButton_MouseCenter");
        // From the inserted Right Click Down at row 1, the centre click's pair goes in at rows 2
        // and 3.
        f.click("pushButton_InsertMacro");
        QCOMPARE(kbtest::eventSummary(f.events("1")),
                 QStringList({"A down 10", "Right Click Down down 0", "Center Click Down down 0",
                              "Center Click Up up 0", "Right Click Up up 0", "A up 20", "B down 10",
                              "B up 20"}));

        // Before the last row.
        f.clickRow(7);
        // Row 7 of the 8 is B up; inserting before it puts the left click between B down and B up.
        f.click("radioButton_InsertBefore");
        f.click("radioButton_MouseLeft");
        f.click("pushButton_InsertMacro");
        const QList<MacroEventRecord> events = f.events("1");
        // mid(6) skips the six rows before B down.
        QCOMPARE(kbtest::eventSummary(events).mid(6),
                 QStringList({"B down 10", "Left Click Down down 0", "Left Click Up up 0", "B up 20"}));
        QCOMPARE(QByteArray(events.at(7).keyCode), QByteArray("513"));
        QCOMPARE(QByteArray(events.at(8).keyCode), QByteArray("514"));
        // The down and up of one inserted click share one 16-character mark, which pairs them.
        QCOMPARE(QByteArray(events.at(7).mark), QByteArray(events.at(8).mark));
        QCOMPARE(QByteArray(events.at(7).mark).size(), 16);
        QCOMPARE(f.rowSummary(), kbtest::eventSummary(events));
        // Each of the three inserts announces macro 1 once.
        QCOMPARE(announcements(changed), Announcements({{"1", "Macro1"}, {"1", "Macro1"}, {"1", "Macro1"}}));
    }

    void insertStopsAtFortyRows()
    {
        QByteArray items;
        // 20 presses give 40 rows, the cap: the mouse insert is refused and the file left
        // unchanged.
        for (int i = 0; i < 20; ++i)
            items += keyPressItems(QByteArray::number(1000000000000000LL + i).constData(), 4, "A");
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Full", items)));
        f.open();
        f.clickRow(0);
        f.click("radioButton_Mouse");
        const QByteArray before = f.bytes();
        f.click("pushButton_InsertMacro");
        QVERIFY(f.toastShows(QStringLiteral("The record of events has reached the limit")));
        QCOMPARE(f.bytes(), before);
    }

    void keyInsertWantsACapturedKey()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        f.clickRow(0);
        const QByteArray before = f.bytes();
        // Key mode is the default and no key has been captured, so the insert is refused.
        f.click("pushButton_InsertMacro");
        QVERIFY(f.toastShows(QStringLiteral("Please enter a key")));
        QCOMPARE(f.bytes(), before);
    }

    void modifyChangesEventAndItsPartner()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);

        // The up event of A becomes a left click with a delay of 250.
        f.clickRow(1);
        // Choosing row 1, A up, loads its key and delay into the edit fields.
        QCOMPARE(f.child<QLineEdit>("lineEdit_PressKey")->text(), QStringLiteral("A"));
        QCOMPARE(f.child<QLineEdit>("lineEdit_DelayNum")->text(), QStringLiteral("20"));
        f.click("radioButton_MouseEvent");
        // The x is not taken by the delay field and the 5 is appended, so 20 becomes 205.
        QTest::keyClicks(f.child<QLineEdit>("lineEdit_DelayNum"), QStringLiteral("x5"));
        QCOMPARE(f.child<QLineEdit>("lineEdit_DelayNum")->text(), QStringLiteral("205"));
        // Turning the up event into a mouse event turns its partner A down, found by the shared
        // mark, into the left click's down as well; the partner keeps its delay of 10.
        f.click("pushButton_ModifyMacro");
        QVERIFY(f.toastShows(QStringLiteral("Modify successful")));

        const QList<MacroEventRecord> events = f.events("1");
        QCOMPARE(kbtest::eventSummary(events),
                 QStringList({"Left Click Down down 10", "Left Click Up up 205", "B down 10", "B up 20"}));
        QCOMPARE(QByteArray(events.at(0).type), QByteArray("mouse"));
        QCOMPARE(QByteArray(events.at(0).keyCode), QByteArray("513"));
        QCOMPARE(QByteArray(events.at(1).keyCode), QByteArray("514"));
        QCOMPARE(QByteArray(events.at(0).mark), QByteArray("aaaaaaaaaaaaaaaa"));
        QCOMPARE(f.rowSummary(), kbtest::eventSummary(events));
        // 10 + 205 + 10 + 20 = 245 MS.
        QCOMPARE(f.totalTime(), QStringLiteral("245 MS"));

        // An emptied delay field gives 0; the key stays the row's own.
        f.clickRow(2);
        // Row 2 is B down; with its delay field emptied the summary shows a blank delay, the total
        // counts it as 0, and the key code stays 5.
        f.child<QLineEdit>("lineEdit_DelayNum")->clear();
        f.click("pushButton_ModifyMacro");
        QCOMPARE(kbtest::eventSummary(f.events("1")).at(2), QStringLiteral("B down "));
        QCOMPARE(QByteArray(f.events("1").at(2).keyCode), QByteArray("5"));
        // 10 + 205 + 0 + 20 = 235 MS.
        QCOMPARE(f.totalTime(), QStringLiteral("235 MS"));
        QCOMPARE(announcements(changed), Announcements({{"1", "Macro1"}, {"1", "Macro1"}}));
    }

    void modifyRefusesWithoutSelectionOrKey()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        const QByteArray before = f.bytes();
        // No row chosen, then a row with its key field emptied: both are refused and the file is
        // unchanged.
        f.click("pushButton_ModifyMacro");
        QVERIFY(f.toastShows(QStringLiteral("Please select a specific location first")));
        f.clickRow(0);
        f.child<QLineEdit>("lineEdit_PressKey")->clear();
        f.click("pushButton_ModifyMacro");
        QVERIFY(f.toastShows(QStringLiteral("Please enter a key")));
        QCOMPARE(f.bytes(), before);
    }

    void deleteRemovesBothEventsOfThePress()
    {
        MacroPageFixture f;
        // B's press is split around A's.
        f.write(macroFile(macroElement(
            "1", "Macro1",
            macroItem("bbbbbbbbbbbbbbbb", 5, "key", 5, "B", "down")
                + keyPressItems("aaaaaaaaaaaaaaaa", 4, "A")
                + macroItem("bbbbbbbbbbbbbbbb", 7, "key", 5, "B", "up"))));
        f.open();
        // 5 + 10 + 20 + 7 = 42 MS.
        QCOMPARE(f.totalTime(), QStringLiteral("42 MS"));
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);
        // Row 3 is B up; its delete button removes B down at row 0 as well, leaving 10 + 20 = 30
        // MS.
        f.rows().at(3)->findChild<QPushButton*>(QStringLiteral("pushButton_Delete"))->click();
        QCOMPARE(kbtest::eventSummary(f.events("1")), QStringList({"A down 10", "A up 20"}));
        QTRY_COMPARE(f.rowSummary(), QStringList({"A down 10", "A up 20"}));
        QCOMPARE(f.totalTime(), QStringLiteral("30 MS"));
        QCOMPARE(announcements(changed), Announcements({{"1", "Macro1"}}));
    }

    void deletingTheSelectedPressEndsTheSelection()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        f.clickRow(2);
        // Deleting the chosen row ends the selection, so the later modify and move are refused and
        // write nothing.
        f.rows().at(2)->findChild<QPushButton*>(QStringLiteral("pushButton_Delete"))->click();
        const QByteArray before = f.bytes();
        f.click("pushButton_ModifyMacro");
        f.click("pushButton_MoveUp");
        QVERIFY(f.toastShows(QStringLiteral("Please select a specific location first")));
        QCOMPARE(f.bytes(), before);
    }

    void moveKeepsPressesTogether()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);
        // B down moves up past A up, then past A down; a further move at the top changes nothing.
        f.clickRow(2); // B down
        f.click("pushButton_MoveUp");
        const QStringList once = {"A down 10", "B down 10", "A up 20", "B up 20"};
        QCOMPARE(kbtest::eventSummary(f.events("1")), once);
        QCOMPARE(f.rowSummary(), once);
        f.click("pushButton_MoveUp");
        const QStringList twice = {"B down 10", "A down 10", "A up 20", "B up 20"};
        QCOMPARE(kbtest::eventSummary(f.events("1")), twice);
        QCOMPARE(f.rowSummary(), twice);
        // At the top nothing moves.
        f.click("pushButton_MoveUp");
        QCOMPARE(f.rowSummary(), twice);
        f.click("pushButton_MoveDown");
        QCOMPARE(kbtest::eventSummary(f.events("1")), once);
        // Three announcements: two moves up and one down; the move at the top announced nothing.
        QCOMPARE(announcements(changed).size(), 3);

        // A down never passes A up, nor the other way round.
        f.clickRow(0); // A down
        // A down can move below B down but not below its own A up.
        f.click("pushButton_MoveDown");
        QCOMPARE(f.rowSummary(), QStringList({"B down 10", "A down 10", "A up 20", "B up 20"}));
        f.click("pushButton_MoveDown");
        QCOMPARE(f.rowSummary(), QStringList({"B down 10", "A down 10", "A up 20", "B up 20"}));
        f.clickRow(2); // A up
        // A up cannot rise above A down, and B up, the last row, cannot go lower.
        f.click("pushButton_MoveUp");
        QCOMPARE(kbtest::eventSummary(f.events("1")),
                 QStringList({"B down 10", "A down 10", "A up 20", "B up 20"}));
        f.clickRow(3); // B up, the last row
        f.click("pushButton_MoveDown");
        QCOMPARE(kbtest::eventSummary(f.events("1")),
                 QStringList({"B down 10", "A down 10", "A up 20", "B up 20"}));
    }

    void clearKeepsTheMacro()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "One", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A"))
                          + macroElement("2", "Two", keyPressItems("bbbbbbbbbbbbbbbb", 5, "B"))));
        f.open();
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);
        // Clear empties only the macro on view, macro 1, leaving both entries and macro 2's
        // events.
        f.click("pushButton_ClearMacroLst");
        QVERIFY(f.toastShows(QStringLiteral("Clear record macro successful")));
        QCOMPARE(f.macroNames(), QStringList({"1:One", "2:Two"}));
        QVERIFY(f.events("1").isEmpty());
        QCOMPARE(kbtest::eventSummary(f.events("2")), QStringList({"B down 10", "B up 20"}));
        QVERIFY(f.showsEmptyPage());
        QCOMPARE(f.totalTime(), QStringLiteral("0 MS"));
        // QTRY lets the rows disappear after the file and totals have been updated.
        QTRY_VERIFY(f.rows().isEmpty());
        QCOMPARE(announcements(changed), Announcements({{"1", "One"}}));
    }

    void exportThenImportGivesTheSameEvents()
    {
        MacroPageFixture f;
        // Macro 3 ends with a lone Right Click Down with delay 0 and no matching up, and the
        // export keeps it.
        f.write(macroFile(macroElement("1", "One") + macroElement("2", "Two")
                          + macroElement("3", "Macro3", keyPressItems("cccccccccccccccc", 6, "C")
                                                            + macroItem("dddddddddddddddd", 0, "mouse", 516, "Right Click Down", "down"))
                          + macroElement("7", "Seven")));
        f.open();
        QTemporaryDir out;
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);

        // f.answer is what the next dialog returns, here the folder to save into.
        f.answer = out.path();
        chooseMenuItem(f.entries().at(2), "label_Export");
        QVERIFY(f.toastShows(QStringLiteral("Export macro successful")));
        // The export file is named after the macro, Macro3.xml, and holds that macro alone under
        // index 3.
        const QString exported = out.path() + QStringLiteral("/Macro3.xml");
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList({"Macro3.xml"}));
        QList<IndexNamePair> pairs;
        f.store.SelectAllNodes(exported.toUtf8().constData(), &pairs);
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs.first().index, QStringLiteral("3"));
        QCOMPARE(pairs.first().name, QStringLiteral("Macro3"));
        QList<MacroEventRecord> exportedEvents;
        f.store.SelectAll(exported.toUtf8().constData(), "3", &exportedEvents);
        QCOMPARE(kbtest::eventSummary(exportedEvents),
                 QStringList({"C down 10", "C up 20", "Right Click Down down 0"}));

        f.answer = exported;
        // Import adds the file's macro as index 8, one past the highest present, 7, not the free 4
        // that Add takes; events and marks are copied unchanged.
        f.click("pushButton_Import");
        QVERIFY(f.toastShows(QStringLiteral("Import macro successful")));
        QCOMPARE(f.macroNames(), QStringList({"1:One", "2:Two", "3:Macro3", "7:Seven", "8:Macro3"}));
        QCOMPARE(kbtest::eventSummary(f.events("8")), kbtest::eventSummary(exportedEvents));
        QCOMPARE(QByteArray(f.events("8").at(0).mark), QByteArray("cccccccccccccccc"));
        QCOMPARE(f.entryNames().last(), QStringLiteral("8:Macro3"));
        QCOMPARE(changed.count(), 0);
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        // f.asked holds one entry per dialog, its title, start folder and filter joined by '|';
        // both dialogs open on the desktop folder.
        QCOMPARE(f.asked, QStringList({"Save directory|" + desktop,
                                       "Open macro file|" + desktop + "|Macro files(*.xml)"}));
    }

    void importIntoEmptyFileAndNameUpToFirstDot()
    {
        QTemporaryDir in;
        // The new macro's name is the file name cut at the first dot: My macro.old.xml gives My
        // macro.
        const QString source = in.path() + QStringLiteral("/My macro.old.xml");
        QVERIFY(kbtest::writeBytes(source, macroFile(macroElement("4", "x", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A"))
                                                    + macroElement("9", "y", keyPressItems("bbbbbbbbbbbbbbbb", 5, "B")))));
        MacroPageFixture f;
        // Into a file with no macros, the imported macro gets index 1.
        f.write(macroFile(QByteArray()));
        f.open();
        f.answer = source;
        f.click("pushButton_Import");
        QCOMPARE(f.macroNames(), QStringList({"1:My macro"}));
        // Of the source's two macros, indexes 4 and 9, the events taken are those of 9.
        QCOMPARE(kbtest::eventSummary(f.events("1")), QStringList({"B down 10", "B up 20"}));
        QCOMPARE(f.rowSummary(), QStringList({"B down 10", "B up 20"}));
    }

    // Exported by a program that writes names and key labels as single
    // Latin-1 bytes: the macro is taken, and the macro file stays UTF-8.
    void importOfALatin1ExportTakesTheMacro()
    {
        QTemporaryDir in;
        const QString source = in.path() + QStringLiteral("/Café.xml");
        // \xE9 and \xA3 are single Latin-1 bytes for é and £, and neither is valid UTF-8 on its
        // own.
        QVERIFY(kbtest::writeBytes(
            source, macroFile(macroElement("3", "Caf\xE9", keyPressItems("aaaaaaaaaaaaaaaa", 52, "\xA3")))));
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        f.answer = source;
        f.click("pushButton_Import");
        QVERIFY(f.toastShows(QStringLiteral("Import macro successful")));
        QCOMPARE(f.macroNames(), QStringList({"1:Macro1", "2:Café"}));
        QCOMPARE(kbtest::eventSummary(f.events("2")), QStringList({"£ down 10", "£ up 20"}));
        const QByteArray saved = f.bytes();
        // £ is written as its two UTF-8 bytes, C2 A3.
        QVERIFY(saved.contains("codeName=\"\xC2\xA3\""));
        // A UTF-8 round trip gives back the same bytes only if the whole file is valid UTF-8.
        QCOMPARE(QString::fromUtf8(saved).toUtf8(), saved);
    }

    void importOfAFileWithoutMacroAddsNothing()
    {
        QTemporaryDir in;
        const QString notXml = in.path() + QStringLiteral("/notes.xml");
        QVERIFY(kbtest::writeBytes(notXml, "just some text"));
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        const QByteArray before = f.bytes();
        f.answer = notXml;
        f.click("pushButton_Import");
        QVERIFY(f.toastShows(QStringLiteral("Import macro failed")));
        QCOMPARE(f.bytes(), before);

        // A cancelled dialog says nothing and changes nothing.
        f.answer = QString();
        // An empty answer is a cancelled dialog: no toast is checked and the file stays as it was.
        f.click("pushButton_Import");
        QCOMPARE(f.bytes(), before);
    }

    void cancelledExportWritesNothing()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        f.answer = QString();
        chooseMenuItem(f.entries().at(0), "label_Export");
        QVERIFY(f.toastShows(QStringLiteral("Please select save directory first")));
        // The fixture folder still holds the macro file alone.
        QCOMPARE(QDir(f.folder()).entryList(QDir::Files), QStringList({"velmarMacro.xml"}));
    }

    void exportNameNeverLeavesTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        // Slashes in the name become underscores, so the file lands in the chosen folder:
        // ../../escape gives .._.._escape.xml.
        QTest::newRow("parent folders") << QStringLiteral("../../escape") << QStringLiteral(".._.._escape.xml");
        QTest::newRow("absolute") << QStringLiteral("/tmp/abs") << QStringLiteral("_tmp_abs.xml");
        // Two dots plus .xml give ...xml, an ordinary file name inside the folder.
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("...xml");
        // Qt takes a path starting with ':' for a built-in resource.
        QTest::newRow("colon first") << QStringLiteral(":Macro") << QStringLiteral(":Macro.xml");
        // The leading colon is kept and the slashes replaced, so :/images/x gives :_images_x.xml.
        QTest::newRow("colon slash") << QStringLiteral(":/images/x") << QStringLiteral(":_images_x.xml");
    }
    void exportNameNeverLeavesTheFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        rename(f.entries().at(0), name);
        QTemporaryDir root;
        const QString folder = root.path() + QStringLiteral("/a/b");
        QVERIFY(QDir().mkpath(folder));
        f.answer = folder;
        chooseMenuItem(f.entries().at(0), "label_Export");
        QVERIFY(f.toastShows(QStringLiteral("Export macro successful")));
        // QDir::Hidden lists names that begin with a dot too, such as ...xml.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({fileName}));
        // root holds only a and a holds only b, so nothing was written above the chosen folder.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"a"}));
        QCOMPARE(QDir(root.path() + "/a").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"b"}));
        // Only the absolute row is checked for a /tmp/abs.xml file; every other row passes this
        // line.
        QVERIFY(!QFile::exists(QStringLiteral("/tmp/abs.xml")) || name != QStringLiteral("/tmp/abs"));
    }

    void exportNeverReplacesTheMacroFile()
    {
        MacroPageFixture f;
        // Exported into the fixture folder, a macro named velmarMacro would take the macro file's
        // own name; the export is refused and the file unchanged.
        f.write(macroFile(macroElement("1", "velmarMacro", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A"))
                          + macroElement("2", "Two")));
        f.open();
        const QByteArray before = f.bytes();
        f.answer = f.folder();
        chooseMenuItem(f.entries().at(0), "label_Export");
        QVERIFY(f.toastShows(QStringLiteral("Export macro failed")));
        QCOMPARE(f.bytes(), before);
    }

    void exportThatCannotBeWrittenSaysSo()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        QTemporaryDir out;
        // A folder where the file should go: nothing can be written there.
        QVERIFY(QDir().mkpath(out.path() + QStringLiteral("/Macro1.xml")));
        f.answer = out.path();
        chooseMenuItem(f.entries().at(0), "label_Export");
        QVERIFY(f.toastShows(QStringLiteral("Export macro failed")));
        // The folder standing in the way is left in place.
        QVERIFY(QFileInfo(out.path() + QStringLiteral("/Macro1.xml")).isDir());
    }

    void retranslateRestoresDefaults()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        f.child<QLineEdit>("lineEdit_DefaultDelayNum")->setText(QStringLiteral("7"));
        f.child<QLineEdit>("lineEdit_EnterDelayNum")->setText(QStringLiteral("12"));
        f.click("radioButton_InsertBefore");
        // retranslate puts the default delay back to 100, empties the entered delay, checks insert
        // after and rebuilds the rows.
        f.page->retranslate();
        QCOMPARE(f.child<QLineEdit>("lineEdit_DefaultDelayNum")->text(), QStringLiteral("100"));
        QVERIFY(f.child<QLineEdit>("lineEdit_EnterDelayNum")->text().isEmpty());
        QVERIFY(f.child<QRadioButton>("radioButton_InsertAfter")->isChecked());
        QTRY_COMPARE(f.rowSummary(), QStringList({"A down 10", "A up 20", "B down 10", "B up 20"}));
        QCOMPARE(f.child<QPushButton>("pushButton_Add")->toolTip(), QStringLiteral("Add"));
    }

    void listEntryReportsPressesOutsideItsControls()
    {
        // An entry with no parent and no macro info yet.
        DMacroListItem entry(nullptr);
        entry.resize(300, 45);
        entry.show();
        QSignalSpy clicked(&entry, &DMacroListItem::sigMacroItemMouseClicked);
        QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("label_MacroName"))->text(), QStringLiteral("Macro01"));
        QTest::mousePress(&entry, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        // Before setMacroInfo the press carries id -1 and an empty name, and a right press is
        // reported too.
        QCOMPARE(clicked.first(), (QList<QVariant>{"-1", ""}));
        // A press on the operation button is not reported.
        QTest::mousePress(entry.findChild<QPushButton*>(QStringLiteral("pushButton_MacroOperate")), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        // A double click (a click, then the double-click event) reports its
        // first press only, then opens renaming.
        entry.setMacroInfo(QStringLiteral("4"), QStringLiteral("Four"));
        QTest::mouseClick(&entry, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseDClick(&entry, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The click and double click add one report, not two, giving 2 in all.
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(entry.findChild<QLineEdit*>(QStringLiteral("lineEdit_MacroName"))->text(), QStringLiteral("Four"));
        QVERIFY(entry.findChild<QLineEdit*>(QStringLiteral("lineEdit_MacroName"))->isVisible());
    }

    void eventRowShowsMouseButtonName()
    {
        // The string is the row's mark.
        DCatchKeyAndMouseItem row(QStringLiteral("0123456789abcdef"), nullptr);
        QSignalSpy clicked(&row, &DCatchKeyAndMouseItem::sigKeyOrMouseEventClick);
        // Arguments go delay, type, code, name, direction, as the emitted list at the end shows.
        row.setEventInfo(0, QStringLiteral("mouse"), 517, QStringLiteral("Right Click Up"), QStringLiteral("up"));
        QCOMPARE(row.findChild<QLabel*>(QStringLiteral("label_CatchEventExplain"))->text(), QStringLiteral("Right Click"));
        QCOMPARE(row.findChild<QLabel*>(QStringLiteral("label_DelayTime"))->text(), QStringLiteral("0 MS"));
        // The shown text follows the code, not the name: code 1 with name Center Left shows Left
        // Click, and code -1 shows nothing.
        row.setEventInfo(3, QStringLiteral("mouse"), 1, QStringLiteral("Center Left"), QStringLiteral("down"));
        QCOMPARE(row.findChild<QLabel*>(QStringLiteral("label_CatchEventExplain"))->text(), QStringLiteral("Left Click"));
        row.setEventInfo(3, QStringLiteral("mouse"), -1, QStringLiteral("Wheel"), QStringLiteral("down"));
        QVERIFY(row.findChild<QLabel*>(QStringLiteral("label_CatchEventExplain"))->text().isEmpty());
        QTest::mouseClick(&row, Qt::RightButton);
        QCOMPARE(clicked.count(), 1);
        // A click with any button reports the last info set, every field as a string.
        QCOMPARE(clicked.first(), (QList<QVariant>{"3", "mouse", "-1", "Wheel", "down"}));
    }

    void namesFromTheFileArePlainText()
    {
        kbtest::HostileText hostile;
        QVERIFY(hostile.isValid());
        // Escaped so the text is well-formed inside the file's attributes; the page then shows the
        // unescaped text.
        const QByteArray name = hostile.text().toHtmlEscaped().toUtf8();
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", name.constData(),
                                       macroItem("aaaaaaaaaaaaaaaa", 10, "key", 4, name.constData(), "down"))));
        f.open();
        QCOMPARE(f.entries().size(), 1);
        QVERIFY(kbtest::showsPlainly(f.entries().first()->findChild<QLabel*>("label_MacroName"),
                                     hostile.text()));
        QCOMPARE(f.rows().size(), 1);
        QVERIFY(kbtest::showsPlainly(f.rows().first()->findChild<QLabel*>("label_CatchEventExplain"),
                                     hostile.text()));
        // The mark label is plain text as well.
        QCOMPARE(f.rows().first()->findChild<QLabel*>("label_MarkNum")->textFormat(), Qt::PlainText);
        // Paints the whole page once with these names in place.
        f.page->grab();
    }

    void unreadableMacroFileTakesNoNewMacro_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("not a macro file");
        // The empty row writes zero bytes; every row leaves a macro file the page cannot read.
        QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\" ?>\n<Parameters><macro index=\"1\"");
        QTest::newRow("empty") << QByteArray();
    }
    void unreadableMacroFileTakesNoNewMacro()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir in;
        const QString source = in.path() + QStringLiteral("/Imported.xml");
        QVERIFY(kbtest::writeBytes(source, macroFile(macroElement("4", "x", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A")))));
        MacroPageFixture f;
        f.write(content);
        f.open();

        f.click("pushButton_Add");
        QVERIFY(f.toastShows(QStringLiteral("Add macro failed")));
        // Add fails and the bytes stay exactly as written, with no entry added.
        QCOMPARE(f.bytes(), content);
        QVERIFY(f.entries().isEmpty());

        f.answer = source;
        f.click("pushButton_Import");
        QVERIFY(f.toastShows(QStringLiteral("Import macro failed")));
        QCOMPARE(f.bytes(), content);
        QVERIFY(f.entries().isEmpty());
    }

    void editsTheFileRefusesAreNotShownAsDone()
    {
        // The file turns unreadable while the page shows a macro: Insert,
        // Clear, renaming and deleting change neither file nor view and say so.
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        const QByteArray broken("<Parameters><macro");
        // Overwritten after open, so the page still shows the 4 rows it read before.
        f.write(broken);

        f.clickRow(1);
        f.click("radioButton_Mouse");
        f.click("pushButton_InsertMacro");
        QVERIFY(f.toastShows(QStringLiteral("Operate failed")));
        // Each refused edit keeps the view as it was: 4 rows, the old name, one entry.
        QCOMPARE(f.rows().size(), 4);

        f.click("pushButton_ClearMacroLst");
        QVERIFY(f.toastShows(QStringLiteral("Operate failed")));
        QCOMPARE(f.rows().size(), 4);

        rename(f.entries().at(0), QStringLiteral("Other"));
        QVERIFY(f.toastShows(QStringLiteral("Operate failed")));
        QCOMPARE(f.entries().at(0)->getName(), QStringLiteral("Macro1"));

        chooseMenuItem(f.entries().at(0), "label_Delete");
        QVERIFY(f.toastShows(QStringLiteral("Operate failed")));
        QCOMPARE(f.entries().size(), 1);
        QCOMPARE(f.bytes(), broken);
    }

    void recordWithoutInputHooksSaysSo()
    {
        // No display to take the keyboard and mouse input from.
        const QByteArray display = qgetenv("DISPLAY");
        // With DISPLAY unset before the page is made, recording has no input source.
        qunsetenv("DISPLAY");
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        f.page->toggleRecord();
        // qgetenv gives a null array when the variable was unset, so DISPLAY is put back only if
        // it was there, and before the checks that may end the test.
        if (!display.isNull())
            qputenv("DISPLAY", display);
        QVERIFY(!f.page->isRecording());
        QVERIFY(f.toastShows(
            QStringLiteral("Recording cannot start: keyboard and mouse input are not available")));
        // Add stays enabled after the refused start, so the page's controls remain usable.
        QVERIFY(f.child<QWidget>("pushButton_Add")->isEnabled());
    }

    void entryMenuIsMadeOnce()
    {
        MacroPageFixture f;
        f.write(twoPresses());
        f.open();
        DMacroListItem* entry = f.entries().at(0);
        auto* button = entry->findChild<QPushButton*>(QStringLiteral("pushButton_MacroOperate"));
        // Three clicks, with events processed after each, still leave one pop-up and one menu
        // under the entry.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(button, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        QCOMPARE(entry->findChildren<ArrowWidget*>().size(), 1);
        QCOMPARE(entry->findChildren<macroMenuToolWidget*>().size(), 1);
        // It still works after being shown again.
        f.answer = QString();
        // The reused menu still starts the export, and the cancelled dialog brings the directory
        // warning.
        chooseMenuItem(entry, "label_Export");
        QVERIFY(f.toastShows(QStringLiteral("Please select save directory first")));
    }
};

KB_TEST_MAIN(TestDMacroPage)
#include "tst_DMacroPage.moc"
