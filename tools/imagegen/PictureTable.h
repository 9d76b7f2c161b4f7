#pragma once

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

// Where a picture goes: into the compiled resources (":/images/" + name) or
// into the folder beside the program (images/hidImages/ + name).
enum class PictureDestination { Resource, BesideProgram };

struct PictureEntry
{
    QString name;  // file name relative to its destination folder
    QSize size;
    PictureDestination destination;
    std::function<void(QPainter&, const QRectF&)> paint;
};

// Every picture the program uses, painted by this generator.
QVector<PictureEntry> pictureTable();
