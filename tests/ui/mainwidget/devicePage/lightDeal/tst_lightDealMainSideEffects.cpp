// test-options: timeout=90
#include "support/LightEngineProbe.h"
#include "support/LightTestCells.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"

#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"
#include "ui/mainwidget/devicePage/keyboardPage.h"
#include "ui/mainwidget/devicePage/lightDeal/LightColorTables.h"
#include "ui/mainwidget/devicePage/lightDeal/lightColorStep.h"
#include "ui/mainwidget/devicePage/sideLightButtonCustom.h"

#include <QtTest>

#include <algorithm>
#include <memory>

using kbtest::LightEngineProbe;
using kbtest::LightTestCells;

namespace {

const QColor kBlack(0, 0, 0);

// Side-light settings that a test varies. The defaults are the Static effect in single colour at
// brightness 4, which startWith sets as the maximum. The test rows use ledType 0 for Static, 1 for
// Breath, 2 for Wave, 3 for collision and 4 for Neon.
struct SideSetup
{
    int ledType = 0;
    bool fullColour = false;
    QColor colour1 = QColor(240, 120, 60);
    QColor colour2 = QColor(0, 0, 100);
    int direction = 0;
    int brightness = 4;
};

// Starts from the defaults for the side lights of the given effect type, then overrides them: mode
// type 1 selects full colour and 0 single colour, colour1 becomes the mode colour, colour2 the
// background, and direction and brightness are copied over.
colorInfoData sideConfig(const SideSetup& s)
{
    colorInfoData c = defaultColorInfoData(1, s.ledType);
    c.ledModeType = s.fullColour ? 1 : 0;
    c.ledModeR = s.colour1.red();
    c.ledModeG = s.colour1.green();
    c.ledModeB = s.colour1.blue();
    c.ledBgR = s.colour2.red();
    c.ledBgG = s.colour2.green();
    c.ledBgB = s.colour2.blue();
    c.ledDirection = s.direction;
    c.ledBrightness = s.brightness;
    return c;
}

// A key effect number without a key effect: opens the tick gates and leaves
// the side lights to their own effect.
colorInfoData idleKeyConfig()
{
    return defaultColorInfoData(0, 13);
}

// Mixes colour 1 against colour 2 channel by channel at the given level, in the same way the
// engine does. Single-colour Wave and Neon frames are predicted from the recorded intensity with
// it; at level 0 the result is colour 2 × 255/256.
QColor blend(const QColor& c1, const QColor& c2, int level)
{
    return QColor(blendChannel(c1.red(), c2.red(), level), blendChannel(c1.green(), c2.green(), level),
                  blendChannel(c1.blue(), c2.blue(), level));
}

// Integer division by 256 means full intensity never gives the full channel: 200 at intensity 255
// gives 199, and 200 at intensity 2 gives 1.
QColor scaled(const QColor& c, int intensity)
{
    return QColor(c.red() * intensity / 256, c.green() * intensity / 256, c.blue() * intensity / 256);
}

// Before the first tick the engine's start paint carries alpha 0, so expected start colours are
// built with this.
QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// Applies stepHue the given number of times; forward 0 turns backward. Wave uses 9 backward per
// tick and Neon uses 6 forward per tick, so the expected colour after n ticks is n steps from the
// start colour.
QColor hueSteps(QColor c, int forward, int step, int times)
{
    for (int i = 0; i < times; ++i)
        c = stepHue(c, forward, uchar(step));
    return c;
}

// The drawn keyboard of a real model, its cells handed to an engine.
struct DrawnBoard
{
    // Lays out the named model's drawn keyboard with the 104-key set, so its side cells, their
    // validity and their positions come from the real layout.
    explicit DrawnBoard(const QString& model)
        : name(model)
    {
        page.setModel(model, 104);
    }
    // Gives the engine the model name, the page's key cells, its side cells and whether the model
    // has side lights, so the engine paints into the drawn widgets.
    void handTo(lightDealMain& engine)
    {
        engine.setModelName(name);
        engine.setKeyButtons(page.m_keyButtons);
        engine.setSideLightButtons(page.getSideLightButtons());
        engine.setSideLightHave(page.hasSideLights());
    }
    // List positions of the valid side cells, in layout order.
    QList<int> validCells() const
    {
        // A validity of 1 marks a cell that stands for a real LED. The result holds positions in
        // the full list, because the probe's side frames and records are indexed by those
        // positions.
        QList<int> cells;
        const QList<sideLightButtonCustom*> sides = page.getSideLightButtons();
        for (int k = 0; k < sides.size(); ++k)
            if (sides.at(k)->getValidStatus() == 1)
                cells.append(k);
        return cells;
    }
    QString name;
    keyboardPage page{104};
};

// Board13RGB uses its own table, Board14RGB and Board03UKRGB share the 14-entry mirror table, and
// every other name falls through to the 16-entry mirror table. Entry v belongs to the v-th valid
// cell.
const QColor* rimPaletteOf(const QString& model)
{
    if (model == QLatin1String("Board13RGB"))
        return sideWaveColorTable;
    if (model == QLatin1String("Board14RGB") || model == QLatin1String("Board03UKRGB"))
        return sideWaveMirrorTable14;
    return sideWaveMirrorTable16;
}

} // namespace

