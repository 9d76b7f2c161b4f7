#include "app/RootFolderCheck.h"

#include "core/DDataManager.h"
#include "core/platform/AutostartEntry.h"
#include "core/platform/OtherUsersFolder.h"
#include "core/platform/SingleInstanceGuard.h"
#include "core/platform/UserAccounts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <unistd.h>


namespace {
// What a start does with folders of a variable that are not safely root's.
enum class WhenNotRoots {
    SetAside, // forgets the variable and goes on without it
    Refuse,
};

// Where the program's own writers put files, by the variable they find
// them from; `otherwise` is the one they fall back on when it is not set.
struct FolderSource
{
    const char* variable;
    const char* otherwise;
    QStringList (*folders)(const QString& lockKey);
    WhenNotRoots whenNotRoots;
};

QStringList homeFolder(const QString&)
{
    return {QDir::homePath()};
}

QStringList dataFolders(const QString& lockKey)
{
    const QString dataRoot = DDataManager::dataRootLocation();
    const QString lockFile = SingleInstanceGuard::lockFilePathFor(dataRoot, lockKey);
    // The guard reads the data folder in its own way.
    return {dataRoot, lockFile.isEmpty() ? QString() : QFileInfo(lockFile).path()};
}

QStringList configFolders(const QString&)
{
    return {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
            QFileInfo(AutostartEntry::path()).path()};
}

// The GUI library keeps its own files there.
QStringList cacheFolder(const QString&)
{
    return {QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)};
}

QStringList sessionLockFolder(const QString&)
{
    return {SingleInstanceGuard::sessionLockFolder()};
}

QStringList temporaryFolder(const QString&)
{
    return {QDir::tempPath()};
}

// Without the runtime folder the guard has no session lock, and temporary
// files go to the system's temporary folder: su keeps both of the user's.
const FolderSource kFolderSources[] = {
    {"HOME", nullptr, homeFolder, WhenNotRoots::Refuse},
    {"XDG_DATA_HOME", "HOME", dataFolders, WhenNotRoots::Refuse},
    {"XDG_CONFIG_HOME", "HOME", configFolders, WhenNotRoots::Refuse},
    {"XDG_CACHE_HOME", "HOME", cacheFolder, WhenNotRoots::Refuse},
    {"XDG_RUNTIME_DIR", nullptr, sessionLockFolder, WhenNotRoots::SetAside},
    {"TMPDIR", nullptr, temporaryFolder, WhenNotRoots::SetAside},
};

// The variable the folders came from, when one is set.
QString variableBehind(const FolderSource& source)
{
    for (const char* variable : {source.variable, source.otherwise}) {
        if (variable != nullptr && !qEnvironmentVariableIsEmpty(variable))
            return QString::fromLatin1(variable);
    }
    return QString();
}

void setAsideOtherUsersSessionFolders(const QString& lockKey)
{
    for (const FolderSource& source : kFolderSources) {
        if (source.whenNotRoots == WhenNotRoots::SetAside && !qEnvironmentVariableIsEmpty(source.variable)
            && OtherUsersFolder::firstAmong(::geteuid(), source.folders(lockKey)).isFound())
            qunsetenv(source.variable);
    }
}

struct Finding
{
    OtherUsersFolder found;
    QString variable; // empty when none is set
};

QList<Finding> foldersNotRoots(const QString& lockKey)
{
    QList<Finding> findings;
    for (const FolderSource& source : kFolderSources) {
        const OtherUsersFolder found = OtherUsersFolder::firstAmong(::geteuid(), source.folders(lockKey));
        if (found.isFound())
            findings.append({found, variableBehind(source)});
    }
    return findings;
}

QString userNamed(uid_t uid)
{
    return QStringLiteral("%1 (uid %2)").arg(UserAccounts::userName(uid)).arg(uid);
}

QString groupNamed(gid_t gid)
{
    return QStringLiteral("%1 (gid %2)").arg(UserAccounts::groupName(gid)).arg(gid);
}

// Its mode bits alone do not show it.
QString byItsAcl(const OtherUsersFolder& found)
{
    return found.byAcl() ? QStringLiteral(", as its ACL allows") : QString();
}

