/*
 * Keeps the stop list, one handle per stop and one position per stop, from 0 to 1.
 * setColorBuildUpInfo replaces all of them, spacing the stops evenly and placing the handles by
 * the current width. A press on a handle selects it through onSelectSliderStatus; mouse moves then
 * carry it along and rewrite its position. Each change emits all positions and colours, and
 * paintEvent draws the bar from the same lists.
 */
#include "ui/colorTool/ColorBuildUpToolArea.h"

#include "ui/colorTool/ColorBuildUpSlider.h"

#include <QDebug>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
// Handles stand with their top edge on this line; their left edge marks the stop.
constexpr int handleTop = 12;
// The part of the width that a stop's left edge can travel.
constexpr int handleTravelMargin = 12;
} // namespace

ColorBuildUpToolArea::ColorBuildUpToolArea(QWidget* parent)
    : QWidget(parent)
{
    qDebug() << "--------------------- ColorBuildUpToolArea init OVER -----------------------";
}

// Example: segmentCount 5 gives 0, 0.2, 0.4, 0.6, 0.8 and 1.0. Both end points are appended
// exactly, not computed from the step. The caller's check for at least two stops keeps
// segmentCount at 1 or more.
QList<double> ColorBuildUpToolArea::evenPositions(int segmentCount)
{
    const double step = 1.0 / segmentCount;
    QList<double> positions;
    positions.append(0);
    for (int i = 1; i < segmentCount; ++i)
        positions.append(i * step);
    positions.append(1.0);
    return positions;
}

void ColorBuildUpToolArea::setColorBuildUpInfo(const QList<ColorBuildUpInfo>& list, int count)
{
    if (list.size() < 2 || count != list.size()) {
        qDebug() << "---------- *** ColorBuildUpToolArea: refused" << list.size() << "stops with count" << count
                 << "*** ----------";
        return;
    }
    // Old handles go first, so a later call neither leaves stale handles nor keeps a selection
    // that points at a deleted one.
    removeHandles();
    m_stops = list;
    m_segmentCount = count - 1;
    m_positions = evenPositions(m_segmentCount);
    m_colors.clear();
    createHandles();
    emit sigUpdataColorBuildUp(m_positions, m_colors);
    update();
}

void ColorBuildUpToolArea::removeHandles()
{
    for (ColorBuildUpSlider* slider : qAsConst(m_handles))
        delete slider;
    m_handles.clear();
    m_selectedHandle = nullptr;
    m_handleSelected = false;
    m_selectedIndex = -1;
}

void ColorBuildUpToolArea::createHandles()
{
    // Uses the width at the moment of the call. With width 185 and 6 stops: (185 - 12) / 5 = 34 in
    // integer division, so the handles stand at x 0, 34, 68, 102, 136 and 170.
    const int pixelStep = (width() - handleTravelMargin) / (m_stops.size() - 1);
    for (int j = 0; j < m_stops.size(); ++j) {
        const ColorBuildUpInfo& stop = m_stops.at(j);
        auto* slider = new ColorBuildUpSlider(j, this);
        slider->setColors(stop.handleColor, stop.stopColor);
        connect(slider, &ColorBuildUpSlider::sigSelectSliderStatus, this, &ColorBuildUpToolArea::onSelectSliderStatus);
        m_handles.insert(j, slider);
        slider->setGeometry(pixelStep * j, handleTop, 10, 20);
        slider->show();
        m_colors.append(stop.stopColor);
    }
}

void ColorBuildUpToolArea::onSelectSliderStatus(bool selStatus)
{
    if (selStatus) {
        // Only the handle is recorded here. Its index is read on the first move.
        m_selectedHandle = qobject_cast<ColorBuildUpSlider*>(sender());
        m_handleSelected = m_selectedHandle != nullptr;
    } else {
        m_handleSelected = false;
        m_selectedIndex = -1;
    }
}

void ColorBuildUpToolArea::mouseMoveEvent(QMouseEvent* event)
{
    // Acts only while a handle is held. The moves arrive here because the handle does not handle
    // them itself, and their positions are in this widget's coordinates.
    if (!m_handleSelected || !m_selectedHandle)
        return;
    const int x = event->pos().x();
    if (x < 0 || x > width())
        return;
    // Example: width 185 and x 85 give 85 / 173 ≈ 0.49. An x of 0, or of 173 and above, gives 0 or
    // at least 1 and is ignored. A dragged stop therefore stays strictly inside the range.
    const double fraction = double(x) / double(width() - handleTravelMargin);
    if (!(fraction > 0.0 && fraction < 1.0))
        return;

    // The handle's left edge follows the cursor. Positions are not re-sorted, so a handle dragged
    // past another keeps its index and its place in the list.
    m_selectedHandle->setGeometry(x, handleTop, 10, 20);
    m_selectedIndex = m_selectedHandle->getIndex();
    m_positions[m_selectedIndex] = fraction;
    emit sigUpdataColorBuildUp(m_positions, m_colors);
    update();
}

void ColorBuildUpToolArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        qDebug() << "---------- RightButton ---------";
    update();
}

void ColorBuildUpToolArea::mouseReleaseEvent(QMouseEvent*)
{
    update();
}

void ColorBuildUpToolArea::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta != 0)
        qDebug() << "--------------------wheelEvent degrees:" << delta;
    // Accepting the wheel event keeps it from reaching the parent widgets.
    event->accept();
}

void ColorBuildUpToolArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    // The gradient runs from x 0 to the full width, while the bar drawn below covers x 6 to width
    // - 6.
    QLinearGradient gradient(0, 10, width(), 10);
    for (int i = 0; i < m_stops.size() && i < m_positions.size(); ++i)
        gradient.setColorAt(m_positions.at(i), m_stops.at(i).stopColor);
    gradient.setSpread(QGradient::RepeatSpread);

    painter.setBrush(gradient);
    painter.drawRect(6, 35, width() - handleTravelMargin, 35);
}
