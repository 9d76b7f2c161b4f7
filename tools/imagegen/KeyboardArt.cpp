/*
 * Draws a top-down picture of a full-size keyboard into any rectangle. layout() builds a list of
 * key slots in key units, using addRun and addRow to append horizontal strips. fullSizeKeyboard
 * scales those units to fit the target, paints a glowing case, then draws one cap per slot.
 * fullSizeKeyCount counts the same freshly built list, so the count and the drawing agree. No
 * state is kept between calls.
 */
#include "KeyboardArt.h"

#include "PaintKit.h"

#include <QLinearGradient>
#include <QVector>

namespace keyboardart {

namespace {

// One key in key units (1 u = the pitch of a letter key).
struct KeySlot
{
    qreal x;
    qreal y;
    qreal w;
    qreal h;
    bool round;  // the small round media keys
};

// The extent of the layout: the right column of the number pad ends at 21.5 + 1 = 22.5 u, and the
// bottom row ends at 5.5 + 1 = 6.5 u. The case is sized from these values, so keys placed beyond
// them would spill past it.
const qreal kWidthUnits = 22.5;
const qreal kHeightUnits = 6.5;

// Appends `count` equal keys of width w side by side from x. For example, addRun(keys, 2, 0, 4)
// places keys at x = 2, 3, 4 and 5.
void addRun(QVector<KeySlot>& keys, qreal x, qreal y, int count, qreal w = 1.0)
{
    for (int i = 0; i < count; ++i)
        keys.append({x + i * w, y, w, 1.0, false});
}

// Appends keys of the listed widths left to right from x. Every main-block row passed here sums to
// 15 u (1.5 + 12 × 1 + 1.5 on the top letter row), matching the number row's 13 + 2.
void addRow(QVector<KeySlot>& keys, qreal y, std::initializer_list<qreal> widths, qreal x = 0)
{
    for (qreal w : widths) {
        keys.append({x, y, w, 1.0, false});
        x += w;
    }
}

QVector<KeySlot> layout()
{
    QVector<KeySlot> keys;
    // Function row, navigation cluster top and four media keys.
    keys.append({0, 0, 1, 1, false});
    addRun(keys, 2, 0, 4);
    addRun(keys, 6.5, 0, 4);
    addRun(keys, 11, 0, 4);
    addRun(keys, 15.25, 0, 3);
    for (int i = 0; i < 4; ++i)
        keys.append({18.5 + i, 0.1, 0.8, 0.8, true});

    // Number row.
    addRun(keys, 0, 1.5, 13);
    keys.append({13, 1.5, 2, 1, false});
    addRun(keys, 15.25, 1.5, 3);
    addRun(keys, 18.5, 1.5, 4);

    // Top letter row.
    addRow(keys, 2.5, {1.5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1.5});
    addRun(keys, 15.25, 2.5, 3);
    addRun(keys, 18.5, 2.5, 3);
    // Keys of height 2 span two rows of the number pad (2.5 to 4.5 here, 4.5 to 6.5 below), so the
    // rows they cover add only three 1 u keys there.
    keys.append({21.5, 2.5, 1, 2, false});

    // Home row.
    addRow(keys, 3.5, {1.75, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2.25});
    addRun(keys, 18.5, 3.5, 3);

    // Bottom letter row.
    addRow(keys, 4.5, {2.25, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2.75});
    keys.append({16.25, 4.5, 1, 1, false});
    addRun(keys, 18.5, 4.5, 3);
    keys.append({21.5, 4.5, 1, 2, false});

    // Space row.
    addRow(keys, 5.5, {1.25, 1.25, 1.25, 6.25, 1.25, 1.25, 1.25, 1.25});
    addRun(keys, 15.25, 5.5, 3);
    keys.append({18.5, 5.5, 2, 1, false});
    keys.append({20.5, 5.5, 1, 1, false});
    return keys;
}

} // namespace

int fullSizeKeyCount()
{
    return layout().size();
}

void fullSizeKeyboard(QPainter& painter, const QRectF& target)
{
    painter.save();
    const qreal margin = 0.6;
    // One unit is the largest size at which the keys plus a 0.6 u margin on every side fit both
    // ways. For 600 x 220, 600 / 23.7 ≈ 25.3 and 220 / 7.7 ≈ 28.6, so unit ≈ 25.3 and the case is
    // centred vertically.
    const qreal unit = std::min(target.width() / (kWidthUnits + 2 * margin),
                                target.height() / (kHeightUnits + 2 * margin));
    const QSizeF bodySize((kWidthUnits + 2 * margin) * unit, (kHeightUnits + 2 * margin) * unit);
    const QRectF body(target.center() - QPointF(bodySize.width() / 2, bodySize.height() / 2),
                      bodySize);

    // Under-glow: a soft red halo around the case.
    for (int i = 6; i >= 1; --i) {
        QColor glow = paintkit::accent();
        glow.setAlpha(18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        // Six translucent layers are drawn, from the widest (0.36 u out) to the narrowest (0.06
        // u). Because they overlap, the red builds up towards the case edge.
        const qreal grow = i * unit * 0.06;
        painter.drawRoundedRect(body.adjusted(-grow, -grow, grow, grow), unit * 0.5 + grow,
                                unit * 0.5 + grow);
    }
    painter.setBrush(QColor(24, 24, 24));
    painter.setPen(QPen(paintkit::accent(), std::max(1.0, unit * 0.06)));
    painter.drawRoundedRect(body, unit * 0.5, unit * 0.5);

    const QPointF origin = body.topLeft() + QPointF(margin * unit, margin * unit);
    const qreal gap = unit * 0.08;
    for (const KeySlot& key : layout()) {
        // Each cap is inset by 0.08 u on every side, so a 1 u key is drawn 0.84 u wide and
        // neighbours stay 0.16 u apart.
        const QRectF cap(origin.x() + key.x * unit + gap, origin.y() + key.y * unit + gap,
                         key.w * unit - 2 * gap, key.h * unit - 2 * gap);
        QLinearGradient face(cap.topLeft(), cap.bottomLeft());
        face.setColorAt(0, QColor(66, 66, 66));
        face.setColorAt(1, QColor(44, 44, 44));
        QColor rim = paintkit::accent();
        rim.setAlpha(110);
        painter.setPen(QPen(rim, std::max(1.0, unit * 0.04)));
        painter.setBrush(face);
        if (key.round)
            painter.drawEllipse(cap);
        else
            painter.drawRoundedRect(cap, unit * 0.12, unit * 0.12);
    }
    painter.restore();
}

} // namespace keyboardart
