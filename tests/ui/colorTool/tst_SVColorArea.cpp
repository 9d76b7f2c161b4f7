// Mouse events go through the window, as real ones do (implicit grab, propagation).
#define QTEST_QPA_MOUSE_HANDLING
#include "support/FakeScreenPixelSource.h"
#include "support/TestMain.h"
#include "ui/colorTool/SVColorArea.h"

#include <QSignalSpy>

namespace {
// One line per signal of the wheel, in the order they came.
class SignalLog : public QObject
{
public:
    // Recording every signal as one line lets a test compare both the order and the arguments in a
    // single list; the connections use this log as context, so they end when it is destroyed.
    explicit SignalLog(SVColorArea& area)
    {
        // The bool argument goes through the integer arg overload, so the lines read "press 1" and
        // "press 0".
        connect(&area, &SVColorArea::sigMouseIsPress, this, [this](bool p) { lines << QString("press %1").arg(p); });
        connect(&area, &SVColorArea::svChangedSignal, this,
                [this](int h, int s, int v) { lines << QString("sv %1 %2 %3").arg(h).arg(s).arg(v); });
        connect(&area, &SVColorArea::sigGetRGB, this,
                [this](int r, int g, int b) { lines << QString("rgb %1 %2 %3").arg(r).arg(g).arg(b); });
        connect(&area, &SVColorArea::sigGetHexRGB, this, [this](const QString& t) { lines << "hex " + t; });
        connect(&area, &SVColorArea::sigMoveingStatus, this,
                [this](int v, int d) { lines << QString("ring %1 %2").arg(v).arg(d); });
    }
    QStringList lines;
};

// Gives the largest per-channel difference; for example (255,49,53) against (252,50,53) gives 3.
int colourDistance(const QColor& a, const QColor& b)
{
    return qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())));
}
} // namespace

class TestSVColorArea : public QObject
{
    Q_OBJECT

