/*
 * Checks the colour panel against a real xmlInterface store writing a profile file on disk. Rig
 * builds the file with profiles 1 and 2, logs every panel signal as one text line, sets the speed
 * and brightness maxima to 4 and puts the panel on profile 1. Records are compared as 14
 * space-separated numbers, built by recordText and parsed by recordFrom in one fixed field order.
 * Each test drives the panel through setLedSelMode, setLedType, child widgets found by object name
 * or signals emitted by hand, then checks the log, the stored item, the panel's own record and the
 * raw file bytes.
 */
#include "support/FakeScreenPixelSource.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"
#include "ui/colorTool/BasicColorArea.h"
#include "ui/colorTool/BasicColorItem.h"
#include "ui/colorTool/ColorBuildUpToolArea.h"
#include "ui/colorTool/ColorWheelTool.h"
#include "ui/colorTool/SVColorArea.h"
#include "ui/colorTool/SliderToolArea.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>

namespace {

// Field order by index: 0 lights (0 keys, 1 side), 1 effect, 2 brightness, 3 speed, 4 to 6 the top
// colour, 7 to 9 the bottom colour, 10 direction, 11 full-colour flag, 12 ledOpenOrClose, 13
// ledUpdate; the tests' section() calls pick fields by these indexes.
QString recordText(const colorInfoData& d)
{
    const int fields[] = {d.ledKeyboardOrSide, d.ledType,  d.ledBrightness, d.ledSpeed, d.ledModeR,
                          d.ledModeG,          d.ledModeB, d.ledBgR,        d.ledBgG,   d.ledBgB,
                          d.ledDirection,      d.ledModeType, d.ledOpenOrClose, d.ledUpdate};
    QStringList parts;
    for (int f : fields)
        parts << QString::number(f);
    return parts.join(QLatin1Char(' '));
}

// Missing words come back as empty strings and anything that is not a number parses as 0, so a
// short or malformed text yields zeros in the later fields rather than an error.
colorInfoData recordFrom(const QString& text)
{
    const QStringList p = text.split(QLatin1Char(' '));
    colorInfoData d;
    int32_t* fields[] = {&d.ledKeyboardOrSide, &d.ledType, &d.ledBrightness, &d.ledSpeed, &d.ledModeR,
                         &d.ledModeG, &d.ledModeB, &d.ledBgR, &d.ledBgG, &d.ledBgB, &d.ledDirection,
                         &d.ledModeType, &d.ledOpenOrClose, &d.ledUpdate};
    for (int i = 0; i < 14; ++i)
        *fields[i] = p.value(i).toInt();
    return d;
}

// A profile file with profile 1 (and 2), a store, and a panel on profile 1
// whose signals are written to a log, one line per signal.
struct Rig
{
    kbtest::StoreFile file{QStringLiteral("velmarProFile.xml")};
    xmlInterface store;
    ColorWheelTool panel;
    QStringList log;

    // The log is wired before the maxima and profile setters and cleared after them, so each test
    // starts with an empty log whatever those calls emitted.
    Rig()
    {
        store.CreateXmlFile(file.c());
        store.AddProfileNode(file.c(), "1", "Profile1", "", "");
        store.AddProfileNode(file.c(), "2", "Profile2", "", "");
        logSignals();
        panel.setSpeedAndBrightnessMaxNum(4, 4);
        panel.setSideLightSpeedAndBrightnessMaxNum(4, 4);
        panel.setProfileInfo(file.c(), &store, 1);
        log.clear();
    }

    void logSignals()
    {
        // Using &panel as context drops each connection when the panel is destroyed. In "changed"
        // lines the tests show the first number as the kind of change (0 colour, 1 full-colour
        // box, 2 brightness, 3 speed, 4 direction) and the second as the lights (0 keys, 1 side).
        QObject::connect(&panel, &ColorWheelTool::sigLightConfigHaveChanged, &panel,
                         [this](int from, int lights) { log << QString("changed %1 %2").arg(from).arg(lights); });
        QObject::connect(&panel, &ColorWheelTool::sigSelectKeyboardLightType, &panel,
                         [this](int t) { log << QString("keyboardType %1").arg(t); });
        QObject::connect(&panel, &ColorWheelTool::sigSelectSideLightType, &panel,
                         [this](int t) { log << QString("sideType %1").arg(t); });
        QObject::connect(&panel, &ColorWheelTool::sigSendSetKeyboardColorData, &panel,
                         [this] { log << "sendKeyboard"; });
        QObject::connect(&panel, &ColorWheelTool::sigSendSetSideColorData, &panel, [this] { log << "sendSide"; });
        QObject::connect(&panel, &ColorWheelTool::sigSetLightEffectSuccessful, &panel,
                         [this] { log << "success"; });
        QObject::connect(&panel, &ColorWheelTool::sigLightCancelSettings, &panel,
                         [this](int lights) { log << QString("cancel %1").arg(lights); });
        QObject::connect(&panel, &ColorWheelTool::sigLightOpenOrCloseType, &panel,
                         [this](int v) { log << QString("openOrClose %1").arg(v); });
        QObject::connect(&panel, &ColorWheelTool::sigSendKeyboardAndSideLightSpeedAndBrightness, &panel,
                         [this](int a, int b, int c, int d) {
                             log << QString("maxima %1 %2 %3 %4").arg(a).arg(b).arg(c).arg(d);
                         });
        QObject::connect(&panel, &ColorWheelTool::sigSendUpdataColorBuildUp, &panel,
                         [this](QList<double> p, QList<QColor>) { log << QString("gradient %1").arg(p.size()); });
    }

    // The stored item of these lights and effect, or "none".
    QString stored(int lights, int ledType, const char* profile = "1")
    {
        colorInfoData d;
        // profile is the id text given to AddProfileNode, so "2" reads the second profile; a
        // failed lookup gives "none" instead of a record.
        if (!store.SelectLightItem(file.c(), profile, lights, ledType, &d))
            return QStringLiteral("none");
        return recordText(d);
    }

