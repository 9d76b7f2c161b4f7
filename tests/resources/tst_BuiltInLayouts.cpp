/*
 * Checks every built-in keyboard layout file against fixed expectations, both as raw JSON through
 * cJSON and as parsed by KeyboardLayout. A data-driven test takes one row per model, where the row
 * tag is the model name used to find the file. Each row checks grid shape, Fn position, key-code
 * counts and ranges, the name-only row and the side-LED list. Other tests compare layouts with one
 * another. They use Board05RGB as the full-size reference, through the shared kFullSize table and
 * the codedKeys helper. Entries report a 0-based row, while KeyboardLayout::row takes a 1-based
 * row number, and row 7 holds the name-only keys.
 */
#include "support/TestMain.h"

#include "core/KeyboardLayout.h"

#include <QFile>
#include <QRect>
#include <QSet>

#include <cjson/cJSON.h>

#include <memory>

// Data test over every built-in layout file: grid shape, Fn place, key
// counts, name-only row, side LEDs, value ranges, and the full-size grid cell
// by cell.
class tst_BuiltInLayouts : public QObject
{
    Q_OBJECT

private slots:
    // Builds one data row per model file. The row tag is the model name that modelFile turns back
    // into a file name.
    void modelFile_data();
    void modelFile();
    void fullSizeGridCellByCell();
    void mediaBoardKeys();
    void sharedKeysKeepTheirColumns();
    void onScreenLayout();
    void onScreenVariantsParse();
};

