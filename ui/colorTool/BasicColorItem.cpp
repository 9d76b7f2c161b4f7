/*
 * Paints a swatch as a 12×12 pixmap filled with its colour and turns mouse input into signals. A
 * press with only the left button emits the colour, a press with only the right button asks for
 * deletion, and entering or leaving is reported.
 */
#include "ui/colorTool/BasicColorItem.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

BasicColorItem::BasicColorItem(const QColor& color, QWidget* parent)
    : QLabel(parent)
{
    setFixedSize(12, 12);
    setFocusPolicy(Qt::NoFocus);
    setColor(color);
}

void BasicColorItem::setColor(const QColor& color)
{
    m_color = color;
    // CompositionMode_Source writes the brush colour as it is, so every pixel of the new image is
    // overwritten. The RGB32 format drops any alpha.
    QImage image(12, 12, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRect(0, 0, image.width(), image.height());
    painter.end();
    setPixmap(QPixmap::fromImage(image));
    update();
}

void BasicColorItem::mousePressEvent(QMouseEvent* event)
{
    // buttons() is the whole set held after the press. A press made while another button is
    // already down matches neither branch and emits nothing.
    if (event->buttons() == Qt::LeftButton)
        emit itemClickedSignal(m_color);
    else if (event->buttons() == Qt::RightButton)
        emit sigBasicColorItemMouseRightButtonPress();
}

void BasicColorItem::enterEvent(QEvent*)
{
    emit sigBasicColorItemMouseEnter();
    update();
}

void BasicColorItem::leaveEvent(QEvent*)
{
    emit sigBasicColorItemMouseLeave();
    update();
}
