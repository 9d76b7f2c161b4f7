#pragma once

#include <QList>
#include <QPair>

class QRadioButton;

// The radio buttons of a page that picks one numbered action (multimedia,
// mouse, shortcut), each standing for one stored value. The checked button
// is the page's only record of the choice.
class KeyActionRadioTable
{
public:
    void add(int value, QRadioButton* button);

    // Unchecks every button, so that none is checked.
    void uncheckAll() const;
    // Checks the button of the value; false (nothing changes) when the value
    // has no button.
    bool check(int value) const;
    // The value of the checked button; -1 when none is checked.
    int checkedValue() const;

private:
    QList<QPair<int, QRadioButton*>> m_buttons;
};