class TestLightDealMainSideEffects : public QObject
{
    Q_OBJECT
private:
    // A fresh engine and probe are made for each test function by init and destroyed by cleanup,
    // so no effect state carries over between tests.
    std::unique_ptr<lightDealMain> m_engine;
    std::unique_ptr<LightEngineProbe> m_probe;

    lightDealMain& engine() { return *m_engine; }
    LightEngineProbe& probe() { return *m_probe; }

    // Sets every maximum to 4 so that brightness 4 means full, applies the idle key configuration,
    // and applies the side configuration last. The start paint that tests check right after this
    // call comes from that last step.
    void startWith(const SideSetup& setup)
    {
        engine().setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
        engine().setKeyboardLightConfig(idleKeyConfig());
        engine().setSideLightConfig(sideConfig(setup));
    }

private slots:
    void init()
    {
        // With no parent, the unique_ptr alone owns the engine.
        m_engine = std::make_unique<lightDealMain>(nullptr);
        m_probe = std::make_unique<LightEngineProbe>(*m_engine);
    }
    void cleanup()
    {
        // The probe is built on the engine, so it is released first.
        m_probe.reset();
        m_engine.reset();
    }

    void staticShowsColour1WithItsAlpha_data()
    {
        QTest::addColumn<QColor>("colour1");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("alpha");
        // A coloured setting is shown with alpha 250 and black with alpha 0, at full brightness as
        // well as dimmed.
        QTest::newRow("coloured") << QColor(30, 160, 90) << 4 << 250;
        QTest::newRow("coloured, dimmed") << QColor(30, 160, 90) << 1 << 250;
        QTest::newRow("black") << kBlack << 4 << 0;
        QTest::newRow("black, dimmed") << kBlack << 0 << 0;
    }
    void staticShowsColour1WithItsAlpha()
    {
        QFETCH(QColor, colour1);
        QFETCH(int, brightness);
        QFETCH(int, alpha);
        LightTestCells cells;
        cells.handTo(engine());
        SideSetup s;
        s.ledType = 0;
        s.colour1 = colour1;
        s.brightness = brightness;
        startWith(s);
        QCOMPARE(probe().sideMode(), 0);
        for (int k = 0; k < 33; ++k)
            QCOMPARE(cells.side(k)->getLightColor(), withAlpha(colour1, 0)); // the start paint

        // Static repaints the same composed colour on every tick for all 33 LEDs.
        for (int tick = 0; tick < 3; ++tick) {
            probe().sideTicks();
            for (int k = 0; k < 33; ++k)
                QCOMPARE(probe().sideFrame(k), probe().composedSide(colour1, alpha));
        }
        if (brightness < 4)
            QVERIFY(probe().sideBrightnessFactor() > 100);
        // paint pushes the engine's frame into the widgets; cell 17 checks that the composed
        // colour arrives there.
        probe().paint();
        QCOMPARE(cells.side(17)->getLightColor(), probe().composedSide(colour1, alpha));
    }

