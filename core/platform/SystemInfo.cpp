#include "core/platform/SystemInfo.h"

#include <QGuiApplication>
#include <QScreen>

int osVersionClass()
{
    return 0;
}

float dpiScale()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? float(screen->logicalDotsPerInchX() / 96.0) : 1.0f;
}
