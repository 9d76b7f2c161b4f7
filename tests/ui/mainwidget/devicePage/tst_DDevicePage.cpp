// test-options: timeout=450 asan
#include "core/DDataManager.h"
#include "core/HidListRecord.h"
#include "core/KeyAssignRecord.h"
#include "core/MainHidInterFace.h"
#include "core/StoppingState.h"
#include "core/xmlInterface.h"
#include "support/DevicePageRig.h"
#include "support/KeyTypist.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"
#include "support/ToastProbe.h"
#include "support/XmlStoreFiles.h"
#include "ui/common/CbNotice.h"
#include "ui/common/CustomButton.h"
#include "ui/mainwidget/devicePage/DDeviceListItem.h"
#include "ui/mainwidget/devicePage/DDevicePage.h"
#include "ui/mainwidget/devicePage/DeviceFiles.h"
#include "ui/mainwidget/devicePage/MacroPlaybackControl.h"
#include "ui/mainwidget/devicePage/keyboardButCustom.h"
#include "ui/mainwidget/devicePage/keyboardPage.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>

namespace {

const QByteArray kSerialA = "0123456789abcdef0123456789abcdef";
const QByteArray kSerialB = "fedcba9876543210fedcba9876543210";
const char kModel[] = "Board15RGB";

QByteArray keyState(unsigned char modifiers, std::initializer_list<unsigned char> usages)
{
    QByteArray state(8, '\0');
    state[0] = char(modifiers);
    int slot = 2;
    for (unsigned char usage : usages)
        state[slot++] = char(usage);
    return state;
}

// The key state of a key report (0x04) written to the keyboard.
QByteArray keyStateIn(const QByteArray& report)
{
    return report.mid(6, 8);
}

// Button byte and wheel byte of a mouse report (0x13).
QByteArray mouseStateIn(const QByteArray& report)
{
    return report.mid(6, 1) + report.mid(11, 1);
}

QByteArray lastKeyState(const kbtest::SimKeyboard& kb)
{
    const QList<QByteArray> reports = kb.reports(0x04);
    return reports.isEmpty() ? QByteArray() : keyStateIn(reports.last());
}

// Sends a key state; the state the program wrote back for it, or nothing
// when no answer came.
QByteArray answerTo(kbtest::SimKeyboard kb, const QByteArray& state)
{
    const int before = kb.writeCount(0x04);
    kb.injectReport(0x04, state);
    return kb.waitForWrites(before + 1, 0x04) ? lastKeyState(kb) : QByteArray();
}

// Sends a key state and waits for its answer without turning the event loop,
// so that only the link's reader thread can give it; nothing when none came.
QByteArray answerOffTheGuiThread(kbtest::SimKeyboard kb, const QByteArray& state)
{
    const int before = kb.writeCount(0x04);
    kb.injectReport(0x04, state);
    QElapsedTimer clock;
    clock.start();
    while (kb.writeCount(0x04) <= before && clock.elapsed() < 10000)
        QThread::msleep(1);
    return kb.writeCount(0x04) > before ? lastKeyState(kb) : QByteArray();
}

QString deviceFolder(const QByteArray& serial)
{
    return DDataManager::getInstance()->getUserConfigPath() + "/" + kModel + "/" + QString::fromLatin1(serial);
}

// A device folder made before the program sees the keyboard, whose profile 1
// remaps A (0x04) to B (0x05), or to the usage given.
void prepareRemappedProfile(xmlInterface* store, const QByteArray& serial, const char* usage = "5")
{
    DeviceFiles files(store);
    QVERIFY(files.loadDevice(kModel, QString::fromLatin1(serial)));
    store->AddKeyItem(files.profileFilePathText(), "1", "4", "key", "0", "-1", "-1", usage);
    files.close();
}

// Keys whose function a press starts and only their release ends.
constexpr unsigned char kMouseKey = 0x0E;  // K: left mouse button
constexpr unsigned char kMediaKey = 0x0D;  // J: media bit 0x02
constexpr unsigned char kMacroKey = 0x0B;  // H: macro played while held
constexpr unsigned char kComboKey = 0x0F;  // L: Left Shift + C
constexpr unsigned char kWheelKey = 0x0C;  // I: mouse wheel up
constexpr unsigned char kWheelUpKey = 0x12;   // O: mouse wheel up as well
constexpr unsigned char kWheelDownKey = 0x13; // P: mouse wheel down
constexpr unsigned char kLongMacroKey = 0x14; // Q: macro 2 played once, M and the left button held a minute
constexpr unsigned char kMacroM = 0x10;
constexpr unsigned char kMacroN = 0x11;
const QByteArray kVolumeUp("\x01\0\0", 3); // media bit 0 of report 0x06: right mouse button
const QByteArray kNoMediaBits(3, '\0');

// A device folder whose profile 1 gives those keys their functions, and the
// keyboard's own Volume+ the right mouse button.
void prepareHeldFunctionsProfile(xmlInterface* store, const QByteArray& serial)
{
    DeviceFiles files(store);
    QVERIFY(files.loadDevice(kModel, QString::fromLatin1(serial)));
    const char* path = files.profileFilePathText();
    store->AddKeyItem(path, "1", "14", "key", "4", "-1", "-1", "0");
    store->AddKeyItem(path, "1", "13", "key", "3", "-1", "-1", "1");
    store->AddKeyItem(path, "1", "11", "key", "1", "-1", "4", "1");
    store->AddKeyItem(path, "1", "15", "key", "2", "-1", "-1", "2,6");
    store->AddKeyItem(path, "1", "12", "key", "4", "-1", "-1", "3");
    store->AddKeyItem(path, "1", "128", "key", "4", "-1", "-1", "2");
    store->AddKeyItem(path, "1", "18", "key", "4", "-1", "-1", "3");
    store->AddKeyItem(path, "1", "19", "key", "4", "-1", "-1", "4");
    store->AddKeyItem(path, "1", "20", "key", "1", "1", "1", "2");
    const QList<MacroEventRecord> macro = kbtest::keyPress("0123456789abcdef", "16", "M")
                                          + kbtest::keyPress("fedcba9876543210", "17", "N");
    store->AddBindMacro(path, "1", "1", "Macro1", macro);
    const QList<MacroEventRecord> longPress{
        kbtest::macroEvent("00112233445566ff", "10", "key", "16", "M", "down"),
        kbtest::macroEvent("ff66554433221100", "10", "mouse", "513", "Left", "down"),
        kbtest::macroEvent("00112233445566ff", "60000", "key", "16", "M", "up"),
        kbtest::macroEvent("ff66554433221100", "10", "mouse", "514", "Left", "up")};
    store->AddBindMacro(path, "1", "2", "Macro2", longPress);
    files.close();
}

// The state of each mouse report the keyboard got.
QList<QByteArray> mouseStates(const kbtest::SimKeyboard& kb)
{
    QList<QByteArray> states;
    for (const QByteArray& report : kb.reports(0x13))
        states << mouseStateIn(report);
    return states;
}

// The last of those states; empty before the first.
QByteArray lastOf(const QList<QByteArray>& states)
{
    return states.value(states.size() - 1);
}

QList<QByteArray> mediaStates(const kbtest::SimKeyboard& kb)
{
    QList<QByteArray> states;
    for (const QByteArray& report : kb.reports(0x06))
        states << report.mid(6, 3);
    return states;
}

// How many key states written to the keyboard hold one of the macro's keys.
int macroKeyStates(const kbtest::SimKeyboard& kb)
{
    int count = 0;
    for (const QByteArray& report : kb.reports(0x04)) {
        const QByteArray state = keyStateIn(report);
        count += state.contains(char(kMacroM)) || state.contains(char(kMacroN));
    }
    return count;
}

enum HeldFunction { MouseButton, MediaKey, MacroWhileHeld, Combination, OwnMediaKeyAsMouseButton, WheelKey };

// Where the program stops carrying out a keyboard's presses.
enum Seam { AwayAndBack, KeyboardLeft };

// Where the key selected before is no longer selected.
enum KeyPageSeam { SelectedAwayAndBack, OtherKeyboardSelected, SelectedUnplugged, FirstStart };

// Pressing and letting go of the key of one of those functions, and what the
// keyboard is then seen to hold.
class HeldKeyOf
{
public:
    HeldKeyOf(HeldFunction function, const MacroPlaybackControl* macros)
        : m_function(function)
        , m_macros(macros)
    {
    }

