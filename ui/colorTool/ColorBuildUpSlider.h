#pragma once

#include <QColor>
#include <QWidget>

// The handle of one gradient stop: a square of the stop's colour above a
// pointer triangle. Mouse moves are left to the editor beneath.
class ColorBuildUpSlider : public QWidget
{
    Q_OBJECT
public:
    explicit ColorBuildUpSlider(int index, QWidget* parent = nullptr);

    void setColors(const QColor& handleColor, const QColor& stopColor);
    int getIndex() const { return m_index; }
    QColor getStopColor() const { return m_stopColor; }

signals:
    void sigSelectSliderStatus(bool selStatus);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
    QColor m_handleColor;
    QColor m_stopColor;
};
