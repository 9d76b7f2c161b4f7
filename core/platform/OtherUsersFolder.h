#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

// The first of some folders that a user would write to and that is not
// safely the user's, told from the entries on the file system as they are
// now, along the path as the folder will be made and used.
//
// Every entry on the way counts as much as the folder itself, since the
// user's files land wherever it leads: a folder that belongs to another user
// (root's are trusted), or that any user may change (writable by all, without
// the sticky bit: its entries can be renamed and replaced), or that a group
// other than the user's own may change, makes what lies under it theirs. Its
// ACL counts as its mode bits do: an entry of another user (not root) or of
// a group not the user's own that lets them change the folder, where the
// ACL's mask lets them, makes it theirs too. A
// folder not made yet is judged by the entries above it that exist: that is
// where it would be made, and only an entry that is not there is taken as
// not made yet; one that cannot be looked at for any other reason (a path
// too long to name, a file on the way) leaves where the folder lies unknown.
// A symbolic link is never taken at its word: one made by another user is
// theirs wherever it points, and one of the user's own is judged by what it
// points at. A path whose ".."
// comes after a name not made yet, or that leads elsewhere when ".." is taken
// by the letter than as the kernel takes it, has no one answer: making its
// folders first may send it into another user's folder.
class OtherUsersFolder
{
public:
    enum class Kind {
        None,
        OtherUsers,       // belongs to another user
        WritableByAll,    // any user may change it
        WritableByGroup,  // the members of another group may change it
        WritableByUser,   // another user named in its ACL may change it
        TwoReadings,      // ".." after a name not made yet, or read two ways
        CannotBeLookedAt, // an entry on the way could not be looked at
    };

    // Empty folder names (a variable that is not set) are passed over; a
    // relative one is taken from the current folder.
    static OtherUsersFolder firstAmong(uid_t user, const QStringList& folders);

    bool isFound() const { return m_kind != Kind::None; }
    Kind kind() const { return m_kind; }
    // The folder as it was asked for.
    QString folder() const { return m_folder; }
    // What is not the user's: the folder itself, a folder on the way to it,
    // or a link on the way to it or that link's target; the folder itself
    // when it has two readings or cannot be looked at.
    QString entry() const { return m_entry; }
    uid_t owner() const { return m_owner; }
    // The group that may change the entry.
    gid_t group() const { return m_group; }
    // The user named in the entry's ACL who may change it.
    uid_t user() const { return m_user; }
    // The entry's ACL, rather than its mode bits, lets the group or user
    // change it.
    bool byAcl() const { return m_byAcl; }
    // Why an entry on the way could not be looked at (an errno value).
    int error() const { return m_error; }

private:
    Kind m_kind = Kind::None;
    QString m_folder;
    QString m_entry;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    uid_t m_user = 0;
    bool m_byAcl = false;
    int m_error = 0;
};
