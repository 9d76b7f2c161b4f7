// test-options: timeout=60
#include "support/DeviceLogicFixture.h"
#include "support/FileReplaceCounter.h"
#include "support/TestMain.h"

using kbtest::DeviceLogicFixture;
using Row = CustomLightCommands::Row;

namespace {
// Checks CustomLightCommands against a simulated keyboard through DeviceLogicFixture: sending a
// colour grid, which cells go out dark, which keyboard slot each of the five custom sets uses,
// saving drawn keys, and failing with no device. A transfer is read back from the recorded writes
// as eight 0x09 packets followed by one 0x07 effect command. Each packet carries the slot at byte
// 2, its index at byte 4, a colour byte count at byte 5 and the colour bytes from byte 6. Cells go
// out row by row, three bytes each: 6 rows of 22 cells, 132 in all. customEffect is the default
// type-10 configuration in single-colour mode, and its type appears at byte 6 of the 0x07 command.
colorInfoData customEffect()
{
    colorInfoData c = defaultColorInfoData(0, 10);
    c.ledModeType = 0;
    return c;
}

// The commands in the order the keyboard received them.
QByteArray commandOrder(const kbtest::SimKeyboard& kb)
{
    QByteArray order;
    for (const kbtest::SimWrite& w : kb.writes()) {
        // Byte 1 of each report is the command; only colour packets (0x09) and effect commands
        // (0x07) are kept, in the order they were written.
        const uchar command = uchar(w.report[1]);
        if (command == 0x09 || command == 0x07)
            order.append(char(command));
    }
    return order;
}

// Every colour byte of the eight packets, in grid order.
QByteArray colourBytes(const QList<QByteArray>& packets)
{
    QByteArray colours;
    for (const QByteArray& p : packets)
        colours += p.mid(6, uchar(p[5]));
    return colours;
}

QStringList usingState(DeviceLogicFixture& f)
{
    QStringList state;
    for (const Row& r : f.custom.customLightRows())
        state << QStringLiteral("%1 %2 %3").arg(r.index, r.usingText).arg(r.usingFlagIndex);
    return state;
}
} // namespace

