/*
 * Exercises HidReportProtocol's pure functions without a device. Output builders are compared byte
 * for byte with 64-byte hex images. Light effect and custom colour reports are rebuilt field by
 * field from their inputs. Held-state detection is checked against each command's release report.
 * The parsers for capabilities, game mode, serial number, identity, payload text and build date
 * are fed hand-built input reports or strings.
 */
#include "core/HidReportProtocol.h"
#include "support/TestMain.h"

namespace P = HidReportProtocol;

namespace {
QByteArray bytes(const HidOutputReport& r)
{
    // Uses the report's own size, so a report of the wrong length shows up as a mismatch rather
    // than being padded.
    return QByteArray(reinterpret_cast<const char*>(r.data()), int(r.size()));
}

// A whole 64-byte report from its leading bytes in hex; the rest is zero.
QByteArray expected(const char* hexPrefix)
{
    // Pads to 64 bytes. For example, "010100000000" is 6 bytes, so 58 zero bytes are appended.
    QByteArray b = QByteArray::fromHex(hexPrefix);
    b.append(QByteArray(64 - b.size(), '\0'));
    return b;
}

colorInfoData config(int type, int modeType)
{
    colorInfoData c;
    // Both of the fields marked never sent hold nonzero values, so if either leaked into a report,
    // the comparison would catch it. Every other field gets its own value so a misplaced byte is
    // visible.
    c.ledKeyboardOrSide = 1; // never sent
    c.ledType = type;
    c.ledBrightness = 3;
    c.ledSpeed = 2;
    c.ledModeR = 0x11;
    c.ledModeG = 0x22;
    c.ledModeB = 0x33;
    c.ledBgR = 0x44;
    c.ledBgG = 0x55;
    c.ledBgB = 0x66;
    c.ledDirection = 4;
    c.ledModeType = modeType;
    c.ledOpenOrClose = 1;
    c.ledUpdate = 9; // never sent
    return c;
}

// Builds an incoming report with byte 0 = 1, byte 1 = the command and the payload from byte 6.
// left(64) cuts any payload that runs past the end; 58 bytes fill exactly bytes 6 to 63.
QByteArray input(const QByteArray& fromByte6, unsigned char command = 0x0A)
{
    QByteArray r(64, '\0');
    r[0] = 1;
    r[1] = char(command);
    r.replace(6, fromByte6.size(), fromByte6);
    return r.left(64);
}

const unsigned char* u(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}
} // namespace

