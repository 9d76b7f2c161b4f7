#pragma once

#include <QList>
#include <QString>

// What a copy run as root looks at before it writes anything. Root in
// another user's folders (sudo -E keeps their home and variables) would
// leave them files they cannot change, and follow the links and folders they
// made to files only root may write. Such a copy stops before it writes
// anything or starts the GUI library, which keeps caches in the home, and
// says which variable led there and how to start instead. Another user's
// runtime and temporary folder (what su keeps) are only set aside: nothing
// is written there, and the start goes on.
class RootFolderCheck
{
public:
    // A folder a start writes to, and the variable it comes from.
    struct WrittenFolder
    {
        QString path;
        QString variable;
    };

    // The folders as the program's own writers find them: the home, the
    // data folder and the guard's lock in it, the configuration and
    // autostart folders, the session's lock folder, the temporary folder and
    // the cache, where the GUI library keeps its own files.
    static QList<WrittenFolder> foldersWrittenTo(const QString& lockKey);

    // For root only: sets the session's folders aside where they are not
    // safely root's, then refuses (true, with the reason on stderr) when a
    // folder written to is not.
    static bool refusesToStart(const QString& lockKey);

private:
    static void setAsideOtherUsersSessionFolders();
};
