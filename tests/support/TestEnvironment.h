#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace kbtest {

// A throw-away home: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME
// point into one temporary folder, so nothing a test does reaches the real home.
class TempHome
{
public:
    TempHome();
    QString path() const { return m_dir.path(); }
    QString dataHome() const { return m_dir.path() + QStringLiteral("/data"); }
    QString configHome() const { return m_dir.path() + QStringLiteral("/config"); }
    // The environment for a child process living in this home.
    QProcessEnvironment environment() const;
    // Points this process at the home (before any application object exists).
    void applyToProcess() const;

private:
    QTemporaryDir m_dir;
};

// The data root that DDataManager uses for a program of the given name in a home.
QString dataRootFor(const TempHome& home, const QString& programName);

// Path of a helper program built beside the test programs.
QString programPath(const QString& name);

} // namespace kbtest
