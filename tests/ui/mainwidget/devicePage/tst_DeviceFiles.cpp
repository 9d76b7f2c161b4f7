// test-options: timeout=60
#include "core/DDataManager.h"
#include "core/FixedText.h"
#include "core/LogCollectClass.h"
#include "core/xmlInterface.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/KeyPathContext.h"

#include <QDirIterator>
#include <QSettings>
#include <QTemporaryDir>

namespace {
const QString kModel = QStringLiteral("Board15RGB");
// 32 characters long; the rejection cases below use serials that are shorter, empty or hold a
// slash or newline.
const QString kSerial = QStringLiteral("0123456789abcdefABCDEF0123456789");

QString userConfig()
{
    return DDataManager::getInstance()->getUserConfigPath();
}

// With the defaults this is userConfig + "/Board15RGB/" + kSerial, the folder a loaded device is
// expected to use.
QString deviceFolder(const QString& model = kModel, const QString& serial = kSerial)
{
    return userConfig() + QLatin1Char('/') + model + QLatin1Char('/') + serial;
}

// Every key of an INI file, as "group/key=value", sorted.
QStringList iniContents(const QString& path)
{
    // allKeys returns keys with their group prefix, as "Profile/lastProfileIndex", so each line
    // reads "group/key=value".
    QSettings settings(path, QSettings::IniFormat);
    QStringList lines;
    for (const QString& key : settings.allKeys())
        lines << key + QLatin1Char('=') + settings.value(key).toString();
    // Sorted, so comparisons do not depend on the order QSettings lists keys in.
    lines.sort();
    return lines;
}

// The light state in effect: keyboard effect, side effect, lights on or off.
void storeLightState(DeviceFiles& files, int keyboardType, int sideType, int onOrOff)
{
    files.storeLastKeyboardLightType(keyboardType);
    files.storeLastSideLightType(sideType);
    files.storeLightOpenOrClose(onOrOff);
}

void writeIni(const QString& path, const QList<QPair<QString, QVariant>>& values)
{
    // QSettings writes the values to the file when it is destroyed at the end of this function.
    QSettings settings(path, QSettings::IniFormat);
    for (const auto& v : values)
        settings.setValue(v.first, v.second);
}

// Every file and folder below a folder, with the bytes of each file.
QMap<QString, QByteArray> tree(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    // Hidden entries are included so a dot file left behind still changes the result.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders are recorded as "<dir>", so comparing two snapshots catches any entry that was
        // added, removed or rewritten, empty folders included.
        entries.insert(path, it.fileInfo().isFile() ? kbtest::readBytes(path) : QByteArray("<dir>"));
    }
    return entries;
}

// Every entry below the throw-away home, the daily log excepted.
QStringList homeEntries()
{
    QStringList entries;
    QDirIterator it(QDir::homePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The log folder is skipped because a rejected load is expected to log, and that change
        // must not count as something created.
        if (!path.contains(QLatin1String("/LogCollect")))
            entries << path;
    }
    entries.sort();
    return entries;
}

QByteArray todaysLog()
{
    const QString folder = DDataManager::getInstance()->getDataRoot() + QStringLiteral("/LogCollect/");
    // Today's log file name comes from LogCollectClass, so the checks read the same file the code
    // under test writes to.
    return kbtest::readBytes(folder + LogCollectClass::fileNameFor(QDate::currentDate()));
}

QString lightItemText(const colorInfoData& d)
{
    // Fourteen fields in a fixed order, space-separated, so one string comparison checks a whole
    // light item, e.g. "0 2 3 3 255 0 0 0 0 0 0 1 0 0" for list 0.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14")
        .arg(d.ledKeyboardOrSide)
        .arg(d.ledType)
        .arg(d.ledBrightness)
        .arg(d.ledSpeed)
        .arg(d.ledModeR)
        .arg(d.ledModeG)
        .arg(d.ledModeB)
        .arg(d.ledBgR)
        .arg(d.ledBgG)
        .arg(d.ledBgB)
        .arg(d.ledDirection)
        .arg(d.ledModeType)
        .arg(d.ledOpenOrClose)
        .arg(d.ledUpdate);
}

// "keyCode codeName row/column r,g,b,alpha" of each key of a custom light.
QStringList customLightKeys(xmlInterface& xml, const QByteArray& file, const char* profile, const char* custom)
{
    QList<CustomLedKeyRecord> keys;
    // Fills keys with the keys of custom light custom in profile profile of file, in the order the
    // XML interface returns them.
    xml.SelectCustomLedItems(file.constData(), profile, custom, &keys);
    QStringList texts;
    for (const CustomLedKeyRecord& k : keys)
        texts << QStringLiteral("%1 %2 %3/%4 %5,%6,%7,%8")
                     .arg(FixedText::toString(k.keyCode), FixedText::toString(k.codeName))
                     .arg(k.indexX)
                     .arg(k.indexY)
                     .arg(k.colorR)
                     .arg(k.colorG)
                     .arg(k.colorB)
                     .arg(k.transparentNum);
    return texts;
}

