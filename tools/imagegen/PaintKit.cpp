/*
 * Provides the fixed palette and the drawing helpers shared by the glyphs. DesignBox saves the
 * painter state, moves the origin to the target's corner, and scales so that 100 units span the
 * target's width and height (unequally when the target is not square). Its destructor restores
 * that state, so any transform a glyph adds is undone when the box leaves scope.
 */
#include "PaintKit.h"

#include <QPainterPath>
#include <QtMath>

namespace paintkit {

QColor background() { return QColor(35, 35, 35); }
QColor accent() { return QColor(255, 49, 53); }
QColor secondary() { return QColor(175, 175, 175); }
QColor cardFill() { return QColor(50, 50, 50); }

DesignBox::DesignBox(QPainter& painter, const QRectF& target)
    : m_painter(painter)
{
    m_painter.save();
    m_painter.translate(target.topLeft());
    m_painter.scale(target.width() / 100.0, target.height() / 100.0);
}

DesignBox::~DesignBox()
{
    m_painter.restore();
}

QPen strokePen(const QColor& colour, qreal width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void arrowHead(QPainter& painter, const QPointF& tip, qreal angleDegrees, qreal size,
               const QColor& colour)
{
    const qreal a = qDegreesToRadians(angleDegrees);
    const qreal spread = qDegreesToRadians(28.0);
    // The two base corners lie `size` back from the tip, 28° either side of the direction. For
    // angle 0 and size 34, they sit about 30 left of the tip and 16 above and below it.
    const QPointF left = tip - QPointF(std::cos(a - spread), std::sin(a - spread)) * size;
    const QPointF right = tip - QPointF(std::cos(a + spread), std::sin(a + spread)) * size;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(left);
    head.lineTo(right);
    head.closeSubpath();
    painter.fillPath(head, colour);
}

void keycap(QPainter& painter, const QRectF& rect, const QColor& colour, qreal penWidth)
{
    painter.save();
    painter.setPen(strokePen(colour, penWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, rect.width() * 0.18, rect.height() * 0.18);
    painter.restore();
}

} // namespace paintkit
