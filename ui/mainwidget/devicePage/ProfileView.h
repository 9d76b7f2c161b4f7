#pragma once

#include "core/colorInfoData.h"

#include <QString>
#include <QStringList>

// What a profile switch changes on the device page besides files, the key
// table and the keyboard: the page implements it with its widgets.
class ProfileView
{
public:
    virtual ~ProfileView() = default;

    // Which customise panel shows: -1 none, 0 key functions, 1 lighting,
    // 2 profiles.
    virtual int mainPageIndex() const = 0;
    // Marks (or unmarks) the drawn keys of these key codes as carrying a
    // function; codes without a drawn key are skipped.
    virtual void setKeyMarks(const QStringList& keyCodes, bool marked) = 0;
    virtual void showProfileName(const QString& name) = 0;
    // The key pages, the performance page and, when it shows, the custom
    // list now work on this profile and show its values.
    virtual void showProfilePages(int profileIndex) = 0;
    // Hands a light configuration to the light settings panel.
    virtual void setPanelLightConfig(const colorInfoData& config) = 0;
    virtual void clearBasicColors() = 0;
    // A Musical Rhythm profile: (when asked) the lighting tab and straight
    // back to the key tab, the "Light Synchronize" box checked and the
    // Musical Rhythm effect selected and marked. Light synchronisation itself
    // is switched on by the caller.
    virtual void showMusicalRhythm(bool passThroughLightingTab) = 0;
    // The profile file lists other profiles or names than before: one was
    // added, imported, deleted or renamed.
    virtual void showChangedProfileList() = 0;
};
