// test-options: timeout=120
#include "core/xmlInterface.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <QFileInfo>
#include <QMetaType>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <thread>
#include <tinyxml.h>

using kbtest::keyPress;
using kbtest::StoreFile;

namespace {

// One store operation run against a file; returns whether its outputs and
// result are what it gives when nothing is found.
using Operation = std::function<bool(xmlInterface&, const char* path, const char* validPath)>;

QList<MacroEventRecord> sentinelEvents()
{
    // Callers trim this list to its first event with mid(0, 1), so every select starts with one
    // known entry.
    return keyPress("ffffffffffffffff", "1", "sentinel");
}

template <typename T>
bool untouchedList(const QList<T>& list)
{
    // Every caller seeds its list with exactly one entry before the select, so a size of 1 means
    // the operation neither cleared the list nor appended to it.
    return list.size() == 1;
}

QList<QPair<QString, Operation>> allOperations()
{
    // Builds one wrapper for each store operation. A read returns true only when its result is the
    // not-found one (false or -1) and its seeded output is unchanged. A changing operation always
    // returns true, because the callers judge it by the file bytes on disk. The indexes, marks and
    // key codes used match records that writeFullProfileFile and writeMacroFile create, so on a
    // readable file these calls would find something.
    const QList<MacroEventRecord> two = keyPress("00000000000000a1", "4", "A");
    colorInfoData c;
    c.ledKeyboardOrSide = 0;
    c.ledType = 1;
    CustomLedKeyRecord key;
    strcpy(key.keyCode, "4");
    QList<QPair<QString, Operation>> ops;
    // The lambdas below capture two, c and key by value, so each wrapper keeps its own copy after
    // allOperations returns.
    auto add = [&ops](const char* name, Operation op) { ops.append({QString::fromLatin1(name), op}); };

    add("FindNode", [](xmlInterface& s, const char* p, const char*) { return !s.FindNode(p, "1"); });
    add("DeleteNode", [](xmlInterface& s, const char* p, const char*) { s.DeleteNode(p, "1"); return true; });
    add("ModifyNodeName", [](xmlInterface& s, const char* p, const char*) { s.ModifyNodeName(p, "1", "x"); return true; });
    add("SelectAllNodes", [](xmlInterface& s, const char* p, const char*) {
        QList<IndexNamePair> l{{"s", "s"}};
        s.SelectAllNodes(p, &l);
        return untouchedList(l);
    });
    add("AddMacroNode", [](xmlInterface& s, const char* p, const char*) { s.AddMacroNode(p, "3", "M3"); return true; });
    add("AddMacroItems", [two](xmlInterface& s, const char* p, const char*) { s.AddMacroItems(p, "1", two); return true; });
    add("InsertToSpecifyPositionItem", [two](xmlInterface& s, const char* p, const char*) {
        s.InsertToSpecifyPositionItem(p, "1", 0, two);
        return true;
    });
    add("DeleteItem", [](xmlInterface& s, const char* p, const char*) { s.DeleteItem(p, "1", "00000000000000a1"); return true; });
    add("UpDateItem", [two](xmlInterface& s, const char* p, const char*) {
        s.UpDateItem(p, "1", "00000000000000a1", 0, two.first());
        return true;
    });
    add("MoveItem", [](xmlInterface& s, const char* p, const char*) { s.MoveItem(p, "1", "00000000000000a1", 0, 0); return true; });
    add("SelectAll", [](xmlInterface& s, const char* p, const char*) {
        QList<MacroEventRecord> l = sentinelEvents().mid(0, 1);
        s.SelectAll(p, "1", &l);
        return untouchedList(l);
    });
    add("AddProfileNode", [](xmlInterface& s, const char* p, const char*) { s.AddProfileNode(p, "3", "P3", "", ""); return true; });
    add("SelectAllProfileNodes", [](xmlInterface& s, const char* p, const char*) {
        QList<IndexNamePair> l{{"s", "s"}};
        s.SelectAllProfileNodes(p, &l);
        return untouchedList(l);
    });
    add("SelectProfileNode", [](xmlInterface& s, const char* p, const char*) {
        ProfileRecord r;
        strcpy(r.name, "kept");
        s.SelectProfileNode(p, "1", &r);
        return QByteArray(r.name) == "kept";
    });
    add("ModifyProfileNode", [](xmlInterface& s, const char* p, const char*) { s.ModifyProfileNode(p, "1", "n", "a", "i"); return true; });
    // ExportNode and ImportNode each appear twice, so the broken file p is tried in both roles
    // while the valid file v fills the other one.
    add("ExportNode as source", [](xmlInterface& s, const char* p, const char* v) { s.ExportNode(p, "1", v); return true; });
    add("ExportNode as target", [](xmlInterface& s, const char* p, const char* v) { s.ExportNode(v, "1", p); return true; });
    add("ImportNode as profile file", [](xmlInterface& s, const char* p, const char* v) { s.ImportNode(p, v, "1"); return true; });
    add("ImportNode as import file", [](xmlInterface& s, const char* p, const char* v) { s.ImportNode(v, p, "1"); return true; });
    add("AddKeyItem", [](xmlInterface& s, const char* p, const char*) { s.AddKeyItem(p, "1", "9", "F", "0", "1", "1", "4"); return true; });
    add("DeleteKeyItem", [](xmlInterface& s, const char* p, const char*) { s.DeleteKeyItem(p, "1", "4"); return true; });
    add("SelectKeyItem", [](xmlInterface& s, const char* p, const char*) {
        KeyAssignRecord r;
        strcpy(r.keyCode, "-1");
        s.SelectKeyItem(p, "1", "4", &r);
        return QByteArray(r.keyCode) == "-1";
    });
    add("SelectAllKeyCodes", [](xmlInterface& s, const char* p, const char*) {
        QStringList l{"s"};
        s.SelectAllKeyCodes(p, "1", &l);
        return l == QStringList{"s"};
    });
    add("CountKeyItemsByValue", [](xmlInterface& s, const char* p, const char*) {
        // The expected result is -1 and not 0, so an unreadable file must not look like a readable
        // profile with no matching key.
        return s.CountKeyItemsByValue(p, "1", "1", "1") == -1;
    });
    add("AddBindMacro", [two](xmlInterface& s, const char* p, const char*) { s.AddBindMacro(p, "1", "2", "M2", two); return true; });
    add("DeleteBindMacro", [](xmlInterface& s, const char* p, const char*) { s.DeleteBindMacro(p, "1", "1", "Macro1"); return true; });
    add("SelectBindMacroItems", [](xmlInterface& s, const char* p, const char*) {
        QList<MacroEventRecord> l = sentinelEvents().mid(0, 1);
        s.SelectBindMacroItems(p, "1", "1", &l);
        return untouchedList(l);
    });
    add("ModifyFunctionSetting", [](xmlInterface& s, const char* p, const char*) { s.ModifyFunctionSetting(p, "1", "1", "1", "1", "1"); return true; });
    add("SelectFunctionSetting", [](xmlInterface& s, const char* p, const char*) {
        FunctionSettingRecord r;
        strcpy(r.feature1, "k");
        s.SelectFunctionSetting(p, "1", &r);
        return QByteArray(r.feature1) == "k";
    });
    add("AddLightItem", [c](xmlInterface& s, const char* p, const char*) { s.AddLightItem(p, "1", c); return true; });
    add("SelectLightItem", [](xmlInterface& s, const char* p, const char*) {
        colorInfoData r;
        r.ledSpeed = 77;
        // Requires both the false result and the untouched ledSpeed, so a select that filled r
        // with defaults before failing would not pass.
        return !s.SelectLightItem(p, "1", 0, 2, &r) && r.ledSpeed == 77;
    });
    add("ModifyLightItem", [c](xmlInterface& s, const char* p, const char*) { s.ModifyLightItem(p, "1", 0, 2, c); return true; });
    add("IsHaveLightItem", [](xmlInterface& s, const char* p, const char*) { return !s.IsHaveLightItem(p, "1", 0, 2); });
    add("AddCustomColorItem", [](xmlInterface& s, const char* p, const char*) { s.AddCustomColorItem(p, "1", 1, 1, 1, 1, 1, 1); return true; });
    add("SelectCustomColorItems", [](xmlInterface& s, const char* p, const char*) {
        QList<CustomColorRecord> l{CustomColorRecord()};
        s.SelectCustomColorItems(p, "1", &l);
        return untouchedList(l);
    });
    add("DeleteCustomColorItem", [](xmlInterface& s, const char* p, const char*) { s.DeleteCustomColorItem(p, "1", "0"); return true; });
    add("AddCustomLedNode", [](xmlInterface& s, const char* p, const char*) { s.AddCustomLedNode(p, "1", "1", "C1", "Using", 1); return true; });
    add("AddCustomLedItem", [key](xmlInterface& s, const char* p, const char*) { s.AddCustomLedItem(p, "1", "0", key); return true; });
    add("SelectAllCustomLedNodes", [](xmlInterface& s, const char* p, const char*) {
        QList<CustomLedRecord> l{CustomLedRecord()};
        s.SelectAllCustomLedNodes(p, "1", &l);
        return untouchedList(l);
    });
    add("SelectCustomLedItems", [](xmlInterface& s, const char* p, const char*) {
        QList<CustomLedKeyRecord> l{CustomLedKeyRecord()};
        s.SelectCustomLedItems(p, "1", "0", &l);
        return untouchedList(l);
    });
    add("ModifyCustomLedName", [](xmlInterface& s, const char* p, const char*) { s.ModifyCustomLedName(p, "1", "0", "n"); return true; });
    add("ModifyCustomLedUsing", [](xmlInterface& s, const char* p, const char*) { s.ModifyCustomLedUsing(p, "1", "0", "UnUsing", -1); return true; });
    add("SelectUsingCustomLedIndex", [](xmlInterface& s, const char* p, const char*) { return s.SelectUsingCustomLedIndex(p, "1") == -1; });
    add("ClearCustomLedItems", [](xmlInterface& s, const char* p, const char*) { s.ClearCustomLedItems(p, "1", "0"); return true; });
    add("SelectDefaultCustomLedItems", [](xmlInterface& s, const char* p, const char*) {
        QList<CustomLedKeyRecord> l{CustomLedKeyRecord()};
        s.SelectDefaultCustomLedItems(p, "0", &l);
        return untouchedList(l);
    });
    add("SelectHidList", [](xmlInterface& s, const char* p, const char*) {
        QList<HidListRecord> l{HidListRecord()};
        s.SelectHidList(p, &l);
        return untouchedList(l);
    });
    return ops;
}

// A profile file with one profile that every operation above would find and change.
void writeFullProfileFile(xmlInterface& store, const char* path)
{
    // The fixture is built only through the store's own calls, so its bytes are exactly what the
    // store writes. Profile 1 ends up with a key item, bound macro 1, a light item, a custom
    // colour, custom LED node 0 and a custom LED item for key 4.
    store.CreateXmlFile(path);
    store.AddProfileNode(path, "1", "Profile1", "", "");
    store.AddKeyItem(path, "1", "4", "A", "1", "1", "1", "1");
    store.AddBindMacro(path, "1", "1", "Macro1", keyPress("00000000000000a1", "4", "A"));
    colorInfoData c;
    c.ledType = 2;
    store.AddLightItem(path, "1", c);
    store.AddCustomColorItem(path, "1", 0, 1, 1, 2, 3, 128);
    store.AddCustomLedNode(path, "1", "0", "Alphabets", "Using", 0);
    CustomLedKeyRecord key;
    strcpy(key.keyCode, "4");
    store.AddCustomLedItem(path, "1", "0", key);
}

// A macro file with macro 1 holding two presses.
void writeMacroFile(xmlInterface& store, const char* path)
{
    store.CreateXmlFile(path);
    store.AddMacroNode(path, "1", "Macro1");
    // The marks a1 and b2 are the ones DeleteItem, UpDateItem and MoveItem in changingOperations
    // look for, and b2 sits at position 1.
    store.AddMacroItems(path, "1", keyPress("00000000000000a1", "4", "A") + keyPress("00000000000000b2", "5", "B"));
}

// One changing operation, run on a file that holds what it works on; it
// returns the operation's result. `other` is a second valid file: the export
// target (the file ExportNode changes) or the import source.
struct Change
{
    // Selects which fixture ChangeRig writes into the operated file.
    enum File { MacroFile, ProfileFile };
    File file = ProfileFile;
    bool changesOther = false; // ExportNode writes the other file
    bool addsToAnyFile = false; // succeeds on a file without records too
    // Receives the store, the operated file and the other file, and returns the store call's own
    // success flag.
    std::function<bool(xmlInterface&, const char* path, const char* other)> run;
};

QList<QPair<QString, Change>> changingOperations()
{
    const QList<MacroEventRecord> two = keyPress("00000000000000c3", "6", "C");
    MacroEventRecord changed = keyPress("00000000000000a1", "7", "D").first();
    colorInfoData c;
    c.ledKeyboardOrSide = 0;
    c.ledType = 2;
    c.ledSpeed = 1;
    CustomLedKeyRecord key;
    strcpy(key.keyCode, "9");
    QList<QPair<QString, Change>> ops;
    // Both flags default to false. Only CreateXmlFile, AddMacroNode, AddProfileNode and ImportNode
    // set addsToAnyFile, and only ExportNode sets changesOther.
    auto add = [&ops](const char* name, Change::File file, decltype(Change::run) run, bool changesOther = false,
                      bool addsToAnyFile = false) {
        Change change;
        change.file = file;
        change.changesOther = changesOther;
        change.addsToAnyFile = addsToAnyFile;
        change.run = std::move(run);
        ops.append({QString::fromLatin1(name), change});
    };
    const auto M = Change::MacroFile;
    const auto P = Change::ProfileFile;
    add("CreateXmlFile", M, [](xmlInterface& s, const char* p, const char*) { return s.CreateXmlFile(p); }, false, true);
    add("DeleteNode", M, [](xmlInterface& s, const char* p, const char*) { return s.DeleteNode(p, "1"); });
    add("ModifyNodeName", M, [](xmlInterface& s, const char* p, const char*) { return s.ModifyNodeName(p, "1", "New"); });
    add("AddMacroNode", M, [](xmlInterface& s, const char* p, const char*) { return s.AddMacroNode(p, "3", "M3"); }, false, true);
    add("AddMacroItems", M, [two](xmlInterface& s, const char* p, const char*) { return s.AddMacroItems(p, "1", two); });
    add("InsertToSpecifyPositionItem", M, [two](xmlInterface& s, const char* p, const char*) {
        return s.InsertToSpecifyPositionItem(p, "1", 0, two);
    });
    add("DeleteItem", M, [](xmlInterface& s, const char* p, const char*) { return s.DeleteItem(p, "1", "00000000000000a1"); });
    add("UpDateItem", M, [changed](xmlInterface& s, const char* p, const char*) {
        return s.UpDateItem(p, "1", "00000000000000a1", 0, changed);
    });
    // Moves b2 from position 1 to position 0, which reorders the two presses and must change the
    // file.
    add("MoveItem", M, [](xmlInterface& s, const char* p, const char*) { return s.MoveItem(p, "1", "00000000000000b2", 1, 0); });
    add("AddProfileNode", P, [](xmlInterface& s, const char* p, const char*) { return s.AddProfileNode(p, "3", "P3", "", ""); }, false, true);
    add("ModifyProfileNode", P, [](xmlInterface& s, const char* p, const char*) { return s.ModifyProfileNode(p, "1", "n", "a", "i"); });
    add("ExportNode", P, [](xmlInterface& s, const char* p, const char* o) { return s.ExportNode(p, "1", o); }, true);
    // The profile comes from the other file, which ChangeRig fills with a full profile file. That
    // is why the import still succeeds into a file holding no profile.
    add("ImportNode", P, [](xmlInterface& s, const char* p, const char* o) { return s.ImportNode(p, o, "1"); }, false, true);
    add("AddKeyItem", P, [](xmlInterface& s, const char* p, const char*) { return s.AddKeyItem(p, "1", "9", "F", "0", "1", "1", "4"); });
    add("DeleteKeyItem", P, [](xmlInterface& s, const char* p, const char*) { return s.DeleteKeyItem(p, "1", "4"); });
    add("AddBindMacro", P, [two](xmlInterface& s, const char* p, const char*) { return s.AddBindMacro(p, "1", "2", "M2", two); });
    add("DeleteBindMacro", P, [](xmlInterface& s, const char* p, const char*) { return s.DeleteBindMacro(p, "1", "1", "Macro1"); });
    add("ModifyFunctionSetting", P, [](xmlInterface& s, const char* p, const char*) {
        return s.ModifyFunctionSetting(p, "1", "1", "1", "1", "1");
    });
    add("AddLightItem", P, [c](xmlInterface& s, const char* p, const char*) { return s.AddLightItem(p, "1", c); });
    add("ModifyLightItem", P, [c](xmlInterface& s, const char* p, const char*) { return s.ModifyLightItem(p, "1", 0, 2, c); });
    add("AddCustomColorItem", P, [](xmlInterface& s, const char* p, const char*) {
        return s.AddCustomColorItem(p, "1", 1, 1, 1, 1, 1, 1);
    });
    add("DeleteCustomColorItem", P, [](xmlInterface& s, const char* p, const char*) { return s.DeleteCustomColorItem(p, "1", "0"); });
    add("AddCustomLedNode", P, [](xmlInterface& s, const char* p, const char*) {
        return s.AddCustomLedNode(p, "1", "1", "C1", "Using", 1);
    });
    add("AddCustomLedItem", P, [key](xmlInterface& s, const char* p, const char*) { return s.AddCustomLedItem(p, "1", "0", key); });
    add("ModifyCustomLedName", P, [](xmlInterface& s, const char* p, const char*) { return s.ModifyCustomLedName(p, "1", "0", "n"); });
    add("ModifyCustomLedUsing", P, [](xmlInterface& s, const char* p, const char*) {
        return s.ModifyCustomLedUsing(p, "1", "0", "UnUsing", -1);
    });
    add("ClearCustomLedItems", P, [](xmlInterface& s, const char* p, const char*) { return s.ClearCustomLedItems(p, "1", "0"); });
    return ops;
}

// A changing operation with its two files ready: `changed` is the file the
// operation writes.
struct ChangeRig
{
    // Writes the fixture named by change.file into file. other becomes an empty store file when
    // the operation exports into it, or a full profile file to import from. changed then points at
    // whichever of the two the operation is expected to write.
    explicit ChangeRig(const Change& change)
        : file(QStringLiteral("file.xml"))
        , other(QStringLiteral("other.xml"))
    {
        if (change.file == Change::MacroFile)
            writeMacroFile(store, file.c());
        else
            writeFullProfileFile(store, file.c());
        if (change.changesOther)
            store.CreateXmlFile(other.c());
        else
            writeFullProfileFile(store, other.c());
        changed = change.changesOther ? &other : &file;
    }
    xmlInterface store;
    StoreFile file;
    StoreFile other;
    // Points at file or other of this same object, so a rig must stay where it was built.
    StoreFile* changed = nullptr;
};

QByteArray nestedDeeply(int levels)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    // Reserves 7 bytes per level, three for "<a>" and four for "</a>", plus 64 for the
    // declaration. For 100000 levels that is 700064 bytes.
    text.reserve(levels * 7 + 64);
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}

} // namespace

