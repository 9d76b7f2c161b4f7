#include "app/RootFolderCheck.h"

#include "core/DDataManager.h"
#include "core/FileOwner.h"
#include "core/platform/AutostartEntry.h"
#include "core/platform/OtherUsersFolder.h"
#include "core/platform/SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

namespace {
// The variable a folder of the home comes from: its own when set, else HOME.
QString variableOr(const char* variable)
{
    return qEnvironmentVariableIsEmpty(variable) ? QStringLiteral("HOME") : QString::fromLatin1(variable);
}

QString userNamed(uid_t uid)
{
    return QStringLiteral("%1 (uid %2)").arg(FileOwner::nameOf(uid)).arg(uid);
}

QString whatIsWrong(const OtherUsersFolder& found)
{
    switch (found.kind()) {
    case OtherUsersFolder::Kind::OtherUsers:
        return QStringLiteral("%1 belongs to user %2").arg(found.entry(), userNamed(found.owner()));
    case OtherUsersFolder::Kind::WritableByAll:
        return QStringLiteral("%1 may be changed by any user").arg(found.entry());
    case OtherUsersFolder::Kind::TwoReadings:
        return QStringLiteral("%1 has \"..\" after a link or a folder not made yet, so where it leads is not sure")
            .arg(found.entry());
    case OtherUsersFolder::Kind::None:
        break;
    }
    return QString();
}

QString wayOut(const QString& variable)
{
    if (variable == QLatin1String("HOME"))
        return QStringLiteral("as root with root's own home (sudo without -E, or su)");
    return QStringLiteral("as root without it (unset %1 first, or use sudo without -E, or su -)").arg(variable);
}
} // namespace

QList<RootFolderCheck::WrittenFolder> RootFolderCheck::foldersWrittenTo(const QString& lockKey)
{
    const QString dataRoot = DDataManager::dataRootLocation();
    const QString lockFile = SingleInstanceGuard::lockFilePathFor(dataRoot, lockKey);
    const QString dataVariable = variableOr("XDG_DATA_HOME");
    const QString configVariable = variableOr("XDG_CONFIG_HOME");
    return {{QDir::homePath(), QStringLiteral("HOME")},
            {dataRoot, dataVariable},
            // The guard reads the data folder in its own way.
            {lockFile.isEmpty() ? QString() : QFileInfo(lockFile).path(), dataVariable},
            {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), configVariable},
            {QFileInfo(AutostartEntry::path()).path(), configVariable},
            {SingleInstanceGuard::sessionLockFolder(), QStringLiteral("XDG_RUNTIME_DIR")},
            {QDir::tempPath(), QStringLiteral("TMPDIR")},
            {QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), variableOr("XDG_CACHE_HOME")}};
}

// As if the variables were not set: the guard then has no session lock, and
// temporary files go to the system's temporary folder.
void RootFolderCheck::setAsideOtherUsersSessionFolders()
{
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString folder = qEnvironmentVariable(variable);
        if (!folder.isEmpty() && OtherUsersFolder::firstAmong(::geteuid(), {folder}).isFound())
            qunsetenv(variable);
    }
}

bool RootFolderCheck::refusesToStart(const QString& lockKey)
{
    if (::geteuid() != 0)
        return false;
    setAsideOtherUsersSessionFolders();
    const QList<WrittenFolder> written = foldersWrittenTo(lockKey);
    QStringList paths;
    for (const WrittenFolder& folder : written)
        paths << folder.path;
    const OtherUsersFolder found = OtherUsersFolder::firstAmong(::geteuid(), paths);
    if (!found.isFound())
        return false;
    const WrittenFolder& named = written.at(paths.indexOf(found.folder()));
    QString text = QStringLiteral("%1: not started: it runs as root, but %2")
                       .arg(QCoreApplication::applicationName(), whatIsWrong(found));
    if (found.entry() != named.path)
        text += QStringLiteral(", on the way to %1").arg(named.path);
    const QString asWhom = found.kind() == OtherUsersFolder::Kind::OtherUsers
        ? QStringLiteral("as that user")
        : QStringLiteral("as the user these folders are meant for");
    text += QStringLiteral(".\nThe folder comes from %1. Start it %2, with the udev rule installed (see README), or %3.\n")
                .arg(named.variable, asWhom, wayOut(named.variable));
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return true;
}
