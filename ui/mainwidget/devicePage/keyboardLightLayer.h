#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QWidget>

#include <vector>

class keyboardButCustom;
class sideLightButtonCustom;

// The light colours of the drawn keyboard in one paint. While the key cells
// only show their light colours (the lighting pages without custom lighting),
// a frame of the light engine changes every cell; painted by the cells
// themselves that is one widget paint per cell, which costs the GUI thread far
// more than the colours. The layer lies between the keyboard picture and the
// cells, which then paint nothing: it keeps the colours in one image, redraws
// the cells whose colour changed from each cell's shape (rendered once, by the
// cell's own painting, as a coverage mask) and puts the image on screen in a
// single paint. It takes no mouse events: the cells above and the rubber band
// below get them as before.
class keyboardLightLayer : public QWidget
{
    Q_OBJECT
public:
    explicit keyboardLightLayer(QWidget* parent = nullptr);

    // The cells whose colours the layer shows (children of the same parent).
    void setCells(const QList<keyboardButCustom*>& keys, const QList<sideLightButtonCustom*>& sides);
    // On: the layer paints the colours and the cells paint nothing. Off: the
    // cells paint themselves again and the layer is hidden.
    void setActive(bool on);
    bool isActive() const { return m_active; }
    // Every cell drawn again, for instance after side cells were shown or hidden.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Coverage of a cell's shape painted in one colour, as runs of equal
    // coverage along its rows, where it is not zero (a few runs per row: most
    // of a cell is one run). Pixels outside the runs belong to no cell or to a
    // neighbour (the ISO Enter's notch), so they are never written.
    struct Run
    {
        int y;
        int x;
        int length;
        uint coverage;
    };
    struct Mask
    {
        QSize size;
        std::vector<Run> extent; // every pixel the shape touches at all
        int alpha = -1;
        std::vector<Run> runs; // the coverage at this alpha
    };

    void markDirty(QWidget* cell);
    void forget(QWidget* cell);
    void drawDirtyCells();
    void drawCell(QWidget* cell);
    Mask& maskOf(QWidget* cell);
    std::vector<Run> coverageRuns(QWidget* cell, int alpha) const;
    void fillRuns(const QPoint& origin, const std::vector<Run>& runs, QRgb opaque);
    QColor colourOf(QWidget* cell) const;
    void paintShape(QWidget* cell, QPainter& painter, const QColor& colour) const;
    QList<QWidget*> allCells() const;

    QList<keyboardButCustom*> m_keys;
    QList<sideLightButtonCustom*> m_sides;
    QSet<QWidget*> m_dirty;
    QHash<QWidget*, Mask> m_masks;
    QImage m_image;
    // What is to be painted since the last paint: one rectangle that grows,
    // which Qt merges far more cheaply than a region of every cell.
    QRect m_dirtyBounds;
    bool m_active = false;
};
