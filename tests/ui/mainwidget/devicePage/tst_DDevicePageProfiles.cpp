// test-options: timeout=120 asan
#include "core/DDataManager.h"
#include "core/IndexNamePair.h"
#include "support/DevicePageRig.h"
#include "support/HostileText.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/devicePage/ProfileDialogs.h"
#include "ui/mainwidget/devicePage/profileListItem.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>

using kbtest::DevicePageRig;

namespace {

const QByteArray kSerial = "0123456789abcdef0123456789abcdef";
const char kModel[] = "Board15RGB";

QString deviceFolder()
{
    return DDataManager::getInstance()->getUserConfigPath() + "/" + kModel + "/" + QString::fromLatin1(kSerial);
}

QByteArray profileFile()
{
    return QFile::encodeName(deviceFolder() + "/velmarProFile.xml");
}

int lastProfileIndex()
{
    return QSettings(deviceFolder() + "/ProfileConfig.ini", QSettings::IniFormat)
        .value("Profile/lastProfileIndex", -1)
        .toInt();
}

QStringList profilesOnDisk(xmlInterface* store, const QByteArray& path = profileFile())
{
    QList<IndexNamePair> pairs;
    store->SelectAllProfileNodes(path.constData(), &pairs);
    QStringList list;
    for (const IndexNamePair& pair : pairs)
        list << pair.index + ":" + pair.name;
    return list;
}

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

// A loaded keyboard with the profile panel open.
struct ProfilePanel
{
    ProfilePanel()
    {
        kb = sim.plug();
        kb.setSerialNumber(kSerial);
        rig = std::make_unique<DevicePageRig>();
        rig->page->setProfileDialogs(&dialogs);
        rig->page->setHidDeviceList(kbtest::enumerateKeyboards());
        QTest::mouseClick(page()->findChild<QLabel*>("label_currentProfileName"), Qt::LeftButton);
    }
    ~ProfilePanel() { rig->page->shutDown(); }
    DDevicePage* page() const { return rig->page.get(); }
    QPushButton* button(const char* name) const { return page()->findChild<QPushButton*>(name); }
    QPushButton* profileOk() const
    {
        return page()->findChild<QWidget*>("page_profileModify")->findChild<QPushButton*>("pushButton_OK");
    }
    QTextEdit* nameEdit() const { return page()->findChild<QTextEdit*>("textEdit_profileName"); }
    QString profileLabel() const { return page()->findChild<QLabel*>("label_currentProfileName")->text(); }
    profileListItem* row(int at) const { return page()->profileItems().value(at); }

    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb;
    AnsweringDialogs dialogs;
    std::unique_ptr<DevicePageRig> rig;
};

} // namespace

class TestDDevicePageProfiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(kbtest::loadBuiltInDeviceList()); }

    void cleanup() { QDir(DDataManager::getInstance()->getUserConfigPath() + "/" + kModel).removeRecursively(); }

    void nameClickOpensTheListAndAddAppendsAProfile()
    {
        ProfilePanel p;
        QCOMPARE(p.page()->findChild<QStackedWidget*>("stackedWidget_CustomAll")->currentWidget()->objectName(),
                 QStringLiteral("page_ProfileOperate"));
        QCOMPARE(p.page()->profileItems().size(), 1);
        QCOMPARE(p.nameEdit()->toPlainText(), QStringLiteral("Profile1"));

        p.button("pushButton_Add")->click();
        QCOMPARE(profilesOnDisk(&p.rig->store), (QStringList{"1:Profile1", "2:Profile2"}));
        QCOMPARE(p.page()->profileItems().size(), 2);
        QSettings lights(deviceFolder() + "/ProfileConfig_2.ini", QSettings::IniFormat);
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
        const int sent = p.kb.writeCount(0x07);
        QTest::mouseClick(p.row(1), Qt::LeftButton);
        QCOMPARE(lastProfileIndex(), 2);
        QCOMPARE(p.page()->profileIndex(), 2);
        QCOMPARE(p.profileLabel(), QStringLiteral("Profile2"));
        // Sent once by the switch itself and once more by the click.
        QVERIFY(p.kb.waitForWrites(sent + 2, 0x07));
        // A second click on the row now current changes nothing.
        QTest::mouseClick(p.row(1), Qt::LeftButton);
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

        emit p.row(1)->sigDeleteProfile("2", "Profile2");
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:Profile1"});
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
        p.nameEdit()->setPlainText("Gaming");
        p.profileOk()->click();
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:Gaming"});
        QCOMPARE(p.profileLabel(), QStringLiteral("Gaming"));
        // An empty name is not saved.
        p.nameEdit()->setPlainText(QString());
        p.profileOk()->click();
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:Gaming"});
    }

    void profileNameIsShownAsPlainText()
    {
        kbtest::HostileText hostile;
        QVERIFY(hostile.isValid());
        ProfilePanel p;
        p.nameEdit()->setPlainText(hostile.text());
        p.profileOk()->click();
        QVERIFY(kbtest::showsPlainly(p.page()->findChild<QLabel*>("label_currentProfileName"),
                                     hostile.text()));
    }

    void exportedProfileImportsAsANewOne()
    {
        ProfilePanel p;
        QTemporaryDir folder;
        p.dialogs.exportFolder = folder.path();
        emit p.row(0)->sigExportProfileChildList("1", "Profile1");
        const QString exported = folder.path() + "/Profile1.xml";
        QVERIFY(QFile::exists(exported));
        QCOMPARE(profilesOnDisk(&p.rig->store, QFile::encodeName(exported)), QStringList{"1:Profile1"});

        p.dialogs.importFile = exported;
        p.button("pushButton_Import")->click();
        QCOMPARE(profilesOnDisk(&p.rig->store), (QStringList{"1:Profile1", "2:Profile1"}));
        QCOMPARE(p.page()->profileItems().size(), 2);
        QCOMPARE(lastProfileIndex(), 1);
    }

    void resetEmptiesTheCurrentProfileAndTellsTheKeyboard()
    {
        ProfilePanel p;
        p.rig->store.AddKeyItem(profileFile().constData(), "1", "4", "key", "0", "-1", "-1", "5");
        p.dialogs.resetAnswer = false;
        p.page()->onResetoreCurrentProfile();
        QStringList codes;
        p.rig->store.SelectAllKeyCodes(profileFile().constData(), "1", &codes);
        QCOMPARE(codes, QStringList{"4"});
        QCOMPARE(p.kb.writeCount(0x14), 0);

        p.dialogs.resetAnswer = true;
        p.page()->onResetoreCurrentProfile();
        codes.clear();
        p.rig->store.SelectAllKeyCodes(profileFile().constData(), "1", &codes);
        QVERIFY(codes.isEmpty());
        QCOMPARE(profilesOnDisk(&p.rig->store), QStringList{"1:Profile1"});
        QVERIFY(p.kb.waitForWrites(1, 0x14));
        QCOMPARE(int(uchar(p.kb.reports(0x14).last().at(6))), 1);
    }
};

KB_TEST_MAIN(TestDDevicePageProfiles)
#include "tst_DDevicePageProfiles.moc"
