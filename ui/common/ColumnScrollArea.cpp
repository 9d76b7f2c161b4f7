/*
 * wrap puts a column widget inside a thin-barred scroll area, at the column's index and stretch in
 * its parent's box layout. It then watches each direct child of the column, called a part. A part
 * holding inner scroll lists gets its minimum height raised to fit all their entries, so the outer
 * column scrolls instead of the inner list. That part is fitted again whenever a list's content
 * asks for layout. A part shown again after being hidden is scrolled into view once the layout has
 * placed it.
 */
#include "ui/common/ColumnScrollArea.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

// The thin bar of the program's lists, with a handle that shows on the dark
// ground.
const char kScrollBarSheet[] =
    "QScrollBar:vertical{background:transparent;width:4px;margin:0px;}"
    "QScrollBar::handle:vertical{background:rgb(75, 75, 75);min-height:20px;border-radius:2px;}"
    "QScrollBar::handle:vertical:hover{background:rgb(95, 95, 95);}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}";

// The height a list's entries need, spacers left out.
int entriesHeight(const QWidget* content)
{
    // Sums the layout margins, the height of each shown widget entry (its size hint, but no less
    // than its minimum) and the spacing between shown entries, with negative spacing counted as 0.
    // For example, margins 4 and 4, three entries of 30 and spacing 2 give 8 + 90 + 4 = 102.
    const QLayout* layout = content->layout();
    if (!layout)
        return content->minimumSizeHint().height();
    const QMargins margins = layout->contentsMargins();
    int height = margins.top() + margins.bottom();
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i) {
        const QWidget* entry = layout->itemAt(i)->widget();
        if (!entry || entry->isHidden())
            continue;
        height += entry->sizeHint().expandedTo(entry->minimumSize()).height();
        ++shown;
    }
    return height + qMax(0, shown - 1) * qMax(0, layout->spacing());
}

} // namespace

ColumnScrollArea::ColumnScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    verticalScrollBar()->setStyleSheet(QString::fromLatin1(kScrollBarSheet));
}

ColumnScrollArea* ColumnScrollArea::wrap(QWidget* column)
{
    QWidget* parent = column ? column->parentWidget() : nullptr;
    auto* layout = parent ? qobject_cast<QBoxLayout*>(parent->layout()) : nullptr;
    const int index = layout ? layout->indexOf(column) : -1;
    // Nothing changes and nullptr is returned when the column is null, has no parent, its parent's
    // layout is not a box layout, or the column is not directly in that layout.
    if (index < 0)
        return nullptr;
    const int stretch = layout->stretch(index);
    layout->removeWidget(column);

    auto* area = new ColumnScrollArea(parent);
    // The area takes over the column's maximum width, which the layout would otherwise no longer
    // see.
    area->setMaximumWidth(column->maximumWidth());
    area->setWidget(column);
    layout->insertWidget(index, area, stretch);
    // This must follow setWidget, because eventFilter recognises parts by their parent being the
    // area's widget.
    area->watchParts(column);
    return area;
}

void ColumnScrollArea::watchParts(QWidget* column)
{
    for (QObject* child : column->children()) {
        if (!child->isWidgetType())
            continue;
        auto* part = static_cast<QWidget*>(child);
        part->installEventFilter(this);
        // A part hidden now is recorded, so showing it later counts as showing it again.
        if (part->isHidden())
            m_hiddenParts.insert(part);
        for (QScrollArea* list : part->findChildren<QScrollArea*>()) {
            if (!list->widget())
                continue;
            m_partOfList.insert(list->widget(), part);
            // The part's own minimum is kept as the floor that fitPart never goes below.
            m_partMinimum.insert(part, part->minimumHeight());
            list->widget()->installEventFilter(this);
        }
        if (m_partMinimum.contains(part))
            fitPart(part);
    }
}

void ColumnScrollArea::fitPart(QWidget* part)
{
    int needed = m_partMinimum.value(part);
    for (auto it = m_partOfList.cbegin(); it != m_partOfList.cend(); ++it) {
        if (it.value() != part)
            continue;
        // A list's content sits in its viewport, whose parent is the QScrollArea, so the list's
        // frame is added on both sides.
        auto* list = qobject_cast<QScrollArea*>(it.key()->parentWidget()->parentWidget());
        const int frame = list ? 2 * list->frameWidth() : 0;
        // When one part holds several lists, the tallest list decides the height, not their sum.
        needed = qMax(needed, entriesHeight(it.key()) + frame);
    }
    if (part->minimumHeight() != needed)
        part->setMinimumHeight(needed);
}

bool ColumnScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    const bool isPart = widget && widget->parentWidget() == this->widget();
    switch (event->type()) {
    case QEvent::LayoutRequest:
        if (widget && m_partOfList.contains(widget))
            fitPart(m_partOfList.value(widget));
        break;
    // A part shown again after it was hidden (not one shown with the page) is
    // brought into view; its place is known only once the column's layout has
    // placed it.
    case QEvent::ShowToParent:
        // remove succeeds only for a part recorded as hidden, so parts that appear together with
        // the page are not scrolled to.
        if (isPart && m_hiddenParts.remove(widget)) {
            m_shownPart = widget;
            bringIntoView();
        }
        break;
    case QEvent::HideToParent:
        if (isPart) {
            m_hiddenParts.insert(widget);
            if (m_shownPart == widget)
                m_shownPart = nullptr;
        }
        break;
    // The shown part and the column around it grow in turns.
    case QEvent::Move:
    case QEvent::Resize:
        // The shown part stays followed until it is hidden again, so each later growth of it or of
        // the column scrolls again.
        if ((isPart && m_shownPart == widget) || (widget == this->widget() && m_shownPart))
            bringIntoView();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void ColumnScrollArea::bringIntoView()
{
    // This is deferred to the event loop, after the pending layout has given the part its place.
    QTimer::singleShot(0, this, [this] {
        if (m_shownPart && m_shownPart->isVisible())
            ensureWidgetVisible(m_shownPart, 0, 0);
    });
}
