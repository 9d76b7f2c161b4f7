// Mounts a 64 KiB tmpfs on the folder given as the argument, in a mount
// namespace of its own, fills it and checks that the XML store's saves fail
// and leave the files as they were. Exit 0 when they do, 1 when not, 77 when
// no tmpfs can be mounted here (no privilege to make the namespace).
#include "core/xmlInterface.h"
#include "support/SmallTmpfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    if (!kbtest::mountSmallTmpfs(folder, "64k"))
        return 77;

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

    kbtest::fillFileSystem(QFile::encodeName(root + QStringLiteral("/filler")).constData());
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
