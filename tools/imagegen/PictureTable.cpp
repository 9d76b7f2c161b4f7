/*
 * Lists every picture as a name, pixel size, destination and paint function, together with the
 * drawing functions used only by these pictures. pictureTable calls each add* group in turn to
 * append entries. Most groups go through addTwins, which registers one paint function twice: once
 * in grey and once in red. Each local drawing function opens a DesignBox first, so it works in the
 * 100 x 100 design box and leaves the painter as it found it. Building the table paints nothing;
 * paint functions run only when an entry is written out.
 */
#include "PictureTable.h"

#include "Glyphs.h"
#include "KeyboardArt.h"
#include "PaintKit.h"

#include <QConicalGradient>
#include <QRadialGradient>

namespace {

using glyphs::Glyph;

// Makes a square picture bound for the resources. The paint function is moved into the entry, so
// whatever it captured travels with it.
PictureEntry resource(const QString& name, int side, std::function<void(QPainter&, const QRectF&)> paint)
{
    return {name, QSize(side, side), PictureDestination::Resource, std::move(paint)};
}

// Binds a colour to a three-argument glyph, turning it into the two-argument paint function an
// entry stores. The glyph and colour are captured by value.
PictureEntry glyphPicture(const QString& name, int side, Glyph glyph, const QColor& colour)
{
    return resource(name, side, [glyph, colour](QPainter& p, const QRectF& r) { glyph(p, r, colour); });
}

// A "Def" picture in grey and its "Sel" twin in red: the selected form of a
// button is found by swapping the three letters before the extension.
void addTwins(QVector<PictureEntry>& table, const QString& stem, int side, Glyph glyph)
{
    // For the stem "mainpage/setting", this yields mainpage/settingDef.png in secondary grey and
    // mainpage/settingSel.png in accent red, both at the same size.
    table.append(glyphPicture(stem + QStringLiteral("Def.png"), side, glyph, paintkit::secondary()));
    table.append(glyphPicture(stem + QStringLiteral("Sel.png"), side, glyph, paintkit::accent()));
}

void addProgramPictures(QVector<PictureEntry>& table)
{
    // These glyphs take no colour argument, so each is added once through resource() rather than
    // as twins. When written, the .ico suffix selects the file format.
    table.append(resource(QStringLiteral("velmarLogo.png"), 128, glyphs::logoMark));
    table.append(resource(QStringLiteral("trayLogo.ico"), 32, glyphs::logoTile));
    table.append(resource(QStringLiteral("NoConnect.png"), 160, glyphs::noConnection));
}

void addMainWindowPictures(QVector<PictureEntry>& table)
{
    addTwins(table, QStringLiteral("mainpage/setting"), 36, glyphs::gear);
    addTwins(table, QStringLiteral("mainpage/minWindow"), 36, glyphs::minimise);
    addTwins(table, QStringLiteral("mainpage/maxWindow"), 36, glyphs::maximise);
    addTwins(table, QStringLiteral("mainpage/intoMaxWindow"), 36, glyphs::restore);
    addTwins(table, QStringLiteral("mainpage/closeWindow"), 36, glyphs::closeCross);
}

void addControlPictures(QVector<PictureEntry>& table)
{
    // The check box and the combo box use different glyphs for their two states (box off or on,
    // chevron down or up). addTwins draws one glyph twice, so these entries are built one by one.
    table.append(glyphPicture(QStringLiteral("publicIco/checkBoxDef.png"), 26, glyphs::checkBoxOff,
                              paintkit::secondary()));
    table.append(glyphPicture(QStringLiteral("publicIco/checkBoxSel.png"), 26, glyphs::checkBoxOn,
                              paintkit::accent()));
    table.append(glyphPicture(QStringLiteral("publicIco/comboxDef.png"), 28, glyphs::chevronDown,
                              paintkit::secondary()));
    table.append(glyphPicture(QStringLiteral("publicIco/comboxSel.png"), 28, glyphs::chevronUp,
                              paintkit::accent()));
}

void addKeyFunctionPictures(QVector<PictureEntry>& table)
{
    // Each stem becomes device/<stem>Def.png and device/<stem>Sel.png at 32 px, so the 11
    // functions give 22 entries.
    const struct { const char* stem; Glyph glyph; } functions[] = {
        {"default", glyphs::resetDefault},
        {"macro", glyphs::macro},
        {"RemapKey", glyphs::remapKey},
        {"mouse", glyphs::mouse},
        {"text", glyphs::text},
        {"disable", glyphs::disable},
        {"multimedia", glyphs::multimedia},
        {"combinationKey", glyphs::combinationKey},
        {"openApp", glyphs::openApp},
        {"Shortcuts", glyphs::shortcuts},
        {"SwitchProfile", glyphs::switchProfile},
    };
    for (const auto& f : functions)
        addTwins(table, QStringLiteral("device/") + QLatin1String(f.stem), 32, f.glyph);
}

void addEffectPictures(QVector<PictureEntry>& table)
{
    // The stems become file names exactly as written, including case. The 18 effects give 36
    // entries, plus the two power pictures that follow.
    const struct { const char* stem; Glyph glyph; } effects[] = {
        {"Static", glyphs::effectStatic},
        {"Neon", glyphs::effectNeon},
        {"Breath", glyphs::effectBreath},
        {"Wave", glyphs::effectWave},
        {"Twinkle", glyphs::effectTwinkle},
        {"Snack", glyphs::effectSnake},
        {"Radar", glyphs::effectRadar},
        {"Aurora", glyphs::effectAurora},
        {"Ripple", glyphs::effectRipple},
        {"SpeedRespond", glyphs::effectSpeedRespond},
        {"Reactive", glyphs::effectReactive},
        {"CustomLed", glyphs::effectCustom},
        {"Cross", glyphs::effectCross},
        {"MusicalRhythm", glyphs::effectMusicalRhythm},
        {"AutoRipple", glyphs::effectAutoRipple},
        {"Striation", glyphs::effectStriation},
        {"Fireworks", glyphs::effectFireworks},
        {"Collision", glyphs::effectCollision},
    };
    for (const auto& e : effects)
        addTwins(table, QStringLiteral("deviceLed/") + QLatin1String(e.stem), 32, e.glyph);
    // On and off share the power glyph: red marks on and grey marks off. The names use On/Off
    // rather than the Def/Sel suffixes of the twins.
    table.append(glyphPicture(QStringLiteral("deviceLed/ledOn.png"), 32, glyphs::power, paintkit::accent()));
    table.append(glyphPicture(QStringLiteral("deviceLed/ledOff.png"), 32, glyphs::power, paintkit::secondary()));
}

void addHomePictures(QVector<PictureEntry>& table)
{
    // Turns a glyph into a paint function that draws it inside glyphs::linkTile. A new lambda is
    // returned for each glyph, so every entry keeps its own copy.
    auto tile = [](Glyph glyph) {
        return [glyph](QPainter& p, const QRectF& r) { glyphs::linkTile(p, r, glyph); };
    };
    table.append(resource(QStringLiteral("home/Velmar.png"), 150, glyphs::logoLinkTile));
    table.append(resource(QStringLiteral("home/JD.png"), 150, tile(glyphs::shoppingCart)));
    table.append(resource(QStringLiteral("home/TaoBao.png"), 150, tile(glyphs::shoppingBag)));
    table.append(resource(QStringLiteral("home/WeChatPublic.png"), 150, tile(glyphs::speechBubbles)));
    table.append(resource(QStringLiteral("home/WeiBo.png"), 150, tile(glyphs::megaphone)));
    // Each of the two code pictures passes a different constant to glyphs::codePattern.
    table.append(resource(QStringLiteral("LoadImages/WeChatQR.png"), 174,
                          [](QPainter& p, const QRectF& r) { glyphs::codePattern(p, r, 0x5eed01u); }));
    table.append(resource(QStringLiteral("LoadImages/WeiBoQR.png"), 174,
                          [](QPainter& p, const QRectF& r) { glyphs::codePattern(p, r, 0x5eed02u); }));
}

void addKeyboardPictures(QVector<PictureEntry>& table)
{
    // This is the only non-square resource. fullSizeKeyboard already matches the paint signature
    // and keeps its own aspect ratio, centring the keyboard within the 600 x 220 picture.
    table.append({QStringLiteral("deviceLogo/Keyboard_Gameing.png"), QSize(600, 220),
                  PictureDestination::Resource, keyboardart::fullSizeKeyboard});
    // The per-model keyboard pictures beside the program are painted by
    // tools/layoutgen from the layout files, so keys and key cells agree.
}

// Colour tools: the add button of an empty swatch slot, the slider knob and the
// delete button of the swatch pop-up.
void addSwatchSlot(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 6, 88, 88), 14, 14);
    p.setPen(paintkit::strokePen(c, 12));
    p.drawLine(QPointF(50, 28), QPointF(50, 72));
    p.drawLine(QPointF(28, 50), QPointF(72, 50));
}

