#pragma once

#include "core/platform/ApplicationLauncher.h"

#include <QStringList>

namespace kbtest {

// A launcher that only records the paths it was asked to start.
class FakeApplicationLauncher : public ApplicationLauncher
{
public:
    bool launch(const QString& path) override
    {
        paths.append(path);
        return true;
    }

    QStringList paths;
};

} // namespace kbtest
