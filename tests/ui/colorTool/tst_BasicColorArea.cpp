/*
 * Exercises a shown BasicColorArea through simulated mouse clicks: a row of fixed swatches that
 * select their colour, and a lower row of slot buttons where a custom swatch takes the place of
 * the button of its slot. Right-clicking a custom swatch opens a parentless popup whose delete
 * button removes that swatch and emits its index. The helpers read the lower row by widget x
 * position, so the tests compare the order the user sees rather than the order of the area's
 * lists.
 */
#include "support/TestMain.h"
#include "ui/colorTool/BasicColorArea.h"
#include "ui/colorTool/BasicColorItem.h"
#include "ui/common/ArrowWidget.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <algorithm>

namespace {

// The lower row as the user sees it, left to right: "b3" for add button 3,
// "s3" for the swatch of slot 3.
QStringList lowerRow(BasicColorArea& area)
{
    // Pending show and hide changes are only applied to the layout after events are processed and
    // the layout is activated; without this the x positions read below could be stale.
    QCoreApplication::processEvents();
    area.layout()->activate();
    QList<QPair<int, QString>> shown;
    for (int i = 0; i < BasicColorArea::slotCount; ++i) {
        QPushButton* button = area.addButton(i);
        // A button is hidden while its slot holds a swatch, so only the visible ones belong to the
        // row.
        if (button->isVisible())
            shown.append({button->x(), QStringLiteral("b%1").arg(i)});
    }
    for (BasicColorItem* item : area.customColorItems())
        if (item->isVisible())
            shown.append({item->x(), QStringLiteral("s%1").arg(item->getIndex())});
    // Pairs sort by x first, so the names come out left to right.
    std::sort(shown.begin(), shown.end());
    QStringList names;
    for (const auto& entry : shown)
        names << entry.second;
    return names;
}

QStringList emptyRow()
{
    // Nine buttons and no swatches, the row of an area whose slots are all empty.
    return {"b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8"};
}

BasicColorItem* customItem(BasicColorArea& area, int index)
{
    for (BasicColorItem* item : area.customColorItems())
        if (item->getIndex() == index)
            return item;
    return nullptr;
}

QPushButton* popupDeleteButton(BasicColorArea& area)
{
    QWidget* popup = area.currentPopup();
    // The first push button found inside the popup; null when no popup is open.
    return popup ? popup->findChild<QPushButton*>() : nullptr;
}

} // namespace

class TestBasicColorArea : public QObject
{
    Q_OBJECT

