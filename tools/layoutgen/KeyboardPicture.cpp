/*
 * Draws a keyboard picture into a transparent image from a layout's drawn entries. paint first
 * unites the rectangles of the drawable keys (gaps and zero or negative sizes excluded) and, if
 * there are any, fills a rounded dark case around them. Each such key then gets a gradient cap and
 * its caption, shrunk until it fits. When the layout has an ISO Enter, the key with usage 40 is
 * drawn as a notched outline whose upper part is one key row high.
 */
#include "KeyboardPicture.h"

#include "core/KeyboardLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace keyboardpicture {

namespace {

// Must match the notch the drawn keyboard cuts into its ISO Enter cell.
constexpr int kIsoNotchWidth = 9;
constexpr int kIsoNotchHeight = 23;

QRectF keyRect(const KeyLayoutEntry& key)
{
    return QRectF(key.posX, key.posY, key.width, key.height);
}

QPainterPath keyShape(const KeyLayoutEntry& key, bool isoEnter)
{
    const QRectF r = keyRect(key);
    QPainterPath path;
    // The upper part is full width and 23 px high. The lower part starts 9 px in and 4 px down and
    // reaches the bottom, so its top corners lie inside the upper part and the union leaves a
    // notch at the bottom left. For a 42 x 50 Enter at (419, 84), that gives upper (419, 84, 42,
    // 23) and lower (428, 88, 33, 46).
    if (isoEnter && key.dec == 40) {
        QPainterPath upper;
        upper.addRoundedRect(QRectF(r.x(), r.y(), r.width(), kIsoNotchHeight), 3, 3);
        QPainterPath lower;
        lower.addRoundedRect(QRectF(r.x() + kIsoNotchWidth, r.y() + 4,
                                    r.width() - kIsoNotchWidth, r.height() - 4),
                             3, 3);
        return upper.united(lower);
    }
    path.addRoundedRect(r, 3, 3);
    return path;
}

QRectF keyFieldBounds(const KeyboardLayout& layout)
{
    QRectF bounds;
    for (const KeyLayoutEntry& key : layout.drawnEntries()) {
        if (key.isGap() || key.width <= 0 || key.height <= 0)
            continue;
        // Stays null when no key qualifies, and paint then draws no case.
        bounds = bounds.isNull() ? keyRect(key) : bounds.united(keyRect(key));
    }
    return bounds;
}

void paintCase(QPainter& painter, const QRectF& field, const QSize& size)
{
    // Grows the key field by 9 px on each side, then clips it to the image inset by 1 px so the
    // 1.5 px outline is not cut off at the image edge.
    const QRectF body = field.adjusted(-9, -9, 9, 9)
                            .intersected(QRectF(1, 1, size.width() - 2, size.height() - 2));
    QLinearGradient ground(body.topLeft(), body.bottomLeft());
    ground.setColorAt(0, QColor(46, 46, 50));
    ground.setColorAt(1, QColor(24, 24, 27));
    painter.setPen(QPen(QColor(70, 70, 76), 1.5));
    painter.setBrush(ground);
    painter.drawRoundedRect(body, 10, 10);
}

void paintKey(QPainter& painter, const KeyLayoutEntry& key, bool isoEnter, const QFont& font)
{
    const QPainterPath shape = keyShape(key, isoEnter);
    const QRectF r = keyRect(key);
    QLinearGradient cap(r.topLeft(), r.bottomLeft());
    cap.setColorAt(0, QColor(78, 78, 84));
    cap.setColorAt(1, QColor(52, 52, 57));
    painter.setPen(QPen(QColor(20, 20, 22), 1));
    painter.setBrush(cap);
    painter.drawPath(shape);

    painter.setPen(QColor(205, 205, 210));
    // For the ISO Enter, only the full-width upper part holds the caption.
    const QRectF textArea(r.x() + 1, r.y() + 1, r.width() - 2,
                          (isoEnter && key.dec == 40 ? kIsoNotchHeight : r.height()) - 2);
    // Long captions on small keys get a smaller face rather than spilling over.
    QFont fitted = font;
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    // Steps down 1 px at a time from the passed size (7 from paint); at 5 px the loop stops and
    // the caption is drawn even if it still overflows.
    while (fitted.pixelSize() > 5) {
        const QRectF needed = QFontMetricsF(fitted).boundingRect(textArea, flags, key.caption);
        if (needed.width() <= textArea.width() && needed.height() <= textArea.height())
            break;
        fitted.setPixelSize(fitted.pixelSize() - 1);
    }
    painter.setFont(fitted);
    painter.drawText(textArea, flags, key.caption);
}

} // namespace

QImage paint(const KeyboardLayout& layout, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF field = keyFieldBounds(layout);
    if (!field.isNull())
        paintCase(painter, field, size);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(7);
    for (const KeyLayoutEntry& key : layout.drawnEntries()) {
        if (key.isGap() || key.width <= 0 || key.height <= 0)
            continue;
        paintKey(painter, key, layout.hasIsoEnter(), font);
    }
    painter.end();
    return image;
}

} // namespace keyboardpicture
