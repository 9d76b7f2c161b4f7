#include "core/platform/OtherUsersFolder.h"

#include "core/platform/UserAccounts.h"

#include <QDir>
#include <QFile>

#include <acl/libacl.h>
#include <cerrno>
#include <climits>
#include <memory>
#include <optional>
#include <sys/acl.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>


namespace {
// As many links as the kernel follows in one path before it gives up.
const int kMostLinks = 40;

using Kind = OtherUsersFolder::Kind;

struct Entry {
    Kind kind = Kind::None;
    QByteArray path;
    uid_t owner = 0;
    gid_t group = 0;
    int error = 0;
    uid_t user = 0; // named in the ACL
    bool byAcl = false;
};

// Whose folders count as the user's: their own uid, and their own group.
struct User {
    uid_t uid = 0;
    gid_t group = gid_t(-1); // none known: no group's write is trusted
};

User userOf(uid_t uid)
{
    return {uid, UserAccounts::primaryGroup(uid).value_or(gid_t(-1))};
}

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

struct AclFree {
    void operator()(void* held) const { ::acl_free(held); }
};
using Acl = std::unique_ptr<std::remove_pointer_t<acl_t>, AclFree>;

bool grantsWrite(acl_entry_t entry)
{
    acl_permset_t permissions = nullptr;
    return ::acl_get_permset(entry, &permissions) == 0 && ::acl_get_perm(permissions, ACL_WRITE) == 1;
}

// The uid or gid of an entry that names a user or group.
template <typename Id>
std::optional<Id> qualifierOf(acl_entry_t entry)
{
    void* qualifier = ::acl_get_qualifier(entry);
    if (qualifier == nullptr)
        return std::nullopt;
    const Id id = *static_cast<const Id*>(qualifier);
    ::acl_free(qualifier);
    return id;
}

// The first entry of the folder's ACL that lets another user (root's are
// trusted) or a group not the user's own change it. The mask bounds every
// such entry: without write in it, none of them may write. A file system
// without ACLs leaves the mode bits alone to tell.
Entry aclWriterOf(const User& user, const QByteArray& path, const struct stat& info)
{
    const Acl acl(::acl_get_file(path.constData(), ACL_TYPE_ACCESS));
    if (!acl)
        return errno == ENOTSUP ? Entry{} : Entry{Kind::CannotBeLookedAt, path, 0, 0, errno};
    bool maskGrantsWrite = true; // an ACL of the mode bits alone has no mask
    Entry writer;
    acl_entry_t entry = nullptr;
    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry(acl.get(), which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag = ACL_UNDEFINED_TAG;
        if (::acl_get_tag_type(entry, &tag) != 0)
            continue;
        if (tag == ACL_MASK) {
            maskGrantsWrite = grantsWrite(entry);
            continue;
        }
        if (writer.kind != Kind::None || !grantsWrite(entry))
            continue;
        if (tag == ACL_USER) {
            const std::optional<uid_t> uid = qualifierOf<uid_t>(entry);
            if (uid && *uid != user.uid && *uid != 0)
                writer = {Kind::WritableByUser, path, info.st_uid, info.st_gid, 0, *uid, true};
        } else if (tag == ACL_GROUP) {
            const std::optional<gid_t> gid = qualifierOf<gid_t>(entry);
            if (gid && *gid != user.group)
                writer = {Kind::WritableByGroup, path, info.st_uid, *gid, 0, 0, true};
        }
    }
    return maskGrantsWrite ? writer : Entry{};
}

// Another user's entry, or a folder that anyone, or the members of a group
// not the user's own, or another user named in its ACL, may rename entries
// of; root's are trusted, as root can change anything anyway.
Entry othersHoldOn(const User& user, const QByteArray& path, const struct stat& info)
{
    if (info.st_uid != user.uid && info.st_uid != 0)
        return {Kind::OtherUsers, path, info.st_uid, info.st_gid};
    if (!S_ISDIR(info.st_mode) || (info.st_mode & S_ISVTX))
        return {};
    if (info.st_mode & S_IWOTH)
        return {Kind::WritableByAll, path, info.st_uid, info.st_gid};
    if ((info.st_mode & S_IWGRP) && info.st_gid != user.group)
        return {Kind::WritableByGroup, path, info.st_uid, info.st_gid};
    return aclWriterOf(user, path, info);
}

// Resolves the path one name at a time, as the kernel would when the folder
// is made, and stops at the first entry that is not the user's. `walked`
// never holds a link, so ".." is its parent as the kernel sees it. Where
// nothing stands in the way, `resolved` is where the folder lies: what
// exists of it resolved, then the names still to be made.
bool findOthersEntry(const User& user, const QByteArray& path, int* linksLeft, Entry* found, QByteArray* resolved)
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
        if (::lstat(next.constData(), &info) != 0) {
            // Only an entry that is not there will be made; of any other
            // the kernel may know more than this path tells (one too long
            // to name here is reached through the links that lead to it).
            if (errno != ENOENT) {
                *found = {Kind::CannotBeLookedAt, next, 0, 0, errno};
                return true;
            }
            // The names still to be made stay as they are, ".." included:
            // made on the way, a folder that is not there yet lets ".." climb
            // wherever the names before it lead, so such a path never reads
            // as its letter does.
            for (int j = i; j < names.size(); ++j)
                if (!names.at(j).isEmpty() && names.at(j) != ".")
                    walked = joined(walked, names.at(j));
            break;
        }
        if (!S_ISLNK(info.st_mode)) {
            const Entry theirs = othersHoldOn(user, next, info);
            if (theirs.kind != Kind::None) {
                *found = theirs;
                return true;
            }
            walked = next;
            continue;
        }
        if (info.st_uid != user.uid && info.st_uid != 0) {
            *found = {Kind::OtherUsers, next, info.st_uid, info.st_gid, 0};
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
        return findOthersEntry(user, rest, linksLeft, found, resolved);
    }
    *resolved = walked;
    return false;
}

// The folder as the kernel takes it, and as it reads once ".." is taken by
// the letter (as some callers clean a path before they use it).
Entry judge(const User& user, const QByteArray& absolute)
{
    QByteArray asMade;
    QByteArray byTheLetter;
    Entry found;
    int linksLeft = kMostLinks;
    if (findOthersEntry(user, absolute, &linksLeft, &found, &asMade))
        return found;
    linksLeft = kMostLinks;
    const QByteArray cleaned = QFile::encodeName(QDir::cleanPath(QFile::decodeName(absolute)));
    if (findOthersEntry(user, cleaned, &linksLeft, &found, &byTheLetter))
        return found;
    if (asMade != byTheLetter)
        return {Kind::TwoReadings, absolute};
    return {};
}
} // namespace

OtherUsersFolder OtherUsersFolder::firstAmong(uid_t user, const QStringList& folders)
{
    OtherUsersFolder result;
    const User whose = userOf(user);
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString absolute = QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + QLatin1Char('/') + folder;
        const Entry found = judge(whose, QFile::encodeName(absolute));
        if (found.kind == Kind::None)
            continue;
        result.m_kind = found.kind;
        result.m_folder = folder;
        const bool whereUnknown = found.kind == Kind::TwoReadings || found.kind == Kind::CannotBeLookedAt;
        result.m_entry = whereUnknown ? folder : QFile::decodeName(found.path);
        result.m_owner = found.owner;
        result.m_group = found.group;
        result.m_user = found.user;
        result.m_byAcl = found.byAcl;
        result.m_error = found.error;
        return result;
    }
    return result;
}
