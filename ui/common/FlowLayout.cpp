/*
 * Lays out items in rows, like words in a paragraph, for a parent widget or inside another layout.
 * The owner adds items through addItem. Qt then asks heightForWidth for the height a given width
 * needs, and calls setGeometry to place the items. Both go through the same arrangeItems pass: one
 * only measures, the other also places. Spacing comes from the constructor, or, when it is -1,
 * from the parent's style or layout, and failing that from the push-button spacing of the item's
 * style.
 */
#include "ui/common/FlowLayout.h"

#include <QApplication>
#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent)
    , m_hSpacing(hSpacing)
    , m_vSpacing(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

// takeAt gives nullptr once the list is empty, and that ends the loop.
FlowLayout::~FlowLayout()
{
    // The items are ours; their widgets belong to the parent widget.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int FlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    // value() gives nullptr for an index out of range, which is what QLayout::itemAt must return.
    return m_items.value(index, nullptr);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // No direction: the layout never asks for more room than its items' hints.
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrangeItems(QRect(0, 0, width, 0), true);
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrangeItems(rect, false);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    // The largest minimum width and height of any single item, plus the margins: the least room in
    // which one item fits on each line.
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    size += QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    return size;
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpacing >= 0 ? m_hSpacing : styleSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpacing >= 0 ? m_vSpacing : styleSpacing(QStyle::PM_LayoutVerticalSpacing);
}

// Without a parent there is no style to ask, and -1 sends itemSpacing to the push-button spacing;
// when the layout is nested, the enclosing layout's spacing is used.
int FlowLayout::styleSpacing(QStyle::PixelMetric metric) const
{
    QObject* owner = parent();
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    return static_cast<QLayout*>(owner)->spacing();
}

// A spacing of -1 leaves the choice to the style of the item's widget, as the
// space between two push buttons.
int FlowLayout::itemSpacing(QLayoutItem* item, int spacing, Qt::Orientation orientation)
{
    if (spacing != -1)
        return spacing;
    const QWidget* widget = item->widget();
    QStyle* style = widget ? widget->style() : QApplication::style();
    return style->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, orientation);
}

// Returns the height used, from the top margin to the bottom margin. Example: width 100, no
// margins, three items 40 wide with spacing 10. The first goes at x 0 and the second at x 50,
// since 50 + 40 = 90 is not past the right edge at 99. The third would end at 140, so it starts a
// new line at x 0.
int FlowLayout::arrangeItems(const QRect& rect, bool testOnly) const
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    const QRect effective = rect.adjusted(left, top, -right, -bottom);
    int x = effective.x();
    int y = effective.y();
    int lineHeight = 0;

    for (QLayoutItem* item : m_items) {
        const int spaceX = itemSpacing(item, horizontalSpacing(), Qt::Horizontal);
        const int spaceY = itemSpacing(item, verticalSpacing(), Qt::Vertical);
        const QSize hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // The first item of a line stays on it even when it is wider.
        if (x + hint.width() > effective.right() && lineHeight > 0) {
            x = effective.x();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (!testOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = qMax(lineHeight, hint.height());
    }
    // rect.y() is subtracted so the result is a height, not a bottom coordinate; with no items it
    // is just the two vertical margins.
    return y + lineHeight - rect.y() + bottom;
}
