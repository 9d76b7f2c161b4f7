// test-options: timeout=240 asan
#include "core/DDataManager.h"
#include "core/IndexNamePair.h"
#include "core/ProfileRecord.h"
#include "support/DevicePageRig.h"
#include "support/HostileText.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"
#include "ui/colorTool/ColorWheelTool.h"
#include "ui/common/CbNotice.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/ProfileDialogs.h"
#include "ui/mainwidget/devicePage/keyboardButCustom.h"
#include "ui/mainwidget/devicePage/keyboardPage.h"
#include "ui/mainwidget/devicePage/profileListItem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>

using kbtest::DevicePageRig;

namespace {

// Serial given to the simulated keyboard; the device folder is named after it, so every helper
// that reads files from disk must use this same value.
const QByteArray kSerial = "0123456789abcdef0123456789abcdef";
// Model folder name; cleanup removes the whole folder for this model after each test, so every
// test starts with no device files.
const char kModel[] = "Board15RGB";

// Builds "<user config path>/Board15RGB/<serial>". The profile XML, ProfileConfig.ini and each
// ProfileConfig_N.ini that the page writes are all read from here.
QString deviceFolder()
{
    return DDataManager::getInstance()->getUserConfigPath() + "/" + kModel + "/" + QString::fromLatin1(kSerial);
}

QByteArray profileFile()
{
    // Encoded with QFile::encodeName because the store's calls take char paths; the page is
    // expected to keep its profiles in this same file.
    return QFile::encodeName(deviceFolder() + "/velmarProFile.xml");
}

int lastProfileIndex()
{
    // Opens the ini anew on each call, so it sees what the page has just written; -1 comes back
    // when the file or key is missing.
    return QSettings(deviceFolder() + "/ProfileConfig.ini", QSettings::IniFormat)
        .value("Profile/lastProfileIndex", -1)
        .toInt();
}

// Turns the store's pairs into "index:name" strings in the order the store gives them, e.g.
// {"1:Profile1", "2:Profile2"}, so a failed QCOMPARE prints readable lists. The path defaults to
// the device's profile file; the export test passes the exported file instead.
QStringList profilesOnDisk(xmlInterface* store, const QByteArray& path = profileFile())
{
    QList<IndexNamePair> pairs;
    store->SelectAllProfileNodes(path.constData(), &pairs);
    QStringList list;
    for (const IndexNamePair& pair : pairs)
        list << pair.index + ":" + pair.name;
    return list;
}

QByteArray keyState(unsigned char usage)
{
    // An 8-byte key state with one usage in byte 2 and zeros elsewhere, e.g. keyState(0x06) is 00
    // 00 06 00 00 00 00 00; the all-zero state is what tap and answerTo inject as the release.
    QByteArray state(8, '\0');
    state[2] = char(usage);
    return state;
}

// Presses and releases a key; true once the release was answered.
bool tap(kbtest::SimKeyboard& kb, unsigned char usage)
{
    // Counting writes on report 0x04 before injecting makes the wait target exactly the two
    // answers, one to the press and one to the release, whatever traffic came earlier.
    const int before = kb.writeCount(0x04);
    kb.injectReport(0x04, keyState(usage));
    kb.injectReport(0x04, QByteArray(8, '\0'));
    // False when the page does not answer both reports in time; callers wrap it in QVERIFY.
    return kb.waitForWrites(before + 2, 0x04);
}

// What the keyboard got back for a press of `usage`.
QByteArray answerTo(kbtest::SimKeyboard& kb, unsigned char usage)
{
    const int before = kb.writeCount(0x04);
    kb.injectReport(0x04, keyState(usage));
    // With no answer to the press an empty array comes back, which equals no keyState, so the
    // caller's QCOMPARE fails.
    if (!kb.waitForWrites(before + 1, 0x04))
        return QByteArray();
    // The answer's key state sits at bytes 6 to 13 of the last report written on 0x04; e.g.
    // pressing B while profile 2 is in effect should give keyState(0x06).
    const QByteArray answer = kb.reports(0x04).last().mid(6, 8);
    // The release goes out only after the answer has been read, so its own answer cannot replace
    // it; waiting for that second write leaves the count settled for the next call.
    kb.injectReport(0x04, QByteArray(8, '\0'));
    kb.waitForWrites(before + 2, 0x04);
    return answer;
}

// Profile 1 shows Static, its key A (0x04) switches to profile `target` and
// C (0x06) types D (0x07); profile 2 (Wave) has B (0x05) type C (0x06).
void prepareKeySwitch(xmlInterface* store, int target)
{
    DeviceFiles files(store);
    // DeviceFiles writes the same files the page later loads, so the page starts from the state
    // built here; the device must load before any store edit.
    QVERIFY(files.loadDevice(kModel, QString::fromLatin1(kSerial)));
    const QByteArray file = profileFile();
    // Profile 1 already exists once the device is loaded; profile 2 is appended next to it.
    store->AddProfileNode(file.constData(), "2", "Profile2", "", "");
    // Gives profile 2 its ProfileConfig_2.ini, the file lightSetting reads for profile 2.
    files.initProfileLightConfig(2);
    // A light item for profile 1 plus light type 0 on the next call; the key-switch test reads
    // this start as Static, 0 in byte 6 of the 0x07 report.
    store->AddLightItem(file.constData(), "1", defaultColorInfoData(0, 0));
    files.storeLastKeyboardLightType(0);
    // Key A (code 4) gets operate type "7" with the target profile index as its value; the
    // switch-page test expects the same "7" and index after OK, so this is a switch-profile key.
    store->AddKeyItem(file.constData(), "1", "4", "A", "7", "-1", "-1", QByteArray::number(target).constData());
    // Operate type "0" with value "7": key C types D. The next line gives profile 2's B the value
    // "6", typing C.
    store->AddKeyItem(file.constData(), "1", "6", "C", "0", "-1", "-1", "7");
    store->AddKeyItem(file.constData(), "2", "5", "B", "0", "-1", "-1", "6");
    // The files are closed before the rig's page is given the device list and loads them.
    files.close();
}

int lightSetting(int profile, const char* key)
{
    // E.g. lightSetting(2, "lastKeyboardLightType") reads Profile/lastKeyboardLightType from
    // ProfileConfig_2.ini; -1 when absent, so a file never written does not read as type 0.
    return QSettings(deviceFolder() + QStringLiteral("/ProfileConfig_%1.ini").arg(profile), QSettings::IniFormat)
        .value(QLatin1String("Profile/") + QLatin1String(key), -1)
        .toInt();
}

// Stands in for the page's file pickers and reset prompt with fixed answers; tests set
// exportFolder, importFile or resetAnswer before the action that asks, and reset is answered yes
// unless changed.
class AnsweringDialogs : public ProfileDialogs
{
public:
    QString chooseExportFolder(const QString&) override { return exportFolder; }
    QString chooseImportFile(const QString&) override { return importFile; }
    bool confirmReset() override { return resetAnswer; }
    QString exportFolder;
    QString importFile;
    bool resetAnswer = true;
};

// A loaded keyboard with the profile panel open; with a key switch target,
// its profiles are those of prepareKeySwitch.
struct ProfilePanel
{
    // Order matters: the keyboard is plugged and given its serial before the rig exists, the
    // key-switch profiles are written to the rig's store before the page gets the device list and
    // loads them, and the dialogs are installed before any click. The last click, on the profile
    // name label, opens the profile panel.
    explicit ProfilePanel(int keySwitchTarget = 0)
    {
        kb = sim.plug();
        kb.setSerialNumber(kSerial);
        rig = std::make_unique<DevicePageRig>();
        if (keySwitchTarget > 0)
            prepareKeySwitch(&rig->store, keySwitchTarget);
        rig->page->setProfileDialogs(&dialogs);
        rig->page->setHidDeviceList(kbtest::enumerateKeyboards());
        QTest::mouseClick(page()->findChild<QLabel*>("label_currentProfileName"), Qt::LeftButton);
    }
    // The page is shut down explicitly while the keyboard and dialogs it uses are still alive.
    ~ProfilePanel() { rig->page->shutDown(); }
    DDevicePage* page() const { return rig->page.get(); }
    QPushButton* button(const char* name) const { return page()->findChild<QPushButton*>(name); }
    // Looked up inside page_profileModify because other pages have their own pushButton_OK, such
    // as the switch-profile page and the colour wheel.
    QPushButton* profileOk() const
    {
        return page()->findChild<QWidget*>("page_profileModify")->findChild<QPushButton*>("pushButton_OK");
    }
    QTextEdit* nameEdit() const { return page()->findChild<QTextEdit*>("textEdit_profileName"); }
    QString profileLabel() const { return page()->findChild<QLabel*>("label_currentProfileName")->text(); }
    // QList::value gives nullptr for a row that does not exist instead of asserting.
    profileListItem* row(int at) const { return page()->profileItems().value(at); }

    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb;
    AnsweringDialogs dialogs;
    // Declared last so it is destroyed first, before the dialogs whose address the page holds and
    // before the simulated keyboard.
    std::unique_ptr<DevicePageRig> rig;
};

} // namespace