// Registering Operation and Change with QMetaType lets QTest data columns hold them and QFETCH
// read them back.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(Change)

class TestXmlInterfaceFileSafety : public QObject
{
    Q_OBJECT
private slots:
    void builtInDeviceList()
    {
        QTemporaryDir dir;
        const QString copy = dir.path() + QStringLiteral("/hidList.xml");
        // Copies the device list bundled as a Qt resource into a temporary folder, because the
        // store is given a file path. Both records must then read back with their exact fields,
        // including the empty productName and likeName.
        QVERIFY(QFile::copy(QStringLiteral(":/images/configDir/hidList.xml"), copy));
        xmlInterface store;
        QList<HidListRecord> list;
        store.SelectHidList(copy.toUtf8().constData(), &list);
        QCOMPARE(list.size(), 2);
        QCOMPARE(QByteArray(list.at(0).hidType), QByteArray("keyboard"));
        QCOMPARE(QByteArray(list.at(0).hidName), QByteArray("Board15RGB"));
        QCOMPARE(list.at(0).keyNum, 108);
        QCOMPARE(QByteArray(list.at(0).productName), QByteArray(""));
        QCOMPARE(QByteArray(list.at(0).likeName), QByteArray("Board31"));
        QCOMPARE(QByteArray(list.at(1).hidType), QByteArray("mouse"));
        QCOMPARE(QByteArray(list.at(1).hidName), QByteArray("gameMouse"));
        QCOMPARE(list.at(1).keyNum, 6);
        QCOMPARE(QByteArray(list.at(1).likeName), QByteArray(""));
        // Reading must not rewrite the copy: its text still opens with the UTF-8 declaration and
        // holds the hidList line.
        const QByteArray text = kbtest::readBytes(copy);
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"));
        QVERIFY(text.contains("<hidList hidTotalNumber=\"1\" name=\"HidList\">"));
    }

