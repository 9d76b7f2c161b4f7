#pragma once

#include "LayoutModel.h"

#include <QByteArray>
#include <QSize>

// Turns authored key units into the pixel places of a layout file and writes
// the file's JSON text (UTF-8, one entry per line, zero written as "00" the
// way the format has always written it).
namespace layoutwriter {

// The size of a model's picture: the page's frame for that model.
QSize pictureSize(const AuthoredModel& model);

QByteArray modelLayoutText(const AuthoredModel& model);
QByteArray softLayoutText(const AuthoredSoftLayout& layout);

} // namespace layoutwriter
