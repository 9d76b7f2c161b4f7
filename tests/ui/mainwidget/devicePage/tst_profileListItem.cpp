/*
 * Drives one profileListItem row with QTest mouse events and checks its signals, label text,
 * pop-up menu and painted colours. Every test builds its own ProfileList, which puts the row alone
 * in a shown host widget, so colours are read from grabs of the host at points mapped from the
 * row. openMenu and chooseInMenu reach the operation menu the way a user does: a click on the more
 * button, then a release over a label in the visible ArrowWidget. Spies are made just before the
 * action under test, so their counts hold only what that action emitted.
 */
#include "support/TestMain.h"
#include "ui/common/ArrowWidget.h"
#include "ui/common/proFileOperateMenuToolWidget.h"
#include "ui/mainwidget/devicePage/profileListItem.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

// Lets Qt::MouseButton serve as a data column type in pressWithAnyButton_data and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// A double click as the window system delivers it: press, release, then the
// second press arrives as a double-click event, then its release.
void doubleClick(QWidget* widget)
{
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

// Looks up a descendant of type T by object name and gives null when none matches; callers
// dereference the result without a check, so each name used here must exist in the row's form.
template <typename T>
T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// The profile list: rows on the page's ground rgb(35, 35, 35).
struct ProfileList
{
    QWidget host;
    // Created with host as parent, so it is deleted together with host when the fixture goes out
    // of scope; the pointer is valid for the fixture's whole life.
    profileListItem* row;

    ProfileList()
    {
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, QColor(35, 35, 35));
        host.setPalette(palette);
        auto* layout = new QVBoxLayout(&host);
        // Zero margins let the row fill the host, so each spot sampled by ground and bottomLine
        // lies on the row rather than on a host border.
        layout->setContentsMargins(0, 0, 0, 0);
        row = new profileListItem(&host);
        layout->addWidget(row);
        // The 45-pixel height matches the row height checked in
        // signalsBeforeProfileInfoCarryDefaults; show() is needed for grabs and isVisible to
        // reflect a laid-out row.
        host.resize(381, 45);
        host.show();
    }

    QPushButton* moreButton() { return child<QPushButton>(row, "pushButton_ProfileOperate"); }
    QLabel* nameLabel() { return child<QLabel>(row, "label_ProfileName"); }

    // Ground of the row, away from the name and the button.
    QColor ground()
    {
        // The spot is mapped into host coordinates because the grab is taken of host, not of the
        // row; on a 381-wide row x is 381 / 2 + 40 = 230.
        const QPoint spot = row->mapTo(&host, QPoint(row->width() / 2 + 40, row->height() / 2));
        return host.grab().toImage().pixelColor(spot);
    }
    QColor bottomLine()
    {
        // height() - 1 is the row's last pixel line, where selectionStyle expects the 0x32 grey
        // line whether the row is selected or not.
        const QPoint spot = row->mapTo(&host, QPoint(row->width() / 2 + 40, row->height() - 1));
        return host.grab().toImage().pixelColor(spot);
    }
    // Sets the hover state on the child named frame directly instead of moving the pointer, so the
    // grabbed colour does not depend on where the real cursor is.
    void hover(bool on) { child<QWidget>(row, "frame")->setAttribute(Qt::WA_UnderMouse, on); }

    // Counts every ArrowWidget under the row, hidden ones included, which is how
    // everyPressBuildsANewPopup sees whether old pop-ups are still there.
    QList<ArrowWidget*> popups() { return row->findChildren<ArrowWidget*>(); }
    ArrowWidget* openMenu()
    {
        QTest::mouseClick(moreButton(), Qt::LeftButton);
        // Earlier clicks may have left hidden pop-ups under the row; only the visible one is the
        // menu just opened, and null means the click opened none.
        for (ArrowWidget* popup : popups()) {
            if (popup->isVisible())
                return popup;
        }
        return nullptr;
    }
};

void chooseInMenu(ArrowWidget* popup, const char* label)
{
    QLabel* entry = child<QLabel>(popup, label);
    // A failing QVERIFY here returns only from this helper; the calling test goes on and fails at
    // its next check.
    QVERIFY(entry);
    // A release alone, with no press before it, is what picks the entry in these tests.
    QTest::mouseRelease(entry, Qt::LeftButton);
}

} // namespace

