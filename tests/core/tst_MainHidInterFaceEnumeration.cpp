// test-options: timeout=90
#include "core/DDataManager.h"
#include "core/HidReportProtocol.h"
#include "core/LogCollectClass.h"
#include "core/MainHidInterFace.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"

#include <QDate>
#include <QFile>
#include <memory>

using kbtest::SimKeyboard;
using kbtest::SimKeyboardSetup;
using kbtest::SimulatedKeyboards;

namespace {
// The model the simulated keyboards report by default, and the name CountingLink opens its link
// with.
const QString kModel = QStringLiteral("Board15RGB");
using Entries = QMap<QString, QString>;

// Copies a built output report into a QByteArray so it can be compared with the bytes the
// simulator recorded for a write.
QByteArray asBytes(const HidOutputReport& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), int(r.size()));
}

// Reads today's log file under the data root's LogCollect folder. It keeps only the text after the
// first "__" on each line and drops lines without one. If the file can't be opened, it returns an
// empty list, so tests that count log lines then see nothing new.
QList<QByteArray> dailyLog()
{
    QFile f(DDataManager::getInstance()->getDataRoot() + QStringLiteral("/LogCollect/")
            + LogCollectClass::fileNameFor(QDate::currentDate()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> texts;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int at = line.indexOf("__");
        if (at >= 0)
            texts.append(line.mid(at + 2));
    }
    return texts;
}

// A running link on a keyboard, as the device page keeps for a keyboard in
// use, counting the key states it hands on. Closed when it goes.
struct CountingLink
{
    // The link opens only when hidOpenPath returns 0 and starts only after that, so isOpen() tells
    // the test whether the keyboard could be held.
    explicit CountingLink(const QString& path)
        : link(1, kModel)
    {
        QObject::connect(&link, &MainHidInterFace::sigHidDataArrived, &link,
                         [this](unsigned char* data, int, int) {
                             // The slot counts only reports whose second byte is 0x04, the id the
                             // tests inject as key states. It frees every buffer it receives with
                             // delete[], whatever its id.
                             keyReports += data[1] == 0x04;
                             delete[] data;
                         });
        if (link.hidOpenPath(0, 0, path) == 0)
            link.start();
    }
    bool isOpen() const { return link.isOpen(); }

    MainHidInterFace link;
    int keyReports = 0;
};
} // namespace

// Each test plugs simulated keyboards, runs a query or a full enumeration on a fresh interface,
// then checks the list, the firmware map, the writes each device saw and the log lines written
// since init().
class TestMainHidInterFaceEnumeration : public QObject
{
    Q_OBJECT
private:
    // This holds the simulated devices the interface sees during enumeration. It is recreated for
    // every test.
    std::unique_ptr<SimulatedKeyboards> m_sim;
    std::unique_ptr<MainHidInterFace> m_main;
    // Number of daily log lines that existed when the test started. newLog() skips these lines so
    // that only this test's lines are checked.
    int m_logStart = 0;

    // Log lines written since the test began.
    QList<QByteArray> newLog() const { return dailyLog().mid(m_logStart); }

    // The call is expected to finish the whole enumeration and signal it once before it returns.
    // If QCOMPARE fails here, only this helper is left; the calling test goes on with the failure
    // recorded.
    void enumerate()
    {
        QSignalSpy done(m_main.get(), &MainHidInterFace::sigGetHidListSuccessful);
        m_main->getuUsbHidDeviceList();
        QCOMPARE(done.count(), 1);
    }

