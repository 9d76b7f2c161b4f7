#pragma once

#include <QPoint>
#include <QWidget>

// Transparent overlay over the keyboard picture in which the user drags a
// rubber band to pick keys for custom lighting.
class dragShowArea : public QWidget
{
    Q_OBJECT
public:
    explicit dragShowArea(QWidget* parent = nullptr);

signals:
    // Start and release points in the overlay's coordinates; the release
    // point is not clamped to the overlay.
    void sigDragArea(int startX, int startY, int endX, int endY);
    void sigDragAreaMousePress();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_bandActive = false;
    QPoint m_startPoint;
    QPoint m_currentPoint;
    QPoint m_endPoint;
};
