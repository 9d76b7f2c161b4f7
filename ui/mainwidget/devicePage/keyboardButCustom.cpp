/*
 * Paints one transparent key cell over the keyboard picture; its setters store state and call
 * update. paintEvent picks fill and frame colours in order of priority: custom light mode, then
 * the light display of a non-selectable cell, then the assigned, selected and hovered marks.
 * paintShape draws those colours as a rounded rectangle or as the L-shaped ISO Enter.
 * setLightColor signals listeners such as the light layer, and setKeySize should come before
 * setIsoNotch, which derives the rest sizes from the current size.
 */
#include "keyboardButCustom.h"

#include <QPainter>
#include <QPolygon>
#include <QRegion>

namespace {

// Fills are translucent at alpha 50 so the picture shows through; frames are opaque.
const QColor kRedFill(255, 49, 53, 50);
const QColor kRedFrame(255, 49, 53, 255);
const QColor kOrangeFill(255, 128, 0, 50);
const QColor kOrangeFrame(255, 128, 0, 255);
const QColor kTransparent(0, 0, 0, 0);

bool isBlack(const QColor& color)
{
    // Alpha is ignored here, so the constructor's black at alpha 180 counts as black.
    return color.red() == 0 && color.green() == 0 && color.blue() == 0;
}

} // namespace

keyboardButCustom::keyboardButCustom(QWidget* parent)
    : QToolButton(parent)
    , m_lightColor(0, 0, 0, 180)
{
}

void keyboardButCustom::setKeySize(int width, int height)
{
    m_width = width;
    m_height = height;
    setFixedSize(width, height);
}

void keyboardButCustom::setKeyPosition(int x, int y)
{
    m_posX = x;
    m_posY = y;
}

void keyboardButCustom::setKeyInfo(int keyDec, const QString& keyCharacter)
{
    m_keyDec = keyDec;
    m_keyCharacter = keyCharacter;
}

void keyboardButCustom::setGridPosition(int row, int column)
{
    m_row = row;
    m_column = column;
}

void keyboardButCustom::setIsoEnter(bool isoEnter)
{
    m_isoEnter = isoEnter;
    applyIsoMask();
}

void keyboardButCustom::setIsoNotch(int notchWidth, int notchHeight)
{
    m_notchWidth = notchWidth;
    m_notchHeight = notchHeight;
    // A 60-wide cell with a 14-wide notch leaves a rest width of 46.
    m_restWidth = m_width - notchWidth;
    m_restHeight = m_height - notchHeight;
    // Both ISO setters call applyIsoMask, which acts only once the flag and a positive notch are
    // both set, so the order of the two calls does not matter.
    applyIsoMask();
}

void keyboardButCustom::setKeyChanged(bool changed)
{
    m_keyChanged = changed;
    update();
}

void keyboardButCustom::setSelected(bool selected, bool repaint)
{
    // Passing false lets a caller change many cells and repaint them all once later.
    m_selected = selected;
    if (repaint)
        update();
}

// Mode flags repaint only when they change, so switching pages repaints each
// cell at most once.
void keyboardButCustom::setFlag(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    update();
}

void keyboardButCustom::setSelectable(bool selectable)
{
    setFlag(m_selectable, selectable);
}

void keyboardButCustom::setCustomLightMode(bool on)
{
    setFlag(m_customLightMode, on);
}

void keyboardButCustom::setCustomSelected(bool marked)
{
    setFlag(m_customSelected, marked);
}

// Called for every cell on every lighting frame: store and schedule a repaint
// only when the colour really changed.
void keyboardButCustom::setLightColor(const QColor& color)
{
    // QColor equality also compares alpha, so a change in alpha alone still repaints the cell and
    // emits the signal.
    if (color == m_lightColor)
        return;
    m_lightColor = color;
    update();
    emit sigLightColorChanged();
}

void keyboardButCustom::paintLightShape(QPainter& painter, const QColor& color)
{
    paintShape(painter, color, color);
}

void keyboardButCustom::enterEvent(QEvent* event)
{
    m_hovered = true;
    emit sigCustomButMouseEnter();
    update();
    QToolButton::enterEvent(event);
}

void keyboardButCustom::leaveEvent(QEvent* event)
{
    m_hovered = false;
    emit sigCustomButMouseLeave();
    update();
    QToolButton::leaveEvent(event);
}

