// Mounts a 64 KiB tmpfs on the folder given as the argument, in a mount
// namespace of its own, fills it and checks that the XML store's saves fail
// and leave the files as they were. Exit 0 when they do, 1 when not, 77 when
// no tmpfs can be mounted here (no privilege to make the namespace).
#include "core/xmlInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
bool writeProcFile(const char* path, const char* text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text, std::strlen(text)) == static_cast<ssize_t>(std::strlen(text));
    ::close(fd);
    return written;
}

// A mount namespace; without the privilege for one, a user namespace that
// brings it.
bool enterOwnMountNamespace()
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

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes until the file system refuses.
void fill(const QString& path)
{
    QFile filler(path);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
}

bool check(bool ok, const char* what)
{
    std::printf("%s: %s\n", what, ok ? "ok" : "FAILED");
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const char* folder = argv[1];
    if (!enterOwnMountNamespace()) {
        std::printf("no mount namespace: %s\n", std::strerror(errno));
        return 77;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("kbtest", folder, "tmpfs", 0, "size=64k") != 0) {
        std::printf("no tmpfs: %s\n", std::strerror(errno));
        return 77;
    }

    QCoreApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(folder);
    const QString profiles = root + QStringLiteral("/velmarProFile.xml");
    const QByteArray path = profiles.toUtf8();
    xmlInterface store;
    bool ok = check(store.CreateXmlFile(path.constData()), "create the profile file");
    ok = check(store.AddProfileNode(path.constData(), "1", "Profile1", "", ""), "add a profile") && ok;
    for (int code = 4; code < 40; ++code)
        store.AddKeyItem(path.constData(), "1", QByteArray::number(code).constData(), "key", "0", "-1", "-1", "5");
    const QByteArray before = bytesOf(profiles);
    ok = check(before.size() > 3000, "the profile file holds more than 3000 bytes") && ok;

    fill(root + QStringLiteral("/filler"));
    ok = check(!store.ModifyProfileNode(path.constData(), "1", QByteArray(2000, 'n').constData(), "", ""),
               "a save on the full disk reports failure")
        && ok;
    ok = check(bytesOf(profiles) == before, "the profile file keeps every byte") && ok;
    ok = check(!store.CreateXmlFile((root + QStringLiteral("/velmarMacro.xml")).toUtf8().constData()),
               "creating a file on the full disk reports failure")
        && ok;
    const QStringList entries = QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    ok = check(entries == QStringList({QStringLiteral("filler"), QStringLiteral("velmarProFile.xml")}),
               "no other file is left")
        && ok;
    std::fflush(stdout);
    return ok ? 0 : 1;
}
