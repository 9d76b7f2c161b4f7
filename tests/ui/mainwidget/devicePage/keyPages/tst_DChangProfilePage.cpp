/*
 * Checks the page that makes a key switch to another profile. It lists the profile file's profiles
 * in a combo box, sorted by index, with each entry's data holding that index as text, and OK
 * stores an operate type 7 item for the key whose Value is the chosen index. ProfilePageRig builds
 * the files and the page in a fixed order and records the page's signals, and showForKeyA prepares
 * key A in profile 1. The tests trace how a load picks the entry from the stored item, how a list
 * read at load time meets profiles deleted, renamed or added later, and when OK refuses to store,
 * showing a notice and loading the page again instead.
 */
#include "core/QtLinguist.h"
#include "support/KeyItemFileFixture.h"
#include "support/KeyPageSignalLog.h"
#include "support/TestMain.h"
#include "support/ToastProbe.h"
#include "ui/mainwidget/devicePage/keyPages/DChangProfilePage.h"

#include <QComboBox>
#include <QPushButton>
#include <memory>

namespace {

// Holds the key-item files and the page; log is whatever logKeyPageSignals returns for this page,
// filled with its signals as "update 4", "saved" or "cancel".
struct ProfilePageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DChangProfilePage> page;
    QStringList* log = nullptr;

    // Profiles are added before the page exists. The page is then wired to the files with key A
    // (code 4) but no profile index, which tests either set or leave at the default that writes to
    // profile 1.
    explicit ProfilePageRig(const QList<QPair<int, QString>>& profiles)
    {
        for (const auto& profile : profiles)
            files.addProfile(profile.first, profile.second);
        page = std::make_unique<DChangProfilePage>();
        log = kbtest::logKeyPageSignals(page.get());
        page->setContext(nullptr, &files.xml);
        page->setFilePaths(files.macroPath(), files.profilePath());
        page->setKey(4, QStringLiteral("A"));
    }
    QComboBox* combo() const { return page->findChild<QComboBox*>("comboBox_Profile"); }
    // Gives each row as "name=index" from its text and data, so "One=1" means the entry named One
    // stores index 1.
    QStringList entries() const
    {
        QStringList result;
        for (int row = 0; row < combo()->count(); ++row)
            result << combo()->itemText(row) + QLatin1Char('=') + combo()->itemData(row).toString();
        return result;
    }
    void ok() { page->findChild<QPushButton*>("pushButton_OK")->click(); }
    // The page shown for key A of profile 1, whose stored switch (when above
    // 0) and the profile picked on the page (when above 0) are given.
    void showForKeyA(int keySwitchesTo, int picked)
    {
        page->setProfileIndex(1);
        if (keySwitchesTo > 0)
            files.addKeyItem(1, 4, "A", 7, "1", "1", QByteArray::number(keySwitchesTo));
        page->show();
        page->loadKeySetting();
        // findData matches the index text, not the name; picking after the load makes it a choice
        // not yet saved.
        if (picked > 0)
            combo()->setCurrentIndex(combo()->findData(QString::number(picked)));
    }
};

// The line OK is expected to write for key A in profile 1 when it switches to target.
QString switchItem(int target)
{
    return QStringLiteral("keyCode=4 keyChar=A operateType=7 repeatNum=1 mode=1 Value=%1").arg(target);
}

} // namespace

class tst_DChangProfilePage : public QObject
{
    Q_OBJECT
private slots:
    void listsProfilesByIndexAndSavesTheFirstByDefault()
    {
        // Profiles go in as 10, 1, 2 but are listed One, Two, Ten, so the order follows the index
        // as a number; sorting by text would put 10 before 2.
        ProfilePageRig rig({{10, "Ten"}, {1, "One"}, {2, "Two"}});
        rig.page->loadKeySetting();
        QCOMPARE(rig.entries(), (QStringList{"One=1", "Two=2", "Ten=10"}));
        QCOMPARE(rig.combo()->currentIndex(), 0);
        rig.ok();
        // With no item stored, the first entry is current, so OK stores Value 1.
        QCOMPARE(rig.files.keyItems(1), QStringList{switchItem(1)});
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
    }

