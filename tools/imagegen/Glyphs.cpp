/*
 * Paints the image generator's drawings with QPainter. Every public drawing except codePattern
 * first opens a DesignBox on the painter and the target rectangle, then draws with coordinates
 * laid out inside a 0..100 square. The helpers in the anonymous namespace switch the painter
 * between only stroking and only filling. Pen and brush stay on the painter between calls, so each
 * drawing sets them before its own shapes. Colours other than the passed one come from PaintKit:
 * background, accent, cardFill and secondary. Background-coloured strokes and fills drawn over
 * earlier shapes look like cut-outs, and composite tiles draw a card in one DesignBox scope before
 * drawing an inset picture in a second one.
 */
#include "Glyphs.h"

#include "PaintKit.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

using namespace paintkit;

namespace glyphs {

namespace {

// Used as the stroke width wherever a drawing does not pass its own.
const qreal kLine = 9.0;  // default stroke width in design units

// Takes the colour by value, so the caller's colour keeps its alpha. Alpha runs from 0 (clear) to
// 255 (opaque).
QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

// Sets a pen from strokePen and clears the brush, so closed shapes drawn next get only an outline.
void strokeOnly(QPainter& p, const QColor& c, qreal width = kLine)
{
    p.setPen(strokePen(c, width));
    p.setBrush(Qt::NoBrush);
}

// Clears the pen and sets a solid brush, so the next shapes are filled with no outline.
void fillOnly(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

// Degrees count from the positive x axis, and since y grows downwards, positive angles turn
// clockwise on screen. For example, centre (50,50), radius 34 and -100 degrees give about (44.1,
// 16.5), just left of straight above the centre.
QPointF onCircle(const QPointF& centre, qreal radius, qreal degrees)
{
    const qreal a = qDegreesToRadians(degrees);
    return centre + QPointF(std::cos(a), std::sin(a)) * radius;
}

// Each of the four quadratic curves uses the centre as its control point, which pulls its side
// inwards and gives a four-pointed star with concave sides. fillPath paints it directly, whatever
// pen and brush the painter holds.
void star(QPainter& p, const QPointF& centre, qreal radius, const QColor& c)
{
    QPainterPath path;
    path.moveTo(centre + QPointF(0, -radius));
    path.quadTo(centre, centre + QPointF(radius, 0));
    path.quadTo(centre, centre + QPointF(0, radius));
    path.quadTo(centre, centre + QPointF(-radius, 0));
    path.quadTo(centre, centre + QPointF(0, -radius));
    p.fillPath(path, c);
}

} // namespace

// ---- key functions -------------------------------------------------------

void resetDefault(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c);
    const QRectF circle(16, 16, 68, 68);
    // QPainter arc angles are in sixteenths of a degree and run counter-clockwise. The arc starts
    // at 100 degrees, sweeps 290 and ends at 30, leaving a 70-degree gap. onCircle's -100 degrees
    // names the same start point because onCircle turns clockwise.
    p.drawArc(circle, 100 * 16, 290 * 16);
    // Arc start (100 degrees counter-clockwise from 3 o'clock) carries the head.
    arrowHead(p, onCircle(QPointF(50, 50), 34, -100) + QPointF(-2, 0), 200, 22, c);
}

void macro(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 10);
    p.drawPolyline(QPolygonF({{16, 82}, {16, 20}, {50, 60}, {84, 20}, {84, 82}}));
}

void remapKey(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    keycap(p, QRectF(8, 8, 40, 40), c, kLine);
    keycap(p, QRectF(56, 52, 38, 38), c, kLine);
    strokeOnly(p, c);
    p.drawPolyline(QPolygonF({{28, 56}, {28, 71}, {40, 71}}));
    arrowHead(p, QPointF(52, 71), 0, 18, c);
}

void mouse(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c);
    // A corner radius of 26 is half the 52 width, so the top and bottom are fully rounded.
    p.drawRoundedRect(QRectF(24, 8, 52, 84), 26, 26);
    p.drawLine(QPointF(24, 42), QPointF(76, 42));
    p.drawLine(QPointF(50, 8), QPointF(50, 42));
}

