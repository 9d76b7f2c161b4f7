/*
 * Draws a 10×20 handle: a square in the stop colour over a handle-coloured triangle that points
 * down to the bar. A left press emits sigSelectSliderStatus(true) and every release emits false.
 * The editor uses this pair to know which handle a drag moves.
 */
#include "ui/colorTool/ColorBuildUpSlider.h"

#include <QDebug>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

ColorBuildUpSlider::ColorBuildUpSlider(int index, QWidget* parent)
    : QWidget(parent)
    , m_index(index)
{
    setFixedSize(10, 20);
}

void ColorBuildUpSlider::setColors(const QColor& handleColor, const QColor& stopColor)
{
    m_handleColor = handleColor;
    m_stopColor = stopColor;
    update();
}

void ColorBuildUpSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    painter.setPen(m_handleColor);
    painter.setBrush(QBrush(m_handleColor, Qt::SolidPattern));
    // The tip is at (5, 20), the bottom middle of the widget. The base lies on the square's bottom
    // edge, at y 10.
    const QPolygonF pointer({QPointF(5, 20), QPointF(0, 10), QPointF(10, 10)});
    painter.drawPolygon(pointer);

    painter.setPen(m_stopColor);
    painter.setBrush(QBrush(m_stopColor, Qt::SolidPattern));
    painter.drawRect(QRectF(QPointF(0, 0), QPointF(10, 10)));
}

void ColorBuildUpSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit sigSelectSliderStatus(true);
        update();
    } else if (event->button() == Qt::RightButton) {
        // A right press only logs and emits nothing.
        qDebug() << "---------- RightButton ADD ---------";
    }
}

void ColorBuildUpSlider::mouseReleaseEvent(QMouseEvent*)
{
    // A release of any button ends the selection, a right-button release included.
    emit sigSelectSliderStatus(false);
    update();
}