class tst_CustomLightCommands : public QObject
{
    Q_OBJECT

private slots:
    void transferIsEightPacketsThenTheEffect()
    {
        DeviceLogicFixture f;
        CustomLightCommands::Grid grid{};
        grid[0][0] = {1, 2, 3};
        grid[2][5] = {7, 8, 9};
        grid[5][21] = {4, 5, 6};
        f.custom.sendCustomLightColors(1, grid, customEffect());
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        // The eight packets all go before the effect command.
        QCOMPARE(commandOrder(f.kb), QByteArray("\x09\x09\x09\x09\x09\x09\x09\x09\x07"));
        const QList<QByteArray> packets = f.sent(0x09);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(int(uchar(packets[i][2])), 1);
            QCOMPARE(int(uchar(packets[i][4])), i);
            // 54 bytes is 18 cells, so packets 0 to 6 carry 126 cells and packet 7 the last 6.
            QCOMPARE(int(uchar(packets[i][5])), i < 7 ? 54 : 18);
        }
        const QByteArray colours = colourBytes(packets);
        QCOMPARE(colours.size(), 132 * 3);
        QCOMPARE(colours.mid(0, 3), QByteArray("\x01\x02\x03"));
        // Row 2, column 5 is cell 2 × 22 + 5 = 49, so its bytes begin at offset 147.
        QCOMPARE(colours.mid((2 * 22 + 5) * 3, 3), QByteArray("\x07\x08\x09"));
        QCOMPARE(colours.mid(131 * 3, 3), QByteArray("\x04\x05\x06"));
        // Byte 6 of the effect command carries type 10 from customEffect, and the same type is
        // saved to slot 1's light ini file.
        QCOMPARE(int(uchar(f.sent(0x07).first()[6])), 10);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastKeyboardLightType")), 10);
    }

    void cellsWithoutAKeyAreSentDark()
    {
        DeviceLogicFixture f;
        CustomLightCommands::CellMask cells;
        for (auto& row : cells)
            row.fill(true);
        // Cell (0, 1) is marked as having no key, so its colour must go out as zeros.
        cells[0][1] = false;
        f.custom.setKeyCells(cells);
        CustomLightCommands::Grid grid{};
        grid[0][0] = {9, 9, 9};
        grid[0][1] = {8, 8, 8};
        f.custom.sendCustomLightColors(0, grid, customEffect());
        QVERIFY(f.kb.waitForWrites(8, 0x09));
        // The first cell keeps its 9s; the second goes out dark even though the grid gave it 8s.
        QCOMPARE(colourBytes(f.sent(0x09)).left(6), QByteArray("\x09\x09\x09\x00\x00\x00", 6));
    }

    void newProfileHasTheDefaultSets()
    {
        DeviceLogicFixture f;
        // A new profile has sets 0 and 1 in use on slots 0 and 1; sets 2 to 4 are unused, with
        // flag -1.
        QCOMPARE(usingState(f), (QStringList{"0 Using 0", "1 Using 1", "2 UnUsing -1", "3 UnUsing -1",
                                             "4 UnUsing -1"}));
        QCOMPARE(f.custom.customLightKeys(QStringLiteral("0")).size(), 34);
        const CustomLightCommands::Grid wasd = f.custom.customLightGrid(QStringLiteral("1"));
        // Grids are indexed [row][column]: W is row 2, column 2.
        QCOMPARE(int(wasd[2][2].r), 255); // W
        QCOMPARE(int(wasd[5][17].r), 255); // Right arrow of the full-size board
    }

    void thirdSetInUseTakesSlotOne()
    {
        DeviceLogicFixture f;
        CustomLedKeyRecord record;
        FixedText::copy(record.keyCode, "4");
        // indexX is the row and indexY the column: the check below finds this colour in cell 3 ×
        // 22 + 2.
        record.indexX = 3;
        record.indexY = 2;
        record.colorR = 11;
        record.colorG = 22;
        record.colorB = 33;
        f.store.AddCustomLedItem(f.path().constData(), "1", "2", record);
        QList<Row> rows = f.custom.customLightRows();
        const CustomLightCommands::UsingChange change =
            f.custom.onCustomLightUsingStatus(rows, 2, true, customEffect());
        QVERIFY(change.send);
        QCOMPARE(change.slot, 1);
        QCOMPARE(usingState(f), (QStringList{"0 Using 0", "1 UnUsing -1", "2 Using 1", "3 UnUsing -1",
                                             "4 UnUsing -1"}));
        // The rows passed in are updated too, not only the stored state.
        QCOMPARE(rows[1].usingText, QStringLiteral("UnUsing"));
        QCOMPARE(rows[2].usingFlagIndex, 1);
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        QCOMPARE(int(uchar(f.sent(0x09).first()[2])), 1);
        const QByteArray colours = colourBytes(f.sent(0x09));
        QCOMPARE(colours.mid((3 * 22 + 2) * 3, 3), QByteArray("\x0B\x16\x21"));
        // Only the one stored key is lit: all 393 other colour bytes are zero.
        QCOMPARE(colours.count('\0'), 132 * 3 - 3);
    }

    void freeingSlotZeroBlanksIt()
    {
        DeviceLogicFixture f;
        QList<Row> rows = f.custom.customLightRows();
        const CustomLightCommands::UsingChange change =
            f.custom.onCustomLightUsingStatus(rows, 0, false, customEffect());
        // Turning set 0 off still sends a full transfer, with all 396 colour bytes zero, to slot
        // 0.
        QVERIFY(change.blank);
        QCOMPARE(change.slot, 0);
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        QCOMPARE(commandOrder(f.kb), QByteArray("\x09\x09\x09\x09\x09\x09\x09\x09\x07"));
        QCOMPARE(int(uchar(f.sent(0x09).first()[2])), 0);
        QCOMPARE(colourBytes(f.sent(0x09)), QByteArray(132 * 3, '\0'));
        QCOMPARE(usingState(f).first(), QStringLiteral("0 UnUsing -1"));
    }

    void oneSetInUseLeavesTheFreeSlot()
    {
        DeviceLogicFixture f;
        QList<Row> rows = f.custom.customLightRows();
        f.custom.onCustomLightUsingStatus(rows, 0, false, customEffect());
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        f.kb.clearWrites();
        const CustomLightCommands::UsingChange change =
            f.custom.onCustomLightUsingStatus(rows, 3, true, customEffect());
        // Once set 0 has freed slot 0, set 3 takes that slot rather than one still held by set 1.
        QCOMPARE(change.slot, 0);
        QCOMPARE(usingState(f).at(3), QStringLiteral("3 Using 0"));
        QVERIFY(f.kb.waitForWrites(8, 0x09));
        QCOMPARE(int(uchar(f.sent(0x09).first()[2])), 0);
    }

    void applyingSavesLitKeysAndSendsToTheSetsSlot_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("slot");
        QTest::newRow("set in use keeps its slot") << 1 << 1;
        // Set 3 is not in use, so its colours go to slot 2.
        QTest::newRow("set not in use goes to slot 2") << 3 << 2;
    }
    void applyingSavesLitKeysAndSendsToTheSetsSlot()
    {
        QFETCH(int, row);
        QFETCH(int, slot);
        DeviceLogicFixture f;
        const QList<Row> rows = f.custom.customLightRows();
        QList<CustomLightCommands::DrawnKey> drawn;
        // The first two fields become indexX and indexY. Of these four keys only Fn and the quote
        // key are saved: the black key 1 and X, coded -3, are not.
        drawn << CustomLightCommands::DrawnKey{3, 12, 52, QStringLiteral("' \""), {1, 2, 3}}
              << CustomLightCommands::DrawnKey{1, 1, 30, QStringLiteral("1"), {0, 0, 0}}
              << CustomLightCommands::DrawnKey{0, 3, -10, QStringLiteral("Fn"), {5, 5, 5}}
              << CustomLightCommands::DrawnKey{0, 4, -3, QStringLiteral("X"), {6, 6, 6}};
        f.custom.applyCustomEffect(&rows[row], drawn, customEffect(), true);
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        QCOMPARE(int(uchar(f.sent(0x09).first()[2])), slot);
        const QList<CustomLedKeyRecord> saved = f.custom.customLightKeys(rows[row].index);
        QStringList names;
        for (const CustomLedKeyRecord& k : saved)
            names << QStringLiteral("%1 %2 %3/%4").arg(FixedText::toString(k.keyCode), FixedText::toString(k.codeName))
                         .arg(k.indexX)
                         .arg(k.indexY);
        // The caption as the key shows it, the double quote of key 52 kept.
        QCOMPARE(names, (QStringList{"-10 Fn 0/3", "52 ' \" 3/12"}));
        // Saved keys carry a transparentNum of 128.
        QCOMPARE(saved.last().transparentNum, 128);
    }

    // Saving a set is one save of the profile file, however many keys.
    void applyingSavesTheSetInOneGo()
    {
        DeviceLogicFixture f;
        const QList<Row> rows = f.custom.customLightRows();
        QList<CustomLightCommands::DrawnKey> drawn;
        for (int column = 0; column < 22; ++column)
            for (int row = 0; row < 5; ++row)
                drawn << CustomLightCommands::DrawnKey{row, column, 4 + row * 22 + column, QStringLiteral("K"),
                                                       {uchar(10 + row), uchar(column), 200}};
        // Counts replacements of the profile file while the set is applied.
        kbtest::FileReplaceCounter saves(f.files.profileFilePath());
        QVERIFY(saves.isValid());
        QVERIFY(f.custom.applyCustomEffect(&rows[2], drawn, customEffect(), true));
        QCOMPARE(saves.takeCount(), 1);
        // 22 columns × 5 rows = 110 keys, all stored by that single save.
        QCOMPARE(f.custom.customLightKeys(rows[2].index).size(), 110);
    }

    void applyingOnAClosedLinkFails()
    {
        DeviceLogicFixture f;
        const QList<Row> rows = f.custom.customLightRows();
        // With no current HID, applyCustomEffect returns false.
        f.context.setCurrentHid(nullptr);
        QVERIFY(!f.custom.applyCustomEffect(&rows[0], {}, customEffect(), false));
    }

    void applyingBeforeCapabilitiesSendsTheStoredSet()
    {
        DeviceLogicFixture f;
        const QList<Row> rows = f.custom.customLightRows();
        // With the last argument false and no drawn keys, set 0's stored keys are sent as they
        // are, and nothing is saved over them.
        f.custom.applyCustomEffect(&rows[0], {}, customEffect(), false);
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        QCOMPARE(int(uchar(f.sent(0x09).first()[2])), 0);
        const QByteArray colours = colourBytes(f.sent(0x09));
        // Q is row 2, column 1, cell 45.
        QCOMPARE(colours.mid((2 * 22 + 1) * 3, 3), QByteArray("\x00\x00\xFF", 3)); // Q is blue
        QCOMPARE(f.custom.customLightKeys(QStringLiteral("0")).size(), 34);
    }

    void keysOutsideTheGridAreSkipped()
    {
        DeviceLogicFixture f;
        CustomLedKeyRecord record;
        FixedText::copy(record.keyCode, "4");
        record.indexX = 6;
        // Column 40 lies outside the 22 columns, so this key lands in no cell.
        record.indexY = 40;
        record.colorR = 99;
        f.store.AddCustomLedItem(f.path().constData(), "1", "4", record);
        // The returned grid is the one sent to slot 2; it stays all dark, yet the eight packets
        // still go out.
        const CustomLightCommands::Grid grid = f.custom.sendCustomLight(QStringLiteral("4"), 2, false, customEffect());
        for (const auto& row : grid) {
            for (const auto& cell : row)
                QCOMPARE(int(cell.r), 0);
        }
        QVERIFY(f.kb.waitForWrites(8, 0x09));
    }
};

KB_TEST_MAIN(tst_CustomLightCommands)
#include "tst_CustomLightCommands.moc"
