// test-options: timeout=60
#include "support/DeviceLogicFixture.h"
#include "support/FileSizeLimit.h"
#include "support/KeyTypist.h"
#include "support/TestMain.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <initializer_list>

using kbtest::DeviceLogicFixture;

namespace {
// Counts the literal text "<config " in the file's raw bytes. The trailing space stops it from
// counting longer tag names that only start with "config". Two exports of profile 1 into one file
// give 2.
int configNodes(const QString& file)
{
    return kbtest::readBytes(file).count("<config ");
}

// Collects every file under a folder and its subfolders, hidden files included, as full paths. The
// list is sorted, so two snapshots compare equal whatever order the iterator walks in. Folders are
// not listed.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Adds a key item for one profile and key code to the fixture's profile file, always with the
// value "225". Later checks read "225" back from the executor to tell a loaded custom key from the
// default record.
void addKey(DeviceLogicFixture& f, int profile, int keyCode)
{
    // Numbers are turned into byte arrays first because the store takes C strings. The temporaries
    // live until the end of the full expression, so the pointers stay valid for the call.
    f.store.AddKeyItem(f.path().constData(), QByteArray::number(profile).constData(),
                       QByteArray::number(keyCode).constData(), "K", "0", "-1", "-1", "225");
}

// Adds the same item as addKey, but with the caller's usage as the last value. This lets one key
// give a different usage in each profile.
void remap(DeviceLogicFixture& f, int profile, int keyCode, int usage)
{
    f.store.AddKeyItem(f.path().constData(), QByteArray::number(profile).constData(),
                       QByteArray::number(keyCode).constData(), "K", "0", "-1", "-1",
                       QByteArray::number(usage).constData());
}

// Builds an 8-byte key state with the given usages placed from byte 2 on. Bytes 0 and 1 and all
// unused slots stay zero. For example, keyState({0x04}) gives 00 00 04 00 00 00 00 00, and
// keyState({}) is the all-released state.
QByteArray keyState(std::initializer_list<unsigned char> usages)
{
    QByteArray state(8, '\0');
    int slot = 2;
    for (unsigned char usage : usages)
        state[slot++] = char(usage);
    return state;
}

} // namespace

// Each test builds a fresh DeviceLogicFixture. It checks ProfileOperations through the store, the
// settings files, the view's recorded calls and the writes the keyboard double received, each
// tagged by its command byte.
class tst_ProfileOperations : public QObject
{
    Q_OBJECT

private slots:
    // The fixture starts with profile 1 alone. Adding takes the highest index plus one and names
    // the profile "Profile" followed by that index.
    void addingNumbersAfterTheHighestProfile()
    {
        DeviceLogicFixture f;
        QVERIFY(f.loaded);
        int index = 0;
        QCOMPARE(f.profiles.addProfile(&index), ProfileOperations::AddResult::Added);
        QCOMPARE(index, 2);
        f.store.AddProfileNode(f.path().constData(), "5", "Five", "", "");
        // With profiles 1, 2 and 5 present, the next index is 5 + 1 = 6. The free index 3 is not
        // reused.
        QCOMPARE(f.profiles.addProfile(&index), ProfileOperations::AddResult::Added);
        QCOMPARE(index, 6);
        QCOMPARE(f.profileList(), (QStringList{"1 Profile1", "2 Profile2", "5 Five", "6 Profile6"}));
        // The new profile's lights, settings file and custom lights.
        QCOMPARE(f.iniValue(f.lightIni(6), QStringLiteral("Profile/lastKeyboardLightType")), 2);
        // The new profile's settings file starts with both light types at 2 and the lights
        // switched on.
        QCOMPARE(f.iniValue(f.lightIni(6), QStringLiteral("Profile/lastSideLightType")), 2);
        QCOMPARE(f.iniValue(f.lightIni(6), QStringLiteral("Profile/lightOpenOrClose")), 1);
        // Each of the three light lists gets an item of type 2 for the new profile.
        for (int list = 0; list < 3; ++list)
            QVERIFY(f.store.IsHaveLightItem(f.path().constData(), "6", list, 2));
        QList<CustomLedRecord> sets;
        f.store.SelectAllCustomLedNodes(f.path().constData(), "6", &sets);
        // The new profile gets five custom light sets.
        QCOMPARE(sets.size(), 5);
        // Adding does not change the current profile.
        QCOMPARE(f.iniValue(f.deviceFolder() + "/ProfileConfig.ini", "Profile/lastProfileIndex"), 1);
    }

