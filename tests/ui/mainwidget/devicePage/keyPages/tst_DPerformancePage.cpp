/*
 * Drives DPerformancePage against temporary profile files. It checks how the page's four
 * key-blocking check boxes are loaded from a profile's function setting and written back to it,
 * and it also covers the Restore and keyboard-settings buttons. PerformancePageRig builds two
 * profiles, connects the page to the store and file paths, selects profile 1 and loads the boxes.
 * setting() renders the stored line that functionSettings() is expected to return. The
 * keyboard-properties command is static on the page, so each test that overrides it sets it back
 * to {} before it ends.
 */
#include "support/KeyItemFileFixture.h"
#include "support/TestMain.h"
#include "support/ToastProbe.h"
#include "ui/mainwidget/devicePage/keyPages/DPerformancePage.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

namespace {

// Owns the fixture files and the page. The page is held in a unique_ptr so a test can destroy it
// early while the files remain.
struct PerformancePageRig
{
    kbtest::KeyItemFiles files;
    std::unique_ptr<DPerformancePage> page;

    // Both profiles exist before the page is built, and setContext, setProfileIndex and
    // setFilePaths all come before loadFeatures, so the first load reads profile 1 from the
    // prepared files.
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
    // Looks up a check box by object name, so the names passed in must match the page's object
    // names.
    QCheckBox* box(const char* name) const { return page->findChild<QCheckBox*>(name); }
    // The boxes as "feature1..4" would hold them.
    QString shown() const
    {
        QString s;
        // The order is Alt+Tab, Alt+F4, Shift+Tab, Windows key, so "0001" means only the Windows
        // key is blocked.
        for (const char* name : {"checkBox_disableALT_TAB", "checkBox_disableALT_F4",
                                 "checkBox_disableSHIFT_TAB", "checkBox_disableWindowsKey"})
            s += box(name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    }
};

// Builds the one-line list that functionSettings() returns; for example, setting("1","0","0","1")
// gives {"feature1=1 feature2=0 feature3=0 feature4=1"}.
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
    // A freshly added profile loads as 0001, with only the Windows key box checked, and the page
    // has a fixed 700x150 size.
    void newProfileBlocksOnlyTheWindowsKey()
    {
        PerformancePageRig rig;
        QCOMPARE(rig.shown(), QStringLiteral("0001"));
        QCOMPARE(rig.page->size(), QSize(700, 150));
    }

