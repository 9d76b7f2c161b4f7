#include "core/XmlFileAccess.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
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

bool XmlFileAccess::load(const char* path, TiXmlDocument& doc)
{
    const QString file = localPath(path);
    if (file.isEmpty())
        return false;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = in.readAll();
    if (in.error() != QFileDevice::NoError || text.isEmpty())
        return false;
    doc.Parse(text.constData(), nullptr, TIXML_ENCODING_UTF8);
    return !doc.Error() && doc.RootElement() != nullptr;
}

bool XmlFileAccess::save(const char* path, const TiXmlDocument& doc)
{
    const QString file = localPath(path);
    if (file.isEmpty())
        return false;
    TiXmlPrinter printer;
    doc.Accept(&printer);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const qint64 size = static_cast<qint64>(printer.Size());
    if (out.write(printer.CStr(), size) != size) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
