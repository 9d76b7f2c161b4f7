#pragma once

// A small tmpfs mounted on a folder, in a mount namespace of this process's
// own, so that a probe can fill a real file system without touching the
// machine's. Without the privilege for a mount namespace, a user namespace
// that brings it is tried.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace kbtest {

inline bool writeProcFile(const char* path, const char* text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text, std::strlen(text)) == static_cast<ssize_t>(std::strlen(text));
    ::close(fd);
    return written;
}

inline bool enterOwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    char map[64];
    std::snprintf(map, sizeof map, "0 %u 1", static_cast<unsigned>(uid));
    if (!writeProcFile("/proc/self/uid_map", map))
        return false;
    writeProcFile("/proc/self/setgroups", "deny");
    std::snprintf(map, sizeof map, "0 %u 1", static_cast<unsigned>(gid));
    return writeProcFile("/proc/self/gid_map", map);
}

// Mounts a tmpfs of `size` (a mount option such as "64k") on folder, seen by
// this process and its children only. On failure, prints why and returns
// false.
inline bool mountSmallTmpfs(const char* folder, const char* size)
{
    if (!enterOwnMountNamespace()) {
        std::printf("no mount namespace: %s\n", std::strerror(errno));
        return false;
    }
    char options[32];
    std::snprintf(options, sizeof options, "size=%s", size);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("kbtest", folder, "tmpfs", 0, options) != 0) {
        std::printf("no tmpfs: %s\n", std::strerror(errno));
        return false;
    }
    return true;
}

// Writes into a new file at path until the file system refuses.
inline void fillFileSystem(const char* path)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    char block[4096];
    std::memset(block, 'f', sizeof block);
    while (::write(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
}

} // namespace kbtest