    // Lets the next event loops run again: only exec() forgets a quit.
    static void endQuit()
    {
        // The quit is queued before exec(), so the loop returns on its first pass and a quit left
        // over from an exit() call is used up.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }

    // Paths are read back from the interface's own list, so comparisons show both the order and
    // any cutting of the stored field.
    QStringList listedPaths() const
    {
        QStringList paths;
        for (const hidStructInfo& info : m_main->getHidStructInfoList())
            paths.append(QString::fromLatin1(info.path));
        return paths;
    }

private slots:
    // The accepted-name list holds two models. Any keyboard that reports another model, such as
    // Board99XYZ, counts as unsupported.
    void init()
    {
        m_sim = std::make_unique<SimulatedKeyboards>();
        m_main = std::make_unique<MainHidInterFace>(0, QStringLiteral("mainThread"));
        m_main->setHidNameList({QStringLiteral("Board05RGB"), kModel});
        m_logStart = dailyLog().size();
    }
    // The interface is destroyed before the simulator, so any handles it still holds are closed
    // while their devices exist.
    void cleanup()
    {
        m_main.reset();
        m_sim.reset();
    }

    // The simulator gives both keyboards the same maker and product text and differs only in
    // product id, so the list order, the fields copied from each device and the firmware keys "1-"
    // and "2-" all follow the order in which the keyboards were plugged.
    void twoKeyboardsInEnumerationOrder()
    {
        SimKeyboardSetup setup;
        setup.manufacturer = QStringLiteral("Maker");
        setup.product = QStringLiteral("Keyboard");
        const SimKeyboard first = m_sim->plug(setup);
        setup.productId = 0xC345;
        const SimKeyboard second = m_sim->plug(setup);
        enumerate();

        const QList<hidStructInfo> list = m_main->getHidStructInfoList();
        QCOMPARE(listedPaths(), (QStringList{first.path(), second.path()}));
        QCOMPARE(list[0].vendorId, 0x0416);
        QCOMPARE(list[0].productId, 0xB23C);
        QCOMPARE(list[1].productId, 0xC345);
        QCOMPARE(QByteArray(list[1].manufacturer), QByteArray("Maker"));
        QCOMPARE(QByteArray(list[1].product), QByteArray("Keyboard"));
        QCOMPARE(QByteArray(list[1].hidName), kModel.toLatin1());
        const Entries expected = {
            {QStringLiteral("1-NUC01KBVM,Board15RGB"), QStringLiteral("V1.0.0---2021/3/10 12:34:56")},
            {QStringLiteral("2-NUC01KBVM,Board15RGB"), QStringLiteral("V1.0.0---2021/3/10 12:34:56")},
        };
        QCOMPARE(m_main->getFirmwareInfo(), expected);
    }

    // Each row pairs an identity report and a build date with the firmware entry expected. In the
    // key, the fields before the model are run together, so "NUC,01,KB,VM,Board05RGB,V1.0.0"
    // becomes "1-NUC01KBVM,Board05RGB". The value is the version, "---", then the date. "Mar  9
    // 2021" gives day 9 with no padding, and the unknown month "Xyz" falls back to month 1.
    void firmwareEntry_data()
    {
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<QByteArray>("buildDate");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("example") << QByteArray("NUC,01,KB,VM,Board05RGB,V1.0.0") << QByteArray("Mar 10 2021,12:34:56")
                                 << "1-NUC01KBVM,Board05RGB" << "V1.0.0---2021/3/10 12:34:56";
        QTest::newRow("blank day") << QByteArray("NUC,01,KB,VM,Board15RGB,V2.1") << QByteArray("Mar  9 2021,08:00:00")
                                   << "1-NUC01KBVM,Board15RGB" << "V2.1---2021/3/9 08:00:00";
        QTest::newRow("unknown month") << QByteArray("AB,Board15RGB,V3") << QByteArray("Xyz 21 2023,23:59:01")
                                       << "1-AB,Board15RGB" << "V3---2023/1/21 23:59:01";
    }
    void firmwareEntry()
    {
        QFETCH(QByteArray, identity);
        QFETCH(QByteArray, buildDate);
        QFETCH(QString, key);
        QFETCH(QString, value);
        SimKeyboard kb = m_sim->plug();
        kb.setIdentity(identity);
        kb.setBuildDate(buildDate);
        enumerate();
        QCOMPARE(m_main->getFirmwareInfo(), (Entries{{key, value}}));
        QCOMPARE(m_main->getHidStructInfoList().size(), 1);
    }

    // Each device differs from the default keyboard in only one of interface number, vendor id or
    // product id. None of them may even be opened; only the unchanged one is opened, exactly once.
    void onlyInterfaceTwoOfTheKeyboardsIsAsked()
    {
        SimKeyboardSetup other;
        other.interfaceNumber = 0; // another interface of the same keyboard
        const SimKeyboard keysInterface = m_sim->plug(other);
        SimKeyboardSetup foreign;
        foreign.vendorId = 0x046D;
        const SimKeyboard foreignDevice = m_sim->plug(foreign);
        SimKeyboardSetup otherProduct;
        otherProduct.productId = 0xB23D;
        const SimKeyboard otherProductDevice = m_sim->plug(otherProduct);
        const SimKeyboard keyboard = m_sim->plug();
        enumerate();

        QCOMPARE(listedPaths(), QStringList{keyboard.path()});
        QCOMPARE(keysInterface.openCount(), 0);
        QCOMPARE(foreignDevice.openCount(), 0);
        QCOMPARE(otherProductDevice.openCount(), 0);
        QCOMPARE(keyboard.openCount(), 1);
    }

    // getHidInfo returns the model name. It makes exactly two writes, a handshake and then the
    // info request, at least 245 ms apart. It then leaves no handle open and no input report
    // unread. The log must hold exactly this sequence of steps.
    void theQueryOnTheWire()
    {
        const SimKeyboard kb = m_sim->plug();
        QCOMPARE(m_main->getHidInfo(0, 0, kb.path()), kModel);
        const QList<kbtest::SimWrite> writes = kb.writes();
        QCOMPARE(writes.size(), 2);
        QCOMPARE(writes[0].report.toHex(' '), asBytes(HidReportProtocol::shakeHandsForInfoQuery()).toHex(' '));
        // Byte 15 of the handshake is checked on its own, apart from the full report comparison
        // above.
        QCOMPARE(writes[0].report.at(15), char(0x88));
        QCOMPARE(writes[1].report.toHex(' '), asBytes(HidReportProtocol::deviceInfoRequest()).toHex(' '));
        QVERIFY2(writes[1].timeNs - writes[0].timeNs >= 245 * 1000 * 1000, "no pause between the two writes");
        QCOMPARE(kb.openHandles(), 0); // the second handle is closed again
        QCOMPARE(kb.pendingInput(), 0);

        const QList<QByteArray> log = newLog();
        const QList<QByteArray> expected = {
            "Get hid device info start: Get hide info Start",
            "Get hid device info start: [CreateFile - Successful]",
            "Get hid device info start: [WriteFile 0x01 - Before]",
            "Get hid device info start: [WriteFile 0x01 - end  errorCode: 0]",
            "Get hid device info start: [WriteFile 0x0d - Before]",
            "Get hid device info start: [WriteFile 0x0d - end  errorCode: 0]",
            "Get hid device info start: [ReadFile 0x01 - Before]",
            "Get hid device info start: [ReadFile 0x01 - End]",
            "Get hid device info start: [ReadFile 0x0d - hexInfo Before]",
            "Get hid device info start: [ReadFile 0x0d - hexInfo End]",
            "Get hid device info start: [ReadFile 0x0d - dataTime Before]",
            "Get hid device info start: [ReadFile 0x0d - dataTime End]",
            "Get hid device info start: Get hide info End ------------------------------- getHidInfo_End",
        };
        QCOMPARE(log, expected);
    }

    // A stray report with id 0x0A comes before the answer. With nothing after it, the first
    // attempt times out and a second one is made. When the identity and date follow, with a key
    // report between them, one attempt is enough. The timeout line is written once per failed
    // attempt.
    void otherReportsArePassedOver_data()
    {
        QTest::addColumn<QList<QByteArray>>("answer");
        QTest::addColumn<int>("attempts");
        // The stray payload is plain text, so the loop at the end can prove it never reaches the
        // log.
        const QByteArray stray = SimulatedKeyboards::inputReport(0x0A, "secret");
        QTest::newRow("another report, then no answer") << QList<QByteArray>{stray} << 2;
        QTest::newRow("another report before the answer")
            << QList<QByteArray>{stray, SimulatedKeyboards::inputReport(0x0D, "NUC,01,KB,VM,Board15RGB,V1.0.0"),
                                 SimulatedKeyboards::inputReport(0x04, QByteArray("\x00\x00\x04", 3)),
                                 SimulatedKeyboards::inputReport(0x0D, "Mar 10 2021,12:34:56")}
            << 1;
    }
    void otherReportsArePassedOver()
    {
        QFETCH(QList<QByteArray>, answer);
        QFETCH(int, attempts);
        SimKeyboard kb = m_sim->plug();
        kb.scriptNextAnswer(0x0D, answer);
        enumerate();
        QCOMPARE(listedPaths(), QStringList{kb.path()});
        QCOMPARE(kb.writeCount(0x01), attempts);
        QCOMPARE(kb.writeCount(0x0D), attempts);
        QCOMPARE(m_main->getFirmwareInfo(),
                 (Entries{{QStringLiteral("1-NUC01KBVM,Board15RGB"), QStringLiteral("V1.0.0---2021/3/10 12:34:56")}}));
        const QList<QByteArray> log = newLog();
        QVERIFY(log.contains("Get hid device info start: [ReadFile - passed over 1 other reports]"));
        QCOMPARE(log.count("Get hid device info start: [ReadFile 0x0d - hexInfo End Timeout  errorCode: 0]"),
                 attempts - 1);
        // What the keyboard reports besides its answers may be what the user types.
        for (const QByteArray& line : log)
            QVERIFY2(!line.contains("secret"), line.constData());
    }

    // A keyboard being typed on sends its key states to every open handle,
    // the query's among them, between the answers it waits for.
    void typingDuringEnumerations_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::newRow("fast typing") << 3;
        QTest::newRow("typing") << 120;
    }
    // Key reports alternate between a press (00 00 04) and an 8-byte all-zero release, every
    // intervalMs, across three enumerations. Each query must get its answer at the first attempt.
    // The open link must still receive every injected report; QTRY_COMPARE waits because delivery
    // goes through events that may come after the last enumeration.
    void typingDuringEnumerations()
    {
        QFETCH(int, intervalMs);
        SimKeyboard kb = m_sim->plug();
        CountingLink inUse(kb.path());
        QVERIFY(inUse.isOpen());
        int typed = 0;
        QTimer typing;
        connect(&typing, &QTimer::timeout, this, [&] {
            kb.injectReport(0x04, typed % 2 ? QByteArray(8, '\0') : QByteArray("\x00\x00\x04", 3));
            ++typed;
        });
        typing.start(intervalMs);
        const int rounds = 3;
        for (int round = 0; round < rounds; ++round) {
            enumerate();
            QCOMPARE(listedPaths(), QStringList{kb.path()});
            QCOMPARE(m_main->getFirmwareInfo().size(), 1);
        }
        typing.stop();
        QCOMPARE(kb.writeCount(0x0D), rounds); // every query answered at its first attempt
        // This makes sure typing actually overlapped the queries rather than ending before them.
        QVERIFY(typed > rounds);
        QTRY_COMPARE(inUse.keyReports, typed); // and the link missed none of them
    }