void text(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawRect(QRectF(14, 12, 72, 14));
    p.drawRect(QRectF(43, 12, 14, 76));
}

void disable(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 10);
    p.drawEllipse(QPointF(50, 50), 38, 38);
    p.drawLine(QPointF(24, 76), QPointF(76, 24));
}

void multimedia(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    // The speaker body is filled first. strokeOnly then clears the brush, so the two arcs, each
    // spanning -60 to +60 degrees, are outlined only.
    p.drawPolygon(QPolygonF({{8, 36}, {26, 36}, {50, 14}, {50, 86}, {26, 64}, {8, 64}}));
    strokeOnly(p, c, 8);
    p.drawArc(QRectF(40, 30, 30, 40), -60 * 16, 120 * 16);
    p.drawArc(QRectF(40, 14, 50, 72), -60 * 16, 120 * 16);
}

void combinationKey(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    keycap(p, QRectF(5, 30, 36, 40), c, 8);
    keycap(p, QRectF(59, 30, 36, 40), c, 8);
    strokeOnly(p, c, 7);
    p.drawLine(QPointF(50, 42), QPointF(50, 58));
    p.drawLine(QPointF(42, 50), QPointF(58, 50));
}

void openApp(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c);
    p.drawPolyline(QPolygonF({{46, 16}, {14, 16}, {14, 86}, {84, 86}, {84, 54}}));
    p.drawLine(QPointF(44, 56), QPointF(78, 22));
    arrowHead(p, QPointF(90, 10), -45, 26, c);
}

void shortcuts(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawPolygon(QPolygonF({{58, 4}, {18, 56}, {46, 56}, {38, 96}, {82, 40}, {54, 40}}));
}

void switchProfile(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c);
    p.drawLine(QPointF(12, 32), QPointF(76, 32));
    arrowHead(p, QPointF(92, 32), 0, 24, c);
    p.drawLine(QPointF(88, 68), QPointF(24, 68));
    arrowHead(p, QPointF(8, 68), 180, 24, c);
}

// ---- light effects -------------------------------------------------------

void effectStatic(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawEllipse(QPointF(50, 50), 32, 32);
}

void effectNeon(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    // The same polyline is drawn twice: first as a 22-wide stroke at alpha 70 for a glow, then as
    // an 8-wide opaque stroke on top. Drawing the translucent stroke last would wash over the
    // core.
    const QPolygonF tube({{10, 70}, {30, 30}, {50, 70}, {70, 30}, {90, 70}});
    strokeOnly(p, withAlpha(c, 70), 22);
    p.drawPolyline(tube);
    strokeOnly(p, c, 8);
    p.drawPolyline(tube);
}

void effectBreath(QPainter& p, const QRectF& r, const QColor& c)
{
    // A filled core of radius 18 is followed by rings of radius 31 and 43, whose alpha falls from
    // 150 to 80 going outwards.
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawEllipse(QPointF(50, 50), 18, 18);
    strokeOnly(p, withAlpha(c, 150), 7);
    p.drawEllipse(QPointF(50, 50), 31, 31);
    strokeOnly(p, withAlpha(c, 80), 6);
    p.drawEllipse(QPointF(50, 50), 43, 43);
}

void effectWave(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    QPainterPath wave;
    wave.moveTo(6, 50);
    // Samples every 2 units from x 6 to 94, which is 45 points. The phase (x-6)/88 covers one full
    // sine period, and subtracting from 50 makes the wave rise first. For example, x 28 gives
    // phase pi/2 and y 24, and x 72 gives y 76.
    for (int x = 6; x <= 94; x += 2)
        wave.lineTo(x, 50 - 26 * std::sin((x - 6) / 88.0 * 2 * M_PI));
    strokeOnly(p, c);
    p.drawPath(wave);
}

void effectTwinkle(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    // star fills by itself, so fillOnly is only needed for the small dot.
    star(p, QPointF(40, 56), 36, c);
    star(p, QPointF(78, 20), 16, c);
    fillOnly(p, c);
    p.drawEllipse(QPointF(80, 80), 7, 7);
}

