#pragma once

#include <QList>
#include <QMetaType>
#include <cstdint>

// One enumerated keyboard interface. Fixed-size, NUL-terminated text fields so
// that the record can be copied by value between threads and widgets.
struct hidStructInfo
{
    int32_t vendorId = 0;
    int32_t productId = 0;
    char path[256] = {};
    char manufacturer[64] = {};
    char product[64] = {};
    char hidName[128] = {}; // model name reported by the keyboard
};

Q_DECLARE_METATYPE(hidStructInfo)
Q_DECLARE_METATYPE(QList<hidStructInfo>)