    void deviceListFromAMissingFile()
    {
        xmlInterface store;
        StoreFile file(QStringLiteral("hidList.xml"));
        // A missing file must leave the one-entry list as seeded, and reading it must not create
        // the file.
        QList<HidListRecord> list{HidListRecord()};
        store.SelectHidList(file.c(), &list);
        QCOMPARE(list.size(), 1);
        QVERIFY(!file.exists());
    }

    void brokenFileIsLeftAsItWas_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the file is missing
        QTest::addColumn<bool>("exists");
        QTest::addColumn<Operation>("operation");
        StoreFile scratch;
        xmlInterface store;
        // A real store-written profile file serves as the base for the cut-in-half and NUL-byte
        // states.
        writeFullProfileFile(store, scratch.c());
        const QByteArray valid = scratch.bytes();
        // Each state is a file the store cannot or must not load: no file, no bytes, non-XML text,
        // a text cut short, no element, an unclosed root, a NUL, nesting far past any depth limit,
        // or a root TinyXML accepts despite a repeated attribute. The NUL state uses an explicit
        // length of 9 so the zero byte stays inside the name.
        const QList<QPair<const char*, QByteArray>> states{
            {"missing", QByteArray()},
            {"empty", QByteArray("")},
            {"not xml", QByteArray("this is no XML\n")},
            {"cut in half", valid.left(valid.size() / 2)},
            {"declaration only", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n")},
            {"unclosed root", QByteArray("<Parameters><config index=\"1\">")},
            {"NUL byte", QByteArray(valid).replace("name=\"Profile1\"", QByteArray("name=\"P\0\"", 9))},
            {"nested 100000 deep", nestedDeeply(100000)},
            // TinyXML keeps the root alone and reports no error.
            {"repeated root attribute", QByteArray(valid).replace("<Parameters>", "<Parameters a=\"1\" a=\"2\">")},
        };
        // Every operation meets every state: 46 operations times 9 states gives 414 rows, each
        // named operation / state.
        for (const auto& op : allOperations()) {
            for (const auto& state : states) {
                const QByteArray name = op.first.toUtf8() + " / " + state.first;
                QTest::newRow(name.constData())
                    << state.second << (qstrcmp(state.first, "missing") != 0) << op.second;
            }
        }
    }

