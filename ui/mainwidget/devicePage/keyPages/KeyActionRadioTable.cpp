#include "KeyActionRadioTable.h"

#include <QRadioButton>

void KeyActionRadioTable::add(int value, QRadioButton* button)
{
    m_buttons.append(qMakePair(value, button));
}

void KeyActionRadioTable::uncheckAll() const
{
    for (const auto& entry : m_buttons)
        entry.second->setChecked(false);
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
