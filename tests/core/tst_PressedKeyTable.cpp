#include "core/PressedKeyTable.h"
#include "support/TestMain.h"

namespace {
QList<int> entries(const PressedKeyTable& table)
{
    QList<int> codes;
    for (int i = 0; i < table.count(); ++i)
        codes.append(table.at(i));
    return codes;
}
} // namespace

class TestPressedKeyTable : public QObject
{
    Q_OBJECT
private slots:
    void releaseRemovesTheKeyAndKeepsTheOrder()
    {
        PressedKeyTable table;
        for (int code : {0xA2, 0x41, 0x42, 0x43})
            table.append(code);
        table.remove(0x41);
        QCOMPARE(entries(table), (QList<int>{0xA2, 0x42, 0x43}));
        QVERIFY(!table.contains(0x41));
        QVERIFY(table.contains(0x43));
        table.remove(0x99);
        QCOMPARE(entries(table), (QList<int>{0xA2, 0x42, 0x43}));
    }

    void fullTableForgetsItsOldestKey()
    {
        PressedKeyTable table;
        for (int code = 1; code <= 200; ++code)
            table.append(code);
        QCOMPARE(table.count(), PressedKeyTable::Capacity);
        QCOMPARE(table.at(0), 200 - PressedKeyTable::Capacity + 1);
        QCOMPARE(table.at(PressedKeyTable::Capacity - 1), 200);
        QVERIFY(!table.contains(1));
        QVERIFY(table.contains(200));
    }

    void clearEmptiesIt()
    {
        PressedKeyTable table;
        table.append(0x41);
        table.clear();
        QCOMPARE(table.count(), 0);
        QVERIFY(!table.contains(0x41));
    }
};

KB_TEST_MAIN(TestPressedKeyTable)
#include "tst_PressedKeyTable.moc"
