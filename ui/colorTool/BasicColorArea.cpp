/*
 * Builds the swatch area's two rows and keeps the custom row in step with the colours the owner
 * adds and removes. A click on an add button only emits sigAddColor with its slot; the owner
 * answers by calling addColorItem, which puts a swatch where the button stood. A right click on a
 * custom swatch remembers it in m_itemToDelete and opens a parentless pop-up. The pop-up's delete
 * signal runs onDeleteBasicColor, which puts the button back, drops the swatch and emits
 * sigDeleteColor. clearColorItems undoes every custom swatch the same way.
 */
#include "ui/colorTool/BasicColorArea.h"

#include "ui/colorTool/BasicColorItem.h"
#include "ui/colorTool/deleteBasicColorItemTool.h"
#include "ui/common/ArrowWidget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Fixed swatches keep index -1 and are connected only for left-click selection. They are never
// offered for deletion.
const QColor fixedColors[] = {
    QColor(255, 0, 0, 255),   QColor(255, 128, 0, 255), QColor(255, 255, 0, 255),
    QColor(0, 255, 0, 255),   QColor(0, 255, 255, 255), QColor(0, 0, 255, 255),
    QColor(128, 0, 255, 255), QColor(0, 0, 0, 255),     QColor(255, 255, 255, 255),
};
} // namespace

BasicColorArea::BasicColorArea(QWidget* parent)
    : QWidget(parent)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    rows->addLayout(createFixedRow());
    rows->addLayout(createCustomRow());

    // The sheet reaches every QPushButton child of the area. Here those are the nine add buttons.
    setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/images/deviceLed/addColorDef.png);}"
        "QPushButton:hover{border-image:url(:/images/deviceLed/addColorSel.png);}"
        "QPushButton:pressed{border-image:url(:/images/deviceLed/addColorSel.png);}"));
}

BasicColorArea::~BasicColorArea()
{
    // The pop-up is a window of its own without a parent.
    delete m_popup;
}

QHBoxLayout* BasicColorArea::createFixedRow()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (const QColor& color : fixedColors) {
        auto* item = new BasicColorItem(color, this);
        connect(item, &BasicColorItem::itemClickedSignal, this, &BasicColorArea::colorItemSelcSignal);
        row->addWidget(item);
        m_fixedItems.append(item);
    }
    return row;
}

QHBoxLayout* BasicColorArea::createCustomRow()
{
    using Slot = void (BasicColorArea::*)();
    // clicked carries no slot number, so each button is tied to its own member that emits it.
    // Entry i emits sigAddColor(i).
    static const Slot addSlots[slotCount] = {
        &BasicColorArea::onAddColor01, &BasicColorArea::onAddColor02, &BasicColorArea::onAddColor03,
        &BasicColorArea::onAddColor04, &BasicColorArea::onAddColor05, &BasicColorArea::onAddColor06,
        &BasicColorArea::onAddColor07, &BasicColorArea::onAddColor08, &BasicColorArea::onAddColor09,
    };
    m_customRow = new QHBoxLayout;
    m_customRow->setContentsMargins(0, 0, 0, 0);
    m_customRow->setSpacing(2);
    for (int i = 0; i < slotCount; ++i) {
        auto* button = new QPushButton(this);
        button->setFixedSize(12, 12);
        connect(button, &QPushButton::clicked, this, addSlots[i]);
        m_customRow->addWidget(button);
        m_addButtons.append(button);
    }
    return m_customRow;
}

// Accepts 0 to 8 only. The -1 of fixed swatches and stored indices past 8 both fail.
bool BasicColorArea::isSlot(int index)
{
    return index >= 0 && index < slotCount;
}

void BasicColorArea::addColorItem(int index, int r, int g, int b)
{
    // A slot holds one swatch: a second one stored for a filled slot (an
    // edited profile file) is left out, so the row keeps its nine places and
    // the swatch shown is the one a deletion removes.
    if (isSlot(index) && slotItem(index) != nullptr)
        return;
    auto* item = new BasicColorItem(QColor(r, g, b, 255), this);
    item->setIndex(index);
    connect(item, &BasicColorItem::itemClickedSignal, this, &BasicColorArea::colorItemSelcSignal);
    connect(item, &BasicColorItem::sigBasicColorItemMouseEnter, this, &BasicColorArea::onBasicColorItemMouseEnter);
    connect(item, &BasicColorItem::sigBasicColorItemMouseLeave, this, &BasicColorArea::onBasicColorItemMouseLeave);
    connect(item, &BasicColorItem::sigBasicColorItemMouseRightButtonPress, this,
            &BasicColorArea::onBasicColorItemMouseRightButtonPress);
    m_customItems.append(item);

    // The button leaves the layout and the swatch takes its position. qMin keeps insertWidget
    // within the current count: if the row holds only 8 widgets after the removal, index 8
    // appends.
    if (isSlot(index)) {
        QPushButton* button = m_addButtons.at(index);
        m_customRow->removeWidget(button);
        button->hide();
        m_customRow->insertWidget(qMin(index, m_customRow->count()), item);
    } else {
        // An index from a profile file may lie outside the row: such a swatch
        // takes no slot and goes to the end.
        m_customRow->addWidget(item);
    }
    m_customRow->update();
}

