#include "PictureTable.h"

#include "Glyphs.h"
#include "KeyboardArt.h"
#include "PaintKit.h"

namespace {

using glyphs::Glyph;

PictureEntry resource(const QString& name, int side, std::function<void(QPainter&, const QRectF&)> paint)
{
    return {name, QSize(side, side), PictureDestination::Resource, std::move(paint)};
}

PictureEntry glyphPicture(const QString& name, int side, Glyph glyph, const QColor& colour)
{
    return resource(name, side, [glyph, colour](QPainter& p, const QRectF& r) { glyph(p, r, colour); });
}

// A "Def" picture in grey and its "Sel" twin in red: the selected form of a
// button is found by swapping the three letters before the extension.
void addTwins(QVector<PictureEntry>& table, const QString& stem, int side, Glyph glyph)
{
    table.append(glyphPicture(stem + QStringLiteral("Def.png"), side, glyph, paintkit::secondary()));
    table.append(glyphPicture(stem + QStringLiteral("Sel.png"), side, glyph, paintkit::accent()));
}

void addProgramPictures(QVector<PictureEntry>& table)
{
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
    table.append(glyphPicture(QStringLiteral("deviceLed/ledOn.png"), 32, glyphs::power, paintkit::accent()));
    table.append(glyphPicture(QStringLiteral("deviceLed/ledOff.png"), 32, glyphs::power, paintkit::secondary()));
}

void addHomePictures(QVector<PictureEntry>& table)
{
    auto tile = [](Glyph glyph) {
        return [glyph](QPainter& p, const QRectF& r) { glyphs::linkTile(p, r, glyph); };
    };
    table.append(resource(QStringLiteral("home/Velmar.png"), 150, glyphs::logoLinkTile));
    table.append(resource(QStringLiteral("home/JD.png"), 150, tile(glyphs::shoppingCart)));
    table.append(resource(QStringLiteral("home/TaoBao.png"), 150, tile(glyphs::shoppingBag)));
    table.append(resource(QStringLiteral("home/WeChatPublic.png"), 150, tile(glyphs::speechBubbles)));
    table.append(resource(QStringLiteral("home/WeiBo.png"), 150, tile(glyphs::megaphone)));
    table.append(resource(QStringLiteral("LoadImages/WeChatQR.png"), 174,
                          [](QPainter& p, const QRectF& r) { glyphs::codePattern(p, r, 0x5eed01u); }));
    table.append(resource(QStringLiteral("LoadImages/WeiBoQR.png"), 174,
                          [](QPainter& p, const QRectF& r) { glyphs::codePattern(p, r, 0x5eed02u); }));
}

void addKeyboardPictures(QVector<PictureEntry>& table)
{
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
    p.drawPolyline(QPolygonF({{38, 24}, {38, 12}, {62, 12}, {62, 24}}));
    p.drawPolyline(QPolygonF({{22, 24}, {28, 90}, {72, 90}, {78, 24}}));
    p.drawLine(QPointF(42, 40), QPointF(42, 74));
    p.drawLine(QPointF(58, 40), QPointF(58, 74));
}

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
    addTwins(table, QStringLiteral("deviceLed/addColor"), 12, addSwatchSlot);
    addTwins(table, QStringLiteral("macro/delete"), 18, deleteBin);
    table.append({QStringLiteral("deviceLed/sliderDef.png"), QSize(20, 16), PictureDestination::Resource,
                  sliderKnob});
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
    const qreal top = bar ? 14 : 16;
    const qreal bottom = bar ? 64 : 84;
    p.drawLine(QPointF(50, up ? bottom : top), QPointF(50, up ? top + 20 : bottom - 20));
    paintkit::arrowHead(p, QPointF(50, up ? top : bottom), up ? -90 : 90, 34, c);
    if (bar)
        p.drawLine(QPointF(22, 86), QPointF(78, 86));
}

void keyDown(QPainter& p, const QRectF& r, const QColor& c) { verticalArrow(p, r, c, false, true); }
void keyUp(QPainter& p, const QRectF& r, const QColor& c) { verticalArrow(p, r, c, true, true); }
void arrowUp(QPainter& p, const QRectF& r, const QColor& c) { verticalArrow(p, r, c, true, false); }
void arrowDown(QPainter& p, const QRectF& r, const QColor& c) { verticalArrow(p, r, c, false, false); }

void importTray(QPainter& p, const QRectF& r, const QColor& c)
{
    paintkit::DesignBox box(p, r);
    p.setPen(paintkit::strokePen(c, 10));
    p.setBrush(Qt::NoBrush);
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
        {"clearMacro", 36, clearList}, {"moveUp", 36, arrowUp},
        {"moveDown", 36, arrowDown},
    };
    for (const auto& picture : pictures)
        addTwins(table, QStringLiteral("macro/") + QLatin1String(picture.stem), picture.side,
                 picture.glyph);
}

} // namespace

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
    addMacroPictures(table);
    return table;
}