    // The profile is appended, but not all of its defaults could be
    // written: that is no successful add, and the profile is there.
    void addingReportsEveryStepThatFailed_data()
    {
        // Each row makes exactly one step of the add fail, so each failure alone must turn the
        // result into Incomplete.
        QTest::addColumn<bool>("lightSettingsBlocked");
        QTest::addColumn<bool>("profileFileFullAfterTheNode");
        QTest::newRow("light settings file cannot be written") << true << false;
        QTest::newRow("profile file takes the node but nothing more") << false << true;
    }
    void addingReportsEveryStepThatFailed()
    {
        QFETCH(bool, lightSettingsBlocked);
        QFETCH(bool, profileFileFullAfterTheNode);
        DeviceLogicFixture f;
        QVERIFY(f.loaded);
        // The light settings file of the profile about to be added is profile 2's.
        if (lightSettingsBlocked)
            QVERIFY(QDir().mkpath(f.lightIni(2))); // a folder where the file belongs
        std::unique_ptr<kbtest::FileSizeLimit> fullDisk;
        // A copy of the profile file gets the very node the add will write. Its size then becomes
        // the file size limit, so the real add can write that node and nothing that grows the file
        // further.
        if (profileFileFullAfterTheNode) {
            // The size the file has with the new node alone.
            QTemporaryDir scratch;
            const QString copy = scratch.filePath(QStringLiteral("velmarProFile.xml"));
            QVERIFY(QFile::copy(f.files.profileFilePath(), copy));
            QVERIFY(f.store.AddProfileNode(copy.toUtf8().constData(), "2", "Profile2", "", ""));
            fullDisk = std::make_unique<kbtest::FileSizeLimit>(rlim_t(QFileInfo(copy).size()));
            // Without an active limit this row would test nothing, so it stops here.
            QVERIFY(fullDisk->isActive());
        }
        int index = 0;
        const ProfileOperations::AddResult result = f.profiles.addProfile(&index);
        // The limit is lifted right after the add, so the checks that follow are not held to it.
        fullDisk.reset();
        QCOMPARE(result, ProfileOperations::AddResult::Incomplete);
        // The profile stays in place even though the result is not Added, so its index is still
        // reported.
        QCOMPARE(index, 2);
        QCOMPARE(f.profileList(), (QStringList{"1 Profile1", "2 Profile2"}));
    }

    void resetReportsLightSettingsThatCannotBeWritten()
    {
        DeviceLogicFixture f;
        // Key 5 gives the reset something to clear, so it can be seen that the rest of the reset
        // still runs.
        addKey(f, 1, 5);
        // The light settings file is replaced by a folder of the same name, so writing the reset's
        // light defaults cannot succeed.
        QVERIFY(QFile::remove(f.lightIni(1)));
        QVERIFY(QDir().mkpath(f.lightIni(1))); // a folder where the file belongs
        QCOMPARE(f.profiles.resetCurrentProfile(), ProfileOperations::ResetResult::Failed);
        // The rest of the reset is done all the same.
        QStringList codes;
        f.store.SelectAllKeyCodes(f.path().constData(), "1", &codes);
        QVERIFY(codes.isEmpty());
        // A 0x14 write still reaches the keyboard even though the reset is reported as Failed.
        QVERIFY(f.kb.waitForWrites(1, 0x14));
    }

    // Deleting the only profile is refused with KeepOne. Both the profile node and its light
    // settings file stay.
    void deletingKeepsAtLeastOneProfile()
    {
        DeviceLogicFixture f;
        QCOMPARE(f.profiles.deleteProfile(QStringLiteral("1")), ProfileOperations::DeleteResult::KeepOne);
        QCOMPARE(f.profileList(), QStringList{"1 Profile1"});
        QVERIFY(QFile::exists(f.lightIni(1)));
    }

    // Deleting a profile that is not current removes its node and its light settings file. Profile
    // 1's file is left alone.
    void deletingAnotherProfileRemovesItsFiles()
    {
        DeviceLogicFixture f;
        f.profiles.addProfile();
        QVERIFY(QFile::exists(f.lightIni(2)));
        QCOMPARE(f.profiles.deleteProfile(QStringLiteral("2")), ProfileOperations::DeleteResult::Deleted);
        QCOMPARE(f.profileList(), QStringList{"1 Profile1"});
        QVERIFY(!QFile::exists(f.lightIni(2)));
        QVERIFY(QFile::exists(f.lightIni(1)));
    }

    void deletingTheCurrentProfileNamesTheNextOne()
    {
        DeviceLogicFixture f;
        f.profiles.addProfile();
        f.profiles.addProfile();
        // Profile 2 becomes current here, so its delete must report DeletedCurrent and name a
        // successor.
        QVERIFY(f.profiles.switchToProfile(QStringLiteral("2")).switched);
        IndexNamePair next;
        QCOMPARE(f.profiles.deleteProfile(QStringLiteral("2"), &next), ProfileOperations::DeleteResult::DeletedCurrent);
        // With profiles 1 and 3 left, the successor reported is 1.
        QCOMPARE(next.index, QStringLiteral("1"));
        // A profile made current by a key counts as current too.
        f.profiles.changeProfile(3);
        QCOMPARE(f.profiles.deleteProfile(QStringLiteral("3"), &next), ProfileOperations::DeleteResult::DeletedCurrent);
    }