void deleteBin(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 9));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(14, 24), QPointF(86, 24));
    // The handle rises from the lid line at y 24 up to 12. The body narrows from 22–78 at the lid
    // to 28–72 at the base, and the two slats sit inside it.
    p.drawPolyline(QPolygonF({{38, 24}, {38, 12}, {62, 12}, {62, 24}}));
    p.drawPolyline(QPolygonF({{22, 24}, {28, 90}, {72, 90}, {78, 24}}));
    p.drawLine(QPointF(42, 40), QPointF(42, 74));
    p.drawLine(QPointF(58, 40), QPointF(58, 74));
}

// The knob uses fixed grey, white and red and takes no colour, so it is registered once. Its 20 x
// 16 size makes the design box scale x and y differently.
void sliderKnob(QPainter& p, const QRectF& r)
{
    paintkit::DesignBox box(p, r);
    p.setPen(QPen(QColor(120, 120, 120), 4));
    p.setBrush(QColor(225, 225, 225));
    p.drawRoundedRect(QRectF(4, 6, 92, 88), 30, 40);
    p.setPen(paintkit::strokePen(paintkit::accent(), 10));
    p.drawLine(QPointF(50, 30), QPointF(50, 70));
}

void addColourToolPictures(QVector<PictureEntry>& table)
{
    // Pen widths scale with the design box, so at 12 px the slot's 8-unit outline comes out about
    // 0.96 px wide.
    addTwins(table, QStringLiteral("deviceLed/addColor"), 12, addSwatchSlot);
    addTwins(table, QStringLiteral("macro/delete"), 18, deleteBin);
    table.append({QStringLiteral("deviceLed/sliderDef.png"), QSize(20, 16), PictureDestination::Resource,
                  sliderKnob});
}

