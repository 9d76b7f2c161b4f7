// test-options: timeout=300 asan
#include "core/DDataManager.h"
#include "core/colorInfoData.h"
#include "support/DevicePageRig.h"
#include "support/FakeLoopbackAudio.h"
#include "support/LightEngineProbe.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/devicePage/DCustomLightListItem.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/LightCommands.h"
#include "ui/colorTool/ColorWheelTool.h"
#include "ui/common/CbNotice.h"
#include "ui/common/CustomButton.h"
#include "ui/mainwidget/devicePage/keyboardButCustom.h"
#include "ui/mainwidget/devicePage/keyboardPage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>

using kbtest::DevicePageRig;

namespace {

// Runs the device page's lighting against a simulated keyboard and checks what goes out on each
// report: key and side effects on 0x07 and 0x08, capability inquiries on 0x0A, custom set colours
// on 0x09, synchronisation on 0x17 and streamed frames on 0x0F. Tests either build a DevicePageRig
// and load the keyboards, or use LightingPanel to reach an open lighting panel with capabilities
// already set. Saved choices are read back through lightSetting and frames are rebuilt from the
// report log by lastKeyFrame. LightEngineProbe tells when the effect's tick and paint threads have
// stopped.
const QByteArray kSerial = "0123456789abcdef0123456789abcdef";
const char kModel[] = "Board15RGB";

QString deviceFolder()
{
    return DDataManager::getInstance()->getUserConfigPath() + "/" + kModel + "/" + QString::fromLatin1(kSerial);
}

// Reads Profile/<key> from the given profile's ini file. -1 means the key or the file does not
// exist. After a default load, for example, lightSetting(1, "lastKeyboardLightType") gives 2.
int lightSetting(int profile, const char* key)
{
    return QSettings(deviceFolder() + QStringLiteral("/ProfileConfig_%1.ini").arg(profile), QSettings::IniFormat)
        .value(QLatin1String("Profile/") + QLatin1String(key), -1)
        .toInt();
}

// Reads bytes as 0 to 255, so a value such as 0xC8 compares as a number and not as a negative
// char.
int byteAt(const QByteArray& report, int index)
{
    return int(uchar(report.at(index)));
}

// The missing name is logged before null is returned, so a test that then crashes on the null
// leaves the name in its log.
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

// Gives the path in the local 8-bit file encoding, which is what the store's char-pointer calls
// take.
QByteArray profileFile()
{
    return QFile::encodeName(deviceFolder() + "/velmarProFile.xml");
}

// Empty when the page has shown no toast yet.
QString toastText(DDevicePage* page)
{
    auto* toast = page->findChild<CbNotice*>();
    return toast ? toast->text() : QString();
}

// The colour bytes of the key packets (target 0) of the latest whole frame:
// 132 key colours, row by row.
QByteArray lastKeyFrame(const kbtest::SimKeyboard& kb)
{
    const QList<QByteArray> reports = kb.reports(0x0F);
    // Walks back from the newest report to the last side packet 1, where byte 2 and byte 4 are
    // both 1. end must be at least 9 so that the nine packets before it exist. For a batch at
    // positions 20 to 29, end is 29 and first is 20.
    for (int end = reports.size() - 1; end >= 9; --end) {
        if (byteAt(reports[end], 2) != 1 || byteAt(reports[end], 4) != 1)
            continue;
        const int first = end - 9; // keys 0..7, then side 0..1
        QByteArray frame;
        for (int i = 0; i < 8; ++i) {
            const QByteArray& packet = reports[first + i];
            // The batch must hold key packets 0 to 7 in order. If it does not, no frame is
            // returned, and the search does not look further back.
            if (byteAt(packet, 2) != 0 || byteAt(packet, 4) != i)
                return QByteArray();
            // Byte 5 gives the payload length, and the payload starts at byte 6. The eight
            // payloads together make 132 colours of three bytes each.
            frame += packet.mid(6, byteAt(packet, 5));
        }
        return frame;
    }
    return QByteArray();
}

bool anyLit(const QByteArray& bytes)
{
    // False for an empty frame, so a missing frame never counts as lit. Otherwise true when any
    // byte is not zero.
    return !bytes.isEmpty() && bytes.count('\0') < bytes.size();
}

// The light colour of every key cell of the drawn keyboard, row by row.
QList<QColor> shownKeyColours(DDevicePage* page)
{
    QList<QColor> colours;
    // Null cells in the grid are skipped, so the list keeps grid order with the gaps closed.
    for (const auto& row : page->drawnKeyboard()->m_keyButtons)
        for (const keyboardButCustom* cell : row)
            if (cell)
                colours << cell->getLightColor();
    return colours;
}

// The engine's key tick, side tick and paint pacing have all ended: nothing
// wakes the GUI thread for the effect any more.
bool effectRests(const kbtest::LightEngineProbe& probe)
{
    return !probe.keyTickThread()->isRunning() && !probe.sideTickThread()->isRunning()
           && !probe.paintThread()->isRunning();
}

// A device folder made before the program sees the keyboard: profile 1
// with the given keyboard effect, and a profile 2 (Wave) when asked.
void prepareProfiles(xmlInterface* store, int profileOneEffect, int profileTwoEffect = -1)
{
    // Profiles are written through DeviceFiles and the store before the rig loads, so the load
    // meets them as saved files.
    DeviceFiles files(store);
    QVERIFY(files.loadDevice(kModel, QString::fromLatin1(kSerial)));
    const QByteArray file = profileFile();
    // A light item is added only when the store reports none for this effect, so no second item is
    // stored.
    if (!store->IsHaveLightItem(file.constData(), "1", 0, profileOneEffect))
        store->AddLightItem(file.constData(), "1", defaultColorInfoData(0, profileOneEffect));
    files.storeLastKeyboardLightType(profileOneEffect);
    // The default of -1 leaves only profile 1. Otherwise profile 2 is added with its own light
    // config, and its effect is written into ProfileConfig_2.ini.
    if (profileTwoEffect >= 0) {
        store->AddProfileNode(file.constData(), "2", "Profile2", "", "");
        files.initProfileLightConfig(2);
        if (!store->IsHaveLightItem(file.constData(), "2", 0, profileTwoEffect))
            store->AddLightItem(file.constData(), "2", defaultColorInfoData(0, profileTwoEffect));
        QSettings(deviceFolder() + "/ProfileConfig_2.ini", QSettings::IniFormat)
            .setValue("Profile/lastKeyboardLightType", profileTwoEffect);
    }
    files.close();
}

// A keyboard with its lighting panel open (capabilities answered).
struct LightingPanel
{
    // Capabilities are set before the rig exists, so the keyboard can answer as soon as the
    // lighting tab asks.
    LightingPanel()
    {
        kb = sim.plug();
        kb.setSerialNumber(kSerial);
        kb.setLightCapabilitiesBytes(QByteArray("\x00\x01\x02\x07\x0A\xA5\x05\x04", 8));
        kb.setSideLightCapabilitiesBytes(QByteArray("\x00\x01\x02\xA5\x04\x03", 6));
    }
    // The page is shut down while the rig still exists. The members are then destroyed in reverse
    // order: rig first, then kb, then sim.
    ~LightingPanel()
    {
        if (rig)
            rig->page->shutDown();
    }
    // Builds the rig, loads the keyboards and opens the lighting tab, then waits up to 5 seconds
    // for the panel, which shows only once the keyboard answers. Returns false if either step
    // fails.
    bool open()
    {
        rig = std::make_unique<DevicePageRig>();
        if (!rig->loadKeyboards())
            return false;
        child<QPushButton>(page(), "pushButton_Led")->click();
        return QTest::qWaitFor([this] { return customPanelPage(page()) == QLatin1String("page_CustomLed"); }, 5000);
    }
    DDevicePage* page() const { return rig->page.get(); }
    QPushButton* panelButton(const char* name) const { return page()->colorWheel()->findChild<QPushButton*>(name); }

    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb;
    std::unique_ptr<DevicePageRig> rig;
};

} // namespace

