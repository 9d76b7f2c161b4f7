#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QWidget>

#include <bitset>
#include <map>
#include <tuple>
#include <vector>

class keyboardButCustom;
class sideLightButtonCustom;

// The light colours of the drawn keyboard in one paint. While the key cells
// only show their light colours (the lighting pages without custom lighting),
// a frame of the light engine changes every cell; painted by the cells
// themselves that is one widget paint per cell, which costs the GUI thread far
// more than the colours. The layer lies between the keyboard picture and the
// cells, which then paint nothing: it keeps the colours in one image, redraws
// the cells whose colour changed from each cell's shape (rendered by a cell's
// own painting as a coverage mask, once per shape and alpha) and puts the
// image on screen in a single paint. It takes no mouse events: the cells above
// and the rubber band below get them as before.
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
    // coverage along its rows (a few runs per row: most of a cell is one
    // run). Pixels outside the runs belong to no cell or to a neighbour (the
    // ISO Enter's notch), so they are never written.
    struct Run
    {
        quint16 y;
        quint16 x;
        quint16 length;
        quint8 coverage;
    };
    // What a cell's light painting depends on besides its colour; cells
    // alike share one shape.
    struct ShapeKey
    {
        bool sideCell = false;
        int width = 0;
        int height = 0;
        bool isoEnter = false;
        int notchWidth = 0;
        int notchHeight = 0;
        auto tied() const { return std::tie(sideCell, width, height, isoEnter, notchWidth, notchHeight); }
        bool operator<(const ShapeKey& other) const { return tied() < other.tied(); }
        bool operator==(const ShapeKey& other) const { return tied() == other.tied(); }
    };
    // A shape painted at an alpha is not its full coverage scaled (the fill
    // and the frame overlap), so each alpha has its own runs, made the first
    // time a cell of the shape shows it and kept: an effect fading its keys
    // goes through the same alphas again and again.
    struct Shape
    {
        std::vector<Run> extent; // every pixel the shape touches at all
        std::vector<Run> atAlpha[256]; // over the whole extent, zero coverage included
        std::bitset<256> known;
    };
    struct CellState
    {
        ShapeKey key;
        Shape* shape = nullptr;
        bool dirty = false;
    };

    void markDirty(QWidget* cell);
    void addDirty(QWidget* cell);
    void clearDirty();
    void forget(QWidget* cell);
    void drawDirtyCells();
    void drawCell(QWidget* cell);
    Shape& shapeOf(QWidget* cell);
    const std::vector<Run>& runsAt(Shape& shape, QWidget* cell, int alpha);
    ShapeKey shapeKeyOf(QWidget* cell) const;
    QImage coverageImage(QWidget* cell, int alpha) const;
    static std::vector<Run> extentRuns(const QImage& coverage);
    static std::vector<Run> runsWithin(const QImage& coverage, const std::vector<Run>& extent);
    void fillRuns(const QPoint& origin, const std::vector<Run>& runs, QRgb opaque);
    QColor colourOf(QWidget* cell) const;
    void paintShape(QWidget* cell, QPainter& painter, const QColor& colour) const;
    QList<QWidget*> allCells() const;

    QList<keyboardButCustom*> m_keys;
    QList<sideLightButtonCustom*> m_sides;
    std::vector<QWidget*> m_dirty; // each once: flagged in its state
    QHash<QWidget*, CellState> m_cellStates;
    std::map<ShapeKey, Shape> m_shapes; // nodes stay put: cells keep pointers to them
    QImage m_image;
    // What is to be painted since the last paint: one rectangle that grows,
    // which Qt merges far more cheaply than a region of every cell.
    QRect m_dirtyBounds;
    bool m_active = false;
};
