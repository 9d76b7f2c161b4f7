/*
 * Tests the ColorWheelTool form: that its frames, buttons, line edits and checkbox exist under
 * their object names, that the embedded colour widgets sit in their frames at fixed sizes, and
 * what state the panel starts in. Further slots check the layout width, the single row of
 * direction buttons and their pictures, that every resource picture named in a style sheet loads,
 * the English texts, and that retranslate takes the language of an installed translator. Each slot
 * builds its own panel, so no state passes from one test to the next.
 */
#include "support/TestMain.h"
#include "ui/colorTool/BasicColorArea.h"
#include "ui/colorTool/ColorBuildUpToolArea.h"
#include "ui/colorTool/ColorWheelTool.h"
#include "ui/colorTool/SVColorArea.h"
#include "ui/colorTool/SliderToolArea.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTranslator>

namespace {

// Looks the child up by both type and object name; findChild searches all descendants by default
// and gives null when nothing matches, which the callers turn into failures with QVERIFY.
template <typename T>
T* child(const QWidget& panel, const char* name)
{
    return panel.findChild<T*>(QLatin1String(name));
}

// The order is checked: directionButtonsInOneRow expects entry i of this list in column i of the
// grid.
QStringList directionButtonNames()
{
    return {"pushButton_Left", "pushButton_Right", "pushButton_Up", "pushButton_Down",
            "pushButton_Gather", "pushButton_Dispersion", "pushButton_CW", "pushButton_UnCW"};
}

// The picture paths a style sheet names.
QStringList picturesIn(const QString& styleSheet)
{
    QStringList paths;
    // Captures only paths that start with ":/", so only Qt resource paths are collected; for
    // example "image: url(:/a/b.png);" yields ":/a/b.png", while a url without ":/" is skipped.
    const QRegularExpression url(QStringLiteral("url\\((:/[^)]+)\\)"));
    // globalMatch walks every non-overlapping match, so a sheet naming several pictures yields
    // each of them in order; duplicates are kept here and removed by the caller.
    auto it = url.globalMatch(styleSheet);
    while (it.hasNext())
        paths << it.next().captured(1);
    return paths;
}

} // namespace

class TestColorWheelToolForm : public QObject
{
    Q_OBJECT
private slots:
    void formHoldsItsWidgets()
    {
        ColorWheelTool panel;
        QCOMPARE(panel.objectName(), QStringLiteral("ColorWheelTool"));
        // QVERIFY2 reports the name that failed, so a missing or retyped frame shows up by name.
        for (const char* name : {"frame_Color", "frame", "frame_4", "frame_2", "frame_colorBuildUp", "frame_6",
                                 "frame_8", "frame_9", "frame_5", "frame_7", "frame_SliderBrightness",
                                 "frame_SliderSpeed", "frame_Direction", "frame_3"})
            QVERIFY2(child<QFrame>(panel, name), name);
        QVERIFY(child<BasicColorArea>(panel, "widget_BasicColor"));
        QVERIFY(child<QCheckBox>(panel, "checkBox_FullColorMode"));
        for (const char* name : {"pushButton", "pushButton_beforeColor", "pushButton_afterColor", "pushButton_OK",
                                 "pushButton_Cancel"})
            QVERIFY2(child<QPushButton>(panel, name), name);

        // Ties each accessor's widget to the frame it must be placed in, not merely to the panel.
        QCOMPARE(panel.colorWheel()->parentWidget(), child<QFrame>(panel, "frame_Color"));
        QCOMPARE(panel.gradientEditor()->parentWidget(), child<QFrame>(panel, "frame_colorBuildUp"));
        QCOMPARE(panel.gradientEditor()->size(), QSize(185, 65));
        QCOMPARE(panel.brightnessSlider()->parentWidget(), child<QFrame>(panel, "frame_SliderBrightness"));
        QCOMPARE(panel.speedSlider()->parentWidget(), child<QFrame>(panel, "frame_SliderSpeed"));
        QCOMPARE(panel.brightnessSlider()->size(), QSize(165, 55));
        QCOMPARE(panel.speedSlider()->size(), QSize(165, 55));
    }

