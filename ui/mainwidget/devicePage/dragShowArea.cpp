/*
 * Shows a translucent red rubber band while the mouse moves after a left press, and reports the
 * press and release points through sigDragArea on left release. A press resets the band. Each move
 * clamps the pointer into the overlay's content size and repaints. Release hides the band and
 * repaints before it signals.
 */
#include "dragShowArea.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

dragShowArea::dragShowArea(QWidget* parent)
    : QWidget(parent)
{
}

void dragShowArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_startPoint = event->pos();
    m_endPoint = m_startPoint;
    m_bandActive = false;
}

void dragShowArea::mouseMoveEvent(QMouseEvent* event)
{
    m_bandActive = true;
    const QRect area = contentsRect();
    m_currentPoint = QPoint(std::clamp(event->pos().x(), 0, area.width()),
                            std::clamp(event->pos().y(), 0, area.height()));
    update();
}

void dragShowArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_endPoint = event->pos();
    m_bandActive = false;
    update();
    emit sigDragArea(m_startPoint.x(), m_startPoint.y(), m_endPoint.x(), m_endPoint.y());
}

void dragShowArea::paintEvent(QPaintEvent*)
{
    if (!m_bandActive)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pointer may go up or left of the start, giving a negative width or height. normalized()
    // flips these: start (50,40) and current (10,20) give x 10, y 20, 40 by 20.
    const QRect band(m_startPoint.x(), m_startPoint.y(), m_currentPoint.x() - m_startPoint.x(),
                     m_currentPoint.y() - m_startPoint.y());
    painter.setPen(QPen(QColor(255, 49, 52, 255), 1));
    painter.setBrush(QColor(255, 49, 52, 100));
    painter.drawRect(band.normalized());
}
