/*
 * Checks that xmlInterface keeps macros in an XML file under a Parameters root, with each macro as
 * an element holding one item element per key event. Each test builds a file only through the
 * store's own calls, mostly via writeTwoPresses. It then compares either the exact bytes on disk
 * or what SelectAll and SelectAllNodes return. Every call takes the file path from a StoreFile,
 * and macros are picked by a key, either an index or a name. Events are picked by the mark shared
 * by both events of a press. Write calls report with a bool whether they changed anything, and a
 * file that fails to parse is left as it was.
 */
#include "core/xmlInterface.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"

#include <tinyxml.h>

using kbtest::eventNames;
using kbtest::keyPress;
using kbtest::macroEvent;
using kbtest::StoreFile;

namespace {
// Marks for the two presses in writeTwoPresses. The item-level calls (MoveItem, UpDateItem and
// DeleteItem) pick a press by its whole mark, so the two marks must differ.
const char* const kMarkA = "00000000000000a1";
const char* const kMarkB = "00000000000000b2";

// A macro file with macro 1 holding the presses A and B: A down, A up, B down, B up.
void writeTwoPresses(xmlInterface& store, const StoreFile& file)
{
    // CreateXmlFile has to come first, because it leaves only an empty Parameters root and drops
    // whatever the file held before.
    store.CreateXmlFile(file.c());
    store.AddMacroNode(file.c(), "1", "Macro1");
    // The key codes "4" and "5" are plain data here; later tests check that a key code is never
    // taken for a mark.
    store.AddMacroItems(file.c(), "1", keyPress(kMarkA, "4", "A") + keyPress(kMarkB, "5", "B"));
}

// Reads every event of the macro picked by key and turns the events into the names the tests
// compare. As aNameStillFindsItsRecord shows, key may also be a macro name.
QStringList eventsOf(xmlInterface& store, const StoreFile& file, const char* key = "1")
{
    QList<MacroEventRecord> events;
    store.SelectAll(file.c(), key, &events);
    return eventNames(events);
}

// Keeps the order of the pairs, so comparing the result checks the sort that SelectAllNodes
// applies.
QStringList indexesOf(const QList<IndexNamePair>& pairs)
{
    QStringList out;
    for (const IndexNamePair& p : pairs)
        out << p.index;
    return out;
}
} // namespace

