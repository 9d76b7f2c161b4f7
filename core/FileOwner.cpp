#include "core/FileOwner.h"

#include "core/platform/UserAccounts.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

FileOwner::FileOwner(const QString& name, uint uid)
    : m_name(name)
    , m_uid(uid)
    , m_null(false)
{
}

namespace {
// The owner of an entry, when the system can tell it.
bool ownerOf(const QString& path, uid_t* owner)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    *owner = info.st_uid;
    return true;
}
} // namespace

FileOwner FileOwner::otherUserOf(const QString& path)
{
    // A save writes a new file in the folder and puts it in the old one's
    // place, so the folder's owner counts as much as the file's.
    uid_t owner = 0;
    const bool fileThere = ownerOf(path, &owner);
    if (!fileThere && errno != ENOENT)
        return FileOwner();
    if (!fileThere || owner == ::geteuid()) {
        if (!ownerOf(QFileInfo(path).absolutePath(), &owner))
            return FileOwner();
    }
    if (owner == ::geteuid())
        return FileOwner();
    return FileOwner(UserAccounts::userName(owner), owner);
}