    // How many items a light section of profile 1 holds, read from the file's text.
    int itemCount(int lights)
    {
        // Reads the file text directly and counts "<item " occurrences between the first opening
        // and closing tags named light plus the number; if there is no such section, the count is
        // 0.
        const QString text = QString::fromUtf8(file.bytes());
        const QString section = QStringLiteral("light%1").arg(lights);
        const int start = text.indexOf("<" + section + ">");
        if (start < 0)
            return 0;
        const int end = text.indexOf("</" + section + ">", start);
        return text.mid(start, end - start).count(QStringLiteral("<item "));
    }

    // Writes straight into profile 1 through the store, bypassing the panel, which sees the item
    // only on its next load.
    void addItem(const QString& record) { store.AddLightItem(file.c(), "1", recordFrom(record)); }

    // Looks children up by object name and returns null for an unknown name.
    template <typename T>
    T* child(const char* name) { return panel.findChild<T*>(QLatin1String(name)); }
    QLineEdit* field(const char* name) { return child<QLineEdit>(name); }
    QString fields()
    {
        // The three colour fields joined as R G B, the same layout as fields 4 to 6 or 7 to 9 of
        // recordText.
        return field("lineEdit_R")->text() + ' ' + field("lineEdit_G")->text() + ' ' + field("lineEdit_B")->text();
    }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    BasicColorArea* swatches() { return child<BasicColorArea>("widget_BasicColor"); }
    // Index into the fixed row; the tests use 5 for blue and 2 for yellow.
    BasicColorItem* fixedSwatch(int i) { return swatches()->fixedColorItems().at(i); }

    void showEffect(int lights, int ledType)
    {
        // setLedSelMode loads and reports, and setLedType after it writes a new item's defaults;
        // the log is cleared so tests see only what follows.
        panel.setLedSelMode(lights, ledType);
        panel.setLedType(ledType);
        log.clear();
    }
};

bool styledWith(QPushButton* button, int r, int g, int b)
{
    // Matches a substring of the button's style sheet; the "rgb(" prefix and the closing
    // parenthesis keep 10 from matching 0, or 1 from matching 10.
    return button->styleSheet().contains(QStringLiteral("background-color: rgb(%1, %2, %3)").arg(r).arg(g).arg(b));
}

} // namespace

class TestColorWheelTool : public QObject
{
    Q_OBJECT
private slots:
    void newEffectIsWrittenOnceWithItsDefaults()
    {
        Rig rig;
        // Selecting an effect with no stored item reports type 0 and writes nothing.
        rig.panel.setLedSelMode(0, 4);
        QVERIFY(rig.log.endsWith("keyboardType 0"));
        QCOMPARE(rig.stored(0, 4), QStringLiteral("none"));

        rig.log.clear();
        // setLedType writes the defaults once: brightness 3, speed 3, top colour red, direction 6
        // (the CW button), full colour 1; the panel's record equals the stored one.
        rig.panel.setLedType(4);
        QCOMPARE(rig.stored(0, 4), QStringLiteral("0 4 3 3 255 0 0 0 0 0 6 1 0 0"));
        QVERIFY(rig.log.contains("keyboardType 4"));
        QCOMPARE(recordText(rig.panel.getColorInfoData()), QStringLiteral("0 4 3 3 255 0 0 0 0 0 6 1 0 0"));
        QVERIFY(rig.button("pushButton_CW")->isChecked());

        // A second call for the same effect leaves one unchanged item and keeps section light1
        // empty.
        rig.panel.setLedType(4);
        QCOMPARE(rig.itemCount(0), 1);
        QCOMPARE(rig.stored(0, 4), QStringLiteral("0 4 3 3 255 0 0 0 0 0 6 1 0 0"));
        QCOMPARE(rig.itemCount(1), 0);
    }

    void sideNeonStartsClockwiseInItsOwnSection()
    {
        Rig rig;
        rig.panel.setLedSelMode(1, 4);
        // Side selection reports through sideType instead of keyboardType, and the item goes to
        // section 1 only.
        QCOMPARE(rig.log, QStringList{"sideType 0"});
        rig.panel.setLedType(4);
        QCOMPARE(rig.stored(1, 4), QStringLiteral("1 4 3 3 255 0 0 0 0 0 6 1 0 0"));
        QCOMPARE(rig.stored(0, 4), QStringLiteral("none"));
        QVERIFY(rig.log.contains("sideType 4"));
        // The direction area is hidden for side lights, though the stored direction is 6 as for
        // keys.
        QVERIFY(!rig.child<QFrame>("frame_Direction")->isVisibleTo(&rig.panel));
    }

    void keysAndSideLightsAreIndependent()
    {
        Rig rig;
        rig.addItem("0 2 1 1 10 20 30 0 0 0 1 1 0 0");
        rig.addItem("1 2 2 2 40 50 60 0 0 0 0 0 0 0");
        // With the side page selected, the side item fills the fields; loading keys afterwards
        // shows the key item, and switching rewrites neither item.
        rig.panel.setSideLightPageSelected(true);
        rig.panel.setLedSelMode(1, 2);
        QCOMPARE(rig.fields(), QStringLiteral("40 50 60"));
        rig.panel.setLedSelMode(0, 2);
        QCOMPARE(rig.fields(), QStringLiteral("10 20 30"));
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 1 1 10 20 30 0 0 0 1 1 0 0"));
        QCOMPARE(rig.stored(1, 2), QStringLiteral("1 2 2 2 40 50 60 0 0 0 0 0 0 0"));
    }

