/*
 * Tests a layout that places fixed-size boxes left to right and wraps them onto new lines like
 * words. It checks the boxes' positions, heightForWidth, margins, minimum size, the fallback to
 * style spacing, item access and ownership. Flow builds a container with the layout and its boxes.
 * Its placeAt lays them out at a chosen width and reads back where each box landed, and each test
 * compares those positions with coordinates worked out by hand. SpacingStyle supplies known
 * spacings, so the style fallback gives predictable numbers.
 */
#include "ui/common/FlowLayout.h"
#include "support/TestMain.h"

#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

namespace {

using Sizes = QVector<QSize>;
using Points = QVector<QPoint>;

// A container with a flow layout holding fixed-size boxes.
struct Flow
{
    QWidget container;
    FlowLayout* layout;
    QVector<QWidget*> boxes;

    Flow(int hSpacing, int vSpacing, const Sizes& sizes, const QMargins& margins = QMargins())
    {
        layout = new FlowLayout(&container, -1, hSpacing, vSpacing);
        // The margins are set after construction; the default QMargins() leaves no margin, so the
        // first box lands at 0,0.
        layout->setContentsMargins(margins);
        for (const QSize& size : sizes) {
            auto* box = new QWidget(&container);
            box->setFixedSize(size);
            layout->addWidget(box);
            boxes.append(box);
        }
    }

    Points placeAt(int width)
    {
        // The height of 1000 leaves room for every case, so only the width decides where lines
        // break. Positions are read straight back after setGeometry, with no event loop in
        // between.
        layout->setGeometry(QRect(0, 0, width, 1000));
        Points points;
        for (QWidget* box : boxes)
            points.append(box->pos());
        return points;
    }
};

// A style with chosen layout spacings: either as the pixel metrics (8 across,
// 3 down) or only as the spacing between push buttons (11 across, 7 down).
class SpacingStyle : public QProxyStyle
{
public:
    explicit SpacingStyle(bool givesMetric)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
        , m_givesMetric(givesMetric)
    {
    }
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_LayoutHorizontalSpacing)
            return m_givesMetric ? 8 : -1;
        if (metric == PM_LayoutVerticalSpacing)
            return m_givesMetric ? 3 : -1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int layoutSpacing(QSizePolicy::ControlType, QSizePolicy::ControlType, Qt::Orientation orientation,
                      const QStyleOption*, const QWidget*) const override
    {
        return orientation == Qt::Horizontal ? 11 : 7;
    }

private:
    bool m_givesMetric;
};

} // namespace

