#include "buildUpColorShowArea.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

buildUpColorShowArea::buildUpColorShowArea(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void buildUpColorShowArea::setColorBuildUp(const QList<double>& listColorScale,
                                           const QList<QColor>& listColor)
{
    m_positions = listColorScale;
    m_colors = listColor;
    m_hasStops = true;
    update();
}

void buildUpColorShowArea::paintEvent(QPaintEvent*)
{
    if (!m_hasStops)
        return;
    QPainter painter(this);
    QLinearGradient strip(QPointF(0, 0), QPointF(width(), 0));
    // A stop needs both a position and a colour: lists of unequal length are
    // read only as far as the shorter one goes.
    const int stops = std::min(m_positions.size(), m_colors.size());
    for (int i = 0; i < stops; ++i)
        strip.setColorAt(m_positions.at(i), m_colors.at(i));
    painter.fillRect(rect(), strip);
}