class TestProfileListItem : public QObject
{
    Q_OBJECT
private slots:
    void signalsBeforeProfileInfoCarryDefaults()
    {
        ProfileList list;
        QSignalSpy clicked(list.row, &profileListItem::sigProfileItemMouseClicked);
        // A press on the row itself, away from its child controls, before any setProfileInfo call.
        QTest::mousePress(list.row, Qt::LeftButton, {}, QPoint(200, 20));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("-1"));
        QCOMPARE(clicked.at(0).at(1).toString(), QString());
        // The label still shows the form's text Profile01 while the signal carries an empty name,
        // so label and signal do not share one source.
        QCOMPARE(list.nameLabel()->text(), QStringLiteral("Profile01"));
        QCOMPARE(list.row->height(), 45);
    }

    void pressWithAnyButton_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("onName");
        QTest::newRow("left on row") << Qt::LeftButton << false;
        QTest::newRow("right on row") << Qt::RightButton << false;
        QTest::newRow("middle on row") << Qt::MiddleButton << false;
        QTest::newRow("left on name") << Qt::LeftButton << true;
        QTest::newRow("right on name") << Qt::RightButton << true;
    }
    void pressWithAnyButton()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, onName);
        ProfileList list;
        list.row->setProfileInfo(QStringLiteral("3"), QStringLiteral("Gaming"));
        QSignalSpy clicked(list.row, &profileListItem::sigProfileItemMouseClicked);
        // The cast gives both branches of ?: the type QWidget*; a press on the name label counts
        // as a press on the row.
        QWidget* target = onName ? static_cast<QWidget*>(list.nameLabel()) : list.row;
        QTest::mousePress(target, button, {}, QPoint(5, 5));
        QCOMPARE(clicked.count(), 1);
        // Every listed button sends the same two arguments, the id and name given to
        // setProfileInfo, as strings.
        QCOMPARE(clicked.at(0), (QVariantList{QStringLiteral("3"), QStringLiteral("Gaming")}));
    }

    void doubleClickReportsOnePress()
    {
        ProfileList list;
        QSignalSpy clicked(list.row, &profileListItem::sigProfileItemMouseClicked);
        doubleClick(list.nameLabel());
        // The double-click event of the second press emits nothing, so only the first press is
        // reported.
        QCOMPARE(clicked.count(), 1);
    }

    void nameIsShownAsPlainTextAndCut()
    {
        ProfileList list;
        const QString markup = QStringLiteral("<i>x</i><img src=\"/nonexistent.png\">");
        list.row->setProfileInfo(QStringLiteral("1"), markup);
        QLabel* label = list.nameLabel();
        // The text is kept as given, tags included; a size hint at least as wide as the raw
        // characters shows the tags are not rendered as markup.
        QCOMPARE(label->text(), markup);
        QVERIFY(label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(markup));
        // However long the text, the label stays at most 140 pixels wide and no tooltip carries
        // the full name.
        QVERIFY(label->width() <= 140);
        QVERIFY(label->toolTip().isEmpty());
    }

    void selectionStyle()
    {
        ProfileList list;
        list.row->setProfileInfo(QStringLiteral("1"), QStringLiteral("Profile1"));
        QCOMPARE(list.bottomLine(), QColor(0x32, 0x32, 0x32));
        QCOMPARE(list.ground(), QColor(35, 35, 35));
        list.hover(true);
        // Grounds traced: 35 resting, 40 hovered, 45 selected whether hovered or not; after
        // deselecting, hover rules apply again.
        QCOMPARE(list.ground(), QColor(40, 40, 40));

        list.row->setSelected(true);
        QCOMPARE(list.ground(), QColor(45, 45, 45));
        list.hover(false);
        QCOMPARE(list.ground(), QColor(45, 45, 45));
        QCOMPARE(list.bottomLine(), QColor(0x32, 0x32, 0x32));

        list.row->setSelected(false);
        QCOMPARE(list.ground(), QColor(35, 35, 35));
        list.hover(true);
        QCOMPARE(list.ground(), QColor(40, 40, 40));
    }

    void moreButtonOpensMenuWithoutSelecting()
    {
        ProfileList list;
        QSignalSpy clicked(list.row, &profileListItem::sigProfileItemMouseClicked);
        ArrowWidget* popup = list.openMenu();
        QVERIFY(popup);
        // Opening the menu neither emits the click signal nor selects the row.
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(popup->size(), QSize(200, 120));

        // The arrow's tip points at the button's centre, 10 pixels above its
        // bottom edge.
        QPushButton* button = list.moreButton();
        // The pop-up is 200 by 120, so x = 100 is its horizontal middle and y = 15 the height of
        // the arrow tip inside it.
        const QPoint tip = popup->pos() + QPoint(100, 15);
        QCOMPARE(tip, button->mapToGlobal(QPoint(button->width() / 2, button->height() - 10)));

        auto* menu = popup->findChild<proFileOperateMenuToolWidget*>();
        QVERIFY(menu);
        // QTRY waits because the menu's labels may become visible only after pending events are
        // processed.
        QTRY_VERIFY(child<QLabel>(menu, "label_Export")->isVisible());
        QVERIFY(child<QLabel>(menu, "label_Delete")->isVisible());
        // The rename entry is not offered in this menu.
        QVERIFY(!child<QLabel>(menu, "label_ModifyNanme")->isVisible());
    }

    void menuActions_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("isExport");
        QTest::newRow("export") << "label_Export" << true;
        QTest::newRow("delete") << "label_Delete" << false;
    }
    void menuActions()
    {
        QFETCH(QString, label);
        QFETCH(bool, isExport);
        ProfileList list;
        list.row->setProfileInfo(QStringLiteral("2"), QStringLiteral("Profile2"));
        // Deselected first, so the ground comparison at the end shows the menu action left the row
        // unselected.
        list.row->setSelected(false);
        const QColor groundBefore = list.ground();

        ArrowWidget* popup = list.openMenu();
        QVERIFY(popup);
        bool popupVisibleAtSignal = true;
        QSignalSpy exported(list.row, &profileListItem::sigExportProfileChildList);
        QSignalSpy deleted(list.row, &profileListItem::sigDeleteProfile);
        QSignalSpy clicked(list.row, &profileListItem::sigProfileItemMouseClicked);
        // Runs as a slot during emission and records whether the pop-up was already hidden at the
        // moment the signal went out.
        auto note = [&] { popupVisibleAtSignal = popup->isVisible(); };
        connect(list.row, &profileListItem::sigExportProfileChildList, this, note);
        connect(list.row, &profileListItem::sigDeleteProfile, this, note);

        // qPrintable's buffer lives until the end of this full expression, long enough for the
        // call.
        chooseInMenu(popup, qPrintable(label));

        // The references pick which spy must see one emission and which none, so both data rows
        // share one set of checks.
        QSignalSpy& chosen = isExport ? exported : deleted;
        QSignalSpy& other = isExport ? deleted : exported;
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0), (QVariantList{QStringLiteral("2"), QStringLiteral("Profile2")}));
        QCOMPARE(other.count(), 0);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!popupVisibleAtSignal);
        QVERIFY(!popup->isVisible());
        QCOMPARE(list.ground(), groundBefore);
    }

    void everyPressBuildsANewPopup()
    {
        ProfileList list;
        // QPointer turns null once its widget is deleted, so first and second can still be
        // compared after the row drops a pop-up.
        QPointer<ArrowWidget> first = list.openMenu();
        QVERIFY(first);
        first->hide();
        QPointer<ArrowWidget> second = list.openMenu();
        QVERIFY(second);
        // Each press makes a new ArrowWidget rather than showing the hidden first one again.
        QVERIFY(second != first);
        QVERIFY(second->isVisible());

        // Hides the current pop-up; the count below is retried because the hidden ones may be
        // removed only later.
        list.row->onCloseMenuWidow();
        QVERIFY(!second->isVisible());
        // Hidden pop-ups do not pile up under the row.
        QTRY_COMPARE(list.popups().size(), 1);
    }

    void closeWithoutPopupDoesNothing()
    {
        ProfileList list;
        // With no pop-up opened yet, closing creates none and does nothing else.
        list.row->onCloseMenuWidow();
        QVERIFY(list.popups().isEmpty());
    }
};

KB_TEST_MAIN(TestProfileListItem)
#include "tst_profileListItem.moc"
