/*
 * Pairs each stored value with its radio button in the order added and answers both lookups by
 * walking that list, so a value or checked button found twice yields the first.
 */
#include "KeyActionRadioTable.h"

#include <QRadioButton>

void KeyActionRadioTable::add(int value, QRadioButton* button)
{
    m_buttons.append(qMakePair(value, button));
}

void KeyActionRadioTable::uncheckAll() const
{
    // An auto-exclusive button refuses to be unchecked while it is the
    // checked one of its group.
    for (const auto& entry : m_buttons) {
        QRadioButton* button = entry.second;
        const bool exclusive = button->autoExclusive();
        // Exclusivity is lifted only for the uncheck and then put back as it was.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

bool KeyActionRadioTable::check(int value) const
{
    for (const auto& entry : m_buttons) {
        if (entry.first == value) {
            entry.second->setChecked(true);
            return true;
        }
    }
    return false;
}

int KeyActionRadioTable::checkedValue() const
{
    for (const auto& entry : m_buttons) {
        if (entry.second->isChecked())
            return entry.first;
    }
    return -1;
}
