#pragma once

#include <QWidget>

class QPushButton;

// The content of the swatch delete pop-up: a single delete button.
class deleteBasicColorItemTool : public QWidget
{
    Q_OBJECT
public:
    explicit deleteBasicColorItemTool(QWidget* parent = nullptr);

    QPushButton* deleteButton() const { return m_deleteButton; }

signals:
    void sigDeleteBasicColor();

private:
    QPushButton* m_deleteButton = nullptr;
};
