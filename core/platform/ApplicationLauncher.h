#pragma once

#include <QString>

// Starts the program (or opens the file) that a key is linked to.
class ApplicationLauncher
{
public:
    virtual ~ApplicationLauncher() = default;

    // The path is taken as one file name, never as a command line. Returns
    // whether something was started.
    virtual bool launch(const QString& path) = 0;
};