    void brokenFileIsLeftAsItWas()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(Operation, operation);
        StoreFile broken(QStringLiteral("broken.xml"));
        StoreFile other(QStringLiteral("valid.xml"));
        xmlInterface store;
        // Written once by the store and copied for each row: the rows are many.
        static const QByteArray validProfileFile = [] {
            StoreFile scratch;
            xmlInterface builder;
            writeFullProfileFile(builder, scratch.c());
            return scratch.bytes();
        }();
        QVERIFY(kbtest::writeBytes(other.path(), validProfileFile));
        const QByteArray otherBefore = other.bytes();
        // In the missing state nothing is written, so broken.xml does not exist when the operation
        // runs.
        if (exists)
            QVERIFY(kbtest::writeBytes(broken.path(), content));

        // The operation must give its not-found result and leave its seeded outputs as they were.
        // The checks below then require the broken file's presence and bytes, and the valid file's
        // bytes, to be exactly what they were.
        QVERIFY2(operation(store, broken.c(), other.c()), "outputs or result changed");

        QCOMPARE(broken.exists(), exists);
        if (exists)
            QCOMPARE(broken.bytes(), content);
        QCOMPARE(other.bytes(), otherBefore);
        // The folder must hold only broken.xml, or nothing when the file was missing. No failed
        // save may leave another file there, and nothing may create the missing file.
        QCOMPARE(broken.folderEntries(), exists ? QStringList{"broken.xml"} : QStringList{});
    }

    void aDirectoryInPlaceOfTheFileIsLeftAlone()
    {
        StoreFile valid(QStringLiteral("valid.xml"));
        xmlInterface store;
        writeFullProfileFile(store, valid.c());
        const QByteArray validBefore = valid.bytes();
        // A directory at the store path must count as an unreadable file. Each operation gives its
        // not-found result, the directory is not replaced, and the valid file on the other side
        // keeps its bytes.
        for (const auto& op : allOperations()) {
            // A fresh folder.xml is made inside the loop, so each operation starts from its own
            // directory.
            StoreFile folder(QStringLiteral("folder.xml"));
            QVERIFY(QDir().mkpath(folder.path()));
            QVERIFY2(op.second(store, folder.c(), valid.c()), qPrintable(op.first));
            QVERIFY2(QFileInfo(folder.path()).isDir(), qPrintable(op.first));
            QCOMPARE(valid.bytes(), validBefore);
        }
    }

    void changesReportTheirResult_data()
    {
        // One row per changing operation. The three tests after this one reuse this data function.
        QTest::addColumn<Change>("change");
        for (const auto& op : changingOperations())
            QTest::newRow(op.first.toUtf8().constData()) << op.second;
    }
    void changesReportTheirResult()
    {
        QFETCH(Change, change);
        // With the files the rig prepared, the call must succeed, change the written file and
        // leave it readable by the store.
        ChangeRig rig(change);
        const QByteArray before = rig.changed->bytes();
        QVERIFY(change.run(rig.store, rig.file.c(), rig.other.c()));
        QVERIFY(rig.changed->bytes() != before);
        QVERIFY(rig.store.IsReadableFile(rig.changed->c()));
    }

    void changesThatFindNothingReportFalseAndWriteNothing_data() { changesReportTheirResult_data(); }
    void changesThatFindNothingReportFalseAndWriteNothing()
    {
        QFETCH(Change, change);
        // An operation that needs no existing record would succeed on an empty file, so the
        // not-found case does not apply to it.
        if (change.addsToAnyFile)
            QSKIP("adds to any readable file");
        ChangeRig rig(change);
        // The file holds no record at all.
        QVERIFY(rig.store.CreateXmlFile(change.changesOther ? rig.file.c() : rig.changed->c()));
        if (change.changesOther)
            QVERIFY(rig.store.CreateXmlFile(rig.other.c()));
        const QByteArray before = rig.changed->bytes();
        // The call must return false and write nothing, not even the same content saved again.
        QVERIFY(!change.run(rig.store, rig.file.c(), rig.other.c()));
        QCOMPARE(rig.changed->bytes(), before);
    }

    // The disk is full: not one more byte can be written. The save fails, the
    // file keeps every byte it had and no temporary file stays behind.
    void fullDiskLeavesTheFileAsItWas_data() { changesReportTheirResult_data(); }
    void fullDiskLeavesTheFileAsItWas()
    {
        QFETCH(Change, change);
        ChangeRig rig(change);
        const QByteArray before = rig.changed->bytes();
        // The file the operation does not write is compared too, so a failed export or import must
        // leave its source untouched.
        const QByteArray otherBefore = (rig.changed == &rig.file ? rig.other : rig.file).bytes();
        bool result = true;
        {
            // The limit lasts only for this block. Once it closes, the same change is run again
            // below and must go through.
            kbtest::FileSizeLimit full(16);
            QVERIFY(full.isActive());
            result = change.run(rig.store, rig.file.c(), rig.other.c());
        }
        QVERIFY(!result);
        QCOMPARE(rig.changed->bytes(), before);
        QCOMPARE((rig.changed == &rig.file ? rig.other : rig.file).bytes(), otherBefore);
        // Only the changed file's own name may remain in its folder, so an aborted save leaves no
        // partial or temporary copy.
        QCOMPARE(rig.changed->folderEntries(), QStringList{QFileInfo(rig.changed->path()).fileName()});
        // With room again the same change goes through.
        QVERIFY(change.run(rig.store, rig.file.c(), rig.other.c()));
    }

    void fullDiskNeverCreatesAnEmptyFile()
    {
        StoreFile file(QStringLiteral("velmarMacro.xml"));
        xmlInterface store;
        {
            // With a zero-byte limit, CreateXmlFile must fail without leaving even an empty file.
            // Once the limit is gone, the same call must produce a readable file.
            kbtest::FileSizeLimit full(0);
            QVERIFY(full.isActive());
            QVERIFY(!store.CreateXmlFile(file.c()));
        }
        QVERIFY(!file.exists());
        QCOMPARE(file.folderEntries(), QStringList{});
        QVERIFY(store.CreateXmlFile(file.c()));
        QVERIFY(store.IsReadableFile(file.c()));
    }

    // A real full file system, where the test may mount one (a small tmpfs in
    // a mount namespace of its own); the injected failures above carry the
    // test everywhere else.
    void fullTmpfsLeavesTheFileAsItWas()
    {
        QTemporaryDir mountPoint;
        QProcess probe;
        // probe_fullDisk is a separate helper program, given the mount point as its only argument.
        probe.start(kbtest::programPath(QStringLiteral("probe_fullDisk")), {mountPoint.path()});
        // Waiting 60000 ms stays within the timeout=120 option at the top of this file.
        QVERIFY(probe.waitForFinished(60000));
        const QByteArray out = probe.readAllStandardOutput() + probe.readAllStandardError();
        if (probe.exitCode() == 77)
            QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here: ") + QString::fromUtf8(out.trimmed())));
        // Exit code 77 skips the test. Any other outcome than a normal exit with 0 fails it, with
        // the helper's stdout and stderr as the message.
        QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, out.constData());
    }

    void whatWouldNotLoadAgainIsNotSaved()
    {
        StoreFile file;
        xmlInterface store;
        writeFullProfileFile(store, file.c());
        const QByteArray before = file.bytes();
        // The store's files are written as UTF-8 only: text that is not
        // UTF-8 is refused, never written out.
        QVERIFY(!store.ModifyProfileNode(file.c(), "1", "M\xfcller", "", ""));
        QVERIFY(!store.AddMacroNode(file.c(), "2", "\xF2\"\xF2\x37"));
        // Neither refused call may have written anything, and profile 1 keeps its old name.
        QCOMPARE(file.bytes(), before);
        ProfileRecord record;
        store.SelectProfileNode(file.c(), "1", &record);
        QCOMPARE(QByteArray(record.name), QByteArray("Profile1"));
        // What TinyXML escapes itself reads back as it was given.
        QVERIFY(store.ModifyProfileNode(file.c(), "1", "a&#x<\"'>", "", ""));
        store.SelectProfileNode(file.c(), "1", &record);
        QCOMPARE(QByteArray(record.name), QByteArray("a&#x<\"'>"));
    }

    void aCharacterReferenceThatGivesNoUtf8IsNeverWrittenOut()
    {
        StoreFile file;
        xmlInterface store;
        writeFullProfileFile(store, file.c());
        // Valid text whose reference reads as a lone surrogate.
        QVERIFY(kbtest::writeBytes(file.path(), file.bytes().replace("name=\"Profile1\"", "name=\"&#xD800;\"")));
        const QByteArray before = file.bytes();
        // The file still loads, but saving it is refused: AddKeyItem returns false and the bytes
        // stay the same.
        QVERIFY(store.IsReadableFile(file.c()));
        QVERIFY(!store.AddKeyItem(file.c(), "1", "9", "F", "0", "1", "1", "4"));
        QCOMPARE(file.bytes(), before);
    }

    // Older files hold names and key labels as single Latin-1 bytes: every
    // byte outside well-formed UTF-8 reads as its Latin-1 character, and a
    // changed file is saved back as UTF-8.
    void bytesOutsideUtf8ReadAsLatin1_data()
    {
        // Each row pairs the raw bytes placed in the file with the text they must read as.
        // Overlong, surrogate and cut-short sequences read byte by byte as Latin-1 characters, as
        // does the stray byte after the valid é in the third row.
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin-1 only") << QByteArray("Caf\xe9") << QStringLiteral("Café");
        QTest::newRow("pound sign") << QByteArray("\xa3") << QStringLiteral("£");
        QTest::newRow("UTF-8 and stray bytes") << QByteArray("\xc3\xa9t\xe9 \xe6\xbc\xa2")
                                               << QStringLiteral("été 漢");
        QTest::newRow("UTF-8 cut at the end") << QByteArray("ab\xe6\xbc") << QStringLiteral("abæ¼");
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QStringLiteral("À¯");
        // QString::fromLatin1 of the same three bytes gives the expected text, one character per
        // byte.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80")
                                   << QString::fromLatin1("\xed\xa0\x80");
        QTest::newRow("sequence over a quote") << QByteArray("\xf2\"\xf2\x37") << QStringLiteral("ò\"ò7");
    }
    void bytesOutsideUtf8ReadAsLatin1()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, text);
        StoreFile file(QStringLiteral("velmarMacro.xml"));
        // Attribute values use single quotes, so a raw '"' byte, as in the last row, stays inside
        // the value instead of ending it. Macro 2 is there so that renaming it forces a save
        // without touching macro 1.
        const QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Parameters>\n"
                                   "    <macro index='1' name='" + raw + "'>\n"
                                   "        <item mark='00000000000000a1' delay='10' type='key' keyCode='4' codeName='"
            + raw + "' operateExplain='down' />\n    </macro>\n    <macro index='2' name='Two' />\n</Parameters>\n";
        QVERIFY(kbtest::writeBytes(file.path(), content));
        xmlInterface store;
        QVERIFY(store.IsReadableFile(file.c()));
        QList<IndexNamePair> pairs;
        store.SelectAllNodes(file.c(), &pairs);
        QCOMPARE(pairs.size(), 2);
        QCOMPARE(pairs.first().name, text);
        QList<MacroEventRecord> events;
        store.SelectAll(file.c(), "1", &events);
        QCOMPARE(events.size(), 1);
        QCOMPARE(FixedText::toString(events.first().codeName), text);

        // Renaming macro 2 makes the store save the whole file, including macro 1's stray bytes.
        QVERIFY(store.ModifyNodeName(file.c(), "2", "Zwei"));
        const QByteArray saved = file.bytes();
        // Decoding as UTF-8 and encoding again returns the same bytes only when no invalid
        // sequence had to be replaced.
        QCOMPARE(QString::fromUtf8(saved).toUtf8(), saved); // nothing but UTF-8
        // The saved attributes carry '"' as &quot;, so the expected bytes escape it the same way
        // before counting.
        const QByteArray escaped = text.toUtf8().replace('"', "&quot;");
        QCOMPARE(saved.count(escaped), 2); // the name and the key label
        store.SelectAllNodes(file.c(), &pairs);
        QCOMPARE(pairs.first().name, text);
        QCOMPARE(pairs.last().name, QStringLiteral("Zwei"));
    }

    void importOfALatin1FileTakesItsProfile()
    {
        StoreFile profiles(QStringLiteral("velmarProFile.xml"));
        StoreFile imported(QStringLiteral("import.xml"));
        xmlInterface store;
        writeFullProfileFile(store, profiles.c());
        writeFullProfileFile(store, imported.c());
        // The imported copy's profile name is replaced on disk by a Latin-1 byte. The select must
        // still find the one profile, and the import must add it to the profiles file as its
        // second entry, written there in UTF-8.
        QVERIFY(kbtest::writeBytes(imported.path(),
                                   imported.bytes().replace("name=\"Profile1\"", "name=\"Caf\xE9\"")));
        QList<IndexNamePair> pairs;
        store.SelectAllProfileNodes(imported.c(), &pairs);
        QCOMPARE(pairs.size(), 1);
        QVERIFY(store.ImportNode(profiles.c(), imported.c(), "1"));
        store.SelectAllProfileNodes(profiles.c(), &pairs);
        QCOMPARE(pairs.size(), 2);
        QCOMPARE(pairs.last().name, QStringLiteral("Café"));
        QVERIFY(profiles.bytes().contains("name=\"Caf\xC3\xA9\""));
        QVERIFY(store.IsReadableFile(profiles.c()));
    }

    void savesLeaveNoTemporaryFilesBehind()
    {
        StoreFile file;
        xmlInterface store;
        writeFullProfileFile(store, file.c());
        // Twenty renames means twenty full saves.
        for (int i = 0; i < 20; ++i)
            store.ModifyProfileNode(file.c(), "1", QByteArray::number(i).constData(), "", "");
        // store.xml is the name an unnamed StoreFile uses here, so any temporary or renamed copy
        // left by a save would show up as an extra entry.
        QCOMPARE(file.folderEntries(), QStringList{"store.xml"});
    }

    void readersNeverSeeAHalfWrittenFile()
    {
        StoreFile file;
        xmlInterface store;
        writeFullProfileFile(store, file.c());
        QList<MacroEventRecord> events;
        for (int i = 0; i < 20; ++i)
            events += keyPress(QByteArray::number(0xa000000000000000ull + i, 16).constData(), "4", "A");
        store.AddBindMacro(file.c(), "1", "5", "Macro5", events);

        // Three actors share one file. A writer thread with its own store renames profile 1 a
        // thousand times, a raw reader parses the bytes with TinyXML, and this thread reads macro
        // 5 through the store.
        std::atomic<bool> done{false};
        // The writer uses its own xmlInterface, so keeping readers and the writer apart cannot
        // depend on sharing one store object.
        std::thread writer([&] {
            xmlInterface own;
            for (int i = 0; i < 1000; ++i) {
                // Names of changing length, so every save changes the file's size.
                const QByteArray name(1 + i % 300, 'n');
                own.ModifyProfileNode(file.c(), "1", name.constData(), "", "");
            }
            done = true;
        });

        // Outside the store's lock: the file on disk is always whole.
        std::atomic<int> rawReads{0};
        std::atomic<int> rawFailures{0};
        std::thread rawReader([&] {
            // The loop runs at least once even if the writer has already finished, so the final
            // rawReads > 0 check cannot fail through timing alone. The store-reading loop below
            // works the same way.
            while (!done || rawReads == 0) {
                TiXmlDocument doc;
                doc.Parse(kbtest::readBytes(file.path()).constData(), nullptr, TIXML_ENCODING_UTF8);
                // A read counts as a failure when the bytes do not parse or have no root, which is
                // what a partly written file would give.
                rawFailures += doc.Error() || doc.RootElement() == nullptr;
                ++rawReads;
                std::this_thread::yield();
            }
        });

        int reads = 0;
        int storeFailures = 0;
        while (!done || reads == 0) {
            QList<MacroEventRecord> read;
            store.SelectBindMacroItems(file.c(), "1", "5", &read);
            // A read that returns any other number of events than were bound counts as a failure.
            storeFailures += read.size() != events.size();
            ++reads;
            std::this_thread::yield(); // let the writer take the lock between reads
        }
        rawReader.join();
        writer.join();
        QCOMPARE(storeFailures, 0);
        QCOMPARE(rawFailures.load(), 0);
        QVERIFY(reads > 0);
        QVERIFY(rawReads > 0);
        ProfileRecord r;
        store.SelectProfileNode(file.c(), "1", &r);
        // The last rename uses i = 999, giving a name of 1 + 999 % 300 = 100 'n' characters.
        QCOMPARE(QByteArray(r.name), QByteArray(1 + 999 % 300, 'n'));
    }

    void changesFromTwoThreadsAreNotLost()
    {
        StoreFile file;
        xmlInterface store;
        writeFullProfileFile(store, file.c());
        // Each thread uses its own store object and adds 200 keys to profile 1: codes 1000 to 1199
        // and 2000 to 2199, so no code repeats. Two saves that interleaved their read and write
        // would drop keys.
        auto addKeys = [&file](int first) {
            xmlInterface own;
            for (int code = first; code < first + 200; ++code)
                own.AddKeyItem(file.c(), "1", QByteArray::number(code).constData(), "", "0", "1",
                               "1", "4");
        };
        std::thread a(addKeys, 1000);
        std::thread b(addKeys, 2000);
        a.join();
        b.join();
        QStringList codes;
        store.SelectAllKeyCodes(file.c(), "1", &codes);
        // The 1 is the key item that writeFullProfileFile added before the threads started.
        QCOMPARE(codes.size(), 1 + 400);
    }

    void colorInfoDataCrossesThreads()
    {
        QVERIFY(QMetaType::type("colorInfoData") != QMetaType::UnknownType);
        // Looking the type up by name must give the same id as qMetaTypeId, which queued signals
        // carrying colorInfoData between threads rely on.
        QCOMPARE(QMetaType::type("colorInfoData"), qMetaTypeId<colorInfoData>());
    }
};

KB_TEST_MAIN(TestXmlInterfaceFileSafety)
#include "tst_xmlInterfaceFileSafety.moc"
