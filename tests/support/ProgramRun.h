#pragma once

#include "support/TestEnvironment.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace kbtest {

// One start of the program probe (tests/app/probe_program.cpp) in a home of
// its own. The single-instance guard lies in the data folder, inside the home,
// so it never meets a real running copy; TMPDIR and XDG_RUNTIME_DIR lie
// inside the home too. A launcher (a command and its arguments) starts the
// probe when given, in the working folder when given.
class ProgramRun
{
public:
    static QString probeName() { return QStringLiteral("probe_program"); }

    ProgramRun(const TempHome& home, const QByteArray& action, const QStringList& args = {},
               const QString& locale = QStringLiteral("C.UTF-8"), const QProcessEnvironment& extra = {},
               const QStringList& launcher = {}, const QString& workingFolder = {})
    {
        QProcessEnvironment env = home.environment();
        const QString runtime = home.path() + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("KB_PROBE_ACTION"), QString::fromLatin1(action));
        env.insert(QStringLiteral("KB_PROBE_NOTICE_MARKER"), home.path() + QStringLiteral("/notice-shown"));
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
        for (const QString& key : extra.keys())
            env.insert(key, extra.value(key));
        m_process.setProcessEnvironment(env);
        if (!workingFolder.isEmpty())
            m_process.setWorkingDirectory(workingFolder);
        if (launcher.isEmpty())
            m_process.start(programPath(probeName()), args);
        else
            m_process.start(launcher.first(), launcher.mid(1) + QStringList{programPath(probeName())} + args);
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Everything the probe printed until a line containing `word` (or its end).
    QString waitFor(const QByteArray& word, int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_stdout.contains(word) && m_process.state() != QProcess::NotRunning
               && clock.elapsed() < timeoutMs) {
            m_process.waitForReadyRead(200);
            m_stdout += m_process.readAllStandardOutput();
        }
        m_stdout += m_process.readAllStandardOutput();
        if (!m_stdout.contains(word))
            qWarning() << "no" << word << "printed; stderr:" << m_process.readAllStandardError();
        return QString::fromUtf8(m_stdout);
    }
    // The probe's report line, once the application object stands.
    QString waitReady() { return waitFor("ready"); }
    // The value after "name=" in what was printed so far.
    QString value(const QString& name) const
    {
        const QString text = QString::fromUtf8(m_stdout);
        const int at = text.indexOf(QLatin1Char(' ') + name + QLatin1Char('='));
        if (at < 0)
            return QString();
        const int start = at + name.size() + 2;
        int end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        return text.mid(start, end - start);
    }
    bool finish(int timeoutMs = 20000)
    {
        const bool finished = m_process.waitForFinished(timeoutMs);
        m_stdout += m_process.readAllStandardOutput();
        return finished;
    }
    QString output() const { return QString::fromUtf8(m_stdout); }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_stdout;
};

// Extra environment for a probe start.
inline QProcessEnvironment probeEnvironment(std::initializer_list<std::pair<const char*, QString>> values)
{
    QProcessEnvironment env;
    for (const auto& value : values)
        env.insert(QLatin1String(value.first), value.second);
    return env;
}

inline QString probeConfigPath(const TempHome& home)
{
    return dataRootFor(home, ProgramRun::probeName()) + QStringLiteral("/UserConfig/VelmarConfig.ini");
}

inline void writeProbeConfig(const TempHome& home, const QString& key, const QVariant& value)
{
    QDir().mkpath(dataRootFor(home, ProgramRun::probeName()) + QStringLiteral("/UserConfig"));
    QSettings config(probeConfigPath(home), QSettings::IniFormat);
    config.setValue(key, value);
}

// The probe's daily log, all of it.
inline QByteArray probeLog(const TempHome& home)
{
    const QDir logs(dataRootFor(home, ProgramRun::probeName()) + QStringLiteral("/LogCollect"));
    QFile log(logs.filePath(logs.entryList(QDir::Files).value(0)));
    log.open(QIODevice::ReadOnly);
    return log.readAll();
}

} // namespace kbtest
