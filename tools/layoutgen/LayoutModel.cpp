#include "LayoutModel.h"

// Authoring notes
// ---------------
// Every model is derived from one full-size US grid (the 104-key board): each
// key keeps its grid column on every model that has it, so lighting data stays
// comparable between models. A model's file differs from the full-size grid
// only by the steps named where the model is made below.
//
// Geometry is in key units of a conventional keyboard drawing (ANSI sizes:
// Tab 1.5 u, Caps Lock 1.75 u, Left Shift 2.25 u, Space 6.25 u, ...); the
// writer turns units into picture pixels. Keys that are two rows tall
// (keypad +, keypad Enter, ISO Enter) have their top edge in the upper row.

namespace {

using Grid = QVector<AuthoredKey>[6];

AuthoredKey key(int dec, int qtDec, const QString& character, double unitX,
                double unitWidth = 1, double unitHeight = 1)
{
    AuthoredKey k;
    k.gap = false;
    k.dec = dec;
    k.qtDec = qtDec;
    k.character = character;
    k.unitX = unitX;
    k.unitWidth = unitWidth;
    k.unitHeight = unitHeight;
    return k;
}

void clearGrid(Grid& rows)
{
    for (auto& row : rows)
        row = QVector<AuthoredKey>(22);
}

void put(Grid& rows, int row, int column, const AuthoredKey& k)
{
    rows[row][column] = k;
}

void makeGap(Grid& rows, int row, int column)
{
    rows[row][column] = AuthoredKey();
}

// The full-size US board. Row 0 is the F-key row, row 5 the Space row.
void fullSizeGrid(Grid& g)
{
    clearGrid(g);
    // Row 0: Esc, F1-F4, F5-F8, F9-F12 in their groups, then the system keys.
    put(g, 0, 0, key(41, 27, "Esc", 0));
    for (int i = 0; i < 4; ++i)
        put(g, 0, 2 + i, key(58 + i, 112 + i, QStringLiteral("F%1").arg(1 + i), 2 + i));
    for (int i = 0; i < 4; ++i)
        put(g, 0, 7 + i, key(62 + i, 116 + i, QStringLiteral("F%1").arg(5 + i), 6.5 + i));
    for (int i = 0; i < 4; ++i)
        put(g, 0, 11 + i, key(66 + i, 120 + i, QStringLiteral("F%1").arg(9 + i), 11 + i));
    put(g, 0, 15, key(70, 44, "PrtSc", 15.25));
    put(g, 0, 16, key(71, 145, "ScrLk", 16.25));
    put(g, 0, 17, key(72, 19, "Pause", 17.25));

    // Row 1: number row, navigation, keypad top.
    put(g, 1, 0, key(53, 192, "`~", 0));
    const char* digits[] = {"1!", "2@", "3#", "4$", "5%", "6^", "7&", "8*", "9("};
    for (int i = 0; i < 9; ++i)
        put(g, 1, 1 + i, key(30 + i, 49 + i, digits[i], 1 + i));
    put(g, 1, 10, key(39, 48, "0)", 10));
    put(g, 1, 11, key(45, 189, "-_", 11));
    put(g, 1, 12, key(46, 187, "=+", 12));
    put(g, 1, 14, key(42, 8, "Backspace", 13, 2));
    put(g, 1, 15, key(73, 45, "Insert", 15.25));
    put(g, 1, 16, key(74, 36, "Home", 16.25));
    put(g, 1, 17, key(75, 33, "Page Up", 17.25));
    put(g, 1, 18, key(83, 144, "Num Lock", 18.5));
    put(g, 1, 19, key(84, 111, "Num /", 19.5));
    put(g, 1, 20, key(85, 106, "Num *", 20.5));
    put(g, 1, 21, key(86, 109, "Num -", 21.5));

    // Row 2: Q row.
    put(g, 2, 0, key(43, 9, "Tab", 0, 1.5));
    const struct { int dec; int vk; const char* name; } qRow[] = {
        {20, 81, "Q"}, {26, 87, "W"}, {8, 69, "E"}, {21, 82, "R"}, {23, 84, "T"},
        {28, 89, "Y"}, {24, 85, "U"}, {12, 73, "I"}, {18, 79, "O"}, {19, 80, "P"},
    };
    for (int i = 0; i < 10; ++i)
        put(g, 2, 1 + i, key(qRow[i].dec, qRow[i].vk, qRow[i].name, 1.5 + i));
    put(g, 2, 11, key(47, 219, "[{", 11.5));
    put(g, 2, 12, key(48, 221, "]}", 12.5));
    put(g, 2, 14, key(49, 220, "\"|", 13.5, 1.5));
    put(g, 2, 15, key(76, 46, "Delete", 15.25));
    put(g, 2, 16, key(77, 35, "End", 16.25));
    put(g, 2, 17, key(78, 34, "Page Down", 17.25));
    put(g, 2, 18, key(95, 103, "Num 7", 18.5));
    put(g, 2, 19, key(96, 104, "Num 8", 19.5));
    put(g, 2, 20, key(97, 105, "Num 9", 20.5));
    put(g, 2, 21, key(87, 107, "Num +", 21.5, 1, 2));

    // Row 3: home row.
    put(g, 3, 0, key(57, 20, "Caps Lock", 0, 1.75));
    const struct { int dec; int vk; const char* name; } aRow[] = {
        {4, 65, "A"}, {22, 83, "S"}, {7, 68, "D"}, {9, 70, "F"}, {10, 71, "G"},
        {11, 72, "H"}, {13, 74, "J"}, {14, 75, "K"}, {15, 76, "L"},
    };
    for (int i = 0; i < 9; ++i)
        put(g, 3, 2 + i, key(aRow[i].dec, aRow[i].vk, aRow[i].name, 1.75 + i));
    put(g, 3, 11, key(51, 186, "; :", 10.75));
    put(g, 3, 12, key(52, 222, "\"", 11.75));
    put(g, 3, 14, key(40, 13, "Enter", 12.75, 2.25));
    put(g, 3, 18, key(92, 100, "Num 4", 18.5));
    put(g, 3, 19, key(93, 101, "Num 5", 19.5));
    put(g, 3, 20, key(94, 102, "Num 6", 20.5));

    // Row 4: shift row.
    put(g, 4, 0, key(225, 160, "Left Shift", 0, 2.25));
    const struct { int dec; int vk; const char* name; } zRow[] = {
        {29, 90, "Z"}, {27, 88, "X"}, {6, 67, "C"}, {25, 86, "V"}, {5, 66, "B"},
        {17, 78, "N"}, {16, 77, "M"},
    };
    for (int i = 0; i < 7; ++i)
        put(g, 4, 2 + i, key(zRow[i].dec, zRow[i].vk, zRow[i].name, 2.25 + i));
    put(g, 4, 9, key(54, 188, ",<", 9.25));
    put(g, 4, 10, key(55, 190, ".>", 10.25));
    put(g, 4, 11, key(56, 191, "/?", 11.25));
    put(g, 4, 14, key(229, 161, "Right Shift", 12.25, 2.75));
    put(g, 4, 16, key(82, 38, "Up", 16.25));
    put(g, 4, 18, key(89, 97, "Num 1", 18.5));
    put(g, 4, 19, key(90, 98, "Num 2", 19.5));
    put(g, 4, 20, key(91, 99, "Num 3", 20.5));
    put(g, 4, 21, key(88, 13, "Num Enter", 21.5, 1, 2));

    // Row 5: space row. Fn sits between Right Alt and the context menu key.
    put(g, 5, 0, key(224, 162, "Left Ctrl", 0, 1.25));
    put(g, 5, 1, key(227, 91, "Left Win", 1.25, 1.25));
    put(g, 5, 2, key(226, 164, "Left Alt", 2.5, 1.25));
    put(g, 5, 6, key(44, 32, "Space", 3.75, 6.25));
    put(g, 5, 10, key(230, 165, "Right Alt", 10, 1.25));
    put(g, 5, 11, key(-10, -1, "Fn", 11.25, 1.25));
    put(g, 5, 12, key(101, 93, "Context Menu", 12.5, 1.25));
    put(g, 5, 13, key(228, 163, "Right Ctrl", 13.75, 1.25));
    put(g, 5, 15, key(80, 37, "Left", 15.25));
    put(g, 5, 16, key(81, 40, "Down", 16.25));
    put(g, 5, 17, key(79, 39, "Right", 17.25));
    put(g, 5, 18, key(98, 96, "Num 0", 18.5, 2));
    put(g, 5, 20, key(99, 110, "Num .Del", 20.5));
}

// Ten-keyless: the keypad columns 18 to 21 become gaps.
void dropKeypad(Grid& g)
{
    for (int row = 0; row < 6; ++row)
        for (int column = 18; column < 22; ++column)
            makeGap(g, row, column);
}

// ISO boards: the Enter key takes the L shape over rows 2 and 3, so the key
// above it (usage 49) has no place and becomes a gap. With the UK keys the
// key left of Enter (usage 50) and the key right of a short Left Shift
// (usage 100) are drawn; without them the apostrophe key and Left Shift are
// widened so the picture has no holes.
void makeIso(Grid& g, bool withUkKeys, const QString& key50Caption, const QString& key100Caption)
{
    makeGap(g, 2, 14);
    AuthoredKey enter = key(40, 13, "Enter", 13.5, 1.5, 2);
    enter.drawRow = 2;
    put(g, 3, 14, enter);
    if (withUkKeys) {
        put(g, 3, 13, key(50, 220, key50Caption, 12.75));
        put(g, 4, 0, key(225, 160, "Left Shift", 0, 1.25));
        put(g, 4, 1, key(100, 226, key100Caption, 1.25));
    } else {
        put(g, 3, 12, key(52, 222, "\"", 11.75, 2));
    }
}

void addVolumeKeys(Grid& g)
{
    put(g, 0, 18, key(127, 173, "Mute", 18.5));
    put(g, 0, 19, key(129, 174, "Volume-", 19.5));
    put(g, 0, 20, key(128, 175, "Volume+", 20.5));
}

// The 108-key boards replace PrtSc, ScrLk and Pause (reached through Fn on
// such boards) by the three transport keys, and fill the free space above the
// keypad with the volume keys and the calculator key: seven media keys for
// three dropped keys.
void makeMediaBoard(Grid& g)
{
    put(g, 0, 15, key(155, 177, "Prev", 15.25));
    put(g, 0, 16, key(153, 179, "Play/Pause", 16.25));
    put(g, 0, 17, key(154, 176, "Next", 17.25));
    addVolumeKeys(g);
    put(g, 0, 21, key(215, 183, "Calculator", 21.5));
}

// 84-key (75 %) boards: the full-size columns, pushed together into a 16 u
// field; the navigation keys that remain stand in one column at the right.
void compactGrid(Grid& g)
{
    Grid full;
    fullSizeGrid(full);
    clearGrid(g);
    g[0][0] = full[0][0];
    for (int column = 2; column <= 5; ++column) {
        g[0][column] = full[0][column];
        g[0][column].unitX = column - 1;
    }
    for (int column = 7; column <= 14; ++column) {
        g[0][column] = full[0][column];
        g[0][column].unitX = column - 2;
    }
    for (int column = 15; column <= 17; ++column) {
        g[0][column] = full[0][column];
        g[0][column].unitX = column - 2;
    }
    for (int row = 1; row <= 4; ++row)
        for (int column = 0; column <= 14; ++column)
            g[row][column] = full[row][column];
    g[4][14].unitWidth = 1.75; // Right Shift makes room for Up
    g[1][16] = full[1][16]; g[1][16].unitX = 15;                 // Home
    g[2][16] = full[2][16]; g[2][16].unitX = 15;                 // End
    g[3][17] = full[1][17]; g[3][17].unitX = 15;                 // Page Up
    g[4][16] = full[4][16]; g[4][16].unitX = 14;                 // Up
    g[4][17] = full[2][17]; g[4][17].unitX = 15;                 // Page Down
    for (int column : {0, 1, 2, 6, 10})
        g[5][column] = full[5][column];
    g[5][10].unitWidth = 1;                                     // Right Alt
    g[5][11] = full[5][11]; g[5][11].unitX = 11; g[5][11].unitWidth = 1; // Fn
    g[5][13] = full[5][13]; g[5][13].unitX = 12; g[5][13].unitWidth = 1; // Right Ctrl
    g[5][15] = full[5][15]; g[5][15].unitX = 13;                 // Left
    g[5][16] = full[5][16]; g[5][16].unitX = 14;                 // Down
    g[5][17] = full[5][17]; g[5][17].unitX = 15;                 // Right
}

// 61-key (60 %) board: no F-key row (grid row 0 is all gaps), Esc takes the
// place of the grave key, and Fn moves to column 14 at the right end of the
// space row, after Right Ctrl.
void sixtyPercentGrid(Grid& g)
{
    Grid full;
    fullSizeGrid(full);
    clearGrid(g);
    for (int row = 1; row <= 4; ++row)
        for (int column = 0; column <= 14; ++column)
            g[row][column] = full[row][column];
    g[1][0] = key(41, 27, "Esc", 0);
    g[4][14].unitWidth = 2.75;
    for (int column : {0, 1, 2, 6, 10})
        g[5][column] = full[5][column];
    g[5][12] = full[5][12]; g[5][12].unitX = 11.25;             // Context Menu
    g[5][13] = full[5][13]; g[5][13].unitX = 12.5;              // Right Ctrl
    g[5][14] = full[5][11]; g[5][14].unitX = 13.75;             // Fn
}

// 34-key pad: keypad on the left, navigation block on the right, and a top
// row of function keys with Fn as its third key. Below the top row the keys
// keep their full-size grid columns (keypad 18-21, navigation 15-17, arrows
// in the bottom rows), so lighting data lines up with the big boards; the
// top row's keys take columns 0 to 6. Its captions are the short forms that
// fit its small keys ("Cal", "=", "Back").
void keypadGrid(Grid& g)
{
    Grid full;
    fullSizeGrid(full);
    clearGrid(g);
    put(g, 0, 0, key(41, 27, "Esc", 0));
    put(g, 0, 1, key(215, 183, "Cal", 1));
    put(g, 0, 2, key(-10, -1, "Fn", 2));
    put(g, 0, 3, key(38, 57, "9(", 3));
    put(g, 0, 4, key(39, 48, "0)", 4.25));
    put(g, 0, 5, key(46, 187, "=", 5.25));
    put(g, 0, 6, key(42, 8, "Back", 6.25));

    // Keypad: full-size columns 18-21 drawn at 0-3 u; navigation: columns
    // 15-17 drawn at 4.25-6.25 u.
    for (int row = 1; row < 6; ++row) {
        for (int column = 15; column < 22; ++column) {
            AuthoredKey k = full[row][column];
            if (k.gap)
                continue;
            k.unitX = column >= 18 ? k.unitX - 18.5 : k.unitX - 11;
            g[row][column] = k;
        }
    }
}

// Keys of national keyboards that no model draws: captions only, kept below
// the picture. The boards that draw usages 50 and 100 leave them out here.
// Captions are UTF-8 like the rest of the file; the virtual-key codes are
// those of the national keys (no reader takes them).
QVector<AuthoredKey> nameOnlyKeys(bool withoutUkKeys)
{
    const struct { int dec; int vk; const char* character; } all[] = {
        {137, 220, "|\xEF\xBF\xA5-"},
        {50, 220, ">/<"},
        {100, 226, "\xE3\x80\x8A\xE3\x80\x8B"},
        {135, 226, "-\"\xE3\x82\x8D"},
        {139, 29, "\xE7\x84\xA1\xE5\xA4\x89\xE6\x8F\x9B"},
        {145, 25, "\xE6\xB1\x89\xE5\xAD\x97"},
        {144, 21, "\xE9\x9F\xA9/\xE8\x8B\xB1"},
        {138, 28, "\xE5\xA4\x89\xE6\x8F\x9B"},
        {136, 21, "\xE3\x82\xAB\xE3\x82\xBF\xE3\x82\xAB\xE3\x83\x8A/\xE3\x81\xB2\xE3\x82\x89\xE3\x81\x8B\xE3\x81\xAA"},
    };
    QVector<AuthoredKey> keys;
    for (const auto& entry : all) {
        if (withoutUkKeys && (entry.dec == 50 || entry.dec == 100))
            continue;
        keys.append(key(entry.dec, entry.vk, QString::fromUtf8(entry.character), 0));
    }
    return keys;
}

AuthoredModel model(const QString& name, const QString& introduction, const Grid& grid,
                    double unitWidth)
{
    AuthoredModel m;
    m.name = name;
    m.introduction = introduction;
    m.unitWidth = unitWidth;
    for (int row = 0; row < 6; ++row)
        m.rows[row] = grid[row];
    m.nameOnlyKeys = nameOnlyKeys(false);
    return m;
}

void withSideLeds(AuthoredModel& m, int count, SideEdges edges)
{
    m.validSideLeds = count;
    m.sideEdges = edges;
}

} // namespace

