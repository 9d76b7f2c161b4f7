// test-options: x11 timeout=120
#include "core/QtLinguist.h"
#include "support/MacroPageFixture.h"
#include "support/TestMain.h"
#include "support/ToastProbe.h"
#include "support/X11Desktop.h"
#include "support/XInputInjector.h"
#include "ui/common/ArrowWidget.h"

#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include <X11/keysym.h>

using kbtest::keyPressItems;
using kbtest::macroElement;
using kbtest::macroFile;
using kbtest::MacroPageFixture;
using kbtest::X11Desktop;
using kbtest::XInputInjector;

namespace {

// X button number that the stored rows below name Right Click; button 1, used for the left clicks,
// comes out as Left Click.
const int kRightButton = 3;


// Joins each event's type, key code, code name and explanation with single spaces, so a whole
// stored macro compares as one list; a stored A press reads "key 4 A down".
QStringList kinds(const QList<MacroEventRecord>& events)
{
    QStringList list;
    for (const MacroEventRecord& e : events)
        list << QString::fromUtf8(e.type) + QLatin1Char(' ') + QString::fromUtf8(e.keyCode) + QLatin1Char(' ')
                    + QString::fromUtf8(e.codeName) + QLatin1Char(' ') + QString::fromUtf8(e.operateExplain);
    return list;
}

// The delay text of each event, in stored order, so all delays of a macro compare in one check.
QStringList delays(const QList<MacroEventRecord>& events)
{
    QStringList list;
    for (const MacroEventRecord& e : events)
        list << QString::fromUtf8(e.delay);
    return list;
}

// The tests expect a press and its release to share one mark and two separate presses to have
// different marks.
QByteArray mark(const MacroEventRecord& e)
{
    return QByteArray(e.mark);
}

// exactMatch needs the whole text to be 16 lower-case hex digits, so a 15-character or upper-case
// mark fails.
bool isMark(const QByteArray& text)
{
    return QRegExp(QStringLiteral("[0-9a-f]{16}")).exactMatch(QString::fromLatin1(text));
}

// Clicks are reported in order: once a right click is shown, so is anything
// the clicks before it were recorded as.
bool endsWithRightClick(const MacroPageFixture& f)
{
    const QList<DCatchKeyAndMouseItem*> rows = f.rows();
    // Four rows is the fewest that hold a key's press and release before the click's two; the
    // callers tap a key before they click.
    return rows.size() >= 4 && rows.last()->getCodeName() == QLatin1String("Right Click Up");
}

QPoint centreOf(const QWidget* widget)
{
    // A screen point, the form the injector's moveTo takes.
    return widget->mapToGlobal(widget->rect().center());
}

// The macro page among the other windows of the program, beside the bare
// screen and under a window of another program, with the places a click
// can land on by name.
class ProgramWindows
{
public:
    // QVERIFY in a constructor only returns from it, so a caller must check
    // QTest::currentTestFailed before it uses places().
    explicit ProgramWindows(MacroPageFixture& f)
    {
        // The main window's title bar and page tabs; a tab stops a running
        // recording, as the main window's do.
        m_main.setGeometry(1050, 20, 500, 120);
        m_tab = new QPushButton(QStringLiteral("DEVICE"), &m_main);
        m_tab->setGeometry(20, 60, 120, 40);
        // The tab only stops a recording and never starts one; the lambda holds the fixture by
        // reference, and the fixture is created before these windows, so it outlives them.
        QObject::connect(m_tab, &QPushButton::clicked, [&f] {
            if (f.page->isRecording())
                f.page->toggleRecord();
        });
        // Both dialogs are children of m_main, so they are deleted with it.
        m_dialog = new QDialog(&m_main);
        m_dialog->setGeometry(1100, 200, 300, 120);
        m_framedDialog = new QDialog(&m_main);
        m_framedDialog->setGeometry(1100, 400, 300, 120);
        // A frameless tool window that stays on top, standing in for a pop-up of the program.
        m_popUp.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
        m_popUp.setGeometry(1100, 600, 200, 80);
        // Each window must be exposed before its mapToGlobal points match where the injector's
        // pointer lands.
        for (QWidget* window : {&m_main, static_cast<QWidget*>(m_dialog),
                                static_cast<QWidget*>(m_framedDialog), &m_popUp}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        // The test fails here if the desktop returns 0 for the frame around the second dialog.
        QVERIFY(m_desktop.frameWindow(m_framedDialog->winId(), kFrameMargin) != 0);
        // Another program's window over the event list.
        const QPoint events = centreOf(f.child<QWidget>("frame_Center"));
        // A 100 by 100 window centred on the event list, whose centre is also the "other program's
        // window" place.
        m_desktop.openWindow(events.x() - 50, events.y() - 50, 100, 100);
        // All places are screen points. "frame of a dialog" is kFrameMargin / 2 = 10 pixels up and
        // left of the dialog's content, inside the 20-pixel margin; "page margin" is 2 pixels in
        // from the page's bottom-right corner; "bare screen" is the spot init parks the pointer
        // on.
        m_places = {
            {"delay option", centreOf(f.child<QWidget>("radioButton_NoDelay"))},
            {"page margin", f.page->mapToGlobal(QPoint(f.page->width() - 2, f.page->height() - 2))},
            {"title bar", m_main.mapToGlobal(QPoint(400, 10))},
            {"page tab", centreOf(m_tab)},
            {"dialog", centreOf(m_dialog)},
            {"frame of a dialog", m_framedDialog->mapToGlobal(QPoint(-kFrameMargin / 2, -kFrameMargin / 2))},
            {"pop-up", centreOf(&m_popUp)},
            {"Record", centreOf(f.child<QWidget>("frame_Record"))},
            {"other macro", centreOf(f.entries().at(1))},
            {"bare screen", QPoint(1500, 1100)},
            {"other program's window", events},
        };
    }

    const QMap<QString, QPoint>& places() const { return m_places; }

private:
    static constexpr int kFrameMargin = 20;
    // Declared first, so it is destroyed after every window below.
    X11Desktop m_desktop;
    // Owns the tab and both dialogs through the parent chain.
    QWidget m_main;
    QPushButton* m_tab = nullptr;
    QDialog* m_dialog = nullptr;
    QDialog* m_framedDialog = nullptr;
    QWidget m_popUp;
    // Filled once in the constructor; the tests look places up by these names.
    QMap<QString, QPoint> m_places;
};

} // namespace

class TestDMacroPageRecording : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A new injector for each test function; the pointer starts on the bare screen, so no
        // click lands on a window of the program unless a test moves it there.
        m_input.reset(new XInputInjector);
        QVERIFY(m_input->isValid());
        // Clicks go to the bare screen, far from the page.
        m_input->moveTo(1500, 1100);
    }

    void cleanup()
    {
        // Lets go of every key any test presses, so a test that stops between a press and its
        // release leaves no key held for the next one.
        for (unsigned long keysym : {XK_a, XK_b, XK_F1, XK_Return})
            m_input->key(keysym, false);
    }

    void recordsKeysAndClicksWithTheirDelays()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1") + macroElement("2", "Macro2")));
        f.open();
        // Counts the list-changed signals, which carry the macro's id and name.
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);

        f.page->toggleRecord();
        QVERIFY(f.page->isRecording());
        // While recording, the event area is disabled and the Record label reads Stop.
        QVERIFY(!f.child<QWidget>("frame_Center")->isEnabled());
        QCOMPARE(f.child<QLabel>("label")->text(), QStringLiteral("Stop"));
        m_input->key(XK_a, true);
        QTRY_COMPARE(f.rows().size(), 1);
        // The 150 ms between press and release must show up in the release's delay, which is
        // checked below.
        QTest::qWait(150);
        m_input->key(XK_a, false);
        QTRY_COMPARE(f.rows().size(), 2);
        // A click adds two rows, a press and a release, so the count goes from 2 to 4.
        m_input->click(kRightButton);
        QTRY_COMPARE(f.rows().size(), 4);
        // Nothing is stored before the recording stops.
        QVERIFY(f.events("1").isEmpty());

        f.page->toggleRecord();
        QVERIFY(!f.page->isRecording());
        QVERIFY(f.child<QWidget>("frame_Center")->isEnabled());
        QCOMPARE(f.child<QLabel>("label")->text(), QStringLiteral("Record"));
        // One change signal only, sent at the stop, for macro 1.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first(), (QList<QVariant>{"1", "Macro1"}));

        const QList<MacroEventRecord> events = f.events("1");
        QCOMPARE(kinds(events), QStringList({"key 4 A down", "key 4 A up", "mouse 516 Right Click Down down",
                                             "mouse 517 Right Click Up up"}));
        // The first event has no event before it, so its delay is 0; the second one carries at
        // least the 150 ms wait.
        QCOMPARE(QByteArray(events.at(0).delay), QByteArray("0"));
        QVERIFY2(QByteArray(events.at(1).delay).toInt() >= 150, events.at(1).delay);
        // The key's press and release share one mark, the click's two share another, and the two
        // marks differ.
        QVERIFY(isMark(mark(events.at(0))));
        QCOMPARE(mark(events.at(1)), mark(events.at(0)));
        QVERIFY(isMark(mark(events.at(2))));
        QCOMPARE(mark(events.at(3)), mark(events.at(2)));
        QVERIFY(mark(events.at(2)) != mark(events.at(0)));
        // Only the selected macro is written.
        QVERIFY(f.events("2").isEmpty());
        // The view shows the macro as stored.
        QCOMPARE(f.rowSummary(), kbtest::eventSummary(events));
    }

    void releasesCarryTheirOwnPressMark()
    {
        // Overlapping presses: each release must take the mark of its own key's press, not the
        // mark of the latest press.
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1")));
        f.open();
        f.page->toggleRecord();
        m_input->key(XK_a, true);
        m_input->key(XK_b, true);
        m_input->key(XK_a, false);
        m_input->key(XK_b, false);
        QTRY_COMPARE(f.rows().size(), 4);
        f.page->toggleRecord();
        const QList<MacroEventRecord> events = f.events("1");
        QCOMPARE(kinds(events), QStringList({"key 4 A down", "key 5 B down", "key 4 A up", "key 5 B up"}));
        QCOMPARE(mark(events.at(2)), mark(events.at(0)));
        QCOMPARE(mark(events.at(3)), mark(events.at(1)));
        QVERIFY(mark(events.at(0)) != mark(events.at(1)));
    }

    void recordingAppendsToTheEventsAlreadyThere()
    {
        MacroPageFixture f;
        // The macro starts with one stored A press and release, shown below as "A down 10" and "A
        // up 20".
        f.write(macroFile(macroElement("1", "Macro1", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A"))));
        f.open();
        f.page->toggleRecord();
        // 10 + 20 = 30 ms from the events already stored, before anything new is recorded.
        QCOMPARE(f.totalTime(), QStringLiteral("30 MS"));
        m_input->tap(XK_Return);
        QTRY_COMPARE(f.rows().size(), 4);
        f.page->toggleRecord();
        const QList<MacroEventRecord> events = f.events("1");
        // The main Enter key, not the keypad's.
        QCOMPARE(kinds(events).mid(2), QStringList({"key 40 Enter down", "key 40 Enter up"}));
        QCOMPARE(kbtest::eventSummary(events).mid(0, 2), QStringList({"A down 10", "A up 20"}));
    }

    void choosingAnotherMacroStopsAndKeepsTheRecording()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1") + macroElement("2", "Macro2")));
        f.open();
        QSignalSpy changed(f.page.get(), &DMacroPage::sigMacroListHaveChanged);
        f.page->toggleRecord();
        m_input->tap(XK_a);
        QTRY_COMPARE(f.rows().size(), 2);
        // The selected macro again: the recording goes on.
        QTest::mouseClick(f.entries().at(0), Qt::LeftButton);
        QVERIFY(f.page->isRecording());
        m_input->tap(XK_b);
        QTRY_COMPARE(f.rows().size(), 4);
        // Another macro: the recording stops, and what it holds stays with
        // the macro it was made for.
        QTest::mouseClick(f.entries().at(1), Qt::LeftButton);
        QVERIFY(!f.page->isRecording());
        QCOMPARE(kinds(f.events("1")), QStringList({"key 4 A down", "key 4 A up", "key 5 B down",
                                                   "key 5 B up"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first(), (QList<QVariant>{"1", "Macro1"}));
        // Macro 2 is empty, so its view has no rows.
        QVERIFY(f.rows().isEmpty());
        m_input->tap(XK_Return);
        // Gives a stray Return time to land before macro 2 is checked for events.
        QTest::qWait(100);
        QVERIFY(f.events("2").isEmpty());
        // The Add button is unlocked again once the recording stops.
        QVERIFY(f.child<QWidget>("pushButton_Add")->isEnabled());
    }

    void theClickThatEndsARecordingIsNotPartOfIt()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1") + macroElement("2", "Macro2")));
        f.open();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        f.page->toggleRecord();
        m_input->tap(XK_a);
        QTRY_COMPARE(f.rows().size(), 2);
        // The right click is recorded, which shows that clicks are taken while the page is
        // recording.
        m_input->click(kRightButton);
        QTRY_COMPARE(f.rows().size(), 4);
        QWidget* other = f.entries().at(1);
        const QPoint centre = other->mapToGlobal(other->rect().center());
        m_input->moveTo(centre.x(), centre.y());
        // A left click on the other entry ends the recording and is left out of it.
        m_input->click(1);
        QTRY_VERIFY(!f.page->isRecording());
        // Lets a late release arrive before the stored events are checked.
        QTest::qWait(200);
        // A button left down would stay held whenever the macro plays.
        QCOMPARE(kinds(f.events("1")), QStringList({"key 4 A down", "key 4 A up",
                                                   "mouse 516 Right Click Down down",
                                                   "mouse 517 Right Click Up up"}));
        QVERIFY(f.events("2").isEmpty());
    }

    void aButtonStillDownWhenTheRecordingStopsIsLeftOut()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1")));
        f.open();
        f.page->toggleRecord();
        m_input->tap(XK_a);
        QTRY_COMPARE(f.rows().size(), 2);
        m_input->button(kRightButton, true);
        // The lone press shows as a third row while the recording runs.
        QTRY_COMPARE(f.rows().size(), 3);
        f.page->toggleRecord();
        m_input->button(kRightButton, false);
        QCOMPARE(kinds(f.events("1")), QStringList({"key 4 A down", "key 4 A up"}));
        // Once stopped, the view goes back to the two stored rows; the press with no release is
        // dropped.
        QCOMPARE(f.rows().size(), 2);
    }

    void aReleaseWhosePressCameBeforeTheRecordingIsLeftOut()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1")));
        f.open();
        // The button is held before the recording starts, so its release during the recording has
        // no press to match.
        m_input->button(kRightButton, true);
        f.page->toggleRecord();
        m_input->tap(XK_a);
        QTRY_COMPARE(f.rows().size(), 2);
        m_input->button(kRightButton, false);
        m_input->click(kRightButton);
        // On timeout the message lists the rows shown.
        QTRY_VERIFY2(endsWithRightClick(f), qPrintable(f.rowSummary().join(QLatin1Char(','))));
        f.page->toggleRecord();
        // Played back, a release alone would let go of a button the macro
        // never pressed.
        QCOMPARE(kinds(f.events("1")), QStringList({"key 4 A down", "key 4 A up",
                                                   "mouse 516 Right Click Down down",
                                                   "mouse 517 Right Click Up up"}));
    }

    void listCannotSendARecordingElsewhere()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1") + macroElement("2", "Macro2")));
        f.open();
        // Macro 2 is chosen first, so the recording goes into it.
        QTest::mouseClick(f.entries().at(1), Qt::LeftButton);
        f.page->toggleRecord();
        m_input->tap(XK_a);
        QTRY_COMPARE(f.rows().size(), 2);

        // Add, Import and every entry's menu are locked while recording.
        f.answer = f.path();
        for (const char* button : {"pushButton_Add", "pushButton_Import"}) {
            QVERIFY(!f.child<QWidget>(button)->isEnabled());
            f.click(button);
        }
        for (DMacroListItem* entry : f.entries()) {
            auto* menu = entry->findChild<QPushButton*>(QStringLiteral("pushButton_MacroOperate"));
            QVERIFY(!menu->isEnabled());
            QTest::mouseClick(menu, Qt::LeftButton);
            // A click on the locked menu button must leave the entry with no ArrowWidget child.
            QVERIFY(entry->findChildren<ArrowWidget*>().isEmpty());
        }
        // Nor can the macro recorded into be renamed meanwhile.
        DMacroListItem* recorded = f.entries().at(1);
        QTest::mouseDClick(recorded, Qt::LeftButton);
        // The name field stays hidden after the double click.
        QVERIFY(!recorded->findChild<QLineEdit*>(QStringLiteral("lineEdit_MacroName"))->isVisible());
        QVERIFY(f.page->isRecording());
        QCOMPARE(f.macroNames(), QStringList({"1:Macro1", "2:Macro2"}));
        QVERIFY(f.asked.isEmpty());

        f.page->toggleRecord();
        // The events went to macro 2, the macro that was selected, and macro 1 is untouched.
        QVERIFY(f.events("1").isEmpty());
        QCOMPARE(kinds(f.events("2")), QStringList({"key 4 A down", "key 4 A up"}));
        // Unlocked again.
        QVERIFY(f.child<QWidget>("pushButton_Add")->isEnabled());
        QVERIFY(f.entries().at(0)->findChild<QPushButton*>(QStringLiteral("pushButton_MacroOperate"))->isEnabled());
    }

    void aDeleteDuringARecordingKeepsTheRecordingFirst()
    {
        // Should a delete reach the page during a recording (the menu is
        // locked), the recording is stopped and kept first.
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1") + macroElement("2", "Macro2")));
        f.open();
        f.page->toggleRecord();
        m_input->tap(XK_a);
        QTRY_COMPARE(f.rows().size(), 2);
        // The signal is sent directly because the menu button is locked; the delete then runs
        // while the recording is still on.
        emit f.entries().at(1)->sigDeleteMacro(QStringLiteral("2"), QStringLiteral("Macro2"));
        QVERIFY(!f.page->isRecording());
        QCOMPARE(f.macroNames(), QStringList({"1:Macro1"}));
        // Macro 1's recording was stored before macro 2 was removed.
        QCOMPARE(kinds(f.events("1")), QStringList({"key 4 A down", "key 4 A up"}));
    }

    void recordingStartedFromAKeyFieldKeepsTheHooks()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A"))));
        f.open();
        f.page->activateWindow();
        // The page must be the active window for the field's focus to take hold.
        QVERIFY(QTest::qWaitForWindowActive(f.page.get()));
        auto* pressKey = f.child<QLineEdit>("lineEdit_PressKey");
        pressKey->setFocus();
        QTRY_VERIFY(pressKey->hasFocus());
        f.page->toggleRecord();
        // Starting the recording takes the focus from the press-key field, and the B tap is still
        // recorded below.
        QVERIFY(!pressKey->hasFocus());
        m_input->tap(XK_b);
        QTRY_COMPARE(f.rows().size(), 4);
        f.page->toggleRecord();
        QCOMPARE(kinds(f.events("1")).mid(2), QStringList({"key 5 B down", "key 5 B up"}));
    }

    void delayModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("defaultDelay");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no delay") << "radioButton_NoDelay" << "100" << "0";
        QTest::newRow("default delay") << "radioButton_DefaultDelay" << "100" << "100";
        // Text that is not a number gives a delay of 0.
        QTest::newRow("default delay not a number") << "radioButton_DefaultDelay" << "1x0" << "0";
    }
    void delayModes()
    {
        QFETCH(QString, mode);
        QFETCH(QString, defaultDelay);
        QFETCH(QString, expected);
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1")));
        f.open();
        // Picks the mode's radio button by object name.
        f.click(mode.toLatin1().constData());
        f.child<QLineEdit>("lineEdit_DefaultDelayNum")->setText(defaultDelay);
        f.page->toggleRecord();
        m_input->key(XK_a, true);
        QTRY_COMPARE(f.rows().size(), 1);
        // The 60 ms wait does not show in the result: in both modes each event gets the fixed
        // value in expected.
        QTest::qWait(60);
        m_input->key(XK_a, false);
        m_input->click(kRightButton);
        QTRY_COMPARE(f.rows().size(), 4);
        // Four rows at the expected delay: 4 × 100 = "400 MS", or "0 MS".
        QCOMPARE(f.totalTime(), QString::number(4 * expected.toInt()) + QStringLiteral(" MS"));
        f.page->toggleRecord();
        QCOMPARE(delays(f.events("1")), QStringList({expected, expected, expected, expected}));
    }

    void recordingStopsAtFortyRows()
    {
        QByteArray items;
        // 19 stored presses and releases give 38 rows. Marks 1000000000000000 + i are 16 decimal
        // digits each, with a different one for each i from 0 to 18.
        for (int i = 0; i < 19; ++i)
            items += keyPressItems(QByteArray::number(1000000000000000LL + i).constData(), 4, "A");
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1", items)));
        f.open();
        f.page->toggleRecord();
        // B's two rows bring the list to 40; the A tap that follows is past the limit.
        m_input->tap(XK_b);
        m_input->tap(XK_a);
        QTRY_COMPARE(f.rows().size(), 40);
        // The dropped events are not dropped silently.
        QTRY_VERIFY(f.toastShows(QStringLiteral("The record of events has reached the limit")));
        // Reaching the limit leaves the recording running.
        QVERIFY(f.page->isRecording());
        // Gives any late event time to arrive before the stop.
        QTest::qWait(100);
        f.page->toggleRecord();
        const QList<MacroEventRecord> events = f.events("1");
        QCOMPARE(events.size(), 40);
        // Rows 38 and 39 are B's, and no A row was stored.
        QCOMPARE(kinds(events).mid(38), QStringList({"key 5 B down", "key 5 B up"}));
    }

    void recordButtonStartsAndStopsWithoutRecordingItsClicks()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1")));
        f.open();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        QWidget* record = f.child<QWidget>("frame_Record");
        const QPoint centre = record->mapToGlobal(record->rect().center());
        m_input->moveTo(centre.x(), centre.y());
        // The first click on Record starts the recording and the second stops it; neither is
        // stored.
        m_input->click(1);
        QTRY_VERIFY(f.page->isRecording());
        m_input->tap(XK_a);
        QTRY_COMPARE(f.rows().size(), 2);
        m_input->click(1);
        QTRY_VERIFY(!f.page->isRecording());
        QCOMPARE(kinds(f.events("1")), QStringList({"key 4 A down", "key 4 A up"}));
    }

    // Clicks on what is locked while recording do nothing, so they are no
    // part of the macro (played back, each would be a left click).
    void clicksOnLockedControlsAreNotRecorded_data()
    {
        QTest::addColumn<QString>("control");
        for (const char* name : {"pushButton_Add", "pushButton_Import", "pushButton_ClearMacroLst",
                                 "pushButton_MoveUp", "label_TotalTime", "pushButton_InsertMacro",
                                 "radioButton_Mouse", "pushButton_ModifyMacro", "lineEdit_DelayNum"})
            QTest::newRow(name) << QString::fromLatin1(name);
        // A row with an empty name makes the test use the first event row instead of a named
        // control.
        QTest::newRow("event row") << QString();
    }
    void clicksOnLockedControlsAreNotRecorded()
    {
        QFETCH(QString, control);
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A"))
                          + macroElement("2", "Macro2")));
        f.open();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        f.page->toggleRecord();
        QWidget* locked = control.isEmpty() ? static_cast<QWidget*>(f.rows().at(0))
                                            : f.child<QWidget>(control.toLatin1().constData());
        // The target must be visible and disabled while recording, or the click tests nothing.
        QVERIFY(locked && locked->isVisible() && !locked->isEnabled());
        const QPoint centre = locked->mapToGlobal(locked->rect().center());
        m_input->moveTo(centre.x(), centre.y());
        m_input->click(1);
        // The pointer goes back to the bare screen, so the right click used as an end marker is
        // recorded.
        m_input->moveTo(1500, 1100);
        m_input->click(kRightButton);
        QTRY_VERIFY2(endsWithRightClick(f), qPrintable(f.rowSummary().join(QLatin1Char(','))));
        f.page->toggleRecord();
        QCOMPARE(kinds(f.events("1")), QStringList({"key 4 A down", "key 4 A up", "mouse 516 Right Click Down down",
                                                   "mouse 517 Right Click Up up"}));
        // The macro list is unchanged, so the click on the locked control did nothing.
        QCOMPARE(f.macroNames(), QStringList({"1:Macro1", "2:Macro2"}));
    }

    // A click whose press lands on a window of the program (the page, the
    // main window's tabs and title bar, a dialog, a pop-up) starts, ends or
    // steers the recording and is no part of it, its release neither; a click
    // anywhere else is, another program's window over the page included.
    void clicksOnTheProgramsOwnWindowsAreNotRecorded_data()
    {
        QTest::addColumn<QString>("pressAt");
        QTest::addColumn<QString>("releaseAt");
        QTest::addColumn<bool>("endsRecording");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("delay option") << "delay option" << "delay option" << false << false;
        QTest::newRow("page margin") << "page margin" << "page margin" << false << false;
        QTest::newRow("title bar") << "title bar" << "title bar" << false << false;
        QTest::newRow("dialog") << "dialog" << "dialog" << false << false;
        QTest::newRow("frame of a dialog") << "frame of a dialog" << "frame of a dialog" << false << false;
        QTest::newRow("pop-up") << "pop-up" << "pop-up" << false << false;
        // The press decides: it lands on the page, so the click is left out even though the
        // release lands on the bare screen.
        QTest::newRow("dragged off the page") << "delay option" << "bare screen" << false << false;
        QTest::newRow("page tab ending it") << "page tab" << "page tab" << true << false;
        QTest::newRow("other macro ending it") << "other macro" << "other macro" << true << false;
        QTest::newRow("Record ending it") << "Record" << "Record" << true << false;
        QTest::newRow("bare screen") << "bare screen" << "bare screen" << false << true;
        // The press lands on the bare screen, so the click is recorded even though the release
        // lands on the program.
        QTest::newRow("dragged onto the program") << "bare screen" << "other macro" << false << true;
        QTest::newRow("other program's window over the page")
            << "other program's window" << "other program's window" << false << true;
    }
    void clicksOnTheProgramsOwnWindowsAreNotRecorded()
    {
        QFETCH(QString, pressAt);
        QFETCH(QString, releaseAt);
        QFETCH(bool, endsRecording);
        QFETCH(bool, recorded);
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1") + macroElement("2", "Macro2")));
        f.open();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        ProgramWindows windows(f);
        // Leaves early when a check in the ProgramWindows constructor has failed.
        if (QTest::currentTestFailed())
            return;
        f.page->toggleRecord();
        m_input->tap(XK_a);
        QTRY_COMPARE(f.rows().size(), 2);

        // A misspelt place name fails here rather than clicking at a default point.
        QVERIFY(windows.places().contains(pressAt) && windows.places().contains(releaseAt));
        const QPoint press = windows.places().value(pressAt);
        const QPoint release = windows.places().value(releaseAt);
        m_input->moveTo(press.x(), press.y());
        // The press and the release are sent apart, so the pointer can move between them.
        m_input->button(1, true);
        m_input->moveTo(release.x(), release.y());
        m_input->button(1, false);
        QStringList expected = {"key 4 A down", "key 4 A up"};
        if (recorded)
            expected << "mouse 513 Left Click Down down" << "mouse 514 Left Click Up up";
        // A click that ends the recording stores nothing more; otherwise a right click on the bare
        // screen marks the end, and the page stops the recording.
        if (endsRecording) {
            QTRY_VERIFY(!f.page->isRecording());
        } else {
            m_input->moveTo(1500, 1100);
            m_input->click(kRightButton);
            QTRY_VERIFY2(endsWithRightClick(f), qPrintable(f.rowSummary().join(QLatin1Char(','))));
            f.page->toggleRecord();
            expected << "mouse 516 Right Click Down down" << "mouse 517 Right Click Up up";
        }
        QCOMPARE(kinds(f.events("1")), expected);
        // No click, wherever it lands, moves the recording to macro 2.
        QVERIFY(f.events("2").isEmpty());
    }

    // "Stop record macro" is placed once the view shows what follows the
    // recording, so it does not lie on "Record is empty".
    void stopToastLeavesTheEmptyNoticeReadable_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("byAnotherMacro");
        // Three languages, each with two rows: six cases.
        const QList<QPair<const char*, int>> languages = {
            {"simplified", QtLinguist::Zh_SM}, {"english", QtLinguist::English}, {"traditional", QtLinguist::Zh_TR}};
        for (const auto& language : languages) {
            QTest::newRow(qPrintable(QStringLiteral("%1, another macro").arg(QLatin1String(language.first))))
                << language.second << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, nothing recorded").arg(QLatin1String(language.first))))
                << language.second << false;
        }
    }
    void stopToastLeavesTheEmptyNoticeReadable()
    {
        QFETCH(int, language);
        QFETCH(bool, byAnotherMacro);
        QtLinguist linguist;
        QVERIFY(linguist.setLanguage(language));
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1") + macroElement("2", "Macro2")));
        f.open();
        // The page is retranslated after the language change, so its texts and the toast use the
        // new language.
        f.page->retranslate();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        f.page->toggleRecord();
        // Either way the page ends on an empty macro: macro 2 after switching, or macro 1 with
        // nothing recorded.
        if (byAnotherMacro) {
            m_input->tap(XK_a);
            QTRY_COMPARE(f.rows().size(), 2);
            QTest::mouseClick(f.entries().at(1), Qt::LeftButton);
        } else {
            f.page->toggleRecord();
        }
        QVERIFY(!f.page->isRecording());
        QVERIFY(f.showsEmptyPage());
        auto* empty = f.child<QLabel>("label_14");
        QVERIFY(empty->isVisible());
        // The toast is found by its text translated into the current language.
        CbNotice* toast = kbtest::shownToast(f.page.get(), QCoreApplication::translate("DMacroPage", "Stop record macro"));
        QVERIFY(toast);
        QVERIFY(kbtest::showsWhole(toast));
        // The toast must be whole and must not overlap the empty notice.
        QVERIFY(!kbtest::rectInWindow(toast).intersects(kbtest::rectInWindow(empty)));
        // Back to English for the tests that follow.
        QVERIFY(linguist.setLanguage(QtLinguist::English));
    }

    void keyFieldCapturesAKeyForInsert()
    {
        MacroPageFixture f;
        f.write(macroFile(macroElement("1", "Macro1", keyPressItems("aaaaaaaaaaaaaaaa", 4, "A"))));
        f.open();
        f.page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.page.get()));
        auto* enterKey = f.child<QLineEdit>("lineEdit_EnterKey");
        enterKey->setFocus();
        QTRY_VERIFY(enterKey->hasFocus());
        m_input->tap(XK_F1);
        // The key goes into the enter-key field as its name instead of being sent on.
        QTRY_COMPARE(enterKey->text(), QStringLiteral("F1"));

        f.clickRow(1);
        // With row 1 picked, the F1 press and release land after A up, at the end.
        f.click("pushButton_InsertMacro");
        QCOMPARE(kinds(f.events("1")), QStringList({"key 4 A down", "key 4 A up", "key 58 F1 down",
                                                   "key 58 F1 up"}));
        // Focus gone: the hooks are removed and keys reach the page again.
        QVERIFY(!enterKey->hasFocus());
        m_input->tap(XK_b);
        QTest::qWait(100);
        // The B tap no longer changes the field.
        QCOMPARE(enterKey->text(), QStringLiteral("F1"));
    }

private:
    // Replaced in init for each test function.
    QScopedPointer<XInputInjector> m_input;
};

KB_TEST_MAIN(TestDMacroPageRecording)
#include "tst_DMacroPageRecording.moc"