    struct ShownArea
    {
        BasicColorArea area;
        ShownArea()
        {
            // Each test builds its own area, shown at 175 by 40, and destroys it on leaving scope.
            area.resize(175, 40);
            area.show();
        }
    };

private slots:
    void fixedSwatchesSelectTheirColourOnLeftClick()
    {
        ShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        QSignalSpy selected(&shown.area, &BasicColorArea::colorItemSelcSignal);
        const QList<QColor> expected = {
            QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255),
            QColor(0, 0, 255), QColor(128, 0, 255), QColor(0, 0, 0), QColor(255, 255, 255),
        };
        const QList<BasicColorItem*> fixed = shown.area.fixedColorItems();
        QCOMPARE(fixed.size(), expected.size());
        for (int i = 0; i < fixed.size(); ++i) {
            // A fixed swatch reports index -1, unlike a custom swatch, whose index is its slot.
            QCOMPARE(fixed.at(i)->getIndex(), -1);
            QTest::mouseClick(fixed.at(i), Qt::LeftButton);
            // Each left click emits exactly one selection, carrying the swatch's colour.
            QCOMPARE(selected.count(), i + 1);
            QCOMPARE(selected.last().at(0).value<QColor>(), expected.at(i));
        }
        // Left to right in that order, and each painted in its colour.
        for (int i = 1; i < fixed.size(); ++i)
            QVERIFY(fixed.at(i - 1)->x() < fixed.at(i)->x());
        const QImage white = fixed.last()->grab().toImage();
        // A pixel well inside the last swatch must be painted white.
        QCOMPARE(white.pixelColor(6, 6), QColor(255, 255, 255));
    }

    void otherClicksOnFixedSwatchesDoNothing()
    {
        ShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        QSignalSpy selected(&shown.area, &BasicColorArea::colorItemSelcSignal);
        BasicColorItem* red = shown.area.fixedColorItems().first();
        QTest::mouseClick(red, Qt::RightButton);
        QTest::mouseClick(red, Qt::MiddleButton);
        QCOMPARE(selected.count(), 0);
        QVERIFY(!shown.area.currentPopup());
    }

    void addButtonsAskForTheirSlot()
    {
        ShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        QCOMPARE(lowerRow(shown.area), emptyRow());
        QSignalSpy add(&shown.area, &BasicColorArea::sigAddColor);
        for (int i = 0; i < BasicColorArea::slotCount; ++i) {
            QCOMPARE(shown.area.addButton(i)->size(), QSize(12, 12));
            QTest::mouseClick(shown.area.addButton(i), Qt::LeftButton);
            QCOMPARE(add.count(), i + 1);
            // The signal carries the slot index of the clicked button.
            QCOMPARE(add.last().at(0).toInt(), i);
        }
    }

    void swatchesFillTheirSlotsInPlace()
    {
        ShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        shown.area.addColorItem(5, 10, 20, 30);
        // Slot 3 is filled after slot 5, yet it appears to the left: the slot index, not the order
        // of adding, decides the place.
        shown.area.addColorItem(3, 200, 100, 0);
        QCOMPARE(lowerRow(shown.area), QStringList({"b0", "b1", "b2", "s3", "b4", "s5", "b6", "b7", "b8"}));

        BasicColorItem* swatch = customItem(shown.area, 3);
        QVERIFY(swatch);
        QCOMPARE(swatch->grab().toImage().pixelColor(6, 6), QColor(200, 100, 0));
        QSignalSpy selected(&shown.area, &BasicColorArea::colorItemSelcSignal);
        QTest::mouseClick(swatch, Qt::LeftButton);
        QCOMPARE(selected.count(), 1);
        // The selected colour is fully opaque.
        QCOMPARE(selected.at(0).at(0).value<QColor>(), QColor(200, 100, 0, 255));

        shown.area.addColorItem(0, 1, 2, 3);
        shown.area.addColorItem(8, 1, 2, 3);
        QCOMPARE(lowerRow(shown.area), QStringList({"s0", "b1", "b2", "s3", "b4", "s5", "b6", "b7", "s8"}));
    }

    void deletingThroughThePopupRestoresTheButton()
    {
        ShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        shown.area.addColorItem(5, 10, 20, 30);
        shown.area.addColorItem(3, 200, 100, 0);
        QSignalSpy deleted(&shown.area, &BasicColorArea::sigDeleteColor);

        BasicColorItem* swatch = customItem(shown.area, 3);
        QTest::mouseClick(swatch, Qt::RightButton);
        auto* popup = qobject_cast<ArrowWidget*>(shown.area.currentPopup());
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        // The popup is a top-level widget, so its position is compared in global coordinates.
        QVERIFY(!popup->parentWidget());
        QCOMPARE(popup->size(), QSize(60, 60));
        // If the swatch lies at global (100, 200), the point (8, 16) maps to (108, 216) and the
        // popup is expected at (76, 140).
        QCOMPARE(popup->pos(), swatch->mapToGlobal(QPoint(8, 16)) - QPoint(32, 76));
        QPushButton* deleteButton = popupDeleteButton(shown.area);
        QVERIFY(deleteButton);
        QCOMPARE(deleteButton->size(), QSize(18, 18));

        // QPointer becomes null once the swatch object is destroyed, which QTRY_VERIFY below waits
        // for, so the deletion may be deferred.
        QPointer<BasicColorItem> gone(swatch);
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toInt(), 3);
        QVERIFY(!popup->isVisible());
        // Slot 3 shows its button again right after the click, while only slot 5's swatch remains.
        QCOMPARE(lowerRow(shown.area), QStringList({"b0", "b1", "b2", "b3", "b4", "s5", "b6", "b7", "b8"}));
        QTRY_VERIFY(gone.isNull());
        QCOMPARE(shown.area.customColorItems().size(), 1);
    }

    void middleClickOnSwatchOpensNothing()
    {
        // Not waited for exposure: only the popup and the signal are checked.
        ShownArea shown;
        shown.area.addColorItem(2, 1, 2, 3);
        QSignalSpy selected(&shown.area, &BasicColorArea::colorItemSelcSignal);
        QTest::mouseClick(customItem(shown.area, 2), Qt::MiddleButton);
        QVERIFY(!shown.area.currentPopup());
        QCOMPARE(selected.count(), 0);
    }

    void secondRightClickRetargetsAndReplacesThePopup()
    {
        ShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        shown.area.addColorItem(3, 1, 2, 3);
        shown.area.addColorItem(6, 4, 5, 6);
        QTest::mouseClick(customItem(shown.area, 3), Qt::RightButton);
        QPointer<QWidget> first(shown.area.currentPopup());
        QVERIFY(first);
        QTest::mouseClick(customItem(shown.area, 6), Qt::RightButton);
        // A second right-click replaces the popup rather than keeping the first, which is then
        // destroyed.
        QVERIFY(shown.area.currentPopup() != first.data());
        QTRY_VERIFY(first.isNull());

        QSignalSpy deleted(&shown.area, &BasicColorArea::sigDeleteColor);
        QTest::mouseClick(popupDeleteButton(shown.area), Qt::LeftButton);
        QCOMPARE(deleted.count(), 1);
        // The delete applies to the swatch of the latest popup, slot 6, not slot 3.
        QCOMPARE(deleted.at(0).at(0).toInt(), 6);
        QCOMPARE(lowerRow(shown.area), QStringList({"b0", "b1", "b2", "s3", "b4", "b5", "b6", "b7", "b8"}));
    }

    void clearingGivesBackNineButtonsSilently()
    {
        ShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        // Slots filled out of order, each coloured with its own index.
        for (int index : {7, 0, 4, 5, 8})
            shown.area.addColorItem(index, index, index, index);
        QSignalSpy deleted(&shown.area, &BasicColorArea::sigDeleteColor);
        QSignalSpy selected(&shown.area, &BasicColorArea::colorItemSelcSignal);
        shown.area.clearColorItems();
        QCOMPARE(lowerRow(shown.area), emptyRow());
        QVERIFY(shown.area.customColorItems().isEmpty());
        // Clearing removes every swatch without emitting a delete or a selection for any of them.
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(selected.count(), 0);

        // The slots can be filled again.
        shown.area.addColorItem(4, 9, 9, 9);
        // After clearing, slot 4 takes a swatch exactly as an empty area would.
        QCOMPARE(lowerRow(shown.area), QStringList({"b0", "b1", "b2", "b3", "s4", "b5", "b6", "b7", "b8"}));
    }

    void clearingClosesAnOpenPopupAndForgetsItsSwatch()
    {
        ShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        shown.area.addColorItem(1, 1, 2, 3);
        QTest::mouseClick(customItem(shown.area, 1), Qt::RightButton);
        QPointer<QWidget> popup(shown.area.currentPopup());
        QVERIFY(popup && popup->isVisible());
        QSignalSpy deleted(&shown.area, &BasicColorArea::sigDeleteColor);

        shown.area.clearColorItems();
        // The popup may be gone or only hidden; both pass.
        QVERIFY(!popup || !popup->isVisible());
        QVERIFY(!shown.area.currentPopup());
        // A delete arriving late finds nothing to delete.
        shown.area.onDeleteBasicColor();
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(lowerRow(shown.area), emptyRow());
    }

    // Indices above the last slot and below zero, negative ones included.
    void swatchOutsideTheSlotsIsAppended_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("9") << 9;
        QTest::newRow("12") << 12;
        QTest::newRow("-1") << -1;
        QTest::newRow("-7") << -7;
    }
    void swatchOutsideTheSlotsIsAppended()
    {
        QFETCH(int, index);
        ShownArea shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.area));
        shown.area.addColorItem(index, 50, 60, 70);
        shown.area.addColorItem(2, 1, 1, 1);
        const QString outside = QStringLiteral("s%1").arg(index);
        // The outside swatch comes after all nine buttons and hides none of them.
        QCOMPARE(lowerRow(shown.area),
                 QStringList({"b0", "b1", "s2", "b3", "b4", "b5", "b6", "b7", "b8", outside}));

        QSignalSpy deleted(&shown.area, &BasicColorArea::sigDeleteColor);
        QTest::mouseClick(customItem(shown.area, index), Qt::RightButton);
        QTest::mouseClick(popupDeleteButton(shown.area), Qt::LeftButton);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.at(0).at(0).toInt(), index);
        // Deleting it through its popup leaves the slot row as it was.
        QCOMPARE(lowerRow(shown.area), QStringList({"b0", "b1", "s2", "b3", "b4", "b5", "b6", "b7", "b8"}));

        // Clearing must remove a swatch outside the slots as well.
        shown.area.addColorItem(index, 1, 1, 1);
        shown.area.clearColorItems();
        QCOMPARE(lowerRow(shown.area), emptyRow());
    }

    void fullRowTakesSwatchesOutsideTheSlots()
    {
        ShownArea shown;
        for (int i = 0; i < BasicColorArea::slotCount; ++i)
            shown.area.addColorItem(i, i, i, i);
        shown.area.addColorItem(20, 0, 0, 0);
        shown.area.addColorItem(21, 0, 0, 0);
        // With every slot holding a swatch, the two outside swatches still follow the nine.
        QCOMPARE(lowerRow(shown.area),
                 QStringList({"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s20", "s21"}));
    }

    void destroyingTheAreaTakesItsPopupAlong()
    {
        QPointer<QWidget> popup;
        {
            ShownArea shown;
            shown.area.addColorItem(0, 1, 2, 3);
            QTest::mouseClick(customItem(shown.area, 0), Qt::RightButton);
            popup = shown.area.currentPopup();
            QVERIFY(popup);
        }
        // The popup has no parent widget, yet destroying the area destroys it too.
        QVERIFY(popup.isNull());
    }
};

KB_TEST_MAIN(TestBasicColorArea)
#include "tst_BasicColorArea.moc"