// A device folder whose profile file holds profiles with the given indices.
QByteArray prepareProfileFile(xmlInterface& xml, const QStringList& indices)
{
    // The device folder must exist before the XML file can be created in it.
    QDir().mkpath(deviceFolder());
    const QByteArray file = (deviceFolder() + QStringLiteral("/velmarProFile.xml")).toUtf8();
    xml.CreateXmlFile(file.constData());
    for (const QString& index : indices)
        xml.AddProfileNode(file.constData(), index.toUtf8().constData(),
                           QStringLiteral("Profile%1").arg(index).toUtf8().constData(), "", "");
    return file;
}
} // namespace

class TestDeviceFiles : public QObject
{
    Q_OBJECT
private:
    // One XML interface is shared by every test function and handed to each DeviceFiles it builds.
    xmlInterface m_xml;

private slots:
    void initTestCase()
    {
        // As the main window fills it from the built-in device list, plus two
        // models of the other sizes.
        DDataManager::getInstance()->setHidKeyNumMap(
            {{kModel, 108}, {QStringLiteral("Board84"), 84}, {QStringLiteral("Board61"), 61}});
    }

    void init()
    {
        // init runs before each test function, so each starts from an empty user configuration
        // folder.
        QDir(userConfig()).removeRecursively();
        QDir().mkpath(userConfig());
    }

    void firstLoadCreatesTheDeviceFolderWithItsFiles()
    {
        DeviceFiles files(&m_xml);
        // On failure the message shows lastError, the reason the load gave.
        QVERIFY2(files.loadDevice(kModel, kSerial), qPrintable(files.lastError()));
        QVERIFY(files.isLoaded());
        QCOMPARE(files.deviceFolder(), deviceFolder());
        // The first load creates exactly these three entries: the index file, profile 1's light
        // file and the profile XML.
        QCOMPARE(QDir(deviceFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"ProfileConfig.ini", "ProfileConfig_1.ini", "velmarProFile.xml"}));