    void deletingAnIndexThatIsNoNumberRemovesNoFile()
    {
        DeviceLogicFixture f;
        // The node's index is path text rather than a number.
        f.store.AddProfileNode(f.path().constData(), "../../x", "Odd", "", "");
        // The outside file lies two folders above the device folder and carries the name a file
        // joined from this index would get. The delete must leave it in place while still removing
        // the node.
        const QString outside = QDir(f.deviceFolder()).absoluteFilePath("../../ProfileConfig_x.ini");
        QVERIFY(kbtest::writeBytes(outside, "[Profile]\n"));
        QCOMPARE(f.profiles.deleteProfile(QStringLiteral("../../x")), ProfileOperations::DeleteResult::Deleted);
        QVERIFY(QFile::exists(outside));
        QCOMPARE(f.profileList(), QStringList{"1 Profile1"});
    }

    void renamingChangesTheProfileInUse()
    {
        DeviceLogicFixture f;
        // An empty name is refused with EmptyName before anything is written, so the list still
        // shows Profile1.
        QCOMPARE(f.profiles.modifyProfile(QString(), QStringLiteral("app")), ProfileOperations::ModifyResult::EmptyName);
        QCOMPARE(f.profileList(), QStringList{"1 Profile1"});
        // A name with non-ASCII characters must come back unchanged from the profile file.
        QCOMPARE(f.profiles.modifyProfile(QStringLiteral("Gaming 游戏"), QStringLiteral("game.exe")),
                 ProfileOperations::ModifyResult::Modified);
        QCOMPARE(f.profileList(), QStringList{"1 Gaming 游戏"});
        const ProfileRecord header = f.profiles.profileHeader(QStringLiteral("1"));
        // The app name is kept in a fixed-size field of the header and is read back through
        // FixedText::toString.
        QCOMPARE(FixedText::toString(header.proFileAppName), QStringLiteral("game.exe"));
    }

    // A profile file that no longer parses: nothing is changed and nothing
    // says it was.
    void changesOnAnUnreadableProfileFileFail()
    {
        DeviceLogicFixture f;
        addKey(f, 1, 5);
        // This text is cut off in the middle of a tag, so the profile file no longer parses.
        const QByteArray garbage = "<Parameters><config index=\"1\"";
        QVERIFY(kbtest::writeBytes(f.files.profileFilePath(), garbage));
        // This snapshot is compared after all four operations to show that none of them created or
        // removed a file.
        const QStringList filesBefore = filesBelow(f.deviceFolder());

        int index = 0;
        // A failed add leaves the caller's index untouched at 0.
        QCOMPARE(f.profiles.addProfile(&index), ProfileOperations::AddResult::Failed);
        QCOMPARE(index, 0);
        QCOMPARE(f.profiles.modifyProfile(QStringLiteral("New"), QString()), ProfileOperations::ModifyResult::Failed);
        QCOMPARE(f.profiles.resetCurrentProfile(), ProfileOperations::ResetResult::Failed);
        // With an unreadable file, delete answers KeepOne and removes nothing.
        QCOMPARE(f.profiles.deleteProfile(QStringLiteral("1")), ProfileOperations::DeleteResult::KeepOne);

        QCOMPARE(kbtest::readBytes(f.files.profileFilePath()), garbage);
        QCOMPARE(filesBelow(f.deviceFolder()), filesBefore);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastKeyboardLightType")), 2);
        // The wait gives any write started in the background time to arrive before the count of
        // 0x14 writes is checked.
        QTest::qWait(100);
        QCOMPARE(f.kb.writeCount(0x14), 0);
    }

    void deletingAProfileTheFileKeepsFails()
    {
        DeviceLogicFixture f;
        f.profiles.addProfile();
        // Found by no attribute: the store removes nothing.
        QCOMPARE(f.profiles.deleteProfile(QStringLiteral("7")), ProfileOperations::DeleteResult::Failed);
        QCOMPARE(f.profileList(), (QStringList{"1 Profile1", "2 Profile2"}));
        QVERIFY(QFile::exists(f.lightIni(2)));
    }