    // Panel state right after construction, before any user input.
    void initialState()
    {
        ColorWheelTool panel;
        // The panel is shown first because isVisible is false for any widget whose window is
        // hidden; only after show does the hidden-frame check mean the frame itself is hidden.
        panel.show();
        QVERIFY(!child<QFrame>(panel, "frame_colorBuildUp")->isVisible());
        // The gradient editor starts with six stops, and the first colour is yellow with alpha
        // 180.
        QCOMPARE(panel.gradientEditor()->positions().size(), 6);
        QCOMPARE(panel.gradientEditor()->colors().first(), QColor(255, 255, 0, 180));
        // The brightness slider reaches at most 4 and starts at 3; the speed slider also starts at
        // 3.
        QCOMPARE(panel.brightnessSlider()->slider()->maximum(), 4);
        QCOMPARE(panel.brightnessSlider()->value(), 3);
        QCOMPARE(panel.speedSlider()->value(), 3);
        QVERIFY(child<QPushButton>(panel, "pushButton_Left")->isChecked());
        QVERIFY(child<QPushButton>(panel, "pushButton_beforeColor")->isChecked());
        QVERIFY(!child<QPushButton>(panel, "pushButton_afterColor")->isChecked());
        for (const char* name : {"lineEdit_R", "lineEdit_G", "lineEdit_B"}) {
            QCOMPARE(child<QLineEdit>(panel, name)->maxLength(), 3);
            QVERIFY(!child<QLineEdit>(panel, name)->hasFocus());
        }
    }

    // The host is 640 wide and the panel is the only item of a horizontal layout, so the panel
    // must hold its width of 200 instead of stretching, while its height grows past 800 of the
    // 900.
    void widthStaysAt200()
    {
        QWidget host;
        auto* layout = new QHBoxLayout(&host);
        auto* panel = new ColorWheelTool(&host);
        layout->addWidget(panel);
        host.resize(640, 900);
        host.show();
        // Waiting for the window to be exposed lets the layout apply the host size before the
        // panel size is read.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(panel->width(), 200);
        QVERIFY(panel->height() > 800);
    }

    void directionButtonsInOneRow()
    {
        ColorWheelTool panel;
        auto* grid = panel.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
        QVERIFY(grid);
        // A single row means all eight buttons share row 0, in columns 0 to 7.
        QCOMPARE(grid->rowCount(), 1);
        const QStringList names = directionButtonNames();
        for (int column = 0; column < names.size(); ++column) {
            QLayoutItem* item = grid->itemAtPosition(0, column);
            QVERIFY(item && item->widget());
            QCOMPARE(item->widget()->objectName(), names.at(column));
            auto* button = qobject_cast<QPushButton*>(item->widget());
            QVERIFY(button->isCheckable());
            // Each button must be checkable and at most 18 by 18 pixels.
            QVERIFY(button->maximumSize().width() <= 18 && button->maximumSize().height() <= 18);
        }
    }

