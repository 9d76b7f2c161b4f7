// Mouse events go through the window, as real ones do: a press grabs the mouse
// for the handle, and the moves it ignores reach the editor.
#define QTEST_QPA_MOUSE_HANDLING
#include "support/TestMain.h"
#include "ui/colorTool/ColorBuildUpSlider.h"
#include "ui/colorTool/ColorBuildUpToolArea.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

// Six stops share the handle colour (204, 0, 0) and differ in stop colour, each with alpha 180;
// tests compare the area's reported colours against this list in this order.
QList<ColorBuildUpInfo> panelStops()
{
    const QColor handle(204, 0, 0, 255);
    QList<ColorBuildUpInfo> stops;
    for (QColor colour : {QColor(255, 255, 0), QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                          QColor(255, 0, 255), QColor(0, 255, 255)}) {
        colour.setAlpha(180);
        stops.append({handle, colour});
    }
    return stops;
}

// Positions are compared exactly: the receivers store them as they come.
bool samePositions(const QList<double>& actual, const QList<double>& expected)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i)
        if (actual.at(i) != expected.at(i))
            return false;
    return true;
}

// Prints 17 significant digits so that a failed exact comparison shows the differing last digit,
// for example 0.6000000000000001 against 0.6.
QString describe(const QList<double>& positions)
{
    QStringList parts;
    for (double p : positions)
        parts << QString::number(p, 'g', 17);
    return parts.join(", ");
}

// The stop colours are translucent, so the bar shows them over the window
// ground; what identifies a stop is its one strong channel.
bool dominatedBy(const QColor& c, int channel)
{
    // A channel passes only if it beats each other channel by at least 100: (200, 60, 50) counts
    // as red since 200 is at least 160 and 150, while (200, 150, 0) does not.
    const int values[] = {c.red(), c.green(), c.blue()};
    for (int i = 0; i < 3; ++i)
        if (i != channel && values[channel] < values[i] + 100)
            return false;
    return true;
}
enum { Red, Green, Blue };

// Stop i of six sits at i/5; the fourth entry is the exact double the area reports rather than the
// literal 0.6, which matters because samePositions compares exactly.
const QList<double> evenSix = {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1};

} // namespace

class TestColorBuildUpToolArea : public QObject
{
    Q_OBJECT

    // The panel's editor: 185×65 with its six stops, inside a larger window so
    // that the mouse can also leave the editor.
    struct Editor
    {
        // Declared first so that it exists before area takes it as parent; the window also owns
        // and deletes the area, so area stays a plain pointer.
        QWidget window;
        ColorBuildUpToolArea* area = new ColorBuildUpToolArea(&window);
        // Connected before the constructor body calls setColorBuildUpInfo, so that first emission
        // is recorded and every test starts from a count of 1.
        QSignalSpy updates{area, &ColorBuildUpToolArea::sigUpdataColorBuildUp};
        Editor()
        {
            window.resize(300, 120);
            area->move(40, 20);
            area->setFixedSize(185, 65);
            area->setColorBuildUpInfo(panelStops(), 6);
            window.show();
        }
        // Both read the newest emission, so they need at least one, which the constructor
        // provides; argument 0 carries the positions and argument 1 the colours.
        QList<double> lastPositions() const { return updates.last().at(0).value<QList<double>>(); }
        QList<QColor> lastColours() const { return updates.last().at(1).value<QList<QColor>>(); }
    };

private slots:
    void sixStopsAreSpacedEvenly()
    {
        Editor editor;
        QCOMPARE(editor.updates.count(), 1);
        QVERIFY2(samePositions(editor.lastPositions(), evenSix), qPrintable(describe(editor.lastPositions())));
        QList<QColor> expectedColours;
        for (const ColorBuildUpInfo& stop : panelStops())
            expectedColours << stop.stopColor;
        QCOMPARE(editor.lastColours(), expectedColours);

        // Handles step 34 pixels from x 0 to x 170 for positions 0 to 1, all at y 12 with size
        // 10×20.
        const QList<int> handleX = {0, 34, 68, 102, 136, 170};
        for (int i = 0; i < handleX.size(); ++i) {
            ColorBuildUpSlider* handle = editor.area->handle(i);
            QVERIFY(handle);
            QCOMPARE(handle->getIndex(), i);
            QCOMPARE(handle->geometry(), QRect(handleX.at(i), 12, 10, 20));
            QCOMPARE(handle->getStopColor(), expectedColours.at(i));
        }
        // An index past the last stop yields null rather than a handle.
        QVERIFY(!editor.area->handle(6));
    }

