/*
 * Reads the colour of the screen pixel under the cursor with a one-pixel grab of the desktop, and
 * offers one shared instance.
 */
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
    // A cursor off every screen falls back to the primary one.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;

    // Window 0 is the desktop itself, so the offsets are desktop coordinates.
    const QPixmap grabbed = screen->grabWindow(0, cursor.x(), cursor.y(), 1, 1);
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
    // Created on the first call; lives until exit.
    static QtScreenPixelSource source;
    return &source;
}
