#pragma once

#include <QString>

// One record of a macro or profile file as the lists show it: its index and
// its name, both decoded from the file's UTF-8.
struct IndexNamePair
{
    QString index;
    QString name;
};
