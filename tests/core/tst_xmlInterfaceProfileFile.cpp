/*
 * Exercises xmlInterface against profile files on disk: each test builds a store file through the
 * interface's own calls, sometimes hand-edits its bytes, then reads it back or compares exact file
 * text. Helpers in the anonymous namespace seed files with numbered profiles, build light records
 * whose every field differs, and flatten records into comparable text. The tests check how methods
 * match profiles, keys, lights and macros (by index, as text or as a number), what is left
 * untouched when nothing matches, and that reads and empty edits never rewrite the file. Most
 * slots use their own local xmlInterface; defaultCustomLights uses the class member instead.
 */
#include "core/xmlInterface.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <QTemporaryDir>

using kbtest::eventNames;
using kbtest::keyPress;
using kbtest::StoreFile;

namespace {
// The declaration line every saved file starts with, as the byte-exact comparison in
// newProfileHasItsTenSectionsInOrder shows; it is prepended to the expected document there.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

// Creates the file first, so the profiles land in a fresh document; an empty list leaves a file
// with no profiles, which the "no profiles" import row relies on. Each profile is named "Profile"
// plus its index, for example "Profile10", with empty app name and icon.
void writeProfiles(xmlInterface& store, const StoreFile& file, const QList<QByteArray>& indexes)
{
    store.CreateXmlFile(file.c());
    for (const QByteArray& index : indexes)
        store.AddProfileNode(file.c(), index.constData(), ("Profile" + index).constData(), "", "");
}

// Returns the index of every profile in the order SelectAllProfileNodes reports them, so
// comparisons also check document order.
QStringList indexesOf(xmlInterface& store, const StoreFile& file)
{
    QList<IndexNamePair> pairs;
    store.SelectAllProfileNodes(file.c(), &pairs);
    QStringList out;
    for (const IndexNamePair& p : pairs)
        out << p.index;
    return out;
}

// Sets the list and effect numbers as given and every other field to seed plus a distinct offset
// from 1 to 12, so a field swapped or dropped on the way through the file shows up. For example,
// seed 100 gives brightness 101 through ledUpdate 112, the exact attributes the light1 check
// expects.
colorInfoData light(int list, int ledType, int seed)
{
    colorInfoData c;
    c.ledKeyboardOrSide = list;
    c.ledType = ledType;
    c.ledBrightness = seed + 1;
    c.ledSpeed = seed + 2;
    c.ledModeR = seed + 3;
    c.ledModeG = seed + 4;
    c.ledModeB = seed + 5;
    c.ledBgR = seed + 6;
    c.ledBgG = seed + 7;
    c.ledBgB = seed + 8;
    c.ledDirection = seed + 9;
    c.ledModeType = seed + 10;
    c.ledOpenOrClose = seed + 11;
    c.ledUpdate = seed + 12;
    return c;
}

// Joins the four feature strings with no separator, so a new profile's defaults of 0, 0, 0 and 1
// read as "0001".
QByteArray features(const FunctionSettingRecord& f)
{
    return QByteArrayList({f.feature1, f.feature2, f.feature3, f.feature4}).join();
}

// Compares the two records byte for byte over their whole size, so every field has to match at
// once.
bool sameLight(const colorInfoData& a, const colorInfoData& b)
{
    return memcmp(&a, &b, sizeof a) == 0;
}

// The built-in default custom-light file, copied out of the resources as the
// program does before reading it.
QString copyDefaultFile(const QTemporaryDir& dir, const QString& name)
{
    // Builds the target inside the temporary directory, so the copy disappears with the directory
    // when the test ends.
    const QString target = dir.path() + QLatin1Char('/') + name;
    QFile::copy(QStringLiteral(":/images/configDir/") + name, target);
    return target;
}

// Fills %1 and %2 with the key code and name in one call; each later arg fills the lowest
// remaining placeholder, giving text such as "20 Q (2,1) 0/0/255/128" for code, name, row, column
// and the three colours plus transparency.
QString keyText(const CustomLedKeyRecord& k)
{
    return QStringLiteral("%1 %2 (%3,%4) %5/%6/%7/%8")
        .arg(QString::fromUtf8(k.keyCode), QString::fromUtf8(k.codeName))
        .arg(k.indexX)
        .arg(k.indexY)
        .arg(k.colorR)
        .arg(k.colorG)
        .arg(k.colorB)
        .arg(k.transparentNum);
}
} // namespace