// Light settings panel: the direction buttons (a straight arrow, arrows in or
// out, a turning arrow) and the full-colour mark.
void directionArrow(QPainter& p, const QRectF& r, const QColor& c, qreal angleDegrees)
{
    paintkit::DesignBox box(p, r);
    // Rotating about the centre lets one right-pointing arrow serve every direction. Because y
    // grows downwards, 90 points it down and 270 points it up.
    p.translate(50, 50);
    p.rotate(angleDegrees);
    p.setPen(paintkit::strokePen(c, 12));
    // The shaft stops at 18. The head's tip is at 42 and its base lies about 30 back (near x 12),
    // so the head covers the shaft's round end.
    p.drawLine(QPointF(-36, 0), QPointF(18, 0));
    paintkit::arrowHead(p, QPointF(42, 0), 0, 34, c);
}

void arrowRight(QPainter& p, const QRectF& r, const QColor& c) { directionArrow(p, r, c, 0); }
void arrowDown(QPainter& p, const QRectF& r, const QColor& c) { directionArrow(p, r, c, 90); }
void arrowLeft(QPainter& p, const QRectF& r, const QColor& c) { directionArrow(p, r, c, 180); }
void arrowUp(QPainter& p, const QRectF& r, const QColor& c) { directionArrow(p, r, c, 270); }

