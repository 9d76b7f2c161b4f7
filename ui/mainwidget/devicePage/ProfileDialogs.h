#pragma once

#include <QString>

// The questions the profile operations ask the user; replaceable so that
// tests need no user.
class ProfileDialogs
{
public:
    virtual ~ProfileDialogs() = default;

    // A folder to export into; empty when none was chosen.
    virtual QString chooseExportFolder(const QString& startFolder) = 0;
    // A profile file to import; empty when none was chosen.
    virtual QString chooseImportFile(const QString& startFolder) = 0;
    // "Whether to reset the current profile?"; true for Yes.
    virtual bool confirmReset() = 0;
};
