#include "core/platform/LeftoverFiles.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const char kSettingsLockSuffix[] = ".ini.lock";
const char kLockRemovalSuffix[] = ".ini.lock.rmlock";
// The name the device files build a new profile file in before renaming it.
const char kProfileFileBeingBuilt[] = "velmarProFile.xml.new";

// Far above the few short lines QLockFile writes.
const qint64 kLockFileContentLimit = 4096;

// The names the device files give a keyboard's folder: its serial number,
// 32 letters and digits.
bool isSerialNumberFolderName(const QString& name)
{
    static const QRegularExpression serialNumber(QStringLiteral("^[0-9A-Za-z]{32}$"));
    return serialNumber.match(name).hasMatch();
}

// A settings lock's temporary that a kill left: the lock's name, a dot and
// six random letters and digits. A word of six small letters ("backup") is a
// name the user gave; a random one nearly always holds a capital or a digit.
bool isLockTemporaryName(const QString& fileName)
{
    static const QRegularExpression temporary(QStringLiteral("\\.ini\\.lock\\.(?=[a-z]*[A-Z0-9])[A-Za-z0-9]{6}$"));
    return temporary.match(fileName).hasMatch();
}

bool isProcessId(const QByteArray& text)
{
    bool ok = false;
    return !text.isEmpty() && text.toLongLong(&ok) > 0 && ok
        && std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

bool LeftoverFiles::isUnheldLock(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // A live QLockFile keeps an exclusive flock on its file; a file system
    // that cannot tell (an error other than "held") counts as held.
    const bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return unheld;
}

bool LeftoverFiles::holdsLockFileContent(const QString& path)
{
    QFile file(path);
    if (file.size() > kLockFileContentLimit || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.read(kLockFileContentLimit + 1);
    if (!content.endsWith('\n'))
        return false;
    const QList<QByteArray> lines = content.left(content.size() - 1).split('\n');
    return lines.size() >= 3 && lines.size() <= 5 && isProcessId(lines.first());
}

bool LeftoverFiles::isKeyboardFolderFile(const QString& relativePath)
{
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    return parts.size() == 3 && isSerialNumberFolderName(parts.at(1));
}

bool LeftoverFiles::isLeftover(const QString& folder, const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    if (fileName == QLatin1String(kProfileFileBeingBuilt))
        return isKeyboardFolderFile(QDir(folder).relativeFilePath(path));
    if (fileName.endsWith(QLatin1String(kSettingsLockSuffix)))
        return (QFileInfo(path).size() == 0 || holdsLockFileContent(path)) && isUnheldLock(path);
    if (fileName.endsWith(QLatin1String(kLockRemovalSuffix)) || isLockTemporaryName(fileName))
        return holdsLockFileContent(path) && isUnheldLock(path);
    return false;
}

QStringList LeftoverFiles::removeFrom(const QString& folder)
{
    QStringList removed;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || !info.isFile())
            continue;
        if (isLeftover(folder, path) && QFile::remove(path))
            removed << path;
    }
    for (const QString& path : qAsConst(removed))
        qDebug().noquote() << "Removed the leftover" << path;
    return removed;
}