// Two arrows on one line, pointing at the centre (inwards) or away from it.
void pairedArrows(QPainter& p, const QRectF& r, const QColor& c, bool inwards)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 10));
    // Inwards: a shaft at each edge, heads tipped at 44 and 56 facing each other, and a dot of
    // radius 6 between them. Outwards: one central shaft, heads at the edges pointing away, and a
    // dot of radius 9.
    if (inwards) {
        p.drawLine(QPointF(6, 50), QPointF(26, 50));
        p.drawLine(QPointF(74, 50), QPointF(94, 50));
        paintkit::arrowHead(p, QPointF(44, 50), 0, 26, c);
        paintkit::arrowHead(p, QPointF(56, 50), 180, 26, c);
    } else {
        p.drawLine(QPointF(36, 50), QPointF(64, 50));
        paintkit::arrowHead(p, QPointF(6, 50), 180, 26, c);
        paintkit::arrowHead(p, QPointF(94, 50), 0, 26, c);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(50, 50), inwards ? 6 : 9, inwards ? 6 : 9);
}

void arrowsGather(QPainter& p, const QRectF& r, const QColor& c) { pairedArrows(p, r, c, true); }
void arrowsDispersion(QPainter& p, const QRectF& r, const QColor& c) { pairedArrows(p, r, c, false); }

// Three quarters of a circle ending in an arrow head.
void turningArrow(QPainter& p, const QRectF& r, const QColor& c, bool clockwise)
{
    paintkit::DesignBox box(p, r);
    // Mapping x to 100 − x keeps the drawing inside the design box and mirrors the arrow for the
    // anticlockwise picture.
    if (!clockwise) {
        p.translate(100, 0);
        p.scale(-1, 1);
    }
    p.setPen(paintkit::strokePen(c, 11));
    p.setBrush(Qt::NoBrush);
    const QRectF circle(16, 16, 68, 68);
    // Arc angles are in sixteenths of a degree. The arc starts at 120° and sweeps 270°, leaving a
    // gap from 30° to 120°. The head sits in that gap at the circle's top (50, 16) and points
    // right, so the unmirrored picture reads clockwise.
    p.drawArc(circle, 120 * 16, 270 * 16);
    paintkit::arrowHead(p, QPointF(50, 16), 10, 30, c);
}

void arrowClockwise(QPainter& p, const QRectF& r, const QColor& c) { turningArrow(p, r, c, true); }
void arrowAnticlockwise(QPainter& p, const QRectF& r, const QColor& c) { turningArrow(p, r, c, false); }

// A ring of hues around a white centre.
void fullColourMark(QPainter& p, const QRectF& r)
{
    paintkit::DesignBox box(p, r);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient starts at 90°, and the seven stops place red at both 0 and 1, so the ring has
    // no seam. Cyan, at 3/6 = 0.5, sits opposite the start.
    QConicalGradient hues(QPointF(50, 50), 90);
    const QColor stops[] = {Qt::red, Qt::magenta, Qt::blue, Qt::cyan, Qt::green, Qt::yellow, Qt::red};
    for (int i = 0; i < 7; ++i)
        hues.setColorAt(i / 6.0, stops[i]);
    p.setPen(Qt::NoPen);
    p.setBrush(hues);
    p.drawEllipse(QRectF(4, 4, 92, 92));
    // The white fades to transparent over radius 30, the same as the 60-unit circle's radius, so
    // it blends into the ring without a hard edge.
    QRadialGradient centre(QPointF(50, 50), 30);
    centre.setColorAt(0.0, Qt::white);
    centre.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(centre);
    p.drawEllipse(QRectF(20, 20, 60, 60));
}

void addLightPanelPictures(QVector<PictureEntry>& table)
{
    const struct { const char* stem; Glyph glyph; } directions[] = {
        {"LightRight", arrowRight},
        {"LightLeft", arrowLeft},
        {"LightUp", arrowUp},
        {"LightDown", arrowDown},
        {"LightGather", arrowsGather},
        {"LightDispersion", arrowsDispersion},
        {"LightCw", arrowClockwise},
        {"LightUncw", arrowAnticlockwise},
    };
    for (const auto& d : directions)
        addTwins(table, QStringLiteral("deviceLed/") + QLatin1String(d.stem), 36, d.glyph);
    table.append(resource(QStringLiteral("deviceLed/fullColor.png"), 40, fullColourMark));
}