    // A listed keyboard that goes silent keeps its place, its model name and its firmware entry,
    // and keeps them again on later enumerations. Once unplugged it drops out, and the remaining
    // keyboard's firmware key becomes "1-".
    void keyboardThatStopsAnsweringKeepsItsPlace()
    {
        SimKeyboard first = m_sim->plug();
        SimKeyboard second = m_sim->plug();
        enumerate();
        const QList<hidStructInfo> before = m_main->getHidStructInfoList();
        const Entries firmware = m_main->getFirmwareInfo();
        QCOMPARE(firmware.size(), 2);

        first.setSilent(true); // busy, or its answers lost
        enumerate();
        QCOMPARE(listedPaths(), (QStringList{first.path(), second.path()}));
        QCOMPARE(QByteArray(m_main->getHidStructInfoList()[0].hidName), QByteArray(before[0].hidName));
        QCOMPARE(m_main->getFirmwareInfo(), firmware);
        QVERIFY(newLog().contains("Get hid device info start: [No answer - kept as listed before: Board15RGB]"));

        // Still kept the next time; gone once its interface is.
        enumerate();
        QCOMPARE(listedPaths(), (QStringList{first.path(), second.path()}));
        first.unplug();
        enumerate();
        QCOMPARE(listedPaths(), QStringList{second.path()});
        QCOMPARE(m_main->getFirmwareInfo().keys(), QStringList{QStringLiteral("1-NUC01KBVM,Board15RGB")});

        // A keyboard never identified is not listed for being there.
        SimKeyboard third = m_sim->plug();
        third.setSilent(true);
        enumerate();
        QCOMPARE(listedPaths(), QStringList{second.path()});
    }

