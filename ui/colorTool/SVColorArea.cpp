/*
 * Draws a fixed 160 by 160 colour wheel and turns mouse presses on it into colour and
 * ring-position signals. The hue disc is painted once into a cached pixmap; each paint adds a
 * shaded border ring and a pointer rotated according to valueRotate. A press near the centre sets
 * saturation and value from the press point, then reads the screen pixel under the cursor through
 * pixelSource and reports it as RGB and hex. A press or drag further out sets the ring position
 * from the pointer's angle. Every ring change repaints and emits sigMoveingStatus.
 */
#include "ui/colorTool/SVColorArea.h"

#include "core/platform/QtScreenPixelSource.h"

#include <QConicalGradient>
#include <QDebug>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace {
// A press closer than this to the wheel centre lands on the hue disc.
constexpr int discPressRadius = 60;

// Limits a number to a colour byte; for example 300 becomes 255 and -5 becomes 0.
int clampedByte(int number)
{
    return qBound(0, number, 255);
}
} // namespace

SVColorArea::SVColorArea(QWidget* parent)
    : QWidget(parent)
    , pixelSource(QtScreenPixelSource::instance())
{
    // The size is fixed, so the wheel pixmap is built only once, here.
    setFixedSize(160, 160);
    createWheelPixmap();
}

void SVColorArea::setScreenPixelSource(ScreenPixelSource* source)
{
    // A null source falls back to the shared Qt source, so pixelSource is never null after
    // construction.
    pixelSource = source ? source : QtScreenPixelSource::instance();
}

void SVColorArea::createWheelPixmap()
{
    const int d = wheelDiameter;
    // Centre of the disc; it is shifted by 20 because the disc is drawn at (20, 20).
    const int c = d / 2 + 20;
    wheelPixmap = QPixmap(d + 20, d + 20);
    wheelPixmap.fill(Qt::transparent);

    QPainter painter(&wheelPixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // Green sits at both ends of the gradient, so the colours meet without a seam.
    QConicalGradient hueGradient(c, c, -140);
    hueGradient.setColorAt(0.0, Qt::green);
    hueGradient.setColorAt(0.16, Qt::cyan);
    hueGradient.setColorAt(0.32, Qt::blue);
    hueGradient.setColorAt(0.48, Qt::magenta);
    hueGradient.setColorAt(0.64, Qt::red);
    hueGradient.setColorAt(0.8, Qt::yellow);
    hueGradient.setColorAt(1.0, Qt::green);
    painter.setBrush(hueGradient);
    painter.drawEllipse(20, 20, d, d);

    // Fades from white at the centre to transparent, blending the hues toward white near the
    // middle.
    QRadialGradient whiteCentre(c, c, 52, c, c);
    whiteCentre.setColorAt(0.0, Qt::white);
    whiteCentre.setColorAt(1.0, Qt::transparent);
    painter.setBrush(whiteCentre);
    painter.drawEllipse(d / 2 - 32, d / 2 - 32, d - 16, d - 16);
}

void SVColorArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, wheelPixmap);
    drawBorderRing(painter);
    drawPointerCircle(painter);
}

