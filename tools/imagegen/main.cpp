// Paints every picture of the program and writes the resource list that
// compiles them in:
//   kb_imagegen <resource folder> <qrc file> <folder beside the program>
// Pictures are drawn only with QPainter, so they are reproducible from source.

#include "PictureTable.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

bool writePicture(const PictureEntry& entry, const QString& path)
{
    // A new QImage holds undefined pixels, so it is cleared to transparent first, and any area the
    // glyph leaves untouched stays see-through.
    QImage image(entry.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block, so painting ends before the image is converted and
        // saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        entry.paint(painter, QRectF(QPointF(0, 0), QSizeF(entry.size)));
    }
    // Creates any subfolder named in the entry, such as mainpage/, before the file is opened.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // The suffix (png or ico) selects the writer. save() returns false when no writer handles it.
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so any failure
    // above leaves no half-written picture.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.convertToFormat(QImage::Format_ARGB32).save(&file, format.constData()))
        return false;
    return file.commit();
}

bool writeQrc(const QVector<PictureEntry>& table, const QString& qrcPath, const QString& resourceDir)
{
    QSaveFile file(qrcPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QDir qrcDir = QFileInfo(qrcPath).absoluteDir();
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n    <qresource prefix=\"/images\">\n";
    for (const PictureEntry& entry : table) {
        if (entry.destination != PictureDestination::Resource)
            continue;
        // rcc resolves paths relative to the .qrc file, so each path is made relative to that
        // folder. The alias keeps the bare name, so the picture is addressed as :/images/ + name.
        const QString file = qrcDir.relativeFilePath(resourceDir + QLatin1Char('/') + entry.name);
        out << "        <file alias=\"" << entry.name << "\">" << file << "</file>\n";
    }
    out << "    </qresource>\n</RCC>\n";
    out.flush();
    return file.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform lets the generator run without a display. A platform the caller has
    // already chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Expects the program name plus three paths. A different count prints the usage and exits with
    // 2.
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: kb_imagegen <resource folder> <qrc file> <beside-program folder>\n");
        return 2;
    }
    const QString resourceDir = args.at(1);
    const QString qrcPath = args.at(2);
    const QString besideDir = args.at(3);

    const QVector<PictureEntry> table = pictureTable();
    for (const PictureEntry& entry : table) {
        const QString folder =
            entry.destination == PictureDestination::Resource ? resourceDir : besideDir;
        const QString path = folder + QLatin1Char('/') + entry.name;
        // The first picture that cannot be written stops the run with exit code 1, before the
        // resource list is produced.
        if (!writePicture(entry, path)) {
            std::fprintf(stderr, "kb_imagegen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    if (!writeQrc(table, qrcPath, resourceDir)) {
        std::fprintf(stderr, "kb_imagegen: cannot write %s\n", qPrintable(qrcPath));
        return 1;
    }
    return 0;
}