void keyboardButCustom::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // In custom light mode, black shows nothing but a red frame while the cell is selected or
    // hovered. Any other colour fills the cell, with a red frame when the cell is marked, hovered
    // or selected. The assigned flag and the orange selection are not drawn in this mode.
    if (m_customLightMode) {
        if (isBlack(m_lightColor)) {
            paintShape(painter, kTransparent, m_selected || m_hovered ? kRedFrame : kTransparent);
        } else {
            const bool marked = m_customSelected || m_hovered || m_selected;
            paintShape(painter, m_lightColor, marked ? kRedFrame : m_lightColor);
        }
        return;
    }
    if (!m_selectable) {
        paintLightShape(painter, m_lightColor);
        return;
    }
    // Marks stack: an assigned, selected key gets the red fill and then the translucent orange
    // fill over it.
    if (m_keyChanged)
        paintShape(painter, kRedFill, kRedFrame);
    if (m_selected && m_hovered)
        paintShape(painter, kRedFill, kRedFrame);
    else if (m_selected)
        paintShape(painter, kOrangeFill, kOrangeFrame);
    else if (m_hovered)
        paintShape(painter, kRedFill, kRedFrame);
}

void keyboardButCustom::paintShape(QPainter& painter, const QColor& fill, const QColor& frame)
{
    if (m_isoEnter)
        paintIsoEnterShape(painter, fill, frame);
    else
        paintKeyShape(painter, fill, frame);
}

void keyboardButCustom::paintKeyShape(QPainter& painter, const QColor& fill, const QColor& frame)
{
    // The 3-pixel frame is centred on the widget's edge, so its outer half is clipped and about
    // 1.5 pixels show.
    painter.fillRect(contentsRect().adjusted(1, 1, -1, -1), fill);
    painter.setPen(QPen(frame, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(0, 0, m_width, m_height), 6, 6);
}

// The L-shaped ISO Enter: full width in its upper part, cut away by the notch
// at its lower left.
void keyboardButCustom::paintIsoEnterShape(QPainter& painter, const QColor& fill, const QColor& frame)
{
    const int a = m_notchWidth;
    const int b = m_notchHeight;
    const int w = m_width;
    const int h = m_height;
    painter.setBrush(Qt::NoBrush);

    // The notch edges lie inside the widget and are drawn 2 pixels wide. The outer edges are drawn
    // 3 pixels wide and lose half of that to clipping. Each line stops 5 pixels short of a corner,
    // where a 10 by 10 arc rounds it; arc angles are in sixteenths of a degree.
    painter.setPen(QPen(frame, 2));
    painter.drawLine(5, b, a - 5, b);
    painter.drawLine(a, b + 5, a, h - 5);

    painter.setPen(QPen(frame, 3));
    painter.drawLine(a + 5, h, w - 5, h);
    painter.drawLine(w, h - 5, w, 5);
    painter.drawLine(w - 5, 0, 5, 0);
    painter.drawLine(0, b - 5, 0, 5);

    painter.setPen(QPen(frame, 2));
    painter.drawArc(QRect(0, b - 10, 10, 10), -180 * 16, 90 * 16);
    painter.drawArc(QRect(a, h - 10, 10, 10), -180 * 16, 90 * 16);
    painter.drawArc(QRect(a - 10, b, 10, 10), 360 * 16, 90 * 16);
    painter.drawArc(QRect(w - 10, 0, 10, 10), 360 * 16, 90 * 16);
    painter.drawArc(QRect(0, 0, 10, 10), 90 * 16, 90 * 16);
    painter.drawArc(QRect(w - 10, h - 10, 10, 10), -90 * 16, 90 * 16);

    painter.setPen(QPen(fill, 2));
    painter.drawArc(QRect(a - 8, b - 1, 10, 10), 360 * 16, 90 * 16);

    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The upper bar and the part to its right below it are filled separately. With RelativeSize,
    // the radii are percentages of each rectangle's half sides.
    painter.drawRoundedRect(QRect(2, 2, w - 4, b - 3), 6, 6, Qt::RelativeSize);
    painter.drawRoundedRect(QRect(a + 1, b - 1, m_restWidth - 3, h - b - 1), 6, 6, Qt::RelativeSize);
}

// The cut-away corner of the ISO Enter takes no mouse events: a click there
// reaches whatever lies below.
void keyboardButCustom::applyIsoMask()
{
    if (!m_isoEnter || m_notchWidth <= 0 || m_notchHeight <= 0)
        return;
    const int a = m_notchWidth;
    const int b = m_notchHeight;
    QPolygon outline;
    // The polygon runs around the whole cell but leaves out the area left of x = a - 3 and below y
    // = b + 3. The clickable area therefore reaches 3 pixels into the notch.
    outline << QPoint(0, b + 3) << QPoint(a - 3, b + 3) << QPoint(a - 3, m_height)
            << QPoint(m_width, m_height) << QPoint(m_width, 0) << QPoint(0, 0) << QPoint(0, b);
    setMask(QRegion(outline, Qt::OddEvenFill));
}
