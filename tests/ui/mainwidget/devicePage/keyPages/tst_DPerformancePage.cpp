#include "support/KeyItemFileFixture.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/keyPages/DPerformancePage.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

namespace {

struct PerformancePageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DPerformancePage> page;

    PerformancePageRig()
    {
        files.addProfile(1, QStringLiteral("Profile1"));
        files.addProfile(2, QStringLiteral("Profile2"));
        page = std::make_unique<DPerformancePage>();
        page->setContext(nullptr, &files.xml);
        page->setProfileIndex(1);
        page->setFilePaths(files.macroPath(), files.profilePath());
        page->loadFeatures();
    }
    QCheckBox* box(const char* name) const { return page->findChild<QCheckBox*>(name); }
    // The boxes as "feature1..4" would hold them.
    QString shown() const
    {
        QString s;
        for (const char* name : {"checkBox_disableALT_TAB", "checkBox_disableALT_F4",
                                 "checkBox_disableSHIFT_TAB", "checkBox_disableWindowsKey"})
            s += box(name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

QStringList setting(const char* f1, const char* f2, const char* f3, const char* f4)
{
    return {QStringLiteral("feature1=%1 feature2=%2 feature3=%3 feature4=%4")
                .arg(QLatin1String(f1), QLatin1String(f2), QLatin1String(f3), QLatin1String(f4))};
}

} // namespace

class tst_DPerformancePage : public QObject
{
    Q_OBJECT
private slots:
    void newProfileBlocksOnlyTheWindowsKey()
    {
        PerformancePageRig rig;
        QCOMPARE(rig.shown(), QStringLiteral("0001"));
        QCOMPARE(rig.page->size(), QSize(700, 150));
    }

    void eachSwitchWritesAllFour_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("Alt+Tab") << "checkBox_disableALT_TAB" << setting("1", "0", "0", "1");
        QTest::newRow("Alt+F4") << "checkBox_disableALT_F4" << setting("0", "1", "0", "1");
        QTest::newRow("Shift+Tab") << "checkBox_disableSHIFT_TAB" << setting("0", "0", "1", "1");
        QTest::newRow("Windows key") << "checkBox_disableWindowsKey" << setting("0", "0", "0", "0");
    }
    void eachSwitchWritesAllFour()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, stored);
        PerformancePageRig rig;
        rig.box(box.toLatin1().constData())->click();
        QCOMPARE(rig.files.functionSettings(1), stored);
        QCOMPARE(rig.files.functionSettings(2), setting("0", "0", "0", "1"));
    }

    void profileSwitchShowsThatProfilesSettings()
    {
        PerformancePageRig rig;
        rig.files.xml.ModifyFunctionSetting(rig.files.profilePath(), "2", "1", "x", "0", "1");
        rig.page->setProfileIndex(2);
        rig.page->loadFeatures();
        QCOMPARE(rig.shown(), QStringLiteral("1001"));
        rig.box("checkBox_disableSHIFT_TAB")->click();
        QCOMPARE(rig.files.functionSettings(2), setting("1", "0", "1", "1"));
    }

    void missingProfileShowsNothingCheckedAndWritesNothing()
    {
        PerformancePageRig rig;
        rig.page->setProfileIndex(9);
        rig.page->loadFeatures();
        QCOMPARE(rig.shown(), QStringLiteral("0000"));
        const QByteArray before = rig.files.profileBytes();
        rig.box("checkBox_disableALT_F4")->click();
        QCOMPARE(rig.files.profileBytes(), before);
    }

    void withoutKeyboardAClickWritesNothing()
    {
        kbtest::KeyItemFiles files;
        files.addProfile(1, QStringLiteral("Profile1"));
        const QByteArray before = files.profileBytes();
        DPerformancePage page;
        page.loadFeatures();
        page.findChild<QCheckBox*>("checkBox_disableALT_TAB")->click();
        QCOMPARE(files.profileBytes(), before);
    }

    void restoreOnlyAsksTheDeviceControl()
    {
        PerformancePageRig rig;
        QSignalSpy spy(rig.page.get(), &DPerformancePage::sigResetoreCurrentProfile);
        const QByteArray before = rig.files.profileBytes();
        rig.page->findChild<QPushButton*>("pushButton_Restore")->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(rig.files.profileBytes(), before);
    }

    void keyboardSettingsWaitEndsWithTheProgram()
    {
        PerformancePageRig rig;
        const QString marker = rig.files.folder() + QStringLiteral("/ran");
        DPerformancePage::setKeyboardPropertiesCommand(
            {QStringLiteral("touch"), marker});
        QElapsedTimer clock;
        clock.start();
        rig.page->findChild<QPushButton*>("pushButton_keyboardProperties")->click();
        QVERIFY(QFile::exists(marker));
        QVERIFY(clock.elapsed() < DPerformancePage::kPropertiesWaitMs);

        // A program that cannot start ends the wait at once as well.
        DPerformancePage::setKeyboardPropertiesCommand({rig.files.folder() + "/missing"});
        clock.restart();
        rig.page->findChild<QPushButton*>("pushButton_keyboardProperties")->click();
        QVERIFY(clock.elapsed() < DPerformancePage::kPropertiesWaitMs);
        DPerformancePage::setKeyboardPropertiesCommand({});
    }
};

KB_TEST_MAIN(tst_DPerformancePage)
#include "tst_DPerformancePage.moc"
