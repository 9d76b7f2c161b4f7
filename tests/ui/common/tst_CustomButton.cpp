/*
 * Checks how CustomButton paints its icon, background and caption by rendering buttons off-screen
 * and sampling pixels. initTestCase writes solid-colour 32x32 PNGs into a temporary directory and
 * makes it the current directory. Each test then gives a button an icon path, toggles selection or
 * sends synthetic hover events, and compares pixels with the expected colours within a small
 * tolerance. The data rows expect a selected button to swap a path such as iconDef.png for its Sel
 * twin, and to leave other paths alone.
 */
#include "ui/common/CustomButton.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// Each file gets its own solid colour, so a sampled pixel tells which picture was drawn.
const QColor kDefColour(0, 200, 0);
const QColor kSelColour(0, 0, 220);
const QColor kPlainColour(200, 0, 200);
const QColor kShortColour(240, 140, 0);
const QColor kShortSelColour(0, 140, 140);

// A point inside both icon rectangles (15x15 and 16x16 at (15, 11)), one that
// only the selected 16x16 icon covers, and one on the bare background.
const QPoint kIconPoint(22, 18);
// (15, 11) plus 15 reaches x 29 and y 25, while plus 16 reaches x 30 and y 26. So (30, 26) is
// covered only at the selected size, and (22, 18) at both sizes.
const QPoint kSelectedOnlyPoint(30, 26);
// Left of and above the icon, so only the background shows here.
const QPoint kBackgroundPoint(5, 5);