void effectSnake(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c);
    p.drawPolyline(QPolygonF({{12, 22}, {84, 22}, {84, 50}, {16, 50}, {16, 78}, {68, 78}}));
    fillOnly(p, c);
    p.drawEllipse(QPointF(78, 78), 10, 10);
}

void effectRadar(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 7);
    p.drawEllipse(QPointF(50, 50), 40, 40);
    p.drawEllipse(QPointF(50, 50), 20, 20);
    fillOnly(p, withAlpha(c, 160));
    // A wedge of the 80-unit circle from 30 to 90 degrees, in sixteenths of a degree.
    p.drawPie(QRectF(10, 10, 80, 80), 30 * 16, 60 * 16);
    fillOnly(p, c);
    p.drawEllipse(QPointF(50, 50), 7, 7);
}

void effectAurora(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    // Three bands sit at x 20, 48 and 76, each more transparent than the one before. The cubic's
    // control points lie 20 units right and then 20 units left of x, bending each band into an S
    // from y 10 to 90.
    const int alphas[] = {255, 170, 100};
    for (int i = 0; i < 3; ++i) {
        const qreal x = 20 + i * 28;
        QPainterPath band;
        band.moveTo(x, 10);
        band.cubicTo(x + 20, 35, x - 20, 60, x, 90);
        strokeOnly(p, withAlpha(c, alphas[i]), 10);
        p.drawPath(band);
    }
}

void effectRipple(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawEllipse(QPointF(50, 50), 10, 10);
    strokeOnly(p, withAlpha(c, 200), 7);
    p.drawEllipse(QPointF(50, 50), 25, 25);
    strokeOnly(p, withAlpha(c, 110), 7);
    p.drawEllipse(QPointF(50, 50), 40, 40);
}

void effectSpeedRespond(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    keycap(p, QRectF(44, 24, 48, 52), c, kLine);
    strokeOnly(p, c, 8);
    p.drawLine(QPointF(14, 36), QPointF(32, 36));
    p.drawLine(QPointF(6, 50), QPointF(32, 50));
    p.drawLine(QPointF(14, 64), QPointF(32, 64));
}

void effectReactive(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    keycap(p, QRectF(30, 30, 40, 40), c, 8);
    strokeOnly(p, c, 7);
    // Eight short rays at 45-degree steps, each running from radius 36 to 46 around the keycap's
    // centre.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * 45.0;
        p.drawLine(onCircle(QPointF(50, 50), 36, a), onCircle(QPointF(50, 50), 46, a));
    }
}

void effectCustom(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    // A 3x3 grid of 24-unit cells placed every 30 units from 8. The cells begin at 8, 38 and 68,
    // and the last one ends at 92.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF cell(8 + col * 30, 8 + row * 30, 24, 24);
            // Cells where row+col is even (the four corners and the centre) are filled. The other
            // four get a keycap outline inset 3 units, which makes it 18 units square.
            if ((row + col) % 2 == 0) {
                fillOnly(p, c);
                p.drawRoundedRect(cell, 4, 4);
            } else {
                keycap(p, cell.adjusted(3, 3, -3, -3), c, 5);
            }
        }
    }
}

void effectCross(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 12);
    p.drawLine(QPointF(50, 18), QPointF(50, 82));
    p.drawLine(QPointF(18, 50), QPointF(82, 50));
    // The round ends are filled at alpha 140 just beyond each line's end, for example at (50,6),
    // above the top end at y 18.
    fillOnly(p, withAlpha(c, 140));
    for (const QPointF& end : {QPointF(50, 6), QPointF(50, 94), QPointF(6, 50), QPointF(94, 50)})
        p.drawEllipse(end, 5, 5);
}

void effectMusicalRhythm(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    const qreal heights[] = {40, 70, 52, 84, 30};
    // Bars 12 wide are placed every 18 units from x 8, all standing on y 92. For example, the
    // first bar has height 40 and spans y 52 to 92.
    for (int i = 0; i < 5; ++i)
        p.drawRoundedRect(QRectF(8 + i * 18, 92 - heights[i], 12, heights[i]), 3, 3);
}

