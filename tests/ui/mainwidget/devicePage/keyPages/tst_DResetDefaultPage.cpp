/*
 * Drives DResetDefaultPage, which clears one key's item from a profile, against temporary profile
 * files. ResetPageRig gives profile 1 a bound macro copy at index 4 and records the page's signals
 * in a string log; reset() selects a key and presses OK. The tests check which key items and bound
 * macro copies remain and how often the profile file is replaced. They also check the logged
 * signals: "update <key>" then "saved" on success, a lone "failed" when the profile or the key is
 * missing, and "cancel" on Cancel.
 */
#include "support/FileReplaceCounter.h"
#include "support/HostileText.h"
#include "support/KeyItemFileFixture.h"
#include "support/KeyPageSignalLog.h"
#include "support/TestMain.h"
#include "support/XmlStoreFiles.h"
#include "ui/mainwidget/devicePage/keyPages/DResetDefaultPage.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

struct ResetPageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DResetDefaultPage> page;
    // Points at the list that logKeyPageSignals fills. It is set in the constructor, before any
    // click can happen.
    QStringList* log = nullptr;

    ResetPageRig()
    {
        files.addProfile(1, QStringLiteral("Profile1"));
        files.xml.AddBindMacro(files.profilePath(), "1", "4", "Macro4", kbtest::keyPress("m", "4", "A"));
        page = std::make_unique<DResetDefaultPage>();
        log = kbtest::logKeyPageSignals(page.get());
        page->setContext(nullptr, &files.xml);
        page->setFilePaths(files.macroPath(), files.profilePath());
    }
    // setKey comes before the OK click because OK acts on the key given last.
    void reset(int code, const QString& label)
    {
        page->setKey(code, label);
        page->findChild<QPushButton*>("pushButton_OK")->click();
    }
};

} // namespace

