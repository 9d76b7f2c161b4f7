#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// Plain preview strip: a horizontal gradient through the stops of the light
// panel's gradient editor.
class buildUpColorShowArea : public QWidget
{
    Q_OBJECT
public:
    explicit buildUpColorShowArea(QWidget* parent = nullptr);

    void setColorBuildUp(const QList<double>& listColorScale, const QList<QColor>& listColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<double> m_positions;
    QList<QColor> m_colors;
    bool m_hasStops = false;
};
