/*
 * Pins down colorInfoData: its size as fourteen 4-byte fields, its registration with Qt's
 * meta-type system, the default LED direction for each type from 0 to 20, and the whole record
 * that defaultColorInfoData builds.
 */
#include "support/TestMain.h"

#include "core/colorInfoData.h"

#include <QtTest>
#include <cstring>

class TestColorInfoDataDefaults : public QObject
{
    Q_OBJECT
private slots:
    void fourteenFieldsInOrder()
    {
        // newRecord compares the record bytewise with an int32_t[14] array. That comparison only
        // holds while the type is exactly this size, with no padding.
        QCOMPARE(sizeof(colorInfoData), size_t(14 * 4));
        QVERIFY(QMetaType::type("colorInfoData") != QMetaType::UnknownType);
    }

    void defaultDirection_data()
    {
        QTest::addColumn<int>("ledType");
        QTest::addColumn<int>("direction");
        const int expected[21] = {0, 0, 0, 0, 6, 6, 0, 4, 4, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int t = 0; t <= 20; ++t)
            QTest::newRow(qPrintable(QString::number(t))) << t << expected[t];
    }
    void defaultDirection()
    {
        QFETCH(int, ledType);
        QFETCH(int, direction);
        QCOMPARE(int(defaultLedDirection(ledType)), direction);
    }

    void newRecord()
    {
        const colorInfoData side = defaultColorInfoData(1, 4);
        const int32_t expected[14] = {1, 4, 3, 3, 255, 0, 0, 0, 0, 0, 6, 1, 0, 0};
        // Compares raw bytes, so field order matters as well as the values. The two arguments, 1
        // and 4, lead the expected array.
        QCOMPARE(std::memcmp(&side, expected, sizeof expected), 0);
        const colorInfoData keys = defaultColorInfoData(0, 12);
        QCOMPARE(keys.ledKeyboardOrSide, 0);
        QCOMPARE(keys.ledDirection, 2);
    }
};

KB_TEST_MAIN(TestColorInfoDataDefaults)
#include "tst_colorInfoDataDefaults.moc"
