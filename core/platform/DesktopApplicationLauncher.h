#pragma once

#include "core/platform/ApplicationLauncher.h"

// An executable file is started directly as a detached process without
// arguments; any other existing file is opened with the desktop's handler for
// it. No shell ever sees the path, so blanks, quotes or semicolons in it are
// just part of the file name.
class DesktopApplicationLauncher : public ApplicationLauncher
{
public:
    bool launch(const QString& path) override;

    static DesktopApplicationLauncher* instance();
};
