#pragma once

#include <QColor>

// One colour stop of the gradient editor.
struct ColorBuildUpInfo
{
    QColor handleColor; // the pointer triangle of the stop's handle
    QColor stopColor;   // the stop's own colour: handle square, gradient and reported colour
};