void effectAutoRipple(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawEllipse(QPointF(18, 82), 10, 10);
    const int alphas[] = {230, 160, 90};
    for (int i = 0; i < 3; ++i) {
        // Radii 30, 52 and 74 around the dot at (18,82). Each arc sweeps 0 to 90 degrees, the
        // quarter up and to the right; for example, radius 74 reaches (92,82) and (18,8).
        const qreal radius = 30 + i * 22;
        strokeOnly(p, withAlpha(c, alphas[i]), 7);
        p.drawArc(QRectF(18 - radius, 82 - radius, 2 * radius, 2 * radius), 0, 90 * 16);
    }
}

void effectStriation(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(10, 10, 80, 80), 12, 12);
    // save and restore bracket the clip so it ends before the frame is stroked. Without them the
    // outer half of the 6-wide frame outline would be clipped away.
    p.save();
    p.setClipPath(frame);
    strokeOnly(p, c, 9);
    // Diagonals at 22-unit steps, each rising 100 units over 100 units of width. i = -4 spans x
    // -88..12 and i = 4 spans 88..188, and the clip trims every line to the rounded frame.
    for (int i = -4; i <= 4; ++i)
        p.drawLine(QPointF(i * 22, 100), QPointF(i * 22 + 100, 0));
    p.restore();
    strokeOnly(p, c, 6);
    p.drawPath(frame);
}

void effectFireworks(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    const QPointF centre(50, 50);
    // Twelve rays every 30 degrees run from radius 12 to 32, and each is tipped by a dot at radius
    // 41.
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * 30.0;
        strokeOnly(p, c, 6);
        p.drawLine(onCircle(centre, 12, a), onCircle(centre, 32, a));
        // Odd rays get a dot at alpha 150, even rays a fully opaque one.
        fillOnly(p, withAlpha(c, i % 2 ? 150 : 255));
        p.drawEllipse(onCircle(centre, 41, a), 5, 5);
    }
}

void effectCollision(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c);
    p.drawLine(QPointF(6, 50), QPointF(28, 50));
    arrowHead(p, QPointF(42, 50), 0, 20, c);
    p.drawLine(QPointF(94, 50), QPointF(72, 50));
    arrowHead(p, QPointF(58, 50), 180, 20, c);
    strokeOnly(p, c, 6);
    p.drawLine(QPointF(50, 14), QPointF(50, 32));
    p.drawLine(QPointF(50, 68), QPointF(50, 86));
}

void power(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 10);
    // The arc starts at 120 degrees and sweeps 300 degrees clockwise (a negative span), ending at
    // -180. That leaves a 60-degree gap between 120 and 180 degrees.
    p.drawArc(QRectF(16, 18, 68, 68), 120 * 16, -300 * 16);
    p.drawLine(QPointF(50, 8), QPointF(50, 48));
}

// ---- window buttons ------------------------------------------------------

void gear(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    const QPointF centre(50, 50);
    QPainterPath wheel;
    wheel.addEllipse(centre, 32, 32);
    for (int i = 0; i < 8; ++i) {
        QPainterPath tooth;
        // The tooth is built around the origin pointing up, spanning y -46 to -26. It therefore
        // overlaps the rim of the radius-32 wheel, and the union stays one piece.
        tooth.addRoundedRect(QRectF(-9, -46, 18, 20), 3, 3);
        // The rotation acts on the tooth's points before the translation to the centre, so the
        // eight teeth turn about the wheel's centre in 45-degree steps.
        QTransform t;
        t.translate(centre.x(), centre.y());
        t.rotate(i * 45.0);
        wheel = wheel.united(t.map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 14, 14);
    // Subtracting the radius-14 hole leaves a real hole rather than a shape painted over, so
    // whatever lies under the gear shows through.
    p.fillPath(wheel.subtracted(hole), c);
}

void minimise(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 10);
    p.drawLine(QPointF(14, 56), QPointF(86, 56));
}

void maximise(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 9);
    p.drawRect(QRectF(16, 16, 68, 68));
}

void restore(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 8);
    p.drawRect(QRectF(12, 32, 56, 56));
    p.drawPolyline(QPolygonF({{32, 32}, {32, 12}, {88, 12}, {88, 68}, {68, 68}}));
}

void closeCross(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 10);
    p.drawLine(QPointF(16, 16), QPointF(84, 84));
    p.drawLine(QPointF(84, 16), QPointF(16, 84));
}