    // Board13RGB's 14 LEDs along the front: in single colour each starts at
    // its own level, brightest at the left end for direction 0 and at the
    // right end for direction 1, and all start rising.
    void singleColourWaveStartsAlongTheFrontEdge_data()
    {
        QTest::addColumn<int>("direction");
        QTest::newRow("direction 0") << 0;
        QTest::newRow("direction 1") << 1;
    }
    void singleColourWaveStartsAlongTheFrontEdge()
    {
        QFETCH(int, direction);
        DrawnBoard board(QStringLiteral("Board13RGB"));
        board.handTo(engine());
        const QList<int> valid = board.validCells();
        // Board13RGB has 33 side entries, and only 14 of them are real LEDs.
        QCOMPARE(valid.size(), 14);
        const QList<sideLightButtonCustom*> sides = board.page.getSideLightButtons();
        for (int i = 1; i < valid.size(); ++i) // layout order runs left to right
            QVERIFY(sides.at(valid.at(i))->getPosX() > sides.at(valid.at(i - 1))->getPosX());

        SideSetup s;
        s.ledType = 2;
        s.direction = direction;
        startWith(s);

        QList<int> levels;
        for (int k = 0; k < 33; ++k) {
            const int level = probe().sideRecord(k).intensity;
            // Before the first tick, invalid cells have level 0, and every frame is the blend at
            // its start level with alpha 0.
            QCOMPARE(probe().sideFrame(k), withAlpha(blend(s.colour1, s.colour2, level), 0));
            if (valid.contains(k))
                levels.append(level);
            else
                QCOMPARE(level, 0);
        }
        // The start levels run strictly monotone from 245 at one end to 10 at the other, and the
        // direction picks which end is brighter.
        QCOMPARE(levels.first(), direction == 0 ? 245 : 10);
        QCOMPARE(levels.last(), direction == 0 ? 10 : 245);
        for (int i = 1; i < levels.size(); ++i)
            QVERIFY(direction == 0 ? levels.at(i) < levels.at(i - 1) : levels.at(i) > levels.at(i - 1));

        probe().sideTicks();
        for (int k = 0; k < 33; ++k) {
            const int start = valid.contains(k) ? levels.at(valid.indexOf(k)) : 0;
            // One tick raises every level by 4, the invalid cells' level 0 included. Alpha is 250
            // because colour 2 is not black.
            QCOMPARE(probe().sideFrame(k), probe().composedSide(blend(s.colour1, s.colour2, start + 4), 250));
        }
    }

    // After its first peak each LED swings between 255 and 7, 125 ticks a
    // swing, each from its own start, so the peak travels along the edge.
    void singleColourWaveSwingsWithAPeriodOf125Ticks()
    {
        DrawnBoard board(QStringLiteral("Board13RGB"));
        board.handTo(engine());
        const QList<int> valid = board.validCells();
        SideSetup s;
        s.ledType = 2;
        s.colour2 = kBlack; // alpha then follows the level
        startWith(s);

        QList<int> firstPeak;
        for (int i = 0; i < valid.size(); ++i)
            firstPeak.append(-1);
        QMap<int, QList<int>> lowsOf; // valid cell -> ticks at its lowest
        QMap<int, QList<int>> highsOf;
        for (int tick = 1; tick <= 700; ++tick) {
            probe().sideTicks();
            for (int i = 0; i < valid.size(); ++i) {
                const int k = valid.at(i);
                const int level = probe().sideRecord(k).intensity;
                const QColor shown = probe().sideFrame(k);
                // With colour 2 black, alpha follows the level, capped at 200: level 120 shows
                // alpha 120, and level 255 shows alpha 200.
                QCOMPARE(shown, probe().composedSide(blend(s.colour1, kBlack, level), std::min(level, 200)));
                // Before its first peak an LED is still rising from its own start level, so the
                // range checks and the records begin only after that peak.
                if (level == 255 && firstPeak.at(i) < 0)
                    firstPeak[i] = tick;
                if (firstPeak.at(i) < 0)
                    continue;
                QVERIFY2(level >= 7 && level <= 255, qPrintable(QString::number(level)));
                if (level == 7)
                    lowsOf[k].append(tick);
                if (level == 255)
                    highsOf[k].append(tick);
            }
        }
        for (int i = 1; i < valid.size(); ++i)
            QVERIFY(firstPeak.at(i) > firstPeak.at(i - 1)); // the brightest LED leads
        for (int k : valid) {
            const QList<int> lows = lowsOf.value(k);
            QVERIFY(lows.size() >= 4);
            for (int j = 1; j < lows.size(); ++j)
                QCOMPARE(lows.at(j) - lows.at(j - 1), 125);
            // The top is held for two ticks: reached, then turned.
            const QList<int> highs = highsOf.value(k);
            QVERIFY(highs.size() >= 7);
        }
    }

