/*
 * Drives the device page's drawing widgets one at a time on an offscreen host and checks their
 * pixels. A data-driven table sets a key cell's mode flags and light colour, then samples its
 * centre and its top edge. Other slots check the ISO Enter outline and its input mask, the side
 * cell's fading bar, the rubber band's drawing and signal, and the gradient preview strip. Each
 * slot builds its own host on the stack, so every widget it parents is deleted at the end of that
 * slot. grabOf isolates a widget's own painting, and near absorbs the rounding that premultiplied
 * alpha introduces.
 */
#include "support/TestMain.h"

#include "mainwidget/devicePage/buildUpColorShowArea.h"
#include "mainwidget/devicePage/dragShowArea.h"
#include "mainwidget/devicePage/keyboardButCustom.h"
#include "mainwidget/devicePage/sideLightButtonCustom.h"

#include <QMouseEvent>

// Paint rules of the key cell by mode, the ISO Enter shape, the side cell's
// bar, the rubber band and the preview strip, checked on offscreen grabs.
class tst_keyboardButCustom : public QObject
{
    Q_OBJECT

private slots:
    void paintRules_data();
    void paintRules();
    void isoEnterShape();
    void sideCellBar();
    void rubberBand();
    void rubberBandIgnoresOtherButtons();
    void previewStrip();
};