// List entries of the device page: the small keyboard of the device strip,
// the "more" dots of a row and the save and cancel buttons of a name editor.
void smallKeyboard(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 7));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 24, 88, 56), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int row = 0; row < 3; ++row) {
        // Three rows of six squares at a 12.4-unit pitch span x 16 to 85, inside the outline's
        // 6–94. The rows end at y 61, above the space bar at 66.
        for (int column = 0; column < 6; ++column)
            p.drawRect(QRectF(16 + column * 12.4, 33 + row * 11, 7, 6));
    }
    p.drawRect(QRectF(28, 66, 44, 6));
}

void moreDots(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // The dot centres at 24, 50 and 76 are 26 apart and symmetric about the middle.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(24 + i * 26, 50), 8, 8);
}

void confirmTick(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 12));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{14, 52}, {40, 78}, {88, 24}}));
}

void cancelCross(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 12));
    p.drawLine(QPointF(20, 20), QPointF(80, 80));
    p.drawLine(QPointF(80, 20), QPointF(20, 80));
}

void addListEntryPictures(QVector<PictureEntry>& table)
{
    addTwins(table, QStringLiteral("softKeyboard"), 56, smallKeyboard);
    addTwins(table, QStringLiteral("publicIco/dian"), 44, moreDots);
    addTwins(table, QStringLiteral("macro/sure"), 36, confirmTick);
    addTwins(table, QStringLiteral("macro/cancel"), 36, cancelCross);
}

// Macro page: its buttons, the Record button and the pictures of an event row.
void threeDots(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (qreal y : {24.0, 50.0, 76.0})
        p.drawEllipse(QPointF(50, y), 8, 8);
}

void checkMark(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 12));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{16, 52}, {40, 76}, {86, 26}}));
}

void crossMark(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 12));
    p.drawLine(QPointF(22, 22), QPointF(78, 78));
    p.drawLine(QPointF(78, 22), QPointF(22, 78));
}

void recordDot(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 42, 42);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(50, 50), 24, 24);
}

void keyboardFace(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 7));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6, 24, 88, 52), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col)
            p.drawRect(QRectF(17 + col * 14, 34 + row * 13, 8, 8));
    }
    p.drawRect(QRectF(30, 61, 40, 7));
}

void clockFace(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 9));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 40, 40);
    p.drawPolyline(QPolygonF({{50, 24}, {50, 50}, {68, 62}}));
}

// An arrow along the vertical axis: up (true) or down; with a bar under it
// for the key-press pictures.
void verticalArrow(QPainter& p, const QRectF& r, const QColor& c, bool up, bool bar)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 11));
    // With a bar, the arrow is shortened to span 14–64, leaving room for the bar at y 86. Without
    // one, it spans 16–84.
    const qreal top = bar ? 14 : 16;
    const qreal bottom = bar ? 64 : 84;
    // The shaft stops 20 short of the tip, inside the head whose base lies about 30 back, so the
    // round cap is hidden. For example, keyUp draws the shaft from y 64 to 34 and the head tipped
    // at 14, pointing up (−90).
    p.drawLine(QPointF(50, up ? bottom : top), QPointF(50, up ? top + 20 : bottom - 20));
    paintkit::arrowHead(p, QPointF(50, up ? top : bottom), up ? -90 : 90, 34, c);
    if (bar)
        p.drawLine(QPointF(22, 86), QPointF(78, 86));
}

void keyDown(QPainter& p, const QRectF& r, const QColor& c) { verticalArrow(p, r, c, false, true); }
void keyUp(QPainter& p, const QRectF& r, const QColor& c) { verticalArrow(p, r, c, true, true); }
void moveArrowUp(QPainter& p, const QRectF& r, const QColor& c) { verticalArrow(p, r, c, true, false); }
void moveArrowDown(QPainter& p, const QRectF& r, const QColor& c) { verticalArrow(p, r, c, false, false); }

