#pragma once

#include <QString>

// What a copy run as root looks at before it writes anything. Root in
// another user's folders (sudo -E keeps their home and variables) would
// leave them files they cannot change, and follow the links and folders they
// made to files only root may write. Such a copy stops before it writes
// anything or starts the GUI library, which keeps caches in the home, and
// says, at once, every variable that led there and how to start instead.
// Another user's runtime and temporary folder (what su keeps) are only set
// aside: nothing is written there, and the start goes on.
class RootFolderCheck
{
public:
    // For root only: sets the session's folders aside where they are not
    // safely root's, then refuses (true, with the reason on stderr) when a
    // folder written to is not.
    static bool refusesToStart(const QString& lockKey);
};