    void dragMovesTheStopWithinTheOpenRange_data()
    {
        QTest::addColumn<int>("stop");
        QTest::addColumn<int>("targetX");
        QTest::addColumn<bool>("moves");
        // A row moves the stop when targetX is 1 to 172 inclusive; 0, 173 and anything outside the
        // area leave it, so both ends of the range are open.
        QTest::newRow("stop 2 to 150") << 2 << 150 << true;
        QTest::newRow("last stop to 1") << 5 << 1 << true;
        QTest::newRow("first stop to 172") << 0 << 172 << true;
        QTest::newRow("to 0") << 1 << 0 << false;
        QTest::newRow("to 173") << 1 << 173 << false;
        QTest::newRow("to 185") << 1 << 185 << false;
        QTest::newRow("past the right end") << 1 << 200 << false;
        QTest::newRow("past the left end") << 4 << -20 << false;
    }
    void dragMovesTheStopWithinTheOpenRange()
    {
        QFETCH(int, stop);
        QFETCH(int, targetX);
        QFETCH(bool, moves);
        Editor editor;
        QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
        ColorBuildUpSlider* handle = editor.area->handle(stop);
        const QRect before = handle->geometry();
        const QList<QColor> colours = editor.lastColours();

        // The press lands inside the handle at (5, 5) and grabs the mouse; move and release go to
        // the area in its own coordinates, and the handle's new x equals targetX without the press
        // offset.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(editor.area, QPoint(targetX, 30));
        QTest::mouseRelease(editor.area, Qt::LeftButton, {}, QPoint(targetX, 30));

        QList<double> expected = evenSix;
        if (moves) {
            // The new position is targetX / 173, so 150 gives 0.8670520231213873; only the dragged
            // stop changes, and the move adds exactly one emission to the constructor's one.
            expected[stop] = double(targetX) / 173;
            QCOMPARE(editor.updates.count(), 2);
            QCOMPARE(handle->geometry(), QRect(targetX, 12, 10, 20));
        } else {
            // A refused target emits nothing, not even a repeat of the old positions.
            QCOMPARE(editor.updates.count(), 1);
            QCOMPARE(handle->geometry(), before);
        }
        QVERIFY2(samePositions(editor.lastPositions(), expected), qPrintable(describe(editor.lastPositions())));
        // Dragging never touches colours: each stop keeps its colour by index.
        QCOMPARE(editor.lastColours(), colours);
    }

