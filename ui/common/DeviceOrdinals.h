#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// Numbers keyboards of one model so that two of them can be told apart on the
// home page and in the device strip. The number is only shown: the names the
// program stores and compares stay the model's names.
class DeviceOrdinals
{
public:
    // Interface path -> the keyboard's number among those of its model
    // (1, 2, ... in the natural order of their interface paths, so every view
    // numbers one keyboard alike), or 0 when its model is plugged in once.
    // Each keyboard is given as (interface path, model name).
    static QMap<QString, int> number(const QList<QPair<QString, QString>>& keyboards);

    // The name as shown with its number: "Board31 (2)"; the name alone for 0.
    static QString numberedName(const QString& name, int ordinal);
    // The number's part of the shown name: " (2)", or empty for 0.
    static QString suffix(int ordinal);
};
