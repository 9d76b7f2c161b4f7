#include "core/FileOwner.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

QString FileOwner::nameOf(uint uid)
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return QString::number(uid);
    return QFile::decodeName(found->pw_name);
}

FileOwner::FileOwner(const QString& name, uint uid)
    : m_name(name)
    , m_uid(uid)
    , m_null(false)
{
}

FileOwner FileOwner::otherUserOf(const QString& path)
{
    struct stat info{};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // A save makes a missing file in its folder.
        if (errno != ENOENT
            || ::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &info) != 0)
            return FileOwner();
    }
    if (info.st_uid == ::geteuid())
        return FileOwner();
    return FileOwner(nameOf(info.st_uid), info.st_uid);
}
