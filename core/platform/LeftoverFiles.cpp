#include "core/platform/LeftoverFiles.h"

#include <QDebug>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
bool isSettingsLock(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".ini.lock"));
}
} // namespace

bool LeftoverFiles::isUnfinishedSave(const QString& fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.(xml|ini)\\.([A-Za-z0-9]{6}|new)$"));
    return pattern.match(fileName).hasMatch();
}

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
        const QString fileName = info.fileName();
        const bool leftover = isUnfinishedSave(fileName) || (isSettingsLock(fileName) && isUnheldLock(path));
        if (leftover && QFile::remove(path))
            removed << path;
    }
    for (const QString& path : qAsConst(removed))
        qDebug().noquote() << "Removed the leftover" << path;
    return removed;
}
