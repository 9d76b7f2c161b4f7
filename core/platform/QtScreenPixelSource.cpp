#include "core/platform/QtScreenPixelSource.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

bool QtScreenPixelSource::pixelUnderCursor(QColor* colour)
{
    if (!colour)
        return false;
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;

    // Window 0 grabs the screen itself; its offsets are relative to that screen.
    const QPoint onScreen = cursor - screen->geometry().topLeft();
    const QPixmap grabbed = screen->grabWindow(0, onScreen.x(), onScreen.y(), 1, 1);
    if (grabbed.isNull())
        return false;
    const QImage image = grabbed.toImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return false;
    const QColor pixel = image.pixelColor(0, 0);
    *colour = QColor(pixel.red(), pixel.green(), pixel.blue());
    return true;
}

QtScreenPixelSource* QtScreenPixelSource::instance()
{
    static QtScreenPixelSource source;
    return &source;
}