    void stopsMayPassEachOther()
    {
        Editor editor;
        QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
        QTest::mousePress(editor.area->handle(2), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(editor.area, QPoint(100, 30));
        QTest::mouseMove(editor.area, QPoint(150, 30));
        QTest::mouseRelease(editor.area, Qt::LeftButton, {}, QPoint(150, 30));
        // Each move emits once and the release adds nothing, so two moves plus the constructor's
        // emission give 3.
        QCOMPARE(editor.updates.count(), 3);
        // Positions stay listed by stop index, so stop 2 now carries a larger value than stop 3.
        const QList<double> expected = {0, 0.2, 0.8670520231213873, 0.6000000000000001, 0.8, 1};
        QVERIFY2(samePositions(editor.lastPositions(), expected), qPrintable(describe(editor.lastPositions())));

        // The bar orders the stops by position: green now lies right of blue.
        const QImage bar = editor.area->grab().toImage();
        // Row 50 lies below the handles, which span rows 12 to 31; position times the width 185
        // gives the column, so 0.6 gives 111 and 0.867… gives 160 after rounding 160.4.
        const QColor nearBlue = bar.pixelColor(qRound(0.6 * 185), 50);
        const QColor nearGreen = bar.pixelColor(qRound(0.8670520231213873 * 185), 50);
        QVERIFY2(dominatedBy(nearBlue, Blue), qPrintable(nearBlue.name()));
        QVERIFY2(dominatedBy(nearGreen, Green), qPrintable(nearGreen.name()));
        // Column 37 is 0.2 × 185, where stop 1, the red one, sits.
        const QColor stop1 = bar.pixelColor(37, 50);
        QVERIFY2(dominatedBy(stop1, Red), qPrintable(stop1.name()));
    }

    void otherButtonsDragNothing_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    // Only the left button starts a drag; a right or middle press, move and release leave the
    // handle where it was and the count at 1.
    void otherButtonsDragNothing()
    {
        QFETCH(int, button);
        Editor editor;
        QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
        ColorBuildUpSlider* handle = editor.area->handle(3);
        const QRect before = handle->geometry();
        QTest::mousePress(handle, Qt::MouseButton(button), {}, QPoint(5, 5));
        QTest::mouseMove(editor.area, QPoint(30, 30));
        QTest::mouseRelease(editor.area, Qt::MouseButton(button), {}, QPoint(30, 30));
        QCOMPARE(editor.updates.count(), 1);
        QCOMPARE(handle->geometry(), before);
    }

    void movesAfterTheReleaseMoveNothing()
    {
        Editor editor;
        QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
        ColorBuildUpSlider* handle = editor.area->handle(1);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(editor.area, QPoint(60, 30));
        QTest::mouseRelease(editor.area, Qt::LeftButton, {}, QPoint(60, 30));
        QCOMPARE(editor.updates.count(), 2);
        // Tracking lets a move without a button reach the area; the handle staying at 60 with no
        // new emission shows the drag ended at the release.
        editor.area->setMouseTracking(true);
        QTest::mouseMove(editor.area, QPoint(90, 30));
        QCOMPARE(editor.updates.count(), 2);
        QCOMPARE(handle->x(), 60);
    }

    void refusesStopsThatDoNotMakeAGradient_data()
    {
        QTest::addColumn<int>("stops");
        QTest::addColumn<int>("count");
        // Each row has either fewer than two stops or a count that differs from the list size, and
        // every one is refused entirely.
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one stop") << 1 << 1;
        QTest::newRow("count larger") << 6 << 7;
        QTest::newRow("count smaller") << 6 << 5;
        QTest::newRow("count zero") << 6 << 0;
    }
    void refusesStopsThatDoNotMakeAGradient()
    {
        QFETCH(int, stops);
        QFETCH(int, count);
        ColorBuildUpToolArea area;
        area.setFixedSize(185, 65);
        QSignalSpy updates(&area, &ColorBuildUpToolArea::sigUpdataColorBuildUp);
        area.setColorBuildUpInfo(panelStops().mid(0, stops), count);
        // A refused call emits nothing, creates no handle and leaves positions empty.
        QCOMPARE(updates.count(), 0);
        QVERIFY(area.findChildren<ColorBuildUpSlider*>().isEmpty());
        QVERIFY(area.positions().isEmpty());
        area.grab(); // painting without stops is harmless
    }

    void secondCallReplacesTheHandles()
    {
        Editor editor;
        QPointer<ColorBuildUpSlider> oldHandle(editor.area->handle(0));
        QList<ColorBuildUpInfo> three = panelStops().mid(0, 3);
        editor.area->setColorBuildUpInfo(three, 3);
        // Lets a deletion posted to the event loop run before the old handle is checked.
        QCoreApplication::processEvents();
        QVERIFY(oldHandle.isNull());
        QCOMPARE(editor.area->findChildren<ColorBuildUpSlider*>().size(), 3);
        QCOMPARE(editor.updates.count(), 2);
        // Three stops are spaced at 0, 0.5 and 1; the last handle then sits at x 172, not at 170
        // as with six stops.
        QVERIFY(samePositions(editor.lastPositions(), {0, 0.5, 1}));
        QCOMPARE(editor.lastColours().size(), 3);
        QCOMPARE(editor.area->handle(2)->geometry(), QRect(172, 12, 10, 20));
    }

    void handlePaintsItsColours()
    {
        ColorBuildUpSlider handle(0);
        // The first colour is drawn in the lower part, checked at row 13, and the second in the
        // upper part, checked at row 5.
        handle.setColors(QColor(204, 0, 0), QColor(0, 0, 255));
        const QImage image = handle.grab().toImage();
        QCOMPARE(image.size(), QSize(10, 20));
        QCOMPARE(image.pixelColor(5, 5), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(5, 13), QColor(204, 0, 0));
    }

    void wheelChangesNothing()
    {
        Editor editor;
        QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
        // One notch (120) upward at an area point; the area accepts the event but emits no update.
        QWheelEvent wheel(QPointF(50, 30), editor.area->mapToGlobal(QPoint(50, 30)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(editor.area, &wheel);
        QVERIFY(wheel.isAccepted());
        QCOMPARE(editor.updates.count(), 1);
    }
};

KB_TEST_MAIN(TestColorBuildUpToolArea)
#include "tst_ColorBuildUpToolArea.moc"
