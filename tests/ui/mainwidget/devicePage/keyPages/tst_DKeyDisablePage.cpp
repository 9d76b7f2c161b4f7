/*
 * Drives DKeyDisablePage, the page that marks a key as disabled in a profile, against real profile
 * files. Each test builds a DisablePageRig, which creates profile 1, points a new page at the
 * files, logs the page's signals as strings and loads key 4 "A". The test then clicks OK, Cancel
 * or the check box, and compares the profile's key items and the signal log. Items print as
 * keyCode, keyChar, operateType, repeatNum, mode and Value, in the same order addKeyItem takes
 * them after the profile number.
 */
#include "support/KeyItemFileFixture.h"
#include "support/HostileText.h"
#include "support/KeyPageSignalLog.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DKeyDisablePage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

// The item that OK or the box is expected to write for key 4 "A"; loading this same item back
// checks the box.
const QString kDisabledA = QStringLiteral("keyCode=4 keyChar=A operateType=5 repeatNum=1 mode=1 Value=-1");

struct DisablePageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DKeyDisablePage> page;
    QStringList* log = nullptr;

    // Files and paths are set before selectKey, so the first load reads profile 1, which has no
    // items yet.
    DisablePageRig()
    {
        files.addProfile(1, QStringLiteral("Profile1"));
        page = std::make_unique<DKeyDisablePage>();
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
    QCheckBox* box() const { return page->findChild<QCheckBox*>("checkBox_keyDisable"); }
    // Widgets are found by object name, so a renamed widget gives a null pointer here.
    void ok() { page->findChild<QPushButton*>("pushButton_OK")->click(); }
};

} // namespace

class tst_DKeyDisablePage : public QObject
{
    Q_OBJECT
private slots:
    void okDisablesAndReplacesAnyItem()
    {
        DisablePageRig rig;
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "2");
        rig.files.addKeyItem(1, 5, "B", 6, "1", "1", "x");
        // The box still reflects the rig's load, made before these items existed. OK disables the
        // key anyway: it drops the key's old item and appends the disabled one after key 5's.
        QVERIFY(!rig.box()->isChecked());
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 (QStringList{"keyCode=5 keyChar=B operateType=6 repeatNum=1 mode=1 Value=x",
                              kDisabledA}));
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
    }

    // A page given no key (none is selected) writes nothing, by OK or by
    // the box, and reports that nothing was done.
    void noKeyWritesNothing()
    {
        DisablePageRig rig;
        rig.files.addKeyItem(1, 5, "B", 6, "1", "1", "x");
        // Key -1 with a null label is how no key is given.
        rig.selectKey(-1, QString());
        const QByteArray before = rig.files.profileBytes();
        rig.ok();
        rig.box()->click();
        QCOMPARE(rig.files.profileBytes(), before);
        QVERIFY(!rig.box()->isChecked());
        // One "failed" for OK and one for the box.
        QCOMPARE(*rig.log, (QStringList{"failed", "failed"}));
    }

    void okTwiceKeepsOneItemAtTheEnd()
    {
        DisablePageRig rig;
        rig.ok();
        rig.files.addKeyItem(1, 5, "B", 6, "1", "1", "x");
        // After this second OK key 4 still has one item, now after key 5's: the old one is
        // removed, not kept beside the new one.
        rig.ok();
        QCOMPARE(rig.files.keyItems(1),
                 (QStringList{"keyCode=5 keyChar=B operateType=6 repeatNum=1 mode=1 Value=x",
                              kDisabledA}));
    }

    void loadChecksTheBoxOnlyForDisabledKeys()
    {
        DisablePageRig rig;
        rig.files.addKeyItem(1, 4, "A", 5, "1", "1", "-1");
        rig.files.addKeyItem(1, 5, "B", 0, "1", "1", "6");
        // Key 4 holds the disabled form, key 5 another kind and key 6 nothing. Only the first
        // checks the box, and loading emits no signal.
        rig.selectKey(4, QStringLiteral("A"));
        QVERIFY(rig.box()->isChecked());
        rig.selectKey(5, QStringLiteral("B"));
        QVERIFY(!rig.box()->isChecked());
        rig.selectKey(6, QStringLiteral("C"));
        QVERIFY(!rig.box()->isChecked());
        QVERIFY(rig.log->isEmpty());
    }

    void checkBoxWritesAtOnceWithoutToast()
    {
        DisablePageRig rig;
        // The box is expected not to be visible within the page, yet clicking it still acts.
        QVERIFY(rig.box()->isHidden() || !rig.box()->isVisibleTo(rig.page.get()));
        rig.files.addKeyItem(1, 4, "A", 6, "1", "1", "x");
        // A click writes at once, in place of key 4's text item, and the next click removes the
        // item altogether. Each click logs "update 4" but never "saved", unlike OK.
        rig.box()->click();
        QCOMPARE(rig.files.keyItems(1), QStringList{kDisabledA});
        rig.box()->click();
        QVERIFY(rig.files.keyItems(1).isEmpty());
        QCOMPARE(*rig.log, (QStringList{"update 4", "update 4"}));
    }

    void hostileKeyLabelIsPlainText()
    {
        DisablePageRig rig;
        kbtest::HostileText hostile;
        QVERIFY(hostile.isValid());
        // setKey alone updates the label; no load is needed for it.
        rig.page->setKey(4, hostile.text());
        QVERIFY(kbtest::showsPlainly(rig.page->findChild<QLabel*>("label_KeyChar"), hostile.text()));
    }

    void missingProfileReportsFailureAndShowsTheFile()
    {
        DisablePageRig rig;
        // Profile 9 was never added, so both OK and the box fail.
        rig.page->setProfileIndex(9);
        rig.selectKey(4, QStringLiteral("A"));
        rig.ok();
        rig.box()->click();
        // The box goes back to what the profile holds: no item, unchecked.
        QVERIFY(!rig.box()->isChecked());
        QCOMPARE(*rig.log, (QStringList{"failed", "failed"}));
    }

    void labelShowsTheKeyGivenAcrossALanguageChange()
    {
        DisablePageRig rig;
        auto* label = rig.page->findChild<QLabel*>("label_KeyChar");
        QCOMPARE(label->text(), QStringLiteral("A"));
        rig.page->retranslate();
        QCOMPARE(label->text(), QStringLiteral("A"));
        // After a language change the label keeps the key it was given, and it stays empty once
        // the key is cleared.
        rig.page->setKey(-1, QString());
        rig.page->retranslate();
        QCOMPARE(label->text(), QString());
    }

    void cancelWritesNothing()
    {
        DisablePageRig rig;
        const QByteArray before = rig.files.profileBytes();
        rig.page->findChild<QPushButton*>("pushButton_Cancel")->click();
        QCOMPARE(rig.files.profileBytes(), before);
        // Cancel only signals; the profile bytes stay as they were.
        QCOMPARE(*rig.log, QStringList{"cancel"});
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included below.
KB_TEST_MAIN(tst_DKeyDisablePage)
#include "tst_DKeyDisablePage.moc"
