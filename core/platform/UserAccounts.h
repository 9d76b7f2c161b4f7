#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

// Look-ups in the system's user and group database, safe on any thread.
class UserAccounts
{
public:
    // The user's name, or their uid as text when the system has no name for it.
    static QString userName(uid_t uid);
    // The group's name, or its gid as text when the system has no name for it.
    static QString groupName(gid_t gid);
    // The user's own (primary) group; none when the system does not know the user.
    static std::optional<gid_t> primaryGroup(uid_t uid);
};