        // A first load selects profile 1 and writes the light defaults 2, 2 and 1 into its own
        // file.
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig.ini"), QStringList({"Profile/lastProfileIndex=1"}));
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig_1.ini"),
                 QStringList({"Profile/lastKeyboardLightType=2", "Profile/lastSideLightType=2",
                              "Profile/lightOpenOrClose=1"}));
        QCOMPARE(files.profileIndex(), 1);
        QCOMPARE(files.lastKeyboardLightType(), 2);
        QCOMPARE(files.lastSideLightType(), 2);
        QCOMPARE(files.lightOpenOrClose(), 1);

        const QByteArray file = (deviceFolder() + "/velmarProFile.xml").toUtf8();
        QList<IndexNamePair> profiles;
        m_xml.SelectAllProfileNodes(file.constData(), &profiles);
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles[0].index, QStringLiteral("1"));
        QCOMPARE(profiles[0].name, QStringLiteral("Profile1"));
        // Each of the three light lists gets one item of type 2 with the same defaults; only the
        // list number in the first field differs.
        for (int list = 0; list < 3; ++list) {
            colorInfoData item;
            QVERIFY(m_xml.SelectLightItem(file.constData(), "1", list, 2, &item));
            QCOMPARE(lightItemText(item), QStringLiteral("%1 2 3 3 255 0 0 0 0 0 0 1 0 0").arg(list));
        }
        const QByteArray text = kbtest::readBytes(QString::fromUtf8(file));
        // Exactly three items in the file text, so no list got a duplicate item.
        QCOMPARE(text.count("<item ledKeyboardOrSide="), 3);

        QList<CustomLedRecord> lights;
        m_xml.SelectAllCustomLedNodes(file.constData(), "1", &lights);
        QStringList headers;
        for (const CustomLedRecord& l : lights)
            headers << QStringLiteral("%1 %2 %3 %4")
                           .arg(FixedText::toString(l.index), FixedText::toString(l.name),
                                FixedText::toString(l.isUsing))
                           .arg(l.usingFlagIndex);
        // Five custom lights: the first two are preset and in use, with usingFlagIndex 0 and 1;
        // the other three are unused with -1.
        QCOMPARE(headers, QStringList({"0 Alphabets Using 0", "1 WASD+Arrows Using 1", "2 Custom 3 UnUsing -1",
                                       "3 Custom 4 UnUsing -1", "4 Custom 5 UnUsing -1"}));
        const QStringList alphabets = customLightKeys(m_xml, file, "1", "0");
        // The Alphabets set holds 34 keys, starting at Q on row 2, column 1.
        QCOMPARE(alphabets.size(), 34);
        QCOMPARE(alphabets.first(), QStringLiteral("20 Q 2/1 0,0,255,128"));
        // A key whose name holds a double quote survives XML escaping and reading back.
        QVERIFY(alphabets.contains(QStringLiteral("52 ' \" 3/12 0,0,255,128")));
        QCOMPARE(customLightKeys(m_xml, file, "1", "1"),
                 QStringList({"26 W 2/2 255,0,0,128", "4 A 3/2 255,0,0,128", "22 S 3/3 255,0,0,128",
                              "7 D 3/4 255,0,0,128", "82 Up 4/16 255,0,0,128", "80 Left 5/15 255,0,0,128",
                              "81 Down 5/16 255,0,0,128", "79 Right 5/17 255,0,0,128"}));
        // The three unused custom lights hold no keys.
        for (const char* empty : {"2", "3", "4"})
            QVERIFY(customLightKeys(m_xml, file, "1", empty).isEmpty());
    }

    void secondLoadChangesNothing()
    {
        {
            DeviceFiles files(&m_xml);
            QVERIFY(files.loadDevice(kModel, kSerial));
        }
        const QMap<QString, QByteArray> before = tree(userConfig());
        DeviceFiles files(&m_xml);
        QVERIFY(files.loadDevice(kModel, kSerial));
        // The second load must leave every file byte for byte as it was: loading an existing
        // device rewrites nothing.
        QCOMPARE(tree(userConfig()), before);
    }

    // The files a save may fail to write that are the loaded keyboard's own:
    // not the one built beside its profile file, nor another keyboard's.
    void knowsItsOwnFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("own");
        QTest::newRow("current profile") << deviceFolder() + "/ProfileConfig.ini" << true;
        QTest::newRow("profile 1 settings") << deviceFolder() + "/ProfileConfig_1.ini" << true;
        // Any profile number counts, not just the ones that exist yet, e.g. 12.
        QTest::newRow("profile 12 settings") << deviceFolder() + "/ProfileConfig_12.ini" << true;
        QTest::newRow("profiles") << deviceFolder() + "/velmarProFile.xml" << true;
        // A file being built beside the profile file is not one of the device's own, even in its
        // folder.
        QTest::newRow("profiles being built") << deviceFolder() + "/velmarProFile.xml.new" << false;
        QTest::newRow("not a profile number") << deviceFolder() + "/ProfileConfig_x.ini" << false;
        // Same model but another serial folder: another keyboard's file.
        QTest::newRow("another keyboard's") << deviceFolder(kModel, "0123") + "/velmarProFile.xml" << false;
        QTest::newRow("macros") << userConfig() + "/velmarMacro.xml" << false;
    }
    void knowsItsOwnFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, own);
        DeviceFiles files(&m_xml);
        // Before a load no path is the device's own, and after close again none is.
        QVERIFY(!files.isDeviceFile(path));
        QVERIFY(files.loadDevice(kModel, kSerial));
        QCOMPARE(files.isDeviceFile(path), own);
        files.close();
        QVERIFY(!files.isDeviceFile(path));
    }

    void currentProfileFromTheIndexKey_data()
    {
        // An invalid QVariant means the key is not written at all.
        QTest::addColumn<QVariant>("stored"); // invalid: no key
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("keyAfter");
        // The profile file holds profiles 5 and 3, added in that order; each case without a usable
        // stored index ends on 3 and rewrites the key to it.
        QTest::newRow("missing key: the first profile") << QVariant() << 3 << "3";
        QTest::newRow("an existing profile") << QVariant(5) << 5 << "5";
        // 7 is not a profile in the file, so it is treated like a missing key.
        QTest::newRow("a deleted profile") << QVariant(7) << 3 << "3";
        QTest::newRow("not a number") << QVariant("abc") << 3 << "3";
    }
    void currentProfileFromTheIndexKey()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        QFETCH(QString, keyAfter);
        prepareProfileFile(m_xml, {"5", "3"});
        if (stored.isValid())
            writeIni(deviceFolder() + "/ProfileConfig.ini", {{"Profile/lastProfileIndex", stored}});

        DeviceFiles files(&m_xml);
        QVERIFY(files.loadDevice(kModel, kSerial));
        QCOMPARE(files.profileIndex(), expected);
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig.ini"),
                 QStringList({"Profile/lastProfileIndex=" + keyAfter}));
        // The light settings object points at the chosen profile's own file, and the load created
        // that file.
        QCOMPARE(files.profileLightConfig()->fileName(),
                 deviceFolder() + QStringLiteral("/ProfileConfig_%1.ini").arg(expected));
        QVERIFY(QFile::exists(deviceFolder() + QStringLiteral("/ProfileConfig_%1.ini").arg(expected)));
    }

    void missingLightKeyIsWrittenWithItsDefault()
    {
        // Profile 2 is current and its light file lacks lightOpenOrClose, while the other two keys
        // are set.
        prepareProfileFile(m_xml, {"1", "2"});
        writeIni(deviceFolder() + "/ProfileConfig.ini", {{"Profile/lastProfileIndex", 2}});
        writeIni(deviceFolder() + "/ProfileConfig_2.ini",
                 {{"Profile/lastKeyboardLightType", 10}, {"Profile/lastSideLightType", 4}});

        DeviceFiles files(&m_xml);
        QVERIFY(files.loadDevice(kModel, kSerial));
        QCOMPARE(files.lastKeyboardLightType(), 10);
        QCOMPARE(files.lastSideLightType(), 4);
        // The missing key takes its default 1 and is written to the file; the two stored values
        // are kept.
        QCOMPARE(files.lightOpenOrClose(), 1);
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig_2.ini"),
                 QStringList({"Profile/lastKeyboardLightType=10", "Profile/lastSideLightType=4",
                              "Profile/lightOpenOrClose=1"}));
        // Only the current profile's light file is touched; profile 1's is not created.
        QVERIFY(!QFile::exists(deviceFolder() + "/ProfileConfig_1.ini"));
    }

    void namesThatLeaveTheFolderCreateNothing_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("serial");
        QTest::newRow("serial climbing out") << kModel << "../../../../../../../escaped12345";
        QTest::newRow("serial with a slash") << kModel << "0123456789abcdef/123456789abcdef";
        // 10 characters, shorter than the 32 of kSerial.
        QTest::newRow("short serial") << kModel << "0123456789";
        QTest::newRow("empty serial") << kModel << "";
        // Logged raw, this newline would start a log line of its own beginning with FORGED; the
        // last check requires the log never holds "\nFORGED".
        QTest::newRow("serial making up a log line") << kModel << "0123456789abcde\nFORGED6789abcdef";
        QTest::newRow("model climbing out") << "../../escaped" << kSerial;
        QTest::newRow("model ..") << ".." << kSerial;
        QTest::newRow("model with a slash") << "Board/escaped" << kSerial;
        QTest::newRow("empty model") << "" << kSerial;
    }
    void namesThatLeaveTheFolderCreateNothing()
    {
        QFETCH(QString, model);
        QFETCH(QString, serial);
        // Snapshot of the whole home, so the later comparison shows the rejected load created
        // nothing anywhere under it, logs aside.
        const QStringList before = homeEntries();
        DeviceFiles files(&m_xml);
        QVERIFY(!files.loadDevice(model, serial));
        QVERIFY(!files.isLoaded());
        QVERIFY(!files.lastError().isEmpty());
        QCOMPARE(homeEntries(), before);
        QVERIFY(!todaysLog().contains("\nFORGED"));
    }

    void whatCannotBeCreatedIsReportedAndNotLoaded_data()
    {
        // asFolder true puts a folder where a file is expected; false puts a file where a folder
        // is expected.
        QTest::addColumn<QString>("inTheWay"); // below the user configuration folder
        QTest::addColumn<bool>("asFolder");
        QTest::newRow("model folder") << kModel << false;
        QTest::newRow("device folder") << kModel + "/" + kSerial << false;
        QTest::newRow("profile file") << kModel + "/" + kSerial + "/velmarProFile.xml" << true;
        QTest::newRow("profile settings") << kModel + "/" + kSerial + "/ProfileConfig.ini" << true;
        QTest::newRow("light settings") << kModel + "/" + kSerial + "/ProfileConfig_1.ini" << true;
    }
    void whatCannotBeCreatedIsReportedAndNotLoaded()
    {
        QFETCH(QString, inTheWay);
        QFETCH(bool, asFolder);
        const QString path = userConfig() + QLatin1Char('/') + inTheWay;
        // The parent is made first so the blocking entry itself can be created.
        QDir().mkpath(QFileInfo(path).path());
        if (asFolder)
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(kbtest::writeBytes(path, "in the way"));

        DeviceFiles files(&m_xml);
        QVERIFY(!files.loadDevice(kModel, kSerial));
        QVERIFY(!files.isLoaded());
        // A failed load leaves no settings objects and no profile path, so nothing can be written
        // through them afterwards.
        QVERIFY(files.profileConfig() == nullptr);
        QVERIFY(files.profileLightConfig() == nullptr);
        QVERIFY(files.profileFilePath().isEmpty());
        QVERIFY(!files.lastError().isEmpty());
        // The reason for the failure is also written to today's log.
        QVERIFY2(todaysLog().contains(files.lastError().toUtf8()), qPrintable(files.lastError()));
        // No half-built profile file is left beside the real one.
        QVERIFY(!QFile::exists(deviceFolder() + "/velmarProFile.xml.new"));
        // Only a profile file that is there and cannot be read is one to tell the user about.
        QCOMPARE(files.unreadableFile(), inTheWay.endsWith(QLatin1String("velmarProFile.xml")) ? path : QString());
    }

    void unreadableProfileFileIsLeftAndNotLoaded_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The scratch folder is removed when this function returns; the rows hold copies of the
        // bytes, so they stay valid.
        QTemporaryDir scratch;
        const QByteArray file = (scratch.path() + "/velmarProFile.xml").toUtf8();
        m_xml.CreateXmlFile(file.constData());
        m_xml.AddProfileNode(file.constData(), "1", "Profile1", "", "");
        const QByteArray valid = kbtest::readBytes(QString::fromUtf8(file));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x01\x02 no XML");
        // The first half of a valid file, cut mid-element.
        QTest::newRow("cut in half") << valid.left(valid.size() / 2);
        // Nine bytes: the quoted name becomes P followed by a NUL byte.
        QTest::newRow("NUL byte") << QByteArray(valid).replace("name=\"Profile1\"", QByteArray("name=\"P\0\"", 9));
        QByteArray deep;
        // 100000 opening tags then 100000 closing ones: well-formed but nested 100000 deep.
        for (int i = 0; i < 100000; ++i)
            deep += "<a>";
        for (int i = 0; i < 100000; ++i)
            deep += "</a>";
        QTest::newRow("nested 100000 deep") << deep;
    }
    void unreadableProfileFileIsLeftAndNotLoaded()
    {
        QFETCH(QByteArray, content);
        QVERIFY(QDir().mkpath(deviceFolder()));
        const QString file = deviceFolder() + "/velmarProFile.xml";
        // The prepared bytes become the device's profile file before any load.
        QVERIFY(kbtest::writeBytes(file, content));

        DeviceFiles files(&m_xml);
        QVERIFY(!files.loadDevice(kModel, kSerial));
        QVERIFY(!files.isLoaded());
        // The file is named as unreadable, kept byte for byte, and no settings files are created
        // beside it.
        QCOMPARE(files.unreadableFile(), file);
        QVERIFY(files.profileFilePath().isEmpty());
        QCOMPARE(kbtest::readBytes(file), content);
        QCOMPARE(QDir(deviceFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({"velmarProFile.xml"}));
        QVERIFY(todaysLog().contains(file.toUtf8()));
    }

    void fullDiskAtTheFirstLoadLeavesNoProfileFile()
    {
        {
            // While this object lives the file size is limited to zero bytes; isActive confirms
            // the limit took effect.
            kbtest::FileSizeLimit full(0);
            QVERIFY(full.isActive());
            DeviceFiles files(&m_xml);
            QVERIFY(!files.loadDevice(kModel, kSerial));
            // A file that could not be written is not an unreadable one: nothing is named for the
            // user.
            QVERIFY(files.unreadableFile().isEmpty());
        }
        // After the failed first load neither the profile file nor the file being built remains.
        QVERIFY(!QFile::exists(deviceFolder() + "/velmarProFile.xml"));
        QVERIFY(!QFile::exists(deviceFolder() + "/velmarProFile.xml.new"));
        // With room again the next load makes the file.
        DeviceFiles files(&m_xml);
        QVERIFY2(files.loadDevice(kModel, kSerial), qPrintable(files.lastError()));
        // The limit ended with its scope, so this load succeeds and the file it writes reads back.
        QVERIFY(m_xml.IsReadableFile(files.profileFilePathText()));
    }

    void malformedSettingsLinesDoNotStopTheLoad_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("profile");
        QTest::addColumn<int>("keyboardLightType");
        // The index key has no value, so the first profile, 1, is chosen and its light type takes
        // the default 2.
        QTest::newRow("index line without a value") << "ProfileConfig.ini" << QByteArray("[Profile]\nlastProfileIndex\n") << 1 << 2;
        QTest::newRow("unclosed group") << "ProfileConfig.ini" << QByteArray("[Profile]\n[broken\nx=1\n") << 1 << 2;
        // The broken group comes after a valid key, so the value 10 read before it is still used.
        QTest::newRow("light settings") << "ProfileConfig_2.ini"
                                        << QByteArray("[Profile]\nlastKeyboardLightType=10\n[broken\n") << 2 << 10;
    }
    void malformedSettingsLinesDoNotStopTheLoad()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(int, profile);
        QFETCH(int, keyboardLightType);
        prepareProfileFile(m_xml, {"1", "2"});
        // For the light file row the index points at profile 2, so ProfileConfig_2.ini is the file
        // read.
        if (fileName != QLatin1String("ProfileConfig.ini"))
            writeIni(deviceFolder() + "/ProfileConfig.ini", {{"Profile/lastProfileIndex", 2}});
        QVERIFY(kbtest::writeBytes(deviceFolder() + QLatin1Char('/') + fileName, content));

        DeviceFiles files(&m_xml);
        QVERIFY2(files.loadDevice(kModel, kSerial), qPrintable(files.lastError()));
        QCOMPARE(files.profileIndex(), profile);
        QCOMPARE(files.lastKeyboardLightType(), keyboardLightType);
        QCOMPARE(files.lastSideLightType(), 2);
        const QString lights = deviceFolder() + QStringLiteral("/ProfileConfig_%1.ini").arg(profile);
        // The side type, absent from the broken file, is written with its default 2.
        QCOMPARE(QSettings(lights, QSettings::IniFormat).value("Profile/lastSideLightType").toInt(), 2);
        // The index file holds the profile that was chosen.
        QCOMPARE(QSettings(deviceFolder() + "/ProfileConfig.ini", QSettings::IniFormat)
                     .value("Profile/lastProfileIndex")
                     .toInt(),
                 profile);
        // Later writes through the same settings go through as well.
        files.storeLastSideLightType(4);
        QCOMPARE(QSettings(lights, QSettings::IniFormat).value("Profile/lastSideLightType").toInt(), 4);
        // Malformed lines are not an error: nothing was reported.
        QVERIFY(files.lastError().isEmpty());
    }

    void initProfileLightConfigGivesTheDefaults()
    {
        DeviceFiles files(&m_xml);
        QVERIFY(files.loadDevice(kModel, kSerial));
        // Profile 2 is added after the load, with a light file that already holds a keyboard type
        // of 10 and an unrelated key.
        m_xml.AddProfileNode(files.profileFilePathText(), "2", "Profile2", "", "");
        writeIni(deviceFolder() + "/ProfileConfig_2.ini",
                 {{"Profile/lastKeyboardLightType", 10}, {"Profile/other", 7}});

        // Initialising profile 2 writes its three light items and resets the three light keys to
        // 2, 2 and 1, keeping the unrelated key at 7.
        QVERIFY(files.initProfileLightConfig(2));
        for (int list = 0; list < 3; ++list) {
            colorInfoData item;
            QVERIFY(m_xml.SelectLightItem(files.profileFilePathText(), "2", list, 2, &item));
            QCOMPARE(lightItemText(item), QStringLiteral("%1 2 3 3 255 0 0 0 0 0 0 1 0 0").arg(list));
        }
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig_2.ini"),
                 QStringList({"Profile/lastKeyboardLightType=2", "Profile/lastSideLightType=2",
                              "Profile/lightOpenOrClose=1", "Profile/other=7"}));
    }

    // A profile file that cannot take the new profile's defaults (a full
    // disk): each step says so, and the file keeps what it had.
    void newProfileDefaultsThatCannotBeWrittenFail()
    {
        DeviceFiles files(&m_xml);
        QVERIFY(files.loadDevice(kModel, kSerial));
        QVERIFY(m_xml.AddProfileNode(files.profileFilePathText(), "2", "Profile2", "", ""));
        // Bytes of the profile file before the limited writes, for the final comparison.
        const QByteArray before = kbtest::readBytes(files.profileFilePath());
        {
            // The limit equals the file's current size, so any write that grows the file past it
            // fails.
            kbtest::FileSizeLimit fullDisk(rlim_t(before.size()));
            QVERIFY(fullDisk.isActive());
            QVERIFY(!files.initProfileLightConfig(2));
            QVERIFY(!files.initDefaultCustomLights(2));
        }
        // Both failed steps leave the profile file byte for byte as it was.
        QCOMPARE(kbtest::readBytes(files.profileFilePath()), before);
        QVERIFY(!files.lastError().isEmpty());
    }

    void defaultCustomLightsFollowTheKeyCount_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("wasdSet");
        const QStringList wasd = {"26 W 2/2 255,0,0,128", "4 A 3/2 255,0,0,128", "22 S 3/3 255,0,0,128",
                                  "7 D 3/4 255,0,0,128"};
        // On 108 keys the arrows sit at columns 15 to 17 of rows 4 and 5; on 84 keys at 13 to 15.
        QTest::newRow("108 keys") << kModel
                                  << wasd + QStringList({"82 Up 4/16 255,0,0,128", "80 Left 5/15 255,0,0,128",
                                                         "81 Down 5/16 255,0,0,128", "79 Right 5/17 255,0,0,128"});
        QTest::newRow("84 keys") << "Board84"
                                 << wasd + QStringList({"82 Up 4/14 255,0,0,128", "80 Left 5/13 255,0,0,128",
                                                        "81 Down 5/14 255,0,0,128", "79 Right 5/15 255,0,0,128"});
        // 61 keys: only WASD, with no arrow keys in the set.
        QTest::newRow("61 keys") << "Board61" << wasd;
    }
    void defaultCustomLightsFollowTheKeyCount()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, wasdSet);
        DeviceFiles files(&m_xml);
        QVERIFY(files.loadDevice(model, kSerial));
        const QByteArray file = files.profileFilePath().toUtf8();
        QCOMPARE(customLightKeys(m_xml, file, "1", "1"), wasdSet);
        // The Alphabets set has 34 keys on every model.
        QCOMPARE(customLightKeys(m_xml, file, "1", "0").size(), 34);

        // A profile added later gets the same sets.
        m_xml.AddProfileNode(file.constData(), "2", "Profile2", "", "");
        // The return value is not checked; the key lists below show the result.
        files.initDefaultCustomLights(2);
        QCOMPARE(customLightKeys(m_xml, file, "2", "1"), wasdSet);
        QList<CustomLedRecord> lights;
        m_xml.SelectAllCustomLedNodes(file.constData(), "2", &lights);
        // Profile 2 also gets all five custom lights.
        QCOMPARE(lights.size(), 5);
    }

    // A switch takes what the new profile's own file holds; a key it lacks
    // keeps the value in effect, and nothing is written for it.
    void profileSwitchTakesTheNewProfilesOwnState()
    {
        prepareProfileFile(m_xml, {"1", "2"});
        DeviceFiles files(&m_xml);
        KeyPathContext context;
        // The context is set before the load and has no profile path until one.
        files.setKeyPathContext(&context);
        QVERIFY(context.profileFilePath().isEmpty());
        QVERIFY(files.loadDevice(kModel, kSerial));
        // The load fills the context with the device's profile file path.
        QCOMPARE(context.profileFilePath(), files.profileFilePath());
        files.storeLastKeyboardLightType(10);
        files.storeLightOpenOrClose(0);
        // Profile 1 now holds keyboard type 10 and lights off; profile 2's file holds only side
        // type 4.
        writeIni(deviceFolder() + "/ProfileConfig_2.ini", {{"Profile/lastSideLightType", 4}});

        QVERIFY(files.switchProfile(2));
        // Keyboard type 10 and lights off carry over from profile 1 because profile 2's file lacks
        // them; the side type 4 comes from that file.
        QCOMPARE(files.lastKeyboardLightType(), 10);
        QCOMPARE(files.lastSideLightType(), 4);
        QCOMPARE(files.lightOpenOrClose(), 0);
        QCOMPARE(files.profileIndex(), 2);
        QCOMPARE(context.profileIndex(), 2);
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig.ini"), QStringList({"Profile/lastProfileIndex=2"}));
        // Profile 2's file is unchanged: carried-over values are not written to it.
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig_2.ini"), QStringList({"Profile/lastSideLightType=4"}));

        // The light state of the new profile goes to its own file at once.
        files.storeLastKeyboardLightType(11);
        // lastKeyboardLightType sorts first, so first() checks that key: 11 went to profile 2's
        // file, and profile 1's file still holds 10.
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig_2.ini").first(),
                 QStringLiteral("Profile/lastKeyboardLightType=11"));
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig_1.ini").first(),
                 QStringLiteral("Profile/lastKeyboardLightType=10"));
        // holdsProfile is true for profile 2 in the profile file and false for 3, which is not
        // there.
        QVERIFY(files.holdsProfile(2));
        QVERIFY(!files.holdsProfile(3));

        // Closed, the key path has no profile.
        files.close();
        // close clears the context's profile file path.
        QVERIFY(context.profileFilePath().isEmpty());
    }

    void profileSwitchKeepsWhatTheNewFileLacks_data()
    {
        QTest::addColumn<QStringList>("stored"); // "key=value" in the new profile's file; empty: no file
        QTest::addColumn<QList<int>>("expected"); // keyboard type, side type, on/off after the switch
        QTest::newRow("no file") << QStringList() << QList<int>({10, 6, 0});
        // A list with one empty line is not empty, so the file is written holding only "[Profile]"
        // and a blank line.
        QTest::newRow("empty file") << QStringList({""}) << QList<int>({10, 6, 0});
        QTest::newRow("keyboard type only") << QStringList({"Profile/lastKeyboardLightType=3"})
                                            << QList<int>({3, 6, 0});
        QTest::newRow("on/off only") << QStringList({"Profile/lightOpenOrClose=1"}) << QList<int>({10, 6, 1});
        QTest::newRow("all three") << QStringList({"Profile/lastKeyboardLightType=3", "Profile/lastSideLightType=4",
                                                   "Profile/lightOpenOrClose=1"})
                                   << QList<int>({3, 4, 1});
    }
    void profileSwitchKeepsWhatTheNewFileLacks()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, expected);
        prepareProfileFile(m_xml, {"1", "2"});
        DeviceFiles files(&m_xml);
        QVERIFY(files.loadDevice(kModel, kSerial));
        // Profile 1's state in effect: keyboard type 10, side type 6, lights off.
        storeLightState(files, 10, 6, 0);
        const QString newFile = deviceFolder() + "/ProfileConfig_2.ini";
        if (!stored.isEmpty()) {
            // The group prefix is dropped because the lines go under a "[Profile]" header, e.g.
            // "Profile/lightOpenOrClose=1" becomes "lightOpenOrClose=1".
            const QByteArray lines = stored.join(QLatin1Char('\n')).remove(QStringLiteral("Profile/")).toUtf8();
            QVERIFY(kbtest::writeBytes(newFile, "[Profile]\n" + lines + "\n"));
        }
        // Empty when the file is absent; the switch must leave the file's bytes, or its absence,
        // as they were.
        const QByteArray before = kbtest::readBytes(newFile);

        QVERIFY(files.switchProfile(2));
        QCOMPARE(QList<int>({files.lastKeyboardLightType(), files.lastSideLightType(), files.lightOpenOrClose()}),
                 expected);
        QCOMPARE(QFile::exists(newFile), !stored.isEmpty());
        // The switch writes nothing into the new profile's file.
        QCOMPARE(kbtest::readBytes(newFile), before);
        // Profile 1's file still holds its full state after the switch.
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig_1.ini"),
                 QStringList({"Profile/lastKeyboardLightType=10", "Profile/lastSideLightType=6",
                              "Profile/lightOpenOrClose=0"}));
    }

    // A profile's settings file holds all three light settings or none: one
    // stored alone would leave the others to their defaults at the next load,
    // not to the values in effect.
    void storingOneLightSettingWritesAllThree_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("expected"); // keyboard type, side type, on/off
        // Each row stores one setting as 3; the other two come from profile 1's values 10, 6 and
        // 0, e.g. the side row gives 10, 3, 0.
        QTest::newRow("keyboard effect") << "keyboard" << QList<int>({3, 6, 0});
        QTest::newRow("side effect") << "side" << QList<int>({10, 3, 0});
        QTest::newRow("lights on") << "on/off" << QList<int>({10, 6, 1});
    }
    void storingOneLightSettingWritesAllThree()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, expected);
        prepareProfileFile(m_xml, {"1", "2"});
        {
            DeviceFiles files(&m_xml);
            QVERIFY(files.loadDevice(kModel, kSerial));
            storeLightState(files, 10, 6, 0);
            QVERIFY(files.switchProfile(2));
            // Right after the switch profile 2 still has no light file.
            QVERIFY(!QFile::exists(deviceFolder() + "/ProfileConfig_2.ini"));
            if (stored == QLatin1String("keyboard"))
                files.storeLastKeyboardLightType(3);
            else if (stored == QLatin1String("side"))
                files.storeLastSideLightType(3);
            else
                files.storeLightOpenOrClose(1);
        }
        // One setting stored after the switch writes all three: the stored one and the two values
        // in effect.
        QCOMPARE(iniContents(deviceFolder() + "/ProfileConfig_2.ini"),
                 QStringList({QStringLiteral("Profile/lastKeyboardLightType=%1").arg(expected[0]),
                              QStringLiteral("Profile/lastSideLightType=%1").arg(expected[1]),
                              QStringLiteral("Profile/lightOpenOrClose=%1").arg(expected[2])}));
        // A new DeviceFiles stands for the next start: it must come back on profile 2 with the
        // same three values.
        DeviceFiles nextStart(&m_xml);
        QVERIFY(nextStart.loadDevice(kModel, kSerial));
        QCOMPARE(nextStart.profileIndex(), 2);
        QCOMPARE(QList<int>({nextStart.lastKeyboardLightType(), nextStart.lastSideLightType(),
                             nextStart.lightOpenOrClose()}),
                 expected);
    }

    // Older files hold key labels as single Latin-1 bytes: such a profile
    // file loads, and stays as it is until something changes it.
    void profileFileWithALatin1KeyLabelLoads()
    {
        const QByteArray file = prepareProfileFile(m_xml, {"1"});
        // A key item whose key character is Q, replaced below with the single byte 0xA3, which is
        // not valid UTF-8.
        m_xml.AddKeyItem(file.constData(), "1", "52", "Q", "0", "1", "1", "5");
        const QString path = QString::fromUtf8(file);
        QVERIFY(kbtest::writeBytes(path, kbtest::readBytes(path).replace("keyChar=\"Q\"", "keyChar=\"\xA3\"")));
        const QByteArray before = kbtest::readBytes(path);

        DeviceFiles files(&m_xml);
        QVERIFY(files.loadDevice(kModel, kSerial));
        QVERIFY(files.unreadableFile().isEmpty());
        // The load leaves the file byte for byte as it was.
        QCOMPARE(kbtest::readBytes(path), before);
        KeyAssignRecord key;
        m_xml.SelectKeyItem(files.profileFilePathText(), "1", "52", &key);
        // Read as Latin-1, the byte 0xA3 is the pound sign.
        QCOMPARE(FixedText::toString(key.keyChar), QStringLiteral("£"));
    }
};

KB_TEST_MAIN(TestDeviceFiles)
#include "tst_DeviceFiles.moc"
