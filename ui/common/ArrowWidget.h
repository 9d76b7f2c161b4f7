#pragma once

#include <QDialog>
#include <QPainterPath>

// The small pop-up of the program: a dark rounded panel with an arrow on its
// top (direction 0) or bottom (direction 1) edge pointing at the control that
// opened it, holding one content widget. It hides when it loses activation or
// when the user presses the mouse anywhere else in the program.
class ArrowWidget : public QDialog
{
    Q_OBJECT
public:
    ArrowWidget(int direction, QWidget* parent);

    void setPopupSize(int width, int height);
    void setArrowX(int arrowX);
    void setCenterWidget(QWidget* widget);
    // False where the screen does not composite: the pop-up is then an opaque
    // window cut to its panel and arrow.
    bool isTranslucent() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPainterPath panelShape() const;
    void updateShapeMask();
    bool isPressElsewhere(QObject* watched, QEvent* event) const;
    void watchApplication(bool watch);

    int m_arrowX = 50;
    int m_direction;
    bool m_translucent;
    bool m_watchingApplication = false;
};
