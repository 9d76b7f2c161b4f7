// test-options: timeout=60
#include "core/DDataManager.h"
#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"
#include "core/xmlInterface.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/DeviceSerialNumber.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <memory>

using kbtest::SimKeyboard;
using kbtest::SimulatedKeyboards;

namespace {
// Model name that opens every link and forms the first folder level below the user configuration
// path.
const QString kModel = QStringLiteral("Board15RGB");
// Thirty-two ASCII hex characters in mixed case: valid as reported, so the link must keep it
// unchanged and write no new one.
const QByteArray kValidSerial = "0123456789abcdefABCDEF0123456789";
// The form every freshly made serial must have: exactly 32 lower-case hex digits, anchored at both
// ends.
const QRegularExpression kNewSerial(QStringLiteral("^[0-9a-f]{32}$"));

QString userConfig()
{
    return DDataManager::getInstance()->getUserConfigPath();
}

// Every entry below the throw-away home that lies neither inside the user
// configuration folder nor on the way to it (the daily log excepted).
QStringList entriesOutsideUserConfig()
{
    QStringList entries;
    QDirIterator it(QDir::homePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A parent folder of the user configuration path counts as on the way to it: if the path
        // is H/a/b, then H/a is an ancestor because H/a/b starts with "H/a/".
        const bool ancestor = userConfig().startsWith(path + QLatin1Char('/'));
        if (!ancestor && !path.startsWith(userConfig()) && !path.contains(QLatin1String("/LogCollect")))
            entries << path;
    }
    // Sorted, so two snapshots compare equal whatever order the iterator walks the tree in.
    entries.sort();
    return entries;
}

// What a device page does with a link's serial-number reply: take the number
// (or give the keyboard a new one) and load that keyboard's files.
class SerialReceiver : public QObject
{
public:
    SerialReceiver(MainHidInterFace* link, xmlInterface* xml)
        : files(xml)
    {
        // Counts replies for QTRY_COMPARE and keeps the accepted serial and the load result for
        // the test to inspect.
        connect(link, &MainHidInterFace::sigHidSnGetOver, this,
                [this](void* handle, unsigned char* data, QString name) {
                    auto* from = static_cast<MainHidInterFace*>(handle);
                    // The handle is cast back to the link, so the serial is stored on whichever
                    // link replied.
                    serial = DeviceSerialNumber::acceptSerialNumber(from, data, kHidReportSize);
                    loaded = files.loadDevice(name, serial);
                    ++replies;
                    // The slot owns the reply buffer and frees it after the serial has been read
                    // from it.
                    delete[] data;
                });
    }
    DeviceFiles files;
    QString serial;
    bool loaded = false;
    int replies = 0;
};
} // namespace

class TestDeviceSerialNumber : public QObject
{
    Q_OBJECT
private:
    // Shared by every test and handed to each SerialReceiver's DeviceFiles.
    xmlInterface m_xml;
    std::unique_ptr<SimulatedKeyboards> m_sim;
    std::unique_ptr<MainHidInterFace> m_link;

    // Everything queued so far has reached the keyboard once a report queued
    // now has.
    void drainCommands(SimKeyboard& kb)
    {
        // Lists the 0x17 writes before the marker, so the wait below needs exactly one more, which
        // only the marker can add.
        const int before = kb.writeCount(0x17);
        const HidOutputReport marker = HidReportProtocol::lightSynchronous(false);
        // A return of 0 means the marker was queued behind every earlier command.
        QCOMPARE(m_link->queueReport(marker.data(), kHidReportSize), 0);
        QVERIFY(kb.waitForWrites(before + 1, 0x17));
    }

private slots:
    void init()
    {
        // Each test starts from an empty user configuration folder, so its folder and file checks
        // see only what that test created.
        QDir(userConfig()).removeRecursively();
        QDir().mkpath(userConfig());
        m_sim = std::make_unique<SimulatedKeyboards>();
    }
    void cleanup()
    {
        // A link is only present if the test opened one; it is closed and waited on before it is
        // released.
        if (m_link) {
            m_link->hidApi_Close();
            m_link->wait();
        }
        // Released before the simulator whose device it opened.
        m_link.reset();
        m_sim.reset();
    }

