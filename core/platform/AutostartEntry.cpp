#include "core/platform/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const char kEntryName[] = "VelmarConfig.desktop";

// Desktop-entry quoting: inside double quotes ", `, $ and \ are escaped with
// a backslash; the value is then escaped once more as a string (\ -> \\), and
// % is doubled because it introduces field codes.
QString quoteArgument(const QString& argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return quoted;
}
} // namespace

QString AutostartEntry::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/autostart/") + QLatin1String(kEntryName);
}

bool AutostartEntry::exists()
{
    return QFileInfo::exists(path());
}

QString AutostartEntry::execLine(const QString& programPath)
{
    return quoteArgument(programPath) + QStringLiteral(" --AutoUp");
}

bool AutostartEntry::write(const QString& programPath)
{
    if (!QDir().mkpath(QFileInfo(path()).path()))
        return false;
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=VelmarConfig\n"
                                         "Exec=%1\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(execLine(programPath));
    const QByteArray bytes = entry.toUtf8();
    // commit() does not report a failed final flush and would put a short
    // entry in place: every byte is flushed and checked first.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool AutostartEntry::remove()
{
    if (!exists())
        return true;
    return QFile::remove(path());
}
