/*
 * Feeds JSON layout texts to KeyboardLayout::parse and inspects the parsed rows. Each
 * EveryKeyInfo_RowNN member lists that row's keys, and an optional Keyboard object carries the
 * side-light and ISO-enter flags. The checks cover grid positions, captions, default values, the
 * side LED row, the 22-column cut, the name-only row 7, a parse failure clearing earlier results,
 * and reading layouts built into the resources.
 */
#include "support/TestMain.h"

#include "core/KeyboardLayout.h"

// Reading layout texts: numbers with leading zeros, the grid rule, the caption
// rule, missing members and malformed input.
class tst_KeyboardLayout : public QObject
{
    Q_OBJECT

private slots:
    void leadingZerosAndGapsTakeTheirColumn();
    void captionRule_data();
    void captionRule();
    void missingMembersCountAsZeroOrEmpty();
    void notJsonYieldsNothing();
    void sideRowReadOnlyWithSideLightFlag();
    void rowsBeyondTheGridAreCut();
    void fnFirstInRowShiftsFollowingColumns();
    void nameOnlyRowHasNoGridCell();
    void builtInFileIsReadFromResources();
    void missingBuiltInFileIsReported();
};

void tst_KeyboardLayout::leadingZerosAndGapsTakeTheirColumn()
{
    // 007 and 010 are not valid strict JSON numbers, yet parse accepts them. Row02 lands in grid
    // row 1, and the gap entry (all zero, "-") still takes column 0.
    const QByteArray text = R"({"EveryKeyInfo_Row02": [
        {"PosX": 007, "PosY": 010, "Width": 00, "Height": 00, "Dec": 00, "qtDec": 00, "Character": "-"},
        {"PosX": 40, "PosY": 10, "Width": 27, "Height": 23, "Dec": 30, "qtDec": 49, "Character": "1!"}]})";
    KeyboardLayout layout;
    QVERIFY(layout.parse(text));
    const QVector<KeyLayoutEntry>& row = layout.row(2);
    QCOMPARE(row.size(), 2);
    QCOMPARE(row[0].posX, 7);
    QCOMPARE(row[0].posY, 10);
    QVERIFY(row[0].isGap());
    QCOMPARE(row[0].width, 0);
    QCOMPARE(row[0].row, 1);
    QCOMPARE(row[0].column, 0);
    QCOMPARE(row[1].dec, 30);
    QCOMPARE(row[1].row, 1);
    QCOMPARE(row[1].column, 1);
}

void tst_KeyboardLayout::captionRule_data()
{
    QTest::addColumn<QByteArray>("character");
    QTest::addColumn<int>("dec");
    QTest::addColumn<QString>("jsonText");
    QTest::addColumn<QString>("caption");

    // jsonCharacter keeps the source text as written, quotes and escapes included. In these rows,
    // the caption drops the outer quotes and every inner quote character, so "\"|" becomes \| and
    // a\\b stays a\\b. Key 52 is the exception and reads ' ".
    QTest::newRow("plain") << QByteArray(R"("Esc")") << 41 << QStringLiteral("\"Esc\"")
                           << QStringLiteral("Esc");
    QTest::newRow("quote and bar (49)")
        << QByteArray(R"("\"|")") << 49 << QStringLiteral("\"\\\"|\"") << QStringLiteral("\\|");
    QTest::newRow("ro key (135)") << QByteArray(R"("-\"ろ")") << 135
                                  << QStringLiteral("\"-\\\"ろ\"") << QStringLiteral("-\\ろ");
    QTest::newRow("apostrophe key (52)") << QByteArray(R"("\"")") << 52
                                         << QStringLiteral("\"\\\"\"") << QStringLiteral("' \"");
    QTest::newRow("backslash doubles") << QByteArray(R"("a\\b")") << 10
                                       << QStringLiteral("\"a\\\\b\"") << QStringLiteral("a\\\\b");
}