bool writeSolid(const QString& path, const QColor& colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

bool near(QRgb pixel, const QColor& colour)
{
    // Allows 3 per channel for rounding when the picture is drawn.
    return qAbs(qRed(pixel) - colour.red()) <= 3 && qAbs(qGreen(pixel) - colour.green()) <= 3
        && qAbs(qBlue(pixel) - colour.blue()) <= 3;
}

int countMatching(const QImage& image, const QRect& area, bool (*test)(QRgb))
{
    int n = 0;
    // Both bounds are inclusive, since QRect::bottom() and right() are the last row and column.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// isReddish matches the caption's red-tinted selected colour and isLightGrey its grey unselected
// colour; neither pins an exact shade.
bool isReddish(QRgb p) { return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110; }
bool isLightGrey(QRgb p) { return qRed(p) > 120 && qAbs(qRed(p) - qGreen(p)) < 8 && qAbs(qRed(p) - qBlue(p)) < 8; }

} // namespace

class TestCustomButton : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/kbbutton-XXXXXX")};
    QString m_oldCurrent;

    QString iconPath(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

    static QImage face(CustomButton& button)
    {
        // grab renders the button without showing it, and RGB32 drops alpha so pixels compare by
        // colour alone.
        return button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static void hover(CustomButton& button, bool inside)
    {
        // Sends Enter or Leave straight to the button, so no real pointer movement is needed.
        QEvent event(inside ? QEvent::Enter : QEvent::Leave);
        QApplication::sendEvent(&button, &event);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The "Sel" twin is found from the first "." of the whole path.
        QVERIFY2(!m_dir.path().contains(QLatin1Char('.')), qPrintable(m_dir.path()));
        QVERIFY(writeSolid(iconPath("iconDef.png"), kDefColour));
        QVERIFY(writeSolid(iconPath("iconSel.png"), kSelColour));
        QVERIFY(writeSolid(iconPath("plainicon"), kPlainColour));
        // ab.png is used by a relative path, so it is found through the current directory set
        // below. Sel.png exists so that a selected ab.png that picked a twin would show
        // kShortSelColour instead of kShortColour.
        QVERIFY(writeSolid(iconPath("ab.png"), kShortColour));
        QVERIFY(writeSolid(iconPath("Sel.png"), kShortSelColour));
        m_oldCurrent = QDir::currentPath();
        // The previous current directory is restored in cleanupTestCase.
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldCurrent); }

    void setup()
    {
        CustomButton button;
        // The button must never take keyboard focus.
        QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    }

    void iconByState_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("iconColour");
        const QString def = iconPath("iconDef.png");
        QTest::newRow("normal uses the path") << def << false << kDefColour;
        QTest::newRow("selected uses the Sel twin") << def << true << kSelColour;
        // With no dot in the path there is no twin to build, so the same picture shows.
        QTest::newRow("no dot: selected unchanged") << iconPath("plainicon") << true << kPlainColour;
        QTest::newRow("dot too near the start: unchanged") << QStringLiteral("ab.png") << true
                                                          << kShortColour;
        // With no picture at the path, the icon pixel shows the normal background, grey 35. The
        // next row shows the selected background, grey 25.
        QTest::newRow("missing picture: background only") << iconPath("missingDef.png") << false
                                                           << QColor(35, 35, 35);
        QTest::newRow("missing twin: background only") << iconPath("plainDef.png") << true
                                                       << QColor(25, 25, 25);
    }
    void iconByState()
    {
        QFETCH(QString, path);
        QFETCH(bool, selected);
        QFETCH(QColor, iconColour);
        CustomButton button;
        button.resize(200, 35);
        button.setIconAndText(path, QString());
        button.setSelected(selected);
        const QImage image = face(button);
        QVERIFY2(near(image.pixel(kIconPoint), iconColour),
                 qPrintable(QColor(image.pixel(kIconPoint)).name()));
    }

    void selectedIconIsOnePixelLarger()
    {
        CustomButton button;
        button.resize(200, 35);
        button.setIconAndText(iconPath("iconDef.png"), QString());
        // Unselected, the 15x15 icon stops at x 29, so this point shows background.
        QVERIFY(near(face(button).pixel(kSelectedOnlyPoint), QColor(35, 35, 35)));
        button.setSelected(true);
        QVERIFY(near(face(button).pixel(kSelectedOnlyPoint), kSelColour));
    }

    void deselectingShowsDefIconAgain()
    {
        CustomButton first;
        CustomButton second;
        for (CustomButton* b : {&first, &second}) {
            b->resize(200, 35);
            b->setIconAndText(iconPath("iconDef.png"), QString());
        }
        first.setSelected(true);
        QVERIFY(near(face(first).pixel(kIconPoint), kSelColour));
        first.setSelected(false);
        // Selecting second must not alter first, since each button keeps its own state.
        second.setSelected(true);
        QVERIFY(near(face(first).pixel(kIconPoint), kDefColour));
        QVERIFY(near(face(second).pixel(kIconPoint), kSelColour));
    }

    void threeBackgrounds()
    {
        CustomButton button;
        button.resize(200, 35);
        const QColor normal(35, 35, 35);
        const QColor hovered(40, 40, 40);
        const QColor selected(25, 25, 25);

        // The expected backgrounds are grey 35 normal, 40 hovered and 25 selected.
        QVERIFY(near(face(button).pixel(kBackgroundPoint), normal));
        hover(button, true);
        QVERIFY(near(face(button).pixel(kBackgroundPoint), hovered));
        hover(button, false);
        QVERIFY(near(face(button).pixel(kBackgroundPoint), normal));

        button.setSelected(true);
        QVERIFY(near(face(button).pixel(kBackgroundPoint), selected));
        // While selected, the pointer changes nothing.
        hover(button, true);
        QVERIFY(near(face(button).pixel(kBackgroundPoint), selected));

        // Deselected under the pointer: normal until the pointer leaves and
        // enters again.
        button.setSelected(false);
        QVERIFY(near(face(button).pixel(kBackgroundPoint), normal));
        hover(button, false);
        hover(button, true);
        QVERIFY(near(face(button).pixel(kBackgroundPoint), hovered));
    }

    void captionColourFollowsSelection()
    {
        CustomButton button;
        button.resize(200, 35);
        // A missing picture leaves only background and caption to draw, so no icon colour can
        // match in the sampled area.
        button.setIconAndText(iconPath("missingDef.png"), QStringLiteral("Remap key"));
        const QRect captionArea(48, 10, 130, 25);

        const QImage normal = face(button);
        // More than 10 matches shows the caption was drawn; the exact count depends on the font.
        QVERIFY(countMatching(normal, captionArea, isLightGrey) > 10);
        QCOMPARE(countMatching(normal, captionArea, isReddish), 0);

        button.setSelected(true);
        const QImage selected = face(button);
        QVERIFY(countMatching(selected, captionArea, isReddish) > 10);

        // Nothing is drawn left of the caption's rectangle but the icon.
        QCOMPARE(countMatching(selected, QRect(32, 0, 15, 35), isReddish), 0);
    }
};

KB_TEST_MAIN(TestCustomButton)
#include "tst_CustomButton.moc"
