#pragma once

#include <QColor>
#include <QToolButton>

class QPainter;

// One side LED cell along the edge of the keyboard picture: a soft bar in the
// LED's colour, fading out towards both ends.
class sideLightButtonCustom : public QToolButton
{
    Q_OBJECT
public:
    explicit sideLightButtonCustom(QWidget* parent = nullptr);

    void setCellSize(int width, int height);
    void setCellPosition(int x, int y);
    void setIndexAndValidStatus(int index, int validStatus);
    void setLightColor(const QColor& color);

    int getValidStatus() const { return m_validStatus; }
    int getIndex() const { return m_index; }
    QColor getLightColor() const { return m_lightColor; }
    // The bar in one colour, as the cell paints it.
    void paintLightShape(QPainter& painter, const QColor& color) const;
    int getPosX() const { return m_posX; }
    int getPosY() const { return m_posY; }

signals:
    void sigLightColorChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_width = 10;
    int m_height = 10;
    int m_posX = 0;
    int m_posY = 0;
    int m_index = 0;
    int m_validStatus = 0;
    QColor m_lightColor;
};