void tst_KeyboardLayout::captionRule()
{
    QFETCH(QByteArray, character);
    QFETCH(int, dec);
    QFETCH(QString, jsonText);
    QFETCH(QString, caption);
    // Wraps the row's dec code and raw character text into a one-entry row 3.
    const QByteArray text = "{\"EveryKeyInfo_Row03\": [{\"Dec\": " + QByteArray::number(dec)
                            + ", \"Character\": " + character + "}]}";
    KeyboardLayout layout;
    QVERIFY(layout.parse(text));
    QCOMPARE(layout.row(3).size(), 1);
    QCOMPARE(layout.row(3)[0].jsonCharacter, jsonText);
    QCOMPARE(layout.row(3)[0].caption, caption);
}

void tst_KeyboardLayout::missingMembersCountAsZeroOrEmpty()
{
    KeyboardLayout layout;
    // The second entry has PosX as a string and Character as a number, and both read as missing.
    // Without a Keyboard object, both flags are false.
    QVERIFY(layout.parse(R"({"EveryKeyInfo_Row01": [{"Dec": 41}, {"PosX": "12", "Character": 5}]})"));
    QVERIFY(!layout.hasSideLights());
    QVERIFY(!layout.hasIsoEnter());
    const QVector<KeyLayoutEntry>& row = layout.row(1);
    QCOMPARE(row.size(), 2);
    QCOMPARE(row[0].dec, 41);
    QCOMPARE(row[0].posX, 0);
    QCOMPARE(row[0].height, 0);
    QCOMPARE(row[0].qtDec, 0);
    QCOMPARE(row[0].caption, QString());
    QCOMPARE(row[0].jsonCharacter, QString());
    // A member of the wrong type is as good as missing.
    QCOMPARE(row[1].posX, 0);
    QVERIFY(row[1].isGap());
    QVERIFY(layout.row(2).isEmpty());
}

void tst_KeyboardLayout::notJsonYieldsNothing()
{
    KeyboardLayout layout;
    QVERIFY(layout.parse(R"({"Keyboard": {"sideLightHave": 1}, "EveryKeyInfo_Row01": [{"Dec": 41}]})"));
    // The failed parse must wipe the earlier good result. Row 1 ends up empty and side lights off,
    // not what the first parse left.
    QVERIFY(!layout.parse("{\"EveryKeyInfo_Row01\": [ {\"Dec\": 41 "));
    QVERIFY(layout.row(1).isEmpty());
    QVERIFY(!layout.hasSideLights());
    QVERIFY(!layout.parse(QByteArray()));
}

void tst_KeyboardLayout::sideRowReadOnlyWithSideLightFlag()
{
    // Row00 describes side LEDs, with negative positions, validStatus and Mark kept as given. It
    // is read only when sideLightHave is 1; specialEnterKey 1 turns on ISO enter.
    const QByteArray side = R"("EveryKeyInfo_Row00": [
        {"PosX": -10, "PosY": 00, "Width": 10, "Height": 31, "Index": 1, "validStatus": 1, "SidePosition": 1, "Mark": "0x01"},
        {"PosX": -1, "PosY": 60, "Width": 10, "Height": 10, "Index": 2, "validStatus": 0, "SidePosition": 0, "Mark": "0x02"}])";
    KeyboardLayout without;
    QVERIFY(without.parse("{\"Keyboard\": {\"sideLightHave\": 0}, " + side + "}"));
    QVERIFY(!without.hasSideLights());
    QVERIFY(without.sideLeds().isEmpty());

    KeyboardLayout with;
    QVERIFY(with.parse("{\"Keyboard\": {\"sideLightHave\": 1, \"specialEnterKey\": 1}, " + side + "}"));
    QVERIFY(with.hasSideLights());
    QVERIFY(with.hasIsoEnter());
    QCOMPARE(with.sideLeds().size(), 2);
    QCOMPARE(with.sideLeds()[0].posX, -10);
    QCOMPARE(with.sideLeds()[0].height, 31);
    QCOMPARE(with.sideLeds()[0].validStatus, 1);
    QCOMPARE(with.sideLeds()[1].index, 2);
    QCOMPARE(with.sideLeds()[1].mark, QStringLiteral("0x02"));
}

