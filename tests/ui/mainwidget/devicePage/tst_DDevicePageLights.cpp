// test-options: timeout=120 asan
#include "core/DDataManager.h"
#include "core/colorInfoData.h"
#include "support/DevicePageRig.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/devicePage/DCustomLightListItem.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/LightCommands.h"
#include "ui/colorTool/ColorWheelTool.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

using kbtest::DevicePageRig;

namespace {

const QByteArray kSerial = "0123456789abcdef0123456789abcdef";
const char kModel[] = "Board15RGB";

QString deviceFolder()
{
    return DDataManager::getInstance()->getUserConfigPath() + "/" + kModel + "/" + QString::fromLatin1(kSerial);
}

int lightSetting(int profile, const char* key)
{
    return QSettings(deviceFolder() + QStringLiteral("/ProfileConfig_%1.ini").arg(profile), QSettings::IniFormat)
        .value(QLatin1String("Profile/") + QLatin1String(key), -1)
        .toInt();
}

int byteAt(const QByteArray& report, int index)
{
    return int(uchar(report.at(index)));
}

template <class W>
W* child(DDevicePage* page, const char* name)
{
    W* widget = page->findChild<W*>(QLatin1String(name));
    if (!widget)
        qWarning() << "no widget" << name;
    return widget;
}

QString customPanelPage(DDevicePage* page)
{
    return child<QStackedWidget>(page, "stackedWidget_CustomAll")->currentWidget()->objectName();
}

} // namespace