// Linear search over the custom swatches. It returns the first swatch with that index, or null if
// there is none.
BasicColorItem* BasicColorArea::slotItem(int index) const
{
    for (BasicColorItem* item : m_customItems)
        if (item->getIndex() == index)
            return item;
    return nullptr;
}

// Putting the button back before its swatch leaves keeps every widget at its
// slot position, whatever the order of deletion.
void BasicColorArea::restoreAddButton(int index)
{
    // An index outside the row never had its button removed, so there is nothing to restore.
    if (!isSlot(index))
        return;
    QPushButton* button = m_addButtons.at(index);
    m_customRow->removeWidget(button);
    // Example: swatches in slots 2 and 5 are deleted, 5 first. Button 5 goes in before swatch 5
    // leaves, so button 2 later finds the same number of widgets ahead of it.
    m_customRow->insertWidget(qMin(index, m_customRow->count()), button);
    button->show();
}

// Removing the pointer from the list first keeps slotItem and onDeleteBasicColor from finding it
// again. deleteLater postpones destruction until control returns to the event loop.
void BasicColorArea::removeCustomItem(BasicColorItem* item)
{
    m_customItems.removeAll(item);
    m_customRow->removeWidget(item);
    item->hide();
    item->deleteLater();
}

void BasicColorArea::clearColorItems()
{
    closePopup();
    m_itemToDelete.clear();
    // Loops over a copy, because removeCustomItem removes entries from m_customItems while the
    // loop runs.
    const QList<BasicColorItem*> items = m_customItems;
    for (BasicColorItem* item : items) {
        restoreAddButton(item->getIndex());
        removeCustomItem(item);
    }
    m_customItems.clear();
    m_customRow->update();
}

void BasicColorArea::onDeleteBasicColor()
{
    closePopup();
    // The member is cleared before anything else. QPointer reads null if the swatch was already
    // destroyed, and the contains check refuses a swatch that has left the list.
    BasicColorItem* item = m_itemToDelete;
    m_itemToDelete.clear();
    if (!item || !m_customItems.contains(item))
        return;
    const int index = item->getIndex();
    restoreAddButton(index);
    removeCustomItem(item);
    m_customRow->update();
    // Reports the swatch's own index. A swatch that lay beyond the row still reports its stored
    // index, though no button comes back for it.
    emit sigDeleteColor(index);
}

void BasicColorArea::onAddColor01() { emit sigAddColor(0); }
void BasicColorArea::onAddColor02() { emit sigAddColor(1); }
void BasicColorArea::onAddColor03() { emit sigAddColor(2); }
void BasicColorArea::onAddColor04() { emit sigAddColor(3); }
void BasicColorArea::onAddColor05() { emit sigAddColor(4); }
void BasicColorArea::onAddColor06() { emit sigAddColor(5); }
void BasicColorArea::onAddColor07() { emit sigAddColor(6); }
void BasicColorArea::onAddColor08() { emit sigAddColor(7); }
void BasicColorArea::onAddColor09() { emit sigAddColor(8); }

// Enter and leave are connected to these slots, but they do nothing.
void BasicColorArea::onBasicColorItemMouseEnter() {}
void BasicColorArea::onBasicColorItemMouseLeave() {}

void BasicColorArea::onBasicColorItemMouseRightButtonPress()
{
    // sender() is the swatch whose right-click signal ran this slot. A failed cast means the call
    // did not come from a swatch, and nothing happens.
    auto* item = qobject_cast<BasicColorItem*>(sender());
    if (!item)
        return;
    m_itemToDelete = item;
    openDeletePopup(item);
}

void BasicColorArea::openDeletePopup(BasicColorItem* item)
{
    // One pop-up at a time: a new right click replaces the previous one.
    closePopup();

    auto* deleteTool = new deleteBasicColorItemTool(this);
    connect(deleteTool, &deleteBasicColorItemTool::sigDeleteBasicColor, this, &BasicColorArea::onDeleteBasicColor);

    // Without a parent the pop-up is a top-level window of its own. It is freed by closePopup or
    // by the destructor.
    auto* popup = new ArrowWidget(1, nullptr);
    popup->setPopupSize(60, 60);
    popup->setArrowX(23);
    popup->setCenterWidget(deleteTool);
    m_popup = popup;

    // The arrow tip then touches the middle of the swatch's top edge.
    popup->move(item->mapToGlobal(QPoint(8, 16)) - QPoint(32, 76));
    popup->show();
    popup->activateWindow();
}

void BasicColorArea::closePopup()
{
    if (!m_popup)
        return;
    m_popup->hide();
    m_popup->deleteLater();
    // Clearing after deleteLater means a second close finds no pop-up and returns early.
    m_popup.clear();
}

// Every press, move and release on the area is accepted, so none of them goes on to the parent
// widget.
void BasicColorArea::mousePressEvent(QMouseEvent* event) { event->accept(); }
void BasicColorArea::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void BasicColorArea::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
