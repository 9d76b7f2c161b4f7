/*
 * Writes the layout files as hand-built JSON text: authored key units become pixel rectangles,
 * each key one object, each grid row a named array. For a model, keyPixels centres the key field
 * in the picture that pictureSize gives. A Row00 array of 33 side-LED cells comes first when the
 * model has side LEDs, rows 1 to 6 keep every grid cell including gaps, and row 7 holds the
 * caption-only keys. On-screen layouts use softKeyPixels from a zero origin and have only rows 1
 * to 6. Every number goes through number(), so zero is written as 00.
 */
#include "LayoutWriter.h"

#include <QStringList>

#include <cmath>

namespace layoutwriter {

namespace {

// Keyboard pictures: 30 px per key unit with 3 px between keys; key rows 23 px
// high at a 27 px pitch, so a two-row key is 50 px and the ISO Enter's upper
// part is exactly one key high (the drawn keyboard cuts its notch at 23 px).
// The F-key row stands 12 px apart from the number row.
constexpr int kUnit = 30;
constexpr int kKeyGap = 3;
constexpr int kKeyHeight = 23;
constexpr int kRowPitch = 27;
constexpr int kFRowGap = 12;
constexpr int kPictureHeight = 210;
constexpr int kPageFrameMargin = 20; // page size minus picture size

// On-screen keyboard: 700 x 150, 31 px per unit, 25 px per row.
constexpr int kSoftUnit = 31;
constexpr int kSoftKeyGap = 2;
constexpr int kSoftRowPitch = 25;
constexpr int kSoftKeyHeight = 23;

int roundToInt(double value)
{
    // Halves round away from zero, e.g. 18.25 u x 30 = 547.5 gives 548.
    return static_cast<int>(std::lround(value));
}

QString number(int value)
{
    return value == 0 ? QStringLiteral("00") : QString::number(value);
}

QString jsonString(const QString& text)
{
    // Escapes only the double quote and the backslash; every other character is copied unchanged
    // and becomes UTF-8 in document.
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            out += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else
            out += c;
    }
    out += QLatin1Char('"');
    return out;
}

// These defaults are what a gap is written with: position -1, -1 and size 00.
struct Pixels
{
    int x = -1;
    int y = -1;
    int width = 0;
    int height = 0;
};

int keyFieldHeight()
{
    return kKeyHeight + kFRowGap + 4 * kRowPitch + kKeyHeight;
}

int rowTop(int row)
{
    // The key field is 23 + 12 + 4 x 27 + 23 = 166 px, so (210 - 166) / 2 = 22. Row 0 starts at
    // 22, row 1 at 22 + 23 + 12 = 57, and row 5 at 165, ending at 188, 22 px above the bottom.
    const int top = (kPictureHeight - keyFieldHeight()) / 2;
    if (row == 0)
        return top;
    return top + kKeyHeight + kFRowGap + (row - 1) * kRowPitch;
}

Pixels keyPixels(const AuthoredModel& model, const AuthoredKey& key, int gridRow)
{
    if (key.gap)
        return Pixels();
    // On a full-size board, 22.5 u gives 675 - 3 = 672 px, centred in 700 px at left 14. The ISO
    // Enter at 13.5 u, 1.5 u wide and drawn in row 2, becomes x 419, y 84, 42 x 50.
    const int fieldWidth = roundToInt(model.unitWidth * kUnit) - kKeyGap;
    const int left = (pictureSize(model).width() - fieldWidth) / 2;
    const int drawRow = key.drawRow >= 0 ? key.drawRow : gridRow;
    Pixels p;
    p.x = left + roundToInt(key.unitX * kUnit);
    p.y = rowTop(drawRow);
    p.width = roundToInt(key.unitWidth * kUnit) - kKeyGap;
    // Any height above one unit counts as two rows: 27 + 23 = 50 px, reaching the bottom of the
    // row below.
    p.height = key.unitHeight > 1 ? kRowPitch + kKeyHeight : kKeyHeight;
    return p;
}

Pixels softKeyPixels(const AuthoredKey& key, int row)
{
    Pixels p;
    // There is no centring and no F-row gap here: Space at 3.75 u, 6.25 u wide in row 5, becomes x
    // 116, y 125, 192 x 23.
    p.x = roundToInt(key.unitX * kSoftUnit);
    p.y = (key.drawRow >= 0 ? key.drawRow : row) * kSoftRowPitch;
    p.width = roundToInt(key.unitWidth * kSoftUnit) - kSoftKeyGap;
    p.height = key.unitHeight > 1 ? kSoftRowPitch + kSoftKeyHeight : kSoftKeyHeight;
    return p;
}

QString keyEntry(const Pixels& p, const AuthoredKey& key)
{
    QStringList members;
    members << QStringLiteral("\"PosX\": ") + number(p.x)
            << QStringLiteral("\"PosY\": ") + number(p.y)
            << QStringLiteral("\"Width\": ") + number(p.width)
            << QStringLiteral("\"Height\": ") + number(p.height)
            << QStringLiteral("\"Dec\": ") + number(key.gap ? 0 : key.dec)
            << QStringLiteral("\"qtDec\": ") + number(key.gap ? 0 : key.qtDec);
    // keyFlags is written only when it is zero or more, as softFromGrid sets for usages 40 and 88.
    // Gaps write Dec and qtDec as 00 and the caption "-".
    if (key.keyFlags >= 0)
        members << QStringLiteral("\"keyFlags\": ") + number(key.keyFlags);
    members << QStringLiteral("\"Character\": ")
                   + jsonString(key.gap ? QStringLiteral("-") : key.character);
    return QStringLiteral("{") + members.join(QStringLiteral(", ")) + QStringLiteral("}");
}

QString array(const QString& name, const QStringList& entries)
{
    QString out = QStringLiteral("\t\"") + name + QStringLiteral("\": [\n");
    for (int i = 0; i < entries.size(); ++i) {
        out += QStringLiteral("\t\t") + entries.at(i);
        out += i + 1 < entries.size() ? QStringLiteral(",\n") : QStringLiteral("\n");
    }
    out += QStringLiteral("\t]");
    return out;
}

// Side LEDs: 33 numbers; the rim has LEDs 8 onwards, the rest are
// placeholders. Left and right rims share the LEDs half and half, the left
// rim first and counted up from the bottom, then the right rim counted down
// from the top, so the numbers run round the keyboard as the side wave
// expects; a bottom rim is counted from left to right. Rim cells lie just outside the picture, in the page's
// margin.
QStringList sideLedEntries(const AuthoredModel& model)
{
    constexpr int kSideLedCount = 33;
    constexpr int kFirstRimLed = 8;
    const QSize picture = pictureSize(model);
    QStringList entries;
    for (int index = 1; index <= kSideLedCount; ++index) {
        const int rimPosition = index - kFirstRimLed;
        // Only indexes 8 to 7 + count are rim LEDs, e.g. 8 to 21 for 14. The rest get the
        // placeholder cell (-1, 60, 10 x 10) with validStatus and SidePosition 00.
        const bool valid = rimPosition >= 0 && rimPosition < model.validSideLeds;
        Pixels p;
        int sidePosition = 0;
        if (!valid) {
            p.x = -1;
            p.y = 60;
            p.width = 10;
            p.height = 10;
        } else if (model.sideEdges == SideEdges::Bottom) {
            const int count = model.validSideLeds;
            const bool end = rimPosition == 0 || rimPosition == count - 1;
            p.width = end ? 70 : 80;
            p.height = 10;
            // Spreads the cells over the picture width less 66 px. For 700 px and 14 LEDs the step
            // is 634 / 13, so the first cell starts at -2 and the last, 70 px wide, starts at 632
            // and ends at 702. y is the picture's bottom edge.
            p.x = -2 + roundToInt(rimPosition * (picture.width() - 66.0) / (count - 1));
            p.y = picture.height();
            sidePosition = 3;
        } else {
            const int perSide = model.validSideLeds / 2;
            const bool left = rimPosition < perSide;
            // Left positions count down, so position 0 is the bottom cell; right positions count
            // from the top. For 14 LEDs, perSide 7 gives y = -1 + onSide x 30, from -1 to 179, and
            // the 31 px cell at 179 ends at the 210 px bottom.
            const int onSide = left ? perSide - 1 - rimPosition : rimPosition - perSide;
            p.width = 10;
            p.height = 31;
            p.x = left ? -10 : picture.width();
            p.y = -1 + roundToInt(onSide * (picture.height() - 30.0) / (perSide - 1));
            sidePosition = left ? 1 : 2;
        }
        // The index is written in decimal, padded to two digits after the 0x prefix: 9 gives 0x09
        // and 12 gives 0x12.
        const QString mark = QStringLiteral("0x%1").arg(index, 2, 10, QLatin1Char('0'));
        entries << QStringLiteral("{\"PosX\": %1, \"PosY\": %2, \"Width\": %3, \"Height\": %4, "
                                  "\"Index\": %5, \"validStatus\": %6, \"SidePosition\": %7, "
                                  "\"Mark\": \"%8\"}")
                       .arg(number(p.x), number(p.y), number(p.width), number(p.height),
                            number(index), number(valid ? 1 : 0), number(sidePosition), mark);
    }
    return entries;
}

QStringList nameOnlyEntries(const AuthoredModel& model)
{
    QStringList entries;
    for (int i = 0; i < model.nameOnlyKeys.size(); ++i) {
        Pixels p;
        p.x = 0;
        p.y = 238;
        // Every caption-only cell stands at (0, 238), below the 210 px picture, and is 40 px wide
        // except the last, which is 30.
        p.width = i + 1 < model.nameOnlyKeys.size() ? 40 : 30;
        p.height = 33;
        entries << keyEntry(p, model.nameOnlyKeys.at(i));
    }
    return entries;
}

QString rowName(int rowNumber)
{
    return QStringLiteral("EveryKeyInfo_Row0%1").arg(rowNumber);
}

QByteArray document(const QString& keyboard, const QStringList& arrays)
{
    QString text = QStringLiteral("{\n") + keyboard;
    for (const QString& a : arrays)
        text += QStringLiteral(",\n") + a;
    text += QStringLiteral("\n}\n");
    return text.toUtf8();
}

} // namespace