    void storedTargetIsShownAndChoiceIsSaved()
    {
        ProfilePageRig rig({{1, "One"}, {2, "Two"}, {3, "Three"}});
        rig.files.addKeyItem(1, 4, "A", 7, "1", "1", "3");
        rig.page->loadKeySetting();
        QCOMPARE(rig.combo()->currentText(), QStringLiteral("Three"));
        // Stored 3 selected Three; choosing row 1 now replaces that item, leaving a single item
        // with Value 2.
        rig.combo()->setCurrentIndex(1);
        rig.ok();
        QCOMPARE(rig.files.keyItems(1), QStringList{switchItem(2)});
    }

    void profilesOfOneNameAreToldApartByIndex()
    {
        ProfilePageRig rig({{1, "Same"}, {2, "Same"}});
        rig.files.addKeyItem(1, 4, "A", 7, "1", "1", "2");
        rig.page->loadKeySetting();
        // Both entries share the name Same, so the check reads the entry's data: the stored 2
        // selects the second entry, and OK writes 2 back.
        QCOMPARE(rig.combo()->currentData().toString(), QStringLiteral("2"));
        rig.ok();
        QCOMPARE(rig.files.keyItems(1), QStringList{switchItem(2)});
    }

    void vanishedTargetFallsBackToTheFirstProfile()
    {
        ProfilePageRig rig({{1, "One"}, {2, "Two"}});
        // Index 7 belongs to no profile, so the load falls back to row 0 and OK stores 1. Key 5's
        // item stays first, and the rewritten item for key 4 comes after it.
        rig.files.addKeyItem(1, 4, "A", 7, "1", "1", "7");
        rig.files.addKeyItem(1, 5, "B", 3, "1", "1", "2");
        rig.page->loadKeySetting();
        QCOMPARE(rig.combo()->currentIndex(), 0);
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 (QStringList{"keyCode=5 keyChar=B operateType=3 repeatNum=1 mode=1 Value=2",
                              switchItem(1)}));
    }

    void itemOfAnotherKindIsNotShown()
    {
        ProfilePageRig rig({{1, "One"}, {2, "Two"}});
        // Value 2 sits in an item of operate type 0, which the page does not read as a target, so
        // row 0 stays current.
        rig.files.addKeyItem(1, 4, "A", 0, "1", "1", "2");
        rig.page->loadKeySetting();
        QCOMPARE(rig.combo()->currentIndex(), 0);
    }

    void profileListIsReadAgainOnLoad()
    {
        ProfilePageRig rig({{1, "One"}});
        rig.page->loadKeySetting();
        rig.files.addProfile(2, QStringLiteral("Two"));
        // Adding Two after the first load leaves the combo at one entry, and only the next load
        // reads the file again. The save then goes to profile 2, the index set before that load,
        // and profile 1 gets nothing.
        QCOMPARE(rig.combo()->count(), 1);
        rig.page->setProfileIndex(2);
        rig.page->loadKeySetting();
        QCOMPARE(rig.entries(), (QStringList{"One=1", "Two=2"}));
        rig.combo()->setCurrentIndex(0);
        rig.ok();
        QCOMPARE(rig.files.keyItems(2), QStringList{switchItem(1)});
        QVERIFY(rig.files.keyItems(1).isEmpty());
    }

    // The list is read when the page loads; the profile panel may delete a
    // profile while the page is on show, and give a new one the freed index.
    // OK then stores nothing and loads the page again; a profile still in
    // the file at its index under the name shown is stored as ever.
    void profileDeletedAfterTheLoadIsNotStored_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("keySwitchesTo"); // the key's item before the load, 0: none
        QTest::addColumn<int>("picked");        // chosen after the load, 0: none
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("added");     // a new profile at the deleted index, empty: none
        QTest::addColumn<QString>("notice");    // empty: OK stores the profile
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("shown");
        const QString gone = QStringLiteral("This profile no longer exists");
        const QStringList withoutTwo{"One=1", "Three=3"};
        const QStringList newInsteadOfTwo{"One=1", "New=2", "Three=3"};
        const QStringList all{"One=1", "Two=2", "Three=3"};
        // Two is picked and then deleted. OK refuses, and the reload lists One and Three and, with
        // no item stored, shows the first.
        QTest::newRow("picked, deleted") << int(QtLinguist::English) << 0 << 2 << 2 << QString() << gone
                                         << withoutTwo << QStringLiteral("One");
        // Runs the same refusal with the notice checked in each of the other two languages.
        QTest::newRow("picked, deleted, simplified")
            << int(QtLinguist::Zh_SM) << 0 << 2 << 2 << QString() << QString::fromUtf8("此配置文件已不存在")
            << withoutTwo << QStringLiteral("One");
        QTest::newRow("picked, deleted, traditional")
            << int(QtLinguist::Zh_TR) << 0 << 2 << 2 << QString() << QString::fromUtf8("此設定檔已不存在")
            << withoutTwo << QStringLiteral("One");
        // Loaded again, the page shows the key's own profile, still there.
        QTest::newRow("picked, deleted, the key's own shown")
            << int(QtLinguist::English) << 3 << 2 << 2 << QString() << gone << withoutTwo << QStringLiteral("Three");
        QTest::newRow("the key's own, deleted")
            << int(QtLinguist::English) << 2 << 0 << 2 << QString() << gone << withoutTwo << QStringLiteral("One");
        // A new profile at the freed index 2 under another name is not taken for the one picked,
        // so OK still refuses; the reloaded list carries New at index 2.
        QTest::newRow("picked, deleted, another at its index")
            << int(QtLinguist::English) << 0 << 2 << 2 << QStringLiteral("New") << gone << newInsteadOfTwo
            << QStringLiteral("One");
        // Loaded again, the page shows what the key's item now switches to.
        QTest::newRow("the key's own, deleted, another at its index")
            << int(QtLinguist::English) << 2 << 0 << 2 << QStringLiteral("New") << gone << newInsteadOfTwo
            << QStringLiteral("New");
        // A profile at index 2 under the shown name Two counts as the same profile, so OK stores 2
        // and signals as usual.
        QTest::newRow("picked, deleted, one of the same name at its index")
            << int(QtLinguist::English) << 0 << 2 << 2 << QStringLiteral("Two") << QString() << all
            << QStringLiteral("Two");
        QTest::newRow("the key's own, deleted, one of the same name at its index")
            << int(QtLinguist::English) << 2 << 0 << 2 << QStringLiteral("Two") << QString() << all
            << QStringLiteral("Two");
        // Deleting Three leaves the shown profile in place, so OK stores 2. The list still holds
        // Three, because a successful OK does not read it again.
        QTest::newRow("another deleted") << int(QtLinguist::English) << 0 << 2 << 3 << QString() << QString() << all
                                         << QStringLiteral("Two");
        QTest::newRow("another deleted, the key's own kept")
            << int(QtLinguist::English) << 2 << 0 << 3 << QString() << QString() << all << QStringLiteral("Two");
    }
    void profileDeletedAfterTheLoadIsNotStored()
    {
        QFETCH(int, language);
        QFETCH(int, keySwitchesTo);
        QFETCH(int, picked);
        QFETCH(int, deleted);
        QFETCH(QString, added);
        QFETCH(QString, notice);
        QFETCH(QStringList, entries);
        QFETCH(QString, shown);
        QtLinguist linguist;
        // Sets the language before the rig builds the page; setLanguage must report success for
        // the row to count.
        QVERIFY(linguist.setLanguage(language));
        ProfilePageRig rig({{1, "One"}, {2, "Two"}, {3, "Three"}});
        rig.showForKeyA(keySwitchesTo, picked);
        // Deletes the profile directly in the file, after the load and any pick, with the page not
        // told.
        QVERIFY(rig.files.xml.DeleteNode(rig.files.profilePath(), QByteArray::number(deleted).constData()));
        if (!added.isEmpty())
            rig.files.addProfile(deleted, added);
        // The snapshot is taken after the file-side changes, so the check below covers only what
        // OK writes.
        const QByteArray before = rig.files.profileBytes();

        rig.ok();

        QCOMPARE(rig.entries(), entries);
        QCOMPARE(rig.combo()->currentText(), shown);
        // An empty notice marks rows where OK stores index 2 as usual.
        if (notice.isEmpty()) {
            QCOMPARE(rig.files.keyItems(1), QStringList{switchItem(2)});
            QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
            return;
        }
        // On refusal the file is unchanged, no signal is logged, and the notice in the row's
        // language shows on the page.
        QCOMPARE(rig.files.profileBytes(), before);
        QVERIFY(rig.log->isEmpty());
        QVERIFY(kbtest::toastShows(rig.page.get(), notice));
    }

    // The profile panel tells the open page of its changes: the list follows
    // them and the profile on show stays on show by its index, under a new
    // name too, so OK stores it; one deleted is refused and the page loaded
    // again.
    void listFollowsTheProfilePanel_data()
    {
        QTest::addColumn<int>("keySwitchesTo"); // the key's item before the load, 0: none
        QTest::addColumn<int>("picked");        // chosen after the load, 0: none
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("stored"); // else refused: the profile on show is gone
        const QStringList withoutTwo{"One=1", "Three=3"};
        QTest::newRow("picked, renamed")
            << 0 << 2 << "rename" << QStringList{"One=1", "Dash=2", "Three=3"} << "Dash" << true;
        QTest::newRow("the key's own, renamed")
            << 2 << 0 << "rename" << QStringList{"One=1", "Dash=2", "Three=3"} << "Dash" << true;
        // Once the shown profile is deleted, the refreshed combo shows no text, and OK then
        // refuses.
        QTest::newRow("picked, deleted") << 0 << 2 << "delete" << withoutTwo << QString() << false;
        QTest::newRow("the key's own, deleted") << 2 << 0 << "delete" << withoutTwo << QString() << false;
        QTest::newRow("another added")
            << 0 << 2 << "add" << QStringList{"One=1", "Two=2", "Three=3", "Four=4"} << "Two" << true;
        QTest::newRow("another deleted") << 0 << 2 << "delete other" << QStringList{"One=1", "Two=2"} << "Two"
                                         << true;
    }
    void listFollowsTheProfilePanel()
    {
        QFETCH(int, keySwitchesTo);
        QFETCH(int, picked);
        QFETCH(QString, change);
        QFETCH(QStringList, listed);
        QFETCH(QString, shown);
        QFETCH(bool, stored);
        ProfilePageRig rig({{1, "One"}, {2, "Two"}, {3, "Three"}});
        rig.showForKeyA(keySwitchesTo, picked);

        // Each change is made in the file first; refreshProfileList then carries it to the page
        // without a load.
        if (change == "rename")
            QVERIFY(rig.files.xml.ModifyProfileNode(rig.files.profilePath(), "2", "Dash", "", ""));
        else if (change == "delete")
            QVERIFY(rig.files.xml.DeleteNode(rig.files.profilePath(), "2"));
        else if (change == "delete other")
            QVERIFY(rig.files.xml.DeleteNode(rig.files.profilePath(), "3"));
        else
            rig.files.addProfile(4, QStringLiteral("Four"));
        rig.page->refreshProfileList();

        // Unlike a load, the refresh keeps the current entry by its index. Renamed, Two shows as
        // Dash; with another profile added or deleted, Two stays on show.
        QCOMPARE(rig.entries(), listed);
        QCOMPARE(rig.combo()->currentText(), shown);
        const QByteArray before = rig.files.profileBytes();
        rig.ok();
        if (stored) {
            QCOMPARE(rig.files.keyItems(1), QStringList{switchItem(2)});
            QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
            return;
        }
        QCOMPARE(rig.files.profileBytes(), before);
        QVERIFY(rig.log->isEmpty());
        // Both refusal rows fall back to One: the picked row has no stored item, and the key's own
        // item points at the deleted index.
        QVERIFY(kbtest::toastShows(rig.page.get(), QStringLiteral("This profile no longer exists")));
        // Loaded again: the key's item, or the first profile.
        QCOMPARE(rig.combo()->currentText(), QStringLiteral("One"));
    }

    void cancelWritesNothing()
    {
        ProfilePageRig rig({{1, "One"}});
        rig.page->loadKeySetting();
        const QByteArray before = rig.files.profileBytes();
        // Cancel leaves the file as loaded and logs only "cancel".
        rig.page->findChild<QPushButton*>("pushButton_Cancel")->click();
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"cancel"});
    }
};

KB_TEST_MAIN(tst_DChangProfilePage)
#include "tst_DChangProfilePage.moc"
