#pragma once

#include "ui/colorTool/ColorBuildUpInfo.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QWidget>

class ColorBuildUpSlider;

// The gradient editor: a gradient bar with one draggable handle per colour
// stop. Every move of a stop reports all stop positions (0 to 1, in stop
// order) and colours.
class ColorBuildUpToolArea : public QWidget
{
    Q_OBJECT
public:
    explicit ColorBuildUpToolArea(QWidget* parent = nullptr);

    // Refused (nothing changes) unless there are at least two stops and count
    // is their number; a later call replaces the stops and handles.
    void setColorBuildUpInfo(const QList<ColorBuildUpInfo>& list, int count);

    QList<double> positions() const { return m_positions; }
    QList<QColor> colors() const { return m_colors; }
    ColorBuildUpSlider* handle(int index) const { return m_handles.value(index); }

signals:
    void sigUpdataColorBuildUp(QList<double> listColorScale, QList<QColor> listColor);

public slots:
    void onSelectSliderStatus(bool selStatus);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void removeHandles();
    void createHandles();
    static QList<double> evenPositions(int segmentCount);

    QList<ColorBuildUpInfo> m_stops;
    int m_segmentCount = 0;
    QMap<int, ColorBuildUpSlider*> m_handles;
    QList<double> m_positions;
    QList<QColor> m_colors;
    ColorBuildUpSlider* m_selectedHandle = nullptr;
    bool m_handleSelected = false;
    int m_selectedIndex = -1;
};
