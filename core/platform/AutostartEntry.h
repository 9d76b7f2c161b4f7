#pragma once

#include <QString>

// Starting with the session: an XDG autostart entry
// (~/.config/autostart/VelmarConfig.desktop) that runs the program with
// "--AutoUp". Only this one file of ours is ever written or removed.
class AutostartEntry
{
public:
    static QString path();
    static bool exists();
    // Writes the entry atomically; false when it could not be written.
    static bool write(const QString& programPath);
    // Removes our entry; true when it is gone afterwards.
    static bool remove();

    // The Exec= value: the program path as one quoted argument, then --AutoUp.
    static QString execLine(const QString& programPath);
};
