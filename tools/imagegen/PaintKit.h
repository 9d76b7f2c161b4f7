#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

// Shared colours and drawing helpers of the picture generator. Every glyph is
// drawn in a 100 x 100 design box that DesignBox maps onto the target picture,
// so one drawing serves every picture size.
namespace paintkit {

QColor background();  // page background of the dark theme
QColor accent();      // the one accent red
QColor secondary();   // secondary text grey
QColor cardFill();    // slightly lighter than the page, for tiles and keycaps

// Maps the 100 x 100 design box onto `target` for the painter's lifetime of
// this object (the painter state is restored on destruction).
class DesignBox
{
public:
    DesignBox(QPainter& painter, const QRectF& target);
    ~DesignBox();
    DesignBox(const DesignBox&) = delete;
    DesignBox& operator=(const DesignBox&) = delete;

private:
    QPainter& m_painter;
};

// A round-capped stroke pen of `width` design units.
QPen strokePen(const QColor& colour, qreal width);

// A filled arrow head with its tip at `tip`, pointing along `angleDegrees`
// (0 = right, 90 = down).
void arrowHead(QPainter& painter, const QPointF& tip, qreal angleDegrees, qreal size,
               const QColor& colour);

// A keycap outline: rounded square stroked with `colour`.
void keycap(QPainter& painter, const QRectF& rect, const QColor& colour, qreal penWidth);

} // namespace paintkit
