#pragma once

#include <QWidget>

class QLabel;

// Content of the tip pop-up that names the hovered key.
class keyboardKeyTool : public QWidget
{
    Q_OBJECT
public:
    explicit keyboardKeyTool(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

private:
    QLabel* m_label;
};