class TestFlowLayout : public QObject
{
    Q_OBJECT
private slots:
    void arrangesLikeWords_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<int>("width");
        QTest::addColumn<Points>("positions");
        QTest::addColumn<int>("height");
        // Traced for width 100: the boxes start at 0 and 50, and the second ends at column 89. A
        // third would end at 139, past column 99, so it wraps to y = 20 + 5 = 25. Three lines give
        // a height of 20 + 5 + 20 + 5 + 20 = 70.
        const Sizes five(5, QSize(40, 20));
        // Spacing 10 across, 5 down.
        QTest::newRow("two per line") << five << 100
                                      << Points{{0, 0}, {50, 0}, {0, 25}, {50, 25}, {0, 50}} << 70;
        QTest::newRow("all on one line") << five << 241
                                         << Points{{0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}} << 20;
        // The right edge is the last pixel column: an item ending exactly at
        // the width still moves on.
        QTest::newRow("exact fit breaks") << Sizes(2, QSize(40, 20)) << 90
                                          << Points{{0, 0}, {0, 25}} << 45;
        // At width 91 the last column is 90, and the second box's end at 90 is not past it.
        QTest::newRow("one pixel more fits") << Sizes(2, QSize(40, 20)) << 91
                                             << Points{{0, 0}, {50, 0}} << 20;
        // The first line is as tall as its 50-pixel box, so the second line starts at 55. That
        // line's tallest box is 30, giving a height of 85.
        QTest::newRow("tallest item sets the line")
            << Sizes{{40, 20}, {40, 50}, {40, 30}, {40, 10}} << 100
            << Points{{0, 0}, {50, 0}, {0, 55}, {50, 55}} << 85;
        // A line's first box is never moved down, even when it alone overflows the width. The next
        // line sits 20 + 5 down, and the one after that 10 + 5 further, at 40.
        QTest::newRow("narrower than the first item")
            << Sizes{{40, 20}, {30, 10}, {40, 20}} << 30
            << Points{{0, 0}, {0, 25}, {0, 40}} << 60;
        // The 150-wide box wraps because it would pass column 99, and it stays at x 0 while
        // overflowing. The box after it wraps as well.
        QTest::newRow("wide item alone on its line")
            << Sizes{{20, 20}, {150, 20}, {20, 20}} << 100
            << Points{{0, 0}, {0, 25}, {0, 50}} << 70;
    }
    void arrangesLikeWords()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, width);
        QFETCH(Points, positions);
        QFETCH(int, height);
        Flow flow(10, 5, sizes);
        QCOMPARE(flow.placeAt(width), positions);
        QCOMPARE(flow.layout->heightForWidth(width), height);
        // Overflowing boxes keep their fixed size; the layout never squeezes them to the width.
        for (int i = 0; i < sizes.size(); ++i)
            QCOMPARE(flow.boxes.at(i)->size(), sizes.at(i));
    }

    void heightForWidthMovesNothing()
    {
        Flow flow(10, 5, Sizes(3, QSize(40, 20)));
        const Points before = flow.placeAt(300);
        // At width 50 each 40-wide box needs its own line: 20 + 5 + 20 + 5 + 20 = 70. The loop
        // then checks that this query left the boxes where the width-300 layout put them.
        QCOMPARE(flow.layout->heightForWidth(50), 70);
        for (int i = 0; i < flow.boxes.size(); ++i)
            QCOMPARE(flow.boxes.at(i)->pos(), before.at(i));
    }

    void marginsAroundTheItems()
    {
        const QMargins margins(7, 9, 11, 13);
        Flow flow(10, 5, Sizes(3, QSize(40, 20)), margins);
        // Inner columns 7 to 108: two items per line.
        QCOMPARE(flow.placeAt(120), (Points{{7, 9}, {57, 9}, {7, 34}}));
        // 9 is the top margin, 45 is two lines (20 + 5 + 20), and 13 is the bottom margin.
        QCOMPARE(flow.layout->heightForWidth(120), 9 + 45 + 13);
        // Inner columns 7 to 96: the second item would end at 97.
        QCOMPARE(flow.placeAt(108), (Points{{7, 9}, {7, 34}, {7, 59}}));

        Flow empty(10, 5, Sizes(), margins);
        // With no items, only the vertical margins remain.
        QCOMPARE(empty.layout->heightForWidth(100), 9 + 13);
    }

    void minimumSizeHoldsEveryItem()
    {
        Flow flow(10, 5, Sizes{{40, 20}, {30, 60}, {70, 10}}, QMargins(4, 4, 4, 4));
        // The minimum is the widest box and the tallest box plus the margins, not a sum of all the
        // boxes.
        QCOMPARE(flow.layout->minimumSize(), QSize(70 + 8, 60 + 8));
        QCOMPARE(flow.layout->sizeHint(), flow.layout->minimumSize());
        QCOMPARE(flow.layout->expandingDirections(), Qt::Orientations());
        QVERIFY(flow.layout->hasHeightForWidth());

        // Unequal margins count side by side.
        flow.layout->setContentsMargins(2, 4, 6, 8);
        QCOMPARE(flow.layout->minimumSize(), QSize(70 + 2 + 6, 60 + 4 + 8));
    }

    // Negative spacings: the parent's style metric decides; when that too is
    // negative, the style of each item's widget (space between push buttons).
    void styleSpacingWhenNegative_data()
    {
        QTest::addColumn<bool>("styleGivesMetric");
        QTest::addColumn<int>("spaceX");
        QTest::addColumn<int>("spaceY");
        QTest::newRow("parent's metric") << true << 8 << 3;
        QTest::newRow("item's layout spacing") << false << 11 << 7;
    }
    void styleSpacingWhenNegative()
    {
        QFETCH(bool, styleGivesMetric);
        QFETCH(int, spaceX);
        QFETCH(int, spaceY);
        // The style is declared before the Flow, so it is destroyed after the widgets that use it;
        // setStyle does not take ownership.
        SpacingStyle style(styleGivesMetric);
        Flow flow(-1, -1, Sizes(3, QSize(40, 20)));
        flow.container.setStyle(&style);
        for (QWidget* box : flow.boxes)
            box->setStyle(&style);
        // Width 80 + spaceX + 1 leaves exactly enough room for two boxes. For example, with spaceX
        // 8 the width is 89 and the last column 88, so the second box ends at 88 and fits, while
        // the third wraps to y = 20 + spaceY.
        QCOMPARE(flow.placeAt(80 + spaceX + 1), (Points{{0, 0}, {40 + spaceX, 0}, {0, 20 + spaceY}}));
        // The getter reports the parent style's metric when there is one. The per-item
        // layoutSpacing is never reported back, so it stays -1.
        QCOMPARE(flow.layout->horizontalSpacing(), styleGivesMetric ? spaceX : -1);
        QCOMPARE(flow.layout->verticalSpacing(), styleGivesMetric ? spaceY : -1);
    }

    void itemAccessAndBounds()
    {
        Flow flow(10, 5, Sizes(3, QSize(40, 20)));
        QCOMPARE(flow.layout->count(), 3);
        QCOMPARE(flow.layout->itemAt(1)->widget(), flow.boxes.at(1));
        // Indices outside 0 to count() - 1 give a null item rather than failing.
        QVERIFY(!flow.layout->itemAt(-1));
        QVERIFY(!flow.layout->itemAt(3));

        QVERIFY(!flow.layout->takeAt(-1));
        QVERIFY(!flow.layout->takeAt(flow.layout->count()));
        QCOMPARE(flow.layout->count(), 3);

        // takeAt removes the item and hands it to the caller, hence the delete below. The box
        // itself stays a child of the container.
        QLayoutItem* taken = flow.layout->takeAt(0);
        QVERIFY(taken);
        QCOMPARE(taken->widget(), flow.boxes.at(0));
        QCOMPARE(flow.layout->count(), 2);
        QCOMPARE(flow.layout->itemAt(0)->widget(), flow.boxes.at(1));
        delete taken;
    }

    void destroyingTheLayoutKeepsTheWidgets()
    {
        Flow flow(10, 5, Sizes(2, QSize(40, 20)));
        QPointer<QWidget> box = flow.boxes.first();
        // The QPointer would turn null if deleting the layout also deleted the box.
        delete flow.layout;
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), &flow.container);
    }

    void containerFollowsTheLayout()
    {
        QWidget container;
        auto* layout = new FlowLayout(&container, -1, 6, 6);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            auto* box = new QWidget(&container);
            box->setFixedSize(100, 50);
            layout->addWidget(box);
        }
        container.resize(250, 400);
        container.show();
        QVERIFY(QTest::qWaitForWindowExposed(&container));
        // With 100-wide boxes and spacing 6 in a 250-wide container, the third box would end at
        // 312, so it wraps to y = 50 + 6 = 56. The fourth box then sits at x = 106. QTRY waits
        // because the layout is only applied once the shown window processes its events.
        QTRY_COMPARE(layout->itemAt(3)->widget()->pos(), QPoint(106, 56));
    }
};

KB_TEST_MAIN(TestFlowLayout)
#include "tst_FlowLayout.moc"