    // Loading reports on the way, but the item ends as it was read and the
    // panel shows it.
    void loadShowsTheStoredItemAndLeavesIt()
    {
        Rig rig;
        const QString item = QStringLiteral("0 4 2 1 10 20 30 40 50 60 7 1 1 5");
        rig.addItem(item);
        rig.panel.setLedSelMode(0, 4);
        QCOMPARE(rig.stored(0, 4), item);
        QCOMPARE(recordText(rig.panel.getColorInfoData()), item);
        QVERIFY(rig.log.contains("keyboardType 4"));
        // Every line other than the type report must end in lights 0, so loading may emit changed
        // lines, but only for keys.
        for (const QString& line : rig.log)
            QVERIFY2(line == "keyboardType 4" || line.endsWith(" 0"), qPrintable(line));
        QCOMPARE(rig.fields(), QStringLiteral("10 20 30"));
        // Brightness 2 and speed 1 come from fields 2 and 3; direction 7 checks UnCW, flag 1
        // checks the box, and the top colour button stays selected.
        QCOMPARE(rig.panel.brightnessSlider()->value(), 2);
        QCOMPARE(rig.panel.speedSlider()->value(), 1);
        QVERIFY(rig.button("pushButton_UnCW")->isChecked());
        QVERIFY(rig.child<QCheckBox>("checkBox_FullColorMode")->isChecked());
        QVERIFY(styledWith(rig.button("pushButton_beforeColor"), 10, 20, 30));
        QVERIFY(styledWith(rig.button("pushButton_afterColor"), 40, 50, 60));
        QVERIFY(rig.button("pushButton_beforeColor")->isChecked());
    }

    void missingItemShowsDefaultsAndWritesNothing()
    {
        Rig rig;
        rig.panel.setSpeedAndBrightnessMaxNum(6, 8);
        const QByteArray before = rig.file.bytes();
        rig.panel.setLedSelMode(0, 9);
        QCOMPARE(rig.file.bytes(), before);
        QVERIFY(rig.log.endsWith("keyboardType 0"));
        // With speed maximum 6 and brightness maximum 8, the sliders read 5 and 7 while the
        // panel's record keeps the defaults 3 and 3; effect 9 defaults to direction 0 and shows no
        // direction area.
        QCOMPARE(rig.fields(), QStringLiteral("255 0 0"));
        QCOMPARE(rig.panel.brightnessSlider()->value(), 7);
        QCOMPARE(rig.panel.speedSlider()->value(), 5);
        QCOMPARE(recordText(rig.panel.getColorInfoData()), QStringLiteral("0 9 3 3 255 0 0 0 0 0 0 1 0 0"));
        QVERIFY(!rig.child<QFrame>("frame_Direction")->isVisibleTo(&rig.panel));
    }

    void controlsFollowTheEffect_data()
    {
        QTest::addColumn<int>("lights");
        QTest::addColumn<int>("ledType");
        QTest::addColumn<QStringList>("buttons"); // shown direction buttons; "-" for a hidden area
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("bottomColour");
        QTest::addColumn<bool>("speed");
        // "-" marks a hidden direction area, while an empty list means the area shows with no
        // direction button; checked names the button a new item starts with, or is empty when none
        // is checked.
        const QStringList hidden = {"-"};
        QTest::newRow("keys Static") << 0 << 0 << hidden << "" << false << false;
        QTest::newRow("keys Breath") << 0 << 1 << hidden << "" << true << true;
        QTest::newRow("keys Wave") << 0 << 2
                                   << QStringList{"Right", "Left", "Up", "Down", "Gather", "Dispersion"} << "Right"
                                   << true << true;
        QTest::newRow("keys Radar") << 0 << 4 << QStringList{"CW", "UnCW"} << "CW" << true << true;
        QTest::newRow("keys Snack") << 0 << 5 << QStringList{"CW", "UnCW"} << "CW" << true << true;
        QTest::newRow("keys Aurora") << 0 << 7 << QStringList{"Gather", "Dispersion"} << "Dispersion" << true << true;
        QTest::newRow("keys Ripple") << 0 << 8 << QStringList{"Gather", "Dispersion"} << "Dispersion" << true << true;
        QTest::newRow("keys Custom") << 0 << 10 << hidden << "" << false << false;
        QTest::newRow("keys Speed Respond") << 0 << 12 << QStringList{"Up", "Down"} << "Up" << true << false;
        QTest::newRow("keys Auto Ripple") << 0 << 14 << QStringList{} << "" << true << true;
        QTest::newRow("keys Striation") << 0 << 15 << QStringList{} << "" << true << true;
        QTest::newRow("keys Fireworks") << 0 << 16 << QStringList{} << "" << true << true;
        QTest::newRow("keys Musical Rhythm") << 0 << 20 << hidden << "" << true << false;
        QTest::newRow("side Static") << 1 << 0 << hidden << "" << false << false;
        QTest::newRow("side Wave") << 1 << 2 << hidden << "" << true << true;
        QTest::newRow("side Collision") << 1 << 3 << hidden << "" << true << true;
        QTest::newRow("side Neon") << 1 << 4 << hidden << "" << true << true;
    }
    void controlsFollowTheEffect()
    {
        QFETCH(int, lights);
        QFETCH(int, ledType);
        QFETCH(QStringList, buttons);
        QFETCH(QString, checked);
        QFETCH(bool, bottomColour);
        QFETCH(bool, speed);
        Rig rig;
        rig.showEffect(lights, ledType);
        QWidget* panel = &rig.panel;
        const bool areaShown = buttons != QStringList{"-"};
        QCOMPARE(rig.child<QFrame>("frame_Direction")->isVisibleTo(panel), areaShown);
        if (areaShown) {
            QVERIFY(rig.child<QWidget>("label_4")->isVisibleTo(panel));
            for (const char* name : {"Right", "Left", "Up", "Down", "Gather", "Dispersion", "CW", "UnCW"}) {
                QPushButton* button = rig.button(qPrintable(QStringLiteral("pushButton_") + name));
                QCOMPARE(button->isVisibleTo(panel), buttons.contains(name));
            }
        }
        if (!checked.isEmpty())
            QVERIFY(rig.button(qPrintable("pushButton_" + checked))->isChecked());
        QCOMPARE(rig.button("pushButton_afterColor")->isVisibleTo(panel), bottomColour);
        // The unnamed pushButton follows the same rule as the bottom colour button and the
        // full-colour box.
        QCOMPARE(rig.button("pushButton")->isVisibleTo(panel), bottomColour);
        QCOMPARE(rig.child<QCheckBox>("checkBox_FullColorMode")->isVisibleTo(panel), bottomColour);
        QCOMPARE(rig.child<QFrame>("frame_SliderSpeed")->isVisibleTo(panel), speed);
        // A new item is full colour, and the box shows what was loaded.
        QVERIFY(rig.child<QCheckBox>("checkBox_FullColorMode")->isChecked());
        QCOMPARE(rig.panel.getColorInfoData().ledModeType, 1);
    }

