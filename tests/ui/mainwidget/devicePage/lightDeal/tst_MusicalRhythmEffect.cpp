// test-options: timeout=60
#include "support/FakeLoopbackAudio.h"
#include "support/LightEngineProbe.h"
#include "support/LightTestCells.h"
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/lightDeal/LightColorTables.h"

#include <QtTest>

#include <cmath>
#include <memory>

using kbtest::FakeLoopbackAudio;
using kbtest::LightEngineProbe;
using kbtest::LightTestCells;

namespace {

// The analysed bands run from 30 to 930 Hz, which are the limits each rig passes to
// initMusicalRhythm.
constexpr double kLow = 30.0;
constexpr double kHigh = 930.0;
// 441 frames × 2 channels × 2 bytes = 1764.
constexpr int kPacketBytes = 1764; // 10 ms of 16-bit stereo at 44100 Hz
// The probe's key frame is 6 rows by 22 columns, with row 5 at the bottom.
constexpr int kRows = 6;
constexpr int kColumns = 22;
const QColor kBlack(0, 0, 0);

// Starts from defaultColorInfoData(0, 20) and sets the colour, background, direction and
// brightness. ledModeType 1 selects full colour and 0 selects the single colour.
colorInfoData musicConfig(bool fullColour, const QColor& colour = QColor(0, 0, 255),
                          const QColor& background = kBlack, int direction = 2, int brightness = 4)
{
    colorInfoData c = defaultColorInfoData(0, 20);
    c.ledModeType = fullColour ? 1 : 0;
    c.ledModeR = colour.red();
    c.ledModeG = colour.green();
    c.ledModeB = colour.blue();
    c.ledBgR = background.red();
    c.ledBgG = background.green();
    c.ledBgB = background.blue();
    c.ledDirection = direction;
    c.ledBrightness = brightness;
    return c;
}

// Points of (frequency, amplitude).
FrequencySpectrum spectrumOf(const QList<QPair<double, double>>& points)
{
    FrequencySpectrum s(points.size());
    for (int i = 0; i < points.size(); ++i) {
        s[i].frequency = points.at(i).first;
        s[i].amplitude = points.at(i).second;
    }
    return s;
}

// One point at the middle of band `bar` of `barCount` bands from 30 to 930 Hz.
FrequencySpectrum pointInBar(int bar, int barCount, double amplitude)
{
    // For example, bar 3 of 11 gives 30 + 3.5 × 900 / 11, which is about 316 Hz.
    return spectrumOf({{kLow + (bar + 0.5) * (kHigh - kLow) / barCount, amplitude}});
}

// Colour c shown at `level` (0 to 255) over the background.
QColor shownAt(const QColor& c, const QColor& background, int level)
{
    // The division is by 256, so full level over black gives 255 × 255 / 256 = 254, and level 0
    // over a background of 120 gives 119.
    return QColor((c.red() * level + background.red() * (255 - level)) / 256,
                  (c.green() * level + background.green() * (255 - level)) / 256,
                  (c.blue() * level + background.blue() * (255 - level)) / 256);
}

// "0-1|2|" -> {{0, 1}, {2}, {}}: the columns of each bar in order.
QList<QList<int>> parseBars(const QString& text)
{
    // Empty pieces become empty bars, as in the 34-key row. "3-4" gives columns 3 and 4, and a
    // single number gives one column.
    QList<QList<int>> result;
    for (const QString& bar : text.split(QLatin1Char('|'))) {
        QList<int> columns;
        if (!bar.isEmpty()) {
            const QStringList ends = bar.split(QLatin1Char('-'));
            const int first = ends.first().toInt();
            const int last = ends.last().toInt();
            for (int c = first; c <= last; ++c)
                columns.append(c);
        }
        result.append(columns);
    }
    return result;
}

QByteArray sinePacket(int bytes, qint64 offset)
{
    // A 300 Hz stereo sine at half amplitude and 44100 Hz. The caller passes the running byte
    // position of the packet in the stream.
    QByteArray packet(bytes, '\0');
    FakeLoopbackAudio::sine(300.0, 0.5, 44100, 2)(reinterpret_cast<unsigned char*>(packet.data()), bytes, offset);
    return packet;
}

// An engine showing Musical Rhythm on a full set of cells, stepped by hand.
struct MusicRig
{
    // The cells are handed over first, and the light config is applied last. After construction
    // the effect is already running, which theEffectStartsDark checks.
    MusicRig(const QString& model, int keyNum, int barCount, const colorInfoData& config, double high = kHigh)
    {
        cells.handTo(engine);
        engine.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
        engine.setModelName(model);
        engine.setKeyNum(keyNum);
        engine.initMusicalRhythm(keyNum, barCount, kLow, high);
        engine.setKeyboardLightConfig(config);
    }