// ---- form controls -------------------------------------------------------

void checkBoxOff(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 9);
    p.drawRoundedRect(QRectF(8, 8, 84, 84), 14, 14);
}

void checkBoxOn(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 16, 16);
    // The tick is stroked in the background colour over the filled box, so it reads as cut out of
    // it.
    strokeOnly(p, background(), 13);
    p.drawPolyline(QPolygonF({{24, 52}, {42, 70}, {76, 30}}));
}

void chevronDown(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 12);
    p.drawPolyline(QPolygonF({{14, 34}, {50, 70}, {86, 34}}));
}

void chevronUp(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 12);
    p.drawPolyline(QPolygonF({{14, 66}, {50, 30}, {86, 66}}));
}

// ---- home page link tiles ------------------------------------------------

void shoppingCart(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    strokeOnly(p, c, 8);
    p.drawPolyline(QPolygonF({{6, 16}, {20, 16}, {30, 64}, {80, 64}, {90, 28}, {24, 28}}));
    fillOnly(p, c);
    p.drawEllipse(QPointF(36, 80), 8, 8);
    p.drawEllipse(QPointF(74, 80), 8, 8);
}

void shoppingBag(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawRoundedRect(QRectF(14, 34, 72, 58), 8, 8);
    strokeOnly(p, c, 8);
    p.drawArc(QRectF(32, 10, 36, 44), 0, 180 * 16);
    // A background-coloured lower half-arc drawn over the filled body, so it shows as a notch.
    strokeOnly(p, background(), 6);
    p.drawArc(QRectF(36, 40, 28, 26), 180 * 16, 180 * 16);
}

void speechBubbles(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawEllipse(QRectF(6, 14, 58, 46));
    p.drawPolygon(QPolygonF({{16, 50}, {12, 68}, {32, 56}}));
    strokeOnly(p, c, 7);
    // strokeOnly has just cleared the brush, so the background brush must be set after it. The
    // second bubble then gets an opaque inside that covers the first bubble where the two overlap.
    p.setBrush(background());
    p.drawEllipse(QRectF(40, 40, 52, 40));
    fillOnly(p, c);
    p.drawPolygon(QPolygonF({{80, 74}, {88, 90}, {70, 80}}));
    // Two background-coloured dots drawn on the first bubble.
    fillOnly(p, background());
    p.drawEllipse(QPointF(24, 34), 5, 5);
    p.drawEllipse(QPointF(44, 34), 5, 5);
}

void megaphone(QPainter& p, const QRectF& r, const QColor& c)
{
    DesignBox box(p, r);
    fillOnly(p, c);
    p.drawPolygon(QPolygonF({{10, 40}, {30, 40}, {72, 16}, {72, 84}, {30, 60}, {10, 60}}));
    p.drawRect(QRectF(24, 60, 12, 24));
    strokeOnly(p, c, 7);
    p.drawArc(QRectF(66, 30, 26, 40), -70 * 16, 140 * 16);
}

// ---- complete pictures ---------------------------------------------------

void logoMark(QPainter& p, const QRectF& r)
{
    DesignBox box(p, r);
    fillOnly(p, accent());
    p.drawPolygon(QPolygonF({{6, 14}, {30, 14}, {50, 62}, {70, 14}, {94, 14}, {60, 90}, {40, 90}}));
    fillOnly(p, background());
    p.drawPolygon(QPolygonF({{42, 14}, {58, 14}, {50, 34}}));
}

void logoTile(QPainter& p, const QRectF& r)
{
    {
        // The braces end this DesignBox before logoMark opens its own box on the smaller
        // rectangle, so the two boxes never exist at the same time.
        DesignBox box(p, r);
        fillOnly(p, background());
        p.drawRoundedRect(QRectF(0, 0, 100, 100), 18, 18);
    }
    // The mark is inset by 12% of the tile's size on each side; for example, a 100x100 tile gives
    // a 76x76 mark.
    logoMark(p, r.adjusted(r.width() * 0.12, r.height() * 0.12, -r.width() * 0.12,
                           -r.height() * 0.12));
}

