#pragma once

// Header only, like the engine seam it builds on: a light engine with test
// cells, stepped by hand, for the key effects. Full brightness throughout, so
// a frame colour is exactly the colour the effect composed.
//
//   kbtest::KeyEffectRig rig;
//   rig.start(6, 0, true, QColor(255, 0, 0), QColor(0, 0, 0));
//   rig.press(2, 5);
//   rig.ticks(1);
//   QCOMPARE(rig.litKeys(), QStringList{"(2,5)"});

#include "support/LightEngineProbe.h"
#include "support/LightTestCells.h"

#include "ui/mainwidget/devicePage/lightDeal/lightColorStep.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace kbtest {

class KeyEffectRig
{
public:
    static constexpr int Rows = 6;
    static constexpr int Columns = 22;

    explicit KeyEffectRig(int keyNum = 104)
        : probe(engine)
    {
        cells.handTo(engine);
        engine.setKeyNum(keyNum);
        engine.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
    }

    // Applies a key configuration at full brightness, which starts the effect.
    void start(int ledType, int direction, bool fullColour, const QColor& colour1, const QColor& colour2)
    {
        colorInfoData c = defaultColorInfoData(0, ledType);
        c.ledBrightness = 4;
        c.ledDirection = direction;
        c.ledModeType = fullColour ? 1 : 0;
        c.ledModeR = colour1.red();
        c.ledModeG = colour1.green();
        c.ledModeB = colour1.blue();
        c.ledBgR = colour2.red();
        c.ledBgG = colour2.green();
        c.ledBgB = colour2.blue();
        engine.setKeyboardLightConfig(c);
    }

    void press(int row, int column) { probe.reactToKeyPress(row, column); }
    void ticks(int count = 1) { probe.keyTicks(count); }

    QColor frame(int row, int column) const { return probe.keyFrame(row, column); }
    int alpha(int row, int column) const { return frame(row, column).alpha(); }

    // A record colour shown at `level` over a base colour, as every reacting
    // effect mixes it.
    static QColor mix(const QColor& colour, const QColor& base, int level)
    {
        return QColor(blendChannel(colour.red(), base.red(), level), blendChannel(colour.green(), base.green(), level),
                      blendChannel(colour.blue(), base.blue(), level));
    }
    // (colour, alpha) as the frame holds it at full brightness.
    static QColor shown(const QColor& colour, int alpha)
    {
        QColor c = colour;
        c.setAlpha(alpha);
        return c;
    }

    static QString key(int row, int column) { return QStringLiteral("(%1,%2)").arg(row).arg(column); }

    // Keys matching a test, in row-major order, as "(row,column)".
    QStringList keysWhere(const std::function<bool(int, int)>& test) const
    {
        QStringList keys;
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column)
                if (test(row, column))
                    keys << key(row, column);
        return keys;
    }
    // On a black colour 2 a key at rest is fully transparent.
    QStringList litKeys() const
    {
        return keysWhere([this](int row, int column) { return alpha(row, column) > 0; });
    }

    lightDealMain engine;
    LightEngineProbe probe;
    LightTestCells cells;
};

} // namespace kbtest
