/*
 * Builds the throw-away home that tests live in: the constructor creates the data, config and
 * cache folders inside a temporary folder. The home can be handed to a child process as an
 * environment or applied to the current process. It also has helpers that derive the data root and
 * the paths of helper programs.
 */
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>

namespace kbtest {

TempHome::TempHome()
{
    // The whole tree is deleted when the TempHome is destroyed.
    m_dir.setAutoRemove(true);
    QDir().mkpath(dataHome());
    QDir().mkpath(configHome());
    QDir().mkpath(m_dir.path() + QStringLiteral("/cache"));
}

QProcessEnvironment TempHome::environment() const
{
    // Everything else in the system environment is kept; only the four home variables are
    // replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path() + QStringLiteral("/cache"));
    return env;
}

void TempHome::applyToProcess() const
{
    qputenv("HOME", path().toUtf8());
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
    qputenv("XDG_CACHE_HOME", (path() + QStringLiteral("/cache")).toUtf8());
}

QString dataRootFor(const TempHome& home, const QString& programName)
{
    return home.dataHome() + QLatin1Char('/') + programName;
}

QString programPath(const QString& name)
{
    // Depends on the application object, so this belongs after QApplication is constructed.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

} // namespace kbtest
