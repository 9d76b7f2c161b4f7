/*
 * Drives DMacroCmdPage, which binds a key to a macro from the macro file with a play mode, against
 * real macro and profile files. MacroPageRig builds profiles 1 and 2 and macros 1 "Jump" and 2
 * "Run", logs the page's signals and loads key 4 "A". entries() reads the macro list as
 * "name=index", and pick() selects an entry by index. OK is expected to write an operateType 1
 * item whose Value is the macro index. In the same save it writes a copy of the macro into the
 * profile's bound section, named "Macro" plus the index, once per macro. Other tests change the
 * macro file after the load and check the list, the toasts and what OK stores.
 */
#include "core/QtLinguist.h"
#include "support/FileReplaceCounter.h"
#include "support/KeyItemFileFixture.h"
#include "support/KeyPageSignalLog.h"
#include "support/ToastProbe.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"
#include "ui/mainwidget/devicePage/keyPages/DMacroCmdPage.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

struct MacroPageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DMacroCmdPage> page;
    QStringList* log = nullptr;

    MacroPageRig()
    {
        files.addProfile(1, QStringLiteral("Profile1"));
        files.addProfile(2, QStringLiteral("Profile2"));
        // Two macros, so tests can pick a second one; profile 2 is there for the profile switch.
        files.addMacro(1, QStringLiteral("Jump"), kbtest::keyPress("m1", "4", "A"));
        files.addMacro(2, QStringLiteral("Run"), kbtest::keyPress("m2", "5", "B"));
        page = std::make_unique<DMacroCmdPage>();
        log = kbtest::logKeyPageSignals(page.get());
        page->setContext(nullptr, &files.xml);
        page->setFilePaths(files.macroPath(), files.profilePath());
        selectKey(4, QStringLiteral("A"));
    }
    void selectKey(int code, const QString& label)
    {
        page->setKey(code, label);
        page->loadKeySetting();
    }
    // Looks a widget up by object name; it is null if the name changes.
    template <typename T>
    T* child(const char* name) const
    {
        return page->findChild<T*>(QLatin1String(name));
    }
    void clickRadio(const char* name) { child<QRadioButton>(name)->click(); }
    void ok() { child<QPushButton>("pushButton_OK")->click(); }
    // The list as "name=index" entries.
    QStringList entries() const
    {
        auto* combo = child<QComboBox>("comboBox_Macro");
        QStringList result;
        // The item data is the macro index as a string.
        for (int row = 0; row < combo->count(); ++row)
            result << combo->itemText(row) + QLatin1Char('=') + combo->itemData(row).toString();
        return result;
    }
    void pick(int macroIndex)
    {
        auto* combo = child<QComboBox>("comboBox_Macro");
        // findData gives -1 for an index not listed, which leaves no entry selected.
        combo->setCurrentIndex(combo->findData(QString::number(macroIndex)));
    }
};

} // namespace

class tst_DMacroCmdPage : public QObject
{
    Q_OBJECT
private slots:
    void keyWithoutItemGetsMacroOneAndItsCopy()
    {
        MacroPageRig rig;
        // Nothing was touched, so the first entry, macro 1, is bound with play once (repeatNum 1,
        // mode 1).
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=1 mode=1 Value=1"});
        // The copy is named after the index, not "Jump", and profile 2 is untouched.
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=1 name=Macro1 [A,A]"});
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
        QVERIFY(rig.files.keyItems(2).isEmpty());
    }

    void untouchedListBindsTheMacroItShows()
    {
        MacroPageRig rig;
        rig.files.xml.DeleteNode(rig.files.macroPath(), "1");
        rig.selectKey(4, QStringLiteral("A"));
        // With macro 1 gone before the load, the list starts at Run, and OK binds the macro shown
        // without it being picked.
        QCOMPARE(rig.child<QComboBox>("comboBox_Macro")->currentText(), QStringLiteral("Run"));
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=1 mode=1 Value=2"});
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=2 name=Macro2 [B,B]"});
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
    }

