#pragma once

#include "core/FixedText.h"
#include "core/MacroEventRecord.h"
#include "core/xmlInterface.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Small helpers for tests of the XML store: files on disk as bytes, macro
// events built from texts, and compact views of what a file holds.
namespace kbtest {

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline MacroEventRecord macroEvent(const char* mark, const char* delay, const char* type,
                                   const char* keyCode, const char* codeName,
                                   const char* operateExplain)
{
    MacroEventRecord e;
    FixedText::copy(e.mark, mark);
    FixedText::copy(e.delay, delay);
    FixedText::copy(e.type, type);
    FixedText::copy(e.keyCode, keyCode);
    FixedText::copy(e.codeName, codeName);
    FixedText::copy(e.operateExplain, operateExplain);
    return e;
}

// The down and the up event of one key press.
inline QList<MacroEventRecord> keyPress(const char* mark, const char* keyCode,
                                        const char* codeName)
{
    return {macroEvent(mark, "10", "key", keyCode, codeName, "down"),
            macroEvent(mark, "20", "key", keyCode, codeName, "up")};
}

// "codeName explain" of every event, e.g. "A down".
inline QStringList eventNames(const QList<MacroEventRecord>& events)
{
    QStringList names;
    for (const MacroEventRecord& e : events)
        names << FixedText::toString(e.codeName) + QLatin1Char(' ')
                     + FixedText::toString(e.operateExplain);
    return names;
}

// A file path inside a temporary folder, as the store takes it.
class StoreFile
{
public:
    explicit StoreFile(const QString& name = QStringLiteral("store.xml"))
        : m_path(m_dir.path() + QLatin1Char('/') + name)
        , m_utf8(m_path.toUtf8())
    {
    }
    const char* c() const { return m_utf8.constData(); }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    QByteArray bytes() const { return readBytes(m_path); }
    bool exists() const { return QFile::exists(m_path); }
    QStringList folderEntries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_utf8;
};

} // namespace kbtest