class TestDDevicePageLights : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(kbtest::loadBuiltInDeviceList());
        // Registration lets QList<int> travel through queued connections and signal spies.
        qRegisterMetaType<QList<int>>();
    }

    // After each test, deletes the folders of every serial under the model, so each test starts
    // with no saved profiles.
    void cleanup() { QDir(DDataManager::getInstance()->getUserConfigPath() + "/" + kModel).removeRecursively(); }

    void loadingSendsTheProfileLights()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        QVERIFY(rig.loadKeyboards());

        // A new profile lights its keys and its side with Wave (effect 2).
        QVERIFY(kb.waitForWrites(1, 0x07));
        QVERIFY(kb.waitForWrites(1, 0x08));
        QCOMPARE(byteAt(kb.reports(0x07).last(), 6), 2);
        QCOMPARE(byteAt(kb.reports(0x08).last(), 6), 2);
        // The panel index for Wave is 3, while its effect number is 2: panel indices and effect
        // numbers differ.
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
            // A first rig only creates the folder and adds a Musical Rhythm item, effect 20, to
            // profile 1. It is shut down and destroyed before the rig under test loads.
            DevicePageRig first;
            first.page->setHidDeviceList(kbtest::enumerateKeyboards());
            QVERIFY(first.page->currentHid());
            colorInfoData rhythm = defaultColorInfoData(0, 20);
            first.store.AddLightItem(QFile::encodeName(deviceFolder() + "/velmarProFile.xml").constData(), "1", rhythm);
            first.page->shutDown();
        }
        // The ini entry is written after the first rig is gone and makes effect 20 profile 1's
        // last keyboard light type.
        QSettings(deviceFolder() + "/ProfileConfig_1.ini", QSettings::IniFormat)
            .setValue("Profile/lastKeyboardLightType", 20);
        // Write counts are taken before the second load, so only that load's writes are compared.
        const int keyEffects = kb.writeCount(0x07);
        const int sideEffects = kb.writeCount(0x08);

        DevicePageRig rig;
        QVERIFY(rig.loadKeyboards());
        QVERIFY(kb.waitForWrites(1, 0x17));
        // Byte 6 of 1 on report 0x17 switches synchronisation on, and the load alone must send it
        // for this effect.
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
        QVERIFY(rig.loadKeyboards());

        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        // The click returns before the answers: nothing waits for them.
        QCOMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomKey"));
        QTRY_COMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomLed"));
        // Opening the tab sends exactly one inquiry on 0x0A and one write on 0x02.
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
        // The wait gives a second inquiry time to go out, so that it would be counted if the known
        // capabilities were ignored.
        QTest::qWait(300);
        QCOMPARE(kb.writeCount(0x0A), 1);
    }

    void leavingTheLightingTabBeforeTheAnswerKeepsTheKeyPanel()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        QVERIFY(rig.loadKeyboards());

        // The first answer is dropped, so the inquiry is still open when the tab is left.
        kb.dropAnswers(1);
        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        QVERIFY(kb.waitForWrites(1, 0x0A));
        child<QPushButton>(rig.page.get(), "pushButton_Custom")->click();
        // The wait runs past the retry interval plus 600 ms. It shows that no retry is sent once
        // the tab is left, and that the panel does not switch to the lights by itself.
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
        QVERIFY(rig.loadKeyboards());
        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        QTRY_COMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomLed"));
        auto* ok = rig.page->colorWheel()->findChild<QPushButton*>("pushButton_OK");
        QVERIFY(ok);

        int sent = kb.writeCount(0x07);
        child<QAbstractButton>(rig.page.get(), "toolButton_Breath")->click();
        // Clicking Breath only selects it, at panel index 2. On the wire Breath goes out as effect
        // 1.
        QCOMPARE(rig.page->curLedIndex(), 2);
        QCOMPARE(kb.writeCount(0x07), sent); // nothing goes out before OK
        ok->click();
        QVERIFY(kb.waitForWrites(sent + 1, 0x07));
        QCOMPARE(byteAt(kb.reports(0x07).last(), 6), 1);
        QCOMPARE(lightSetting(1, "lastKeyboardLightType"), 1);

        sent = kb.writeCount(0x08);
        child<QPushButton>(rig.page.get(), "pushButton_SideLed")->click();
        child<QAbstractButton>(rig.page.get(), "toolButton_SideCollision")->click();
        // Side Collision is panel index 4, goes out as effect 3, and 3 is also what the ini keeps.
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
        QVERIFY(rig.loadKeyboards());
        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        QTRY_COMPARE(customPanelPage(rig.page.get()), QStringLiteral("page_CustomLed"));

        child<QAbstractButton>(rig.page.get(), "toolButton_CustomLed")->click();
        QVERIFY(!child<QWidget>(rig.page.get(), "frame_CustomLight")->isHidden());
        const QList<DCustomLightListItem*> rows = rig.page->customLightItems();
        // Five custom sets are listed, and the first, Alphabets, holds slot 0.
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0]->getCustomLightName(), QStringLiteral("Alphabets"));
        QCOMPARE(rows[0]->getUsingFlagIndex(), 0);

        // OK sends the drawn colours to the shown set's slot, then the effect.
        rig.page->colorWheel()->findChild<QPushButton*>("pushButton_OK")->click();
        // Eight packets on 0x09 carry the colours, each with slot 0 in byte 2, and then custom
        // effect 10 goes out on 0x07.
        QVERIFY(kb.waitForWrites(8, 0x09));
        for (const QByteArray& packet : kb.reports(0x09))
            QCOMPARE(byteAt(packet, 2), 0);
        QTRY_COMPARE(byteAt(kb.reports(0x07).last(), 6), 10);
        QCOMPARE(lightSetting(1, "lastKeyboardLightType"), 10);
        // Some key of the "Alphabets" set is lit in the sent colours.
        bool lit = false;
        // Scans each packet's payload, from byte 6 for byte-5 bytes, for any non-zero colour byte.
        for (const QByteArray& packet : kb.reports(0x09))
            for (int i = 6; i < 6 + byteAt(packet, 5); ++i)
                lit = lit || byteAt(packet, i) != 0;
        QVERIFY(lit);

        // A third set put in use takes slot 1 from the second one.
        rows[2]->findChild<QCheckBox*>()->click();
        // Eight more packets are sent, 16 in all, and the last is addressed to slot 1. The second
        // set loses its slot and its box is cleared.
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
        QVERIFY(rig.loadKeyboards());
        auto* lightSwitch = child<QPushButton>(rig.page.get(), "pushButton_LightOnOff");

        int sent = kb.writeCount(0x07);
        lightSwitch->click();
        // Off goes out as byte 17 set to 1 on report 0x07 and is saved as lightOpenOrClose 0. On
        // goes out as byte 17 set to 0 and is saved as 1.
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
        QVERIFY(rig.loadKeyboards());
        auto* box = child<QCheckBox>(rig.page.get(), "checkBox_LightSynchronize");

        box->click();
        QVERIFY(kb.waitForWrites(1, 0x17));
        QCOMPARE(byteAt(kb.reports(0x17).last(), 6), 1);
        // The synchronisation timer runs exactly while the box is checked.
        QVERIFY(rig.page->lightCommands()->isLightSyncTimerActive());
        box->click();
        QVERIFY(kb.waitForWrites(2, 0x17));
        QCOMPARE(byteAt(kb.reports(0x17).last(), 6), 0);
        QVERIFY(!rig.page->lightCommands()->isLightSyncTimerActive());
        rig.page->shutDown();
    }

    // What the keyboard shows while synchronised is the frame the drawn
    // keyboard shows on screen.
    void lightSynchronisationStreamsTheShownFrame()
    {
        LightingPanel p;
        QVERIFY(p.open());
        p.page()->show();
        // The page is shown and exposed so that the drawn keyboard is painted while its frame is
        // streamed.
        QVERIFY(QTest::qWaitForWindowExposed(p.page()));
        child<QAbstractButton>(p.page(), "toolButton_Static")->click();
        child<QCheckBox>(p.page(), "checkBox_LightSynchronize")->click();
        QVERIFY(p.kb.waitForWrites(1, 0x17));
        // The test waits for thirty frame packets, three batches of ten, within 10 seconds before
        // reading the newest batch.
        QVERIFY(p.kb.waitForWrites(30, 0x0F, 10000));
        const QByteArray frame = lastKeyFrame(p.kb);
        QCOMPARE(frame.size(), 132 * 3);
        QVERIFY(anyLit(frame));
        int compared = 0;
        for (int row = 0; row < keyboardPage::GridRows; ++row)
            for (int column = 0; column < keyboardPage::GridColumns; ++column) {
                const keyboardButCustom* cell = p.page()->drawnKeyboard()->m_keyButtons[row][column];
                if (!cell)
                    continue;
                const QColor shown = cell->getLightColor();
                // Colours lie row by row, GridColumns cells per row and three bytes per cell. For
                // example, row 1, column 3 starts at (GridColumns + 3) * 3.
                const int at = (row * keyboardPage::GridColumns + column) * 3;
                // Only RGB is compared, because the drawn colour's alpha has no byte on the wire.
                QCOMPARE(QColor(byteAt(frame, at), byteAt(frame, at + 1), byteAt(frame, at + 2)).rgb(), shown.rgb());
                ++compared;
            }
        // More than 100 compared cells shows that the grid was actually walked rather than skipped
        // for missing cells.
        QVERIFY(compared > 100);
    }

    // Nobody sees the drawn keyboard: the effect rests, its pacing threads
    // end, and shown again it goes on from where it rested.
    void anEffectNobodySeesRests_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("goesOn"); // shown again without choosing the effect anew
        // After leaving for the key tab, the test returns once the effect rests; only the other
        // rows check that the effect goes on.
        QTest::newRow("key tab") << "key tab" << false;
        QTest::newRow("window hidden") << "hidden" << true;
        QTest::newRow("window minimised") << "minimised" << true;
        QTest::newRow("another page") << "another page" << true;
    }

    void anEffectNobodySeesRests()
    {
        QFETCH(QString, how);
        QFETCH(bool, goesOn);
        LightingPanel p;
        QVERIFY(p.open());
        // The device page among the main window's pages.
        QStackedWidget pages;
        QWidget otherPage;
        // Taking the page out of the stack before the stack is destroyed stops the stack from
        // deleting a page that the rig's pointer owns. giveBack is declared after pages, so it is
        // destroyed first.
        struct GiveBack
        {
            ~GiveBack() { page->setParent(nullptr); }
            DDevicePage* page;
        } giveBack{p.page()};
        pages.addWidget(p.page());
        pages.addWidget(&otherPage);
        pages.setCurrentWidget(p.page());
        pages.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pages));
        child<QAbstractButton>(p.page(), "toolButton_Breath")->click();
        kbtest::LightEngineProbe probe(*p.page()->lightEngine(), kbtest::LightEngineProbe::Pacing::Threads);
        const QList<QColor> first = shownKeyColours(p.page());
        // Waiting for the drawn colours to change shows that the effect is animating before the
        // page goes out of sight.
        QTRY_VERIFY_WITH_TIMEOUT(shownKeyColours(p.page()) != first, 10000);
        QVERIFY(!effectRests(probe));

        if (how == "key tab")
            child<QAbstractButton>(p.page(), "pushButton_Custom")->click();
        else if (how == "hidden")
            pages.hide();
        else if (how == "minimised")
            pages.showMinimized();
        else
            pages.setCurrentWidget(&otherPage);
        // All three pacing threads must stop within 10 seconds of the page going out of sight.
        QTRY_VERIFY_WITH_TIMEOUT(effectRests(probe), 10000);
        QCoreApplication::sendPostedEvents(); // ticks sent before the end are spent
        if (!goesOn)
            return;
        // The first key's record is kept at rest. When the page is shown again, that record must
        // be unchanged at once and the colours must then move on, so the effect resumes rather
        // than restarting.
        const KeyLightRecord rested = probe.keyRecord(0, 0);
        const QList<QColor> shownRested = shownKeyColours(p.page());

        // In the another-page row the stack switches back to the page; hidden and minimised
        // windows come back through showNormal.
        if (how == "another page")
            pages.setCurrentWidget(p.page());
        else
            pages.showNormal();
        // Shown again the effect is where it rested, not at its start.
        QCOMPARE(probe.keyRecord(0, 0).intensity, rested.intensity);
        QCOMPARE(probe.keyRecord(0, 0).state, rested.state);
        QTRY_VERIFY_WITH_TIMEOUT(shownKeyColours(p.page()) != shownRested, 10000);
    }

    // Synchronised, the frames go on to the keyboard while nobody sees the
    // drawn keyboard; the drawn keyboard is not painted meanwhile.
    void synchronisedFramesGoOnWhileNothingIsPainted()
    {
        LightingPanel p;
        QVERIFY(p.open()); // the page is never shown
        child<QAbstractButton>(p.page(), "toolButton_Breath")->click();
        child<QCheckBox>(p.page(), "checkBox_LightSynchronize")->click();
        kbtest::LightEngineProbe probe(*p.page()->lightEngine(), kbtest::LightEngineProbe::Pacing::Threads);
        QVERIFY(p.kb.waitForWrites(10, 0x0F, 10000));
        // The paint thread stops because nothing is shown, while frames still go out to the
        // keyboard.
        QTRY_VERIFY_WITH_TIMEOUT(!probe.paintThread()->isRunning(), 10000);
        QCoreApplication::sendPostedEvents();
        const QList<QColor> shown = shownKeyColours(p.page());
        const QByteArray streamed = lastKeyFrame(p.kb);

        // The test waits for two hundred more frame packets, twenty batches of ten, within 20
        // seconds. The streamed frame must change while the drawn colours stay as they were.
        QVERIFY(p.kb.waitForWrites(p.kb.writeCount(0x0F) + 20 * 10, 0x0F, 20000));
        QVERIFY(lastKeyFrame(p.kb) != streamed);
        QCOMPARE(shownKeyColours(p.page()), shown);
    }

    // Lights off: the drawn keyboard is dark, as the keyboard is, and the
    // effect rests; on again, it shows its colours again.
    void lightsOffShowTheKeyboardDark()
    {
        LightingPanel p;
        QVERIFY(p.open());
        p.page()->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.page()));
        child<QAbstractButton>(p.page(), "toolButton_Breath")->click();
        kbtest::LightEngineProbe probe(*p.page()->lightEngine(), kbtest::LightEngineProbe::Pacing::Threads);
        const QList<QColor> first = shownKeyColours(p.page());
        QTRY_VERIFY_WITH_TIMEOUT(shownKeyColours(p.page()) != first, 10000);
        auto* lightSwitch = child<QPushButton>(p.page(), "pushButton_LightOnOff");

        const int sent = p.kb.writeCount(0x07);
        lightSwitch->click();
        QVERIFY(p.kb.waitForWrites(sent + 1, 0x07));
        QCOMPARE(byteAt(p.kb.reports(0x07).last(), 17), 1);
        QTRY_VERIFY_WITH_TIMEOUT(effectRests(probe), 10000);
        QCoreApplication::sendPostedEvents();
        const QList<QColor> dark = shownKeyColours(p.page());
        // Once the effect rests, every drawn cell, more than 100 of them, must show black at alpha
        // 180.
        QVERIFY(dark.size() > 100);
        for (const QColor& colour : dark)
            QCOMPARE(colour, QColor(0, 0, 0, 180));

        lightSwitch->click();
        QVERIFY(p.kb.waitForWrites(sent + 2, 0x07));
        // Switched on again, the drawn colours must leave the dark value within 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(shownKeyColours(p.page()) != dark, 10000);
    }

    // Synchronised, the keyboard is sent dark frames while its lights are off.
    void lightsOffStreamDarkFrames()
    {
        LightingPanel p;
        QVERIFY(p.open());
        child<QAbstractButton>(p.page(), "toolButton_Static")->click();
        child<QCheckBox>(p.page(), "checkBox_LightSynchronize")->click();
        // A lit frame must come first, so a later all-zero frame shows that the switch darkened
        // the stream.
        QVERIFY(QTest::qWaitFor([&] { return anyLit(lastKeyFrame(p.kb)); }, 15000));
        auto* lightSwitch = child<QPushButton>(p.page(), "pushButton_LightOnOff");

        lightSwitch->click();
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QByteArray frame = lastKeyFrame(p.kb);
                // Needs a non-empty frame with every byte zero; an empty result means no whole
                // batch has been found yet.
                return !frame.isEmpty() && !anyLit(frame);
            },
            15000));
        lightSwitch->click();
        QVERIFY(QTest::qWaitFor([&] { return anyLit(lastKeyFrame(p.kb)); }, 15000));
    }

    // Musical Rhythm loaded with the keyboard lights its bars at once, not
    // only after the lighting tab was opened.
    void musicalRhythmProfileStreamsItsBarsAtLoad()
    {
        kbtest::FakeLoopbackAudio audio;
        // The fake loopback source feeds a sine signal, so the rhythm has sound to follow.
        audio.setGenerator(kbtest::FakeLoopbackAudio::sine(300.0, 0.9, 44100, 2));
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        // Profile 1 holds Musical Rhythm, effect 20, before the keyboard is loaded.
        prepareProfiles(&rig.store, 20);
        QVERIFY(rig.loadKeyboards());
        QVERIFY(kb.waitForWrites(1, 0x17));
        QVERIFY(QTest::qWaitFor([&] { return anyLit(lastKeyFrame(kb)); }, 15000));
        QCOMPARE(rig.page->curLedIndex(), 14);
        rig.page->shutDown();
    }

    void musicalRhythmProfileStreamsItsBarsAfterASwitchByKey()
    {
        kbtest::FakeLoopbackAudio audio;
        audio.setGenerator(kbtest::FakeLoopbackAudio::sine(300.0, 0.9, 44100, 2));
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        // Profile 1 uses Wave, effect 2, and profile 2 uses Musical Rhythm, effect 20.
        prepareProfiles(&rig.store, 2, 20);
        // Key A of profile 1 switches to profile 2.
        rig.store.AddKeyItem(profileFile().constData(), "1", "4", "A", "7", "-1", "-1", "2");
        QVERIFY(rig.loadKeyboards());
        QVERIFY(kb.waitForWrites(1, 0x08));
        // Profile 1 is loaded first, so no synchronisation goes out before the switch.
        QCOMPARE(kb.writeCount(0x17), 0);

        // A press report with key code 0x04 in byte 2, followed by an all-zero release report.
        kb.injectReport(0x04, QByteArray("\x00\x00\x04\x00\x00\x00\x00\x00", 8));
        kb.injectReport(0x04, QByteArray(8, '\0'));
        QTRY_COMPARE(rig.page->profileIndex(), 2);
        QVERIFY(kb.waitForWrites(1, 0x17));
        QCOMPARE(byteAt(kb.reports(0x17).last(), 6), 1);
        QVERIFY(QTest::qWaitFor([&] { return anyLit(lastKeyFrame(kb)); }, 15000));
        rig.page->shutDown();
    }

    void musicalRhythmWithoutSoundSaysSoAndStaysSelected()
    {
        kbtest::FakeLoopbackAudio audio;
        // Opening the sound capture fails, so the rhythm has no input.
        audio.setOpenFails(true);
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        prepareProfiles(&rig.store, 20);
        QVERIFY(rig.loadKeyboards());
        QCOMPARE(toastText(rig.page.get()), QStringLiteral("The sound output cannot be captured"));
        QCOMPARE(rig.page->curLedIndex(), 14);
        // The effect and the synchronisation box both stay chosen even without sound.
        QVERIFY(child<QCheckBox>(rig.page.get(), "checkBox_LightSynchronize")->isChecked());
        rig.page->shutDown();
    }

    void cancelFallsBackToStatic()
    {
        LightingPanel p;
        QVERIFY(p.open());
        child<QAbstractButton>(p.page(), "toolButton_Aurora")->click();
        // Before Cancel, Aurora is index 7 both on the panel and in the colour wheel's data.
        QCOMPARE(p.page()->curLedIndex(), 7);
        QCOMPARE(p.page()->colorWheel()->getColorInfoData().ledType, 7);
        const int sent = p.kb.writeCount(0x07);
        p.panelButton("pushButton_Cancel")->click();
        QCOMPARE(p.page()->curLedIndex(), 0);
        QCOMPARE(p.page()->colorWheel()->getColorInfoData().ledType, 0);
        QVERIFY(qobject_cast<CustomButton*>(child<QAbstractButton>(p.page(), "toolButton_Static"))->isSelected());
        QVERIFY(!qobject_cast<CustomButton*>(child<QAbstractButton>(p.page(), "toolButton_Aurora"))->isSelected());
        // Nothing is sent by a cancel.
        QTest::qWait(200);
        QCOMPARE(p.kb.writeCount(0x07), sent);
        // The saved type stays 2, the Wave written by loading, because a cancel neither sends nor
        // saves.
        QCOMPARE(lightSetting(1, "lastKeyboardLightType"), 2);
    }

    void clickOnACustomLightRowShowsItsSetAndSendsNothing()
    {
        LightingPanel p;
        QVERIFY(p.open());
        child<QAbstractButton>(p.page(), "toolButton_CustomLed")->click();
        const QList<DCustomLightListItem*> rows = p.page()->customLightItems();
        QCOMPARE(rows.size(), 5);
        // In HID keyboard usage codes, 0x1A is W and 0x14 is Q.
        const keyboardButCustom* w = p.page()->drawnKeyboard()->getKeyButtonMap().value(0x1A);
        const keyboardButCustom* q = p.page()->drawnKeyboard()->getKeyButtonMap().value(0x14);
        QVERIFY(w && q);
        // "Alphabets" shows: Q and W blue.
        QCOMPARE(q->getLightColor(), QColor(0, 0, 255, 180));
        const int sent = p.kb.writeCount(0x09);

        QTest::mouseClick(rows[1], Qt::LeftButton);
        // "WASD+Arrows": W red, Q dark.
        QCOMPARE(w->getLightColor(), QColor(255, 0, 0, 180));
        // Keys outside the shown set are drawn black at alpha 128, while set keys use alpha 180.
        QCOMPARE(q->getLightColor(), QColor(0, 0, 0, 128));
        QTest::qWait(200);
        // Showing a set stays on screen: no colours go out on 0x09.
        QCOMPARE(p.kb.writeCount(0x09), sent);
    }

    // A set put in use while it shows freshly painted keys gets those
    // colours, not the stored ones (none yet); nothing is saved before OK.
    void usingAPaintedSetSendsWhatIsShown()
    {
        LightingPanel p;
        QVERIFY(p.open());
        child<QAbstractButton>(p.page(), "toolButton_CustomLed")->click();
        const QList<DCustomLightListItem*> rows = p.page()->customLightItems();
        QTest::mouseClick(rows[3], Qt::LeftButton);
        keyboardButCustom* w = p.page()->drawnKeyboard()->getKeyButtonMap().value(0x1A);
        // W sits at row 2, column 2, and the byte offset below depends on that.
        QCOMPARE(w->getRow(), 2);
        QCOMPARE(w->getColumn(), 2);
        w->setLightColor(QColor(0, 200, 0, 180));
        const int sent = p.kb.writeCount(0x09);

        rows[3]->findChild<QCheckBox*>()->click();
        // Eight packets carry the set's colours, and their joined payloads give three bytes per
        // cell.
        QVERIFY(p.kb.waitForWrites(sent + 8, 0x09));
        QByteArray colours;
        for (const QByteArray& packet : p.kb.reports(0x09).mid(sent))
            colours += packet.mid(6, byteAt(packet, 5));
        // With 22 cells per row, W's colour starts at (2 * 22 + 2) * 3 = 138 and must be the
        // painted 0, 200, 0.
        QCOMPARE(colours.mid((2 * 22 + 2) * 3, 3), QByteArray("\x00\xC8\x00", 3));
        QCOMPARE(w->getLightColor(), QColor(0, 200, 0, 180));
        QList<CustomLedKeyRecord> stored;
        // Set 3 of profile 1 has no stored keys, so putting a set in use sends its colours without
        // saving them.
        p.rig->store.SelectCustomLedItems(profileFile().constData(), "1", "3", &stored);
        QVERIFY(stored.isEmpty());
    }

    void okOnAClosedLinkSaysItFailed()
    {
        LightingPanel p;
        QVERIFY(p.open());
        child<QAbstractButton>(p.page(), "toolButton_Breath")->click();
        // The link to the keyboard is closed under the page, so every later write fails.
        p.page()->currentHid()->hidApi_Close();
        p.panelButton("pushButton_OK")->click();
        QCOMPARE(toastText(p.page()), QStringLiteral("Set light effect failed"));

        auto* lightSwitch = child<QPushButton>(p.page(), "pushButton_LightOnOff");
        lightSwitch->click();
        QCOMPARE(toastText(p.page()), QStringLiteral("Close light failed"));
        // A failed switch keeps the on icon and the saved value of 1.
        QVERIFY(lightSwitch->styleSheet().contains("ledOn.png"));
        QCOMPARE(lightSetting(1, "lightOpenOrClose"), 1);
    }

    // Asking a keyboard for its capabilities ends with the keyboard or with
    // the panel that asked.
    void capabilityInquiryEndsWithTheKeyboardAndThePanel()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerial);
        DevicePageRig rig;
        QVERIFY(rig.loadKeyboards());
        // A silent keyboard never answers, so the inquiry stays open until something ends it.
        kb.setSilent(true);

        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        QVERIFY(kb.waitForWrites(1, 0x0A));
        QVERIFY(rig.page->lightCommands()->isInquiring());
        // Closing the key panel ends the inquiry at once, and no retry follows within the retry
        // interval plus 600 ms.
        child<QPushButton>(rig.page.get(), "pushButton_CloseKeyCustom")->click();
        QVERIFY(!rig.page->lightCommands()->isInquiring());
        QTest::qWait(LightCommands::kCapabilityRetryMs + 600);
        QCOMPARE(kb.writeCount(0x0A), 1);

        child<QPushButton>(rig.page.get(), "pushButton_Led")->click();
        QVERIFY(kb.waitForWrites(2, 0x0A));
        QVERIFY(rig.page->lightCommands()->isInquiring());
        kb.unplug();
        // deviceChange(false) reports the keyboard as gone to the page, and that must end the
        // second inquiry.
        rig.deviceChange(false);
        QVERIFY(!rig.page->lightCommands()->isInquiring());
    }

    // Quitting while frames stream lets the frame on the wire finish: the
    // keyboard gets whole batches of ten only. The wire is slowed so that a
    // batch is in flight most of the time.
    void quitDuringLightSynchronisationFinishesTheFrame()
    {
        LightingPanel p;
        QVERIFY(p.open());
        p.kb.setWriteDelay(2500);
        child<QCheckBox>(p.page(), "checkBox_LightSynchronize")->click();
        // 35 is not a whole number of batches, so the wait most likely returns while a batch is
        // still on the wire.
        QVERIFY(p.kb.waitForWrites(35, 0x0F, 20000));

        p.page()->shutDown();
        const QList<QByteArray> frames = p.kb.reports(0x0F);
        // A total that is a multiple of ten shows that shutting down let the batch in flight
        // finish.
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