QVector<AuthoredModel> authoredModels()
{
    QVector<AuthoredModel> models;
    const double fullWidth = 22.5;
    const double tenKeylessWidth = 18.25;

    Grid full;
    fullSizeGrid(full);
    Grid tenKeyless;
    fullSizeGrid(tenKeyless);
    dropKeypad(tenKeyless);

    // Full-size boards without extras.
    for (const char* name : {"Board04RGB", "Board05RGB", "Board12RGB", "Board24RGB", "Board25RGB"})
        models.append(model(name, "104Key", full, fullWidth));

    // These boards are sold as full-size boards but carry the ten-keyless key
    // set (86 keys with usages), so they get the ten-keyless grid under the
    // full-size size text.
    for (const char* name : {"Board01RGB", "Board02RGB", "Board07RGB", "Board08RGB", "Board09RGB",
                             "Board22RGB"})
        models.append(model(name, "104Key", tenKeyless, tenKeylessWidth));

    for (const char* name : {"Board06RGB", "Board10RGB", "Board17RGB", "Board18RGB", "Board20RGB",
                             "Board21RGB", "Board30RGB"})
        models.append(model(name, "87Key", tenKeyless, tenKeylessWidth));

    {
        Grid iso;
        fullSizeGrid(iso);
        makeIso(iso, false, QString(), QString());
        AuthoredModel m = model("Board03RGB", "104Key", iso, fullWidth);
        m.isoEnter = true;
        models.append(m);
    }
    {
        Grid iso;
        fullSizeGrid(iso);
        makeIso(iso, true, QStringLiteral("| \""), QStringLiteral("<>"));
        AuthoredModel m = model("Board03UKRGB", "104Key", iso, fullWidth);
        m.isoEnter = true;
        m.nameOnlyKeys = nameOnlyKeys(true);
        withSideLeds(m, 14, SideEdges::LeftAndRight);
        models.append(m);
    }
    {
        Grid media;
        fullSizeGrid(media);
        makeMediaBoard(media);
        for (const char* name : {"Board11RGB", "Board15RGB"})
            models.append(model(name, "108Key", media, fullWidth));
    }
    {
        AuthoredModel m = model("Board13RGB", "104Key", full, fullWidth);
        withSideLeds(m, 14, SideEdges::Bottom);
        models.append(m);
    }
    {
        AuthoredModel m = model("Board14RGB", "104Key", full, fullWidth);
        withSideLeds(m, 14, SideEdges::LeftAndRight);
        models.append(m);
    }
    // Board16: full size with the three volume keys above the keypad; its UK
    // twin is the ISO form with both UK keys (the UK board keeps the name-only
    // entry for usage 50 as well, so that caption wins in the caption table).
    {
        Grid board16;
        fullSizeGrid(board16);
        addVolumeKeys(board16);
        AuthoredModel m = model("Board16RGB", "104Key", board16, fullWidth);
        withSideLeds(m, 16, SideEdges::LeftAndRight);
        models.append(m);

        makeIso(board16, true, QStringLiteral("\"|"), QStringLiteral("><"));
        AuthoredModel uk = model("Board16UKRGB", "104Key", board16, fullWidth);
        uk.isoEnter = true;
        withSideLeds(uk, 16, SideEdges::LeftAndRight);
        models.append(uk);
    }
    {
        Grid pad;
        keypadGrid(pad);
        models.append(model("Board19RGB", "34Key", pad, 7.25));
    }
    {
        Grid compact;
        compactGrid(compact);
        for (const char* name : {"Board23RGB", "Board26RGB", "Board27RGB", "Board29RGB"})
            models.append(model(name, "84Key", compact, 16));
    }
    {
        Grid sixty;
        sixtyPercentGrid(sixty);
        models.append(model("Board28RGB", "61Key", sixty, 15));
    }
    return models;
}