namespace {

// Expected colours for the sampled pixels. kNone means nothing painted, so near checks only its
// alpha. The Fill entries are the marker hues at alpha 50; the solid ones are the frame colours at
// full alpha.
const QColor kNone(0, 0, 0, 0);
const QColor kRedFill(255, 49, 53, 50);
const QColor kRed(255, 49, 53, 255);
const QColor kOrangeFill(255, 128, 0, 50);
const QColor kOrange(255, 128, 0, 255);
// kDefaultLight is also passed in the key-assignment rows, where it must not show. kLit is a
// visible colour at the same alpha of 180.
const QColor kDefaultLight(0, 0, 0, 180);
const QColor kLit(20, 200, 90, 180);

// The widget's own painting on a transparent ground (no parent background).
QImage grabOf(QWidget* widget)
{
    // A transparent premultiplied target keeps any parent background out of the grab. Converting
    // to ARGB32 afterwards makes pixelColor return unpremultiplied components, which compare
    // directly with the expected QColor values.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Passing only DrawChildren leaves out DrawWindowBackground, so an auto-filled widget
    // background does not cover what the widget paints itself.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Alpha must always match within 3. A zero-alpha expectation skips the colour channels, because a
// fully transparent pixel carries no usable RGB. Example: against kRedFill (alpha 50), the pixel
// (250, 60, 45, 52) passes, since every channel lies within the low-alpha tolerance of 12.
bool near(const QColor& actual, const QColor& expected)
{
    if (qAbs(actual.alpha() - expected.alpha()) > 3)
        return false;
    if (expected.alpha() == 0)
        return true;
    // Low alphas lose colour precision in premultiplied form.
    const int tolerance = expected.alpha() < 128 ? 12 : 3;
    return qAbs(actual.red() - expected.red()) <= tolerance
           && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// Formats a colour for the QVERIFY2 failure messages below.
QString describe(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// A bare Enter event delivered synchronously is enough to put the cell into the hover state the
// table expects, without a real cursor on the offscreen platform.
void hover(QWidget* widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The global position is derived from the widget, so handlers that read either coordinate
    // agree. sendEvent returns only after the handler has run.
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// In each row, light is the colour given to setLightColor, fill is expected at the centre pixel
// and frame at the top edge. The rows fall into three modes: key assignment (selectable), the
// light page (neither selectable nor custom) and custom lighting.
void tst_keyboardButCustom::paintRules_data()
{
    QTest::addColumn<bool>("customMode");
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("bandMarked");
    QTest::addColumn<QColor>("light");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("frame");

    // Key assignment.
    QTest::newRow("resting key is invisible")
        << false << true << false << false << false << false << kDefaultLight << kNone << kNone;
    QTest::newRow("hovered") << false << true << false << false << true << false << kDefaultLight
                             << kRedFill << kRed;
    QTest::newRow("selected") << false << true << false << true << false << false << kDefaultLight
                              << kOrangeFill << kOrange;
    QTest::newRow("selected and hovered")
        << false << true << false << true << true << false << kDefaultLight << kRedFill << kRed;
    QTest::newRow("assigned") << false << true << true << false << false << false << kDefaultLight
                              << kRedFill << kRed;
    // Selection marker drawn over the assignment marker.
    QTest::newRow("assigned and selected") << false << true << true << true << false << false
                                           << kDefaultLight << QColor(255, 92, 24, 90) << kOrange;
    // Light pages: the light colour, whatever else is set.
    QTest::newRow("light page, initial colour")
        << false << false << false << false << false << false << kDefaultLight << kDefaultLight
        << kDefaultLight;
    // On the light page the changed, selected and hovered flags change nothing: both fill and
    // frame equal the light colour.
    QTest::newRow("light page, lit, selected, hovered, assigned")
        << false << false << true << true << true << false << kLit << kLit << kLit;
    // Custom lighting.
    QTest::newRow("custom, black") << true << false << false << false << false << false
                                   << QColor(0, 0, 0, 180) << kNone << kNone;
    // In custom mode with a black light nothing is filled. The band mark alone draws no frame,
    // while selection or hover does draw the red frame, as the next two rows show.
    QTest::newRow("custom, black, band mark only")
        << true << false << false << false << false << true << QColor(0, 0, 0, 180) << kNone << kNone;
    QTest::newRow("custom, black, selected")
        << true << false << false << true << false << false << QColor(0, 0, 0, 180) << kNone << kRed;
    QTest::newRow("custom, black, hovered")
        << true << false << false << false << true << false << QColor(0, 0, 0, 180) << kNone << kRed;
    QTest::newRow("custom, lit") << true << false << false << false << false << false << kLit << kLit
                                 << kLit;
    // With a visible custom light, the centre keeps the light colour, and any one of band mark,
    // selection or hover replaces the edge with the red frame.
    QTest::newRow("custom, lit, band-marked")
        << true << false << false << false << false << true << kLit << kLit << kRed;
    QTest::newRow("custom, lit, selected")
        << true << false << false << true << false << false << kLit << kLit << kRed;
    QTest::newRow("custom, lit, hovered")
        << true << false << false << false << true << false << kLit << kLit << kRed;
}

// The cell is given a host so that hover and rendering happen inside a parent. All flags are
// applied before the grab, then two pixels are sampled: (20, 15) is the centre of the 40×30 key
// and (20, 0) lies on its top row, where the frame is drawn.
void tst_keyboardButCustom::paintRules()
{
    QFETCH(bool, customMode);
    QFETCH(bool, selectable);
    QFETCH(bool, changed);
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(bool, bandMarked);
    QFETCH(QColor, light);
    QFETCH(QColor, fill);
    QFETCH(QColor, frame);

    QWidget host;
    host.resize(100, 100);
    auto* cell = new keyboardButCustom(&host);
    cell->setKeySize(40, 30);
    cell->move(10, 10);
    cell->setCustomLightMode(customMode);
    cell->setSelectable(selectable);
    cell->setKeyChanged(changed);
    cell->setSelected(selected, true);
    cell->setCustomSelected(bandMarked);
    cell->setLightColor(light);
    if (hovered)
        hover(cell);

    const QImage image = grabOf(cell);
    // The sample coordinates only mean centre and edge if setKeySize has fixed the widget at
    // exactly 40×30.
    QCOMPARE(image.size(), QSize(40, 30));
    const QColor centre = image.pixelColor(20, 15);
    const QColor edge = image.pixelColor(20, 0);
    QVERIFY2(near(centre, fill), qPrintable(QStringLiteral("fill ") + describe(centre)));
    QVERIFY2(near(edge, frame), qPrintable(QStringLiteral("frame ") + describe(edge)));
}

// A 42×50 Enter is set with notch values 9 and 23. The sampled points show the painted upper and
// lower parts, while (3, 42) near the lower left stays transparent.
void tst_keyboardButCustom::isoEnterShape()
{
    QWidget host;
    host.resize(100, 100);
    auto* cell = new keyboardButCustom(&host);
    cell->setKeySize(42, 50);
    cell->setIsoEnter(true);
    cell->setIsoNotch(9, 23);
    cell->setSelectable(false);
    cell->setLightColor(kLit);

    const QImage image = grabOf(cell);
    QVERIFY(near(image.pixelColor(21, 11), kLit));  // upper part
    QVERIFY(near(image.pixelColor(26, 40), kLit));  // lower part
    QCOMPARE(image.pixelColor(3, 42).alpha(), 0);   // cut-away corner

    // The cut-away corner takes no mouse events.
    const QRegion mask = cell->mask();
    // The mask must exist and leave out the corner, so clicks there do not reach the cell. Points
    // (3, 40) and (5, 27), both with x below 9 and y from 23 on, are outside the mask. Points (3,
    // 10) above that band and (30, 45) to the right of it are inside.
    QVERIFY(!mask.isEmpty());
    QVERIFY(mask.contains(QPoint(3, 10)));
    QVERIFY(mask.contains(QPoint(30, 45)));
    QVERIFY(!mask.contains(QPoint(3, 40)));
    QVERIFY(!mask.contains(QPoint(5, 27)));

    // The plain cell is declared after host, so it is destroyed first and removes itself from
    // host's children before host is destroyed. An empty mask means the whole rectangle takes
    // input.
    keyboardButCustom plain(&host);
    plain.setKeySize(42, 23);
    plain.setIsoEnter(false);
    QVERIFY(plain.mask().isEmpty());
}

// A 10×10 cell paints nothing. An elongated cell paints a bar along its long axis, whose alpha
// peaks mid-length and fades at both ends. At height 42, the middle (5, 21) is above 235, both
// ends are below 20, and y = 10 lies between 80 and 180.
void tst_keyboardButCustom::sideCellBar()
{
    QWidget host;
    host.resize(200, 200);
    const QColor colour(250, 20, 20, 255);

    auto* square = new sideLightButtonCustom(&host);
    square->setCellSize(10, 10);
    square->setLightColor(colour);
    const QImage squareImage = grabOf(square);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            QCOMPARE(squareImage.pixelColor(x, y).alpha(), 0);

    auto* vertical = new sideLightButtonCustom(&host);
    vertical->setCellSize(10, 42);
    vertical->setLightColor(colour);
    const QImage bar = grabOf(vertical);
    QVERIFY(bar.pixelColor(5, 21).alpha() > 235);
    // The expected colour reuses the sampled alpha, so only the hue is compared with the colour
    // that was set.
    QVERIFY(near(bar.pixelColor(5, 21), QColor(250, 20, 20, bar.pixelColor(5, 21).alpha())));
    QVERIFY(bar.pixelColor(5, 0).alpha() < 20);
    QVERIFY(bar.pixelColor(5, 41).alpha() < 20);
    QVERIFY(bar.pixelColor(5, 10).alpha() > 80 && bar.pixelColor(5, 10).alpha() < 180);

    // The same fade runs along x for an 80×10 cell: strong at x = 40, almost clear at x = 0.
    auto* horizontal = new sideLightButtonCustom(&host);
    horizontal->setCellSize(80, 10);
    horizontal->setLightColor(colour);
    const QImage row = grabOf(horizontal);
    QVERIFY(row.pixelColor(40, 5).alpha() > 235);
    QVERIFY(row.pixelColor(0, 5).alpha() < 20);
}

// A left press at (50, 40) only records the start, so nothing is drawn yet. The move to (-30, 400)
// lies outside the 200×100 area. The drawn rectangle runs from the start to the clamped corner, so
// (25, 70) is tinted and (120, 70), right of the start, stays clear.
void tst_keyboardButCustom::rubberBand()
{
    QWidget host;
    host.resize(300, 200);
    auto* area = new dragShowArea(&host);
    area->setGeometry(0, 0, 200, 100);
    QSignalSpy drags(area, &dragShowArea::sigDragArea);

    sendMouse(area, QEvent::MouseButtonPress, QPoint(50, 40), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(grabOf(area).pixelColor(60, 60).alpha(), 0); // no band before a move
    sendMouse(area, QEvent::MouseMove, QPoint(-30, 400), Qt::NoButton, Qt::LeftButton);
    // The band is drawn clamped to the area: from (50, 40) to (0, 100).
    const QImage band = grabOf(area);
    QVERIFY(near(band.pixelColor(25, 70), QColor(255, 49, 52, 100)));
    QCOMPARE(band.pixelColor(120, 70).alpha(), 0);

    // The release emits sigDragArea exactly once, and the next grab shows no band.
    sendMouse(area, QEvent::MouseButtonRelease, QPoint(-30, 400), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(drags.count(), 1);
    // The emitted end point is the raw release position.
    QCOMPARE(drags.at(0), (QList<QVariant>{50, 40, -30, 400}));
    QCOMPARE(grabOf(area).pixelColor(25, 70).alpha(), 0);
}

// A completed left drag leaves its start at (10, 10) and emits once. The right press does not
// reset that start, and its release emits nothing. The move with the right button held still draws
// a band from (10, 10) to (40, 40), which covers (25, 25).
void tst_keyboardButCustom::rubberBandIgnoresOtherButtons()
{
    QWidget host;
    host.resize(300, 200);
    auto* area = new dragShowArea(&host);
    area->setGeometry(0, 0, 200, 100);
    QSignalSpy drags(area, &dragShowArea::sigDragArea);

    sendMouse(area, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(area, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(drags.count(), 1);

    // A right press starts nothing; its moves still draw from the last left press.
    sendMouse(area, QEvent::MouseButtonPress, QPoint(150, 80), Qt::RightButton, Qt::RightButton);
    sendMouse(area, QEvent::MouseMove, QPoint(40, 40), Qt::NoButton, Qt::RightButton);
    QVERIFY(near(grabOf(area).pixelColor(25, 25), QColor(255, 49, 52, 100)));
    sendMouse(area, QEvent::MouseButtonRelease, QPoint(40, 40), Qt::RightButton, Qt::NoButton);
    QCOMPARE(drags.count(), 1);
}

// With no stops set the strip is transparent. setColorBuildUp takes positions and colours as
// parallel lists; with stops 0 and 1, the first and last columns show red and blue. In the last
// call, three positions against one colour leave a single stop, so the whole width is green.
void tst_keyboardButCustom::previewStrip()
{
    QWidget host;
    host.resize(300, 100);
    auto* strip = new buildUpColorShowArea(&host);
    strip->setGeometry(0, 0, 200, 20);
    QCOMPARE(grabOf(strip).pixelColor(100, 10).alpha(), 0);

    strip->setColorBuildUp({0.0, 1.0}, {Qt::red, Qt::blue});
    QImage image = grabOf(strip);
    QVERIFY(near(image.pixelColor(0, 10), Qt::red));
    QVERIFY(near(image.pixelColor(199, 10), Qt::blue));

    // Lists of unequal length are read as far as the shorter goes.
    strip->setColorBuildUp({0.0, 1.0}, {Qt::red, Qt::blue, Qt::green, Qt::yellow});
    image = grabOf(strip);
    QVERIFY(near(image.pixelColor(199, 10), Qt::blue));
    strip->setColorBuildUp({0.0, 0.5, 1.0}, {Qt::green});
    image = grabOf(strip);
    QVERIFY(near(image.pixelColor(0, 10), Qt::green));
    QVERIFY(near(image.pixelColor(199, 10), Qt::green));
}

// The generated .moc is included at the end because the Q_OBJECT test class is declared in this
// .cpp file.
KB_TEST_MAIN(tst_keyboardButCustom)
#include "tst_keyboardButCustom.moc"
