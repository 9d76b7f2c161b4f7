/*
 * While active, draws the light of all key and side cells into one cached image; the cells' own
 * painting is switched off meanwhile. A cell's sigLightColorChanged queues that cell and widens
 * the pending update area. paintEvent then redraws only the queued cells into m_image and copies
 * the exposed region to the screen. Each distinct cell shape is rendered in white once at full
 * alpha for its extent, and once for each alpha actually used. Those coverage runs are cached in
 * m_shapes, and fillRuns writes premultiplied pixels straight into the image.
 */
#include "keyboardLightLayer.h"

#include "keyboardButCustom.h"
#include "sideLightButtonCustom.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

keyboardLightLayer::keyboardLightLayer(QWidget* parent)
    : QWidget(parent)
{
    // Clicks and hovers pass through to the cells beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void keyboardLightLayer::setCells(const QList<keyboardButCustom*>& keys, const QList<sideLightButtonCustom*>& sides)
{
    const bool active = m_active;
    // Deactivating first re-enables the old cells' updates and empties the queue before those
    // cells are dropped. The previous active state is restored at the end.
    setActive(false);
    for (QWidget* cell : allCells())
        disconnect(cell, nullptr, this, nullptr);
    m_keys = keys;
    m_sides = sides;
    m_dirty.clear();
    m_cellStates.clear();
    // Each cell state points into m_shapes, so the two are cleared together.
    m_shapes.clear();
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
    m_dirty.erase(std::remove(m_dirty.begin(), m_dirty.end(), cell), m_dirty.end());
    m_cellStates.remove(cell);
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
        // Clearing the queue leaves no cell flagged, so the next refresh can queue every cell
        // again.
        clearDirty();
    }
}

void keyboardLightLayer::refresh()
{
    if (!m_active)
        return;
    for (QWidget* cell : allCells())
        addDirty(cell);
    update();
}

// Called for every cell of every frame: nothing is allocated, and the update
// is asked for again only when the area to paint grows.
void keyboardLightLayer::markDirty(QWidget* cell)
{
    if (!m_active)
        return;
    addDirty(cell);
    const QRect geometry = cell->geometry();
    // The union keeps growing until paintEvent resets it. With pending bounds of (0, 0, 100, 40),
    // a cell inside them asks for no new update.
    if (m_dirtyBounds.contains(geometry))
        return;
    m_dirtyBounds |= geometry;
    update(m_dirtyBounds);
}

void keyboardLightLayer::addDirty(QWidget* cell)
{
    // operator[] creates a default state for a cell seen for the first time. The dirty flag keeps
    // each cell in the queue at most once.
    CellState& state = m_cellStates[cell];
    if (state.dirty)
        return;
    state.dirty = true;
    m_dirty.push_back(cell);
}

void keyboardLightLayer::clearDirty()
{
    for (QWidget* cell : m_dirty)
        m_cellStates[cell].dirty = false;
    m_dirty.clear();
}

void keyboardLightLayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Dropping the image makes drawDirtyCells rebuild it at the new size.
    m_image = QImage();
    refresh();
}

void keyboardLightLayer::paintEvent(QPaintEvent* event)
{
    drawDirtyCells();
    // The bounds are reset after drawing so the next markDirty asks for an update again.
    m_dirtyBounds = QRect();
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawImage(rect, m_image, rect);
}

void keyboardLightLayer::drawDirtyCells()
{
    if (m_image.size() != size()) {
        m_image = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        // The new image starts transparent, and every cell is queued because none of them has been
        // drawn into it yet.
        m_image.fill(Qt::transparent);
        for (QWidget* cell : allCells())
            addDirty(cell);
    }
    for (QWidget* cell : m_dirty)
        drawCell(cell);
    clearDirty();
}

