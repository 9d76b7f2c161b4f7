#include "core/platform/OtherUsersFolder.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// As many links as the kernel follows in one path before it gives up.
const int kMostLinks = 40;

struct Entry {
    QByteArray path;
    uid_t owner = 0;
};

QByteArray joined(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

QByteArray parentOf(const QByteArray& folder)
{
    const int slash = folder.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : folder.left(slash);
}

QByteArray linkTarget(const QByteArray& link)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    return length > 0 ? QByteArray(target, int(length)) : QByteArray();
}

// Resolves the path one name at a time, as the kernel would when the folder
// is made, and stops at the first entry that is not the user's: a link on
// the way, or the last entry that exists. `walked` never holds a link, so
// ".." is its parent as the kernel sees it.
bool findOthersEntry(uid_t user, const QByteArray& path, int* linksLeft, Entry* found)
{
    QByteArray walked = "/";
    const QList<QByteArray> names = path.split('/');
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray& name = names.at(i);
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            walked = parentOf(walked);
            continue;
        }
        const QByteArray next = joined(walked, name);
        struct stat info{};
        if (::lstat(next.constData(), &info) != 0)
            break;
        if (!S_ISLNK(info.st_mode)) {
            walked = next;
            continue;
        }
        if (info.st_uid != user) {
            *found = {next, info.st_uid};
            return true;
        }
        // A loop of the user's own links leads nowhere anything is written.
        if (--*linksLeft < 0)
            return false;
        QByteArray rest = linkTarget(next);
        if (!rest.startsWith('/'))
            rest = joined(walked, rest);
        for (int j = i + 1; j < names.size(); ++j)
            rest += '/' + names.at(j);
        return findOthersEntry(user, rest, linksLeft, found);
    }
    struct stat info{};
    if (::lstat(walked.constData(), &info) == 0 && info.st_uid != user) {
        *found = {walked, info.st_uid};
        return true;
    }
    return false;
}
} // namespace

OtherUsersFolder OtherUsersFolder::firstAmong(uid_t user, const QStringList& folders)
{
    OtherUsersFolder result;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        int linksLeft = kMostLinks;
        Entry found;
        const QString absolute = QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + QLatin1Char('/') + folder;
        if (findOthersEntry(user, QFile::encodeName(absolute), &linksLeft, &found)) {
            result.m_folder = folder;
            result.m_entry = QFile::decodeName(found.path);
            result.m_owner = found.owner;
            return result;
        }
    }
    return result;
}
