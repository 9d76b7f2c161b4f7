#include "core/platform/UserAccounts.h"

#include <QFile>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {
std::vector<char> entryBuffer(int sizeName)
{
    const long size = ::sysconf(sizeName);
    return std::vector<char>(size > 0 ? size_t(size) : 16384);
}

// The user's entry, kept in `buffer`; null when there is none.
const passwd* userEntry(uid_t uid, passwd* entry, std::vector<char>& buffer)
{
    passwd* found = nullptr;
    if (::getpwuid_r(uid, entry, buffer.data(), buffer.size(), &found) != 0)
        return nullptr;
    return found;
}
} // namespace

QString UserAccounts::userName(uid_t uid)
{
    std::vector<char> buffer = entryBuffer(_SC_GETPW_R_SIZE_MAX);
    passwd entry{};
    const passwd* found = userEntry(uid, &entry, buffer);
    return found ? QFile::decodeName(found->pw_name) : QString::number(uid);
}

QString UserAccounts::groupName(gid_t gid)
{
    std::vector<char> buffer = entryBuffer(_SC_GETGR_R_SIZE_MAX);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return QString::number(gid);
    return QFile::decodeName(found->gr_name);
}

std::optional<gid_t> UserAccounts::primaryGroup(uid_t uid)
{
    std::vector<char> buffer = entryBuffer(_SC_GETPW_R_SIZE_MAX);
    passwd entry{};
    const passwd* found = userEntry(uid, &entry, buffer);
    return found ? std::optional<gid_t>(found->pw_gid) : std::nullopt;
}