    void slidersReportAndRewriteTheItem()
    {
        Rig rig;
        rig.showEffect(0, 2);
        rig.panel.brightnessSlider()->setValue(1);
        // Brightness reports "changed 2 0" and speed "changed 3 0"; each rewrites the existing
        // item in place, and it stays the only one.
        QCOMPARE(rig.log, QStringList{"changed 2 0"});
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 1 3 255 0 0 0 0 0 0 1 0 0"));
        rig.panel.speedSlider()->setValue(4);
        QCOMPARE(rig.log, (QStringList{"changed 2 0", "changed 3 0"}));
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 1 4 255 0 0 0 0 0 0 1 0 0"));
        QCOMPARE(recordText(rig.panel.getColorInfoData()), rig.stored(0, 2));
        QCOMPARE(rig.itemCount(0), 1);
    }

    void changeWithoutItemIsReportedButNotAdded()
    {
        Rig rig;
        rig.panel.setLedSelMode(0, 9);
        rig.log.clear();
        // Without a stored item the change is still reported and reaches the panel's record, but
        // no item is added.
        rig.panel.brightnessSlider()->setValue(0);
        QCOMPARE(rig.log, QStringList{"changed 2 0"});
        QCOMPARE(rig.panel.getColorInfoData().ledBrightness, 0);
        QCOMPARE(rig.itemCount(0), 0);
    }

    void maximaReachTheSlidersAtTheNextKeyLoad()
    {
        Rig rig;
        rig.showEffect(0, 2);
        // New maxima do not take effect at once: the shown slider keeps maximum 4 until the next
        // key load, and the values stay at 3.
        rig.panel.setSpeedAndBrightnessMaxNum(9, 9);
        QCOMPARE(rig.panel.brightnessSlider()->slider()->maximum(), 4);
        rig.panel.setLedSelMode(0, 2);
        QCOMPARE(rig.panel.brightnessSlider()->slider()->maximum(), 9);
        QCOMPARE(rig.panel.speedSlider()->slider()->maximum(), 9);
        QCOMPARE(rig.panel.brightnessSlider()->value(), 3);
        QCOMPARE(rig.panel.speedSlider()->value(), 3);
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 3 3 255 0 0 0 0 0 0 1 0 0"));

        rig.log.clear();
        rig.panel.setSideLightSpeedAndBrightnessMaxNum(5, 6);
        // Setting side maxima emits all four values, keys first and then side; the side pair is
        // speed 5 then brightness 6, as the slider maxima after the side load show.
        QCOMPARE(rig.log, QStringList{"maxima 9 9 5 6"});
        rig.panel.setLedSelMode(1, 2);
        QCOMPARE(rig.panel.speedSlider()->slider()->maximum(), 5);
        QCOMPARE(rig.panel.brightnessSlider()->slider()->maximum(), 6);
    }

    void sideChangesAreIgnoredWhileTheKeyPageIsShown()
    {
        Rig rig;
        // showEffect loads a side effect without selecting the side page, so the slider, the box
        // and the swatch change the panel but neither report nor write.
        rig.showEffect(1, 1);
        const QByteArray before = rig.file.bytes();
        rig.panel.brightnessSlider()->setValue(1);
        rig.child<QCheckBox>("checkBox_FullColorMode")->click();
        QTest::mouseClick(rig.fixedSwatch(5), Qt::LeftButton);
        QVERIFY(rig.log.isEmpty());
        QCOMPARE(rig.file.bytes(), before);

        // OK still saves what the panel shows.
        rig.button("pushButton_OK")->click();
        QCOMPARE(rig.log, (QStringList{"sendSide", "success"}));
        // OK saves the changes made while they were ignored: brightness 1, blue, full colour off.
        QCOMPARE(rig.stored(1, 1), QStringLiteral("1 1 1 3 0 0 255 0 0 0 0 0 0 0"));

        rig.log.clear();
        rig.panel.setSideLightPageSelected(true);
        rig.panel.speedSlider()->setValue(0);
        // With the side page selected, the same kind of change reports lights 1 and rewrites the
        // item.
        QCOMPARE(rig.log, QStringList{"changed 3 1"});
        QCOMPARE(rig.stored(1, 1), QStringLiteral("1 1 1 0 0 0 255 0 0 0 0 0 0 0"));
    }

    void fullColourBox()
    {
        Rig rig;
        rig.showEffect(0, 2);
        auto* box = rig.child<QCheckBox>("checkBox_FullColorMode");
        box->click();
        // Each click reports "changed 1 0"; field 11 goes to 0 and then back to 1.
        QCOMPARE(rig.log, QStringList{"changed 1 0"});
        QCOMPARE(rig.stored(0, 2).section(' ', 11, 11), QStringLiteral("0"));
        QCOMPARE(rig.panel.getColorInfoData().ledModeType, 0);
        box->click();
        QCOMPARE(rig.stored(0, 2).section(' ', 11, 11), QStringLiteral("1"));
    }

    void onlyOneMeansFullColour()
    {
        Rig rig;
        rig.addItem("0 3 3 3 255 0 0 0 0 0 0 2 0 0");
        rig.panel.setLedSelMode(0, 3);
        // Any flag other than 1 unchecks the box, and the next write turns the stored 2 into 0.
        QVERIFY(!rig.child<QCheckBox>("checkBox_FullColorMode")->isChecked());
        rig.panel.brightnessSlider()->setValue(1);
        QCOMPARE(rig.stored(0, 3), QStringLiteral("0 3 1 3 255 0 0 0 0 0 0 0 0 0"));
    }

