// test-options: timeout=120 asan
// A keyboard whose profile file cannot be read, or whose files a save cannot
// write: the user is told which file, the file stays as it is and no profile
// is taken from a file that cannot be read.
#include "core/DDataManager.h"
#include "support/DevicePageRig.h"
#include "support/FileSizeLimit.h"
#include "support/OtherUser.h"
#include "support/RootObeysFileModes.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "support/ToastProbe.h"
#include "support/XmlStoreFiles.h"
#include "ui/colorTool/ColorWheelTool.h"
#include "ui/common/CbNotice.h"
#include "ui/common/FileProblemNotice.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"

#include <QAbstractButton>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>

#include <memory>

namespace {
// Drives a device page against a simulated keyboard whose profile file cannot be read, or whose
// files a save cannot write, and checks the file problem message, the toasts and the bytes on
// disk. Each test plants a bad file or a write obstacle, builds a DevicePageRig, lets it load the
// keyboards, then acts through the page's own widgets with act. filesIn snapshots the folder so a
// test can show that nothing on disk changed. cleanup removes the folder after every test, so each
// one starts from an empty folder.
const QByteArray kSerial = "0123456789abcdef0123456789abcdef";

// The folder of the one simulated keyboard is the user config path, the model folder and the
// serial as Latin-1 text. Every test sets the keyboard's serial to kSerial, so the page uses this
// folder.
QString deviceFolder()
{
    return DDataManager::getInstance()->getUserConfigPath() + "/Board15RGB/" + QString::fromLatin1(kSerial);
}

// Only message boxes with the object name fileProblemNotice are counted, so other dialogs on the
// page never change the count the tests compare with 1.
QList<QMessageBox*> notices(QWidget* page)
{
    return page->findChildren<QMessageBox*>(QStringLiteral("fileProblemNotice"));
}

// Maps each entry directly in the folder to its bytes, hidden and system entries included. Without
// the Subdirectories flag the iterator does not descend, and the . and .. entries are left out.
// Comparing two such maps shows whether any file was added, removed or changed.
QMap<QString, QByteArray> filesIn(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        contents.insert(path, kbtest::readBytes(path));
    }
    return contents;
}

// Why a save cannot write the keyboard's files.
enum Cause { FolderOfOtherUser, DiskFull, LightSettingsFileIsAFolder };
// What the user does that saves.
enum Action { DisableKey, SwitchLightsOff, ApplyLightEffect, ApplySideLightEffect };

// True when the page's custom stack shows page_CustomLed, the lighting panel.
bool showsLightingPanel(DDevicePage* page)
{
    return page->findChild<QStackedWidget*>("stackedWidget_CustomAll")->currentWidget()->objectName()
        == QLatin1String("page_CustomLed");
}

// Performs one action that saves to the keyboard's files, through the widgets a user would click.
// The light switch needs one click, the two effect actions need the lighting panel shown first,
// and any other action falls through to disabling key A.
void act(DDevicePage* page, Action action)
{
    if (action == SwitchLightsOff) {
        page->findChild<QPushButton*>("pushButton_LightOnOff")->click();
        return;
    }
    if (action == ApplyLightEffect || action == ApplySideLightEffect) {
        // The lighting panel may already be open from an earlier call, as in a test's second try.
        // Only when it is not is the tab clicked, and then the panel is waited for up to 5
        // seconds.
        if (!showsLightingPanel(page)) {
            page->findChild<QPushButton*>("pushButton_Led")->click();
            QVERIFY(QTest::qWaitFor([page] { return showsLightingPanel(page); }, 5000));
        }
        // The side effect needs the side tab before its Collision button can be clicked, while the
        // key effect picks Breath on the tab already shown. Both end with the colour wheel's OK,
        // which is what sends and saves.
        if (action == ApplySideLightEffect) {
            page->findChild<QPushButton*>("pushButton_SideLed")->click();
            page->findChild<QAbstractButton*>("toolButton_SideCollision")->click();
        } else {
            page->findChild<QAbstractButton*>("toolButton_Breath")->click();
        }
        page->colorWheel()->findChild<QPushButton*>("pushButton_OK")->click();
        return;
    }
    // For DisableKey, selects the key with code 0x04 labelled A, moves the key function list to
    // index 5, then confirms with the OK button inside page_Disable.
    page->onKeyboardClicked(0x04, "A");
    page->onCurIndexChanged_Key(5);
    page->findChild<QWidget*>("page_Disable")->findChild<QPushButton*>("pushButton_OK")->click();
}
} // namespace

