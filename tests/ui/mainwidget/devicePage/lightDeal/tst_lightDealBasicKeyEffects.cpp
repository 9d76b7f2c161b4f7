// Static, Breath, Neon, Twinkle and Custom key effects, stepped tick by tick
// through the engine's test seam.
#include "support/LightEngineProbe.h"
#include "support/LightTestCells.h"
#include "support/TestMain.h"

#include "ui/mainwidget/devicePage/lightDeal/LightColorTables.h"
#include "ui/mainwidget/devicePage/lightDeal/lightColorStep.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

using kbtest::LightEngineProbe;
using kbtest::LightTestCells;

namespace {

constexpr int kRows = 6;
constexpr int kColumns = 22;

struct EffectConfig
{
    int ledType = 0;
    bool fullColour = false;
    QColor mode = QColor(0, 0, 0);
    QColor background = QColor(0, 0, 0);
    int brightness = 4; // the maximum: no darkening
};

colorInfoData toConfig(const EffectConfig& e)
{
    colorInfoData c = defaultColorInfoData(0, e.ledType);
    c.ledModeType = e.fullColour ? 1 : 0;
    c.ledModeR = e.mode.red();
    c.ledModeG = e.mode.green();
    c.ledModeB = e.mode.blue();
    c.ledBgR = e.background.red();
    c.ledBgG = e.background.green();
    c.ledBgB = e.background.blue();
    c.ledBrightness = e.brightness;
    return c;
}

QColor rgba(const QColor& c, int alpha)
{
    QColor out = c;
    out.setAlpha(alpha);
    return out;
}

// colour x level / 256 per channel, as a fading key shows it.
QColor scaled(const QColor& c, int level)
{
    return QColor(c.red() * level / 256, c.green() * level / 256, c.blue() * level / 256);
}

// c shown at a level over a background.
QColor mixed(const QColor& c, const QColor& bg, int level)
{
    return QColor(blendChannel(c.red(), bg.red(), level), blendChannel(c.green(), bg.green(), level),
                  blendChannel(c.blue(), bg.blue(), level));
}

using Cell = std::pair<int, int>;

} // namespace

class TestLightDealBasicKeyEffects : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<lightDealMain> m_engine;
    std::unique_ptr<LightEngineProbe> m_probe;
    std::unique_ptr<LightTestCells> m_cells;

    LightEngineProbe& probe() { return *m_probe; }

    void apply(const EffectConfig& e) { m_engine->setKeyboardLightConfig(toConfig(e)); }

    // Every cell of the key frame equals `expected`.
    bool wholeFrameIs(const QColor& expected)
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                if (probe().keyFrame(r, c) != expected) {
                    qWarning() << "cell" << r << c << probe().keyFrame(r, c) << "expected" << expected;
                    return false;
                }
        return true;
    }

    std::vector<QColor> frameSnapshot()
    {
        std::vector<QColor> out;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                out.push_back(probe().keyFrame(r, c));
        return out;
    }