    bool press(kbtest::SimKeyboard kb) const
    {
        if (m_function == OwnMediaKeyAsMouseButton)
            return sendMedia(kb, kVolumeUp);
        return !answerTo(kb, keyState(0, {key()})).isNull();
    }

    // Also waits until a macro's last key state is out.
    bool letGo(kbtest::SimKeyboard kb) const
    {
        if (m_function == OwnMediaKeyAsMouseButton)
            return sendMedia(kb, kNoMediaBits) && mediaStates(kb).last() == kNoMediaBits;
        const int before = kb.writeCount(0x04);
        kb.injectReport(0x04, keyState(0, {}));
        return kb.waitForWrites(before + 1, 0x04)
            && QTest::qWaitFor([&] { return !m_macros->isThreadRunning() && lastKeyState(kb) == keyState(0, {}); });
    }

    bool holding(const kbtest::SimKeyboard& kb) const
    {
        switch (m_function) {
        case MouseButton:
            return !mouseStates(kb).isEmpty() && mouseStates(kb).last() == QByteArray("\x01\0", 2);
        case MediaKey:
            return !mediaStates(kb).isEmpty() && mediaStates(kb).last() == QByteArray("\x02\0\0", 3);
        case MacroWhileHeld:
            return macroKeyStates(kb) > 0;
        case Combination:
            return lastKeyState(kb) == keyState(0x02, {0x06});
        case OwnMediaKeyAsMouseButton:
            return !mouseStates(kb).isEmpty() && mouseStates(kb).last() == QByteArray("\x02\0", 2);
        case WheelKey:
            return !mouseStates(kb).isEmpty() && mouseStates(kb).last() == QByteArray("\0\x01", 2);
        }
        return false;
    }

    bool letGoOf(const kbtest::SimKeyboard& kb) const
    {
        switch (m_function) {
        case MouseButton:
        case OwnMediaKeyAsMouseButton:
        case WheelKey:
            return mouseStates(kb).last() == QByteArray(2, '\0');
        case MediaKey:
            return mediaStates(kb).last() == kNoMediaBits;
        case MacroWhileHeld:
        case Combination:
            return lastKeyState(kb) == keyState(0, {});
        }
        return false;
    }

private:
    unsigned char key() const
    {
        switch (m_function) {
        case MouseButton:
            return kMouseKey;
        case MediaKey:
            return kMediaKey;
        case MacroWhileHeld:
            return kMacroKey;
        case WheelKey:
            return kWheelKey;
        default:
            return kComboKey;
        }
    }

    static bool sendMedia(kbtest::SimKeyboard kb, const QByteArray& bits)
    {
        const int before = kb.writeCount(0x06);
        kb.injectReport(0x06, bits);
        return kb.waitForWrites(before + 1, 0x06);
    }

    HeldFunction m_function;
    const MacroPlaybackControl* m_macros;
};

// Two keyboards, serial numbers A and B, whose profiles the given function
// prepared alike, handed to the page as at start: the first is selected.
struct TwoKeyboards
{
    explicit TwoKeyboards(const std::function<void(xmlInterface*, const QByteArray&)>& prepare)
        : keyboards{sim.plug(), sim.plug()}
    {
        keyboards[0].setSerialNumber(kSerialA);
        keyboards[1].setSerialNumber(kSerialB);
        prepare(&rig.store, kSerialA);
        prepare(&rig.store, kSerialB);
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
    }
    void select(int index)
    {
        emit rig.page->deviceItems().at(index)->sigDeviceItemPressed();
        QCOMPARE(rig.page->currentDeviceItem(), rig.page->deviceItems().at(index));
    }

    kbtest::SimulatedKeyboards sim;
    QList<kbtest::SimKeyboard> keyboards;
    kbtest::DevicePageRig rig;
};

// A key of each kind of item (one without: the reset page), the page
// code its click opens and the page that shows it.
struct KeyOfPage
{
    unsigned char usage;
    const char* caption;
    int pageCode;
    const char* host;
};
const KeyOfPage kKeyOfEveryPage[] = {
    {0x0E, "K", 10, "page_Default"},    {0x05, "B", 0, "page_Macro"},      {0x06, "C", 1, "page_RemapKey"},
    {0x07, "D", 4, "page_Mouse"},       {0x08, "E", 6, "page_Text"},       {0x04, "A", 5, "page_Disable"},
    {0x09, "F", 3, "page_Multimedia"},  {0x0A, "G", 2, "page_CombinationKey"}, {0x0B, "H", 8, "page_OpenApp"},
    {0x0C, "I", 9, "page_Shortcuts"},   {0x0D, "J", 7, "page_SwitchProfile"}};

// A device folder whose profile 1 gives those keys their items; A is
// disabled, B plays macro 1 three times. Macro 1 is in the macro file.
void prepareEveryKindProfile(xmlInterface* store, const QByteArray& serial)
{
    const QByteArray macroFile = DDataManager::getInstance()->getUserConfigPath().toUtf8() + "/velmarMacro.xml";
    QVERIFY(store->CreateXmlFile(macroFile.constData()));
    QVERIFY(store->AddMacroNode(macroFile.constData(), "1", "Macro1"));
    DeviceFiles files(store);
    QVERIFY(files.loadDevice(kModel, QString::fromLatin1(serial)));
    const char* path = files.profileFilePathText();
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    store->AddKeyItem(path, "1", "5", "key", "1", "3", "2", "1");
    store->AddKeyItem(path, "1", "6", "key", "0", "-1", "-1", "5");
    store->AddKeyItem(path, "1", "7", "key", "4", "-1", "-1", "0");
    store->AddKeyItem(path, "1", "8", "key", "6", "-1", "-1", "hello");
    store->AddKeyItem(path, "1", "4", "key", "5", "-1", "-1", "-1");
    store->AddKeyItem(path, "1", "9", "key", "3", "-1", "-1", "1");
    store->AddKeyItem(path, "1", "10", "key", "2", "-1", "-1", "2,6");
    store->AddKeyItem(path, "1", "11", "key", "8", "-1", "-1", program.constData());
    store->AddKeyItem(path, "1", "12", "key", "9", "-1", "-1", "7");
    store->AddKeyItem(path, "1", "13", "key", "7", "-1", "-1", "1");
    files.close();
}

// Every file below the folder with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        contents.insert(file.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return contents;
}

void hideToasts(QWidget* page)
{
    for (CbNotice* toast : page->window()->findChildren<CbNotice*>())
        toast->hide();
}

constexpr unsigned char kUnknownFunctionKey = 0x0F; // L

// Those items, and L with a function no page knows (an edited profile).
void prepareEveryKindAndUnknownProfile(xmlInterface* store, const QByteArray& serial)
{
    prepareEveryKindProfile(store, serial);
    DeviceFiles files(store);
    QVERIFY(files.loadDevice(kModel, QString::fromLatin1(serial)));
    store->AddKeyItem(files.profileFilePathText(), "1", "15", "key", "12", "-1", "-1", "1");
    files.close();
}

// What a key's item of profile 1 does: "type value", with "repeat mode"
// between them for a macro; nothing without an item.
QString functionOf(xmlInterface* store, const QByteArray& serial, unsigned char usage)
{
    const QByteArray path = QFile::encodeName(deviceFolder(serial) + "/velmarProFile.xml");
    KeyAssignRecord item;
    qstrncpy(item.keyCode, "-1", sizeof item.keyCode);
    store->SelectKeyItem(path.constData(), "1", QByteArray::number(usage).constData(), &item);
    if (qstrcmp(item.keyCode, "-1") == 0)
        return QString();
    const QString type = QString::fromUtf8(item.operateType);
    const QString playing = type == QLatin1String("1")
        ? QStringLiteral(" %1 %2").arg(QString::fromUtf8(item.repeatNum), QString::fromUtf8(item.mode))
        : QString();
    return type + playing + QLatin1Char(' ') + QString::fromUtf8(item.Value);
}

// What is done to a key's page before its OK is pressed.
enum KeyPageStep { LanguageChange, AfterADisabledKey, CountCleared, CountZero };

} // namespace

class TestDDevicePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(kbtest::loadBuiltInDeviceList());
        QVERIFY(DDataManager::getInstance()->getHidNameList().contains(kModel));
    }

    void cleanup()
    {
        StoppingState::clear();
        // Each test starts without device folders of the previous one.
        QDir(DDataManager::getInstance()->getUserConfigPath() + "/" + kModel).removeRecursively();
    }

    void keyboardAtStartIsListedOpenedLoadedAndSelected()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        QSignalSpy listUpdates(rig.page.get(), &DDevicePage::sigHidDeviceListUpdate);

        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());

        QCOMPARE(listUpdates.count(), 1);
        QCOMPARE(listUpdates.first().first().value<QList<hidStructInfo>>().size(), 1);
        QCOMPARE(rig.page->deviceItems().size(), 1);
        QCOMPARE(rig.page->currentDeviceItem(), rig.page->deviceItems().first());
        MainHidInterFace* link = rig.page->currentHid();
        QVERIFY(link);
        QVERIFY(link->isOpen());
        QVERIFY(link->isRunning());
        QCOMPARE(link->getThreadIndex(), 1);
        QVERIFY(kb.writeCount(0x15) >= 1);
        QCOMPARE(link->getSerialNumber(), QString::fromLatin1(kSerialA));

        const QString folder = deviceFolder(kSerialA);
        QCOMPARE(rig.page->deviceFolder(), folder);
        QVERIFY(QFile::exists(folder + "/velmarProFile.xml"));
        QCOMPARE(QSettings(folder + "/ProfileConfig.ini", QSettings::IniFormat).value("Profile/lastProfileIndex").toInt(), 1);
        QSettings lights(folder + "/ProfileConfig_1.ini", QSettings::IniFormat);
        QCOMPARE(lights.value("Profile/lastKeyboardLightType").toInt(), 2);
        QCOMPARE(lights.value("Profile/lightOpenOrClose").toInt(), 1);

        QVERIFY(!rig.page->drawnKeyboard()->getKeyButtonMap().isEmpty());
        QCOMPARE(rig.page->findChild<QStackedWidget*>("stackedWidget_KeyboardArea")->currentWidget()->objectName(),
                 QStringLiteral("page_KeyboardShow"));
        QCOMPARE(rig.page->findChild<QLabel*>("label_DeviceName")->text(),
                 rig.page->currentDeviceItem()->getShowName());
        QCOMPARE(rig.page->findChild<QLabel*>("label_currentProfileName")->text(), QStringLiteral("Profile1"));
        // A change of language keeps the live names, not the form's placeholders.
        rig.page->retranslate();
        QCOMPARE(rig.page->findChild<QLabel*>("label_DeviceName")->text(),
                 rig.page->currentDeviceItem()->getShowName());
        QCOMPARE(rig.page->findChild<QLabel*>("label_currentProfileName")->text(), QStringLiteral("Profile1"));
        // Selecting nothing new does nothing.
        rig.page->selectFirstDevice();
        QCOMPARE(rig.page->hidInterfaces().size(), 1);
    }

    void keyboardWithoutValidSerialGetsOneWritten()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(QByteArray("short"));
        kbtest::DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QVERIFY(kb.waitForWrites(1, 0x16));
        const QByteArray written = kb.reports(0x16).first().mid(6, 32);
        QVERIFY(QRegExp("[0-9a-f]{32}").exactMatch(QString::fromLatin1(written)));
        QVERIFY(rig.page->currentHid());
        QCOMPARE(rig.page->deviceFolder(), deviceFolder(written));
        QVERIFY(QFile::exists(deviceFolder(written) + "/velmarProFile.xml"));
    }

    void firstLoadWaitsWithoutStoppingTheKeys()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        const QList<hidStructInfo> list = kbtest::enumerateKeyboards();
        // The keyboard leaves the serial-number inquiry unanswered, and a key
        // is pressed while the load waits for it.
        kb.dropAnswers(1);
        QTimer::singleShot(300, [kb]() mutable { kb.injectReport(0x04, keyState(0, {0x04})); });
        rig.page->setHidDeviceList(list);

        QVERIFY(kb.writeCount(0x04) >= 1);
        QCOMPARE(keyStateIn(kb.reports(0x04).first()), keyState(0, {0x04}));
        // Left unloaded, the keyboard is let go of what its answer held.
        QVERIFY(kb.waitForWrites(2, 0x04));
        QCOMPARE(kb.writeCount(0x04), 2);
        QCOMPARE(lastKeyState(kb), keyState(0, {}));
        QVERIFY(!rig.page->currentHid());
        QVERIFY(!QFile::exists(deviceFolder(kSerialA)));

        // The answer that comes later loads the keyboard.
        kb.injectReport(0x15, kSerialA, 32);
        QTRY_VERIFY(rig.page->currentHid());
        QTRY_COMPARE(rig.page->deviceFolder(), deviceFolder(kSerialA));
        QVERIFY(QFile::exists(deviceFolder(kSerialA) + "/velmarProFile.xml"));
    }

    void remappedKeyIsCarriedOutOnTheWire()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        prepareRemappedProfile(&rig.store, kSerialA);
        QVERIFY(rig.loadKeyboards());

        QCOMPARE(answerTo(kb, keyState(0, {0x04})), keyState(0, {0x05}));
        QCOMPARE(answerTo(kb, keyState(0, {})), keyState(0, {}));
    }

    // The program has one stopping state, from the let-go to the run again:
    // a keyboard plugged while a slow keyboard is still being let go is
    // opened and holds nothing when the program stops, not even the state it
    // would have been passed back.
    void keyboardOpenedDuringTheLetGoHoldsNothingAtTheStop()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard first = sim.plug();
        first.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        QVERIFY(rig.loadKeyboards());
        QCOMPARE(answerTo(first, keyState(0, {0x04})), keyState(0, {0x04}));
        kbtest::SimKeyboard second = sim.plug();
        second.setSerialNumber(kSerialB);
        const QList<hidStructInfo> both = rig.enumerate();
        first.setWriteDelay(1500 * 1000);

        QByteArray secondAtTheStop;
        int unreadAtTheStop = -1;
        QSignalSpy letGo(rig.page.get(), &DDevicePage::sigLetGoBeforeStop);
        connect(rig.page.get(), &DDevicePage::sigLetGoBeforeStop, this, [&] {
            secondAtTheStop = lastKeyState(second);
            unreadAtTheStop = second.pendingInput();
        });
        StoppingState::set();
        rig.page->letGoBeforeStop();
        rig.page->setHidDeviceList(both);
        rig.page->handleHidDeviceChange(true, QString());
        QVERIFY(rig.page->hidInterfaceMap().value(second.path())->isOpen());
        second.injectReport(0x04, keyState(0, {0x05}));
        QTRY_COMPARE_WITH_TIMEOUT(letGo.count(), 1, 10000);

        QCOMPARE(unreadAtTheStop, 0);
        QVERIFY2(secondAtTheStop.isNull() || secondAtTheStop == keyState(0, {}), secondAtTheStop.toHex().constData());
        QCOMPARE(lastKeyState(first), keyState(0, {}));
        first.setWriteDelay(0);
        rig.page->resumeAfterStop();
    }

    void secondKeyboardComesAndGoes()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard first = sim.plug();
        first.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        MainHidInterFace* firstLink = rig.page->currentHid();
        QVERIFY(firstLink);

        kbtest::SimKeyboard second = sim.plug();
        second.setSerialNumber(kSerialB);
        rig.deviceChange(true);
        QCOMPARE(rig.page->deviceItems().size(), 2);
        QCOMPARE(rig.page->hidInterfaces().size(), 2);
        QPointer<MainHidInterFace> secondLink = rig.page->hidInterfaceMap().value(second.path());
        QVERIFY(secondLink);
        QCOMPARE(secondLink->getThreadIndex(), 2);
        QVERIFY(secondLink->isOpen());
        QVERIFY(secondLink->isRunning());
        QVERIFY(second.waitForWrites(1, 0x15));
        // The arrival leaves the selection alone; the new keyboard gets its
        // key states back as they are.
        QCOMPARE(rig.page->currentHid(), firstLink);
        QCOMPARE(rig.page->currentDeviceItem()->getHidPath(), first.path());
        const int echoes = second.writeCount(0x04);
        second.injectReport(0x04, keyState(0x02, {0x04}));
        QVERIFY(second.waitForWrites(echoes + 1, 0x04));
        QCOMPARE(lastKeyState(second), keyState(0x02, {0x04}));

        second.unplug();
        rig.deviceChange(false);
        QCOMPARE(rig.page->deviceItems().size(), 1);
        QVERIFY(!rig.page->hidInterfaceMap().contains(second.path()));
        QVERIFY(!rig.page->hidInterfaces().contains(secondLink));
        QCOMPARE(second.openHandles(), 0);
        QTRY_VERIFY(secondLink.isNull()); // the removed link is deleted
        QCOMPARE(rig.page->currentHid(), firstLink);
        QVERIFY(firstLink->isRunning());
    }

    void unpluggingTheLastKeyboardShowsTheTip()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QPointer<MainHidInterFace> link = rig.page->currentHid();
        kb.unplug();
        rig.deviceChange(false);
        QVERIFY(rig.page->deviceItems().isEmpty());
        QVERIFY(!rig.page->currentHid());
        QCOMPARE(kb.openHandles(), 0);
        QTRY_VERIFY(link.isNull());
        QCOMPARE(rig.page->findChild<QStackedWidget*>("stackedWidget_KeyboardArea")->currentWidget()->objectName(),
                 QStringLiteral("page_TipShow"));

        // The next keyboard builds the list anew and is selected.
        kbtest::SimKeyboard again = sim.plug();
        again.setSerialNumber(kSerialB);
        rig.deviceChange(true);
        QCOMPARE(rig.page->deviceItems().size(), 1);
        // Only the first load of a run waits for the serial number; this one
        // is loaded when the keyboard's answer arrives.
        QTRY_VERIFY(rig.page->currentHid());
        QCOMPARE(rig.page->currentHid()->getThreadIndex(), 2);
        QTRY_COMPARE(rig.page->deviceFolder(), deviceFolder(kSerialB));
        QCOMPARE(rig.page->currentDeviceItem()->getHidPath(), again.path());
    }

    void selectionMovesForwarding()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard first = sim.plug();
        first.setSerialNumber(kSerialA);
        kbtest::SimKeyboard second = sim.plug();
        second.setSerialNumber(kSerialB);
        kbtest::DevicePageRig rig;
        prepareRemappedProfile(&rig.store, kSerialA);
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QCOMPARE(rig.page->deviceItems().size(), 2);
        QCOMPARE(rig.page->currentDeviceItem()->getHidPath(), first.path());

        // Selected: the first keyboard's A is carried out as B.
        QCOMPARE(answerTo(first, keyState(0, {0x04})), keyState(0, {0x05}));
        QCOMPARE(answerTo(first, keyState(0, {})), keyState(0, {}));

        // Pressing the second entry selects it; the first keyboard's key
        // states now go straight back to it.
        DDeviceListItem* secondItem = rig.page->deviceItems().at(1);
        emit secondItem->sigDeviceItemPressed();
        QCOMPARE(rig.page->currentDeviceItem(), secondItem);
        QCOMPARE(rig.page->currentHid(), rig.page->hidInterfaceMap().value(second.path()));
        QCOMPARE(rig.page->deviceFolder(), deviceFolder(kSerialB));

        QCOMPARE(answerTo(first, keyState(0, {0x04})), keyState(0, {0x04}));

        QCOMPARE(answerTo(second, keyState(0, {0x06})), keyState(0, {0x06}));

        // And back through the home page.
        rig.page->onHomePageDeviceItemClicked(first.path());
        QCOMPARE(rig.page->currentDeviceItem()->getHidPath(), first.path());
        QCOMPARE(answerTo(first, keyState(0, {0x04})), keyState(0, {0x05}));
    }

    // A keyboard selected while it is typed on: once it is the selected one,
    // each key state is answered with its own profile, never with the
    // previous keyboard's or with none while its profile is loaded.
    void keyboardSelectedWhileTypedOnAnswersWithItsOwnProfile()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard first = sim.plug();
        first.setSerialNumber(kSerialA);
        kbtest::SimKeyboard second = sim.plug();
        second.setSerialNumber(kSerialB);
        kbtest::DevicePageRig rig;
        prepareRemappedProfile(&rig.store, kSerialA, "5");
        prepareRemappedProfile(&rig.store, kSerialB, "6");
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QCOMPARE(rig.page->currentDeviceItem()->getHidPath(), first.path());
        MainHidInterFace* secondLink = rig.page->hidInterfaceMap().value(second.path());
        QVERIFY(secondLink && !secondLink->forwardsReads());

        // Forwarding is switched on only once the keyboard is the selected one.
        kbtest::KeyTypist typist(second, {keyState(0, {0x04}), keyState(0, {})},
                                 [secondLink] { return secondLink->forwardsReads(); });
        QTRY_VERIFY(typist.sentCount() >= 20 || typist.finished());
        emit rig.page->deviceItems().at(1)->sigDeviceItemPressed();
        QCOMPARE(rig.page->currentHid(), secondLink);
        const int sentAtSelection = typist.sentCount();
        QTRY_VERIFY(typist.sentCount() >= sentAtSelection + 40 || typist.finished());
        QVERIFY(typist.stop());

        int selectedAnswers = 0;
        for (const kbtest::KeyTypist::Answer& a : typist.answers()) {
            if (a.sent == keyState(0, {})) {
                QCOMPARE(a.answer, keyState(0, {}));
                continue;
            }
            // Before the selection the keyboard gets its A back as it sent it.
            if (!a.marked && a.answer == keyState(0, {0x04}))
                continue;
            QCOMPARE(a.answer, keyState(0, {0x06}));
            selectedAnswers += a.marked;
        }
        QVERIFY(selectedAnswers >= 20);
    }

    // Once a keyboard's profile is in, its key states no longer wait for the
    // GUI thread, however it was loaded.
    void loadedKeyboardIsAnsweredOffTheGuiThread_data()
    {
        QTest::addColumn<QString>("loadedHow");
        QTest::newRow("selected at start") << "start";
        QTest::newRow("selected from the list") << "list";
        QTest::newRow("loaded when its serial number arrives") << "serial number";
    }
    void loadedKeyboardIsAnsweredOffTheGuiThread()
    {
        QFETCH(QString, loadedHow);
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        prepareRemappedProfile(&rig.store, kSerialA);
        prepareRemappedProfile(&rig.store, kSerialB);
        QVERIFY(rig.loadKeyboards());
        if (loadedHow == "list") {
            kbtest::SimKeyboard second = sim.plug();
            second.setSerialNumber(kSerialB);
            rig.deviceChange(true);
            // Its serial number is in before the click, so that the click
            // loads it, not the number's arrival.
            MainHidInterFace* secondLink = rig.page->hidInterfaceMap().value(second.path());
            QVERIFY(secondLink);
            QTRY_VERIFY(!secondLink->getSerialNumber().isEmpty());
            emit rig.page->deviceItems().at(1)->sigDeviceItemPressed();
            kb = second;
        } else if (loadedHow == "serial number") {
            // After the first load of a run, a keyboard is loaded when its
            // serial number comes.
            kb.unplug();
            rig.deviceChange(false);
            kb = sim.plug();
            kb.setSerialNumber(kSerialB);
            rig.deviceChange(true);
        }
        QTRY_COMPARE(rig.page->deviceFolder(), deviceFolder(kb.serialNumber()));
        QCOMPARE(rig.page->currentHid(), rig.page->hidInterfaceMap().value(kb.path()));
        // No answer of the keyboard may be on its way to the GUI thread: it
        // falls silent, and what it sent before is handled before this key
        // state is answered.
        kb.setSilent(true);
        QCOMPARE(answerTo(kb, keyState(0, {})), keyState(0, {}));

        QCOMPARE(answerOffTheGuiThread(kb, keyState(0, {0x04})), keyState(0, {0x05}));
        QCOMPARE(answerOffTheGuiThread(kb, keyState(0, {})), keyState(0, {}));
    }

    // A newly selected keyboard starts with nothing held: a key still held on
    // the keyboard selected before is neither answered to it nor keeps its
    // own press from being told.
    void newlySelectedKeyboardStartsWithNothingHeld_data()
    {
        QTest::addColumn<int>("heldOn");
        QTest::newRow("A held on the second, then the first selected") << 1;
        QTest::newRow("A held on the first, then the second selected") << 0;
    }
    void newlySelectedKeyboardStartsWithNothingHeld()
    {
        QFETCH(int, heldOn);
        kbtest::SimulatedKeyboards sim;
        QList<kbtest::SimKeyboard> keyboards{sim.plug(), sim.plug()};
        keyboards[0].setSerialNumber(kSerialA);
        keyboards[1].setSerialNumber(kSerialB);
        kbtest::DevicePageRig rig;
        prepareRemappedProfile(&rig.store, kSerialA, "5"); // A: B on the first
        prepareRemappedProfile(&rig.store, kSerialB, "8"); // A: E on the second
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        const QList<QByteArray> remappedA{keyState(0, {0x05}), keyState(0, {0x08})};
        auto select = [&rig](int index) {
            emit rig.page->deviceItems().at(index)->sigDeviceItemPressed();
            QCOMPARE(rig.page->currentDeviceItem(), rig.page->deviceItems().at(index));
        };
        if (heldOn == 1)
            select(1);
        kbtest::SimKeyboard held = keyboards[heldOn];
        kbtest::SimKeyboard next = keyboards[1 - heldOn];
        QCOMPARE(answerTo(held, keyState(0, {0x04})), remappedA[heldOn]);

        select(1 - heldOn);
        // Not selected any more, it gets its key state back as it sent it.
        QCOMPARE(answerTo(held, keyState(0, {})), keyState(0, {}));
        QCOMPARE(answerTo(next, keyState(0, {0x04})), remappedA[1 - heldOn]);
        QCOMPARE(answerTo(next, keyState(0, {})), keyState(0, {}));
    }

    // What a press started on a keyboard is ended on it when another one is
    // selected, since its release will not be carried out there: the keyboard
    // left gets the release of its mouse button, wheel, media bit or composed
    // keys, and a macro stops. Nothing of it reaches another keyboard, and a
    // press on the keyboard selected afterwards starts anew.
    void heldFunctionIsLetGoOnTheKeyboardLeft_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<int>("seam");
        const QList<QPair<HeldFunction, const char*>> functions{
            {MouseButton, "mouse button"},
            {MediaKey, "media key"},
            {MacroWhileHeld, "while-held macro"},
            {Combination, "combination"},
            {OwnMediaKeyAsMouseButton, "keyboard's media key as mouse button"},
            {WheelKey, "wheel"}};
        for (const auto& function : functions) {
            QTest::addRow("%s, held on the selected keyboard across away and back", function.second)
                << int(function.first) << int(AwayAndBack);
            QTest::addRow("%s, held on the keyboard left", function.second) << int(function.first)
                                                                            << int(KeyboardLeft);
        }
    }
    void heldFunctionIsLetGoOnTheKeyboardLeft()
    {
        QFETCH(int, function);
        QFETCH(int, seam);
        TwoKeyboards two(prepareHeldFunctionsProfile);
        QList<kbtest::SimKeyboard>& keyboards = two.keyboards;
        auto select = [&two](int index) { two.select(index); };
        const MacroPlaybackControl* macros = two.rig.page->macroControl();
        const HeldKeyOf held(HeldFunction(function), macros);

        const int heldOn = seam == KeyboardLeft ? 1 : 0;
        if (heldOn == 1)
            select(1);
        kbtest::SimKeyboard holder = keyboards[heldOn];
        kbtest::SimKeyboard other = keyboards[1 - heldOn];
        QVERIFY(held.press(holder));
        QTRY_VERIFY(held.holding(holder));

        if (seam == AwayAndBack)
            select(1);
        select(0);
        QVERIFY(!macros->isThreadRunning());
        QTRY_VERIFY(held.letGoOf(holder));
        QCOMPARE(other.writeCount(0x13), 0);
        QCOMPARE(other.writeCount(0x06), 0);
        QCOMPARE(macroKeyStates(other), 0);

        // The user lets go: nothing is let go of a second time.
        const QList<QByteArray> mouseBefore = mouseStates(holder);
        const QList<QByteArray> mediaBefore = mediaStates(holder);
        QVERIFY(held.letGo(holder));
        QCOMPARE(mouseStates(holder), mouseBefore);
        if (function != OwnMediaKeyAsMouseButton)
            QCOMPARE(mediaStates(holder), mediaBefore);

        // The first keyboard, selected now, starts anew: a press and its
        // release give exactly what they give on a keyboard that held nothing.
        kbtest::SimKeyboard selected = keyboards[0];
        selected.clearWrites();
        QVERIFY(held.press(selected));
        QTRY_VERIFY(held.holding(selected));
        QVERIFY(held.letGo(selected));
        QTRY_VERIFY(held.letGoOf(selected));
        const QByteArray noButton(2, '\0');
        const QByteArray noMedia(3, '\0');
        switch (function) {
        case MouseButton:
            QCOMPARE(mouseStates(selected), QList<QByteArray>({QByteArray("\x01\0", 2), noButton}));
            break;
        case WheelKey:
            QCOMPARE(mouseStates(selected), QList<QByteArray>({QByteArray("\0\x01", 2), noButton}));
            break;
        case MediaKey:
            QCOMPARE(mediaStates(selected), QList<QByteArray>({QByteArray("\x02\0\0", 3), noMedia}));
            break;
        case OwnMediaKeyAsMouseButton:
            QCOMPARE(mouseStates(selected), QList<QByteArray>({QByteArray("\x02\0", 2), noButton}));
            // The bit taken over goes back to the keyboard at neither end.
            QCOMPARE(mediaStates(selected), QList<QByteArray>({noMedia, noMedia}));
            break;
        default:
            break;
        }

        // Nothing plays on: a key state now is answered as itself alone.
        const int macroStates = macroKeyStates(keyboards[0]) + macroKeyStates(keyboards[1]);
        QCOMPARE(answerTo(keyboards[0], keyState(0, {})), keyState(0, {}));
        QCOMPARE(answerTo(keyboards[1], keyState(0, {})), keyState(0, {}));
        QCOMPARE(macroKeyStates(keyboards[0]) + macroKeyStates(keyboards[1]), macroStates);
    }

    // Quitting ends every function held on the selected keyboard there, as
    // a change of keyboard does, before the links close: all of them held
    // at once, each one's release is on the wire, and the other keyboard
    // gets nothing. A keyboard that takes 300 ms a write gets its releases
    // all the same; light synchronisation is switched off there. The wheel
    // byte is what the wheel keys held make it, and ends at rest.
    void everyHeldFunctionIsLetGoAtAQuit_data()
    {
        QTest::addColumn<int>("writeDelayMs");
        QTest::addColumn<bool>("lightSync");
        QTest::addColumn<int>("secondWheelKey");
        QTest::addColumn<QByteArray>("heldMouse");
        QTest::newRow("two wheel-up keys") << 0 << false << int(kWheelUpKey) << QByteArray("\x03\x02", 2);
        QTest::newRow("wheel up and down, 300 ms a write, light synchronisation on")
            << 300 << true << int(kWheelDownKey) << QByteArray("\x03\x00", 2);
    }
    void everyHeldFunctionIsLetGoAtAQuit()
    {
        QFETCH(int, writeDelayMs);
        QFETCH(bool, lightSync);
        QFETCH(int, secondWheelKey);
        QFETCH(QByteArray, heldMouse);
        TwoKeyboards two(prepareHeldFunctionsProfile);
        kbtest::DevicePageRig& rig = two.rig;
        kbtest::SimKeyboard holder = two.keyboards[0];
        kbtest::SimKeyboard other = two.keyboards[1];
        if (lightSync) {
            rig.page->findChild<QCheckBox*>("checkBox_LightSynchronize")->click();
            QVERIFY(holder.waitForWrites(1, 0x17));
        }
        // The keyboard's own Volume+ first: its answer carries the keyboard's
        // media bits, which would stand after the media key's own report.
        QVERIFY(HeldKeyOf(OwnMediaKeyAsMouseButton, rig.page->macroControl()).press(holder));
        std::initializer_list<unsigned char> keys{kMouseKey, kMediaKey, kMacroKey, kComboKey, kWheelKey};
        QByteArray held = keyState(0, keys);
        held[2 + int(keys.size())] = char(secondWheelKey);
        QVERIFY(!answerTo(holder, held).isNull());
        // Left and right button, the wheel, media bit 0x02, the macro playing.
        QTRY_COMPARE(lastOf(mouseStates(holder)), heldMouse);
        QTRY_COMPARE(lastOf(mediaStates(holder)), QByteArray("\x02\0\0", 3));
        QTRY_VERIFY(macroKeyStates(holder) > 0);
        holder.setWriteDelay(writeDelayMs * 1000);

        rig.page->shutDown();
        QCOMPARE(mouseStates(holder).last(), QByteArray(2, '\0'));
        QCOMPARE(mediaStates(holder).last(), kNoMediaBits);
        QCOMPARE(lastKeyState(holder), keyState(0, {}));
        if (lightSync)
            QCOMPARE(holder.reports(0x17).last().at(6), '\0');
        else
            QCOMPARE(holder.writeCount(0x17), 0);
        QCOMPARE(other.writeCount(0x13), 0);
        QCOMPARE(other.writeCount(0x06), 0);
        QCOMPARE(other.writeCount(0x17), 0);
        QCOMPARE(macroKeyStates(other), 0);
    }

    // At a quit the links close together: two keyboards that take 1.5 s a
    // write, each holding states it was sent (composed on the selected one,
    // passed back on the other), are let go in one stretch of about 3 s (the
    // write under way, then a release each), not one keyboard after the other
    // (4.5 s and more). Every write waits from the stall until a close has
    // begun, so the write under way ends when the closes begin.
    void slowKeyboardsAreLetGoTogetherAtAQuit()
    {
        constexpr int kWriteMs = 1500;
        TwoKeyboards two(prepareHeldFunctionsProfile);
        kbtest::SimKeyboard selected = two.keyboards[0];
        kbtest::SimKeyboard other = two.keyboards[1];
        QVERIFY(!answerTo(selected, keyState(0, {kMouseKey, kMediaKey})).isNull());
        QTRY_COMPARE(lastOf(mouseStates(selected)), QByteArray("\x01\0", 2));
        other.injectReport(0x04, keyState(0, {0x04}));
        QVERIFY(other.waitForWrites(1, 0x04));
        const QList<MainHidInterFace*> links = two.rig.page->hidInterfaces();
        QCOMPARE(links.size(), 2);

        selected.setWriteDelay(std::numeric_limits<int>::max());
        other.setWriteDelay(std::numeric_limits<int>::max());
        QElapsedTimer sinceStall;
        sinceStall.start();
        std::atomic<bool> quitOver{false};
        std::thread unstall([&] {
            while (!quitOver && links[0]->isOpen() && links[1]->isOpen())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // A write begun since the stall then ends at once.
            while (!quitOver && sinceStall.elapsed() < kWriteMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            selected.setWriteDelay(kWriteMs * 1000);
            other.setWriteDelay(kWriteMs * 1000);
        });
        QElapsedTimer clock;
        clock.start();
        two.rig.page->shutDown();
        const qint64 quitMs = clock.elapsed();
        quitOver = true;
        unstall.join();

        QVERIFY2(quitMs < 4000, qPrintable(QStringLiteral("the quit took %1 ms").arg(quitMs)));
        QCOMPARE(lastKeyState(other), keyState(0, {}));
    }

    // A macro playing at a quit ends where it stands, as at a change of
    // keyboard: its own key and button are let go first, and only then does
    // the program let go of the user's keys. The last of the key and mouse
    // states on the wire is the empty key state, with the button's release
    // before it. (A close may leave out a key state that a newer one
    // supersedes, so the states in between are not counted on.)
    void playingMacroEndsBeforeTheQuitLetsGo()
    {
        TwoKeyboards two(prepareHeldFunctionsProfile);
        kbtest::SimKeyboard holder = two.keyboards[0];
        QVERIFY(!answerTo(holder, keyState(0, {kComboKey, kLongMacroKey})).isNull());
        QTRY_COMPARE(lastKeyState(holder), keyState(0x02, {0x06, kMacroM}));
        QTRY_COMPARE(lastOf(mouseStates(holder)), QByteArray("\x01\0", 2));
        const int before = holder.writes().size();

        two.rig.page->shutDown();
        QList<QByteArray> atTheQuit; // command byte, then the state
        for (const kbtest::SimWrite& write : holder.writes().mid(before)) {
            const QByteArray& report = write.report;
            if (report.at(1) == 0x04)
                atTheQuit << report.mid(1, 1) + keyStateIn(report);
            else if (report.at(1) == 0x13)
                atTheQuit << report.mid(1, 1) + mouseStateIn(report);
        }
        const QByteArray buttonLetGo("\x13\0\0", 3);
        QVERIFY2(atTheQuit.size() >= 2, qPrintable(QString::number(atTheQuit.size())));
        QCOMPARE(atTheQuit.last(), QByteArray("\x04", 1) + keyState(0, {}));
        QCOMPARE(atTheQuit.at(atTheQuit.size() - 2), buttonLetGo);
    }

    void clickedKeyOpensThePageOfItsFunction()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        prepareRemappedProfile(&rig.store, kSerialA);
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        rig.page->show();
        auto current = [&](const char* stack) {
            return rig.page->findChild<QStackedWidget*>(stack)->currentWidget()->objectName();
        };

        // Choosing a function with no key selected opens nothing.
        rig.page->onCurIndexChanged_Key(1);
        QCOMPARE(rig.page->currentPageCode(), -1);

        rig.page->onKeyboardClicked(0x06, "C");
        QCOMPARE(rig.page->currentKeyDec(), 0x06);
        QCOMPARE(rig.page->currentPageCode(), 10);
        QCOMPARE(current("stackedWidget_Customize"), QStringLiteral("page_Default"));
        QCOMPARE(current("stackedWidget_Tool"), QStringLiteral("page_CustomList"));
        QVERIFY(rig.page->findChild<QWidget*>("frame_Custom")->isVisible());

        rig.page->onKeyboardClicked(0x04, "A");
        QCOMPARE(rig.page->currentPageCode(), 1);
        QCOMPARE(current("stackedWidget_Customize"), QStringLiteral("page_RemapKey"));
        QCOMPARE(current("stackedWidget_Tool"), QStringLiteral("page_SoftKeyboard"));
        QVERIFY(rig.page->drawnKeyboard()->getKeyButtonMap().value(0x04)->isSelected());
        QVERIFY(!rig.page->drawnKeyboard()->getKeyButtonMap().value(0x06)->isSelected());
    }

    void savedAndResetKeysTakeEffectAtOnce()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        QVERIFY(rig.loadKeyboards());
        const QByteArray profileFile = (rig.page->deviceFolder() + "/velmarProFile.xml").toUtf8();

        // An assignment page saved C (0x06) as D (0x07).
        rig.store.AddKeyItem(profileFile.constData(), "1", "6", "key", "0", "-1", "-1", "7");
        rig.page->onShoudUpdateKeyboard(0x06);
        QVERIFY(rig.page->drawnKeyboard()->getKeyButtonMap().value(0x06)->isKeyChanged());
        QCOMPARE(answerTo(kb, keyState(0, {0x06})), keyState(0, {0x07}));
        QCOMPARE(answerTo(kb, keyState(0, {})), keyState(0, {}));

        // The reset page removes the item: C types itself again.
        rig.page->onKeyboardClicked(0x06, "C");
        QCOMPARE(rig.page->currentPageCode(), 1);
        rig.page->onCurIndexChanged_Key(0);
        QCOMPARE(rig.page->currentPageCode(), 10);
        auto* resetOk = rig.page->findChild<QWidget*>("page_Default")->findChild<QPushButton*>("pushButton_OK");
        QVERIFY(resetOk);
        resetOk->click();
        QVERIFY(!rig.page->drawnKeyboard()->getKeyButtonMap().value(0x06)->isKeyChanged());
        QCOMPARE(answerTo(kb, keyState(0, {0x06})), keyState(0, {0x06}));
    }

    // Typing on the selected keyboard while the main window enumerates for
    // another keyboard's arrival or removal: the keyboard being typed on
    // keeps its entry, its link and its key path.
    void typingWhileAnotherKeyboardComesOrGoes_data()
    {
        QTest::addColumn<bool>("isArrival");
        QTest::newRow("another keyboard arrives") << true;
        QTest::newRow("another keyboard leaves") << false;
    }
    void typingWhileAnotherKeyboardComesOrGoes()
    {
        QFETCH(bool, isArrival);
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard typedOn = sim.plug();
        typedOn.setSerialNumber(kSerialA);
        kbtest::SimKeyboard other = sim.plug();
        other.setSerialNumber(kSerialB);
        kbtest::DevicePageRig rig;
        rig.page->setHidDeviceList(rig.enumerate());
        MainHidInterFace* link = rig.page->currentHid();
        QVERIFY(link);
        QCOMPARE(rig.page->currentDeviceItem()->getHidPath(), typedOn.path());
        QSignalSpy listed(rig.page.get(), &DDevicePage::sigHidDeviceListUpdate);

        int typed = 0;
        QTimer typing;
        connect(&typing, &QTimer::timeout, this, [&] {
            typedOn.injectReport(0x04, typed++ % 2 ? keyState(0, {}) : keyState(0, {0x04}));
        });
        typing.start(5);
        kbtest::SimKeyboard arriving;
        if (isArrival) {
            arriving = sim.plug();
            arriving.setSerialNumber("00112233445566778899aabbccddeeff");
        } else {
            other.unplug();
        }
        rig.deviceChange(isArrival);
        typing.stop();

        QCOMPARE(rig.page->deviceItems().size(), isArrival ? 3 : 1);
        QCOMPARE(rig.page->hidInterfaceMap().value(typedOn.path()), link);
        QCOMPARE(rig.page->currentHid(), link);
        QVERIFY(link->isOpen());
        QVERIFY(link->isRunning());
        QVERIFY(!listed.isEmpty());
        QStringList homePagePaths;
        for (const hidStructInfo& info : listed.last().at(0).value<QList<hidStructInfo>>())
            homePagePaths << QString::fromLatin1(info.path);
        QVERIFY(homePagePaths.contains(typedOn.path()));
        QCOMPARE(homePagePaths.contains(other.path()), isArrival);

        // The key path still answers.
        const int before = typedOn.writeCount(0x04);
        typedOn.injectReport(0x04, keyState(0x02, {0x07}));
        QVERIFY(typedOn.waitForWrites(before + 1, 0x04));
        QTRY_COMPARE(lastKeyState(typedOn), keyState(0x02, {0x07}));
    }

    // A keyboard whose information query fails while its link is open is
    // not taken for gone when another keyboard leaves.
    void keyboardWhoseQueryFailsKeepsItsLink()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kept = sim.plug();
        kept.setSerialNumber(kSerialA);
        kbtest::SimKeyboard leaving = sim.plug();
        leaving.setSerialNumber(kSerialB);
        kbtest::DevicePageRig rig;
        rig.page->setHidDeviceList(rig.enumerate());
        MainHidInterFace* link = rig.page->currentHid();
        QVERIFY(link);

        for (int attempt = 0; attempt < 3; ++attempt)
            kept.scriptNextAnswer(0x0D, {}); // the query gets no answer at all
        leaving.unplug();
        rig.deviceChange(false);
        QCOMPARE(kept.writeCount(0x0D), 1 + 3);

        QCOMPARE(rig.page->deviceItems().size(), 1);
        QCOMPARE(rig.page->hidInterfaceMap().value(kept.path()), link);
        QVERIFY(link->isOpen());
        QCOMPARE(rig.page->currentHid(), link);
        QCOMPARE(answerTo(kept, keyState(0, {0x09})), keyState(0, {0x09}));
    }

    // Reports the links have read but the page has not yet received when it
    // goes are freed, not dropped with their events (the sanitizer build of
    // this test checks for leaks).
    void reportsStillQueuedAtTheEndAreFreed()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard first = sim.plug();
        first.setSerialNumber(kSerialA);
        kbtest::SimKeyboard second = sim.plug();
        second.setSerialNumber(kSerialB);
        auto rig = std::make_unique<kbtest::DevicePageRig>();
        rig->page->setHidDeviceList(rig->enumerate());
        QCOMPARE(rig->page->hidInterfaces().size(), 2);
        for (int i = 0; i < 20; ++i) {
            first.injectReport(0x04, keyState(0, {0x04}));
            second.injectReport(0x15, QByteArray(kSerialB));
        }
        // Read by the link threads; no event is processed meanwhile.
        QElapsedTimer clock;
        clock.start();
        while ((first.pendingInput() > 0 || second.pendingInput() > 0) && clock.elapsed() < 10000)
            QThread::msleep(5);
        QCOMPARE(first.pendingInput() + second.pendingInput(), 0);
        rig.reset();
    }

    void shutDownEndsEveryLinkAndSendsNothing()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard first = sim.plug();
        first.setSerialNumber(kSerialA);
        kbtest::SimKeyboard second = sim.plug();
        second.setSerialNumber(kSerialB);
        kbtest::DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QCOMPARE(rig.page->hidInterfaces().size(), 2);

        rig.page->shutDown();
        const int firstWrites = first.writeCount();
        const int secondWrites = second.writeCount();
        for (MainHidInterFace* link : rig.page->hidInterfaces()) {
            QVERIFY(!link->isOpen());
            QVERIFY(link->isFinished());
        }
        QCOMPARE(first.openHandles(), 0);
        QCOMPARE(second.openHandles(), 0);
        first.injectReport(0x04, keyState(0, {0x04}));
        QTest::qWait(200);
        QCOMPARE(first.writeCount(), firstWrites);
        QCOMPARE(second.writeCount(), secondWrites);
        // A device change after the end changes nothing.
        rig.deviceChange(true);
        QCOMPARE(rig.page->hidInterfaces().size(), 2);
    }

    // A keyboard whose files cannot be loaded runs no profile: not its own,
    // and not the one of the keyboard selected before.
    void keyboardThatCannotBeLoadedRunsNoProfile()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard first = sim.plug();
        first.setSerialNumber(kSerialA);
        kbtest::SimKeyboard second = sim.plug();
        second.setSerialNumber(kSerialB);
        kbtest::DevicePageRig rig;
        prepareRemappedProfile(&rig.store, kSerialA);
        // A file stands where the second keyboard's device folder belongs.
        QVERIFY(kbtest::writeBytes(deviceFolder(kSerialB), "in the way"));
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        QCOMPARE(rig.page->currentDeviceItem()->getHidPath(), first.path());

        emit rig.page->deviceItems().at(1)->sigDeviceItemPressed();
        QCOMPARE(rig.page->currentDeviceItem()->getHidPath(), second.path());
        QCOMPARE(rig.page->findChild<CbNotice*>()->text(),
                 QStringLiteral("The keyboard's files could not be loaded: %1").arg(deviceFolder(kSerialB)));
        QCOMPARE(rig.page->findChild<QLabel*>("label_currentProfileName")->text(), QString());

        // A comes back as A, not as the first keyboard's B.
        QCOMPARE(answerTo(second, keyState(0, {0x04})), keyState(0, {0x04}));
        QCOMPARE(answerTo(second, keyState(0, {})), keyState(0, {}));
    }

    // The key page of one keyboard's key does not stay on for the next
    // keyboard, and the previous drawn keyboard's selected key is not
    // touched once that keyboard is gone.
    void anotherKeyboardStartsWithNoKeySelected()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard first = sim.plug();
        first.setSerialNumber(kSerialA);
        kbtest::SimKeyboard second = sim.plug();
        second.setSerialNumber(kSerialB);
        kbtest::DevicePageRig rig;
        prepareRemappedProfile(&rig.store, kSerialA);
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        rig.page->show();
        rig.page->onKeyboardClicked(0x04, "A");
        QCOMPARE(rig.page->currentPageCode(), 1);
        auto* remapField = rig.page->findChild<QLineEdit*>("lineEdit_changForKey");
        QVERIFY(remapField);
        QVERIFY(!remapField->text().isEmpty());
        auto* remapButton = qobject_cast<CustomButton*>(rig.page->findChild<QAbstractButton*>("toolButton_RemapKey"));
        QVERIFY(remapButton->isSelected());

        emit rig.page->deviceItems().at(1)->sigDeviceItemPressed();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rig.page->currentKeyDec(), -1);
        QCOMPARE(rig.page->currentPageCode(), -1);
        QCOMPARE(rig.page->findChild<QStackedWidget*>("stackedWidget_Customize")->currentWidget()->objectName(),
                 QStringLiteral("page_Default"));
        QVERIFY(!remapButton->isSelected());
        QVERIFY(remapField->text().isEmpty());

        // Opening the lighting panel unselects the selected key: none is.
        rig.page->findChild<QPushButton*>("pushButton_Led")->click();
        QTRY_COMPARE(rig.page->findChild<QStackedWidget*>("stackedWidget_CustomAll")->currentWidget()->objectName(),
                     QStringLiteral("page_CustomLed"));
        rig.page->findChild<QPushButton*>("pushButton_Custom")->click();
        rig.page->onKeyboardClicked(0x05, "B");
        QVERIFY(rig.page->drawnKeyboard()->getKeyButtonMap().value(0x05)->isSelected());
    }

    // With no key selected no key page acts: not the reset page that the
    // key-function tab shows then, and not a page given a key, a keyboard
    // and files before the selected keyboard changed. OK writes nothing to
    // any file and says why.
    void keyPagesActOnNoKeyOnceNoneIsSelected_data()
    {
        QTest::addColumn<int>("seam");
        QTest::newRow("selection away and back") << int(SelectedAwayAndBack);
        QTest::newRow("the other keyboard selected") << int(OtherKeyboardSelected);
        QTest::newRow("the selected keyboard unplugged") << int(SelectedUnplugged);
        QTest::newRow("first start, no key ever selected") << int(FirstStart);
    }
    void keyPagesActOnNoKeyOnceNoneIsSelected()
    {
        QFETCH(int, seam);
        TwoKeyboards two(prepareEveryKindProfile);
        kbtest::DevicePageRig& rig = two.rig;
        QList<kbtest::SimKeyboard>& keyboards = two.keyboards;
        rig.page->show();
        auto select = [&two](int index) { two.select(index); };

        // Every page is given a key of its kind and loads its item.
        if (seam != FirstStart) {
            for (const KeyOfPage& key : kKeyOfEveryPage) {
                rig.page->onKeyboardClicked(key.usage, key.caption);
                QCOMPARE(rig.page->currentPageCode(), key.pageCode);
            }
        }
        switch (seam) {
        case SelectedAwayAndBack:
            select(1);
            select(0);
            break;
        case OtherKeyboardSelected:
            select(1);
            break;
        case SelectedUnplugged:
            keyboards[0].unplug();
            rig.deviceChange(false);
            break;
        default:
            break;
        }
        QCOMPARE(rig.page->currentKeyDec(), -1);

        // The key-function tab shows the reset page, with no key on it.
        rig.page->findChild<QPushButton*>("pushButton_Custom")->click();
        QCOMPARE(rig.page->findChild<QStackedWidget*>("stackedWidget_Customize")->currentWidget()->objectName(),
                 QStringLiteral("page_Default"));
        QCOMPARE(rig.page->findChild<QWidget*>("page_Default")->findChild<QLabel*>("label_KeyChar")->text(),
                 QString());

        const QString userFolder = DDataManager::getInstance()->getUserConfigPath();
        const QMap<QString, QByteArray> before = filesBelow(userFolder);
        const QString why = QStringLiteral("Please select one Key first!");
        // The text page is given a text, so that its OK too would write.
        rig.page->findChild<QTextEdit*>("textEdit_keyText")->setPlainText(QStringLiteral("typed"));
        for (const KeyOfPage& key : kKeyOfEveryPage) {
            hideToasts(rig.page.get());
            rig.page->findChild<QWidget*>(key.host)->findChild<QPushButton*>("pushButton_OK")->click();
            QVERIFY2(filesBelow(userFolder) == before, key.host);
            QVERIFY2(!kbtest::toastShows(rig.page.get(), QStringLiteral("Operate successful")), key.host);
            QVERIFY2(!kbtest::toastShows(rig.page.get(), QStringLiteral("Operate failed")), key.host);
            // Pages whose OK needs nothing more than a key (reset, disable)
            // or has all else (the text) say why nothing happened.
            if (key.pageCode == 10 || key.pageCode == 5 || key.pageCode == 6)
                QVERIFY2(kbtest::toastShows(rig.page.get(), why), key.host);
        }

        // A keeps its function on the wire.
        if (rig.page->currentHid() == rig.page->hidInterfaceMap().value(keyboards[0].path())) {
            QCOMPARE(answerTo(keyboards[0], keyState(0, {0x04})), keyState(0, {}));
            QCOMPARE(answerTo(keyboards[0], keyState(0, {})), keyState(0, {}));
        }
    }

    // A key page acts on the key selected and stores what it shows: after a
    // change of language every page stores its key's function unchanged; a
    // function no page knows gets the reset page, which acts on that key;
    // a macro played no times is not stored.
    void keyPagesStoreWhatTheyShowForTheKeySelected()
    {
        struct Case
        {
            KeyPageStep step;
            KeyOfPage key;
        };
        // One keyboard for all: a load costs more than the pages.
        QList<Case> cases;
        for (const KeyOfPage& key : kKeyOfEveryPage)
            cases << Case{LanguageChange, key};
        cases << Case{AfterADisabledKey, {kUnknownFunctionKey, "L", 10, "page_Default"}}
              << Case{CountCleared, kKeyOfEveryPage[1]} << Case{CountZero, kKeyOfEveryPage[1]};
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        prepareEveryKindAndUnknownProfile(&rig.store, kSerialA);
        QVERIFY(rig.loadKeyboards());
        rig.page->show();
        const QString disabled = functionOf(&rig.store, kSerialA, 0x04);

        for (const Case& c : qAsConst(cases)) {
            const QByteArray name = QByteArray::number(int(c.step)) + ' ' + c.key.host;
            const QString before = functionOf(&rig.store, kSerialA, c.key.usage);
            if (c.step == AfterADisabledKey)
                rig.page->onKeyboardClicked(0x04, "A");
            rig.page->onKeyboardClicked(c.key.usage, c.key.caption);
            QWidget* page = rig.page->findChild<QWidget*>(c.key.host);
            QVERIFY2(rig.page->findChild<QStackedWidget*>("stackedWidget_Customize")->currentWidget() == page,
                     name.constData());
            auto* playNumber = page->findChild<QLineEdit*>("lineEdit_playMany");
            switch (c.step) {
            case LanguageChange:
                rig.page->retranslate();
                break;
            case CountCleared:
                playNumber->clear();
                break;
            case CountZero:
                playNumber->setText(QStringLiteral("0"));
                break;
            default:
                break;
            }
            if (auto* label = page->findChild<QLabel*>("label_KeyChar"))
                QVERIFY2(label->text() == QLatin1String(c.key.caption), name.constData());
            hideToasts(rig.page.get());
            page->findChild<QPushButton*>("pushButton_OK")->click();

            const QString stored = functionOf(&rig.store, kSerialA, c.key.usage);
            QVERIFY2(stored == (c.step == AfterADisabledKey ? QString() : before),
                     qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + stored));
            QVERIFY2(c.key.usage == 0x04 || functionOf(&rig.store, kSerialA, 0x04) == disabled, name.constData());
            const bool refused = c.step == CountCleared || c.step == CountZero;
            QVERIFY2(kbtest::toastShows(rig.page.get(), QStringLiteral("Please enter a play number of 1 or more"))
                         == refused,
                     name.constData());
            QVERIFY2(!refused || !kbtest::toastShows(rig.page.get(), QStringLiteral("Operate successful")),
                     name.constData());
        }
        rig.page->shutDown();
    }

    // Saving one key twice and resetting it leaves it unmarked, also when
    // the key tab marks the assigned keys again.
    void resetKeyStaysUnmarkedAfterTwoSaves()
    {
        kbtest::SimulatedKeyboards sim;
        kbtest::SimKeyboard kb = sim.plug();
        kb.setSerialNumber(kSerialA);
        kbtest::DevicePageRig rig;
        rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
        const QByteArray profileFile = (rig.page->deviceFolder() + "/velmarProFile.xml").toUtf8();
        rig.store.AddKeyItem(profileFile.constData(), "1", "6", "key", "0", "-1", "-1", "7");
        rig.page->onShoudUpdateKeyboard(0x06);
        rig.page->onShoudUpdateKeyboard(0x06);
        rig.store.DeleteKeyItem(profileFile.constData(), "1", "6");
        rig.page->onKeyboardAlreadyLoad(0x06);
        keyboardButCustom* c = rig.page->drawnKeyboard()->getKeyButtonMap().value(0x06);
        QVERIFY(!c->isKeyChanged());
        rig.page->onCurIndexChangedMainPage(0);
        QVERIFY(!c->isKeyChanged());
    }

    void macroFilePathIsKeptWhole()
    {
        kbtest::DevicePageRig rig;
        const QByteArray longPath = DDataManager::getInstance()->getUserConfigPath().toUtf8() + "/"
            + QByteArray(300, 'm') + "/velmarMacro.xml";
        rig.page->setMacroFile(longPath.constData(), &rig.store);
        QCOMPARE(rig.page->macroFilePath(), QString::fromUtf8(longPath));
    }
};

KB_TEST_MAIN(TestDDevicePage)
#include "tst_DDevicePage.moc"