class tst_DResetDefaultPage : public QObject
{
    Q_OBJECT
private slots:
    // Keys 4 and 5 both play macro 4 (operateType 1, Value 4). Resetting key 4 removes only its
    // own item, and the copy stays because key 5 still plays it.
    void boundCopyGoesWithTheLastKeyPlayingIt()
    {
        ResetPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "4");
        rig.files.addKeyItem(1, 5, "B", 1, "1", "2", "4");
        rig.reset(4, QStringLiteral("A"));
        QCOMPARE(rig.files.keyItems(1),
                 QStringList{"keyCode=5 keyChar=B operateType=1 repeatNum=1 mode=2 Value=4"});
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=4 name=Macro4 [A,A]"});
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));

        // The last key's item and the copy go in one save.
        kbtest::FileReplaceCounter saves(rig.files.profileFile());
        // The counter watches replacements of the profile file, so takeCount() gives the number of
        // saves since its last call.
        QVERIFY(saves.isValid());
        rig.reset(5, QStringLiteral("B"));
        QCOMPARE(saves.takeCount(), 1);
        QVERIFY(rig.files.keyItems(1).isEmpty());
        QVERIFY(rig.files.boundMacros(1).isEmpty());

        // A key without an item leaves the file alone.
        rig.reset(5, QStringLiteral("B"));
        // A second reset of key 5 finds no item and replaces the file zero times.
        QCOMPARE(saves.takeCount(), 0);
    }

    // Only operateType 1 binds a macro. Remap (0), text (6), profile switch (7) and disable (5)
    // items are removed without touching macro 4's copy, even when their Value is 4.
    void otherKindsLeaveBoundMacrosAlone_data()
    {
        QTest::addColumn<int>("operateType");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("remap") << 0 << QByteArray("4");
        QTest::newRow("text") << 6 << QByteArray("4");
        QTest::newRow("switch profile") << 7 << QByteArray("4");
        QTest::newRow("disable") << 5 << QByteArray("-1");
    }
    void otherKindsLeaveBoundMacrosAlone()
    {
        QFETCH(int, operateType);
        QFETCH(QByteArray, value);
        ResetPageRig rig;
        rig.files.addKeyItem(1, 4, "A", operateType, "1", "1", value);
        rig.reset(4, QStringLiteral("A"));
        QVERIFY(rig.files.keyItems(1).isEmpty());
        QCOMPARE(rig.files.boundMacros(1), QStringList{"index=4 name=Macro4 [A,A]"});
    }

    void onlyTheCopyOfItsOwnIndexGoes()
    {
        // No copy of macro 3 exists; the copy of macro 5 is named "Macro3"
        // and another one "3": both belong to other macros and stay.
        ResetPageRig rig;
        rig.files.xml.AddBindMacro(rig.files.profilePath(), "1", "5", "Macro3",
                                   kbtest::keyPress("n", "5", "B"));
        rig.files.xml.AddBindMacro(rig.files.profilePath(), "1", "6", "3",
                                   kbtest::keyPress("o", "6", "C"));
        // Key 4 plays macro 3. Copies are matched by index, not by name, so none of indexes 4, 5
        // or 6 is removed.
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "3");
        rig.reset(4, QStringLiteral("A"));
        QVERIFY(rig.files.keyItems(1).isEmpty());
        QCOMPARE(rig.files.boundMacros(1),
                 (QStringList{"index=4 name=Macro4 [A,A]", "index=5 name=Macro3 [B,B]",
                              "index=6 name=3 [C,C]"}));
    }

    // Selecting profile 9, which the file lacks, leaves the bytes unchanged and logs only
    // "failed", with no update or saved entry.
    void missingProfileReportsFailure()
    {
        ResetPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "4");
        const QByteArray before = rig.files.profileBytes();
        rig.page->setProfileIndex(9);
        rig.reset(4, QStringLiteral("A"));
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"failed"});
    }

    // label_KeyChar must show the hostile text exactly as given, which is checked through
    // showsPlainly.
    void hostileKeyLabelIsPlainText()
    {
        ResetPageRig rig;
        kbtest::HostileText hostile;
        QVERIFY(hostile.isValid());
        rig.page->setKey(4, hostile.text());
        QVERIFY(kbtest::showsPlainly(rig.page->findChild<QLabel*>("label_KeyChar"), hostile.text()));
    }

    // Key 4 has no item here. Each reset still logs update and saved, and key 5's disable item
    // stays.
    void keyWithoutItemStillReportsSuccess()
    {
        ResetPageRig rig;
        rig.files.addKeyItem(1, 5, "B", 5, "1", "1", "-1");
        const QStringList before = rig.files.keyItems(1);
        rig.reset(4, QStringLiteral("A"));
        rig.reset(4, QStringLiteral("A"));
        QCOMPARE(rig.files.keyItems(1), before);
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved", "update 4", "saved"}));
    }

    // The label shows the key given, also after a language change; with no
    // key given it shows none.
    void labelShowsTheKeyGivenAcrossALanguageChange()
    {
        ResetPageRig rig;
        rig.page->setKey(4, QStringLiteral("Esc"));
        auto* label = rig.page->findChild<QLabel*>("label_KeyChar");
        QCOMPARE(label->text(), QStringLiteral("Esc"));
        rig.page->retranslate();
        QCOMPARE(label->text(), QStringLiteral("Esc"));
        rig.page->setKey(-1, QString());
        rig.page->retranslate();
        QCOMPARE(label->text(), QString());
    }

    // A page given no key (none is selected) removes nothing and reports
    // that nothing was done.
    void noKeyRemovesNothing()
    {
        ResetPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "4");
        const QByteArray before = rig.files.profileBytes();
        // A key code of -1 with an empty label stands for no selected key.
        rig.reset(-1, QString());
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"failed"});
    }

    // Cancel after setKey writes nothing and logs only "cancel".
    void cancelWritesNothing()
    {
        ResetPageRig rig;
        rig.files.addKeyItem(1, 4, "A", 1, "1", "1", "4");
        const QByteArray before = rig.files.profileBytes();
        rig.page->setKey(4, QStringLiteral("A"));
        rig.page->findChild<QPushButton*>("pushButton_Cancel")->click();
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"cancel"});
    }
};

KB_TEST_MAIN(tst_DResetDefaultPage)
#include "tst_DResetDefaultPage.moc"
