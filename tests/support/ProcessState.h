#pragma once

#include <QFile>
#include <QString>

namespace kbtest {

// The process's state letter in /proc; empty once it is gone.
inline QByteArray processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1);
}

inline bool isStopped(qint64 pid)
{
    return processState(pid) == "T";
}

// Gone, or ended and not yet waited for by its parent.
inline bool hasEnded(qint64 pid)
{
    const QByteArray state = processState(pid);
    return state.isEmpty() || state == "Z";
}

} // namespace kbtest
