/*
 * A tool button that paints itself as a soft bar in one colour, clear at both ends and full colour
 * in the middle, running along its longer side. Size, grid position, index and a status value are
 * stored for callers to read back. Changing the colour repaints the cell and emits
 * sigLightColorChanged.
 */
#include "sideLightButtonCustom.h"

#include <QLinearGradient>
#include <QPainter>

sideLightButtonCustom::sideLightButtonCustom(QWidget* parent)
    : QToolButton(parent)
    , m_lightColor(0, 0, 0, 128)
{
    setFixedSize(m_width, m_height);
}

void sideLightButtonCustom::setCellSize(int width, int height)
{
    m_width = width;
    m_height = height;
    setFixedSize(width, height);
}

void sideLightButtonCustom::setCellPosition(int x, int y)
{
    m_posX = x;
    m_posY = y;
}

void sideLightButtonCustom::setIndexAndValidStatus(int index, int validStatus)
{
    m_index = index;
    m_validStatus = validStatus;
}

void sideLightButtonCustom::setLightColor(const QColor& color)
{
    // An equal colour returns early, so there is neither a repaint nor a signal.
    if (color == m_lightColor)
        return;
    m_lightColor = color;
    update();
    emit sigLightColorChanged();
}

void sideLightButtonCustom::paintEvent(QPaintEvent*)
{
    // A square cell paints nothing: with no longer side the bar has no direction to run in.
    if (m_width == m_height)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLightShape(painter, m_lightColor);
}

void sideLightButtonCustom::paintLightShape(QPainter& painter, const QColor& color) const
{
    if (m_width == m_height)
        return;
    painter.setPen(Qt::NoPen);
    // The gradient runs along the longer side. For a 40x8 cell it goes from x 0 to 40, with the
    // colour at full strength at x 20.
    const QPointF end = m_width > m_height ? QPointF(m_width, 0) : QPointF(0, m_height);
    QLinearGradient bar(QPointF(0, 0), end);
    bar.setColorAt(0, Qt::transparent);
    bar.setColorAt(0.5, color);
    bar.setColorAt(1, Qt::transparent);
    bar.setSpread(QGradient::RepeatSpread);
    painter.fillRect(QRect(0, 0, m_width, m_height), bar);
}