class TestDDevicePageLights : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(kbtest::loadBuiltInDeviceList());
        qRegisterMetaType<QList<int>>();
    }

    void cleanup() { QDir(DDataManager::getInstance()->getUserConfigPath() + "/" + kModel).removeRecursively(); }

    void loadingSendsTheProfileLights()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(rig.page->currentHid());

        // A new profile lights its keys and its side with Wave (effect 2).
        QVERIFY(kb.waitForWrites(1, 0x07));
        QVERIFY(kb.waitForWrites(1, 0x08));
        QCOMPARE(byteAt(kb.reports(0x07).last(), 6), 2);
        QCOMPARE(byteAt(kb.reports(0x08).last(), 6), 2);
        QCOMPARE(rig.page->curLedIndex(), 3);
        // Loading asks nothing about the lights: only the lighting tab does.
        QCOMPARE(kb.writeCount(0x0A), 0);
    }

    void musicalRhythmProfileSwitchesLightSynchronisationOnAtLoad()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        {
            DevicePageRig first;
            first.page->setHidDeviceList(kbtest::enumerateKeyboards());
            QVERIFY(first.page->currentHid());
            colorInfoData rhythm = defaultColorInfoData(0, 20);
            first.store.AddLightItem(QFile::encodeName(deviceFolder() + "/velmarProFile.xml").constData(), "1", rhythm);
            first.page->shutDown();
        }
        QSettings(deviceFolder() + "/ProfileConfig_1.ini", QSettings::IniFormat)
            .setValue("Profile/lastKeyboardLightType", 20);
        const int keyEffects = kb.writeCount(0x07);
        const int sideEffects = kb.writeCount(0x08);

        DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(rig.page->currentHid());
        QVERIFY(kb.waitForWrites(1, 0x17));
        QCOMPARE(byteAt(kb.reports(0x17).last(), 6), 1);
        QVERIFY(child<QCheckBox>(rig.page.get(), "checkBox_LightSynchronize")->isChecked());
        QCOMPARE(rig.page->curLedIndex(), 14);
        // The engine streams this effect: no keyboard effect goes out.
        QVERIFY(kb.waitForWrites(sideEffects + 1, 0x08));
        QCOMPARE(kb.writeCount(0x07), keyEffects);
        rig.page->shutDown();
    }

    void lightingTabAsksTheKeyboardAndOpensWhenItAnswers()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kb.setLightCapabilitiesBytes(QByteArray("\x00\x02\x0A\xA5\x05\x04", 6));
        kb.setSideLightCapabilitiesBytes(QByteArray("\x01\x03\xA5\x04\x03", 5));
        DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(rig.page->currentHid());

        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        // The click returns before the answers: nothing waits for them.
        QCOMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomKey"));
        QTRY_COMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomLed"));
        QCOMPARE(kb.writeCount(0x0A), 1);
        QCOMPARE(kb.writeCount(0x02), 1);
        // Listed effects and Musical Rhythm show; the others are hidden.
        QVERIFY(!child<QAbstractButton>(rig.page.get(), "toolButton_Static")->isHidden());
        QVERIFY(!child<QAbstractButton>(rig.page.get(), "toolButton_Wave")->isHidden());
        QVERIFY(!child<QAbstractButton>(rig.page.get(), "toolButton_CustomLed")->isHidden());
        QVERIFY(!child<QAbstractButton>(rig.page.get(), "toolButton_MusicalRhythm")->isHidden());
        QVERIFY(child<QAbstractButton>(rig.page.get(), "toolButton_Breath")->isHidden());
        QVERIFY(!child<QWidget>(rig.page.get(), "frame_19")->isHidden());
        QVERIFY(!child<QAbstractButton>(rig.page.get(), "toolButton_SideBreath")->isHidden());
        QVERIFY(child<QAbstractButton>(rig.page.get(), "toolButton_SideStatic")->isHidden());

        // Back to the keys and again to the lights: known capabilities open
        // the panel at once, without asking again.
        child<QPushButton>(rig.page.get(), "pushButton_Custom")->click();
        QCOMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomKey"));
        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        QCOMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomLed"));
        QTest::qWait(300);
        QCOMPARE(kb.writeCount(0x0A), 1);
    }

    void leavingTheLightingTabBeforeTheAnswerKeepsTheKeyPanel()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(rig.page->currentHid());

        kb.dropAnswers(1);
        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        QVERIFY(kb.waitForWrites(1, 0x0A));
        child<QPushButton>(rig.page.get(), "pushButton_Custom")->click();
        QTest::qWait(LightCommands::kCapabilityRetryMs + 600);
        QCOMPARE(kb.writeCount(0x0A), 1);
        QCOMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomKey"));
    }

    void chosenEffectsAreSentWithOk()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kb.setLightCapabilitiesBytes(QByteArray("\x00\x01\x02\x0A\xA5\x05\x04", 7));
        kb.setSideLightCapabilitiesBytes(QByteArray("\x00\x01\x02\x03\x04\xA5\x04\x03", 8));
        DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(rig.page->currentHid());
        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        QTRY_COMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomLed"));
        auto* ok = rig.page->colorWheel()->findChild<QPushButton*>("pushButton_OK");
        QVERIFY(ok);

        int sent = kb.writeCount(0x07);
        child<QAbstractButton>(rig.page.get(), "toolButton_Breath")->click();
        QCOMPARE(rig.page->curLedIndex(), 2);
        QCOMPARE(kb.writeCount(0x07), sent); // nothing goes out before OK
        ok->click();
        QVERIFY(kb.waitForWrites(sent + 1, 0x07));
        QCOMPARE(byteAt(kb.reports(0x07).last(), 6), 1);
        QCOMPARE(lightSetting(1, "lastKeyboardLightType"), 1);

        sent = kb.writeCount(0x08);
        child<QPushButton>(rig.page.get(), "pushButton_SideLed")->click();
        child<QAbstractButton>(rig.page.get(), "toolButton_SideCollision")->click();
        QCOMPARE(rig.page->curSideLedIndex(), 4);
        ok->click();
        QVERIFY(kb.waitForWrites(sent + 1, 0x08));
        QCOMPARE(byteAt(kb.reports(0x08).last(), 6), 3);
        QCOMPARE(lightSetting(1, "lastSideLightType"), 3);
    }

    void customEffectListsTheSetsAndSendsTheKeyColours()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kb.setLightCapabilitiesBytes(QByteArray("\x00\x02\x0A\xA5\x05\x04", 6));
        kb.setSideLightCapabilitiesBytes(QByteArray("\x01\xA5\x04\x03", 4));
        DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(rig.page->currentHid());
        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        QTRY_COMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomLed"));

        child<QAbstractButton>(rig.page.get(), "toolButton_CustomLed")->click();
        QVERIFY(!child<QWidget>(rig.page.get(), "frame_CustomLight")->isHidden());
        const QList<DCustomLightListItem*> rows = rig.page->customLightItems();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0]->getCustomLightName(), QStringLiteral("Alphabets"));
        QCOMPARE(rows[0]->getUsingFlagIndex(), 0);

        // OK sends the drawn colours to the shown set's slot, then the effect.
        rig.page->colorWheel()->findChild<QPushButton*>("pushButton_OK")->click();
        QVERIFY(kb.waitForWrites(8, 0x09));
        for (const QByteArray& packet : kb.reports(0x09))
            QCOMPARE(byteAt(packet, 2), 0);
        QTRY_COMPARE(byteAt(kb.reports(0x07).last(), 6), 10);
        QCOMPARE(lightSetting(1, "lastKeyboardLightType"), 10);
        // Some key of the "Alphabets" set is lit in the sent colours.
        bool lit = false;
        for (const QByteArray& packet : kb.reports(0x09))
            for (int i = 6; i < 6 + byteAt(packet, 5); ++i)
                lit = lit || byteAt(packet, i) != 0;
        QVERIFY(lit);

        // A third set put in use takes slot 1 from the second one.
        rows[2]->findChild<QCheckBox*>()->click();
        QVERIFY(kb.waitForWrites(16, 0x09));
        QCOMPARE(byteAt(kb.reports(0x09).last(), 2), 1);
        QCOMPARE(rows[2]->getIsUsing(), QStringLiteral("Using"));
        QCOMPARE(rows[2]->getUsingFlagIndex(), 1);
        QCOMPARE(rows[1]->getIsUsing(), QStringLiteral("UnUsing"));
        QVERIFY(!rows[1]->findChild<QCheckBox*>()->isChecked());
    }

    void lightSwitchTurnsTheKeysOffAndOn()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(rig.page->currentHid());
        auto* lightSwitch = child<QPushButton>(rig.page.get(), "pushButton_LightOnOff");

        int sent = kb.writeCount(0x07);
        lightSwitch->click();
        QVERIFY(kb.waitForWrites(sent + 1, 0x07));
        QCOMPARE(byteAt(kb.reports(0x07).last(), 17), 1);
        QCOMPARE(lightSetting(1, "lightOpenOrClose"), 0);
        QVERIFY(lightSwitch->styleSheet().contains("ledOff.png"));

        lightSwitch->click();
        QVERIFY(kb.waitForWrites(sent + 2, 0x07));
        QCOMPARE(byteAt(kb.reports(0x07).last(), 17), 0);
        QCOMPARE(lightSetting(1, "lightOpenOrClose"), 1);
        QVERIFY(lightSwitch->styleSheet().contains("ledOn.png"));
    }

    void lightSynchronisationBoxTellsTheKeyboard()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(rig.page->currentHid());
        auto* box = child<QCheckBox>(rig.page.get(), "checkBox_LightSynchronize");

        box->click();
        QVERIFY(kb.waitForWrites(1, 0x17));
        QCOMPARE(byteAt(kb.reports(0x17).last(), 6), 1);
        QVERIFY(rig.page->lightCommands()->isLightSyncTimerActive());
        box->click();
        QVERIFY(kb.waitForWrites(2, 0x17));
        QCOMPARE(byteAt(kb.reports(0x17).last(), 6), 0);
        QVERIFY(!rig.page->lightCommands()->isLightSyncTimerActive());
        rig.page->shutDown();
    }

    // Quitting while frames stream lets the frame on the wire finish: the
    // keyboard gets whole batches of ten only. The wire is slowed so that a
    // batch is in flight most of the time.
    void quitDuringLightSynchronisationFinishesTheFrame()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kb.setLightCapabilitiesBytes(QByteArray("\x00\x02\xA5\x05\x04", 5));
        kb.setSideLightCapabilitiesBytes(QByteArray("\x01\x02\xA5\x04\x03", 5));
        DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(rig.page->currentHid());
        child<QPushButton>(rig.page.get(), "pushButton_Led")->click(); // the lighting tab
        QTRY_COMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomLed"));
        kb.setWriteDelay(2500);
        child<QCheckBox>(rig.page.get(), "checkBox_LightSynchronize")->click();
        QVERIFY(kb.waitForWrites(35, 0x0F, 20000));

        rig.page->shutDown();
        const QList<QByteArray> frames = kb.reports(0x0F);
        QCOMPARE(frames.size() % 10, 0);
        const QList<QByteArray> last = frames.mid(frames.size() - 10);
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(byteAt(last.at(i), 2), i < 8 ? 0 : 1); // keys, then side lights
            QCOMPARE(byteAt(last.at(i), 4), i < 8 ? i : i - 8);
        }
    }
};

KB_TEST_MAIN(TestDDevicePageLights)
#include "tst_DDevicePageLights.moc"
