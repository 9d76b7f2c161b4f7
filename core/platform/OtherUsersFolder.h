#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// The first of some folders that a user would write to and that belongs to
// another user, told from the entries on the file system as they are now.
//
// A folder not made yet is judged by the nearest folder above it that
// exists: that is where it would be made. A symbolic link is never taken at
// its word: one made by another user is theirs wherever it points, and one
// of the user's own is judged by what it points at. Links on the way to a
// folder count as much as the folder itself, since the user's files would
// land wherever they lead.
class OtherUsersFolder
{
public:
    // Empty folder names (a variable that is not set) are passed over.
    static OtherUsersFolder firstAmong(uid_t user, const QStringList& folders);

    bool isFound() const { return !m_entry.isEmpty(); }
    // The folder as it was asked for.
    QString folder() const { return m_folder; }
    // What belongs to the other user: the folder itself, the nearest folder
    // above it, or a link on the way to it or that link's target.
    QString entry() const { return m_entry; }
    uid_t owner() const { return m_owner; }

private:
    QString m_folder;
    QString m_entry;
    uid_t m_owner = 0;
};
