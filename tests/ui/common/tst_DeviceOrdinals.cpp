/*
 * Checks DeviceOrdinals, which turns a list of (device path, model name) pairs into a map from
 * path to ordinal, and formats a name with an ordinal. The data rows expect 0 for a model with a
 * single keyboard, and 1, 2 and so on for keyboards sharing a model. Shared models are ordered by
 * path in natural order, so hidraw9 precedes hidraw10 whatever the list order. numberedName leaves
 * the name bare for 0 and appends the ordinal in parentheses otherwise.
 */
#include "support/TestMain.h"
#include "ui/common/DeviceOrdinals.h"

using Keyboards = QList<QPair<QString, QString>>;
using Ordinals = QMap<QString, int>;
// Registers the list type so QTest can hold it in a data column.
Q_DECLARE_METATYPE(Keyboards)

class TestDeviceOrdinals : public QObject
{
    Q_OBJECT
private slots:
    void number_data()
    {
        QTest::addColumn<Keyboards>("keyboards");
        QTest::addColumn<Ordinals>("expected");
        QTest::newRow("one keyboard") << Keyboards{{"/dev/hidraw3", "Board15RGB"}}
                                      << Ordinals{{"/dev/hidraw3", 0}};
        QTest::newRow("two models") << Keyboards{{"/dev/hidraw3", "Board15RGB"}, {"/dev/hidraw5", "Board05RGB"}}
                                    << Ordinals{{"/dev/hidraw3", 0}, {"/dev/hidraw5", 0}};
        // Numbers follow the paths, not the order of the list, so the home
        // page and the device strip number one keyboard alike.
        QTest::newRow("two of one model")
            << Keyboards{{"/dev/hidraw7", "Board15RGB"}, {"/dev/hidraw2", "Board15RGB"}}
            << Ordinals{{"/dev/hidraw2", 1}, {"/dev/hidraw7", 2}};
        QTest::newRow("natural order")
            << Keyboards{{"/dev/hidraw10", "Board15RGB"}, {"/dev/hidraw9", "Board15RGB"},
                         {"/dev/hidraw4", "Board05RGB"}}
            << Ordinals{{"/dev/hidraw9", 1}, {"/dev/hidraw10", 2}, {"/dev/hidraw4", 0}};
        // An empty list gives an empty map.
        QTest::newRow("none") << Keyboards{} << Ordinals{};
    }
    void number()
    {
        QFETCH(Keyboards, keyboards);
        QFETCH(Ordinals, expected);
        QCOMPARE(DeviceOrdinals::number(keyboards), expected);
    }

    void numberedName()
    {
        QCOMPARE(DeviceOrdinals::numberedName(QStringLiteral("Board31"), 0), QStringLiteral("Board31"));
        QCOMPARE(DeviceOrdinals::numberedName(QStringLiteral("Board31"), 2), QStringLiteral("Board31 (2)"));
    }
};

KB_TEST_MAIN(TestDeviceOrdinals)
#include "tst_DeviceOrdinals.moc"