class TestDDevicePageProfiles : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests; if it fails, Qt runs no test functions.
    void initTestCase() { QVERIFY(kbtest::loadBuiltInDeviceList()); }

    void cleanup() { QDir(DDataManager::getInstance()->getUserConfigPath() + "/" + kModel).removeRecursively(); }

    void nameClickOpensTheListAndAddAppendsAProfile()
    {
        ProfilePanel p;
        // The label click from ProfilePanel must have brought the profile panel to the front.
        QCOMPARE(p.page()->findChild<QStackedWidget*>("stackedWidget_CustomAll")->currentWidget()->objectName(),
                 QStringLiteral("page_ProfileOperate"));
        QCOMPARE(p.page()->profileItems().size(), 1);
        QCOMPARE(p.nameEdit()->toPlainText(), QStringLiteral("Profile1"));

        // Add appends the next index, 2, with the default name "Profile2", shown as a second row.
        p.button("pushButton_Add")->click();
        QCOMPARE(profilesOnDisk(&p.rig->store), (QStringList{"1:Profile1", "2:Profile2"}));
        QCOMPARE(p.page()->profileItems().size(), 2);
        QSettings lights(deviceFolder() + "/ProfileConfig_2.ini", QSettings::IniFormat);
        // The new profile's settings file gets light type 2 and lightOpenOrClose 1.
        QCOMPARE(lights.value("Profile/lastKeyboardLightType").toInt(), 2);
        QCOMPARE(lights.value("Profile/lightOpenOrClose").toInt(), 1);
        // The new profile does not become current.
        QCOMPARE(lastProfileIndex(), 1);
        QCOMPARE(p.profileLabel(), QStringLiteral("Profile1"));
    }

    void rowClickSwitchesAndSendsTheProfileLights()
    {
        ProfilePanel p;
        p.button("pushButton_Add")->click();
        // Counted after the add, so only writes caused by the row click are measured.
        const int sent = p.kb.writeCount(0x07);
        // Row 1 is the second row, profile 2.
        QTest::mouseClick(p.row(1), Qt::LeftButton);
        QCOMPARE(lastProfileIndex(), 2);
        QCOMPARE(p.page()->profileIndex(), 2);
        QCOMPARE(p.profileLabel(), QStringLiteral("Profile2"));
        // Sent once by the switch itself and once more by the click.
        QVERIFY(p.kb.waitForWrites(sent + 2, 0x07));
        // A second click on the row now current changes nothing.
        QTest::mouseClick(p.row(1), Qt::LeftButton);
        // Nothing is expected, so a fixed wait gives any stray write time to arrive before the
        // count is compared.
        QTest::qWait(200);
        QCOMPARE(p.kb.writeCount(0x07), sent + 2);
    }

    void deletingTheCurrentProfileSwitchesToTheFirst()
    {
        ProfilePanel p;
        p.button("pushButton_Add")->click();
        QTest::mouseClick(p.row(1), Qt::LeftButton);
        QCOMPARE(lastProfileIndex(), 2);
        QVERIFY(QFile::exists(deviceFolder() + "/ProfileConfig_2.ini"));

        // The row's delete signal is emitted directly, with the index and name the page acts on.
        emit p.row(1)->sigDeleteProfile("2", "Profile2");
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:Profile1"});
        // Deleting also removes that profile's light settings file.
        QVERIFY(!QFile::exists(deviceFolder() + "/ProfileConfig_2.ini"));
        QCOMPARE(p.page()->profileItems().size(), 1);
        QCOMPARE(lastProfileIndex(), 1);
        QCOMPARE(p.profileLabel(), QStringLiteral("Profile1"));

        // The last profile stays.
        emit p.row(0)->sigDeleteProfile("1", "Profile1");
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:Profile1"});
        QCOMPARE(p.page()->profileItems().size(), 1);
    }

    void okRenamesTheCurrentProfile()
    {
        ProfilePanel p;
        // Renames profile 1, the current one, by the name field and OK.
        p.nameEdit()->setPlainText("Gaming");
        p.profileOk()->click();
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:Gaming"});
        QCOMPARE(p.profileLabel(), QStringLiteral("Gaming"));
        // An empty name is not saved.
        p.nameEdit()->setPlainText(QString());
        p.profileOk()->click();
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:Gaming"});
    }

    // The name field takes no more than the profile's record keeps, cut at
    // a whole character: what it shows is what OK stores and what is read
    // back.
    void nameFieldHoldsWhatTheRecordKeeps_data()
    {
        // Cuts are counted in UTF-8 bytes, with 127 the limit: "中" takes 3 bytes, so 42 of them
        // (126) fit and a 43rd (129) is dropped; the emoji takes 4, so 125 a's plus it (129) lose
        // the emoji, while 123 a's plus it (127) keep it.
        QTest::addColumn<bool>("typed"); // else pasted
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        const QString han = QString::fromUtf8("中");
        const QString emoji = QString::fromUtf8("😀");
        QTest::newRow("ASCII at the limit, typed") << true << QString(127, 'a') << QString(127, 'a');
        QTest::newRow("ASCII over the limit, typed") << true << QString(128, 'a') << QString(127, 'a');
        QTest::newRow("ASCII over the limit, pasted") << false << QString(300, 'b') << QString(127, 'b');
        QTest::newRow("42 Chinese characters") << false << han.repeated(42) << han.repeated(42);
        QTest::newRow("43 Chinese characters") << false << han.repeated(43) << han.repeated(42);
        QTest::newRow("emoji across the limit") << false << QString(125, 'a') + emoji << QString(125, 'a');
        QTest::newRow("emoji up to the limit") << false << QString(123, 'a') + emoji << QString(123, 'a') + emoji;
    }
    void nameFieldHoldsWhatTheRecordKeeps()
    {
        QFETCH(bool, typed);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        ProfilePanel p;
        // Cleared first, since the panel opened with "Profile1" in the field.
        p.nameEdit()->clear();
        if (typed) {
            // Typing and pasting are separate routes into the field; each must end with the same
            // cut text.
            QTest::keyClicks(p.nameEdit(), input);
        } else {
            QApplication::clipboard()->setText(input);
            p.nameEdit()->paste();
        }
        QCOMPARE(p.nameEdit()->toPlainText(), shown);

        p.profileOk()->click();
        // The page's toast; OK must report success even when the input was cut.
        QCOMPARE(p.page()->findChild<CbNotice*>()->text(), QStringLiteral("Modify profile info successful"));
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:" + shown});
        // Read back from the profile's record.
        QCOMPARE(p.nameEdit()->toPlainText(), shown);
        // The label click reopens the panel, which fills the field again from the stored record.
        QTest::mouseClick(p.page()->findChild<QLabel*>("label_currentProfileName"), Qt::LeftButton);
        QCOMPARE(p.nameEdit()->toPlainText(), shown);
    }

    // The linked program goes into the same record, which keeps 255 bytes of
    // it: the field holds that much, cut at a whole character, so OK stores
    // what it shows and the panel reads back what was stored.
    void linkedProgramFieldHoldsWhatTheRecordKeeps_data()
    {
        // setPlainText is the route a loaded text takes. Limit is 255 UTF-8 bytes: "/opt/" plus
        // 250 a's is exactly 255, 85 "中" are 255 and 86 are 258, 253 a's plus the 4-byte emoji are
        // 257, 251 a's plus it are 255.
        QTest::addColumn<bool>("pasted"); // else set as a loaded text is
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("shown");
        const QString han = QString::fromUtf8("中");
        const QString emoji = QString::fromUtf8("😀");
        const QString path = QStringLiteral("/opt/");
        QTest::newRow("ASCII at the limit") << true << path + QString(250, 'a') << path + QString(250, 'a');
        QTest::newRow("ASCII over the limit, pasted") << true << QString(300, 'b') << QString(255, 'b');
        QTest::newRow("ASCII over the limit, set") << false << QString(300, 'b') << QString(255, 'b');
        QTest::newRow("85 Chinese characters") << true << han.repeated(85) << han.repeated(85);
        QTest::newRow("86 Chinese characters") << true << han.repeated(86) << han.repeated(85);
        QTest::newRow("emoji across the limit") << true << QString(253, 'a') + emoji << QString(253, 'a');
        QTest::newRow("emoji up to the limit") << true << QString(251, 'a') + emoji << QString(251, 'a') + emoji;
    }
    void linkedProgramFieldHoldsWhatTheRecordKeeps()
    {
        QFETCH(bool, pasted);
        QFETCH(QString, input);
        QFETCH(QString, shown);
        ProfilePanel p;
        auto* field = p.page()->findChild<QTextEdit*>("textEdit_profileLinkProgram");
        // Cleared so the field holds only the test input.
        field->clear();
        if (pasted) {
            QApplication::clipboard()->setText(input);
            field->paste();
        } else {
            field->setPlainText(input);
        }
        QCOMPARE(field->toPlainText(), shown);

        p.profileOk()->click();
        QCOMPARE(p.page()->findChild<CbNotice*>()->text(), QStringLiteral("Modify profile info successful"));
        ProfileRecord stored;
        // Reads profile 1's record straight from the store, not through the page, so the check
        // sees what OK really wrote.
        p.rig->store.SelectProfileNode(profileFile().constData(), "1", &stored);
        QCOMPARE(QString::fromUtf8(stored.proFileAppName), shown);
        // Read back from the profile's record.
        QCOMPARE(field->toPlainText(), shown);
        QTest::mouseClick(p.page()->findChild<QLabel*>("label_currentProfileName"), Qt::LeftButton);
        QCOMPARE(field->toPlainText(), shown);
    }

    void profileNameIsShownAsPlainText()
    {
        kbtest::HostileText hostile;
        // Checked first, so the test fails rather than runs without its input.
        QVERIFY(hostile.isValid());
        ProfilePanel p;
        p.nameEdit()->setPlainText(hostile.text());
        p.profileOk()->click();
        // showsPlainly compares the label's display with the exact text that was saved as the
        // name.
        QVERIFY(kbtest::showsPlainly(p.page()->findChild<QLabel*>("label_currentProfileName"),
                                     hostile.text()));
    }

    void exportedProfileImportsAsANewOne()
    {
        ProfilePanel p;
        // The temporary folder and the exported file in it are removed when the test ends.
        QTemporaryDir folder;
        p.dialogs.exportFolder = folder.path();
        // Export names the file after the profile, "<folder>/Profile1.xml", and the file holds
        // that one profile under index 1.
        emit p.row(0)->sigExportProfileChildList("1", "Profile1");
        const QString exported = folder.path() + "/Profile1.xml";
        QVERIFY(QFile::exists(exported));
        QCOMPARE(profilesOnDisk(&p.rig->store, QFile::encodeName(exported)), QStringList{"1:Profile1"});

        p.dialogs.importFile = exported;
        p.button("pushButton_Import")->click();
        // Import appends the profile under the next index and keeps its name, so two profiles
        // share the name "Profile1".
        QCOMPARE(profilesOnDisk(&p.rig->store), (QStringList{"1:Profile1", "2:Profile1"}));
        QCOMPARE(p.page()->profileItems().size(), 2);
        // The imported profile does not become current.
        QCOMPARE(lastProfileIndex(), 1);
    }

    // Key B's switch-profile page, with a profile picked, stays open behind
    // the profile panel while a profile is renamed, deleted, added or
    // imported there. Back on the key tab the page lists what the profile
    // file holds: OK stores the renamed profile by its index and refuses the
    // deleted one.
    void keysSwitchPageFollowsTheProfilePanel_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("picked");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("shown");
        // Rename keeps the picked index 1 with its new name; delete removes the picked 2, so
        // nothing is shown; add lists a new Profile4; import appends a second "Profile3" under
        // index 4.
        QTest::addColumn<bool>("stored"); // else refused: the profile picked is gone
        QTest::newRow("renamed") << "rename" << 1 << QStringList{"Gaming", "Profile2", "Profile3"} << "Gaming"
                                 << true;
        QTest::newRow("deleted") << "delete" << 2 << QStringList{"Profile1", "Profile3"} << QString() << false;
        QTest::newRow("added") << "add" << 2 << QStringList{"Profile1", "Profile2", "Profile3", "Profile4"}
                               << "Profile2" << true;
        QTest::newRow("imported") << "import" << 2 << QStringList{"Profile1", "Profile2", "Profile3", "Profile3"}
                                  << "Profile2" << true;
    }
    void keysSwitchPageFollowsTheProfilePanel()
    {
        QFETCH(QString, change);
        QFETCH(int, picked);
        QFETCH(QStringList, listed);
        QFETCH(QString, shown);
        QFETCH(bool, stored);
        ProfilePanel p;
        // Two adds give profiles 1 to 3 before the switch page is opened.
        p.button("pushButton_Add")->click();
        p.button("pushButton_Add")->click();
        auto* panels = p.page()->findChild<QStackedWidget*>("stackedWidget_CustomAll");
        auto* keyPages = p.page()->findChild<QStackedWidget*>("stackedWidget_Customize");
        auto* switchPage = p.page()->findChild<QWidget*>("page_SwitchProfile");
        // Clicks B (0x05) on the drawn keyboard, making it the key being edited.
        QTest::mouseClick(p.page()->drawnKeyboard()->getKeyButtonMap().value(0x05), Qt::LeftButton);
        QCOMPARE(p.page()->currentKeyDec(), 0x05);
        p.page()->findChild<QAbstractButton*>("toolButton_SwitchProfile")->click();
        QCOMPARE(keyPages->currentWidget(), switchPage);
        auto* profiles = switchPage->findChild<QComboBox*>("comboBox_Profile");
        // The combo items carry each profile index as data, so the pick goes by index rather than
        // by row.
        profiles->setCurrentIndex(profiles->findData(QString::number(picked)));

        // Reopens the profile panel; the key pages keep the switch page underneath.
        QTest::mouseClick(p.page()->findChild<QLabel*>("label_currentProfileName"), Qt::LeftButton);
        QCOMPARE(panels->currentWidget()->objectName(), QStringLiteral("page_ProfileOperate"));
        // Declared outside the branches so the exported file still exists when it is imported.
        QTemporaryDir folder;
        if (change == "rename") {
            p.nameEdit()->setPlainText("Gaming");
            p.profileOk()->click();
        } else if (change == "delete") {
            emit p.row(1)->sigDeleteProfile("2", "Profile2");
        } else if (change == "add") {
            p.button("pushButton_Add")->click();
        } else {
            p.dialogs.exportFolder = folder.path();
            emit p.row(2)->sigExportProfileChildList("3", "Profile3");
            p.dialogs.importFile = folder.path() + "/Profile3.xml";
            p.button("pushButton_Import")->click();
        }
        // Back to key customisation, where the switch page must still be open but refreshed from
        // the file.
        p.button("pushButton_Custom")->click();
        QCOMPARE(panels->currentWidget()->objectName(), QStringLiteral("page_CustomKey"));
        QCOMPARE(keyPages->currentWidget(), switchPage);
        QStringList texts;
        for (int row = 0; row < profiles->count(); ++row)
            texts << profiles->itemText(row);
        QCOMPARE(texts, listed);
        QCOMPARE(profiles->currentText(), shown);

        switchPage->findChild<QPushButton*>("pushButton_OK")->click();
        KeyAssignRecord item;
        // Preset to "-1" so that, if the store finds no item for key 5, the refused case reads
        // "-1"; qstrncpy stays within the field.
        qstrncpy(item.keyCode, "-1", sizeof item.keyCode);
        p.rig->store.SelectKeyItem(profileFile().constData(), "1", "5", &item);
        if (stored) {
            // A stored switch has operate type "7" and the picked profile's index as value.
            QCOMPARE(QByteArray(item.operateType), QByteArray("7"));
            QCOMPARE(QByteArray(item.Value), QByteArray::number(picked));
        } else {
            QCOMPARE(QByteArray(item.keyCode), QByteArray("-1"));
            QCOMPARE(switchPage->findChild<CbNotice*>()->text(), QStringLiteral("This profile no longer exists"));
        }
    }

    void resetEmptiesTheCurrentProfileAndTellsTheKeyboard()
    {
        ProfilePanel p;
        // Gives profile 1 one key item, code 4, so the reset has something to empty.
        p.rig->store.AddKeyItem(profileFile().constData(), "1", "4", "key", "0", "-1", "-1", "5");
        p.dialogs.resetAnswer = false;
        // Declined first: the key item must stay and nothing may go out on report 0x14.
        p.page()->onResetoreCurrentProfile();
        QStringList codes;
        p.rig->store.SelectAllKeyCodes(profileFile().constData(), "1", &codes);
        QCOMPARE(codes, QStringList{"4"});
        QCOMPARE(p.kb.writeCount(0x14), 0);

        p.dialogs.resetAnswer = true;
        // Accepted: every key item of profile 1 goes, the profile itself stays, and one report
        // goes out on 0x14 with 1 in byte 6.
        p.page()->onResetoreCurrentProfile();
        codes.clear();
        p.rig->store.SelectAllKeyCodes(profileFile().constData(), "1", &codes);
        QVERIFY(codes.isEmpty());
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:Profile1"});
        QVERIFY(p.kb.waitForWrites(1, 0x14));
        QCOMPARE(int(uchar(p.kb.reports(0x14).last().at(6))), 1);
    }

    // A switch-profile key through the page: the new profile's keys, name,
    // lights and light settings, all at once.
    void switchByKeyTakesTheWholeProfile()
    {
        // Built without ProfilePanel because the light capability bytes must be set before the rig
        // loads the keyboard.
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kb.setLightCapabilitiesBytes(QByteArray("\x00\x01\x02\xA5\x05\x04", 6));
        DevicePageRig rig;
        prepareKeySwitch(&rig.store, 2);
        QVERIFY(rig.loadKeyboards());
        // Waits for a first write on 0x08, so the sends made at load time are done before the 0x07
        // baseline is read.
        QVERIFY(kb.waitForWrites(1, 0x08));
        QCOMPARE(int(uchar(kb.reports(0x07).last().at(6))), 0); // Static
        // Baseline for the effect sent by the key switch.
        const int keyEffects = kb.writeCount(0x07);

        QVERIFY(tap(kb, 0x04));
        // Polled, since the switch can follow after tap has returned.
        QTRY_COMPARE(rig.page->profileIndex(), 2);
        QCOMPARE(lastProfileIndex(), 2);
        QCOMPARE(rig.page->findChild<QLabel*>("label_currentProfileName")->text(), QStringLiteral("Profile2"));
        // Profile 2's own effect (Wave), not profile 1's Static.
        QVERIFY(kb.waitForWrites(keyEffects + 1, 0x07));
        QCOMPARE(int(uchar(kb.reports(0x07).last().at(6))), 2);
        // Profile 2's keys are carried out, profile 1's are gone.
        QCOMPARE(answerTo(kb, 0x05), keyState(0x06));
        QCOMPARE(answerTo(kb, 0x06), keyState(0x06));

        // An effect applied now is profile 2's.
        rig.page->findChild<QPushButton*>("pushButton_Led")->click();
        QTRY_COMPARE(rig.page->findChild<QStackedWidget*>("stackedWidget_CustomAll")->currentWidget()->objectName(),
                     QStringLiteral("page_CustomLed"));
        rig.page->findChild<QAbstractButton*>("toolButton_Breath")->click();
        rig.page->colorWheel()->findChild<QPushButton*>("pushButton_OK")->click();
        QCOMPARE(lightSetting(2, "lastKeyboardLightType"), 1);
        QCOMPARE(lightSetting(1, "lastKeyboardLightType"), 0);
        QVERIFY(rig.store.IsHaveLightItem(profileFile().constData(), "2", 0, 1));
        QVERIFY(!rig.store.IsHaveLightItem(profileFile().constData(), "1", 0, 1));
        // The rig here is a local, so it is shut down by hand.
        rig.page->shutDown();
    }

    // With the profile panel open, a switch by key moves the panel to the new
    // profile as a click on its row does: a click on the previous profile
    // switches back to it, and the name field renames the profile it shows.
    // Profile 1's row is clicked first, so the panel holds it as the row in
    // use when the key switches away from it.
    void switchByKeyMovesTheProfilePanel()
    {
        ProfilePanel panel(2);
        QVERIFY(panel.page()->currentHid());
        // Taken once; the checks below rely on the same row objects staying in the list across
        // switches.
        const QList<profileListItem*> rows = panel.page()->profileItems();
        QCOMPARE(rows.size(), 2);
        auto* name = panel.nameEdit();
        // Written for exactly two rows: shows(1) checks that row 0 is selected, row 1 is not and
        // the name field says "Profile1"; shows(2) checks the reverse.
        auto shows = [&](int profile) {
            return rows.at(profile - 1)->isSelected() && !rows.at(2 - profile)->isSelected()
                && name->toPlainText() == QStringLiteral("Profile%1").arg(profile);
        };
        QVERIFY(shows(1));
        // Clicking profile 1's row makes it the row the panel holds as in use, as the header
        // comment needs.
        QTest::mouseClick(rows.at(0), Qt::LeftButton);
        QCOMPARE(panel.page()->profileIndex(), 1);
        QVERIFY(shows(1));

        QVERIFY(tap(panel.kb, 0x04));
        QTRY_COMPARE(panel.page()->profileIndex(), 2);
        QVERIFY(shows(2));

        // Clicking the previous profile after a key switch must switch back and store index 1.
        QTest::mouseClick(rows.at(0), Qt::LeftButton);
        QCOMPARE(panel.page()->profileIndex(), 1);
        QCOMPARE(lastProfileIndex(), 1);
        QVERIFY(shows(1));

        QVERIFY(tap(panel.kb, 0x04));
        QTRY_COMPARE(panel.page()->profileIndex(), 2);
        QVERIFY(shows(2));
        // Appends to what the field shows, so OK must store the new name under profile 2, the one
        // the key switched to.
        name->setPlainText(name->toPlainText() + QStringLiteral(" renamed"));
        panel.profileOk()->click();
        QCOMPARE(profilesOnDisk(&panel.rig->store), (QStringList{"1:Profile1", "2:Profile2 renamed"}));
    }

    // The profile a key switches to was deleted: the key changes nothing.
    void switchByKeyToADeletedProfileChangesNothing()
    {
        ProfilePanel panel(2);
        QVERIFY(panel.page()->currentHid());
        // Key A still targets profile 2, which is now gone.
        emit panel.page()->profileItems().at(1)->sigDeleteProfile("2", "Profile2");
        QCOMPARE(profilesOnDisk(&panel.rig->store), QStringList{"1:Profile1"});
        QVERIFY(panel.kb.waitForWrites(1, 0x08));
        // Writes on 0x07 and 0x08 are summed after the load's first 0x08 write, so any later send
        // on either shows up.
        const int writes = panel.kb.writeCount(0x07) + panel.kb.writeCount(0x08);

        QVERIFY(tap(panel.kb, 0x04));
        // Nothing is expected to happen, so the test waits a fixed time before checking.
        QTest::qWait(200);
        QCOMPARE(panel.page()->profileIndex(), 1);
        QCOMPARE(lastProfileIndex(), 1);
        QCOMPARE(panel.profileLabel(), QStringLiteral("Profile1"));
        QCOMPARE(panel.kb.writeCount(0x07) + panel.kb.writeCount(0x08), writes);
        // The key must not recreate profile 2's settings file.
        QVERIFY(!QFile::exists(deviceFolder() + "/ProfileConfig_2.ini"));
        // Profile 1 is still in effect.
        QCOMPARE(answerTo(panel.kb, 0x06), keyState(0x07));
    }

    // The profile is appended but its light settings file cannot be written:
    // the list shows it, and the toast says the add failed.
    void addWhoseLightSettingsCannotBeWrittenSaysItFailed()
    {
        ProfilePanel p;
        QVERIFY(QDir().mkpath(deviceFolder() + "/ProfileConfig_2.ini")); // a folder where the file belongs
        // The profile is appended to the XML even though its settings file cannot be created.
        p.button("pushButton_Add")->click();
        QCOMPARE(p.page()->findChild<CbNotice*>()->text(), QStringLiteral("Add profile failed"));
        QCOMPARE(profilesOnDisk(&p.rig->store), (QStringList{"1:Profile1", "2:Profile2"}));
        QCOMPARE(p.page()->profileItems().size(), 2);
    }

    void addOnAnUnreadableProfileFileSaysItFailed()
    {
        ProfilePanel p;
        // A cut-off XML document that cannot be parsed; after the add and the reset the file must
        // still hold exactly these bytes.
        const QByteArray garbage = "<Parameters><config";
        QVERIFY(kbtest::writeBytes(QString::fromUtf8(profileFile()), garbage));
        p.button("pushButton_Add")->click();
        QCOMPARE(p.page()->findChild<CbNotice*>()->text(), QStringLiteral("Add profile failed"));
        QCOMPARE(kbtest::readBytes(QString::fromUtf8(profileFile())), garbage);
        // A failed add writes no settings file for the next index.
        QVERIFY(!QFile::exists(deviceFolder() + "/ProfileConfig_2.ini"));
        QCOMPARE(p.page()->profileItems().size(), 1);

        // Reset on the same file must also fail, report it and leave the file as it was.
        p.page()->onResetoreCurrentProfile();
        QCOMPARE(p.page()->findChild<CbNotice*>()->text(), QStringLiteral("Reset the current profile failed"));
        QCOMPARE(kbtest::readBytes(QString::fromUtf8(profileFile())), garbage);
    }
};

KB_TEST_MAIN(TestDDevicePageProfiles)
#include "tst_DDevicePageProfiles.moc"
