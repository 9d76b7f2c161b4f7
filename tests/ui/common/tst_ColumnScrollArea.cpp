/*
 * Checks that ColumnScrollArea::wrap puts a fixed-width column into a vertical scroll area inside
 * its parent's box layout, without squeezing the column's fixed-height entries. Each test builds a
 * ColumnPage, wraps its column, sizes and shows the page. It then reads the area's vertical scroll
 * bar and maps widget rectangles into the area's viewport. Layout settles only after the page is
 * shown, so most checks poll with QTRY_ macros. A widget with no box layout around it, or a null
 * pointer, must be refused with nullptr.
 */
#include "support/TestMain.h"
#include "ui/common/ColumnScrollArea.h"

#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

// A page holding a column like the device page's effect list: fixed-height
// entries, then a box with a nested list of its own (shown on demand), then a
// spacer.
class ColumnPage : public QWidget
{
public:
    // listEntries sets how many 32-pixel rows the nested list starts with. The 17 entries of 35
    // pixels alone need 595 pixels, more than the 550-pixel page some tests use.
    explicit ColumnPage(int listEntries)
    {
        auto* pageLayout = new QVBoxLayout(this);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        column = new QFrame(this);
        column->setObjectName(QStringLiteral("column"));
        column->setFixedWidth(200);
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setSpacing(0);
        // Only a 5-pixel bottom margin, so the column's natural height is the sum of its parts
        // plus 5.
        columnLayout->setContentsMargins(0, 0, 0, 5);
        for (int i = 0; i < 17; ++i) {
            auto* entry = new QPushButton(QStringLiteral("effect %1").arg(i), column);
            // Equal minimum and maximum heights pin each entry at 35 pixels, and the tests check
            // that this survives wrapping.
            entry->setMinimumSize(200, 35);
            entry->setMaximumHeight(35);
            entries.append(entry);
            columnLayout->addWidget(entry);
        }
        box = new QFrame(column);
        box->setMinimumHeight(50);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        auto* list = new QScrollArea(box);
        list->setFrameShape(QFrame::NoFrame);
        list->setWidgetResizable(true);
        auto* listContent = new QWidget;
        listLayout = new QVBoxLayout(listContent);
        listLayout->setSpacing(0);
        listLayout->setContentsMargins(0, 0, 0, 0);
        // This expanding spacer stays the last item of the list, and addListEntry inserts rows
        // above it.
        listLayout->addItem(new QSpacerItem(20, 337, QSizePolicy::Minimum, QSizePolicy::Expanding));
        list->setWidget(listContent);
        boxLayout->addWidget(list);
        columnLayout->addWidget(box);
        // The trailing spacer takes any spare height below the box.
        columnLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        pageLayout->addWidget(column);
        for (int i = 0; i < listEntries; ++i)
            addListEntry();
    }
    void addListEntry()
    {
        // Rows are numbered from 1, so with two rows present the new one reads "set 3". The button
        // has no parent until the layout reparents it to the list content.
        auto* entry = new QPushButton(QStringLiteral("set %1").arg(listEntries.size() + 1));
        entry->setFixedHeight(32);
        // count() - 1 is the spacer's index, so the row goes just above the spacer.
        listLayout->insertWidget(listLayout->count() - 1, entry);
        listEntries.append(entry);
    }

    QFrame* column = nullptr;
    QFrame* box = nullptr;
    QVBoxLayout* listLayout = nullptr;
    QList<QPushButton*> entries;
    QList<QPushButton*> listEntries;
};

namespace {

// Gives widget's rectangle in ancestor's coordinates; mapTo expects ancestor to contain widget.
QRect rectIn(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Whether the widget lies within the scroll area's view from top to bottom.
bool inView(const QWidget* widget, const QScrollArea* area)
{
    const QRect rect = rectIn(widget, area->viewport());
    // QRect::bottom() is top + height - 1 on both sides, so a widget ending on the viewport's last
    // row still counts as in view.
    return rect.top() >= 0 && rect.bottom() <= area->viewport()->rect().bottom();
}

} // namespace

class TestColumnScrollArea : public QObject
{
    Q_OBJECT
private slots:
    void entriesKeepTheirHeightOnALowPage()
    {
        ColumnPage page(0);
        // wrap may hand back an area, but it must leave the column's object name as it was.
        ColumnScrollArea* area = ColumnScrollArea::wrap(page.column);
        QVERIFY(area);
        QCOMPARE(page.column->objectName(), QStringLiteral("column"));
        page.resize(200, 550);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (QPushButton* entry : qAsConst(page.entries))
            QTRY_COMPARE(entry->height(), 35);
        // The 595 pixels of entries plus the box's 50-pixel minimum already exceed 550, so the bar
        // must have a range.
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        // The last entry can be scrolled to.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        // At the bar's maximum, the last entry must lie wholly inside the viewport.
        QTRY_VERIFY(inView(page.entries.last(), area));
    }

    void aTallPageNeedsNoScrolling()
    {
        // At 900 pixels the column is expected to fit, so the scroll range is 0 and the bar stays
        // hidden.
        ColumnPage page(3);
        ColumnScrollArea* area = ColumnScrollArea::wrap(page.column);
        page.resize(200, 900);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(area->verticalScrollBar()->maximum(), 0);
        QVERIFY(!area->verticalScrollBar()->isVisible());
    }

    // The nested list gets room for all its sets, also for sets added after
    // the column was wrapped, and the box is brought into view when shown.
    void nestedListShowsEveryEntryWhenShown_data()
    {
        // before rows exist when the column is wrapped; after rows are added later, while the box
        // is hidden.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("five at start") << 5 << 0;
        QTest::newRow("five added later") << 0 << 5;
        QTest::newRow("twelve") << 4 << 8;
    }
    void nestedListShowsEveryEntryWhenShown()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        ColumnPage page(before);
        // Hiding the box before wrapping checks that wrap copes with a box that appears and grows
        // afterwards.
        page.box->hide();
        ColumnScrollArea* area = ColumnScrollArea::wrap(page.column);
        for (int i = 0; i < after; ++i)
            page.addListEntry();
        page.resize(200, 550);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Nothing has scrolled before the box is shown.
        QCOMPARE(area->verticalScrollBar()->value(), 0);

        page.box->show();
        // Every row is 32 pixels high, so the "twelve" row needs a box at least 384 pixels high.
        QTRY_VERIFY(page.box->height() >= 32 * (before + after));
        // A box shorter than the viewport must be wholly visible; a taller one is scrolled so its
        // top meets the viewport's top.
        if (page.box->height() <= area->viewport()->height())
            QTRY_VERIFY2(inView(page.box, area), "the shown box is out of view");
        else
            QTRY_COMPARE(rectIn(page.box, area->viewport()).top(), 0);
        // Growing the box must not compress the fixed 35-pixel entries.
        for (QPushButton* entry : qAsConst(page.entries))
            QCOMPARE(entry->height(), 35);
    }

    void aColumnOutsideABoxLayoutIsLeftAlone()
    {
        QWidget lone;
        // A parentless widget has no box layout to sit in.
        QCOMPARE(ColumnScrollArea::wrap(&lone), nullptr);
        QCOMPARE(ColumnScrollArea::wrap(nullptr), nullptr);
    }
};

KB_TEST_MAIN(TestColumnScrollArea)
#include "tst_ColumnScrollArea.moc"
