/*
 * Loads every picture the program refers to from its resources and checks that each one is real,
 * non-blank and at least 13 pixels square. namedResources supplies the list. Pictures that come in
 * Def and Sel pairs are built from stems, and a second data test uses them to require that only
 * the Sel form contains strong red pixels. Separate tests check the tray icon as a QIcon and a
 * keyboard picture that is read from a folder beside the executable rather than from resources.
 */
#include "support/TestMain.h"

#include <QIcon>
#include <QImageReader>

namespace {

// Every picture the program names, as the forms and pages refer to them.
QStringList namedResources()
{
    // Single pictures are listed in full, while paired pictures are added below from their stems.
    QStringList names = {
        QStringLiteral(":/images/velmarLogo.png"),
        QStringLiteral(":/images/trayLogo.ico"),
        QStringLiteral(":/images/NoConnect.png"),
        QStringLiteral(":/images/deviceLogo/Keyboard_Gameing.png"),
        QStringLiteral(":/images/home/Velmar.png"),
        QStringLiteral(":/images/home/JD.png"),
        QStringLiteral(":/images/home/TaoBao.png"),
        QStringLiteral(":/images/home/WeChatPublic.png"),
        QStringLiteral(":/images/home/WeiBo.png"),
        QStringLiteral(":/images/LoadImages/WeChatQR.png"),
        QStringLiteral(":/images/LoadImages/WeiBoQR.png"),
        QStringLiteral(":/images/deviceLed/ledOn.png"),
        QStringLiteral(":/images/deviceLed/ledOff.png"),
    };
    // Each stem names a pair of files, the stem followed by Def.png and by Sel.png.
    const QStringList twinStems = {
        QStringLiteral("mainpage/setting"), QStringLiteral("mainpage/minWindow"),
        QStringLiteral("mainpage/maxWindow"), QStringLiteral("mainpage/intoMaxWindow"),
        QStringLiteral("mainpage/closeWindow"), QStringLiteral("publicIco/checkBox"),
        QStringLiteral("publicIco/combox"),
        QStringLiteral("device/default"), QStringLiteral("device/macro"),
        QStringLiteral("device/RemapKey"), QStringLiteral("device/mouse"),
        QStringLiteral("device/text"), QStringLiteral("device/disable"),
        QStringLiteral("device/multimedia"), QStringLiteral("device/combinationKey"),
        QStringLiteral("device/openApp"), QStringLiteral("device/Shortcuts"),
        QStringLiteral("device/SwitchProfile"),
        QStringLiteral("deviceLed/Static"), QStringLiteral("deviceLed/Neon"),
        QStringLiteral("deviceLed/Breath"), QStringLiteral("deviceLed/Wave"),
        QStringLiteral("deviceLed/Twinkle"), QStringLiteral("deviceLed/Snack"),
        QStringLiteral("deviceLed/Radar"), QStringLiteral("deviceLed/Aurora"),
        QStringLiteral("deviceLed/Ripple"), QStringLiteral("deviceLed/SpeedRespond"),
        QStringLiteral("deviceLed/Reactive"), QStringLiteral("deviceLed/CustomLed"),
        QStringLiteral("deviceLed/Cross"), QStringLiteral("deviceLed/MusicalRhythm"),
        QStringLiteral("deviceLed/AutoRipple"), QStringLiteral("deviceLed/Striation"),
        QStringLiteral("deviceLed/Fireworks"), QStringLiteral("deviceLed/Collision"),
        QStringLiteral("publicIco/dian"), QStringLiteral("macro/sure"),
        QStringLiteral("macro/cancel"), QStringLiteral("macro/record"),
        QStringLiteral("macro/keyboard"), QStringLiteral("macro/mouse"),
        QStringLiteral("macro/time"), QStringLiteral("macro/keyDown"),
        QStringLiteral("macro/keyUp"), QStringLiteral("macro/download"),
        QStringLiteral("macro/add"), QStringLiteral("macro/clearMacro"),
        QStringLiteral("macro/moveUp"), QStringLiteral("macro/moveDown"),
        QStringLiteral("macro/delete"),
        QStringLiteral("softKeyboard"), QStringLiteral("publicIco/dian"),
        QStringLiteral("macro/sure"), QStringLiteral("macro/cancel"),
    };
    // For example, macro/add yields :/images/macro/addDef.png and :/images/macro/addSel.png.
    for (const QString& stem : twinStems) {
        names << QStringLiteral(":/images/%1Def.png").arg(stem)
              << QStringLiteral(":/images/%1Sel.png").arg(stem);
    }
    return names;
}

// Counts strongly red, nearly opaque pixels, converting to ARGB32 first so that pixel() returns
// comparable values for any source format.
int accentPixels(const QImage& image)
{
    int n = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            // A pixel counts when alpha and red are above 200 and green and blue are below 90.
            n += qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90 ? 1 : 0;
        }
    }
    return n;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    // Uses each resource path as its own row tag.
    void everyNamedPictureLoads_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString& name : namedResources())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyNamedPictureLoads()
    {
        QFETCH(QString, path);
        QImageReader reader(path);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // Rejects pictures that decode but are smaller than 13 pixels in either direction.
        QVERIFY(image.width() >= 13 && image.height() >= 13);
        // Something is drawn: not a blank picture.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        bool painted = false;
        // Both loops stop at the first pixel that is not fully transparent.
        for (int y = 0; y < argb.height() && !painted; ++y)
            for (int x = 0; x < argb.width() && !painted; ++x)
                painted = qAlpha(argb.pixel(x, y)) > 0;
        QVERIFY(painted);
    }

    // The selected form of a twin is the red one.
    void selectedTwinIsAccented_data()
    {
        // Takes only the Def half of each pair, and the test derives the Sel path from it.
        QTest::addColumn<QString>("defPath");
        for (const QString& name : namedResources()) {
            if (name.endsWith(QLatin1String("Def.png")))
                QTest::newRow(qPrintable(name)) << name;
        }
    }
    void selectedTwinIsAccented()
    {
        QFETCH(QString, defPath);
        QString selPath = defPath;
        // "Def.png" is 7 characters, so the three characters starting 7 from the end are "Def",
        // which become "Sel".
        selPath.replace(selPath.size() - 7, 3, QStringLiteral("Sel"));
        const QImage def(defPath);
        const QImage sel(selPath);
        QCOMPARE(sel.size(), def.size());
        // The default form must have no red pixels at all, and the selected form must have at
        // least one.
        QCOMPARE(accentPixels(def), 0);
        QVERIFY(accentPixels(sel) > 0);
    }

    void trayIconLoadsAsIcon()
    {
        const QIcon icon(QStringLiteral(":/images/trayLogo.ico"));
        QVERIFY(!icon.isNull());
        // Also requires a 16 by 16 pixmap, which fails if no usable size can be rendered.
        QVERIFY(!icon.pixmap(16, 16).isNull());
    }

    void keyboardPictureBesideProgram()
    {
        // Read from the images folder beside the executable, not from the resources, so it must be
        // installed next to the program.
        const QString path = QCoreApplication::applicationDirPath()
                             + QStringLiteral("/images/hidImages/Keyboard_Board15RGB.png");
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        // The picture must be wider than it is tall and at least 300 pixels wide.
        QVERIFY(image.width() > image.height());
        QVERIFY(image.width() >= 300);
    }
};

KB_TEST_MAIN(TestPictures)
#include "tst_Pictures.moc"
