// Keyboard layout generator.
//   layoutgen --layouts <folder>
//       writes every built-in layout file (KeyInfo_<model>.config and the
//       on-screen keyboard layouts); the output is kept in
//       resources/configDir and a test checks that it is current.
//   layoutgen --pictures <layout folder> <picture folder>
//       paints Keyboard_<model>.png for every model from its layout file.

#include "KeyboardPicture.h"
#include "LayoutModel.h"
#include "LayoutWriter.h"

#include "core/KeyboardLayout.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

// Writes through QSaveFile, so the content goes to a temporary file and replaces the target only
// on commit. A failed open, write or commit returns false and leaves any earlier file in place.
bool writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}

// mkpath creates the folder and any missing parents. Then it writes one file per authored model
// and one per on-screen layout. The first failure ends the run with exit code 1, and files already
// written stay.
int writeLayouts(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return 1;
    for (const AuthoredModel& model : authoredModels()) {
        if (!writeFile(folder + QLatin1Char('/') + KeyboardLayout::modelFileName(model.name),
                       layoutwriter::modelLayoutText(model)))
            return 1;
    }
    for (const AuthoredSoftLayout& layout : authoredSoftLayouts()) {
        if (!writeFile(folder + QLatin1Char('/') + layout.fileName,
                       layoutwriter::softLayoutText(layout)))
            return 1;
    }
    return 0;
}

// Reads each model's layout file back from layoutFolder, so the layout files must already exist
// there. Each one is parsed and painted at the model's picture size. A missing or unparsable file
// stops the run with exit code 1.
int paintPictures(const QString& layoutFolder, const QString& pictureFolder)
{
    if (!QDir().mkpath(pictureFolder))
        return 1;
    for (const AuthoredModel& model : authoredModels()) {
        QFile file(layoutFolder + QLatin1Char('/') + KeyboardLayout::modelFileName(model.name));
        KeyboardLayout layout;
        if (!file.open(QIODevice::ReadOnly) || !layout.parse(file.readAll())) {
            std::fprintf(stderr, "layoutgen: cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QImage picture = keyboardpicture::paint(layout, layoutwriter::pictureSize(model));
        const QString path =
            pictureFolder + QStringLiteral("/Keyboard_") + model.name + QStringLiteral(".png");
        QSaveFile out(path);
        // The picture is converted to ARGB32 before it is saved as PNG. A failure to open, save or
        // commit reports the target path and stops the run.
        if (!out.open(QIODevice::WriteOnly)
            || !picture.convertToFormat(QImage::Format_ARGB32).save(&out, "PNG")
            || !out.commit()) {
            std::fprintf(stderr, "layoutgen: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // With no platform chosen in the environment, the offscreen platform lets QGuiApplication
    // start and paint without a display. A platform that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Argument counts must match exactly: the program name, the option and one or two folders. Any
    // other command line prints usage and returns 2.
    if (args.size() == 3 && args.at(1) == QLatin1String("--layouts"))
        return writeLayouts(args.at(2));
    if (args.size() == 4 && args.at(1) == QLatin1String("--pictures"))
        return paintPictures(args.at(2), args.at(3));
    std::fprintf(stderr, "usage: layoutgen --layouts <folder>\n"
                         "       layoutgen --pictures <layout folder> <picture folder>\n");
    return 2;
}
