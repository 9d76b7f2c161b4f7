#include "core/XmlFileAccess.h"

#include "core/FileWriteFailures.h"
#include "core/XmlTextCheck.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <tinyxml.h>

namespace {
QString localPath(const char* path)
{
    return path ? QString::fromUtf8(path) : QString();
}
} // namespace

QMutex& XmlFileAccess::mutex()
{
    static QMutex lock;
    return lock;
}

bool XmlFileAccess::parse(const QByteArray& text, TiXmlDocument& doc)
{
    if (!XmlTextCheck::isParseable(text))
        return false;
    doc.Parse(text.constData(), nullptr, TIXML_ENCODING_UTF8);
    return !doc.Error() && doc.RootElement() != nullptr;
}

bool XmlFileAccess::load(const char* path, TiXmlDocument& doc)
{
    const QString file = localPath(path);
    if (file.isEmpty())
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    return parse(XmlTextCheck::utf8WithLatin1Fallback(text), doc);
}

bool XmlFileAccess::isLoadable(const QString& path)
{
    QMutexLocker locker(&mutex());
    TiXmlDocument doc;
    return load(path.toUtf8().constData(), doc);
}

bool XmlFileAccess::save(const char* path, const TiXmlDocument& doc)
{
    const QString file = localPath(path);
    if (file.isEmpty())
        return false;
    TiXmlPrinter printer;
    doc.Accept(&printer);
    const QByteArray text(printer.CStr(), static_cast<int>(printer.Size()));
    // TinyXML prints some values it cannot read back: a file is only ever
    // replaced by text that loads again.
    TiXmlDocument check;
    if (!parse(text, check)) {
        qWarning().noquote() << "XML store: the new content of" << file << "would not load again; not saved";
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        FileWriteFailures::report(file);
        return false;
    }
    // commit() does not report a failed final flush, and would then put a
    // short file in place of the old one: every byte is flushed and checked
    // before the commit.
    if (out.write(text) != text.size() || !out.flush()) {
        qWarning().noquote() << "XML store: cannot write" << file << ":" << out.errorString();
        out.cancelWriting();
        FileWriteFailures::report(file);
        return false;
    }
    if (!out.commit()) {
        FileWriteFailures::report(file);
        return false;
    }
    return true;
}