    void copyAndItemAreOneSave()
    {
        // Key 4 played macro 1 (a remap before that); it now gets macro 2,
        // which needs a copy: item and copy go in one save, so the file is
        // never without either.
        MacroPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 0, "1", "1", "5");
        rig.selectKey(4, QStringLiteral("A"));
        // Row 1 is Run, macro 2, which profile 1 has no copy of yet.
        rig.child<QComboBox>("comboBox_Macro")->setCurrentIndex(1);
        kbtest::FileReplaceCounter saves(rig.files.profileFile());
        QVERIFY(saves.isValid());
        rig.ok();
        // One replacement of the profile file holds both the item and the copy.
        QCOMPARE(saves.takeCount(), 1);
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=1 mode=1 Value=2"});
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=2 name=Macro2 [B,B]"});
    }

    void emptyListRefusesWithAToast()
    {
        MacroPageRig rig;
        rig.files.xml.DeleteNode(rig.files.macroPath(), "1");
        rig.files.xml.DeleteNode(rig.files.macroPath(), "2");
        // Shown, so the toast can appear on it.
        rig.page->show();
        rig.selectKey(4, QStringLiteral("A"));
        const QByteArray before = rig.files.profileBytes();
        rig.ok();
        QCOMPARE(rig.files.profileBytes(), before);
        QVERIFY(rig.log->isEmpty());
        // Nothing written and no signal, only the toast.
        QVERIFY(kbtest::toastShows(rig.page.get(), QStringLiteral("Please add a macro first")));
    }

    // The list is read when the page loads; the macro editor may delete a
    // macro while the page is on show, and give a new one the freed index.
    // OK then stores nothing and reads the list again; a macro still in the
    // file at its index under the name shown is stored as ever.
    void macroDeletedAfterTheLoadIsNotStored_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("keyPlays");    // the key's macro before the load, 0: none
        QTest::addColumn<int>("picked");      // chosen after the load, 0: none
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("added");   // a new macro at the deleted index, empty: none
        QTest::addColumn<QString>("notice");  // empty: OK stores the macro
        QTest::addColumn<QStringList>("listed"); // the list read again after a refusal
        const QString gone = QStringLiteral("This macro no longer exists");
        const QStringList withoutRun{"Jump=1"};
        const QStringList walkInsteadOfRun{"Jump=1", "Walk=2"};
        QTest::newRow("picked, deleted") << int(QtLinguist::English) << 0 << 2 << 2 << QString() << gone
                                         << withoutRun;
        QTest::newRow("picked, deleted, simplified") << int(QtLinguist::Zh_SM) << 0 << 2 << 2 << QString()
                                                     << QString::fromUtf8("此宏已不存在") << withoutRun;
        QTest::newRow("picked, deleted, traditional") << int(QtLinguist::Zh_TR) << 0 << 2 << 2 << QString()
                                                      << QString::fromUtf8("此巨集已不存在") << withoutRun;
        QTest::newRow("the key's own, deleted") << int(QtLinguist::English) << 2 << 0 << 2 << QString() << gone
                                                << withoutRun;
        // Walk takes index 2 but the name shown is Run, so OK refuses, and the list read again
        // shows Walk.
        QTest::newRow("picked, deleted, another at its index")
            << int(QtLinguist::English) << 0 << 2 << 2 << QStringLiteral("Walk") << gone << walkInsteadOfRun;
        QTest::newRow("the key's own, deleted, another at its index")
            << int(QtLinguist::English) << 2 << 0 << 2 << QStringLiteral("Walk") << gone << walkInsteadOfRun;
        // The same name at the same index is stored as if never deleted. The added macro has the
        // same content as Run in every row, so only the name tells these rows apart.
        QTest::newRow("picked, deleted, one of the same name at its index")
            << int(QtLinguist::English) << 0 << 2 << 2 << QStringLiteral("Run") << QString() << QStringList();
        QTest::newRow("the key's own, deleted, one of the same name at its index")
            << int(QtLinguist::English) << 2 << 0 << 2 << QStringLiteral("Run") << QString() << QStringList();
        // Deleting macro 1 does not touch the choice of macro 2.
        QTest::newRow("another deleted") << int(QtLinguist::English) << 0 << 2 << 1 << QString() << QString()
                                         << QStringList();
        QTest::newRow("another deleted, the key's own kept")
            << int(QtLinguist::English) << 2 << 0 << 1 << QString() << QString() << QStringList();
    }
    void macroDeletedAfterTheLoadIsNotStored()
    {
        QFETCH(int, language);
        QFETCH(int, keyPlays);
        QFETCH(int, picked);
        QFETCH(int, deleted);
        QFETCH(QString, added);
        QFETCH(QString, notice);
        QFETCH(QStringList, listed);
        QtLinguist linguist;
        // The notice is checked in the language set here.
        QVERIFY(linguist.setLanguage(language));
        MacroPageRig rig;
        rig.page->show();
        // The key first gets macro keyPlays with the toggle mode, so the load below shows the
        // key's own macro from its item.
        if (keyPlays > 0) {
            rig.pick(keyPlays);
            rig.clickRadio("radioButton_playKeyPressRelStop");
            rig.ok();
            rig.log->clear();
        }
        rig.selectKey(4, QStringLiteral("A"));
        if (picked > 0)
            rig.pick(picked);
        // The deletion comes after the load, as the macro editor would make it while the page is
        // on show.
        QVERIFY(rig.files.xml.DeleteNode(rig.files.macroPath(), QByteArray::number(deleted).constData()));
        if (!added.isEmpty())
            rig.files.addMacro(deleted, added, kbtest::keyPress("m2", "5", "B"));
        const QByteArray profileBefore = rig.files.profileBytes();
        const QByteArray macrosBefore = kbtest::readBytes(QString::fromUtf8(rig.files.macroPath()));

        rig.ok();

        // OK never writes the macro file.
        QCOMPARE(kbtest::readBytes(QString::fromUtf8(rig.files.macroPath())), macrosBefore);
        if (notice.isEmpty()) {
            // mode 3 when the toggle item was loaded, else the default 1: OK keeps the loaded
            // mode.
            QCOMPARE(rig.files.keyItems(1),
                     QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=1 mode=" + QString::number(keyPlays ? 3 : 1)
                                 + " Value=2"});
            QCOMPARE(rig.files.boundMacros(1), QStringList{"index=2 name=Macro2 [B,B]"});
            QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
            return;
        }
        // Refused: the profile is unchanged and no signal is sent.
        QCOMPARE(rig.files.profileBytes(), profileBefore);
        QVERIFY(rig.log->isEmpty());
        QVERIFY(kbtest::toastShows(rig.page.get(), notice));
        // Read again: the macro shown is no longer offered, and none is
        // shown in its place.
        QCOMPARE(rig.entries(), listed);
        // After the reread no entry is selected.
        QCOMPARE(rig.child<QComboBox>("comboBox_Macro")->currentIndex(), -1);
    }

    // The macro editor tells the open page of its changes: the list follows
    // them and the macro on show stays on show by its index, under a new
    // name too, so OK stores it; one deleted is refused until another is
    // chosen or the page is loaded again. What else the user chose on the
    // page stays.
    void listFollowsTheMacroEditor_data()
    {
        QTest::addColumn<int>("keyPlays"); // the key's macro before the load, 0: none
        QTest::addColumn<int>("picked");   // chosen after the load, 0: none
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("then"); // "pick 1" or "load" after the list followed, else nothing
        QTest::addColumn<QString>("item"); // stored by OK, empty: refused
        // Macro 2 played three times (mode 2), as set below before every change.
        const QString runThreeTimes = QStringLiteral("keyCode=4 keyChar=A operateType=1 repeatNum=3 mode=2 Value=2");
        const QStringList renamed{"Jump=1", "Dash=2"};
        QTest::newRow("picked, renamed") << 0 << 2 << "rename" << renamed << "Dash" << QString() << runThreeTimes;
        QTest::newRow("the key's own, renamed") << 2 << 0 << "rename" << renamed << "Dash" << QString() << runThreeTimes;
        QTest::newRow("picked, deleted") << 0 << 2 << "delete" << QStringList{"Jump=1"} << QString() << QString()
                                         << QString();
        QTest::newRow("the key's own, deleted")
            << 2 << 0 << "delete" << QStringList{"Jump=1"} << QString() << QString() << QString();
        QTest::newRow("picked, deleted, another picked")
            << 0 << 2 << "delete" << QStringList{"Jump=1"} << QString() << "pick 1"
            << "keyCode=4 keyChar=A operateType=1 repeatNum=3 mode=2 Value=1";
        // Key 4 has no item here, so a new load gives the defaults: play once and the first entry,
        // Jump.
        QTest::newRow("picked, deleted, loaded again")
            << 0 << 2 << "delete" << QStringList{"Jump=1"} << QString() << "load"
            << "keyCode=4 keyChar=A operateType=1 repeatNum=1 mode=1 Value=1";
        QTest::newRow("another added") << 0 << 2 << "add" << QStringList{"Jump=1", "Run=2", "Walk=3"} << "Run"
                                       << QString() << runThreeTimes;
        // Macro 1 is deleted while Run, macro 2, is shown, so Run stays.
        QTest::newRow("another deleted") << 0 << 2 << "delete other" << QStringList{"Run=2"} << "Run" << QString()
                                         << runThreeTimes;
    }
    void listFollowsTheMacroEditor()
    {
        QFETCH(int, keyPlays);
        QFETCH(int, picked);
        QFETCH(QString, change);
        QFETCH(QStringList, listed);
        QFETCH(QString, shown);
        QFETCH(QString, then);
        QFETCH(QString, item);
        MacroPageRig rig;
        rig.page->show();
        if (keyPlays > 0) {
            // Binds macro keyPlays with play once, so the load below shows it from the key's item.
            rig.pick(keyPlays);
            rig.ok();
            rig.log->clear();
        }
        rig.selectKey(4, QStringLiteral("A"));
        if (picked > 0)
            rig.pick(picked);
        // Choices made on the page before the change, which the refresh must keep.
        rig.clickRadio("radioButton_playMany");
        auto* playNumber = rig.child<QLineEdit>("lineEdit_playMany");
        playNumber->clear();
        QTest::keyClicks(playNumber, QStringLiteral("3"));

        if (change == "rename")
            QVERIFY(rig.files.xml.ModifyNodeName(rig.files.macroPath(), "2", "Dash"));
        else if (change == "delete")
            QVERIFY(rig.files.xml.DeleteNode(rig.files.macroPath(), "2"));
        else if (change == "delete other")
            QVERIFY(rig.files.xml.DeleteNode(rig.files.macroPath(), "1"));
        else
            rig.files.addMacro(3, QStringLiteral("Walk"), kbtest::keyPress("m3", "6", "C"));
        // Tells the page of the change, as the macro editor does.
        rig.page->refreshMacroList();

        // The list follows the change, the same macro stays shown by its index, and the play
        // choice is kept.
        QCOMPARE(rig.entries(), listed);
        QCOMPARE(rig.child<QComboBox>("comboBox_Macro")->currentText(), shown);
        QVERIFY(rig.child<QRadioButton>("radioButton_playMany")->isChecked());
        QCOMPARE(playNumber->text(), QStringLiteral("3"));
        if (then == "pick 1")
            rig.pick(1);
        else if (then == "load")
            rig.selectKey(4, QStringLiteral("A"));
        const QByteArray profileBefore = rig.files.profileBytes();
        rig.ok();
        if (!item.isEmpty()) {
            QCOMPARE(rig.files.keyItems(1), QStringList{item});
            QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
            return;
        }
        QCOMPARE(rig.files.profileBytes(), profileBefore);
        QVERIFY(rig.log->isEmpty());
        // Refused with the notice, with nothing written or signalled.
        QVERIFY(kbtest::toastShows(rig.page.get(), QStringLiteral("This macro no longer exists")));
        // Once told, the page asks for a choice as after any refusal.
        rig.ok();
        QVERIFY(kbtest::toastShows(rig.page.get(), QStringLiteral("Please select a macro first")));
        QCOMPARE(rig.files.profileBytes(), profileBefore);
    }

    void copyOfAnotherMacroNamedLikeTheIndexSurvivesTheFirstBinding()
    {
        // Key 5 plays macro 5, whose copy is named "Macro3" (copied from a
        // file of another program, say). Binding macro 3 for the first time
        // adds its own copy and leaves that one alone.
        MacroPageRig rig;
        rig.files.addMacro(3, QStringLiteral("Three"), kbtest::keyPress("m3", "6", "C"));
        rig.files.addKeyItem(1, 5, "B", 1, "1", "1", "5");
        rig.files.xml.AddBindMacro(rig.files.profilePath(), "1", "5", "Macro3",
                                   kbtest::keyPress("m5", "7", "D"));
        rig.selectKey(4, QStringLiteral("A"));
        // Row 2 is Three, macro 3, while the copy of macro 5 already carries the name Macro3.
        rig.child<QComboBox>("comboBox_Macro")->setCurrentIndex(2);
        rig.ok();
        // Both copies are named Macro3 and are told apart by index.
        QCOMPARE(rig.files.boundMacros(1),
                 (QStringList{"index=5 name=Macro3 [D,D]", "index=3 name=Macro3 [C,C]"}));
    }

    void chosenEntryGivesItsIndexAndCopyUnderIndexName()
    {
        MacroPageRig rig;
        // Row 1 is Run, macro 2.
        rig.child<QComboBox>("comboBox_Macro")->setCurrentIndex(1);
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=1 mode=1 Value=2"});
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=2 name=Macro2 [B,B]"});
    }

    void playModesWriteModeAndCount_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("item");
        // Play once ignores the number field, which is empty here.
        QTest::newRow("once") << "radioButton_playOne" << "" << "repeatNum=1 mode=1";
        // Leading zeros are dropped: "007" stores 7.
        QTest::newRow("times, leading zeros") << "radioButton_playMany" << "007"
                                              << "repeatNum=7 mode=2";
        // No plays is no function: nothing is written.
        QTest::newRow("times, empty") << "radioButton_playMany" << "" << "";
        QTest::newRow("times, zero") << "radioButton_playMany" << "00" << "";
        // A number beyond the int range is refused, like zero.
        QTest::newRow("times, beyond int") << "radioButton_playMany" << "99999999999" << "";
        // The toggle and while-held modes ignore the typed 9 and store repeatNum 1.
        QTest::newRow("toggle") << "radioButton_playKeyPressRelStop" << "9"
                                << "repeatNum=1 mode=3";
        QTest::newRow("while held") << "radioButton_playWhellKeyPress" << "9"
                                    << "repeatNum=1 mode=4";
    }
    void playModesWriteModeAndCount()
    {
        QFETCH(QString, radio);
        QFETCH(QString, typed);
        QFETCH(QString, item);
        MacroPageRig rig;
        rig.page->show();
        // playMany is clicked first so that the field takes typing; the row's radio is clicked
        // after.
        rig.clickRadio("radioButton_playMany");
        auto* field = rig.child<QLineEdit>("lineEdit_playMany");
        field->clear();
        QTest::keyClicks(field, typed);
        rig.clickRadio(radio.toLatin1().constData());
        rig.ok();
        if (item.isEmpty()) {
            QVERIFY(rig.files.keyItems(1).isEmpty());
            QVERIFY(rig.log->isEmpty());
            // Refused with a toast; nothing is written and there is no signal.
            QVERIFY(kbtest::toastShows(rig.page.get(), QStringLiteral("Please enter a play number of 1 or more")));
            return;
        }
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=1 " + item + " Value=1"});
    }

    void loadShowsPlayNumberOnlyForPlayTimes()
    {
        MacroPageRig rig;
        // Key 4 plays macro 2 five times (mode 2); key 5 toggles macro 1 (mode 3).
        rig.files.addKeyItem(1, 4, "A", 1, "5", "2", "2");
        rig.files.addKeyItem(1, 5, "B", 1, "1", "3", "1");
        auto* field = rig.child<QLineEdit>("lineEdit_playMany");
        auto* frame = rig.child<QFrame>("frame_5");

        rig.selectKey(4, QStringLiteral("A"));
        QVERIFY(rig.child<QRadioButton>("radioButton_playMany")->isChecked());
        QCOMPARE(field->text(), QStringLiteral("5"));
        QVERIFY(field->isEnabled());
        QVERIFY(!frame->isHidden());
        QCOMPARE(rig.child<QComboBox>("comboBox_Macro")->currentText(), QStringLiteral("Run"));

        rig.selectKey(5, QStringLiteral("B"));
        QVERIFY(rig.child<QRadioButton>("radioButton_playKeyPressRelStop")->isChecked());
        // Outside play many, the field is reset to 1 and disabled, and frame_5 is hidden.
        QCOMPARE(field->text(), QStringLiteral("1"));
        QVERIFY(!field->isEnabled());
        QVERIFY(frame->isHidden());
    }

    void itemOfAnotherKindLoadsDefaultsAndStaysUntilOk()
    {
        MacroPageRig rig;
        // A text item (operateType 6).
        rig.files.addKeyItem(1, 4, "A", 6, "1", "1", "hello");
        rig.selectKey(4, QStringLiteral("A"));
        QVERIFY(rig.child<QRadioButton>("radioButton_playOne")->isChecked());
        QVERIFY(rig.child<QFrame>("frame_5")->isHidden());
        // Loading shows the defaults but leaves the text item in the file.
        QCOMPARE(rig.files.keyItems(1).size(), 1);
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=1 mode=1 Value=1"});
    }

    void deletedMacroShowsNoneAndOkAsksForAChoice()
    {
        MacroPageRig rig;
        // Value 7 names no macro in the file; mode 4 is while held.
        rig.files.addKeyItem(1, 4, "A", 1, "1", "4", "7");
        rig.page->show();
        rig.selectKey(4, QStringLiteral("A"));
        // Not shown as another macro it is not.
        QCOMPARE(rig.child<QComboBox>("comboBox_Macro")->currentIndex(), -1);
        const QByteArray before = rig.files.profileBytes();
        rig.ok();
        QCOMPARE(rig.files.profileBytes(), before);
        QVERIFY(rig.log->isEmpty());
        // Refused until a macro is chosen.
        QVERIFY(kbtest::toastShows(rig.page.get(), QStringLiteral("Please select a macro first")));

        rig.child<QComboBox>("comboBox_Macro")->setCurrentIndex(1);
        rig.ok();
        // Row 1, macro 2, is bound with mode 4, kept from the loaded item.
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=1 mode=4 Value=2"});
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=2 name=Macro2 [B,B]"});
    }

    void macrosOfOneNameAreTellApartByIndex()
    {
        MacroPageRig rig;
        // Macro 3 is also named Run; the load selects by index, not by name.
        rig.files.addMacro(3, QStringLiteral("Run"), kbtest::keyPress("m3", "6", "C"));
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "3");
        rig.selectKey(4, QStringLiteral("A"));
        QCOMPARE(rig.child<QComboBox>("comboBox_Macro")->currentData().toString(),
                 QStringLiteral("3"));
    }

    void oneCopyPerMacroWhateverTheKeysAndModes()
    {
        MacroPageRig rig;
        rig.ok();
        rig.clickRadio("radioButton_playKeyPressRelStop");
        rig.ok();
        rig.selectKey(5, QStringLiteral("B"));
        rig.ok();
        // Three saves of macro 1, for two keys and two modes, leave one copy.
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=1 name=Macro1 [A,A]"});
        QCOMPARE(rig.files.keyItems(1),
                 (QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=1 mode=3 Value=1",
                              "keyCode=5 keyChar=B operateType=1 repeatNum=1 mode=1 Value=1"}));

        // Another macro for key 4: copied; the first copy is still played by 5.
        rig.selectKey(4, QStringLiteral("A"));
        rig.child<QComboBox>("comboBox_Macro")->setCurrentIndex(1);
        rig.ok();
        // Macro 2 gets its own copy, and Macro1 stays because key 5 still plays it.
        QCOMPARE(rig.files.boundMacros(1),
                 (QStringList{"index=1 name=Macro1 [A,A]", "index=2 name=Macro2 [B,B]"}));
    }

    void renamedMacroIsCopiedUnderItsIndexName()
    {
        MacroPageRig rig;
        // Renamed in the macro file only.
        rig.files.xml.ModifyNodeName(rig.files.macroPath(), "1", "Renamed");
        rig.selectKey(4, QStringLiteral("A"));
        rig.ok();
        // The copy is still named after the index.
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=1 name=Macro1 [A,A]"});
    }

    void playNumberTakesDigitsOnly()
    {
        MacroPageRig rig;
        rig.clickRadio("radioButton_playMany");
        auto* field = rig.child<QLineEdit>("lineEdit_playMany");
        field->clear();
        QTest::keyClicks(field, QStringLiteral("a1-2+x3"));
        // Only digits are accepted: "a1-2+x3" ends as "123".
        QCOMPARE(field->text(), QStringLiteral("123"));
    }

    void profileSwitchReadsTheNewProfile()
    {
        MacroPageRig rig;
        rig.files.addKeyItem(2, 4, "A", 1, "3", "2", "2");
        // After a profile switch, a new load is needed to show profile 2's item (repeatNum 3, mode
        // 2).
        rig.page->setProfileIndex(2);
        rig.page->loadKeySetting();
        QCOMPARE(rig.child<QLineEdit>("lineEdit_playMany")->text(), QStringLiteral("3"));
        rig.ok();
        QCOMPARE(rig.files.keyItems(2),
                 QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=3 mode=2 Value=2"});
        // Profile 1 is untouched.
        QVERIFY(rig.files.keyItems(1).isEmpty());
    }

    void missingProfileWritesNothingAndReportsFailure()
    {
        MacroPageRig rig;
        // Profile 9 was never added, so OK logs "failed" and writes nothing.
        rig.page->setProfileIndex(9);
        rig.page->loadKeySetting();
        const QByteArray before = rig.files.profileBytes();
        rig.ok();
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"failed"});
    }

    void profileWithoutBoundSectionTakesNeitherCopyNorItem()
    {
        // The copy and the item are one change: neither is written alone.
        MacroPageRig rig;
        QByteArray text = rig.files.profileBytes();
        // Removes the empty bound section, which the profile file holds in exactly this form.
        text.replace("<bindMacro />", "");
        QFile file(rig.files.profileFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        rig.ok();
        QVERIFY(rig.files.keyItems(1).isEmpty());
        // The copy has nowhere to go, so the item is not written either, and OK logs "failed".
        QCOMPARE(*rig.log, QStringList{"failed"});
    }

    void cancelWritesNothing()
    {
        MacroPageRig rig;
        const QByteArray before = rig.files.profileBytes();
        rig.child<QPushButton>("pushButton_Cancel")->click();
        QCOMPARE(rig.files.profileBytes(), before);
        // Cancel only signals.
        QCOMPARE(*rig.log, QStringList{"cancel"});
    }

    void nonLatinLabelIsWrittenWithQuestionMarks()
    {
        MacroPageRig rig;
        // The é is kept and 中 becomes '?' in the written keyChar.
        rig.selectKey(4, QString::fromUtf8("é中"));
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{QString::fromUtf8(
                     "keyCode=4 keyChar=é? operateType=1 repeatNum=1 mode=1 Value=1")});
    }

    // A language change keeps the tool tips and the play number.
    void retranslateKeepsToolTipsAndPlayNumber()
    {
        MacroPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 1, "5", "2", "2");
        rig.selectKey(4, QStringLiteral("A"));
        rig.page->retranslate();
        QCOMPARE(rig.child<QRadioButton>("radioButton_playMany")->toolTip(),
                 QStringLiteral("Play multiple times"));
        // playMany has a tool tip and playOne has none.
        QVERIFY(rig.child<QRadioButton>("radioButton_playOne")->toolTip().isEmpty());
        // The play number loaded from the item survives the language change and is what OK stores.
        QCOMPARE(rig.child<QLineEdit>("lineEdit_playMany")->text(), QStringLiteral("5"));
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=4 keyChar=A operateType=1 repeatNum=5 mode=2 Value=2"});
    }
};

KB_TEST_MAIN(tst_DMacroCmdPage)
#include "tst_DMacroCmdPage.moc"