    // Each row starts from 0001, and one click toggles one box. The first three rows switch their
    // box on, while the Windows key row switches it off, giving 0000.
    void eachSwitchWritesAllFour_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("Alt+Tab") << "checkBox_disableALT_TAB" << setting("1", "0", "0", "1");
        QTest::newRow("Alt+F4") << "checkBox_disableALT_F4" << setting("0", "1", "0", "1");
        QTest::newRow("Shift+Tab") << "checkBox_disableSHIFT_TAB" << setting("0", "0", "1", "1");
        QTest::newRow("Windows key") << "checkBox_disableWindowsKey" << setting("0", "0", "0", "0");
    }
    // All four features are written on every click, and profile 2 keeps its default 0001, so a
    // click changes only the selected profile.
    void eachSwitchWritesAllFour()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, stored);
        PerformancePageRig rig;
        rig.box(box.toLatin1().constData())->click();
        QCOMPARE(rig.files.functionSettings(1), stored);
        QCOMPARE(rig.files.functionSettings(2), setting("0", "0", "0", "1"));
    }

    // Profile 2 is given 1, x, 0, 1. Since "x" is not "1" its box reads 0, and the page shows
    // 1001. Clicking Shift+Tab then writes all four values from the boxes, so the stored x becomes
    // 0 and the result is 1,0,1,1.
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

    void boxesShowWhatTheKeyPathBlocks_data()
    {
        // The key path blocks a combination for exactly "1" and nothing else.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("checked");
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("2") << QByteArray("2") << false;
        QTest::newRow("01") << QByteArray("01") << false;
        QTest::newRow("1x") << QByteArray("1x") << false;
        QTest::newRow("-1") << QByteArray("-1") << false;
    }
    // Writes the same value to all four features of profile 1 and reloads, so each row expects
    // either 1111 or 0000.
    void boxesShowWhatTheKeyPathBlocks()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, checked);
        PerformancePageRig rig;
        rig.files.xml.ModifyFunctionSetting(rig.files.profilePath(), "1", stored.constData(),
                                            stored.constData(), stored.constData(),
                                            stored.constData());
        rig.page->loadFeatures();
        QCOMPARE(rig.shown(), checked ? QStringLiteral("1111") : QStringLiteral("0000"));
    }

    // Profile 9 is absent from the file. Loading leaves every box unchecked, a click leaves the
    // file byte-for-byte unchanged, and the page reports the failure in a toast.
    void missingProfileShowsNothingCheckedAndSaysAClickFailed()
    {
        PerformancePageRig rig;
        rig.page->show();
        rig.page->setProfileIndex(9);
        rig.page->loadFeatures();
        QCOMPARE(rig.shown(), QStringLiteral("0000"));
        const QByteArray before = rig.files.profileBytes();
        rig.box("checkBox_disableALT_F4")->click();
        QCOMPARE(rig.files.profileBytes(), before);
        // The box shows what the profile holds, not the click.
        QCOMPARE(rig.shown(), QStringLiteral("0000"));
        QVERIFY(kbtest::toastShows(rig.page.get(), QStringLiteral("Operate failed")));
    }

    // A page that was never given a store, a profile or file paths still loads and accepts a click
    // without writing the profile file.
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

    // Restore emits sigResetoreCurrentProfile exactly once and leaves the profile file unchanged;
    // the reset itself is left to whatever handles the signal.
    void restoreOnlyAsksTheDeviceControl()
    {
        PerformancePageRig rig;
        QSignalSpy spy(rig.page.get(), &DPerformancePage::sigResetoreCurrentProfile);
        const QByteArray before = rig.files.profileBytes();
        rig.page->findChild<QPushButton*>("pushButton_Restore")->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(rig.files.profileBytes(), before);
    }

    void keyboardSettingsAreStartedAndLeftRunning()
    {
        PerformancePageRig rig;
        // The shell writes $$ to a .tmp file and then renames it, so the poll below never reads a
        // half-written id. exec keeps that same pid for the sleeping process.
        const QString pidFile = rig.files.folder() + QStringLiteral("/pid");
        // Writes its process id, then stays open like a settings window.
        DPerformancePage::setKeyboardPropertiesCommand(
            {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
             QStringLiteral("echo $$ > '%1.tmp' && mv '%1.tmp' '%1' && exec sleep 60").arg(pidFile)});
        QElapsedTimer clock;
        clock.start();
        rig.page->findChild<QPushButton*>("pushButton_keyboardProperties")->click();
        // The click does not wait for the program.
        QVERIFY(clock.elapsed() < 5000);
        // Waits up to 20 s for the renamed file to appear.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pidFile), 20000);
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(file.readAll().trimmed().toLongLong());
        QVERIFY(pid > 0);
        // Still running after the page and its process objects are gone.
        rig.page.reset();
        QTest::qWait(200);
        // kill with signal 0 only checks that the process exists, and a result of 0 means it is
        // still running.
        QCOMPARE(::kill(pid, 0), 0);
        ::kill(pid, SIGTERM);
        // Clears the static override so that it does not carry into later tests.
        DPerformancePage::setKeyboardPropertiesCommand({});
    }

    void missingSettingsProgramIsToldToTheUser()
    {
        PerformancePageRig rig;
        rig.page->show();
        auto* button = rig.page->findChild<QPushButton*>("pushButton_keyboardProperties");

        // None of the known programs on the search path.
        QTemporaryDir emptyBin;
        // PATH points at an empty temporary directory so the lookup finds nothing. It is restored
        // right after the click, so the rest of the test sees the real search path.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(emptyBin.path()));
        QVERIFY(DPerformancePage::keyboardPropertiesCommand().isEmpty());
        button->click();
        qputenv("PATH", path);
        QVERIFY(kbtest::toastShows(rig.page.get(), QStringLiteral("No keyboard settings program found")));

        // One that cannot be started says the same.
        rig.page->findChild<CbNotice*>()->hide();
        // The earlier toast is hidden so the next check has to see a new one. The override names a
        // file that does not exist in the fixture folder.
        DPerformancePage::setKeyboardPropertiesCommand({rig.files.folder() + "/missing"});
        button->click();
        DPerformancePage::setKeyboardPropertiesCommand({});
        QVERIFY(kbtest::toastShows(rig.page.get(), QStringLiteral("No keyboard settings program found")));
    }
};

KB_TEST_MAIN(tst_DPerformancePage)
#include "tst_DPerformancePage.moc"