    // A checked direction button shows its Sel picture, an unchecked one its Def picture.
    void directionPicturesFollowCheckState()
    {
        ColorWheelTool panel;
        panel.show();
        // The panel must be exposed so that grab renders the style sheet pictures.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* left = child<QPushButton>(panel, "pushButton_Left");
        auto* right = child<QPushButton>(panel, "pushButton_Right");
        const QImage leftSel(QStringLiteral(":/images/deviceLed/LightLeftSel.png"));
        const QImage rightDef(QStringLiteral(":/images/deviceLed/LightRightDef.png"));
        QVERIFY(!leftSel.isNull() && !rightDef.isNull());
        QVERIFY(left->isChecked());
        // Counts pixels that are strongly red (red above 200, green below 100) and returns that
        // count.
        auto accentShare = [](const QImage& image) {
            int red = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    red += c.red() > 200 && c.green() < 100 ? 1 : 0;
                }
            return red;
        };
        // The checked Left button must show some such pixels, and the unchecked Right button none.
        QVERIFY(accentShare(left->grab().toImage()) > 0);
        QCOMPARE(accentShare(right->grab().toImage()), 0);
    }

    void everyPictureTheFormNamesLoads()
    {
        ColorWheelTool panel;
        QStringList pictures = picturesIn(panel.styleSheet());
        // findChildren is recursive, so the sheets of nested widgets are collected as well as the
        // panel's own.
        for (QWidget* widget : panel.findChildren<QWidget*>())
            pictures << picturesIn(widget->styleSheet());
        // The same picture can be named in several sheets; removing duplicates makes the count
        // below a count of distinct paths.
        pictures.removeDuplicates();
        QVERIFY(pictures.contains(QStringLiteral(":/images/deviceLed/fullColor.png")));
        QVERIFY(pictures.contains(QStringLiteral(":/images/deviceLed/LightUncwSel.png")));
        QVERIFY(pictures.contains(QStringLiteral(":/images/publicIco/checkBoxSel.png")));
        QVERIFY(pictures.contains(QStringLiteral(":/images/deviceLed/LightGatherDef.png")));
        // Exactly 22 distinct resource paths are expected, so adding or dropping a picture in any
        // sheet changes this number.
        QCOMPARE(pictures.size(), 22); // with the swatch and slider pictures
        for (const QString& path : pictures)
            QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }

    // Texts as built, with no translator installed.
    void texts()
    {
        ColorWheelTool panel;
        QCOMPARE(child<QLabel>(panel, "label_2")->text(), QStringLiteral("R"));
        QCOMPARE(child<QLabel>(panel, "label")->text(), QStringLiteral("G"));
        QCOMPARE(child<QLabel>(panel, "label_3")->text(), QStringLiteral("B"));
        QCOMPARE(child<QLabel>(panel, "label_4")->text(), QStringLiteral("Direction"));
        QCOMPARE(child<QPushButton>(panel, "pushButton")->toolTip(), QStringLiteral("Full color"));
        QCOMPARE(child<QPushButton>(panel, "pushButton_beforeColor")->toolTip(), QStringLiteral("Top Color"));
        QCOMPARE(child<QPushButton>(panel, "pushButton_afterColor")->toolTip(), QStringLiteral("Bottom Color"));
        QCOMPARE(child<QPushButton>(panel, "pushButton_OK")->text(), QStringLiteral("OK"));
        QCOMPARE(child<QPushButton>(panel, "pushButton_Cancel")->text(), QStringLiteral("Cancel"));
        QCOMPARE(panel.windowTitle(), QStringLiteral("ColorWheelTool"));
    }

    // Each row names a .qm file looked up under "translation" next to the test executable, with
    // the texts expected after retranslating.
    void retranslateTakesTheLoadedLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("topColour");
        QTest::newRow("simplified") << "Zh_SM" << QStringLiteral("确定") << QStringLiteral("方向")
                                    << QStringLiteral("上方颜色");
        QTest::newRow("traditional") << "Zh_TR" << QStringLiteral("確定") << QStringLiteral("方向")
                                     << QStringLiteral("上方顏色");
        QTest::newRow("english") << "English" << "OK" << "Direction" << "Top Color";
    }
    void retranslateTakesTheLoadedLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, ok);
        QFETCH(QString, direction);
        QFETCH(QString, topColour);
        ColorWheelTool panel;
        // The brightness slider is grabbed before translating, so its painted caption can be
        // compared afterwards.
        const QImage englishCaption = panel.brightnessSlider()->grab().toImage();
        QTranslator translator;
        QVERIFY(translator.load(QCoreApplication::applicationDirPath() + "/translation/" + language + ".qm"));
        // The translator is removed before the checks, so the texts must already have been set
        // into the widgets during retranslate.
        QCoreApplication::installTranslator(&translator);
        panel.retranslate();
        QCoreApplication::removeTranslator(&translator);
        // The slider captions are painted: a new language paints another caption.
        QCOMPARE(panel.brightnessSlider()->grab().toImage() == englishCaption, language == "English");
        QCOMPARE(child<QPushButton>(panel, "pushButton_OK")->text(), ok);
        QCOMPARE(child<QLabel>(panel, "label_4")->text(), direction);
        QCOMPARE(child<QPushButton>(panel, "pushButton_beforeColor")->toolTip(), topColour);
    }
};

// The .moc include below supplies the meta-object code for the Q_OBJECT class declared in this
// .cpp file.
KB_TEST_MAIN(TestColorWheelToolForm)
#include "tst_ColorWheelToolForm.moc"