    void validity_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("valid");
        QTest::newRow("hex digits") << "0123456789abcdef0123456789abcdef" << true;
        // Letters past f count too: validity asks for 32 ASCII letters or digits, not hex.
        QTest::newRow("letters and digits") << "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef" << true;
        QTest::newRow("31 characters") << "0123456789abcdef0123456789abcde" << false;
        QTest::newRow("33 characters") << "0123456789abcdef0123456789abcdef0" << false;
        QTest::newRow("empty") << "" << false;
        // Exactly 32 characters but rejected, so a serial can never leave its model folder.
        QTest::newRow("dots and slashes") << "../../../../../../../escaped1234" << false;
        QTest::newRow("dashes") << "01234567-89ab-cdef-0123-456789ab" << false;
        QTest::newRow("blank") << "0123456789abcdef 123456789abcdef" << false;
        // Still 32 characters, because the last one is a single QChar, yet it is rejected as not
        // ASCII.
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("0123456789abcdef0123456789abcde\xc3\xa9") << false;
    }
    void validity()
    {
        QFETCH(QString, serial);
        QFETCH(bool, valid);
        QCOMPARE(DeviceSerialNumber::isValid(serial), valid);
    }

    void newSerialNumbersAreLowerCaseHexAndDiffer()
    {
        const QString a = DeviceSerialNumber::makeSerialNumber();
        const QString b = DeviceSerialNumber::makeSerialNumber();
        QVERIFY2(kNewSerial.match(a).hasMatch(), qPrintable(a));
        QVERIFY2(kNewSerial.match(b).hasMatch(), qPrintable(b));
        // Two calls in a row must never return the same number.
        QVERIFY(a != b);
        QVERIFY(DeviceSerialNumber::isValid(a));
    }

    void validSerialIsKeptAndNamesTheFolder()
    {
        kbtest::SimKeyboardSetup setup;
        setup.serialNumber = kValidSerial;
        SimKeyboard kb = m_sim->plug(setup);
        m_link = std::make_unique<MainHidInterFace>(1, kModel);
        SerialReceiver receiver(m_link.get(), &m_xml);
        QCOMPARE(m_link->hidOpenPath(0x0416, 0xB23C, kb.path()), 0);
        m_link->start();

        QTRY_COMPARE(receiver.replies, 1);
        // Once the marker is written, anything queued earlier has reached the keyboard, so a zero
        // count of 0x16 writes is final.
        drainCommands(kb);
        QCOMPARE(kb.writeCount(0x16), 0);
        QCOMPARE(receiver.serial, QString::fromLatin1(kValidSerial));
        QCOMPARE(m_link->getSerialNumber(), QString::fromLatin1(kValidSerial));
        QVERIFY(receiver.loaded);
        // The kept serial names the folder that holds the loaded profile file.
        QVERIFY(QFileInfo(userConfig() + "/" + kModel + "/" + kValidSerial + "/velmarProFile.xml").isFile());
    }

    void invalidSerialGetsANewOneOnTheWire_data()
    {
        QTest::addColumn<QByteArray>("reported");
        // Thirty-two NUL bytes: the length is right but no character is valid.
        QTest::newRow("zeros") << QByteArray(32, '\0');
        QTest::newRow("short") << QByteArray("0123456789ABCDEF");
        QTest::newRow("climbing out") << QByteArray("../../../../../../../escaped1234");
        QTest::newRow("slash inside") << QByteArray("0123456789abcdef/123456789abcdef");
    }
    void invalidSerialGetsANewOneOnTheWire()
    {
        QFETCH(QByteArray, reported);
        // Snapshot taken before plugging, so any file the invalid serial creates outside the
        // configuration folder shows up in the comparison.
        const QStringList outsideBefore = entriesOutsideUserConfig();
        kbtest::SimKeyboardSetup setup;
        setup.serialNumber = reported;
        SimKeyboard kb = m_sim->plug(setup);
        m_link = std::make_unique<MainHidInterFace>(1, kModel);
        SerialReceiver receiver(m_link.get(), &m_xml);
        QCOMPARE(m_link->hidOpenPath(0x0416, 0xB23C, kb.path()), 0);
        m_link->start();

        QTRY_COMPARE(receiver.replies, 1);
        // A 0x16 report carries the replacement serial to the keyboard.
        QVERIFY(kb.waitForWrites(1, 0x16));
        const QString serial = receiver.serial;
        QVERIFY2(kNewSerial.match(serial).hasMatch(), qPrintable(serial));
        QCOMPARE(m_link->getSerialNumber(), serial);

        const QList<QByteArray> writes = kb.reports(0x16);
        QCOMPARE(writes.size(), 1);
        // Expected 0x16 report: 64 bytes, byte 0 is 0x01, byte 1 the command, byte 5 the length
        // 32, and bytes 6 to 37 the new serial, with every other byte zero.
        QByteArray expected(64, '\0');
        expected[0] = 0x01;
        expected[1] = 0x16;
        expected[5] = 32;
        expected.replace(6, 32, serial.toLatin1());
        QCOMPARE(writes.first().toHex(' '), expected.toHex(' '));
        // The simulator has stored the serial that was written, so the next query would return it.
        QCOMPARE(kb.serialNumber(), serial.toLatin1());

        QVERIFY(receiver.loaded);
        QVERIFY(QFileInfo(userConfig() + "/" + kModel + "/" + serial + "/velmarProFile.xml").isFile());
        // Only the new serial's folder exists; the reported value made no folder of its own.
        QCOMPARE(QDir(userConfig() + "/" + kModel).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({serial}));
        QCOMPARE(entriesOutsideUserConfig(), outsideBefore);
    }

    void newSerialIsUsedEvenWhenTheLinkIsClosed()
    {
        MainHidInterFace closed(1, kModel);
        // The link was never opened, yet a fresh, well-formed serial is still returned and used.
        const QString serial = DeviceSerialNumber::writeNewSerialNumber(&closed);
        QVERIFY(kNewSerial.match(serial).hasMatch());
        // With no reply data and size 0, acceptSerialNumber still returns a 32-character serial.
        QCOMPARE(DeviceSerialNumber::acceptSerialNumber(&closed, nullptr, 0).size(), 32);
        QVERIFY(kNewSerial.match(closed.getSerialNumber()).hasMatch());
    }
};

KB_TEST_MAIN(TestDeviceSerialNumber)
#include "tst_DeviceSerialNumber.moc"
