#pragma once

#include <QString>

// The user who owns a file, as a message about a file that cannot be written
// names them: a file or folder of another user's (one that a start as root
// left behind, say) is one this user cannot replace.
class FileOwner
{
public:
    FileOwner() = default;
    FileOwner(const QString& name, uint uid);

    // The owner of path when that is another user than the one the program
    // runs as, else the owner of its folder (where a save makes the file)
    // when that is; a null owner otherwise, and when it cannot be told.
    static FileOwner otherUserOf(const QString& path);

    bool isNull() const { return m_null; }
    // The user's name; their uid as text when the system has no name for it.
    QString name() const { return m_name; }
    uint uid() const { return m_uid; }

private:
    QString m_name;
    uint m_uid = 0;
    bool m_null = true;
};