// Each slot makes its own StoreFile and xmlInterface, so no test depends on a file left by
// another.
class TestXmlInterfaceMacroFile : public QObject
{
    Q_OBJECT
private slots:
    // A root with no children is written self-closing, right after the UTF-8 declaration.
    void newFileIsDeclarationAndEmptyRoot()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        QCOMPARE(file.bytes(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                          "<Parameters />\n"));
    }

    // The item attributes appear in the order mark, delay, type, keyCode, codeName,
    // operateExplain, and nesting is indented by four spaces per level.
    void macroAndEventsAreWrittenInOrder()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        store.AddMacroNode(file.c(), "1", "Macro1");
        store.AddMacroItems(file.c(), "1", {macroEvent(kMarkA, "0", "key", "4", "A", "down"),
                                            macroEvent(kMarkA, "35", "key", "4", "A", "up")});
        QCOMPARE(file.bytes(),
                 QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                            "<Parameters>\n"
                            "    <macro index=\"1\" name=\"Macro1\">\n"
                            "        <item mark=\"00000000000000a1\" delay=\"0\" type=\"key\" "
                            "keyCode=\"4\" codeName=\"A\" operateExplain=\"down\" />\n"
                            "        <item mark=\"00000000000000a1\" delay=\"35\" type=\"key\" "
                            "keyCode=\"4\" codeName=\"A\" operateExplain=\"up\" />\n"
                            "    </macro>\n"
                            "</Parameters>\n"));
    }

    void createReplacesAnExistingFile()
    {
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        // Calling CreateXmlFile again on a file that holds a macro empties it, so no macro nodes
        // are listed.
        store.CreateXmlFile(file.c());
        QList<IndexNamePair> pairs;
        store.SelectAllNodes(file.c(), &pairs);
        QVERIFY(pairs.isEmpty());
    }

    void namesAreUtf8OnDiskAndBack()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        // The name mixes a non-ASCII character with XML's special characters. This checks both raw
        // UTF-8 on disk and entity escaping, and the value read back must equal the original
        // QString.
        const QString name = QStringLiteral("宏 <&\"'> ä");
        store.AddMacroNode(file.c(), "1", name.toUtf8().constData());
        QVERIFY(file.bytes().contains("宏"));
        QVERIFY(file.bytes().contains("&lt;&amp;&quot;"));
        QList<IndexNamePair> pairs;
        store.SelectAllNodes(file.c(), &pairs);
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs.first().name, name);
    }

    void listsAreOrderedByNumericIndex()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        // "x" has no numeric value, "2" is added twice to test a duplicate index, and "02" has the
        // same number as "2".
        for (const char* index : {"1", "10", "2", "2", "02", "x"})
            store.AddMacroNode(file.c(), index, (QByteArray("n") + index).constData());
        // The list starts with a stale entry, and the expected result shows that SelectAllNodes
        // replaces the list's contents rather than appending to them.
        QList<IndexNamePair> pairs{{QStringLiteral("old"), QStringLiteral("old")}};
        store.SelectAllNodes(file.c(), &pairs);
        // "x" reads as 0; the second "2" is left out; "02" and "2" keep text order.
        QCOMPARE(indexesOf(pairs), QStringList({"x", "1", "02", "2", "10"}));
        // After sorting, position 3 holds index "2" and still has the name given when it was
        // added.
        QCOMPARE(pairs.at(3).name, QStringLiteral("n2"));
    }

    void indexKeyWinsOverAnEarlierNameEqualToIt()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        // Macro 1 is named "2", so the key "2" matches one macro by name and another by index.
        store.AddMacroNode(file.c(), "1", "2");
        store.AddMacroNode(file.c(), "2", "Second");
        store.AddMacroItems(file.c(), "2", keyPress(kMarkA, "4", "A"));
        // Key "1" gives no events because macro 1 has no items. Key "2" reaches the index match,
        // not the earlier name match.
        QCOMPARE(eventsOf(store, file, "1"), QStringList());
        QCOMPARE(eventsOf(store, file, "2"), QStringList({"A down", "A up"}));

        xmlInterface::NodeHandle node = store.FindNode(file.c(), "2");
        QVERIFY(node);
        QCOMPARE(QByteArray(node->Attribute("name")), QByteArray("Second"));

        // Both the rename and the delete act on index 2, which leaves macro 1, still named "2", as
        // the only pair.
        store.ModifyNodeName(file.c(), "2", "Renamed");
        store.DeleteNode(file.c(), "2");
        QList<IndexNamePair> pairs;
        store.SelectAllNodes(file.c(), &pairs);
        QCOMPARE(pairs.size(), 1);
        QCOMPARE(pairs.first().index, QStringLiteral("1"));
        QCOMPARE(pairs.first().name, QStringLiteral("2"));
    }

    void aNameStillFindsItsRecord()
    {
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        // No macro has the index "Macro1", so the lookup, the read and the delete fall back to the
        // name and reach macro 1.
        QVERIFY(store.FindNode(file.c(), "Macro1"));
        QCOMPARE(eventsOf(store, file, "Macro1").size(), 4);
        store.DeleteNode(file.c(), "Macro1");
        QVERIFY(!store.FindNode(file.c(), "1"));
    }

    void anEmptyKeyFindsNothing()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        // The macro's name is empty, yet an empty key must not match it, so deleting with ""
        // leaves the macro in place.
        store.AddMacroNode(file.c(), "1", "");
        QVERIFY(!store.FindNode(file.c(), ""));
        store.DeleteNode(file.c(), "");
        QVERIFY(store.FindNode(file.c(), "1"));
    }

    void foundNodeOutlivesTheFile()
    {
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        // The handle is taken before the file is removed. Reading items through it afterwards
        // shows that its data does not depend on the file staying on disk.
        xmlInterface::NodeHandle node = store.FindNode(file.c(), "1");
        QVERIFY(QFile::remove(file.path()));
        QCOMPARE(QByteArray(node->FirstChildElement("item")->Attribute("codeName")),
                 QByteArray("A"));
    }

    // Direction 1 moves an event one place up and 0 moves it down; second picks the press's down
    // event (0) or its up event (1). For example, B,1,0 lifts "B down" above "A up", and A,0,1
    // lowers "A up" below "B down", so both give the same order.
    void moveItem_data()
    {
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("second");
        QTest::addColumn<QStringList>("expected");
        const QStringList unchanged{"A down", "A up", "B down", "B up"};
        QTest::newRow("down event of B up") << QByteArray(kMarkB) << 1 << 0
                                            << QStringList{"A down", "B down", "A up", "B up"};
        QTest::newRow("up event of A down") << QByteArray(kMarkA) << 0 << 1
                                            << QStringList{"A down", "B down", "A up", "B up"};
        QTest::newRow("first item down") << QByteArray(kMarkA) << 0 << 0
                                         << QStringList{"A up", "A down", "B down", "B up"};
        // The first event has nothing above it and the last event nothing below it, so these moves
        // leave the order as it was.
        QTest::newRow("first item up") << QByteArray(kMarkA) << 1 << 0 << unchanged;
        QTest::newRow("last item down") << QByteArray(kMarkB) << 0 << 1 << unchanged;
        // A mark that matches no item, a key code and an empty mark all move nothing.
        QTest::newRow("unknown mark") << QByteArray("00000000000000ff") << 1 << 0 << unchanged;
        QTest::newRow("key code is no mark") << QByteArray("5") << 1 << 0 << unchanged;
        QTest::newRow("empty mark") << QByteArray() << 1 << 0 << unchanged;
    }

    void moveItem()
    {
        QFETCH(QByteArray, mark);
        QFETCH(int, direction);
        QFETCH(int, second);
        QFETCH(QStringList, expected);
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        store.MoveItem(file.c(), "1", mark.constData(), direction, second);
        QCOMPARE(eventsOf(store, file), expected);
    }

    void updateRewritesTheChosenEventOfAPress()
    {
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        // Index 0 rewrites the press's down event and index 1 its up event. The passed mark
        // "ignored" is not stored, as the mark check on the up event shows.
        store.UpDateItem(file.c(), "1", kMarkB, 0,
                         macroEvent("ignored", "111", "mouse", "513", "Left Click Down", "x"));
        store.UpDateItem(file.c(), "1", kMarkB, 1,
                         macroEvent("ignored", "222", "mouse", "514", "Left Click Up", "x"));
        QList<MacroEventRecord> events;
        store.SelectAll(file.c(), "1", &events);
        QCOMPARE(eventNames(events),
                 QStringList({"A down", "A up", "Left Click Down down", "Left Click Up up"}));
        const MacroEventRecord& up = events.at(3);
        QCOMPARE(QByteArray(up.mark), QByteArray(kMarkB));
        QCOMPARE(QByteArray(up.delay), QByteArray("222"));
        QCOMPARE(QByteArray(up.type), QByteArray("mouse"));
        QCOMPARE(QByteArray(up.keyCode), QByteArray("514"));
        // A's down event still has its original delay, which shows that only B's events were
        // rewritten.
        QCOMPARE(QByteArray(events.at(0).delay), QByteArray("10"));
    }

    void updateOfAMissingUpEventChangesNothing()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        store.AddMacroNode(file.c(), "1", "Macro1");
        // This stores only A's down event, so asking for index 1 finds no up event. Equal bytes
        // show the file was not rewritten at all.
        store.AddMacroItems(file.c(), "1", {keyPress(kMarkA, "4", "A").first()});
        const QByteArray before = file.bytes();
        store.UpDateItem(file.c(), "1", kMarkA, 1, macroEvent("", "9", "key", "7", "D", ""));
        QCOMPARE(file.bytes(), before);
    }

    void updateMatchesTheWholeMarkOnly()
    {
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        const QByteArray before = file.bytes();
        // "4" is A's key code and "down" an explanation: neither is a mark.
        for (const char* condition : {"4", "down", "", "00000000000000a"})
            store.UpDateItem(file.c(), "1", condition, 0, macroEvent("", "9", "key", "7", "D", ""));
        QCOMPARE(file.bytes(), before);
    }

    void deleteRemovesBothEventsOfAPressOnly()
    {
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        // C's mark is kMarkA with "0" appended, so it starts with kMarkA. Deleting by kMarkA must
        // still leave C's events.
        store.AddMacroItems(file.c(), "1", keyPress("00000000000000a10", "6", "C"));
        // A mark that another press's mark contains, an empty mark and a
        // partial mark remove nothing.
        for (const char* condition : {"", "a1", "00000000000000"})
            store.DeleteItem(file.c(), "1", condition);
        // Six is three presses of two events each, so every event is still there.
        QCOMPARE(eventsOf(store, file).size(), 6);
        store.DeleteItem(file.c(), "1", kMarkA);
        QCOMPARE(eventsOf(store, file), QStringList({"B down", "B up", "C down", "C up"}));
    }

    void insertPlacesAPressAtAPosition()
    {
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        // The position counts events, not presses. Position 2 falls after A's two events, 99 lies
        // past the end and appends, and 0 puts the press in front.
        store.InsertToSpecifyPositionItem(file.c(), "1", 2, keyPress("00000000000000c3", "6", "C"));
        QCOMPARE(eventsOf(store, file),
                 QStringList({"A down", "A up", "C down", "C up", "B down", "B up"}));
        store.InsertToSpecifyPositionItem(file.c(), "1", 99, keyPress("00000000000000d4", "7", "D"));
        QCOMPARE(eventsOf(store, file).mid(6), QStringList({"D down", "D up"}));
        store.InsertToSpecifyPositionItem(file.c(), "1", 0, keyPress("00000000000000e5", "8", "E"));
        QCOMPARE(eventsOf(store, file).mid(0, 3), QStringList({"E down", "E up", "A down"}));
    }

    void changesReportWhetherTheyWereMade()
    {
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        const MacroEventRecord event = macroEvent("", "9", "key", "7", "D", "");
        // Each call returns true only when it changed the file. Index "7" names no macro, and the
        // mark "00000000000000ff" matches no item.
        QVERIFY(store.ModifyNodeName(file.c(), "1", "Renamed"));
        QVERIFY(!store.ModifyNodeName(file.c(), "7", "Other"));
        QVERIFY(store.UpDateItem(file.c(), "1", kMarkA, 0, event));
        QVERIFY(!store.UpDateItem(file.c(), "1", "00000000000000ff", 0, event));
        QVERIFY(store.InsertToSpecifyPositionItem(file.c(), "1", 0, keyPress(kMarkB, "5", "B")));
        QVERIFY(!store.InsertToSpecifyPositionItem(file.c(), "7", 0, keyPress(kMarkB, "5", "B")));
        QVERIFY(!store.AddMacroItems(file.c(), "7", keyPress(kMarkB, "5", "B")));
        QVERIFY(store.AddMacroNode(file.c(), "2", "Macro2"));

        // A file that does not parse takes nothing and says so.
        StoreFile broken(QStringLiteral("broken.xml"));
        // This writes a truncated element that cannot parse.
        QVERIFY(kbtest::writeBytes(broken.path(), "<Parameters><macro index=\"1\""));
        const QByteArray before = broken.bytes();
        QVERIFY(!store.AddMacroNode(broken.c(), "2", "Macro2"));
        QVERIFY(!store.AddMacroItems(broken.c(), "1", keyPress(kMarkB, "5", "B")));
        QVERIFY(!store.ClearMacroItems(broken.c(), "1"));
        QVERIFY(!store.ModifyNodeName(broken.c(), "1", "x"));
        // None of the failed calls wrote to the broken file.
        QCOMPARE(broken.bytes(), before);
    }

    void clearKeepsTheMacroInItsPlace()
    {
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        store.AddMacroNode(file.c(), "2", "Other");
        store.ModifyNodeName(file.c(), "1", "Named");
        // Clearing removes only the items. The macro keeps its index, its new name and its place
        // before macro 2.
        QVERIFY(store.ClearMacroItems(file.c(), "1"));
        QVERIFY(eventsOf(store, file).isEmpty());
        QList<IndexNamePair> pairs;
        store.SelectAllNodes(file.c(), &pairs);
        QCOMPARE(indexesOf(pairs), QStringList({"1", "2"}));
        QCOMPARE(pairs.first().name, QStringLiteral("Named"));
        // Clearing a macro index that does not exist reports false.
        QVERIFY(!store.ClearMacroItems(file.c(), "7"));
    }

    void rewritingAMacroKeepsItsIndexNameAndOrder()
    {
        // The editor inserts by writing the macro anew: remove, add, append all events.
        StoreFile file;
        xmlInterface store;
        writeTwoPresses(store, file);
        store.AddMacroNode(file.c(), "2", "Other");
        QList<MacroEventRecord> events;
        store.SelectAll(file.c(), "1", &events);
        // Splices C's press between A's events and B's events, so the list is rebuilt in full
        // before being written anew.
        events = events.mid(0, 2) + keyPress("00000000000000c3", "6", "C") + events.mid(2);
        store.DeleteNode(file.c(), "1");
        // Wherever the re-added node lands in the file, the numeric sort of SelectAllNodes still
        // lists 1 before 2.
        store.AddMacroNode(file.c(), "1", "Macro1");
        store.AddMacroItems(file.c(), "1", events);
        QCOMPARE(eventsOf(store, file),
                 QStringList({"A down", "A up", "C down", "C up", "B down", "B up"}));
        QList<IndexNamePair> pairs;
        store.SelectAllNodes(file.c(), &pairs);
        QCOMPARE(indexesOf(pairs), QStringList({"1", "2"}));
        QCOMPARE(pairs.first().name, QStringLiteral("Macro1"));
    }

    void longValuesAreCutAtACharacterBoundary()
    {
        StoreFile file;
        xmlInterface store;
        store.CreateXmlFile(file.c());
        store.AddMacroNode(file.c(), "1", "Macro1");
        // The name is 100 copies of é, and each takes two bytes in UTF-8.
        const QByteArray longName = QString(100, QChar(0x00e9)).toUtf8(); // 200 bytes
        const QByteArray longDelay(40, '7');
        // Written by hand, as an edited or foreign file could hold it.
        QByteArray text = file.bytes();
        // Turns the self-closing macro into one holding a single item whose codeName and delay
        // exceed the lengths the store keeps.
        text.replace("name=\"Macro1\" />",
                     "name=\"Macro1\"><item mark=\"m\" delay=\"" + longDelay
                         + "\" type=\"key\" keyCode=\"4\" codeName=\"" + longName
                         + "\" operateExplain=\"down\" /></macro>");
        QVERIFY(kbtest::writeBytes(file.path(), text));
        QList<MacroEventRecord> events;
        store.SelectAll(file.c(), "1", &events);
        QCOMPARE(events.size(), 1);
        const QByteArray codeName(events.first().codeName);
        // Cutting at 63 bytes would split the 32nd é, so the cut stops at 62 bytes. That is 31
        // whole characters, all a prefix of the original.
        QCOMPARE(codeName.size(), 62); // 31 two-byte characters fit in 63 bytes
        QVERIFY(longName.startsWith(codeName));
        // The 40-digit delay comes back as its first 15 digits.
        QCOMPARE(QByteArray(events.first().delay), longDelay.left(15));
        // A short value such as "down" is kept whole.
        QCOMPARE(QByteArray(events.first().operateExplain), QByteArray("down"));
    }
};

KB_TEST_MAIN(TestXmlInterfaceMacroFile)
#include "tst_xmlInterfaceMacroFile.moc"
