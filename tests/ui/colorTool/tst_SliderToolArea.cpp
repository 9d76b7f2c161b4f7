/*
 * Checks how SliderToolArea lays out and paints a captioned horizontal slider above a tick scale,
 * and how it reports value changes. Each test gives the area a fixed 165x55 size, shows it and
 * waits for exposure so a grab holds real painting. The tests then read pixels, or the embedded
 * QSlider the area returns from slider(). The tick test finds the tick columns by scanning the
 * bottom rows for the scale colour.
 */
#include "support/TestMain.h"
#include "ui/colorTool/SliderToolArea.h"

#include <QSignalSpy>
#include <QSlider>

namespace {
// The exact colour the tick marks are painted in; a column counts as a tick only if every scanned
// row matches it.
const QColor scaleColour(140, 140, 140);

// x positions along the tick line that are painted in the scale colour.
QList<int> tickColumns(SliderToolArea& area)
{
    // The widget must already be shown and exposed, or the grab would hold no painted ticks.
    const QImage image = area.grab().toImage();
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        bool wholeTick = true;
        // Rows 50 to 54 are the bottom five rows of the 55-high area, below the slider that ends
        // at y 50; qMin stops the scan on a shorter widget.
        for (int y = 50; y < qMin(55, image.height()); ++y)
            wholeTick = wholeTick && image.pixelColor(x, y).rgb() == scaleColour.rgb();
        if (wholeTick)
            columns << x;
    }
    return columns;
}
} // namespace

class TestSliderToolArea : public QObject
{
    Q_OBJECT
private slots:
    void ticksOneSpacedStepApart_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("ticks");
        // Ticks run from x 10 to 154 with a whole-pixel step: 144 / 4 = 36 gives 10, 46, ... 154,
        // while 144 / 5 truncates to 28, so the sixth tick lands at 150 rather than 154.
        QTest::newRow("4 intervals") << 4 << QList<int>({10, 46, 82, 118, 154});
        QTest::newRow("5 intervals") << 5 << QList<int>({10, 38, 66, 94, 122, 150});
        // With no positive maximum there are no intervals, and only the two end ticks are drawn.
        QTest::newRow("maximum 0") << 0 << QList<int>({10, 154});
        QTest::newRow("negative maximum") << -3 << QList<int>({10, 154});
    }
    void ticksOneSpacedStepApart()
    {
        QFETCH(int, maximum);
        QFETCH(QList<int>, ticks);
        SliderToolArea area;
        area.setFixedSize(165, 55);
        area.setMaximum(maximum);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCOMPARE(tickColumns(area), ticks);
        // The maximum is passed to the slider unchanged, even when it is zero or negative.
        QCOMPARE(area.slider()->maximum(), maximum);
    }

    void sliderSitsBetweenCaptionAndScale()
    {
        SliderToolArea area;
        area.setFixedSize(165, 55);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // The slider takes the band from y 20 to 50, leaving 0 to 20 for the captions and 50 to 55
        // for the scale.
        QCOMPARE(area.slider()->geometry(), QRect(0, 20, 165, 30));
        QCOMPARE(area.slider()->orientation(), Qt::Horizontal);
        QCOMPARE(area.slider()->minimum(), 0);
        QCOMPARE(area.slider()->pageStep(), 1);
    }

    void titleIsDrawnAtTopLeft()
    {
        SliderToolArea area;
        area.setFixedSize(165, 55);
        area.setMaximum(4);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Counts pixels in the top-left 80x20 caption region that differ from (120, 5), which is
        // taken as the background colour.
        auto titleInk = [&area] {
            const QImage image = area.grab().toImage();
            int ink = 0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 80; ++x)
                    ink += image.pixelColor(x, y) != image.pixelColor(120, 5);
            return ink;
        };
        // With no captions set, nothing is drawn in the title region.
        QCOMPARE(titleInk(), 0);
        area.setCaptions(QStringLiteral("Brightness"), QStringLiteral("Dark"), QStringLiteral("Bright"));
        QVERIFY(titleInk() > 20);
    }

    void valueChangeReportedOnlyOnChange()
    {
        SliderToolArea area;
        area.setMaximum(4);
        QSignalSpy changed(&area, &SliderToolArea::sigValueChanged);
        area.setValue(3);
        area.setValue(3);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toInt(), 3);
        // 9 is clamped to the maximum of 4, so the signal carries 4.
        area.setValue(9); // kept inside the range
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toInt(), 4);
        // Setting the value it already holds after clamping emits nothing.
        area.setValue(4);
        QCOMPARE(changed.count(), 2);

        // Changes made on the slider itself also reach sigValueChanged, not only calls to
        // setValue.
        area.slider()->setValue(1); // as the user's drag does
        QCOMPARE(changed.count(), 3);
        QCOMPARE(area.value(), 1);
    }
};

KB_TEST_MAIN(TestSliderToolArea)
#include "tst_SliderToolArea.moc"
