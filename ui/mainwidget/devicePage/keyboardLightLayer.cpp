#include "keyboardLightLayer.h"

#include "keyboardButCustom.h"
#include "sideLightButtonCustom.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

keyboardLightLayer::keyboardLightLayer(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void keyboardLightLayer::setCells(const QList<keyboardButCustom*>& keys, const QList<sideLightButtonCustom*>& sides)
{
    const bool active = m_active;
    setActive(false);
    for (QWidget* cell : allCells())
        disconnect(cell, nullptr, this, nullptr);
    m_keys = keys;
    m_sides = sides;
    m_masks.clear();
    for (keyboardButCustom* cell : qAsConst(m_keys))
        connect(cell, &keyboardButCustom::sigLightColorChanged, this, [this, cell] { markDirty(cell); });
    for (sideLightButtonCustom* cell : qAsConst(m_sides))
        connect(cell, &sideLightButtonCustom::sigLightColorChanged, this, [this, cell] { markDirty(cell); });
    for (QWidget* cell : allCells())
        connect(cell, &QObject::destroyed, this, [this, cell] { forget(cell); });
    setActive(active);
}

// A cell deleted with the keyboard it belonged to is dropped at once.
void keyboardLightLayer::forget(QWidget* cell)
{
    m_keys.removeAll(static_cast<keyboardButCustom*>(cell));
    m_sides.removeAll(static_cast<sideLightButtonCustom*>(cell));
    m_dirty.remove(cell);
    m_masks.remove(cell);
}

void keyboardLightLayer::setActive(bool on)
{
    if (on == m_active)
        return;
    m_active = on;
    for (QWidget* cell : allCells())
        cell->setUpdatesEnabled(!on); // enabling again repaints the cell
    if (on) {
        setGeometry(parentWidget() ? parentWidget()->rect() : rect());
        show();
        refresh();
    } else {
        hide();
        m_dirty.clear();
    }
}

void keyboardLightLayer::refresh()
{
    if (!m_active)
        return;
    for (QWidget* cell : allCells())
        m_dirty.insert(cell);
    update();
}

void keyboardLightLayer::markDirty(QWidget* cell)
{
    if (!m_active)
        return;
    m_dirty.insert(cell);
    m_dirtyBounds |= cell->geometry();
    update(m_dirtyBounds);
}

void keyboardLightLayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_image = QImage();
    refresh();
}

void keyboardLightLayer::paintEvent(QPaintEvent* event)
{
    drawDirtyCells();
    m_dirtyBounds = QRect();
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawImage(rect, m_image, rect);
}

void keyboardLightLayer::drawDirtyCells()
{
    if (m_image.size() != size()) {
        m_image = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        for (QWidget* cell : allCells())
            m_dirty.insert(cell);
    }
    for (QWidget* cell : qAsConst(m_dirty))
        drawCell(cell);
    m_dirty.clear();
}

namespace {

// Each channel of a premultiplied pixel times coverage / 255, rounded.
inline QRgb scaled(QRgb pixel, uint coverage)
{
    quint32 redBlue = (pixel & 0x00ff00ffu) * coverage;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    quint32 alphaGreen = ((pixel >> 8) & 0x00ff00ffu) * coverage;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return alphaGreen | redBlue;
}

} // namespace

// A shape painted in one colour is that colour times its coverage, so the
// cell's opaque colour scaled by the coverage gives the pixels the cell paints.
void keyboardLightLayer::drawCell(QWidget* cell)
{
    const QRect geometry = cell->geometry();
    if (!m_image.rect().contains(geometry))
        return; // cells lie inside the page; one that does not is not drawn
    Mask& mask = maskOf(cell);
    if (cell->isHidden()) {
        fillRuns(geometry.topLeft(), mask.extent, 0);
        return;
    }
    const QColor colour = colourOf(cell);
    if (mask.alpha != colour.alpha()) {
        // Edges that vanish at a lower alpha must not keep the old colour.
        fillRuns(geometry.topLeft(), mask.extent, 0);
        mask.alpha = colour.alpha();
        mask.runs = coverageRuns(cell, mask.alpha);
    }
    fillRuns(geometry.topLeft(), mask.runs, qRgb(colour.red(), colour.green(), colour.blue()));
}

void keyboardLightLayer::fillRuns(const QPoint& origin, const std::vector<Run>& runs, QRgb opaque)
{
    uchar* bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    uint lastCoverage = 0;
    QRgb lastPixel = 0;
    for (const Run& run : runs) {
        if (run.coverage != lastCoverage) {
            lastCoverage = run.coverage;
            lastPixel = scaled(opaque, run.coverage);
        }
        auto* line = reinterpret_cast<QRgb*>(bits + (origin.y() + run.y) * bytesPerLine);
        std::fill_n(line + origin.x() + run.x, run.length, lastPixel);
    }
}

keyboardLightLayer::Mask& keyboardLightLayer::maskOf(QWidget* cell)
{
    Mask& mask = m_masks[cell];
    if (mask.size != cell->size()) {
        mask.size = cell->size();
        mask.extent = coverageRuns(cell, 255);
        mask.alpha = -1;
        mask.runs.clear();
    }
    return mask;
}

// The cell's own painting in white at this alpha, made once per cell and
// alpha (effects keep one alpha for all their frames).
std::vector<keyboardLightLayer::Run> keyboardLightLayer::coverageRuns(QWidget* cell, int alpha) const
{
    QImage white(cell->size(), QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::transparent);
    {
        QPainter painter(&white);
        painter.setRenderHint(QPainter::Antialiasing);
        // Within the cell's mask, as its own painting is.
        if (!cell->mask().isEmpty())
            painter.setClipRegion(cell->mask());
        paintShape(cell, painter, QColor(255, 255, 255, alpha));
    }
    std::vector<Run> runs;
    for (int y = 0; y < white.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(white.constScanLine(y));
        for (int x = 0; x < white.width();) {
            const uint coverage = uint(qAlpha(line[x]));
            int end = x + 1;
            while (end < white.width() && uint(qAlpha(line[end])) == coverage)
                ++end;
            if (coverage != 0)
                runs.push_back({y, x, end - x, coverage});
            x = end;
        }
    }
    return runs;
}

QColor keyboardLightLayer::colourOf(QWidget* cell) const
{
    if (auto* key = qobject_cast<keyboardButCustom*>(cell))
        return key->getLightColor();
    return static_cast<sideLightButtonCustom*>(cell)->getLightColor();
}

void keyboardLightLayer::paintShape(QWidget* cell, QPainter& painter, const QColor& colour) const
{
    if (auto* key = qobject_cast<keyboardButCustom*>(cell))
        key->paintLightShape(painter, colour);
    else
        static_cast<sideLightButtonCustom*>(cell)->paintLightShape(painter, colour);
}

QList<QWidget*> keyboardLightLayer::allCells() const
{
    QList<QWidget*> cells;
    cells.reserve(m_keys.size() + m_sides.size());
    for (keyboardButCustom* cell : m_keys)
        cells.append(cell);
    for (sideLightButtonCustom* cell : m_sides)
        cells.append(cell);
    return cells;
}