    // Dark cells are drawn with alpha 0, so any alpha above 0 counts as lit.
    bool visible(int row, int column) const { return probe.keyFrame(row, column).alpha() > 0; }
    // Lit cells of a column, counted from the bottom row.
    int height(int column) const
    {
        // Counts the lit cells over every row. Bars fill from row 5 upward, so this count is the
        // bar's height.
        int lit = 0;
        for (int row = 0; row < kRows; ++row)
            lit += visible(row, column) ? 1 : 0;
        return lit;
    }
    QList<int> visibleColumns()
    {
        QList<int> columns;
        for (int c = 0; c < kColumns; ++c)
            if (height(c) > 0)
                columns.append(c);
        return columns;
    }

    // Members are built in this order: cells, then engine, then a probe that refers to the engine.
    LightTestCells cells;
    lightDealMain engine;
    LightEngineProbe probe{engine};
};

} // namespace

class TestMusicalRhythmEffect : public QObject
{
    Q_OBJECT
private slots:
    // The 104- and 108-key boards give 11 bars of two columns each. On 34 keys the first two and
    // last two bars own no column, and the Board19RGB model gives 7 bars. A bar count of 0 or less
    // becomes one bar across all 22 columns, and 30 is cut to 11.
    void barsOwnTheirColumns_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("keyNum");
        QTest::addColumn<int>("barCount");
        QTest::addColumn<QString>("bars");
        const QString wide = "0-1|2-3|4-5|6-7|8-9|10-11|12-13|14-15|16-17|18-19|20-21";
        const QString keys61 = "0|1|2|3-4|5-6|7-8|9-10|11|12|13|14";
        QTest::newRow("104") << "Board15RGB" << 104 << 11 << wide;
        QTest::newRow("108") << "Board15RGB" << 108 << 11 << wide;
        QTest::newRow("87") << "Board15RGB" << 87 << 11 << "0|1|2-3|4-5|6-7|8-9|10-11|12-13|14-15|16|17";
        QTest::newRow("84") << "Board15RGB" << 84 << 11 << "0|1|2|3-4|5-6|7-8|9-10|11-12|13|14|15";
        QTest::newRow("61") << "Board15RGB" << 61 << 11 << keys61;
        QTest::newRow("63") << "Board15RGB" << 63 << 11 << keys61;
        QTest::newRow("34") << "Board15RGB" << 34 << 11 << "||0|1|2|3|4|5|6||";
        QTest::newRow("Board19RGB: 7 bars") << "Board19RGB" << 34 << 11 << "0|1|2|3|4|5|6";
        QTest::newRow("no bar asked: one") << "Board15RGB" << 104 << 0 << "0-21";
        QTest::newRow("negative bar count: one") << "Board15RGB" << 104 << -4 << "0-21";
        QTest::newRow("more bars than colours: 11") << "Board15RGB" << 104 << 30 << wide;
    }
    // Lighting one band at a time shows which columns belong to it; in full
    // colour each column shows its bar's colour.
    void barsOwnTheirColumns()
    {
        QFETCH(QString, model);
        QFETCH(int, keyNum);
        QFETCH(int, barCount);
        QFETCH(QString, bars);
        const QList<QList<int>> expected = parseBars(bars);
        // The number of bars comes from the expected layout, so points are placed in that many
        // bands, for example 7 for Board19RGB.
        const int effectiveBars = expected.size();

        // One rig shows a single blue colour and the other full colour. Each is fed the same
        // bands.
        MusicRig single(model, keyNum, barCount, musicConfig(false, QColor(0, 0, 255)));
        MusicRig full(model, keyNum, barCount, musicConfig(true));
        const QColor* palette = musicBarColorTableFor(keyNum);
        for (int bar = 0; bar < effectiveBars; ++bar) {
            // Amplitude 1.0 fills all six rows of the band's columns.
            single.probe.deliverSpectrum(pointInBar(bar, effectiveBars, 1.0));
            single.probe.keyTicks(1);
            QCOMPARE(single.visibleColumns(), expected.at(bar));
            for (int column : expected.at(bar))
                QCOMPARE(single.height(column), kRows);

            full.probe.deliverSpectrum(pointInBar(bar, effectiveBars, 1.0));
            full.probe.keyTicks(1);
            for (int column : expected.at(bar)) {
                const QColor lit = shownAt(palette[bar], kBlack, 255);
                // When the palette entry is black, the column is expected to look like a dark
                // cell. Otherwise composedKey is called with 200.
                const QColor expectedColour =
                    lit == kBlack ? full.probe.composedKey(kBlack, 0) : full.probe.composedKey(lit, 200);
                // Only the bottom row is compared for colour.
                QCOMPARE(full.probe.keyFrame(5, column), expectedColour);
            }
        }
    }

    void aPointLightsItsBarThenItDrains_data()
    {
        QTest::addColumn<int>("brightness");
        QTest::newRow("full brightness") << 4;
        QTest::newRow("darkened") << 1;
    }
    // Amplitude 0.4 in band 3 lights rows 5 to 2 of columns 6 and 7; the top
    // lit cell falls by 25 a tick, and the tick it goes dark the cell below
    // it starts to fall.
    void aPointLightsItsBarThenItDrains()
    {
        QFETCH(int, brightness);
        // Expected colours come from the probe's composedKey. One milestone table therefore serves
        // both brightness rows.
        MusicRig rig("Board15RGB", 104, 11, musicConfig(true, QColor(0, 0, 255), kBlack, 2, brightness));
        // Below the bands, at the upper edge (which belongs to no band) and
        // above: ignored.
        rig.probe.deliverSpectrum(
            spectrumOf({{kLow + 3.5 * (kHigh - kLow) / 11, 0.4}, {20.0, 1.0}, {kHigh, 1.0}, {2000.0, 1.0}}));

        const QColor barColour = musicBarColorTableFor(104)[3];
        struct Milestone
        {
            int ticks;
            int intensity[kRows]; // rows 0 to 5 of the bar's columns
        };
        // After tick 1, row 2 is already at 255 - 25 = 230, and by tick 10 it is at 5. At tick 11
        // it goes dark and row 3 drops to 230. Each cell therefore lasts 11 ticks, and the last of
        // the four is dark by tick 41.
        const Milestone milestones[] = {
            {1, {0, 0, 230, 255, 255, 255}},  {10, {0, 0, 5, 255, 255, 255}}, {11, {0, 0, 0, 230, 255, 255}},
            {21, {0, 0, 0, 0, 230, 255}},     {31, {0, 0, 0, 0, 0, 230}},     {40, {0, 0, 0, 0, 0, 5}},
            {41, {0, 0, 0, 0, 0, 0}},         {80, {0, 0, 0, 0, 0, 0}},
        };
        int ticked = 0;
        for (const Milestone& m : milestones) {
            // Advances only the difference, for example 9 ticks from milestone 1 to milestone 10.
            rig.probe.keyTicks(m.ticks - ticked);
            ticked = m.ticks;
            for (int column = 0; column < kColumns; ++column) {
                const bool inBar = column == 6 || column == 7;
                for (int row = 0; row < kRows; ++row) {
                    const int level = inBar ? m.intensity[row] : 0;
                    // A lit cell is passed min(level, 200), so 230 becomes 200 and 5 stays 5.
                    const QColor expected = level == 0 ? rig.probe.composedKey(kBlack, 0)
                                                       : rig.probe.composedKey(shownAt(barColour, kBlack, level),
                                                                               std::min(level, 200));
                    // QFAIL is used instead of QCOMPARE so the message names the tick, row and
                    // column.
                    if (rig.probe.keyFrame(row, column) != expected)
                        QFAIL(qPrintable(
                            QString("after %1 ticks, row %2 column %3").arg(m.ticks).arg(row).arg(column)));
                }
            }
        }
    }

    // Below 0.1 nothing lights. From 0.1 on, a further cell lights every 0.15: 0.1 gives 2, 0.25
    // gives 3, and so on up to 0.7, which gives all 6. 0.6999 still gives 5.
    void levelsByLoudness_data()
    {
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<int>("cells");
        QTest::newRow("silent") << 0.0 << 0;
        QTest::newRow("0.05") << 0.05 << 0;
        QTest::newRow("just under 0.1") << 0.0999 << 0;
        QTest::newRow("0.1") << 0.1 << 2;
        QTest::newRow("0.25") << 0.25 << 3;
        QTest::newRow("0.4") << 0.4 << 4;
        QTest::newRow("0.55") << 0.55 << 5;
        QTest::newRow("just under 0.7") << 0.6999 << 5;
        QTest::newRow("0.7") << 0.7 << 6;
        QTest::newRow("1") << 1.0 << 6;
    }
    void levelsByLoudness()
    {
        QFETCH(double, amplitude);
        QFETCH(int, cells);
        MusicRig rig("Board15RGB", 104, 11, musicConfig(true));
        // On the wide layout bar b owns columns 2b and 2b + 1, so band 5 lights columns 10 and 11.
        rig.probe.deliverSpectrum(pointInBar(5, 11, amplitude));
        rig.probe.keyTicks(1);
        QCOMPARE(rig.height(10), cells);
        QCOMPARE(rig.height(11), cells);
        // For 4 cells, rows 2 to 5 must be lit.
        for (int row = kRows - cells; row < kRows; ++row)
            QVERIFY(rig.visible(row, 10)); // lit from the bottom up
    }

    // The loudest point of a band sets it; the next spectrum replaces it.
    void eachSpectrumReplacesTheBars()
    {
        MusicRig rig("Board15RGB", 104, 11, musicConfig(true));
        const double band = (kHigh - kLow) / 11;
        // The loudest point in band 3 is 0.6, which falls between 0.55 and 0.7 and so lights 5
        // cells.
        rig.probe.deliverSpectrum(
            spectrumOf({{kLow + 3.1 * band, 0.3}, {kLow + 3.6 * band, 0.6}, {kLow + 3.9 * band, 0.2}}));
        rig.probe.keyTicks(1);
        QCOMPARE(rig.height(6), 5);
        // Right after the next spectrum, columns 6 and 7 must already be dark. Only band 8's
        // columns 16 and 17 are lit, at height 3 for 0.3.
        rig.probe.deliverSpectrum(pointInBar(8, 11, 0.3));
        rig.probe.keyTicks(1);
        QCOMPARE(rig.visibleColumns(), (QList<int>{16, 17}));
        QCOMPARE(rig.height(16), 3);
    }

    // A frequency a rounding step below the upper edge lands in the last band.
    void theLastBandReachesTheUpperEdge()
    {
        // Three bands from 30 to 1000 Hz. The last band owns columns 15 to 21.
        MusicRig rig("Board15RGB", 104, 3, musicConfig(false), 1000.0);
        // The largest double below 1000 must still fall inside the last band.
        rig.probe.deliverSpectrum(spectrumOf({{std::nextafter(1000.0, 0.0), 1.0}}));
        rig.probe.keyTicks(1);
        QList<int> lastBar;
        for (int c = 15; c <= 21; ++c)
            lastBar.append(c);
        QCOMPARE(rig.visibleColumns(), lastBar);
    }

    void aBackgroundShowsInDarkCells()
    {
        const QColor colour(200, 100, 0);
        const QColor background(40, 80, 120);
        MusicRig rig("Board15RGB", 104, 11, musicConfig(false, colour, background));
        rig.probe.deliverSpectrum(pointInBar(3, 11, 0.4));
        rig.probe.keyTicks(1);
        // Dark cells show the background at level 0, for example (40, 80, 120) becomes (39, 79,
        // 119). In single colour, composedKey is called with 180.
        const QColor dark = rig.probe.composedKey(shownAt(colour, background, 0), 180);
        QCOMPARE(rig.probe.keyFrame(0, 0), dark);
        QCOMPARE(rig.probe.keyFrame(5, 0), dark); // a silent band
        // With 0.4 in band 3, row 1 stays dark, row 2 shows level 230 after one tick and row 5
        // shows level 255.
        QCOMPARE(rig.probe.keyFrame(1, 6), dark);
        QCOMPARE(rig.probe.keyFrame(2, 6), rig.probe.composedKey(shownAt(colour, background, 230), 180));
        QCOMPARE(rig.probe.keyFrame(5, 7), rig.probe.composedKey(shownAt(colour, background, 255), 180));
    }

    // Starting the effect: each column takes its colour, the cells are shown
    // transparent and the first tick finds every band dark.
    void theEffectStartsDark()
    {
        MusicRig rig("Board15RGB", 87, 11, musicConfig(true));
        // Applying the config has switched the key mode to 20 with a 10 ms tick.
        QCOMPARE(rig.probe.keyMode(), 20);
        QCOMPARE(rig.probe.keyTickInterval(), 10);
        const QColor* palette = musicBarColorTableFor(87);
        // Before any tick the frame shows the bar's palette colour. The cell itself is given that
        // colour with alpha 0.
        QCOMPARE(rig.probe.keyFrame(3, 3), palette[2]); // column 3 belongs to bar 2
        QColor transparent = palette[2];
        transparent.setAlpha(0);
        QCOMPARE(rig.cells.key(3, 3)->getLightColor(), transparent);
        // No spectrum has arrived yet, so the first tick finds every band dark.
        rig.probe.keyTicks(1);
        QCOMPARE(rig.visibleColumns(), QList<int>{});

        rig.engine.setKeyboardLightConfig(musicConfig(false, QColor(10, 20, 30)));
        // Switching to single colour repaints the frame with the new colour.
        QCOMPARE(rig.probe.keyFrame(3, 3), QColor(10, 20, 30));
    }

    // Direction 3 keeps the bars from following the sound: lit bars drain and
    // stay dark while spectra go on arriving; direction 2 lets them follow.
    void directionThreeOnlyDrains()
    {
        // Under direction 3, the spectrum delivered here lights nothing.
        MusicRig rig("Board15RGB", 104, 11, musicConfig(true, kBlack, kBlack, 3));
        rig.probe.deliverSpectrum(pointInBar(3, 11, 1.0));
        rig.probe.keyTicks(1);
        QCOMPARE(rig.visibleColumns(), QList<int>{});

        // Switching to direction 2 with updateKeyboardLightConfig lets the same spectrum fill band
        // 3.
        rig.engine.updateKeyboardLightConfig(musicConfig(true, kBlack, kBlack, 2));
        rig.probe.deliverSpectrum(pointInBar(3, 11, 1.0));
        rig.probe.keyTicks(1);
        QCOMPARE(rig.height(6), 6);

        rig.engine.updateKeyboardLightConfig(musicConfig(true, kBlack, kBlack, 3));
        // A full bar drains at 11 ticks per cell, which is 66 ticks for six cells. That fits
        // within the 80 ticks, even though a spectrum keeps arriving every 10 ticks.
        for (int i = 0; i < 80; ++i) {
            if (i % 10 == 0)
                rig.probe.deliverSpectrum(pointInBar(3, 11, 1.0));
            rig.probe.keyTicks(1);
        }
        QCOMPARE(rig.visibleColumns(), QList<int>{});
    }

    // Packets of 10 ms: the tenth passes the 16384-byte block and is analysed;
    // from then on one analysis per 19 packets, always of the oldest bytes.
    void packetsAreAnalysedEveryNineteenth()
    {
        MusicRig rig("Board15RGB", 104, 11, musicConfig(true));
        const QByteArray silence(kPacketBytes, '\0');
        qint64 offset = 0;
        auto deliver = [&](bool tone) {
            rig.probe.deliverAudio(tone ? sinePacket(kPacketBytes, offset) : silence);
            offset += kPacketBytes;
            rig.probe.keyTicks(1);
            // The 300 Hz tone falls in band 3, so row 5 of column 6 shows whether the last
            // analysis heard it.
            return rig.visible(5, 6); // bottom cell of bar 3
        };
        // Nine packets are 15876 bytes, still under 16384, so nothing has been analysed yet.
        for (int packet = 1; packet <= 9; ++packet)
            QVERIFY2(!deliver(true), qPrintable(QString::number(packet)));
        QVERIFY(deliver(true)); // packet 10: first analysis
        for (int packet = 11; packet <= 28; ++packet)
            QVERIFY2(deliver(false), qPrintable(QString::number(packet))); // no analysis yet
        // Analysing silence replaces the lit bar, leaving it dark.
        QVERIFY(!deliver(false)); // packet 29 analyses silence
        // Tone first, silence after: the analysis at packet 48 takes the
        // oldest bytes, the tone.
        for (int packet = 30; packet <= 38; ++packet)
            QVERIFY2(!deliver(true), qPrintable(QString::number(packet)));
        for (int packet = 39; packet <= 47; ++packet)
            QVERIFY2(!deliver(false), qPrintable(QString::number(packet)));
        // Packet 48 is analysed and lights band 3 again from the older tone bytes.
        QVERIFY(deliver(false));
    }

    void oneByteOverTheBlockIsAnalysed()
    {
        MusicRig rig("Board15RGB", 104, 11, musicConfig(true));
        // Exactly 16384 bytes are not yet analysed. One more byte triggers the analysis and fills
        // band 3.
        const QByteArray block = sinePacket(16384, 0);
        rig.probe.deliverAudio(block);
        rig.probe.keyTicks(1);
        QCOMPARE(rig.height(6), 0);
        rig.probe.deliverAudio(QByteArray(1, '\0'));
        rig.probe.keyTicks(1);
        QCOMPARE(rig.height(6), 6);
    }

    // A 300 Hz tone on the sound output: through the capture and the analysis
    // band 3 (273 to 355 Hz) lights fully, higher bands stay dark.
    void aToneFromTheCaptureLightsItsBar()
    {
        FakeLoopbackAudio audio;
        // The fake capture source produces the same 300 Hz tone that the packet tests use.
        audio.setGenerator(FakeLoopbackAudio::sine(300.0, 0.5, 44100, 2));
        audio.setReadInterval(2);
        MusicRig rig("Board15RGB", 104, 11, musicConfig(true));
        rig.engine.setMusicalRhythmCapture(true);
        // Each poll advances one tick. It then checks that band 3 is full, that no other column is
        // within one cell of full, and that bands 5 and up are dark.
        auto showsTheTone = [&] {
            rig.probe.keyTicks(1);
            if (rig.height(6) != kRows || rig.height(7) != kRows)
                return false;
            for (int column = 0; column < kColumns; ++column)
                if (column != 6 && column != 7 && rig.height(column) >= kRows - 1)
                    return false;
            for (int column = 10; column < kColumns; ++column)
                if (rig.height(column) != 0)
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(showsTheTone(), 10000);
        QCOMPARE(rig.probe.keyFrame(5, 6),
                 rig.probe.composedKey(shownAt(musicBarColorTableFor(104)[3], kBlack, 255), 200));
        // Stops the capture while the fake source is still alive.
        rig.engine.setMusicalRhythmCapture(false);
    }

    // A second start while recording changes nothing; after the stop no
    // packet arrives any more.
    void captureStartsOnceAndEndsWithTheStop()
    {
        FakeLoopbackAudio audio;
        MusicRig rig("Board15RGB", 104, 11, musicConfig(true));
        QVERIFY(rig.engine.setMusicalRhythmCapture(true));
        // Waits for the first captured bytes before asking for a second start.
        QTRY_VERIFY_WITH_TIMEOUT(rig.probe.audioBufferSize() > 0, 5000);
        QVERIFY(rig.engine.setMusicalRhythmCapture(true));
        // The second start did not open the source again.
        QCOMPARE(audio.openCount(), 1);
        QVERIFY(rig.engine.setMusicalRhythmCapture(false));
        // Runs any queued packets before taking the count, so a late packet is not mistaken for
        // one that arrived after the stop.
        QCoreApplication::processEvents();
        const int gathered = rig.probe.audioBufferSize();
        QTest::qWait(60);
        QCoreApplication::processEvents();
        QCOMPARE(rig.probe.audioBufferSize(), gathered);
        // No source is left open after the stop.
        QCOMPARE(audio.openSourceCount(), 0);
    }

    // No sound to record: the start says so, and so does a recording that
    // breaks off later.
    void captureThatCannotRecordIsReported()
    {
        FakeLoopbackAudio audio;
        audio.setOpenFails(true);
        MusicRig rig("Board15RGB", 104, 11, musicConfig(true));
        QSignalSpy failed(&rig.engine, &lightDealMain::sigMusicalRhythmCaptureFailed);
        // A source that cannot be opened makes the start return false and emits the failure signal
        // once.
        QVERIFY(!rig.engine.setMusicalRhythmCapture(true));
        QCOMPARE(failed.count(), 1);

        audio.setOpenFails(false);
        // Opening now succeeds, so the start returns true. The capture fails later, after three
        // reads, and that failure is signalled a second time.
        audio.setFailAfterReads(3);
        QVERIFY(rig.engine.setMusicalRhythmCapture(true));
        QTRY_COMPARE(failed.count(), 2);
        rig.engine.setMusicalRhythmCapture(false);
    }
};

KB_TEST_MAIN(TestMusicalRhythmEffect)
#include "tst_MusicalRhythmEffect.moc"