    void directionButtons()
    {
        Rig rig;
        rig.showEffect(0, 4);
        rig.button("pushButton_UnCW")->click();
        // CW and UnCW stand for directions 6 and 7; the click reports "changed 4 0" and rewrites
        // the item. For Wave, Gather gives 5 and Dispersion gives 4.
        QCOMPARE(rig.log, QStringList{"changed 4 0"});
        QVERIFY(rig.button("pushButton_UnCW")->isChecked());
        QVERIFY(!rig.button("pushButton_CW")->isChecked());
        QCOMPARE(rig.panel.getColorInfoData().ledDirection, 7);
        QCOMPARE(rig.stored(0, 4), QStringLiteral("0 4 3 3 255 0 0 0 0 0 7 1 0 0"));

        rig.showEffect(0, 2);
        rig.button("pushButton_Gather")->click();
        QCOMPARE(rig.stored(0, 2).section(' ', 10, 10), QStringLiteral("5"));
        rig.button("pushButton_Dispersion")->click();
        QCOMPARE(rig.stored(0, 2).section(' ', 10, 10), QStringLiteral("4"));
    }

    // A stored direction without a button keeps the checked button.
    void directionOutsideTheButtonsKeepsTheCheckedOne()
    {
        Rig rig;
        rig.addItem("0 2 3 3 255 0 0 0 0 0 9 1 0 0");
        rig.panel.setLedSelMode(0, 2);
        // Direction 9 has no button, so Right, the Wave default, stays checked while the record
        // keeps 9.
        QVERIFY(rig.button("pushButton_Right")->isChecked());
        QCOMPARE(rig.panel.getColorInfoData().ledDirection, 9);
    }

    void swatchTakesTheSelectedColour()
    {
        Rig rig;
        rig.showEffect(0, 2);
        QTest::mouseClick(rig.fixedSwatch(5), Qt::LeftButton); // blue
        // The first click may report more than once, but every report is a colour change for keys.
        QVERIFY(!rig.log.isEmpty());
        for (const QString& line : rig.log)
            QCOMPARE(line, QStringLiteral("changed 0 0"));
        QCOMPARE(rig.fields(), QStringLiteral("0 0 255"));
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 3 3 0 0 255 0 0 0 0 1 0 0"));
        QCOMPARE(recordText(rig.panel.getColorInfoData()), rig.stored(0, 2));
        QVERIFY(styledWith(rig.button("pushButton_beforeColor"), 0, 0, 255));

        // The same colour again still reports, once.
        rig.log.clear();
        QTest::mouseClick(rig.fixedSwatch(5), Qt::LeftButton);
        QCOMPARE(rig.log, QStringList{"changed 0 0"});
    }

    void bottomColour()
    {
        Rig rig;
        rig.addItem("0 2 3 3 255 0 0 1 2 3 0 1 0 0");
        rig.panel.setLedSelMode(0, 2);
        rig.log.clear();
        // Choosing the bottom colour only switches what the fields show, here the stored 1 2 3,
        // and reports nothing.
        rig.button("pushButton_afterColor")->click();
        QVERIFY(rig.log.isEmpty());
        QCOMPARE(rig.fields(), QStringLiteral("1 2 3"));
        QVERIFY(rig.button("pushButton_afterColor")->isChecked());

        QTest::mouseClick(rig.fixedSwatch(2), Qt::LeftButton); // yellow
        // With the bottom colour selected, a swatch writes fields 7 to 9 and leaves the top colour
        // red.
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 3 3 255 0 0 255 255 0 0 1 0 0"));
        QVERIFY(styledWith(rig.button("pushButton_afterColor"), 255, 255, 0));
        QVERIFY(styledWith(rig.button("pushButton_beforeColor"), 255, 0, 0));

        rig.log.clear();
        rig.button("pushButton_beforeColor")->click();
        QCOMPARE(rig.fields(), QStringLiteral("255 0 0"));
        QVERIFY(rig.log.isEmpty());

        // Loading another effect selects the top colour again.
        rig.button("pushButton_afterColor")->click();
        rig.panel.setLedType(1);
        QVERIFY(rig.button("pushButton_beforeColor")->isChecked());
        QCOMPARE(rig.fields(), QStringLiteral("255 0 0"));
    }

    void typedNumbers()
    {
        Rig rig;
        rig.showEffect(0, 2);
        // setText writes the number at once and reports a colour change.
        rig.field("lineEdit_G")->setText("40");
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 3 3 255 40 0 0 0 0 0 1 0 0"));
        QVERIFY(rig.log.endsWith("changed 0 0"));

        // 256 or more puts back the value of the field last clicked.
        QTest::mouseClick(rig.field("lineEdit_G"), Qt::LeftButton);
        QTest::keyClick(rig.field("lineEdit_G"), Qt::Key_End);
        // Typing 3 after 40 would make 403, which is refused and replaced by 40.
        QTest::keyClick(rig.field("lineEdit_G"), Qt::Key_3);
        QCOMPARE(rig.field("lineEdit_G")->text(), QStringLiteral("40"));

        // ... or the last number accepted in any field, whichever came later.
        rig.field("lineEdit_R")->setText("77");
        // R's 77 was accepted after the click on G, so B's refused 300 becomes 77 and the stored
        // colour becomes 77 40 77.
        rig.field("lineEdit_B")->setText("300");
        QCOMPARE(rig.field("lineEdit_B")->text(), QStringLiteral("77"));
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 3 3 77 40 77 0 0 0 0 1 0 0"));

        rig.field("lineEdit_R")->setText("-5");
        // A negative number zeroes all three fields and the stored colour; afterwards, text that
        // is not a number leaves them at 0.
        QCOMPARE(rig.fields(), QStringLiteral("0 0 0"));
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 3 3 0 0 0 0 0 0 0 1 0 0"));

        rig.field("lineEdit_R")->setText("abc");
        QCOMPARE(rig.fields(), QStringLiteral("0 0 0"));
    }

