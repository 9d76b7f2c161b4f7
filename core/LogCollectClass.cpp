/*
 * Writes timestamped lines to a log file named after the date at open time. Nothing is written
 * until open succeeds with enable set.
 */
#include "core/LogCollectClass.h"

#include <QDateTime>

LogCollectClass::LogCollectClass(QObject* parent)
    : QObject(parent)
{
}

LogCollectClass::~LogCollectClass()
{
    // The file is closed only here, when the object is destroyed.
    if (m_file)
        std::fclose(m_file);
}

QString LogCollectClass::fileNameFor(const QDate& date)
{
    // Fields are not zero-padded, so month and day take one or two digits.
    return QStringLiteral("%1-%2-%3_Log.txt").arg(date.year()).arg(date.month()).arg(date.day());
}

QByteArray LogCollectClass::linePrefix(const QDateTime& when)
{
    const QDate d = when.date();
    return QStringLiteral("%1-%2-%3 %4")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(when.time().toString(QStringLiteral("hh:mm:ss")))
        .toUtf8();
}

int LogCollectClass::open(const QByteArray& folder, bool enable)
{
    if (enable) {
        const QByteArray path = folder + '/' + fileNameFor(QDate::currentDate()).toUtf8();
        // "e": close-on-exec, so programs the user launches do not inherit the log.
        m_file = std::fopen(path.constData(), "ab+e");
        if (!m_file) {
            std::fputs("The file can not be opened.\n", stdout);
            m_enabled = false;
            return 201;
        }
    }
    // With enable false no file is opened and writeLine does nothing.
    m_enabled = enable;
    return 0;
}

void LogCollectClass::writeLine(const QByteArray& text)
{
    if (!m_enabled || !m_file)
        return;
    // Each line is prefix, "__", the text and a newline.
    const QByteArray line = linePrefix(QDateTime::currentDateTime()) + "__" + text + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), m_file);
    // A buffered line is lost exactly when the program dies, which is when it matters.
    std::fflush(m_file);
}