    // Unlike silence, an answer naming an unaccepted model removes the keyboard and its firmware
    // entry at once.
    void keyboardThatAnswersWithAnotherModelIsNotKept()
    {
        SimKeyboard kb = m_sim->plug();
        enumerate();
        QCOMPARE(listedPaths(), QStringList{kb.path()});
        kb.setIdentity("NUC,01,KB,VM,Board99XYZ,V1.0.0");
        enumerate();
        QVERIFY(listedPaths().isEmpty());
        QVERIFY(m_main->getFirmwareInfo().isEmpty());
    }

    // After QCoreApplication::exit() every local event loop returns at once;
    // the query must end then rather than run on (and spin) to its limit.
    void quitEndsTheQueryAtOnce_data()
    {
        QTest::addColumn<QByteArray>("quitAfterLine");
        QTest::addColumn<int>("infoRequests");
        QTest::newRow("during a pause") << QByteArray("Get hid device info start: [WriteFile 0x01 - Before]") << 0;
        QTest::newRow("during a read") << QByteArray("Get hid device info start: [ReadFile 0x01 - Before]") << 1;
    }
    // A 1 ms timer watches the log and calls exit() once the chosen step appears. The first
    // keyboard is silent, so without the quit the query would go on retrying. Only one handshake
    // may have been written, no success signal sent and no handle left open, and the second
    // keyboard is never reached. endQuit() then clears the quit for the tests that follow.
    void quitEndsTheQueryAtOnce()
    {
        QFETCH(QByteArray, quitAfterLine);
        QFETCH(int, infoRequests);
        SimKeyboard first = m_sim->plug();
        first.setSilent(true);
        SimKeyboard second = m_sim->plug();
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (newLog().contains(quitAfterLine)) {
                watch.stop();
                QCoreApplication::exit(0);
            }
        });
        // The timer can fire only because the query runs local event loops while it waits, since
        // no exec() is running here.
        watch.start(1);
        QSignalSpy done(m_main.get(), &MainHidInterFace::sigGetHidListSuccessful);
        m_main->getuUsbHidDeviceList();
        endQuit();

        QCOMPARE(done.count(), 0); // nothing is built on a list cut short
        QCOMPARE(first.writeCount(0x01), 1);
        QCOMPARE(first.writeCount(0x0D), infoRequests);
        QCOMPARE(first.openHandles(), 0);
        QCOMPARE(second.openCount(), 0);
        const QList<QByteArray> log = newLog();
        QVERIFY(log.contains("Get hid device info start: [Quit requested - query ended]"));
        QVERIFY(!log.contains("Get hid device info start: [No answer after 3 attempts - given up]"));
    }
    // An identity with a colon in it is treated as unreadable, so the query loops and sends the
    // info request a second time.
    void identityWithColonIsAskedAgain()
    {
        SimKeyboard kb = m_sim->plug();
        kb.scriptNextAnswer(0x0D, {SimulatedKeyboards::inputReport(0x0D, "NUC,01:KB,Board15RGB,V1"),
                                   SimulatedKeyboards::inputReport(0x0D, "Mar 10 2021,12:34:56")});
        QCOMPARE(m_main->getHidInfo(0, 0, kb.path()), kModel);
        QCOMPARE(kb.writeCount(0x0D), 2);
        QVERIFY(newLog().contains("Get hid device info start: [ReadFile 0x0d - Read_InfoError gotto Loop]"));
    }

    void lateAnswersStillCount()
    {
        SimKeyboard kb = m_sim->plug();
        kb.setAnswerDelay(400); // within the first read's 500 ms
        QCOMPARE(m_main->getHidInfo(0, 0, kb.path()), kModel);
        QCOMPARE(kb.writeCount(0x0D), 1);
    }

    // Dropping the first answer shifts every later read by one report. The query still gets the
    // model after a second info request and closes its handles.
    void lostHandshakeAnswerIsRecovered()
    {
        SimKeyboard kb = m_sim->plug();
        kb.dropAnswers(1); // the reads then fall one report behind
        QCOMPARE(m_main->getHidInfo(0, 0, kb.path()), kModel);
        QCOMPARE(kb.writeCount(0x0D), 2);
        QCOMPARE(kb.openHandles(), 0);
    }

    // The unsupported keyboard is queried once during enumeration and then left out. The direct
    // getHidInfo call afterwards returns "NotSupportHid" instead of a model.
    void unsupportedModelIsLeftOut()
    {
        const SimKeyboard kb = m_sim->plugModel(QStringLiteral("Board99XYZ"));
        enumerate();
        QVERIFY(m_main->getHidStructInfoList().isEmpty());
        QVERIFY(m_main->getFirmwareInfo().isEmpty());
        QCOMPARE(kb.writeCount(0x0D), 1); // not asked again
        QCOMPARE(m_main->getHidInfo(0, 0, kb.path()), QStringLiteral("NotSupportHid"));
    }

    // After three handshake and info-request pairs with no answer, the fallback "Keyboard Name" is
    // returned and no firmware is recorded.
    void silentKeyboardGivesUpAfterThreeAttempts()
    {
        SimKeyboard kb = m_sim->plug();
        kb.setSilent(true);
        QCOMPARE(m_main->getHidInfo(0, 0, kb.path()), QStringLiteral("Keyboard Name"));
        QCOMPARE(kb.writeCount(0x01), 3);
        QCOMPARE(kb.writeCount(0x0D), 3);
        QCOMPARE(kb.openHandles(), 0);
        const QList<QByteArray> log = newLog();
        QCOMPARE(log.count("Get hid device info start: [ReadFile 0x01 - End Timeout  errorCode: 0"), 3);
        QVERIFY(log.contains("Get hid device info start: [No answer after 3 attempts - given up]"));
        QVERIFY(m_main->getFirmwareInfo().isEmpty());
    }

    // When the interface can't be opened, the keyboard is not listed and the failure is logged. A
    // direct query returns the same fallback name as a silent keyboard.
    void unopenableInterface()
    {
        SimKeyboard kb = m_sim->plug();
        kb.setOpenFails(true);
        enumerate();
        QVERIFY(m_main->getHidStructInfoList().isEmpty());
        QVERIFY(newLog().contains("Get hid device info start: [CreateFile - Failed]"));
        QCOMPARE(m_main->getHidInfo(0, 0, kb.path()), QStringLiteral("Keyboard Name"));
    }

    // The 304-character path is cut to 255 bytes, and manufacturer and product are cut to 63. The
    // 100 é characters become 63 bytes of 0xE9, one byte each, so the text is stored as Latin-1.
    // The identity "X,Board15RGB," is 13 bytes and is padded to 58 with 45 'v's and no terminator.
    // The version read back is exactly those 45 'v's.
    void longTextsAreCutToTheirFields()
    {
        SimKeyboardSetup setup;
        setup.path = QStringLiteral("sim/") + QString(300, QLatin1Char('p'));
        setup.manufacturer = QString(100, QLatin1Char('m'));
        setup.product = QString(100, QChar(0x00E9)); // Latin-1 é
        SimKeyboard kb = m_sim->plug(setup);
        QByteArray identity = "X,Board15RGB,";
        identity.append(QByteArray(58 - identity.size(), 'v')); // fills the report, no terminator
        QByteArray unterminated = SimulatedKeyboards::inputReport(0x0D, identity);
        kb.scriptNextAnswer(0x0D, {unterminated, SimulatedKeyboards::inputReport(0x0D, "Mar 10 2021,12:34:56")});
        enumerate();
        const QList<hidStructInfo> list = m_main->getHidStructInfoList();
        QCOMPARE(list.size(), 1);
        QCOMPARE(QByteArray(list[0].path), setup.path.toLatin1().left(255));
        QCOMPARE(QByteArray(list[0].manufacturer), QByteArray(63, 'm'));
        QCOMPARE(QByteArray(list[0].product), QByteArray(63, char(0xE9)));
        QCOMPARE(m_main->getFirmwareInfo().first(), QStringLiteral("v").repeated(45) + "---2021/3/10 12:34:56");
    }

    // Unplugging the only keyboard leaves both the list and the firmware map empty after the next
    // enumeration. The two entry markers are logged once for each enumeration, two times in all.
    void newEnumerationStartsEmpty()
    {
        SimKeyboard kb = m_sim->plug();
        enumerate();
        QCOMPARE(m_main->getHidStructInfoList().size(), 1);
        kb.unplug();
        enumerate();
        QVERIFY(m_main->getHidStructInfoList().isEmpty());
        QVERIFY(m_main->getFirmwareInfo().isEmpty());
        const QList<QByteArray> log = newLog();
        QCOMPARE(log.count("********************--------------------INTO getuUsbHidDeviceList: 000-1"), 2);
        QCOMPARE(log.count("********************--------------------INTO getuUsbHidDeviceList: 000-2"), 2);
    }

    // A keyboard whose transfers stall holds the query's writes, not the
    // window: they are made off the calling thread while its events go on.
    void stalledQueryWritesLeaveTheEventLoopTurning()
    {
        // The zero-delay timer fires on the first turn of the query's event loop. At that point no
        // handshake write may have been counted yet, and every recorded write must come from a
        // thread other than the test's.
        SimKeyboard kb = m_sim->plug();
        kb.setWriteDelay(1000 * 1000);
        int writtenAtFirstTurn = -1;
        QTimer::singleShot(0, this, [&] { writtenAtFirstTurn = kb.writeCount(0x01); });
        QCOMPARE(m_main->getHidInfo(0, 0, kb.path()), kModel);
        QCOMPARE(writtenAtFirstTurn, 0);
        const QList<kbtest::SimWrite> writes = kb.writes();
        QCOMPARE(writes.size(), 2);
        for (const kbtest::SimWrite& w : writes)
            QVERIFY2(w.thread != std::this_thread::get_id(), qPrintable(w.report.toHex()));
    }

    // A key report injected 100 ms in must reach the open link while enumerate() is still running,
    // one report counted exactly once.
    void openLinkKeepsRunningDuringTheQuery()
    {
        SimKeyboard kb = m_sim->plug();
        CountingLink inUse(kb.path());
        QVERIFY(inUse.isOpen());
        QTimer::singleShot(100, this, [&] { kb.injectReport(0x04, QByteArray("\x00\x00\x04", 3)); });
        enumerate(); // waits with the event loop running
        QCOMPARE(listedPaths(), QStringList{kb.path()});
        QCOMPARE(inUse.keyReports, 1); // delivered while the query waited
    }
};

KB_TEST_MAIN(TestMainHidInterFaceEnumeration)
#include "tst_MainHidInterFaceEnumeration.moc"