    void resetAsksFirst()
    {
        DeviceLogicFixture f;
        addKey(f, 1, 5);
        // The dialog double answers no to the reset question.
        f.dialogs.resetAnswer = false;
        QCOMPARE(f.profiles.resetCurrentProfile(), ProfileOperations::ResetResult::Cancelled);
        // The question is asked exactly once, and the cancel leaves key 5 stored and sends no 0x14
        // write.
        QCOMPARE(f.dialogs.resetQuestions, 1);
        QStringList codes;
        f.store.SelectAllKeyCodes(f.path().constData(), "1", &codes);
        QCOMPARE(codes, QStringList{"5"});
        QCOMPARE(f.kb.writeCount(0x14), 0);
    }

    void resetEmptiesTheProfileAndResetsTheKeyboard()
    {
        DeviceLogicFixture f;
        // Profile 2 exists so that the file order after the reset can be checked.
        f.profiles.addProfile();
        f.profiles.changeProfile(1);
        // Waiting for the switch's 0x08 write and then clearing keeps those writes out of the
        // checks below.
        QVERIFY(f.kb.waitForWrites(1, 0x08));
        addKey(f, 1, 5);
        // A custom name, app and icon, a light item of type 1 and a stored light type of 1 are all
        // things the reset must undo or keep.
        f.store.ModifyProfileNode(f.path().constData(), "1", "Mine", "app.exe", "ico");
        f.addLightItem(1, 0, 1);
        f.files.storeLastKeyboardLightType(1);
        f.kb.clearWrites();
        QCOMPARE(f.profiles.resetCurrentProfile(), ProfileOperations::ResetResult::Reset);
        // The reset profile's node now comes after profile 2 in the file, while the listing is
        // still ordered as 1 then 2.
        QCOMPARE(f.fileOrder(), (QStringList{"2", "1"}));
        // The name "Mine" survives the reset, but the app name is emptied.
        QCOMPARE(f.profileList(), (QStringList{"1 Mine", "2 Profile2"}));
        QStringList codes;
        f.store.SelectAllKeyCodes(f.path().constData(), "1", &codes);
        QVERIFY(codes.isEmpty());
        QCOMPARE(FixedText::toString(f.profiles.profileHeader("1").proFileAppName), QString());
        QVERIFY(!f.store.IsHaveLightItem(f.path().constData(), "1", 0, 1));
        // Both light types in the settings file go back to 2.
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastKeyboardLightType")), 2);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastSideLightType")), 2);
        // Key 5 goes back to its default record in the executor.
        QCOMPARE(f.executor.keyAssignRecord(5).operateType, KeyFunctionExecutor::defaultRecord(5).operateType);
        QVERIFY(f.kb.waitForWrites(1, 0x14));
        // Bytes 1 to 6 of the first 0x14 write are compared as a fixed sequence.
        QCOMPARE(f.sent(0x14).first().mid(1, 6), QByteArray("\x14\x00\x00\x00\x00\x01", 6));
        // The Wave defaults go to the keyboard.
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        // Byte 6 of the last 0x07 write carries the type 2 that the Wave default has in the
        // settings file.
        QCOMPARE(int(uchar(f.sent(0x07).last()[6])), 2);
        QVERIFY(f.kb.waitForWrites(1, 0x08));
    }

    void exportingTwiceAppendsToOneFile()
    {
        DeviceLogicFixture f;
        QTemporaryDir out;
        // The dialog double hands back this folder as the export target.
        f.dialogs.exportFolder = out.path();
        QString written;
        QCOMPARE(f.profiles.exportProfile(QStringLiteral("1"), QStringLiteral("Profile1"), &written),
                 ProfileOperations::ExportResult::Exported);
        // The file name comes from the profile name, placed in the chosen folder.
        QCOMPARE(written, out.path() + QStringLiteral("/Profile1.xml"));
        QCOMPARE(f.profiles.exportProfile(QStringLiteral("1"), QStringLiteral("Profile1")),
                 ProfileOperations::ExportResult::Exported);
        // The second export appends to the same file instead of replacing it, so the file now
        // holds two config nodes.
        QCOMPARE(configNodes(written), 2);
        f.dialogs.exportFolder.clear();
        // When the dialog returns no folder, the result is NoFolder.
        QCOMPARE(f.profiles.exportProfile(QStringLiteral("1"), QStringLiteral("Profile1")),
                 ProfileOperations::ExportResult::NoFolder);
    }

    void exportIntoAFileThatIsNoProfileFileFails()
    {
        DeviceLogicFixture f;
        QTemporaryDir out;
        f.dialogs.exportFolder = out.path();
        // A file with the target name already exists and is not XML.
        QVERIFY(kbtest::writeBytes(out.path() + "/Profile1.xml", "not xml at all"));
        QCOMPARE(f.profiles.exportProfile(QStringLiteral("1"), QStringLiteral("Profile1")),
                 ProfileOperations::ExportResult::Failed);
        // The failed export leaves that file's bytes exactly as they were.
        QCOMPARE(kbtest::readBytes(out.path() + "/Profile1.xml"), QByteArray("not xml at all"));
    }

    void exportNamesStayInTheChosenFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        // Slashes and backslashes become '_' while the dots are kept. For example, "../../evil"
        // becomes ".._.._evil.xml".
        QTest::newRow("parent folders") << QStringLiteral("../../evil") << QStringLiteral(".._.._evil.xml");
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << QStringLiteral("_etc_passwd.xml");
        QTest::newRow("backslashes") << QStringLiteral("..\\x") << QStringLiteral(".._x.xml");
        // A name of ".." alone, or an empty name, falls back to "Profile" followed by the index,
        // here Profile1.xml.
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("Profile1.xml");
        QTest::newRow("empty") << QString() << QStringLiteral("Profile1.xml");
        // A control character is replaced by '_' too.
        QTest::newRow("control") << QStringLiteral("a\nb") << QStringLiteral("a_b.xml");
        // Qt takes a path starting with ':' for a built-in resource.
        QTest::newRow("colon first") << QStringLiteral(":Gaming") << QStringLiteral(":Gaming.xml");
        // The colon is kept, and only the slashes after it are replaced.
        QTest::newRow("colon slash") << QStringLiteral(":/images/x") << QStringLiteral(":_images_x.xml");
        // A 300-character name is cut to 78 characters before ".xml" is added.
        QTest::newRow("long") << QString(300, QChar(0x6F22)) << QString(78, QChar(0x6F22)) + QStringLiteral(".xml");
    }
    void exportNamesStayInTheChosenFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        DeviceLogicFixture f;
        QTemporaryDir root;
        // The export folder sits two levels deep, so a name that climbed out of it would leave a
        // file in a/ or in the temporary root.
        QVERIFY(QDir(root.path()).mkpath("a/b/out"));
        const QString folder = root.path() + "/a/b/out";
        f.dialogs.exportFolder = folder;
        // exportFileName is checked directly and then through a real export. The export must
        // create that single file and nothing else anywhere under the root.
        QCOMPARE(ProfileOperations::exportFileName(name, QStringLiteral("1")), fileName);
        QCOMPARE(f.profiles.exportProfile(QStringLiteral("1"), name), ProfileOperations::ExportResult::Exported);
        QCOMPARE(filesBelow(root.path()), QStringList{folder + QLatin1Char('/') + fileName});
    }

    void importTakesTheLastProfileWithAFreshIndex()
    {
        DeviceLogicFixture f;
        f.profiles.addProfile();
        // Path-like text in a profile name is kept as plain text, both on export and on import.
        f.store.ModifyProfileNode(f.path().constData(), "1", "Exported ../x", "", "");
        QTemporaryDir out;
        f.dialogs.exportFolder = out.path();
        QString exported;
        QCOMPARE(f.profiles.exportProfile(QStringLiteral("1"), QStringLiteral("Exported ../x"), &exported),
                 ProfileOperations::ExportResult::Exported);
        f.dialogs.importFile = exported;
        QString imported;
        QCOMPARE(f.profiles.importProfile(&imported), ProfileOperations::ImportResult::Imported);
        // The imported profile gets the highest index plus one, 2 + 1 = 3, whatever index it had
        // in the file.
        QCOMPARE(imported, QStringLiteral("3"));
        QCOMPARE(f.profileList(), (QStringList{"1 Exported ../x", "2 Profile2", "3 Exported ../x"}));
        f.dialogs.importFile.clear();
        // When the dialog gives no file, the result is NoFile.
        QCOMPARE(f.profiles.importProfile(), ProfileOperations::ImportResult::NoFile);
    }

    void importRefusesIndicesThatAreNoNumbers()
    {
        DeviceLogicFixture f;
        QTemporaryDir out;
        const QString file = out.path() + "/hostile.xml";
        const QByteArray fileText = file.toUtf8();
        // The file is built with the same store the app uses, so it parses as a profile file.
        f.store.CreateXmlFile(fileText.constData());
        // The only profile in the file has an index that is not a number.
        f.store.AddProfileNode(fileText.constData(), "99/../../x", "Hostile", "", "");
        f.dialogs.importFile = file;
        // That profile is skipped, and with nothing else left the result is NothingImported and
        // the list is unchanged.
        QCOMPARE(f.profiles.importProfile(), ProfileOperations::ImportResult::NothingImported);
        QCOMPARE(f.profileList(), QStringList{"1 Profile1"});
        // A file with an empty root element also gives NothingImported.
        QVERIFY(kbtest::writeBytes(out.path() + "/empty.xml", "<?xml version=\"1.0\"?><Parameters/>"));
        f.dialogs.importFile = out.path() + "/empty.xml";
        QCOMPARE(f.profiles.importProfile(), ProfileOperations::ImportResult::NothingImported);
    }

    void switchingLoadsTheProfilesKeysAndLights()
    {
        DeviceLogicFixture f;
        f.profiles.addProfile();
        addKey(f, 1, 4);
        // Profile 1 holds key 4 and profile 2 holds keys 5 and 6, so the switch must drop one set
        // and load the other.
        addKey(f, 2, 5);
        addKey(f, 2, 6);
        f.addLightItem(2, 0, 1);
        f.addLightItem(2, 1, 3);
        {
            // The scope closes the QSettings object, so the values are written to the file before
            // the switch reads them.
            QSettings ini(f.lightIni(2), QSettings::IniFormat);
            ini.setValue("Profile/lastKeyboardLightType", 1);
            ini.setValue("Profile/lastSideLightType", 3);
        }
        f.profiles.changeProfile(1);
        // Waiting for the 0x08 write and then clearing the writes and view calls keeps the switch
        // to profile 1 out of the counts below.
        QVERIFY(f.kb.waitForWrites(1, 0x08));
        f.kb.clearWrites();
        f.view.calls.clear();

        const ProfileOperations::Switched s = f.profiles.switchToProfile(QStringLiteral("2"));
        QVERIFY(s.switched);
        QCOMPARE(s.name, QStringLiteral("Profile2"));
        // The switch stores 2 as the last profile index.
        QCOMPARE(f.iniValue(f.deviceFolder() + "/ProfileConfig.ini", "Profile/lastProfileIndex"), 2);
        QCOMPARE(f.profiles.customKeyCodes(), (QStringList{"5", "6"}));
        QCOMPARE(f.profiles.currentProfileIndexText(), QStringLiteral("2"));
        QCOMPARE(QString::fromLatin1(f.executor.keyAssignRecord(5).Value), QStringLiteral("225"));
        // Key 4, which belonged to profile 1, goes back to its default record.
        QCOMPARE(f.executor.keyAssignRecord(4).operateType, KeyFunctionExecutor::defaultRecord(4).operateType);
        QCOMPARE(f.context.profileIndex(), 2);
        // The view first gets profile 1's key 4 with 0, then profile 2's keys with 1, then the
        // name and page count, in that order.
        QCOMPARE(f.view.calls.mid(0, 4), (QStringList{"marks 0 4", "marks 1 5,6", "name Profile2", "pages 2"}));
        // The complete switch sends both lights twice.
        QVERIFY(f.kb.waitForWrites(2, 0x07));
        QVERIFY(f.kb.waitForWrites(2, 0x08));
        for (const QByteArray& r : f.sent(0x07))
            QCOMPARE(int(uchar(r[6])), 1);
        for (const QByteArray& r : f.sent(0x08))
            QCOMPARE(int(uchar(r[6])), 3);
        QCOMPARE(f.iniValue(f.lightIni(2), QStringLiteral("Profile/lastKeyboardLightType")), 1);
        // An index with trailing text is refused.
        QVERIFY(!f.profiles.switchToProfile(QStringLiteral("2x")).switched);
    }

    // Key states are answered on the link's reader thread while profiles are
    // switched here: every answer is what the old profile's table or the new
    // one's gives, never a key's own function in between.
    void typingWhileProfilesSwitchMeetsOneProfileOrTheOther()
    {
        // These values are placed as usages in the key states that keyState builds.
        constexpr unsigned char A = 0x04, B = 0x05, C = 0x06;
        DeviceLogicFixture f;
        f.profiles.addProfile();
        // Profile 1 maps A to B and profile 2 maps A to C. An answer of A would mean the key fell
        // back to its own function.
        remap(f, 1, A, B);
        remap(f, 2, A, C);
        f.profiles.changeProfile(1);
        QVERIFY(f.kb.waitForWrites(1, 0x08));
        f.kb.clearWrites();

        // The typist takes turns sending "A held" and "all released" states to the keyboard
        // double.
        kbtest::KeyTypist typist(f.kb, {keyState({A}), keyState({})});
        // The loop switches at least 40 times and keeps going until 400 states have been sent,
        // unless the typist finishes first.
        for (int i = 0; (i < 40 || typist.sentCount() < 400) && !typist.finished(); ++i) {
            f.profiles.changeProfile(i % 2 ? 1 : 2);
            // Events queued on this thread get to run between switches.
            QCoreApplication::processEvents();
        }
        QVERIFY(typist.stop());
        // The release state, B and C are the only answers allowed. Any other answer is counted as
        // the key's own function.
        const QList<QByteArray> allowed{keyState({}), keyState({B}), keyState({C})};
        int own = 0;
        for (const kbtest::KeyTypist::Answer& a : typist.answers())
            own += !allowed.contains(a.answer);
        QCOMPARE(own, 0);
    }

    void lightingPanelShowingSetsNoMarks()
    {
        DeviceLogicFixture f;
        addKey(f, 1, 7);
        // Page 1 is set on the view double before the change.
        f.view.page = 1;
        f.profiles.changeProfile(1);
        // Key 7's mark is not set, but the old marks are still cleared with an empty list.
        QVERIFY(!f.view.calls.contains(QStringLiteral("marks 1 7")));
        QVERIFY(f.view.calls.contains(QStringLiteral("marks 0 ")));
    }

    void switchingByKeyToMusicalRhythmSynchronisesLights()
    {
        DeviceLogicFixture f;
        f.profiles.addProfile();
        // Profile 2 is given light type 20 both in its light item and in its settings file.
        f.addLightItem(2, 0, 20);
        {
            QSettings ini(f.lightIni(2), QSettings::IniFormat);
            ini.setValue("Profile/lastKeyboardLightType", 20);
        }
        f.kb.clearWrites();
        // Nothing read beforehand: the switch itself takes profile 2's settings.
        QVERIFY(f.profiles.switchProfileByKey(2));
        QVERIFY(f.view.calls.contains(QStringLiteral("musicalRhythm 1")));
        QVERIFY(f.kb.waitForWrites(1, 0x17));
        // Byte 6 of the first 0x17 write is 1.
        QCOMPARE(int(uchar(f.sent(0x17).first()[6])), 1);
        QVERIFY(f.lights.isLightSyncTimerActive());
        QVERIFY(f.kb.waitForWrites(1, 0x08));
        // The 0x08 write is sent but no 0x07 write, and the sync timer is left running.
        QCOMPARE(f.kb.writeCount(0x07), 0);
        // Unticking the synchronise box through the panel's own slot ends the sync started by the
        // switch.
        f.lights.on_checkBox_LightSynchronize_clicked(false);
    }

    void switchingByKeyTakesTheNewProfilesLightSettings()
    {
        DeviceLogicFixture f;
        f.profiles.addProfile();
        // Profile 1 shows Static; profile 2 keeps the Wave of a new profile.
        f.addLightItem(1, 0, 0);
        f.files.storeLastKeyboardLightType(0);
        f.files.storeLightOpenOrClose(0);
        f.kb.clearWrites();

        QVERIFY(f.profiles.switchProfileByKey(2));
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        // The switch sends profile 2's type 2 and takes over its switched-on state.
        QCOMPARE(int(uchar(f.sent(0x07).last()[6])), 2);
        QCOMPARE(f.files.lastKeyboardLightType(), 2);
        QCOMPARE(f.files.lightOpenOrClose(), 1);
        QCOMPARE(f.context.profileIndex(), 2);
        QCOMPARE(f.iniValue(f.deviceFolder() + "/ProfileConfig.ini", "Profile/lastProfileIndex"), 2);

        // An effect applied now belongs to profile 2, not to profile 1.
        QCOMPARE(f.lights.onSendSetKeyboardColorData(defaultColorInfoData(0, 1)), LightCommands::KeyboardApply::Sent);
        QCOMPARE(f.iniValue(f.lightIni(2), QStringLiteral("Profile/lastKeyboardLightType")), 1);
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lastKeyboardLightType")), 0);
    }

    // A profile without a settings file of its own (an imported one) keeps
    // the light state in effect; the switch writes no defaults for it.
    void switchingToAProfileWithoutSettingsKeepsTheLightState()
    {
        DeviceLogicFixture f;
        f.profiles.addProfile();
        // Removing profile 2's settings file reproduces a profile that has none.
        QVERIFY(QFile::remove(f.lightIni(2)));
        f.addLightItem(1, 0, 0);
        f.addLightItem(2, 0, 0);
        f.files.storeLastKeyboardLightType(0);
        f.files.storeLightOpenOrClose(0);
        f.kb.clearWrites();

        QVERIFY(f.profiles.switchProfileByKey(2));
        QVERIFY(f.kb.waitForWrites(1, 0x07));
        // The switch sends the type in effect before it instead of a default.
        QCOMPARE(int(uchar(f.sent(0x07).last()[6])), 0); // Static, as before the switch
        QCOMPARE(f.files.lastKeyboardLightType(), 0);
        QCOMPARE(f.files.lightOpenOrClose(), 0);
        // Sending the lights records them, with all three settings as they
        // stand: the lights stay off at the next start too.
        QCOMPARE(f.iniValue(f.lightIni(2), QStringLiteral("Profile/lastKeyboardLightType")), 0);
        QCOMPARE(f.iniValue(f.lightIni(2), QStringLiteral("Profile/lightOpenOrClose")), 0);
        // Profile 1's file still has its lights off too.
        QCOMPARE(f.iniValue(f.lightIni(1), QStringLiteral("Profile/lightOpenOrClose")), 0);
    }

    void switchingByKeyToAMissingProfileChangesNothing()
    {
        DeviceLogicFixture f;
        addKey(f, 1, 4);
        f.profiles.changeProfile(1);
        QVERIFY(f.kb.waitForWrites(1, 0x08));
        f.kb.clearWrites();
        f.view.calls.clear();

        // Switching by key to a profile that does not exist returns false before anything is
        // changed.
        QVERIFY(!f.profiles.switchProfileByKey(2));
        QCOMPARE(f.files.profileIndex(), 1);
        QCOMPARE(f.context.profileIndex(), 1);
        QCOMPARE(f.iniValue(f.deviceFolder() + "/ProfileConfig.ini", "Profile/lastProfileIndex"), 1);
        // No settings file is created for the missing profile.
        QVERIFY(!QFile::exists(f.lightIni(2)));
        // Key 4 keeps the custom value it loaded from profile 1.
        QCOMPARE(QString::fromLatin1(f.executor.keyAssignRecord(4).Value), QStringLiteral("225"));
        QCOMPARE(f.profiles.customKeyCodes(), QStringList{"4"});
        QVERIFY(f.view.calls.isEmpty());
        QTest::qWait(100);
        // After the wait, the keyboard double has still received no write at all.
        QCOMPARE(f.kb.writes().size(), 0);
    }

    void assignedKeysAreListedOnce()
    {
        DeviceLogicFixture f;
        f.profiles.keyAssigned(4);
        // Assigning the same key twice lists it once, and the list keeps the order the keys were
        // first assigned.
        f.profiles.keyAssigned(4);
        f.profiles.keyAssigned(9);
        QCOMPARE(f.profiles.customKeyCodes(), (QStringList{"4", "9"}));
        f.profiles.keyUnassigned(4);
        QCOMPARE(f.profiles.customKeyCodes(), QStringList{"9"});
    }

    void switchingToACustomProfileSendsItsOwnSet()
    {
        DeviceLogicFixture f;
        f.profiles.addProfile();
        // Profile 2 is given light type 10 with set 0 as its fourth value.
        f.addLightItem(2, 0, 10, 0);
        {
            QSettings ini(f.lightIni(2), QSettings::IniFormat);
            ini.setValue("Profile/lastKeyboardLightType", 10);
        }
        f.kb.clearWrites();
        QVERIFY(f.profiles.switchToProfile(QStringLiteral("2")).switched);
        // The switch sends sixteen 0x09 writes and two 0x07 writes.
        QVERIFY(f.kb.waitForWrites(16, 0x09));
        QVERIFY(f.kb.waitForWrites(2, 0x07));
        // Set 0 of profile 2 ("Alphabets", slot 0), untouched on disk.
        QCOMPARE(int(uchar(f.sent(0x09).first()[2])), 0);
        QList<CustomLedKeyRecord> keys;
        f.store.SelectCustomLedItems(f.path().constData(), "2", "0", &keys);
        // Sending the set does not change it in the profile file: all 34 keys are still there.
        QCOMPARE(keys.size(), 34);
    }

    void boundMacroIsRefreshedOnlyWhenAKeyPlaysIt()
    {
        DeviceLogicFixture f;
        QTemporaryDir dir;
        const QString macroFile = dir.path() + "/velmarMacro.xml";
        const QByteArray macroText = macroFile.toUtf8();
        // The macro file lives in its own temporary folder and holds macro 3 with a single key
        // press.
        f.store.CreateXmlFile(macroText.constData());
        f.store.AddMacroNode(macroText.constData(), "3", "M3");
        f.store.AddMacroItems(macroText.constData(), "3", kbtest::keyPress("aaaaaaaaaaaaaaaa", "4", "A"));
        // With no key bound to macro 3, the refresh reports false.
        QVERIFY(!f.profiles.refreshBoundMacro("3", "M3", macroFile));
        // Key 9 of profile 1 is bound to macro 3, the last value.
        f.store.AddKeyItem(f.path().constData(), "1", "9", "F", "1", "1", "1", "3");
        // Now that a key plays macro 3, the refresh copies its events into the profile file.
        QVERIFY(f.profiles.refreshBoundMacro("3", "M3", macroFile));
        QList<MacroEventRecord> bound;
        f.store.SelectBindMacroItems(f.path().constData(), "1", "3", &bound);
        // The events bound to macro 3 in profile 1 are the press and release of A, in that order.
        QCOMPARE(kbtest::eventNames(bound), (QStringList{"A down", "A up"}));
    }
};

KB_TEST_MAIN(tst_ProfileOperations)
#include "tst_ProfileOperations.moc"