QString whatIsWrong(const OtherUsersFolder& found)
{
    switch (found.kind()) {
    case OtherUsersFolder::Kind::OtherUsers:
        return QStringLiteral("%1 belongs to user %2").arg(found.entry(), userNamed(found.owner()));
    case OtherUsersFolder::Kind::WritableByAll:
        return QStringLiteral("%1 may be changed by any user").arg(found.entry());
    case OtherUsersFolder::Kind::WritableByGroup:
        return QStringLiteral("%1 may be changed by the group %2%3")
            .arg(found.entry(), groupNamed(found.group()), byItsAcl(found));
    case OtherUsersFolder::Kind::WritableByUser:
        return QStringLiteral("%1 may be changed by user %2%3")
            .arg(found.entry(), userNamed(found.user()), byItsAcl(found));
    case OtherUsersFolder::Kind::TwoReadings:
        return QStringLiteral("%1 has \"..\" after a link or a folder not made yet, so where it leads is not sure")
            .arg(found.entry());
    case OtherUsersFolder::Kind::CannotBeLookedAt:
        return QStringLiteral("the way to %1 cannot be looked at (%2), so where it leads is not sure")
            .arg(found.entry(), QString::fromLocal8Bit(std::strerror(found.error())));
    case OtherUsersFolder::Kind::None:
        break;
    }
    return QString();
}

QString findingLine(const Finding& finding)
{
    QString line = QStringLiteral("  ") + whatIsWrong(finding.found);
    if (finding.found.entry() != finding.found.folder())
        line += QStringLiteral(", on the way to %1").arg(finding.found.folder());
    if (!finding.variable.isEmpty())
        line += QStringLiteral(" (from %1)").arg(finding.variable);
    return line;
}

// As a shell takes it back, word for word.
QString shellQuoted(const QString& word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    return QLatin1Char('\'') + QString(word).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

QString programCommand()
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return shellQuoted(program.isEmpty() ? QCoreApplication::applicationName() : program);
}

// Starts that leave every variable named behind and keep the display: su -
// alone would clear DISPLAY and XAUTHORITY, and the GUI library then aborts.
QString waysOut(const QList<Finding>& findings)
{
    bool home = false;
    QStringList unset;
    QSet<uid_t> owners;
    bool onlyOwners = true;
    for (const Finding& finding : findings) {
        if (finding.variable == QLatin1String("HOME"))
            home = true;
        else if (!finding.variable.isEmpty() && !unset.contains(QStringLiteral("-u ") + finding.variable))
            unset << QStringLiteral("-u ") + finding.variable;
        if (finding.found.kind() == OtherUsersFolder::Kind::OtherUsers)
            owners.insert(finding.found.owner());
        else
            onlyOwners = false;
    }
    const QString program = programCommand();
    const QString asWhom = onlyOwners && owners.size() == 1 ? QStringLiteral("as that user")
                                                            : QStringLiteral("as the user these folders are meant for");
    QString text = QStringLiteral("Start it %1, with the udev rule installed (see README), or as root in root's own "
                                  "folders.\n")
                       .arg(asWhom);
    // Root's shell keeps root's home: only the variables have to go.
    if (!home && !unset.isEmpty())
        text += QStringLiteral("From a root shell:\n  env %1 %2\n").arg(unset.join(QLatin1Char(' ')), program);
    text += QStringLiteral("From the user's own shell (sudo without -E)");
    // Without it root looks for the display's cookie in its own home. The
    // line keeps one the user's shell has.
    if (qEnvironmentVariableIsEmpty("XAUTHORITY"))
        text += QStringLiteral(", first naming the display's cookie, as XAUTHORITY is not set:\n"
                               "  export XAUTHORITY=\"${XAUTHORITY:-$HOME/.Xauthority}\"\n");
    else
        text += QStringLiteral(":\n");
    text += QStringLiteral("  sudo %1\n  su - -w DISPLAY,XAUTHORITY -c %2\n").arg(program, shellQuoted(program));
    return text;
}
} // namespace

bool RootFolderCheck::refusesToStart(const QString& lockKey)
{
    if (::geteuid() != 0)
        return false;
    setAsideOtherUsersSessionFolders(lockKey);
    const QList<Finding> findings = foldersNotRoots(lockKey);
    if (findings.isEmpty())
        return false;
    QStringList lines{QStringLiteral("%1: not started: it runs as root, but these folders it writes to are not "
                                     "root's alone:")
                          .arg(QCoreApplication::applicationName())};
    for (const Finding& finding : findings) {
        const QString line = findingLine(finding);
        if (!lines.contains(line))
            lines << line;
    }
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + waysOut(findings);
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return true;
}