class TestDDevicePageFileProblems : public QObject
{
    Q_OBJECT
private slots:
    // Every test needs the built-in device list, so if it cannot be loaded the whole run fails
    // here.
    void initTestCase() { QVERIFY(kbtest::loadBuiltInDeviceList()); }

    // Qt Test runs this after each test function and each data row, so files planted or written by
    // one row never reach the next.
    void cleanup() { QDir(deviceFolder()).removeRecursively(); }

    // Four contents that cannot be read as a profile file: nothing at all, plain text, XML cut off
    // inside an attribute, and XML with a NUL byte inside a name.
    void unreadableProfileFileAtStartIsReported_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("garbage\n");
        QTest::newRow("cut") << QByteArray("<?xml version=\"1.0\" ?>\n<Parameters>\n    <config index=\"1\" name=\"P");
        // The explicit length of 54 covers the whole literal. The NUL byte and everything after it
        // therefore stay in the array, instead of the array ending at the NUL.
        QTest::newRow("NUL byte") << QByteArray("<Parameters><config index=\"1\" name=\"P\0\"/></Parameters>", 54);
    }
    void unreadableProfileFileAtStartIsReported()
    {
        QFETCH(QByteArray, content);
        // The bad file is planted before the keyboard is plugged and before the page is built, so
        // it is the file the page meets when it first loads this keyboard.
        const QString file = deviceFolder() + "/velmarProFile.xml";
        QVERIFY(QDir().mkpath(deviceFolder()));
        QVERIFY(kbtest::writeBytes(file, content));
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kbtest::DevicePageRig rig;
        // The message stands over the page's window, once that is up.
        rig.page->show();

        // Handing the page the enumerated keyboards starts loading the device files. The message
        // appears later, so QTRY_COMPARE waits for it.
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());

        QTRY_COMPARE(notices(rig.page.get()).size(), 1);
        QMessageBox* notice = notices(rig.page.get()).first();
        QCOMPARE(notice->text(), FileProblemNotice::text(FileProblemNotice::Problem::ProfileFileUnreadable, file));
        QTRY_VERIFY(notice->isVisible());
        // The page must leave the unreadable file byte for byte as it was planted and create no
        // other file beside it. entryList lists files only, hidden ones included.
        QCOMPARE(kbtest::readBytes(file), content);
        QCOMPARE(QDir(deviceFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmarProFile.xml"});

        // No profile is taken from the file: a key comes back as it is.
        const int before = kb.writeCount(0x04);
        // An 8-byte keyboard report with key code 0x04 in byte 2, the first key slot of a boot
        // keyboard report, and all other bytes zero.
        QByteArray state(8, '\0');
        state[2] = 0x04;
        kb.injectReport(0x04, state);
        // Bytes 6 to 13 of the page's next write on report 0x04 must equal the injected report, so
        // the key goes through with no profile mapping applied.
        QVERIFY(kb.waitForWrites(before + 1, 0x04));
        QCOMPARE(kb.reports(0x04).last().mid(6, 8), state);
    }

    // Adding a profile to a keyboard whose profile file could not be loaded
    // says why nothing is added.
    void addOnAnUnloadedProfileFileSaysWhy()
    {
        const QString file = deviceFolder() + "/velmarProFile.xml";
        const QByteArray content = "garbage\n";
        QVERIFY(QDir().mkpath(deviceFolder()));
        QVERIFY(kbtest::writeBytes(file, content));
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kbtest::DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QTRY_COMPARE(notices(rig.page.get()).size(), 1);

        // The profile name label is clicked as a user would before pressing Add. The toast that
        // follows must name the file that failed to load.
        QTest::mouseClick(rig.page->findChild<QLabel*>("label_currentProfileName"), Qt::LeftButton);
        rig.page->findChild<QPushButton*>("pushButton_Add")->click();
        auto* toast = rig.page->findChild<CbNotice*>();
        QCOMPARE(toast->text(), QStringLiteral("The keyboard's files could not be loaded: %1").arg(file));
        // Refusing the add must leave the folder as it was: the profile file is not rewritten and
        // no settings file is created.
        QCOMPARE(kbtest::readBytes(file), content);
        QCOMPARE(QDir(deviceFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"velmarProFile.xml"});
    }

    // A save that cannot write one of the keyboard's files: the save's own
    // toast, and the file message naming each file not written and the
    // other user who owns it or its folder. The files stay as they were, and
    // a second try adds nothing to the message standing.
    void unwrittenFileIsNamedWithItsOwner_data()
    {
        QTest::addColumn<int>("cause");
        QTest::addColumn<int>("action");
        // Files deleted after loading and before the save, so that the save has to create a file
        // that does not exist yet.
        QTest::addColumn<QStringList>("missing");
        // Files the message must name, one paragraph each, built with the owner the test sets.
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QString>("toast"); // the save's failure toast; the light switch has none for the file
        QTest::addColumn<QStringList>("written"); // files small enough to be written all the same
        const QString profiles = QStringLiteral("velmarProFile.xml");
        const QString lights = QStringLiteral("ProfileConfig_1.ini");
        // For a disabled key, only the profile file is expected in the message.
        QTest::newRow("key disabled, folder of another user")
            << int(FolderOfOtherUser) << int(DisableKey) << QStringList() << QStringList{profiles} << "Operate failed"
            << QStringList();
        // With the light settings file removed, switching the lights off must create it and
        // cannot, so both it and the profile file are named.
        QTest::newRow("lights off, settings file not made yet, folder of another user")
            << int(FolderOfOtherUser) << int(SwitchLightsOff) << QStringList{lights} << QStringList{lights, profiles}
            << QString() << QStringList();
        QTest::newRow("light effect applied, folder of another user")
            << int(FolderOfOtherUser) << int(ApplyLightEffect) << QStringList() << QStringList{lights, profiles}
            << "Set light effect failed" << QStringList();
        QTest::newRow("key disabled, disk full")
            << int(DiskFull) << int(DisableKey) << QStringList() << QStringList{profiles} << "Operate failed"
            << QStringList();
        // Under the size limit the small light settings file is still written, so only the profile
        // file is named and the settings file is left out of the comparison.
        QTest::newRow("light effect applied, disk full")
            << int(DiskFull) << int(ApplyLightEffect) << QStringList() << QStringList{profiles}
            << "Set light effect failed" << QStringList{lights};
        // With the settings file turned into a folder, only that file fails, and the profile file
        // is written as usual.
        QTest::newRow("light effect applied, its settings file a folder")
            << int(LightSettingsFileIsAFolder) << int(ApplyLightEffect) << QStringList() << QStringList{lights}
            << "Set light effect failed" << QStringList{profiles};
        QTest::newRow("side light effect applied, its settings file a folder")
            << int(LightSettingsFileIsAFolder) << int(ApplySideLightEffect) << QStringList() << QStringList{lights}
            << "Set light effect failed" << QStringList{profiles};
    }
    void unwrittenFileIsNamedWithItsOwner()
    {
        QFETCH(int, cause);
        QFETCH(int, action);
        QFETCH(QStringList, missing);
        QFETCH(QStringList, named);
        QFETCH(QString, toast);
        QFETCH(QStringList, written);
        // Without root and the user nobody, no folder can be given to another user, so every row
        // is skipped.
        const kbtest::OtherUser other;
        if (!other.isAvailable())
            QSKIP("needs root and the user nobody");
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kbtest::DevicePageRig rig;
        rig.page->show();
        // Loading the keyboards writes the device's files, which the test then removes, replaces
        // or blocks.
        QVERIFY(rig.loadKeyboards());
        for (const QString& name : missing)
            QVERIFY(QFile::remove(deviceFolder() + '/' + name));
        // A folder under the settings file's name makes every write to that path fail, because a
        // directory cannot be opened as a file.
        if (cause == LightSettingsFileIsAFolder) {
            const QString lights = deviceFolder() + "/ProfileConfig_1.ini";
            QVERIFY(QFile::remove(lights));
            QVERIFY(QDir().mkdir(lights));
        }
        // The snapshot is taken after the folder is prepared and before any obstacle is set. It is
        // what must still be on disk after both tries, apart from the files the row allows to be
        // written.
        QMap<QString, QByteArray> before = filesIn(deviceFolder());

        // The owner stays default-constructed unless the folder is given to nobody. The expected
        // message text is built with it.
        FileOwner owner;
        // Both helpers live until the test function returns, so their effect lasts through both
        // actions and every check.
        std::unique_ptr<kbtest::RootObeysFileModes> rootHeld;
        std::unique_ptr<kbtest::FileSizeLimit> full;
        if (cause == FolderOfOtherUser) {
            // Once the folder belongs to nobody, a root process would still be able to write it,
            // so RootObeysFileModes must be active for the write to fail.
            QVERIFY(other.give(deviceFolder(), true));
            owner = FileOwner(QStringLiteral("nobody"), other.uid());
            rootHeld = std::make_unique<kbtest::RootObeysFileModes>();
            QVERIFY(rootHeld->isActive());
        } else if (cause == DiskFull) {
            // The size limit is half the profile file's size. For a 4000-byte profile file the
            // limit is 2000 bytes, so rewriting that file cannot finish, while the smaller light
            // settings file still fits.
            const int profilesSize = kbtest::readBytes(deviceFolder() + "/velmarProFile.xml").size();
            full = std::make_unique<kbtest::FileSizeLimit>(profilesSize / 2);
            QVERIFY(full->isActive());
        }
        // First try: the save fails and, if the row names one, shows its own toast.
        act(rig.page.get(), Action(action));
        if (!toast.isEmpty())
            QVERIFY(kbtest::toastShows(rig.page.get(), toast));
        // Second try of the same action. The message already standing must not gain a second copy
        // of any paragraph.
        act(rig.page.get(), Action(action));

        // After both tries there must be exactly one notice, and it must become visible over the
        // shown page.
        QTRY_COMPARE(notices(rig.page.get()).size(), 1);
        QMessageBox* notice = notices(rig.page.get()).first();
        QTRY_VERIFY(notice->isVisible());
        QStringList expected;
        for (const QString& name : named)
            expected << FileProblemNotice::text(FileProblemNotice::Problem::KeyboardFileNotWritten,
                                                deviceFolder() + '/' + name, owner);
        // The message holds one paragraph per file, separated by blank lines. Both lists are
        // sorted so that the order of the files does not matter, while a repeated paragraph would
        // still break the comparison.
        QStringList shown = notice->text().split("\n\n");
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
        QMap<QString, QByteArray> after = filesIn(deviceFolder());
        // The files the row allows to be written are taken out of both snapshots. Every other
        // entry must be unchanged: present with the same bytes in both, or absent from both.
        for (const QString& name : written) {
            before.remove(deviceFolder() + '/' + name);
            after.remove(deviceFolder() + '/' + name);
        }
        QCOMPARE(after, before);
    }
};

KB_TEST_MAIN(TestDDevicePageFileProblems)
#include "tst_DDevicePageFileProblems.moc"