void tst_KeyboardLayout::rowsBeyondTheGridAreCut()
{
    QByteArray entries;
    for (int i = 0; i < 25; ++i)
        entries += (i ? "," : "") + QByteArray("{\"Dec\": ") + QByteArray::number(4 + i) + "}";
    KeyboardLayout layout;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("more than 22 entries"));
    QVERIFY(layout.parse("{\"EveryKeyInfo_Row06\": [" + entries + "], \"EveryKeyInfo_Row07\": ["
                         + entries + "]}"));
    // Row 6 keeps its first 22 entries (columns 0 to 21, last dec 4 + 21 = 25) and logs a debug
    // message about the rest.
    QCOMPARE(layout.row(6).size(), 22);
    QCOMPARE(layout.row(6).last().column, 21);
    QCOMPARE(layout.row(6).last().dec, 25);
    // The name-only row has no grid and keeps every entry.
    QCOMPARE(layout.row(7).size(), 25);
}

void tst_KeyboardLayout::fnFirstInRowShiftsFollowingColumns()
{
    KeyboardLayout layout;
    // The Fn entry has dec -10, qtDec -1 and caption Fn. Here the columns still equal the
    // positions, and all five entries, Fn included, are drawn.
    QVERIFY(layout.parse(R"({"EveryKeyInfo_Row01": [{"Dec": 41}, {"Dec": 215}, {"Dec": -10, "qtDec": -1, "Character": "Fn"}, {"Dec": 38}, {"Dec": 39}]})"));
    const QVector<KeyLayoutEntry>& row = layout.row(1);
    QVERIFY(row[2].isFn());
    QCOMPARE(row[2].column, 2);
    QCOMPARE(row[3].column, 3);
    QCOMPARE(row[4].column, 4);
    QCOMPARE(layout.drawnEntries().size(), 5);
}

void tst_KeyboardLayout::nameOnlyRowHasNoGridCell()
{
    KeyboardLayout layout;
    QVERIFY(layout.parse(R"({"EveryKeyInfo_Row07": [{"Dec": 139, "Character": "無変換"}]})"));
    QCOMPARE(layout.row(7).size(), 1);
    QCOMPARE(layout.row(7)[0].caption, QStringLiteral("無変換"));
    // Row 7 entries get row and column -1 and are left out of drawnEntries.
    QCOMPARE(layout.row(7)[0].row, -1);
    QCOMPARE(layout.row(7)[0].column, -1);
    QVERIFY(layout.drawnEntries().isEmpty());
}

void tst_KeyboardLayout::builtInFileIsReadFromResources()
{
    QByteArray text;
    QVERIFY(KeyboardLayout::readBuiltInFile(KeyboardLayout::modelFileName("Board05RGB"), &text));
    KeyboardLayout layout;
    QVERIFY(layout.parse(text));
    // The built-in Board05RGB layout parses to 132 drawn keys.
    QCOMPARE(layout.drawnEntries().size(), 132);
}

void tst_KeyboardLayout::missingBuiltInFileIsReported()
{
    QByteArray text = "unchanged";
    // Both an unknown model and a name containing ".." must fail. What happens to text after a
    // failure is not checked.
    QVERIFY(!KeyboardLayout::readBuiltInFile(KeyboardLayout::modelFileName("NoSuchBoard"), &text));
    QVERIFY(!KeyboardLayout::readBuiltInFile(QStringLiteral("../configDir/hidList.xml/.."), &text));
}

KB_TEST_MAIN(tst_KeyboardLayout)
#include "tst_KeyboardLayout.moc"