void importTray(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 10));
    p.setBrush(Qt::NoBrush);
    // The tray is open at the top. The shaft ends at 48, inside the head, whose tip is at 68 and
    // whose base is near 42.
    p.drawPolyline(QPolygonF({{14, 60}, {14, 86}, {86, 86}, {86, 60}}));
    p.drawLine(QPointF(50, 10), QPointF(50, 48));
    paintkit::arrowHead(p, QPointF(50, 68), 90, 30, c);
}

void plusSign(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 12));
    p.drawLine(QPointF(50, 14), QPointF(50, 86));
    p.drawLine(QPointF(14, 50), QPointF(86, 50));
}

void clearList(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 10));
    p.drawLine(QPointF(10, 22), QPointF(62, 22));
    p.drawLine(QPointF(10, 50), QPointF(48, 50));
    p.drawLine(QPointF(10, 78), QPointF(40, 78));
    p.drawLine(QPointF(60, 56), QPointF(88, 84));
    p.drawLine(QPointF(88, 56), QPointF(60, 84));
}

void addMacroPictures(QVector<PictureEntry>& table)
{
    addTwins(table, QStringLiteral("publicIco/dian"), 35, threeDots);
    const struct { const char* stem; int side; Glyph glyph; } pictures[] = {
        {"sure", 36, checkMark},       {"cancel", 36, crossMark},
        {"record", 36, recordDot},     {"keyboard", 36, keyboardFace},
        {"mouse", 36, glyphs::mouse},  {"time", 36, clockFace},
        {"keyDown", 36, keyDown},      {"keyUp", 36, keyUp},
        {"download", 36, importTray},  {"add", 36, plusSign},
        {"clearMacro", 36, clearList}, {"moveUp", 36, moveArrowUp},
        {"moveDown", 36, moveArrowDown},
    };
    for (const auto& picture : pictures)
        addTwins(table, QStringLiteral("macro/") + QLatin1String(picture.stem), picture.side,
                 picture.glyph);
}

// Device page: the rail buttons and the profile list header.
void downloadArrow(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 10));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(50, 12), QPointF(50, 62));
    p.drawPolyline(QPolygonF({{28, 42}, {50, 64}, {72, 42}}));
    p.drawPolyline(QPolygonF({{14, 66}, {14, 86}, {86, 86}, {86, 66}}));
}

void plusMark(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 10));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 40, 40);
    p.drawLine(QPointF(50, 28), QPointF(50, 72));
    p.drawLine(QPointF(28, 50), QPointF(72, 50));
}

void addDevicePagePictures(QVector<PictureEntry>& table)
{
    // The customMade and led pictures reuse the remap-key and wave glyphs, while capability gets
    // only a grey Def picture.
    addTwins(table, QStringLiteral("customMade"), 56, glyphs::remapKey);
    addTwins(table, QStringLiteral("led"), 56, glyphs::effectWave);
    table.append(glyphPicture(QStringLiteral("capabilityDef.png"), 56, glyphs::gear, paintkit::secondary()));
    addTwins(table, QStringLiteral("macro/download"), 36, downloadArrow);
    addTwins(table, QStringLiteral("macro/add"), 36, plusMark);
}

} // namespace

// Groups are appended in a fixed order, so the pictures and the resource list come out in the same
// order on every run. The table is rebuilt on each call.
QVector<PictureEntry> pictureTable()
{
    QVector<PictureEntry> table;
    addProgramPictures(table);
    addMainWindowPictures(table);
    addControlPictures(table);
    addKeyFunctionPictures(table);
    addEffectPictures(table);
    addHomePictures(table);
    addKeyboardPictures(table);
    addColourToolPictures(table);
    addDevicePagePictures(table);
    addMacroPictures(table);
    addListEntryPictures(table);
    addLightPanelPictures(table);
    return table;
}