namespace {

// Lets a unique_ptr free a parsed cJSON tree with cJSON_Delete. The tree is then released even
// when a failed QVERIFY or QCOMPARE returns from the test early.
struct JsonDeleter
{
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

// Returns an empty array when the file cannot be opened, and modelFile treats that as a missing
// built-in file.
QByteArray builtIn(const QString& fileName)
{
    QFile file(KeyboardLayout::builtInPath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Reads and parses a model's built-in file in one step, for the tests that compare layouts rather
// than test parsing.
KeyboardLayout layoutOf(const QString& model)
{
    KeyboardLayout layout;
    layout.parse(builtIn(KeyboardLayout::modelFileName(model)));
    return layout;
}

// Collects the codes of real keys only, leaving out gaps and Fn. Because it is a set, a repeated
// code counts once.
QSet<int> codedKeys(const KeyboardLayout& layout)
{
    QSet<int> codes;
    for (const KeyLayoutEntry& e : layout.drawnEntries())
        if (!e.isGap() && !e.isFn())
            codes.insert(e.dec);
    return codes;
}

// Where the valid side LEDs sit: nowhere, on the left and right edges, or below the picture.
// modelFile checks different geometry for each.
enum Edges { NoSide, LeftRight, Bottom };

// The key's area on the picture; the ISO Enter is two rectangles around its
// cut-away corner.
QVector<QRect> keyAreas(const KeyLayoutEntry& e, bool iso)
{
    // Code 40 is Enter in kFullSize. On ISO boards the top rectangle is 23 high, and the lower one
    // starts 9 further right. For example, posX 100, posY 50, width 30, height 49 gives
    // (100,50,30,23) and (109,73,21,26).
    if (iso && e.dec == 40)
        return {QRect(e.posX, e.posY, e.width, 23),
                QRect(e.posX + 9, e.posY + 23, e.width - 9, e.height - 23)};
    return {QRect(e.posX, e.posY, e.width, e.height)};
}

// Expected code, Qt code and caption of one grid cell.
struct Cell
{
    int dec;
    int qtDec;
    const char* caption;
};
// Gaps are compared with these values, so the reader must give a gap code 0, Qt code 0 and caption
// "-".
const Cell gap = {0, 0, "-"};

// The 104-key grid, column by column.
const Cell kFullSize[6][22] = {
    {{41, 27, "Esc"}, gap, {58, 112, "F1"}, {59, 113, "F2"}, {60, 114, "F3"}, {61, 115, "F4"}, gap,
     {62, 116, "F5"}, {63, 117, "F6"}, {64, 118, "F7"}, {65, 119, "F8"}, {66, 120, "F9"},
     {67, 121, "F10"}, {68, 122, "F11"}, {69, 123, "F12"}, {70, 44, "PrtSc"}, {71, 145, "ScrLk"},
     {72, 19, "Pause"}, gap, gap, gap, gap},
    {{53, 192, "`~"}, {30, 49, "1!"}, {31, 50, "2@"}, {32, 51, "3#"}, {33, 52, "4$"}, {34, 53, "5%"},
     {35, 54, "6^"}, {36, 55, "7&"}, {37, 56, "8*"}, {38, 57, "9("}, {39, 48, "0)"}, {45, 189, "-_"},
     {46, 187, "=+"}, gap, {42, 8, "Backspace"}, {73, 45, "Insert"}, {74, 36, "Home"},
     {75, 33, "Page Up"}, {83, 144, "Num Lock"}, {84, 111, "Num /"}, {85, 106, "Num *"},
     {86, 109, "Num -"}},
    {{43, 9, "Tab"}, {20, 81, "Q"}, {26, 87, "W"}, {8, 69, "E"}, {21, 82, "R"}, {23, 84, "T"},
     {28, 89, "Y"}, {24, 85, "U"}, {12, 73, "I"}, {18, 79, "O"}, {19, 80, "P"}, {47, 219, "[{"},
     {48, 221, "]}"}, gap, {49, 220, "\\|"}, {76, 46, "Delete"}, {77, 35, "End"},
     {78, 34, "Page Down"}, {95, 103, "Num 7"}, {96, 104, "Num 8"}, {97, 105, "Num 9"},
     {87, 107, "Num +"}},
    {{57, 20, "Caps Lock"}, gap, {4, 65, "A"}, {22, 83, "S"}, {7, 68, "D"}, {9, 70, "F"},
     {10, 71, "G"}, {11, 72, "H"}, {13, 74, "J"}, {14, 75, "K"}, {15, 76, "L"}, {51, 186, "; :"},
     {52, 222, "' \""}, gap, {40, 13, "Enter"}, gap, gap, gap, {92, 100, "Num 4"},
     {93, 101, "Num 5"}, {94, 102, "Num 6"}, gap},
    {{225, 160, "Left Shift"}, gap, {29, 90, "Z"}, {27, 88, "X"}, {6, 67, "C"}, {25, 86, "V"},
     {5, 66, "B"}, {17, 78, "N"}, {16, 77, "M"}, {54, 188, ",<"}, {55, 190, ".>"}, {56, 191, "/?"},
     gap, gap, {229, 161, "Right Shift"}, gap, {82, 38, "Up"}, gap, {89, 97, "Num 1"},
     {90, 98, "Num 2"}, {91, 99, "Num 3"}, {88, 13, "Num Enter"}},
    {{224, 162, "Left Ctrl"}, {227, 91, "Left Win"}, {226, 164, "Left Alt"}, gap, gap, gap,
     {44, 32, "Space"}, gap, gap, gap, {230, 165, "Right Alt"}, {-10, -1, "Fn"},
     {101, 93, "Context Menu"}, {228, 163, "Right Ctrl"}, gap, {80, 37, "Left"}, {81, 40, "Down"},
     {79, 39, "Right"}, {98, 96, "Num 0"}, gap, {99, 110, "Num .Del"}, gap},
};

} // namespace

void tst_BuiltInLayouts::modelFile_data()
{
    QTest::addColumn<QString>("introduction");
    QTest::addColumn<int>("codedKeys");
    QTest::addColumn<int>("nameOnlyKeys");
    QTest::addColumn<int>("validSideLeds");
    QTest::addColumn<int>("edges");
    QTest::addColumn<bool>("iso");
    QTest::addColumn<QPoint>("fnCell"); // (row, column)
    QTest::addColumn<int>("pictureWidth");

    // Same as the default fnCell. It is passed only so the picture width after it can be given.
    const QPoint fn(5, 11);
    auto add = [&](const char* model, const char* intro, int coded, int names, int side, int edges,
                   bool iso, QPoint fnCell = QPoint(5, 11), int width = 700) {
        QTest::newRow(model) << QString::fromLatin1(intro) << coded << names << side << edges << iso
                             << fnCell << width;
    };
    for (const char* m : {"Board01RGB", "Board02RGB", "Board07RGB", "Board08RGB", "Board09RGB",
                          "Board22RGB"})
        add(m, "104Key", 86, 9, 0, NoSide, false);
    // The first true in these rows marks a board with an ISO Enter, whose area is then checked as
    // two rectangles.
    add("Board03RGB", "104Key", 102, 9, 0, NoSide, true);
    // UK variants have 7 name-only keys instead of 9, which selects the shorter expected code list
    // in modelFile.
    add("Board03UKRGB", "104Key", 104, 7, 14, LeftRight, true);
    for (const char* m : {"Board04RGB", "Board05RGB", "Board12RGB", "Board24RGB", "Board25RGB"})
        add(m, "104Key", 103, 9, 0, NoSide, false);
    for (const char* m : {"Board06RGB", "Board10RGB", "Board17RGB", "Board18RGB", "Board30RGB"})
        add(m, "87Key", 86, 9, 0, NoSide, false);
    add("Board20RGB", "87Key", 86, 9, 0, NoSide, false, fn, 570);
    add("Board21RGB", "87Key", 86, 9, 0, NoSide, false, fn, 570);
    add("Board11RGB", "108Key", 107, 9, 0, NoSide, false);
    add("Board15RGB", "108Key", 107, 9, 0, NoSide, false);
    add("Board13RGB", "104Key", 103, 9, 14, Bottom, false);
    add("Board14RGB", "104Key", 103, 9, 14, LeftRight, false);
    add("Board16RGB", "104Key", 106, 9, 16, LeftRight, false);
    add("Board16UKRGB", "104Key", 107, 9, 16, LeftRight, true);
    // The 34-key pad has Fn on the top row, at column 2, and a picture only 245 wide.
    add("Board19RGB", "34Key", 33, 9, 0, NoSide, false, QPoint(0, 2), 245);
    for (const char* m : {"Board23RGB", "Board26RGB", "Board27RGB", "Board29RGB"})
        add(m, "84Key", 83, 9, 0, NoSide, false);
    add("Board28RGB", "61Key", 60, 9, 0, NoSide, false, QPoint(5, 14));
}

// Runs all checks for one model, with the model taken from the data tag.
void tst_BuiltInLayouts::modelFile()
{
    QFETCH(QString, introduction);
    QFETCH(int, codedKeys);
    QFETCH(int, nameOnlyKeys);
    QFETCH(int, validSideLeds);
    QFETCH(int, edges);
    QFETCH(bool, iso);
    QFETCH(QPoint, fnCell);
    QFETCH(int, pictureWidth);
    const QString model = QString::fromLatin1(QTest::currentDataTag());
    const QByteArray text = builtIn(KeyboardLayout::modelFileName(model));
    QVERIFY2(!text.isEmpty(), "no built-in file");
    // Decoding to QString and encoding back gives the same bytes only if the text was valid UTF-8,
    // since invalid sequences become replacement characters.
    QVERIFY(QString::fromUtf8(text).toUtf8() == text); // valid UTF-8

    // Raw shape, independent of the reader's grid limit.
    JsonPtr root(cJSON_Parse(text.constData()));
    QVERIFY(root);
    for (int row = 1; row <= 6; ++row) {
        // Builds the names EveryKeyInfo_Row01 to EveryKeyInfo_Row06; each array must hold exactly
        // 22 cells.
        const QByteArray name = "EveryKeyInfo_Row0" + QByteArray::number(row);
        QCOMPARE(cJSON_GetArraySize(cJSON_GetObjectItem(root.get(), name.constData())), 22);
    }
    const cJSON* keyboard = cJSON_GetObjectItem(root.get(), "Keyboard");
    // The flag is stored as the string "true", not as a JSON boolean.
    QCOMPARE(QString::fromUtf8(cJSON_GetObjectItem(keyboard, "flag")->valuestring), QStringLiteral("true"));
    // The Row00 array exists exactly when the board has side LEDs.
    QCOMPARE(cJSON_HasObjectItem(root.get(), "EveryKeyInfo_Row00"), validSideLeds > 0);

    KeyboardLayout layout;
    QVERIFY(layout.parse(text));
    QCOMPARE(layout.introduction(), introduction);
    QCOMPARE(layout.hasIsoEnter(), iso);
    QCOMPARE(layout.hasSideLights(), validSideLeds > 0);

    // Exactly one Fn, at its cell.
    int fnCount = 0;
    // Fn is matched by isFn, not by position, so a second Fn anywhere raises fnCount above 1.
    for (const KeyLayoutEntry& e : layout.drawnEntries()) {
        if (!e.isFn())
            continue;
        ++fnCount;
        // e.row is 0-based, unlike the argument of layout.row().
        QCOMPARE(QPoint(e.row, e.column), fnCell);
        // Fn carries Qt code -1, as in kFullSize.
        QCOMPARE(e.qtDec, -1);
        QCOMPARE(e.caption, QStringLiteral("Fn"));
    }
    QCOMPARE(fnCount, 1);

    // Key codes: the count, each code once, the value ranges; gaps in their
    // fixed form; keys inside the picture and apart from each other.
    QSet<int> seen;
    QVector<QRect> areas;
    // The picture is always 210 high, and its width comes from the data row.
    const QRect picture(0, 0, pictureWidth, 210);
    for (const KeyLayoutEntry& e : layout.drawnEntries()) {
        // The lower bounds of -1 and 0 admit the fixed gap form checked just below.
        QVERIFY(e.posX >= -1 && e.posX <= 673);
        QVERIFY(e.posY >= -1 && e.posY <= 179);
        QVERIFY(e.width >= 0 && e.width <= 275);
        QVERIFY(e.height >= 0 && e.height <= 59);
        if (e.isGap()) {
            QCOMPARE(QRect(e.posX, e.posY, e.width, e.height), QRect(-1, -1, 0, 0));
            QCOMPARE(e.qtDec, 0);
            QCOMPARE(e.caption, QStringLiteral("-"));
            continue;
        }
        // Fn is exempt from the ranges because its code lies outside them.
        QVERIFY(e.isFn() || (e.dec >= 4 && e.dec <= 230));
        QVERIFY(e.isFn() || (e.qtDec >= 8 && e.qtDec <= 226));
        // Fn's code also goes into seen, so duplicates are caught across every drawn entry.
        QVERIFY2(!seen.contains(e.dec), qPrintable(QStringLiteral("code %1 twice").arg(e.dec)));
        seen.insert(e.dec);
        // Every key area must lie inside the picture and must not overlap any area collected
        // before it.
        for (const QRect& area : keyAreas(e, layout.hasIsoEnter())) {
            QVERIFY2(picture.contains(area), qPrintable(e.caption));
            for (const QRect& other : qAsConst(areas))
                QVERIFY2(!area.intersects(other), qPrintable(e.caption));
            areas.append(area);
        }
        // With a height of 48 to 50, the lower part of the ISO Enter is 25 to 27 high.
        if (e.dec == 40 && iso)
            QVERIFY(e.height >= 48 && e.height <= 50);
    }
    // Takes Fn's code out so the count covers only real keys.
    seen.remove(KeyLayoutEntry::FnCode);
    QCOMPARE(seen.size(), codedKeys);

    // Name-only row.
    const QVector<KeyLayoutEntry>& names = layout.row(7);
    // Row 7 holds the keys that have names but no place on the picture.
    QCOMPARE(names.size(), nameOnlyKeys);
    QVector<int> expectedCodes = {137, 50, 100, 135, 139, 145, 144, 138, 136};
    // The 7-key list is the 9-key list without codes 50 and 100.
    if (nameOnlyKeys == 7)
        expectedCodes = {137, 135, 139, 145, 144, 138, 136};
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(names[i].dec, expectedCodes[i]);
        // Every name-only entry sits at (0, 238) and is 33 high. The last one is 30 wide and the
        // others 40, so with 9 entries, indexes 0 to 7 are 40 and index 8 is 30.
        QCOMPARE(QRect(names[i].posX, names[i].posY, names[i].width, names[i].height),
                 QRect(0, 238, i + 1 == names.size() ? 30 : 40, 33));
    }

    // Side LEDs.
    if (validSideLeds == 0) {
        // A board without side LEDs must have an empty list, and the remaining checks do not
        // apply.
        QVERIFY(layout.sideLeds().isEmpty());
        return;
    }
    const QVector<SideLedLayoutEntry>& leds = layout.sideLeds();
    // The list always has 33 entries, whether or not they are valid.
    QCOMPARE(leds.size(), 33);
    int valid = 0;
    for (int i = 0; i < leds.size(); ++i) {
        const SideLedLayoutEntry& led = leds[i];
        QCOMPARE(led.index, i + 1);
        // The index is printed in decimal, padded to two digits. Index 9 gives "0x09" and index 12
        // gives "0x12".
        QCOMPARE(led.mark, QStringLiteral("0x%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // Valid LEDs form one run starting at index 8. With 14 valid LEDs, indexes 8 to 21 are
        // valid.
        const bool shouldBeValid = led.index >= 8 && led.index < 8 + validSideLeds;
        QCOMPARE(led.validStatus, shouldBeValid ? 1 : 0);
        if (!shouldBeValid) {
            // Invalid LEDs keep one fixed placeholder rectangle and side position 0.
            QCOMPARE(QRect(led.posX, led.posY, led.width, led.height), QRect(-1, 60, 10, 10));
            QCOMPARE(led.sidePosition, 0);
            continue;
        }
        ++valid;
        if (edges == LeftRight) {
            // Left-edge LEDs sit at x -10 with side position 1, and right-edge LEDs at x 700 with
            // side position 2.
            QVERIFY(led.posX == -10 || led.posX == 700);
            QCOMPARE(led.sidePosition, led.posX == -10 ? 1 : 2);
            QCOMPARE(led.width, 10);
            QVERIFY(led.height >= 31 && led.height <= 44);
            QVERIFY(led.posY >= -1 && led.posY <= 180);
        } else {
            // Bottom LEDs sit at y 210, just under the 210-high picture, with side position 3.
            QCOMPARE(led.posY, 210);
            QCOMPARE(led.sidePosition, 3);
            QCOMPARE(led.height, 10);
            QVERIFY(led.width == 70 || led.width == 80);
            QVERIFY(led.posX >= -2 && led.posX <= 632);
        }
    }
    // Confirms that the number of valid LEDs matches the data row, not just the indexes checked
    // one by one.
    QCOMPARE(valid, validSideLeds);
}

// Compares Board05RGB cell by cell with kFullSize. The failure text names the 1-based row and the
// column, for example "4/14".
void tst_BuiltInLayouts::fullSizeGridCellByCell()
{
    const KeyboardLayout layout = layoutOf(QStringLiteral("Board05RGB"));
    for (int row = 0; row < 6; ++row) {
        const QVector<KeyLayoutEntry>& entries = layout.row(row + 1);
        QCOMPARE(entries.size(), 22);
        for (int column = 0; column < 22; ++column) {
            const Cell& expected = kFullSize[row][column];
            const KeyLayoutEntry& e = entries[column];
            const QByteArray where = QByteArray::number(row + 1) + "/" + QByteArray::number(column);
            QVERIFY2(e.dec == expected.dec, where.constData());
            QVERIFY2(e.qtDec == expected.qtDec, where.constData());
            QVERIFY2(e.caption == QString::fromUtf8(expected.caption), where.constData());
        }
    }
}

// Compares the media board with the full-size board by sets of key codes.
void tst_BuiltInLayouts::mediaBoardKeys()
{
    const QSet<int> full = codedKeys(layoutOf(QStringLiteral("Board05RGB")));
    const KeyboardLayout media = layoutOf(QStringLiteral("Board15RGB"));
    const QSet<int> keys = codedKeys(media);
    for (int code : {127, 128, 129, 153, 154, 155, 215})
        QVERIFY2(keys.contains(code), qPrintable(QString::number(code)));
    // Copies are made because subtract changes the set it is called on. Three full-size keys are
    // missing from the media board.
    QCOMPARE(QSet<int>(full).subtract(keys).size(), 3);
    // Exactly 7 codes are extra, and all seven listed codes are present, so the extras are exactly
    // those media keys.
    QCOMPARE(QSet<int>(keys).subtract(full).size(), 7);
    const QMap<int, QPair<int, QString>> expected = {
        {127, {173, "Mute"}}, {128, {175, "Volume+"}}, {129, {174, "Volume-"}},
        {153, {179, "Play/Pause"}}, {154, {176, "Next"}}, {155, {177, "Prev"}},
        {215, {183, "Calculator"}}};
    // Checks the Qt code and caption of each media key found among the drawn entries.
    for (const KeyLayoutEntry& e : media.drawnEntries()) {
        if (!expected.contains(e.dec))
            continue;
        QCOMPARE(e.qtDec, expected[e.dec].first);
        QCOMPARE(e.caption, expected[e.dec].second);
    }
}

// A key keeps its full-size grid column on every model (the 34-key pad's top
// row excepted: it packs its own keys into columns 0 to 6).
void tst_BuiltInLayouts::sharedKeysKeepTheirColumns()
{
    // Maps each full-size key code to its column in Board05RGB.
    QMap<int, int> fullColumns;
    for (const KeyLayoutEntry& e : layoutOf(QStringLiteral("Board05RGB")).drawnEntries())
        if (!e.isGap() && !e.isFn())
            fullColumns[e.dec] = e.column;
    // Builds names with two-digit numbers: n = 3 gives Board03RGB and, for 3 and 16, also
    // Board03UKRGB.
    for (int n = 1; n <= 30; ++n) {
        QStringList models = {QStringLiteral("Board%1RGB").arg(n, 2, 10, QLatin1Char('0'))};
        if (n == 3 || n == 16)
            models << QStringLiteral("Board%1UKRGB").arg(n, 2, 10, QLatin1Char('0'));
        for (const QString& model : models) {
            for (const KeyLayoutEntry& e : layoutOf(model).drawnEntries()) {
                // Keys that the full-size board lacks, such as media keys, have no reference
                // column and are skipped.
                if (e.isGap() || e.isFn() || !fullColumns.contains(e.dec))
                    continue;
                if (model == QLatin1String("Board19RGB") && e.row == 0)
                    continue;
                QVERIFY2(e.column == fullColumns[e.dec],
                         qPrintable(model + QStringLiteral(" ") + e.caption));
            }
        }
    }
}

// Checks the on-screen US keyboard file, which has no side-LED row and no name-only row.
void tst_BuiltInLayouts::onScreenLayout()
{
    const QByteArray text = builtIn(QStringLiteral("softKeyInfoNormalUS.config"));
    JsonPtr root(cJSON_Parse(text.constData()));
    QVERIFY(root);
    QVERIFY(!cJSON_HasObjectItem(root.get(), "EveryKeyInfo_Row00"));
    QVERIFY(!cJSON_HasObjectItem(root.get(), "EveryKeyInfo_Row07"));
    const cJSON* keyboard = cJSON_GetObjectItem(root.get(), "Keyboard");
    // The Keyboard object holds exactly two items.
    QCOMPARE(cJSON_GetArraySize(keyboard), 2);
    QCOMPARE(QString::fromUtf8(cJSON_GetObjectItem(keyboard, "KeyboardIntroduction")->valuestring),
             QStringLiteral("104Key+7Key+18Key"));

    KeyboardLayout layout;
    QVERIFY(layout.parse(text));
    // The row sizes add up to 103 keys, which matches the expected code set built at the end.
    const int rowSizes[] = {16, 21, 21, 16, 17, 12};
    QSet<int> codes;
    QVector<QRect> areas;
    for (int row = 1; row <= 6; ++row) {
        QCOMPARE(layout.row(row).size(), rowSizes[row - 1]);
        const QByteArray name = "EveryKeyInfo_Row0" + QByteArray::number(row);
        const cJSON* item = nullptr;
        int i = 0;
        // Walks the JSON array in step with the parsed row. This relies on the sizes checked just
        // above and on the parser keeping file order without dropping cells.
        cJSON_ArrayForEach(item, cJSON_GetObjectItem(root.get(), name.constData())) {
            const KeyLayoutEntry& e = layout.row(row)[i++];
            const cJSON* flags = cJSON_GetObjectItem(item, "keyFlags");
            // Only Enter (40) and Num Enter (88) carry keyFlags, with values 0 and 1. A missing
            // flag becomes -1 so that the comparison fails.
            if (e.dec == 40 || e.dec == 88)
                QCOMPARE(flags ? flags->valueint : -1, e.dec == 40 ? 0 : 1);
            else
                QVERIFY(!flags);
            // The on-screen layout has neither gaps nor Fn.
            QVERIFY(!e.isGap() && !e.isFn());
            codes.insert(e.dec);
            const QRect area(e.posX, e.posY, e.width, e.height);
            // The on-screen picture is 700 by 150.
            QVERIFY(QRect(0, 0, 700, 150).contains(area));
            for (const QRect& other : qAsConst(areas))
                QVERIFY2(!area.intersects(other), qPrintable(e.caption));
            areas.append(area);
            if (e.dec == 227)
                QCOMPARE(e.caption, QStringLiteral("Win"));
            if (e.dec == 101)
                QCOMPARE(e.caption, QStringLiteral("Context Menu"));
            if (e.dec == 49)
                QCOMPARE(e.caption, QStringLiteral("\\|"));
        }
    }
    // Codes 4 to 101 without 50 and 100 make 96, and codes 224 to 230 add 7, giving the 103 keys.
    QSet<int> expected;
    for (int code = 4; code <= 101; ++code)
        if (code != 50 && code != 100)
            expected.insert(code);
    for (int code = 224; code <= 230; ++code)
        expected.insert(code);
    QCOMPARE(codes, expected);
}

// Only checks that the other on-screen variants parse and draw more than 100 entries.
void tst_BuiltInLayouts::onScreenVariantsParse()
{
    for (const char* name : {"softKeyInfoNormal.config", "softKeyInfoKorean.config"}) {
        KeyboardLayout layout;
        QVERIFY2(layout.parse(builtIn(QString::fromLatin1(name))), name);
        QVERIFY(layout.drawnEntries().size() > 100);
    }
}

KB_TEST_MAIN(tst_BuiltInLayouts)
#include "tst_BuiltInLayouts.moc"