void noConnection(QPainter& p, const QRectF& r)
{
    DesignBox box(p, r);
    // Plug on the left, cable end on the right, a red break between.
    strokeOnly(p, secondary(), 5);
    p.drawLine(QPointF(4, 50), QPointF(22, 50));
    fillOnly(p, secondary());
    p.drawRoundedRect(QRectF(20, 38, 18, 24), 3, 3);
    p.drawRect(QRectF(38, 42, 8, 4));
    p.drawRect(QRectF(38, 54, 8, 4));
    p.drawRoundedRect(QRectF(62, 38, 18, 24), 3, 3);
    strokeOnly(p, secondary(), 5);
    p.drawLine(QPointF(80, 50), QPointF(96, 50));
    strokeOnly(p, accent(), 4);
    p.drawEllipse(QPointF(54, 50), 28, 28);
    // The slash runs across the radius-28 circle around (54,50), from 135 degrees (lower left on
    // screen) to -45 degrees (upper right).
    p.drawLine(onCircle(QPointF(54, 50), 28, 135), onCircle(QPointF(54, 50), 28, -45));
}

void linkTile(QPainter& p, const QRectF& r, Glyph glyph)
{
    {
        DesignBox box(p, r);
        fillOnly(p, cardFill());
        p.drawRoundedRect(QRectF(2, 2, 96, 96), 16, 16);
    }
    // The glyph gets the tile inset by 24% of the width on every side, and the vertical inset is
    // also taken from the width. For example, a 100-wide tile leaves a 52-wide glyph.
    const qreal inset = r.width() * 0.24;
    glyph(p, r.adjusted(inset, inset, -inset, -inset), accent());
}

void logoLinkTile(QPainter& p, const QRectF& r)
{
    {
        DesignBox box(p, r);
        fillOnly(p, cardFill());
        p.drawRoundedRect(QRectF(2, 2, 96, 96), 16, 16);
    }
    // The same card as linkTile, but the logo is inset by 22% instead of 24%.
    const qreal inset = r.width() * 0.22;
    logoMark(p, r.adjusted(inset, inset, -inset, -inset));
}

void codePattern(QPainter& p, const QRectF& r, quint32 seed)
{
    const int modules = 25;
    const int quiet = 2;
    // The 25 modules plus a 2-module quiet margin on each side split the width into 29 cells. For
    // example, a 290-pixel width gives 10-pixel cells, and cells are square, sized from the width
    // only.
    const qreal cell = r.width() / (modules + 2 * quiet);
    p.fillRect(r, Qt::white);
    auto module = [&](int x, int y) {
        p.fillRect(QRectF(r.left() + (x + quiet) * cell, r.top() + (y + quiet) * cell, cell, cell),
                   Qt::black);
    };
    // Marks the three 8x8 corner areas (top left, top right, bottom left), each holding a 7x7
    // finder plus a one-module gap, and keeps them free of random modules.
    auto isFinder = [&](int x, int y) {
        auto inCorner = [](int a, int b) { return a < 8 && b < 8; };
        return inCorner(x, y) || inCorner(modules - 1 - x, y) || inCorner(x, modules - 1 - y);
    };
    // The state advances once per module, finder cells included, so a given seed always yields the
    // same pattern. The unsigned arithmetic wraps modulo 2^32.
    quint32 state = seed;
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            state = state * 1664525u + 1013904223u;
            // Bit 28 of the new state decides whether a module outside the finders is black.
            if (!isFinder(x, y) && (state >> 28) & 1u)
                module(x, y);
        }
    }
    // Top-left corners of the three 7x7 finders. With 25 modules, the other two start at column or
    // row 18.
    const QPoint corners[] = {{0, 0}, {modules - 7, 0}, {0, modules - 7}};
    for (const QPoint& corner : corners) {
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 7; ++x) {
                // The outer ring and the 3x3 centre are black, leaving a white ring between them;
                // for example, x 1 to 5 of row 1 stay white.
                const bool ring = x == 0 || y == 0 || x == 6 || y == 6;
                const bool eye = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                if (ring || eye)
                    module(corner.x() + x, corner.y() + y);
            }
        }
    }
}

} // namespace glyphs
