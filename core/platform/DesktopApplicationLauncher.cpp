/*
 * Starts or opens the file a key is linked to, without ever building a command line from the path.
 */
#include "core/platform/DesktopApplicationLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool DesktopApplicationLauncher::launch(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    // Directories and non-executable files fall through to the desktop handler, and executables
    // get no arguments.
    if (file.isFile() && file.isExecutable())
        return QProcess::startDetached(file.absoluteFilePath(), QStringList());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

DesktopApplicationLauncher* DesktopApplicationLauncher::instance()
{
    static DesktopApplicationLauncher launcher;
    return &launcher;
}
