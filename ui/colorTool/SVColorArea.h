#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class ScreenPixelSource;

// The colour wheel of the light settings panel: a hue disc with a white centre
// and a shaded ring with a pointer. A press on the disc picks the colour shown
// on the screen under the cursor; the ring pointer sets a position 0 to 100
// that the panel turns into the brightness of the chosen colour.
class SVColorArea : public QWidget
{
    Q_OBJECT
public:
    explicit SVColorArea(QWidget* parent = nullptr);

    void resetPointerCircle();

    // Where screen picks read their pixel; the real screen unless replaced.
    // The source is not owned and must outlive the widget.
    void setScreenPixelSource(ScreenPixelSource* source);

    double getValueRotate() const { return valueRotate; }

signals:
    void svChangedSignal(int hue, int saturation, int value);
    void sigGetRGB(int R, int G, int B);
    void sigGetHexRGB(QString strHexRGB);
    void sigMoveingStatus(int valueRotate, int degRotate);
    void sigMouseIsPress(bool isPress);

public slots:
    void hueChangedSlot(int hue);
    void print2();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void createWheelPixmap();
    void drawBorderRing(QPainter& painter);
    void drawPointerCircle(QPainter& painter);
    double degreeRotate() const;
    void setValueRotateFromPoint(const QPoint& point);
    void setValueRotate(double rotate);
    void reportValueRotate();

    int hue = 0;
    int saturation = 0;
    int value = 0;
    int wheelDiameter = 120;
    QPixmap wheelPixmap;
    QColor pointerStartColor = QColor(255, 49, 53, 255);
    QColor pointerEndColor = QColor(250, 250, 250, 255);
    double valueRotate = 0.0;
    double minimum = 0.0;
    double maximum = 100.0;
    int startGap = 0;
    int endGap = 0;
    bool pressInDisc = false;
    ScreenPixelSource* pixelSource = nullptr;
};