namespace {

// Each channel of a premultiplied pixel times coverage / 255, rounded.
inline QRgb scaled(QRgb pixel, uint coverage)
{
    // Red and blue are scaled together in one word, and alpha and green in another. The expression
    // t + (t >> 8) + 128, shifted right by 8, rounds x * c / 255. For example, 200 at coverage 128
    // gives 25600 + 100 + 128 = 25828, which shifts to 100.
    quint32 redBlue = (pixel & 0x00ff00ffu) * coverage;
    redBlue = ((redBlue + ((redBlue >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8) & 0x00ff00ffu;
    quint32 alphaGreen = ((pixel >> 8) & 0x00ff00ffu) * coverage;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0x00ff00ffu) + 0x00800080u) & 0xff00ff00u;
    return alphaGreen | redBlue;
}

} // namespace

// A shape painted in one colour is that colour times its coverage, so the
// cell's opaque colour scaled by the coverage gives the pixels the cell paints.
// The runs of an alpha cover the shape's whole extent, so one pass also clears
// the edges that vanish at a lower alpha.
void keyboardLightLayer::drawCell(QWidget* cell)
{
    const QRect geometry = cell->geometry();
    if (!m_image.rect().contains(geometry))
        return; // cells lie inside the page; one that does not is not drawn
    // The shape is looked up before the hidden check because a hidden cell still needs its extent.
    // Filling that extent with 0 erases the cell.
    Shape& shape = shapeOf(cell);
    if (cell->isHidden()) {
        fillRuns(geometry.topLeft(), shape.extent, 0);
        return;
    }
    const QColor colour = colourOf(cell);
    // Alpha is removed from the colour and applied through the run set instead. Since the pixel's
    // alpha is 255, scaled gives a pixel alpha equal to the coverage.
    const QRgb opaque = qRgb(colour.red(), colour.green(), colour.blue());
    fillRuns(geometry.topLeft(), runsAt(shape, cell, colour.alpha()), opaque);
}

void keyboardLightLayer::fillRuns(const QPoint& origin, const std::vector<Run>& runs, QRgb opaque)
{
    uchar* bits = m_image.bits();
    const qsizetype bytesPerLine = m_image.bytesPerLine();
    // scaled(x, 0) is 0, so the starting pair is already correct for coverage 0.
    uint lastCoverage = 0;
    QRgb lastPixel = 0;
    for (const Run& run : runs) {
        if (run.coverage != lastCoverage) {
            lastCoverage = run.coverage;
            lastPixel = scaled(opaque, run.coverage);
        }
        // Run positions are relative to the cell, and drawCell checked that the cell lies inside
        // the image, so the writes stay within it.
        auto* line = reinterpret_cast<QRgb*>(bits + (origin.y() + run.y) * bytesPerLine);
        std::fill_n(line + origin.x() + run.x, run.length, lastPixel);
    }
}

keyboardLightLayer::ShapeKey keyboardLightLayer::shapeKeyOf(QWidget* cell) const
{
    ShapeKey key;
    key.width = cell->width();
    key.height = cell->height();
    if (auto* keyCell = qobject_cast<keyboardButCustom*>(cell)) {
        key.isoEnter = keyCell->isIsoEnter();
        key.notchWidth = keyCell->isoNotch().width();
        key.notchHeight = keyCell->isoNotch().height();
    } else {
        // Side cells get only this flag, so they share shapes with each other by size and never
        // with key cells.
        key.sideCell = true;
    }
    return key;
}

keyboardLightLayer::Shape& keyboardLightLayer::shapeOf(QWidget* cell)
{
    CellState& state = m_cellStates[cell];
    const ShapeKey key = shapeKeyOf(cell);
    // The cached pointer is reused while the cell's size and notch are unchanged; a resized cell
    // moves to another shape.
    if (state.shape && state.key == key)
        return *state.shape;
    state.key = key;
    auto found = m_shapes.find(key);
    if (found == m_shapes.end()) {
        found = m_shapes.emplace(key, Shape()).first;
        found->second.extent = extentRuns(coverageImage(cell, 255));
    }
    state.shape = &found->second;
    return *state.shape;
}

const std::vector<keyboardLightLayer::Run>& keyboardLightLayer::runsAt(Shape& shape, QWidget* cell, int alpha)
{
    // Each of the 256 alphas is rendered at most once per shape, when a cell first shows it.
    if (!shape.known.test(size_t(alpha))) {
        shape.atAlpha[alpha] = runsWithin(coverageImage(cell, alpha), shape.extent);
        shape.known.set(size_t(alpha));
    }
    return shape.atAlpha[alpha];
}

// The cell's own painting in white at this alpha: its alpha channel is the
// coverage.
QImage keyboardLightLayer::coverageImage(QWidget* cell, int alpha) const
{
    QImage white(cell->size(), QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::transparent);
    QPainter painter(&white);
    painter.setRenderHint(QPainter::Antialiasing);
    // Within the cell's mask, as its own painting is.
    if (!cell->mask().isEmpty())
        painter.setClipRegion(cell->mask());
    paintShape(cell, painter, QColor(255, 255, 255, alpha));
    return white;
}

std::vector<keyboardLightLayer::Run> keyboardLightLayer::extentRuns(const QImage& coverage)
{
    std::vector<Run> runs;
    for (int y = 0; y < coverage.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        for (int x = 0; x < coverage.width();) {
            // For a row with alphas 0, 0, 5, 255, 255, 0, the loop yields one run at x 2 of length
            // 3.
            const bool touched = qAlpha(line[x]) != 0;
            int end = x + 1;
            while (end < coverage.width() && (qAlpha(line[end]) != 0) == touched)
                ++end;
            if (touched)
                runs.push_back({quint16(y), quint16(x), quint16(end - x), 255});
            x = end;
        }
    }
    return runs;
}

std::vector<keyboardLightLayer::Run> keyboardLightLayer::runsWithin(const QImage& coverage,
                                                                    const std::vector<Run>& extent)
{
    std::vector<Run> runs;
    for (const Run& span : extent) {
        const auto* line = reinterpret_cast<const QRgb*>(coverage.constScanLine(span.y));
        const int spanEnd = span.x + span.length;
        // Every pixel of the extent gets a run, including zero, so an edge drawn at full alpha but
        // not at this alpha is cleared. Alphas 2, 180, 180 at x 2 give one run at x 2, length 1,
        // alpha 2, and one at x 3, length 2, alpha 180.
        for (int x = span.x; x < spanEnd;) {
            const int value = qAlpha(line[x]);
            int end = x + 1;
            while (end < spanEnd && qAlpha(line[end]) == value)
                ++end;
            runs.push_back({span.y, quint16(x), quint16(end - x), quint8(value)});
            x = end;
        }
    }
    return runs;
}

QColor keyboardLightLayer::colourOf(QWidget* cell) const
{
    if (auto* key = qobject_cast<keyboardButCustom*>(cell))
        return key->getLightColor();
    // Anything that is not a key cell is taken for a side cell, the only other kind setCells
    // stores.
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