// Test slots for xmlInterface's profile-file operations; slots ending in _data supply rows to the
// slot of the same name.
class TestXmlInterfaceProfileFile : public QObject
{
    Q_OBJECT
private slots:
    // A new profile gets ten sections in a fixed order, each nested four spaces deeper than its
    // parent. The function section is the only one not left empty: it starts with one Setting
    // whose features read 0, 0, 0 and 1.
    void newProfileHasItsTenSectionsInOrder()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        store.AddProfileNode(file.c(), "1", "Profile1", "TEST.EXE", "EXEico");
        QCOMPARE(file.bytes(),
                 kDeclaration
                     + "<Parameters>\n"
                       "    <config index=\"1\" name=\"Profile1\" proFileAppName=\"TEST.EXE\" "
                       "proFileAppIco=\"EXEico\">\n"
                       "        <light0 />\n"
                       "        <light1 />\n"
                       "        <light2 />\n"
                       "        <customColor />\n"
                       "        <customLight />\n"
                       "        <ribbon />\n"
                       "        <macro />\n"
                       "        <dpi />\n"
                       "        <function>\n"
                       "            <Setting feature1=\"0\" feature2=\"0\" feature3=\"0\" "
                       "feature4=\"1\" />\n"
                       "        </function>\n"
                       "        <bindMacro />\n"
                       "    </config>\n"
                       "</Parameters>\n");
        FunctionSettingRecord f;
        store.SelectFunctionSetting(file.c(), "1", &f);
        QCOMPARE(features(f), QByteArray("0001"));
    }

    // Changing the function setting rewrites the single existing Setting rather than adding a
    // second one.
    void functionSettingIsReplacedInPlace()
    {
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1"});
        store.ModifyFunctionSetting(file.c(), "1", "1", "0", "1", "0");
        FunctionSettingRecord f;
        store.SelectFunctionSetting(file.c(), "1", &f);
        QCOMPARE(features(f), QByteArray("1010"));
        QCOMPARE(file.bytes().count("<Setting"), 1);
        // An empty section gets exactly one Setting.
        QByteArray text = file.bytes();
        // Finds the span from the opening tag to the end of the closing tag, so the whole function
        // section, Setting included, becomes one empty self-closing element.
        const int from = text.indexOf("<function>");
        const int to = text.indexOf("</function>") + int(strlen("</function>"));
        text.replace(from, to - from, "<function />");
        QVERIFY(kbtest::writeBytes(file.path(), text));
        // The section is now empty, so this change has to create the Setting; the count of one
        // shows it creates exactly one.
        store.ModifyFunctionSetting(file.c(), "1", "0", "1", "0", "1");
        QCOMPARE(file.bytes().count("<Setting"), 1);
        store.SelectFunctionSetting(file.c(), "1", &f);
        QCOMPARE(features(f), QByteArray("0101"));
    }

    // Profile 1 is named "2", so every edit below addressed to "2" would hit the wrong profile if
    // names were matched before indexes; none of them reaches profile 1.
    void aProfileNamed2DoesNotTakeEditsForIndex2()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        store.AddProfileNode(file.c(), "1", "2", "", "");
        store.AddProfileNode(file.c(), "2", "Second", "", "");
        store.ModifyProfileNode(file.c(), "2", "Renamed", "app", "ico");
        store.AddKeyItem(file.c(), "2", "4", "A", "0", "1", "1", "5");
        store.ModifyFunctionSetting(file.c(), "2", "1", "1", "1", "1");
        store.AddLightItem(file.c(), "2", light(0, 1, 0));

        // Profile 1 keeps its original name, empty app name, no keys, default feature1 and no
        // light, which shows that the rename, key, setting and light edits went only to index 2.
        ProfileRecord first;
        store.SelectProfileNode(file.c(), "1", &first);
        QCOMPARE(QByteArray(first.name), QByteArray("2"));
        QCOMPARE(QByteArray(first.proFileAppName), QByteArray(""));
        QStringList firstKeys;
        store.SelectAllKeyCodes(file.c(), "1", &firstKeys);
        QVERIFY(firstKeys.isEmpty());
        FunctionSettingRecord f;
        store.SelectFunctionSetting(file.c(), "1", &f);
        QCOMPARE(QByteArray(f.feature1), QByteArray("0"));
        QVERIFY(!store.IsHaveLightItem(file.c(), "1", 0, 1));

        ProfileRecord second;
        store.SelectProfileNode(file.c(), "Renamed", &second); // a name still finds it
        QCOMPARE(QByteArray(second.index), QByteArray("2"));
        QCOMPARE(QByteArray(second.proFileAppName), QByteArray("app"));
        QVERIFY(store.IsHaveLightItem(file.c(), "2", 0, 1));

        // Deletion also goes by index: profile 2 goes, while profile 1, named "2", stays.
        store.DeleteNode(file.c(), "2");
        QCOMPARE(indexesOf(store, file), QStringList({"1"}));
    }

    // Removes the icon attribute and pre-fills the record, so the check proves that a missing
    // attribute leaves the caller's field as it was rather than clearing it.
    void selectProfileKeepsAbsentFieldsAndCutsLongNames()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        // 80 characters of three UTF-8 bytes each make 240 bytes, more than the name field keeps.
        const QByteArray longName = QString(80, QChar(0x4e2d)).toUtf8(); // 240 bytes
        store.AddProfileNode(file.c(), "1", longName.constData(), "", "");
        QByteArray text = file.bytes();
        text.replace(" proFileAppIco=\"\"", "");
        QVERIFY(kbtest::writeBytes(file.path(), text));
        ProfileRecord r;
        strcpy(r.proFileAppIco, "kept");
        store.SelectProfileNode(file.c(), "1", &r);
        QCOMPARE(QByteArray(r.proFileAppIco), QByteArray("kept"));
        // The name comes back as 126 bytes, 42 whole characters, and the prefix check shows the
        // cut falls on a character boundary.
        QCOMPARE(QByteArray(r.name).size(), 126); // 42 three-byte characters
        QVERIFY(longName.startsWith(QByteArray(r.name)));
    }

    // An imported profile keeps its index only when it is above every existing index; otherwise it
    // takes the highest plus one. With existing 1 and 10, both 9 and 10 become 11, 12 stays 12,
    // and into an empty file 9 stays 9.
    void importRenumbers_data()
    {
        QTest::addColumn<QList<QByteArray>>("existing");
        QTest::addColumn<QByteArray>("imported");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("below highest") << QList<QByteArray>{"1", "10"} << QByteArray("9")
                                       << QStringList{"1", "10", "11"};
        QTest::newRow("equal to highest") << QList<QByteArray>{"1", "10"} << QByteArray("10")
                                          << QStringList{"1", "10", "11"};
        QTest::newRow("above highest") << QList<QByteArray>{"1", "10"} << QByteArray("12")
                                       << QStringList{"1", "10", "12"};
        QTest::newRow("no profiles") << QList<QByteArray>{} << QByteArray("9")
                                     << QStringList{"9"};
    }

    // The imported profile carries its key item and its name with it; expected.last() is the index
    // it was given, so both reads look it up there.
    void importRenumbers()
    {
        QFETCH(QList<QByteArray>, existing);
        QFETCH(QByteArray, imported);
        QFETCH(QStringList, expected);
        StoreFile file;
        StoreFile importFile;
        xmlInterface store;
        writeProfiles(store, file, existing);
        writeProfiles(store, importFile, {imported});
        // Adds a key item to the imported profile so the test can see that its sections come along
        // with the import.
        store.AddKeyItem(importFile.c(), imported.constData(), "4", "A", "0", "1", "1", "5");
        store.ImportNode(file.c(), importFile.c(), imported.constData());
        QCOMPARE(indexesOf(store, file), expected);
        QStringList codes;
        store.SelectAllKeyCodes(file.c(), expected.last().toUtf8().constData(), &codes);
        QCOMPARE(codes, QStringList({"4"}));
        ProfileRecord r;
        store.SelectProfileNode(file.c(), expected.last().toUtf8().constData(), &r);
        QCOMPARE(QByteArray(r.name), "Profile" + imported);
    }

    // Exporting leaves the source file byte-identical and adds a copy of the profile, with the
    // same index and its key items, to a target that was created beforehand.
    void exportAppendsACopyToTheTarget()
    {
        StoreFile file;
        StoreFile target(QStringLiteral("export.xml"));
        xmlInterface store;
        writeProfiles(store, file, {"1", "2"});
        store.AddKeyItem(file.c(), "2", "4", "A", "0", "1", "1", "5");
        store.CreateXmlFile(target.c());
        const QByteArray source = file.bytes();
        store.ExportNode(file.c(), "2", target.c());
        QCOMPARE(file.bytes(), source);
        QCOMPARE(indexesOf(store, target), QStringList({"2"}));
        KeyAssignRecord k;
        store.SelectKeyItem(target.c(), "2", "4", &k);
        QCOMPARE(QByteArray(k.Value), QByteArray("5"));
    }

    // Key items store their attributes in a fixed order. SelectAllKeyCodes appends to the list it
    // is given, which is why the pre-filled "kept" stays in front.
    void keyItems()
    {
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1"});
        store.AddKeyItem(file.c(), "1", "4", "A", "0", "1", "1", "5");
        store.AddKeyItem(file.c(), "1", "30", "1", "1", "3", "2", "7");
        QVERIFY(file.bytes().contains("<item keyCode=\"4\" keyChar=\"A\" operateType=\"0\" "
                                      "repeatNum=\"1\" mode=\"1\" Value=\"5\" />"));
        QStringList codes{"kept"};
        store.SelectAllKeyCodes(file.c(), "1", &codes);
        QCOMPARE(codes, QStringList({"kept", "4", "30"}));

        KeyAssignRecord k;
        // Pre-filled so the unmatched lookup can be shown to leave the record alone.
        strcpy(k.keyCode, "-1");
        store.SelectKeyItem(file.c(), "1", "04", &k); // compared as text
        QCOMPARE(QByteArray(k.keyCode), QByteArray("-1"));
        store.SelectKeyItem(file.c(), "1", "30", &k);
        QCOMPARE(QByteArrayList({k.keyCode, k.keyChar, k.operateType, k.repeatNum, k.mode, k.Value}).join('|'),
                 QByteArray("30|1|1|3|2|7"));

        // Deleting key 4 leaves key 30 as the profile's only item; codes is cleared first because
        // the select appends.
        store.DeleteKeyItem(file.c(), "1", "4");
        codes.clear();
        store.SelectAllKeyCodes(file.c(), "1", &codes);
        QCOMPARE(codes, QStringList({"30"}));
    }

    // A key label stored as one Latin-1 byte reads as its character and goes
    // back to disk as UTF-8 with the next change.
    void latin1KeyLabelIsSavedBackAsUtf8()
    {
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1"});
        store.AddKeyItem(file.c(), "1", "52", "Q", "0", "1", "1", "5");
        // Writes one raw non-ASCII byte in place of the label, which is not valid UTF-8 on its
        // own.
        QVERIFY(kbtest::writeBytes(file.path(), file.bytes().replace("keyChar=\"Q\"", "keyChar=\"\xA3\"")));

        KeyAssignRecord k;
        store.SelectKeyItem(file.c(), "1", "52", &k);
        QCOMPARE(FixedText::toString(k.keyChar), QStringLiteral("£"));
        // An unrelated change forces a save, and the label goes back to disk as its two-byte UTF-8
        // form.
        QVERIFY(store.AddKeyItem(file.c(), "1", "4", "A", "0", "1", "1", "6"));
        const QByteArray saved = file.bytes();
        QVERIFY(saved.contains("<item keyCode=\"52\" keyChar=\"\xC2\xA3\" operateType=\"0\""));
        // Decoding as UTF-8 and encoding again gives the same bytes, so after the save the whole
        // file is valid UTF-8.
        QCOMPARE(QString::fromUtf8(saved).toUtf8(), saved);
        store.SelectKeyItem(file.c(), "1", "52", &k);
        QCOMPARE(FixedText::toString(k.keyChar), QStringLiteral("£"));
    }

    // Only items whose operation type and value both match are counted. Profile 1 has keys 4 and 6
    // with type 1 and value 3, and key 5 with type 0 and value 3. Profile 2 has no key section,
    // which gives 0, while a missing profile gives -1.
    void countKeyItemsByValue_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QByteArray>("operateType");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("two macro keys") << QByteArray("1") << QByteArray("1") << QByteArray("3") << 2;
        QTest::newRow("remap of 3 not counted") << QByteArray("1") << QByteArray("0")
                                                << QByteArray("3") << 1;
        QTest::newRow("no such value") << QByteArray("1") << QByteArray("1") << QByteArray("9") << 0;
        QTest::newRow("profile without key section") << QByteArray("2") << QByteArray("1")
                                                     << QByteArray("3") << 0;
        QTest::newRow("missing profile") << QByteArray("7") << QByteArray("1") << QByteArray("3")
                                         << -1;
    }

    void countKeyItemsByValue()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QByteArray, operateType);
        QFETCH(QByteArray, value);
        QFETCH(int, expected);
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1", "2"});
        store.AddKeyItem(file.c(), "1", "4", "A", "1", "1", "1", "3");
        store.AddKeyItem(file.c(), "1", "5", "B", "0", "1", "1", "3");
        store.AddKeyItem(file.c(), "1", "6", "C", "1", "1", "1", "3");
        QByteArray text = file.bytes();
        // Profile 1's key section now holds items and is no longer self-closing, so the last
        // "<macro />" in the text is profile 2's; removing it leaves profile 2 without a key
        // section.
        text.replace(text.lastIndexOf("<macro />"), int(strlen("<macro />")), "");
        QVERIFY(kbtest::writeBytes(file.path(), text));
        QCOMPARE(store.CountKeyItemsByValue(file.c(), profile.constData(), operateType.constData(),
                                            value.constData()),
                 expected);
    }

    // Each light goes to the section numbered by its list, light0 to light2. List 3 has no
    // section, so adding to it leaves the file byte-identical.
    void lightItemsGoToTheirListAndMatchByNumber()
    {
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1"});
        for (int list = 0; list < 3; ++list)
            store.AddLightItem(file.c(), "1", light(list, 5, list * 100));
        const QByteArray noFourthList = file.bytes();
        store.AddLightItem(file.c(), "1", light(3, 5, 0));
        QCOMPARE(file.bytes(), noFourthList);
        QVERIFY(file.bytes().contains(
            "<light1>\n            <item ledKeyboardOrSide=\"1\" ledType=\"5\" ledBrightness=\"101\" "
            "ledSpeed=\"102\" ledModeR=\"103\" ledModeG=\"104\" ledModeB=\"105\" ledBgR=\"106\" "
            "ledBgG=\"107\" ledBgB=\"108\" ledDirection=\"109\" ledModeType=\"110\" "
            "ledOpenOrClose=\"111\" ledUpdate=\"112\" />\n        </light1>"));

        for (int list = 0; list < 3; ++list) {
            colorInfoData read;
            QVERIFY(store.SelectLightItem(file.c(), "1", list, 5, &read));
            QVERIFY(sameLight(read, light(list, 5, list * 100)));
        }
        // A select that finds no match returns false and leaves the output record as it was, as
        // does the list-3 lookup.
        colorInfoData untouched = light(0, 9, 7);
        QVERIFY(!store.SelectLightItem(file.c(), "1", 0, 6, &untouched));
        QVERIFY(!store.SelectLightItem(file.c(), "1", 3, 5, &untouched));
        QVERIFY(sameLight(untouched, light(0, 9, 7)));
        QVERIFY(!store.IsHaveLightItem(file.c(), "1", 3, 5));

        // A hand-edited "05" is effect 5.
        QByteArray text = file.bytes();
        // Unlike key codes, light effects are matched as numbers, so a stored "05" is found, and
        // rewritten, as effect 5.
        text.replace("ledKeyboardOrSide=\"2\" ledType=\"5\"", "ledKeyboardOrSide=\"2\" ledType=\"05\"");
        QVERIFY(kbtest::writeBytes(file.path(), text));
        QVERIFY(store.IsHaveLightItem(file.c(), "1", 2, 5));
        store.ModifyLightItem(file.c(), "1", 2, 5, light(2, 5, 500));
        colorInfoData read;
        QVERIFY(store.SelectLightItem(file.c(), "1", 2, 5, &read));
        QVERIFY(sameLight(read, light(2, 5, 500)));
        // The change to list 2 did not reach list 0's effect 5, which still holds its seed-0
        // values.
        QVERIFY(store.SelectLightItem(file.c(), "1", 0, 5, &read));
        QVERIFY(sameLight(read, light(0, 5, 0)));
    }

    // Swatches are deleted by their index attribute. After index 0 goes, the one left is index 1
    // with blue 60.
    void colourSwatches()
    {
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1"});
        store.AddCustomColorItem(file.c(), "1", 0, 1, 10, 20, 30, 128);
        store.AddCustomColorItem(file.c(), "1", 1, 1, 40, 50, 60, 128);
        QVERIFY(file.bytes().contains("<item index=\"0\" actionStatus=\"1\" colorR=\"10\" "
                                      "colorG=\"20\" colorB=\"30\" transparentNum=\"128\" />"));
        store.DeleteCustomColorItem(file.c(), "1", "0");
        QList<CustomColorRecord> swatches;
        store.SelectCustomColorItems(file.c(), "1", &swatches);
        QCOMPARE(swatches.size(), 1);
        QCOMPARE(swatches.first().index, 1);
        QCOMPARE(swatches.first().colorB, 60);
    }

    // Macro 1 is deliberately named "3", so deleting macro 3 by index and name can be told apart
    // from matching on the name alone.
    void boundMacros()
    {
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1"});
        // keyPress supplies the events; eventNames shows them reading back as a down then an up of
        // the same key.
        store.AddBindMacro(file.c(), "1", "1", "3", keyPress("00000000000000a1", "4", "A"));
        store.AddBindMacro(file.c(), "1", "3", "Macro3", keyPress("00000000000000b2", "5", "B"));
        QVERIFY(file.bytes().contains("<macro index=\"3\" name=\"Macro3\">\n                <item "
                                      "mark=\"00000000000000b2\" delay=\"10\" type=\"key\" "
                                      "keyCode=\"5\" codeName=\"B\" operateExplain=\"down\" />"));
        QList<MacroEventRecord> events;
        store.SelectBindMacroItems(file.c(), "1", "3", &events);
        QCOMPARE(eventNames(events), QStringList({"B down", "B up"}));

        store.DeleteBindMacro(file.c(), "1", "3", "Macro3");
        events.clear();
        store.SelectBindMacroItems(file.c(), "1", "3", &events);
        // Copies are found by index only: the copy of macro 1 named "3" is
        // not macro 3's.
        QVERIFY(events.isEmpty());
        // Deleting an index that is gone, or one that never existed, must leave the file
        // byte-identical.
        const QByteArray before = file.bytes();
        store.DeleteBindMacro(file.c(), "1", "3", "Macro3");
        store.DeleteBindMacro(file.c(), "1", "7", "3");
        QCOMPARE(file.bytes(), before);
        store.SelectBindMacroItems(file.c(), "1", "1", &events);
        QCOMPARE(eventNames(events), QStringList({"A down", "A up"}));
        // Macro 1 is named "3", not "Macro1", yet it is removed, so the name given to the delete
        // does not have to match.
        store.DeleteBindMacro(file.c(), "1", "1", "Macro1");
        events.clear();
        store.SelectBindMacroItems(file.c(), "1", "1", &events);
        QVERIFY(events.isEmpty());
    }

    // Reading a profile must not rewrite the file, which would restore the usual layout and change
    // the bytes.
    void selectingAProfileWritesNothing()
    {
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1", "2"});
        // Laid out by another hand: a save would lay it out anew.
        QByteArray text = file.bytes();
        // Strips every newline and every four-space indent, so the text no longer matches the
        // layout a save produces.
        text.replace("\n", "").replace("    ", "");
        QVERIFY(kbtest::writeBytes(file.path(), text));
        ProfileRecord r;
        store.SelectProfileNode(file.c(), "2", &r);
        QCOMPARE(QByteArray(r.name), QByteArray("Profile2"));
        QCOMPARE(file.bytes(), text);
    }

    // EditKeyAssignments applies every change made in the callback as a single edit on one
    // profile.
    void keyAssignmentEditIsOneChange()
    {
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1", "2"});
        store.AddKeyItem(file.c(), "1", "4", "A", "0", "1", "1", "5");
        store.AddKeyItem(file.c(), "1", "5", "B", "1", "1", "1", "3");
        store.AddBindMacro(file.c(), "1", "3", "Macro3", keyPress("00000000000000a1", "4", "A"));

        KeyAssignRecord item;
        strcpy(item.keyCode, "4");
        strcpy(item.keyChar, "A");
        strcpy(item.operateType, "1");
        strcpy(item.repeatNum, "1");
        strcpy(item.mode, "3");
        strcpy(item.Value, "3");
        // Starts at -1 so the check shows the callback really ran.
        int players = -1;
        QVERIFY(store.EditKeyAssignments(file.c(), "1", [&](xmlInterface::KeyAssignmentEdit& e) {
            // Counted before any change: of profile 1's keys only key 5 has type 1 and value 3, so
            // the count is 1.
            players = e.countKeyItemsByValue("1", "3");
            KeyAssignRecord old;
            QVERIFY(e.readKeyItem("4", &old));
            QCOMPARE(QByteArray(old.Value), QByteArray("5"));
            e.deleteKeyItem("4");
            e.addKeyItem(item);
            e.deleteBindMacro("3");
            e.addBindMacro("3", "Macro3", keyPress("00000000000000b2", "5", "B"));
        }));
        QCOMPARE(players, 1);
        QStringList codes;
        store.SelectAllKeyCodes(file.c(), "1", &codes);
        // Key 4 was deleted and added again, so it now comes after key 5.
        QCOMPARE(codes, QStringList({"5", "4"}));
        QList<MacroEventRecord> events;
        store.SelectBindMacroItems(file.c(), "1", "3", &events);
        QCOMPARE(eventNames(events), QStringList({"B down", "B up"}));

        // An edit that changes nothing leaves the file as it is.
        const QByteArray before = file.bytes();
        // Deleting keys and macros that do not exist changes nothing, so no save happens and the
        // bytes stay the same.
        QVERIFY(store.EditKeyAssignments(file.c(), "1", [](xmlInterface::KeyAssignmentEdit& e) {
            e.deleteKeyItem("99");
            e.deleteBindMacro("99");
        }));
        QCOMPARE(file.bytes(), before);
    }

    // Each row takes away one place the edit needs: the profile itself, its key section, or its
    // bound-macro section.
    void keyAssignmentEditThatCannotBeMadeWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QByteArray>("removedSection");
        QTest::newRow("missing profile") << QByteArray("9") << QByteArray();
        QTest::newRow("no key section") << QByteArray("1") << QByteArray("<macro />");
        QTest::newRow("no bound macros") << QByteArray("1") << QByteArray("<bindMacro />");
    }
    void keyAssignmentEditThatCannotBeMadeWritesNothing()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QByteArray, removedSection);
        StoreFile file;
        xmlInterface store;
        writeProfiles(store, file, {"1"});
        QByteArray text = file.bytes();
        if (!removedSection.isEmpty())
            text.replace(removedSection, "");
        QVERIFY(kbtest::writeBytes(file.path(), text));
        KeyAssignRecord item;
        strcpy(item.keyCode, "4");
        strcpy(item.operateType, "1");
        strcpy(item.Value, "3");
        // A change that finds no place makes the whole edit fail.
        const bool written = store.EditKeyAssignments(
            file.c(), profile.constData(), [&](xmlInterface::KeyAssignmentEdit& e) {
                e.deleteKeyItem("4");
                e.addBindMacro("3", "Macro3", {});
                e.addKeyItem(item);
            });
        QVERIFY(!written);
        QCOMPARE(file.bytes(), text);
    }

    // All three files share the same 34-key set 0 and the WASD part of set 1. The full and 84-key
    // layouts place the arrow keys in different columns, and the 61-key layout has no arrows at
    // all.
    void defaultCustomLights_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("arrows");
        QTest::newRow("full") << QStringLiteral("customLightDefaultConfig.xml")
                              << QStringList{"82 Up (4,16) 255/0/0/128", "80 Left (5,15) 255/0/0/128",
                                             "81 Down (5,16) 255/0/0/128",
                                             "79 Right (5,17) 255/0/0/128"};
        QTest::newRow("84 keys") << QStringLiteral("customLightDefaultConfig_84.xml")
                                 << QStringList{"82 Up (4,14) 255/0/0/128",
                                                "80 Left (5,13) 255/0/0/128",
                                                "81 Down (5,14) 255/0/0/128",
                                                "79 Right (5,15) 255/0/0/128"};
        QTest::newRow("61 keys") << QStringLiteral("customLightDefaultConfig_61.xml")
                                 << QStringList{};
    }

    void defaultCustomLights()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, arrows);
        QTemporaryDir dir;
        const QByteArray defaults = copyDefaultFile(dir, fileName).toUtf8();

        QList<CustomLedKeyRecord> set0;
        // Uses the class member store, not a local one as the other slots do.
        store.SelectDefaultCustomLedItems(defaults.constData(), "0", &set0);
        QStringList keys0;
        for (const CustomLedKeyRecord& k : set0)
            keys0 << keyText(k);
        // Set 0 holds 34 keys. The checked entries include labels holding a backslash, a quote and
        // punctuation pairs, which must survive as stored.
        QCOMPARE(keys0.size(), 34);
        QCOMPARE(keys0.first(), QStringLiteral("20 Q (2,1) 0/0/255/128"));
        QCOMPARE(keys0.at(12), QStringLiteral("49 \\| (2,14) 0/0/255/128"));
        QCOMPARE(keys0.at(13), QStringLiteral("4 A (3,2) 0/0/255/128"));
        QCOMPARE(keys0.at(23), QStringLiteral("52 ' \" (3,12) 0/0/255/128"));
        QCOMPARE(keys0.at(31), QStringLiteral("54 ,< (4,9) 0/0/255/128"));
        QCOMPARE(keys0.last(), QStringLiteral("56 /? (4,11) 0/0/255/128"));

        QList<CustomLedKeyRecord> set1;
        store.SelectDefaultCustomLedItems(defaults.constData(), "1", &set1);
        QStringList keys1;
        for (const CustomLedKeyRecord& k : set1)
            keys1 << keyText(k);
        QCOMPARE(keys1, QStringList({"26 W (2,2) 255/0/0/128", "4 A (3,2) 255/0/0/128",
                                     "22 S (3,3) 255/0/0/128", "7 D (3,4) 255/0/0/128"})
                            + arrows);
        // Sets 2 to 5 exist only as names in this file and return no keys.
        for (const char* empty : {"2", "3", "4", "5"}) {
            QList<CustomLedKeyRecord> none;
            store.SelectDefaultCustomLedItems(defaults.constData(), empty, &none);
            QVERIFY(none.isEmpty());
        }

        // The device's default sets, written the way a new profile gets them.
        StoreFile file;
        writeProfiles(store, file, {"1"});
        // The first two sets are marked "Using" with flag index 0 and 1; the other three are
        // "UnUsing" with -1.
        const char* names[] = {"Alphabets", "WASD+Arrows", "Custom 3", "Custom 4", "Custom 5"};
        for (int i = 0; i < 5; ++i) {
            const QByteArray index = QByteArray::number(i);
            store.AddCustomLedNode(file.c(), "1", index.constData(), names[i],
                                   i < 2 ? "Using" : "UnUsing", i < 2 ? i : -1);
            QList<CustomLedKeyRecord> keys;
            store.SelectDefaultCustomLedItems(defaults.constData(), index.constData(), &keys);
            for (const CustomLedKeyRecord& k : keys)
                store.AddCustomLedItem(file.c(), "1", index.constData(), k);
        }
        QList<CustomLedRecord> sets;
        store.SelectAllCustomLedNodes(file.c(), "1", &sets);
        QCOMPARE(sets.size(), 5);
        QCOMPARE(QByteArray(sets.at(1).name), QByteArray("WASD+Arrows"));
        QCOMPARE(QByteArray(sets.at(1).isUsing), QByteArray("Using"));
        QCOMPARE(sets.at(1).usingFlagIndex, 1);
        QCOMPARE(sets.at(4).usingFlagIndex, -1);
        QList<CustomLedKeyRecord> copied;
        store.SelectCustomLedItems(file.c(), "1", "1", &copied);
        QCOMPARE(copied.size(), set1.size());
        QCOMPARE(keyText(copied.last()), keyText(set1.last()));

        // Returns the first set marked in use: 0 at first, then 1 once set 0 is turned off, and -1
        // when none is in use or the profile does not exist.
        QCOMPARE(store.SelectUsingCustomLedIndex(file.c(), "1"), 0);
        store.ModifyCustomLedUsing(file.c(), "1", "0", "UnUsing", -1);
        QCOMPARE(store.SelectUsingCustomLedIndex(file.c(), "1"), 1);
        store.ModifyCustomLedUsing(file.c(), "1", "1", "UnUsing", -1);
        QCOMPARE(store.SelectUsingCustomLedIndex(file.c(), "1"), -1);
        QCOMPARE(store.SelectUsingCustomLedIndex(file.c(), "9"), -1);

        store.ModifyCustomLedName(file.c(), "1", "2", "Mine");
        // Clearing removes a set's keys but keeps its header, so its name stays.
        store.ClearCustomLedItems(file.c(), "1", "0");
        sets.clear();
        store.SelectAllCustomLedNodes(file.c(), "1", &sets);
        QCOMPARE(QByteArray(sets.at(2).name), QByteArray("Mine"));
        QCOMPARE(QByteArray(sets.at(0).name), QByteArray("Alphabets")); // the header stays
        QList<CustomLedKeyRecord> cleared;
        store.SelectCustomLedItems(file.c(), "1", "0", &cleared);
        QVERIFY(cleared.isEmpty());
    }

    // Profile 5 is named "1" and profile 1 is named "First", so lookups by name and by index point
    // at different profiles.
    void customLightsFindTheProfileByIndexOnly()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        store.AddProfileNode(file.c(), "5", "1", "", "");
        store.AddProfileNode(file.c(), "1", "First", "", "");
        store.AddCustomLedNode(file.c(), "1", "0", "Alphabets", "Using", 0);
        // Addressing the profile by its name "First" adds nothing; only the set added under index
        // 1 is found.
        store.AddCustomLedNode(file.c(), "First", "1", "ByName", "Using", 1);
        QList<CustomLedRecord> sets;
        store.SelectAllCustomLedNodes(file.c(), "1", &sets);
        QCOMPARE(sets.size(), 1);
        sets.clear();
        // The set added under "1" went to profile 1, so profile 5, whose name is "1", has none.
        store.SelectAllCustomLedNodes(file.c(), "5", &sets);
        QVERIFY(sets.isEmpty());
    }

private:
    // Only defaultCustomLights uses this member; every other slot builds its own store.
    xmlInterface store;
};

KB_TEST_MAIN(TestXmlInterfaceProfileFile)
#include "tst_xmlInterfaceProfileFile.moc"
