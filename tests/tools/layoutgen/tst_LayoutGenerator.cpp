/*
 * Runs the layoutgen tool into a temporary folder and checks that each file it writes is byte for
 * byte the same as the built-in layout of the same name. A second test checks that every KeyInfo
 * config among the resources has a keyboard picture beside the program with its model's size. The
 * file counts are fixed, so adding a model means changing them here too.
 */
#include "support/TestMain.h"

#include "core/KeyboardLayout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

// The layout files compiled into the program are the generator's current
// output, and the keyboard pictures beside the program have the frame size of
// their model.
class tst_LayoutGenerator : public QObject
{
    Q_OBJECT

private slots:
    void builtInLayoutsAreCurrent();
    void picturesExistForEveryModel();
};

void tst_LayoutGenerator::builtInLayoutsAreCurrent()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess generator;
    generator.start(kbtest::programPath(QStringLiteral("layoutgen")),
                    {QStringLiteral("--layouts"), out.path()});
    // The 30 second limit turns a hung generator into a failure instead of a blocked test run.
    QVERIFY(generator.waitForFinished(30000));
    QCOMPARE(generator.exitCode(), 0);

    const QStringList files = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    // A missing or extra generated file fails here, before any contents are compared.
    QCOMPARE(files.size(), 35); // 32 models and 3 on-screen layouts
    for (const QString& name : files) {
        QFile generated(out.filePath(name));
        QVERIFY(generated.open(QIODevice::ReadOnly));
        // The built-in file is looked up under the generated file's own name, so a file that is
        // not built in fails with its name.
        QFile builtIn(KeyboardLayout::builtInPath(name));
        QVERIFY2(builtIn.open(QIODevice::ReadOnly), qPrintable(name + " is not built in"));
        QVERIFY2(generated.readAll() == builtIn.readAll(),
                 qPrintable(name + " differs from the generator's output; rebuild kb_update_layouts"));
    }
}

void tst_LayoutGenerator::picturesExistForEveryModel()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/images/hidImages/");
    const QStringList layouts =
        QDir(QStringLiteral(":/images/configDir")).entryList({QStringLiteral("KeyInfo_*.config")});
    QCOMPARE(layouts.size(), 32);
    for (QString name : layouts) {
        // name is a copy made by the loop, so removing the prefix and suffix changes only it:
        // "KeyInfo_Board19RGB.config" becomes "Board19RGB".
        const QString model = name.remove(QStringLiteral("KeyInfo_")).remove(QStringLiteral(".config"));
        const QImage picture(folder + QStringLiteral("Keyboard_") + model + QStringLiteral(".png"));
        QVERIFY2(!picture.isNull(), qPrintable(model));
        // Every picture is 210 pixels high; only the width depends on the model.
        int width = 700;
        if (model == QLatin1String("Board19RGB"))
            width = 245;
        if (model == QLatin1String("Board20RGB") || model == QLatin1String("Board21RGB"))
            width = 570;
        QCOMPARE(picture.size(), QSize(width, 210));
    }
}

KB_TEST_MAIN(tst_LayoutGenerator)
#include "tst_LayoutGenerator.moc"