    void clickOnThePanelTakesTheFocusFromTheFields()
    {
        Rig rig;
        rig.panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&rig.panel));
        QTest::mouseClick(rig.field("lineEdit_R"), Qt::LeftButton);
        QVERIFY(rig.field("lineEdit_R")->hasFocus());
        // A click at x 5, five pixels above the panel's bottom edge, must take the focus away from
        // the field.
        QTest::mouseClick(&rig.panel, Qt::LeftButton, {}, QPoint(5, rig.panel.height() - 5));
        QVERIFY(!rig.field("lineEdit_R")->hasFocus());
    }

    void ringDarkensTheBaseColour_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("ring");
        QTest::addColumn<QString>("result");
        // The results fit 255 × (100 − ring) / 100, truncated and set on each non-zero base
        // channel: 50 gives 127, 1 gives 252 and 80 gives 51, so grey 200 and blue 60 also end at
        // 127.
        QTest::newRow("red at 50") << "255 0 0" << 50 << "127 0 0";
        QTest::newRow("red at 1") << "255 0 0" << 1 << "252 0 0";
        QTest::newRow("red at 80") << "255 0 0" << 80 << "51 0 0";
        QTest::newRow("red at 100") << "255 0 0" << 100 << "0 0 0";
        QTest::newRow("red at the top") << "255 0 0" << 0 << "255 0 0";
        QTest::newRow("grey at 50") << "200 200 200" << 50 << "127 127 127";
        QTest::newRow("dark blue at 50") << "0 0 60" << 50 << "0 0 127";
    }
    void ringDarkensTheBaseColour()
    {
        QFETCH(QString, base);
        QFETCH(int, ring);
        QFETCH(QString, result);
        Rig rig;
        rig.showEffect(0, 2);
        const QStringList channels = base.split(' ');
        rig.field("lineEdit_R")->setText(channels[0]);
        rig.field("lineEdit_G")->setText(channels[1]);
        rig.field("lineEdit_B")->setText(channels[2]);
        rig.log.clear();

        SVColorArea* wheel = rig.panel.colorWheel();
        // The press signal opens a drag: the move updates the fields, but nothing is reported or
        // written until the release signal.
        emit wheel->sigMouseIsPress(true);
        emit wheel->sigMoveingStatus(ring, 0);
        QCOMPARE(rig.fields(), result);
        QVERIFY(rig.log.isEmpty());
        emit wheel->sigMouseIsPress(false);
        QCOMPARE(rig.log, QStringList{"changed 0 0"});
        QCOMPARE(rig.stored(0, 2).section(' ', 4, 6), result);
    }

    // A drag round the ring works on one base colour and reports once, on release.
    void ringDragReportsOnRelease()
    {
        Rig rig;
        rig.showEffect(0, 2);
        rig.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.panel));
        SVColorArea* wheel = rig.panel.colorWheel();
        // The press alone already sets the fields: red at 50 gives 127.
        QTest::mousePress(wheel, Qt::LeftButton, {}, QPoint(79, 150)); // bottom of the ring: 50
        QCOMPARE(rig.fields(), QStringLiteral("127 0 0"));
        // Sent directly with the left button held, as a drag move; 63 at 75 comes from the
        // original red, not from the 127 shown after the press.
        QMouseEvent move(QEvent::MouseMove, QPointF(148, 79), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(wheel, &move); // right of the ring: 75
        QCOMPARE(rig.fields(), QStringLiteral("63 0 0"));
        QVERIFY(styledWith(rig.button("pushButton_beforeColor"), 63, 0, 0));
        QVERIFY(rig.log.isEmpty());
        // The store keeps red until the release reports once and writes 63 0 0.
        QCOMPARE(rig.stored(0, 2).section(' ', 4, 6), QStringLiteral("255 0 0"));
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, QPoint(148, 79));
        QCOMPARE(rig.log, QStringList{"changed 0 0"});
        QCOMPARE(rig.stored(0, 2).section(' ', 4, 6), QStringLiteral("63 0 0"));
    }

    void screenPickReportsOnRelease()
    {
        Rig rig;
        kbtest::FakeScreenPixelSource screen;
        screen.setColour(QColor(10, 20, 30));
        // The fake source makes every screen pick return 10 20 30; it is set before the panel is
        // shown.
        rig.panel.colorWheel()->setScreenPixelSource(&screen);
        rig.showEffect(0, 2);
        rig.button("pushButton_afterColor")->click();
        rig.panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rig.panel));
        // With the bottom colour selected, the press takes the screen colour into the fields and
        // the bottom button at once; the write and the report wait for the release.
        QTest::mousePress(rig.panel.colorWheel(), Qt::LeftButton, {}, QPoint(80, 80));
        QCOMPARE(rig.fields(), QStringLiteral("10 20 30"));
        QVERIFY(styledWith(rig.button("pushButton_afterColor"), 10, 20, 30));
        QVERIFY(rig.log.isEmpty());
        QTest::mouseRelease(rig.panel.colorWheel(), Qt::LeftButton, {}, QPoint(80, 80));
        QCOMPARE(rig.log, QStringList{"changed 0 0"});
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 3 3 255 0 0 10 20 30 0 1 0 0"));
    }

    void okAddsAMissingItemAndAsksToSend_data()
    {
        QTest::addColumn<int>("lights");
        // Named signals_ because signals is a Qt keyword macro.
        QTest::addColumn<QStringList>("signals_");
        QTest::newRow("keys") << 0 << QStringList{"sendKeyboard", "success"};
        QTest::newRow("side lights") << 1 << QStringList{"sendSide", "success"};
    }
    void okAddsAMissingItemAndAsksToSend()
    {
        QFETCH(int, lights);
        QFETCH(QStringList, signals_);
        Rig rig;
        rig.panel.setLedSelMode(lights, 9);
        rig.log.clear();
        // OK on a missing item adds the panel's defaults and emits the send for the chosen lights,
        // then success; a second OK rewrites the item rather than adding one.
        rig.button("pushButton_OK")->click();
        QCOMPARE(rig.log, signals_);
        QCOMPARE(rig.stored(lights, 9), QString::number(lights) + QStringLiteral(" 9 3 3 255 0 0 0 0 0 0 1 0 0"));
        rig.button("pushButton_OK")->click();
        QCOMPARE(rig.itemCount(lights), 1);
    }

    void okRewritesTheExistingItem()
    {
        Rig rig;
        rig.showEffect(0, 2);
        // setColorInfoData changes only the panel's record; OK writes it over the existing item,
        // which stays the only one.
        rig.panel.setColorInfoData(recordFrom("0 2 3 3 255 0 0 0 0 0 0 1 1 0"));
        rig.button("pushButton_OK")->click();
        QCOMPARE(rig.itemCount(0), 1);
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 3 3 255 0 0 0 0 0 0 1 1 0"));
    }

    void okBeforeAnyProfileSendsSideAndWritesNothing()
    {
        // No setProfileInfo here, so there is no file or store; OK still emits the side send, not
        // the keyboard one, plus success, and the later setters emit no further sends.
        ColorWheelTool panel;
        QSignalSpy side(&panel, &ColorWheelTool::sigSendSetSideColorData);
        QSignalSpy keys(&panel, &ColorWheelTool::sigSendSetKeyboardColorData);
        QSignalSpy success(&panel, &ColorWheelTool::sigSetLightEffectSuccessful);
        panel.findChild<QPushButton*>("pushButton_OK")->click();
        panel.setLedType(2);
        panel.setLedSelMode(0, 2);
        QCOMPARE(side.count(), 1);
        QCOMPARE(keys.count(), 0);
        QCOMPARE(success.count(), 1);
    }

    void cancelOnlyReports()
    {
        Rig rig;
        rig.showEffect(0, 4);
        rig.button("pushButton_UnCW")->click();
        rig.log.clear();
        const QByteArray before = rig.file.bytes();
        const QString record = recordText(rig.panel.getColorInfoData());
        // Cancel reports the lights and neither writes nor reverts the panel: UnCW stays checked
        // and the record is unchanged.
        rig.button("pushButton_Cancel")->click();
        QCOMPARE(rig.log, QStringList{"cancel 0"});
        QCOMPARE(rig.file.bytes(), before);
        QCOMPARE(recordText(rig.panel.getColorInfoData()), record);
        QVERIFY(rig.button("pushButton_UnCW")->isChecked());
    }

    void switchStateTravelsWithTheRecord()
    {
        Rig rig;
        rig.showEffect(0, 2);
        colorInfoData given = recordFrom("0 2 4 4 1 2 3 4 5 6 1 0 1 7");
        // setColorInfoData emits nothing and writes nothing, yet getColorInfoData returns the
        // given record whole.
        rig.panel.setColorInfoData(given);
        QVERIFY(rig.log.isEmpty());
        QCOMPARE(recordText(rig.panel.getColorInfoData()), recordText(given));
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 3 3 255 0 0 0 0 0 0 1 0 0"));
        rig.panel.brightnessSlider()->setValue(2);
        // The next write takes only field 12 (1) from the given record; brightness comes from the
        // slider and the rest from the loaded item, so the colour stays 255 0 0 and field 13 stays
        // 0.
        QCOMPARE(rig.stored(0, 2), QStringLiteral("0 2 2 3 255 0 0 0 0 0 0 1 1 0"));
    }

    void gradientStopsAreForwarded()
    {
        Rig rig;
        // Emitting the editor's signal by hand shows that the panel forwards it; the logger
        // records the position count.
        emit rig.panel.gradientEditor()->sigUpdataColorBuildUp({0.0, 0.5, 1.0}, {Qt::red, Qt::green, Qt::blue});
        QCOMPARE(rig.log, QStringList{"gradient 3"});
    }

    void swatchAddStoresTheFieldNumbers()
    {
        Rig rig;
        rig.showEffect(0, 2);
        rig.field("lineEdit_R")->setText("10");
        rig.field("lineEdit_G")->setText("20");
        rig.field("lineEdit_B")->setText("30");
        // Adding takes the fields' numbers, here the bottom colour 0 0 0, into slot 2, stored with
        // actionStatus 1 and transparentNum 128.
        rig.button("pushButton_afterColor")->click(); // the fields now show colour 2
        rig.swatches()->addButton(2)->click();
        QList<CustomColorRecord> records;
        rig.store.SelectCustomColorItems(rig.file.c(), "1", &records);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].index, 2);
        QCOMPARE(records[0].colorR, 0);
        QCOMPARE(records[0].actionStatus, 1);
        QCOMPARE(records[0].transparentNum, 128);
        rig.button("pushButton_beforeColor")->click();
        // Back on the top colour, slot 5 gets 10 20 30; the records come back in the order they
        // were added.
        rig.swatches()->addButton(5)->click();
        records.clear();
        rig.store.SelectCustomColorItems(rig.file.c(), "1", &records);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[1].index, 5);
        QCOMPARE(QColor(records[1].colorR, records[1].colorG, records[1].colorB), QColor(10, 20, 30));
        QCOMPARE(rig.swatches()->customColorItems().size(), 2);

        // Another panel on the same profile shows them; another profile has none.
        ColorWheelTool other;
        // A fresh panel loads the row from the store on setProfileInfo; switching it to profile 2
        // empties the row.
        other.setProfileInfo(rig.file.c(), &rig.store, 1);
        auto* area = other.findChild<BasicColorArea*>("widget_BasicColor");
        QCOMPARE(area->customColorItems().size(), 2);
        QCOMPARE(area->customColorItems()[1]->getIndex(), 5);
        QCOMPARE(area->customColorItems()[1]->getColor(), QColor(10, 20, 30));
        other.setProfileInfo(rig.file.c(), &rig.store, 2);
        QCOMPARE(area->customColorItems().size(), 0);
    }

    void swatchDeleteForgetsTheSlot()
    {
        Rig rig;
        // Slot 3 holds 1 1 1 and slot 6 holds 6 6 6; the panel sees records written through the
        // store only after setProfileInfo reloads.
        rig.store.AddCustomColorItem(rig.file.c(), "1", 3, 1, 1, 1, 1, 128);
        rig.store.AddCustomColorItem(rig.file.c(), "1", 6, 1, 6, 6, 6, 128);
        rig.panel.setProfileInfo(rig.file.c(), &rig.store, 1);
        rig.panel.show();
        BasicColorItem* swatch = rig.swatches()->customColorItems().at(0);
        QCOMPARE(swatch->getIndex(), 3);
        // The right-click opens the swatch's popup, whose push button deletes the swatch and its
        // stored record.
        QTest::mouseClick(swatch, Qt::RightButton);
        QWidget* popup = rig.swatches()->currentPopup();
        QVERIFY(popup);
        QTest::mouseClick(popup->findChild<QPushButton*>(), Qt::LeftButton);
        QList<CustomColorRecord> records;
        rig.store.SelectCustomColorItems(rig.file.c(), "1", &records);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].index, 6);
    }

    // Two stored swatches for one slot (an edited file): the first shows and
    // is the one a deletion removes; the row keeps one swatch per slot.
    void secondSwatchForAFilledSlotIsLeftOut()
    {
        Rig rig;
        rig.store.AddCustomColorItem(rig.file.c(), "1", 3, 1, 1, 1, 1, 128);
        rig.store.AddCustomColorItem(rig.file.c(), "1", 3, 1, 7, 7, 7, 128);
        rig.panel.setProfileInfo(rig.file.c(), &rig.store, 1);
        rig.panel.show();
        QCOMPARE(rig.swatches()->customColorItems().size(), 1);
        BasicColorItem* swatch = rig.swatches()->customColorItems().at(0);
        QCOMPARE(swatch->getColor(), QColor(1, 1, 1));
        // The filled slot hides its add button.
        QVERIFY(rig.swatches()->addButton(3)->isHidden());

        QTest::mouseClick(swatch, Qt::RightButton);
        QTest::mouseClick(rig.swatches()->currentPopup()->findChild<QPushButton*>(), Qt::LeftButton);
        // Reloading the profile brings up the second record for slot 3, now the only one.
        rig.panel.setProfileInfo(rig.file.c(), &rig.store, 1);
        QCOMPARE(rig.swatches()->customColorItems().size(), 1);
        QCOMPARE(rig.swatches()->customColorItems().at(0)->getColor(), QColor(7, 7, 7));
    }

    // A stored item that lacks a field gets that field from its own effect's
    // defaults, never from the effect shown before.
    void missingFieldTakesTheEffectsDefault()
    {
        Rig rig;
        rig.addItem(QStringLiteral("0 4 2 1 10 20 30 40 50 60 7 1 0 0"));
        rig.addItem(QStringLiteral("0 2 2 1 10 20 30 40 50 60 3 1 0 0"));
        QByteArray bytes = rig.file.bytes();
        // Exactly one item has direction 3, so only the effect-2 item loses its direction
        // attribute, and the effect-4 item keeps 7.
        QCOMPARE(bytes.count("ledDirection=\"3\""), 1);
        bytes.replace("ledDirection=\"3\"", "");
        QVERIFY(kbtest::writeBytes(QString::fromUtf8(rig.file.c()), bytes));

        // Loading effect 4 first puts 7 in the panel; the effect-2 load must then give 0, its own
        // default, rather than 7, with field 10 reading 0 and Right checked.
        rig.panel.setLedSelMode(0, 4);
        QCOMPARE(rig.panel.getColorInfoData().ledDirection, 7);
        rig.panel.setLedSelMode(0, 2);
        QCOMPARE(rig.panel.getColorInfoData().ledDirection, 0);
        QCOMPARE(rig.stored(0, 2).split(' ').at(10), QStringLiteral("0"));
        QVERIFY(rig.button("pushButton_Right")->isChecked());
    }

    void clearBasicColorsEmptiesTheRowOnly()
    {
        Rig rig;
        rig.store.AddCustomColorItem(rig.file.c(), "1", 0, 1, 9, 9, 9, 128);
        rig.panel.setProfileInfo(rig.file.c(), &rig.store, 1);
        QCOMPARE(rig.swatches()->customColorItems().size(), 1);
        const QByteArray before = rig.file.bytes();
        // Clearing empties only the shown custom row; the stored record stays in the file.
        rig.panel.clearBasicColors();
        QCOMPARE(rig.swatches()->customColorItems().size(), 0);
        QCOMPARE(rig.file.bytes(), before);
    }

    // The path is kept whole, however long: a shortened copy would name
    // another file.
    void longProfilePathIsKeptWhole()
    {
        QTemporaryDir dir;
        QString folder = dir.path();
        // Segments are appended until the folder passes 300 characters, so the UTF-8 path exceeds
        // 255 bytes.
        while (folder.size() < 300)
            folder += QStringLiteral("/a_rather_long_folder_name");
        QVERIFY(QDir().mkpath(folder));
        const QByteArray path = (folder + QStringLiteral("/velmarProFile.xml")).toUtf8();
        QVERIFY(path.size() > 255);
        xmlInterface store;
        store.CreateXmlFile(path.constData());
        store.AddProfileNode(path.constData(), "1", "Profile1", "", "");
        ColorWheelTool panel;
        panel.setProfileInfo(path.constData(), &store, 1);
        // The item is written through the panel at that path and read back by the store with the
        // same full path.
        panel.setLedSelMode(0, 2);
        panel.setLedType(2);
        colorInfoData d;
        QVERIFY(store.SelectLightItem(path.constData(), "1", 0, 2, &d));
        QCOMPARE(recordText(d), QStringLiteral("0 2 3 3 255 0 0 0 0 0 0 1 0 0"));
    }

    void profileIndexChoosesTheProfile()
    {
        Rig rig;
        rig.panel.setProfileInfo(rig.file.c(), &rig.store, 2);
        // The item goes to profile 2 only; effect 8 defaults to direction 4.
        rig.showEffect(0, 8);
        QCOMPARE(rig.stored(0, 8, "2"), QStringLiteral("0 8 3 3 255 0 0 0 0 0 4 1 0 0"));
        QCOMPARE(rig.stored(0, 8, "1"), QStringLiteral("none"));
    }

    void openOrCloseSignalIsNeverEmitted()
    {
        Rig rig;
        rig.showEffect(0, 2);
        // Even with switch state 1 and an OK click, no openOrClose line appears.
        rig.panel.setColorInfoData(recordFrom("0 2 3 3 255 0 0 0 0 0 0 1 1 0"));
        rig.button("pushButton_OK")->click();
        QVERIFY(!rig.log.join(',').contains("openOrClose"));
    }
};

KB_TEST_MAIN(TestColorWheelTool)
#include "tst_ColorWheelTool.moc"