class TestHidReportProtocol : public QObject
{
    Q_OBJECT
private slots:
    // The rows show the common layout: byte 0 = 1, byte 1 = command, byte 5 = payload length,
    // payload from byte 6. For six keys, the length 9 covers the modifier 0x82, a zero, six usages
    // and a trailing zero. A serial write sends only the first 32 characters (0x20), so EXTRA is
    // dropped. In the light frame, the 1 lands in byte 2 and the 3 in byte 4, with length 3 before
    // the colours.
    void simpleReports_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QByteArray>("wire");
        const unsigned char keys[6] = {4, 5, 6, 7, 8, 9};
        QTest::newRow("handshake") << bytes(P::shakeHands()) << expected("010100000000");
        QTest::newRow("handshake of the info query") << bytes(P::shakeHandsForInfoQuery())
                                                     << expected("01010000000000000000000000000088");
        QTest::newRow("side light inquiry") << bytes(P::inquireSideLightMode()) << expected("010200000000");
        QTest::newRow("light inquiry") << bytes(P::inquireLightMode()) << expected("010a00000000");
        QTest::newRow("device info") << bytes(P::deviceInfoRequest()) << expected("010d00000000");
        QTest::newRow("serial inquiry") << bytes(P::inquireSerialNumber()) << expected("011500000000");
        QTest::newRow("reset: length 0, byte 6 = 1") << bytes(P::resetKeyboard()) << expected("01140000000001");
        QTest::newRow("sync on") << bytes(P::lightSynchronous(true)) << expected("01170000000101");
        QTest::newRow("sync off") << bytes(P::lightSynchronous(false)) << expected("01170000000100");
        QTest::newRow("six keys") << bytes(P::writeSixKey(0x82, 0, keys))
                                  << expected("010400000009" "8200" "040506070809" "00");
        QTest::newRow("multimedia") << bytes(P::writeMultimedia(1, 2, 4)) << expected("010600000003010204");
        QTest::newRow("mouse wheel down") << bytes(P::writeMouseKey(1, 0xFF))
                                          << expected("011300000006" "0100000000ff");
        QTest::newRow("serial write")
            << bytes(P::writeSerialNumber("0123456789abcdef0123456789abcdefEXTRA"))
            << expected("011600000020" "3031323334353637383961626364656630313233343536373839616263646566");
        QTest::newRow("light frame") << bytes(P::lightFrame(1, 3, QByteArray::fromHex("aabbcc")))
                                     << expected("010f01000303aabbcc");
    }
    void simpleReports()
    {
        QFETCH(QByteArray, report);
        QFETCH(QByteArray, wire);
        // Compared as spaced hex, so a failure prints the byte that differs.
        QCOMPARE(report.toHex(' '), wire.toHex(' '));
    }

    // Bytes 9 to 14 carry the mode and background colours, byte 15 the direction (4) and byte 16 a
    // flag. When full colour is asked for, some effects send red with a zero background and flag
    // 1, while others keep the own colours. Static (0) sends own colours with flag 0. Effect 7
    // keeps its colours on the keys but turns red on the side lights.
    void lightEffects_data()
    {
        QTest::addColumn<bool>("sideLights");
        QTest::addColumn<int>("ledType");
        QTest::addColumn<int>("modeType");
        QTest::addColumn<QByteArray>("bytes9to16");
        const QByteArray own = QByteArray::fromHex("112233445566");
        const QByteArray red = QByteArray::fromHex("ff0000000000");
        QTest::newRow("keys static full colour: mode 0, own colours")
            << false << 0 << 1 << own + QByteArray::fromHex("0400");
        QTest::newRow("keys aurora full colour keeps colours") << false << 7 << 1 << own + QByteArray::fromHex("0401");
        QTest::newRow("keys wave full colour") << false << 2 << 1 << red + QByteArray::fromHex("0401");
        QTest::newRow("keys wave own colours") << false << 2 << 0 << own + QByteArray::fromHex("0400");
        for (int type : {5, 6, 8, 9, 11, 12})
            QTest::addRow("keys effect %d keeps colours", type) << false << type << 1
                                                                << own + QByteArray::fromHex("0401");
        QTest::newRow("side collision keeps colours") << true << 3 << 1 << own + QByteArray::fromHex("0401");
        QTest::newRow("side wave full colour") << true << 2 << 1 << red + QByteArray::fromHex("0401");
        QTest::newRow("side effect 7 full colour") << true << 7 << 1 << red + QByteArray::fromHex("0401");
        QTest::newRow("side static full colour") << true << 0 << 1 << own + QByteArray::fromHex("0400");
    }
    void lightEffects()
    {
        QFETCH(bool, sideLights);
        QFETCH(int, ledType);
        QFETCH(int, modeType);
        QFETCH(QByteArray, bytes9to16);
        const colorInfoData c = config(ledType, modeType);
        const QByteArray r = bytes(sideLights ? P::writeSideLed(c) : P::writeLed(c));
        QByteArray wire = QByteArray::fromHex(sideLights ? "01080000000d" : "01070000000e");
        // Expected image: header with the key or side length byte, then the effect, brightness 3,
        // speed 2, the row's eight bytes, and ledOpenOrClose 1 in byte 17.
        wire.append(char(ledType)).append(char(3)).append(char(2)).append(bytes9to16).append(char(1));
        QCOMPARE(r.toHex(' '), (wire + QByteArray(64 - wire.size(), '\0')).toHex(' '));
    }

    void fullKeyEchoCarriesBytes6To18()
    {
        // Every input byte is distinct (0xA0 + i), so the test can see which positions were
        // echoed. Only input bytes 6 to 18 appear, in the same places; for example byte 6 is 0xA6.
        // The length byte is 0x15.
        QByteArray in(64, '\0');
        for (int i = 0; i < 64; ++i)
            in[i] = char(0xA0 + i);
        const QByteArray r = bytes(P::writeFullKey(u(in), 64));
        QCOMPARE(r.toHex(' '), (expected("010500000015") .replace(6, 13, in.mid(6, 13))).toHex(' '));
    }

    // A state holds something when any byte after the header is set: a
    // report passed back is the keyboard's own, with bits where our states
    // have none. Each command's release holds nothing and is the empty state
    // its writer builds.
    void heldStates_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<bool>("holdsNothing");
        // Takes a command's release report and sets one byte to 0xff. Index 5 is the length byte
        // inside the header, so that row must still hold nothing. Indexes 6 and beyond count as
        // held state.
        const auto with = [](P::Command command, int index) {
            QByteArray report = bytes(*P::releasedState(command));
            report[index] = char(0xff);
            return report;
        };
        QTest::newRow("key, last usage") << with(P::SixKey, 13) << false;
        QTest::newRow("key, byte 14") << with(P::SixKey, 14) << false;
        QTest::newRow("key, last byte") << with(P::SixKey, 63) << false;
        QTest::newRow("full key, byte 18") << with(P::FullKey, 18) << false;
        QTest::newRow("full key, byte 19") << with(P::FullKey, 19) << false;
        QTest::newRow("media, byte 9") << with(P::Multimedia, 9) << false;
        QTest::newRow("mouse, buttons") << with(P::MouseKey, 6) << false;
        QTest::newRow("mouse, byte 12") << with(P::MouseKey, 12) << false;
        QTest::newRow("key, only the header") << with(P::SixKey, 5) << true;
        QTest::newRow("key released") << bytes(P::writeSixKey(0, 0, nullptr)) << true;
        QTest::newRow("full key released") << bytes(P::writeFullKey(nullptr, 0)) << true;
        QTest::newRow("media released") << bytes(P::writeMultimedia(0, 0, 0)) << true;
        QTest::newRow("mouse released") << bytes(P::writeMouseKey(0, 0)) << true;
        QTest::newRow("light synchronisation, no state") << bytes(P::lightSynchronous(true)) << true;
    }
    void heldStates()
    {
        QFETCH(QByteArray, report);
        QFETCH(bool, holdsNothing);
        QCOMPARE(P::holdsNothing(reinterpret_cast<const unsigned char*>(report.constData())), holdsNothing);
        const unsigned char command = static_cast<unsigned char>(report.at(1));
        // Every command in these rows has a release report except LightSynchronous. For rows
        // tagged "released", the writer's zero-argument output must equal that release report
        // exactly.
        QCOMPARE(bool(P::releasedState(command)), command != P::LightSynchronous);
        if (QByteArray(QTest::currentDataTag()).endsWith("released"))
            QCOMPARE(bytes(*P::releasedState(command)), report);
    }

    void customColoursAreEightPackets()
    {
        // Each key gets n, n+1 and 255-n, with n counted row by row across the grid. For the 132
        // keys sent, none of these values wraps.
        P::KeyColourGrid grid;
        for (int row = 0; row < P::kGridRows; ++row)
            for (int col = 0; col < P::kGridColumns; ++col) {
                const int n = row * P::kGridColumns + col;
                grid[row][col] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n + 1),
                                  static_cast<unsigned char>(255 - n)};
            }
        const auto packets = P::customLedPackets(1, grid);
        QCOMPARE(int(packets.size()), 8);
        for (int p = 0; p < 8; ++p) {
            const QByteArray r = bytes(packets[p]);
            // Seven packets of 18 keys and one of 6 give 132 keys. Each packet's header holds 1 in
            // byte 2, the packet index in byte 4 and three bytes per key as its length, for
            // example 54 for 18 keys.
            const int keys = p < 7 ? 18 : 6;
            QByteArray wire = QByteArray::fromHex("0109010000");
            wire[4] = char(p);
            wire.append(char(keys * 3));
            for (int k = 0; k < keys; ++k) {
                const int n = p * 18 + k;
                wire.append(char(n)).append(char(n + 1)).append(char(255 - n));
            }
            QCOMPARE(r.toHex(' '), (wire + QByteArray(64 - wire.size(), '\0')).toHex(' '));
        }
    }

    void capabilities_data()
    {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QVector<int>>("effects");
        QTest::addColumn<int>("maxSpeed");
        QTest::addColumn<int>("maxBrightness");
        // The payload lists effect numbers until a marker, 0xa5 or 0x5a. The byte after the marker
        // run is the maximum speed and the next one the maximum brightness. When no marker
        // appears, all 58 bytes count as effects and both maxima stay 0. A value that would lie at
        // or past the end of the report reads as 0.
        QTest::newRow("one marker") << input(QByteArray::fromHex("000102a50504")) << QVector<int>{0, 1, 2} << 5 << 4;
        QTest::newRow("markers in a row") << input(QByteArray::fromHex("0001a55a0504")) << QVector<int>{0, 1} << 5 << 4;
        QTest::newRow("side answer") << input(QByteArray::fromHex("5a0302"), 0x02) << QVector<int>{} << 3 << 2;
        QByteArray noMarker(58, '\x01');
        QTest::newRow("no marker") << input(noMarker) << QVector<int>(58, 1) << 0 << 0;
        QByteArray atEnd(56, '\x02');
        atEnd.append('\xa5').append('\x07'); // marker at byte 62, speed at 63, brightness beyond
        QTest::newRow("brightness beyond the report") << input(atEnd) << QVector<int>(56, 2) << 7 << 0;
        QByteArray markerLast(57, '\x03');
        markerLast.append('\xa5');
        QTest::newRow("marker at byte 63") << input(markerLast) << QVector<int>(57, 3) << 0 << 0;
    }
    void capabilities()
    {
        QFETCH(QByteArray, report);
        QFETCH(QVector<int>, effects);
        QFETCH(int, maxSpeed);
        QFETCH(int, maxBrightness);
        const P::LightCapabilities caps = P::parseLightCapabilities(u(report), report.size());
        QCOMPARE(caps.effects, effects);
        QCOMPARE(caps.maxSpeed, maxSpeed);
        QCOMPARE(caps.maxBrightness, maxBrightness);
    }

    void capabilitiesOfAShortRead()
    {
        const QByteArray report = input(QByteArray::fromHex("0001a50504"));
        // Only 10 bytes were read: the brightness lies beyond them.
        const P::LightCapabilities caps = P::parseLightCapabilities(u(report), 10);
        QCOMPARE(caps.effects, (QVector<int>{0, 1}));
        QCOMPARE(caps.maxSpeed, 5);
        QCOMPARE(caps.maxBrightness, 0);
    }

    void gameMode()
    {
        QByteArray r = input(QByteArray::fromHex("01"), 0x01);
        // Byte 5 of zero gives no answer. With byte 5 set, byte 6 = 1 reads as on and byte 6 = 2
        // as off.
        QVERIFY(!P::parseGameMode(u(r), 64).has_value()); // byte 5 = 0: nothing to learn
        r[5] = 1;
        QCOMPARE(P::parseGameMode(u(r), 64), std::optional<bool>(true));
        r[6] = 2;
        QCOMPARE(P::parseGameMode(u(r), 64), std::optional<bool>(false));
    }

    void serialNumber_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QString>("serial");
        // The serial occupies bytes 6 to 37. Bytes after it are ignored, a NUL ends it early, and
        // an empty payload gives an empty string.
        const QByteArray full("0123456789abcdef0123456789abcdef");
        QTest::newRow("32 characters") << full << QString::fromLatin1(full);
        QTest::newRow("nothing after byte 37") << full + "XYZ" << QString::fromLatin1(full);
        QTest::newRow("ended early") << QByteArray("12345\0zz", 8) << QStringLiteral("12345");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void serialNumber()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QString, serial);
        const QByteArray r = input(fields, 0x15);
        QCOMPARE(P::parseSerialNumber(u(r), 64), serial);
    }

    void identity()
    {
        // In this example, fields are split at commas: the fifth gives the model, the sixth the
        // firmware version, and the first four are joined with no separator.
        const P::DeviceIdentity id = P::parseDeviceIdentity(QStringLiteral("NUC,01,KB,VM,Board05RGB,V1.0.0"));
        QCOMPARE(id.modelName, QStringLiteral("Board05RGB"));
        QCOMPARE(id.firmwareVersion, QStringLiteral("V1.0.0"));
        QCOMPARE(id.leadingFields, QStringLiteral("NUC01KBVM"));
    }

    void textStopsAtTheEndOfTheReport()
    {
        const QByteArray r = input(QByteArray(58, 'x'), 0x0D); // no terminator at all
        // With no terminator, the text runs from byte 6 to the given length: 64 yields 58 bytes
        // and 20 yields 14.
        QCOMPARE(P::payloadText(u(r), 64), QByteArray(58, 'x'));
        QCOMPARE(P::payloadText(u(r), 20), QByteArray(14, 'x'));
    }

    void buildDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("date");
        // "Mmm dd yyyy,hh:mm:ss" becomes "yyyy/M/d hh:mm:ss", with no leading zeros on the month
        // or day. A space-padded day also parses. An unknown or lowercase month name falls back to
        // month 1.
        QTest::newRow("two-digit day") << "Mar 10 2021,12:34:56" << "2021/3/10 12:34:56";
        QTest::newRow("blank before the day") << "Mar  9 2021,08:00:00" << "2021/3/9 08:00:00";
        QTest::newRow("December") << "Dec 31 2022,23:59:59" << "2022/12/31 23:59:59";
        QTest::newRow("unknown month") << "Foo 10 2021,12:34:56" << "2021/1/10 12:34:56";
        QTest::newRow("month compared exactly") << "mar 10 2021,12:34:56" << "2021/1/10 12:34:56";
    }
    void buildDate()
    {
        QFETCH(QString, text);
        QFETCH(QString, date);
        QCOMPARE(P::parseBuildDate(text), date);
    }
};

KB_TEST_MAIN(TestHidReportProtocol)
#include "tst_HidReportProtocol.moc"