namespace {

// On-screen rows are the drawn keys of a grid, in grid order, without gaps
// and without Fn (which sends nothing the program could take).
AuthoredSoftLayout softFromGrid(const QString& fileName, const Grid& grid)
{
    AuthoredSoftLayout layout;
    layout.fileName = fileName;
    for (int row = 0; row < 6; ++row) {
        for (AuthoredKey k : grid[row]) {
            if (k.gap || k.dec == -10)
                continue;
            if (k.dec == 227)
                k.character = QStringLiteral("Win");
            if (k.dec == 40)
                k.keyFlags = 0;
            if (k.dec == 88)
                k.keyFlags = 1;
            layout.rows[row].append(k);
        }
    }
    return layout;
}

} // namespace

QVector<AuthoredSoftLayout> authoredSoftLayouts()
{
    QVector<AuthoredSoftLayout> layouts;
    Grid us;
    fullSizeGrid(us);
    layouts.append(softFromGrid(QStringLiteral("softKeyInfoNormalUS.config"), us));

    // The plain variant is the ISO board with both UK keys.
    Grid iso;
    fullSizeGrid(iso);
    makeIso(iso, true, QStringLiteral("\"|"), QStringLiteral("<>"));
    layouts.append(softFromGrid(QStringLiteral("softKeyInfoNormal.config"), iso));

    // The Korean variant puts Hanja and Han/Eng on both sides of a shorter Space.
    Grid korean;
    fullSizeGrid(korean);
    AuthoredSoftLayout koreanLayout = softFromGrid(QStringLiteral("softKeyInfoKorean.config"), korean);
    QVector<AuthoredKey>& bottom = koreanLayout.rows[5];
    for (int i = 0; i < bottom.size(); ++i) {
        if (bottom[i].dec != 44)
            continue;
        bottom[i].unitX = 4.75;
        bottom[i].unitWidth = 4.25;
        bottom.insert(i + 1, key(144, 21, QString::fromUtf8("\xE9\x9F\xA9/\xE8\x8B\xB1"), 9));
        bottom.insert(i, key(145, 25, QString::fromUtf8("\xE6\xB1\x89\xE5\xAD\x97"), 3.75));
        break;
    }
    layouts.append(koreanLayout);
    return layouts;
}