    void fullColourWaveLaysTheModelsPaletteAlongTheRim_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("validCount");
        QTest::newRow("Board13RGB") << QStringLiteral("Board13RGB") << 14;
        QTest::newRow("Board14RGB") << QStringLiteral("Board14RGB") << 14;
        QTest::newRow("Board03UKRGB") << QStringLiteral("Board03UKRGB") << 14;
        QTest::newRow("Board16RGB") << QStringLiteral("Board16RGB") << 16;
        QTest::newRow("Board16UKRGB") << QStringLiteral("Board16UKRGB") << 16;
    }
    void fullColourWaveLaysTheModelsPaletteAlongTheRim()
    {
        QFETCH(QString, model);
        QFETCH(int, validCount);
        DrawnBoard board(model);
        board.handTo(engine());
        const QList<int> valid = board.validCells();
        QCOMPARE(valid.size(), validCount);
        const QColor* palette = rimPaletteOf(model);
        SideSetup s;
        s.ledType = 2;
        s.fullColour = true;
        s.brightness = 2;
        startWith(s);

        // Full colour puts palette entry v on the v-th valid cell at alpha 0; invalid cells start
        // black.
        for (int k = 0; k < 33; ++k) {
            const int v = valid.indexOf(k);
            QCOMPARE(probe().sideFrame(k), withAlpha(v < 0 ? kBlack : palette[v], 0));
        }
        // Each tick turns every colour backward round the ring by 9.
        for (int tick = 1; tick <= 60; ++tick) {
            probe().sideTicks();
            // Only three ticks are checked. After 29 ticks the colours have turned a sixth of the
            // ring, as the last line of this test shows.
            if (tick != 1 && tick != 29 && tick != 60)
                continue;
            for (int k = 0; k < 33; ++k) {
                const int v = valid.indexOf(k);
                const QColor expected = v < 0 ? kBlack : hueSteps(palette[v], 0, 9, tick);
                QCOMPARE(probe().sideFrame(k), probe().composedSide(expected, 250));
            }
        }
        QCOMPARE(hueSteps(QColor(255, 0, 0), 0, 9, 29), QColor(255, 0, 255)); // a sixth of the ring
    }

    void fullColourWaveAcrossTheRimStaysBlack_data()
    {
        QTest::addColumn<int>("direction");
        // Only these directions are tested; with each of them the full-colour wave shows black at
        // alpha 250 on every tick.
        QTest::newRow("up") << 2;
        QTest::newRow("down") << 3;
        QTest::newRow("gather") << 5;
    }
    void fullColourWaveAcrossTheRimStaysBlack()
    {
        QFETCH(int, direction);
        DrawnBoard board(QStringLiteral("Board13RGB"));
        board.handTo(engine());
        SideSetup s;
        s.ledType = 2;
        s.fullColour = true;
        s.direction = direction;
        startWith(s);
        for (int k = 0; k < 33; ++k)
            QCOMPARE(probe().sideFrame(k), withAlpha(kBlack, 0));
        for (int tick = 0; tick < 200; ++tick) {
            probe().sideTicks();
            for (int k = 0; k < 33; ++k)
                QCOMPARE(probe().sideFrame(k), withAlpha(kBlack, 250));
        }
        // paint also carries black at alpha 250 to every drawn side cell, the invalid ones
        // included.
        probe().paint();
        for (sideLightButtonCustom* cell : board.page.getSideLightButtons())
            QCOMPARE(cell->getLightColor(), withAlpha(kBlack, 250));
    }

    // A model with no rim of its own: full colour is black, single colour
    // starts every LED at colour 2 and swings them all together.
    void waveOfAModelWithoutItsOwnRim()
    {
        LightTestCells cells;
        cells.handTo(engine());
        // The model name is set after the cells are handed over, so no real layout is involved.
        // With Board15RGB, full colour stays black after the ticks.
        engine().setModelName(QStringLiteral("Board15RGB"));
        SideSetup s;
        s.ledType = 2;
        s.fullColour = true;
        startWith(s);
        probe().sideTicks(5);
        for (int k = 0; k < 33; ++k)
            QCOMPARE(probe().sideFrame(k), withAlpha(kBlack, 250));

        s.fullColour = false;
        s.direction = 1;
        // A new configuration in the middle of the run starts the effect over with the start paint
        // at alpha 0.
        engine().setSideLightConfig(sideConfig(s));
        for (int k = 0; k < 33; ++k)
            QCOMPARE(probe().sideFrame(k), withAlpha(blend(s.colour1, s.colour2, 0), 0)); // colour 2 x 255/256
        for (int tick = 1; tick <= 130; ++tick) {
            probe().sideTicks();
            const QColor first = probe().sideFrame(0);
            for (int k = 1; k < 33; ++k)
                QCOMPARE(probe().sideFrame(k), first);
            if (tick == 1)
                QCOMPARE(first, probe().composedSide(blend(s.colour1, s.colour2, 4), 250));
            if (tick == 64) // 63 steps of 4 from 0, then the top
                QCOMPARE(first, probe().composedSide(blend(s.colour1, s.colour2, 255), 250));
        }
    }

    // More valid cells than the model's tables hold: the cells past the
    // tables get no colour and no level, and cells past the 33 LEDs are not
    // touched at all.
    void extraSideCellsStayBlack_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("tableSize");
        QTest::addColumn<int>("levelCount");
        QTest::newRow("Board13RGB") << QStringLiteral("Board13RGB") << 14 << 14;
        QTest::newRow("Board14RGB") << QStringLiteral("Board14RGB") << 14 << 15;
        QTest::newRow("Board16RGB") << QStringLiteral("Board16RGB") << 16 << 16;
    }
    void extraSideCellsStayBlack()
    {
        QFETCH(QString, model);
        QFETCH(int, tableSize);
        QFETCH(int, levelCount);
        // All 40 cells are valid. Cells 33 to 39 are given a marked colour so that any write past
        // the 33 LEDs would show.
        LightTestCells cells(40); // every one of them valid
        const QColor untouched(11, 22, 33, 44);
        for (int k = 33; k < 40; ++k)
            cells.side(k)->setLightColor(untouched);
        cells.handTo(engine());
        engine().setModelName(model);
        const QColor* palette = rimPaletteOf(model);

        SideSetup s;
        s.ledType = 2;
        s.fullColour = true;
        startWith(s);
        probe().sideTicks(3);
        probe().paint();
        for (int k = 0; k < 33; ++k) {
            // Every cell is valid, so palette index equals cell index. After 3 ticks each colour
            // has turned 3 steps of 9 backward, and cells from the table's size on stay black.
            const QColor expected = k < tableSize ? hueSteps(palette[k], 0, 9, 3) : kBlack;
            QCOMPARE(probe().sideFrame(k), probe().composedSide(expected, 250));
        }

        s.fullColour = false;
        for (int direction : {0, 1}) {
            s.direction = direction;
            engine().setSideLightConfig(sideConfig(s));
            for (int k = 0; k < 33; ++k) {
                const int level = probe().sideRecord(k).intensity;
                QVERIFY(level >= 0 && level <= 255);
                QCOMPARE(probe().sideFrame(k), withAlpha(blend(s.colour1, s.colour2, level), 0));
                // Cells from levelCount on keep level 0. Board14RGB sets 15 levels although its
                // palette holds only 14 colours.
                if (k >= levelCount)
                    QCOMPARE(level, 0);
                else if (k == 0)
                    QVERIFY(level > 0);
            }
            // The first six cells of the list start falling, the rest rising.
            int startLevels[33];
            for (int k = 0; k < 33; ++k)
                startLevels[k] = probe().sideRecord(k).intensity;
            probe().sideTicks();
            for (int k = 0; k < 33; ++k) {
                const int start = startLevels[k];
                // For example, a start of 200 at cell 3 falls to 196, a start of 253 at cell 10
                // stops at 255, and a start below 10 in the first six cells rises instead.
                const int expected = k < 6 && start >= 10 ? start - 4 : std::min(start + 4, 255);
                QCOMPARE(probe().sideRecord(k).intensity, expected);
            }
            // Each direction runs 300 ticks and paints, so any write past the 33 LEDs would have
            // reached cells 33 to 39 before the final check.
            probe().sideTicks(300);
            probe().paint();
        }
        for (int k = 33; k < 40; ++k)
            QCOMPARE(cells.side(k)->getLightColor(), untouched);
    }

    // One breath: 128 ticks down, 7 dark, the next colour, 128 ticks up.
    void breathFallsRestsChangesColourAndRises_data()
    {
        QTest::addColumn<bool>("fullColour");
        QTest::addColumn<QColor>("colour1");
        QTest::addColumn<QColor>("colour2");
        QTest::addColumn<QColor>("firstColour");
        QTest::addColumn<QColor>("secondColour");
        QTest::addColumn<QColor>("thirdColour");
        const QColor c1(200, 100, 50);
        const QColor c2(0, 80, 160);
        // Over black, single colour keeps colour 1 for every breath, while full colour walks the
        // breath table.
        QTest::newRow("single colour") << false << c1 << c2 << c1 << c2 << c1;
        QTest::newRow("single colour over black") << false << c1 << kBlack << c1 << c1 << c1;
        QTest::newRow("full colour") << true << c1 << c2 << breathColorTable[0] << breathColorTable[1]
                                     << breathColorTable[2];
    }
    void breathFallsRestsChangesColourAndRises()
    {
        QFETCH(bool, fullColour);
        QFETCH(QColor, colour1);
        QFETCH(QColor, colour2);
        QFETCH(QColor, firstColour);
        QFETCH(QColor, secondColour);
        QFETCH(QColor, thirdColour);
        LightTestCells cells;
        cells.handTo(engine());
        SideSetup s;
        s.ledType = 1;
        s.fullColour = fullColour;
        s.colour1 = colour1;
        s.colour2 = colour2;
        s.brightness = 3;
        startWith(s);
        const bool overBlack = colour2 == kBlack;
        auto expectedAt = [&](const QColor& colour, int intensity) {
            const QColor shown = scaled(colour, intensity);
            // The scaled colour sets the expected frame: intensity 253 shows alpha 200, and colour
            // (200, 100, 50) at intensity 2 becomes (1, 0, 0) with alpha 2. Over black, a colour
            // that scales to black gets alpha 0.
            const int alpha = overBlack && shown == kBlack ? 0 : std::min(intensity, 200);
            return probe().composedSide(shown, alpha);
        };
        auto expectAll = [&](const QColor& colour, int intensity) {
            for (int k = 0; k < 33; ++k)
                QCOMPARE(probe().sideFrame(k), expectedAt(colour, intensity));
        };

        // Falling from 255 by 2.
        probe().sideTicks();
        expectAll(firstColour, 253);
        probe().sideTicks(63);
        // After 64 ticks of 2: 255 − 128 = 127.
        expectAll(firstColour, 255 - 2 * 64);
        probe().sideTicks(63);
        // After 127 ticks: 255 − 254 = 1.
        expectAll(firstColour, 1);
        // Tick 128: the first LED reaches 0 and starts the rest; the others
        // keep their last colour.
        probe().sideTicks();
        QCOMPARE(probe().sideFrame(0), expectedAt(firstColour, 0));
        for (int k = 1; k < 33; ++k)
            QCOMPARE(probe().sideFrame(k), expectedAt(firstColour, 1));

        // Seven dark ticks change nothing that is shown.
        QColor before[33];
        for (int k = 0; k < 33; ++k)
            before[k] = probe().sideFrame(k);
        probe().sideTicks(7);
        for (int k = 0; k < 33; ++k)
            QCOMPARE(probe().sideFrame(k), before[k]);

        // Then the next colour rises by 2 from 0.
        probe().sideTicks();
        expectAll(secondColour, 2);
        probe().sideTicks(99);
        // After 100 rising ticks of 2 the level is 200; after 127 it is 254.
        expectAll(secondColour, 200);
        probe().sideTicks(27);
        expectAll(secondColour, 254);
        // Tick 128 of the rise reaches the top and turns at once.
        probe().sideTicks();
        expectAll(secondColour, 255);
        probe().sideTicks();
        expectAll(secondColour, 253);

        // And the cycle goes on: down, rest, the colour after.
        probe().sideTicks(126 + 1 + 7 + 1);
        expectAll(thirdColour, 2);
    }

    void fullColourNeonMovesAllLedsRoundTheRing()
    {
        LightTestCells cells;
        cells.handTo(engine());
        SideSetup s;
        s.ledType = 4;
        s.fullColour = true;
        s.brightness = 2;
        startWith(s);
        // Full-colour Neon starts every LED on red at alpha 0. Each tick turns the hue forward by
        // 6, and the first and last LEDs always match.
        for (int k = 0; k < 33; ++k)
            QCOMPARE(probe().sideFrame(k), withAlpha(QColor(255, 0, 0), 0));
        for (int tick = 1; tick <= 260; ++tick) {
            probe().sideTicks();
            const QColor expected = probe().composedSide(hueSteps(QColor(255, 0, 0), 1, 6, tick), 250);
            QCOMPARE(probe().sideFrame(0), expected);
            QCOMPARE(probe().sideFrame(32), expected);
        }
        QCOMPARE(hueSteps(QColor(255, 0, 0), 1, 6, 258), QColor(255, 0, 0)); // one turn
    }

    // Single-colour Neon: 256 ticks up, 256 down; at the bottom the first LED
    // starts the pause, which skips the six LEDs after it, so only every
    // seventh LED turns in that tick.
    void singleColourNeonFadesAndPausesByCells_data()
    {
        QTest::addColumn<QColor>("colour2");
        QTest::newRow("over colour 2") << QColor(0, 40, 0);
        QTest::newRow("over black") << kBlack;
    }
    void singleColourNeonFadesAndPausesByCells()
    {
        QFETCH(QColor, colour2);
        LightTestCells cells;
        cells.handTo(engine());
        SideSetup s;
        s.ledType = 4;
        s.colour2 = colour2;
        startWith(s);
        const bool overBlack = colour2 == kBlack;
        auto expectedAt = [&](int intensity) {
            return probe().composedSide(blend(s.colour1, colour2, intensity),
                                        overBlack ? std::min(intensity, 200) : 180);
        };
        probe().sideTicks();
        // Rising by 1 a tick, the level reaches 255 after 255 ticks and holds it for one more
        // tick. Falling 100 ticks from there gives 155.
        QCOMPARE(probe().sideFrame(5), expectedAt(1));
        probe().sideTicks(254);
        QCOMPARE(probe().sideFrame(5), expectedAt(255));
        probe().sideTicks(); // the top is reported
        QCOMPARE(probe().sideFrame(5), expectedAt(255));
        probe().sideTicks(100);
        QCOMPARE(probe().sideFrame(20), expectedAt(155));
        // 155 more falling ticks bring every LED to 0 in state 2.
        probe().sideTicks(155);
        for (int k = 0; k < 33; ++k) {
            QCOMPARE(probe().sideFrame(k), expectedAt(0));
            QCOMPARE(probe().sideRecord(k).state, 2);
        }
        probe().sideTicks();
        // Only LEDs 0, 7, 14, 21 and 28 move to state 1 on this tick.
        for (int k = 0; k < 33; ++k)
            QCOMPARE(probe().sideRecord(k).state, k % 7 == 0 ? 1 : 2);
        probe().sideTicks();
        QCOMPARE(probe().sideFrame(0), expectedAt(0)); // skipped: the pause runs on into this tick
        QCOMPARE(probe().sideRecord(2).state, 1);
    }

    // A keyboard without side lights: the side frame never changes with the
    // ticks, and every streamed frame still carries both side packets.
    void keyboardWithoutSideLightsKeepsItsSideFrame_data()
    {
        QTest::addColumn<int>("ledType");
        QTest::addColumn<bool>("fullColour");
        QTest::newRow("Static") << 0 << false;
        QTest::newRow("Breath") << 1 << true;
        QTest::newRow("Wave") << 2 << true;
        QTest::newRow("Neon") << 4 << false;
    }
    void keyboardWithoutSideLightsKeepsItsSideFrame()
    {
        QFETCH(int, ledType);
        QFETCH(bool, fullColour);
        // A simulated keyboard is plugged in and a HID link is opened on its path. Light data is
        // enabled and the link's thread started, so sendFrame ends as reports on the fake device.
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        MainHidInterFace link(1, QStringLiteral("Board15RGB"));
        QCOMPARE(link.hidOpenPath(0x0416, 0xB23C, kb.path()), 0);
        link.setLightDataEnabled(true);
        link.start();

        DrawnBoard board(QStringLiteral("Board15RGB"));
        QVERIFY(!board.page.hasSideLights());
        board.handTo(engine());
        engine().setHidInterface(&link);
        SideSetup s;
        s.ledType = ledType;
        s.fullColour = fullColour;
        startWith(s);
        for (int k = 0; k < 33; ++k)
            QCOMPARE(probe().sideFrame(k), QColor(0, 0, 0, 128));

        // Cells handed over but no side lights: the configuration still sets
        // the records up, the ticks leave the frame alone.
        LightTestCells cells;
        cells.handTo(engine(), false);
        engine().setSideLightConfig(sideConfig(s));
        QColor afterConfig[33];
        for (int k = 0; k < 33; ++k)
            afterConfig[k] = probe().sideFrame(k);
        const QColor shownBefore = cells.side(3)->getLightColor();

        for (int i = 0; i < 300; ++i) {
            // 300 full ticks with a paint every 100; neither the frames nor the drawn cell may
            // change.
            probe().ticks();
            if (i % 100 == 0)
                probe().paint();
        }
        for (int k = 0; k < 33; ++k)
            QCOMPARE(probe().sideFrame(k), afterConfig[k]);
        QCOMPARE(cells.side(3)->getLightColor(), shownBefore);

        probe().sendFrame();
        // A frame goes out as 10 LightFrame reports, and the last two are the side packets. Byte 2
        // is 1, byte 4 is the packet index, and each LED takes 3 bytes from byte 6 on. The first
        // packet holds LEDs 0–17 and the second 18–32.
        QVERIFY(kb.waitForWrites(10, HidReportProtocol::LightFrame));
        const QList<QByteArray> reports = kb.reports(HidReportProtocol::LightFrame);
        QCOMPARE(reports.size(), 10);
        for (int i = 8; i < 10; ++i) {
            QCOMPARE(static_cast<unsigned char>(reports.at(i).at(2)), 1); // side packet
            QCOMPARE(static_cast<unsigned char>(reports.at(i).at(4)), i - 8);
            for (int led = 0; led < (i == 8 ? 18 : 15); ++led) {
                const int k = (i - 8) * 18 + led;
                const QByteArray& r = reports.at(i);
                const QColor wire(static_cast<unsigned char>(r.at(6 + led * 3)),
                                  static_cast<unsigned char>(r.at(7 + led * 3)),
                                  static_cast<unsigned char>(r.at(8 + led * 3)));
                QCOMPARE(wire.rgb(), afterConfig[k].rgb());
            }
        }
        // The link is closed first, then wait blocks until its thread has finished.
        link.hidApi_Close();
        link.wait();
    }

    void collisionHasNoSideRendering()
    {
        LightTestCells cells;
        cells.handTo(engine());
        SideSetup s;
        s.ledType = 3;
        startWith(s);
        // ledType 3 draws nothing on the side: after 20 ticks every frame is black with alpha 180.
        probe().sideTicks(20);
        for (int k = 0; k < 33; ++k)
            QCOMPARE(probe().sideFrame(k), QColor(0, 0, 0, 180));
    }
};

KB_TEST_MAIN(TestLightDealMainSideEffects)
#include "tst_lightDealMainSideEffects.moc"