    struct Wheel
    {
        // Declared before area, so the fake source is constructed first and destroyed after the
        // area that holds a pointer to it.
        kbtest::FakeScreenPixelSource screen;
        SVColorArea area;
        Wheel()
        {
            // The fake source stands in for screen reads, so every pick gives (255,49,53) and the
            // number of reads can be counted.
            area.setScreenPixelSource(&screen);
            screen.setColour(QColor(255, 49, 53));
            area.show();
        }
    };

private slots:
    // Distances from the centre (80,80): (122,122) is 59.4, (122,123) is 60.1, (139,90) is 59.8
    // and (116,128) is exactly 60, so points below 60 count as the disc and 60 itself does not;
    // (19,80) lies 61 to the left.
    void pressRegions_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("onDisc");
        QTest::newRow("distance 59.4") << QPoint(122, 122) << true;
        QTest::newRow("distance 60.1") << QPoint(122, 123) << false;
        QTest::newRow("distance 59.8, truncated") << QPoint(139, 90) << true;
        QTest::newRow("distance 60 exactly") << QPoint(80 + 36, 80 + 48) << false;
        QTest::newRow("centre") << QPoint(80, 80) << true;
        QTest::newRow("left of disc") << QPoint(19, 80) << false;
    }
    void pressRegions()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, onDisc);
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        QSignalSpy sv(&wheel.area, &SVColorArea::svChangedSignal);
        QSignalSpy rgb(&wheel.area, &SVColorArea::sigGetRGB);
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, point);
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, point);
        // A disc press emits one svChangedSignal and one sigGetRGB and reads the screen exactly
        // once; any other press does none of these.
        QCOMPARE(sv.count(), onDisc ? 1 : 0);
        QCOMPARE(rgb.count(), onDisc ? 1 : 0);
        QCOMPARE(wheel.screen.reads(), onDisc ? 1 : 0);
    }

    // The value rises from the top going left, down, right and back up: left 25, below 50, right
    // 75, above 100, with degrees equal to minus 3.6 times the value, for example 50 gives -180.
    // Right and middle buttons give the same values as the left one.
    void ringValuesAtCompassPoints_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("degrees");
        QTest::newRow("below") << QPoint(79, 150) << int(Qt::LeftButton) << 50 << -180;
        QTest::newRow("right") << QPoint(150, 79) << int(Qt::LeftButton) << 75 << -270;
        QTest::newRow("left") << QPoint(5, 79) << int(Qt::LeftButton) << 25 << -90;
        QTest::newRow("above") << QPoint(79, 5) << int(Qt::LeftButton) << 100 << -360;
        QTest::newRow("below, right button") << QPoint(79, 150) << int(Qt::RightButton) << 50 << -180;
        QTest::newRow("left, middle button") << QPoint(5, 79) << int(Qt::MiddleButton) << 25 << -90;
    }
    void ringValuesAtCompassPoints()
    {
        QFETCH(QPoint, point);
        QFETCH(int, button);
        QFETCH(int, value);
        QFETCH(int, degrees);
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        QSignalSpy ring(&wheel.area, &SVColorArea::sigMoveingStatus);
        QSignalSpy pressed(&wheel.area, &SVColorArea::sigMouseIsPress);
        QTest::mousePress(&wheel.area, Qt::MouseButton(button), {}, point);
        // The ring signal comes during the press itself, before any release.
        QCOMPARE(ring.count(), 1);
        QCOMPARE(ring.at(0).at(0).toInt(), value);
        QCOMPARE(ring.at(0).at(1).toInt(), degrees);
        QTest::mouseRelease(&wheel.area, Qt::MouseButton(button), {}, point);
        // A ring press still reports pressed true and then false on release, without reading the
        // screen.
        QCOMPARE(pressed.count(), 2);
        QCOMPARE(pressed.at(0).at(0).toBool(), true);
        QCOMPARE(pressed.at(1).at(0).toBool(), false);
        QCOMPARE(wheel.screen.reads(), 0);
    }

    // (100,60) lies about 28 from the centre, inside the disc. The expected order is press, sv,
    // rgb, hex, the ring pointer reset to (0,0), then release; #FF3135 is 255, 49, 53 written in
    // hexadecimal.
    void discPressReportsPickedColourInOrder()
    {
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        SignalLog log(wheel.area);
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, QPoint(100, 60));
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, QPoint(100, 60));
        QCOMPARE(log.lines,
                 QStringList({"press 1", "sv 0 100 195", "rgb 255 49 53", "hex #FF3135", "ring 0 0", "press 0"}));
    }

    // print2 is called directly on a panel that was never exposed; each channel becomes two
    // upper-case hex digits, so 0, 10, 171 give #000AAB.
    void hexTextIsPaddedUpperCase()
    {
        Wheel wheel;
        wheel.screen.setColour(QColor(0, 10, 171));
        QSignalSpy hex(&wheel.area, &SVColorArea::sigGetHexRGB);
        wheel.area.print2();
        QCOMPARE(hex.count(), 1);
        QCOMPARE(hex.at(0).at(0).toString(), QStringLiteral("#000AAB"));
    }

    // A ring press below sets the rotation to 50; a later press on the disc centre puts it back to
    // 0 and emits (0,0) once, during the press.
    void discPressPutsPointerBackToTop()
    {
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, QPoint(79, 150));
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, QPoint(79, 150));
        QCOMPARE(wheel.area.getValueRotate(), 50.0);
        QSignalSpy ring(&wheel.area, &SVColorArea::sigMoveingStatus);
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, QPoint(80, 80));
        QCOMPARE(wheel.area.getValueRotate(), 0.0);
        QCOMPARE(ring.count(), 1);
        QCOMPARE(ring.at(0), QVariantList({0, 0}));
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, QPoint(80, 80));
    }

    // Once a drag has begun on the ring, moves keep driving the ring even inside the disc:
    // (100,79) gives the same (75,-270) as the right compass point. Three signals come, one for
    // the press and one for each move, and the screen is never read.
    void dragBegunOnRingMovesPointerAcrossTheDisc()
    {
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        QSignalSpy ring(&wheel.area, &SVColorArea::sigMoveingStatus);
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, QPoint(79, 150));
        QTest::mouseMove(&wheel.area, QPoint(100, 79)); // inside the disc, right of centre
        QTest::mouseMove(&wheel.area, QPoint(5, 79));
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, QPoint(5, 79));
        QCOMPARE(ring.count(), 3);
        QCOMPARE(ring.at(1), QVariantList({75, -270}));
        QCOMPARE(ring.at(2), QVariantList({25, -90}));
        QCOMPARE(wheel.screen.reads(), 0);
    }

    // The spies are created after the press, so only signals from the moves are counted; a drag
    // begun on the disc moves neither the ring nor the picked colour.
    void dragBegunOnDiscMovesNothing()
    {
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, QPoint(100, 60));
        QSignalSpy ring(&wheel.area, &SVColorArea::sigMoveingStatus);
        QSignalSpy rgb(&wheel.area, &SVColorArea::sigGetRGB);
        QTest::mouseMove(&wheel.area, QPoint(79, 150));
        QTest::mouseMove(&wheel.area, QPoint(150, 79));
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, QPoint(150, 79));
        QCOMPARE(ring.count(), 0);
        QCOMPARE(rgb.count(), 0);
        QCOMPARE(wheel.area.getValueRotate(), 0.0);
    }

    // Repainting, hiding, showing and grabbing must emit no ring signal; only resetPointerCircle
    // reports, once, with (0,0).
    void repaintAloneReportsNothing()
    {
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, QPoint(79, 150));
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, QPoint(79, 150));
        QSignalSpy ring(&wheel.area, &SVColorArea::sigMoveingStatus);
        wheel.area.repaint();
        wheel.area.hide();
        wheel.area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        wheel.area.grab();
        QCoreApplication::processEvents();
        QCOMPARE(ring.count(), 0);

        wheel.area.resetPointerCircle();
        QCOMPARE(ring.count(), 1);
        QCOMPARE(ring.at(0), QVariantList({0, 0}));
    }

    // With the screen read failing, the read is still tried once, but neither rgb nor hex is
    // emitted, while sv and the ring reset still are.
    void failedScreenReadKeepsTheColour()
    {
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        wheel.screen.setFailing(true);
        SignalLog log(wheel.area);
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, QPoint(100, 60));
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, QPoint(100, 60));
        QCOMPARE(wheel.screen.reads(), 1);
        // No colour is reported at all, so nothing turns white.
        QCOMPARE(log.lines, QStringList({"press 1", "sv 0 100 195", "ring 0 0", "press 0"}));
    }

    // After a disc press stores saturation 100 and value 195, a new hue is sent out together with
    // those stored values.
    void hueSlotReportsStoredSaturationAndValue()
    {
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, QPoint(100, 60));
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, QPoint(100, 60));
        QSignalSpy sv(&wheel.area, &SVColorArea::svChangedSignal);
        wheel.area.hueChangedSlot(200);
        QCOMPARE(sv.count(), 1);
        QCOMPARE(sv.at(0), QVariantList({200, 100, 195}));
    }

    // The widget paints at 160 by 160: a white centre, the pointer near the top of the ring at
    // (78,10), a hue disc that is red at the top, and a grey ring with equal channels.
    void paintsDiscRingAndPointer()
    {
        Wheel wheel;
        QVERIFY(QTest::qWaitForWindowExposed(&wheel.area));
        QImage image = wheel.area.grab().toImage();
        QCOMPARE(image.size(), QSize(160, 160));
        const QColor pointer(255, 49, 53);
        QVERIFY(colourDistance(image.pixelColor(80, 80), Qt::white) <= 3);
        QVERIFY(colourDistance(image.pixelColor(78, 10), pointer) <= 3);
        // The hue disc is red at the top.
        const QColor top = image.pixelColor(80, 24);
        QVERIFY2(top.red() > 200 && top.blue() < 60, qPrintable(top.name()));
        // The ring is shaded grey: equal channels.
        const QColor ringLeft = image.pixelColor(10, 80);
        QCOMPARE(ringLeft.red(), ringLeft.green());
        QCOMPARE(ringLeft.green(), ringLeft.blue());

        // After a press below, the pointer is drawn at the bottom near (82,150) and no longer at
        // the top.
        QTest::mousePress(&wheel.area, Qt::LeftButton, {}, QPoint(79, 150));
        QTest::mouseRelease(&wheel.area, Qt::LeftButton, {}, QPoint(79, 150));
        image = wheel.area.grab().toImage();
        QVERIFY(colourDistance(image.pixelColor(82, 150), pointer) <= 3);
        QVERIFY(colourDistance(image.pixelColor(78, 10), pointer) > 60);
    }
};

KB_TEST_MAIN(TestSVColorArea)
#include "tst_SVColorArea.moc"