private slots:
    void init()
    {
        m_engine = std::make_unique<lightDealMain>(nullptr);
        m_probe = std::make_unique<LightEngineProbe>(*m_engine);
        m_cells = std::make_unique<LightTestCells>();
        m_cells->handTo(*m_engine);
        m_engine->setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
    }
    void cleanup()
    {
        m_probe.reset();
        m_engine.reset();
        m_cells.reset();
    }

    // ---- Static ----

    void staticShowsTheModeColour_data()
    {
        QTest::addColumn<QColor>("mode");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("alpha");
        QTest::newRow("colour, full brightness") << QColor(10, 200, 90) << 4 << 180;
        QTest::newRow("colour, darkest") << QColor(10, 200, 90) << 0 << 180;
        QTest::newRow("black") << QColor(0, 0, 0) << 4 << 0;
    }
    void staticShowsTheModeColour()
    {
        QFETCH(QColor, mode);
        QFETCH(int, brightness);
        QFETCH(int, alpha);
        EffectConfig e;
        e.ledType = 0;
        e.mode = mode;
        e.brightness = brightness;
        apply(e);
        QCOMPARE(probe().keyMode(), 0);
        // The first paint shows the records transparently.
        QCOMPARE(m_cells->key(3, 3)->getLightColor(), rgba(mode, 0));
        probe().keyTicks(1);
        QVERIFY(wholeFrameIs(probe().composedKey(mode, alpha)));
        probe().keyTicks(3);
        QVERIFY(wholeFrameIs(probe().composedKey(mode, alpha)));
    }

    void staticTakesABrightnessChangeAtTheNextTick()
    {
        EffectConfig e;
        e.ledType = 0;
        e.mode = QColor(240, 40, 40);
        apply(e);
        probe().keyTicks(1);
        QCOMPARE(probe().keyFrame(2, 7), QColor(240, 40, 40, 180));
        e.brightness = 0;
        m_engine->updateKeyboardLightConfig(toConfig(e));
        QCOMPARE(probe().keyFrame(2, 7), QColor(240, 40, 40, 180)); // not before the tick
        probe().keyTicks(1);
        QCOMPARE(probe().keyFrame(2, 7), QColor(240, 40, 40, 180).darker(228));
    }

    // ---- Custom ----

    void customShowsEachCellsColour()
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                m_cells->key(r, c)->setLightColor(QColor(5, 6, 7));
        m_cells->key(1, 4)->setLightColor(QColor(11, 22, 33));
        m_cells->key(2, 2)->setLightColor(QColor(0, 0, 0));
        EffectConfig e;
        e.ledType = 10;
        e.mode = QColor(200, 0, 0); // not used by Custom
        apply(e);
        QCOMPARE(probe().keyMode(), 10);
        probe().keyTicks(1);
        QCOMPARE(probe().keyFrame(1, 4), QColor(11, 22, 33, 180));
        QCOMPARE(probe().keyFrame(2, 2), QColor(0, 0, 0, 0));
        QCOMPARE(probe().keyFrame(5, 21), QColor(5, 6, 7, 180));

        // The painted frame does not feed back: the cells now carry alpha
        // 180, and taking their colours again keeps red, green and blue only.
        probe().paint();
        QCOMPARE(m_cells->key(1, 4)->getLightColor(), QColor(11, 22, 33, 180));
        m_cells->key(1, 4)->setLightColor(QColor(0, 0, 0));
        m_engine->applyCustomLight();
        probe().keyTicks(1);
        QCOMPARE(probe().keyFrame(1, 4), QColor(0, 0, 0, 0));
        QCOMPARE(probe().keyFrame(0, 0), QColor(5, 6, 7, 180));
    }

    void customSkipsCellsThatAreGone()
    {
        m_cells->key(3, 3)->setLightColor(QColor(90, 90, 90));
        m_cells->removeKey(0, 0);
        EffectConfig e;
        e.ledType = 10;
        apply(e);
        probe().keyTicks(1);
        QCOMPARE(probe().keyFrame(0, 0), QColor(0, 0, 0, 0));
        QCOMPARE(probe().keyFrame(3, 3), QColor(90, 90, 90, 180));
    }

    // ---- Breath ----

    // Full colour over a background that is not black, so that a key at
    // level 1 (colour black, alpha 1) differs from one at 0 (alpha 0).
    void breathFallsPausesAndRisesInTheNextColour()
    {
        EffectConfig e;
        e.ledType = 1;
        e.fullColour = true;
        e.background = QColor(0, 0, 1);
        apply(e);
        QCOMPARE(probe().keyFrame(0, 0), QColor(255, 0, 0, 255)); // the first paint

        const QColor red(255, 0, 0);
        probe().keyTicks(1); // 253
        QVERIFY(wholeFrameIs(rgba(scaled(red, 253), 200)));
        probe().keyTicks(126); // 1, after 127 ticks
        QVERIFY(wholeFrameIs(QColor(0, 0, 0, 1)));

        // Tick 128: the first key reaches 0 and starts the pause; the others
        // keep their last frame.
        probe().keyTicks(1);
        QCOMPARE(probe().keyFrame(0, 0), QColor(0, 0, 0, 0));
        QCOMPARE(probe().keyFrame(0, 1), QColor(0, 0, 0, 1));
        QCOMPARE(probe().keyFrame(5, 21), QColor(0, 0, 0, 1));
        const std::vector<QColor> paused = frameSnapshot();

        // Six ticks of pause, then the seventh loads the next colour without drawing.
        for (int i = 0; i < 7; ++i) {
            probe().keyTicks(1);
            QVERIFY(frameSnapshot() == paused);
        }

        const QColor yellow = breathColorTable[1];
        probe().keyTicks(1); // rising: 2
        QVERIFY(wholeFrameIs(rgba(scaled(yellow, 2), 2)));
        probe().keyTicks(126); // 254
        QVERIFY(wholeFrameIs(rgba(scaled(yellow, 254), 200)));
        probe().keyTicks(1); // tick 128 of the rise: the top, turning at once
        QVERIFY(wholeFrameIs(rgba(scaled(yellow, 255), 200)));
        probe().keyTicks(1);
        QVERIFY(wholeFrameIs(rgba(scaled(yellow, 253), 200)));
    }

    void breathOverBlackHidesTheDarkKeys()
    {
        EffectConfig e;
        e.ledType = 1;
        e.mode = QColor(100, 100, 100);
        apply(e);
        probe().keyTicks(100); // level 55: colour 21
        QVERIFY(wholeFrameIs(rgba(scaled(e.mode, 55), 55)));
        probe().keyTicks(26); // level 3: colour 1, still shown
        QVERIFY(wholeFrameIs(QColor(1, 1, 1, 3)));
        probe().keyTicks(1); // level 1: colour black
        QVERIFY(wholeFrameIs(QColor(0, 0, 0, 0)));
    }

    void breathCycleColours_data()
    {
        QTest::addColumn<bool>("fullColour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<QColor>("third");
        const QColor mode(40, 220, 160);
        QTest::newRow("full colour") << true << QColor(0, 0, 0) << breathColorTable[1] << breathColorTable[2];
        QTest::newRow("single, background") << false << QColor(0, 0, 200) << QColor(0, 0, 200) << mode;
        QTest::newRow("single, black background") << false << QColor(0, 0, 0) << mode << mode;
    }
    void breathCycleColours()
    {
        QFETCH(bool, fullColour);
        QFETCH(QColor, background);
        QFETCH(QColor, second);
        QFETCH(QColor, third);
        EffectConfig e;
        e.ledType = 1;
        e.fullColour = fullColour;
        e.mode = QColor(40, 220, 160);
        e.background = background;
        apply(e);
        // 128 ticks of falling, 7 of pause: the second colour comes in at
        // tick 135; 128 ticks rising, 128 falling and 7 of pause later the third.
        const int secondLoaded = 135;
        const int thirdLoaded = secondLoaded + 128 + 128 + 7;
        probe().keyTicks(secondLoaded + 100); // level 200
        QCOMPARE(probe().keyFrame(4, 9), rgba(scaled(second, 200), 200));
        probe().keyTicks(thirdLoaded - secondLoaded);
        QCOMPARE(probe().keyFrame(4, 9), rgba(scaled(third, 200), 200));
    }

    // ---- Neon ----

    void neonFullColourTurnsAroundTheRing()
    {
        EffectConfig e;
        e.ledType = 3;
        e.fullColour = true;
        e.background = QColor(0, 0, 90); // not used in full colour
        apply(e);
        QCOMPARE(probe().keyFrame(2, 2), QColor(255, 0, 0, 255));
        probe().keyTicks(1);
        QVERIFY(wholeFrameIs(QColor(255, 6, 0, 180)));
        probe().keyTicks(41);
        QVERIFY(wholeFrameIs(QColor(255, 252, 0, 180)));
        probe().keyTicks(1); // 43: the corner is reached, not passed
        QVERIFY(wholeFrameIs(QColor(255, 255, 0, 180)));
        probe().keyTicks(1);
        QVERIFY(wholeFrameIs(QColor(249, 255, 0, 180)));
        probe().keyTicks(258 - 44);
        QVERIFY(wholeFrameIs(QColor(255, 0, 0, 180)));
        probe().keyTicks(1);
        QVERIFY(wholeFrameIs(QColor(255, 6, 0, 180)));
    }

    // Up 255 ticks, the top reported in the next, down 255; then each key of
    // the scan that reports 0 holds the six after it, so every key rests at 0
    // for 7 ticks before all rise together.
    void neonSingleColourScansAndRests()
    {
        EffectConfig e;
        e.ledType = 3;
        e.mode = QColor(200, 100, 50);
        e.background = QColor(0, 0, 80);
        apply(e);
        auto shown = [&](int level) { return probe().composedKey(mixed(e.mode, e.background, level), 180); };

        probe().keyTicks(1);
        QVERIFY(wholeFrameIs(shown(1)));
        probe().keyTicks(254);
        QVERIFY(wholeFrameIs(shown(255)));
        probe().keyTicks(1); // tick 256 reports the top
        QVERIFY(wholeFrameIs(shown(255)));
        probe().keyTicks(1);
        QVERIFY(wholeFrameIs(shown(254)));
        probe().keyTicks(254); // tick 511
        QVERIFY(wholeFrameIs(shown(0)));

        for (int t = 0; t < 7; ++t) {
            probe().keyTicks(1);
            QVERIFY(wholeFrameIs(shown(0)));
            // In this tick the keys at scan positions t, t + 7, ... turned.
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kColumns; ++c) {
                    const int position = r * kColumns + c;
                    const bool turned = position % 7 <= t;
                    QCOMPARE(probe().keyRecord(r, c).state, turned ? 1 : 2);
                }
            }
        }
        probe().keyTicks(1);
        QVERIFY(wholeFrameIs(shown(1)));
    }

    void neonSingleColourOverBlackShowsTheLevelAsAlpha()
    {
        EffectConfig e;
        e.ledType = 3;
        e.mode = QColor(255, 255, 255);
        apply(e);
        probe().keyTicks(100);
        QVERIFY(wholeFrameIs(rgba(mixed(e.mode, QColor(0, 0, 0), 100), 100)));
        probe().keyTicks(155);
        QVERIFY(wholeFrameIs(QColor(254, 254, 254, 200)));
    }

    // ---- Twinkle ----

    // One key starts every second tick and shows from the tick after: the
    // first is the key in row 1, column 18, the second row 5, column 2, and
    // every key once before the 133rd start; the 132nd is row 0, column 7.
    void twinkleStartsEveryKeyOnceInItsOrder()
    {
        EffectConfig e;
        e.ledType = 9;
        e.fullColour = true;
        apply(e);
        probe().keyTicks(2);
        QVERIFY(wholeFrameIs(QColor(0, 0, 0, 0)));

        std::vector<Cell> started;
        for (int start = 0; start < 132; ++start) {
            const std::vector<QColor> before = frameSnapshot();
            probe().keyTicks(1);
            std::vector<Cell> lit;
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c)
                    if (before[r * kColumns + c].alpha() == 0 && probe().keyFrame(r, c).alpha() > 0)
                        lit.push_back({r, c});
            QCOMPARE(int(lit.size()), 1);
            started.push_back(lit.front());
            probe().keyTicks(1);
        }
        QCOMPARE(started.front(), Cell(1, 18));
        QCOMPARE(started.at(1), Cell(5, 2));
        QCOMPARE(started.back(), Cell(0, 7));
        QCOMPARE(int(std::set<Cell>(started.begin(), started.end()).size()), 132);
    }

    // The key in row 1, column 18 starts with colour 0: its first start shows
    // 7 (white), its second 6.
    void twinkleFullColourStepsBackThroughTheColours()
    {
        EffectConfig e;
        e.ledType = 9;
        e.fullColour = true;
        apply(e);
        probe().keyTicks(2); // started, not yet shown
        QCOMPARE(probe().keyFrame(1, 18), QColor(0, 0, 0, 0));
        probe().keyTicks(1);
        QCOMPARE(probe().keyFrame(1, 18), rgba(scaled(twinkleColorTable[7], 4), 4));
        probe().keyTicks(49); // level 200
        QCOMPARE(probe().keyFrame(1, 18), rgba(scaled(twinkleColorTable[7], 200), 200));
        probe().keyTicks(14); // tick 66: the 64th step reports the top
        QCOMPARE(probe().keyFrame(1, 18), rgba(scaled(twinkleColorTable[7], 200), 200));
        probe().keyTicks(63); // tick 129: falling to 3
        QCOMPARE(probe().keyFrame(1, 18), rgba(scaled(twinkleColorTable[7], 3), 3));
        probe().keyTicks(1); // tick 130: 0, idle
        QCOMPARE(probe().keyFrame(1, 18), QColor(0, 0, 0, 0));
        probe().keyTicks(100);
        QCOMPARE(probe().keyFrame(1, 18), QColor(0, 0, 0, 0));

        probe().keyTicks(266 - 230 + 50); // the 133rd start comes at tick 266
        QCOMPARE(probe().keyFrame(1, 18), rgba(scaled(twinkleColorTable[6], 200), 200));
    }

    void twinkleSingleColourOverABackground()
    {
        EffectConfig e;
        e.ledType = 9;
        e.mode = QColor(255, 0, 0);
        e.background = QColor(0, 0, 255);
        apply(e);
        probe().keyTicks(2);
        // An idle key shows the background.
        QVERIFY(wholeFrameIs(probe().composedKey(mixed(e.mode, e.background, 0), 180)));
        probe().keyTicks(1); // single colour starts at 1: 5 after the first step
        QCOMPARE(probe().keyFrame(1, 18), probe().composedKey(mixed(e.mode, e.background, 5), 180));
        QCOMPARE(probe().keyFrame(0, 0), probe().composedKey(mixed(e.mode, e.background, 0), 180));
        probe().keyTicks(63); // the 64th step: the top
        QCOMPARE(probe().keyFrame(1, 18), probe().composedKey(mixed(e.mode, e.background, 255), 180));
        probe().keyTicks(64); // down again and idle
        QCOMPARE(probe().keyFrame(1, 18), probe().composedKey(mixed(e.mode, e.background, 0), 180));
    }

    void twinkleRestartsFromTheFirstSlotAfterANewConfiguration()
    {
        EffectConfig e;
        e.ledType = 9;
        e.fullColour = true;
        apply(e);
        probe().keyTicks(41);
        apply(e);
        probe().keyTicks(3);
        QCOMPARE(probe().keyFrame(1, 18), rgba(scaled(twinkleColorTable[7], 4), 4));
    }
};

KB_TEST_MAIN(TestLightDealBasicKeyEffects)
#include "tst_lightDealBasicKeyEffects.moc"