void SVColorArea::drawBorderRing(QPainter& painter)
{
    QConicalGradient shade(70, 70, 83);
    shade.setColorAt(0.0, QColor(255, 255, 255, 255));
    shade.setColorAt(1.0, QColor(0, 0, 0, 255));
    // Save and restore keep this pen from carrying over into the pointer drawing.
    painter.save();
    painter.setPen(QPen(QBrush(shade), 6, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(10, 10, 140, 140);
    painter.restore();
}

void SVColorArea::drawPointerCircle(QPainter& painter)
{
    const int centre = wheelDiameter / 2 + 20;
    painter.save();
    painter.setPen(Qt::NoPen);
    // The pointer is drawn above the centre in rotated coordinates, so changing the rotation moves
    // it around the ring.
    painter.translate(centre, centre);
    painter.rotate(degreeRotate());
    QLinearGradient pointerGradient(0, 0, 16, 16);
    pointerGradient.setColorAt(0.0, pointerStartColor);
    pointerGradient.setColorAt(1.0, pointerEndColor);
    painter.setBrush(pointerGradient);
    painter.drawEllipse(-10, -78, 16, 16);
    painter.restore();
}

double SVColorArea::degreeRotate() const
{
    // Maps valueRotate linearly from the minimum-to-maximum range onto the arc left after both
    // gaps, negated; for example with minimum 0, maximum 360 and no gaps, 25 gives -25 degrees.
    return -((360 - startGap - endGap) / (maximum - minimum) * (valueRotate - minimum));
}

// The ring position is reported when it is set, not from painting: a repaint
// alone (for instance after the panel switched to its other colour) must not
// make the panel apply the ring to a colour again.
void SVColorArea::reportValueRotate()
{
    const double degRotate = degreeRotate();
    qDebug() << "---------------- drawPointerCircle value:" << valueRotate << "  degRotate:" << degRotate;
    // Both values are truncated to int for the signal.
    emit sigMoveingStatus(int(valueRotate), int(degRotate));
}

void SVColorArea::setValueRotate(double rotate)
{
    valueRotate = rotate;
    update();
    reportValueRotate();
}

void SVColorArea::resetPointerCircle()
{
    setValueRotate(0.0);
}

void SVColorArea::setValueRotateFromPoint(const QPoint& point)
{
    const QPoint delta = point - rect().center();
    // The arguments are swapped, so the angle is measured from straight below the centre. For a
    // range of 0 to 100, a point to the right gives 90 degrees and (180 + 90) * 100 / 360 = 75. A
    // point straight above lands on an end of the range, which the clamps hold inside the bounds.
    const double angle = qRadiansToDegrees(std::atan2(double(delta.x()), double(delta.y())));
    double rotate = (360.0 / 2 + angle) * (maximum - minimum) / 360.0 + minimum;
    if (rotate <= minimum)
        rotate = minimum;
    if (rotate >= maximum)
        rotate = maximum;
    setValueRotate(rotate);
}

void SVColorArea::hueChangedSlot(int newHue)
{
    hue = newHue;
    // Resends with the current saturation and value, so listeners always get all three together.
    emit svChangedSignal(hue, saturation, value);
    update();
}

void SVColorArea::mousePressEvent(QMouseEvent* event)
{
    const int x = event->pos().x();
    const int y = event->pos().y();
    const int centre = wheelDiameter / 2 + 20;
    const float dx = float(x - centre);
    const float dy = float(y - centre);
    const int distance = int(std::sqrt(dx * dx + dy * dy));

    // Reported before either branch, so the listener learns of the press even when the pixel read
    // fails.
    emit sigMouseIsPress(true);
    if (distance < discPressRadius) {
        pressInDisc = true;
        // Saturation and value come straight from widget coordinates, clamped to a byte; a press
        // at (80, 90) gives saturation 80 and value 165.
        saturation = clampedByte(x);
        value = clampedByte(255 - y);
        emit svChangedSignal(hue, saturation, value);
        print2();
        // Resetting the ring also emits sigMoveingStatus with zero.
        setValueRotate(0.0);
    } else {
        pressInDisc = false;
        setValueRotateFromPoint(event->pos());
    }
}

void SVColorArea::mouseMoveEvent(QMouseEvent* event)
{
    // A drag that began on the disc leaves the ring where it is.
    if (pressInDisc)
        return;
    setValueRotateFromPoint(event->pos());
}

void SVColorArea::mouseReleaseEvent(QMouseEvent*)
{
    // pressInDisc keeps its value until the next press.
    emit sigMouseIsPress(false);
}

void SVColorArea::print2()
{
    QColor picked;
    if (!pixelSource->pixelUnderCursor(&picked)) {
        // Keep the colour as it is rather than report a made-up one.
        qDebug() << "---------- *** Screen pixel read failed, colour kept *** ----------";
        return;
    }
    const int red = picked.red();
    const int green = picked.green();
    const int blue = picked.blue();
    // Each channel is written as two upper-case hex digits, padded with zeros; (255, 8, 0) gives
    // "#FF0800".
    const QString hexRgb = QStringLiteral("#%1%2%3")
                               .arg(red, 2, 16, QLatin1Char('0'))
                               .arg(green, 2, 16, QLatin1Char('0'))
                               .arg(blue, 2, 16, QLatin1Char('0'))
                               .toUpper();
    emit sigGetRGB(red, green, blue);
    emit sigGetHexRGB(hexRgb);
}