QSize pictureSize(const AuthoredModel& model)
{
    int pageWidth = 720;
    // The model-name check runs after the introduction check, so it wins. The default page of 720
    // gives a 700 x 210 picture.
    if (model.introduction == QLatin1String("34Key"))
        pageWidth = 265;
    if (model.name == QLatin1String("Board20RGB") || model.name == QLatin1String("Board21RGB"))
        pageWidth = 590;
    return QSize(pageWidth - kPageFrameMargin, kPictureHeight);
}

QByteArray modelLayoutText(const AuthoredModel& model)
{
    const bool side = model.validSideLeds > 0;
    // sideLightHave and specialEnterKey go through number(), so false is written as 00 and true as
    // 1.
    const QString keyboard =
        QStringLiteral("\t\"Keyboard\": {\n\t\t\"KeyboardIntroduction\": %1,\n"
                       "\t\t\"sideLightHave\": %2,\n\t\t\"specialEnterKey\": %3,\n"
                       "\t\t\"flag\": \"true\"\n\t}")
            .arg(jsonString(model.introduction), number(side ? 1 : 0),
                 number(model.isoEnter ? 1 : 0));
    QStringList arrays;
    if (side)
        arrays << array(rowName(0), sideLedEntries(model));
    for (int row = 0; row < 6; ++row) {
        QStringList entries;
        for (const AuthoredKey& key : model.rows[row])
            entries << keyEntry(keyPixels(model, key, row), key);
        arrays << array(rowName(row + 1), entries);
    }
    // Row07 is always written, even when the model has no caption-only keys.
    arrays << array(rowName(7), nameOnlyEntries(model));
    return document(keyboard, arrays);
}

QByteArray softLayoutText(const AuthoredSoftLayout& layout)
{
    const QString keyboard = QStringLiteral(
        "\t\"Keyboard\": {\n\t\t\"KeyboardIntroduction\": \"104Key+7Key+18Key\",\n"
        "\t\t\"flag\": \"true\"\n\t}");
    QStringList arrays;
    for (int row = 0; row < 6; ++row) {
        QStringList entries;
        for (const AuthoredKey& key : layout.rows[row])
            entries << keyEntry(softKeyPixels(key, row), key);
        arrays << array(rowName(row + 1), entries);
    }
    return document(keyboard, arrays);
}

} // namespace layoutwriter
