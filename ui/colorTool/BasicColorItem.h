#pragma once

#include <QColor>
#include <QLabel>

// One swatch of the swatch area: a 12×12 square of its colour. Fixed swatches
// have the index -1, the user's own swatches the slot 0 to 8 they fill.
class BasicColorItem : public QLabel
{
    Q_OBJECT
public:
    explicit BasicColorItem(const QColor& color, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor getColor() const { return m_color; }
    void setIndex(int index) { m_index = index; }
    int getIndex() const { return m_index; }

signals:
    void itemClickedSignal(QColor color);
    void sigBasicColorItemMouseRightButtonPress();
    void sigBasicColorItemMouseEnter();
    void sigBasicColorItemMouseLeave();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor m_color;
    int m_index = -1;
};
