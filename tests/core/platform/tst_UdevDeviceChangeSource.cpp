/*
 * Tests how keyboard interfaces are recognised: a check on an interface name, the udev source's
 * mapping from a sysfs devpath and device node to such a name, starting the real udev source, and
 * the change signals of a fake source. Each devpath row that maps to a name must also pass the
 * name check, so the two stay consistent. The real-source test is skipped when no udev monitor can
 * start. The fake-source test plugs two interfaces of one keyboard and expects signals for only
 * one of them.
 */
#include "core/platform/UdevDeviceChangeSource.h"
#include "support/FakeDeviceChangeSource.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"

class TestUdevDeviceChangeSource : public QObject
{
    Q_OBJECT
private slots:
    // The receiver's test on an interface name.
    void nameTest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keyboard");
        // Matching ignores letter case, and vendor 0416 alone is not enough: the product must be
        // C345 or B23C.
        QTest::newRow("C345") << "\\\\?\\USB#VID_0416&PID_C345&MI_02#7&1a2b" << true;
        QTest::newRow("lower case b23c") << "\\\\?\\usb#vid_0416&pid_b23c&mi_02#7&1a2b" << true;
        QTest::newRow("other vendor") << "\\\\?\\USB#VID_046D&PID_C345#5&0" << false;
        QTest::newRow("0416 without our products") << "\\\\?\\USB#VID_0416&PID_5020#5&0" << false;
    }
    void nameTest()
    {
        QFETCH(QString, name);
        QFETCH(bool, keyboard);
        QCOMPARE(DeviceChangeSource::isKeyboardInterfaceName(name), keyboard);
    }

    // udev tells which interface changed by its sysfs path, for additions and
    // removals alike.
    void hidrawDevpaths_data()
    {
        QTest::addColumn<QString>("devpath");
        QTest::addColumn<QString>("name");
        const QString usb = QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-2/");
        // The expected name takes the interface and the vendor and product ids from the path,
        // upper-cased, then '#' and the node passed in: "1-2:1.2" gives MI_02 and "0416:B23C"
        // gives VID_0416&PID_B23C.
        QTest::newRow("B23C interface 2") << usb + "1-2:1.2/0003:0416:B23C.0005/hidraw/hidraw3"
                                          << "VID_0416&PID_B23C&MI_02#/dev/hidraw3";
        QTest::newRow("C345 interface 2 behind a hub") << "/devices/pci0000:00/usb3/3-1/3-1.4/3-1.4:1.2/0003:0416:C345.000A/hidraw/hidraw3"
                                                       << "VID_0416&PID_C345&MI_02#/dev/hidraw3";
        QTest::newRow("lower-case ids") << usb + "1-2:1.2/0003:0416:b23c.0005/hidraw/hidraw3"
                                        << "VID_0416&PID_B23C&MI_02#/dev/hidraw3";
        // An empty result means the path is not a keyboard interface: wrong interface, vendor or
        // product, or no USB interface segment.
        QTest::newRow("interface 0 of the keyboard") << usb + "1-2:1.0/0003:0416:B23C.0003/hidraw/hidraw3" << "";
        QTest::newRow("interface 12") << usb + "1-2:1.12/0003:0416:B23C.0003/hidraw/hidraw3" << "";
        QTest::newRow("other vendor") << usb + "1-2:1.2/0003:046D:C345.0004/hidraw/hidraw3" << "";
        QTest::newRow("other product") << usb + "1-2:1.2/0003:0416:5020.0004/hidraw/hidraw3" << "";
        QTest::newRow("not on USB") << "/devices/virtual/misc/uhid/0003:0416:B23C.0009/hidraw/hidraw3" << "";
        QTest::newRow("no HID device") << "/devices/virtual/hidraw/hidraw3" << "";
    }
    void hidrawDevpaths()
    {
        QFETCH(QString, devpath);
        QFETCH(QString, name);
        const QString found = UdevDeviceChangeSource::keyboardNameForDevpath(devpath, QStringLiteral("/dev/hidraw3"));
        QCOMPARE(found, name);
        if (!found.isEmpty())
            QVERIFY(DeviceChangeSource::isKeyboardInterfaceName(found));
    }

    void realSourceStartsOrSaysSo()
    {
        UdevDeviceChangeSource source;
        const bool started = source.start();
        if (!started)
            QSKIP("no udev monitor in this environment");
        // Calling start again on a started source must still return true.
        QVERIFY(source.start()); // a second start keeps the one monitor
    }

    void fakeSourceAnnouncesInterfaceTwoOnly()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboardSetup setup;
        setup.productId = 0xC345;
        const kbtest::SimKeyboard keyboard = sim.plug(setup);
        // This second device differs from the keyboard only in its interface number.
        setup.interfaceNumber = 1;
        const kbtest::SimKeyboard otherInterface = sim.plug(setup);

        kbtest::FakeDeviceChangeSource source;
        QVERIFY(source.start());
        QSignalSpy changes(&source, &DeviceChangeSource::sigDeviceChange);
        source.arrive(otherInterface);
        source.arrive(keyboard);
        source.leave(keyboard);
        // Two signals come from the keyboard's arrival and removal, and none from the interface-1
        // device; the first argument is true for arrival and false for removal.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes[0][0].toBool(), true);
        QCOMPARE(changes[1][0].toBool(), false);
        for (const QList<QVariant>& change : changes)
            QVERIFY(DeviceChangeSource::isKeyboardInterfaceName(change[1].toString()));
        QVERIFY(changes[0][1].toString().endsWith(keyboard.path()));
    }
};

KB_TEST_MAIN(TestUdevDeviceChangeSource)
#include "tst_UdevDeviceChangeSource.moc"
