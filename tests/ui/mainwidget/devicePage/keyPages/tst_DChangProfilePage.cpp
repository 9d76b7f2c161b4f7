#include "support/KeyItemFileFixture.h"
#include "support/KeyPageSignalLog.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DChangProfilePage.h"

#include <QComboBox>
#include <QPushButton>
#include <memory>

namespace {

struct ProfilePageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DChangProfilePage> page;
    QStringList* log = nullptr;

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
    QStringList entries() const
    {
        QStringList result;
        for (int row = 0; row < combo()->count(); ++row)
            result << combo()->itemText(row) + QLatin1Char('=') + combo()->itemData(row).toString();
        return result;
    }
    void ok() { page->findChild<QPushButton*>("pushButton_OK")->click(); }
};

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
        ProfilePageRig rig({{10, "Ten"}, {1, "One"}, {2, "Two"}});
        rig.page->loadKeySetting();
        QCOMPARE(rig.entries(), (QStringList{"One=1", "Two=2", "Ten=10"}));
        QCOMPARE(rig.combo()->currentIndex(), 0);
        rig.ok();
        QCOMPARE(rig.files.keyItems(1), QStringList{switchItem(1)});
        QCOMPARE(*rig.log, (QStringList{"update 4", "saved"}));
    }

    void storedTargetIsShownAndChoiceIsSaved()
    {
        ProfilePageRig rig({{1, "One"}, {2, "Two"}, {3, "Three"}});
        rig.files.addKeyItem(1, 4, "A", 7, "1", "1", "3");
        rig.page->loadKeySetting();
        QCOMPARE(rig.combo()->currentText(), QStringLiteral("Three"));
        rig.combo()->setCurrentIndex(1);
        rig.ok();
        QCOMPARE(rig.files.keyItems(1), QStringList{switchItem(2)});
    }

    void profilesOfOneNameAreToldApartByIndex()
    {
        ProfilePageRig rig({{1, "Same"}, {2, "Same"}});
        rig.files.addKeyItem(1, 4, "A", 7, "1", "1", "2");
        rig.page->loadKeySetting();
        QCOMPARE(rig.combo()->currentData().toString(), QStringLiteral("2"));
        rig.ok();
        QCOMPARE(rig.files.keyItems(1), QStringList{switchItem(2)});
    }

    void vanishedTargetFallsBackToTheFirstProfile()
    {
        ProfilePageRig rig({{1, "One"}, {2, "Two"}});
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
        rig.files.addKeyItem(1, 4, "A", 0, "1", "1", "2");
        rig.page->loadKeySetting();
        QCOMPARE(rig.combo()->currentIndex(), 0);
    }

    void profileListIsReadAgainOnLoad()
    {
        ProfilePageRig rig({{1, "One"}});
        rig.page->loadKeySetting();
        rig.files.addProfile(2, QStringLiteral("Two"));
        QCOMPARE(rig.combo()->count(), 1);
        rig.page->setProfileIndex(2);
        rig.page->loadKeySetting();
        QCOMPARE(rig.entries(), (QStringList{"One=1", "Two=2"}));
        rig.combo()->setCurrentIndex(0);
        rig.ok();
        QCOMPARE(rig.files.keyItems(2), QStringList{switchItem(1)});
        QVERIFY(rig.files.keyItems(1).isEmpty());
    }

    void cancelWritesNothing()
    {
        ProfilePageRig rig({{1, "One"}});
        rig.page->loadKeySetting();
        const QByteArray before = rig.files.profileBytes();
        rig.page->findChild<QPushButton*>("pushButton_Cancel")->click();
        QCOMPARE(rig.files.profileBytes(), before);
        QCOMPARE(*rig.log, QStringList{"cancel"});
    }
};

KB_TEST_MAIN(tst_DChangProfilePage)
#include "tst_DChangProfilePage.moc"
