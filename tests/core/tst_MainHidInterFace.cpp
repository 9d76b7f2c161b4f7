// test-options: timeout=60
#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"
#include "core/StoppingState.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

using kbtest::SimKeyboard;
using kbtest::SimulatedKeyboards;

namespace {
const QString kModel = QStringLiteral("Board15RGB");

// Collects what a link delivers, on the GUI thread, and frees the copies as
// every receiver must.
class LinkReceiver : public QObject
{
public:
    explicit LinkReceiver(MainHidInterFace* link)
    {
        connect(link, &MainHidInterFace::sigHidDataArrived, this,
                [this](unsigned char* data, int length, int threadIndex) {
                    arrived.append(QByteArray(reinterpret_cast<char*>(data), 64));
                    lengths.append(length);
                    threadIndices.append(threadIndex);
                    delete[] data;
                });
        connect(link, &MainHidInterFace::sigHidSnGetOver, this,
                [this](void* handle, unsigned char* data, QString name) {
                    serialReports.append(QByteArray(reinterpret_cast<char*>(data), 64));
                    serialHandles.append(handle);
                    serialNames.append(name);
                    delete[] data;
                });
        connect(link, &MainHidInterFace::sigHidWriteErrorInfo, this,
                [this](QString text) { errors.append(text); });
    }
    int arrivedWithCommand(unsigned char command) const
    {
        int n = 0;
        for (const QByteArray& r : arrived)
            n += static_cast<unsigned char>(r.at(1)) == command;
        return n;
    }

    QList<QByteArray> arrived;
    QList<int> lengths;
    QList<int> threadIndices;
    QList<QByteArray> serialReports;
    QList<void*> serialHandles;
    QStringList serialNames;
    QStringList errors;
};

QByteArray asBytes(const HidOutputReport& r)
{
    return QByteArray(reinterpret_cast<const char*>(r.data()), int(r.size()));
}

HidOutputReport frame(int index)
{
    return HidReportProtocol::lightFrame(0, static_cast<unsigned char>(index), QByteArray(54, char(index)));
}

unsigned char commandOf(const QByteArray& report)
{
    return static_cast<unsigned char>(report.at(1));
}

unsigned char low(int n)
{
    return static_cast<unsigned char>(n & 0xFF);
}

unsigned char high(int n)
{
    return static_cast<unsigned char>(n >> 8);
}

// The n-th key answer: mostly six-key states, then the full key state, the
// media and the mouse state; each one different.
QByteArray keyAnswer(int n)
{
    switch (n % 8) {
    case 5:
        return asBytes(HidReportProtocol::writeMultimedia(low(n), high(n), 0));
    case 6:
        return asBytes(HidReportProtocol::writeMouseKey(low(n), high(n)));
    case 7: {
        const QByteArray input = SimulatedKeyboards::inputReport(0x05, QByteArray(1, char(low(n))) + char(high(n)));
        return asBytes(HidReportProtocol::writeFullKey(reinterpret_cast<const unsigned char*>(input.constData()), 64));
    }
    default: {
        const unsigned char keys[6] = {low(n), high(n), 0, 0, 0, 0};
        return asBytes(HidReportProtocol::writeSixKey(0, 0, keys));
    }
    }
}

// The n-th of the commands that are not key answers.
QByteArray otherCommand(int n)
{
    switch (n % 4) {
    case 0:
        return asBytes(HidReportProtocol::lightSynchronous(n % 8 == 0));
    case 1:
        return asBytes(HidReportProtocol::inquireLightMode());
    case 2:
        return asBytes(HidReportProtocol::inquireSideLightMode());
    default:
        return asBytes(HidReportProtocol::customLedPacket(1, low(n % 8), QByteArray(54, char(low(n)))));
    }
}

// Key answers, light synchronisation and handshakes: a newer report of the
// command says all that the older ones said.
bool isSupersededByNewer(const QByteArray& report)
{
    const HidReportProtocol::StateCommand* row = HidReportProtocol::stateCommand(commandOf(report));
    return row && row->supersededByNewer;
}

// The reports with, of each command a newer report supersedes, only the last
// one kept. It goes out in the place of the oldest report of its command that
// it reaches passing only such reports: any other command stops it.
QList<QByteArray> lastKeyAnswers(const QList<QByteArray>& reports)
{
    QHash<unsigned char, int> newestOf;
    for (int i = 0; i < reports.size(); ++i) {
        if (isSupersededByNewer(reports.at(i)))
            newestOf.insert(commandOf(reports.at(i)), i);
    }
    QHash<unsigned char, int> placeOf;
    for (auto newest = newestOf.cbegin(); newest != newestOf.cend(); ++newest) {
        int place = newest.value();
        for (int i = place - 1; i >= 0 && isSupersededByNewer(reports.at(i)); --i) {
            if (commandOf(reports.at(i)) == newest.key())
                place = i;
        }
        placeOf.insert(newest.key(), place);
    }
    QList<QByteArray> kept;
    for (int i = 0; i < reports.size(); ++i) {
        const QByteArray& report = reports.at(i);
        if (!isSupersededByNewer(report))
            kept.append(report);
        else if (placeOf.value(commandOf(report)) == i)
            kept.append(reports.at(newestOf.value(commandOf(report))));
    }
    return kept;
}

QList<QByteArray> withoutHandshakes(QList<QByteArray> reports)
{
    reports.erase(std::remove_if(reports.begin(), reports.end(),
                                 [](const QByteArray& r) { return commandOf(r) == 0x01; }),
                  reports.end());
    return reports;
}

// Waits without turning the event loop, so that no handshake is queued meanwhile.
bool waitWithoutEvents(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
} // namespace

class TestMainHidInterFace : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<SimulatedKeyboards> m_sim;
    SimKeyboard m_kb;
    std::unique_ptr<MainHidInterFace> m_link;

    // Opens the link on the simulated keyboard; the thread starts separately so
    // that a test can fill the queues first.
    void open(int threadIndex = 3)
    {
        m_link = std::make_unique<MainHidInterFace>(threadIndex, kModel);
        QCOMPARE(m_link->hidOpenPath(0x0416, 0xB23C, m_kb.path()), 0);
    }

    void queueLightFrames(int first, int count)
    {
        for (int i = first; i < first + count; ++i)
            QCOMPARE(m_link->queueLightReport(frame(i).data(), 64), 0);
    }

    // Waits until the link has written a command queued now, so that every turn
    // before it has run.
    void drainCommands()
    {
        const int before = m_kb.writeCount(0x17);
        const HidOutputReport marker = HidReportProtocol::lightSynchronous(false);
        QCOMPARE(m_link->queueReport(marker.data(), 64), 0);
        QVERIFY(m_kb.waitForWrites(before + 1, 0x17));
    }

private slots:
    void init()
    {
        m_sim = std::make_unique<SimulatedKeyboards>();
        m_kb = m_sim->plug();
    }
    void cleanup()
    {
        StoppingState::clear();
        m_kb.setWriteDelay(0); // a test that failed during a stall must not hold up the close
        m_kb.setWriteReturnDelay(0);
        if (m_link) {
            m_link->hidApi_Close();
            m_link->wait();
        }
        m_link.reset();
        QCOMPARE(SimulatedKeyboards::misuseCount(), 0);
        m_sim.reset();
    }

    // The handshakes follow the link's timer: the n-th is not written before
    // n periods have passed since the link opened. Gaps between writes are
    // not measured: a write the writer thread made late shortens the next gap.
    void firstReportIsTheSerialInquiryThenHandshakes()
    {
        const auto opened = std::chrono::steady_clock::now();
        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(3, 0x01, 10000));
        const QList<kbtest::SimWrite> writes = m_kb.writes();
        QCOMPARE(writes.first().report.toHex(' '), asBytes(HidReportProtocol::inquireSerialNumber()).toHex(' '));
        QList<qint64> handshakeTimes;
        for (const kbtest::SimWrite& w : writes)
            if (commandOf(w.report) == 0x01) {
                QCOMPARE(w.report.toHex(' '), asBytes(HidReportProtocol::shakeHands()).toHex(' '));
                handshakeTimes.append(w.timeNs);
            }
        const qint64 openedNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(opened.time_since_epoch()).count();
        const qint64 ms = 1000 * 1000;
        for (int i = 0; i < handshakeTimes.size(); ++i) {
            const qint64 sinceOpen = (handshakeTimes[i] - openedNs) / ms;
            QVERIFY2(sinceOpen >= (i + 1) * 650, qPrintable(QString("handshake %1 after %2 ms").arg(i).arg(sinceOpen)));
        }
    }

    void forwardingLinkDeliversEveryReport()
    {
        open(7);
        LinkReceiver rx(m_link.get());
        m_link->start();
        QTRY_COMPARE(rx.serialReports.size(), 1); // the keyboard's answer to the inquiry
        m_kb.injectReport(0x04, QByteArray::fromHex("02000400000000"));
        QTRY_COMPARE(rx.arrivedWithCommand(0x04), 1);
        const QByteArray keyState = rx.arrived.last();
        QCOMPARE(keyState, kbtest::SimulatedKeyboards::inputReport(0x04, QByteArray::fromHex("02000400000000")));
        QCOMPARE(rx.lengths.last(), 64);
        QCOMPARE(rx.threadIndices.last(), 7);
        drainCommands();
        QCOMPARE(m_kb.writeCount(0x04), 0); // a forwarding link writes nothing back
    }

    void serialAnswerOfAForwardingLinkComesOutTwice()
    {
        open();
        LinkReceiver rx(m_link.get());
        m_link->start();
        QTRY_COMPARE(rx.serialReports.size(), 1);
        QTRY_COMPARE(rx.arrivedWithCommand(0x15), 1);
        QCOMPARE(rx.serialReports.first(), rx.arrived.first());
        QCOMPARE(rx.serialHandles.first(), static_cast<void*>(m_link.get()));
        QCOMPARE(rx.serialNames.first(), kModel);
        QCOMPARE(HidReportProtocol::parseSerialNumber(
                     reinterpret_cast<const unsigned char*>(rx.serialReports.first().constData()), 64),
                 QString::fromLatin1(m_kb.serialNumber()));
    }

    void nonForwardingLinkPassesBackOnlyKeyStates()
    {
        open();
        m_link->setForwardReads(false);
        LinkReceiver rx(m_link.get());
        m_link->start();
        QTRY_COMPARE(rx.serialReports.size(), 1); // still announced

        const QList<QByteArray> keyStates = {
            SimulatedKeyboards::inputReport(0x04, QByteArray::fromHex("0100050000000000")),
            SimulatedKeyboards::inputReport(0x05, QByteArray::fromHex("0102030405060708090a0b0c0d")),
            SimulatedKeyboards::inputReport(0x06, QByteArray::fromHex("010000")),
        };
        for (const QByteArray& r : keyStates)
            m_kb.inject(r);
        m_kb.injectReport(0x01, QByteArray::fromHex("01"), 1);
        m_kb.injectReport(0x0A, QByteArray::fromHex("0001a50504"));
        QVERIFY(m_kb.waitForWrites(1, 0x06));
        QTRY_COMPARE(m_kb.pendingInput(), 0);
        drainCommands();

        QCOMPARE(m_kb.reports(0x04), QList<QByteArray>{keyStates[0]});
        QCOMPARE(m_kb.reports(0x05), QList<QByteArray>{keyStates[1]});
        QCOMPARE(m_kb.reports(0x06), QList<QByteArray>{keyStates[2]});
        QCOMPARE(m_kb.writeCount(0x0A), 0);
        QCOMPARE(m_kb.writeCount(0x15), 1); // the answer was not echoed into a new inquiry
        QVERIFY(rx.arrived.isEmpty());

        // A handshake answer is not sent back either, so the exchange stays at one per 700 ms.
        QVERIFY(m_kb.waitForWrites(2, 0x01, 3000));
        QTRY_COMPARE(m_kb.pendingInput(), 0);
        drainCommands();
        QVERIFY(m_kb.writeCount(0x01) <= 3);
        QCOMPARE(rx.serialReports.size(), 1);
    }

    void lightBatchOfTen()
    {
        open();
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, 11); // the eleventh is refused: the batch is complete
        m_link->start();
        QVERIFY(m_kb.waitForWrites(10, 0x0F));
        drainCommands();
        const QList<QByteArray> written = m_kb.reports(0x0F);
        QCOMPARE(written.size(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(written[i], asBytes(frame(i)));

        // The queue has been written out: a new batch is accepted.
        queueLightFrames(20, 10);
        QVERIFY(m_kb.waitForWrites(20, 0x0F));
        QCOMPARE(m_kb.reports(0x0F).at(10), asBytes(frame(20)));
    }

    void elevenRefusedUntilTenWritten()
    {
        open();
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, 10);
        queueLightFrames(10, 5); // all refused while the ten wait
        m_link->start();
        QVERIFY(m_kb.waitForWrites(10, 0x0F));
        drainCommands();
        QCOMPARE(m_kb.writeCount(0x0F), 10);
    }

    void incompleteBatchIsNotSent()
    {
        open();
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, 9);
        m_link->start();
        drainCommands();
        QCOMPARE(m_kb.writeCount(0x0F), 0);
        queueLightFrames(9, 1);
        QVERIFY(m_kb.waitForWrites(10, 0x0F));
    }

    void commandsOvertakeLightReports()
    {
        open();
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, 10);
        const HidOutputReport a = HidReportProtocol::inquireLightMode();
        const HidOutputReport b = HidReportProtocol::lightSynchronous(true);
        QCOMPARE(m_link->queueReport(a.data(), 64), 0);
        QCOMPARE(m_link->queueReport(b.data(), 64), 0);
        m_link->start();
        QVERIFY(m_kb.waitForWrites(10, 0x0F));
        QList<unsigned char> order;
        for (const QByteArray& r : m_kb.reports())
            order.append(commandOf(r));
        QCOMPARE(order.mid(0, 3), (QList<unsigned char>{0x15, 0x0A, 0x17}));
        QCOMPARE(order.mid(3, 10), QList<unsigned char>() << 0x0F << 0x0F << 0x0F << 0x0F << 0x0F << 0x0F << 0x0F
                                                          << 0x0F << 0x0F << 0x0F);
    }

    void nothingAcceptedWhileStreamingIsOff()
    {
        open();
        queueLightFrames(0, 10); // streaming off: refused
        m_link->start();
        m_link->setLightDataEnabled(true);
        drainCommands();
        QCOMPARE(m_kb.writeCount(0x0F), 0);
    }

    void queuedLightReportsWaitWhileStreamingIsOff()
    {
        open();
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, 10);
        m_link->setLightDataEnabled(false);
        m_link->start();
        drainCommands();
        QCOMPARE(m_kb.writeCount(0x0F), 0);
        m_link->setLightDataEnabled(true);
        QVERIFY(m_kb.waitForWrites(10, 0x0F));
    }

    void clearedLightQueueSendsNothing()
    {
        open();
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, 10);
        m_link->clearLightQueue();
        m_link->start();
        drainCommands();
        QCOMPARE(m_kb.writeCount(0x0F), 0);
    }

    void clearRequestEmptiesAfterTheNextLightWrite()
    {
        open();
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, 10);
        m_link->requestClearLightData();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x0F));
        drainCommands();
        QCOMPARE(m_kb.writeCount(0x0F), 1);
        queueLightFrames(10, 10); // the queue is empty again: a new batch starts
        QVERIFY(m_kb.waitForWrites(11, 0x0F));
    }

    // The reader sleeps in a read that only input ends; close must end it all
    // the same, and only then close the handle (the bus counts any call on a
    // closed handle).
    void closeEndsAReadThatWaitsForInput()
    {
        m_kb.setSilent(true);
        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        QTest::qWait(50); // the reader is asleep in its read by now
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_link->hidApi_Close(), 0);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(m_link->isFinished());
        QCOMPARE(m_kb.openHandles(), 0);
    }

    // A report queued while no input comes is written at once, not after the
    // next input report.
    void queuedReportIsWrittenWhileNoInputComes()
    {
        m_kb.setSilent(true);
        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        QTest::qWait(50);
        const HidOutputReport r = HidReportProtocol::lightSynchronous(true);
        QCOMPARE(m_link->queueReport(r.data(), 64), 0);
        QVERIFY(m_kb.waitForWrites(1, 0x17));
        QCOMPARE(m_kb.pendingInput(), 0);
    }

    // A write that blocks on the wire holds up no input report.
    void readingGoesOnWhileAWriteBlocks()
    {
        m_kb.setWriteDelay(3000 * 1000);
        open(); // the serial inquiry is queued: the first write blocks
        LinkReceiver rx(m_link.get());
        m_link->start();
        m_kb.injectReport(0x04, QByteArray::fromHex("00000500000000"));
        QTRY_COMPARE(rx.arrivedWithCommand(0x04), 1);
        QCOMPARE(m_kb.writeCount(), 0); // the inquiry is still on its way
        m_kb.setWriteDelay(0);
    }

    // A key state passed back by a link that does not forward is written by
    // the writer thread: while that write is slow, input is still read.
    void passingBackHoldsUpNoInput()
    {
        open();
        m_link->setForwardReads(false);
        LinkReceiver rx(m_link.get());
        m_link->start();
        QTRY_COMPARE(rx.serialReports.size(), 1);
        m_kb.setWriteDelay(1500 * 1000);
        m_kb.injectReport(0x04, QByteArray::fromHex("0100050000000000"));
        m_kb.injectReport(0x15, QByteArray::fromHex("0102030405"));
        QTRY_COMPARE_WITH_TIMEOUT(rx.serialReports.size(), 2, 1000);
        QCOMPARE(m_kb.writeCount(0x04), 0); // the key state is still on its way
        m_kb.setWriteDelay(0);
        QVERIFY(m_kb.waitForWrites(1, 0x04));
    }

    // Commands go before the rest of a full light batch: a command queued
    // while the batch is being written follows the light report on the wire.
    void commandOvertakesAFullLightQueue()
    {
        m_kb.setWriteDelay(100 * 1000);
        open();
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, 10);
        queueLightFrames(10, 1); // the queue is full: refused
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x0F));
        const HidOutputReport command = HidReportProtocol::lightSynchronous(true);
        QCOMPARE(m_link->queueReport(command.data(), 64), 0);
        const int lightWrittenWhenQueued = m_kb.writeCount(0x0F); // at least as many as before the command
        QVERIFY(lightWrittenWhenQueued < 9);
        QVERIFY(m_kb.waitForWrites(10, 0x0F, 10000));
        QList<unsigned char> order;
        for (const QByteArray& r : m_kb.reports())
            order.append(commandOf(r));
        const int commandAt = order.indexOf(0x17);
        QVERIFY(commandAt > 0);
        QVERIFY2(order.mid(0, commandAt).count(0x0F) <= lightWrittenWhenQueued + 1, qPrintable(QString::number(commandAt)));
        QCOMPARE(order.count(0x0F), 10);
        m_kb.setWriteDelay(0);
    }

    // Commands queued from the GUI thread while frames stream from another
    // thread reach the keyboard in the order they were queued, none lost, and
    // every frame stays whole. The streaming thread queues a frame once the
    // previous one is on the wire, so every frame it queues is accepted whole.
    void commandsKeepTheirOrderBesideStreamingFrames()
    {
        constexpr int kCommands = 400;
        m_kb.setWriteDelay(50);
        open();
        m_link->setLightDataEnabled(true);
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        std::atomic<bool> streaming{true};
        std::atomic<int> framesQueued{0};
        std::thread lights([&] {
            while (streaming.load()) {
                if (m_kb.writeCount(0x0F) < 10 * framesQueued.load()) {
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                    continue;
                }
                for (int i = 0; i < 10; ++i)
                    m_link->queueLightReport(frame(i).data(), 64);
                ++framesQueued;
            }
        });
        for (int n = 0; n < kCommands; ++n) {
            QByteArray report(64, '\0');
            report[1] = 0x04;
            report[3] = char(n >> 8);
            report[4] = char(n & 0xFF);
            QCOMPARE(m_link->queueReport(reinterpret_cast<const unsigned char*>(report.constData()), 64), 0);
            if (n % 16 == 0)
                QThread::usleep(200);
        }
        QVERIFY(m_kb.waitForWrites(kCommands, 0x04, 30000));
        streaming.store(false);
        lights.join();
        QVERIFY(m_kb.waitForWrites(10 * framesQueued.load(), 0x0F, 30000));
        const QList<QByteArray> commands = m_kb.reports(0x04);
        QCOMPARE(commands.size(), kCommands);
        for (int n = 0; n < kCommands; ++n)
            QCOMPARE((uchar(commands.at(n).at(3)) << 8) | uchar(commands.at(n).at(4)), n);
        QVERIFY(framesQueued.load() >= 1);
        QCOMPARE(m_kb.writeCount(0x0F), 10 * framesQueued.load());
    }

    // A stalled write never holds up the thread that queues: only the link's
    // writer calls hid_write, whether it is idle or busy when a report comes.
    void onlyTheWriterWrites()
    {
        open();
        m_link->setLightDataEnabled(true);
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15)); // the writer is idle now
        const HidOutputReport idle = HidReportProtocol::lightSynchronous(true);
        QCOMPARE(m_link->queueReport(idle.data(), 64), 0);
        QVERIFY(m_kb.waitForWrites(1, 0x17));
        m_kb.setWriteDelay(300 * 1000);
        queueLightFrames(0, 10); // the writer is busy with these
        QVERIFY(m_kb.waitForWrites(1, 0x0F));
        const HidOutputReport busy = HidReportProtocol::lightSynchronous(false);
        QCOMPARE(m_link->queueReport(busy.data(), 64), 0);
        m_kb.setWriteDelay(0);
        QVERIFY(m_kb.waitForWrites(2, 0x17));
        QVERIFY(m_kb.waitForWrites(10, 0x0F));
        for (const kbtest::SimWrite& w : m_kb.writes())
            QVERIFY2(w.thread != std::this_thread::get_id(), qPrintable(w.report.toHex()));
    }

    // Close lets the light batch being written finish, so the keyboard never
    // shows half a frame; a batch still being collected is not sent. When the
    // wire is too slow, close gives up after a bounded time (2 s).
    void closeFinishesTheLightBatchInFlight_data()
    {
        QTest::addColumn<int>("writeDelayUs");
        QTest::addColumn<int>("queued");
        QTest::addColumn<bool>("wholeBatch");
        QTest::newRow("batch being written") << 20 * 1000 << 10 << true;
        // The rest of the frame outlasts the 200 ms that other commands get.
        QTest::newRow("batch being written, 40 ms a write") << 40 * 1000 << 10 << true;
        QTest::newRow("batch being collected") << 20 * 1000 << 6 << false;
        QTest::newRow("wire too slow") << 400 * 1000 << 10 << false;
    }
    void closeFinishesTheLightBatchInFlight()
    {
        QFETCH(int, writeDelayUs);
        QFETCH(int, queued);
        QFETCH(bool, wholeBatch);
        m_kb.setWriteDelay(writeDelayUs);
        open();
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, queued);
        m_link->start();
        if (queued == 10)
            QVERIFY(m_kb.waitForWrites(2, 0x0F, 10000));
        else
            QVERIFY(m_kb.waitForWrites(1, 0x15));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(m_link->hidApi_Close(), 0);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        const int written = m_kb.writeCount(0x0F);
        if (wholeBatch)
            QCOMPARE(written, 10);
        else
            QVERIFY2(written < 10, qPrintable(QString::number(written)));
        if (queued < 10)
            QCOMPARE(written, 0);
        QCOMPARE(m_kb.openHandles(), 0);
    }

    // Finishing a frame gives the other commands no more time: they still
    // have the drain's 200 ms, then the frame goes out whole.
    void closeFinishesTheFrameButNotTheOtherCommands()
    {
        open();
        m_link->setLightDataEnabled(true);
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        m_kb.setWriteDelay(std::numeric_limits<int>::max()); // until the close has begun
        const HidOutputReport stalled = HidReportProtocol::inquireSideLightMode();
        QCOMPARE(m_link->queueReport(stalled.data(), 64), 0);
        QVERIFY(waitWithoutEvents([this] { return m_link->queuedCommandCount() == 0; }));
        const HidOutputReport other = HidReportProtocol::inquireLightMode();
        for (int i = 0; i < 12; ++i)
            QCOMPARE(m_link->queueReport(other.data(), 64), 0);
        queueLightFrames(0, 10);

        m_link->beginClose();
        m_kb.setWriteDelay(40 * 1000);
        QCOMPARE(m_link->hidApi_Close(), 0);

        QCOMPARE(m_kb.writeCount(0x0F), 10);
        QVERIFY2(m_kb.writeCount(0x0A) < 12, qPrintable(QString::number(m_kb.writeCount(0x0A))));
    }

    // A close lets out first the newest of each state the keyboard keeps (key,
    // media and mouse states in their order, then light synchronisation,
    // though it was queued before them), for up to 2 s, whatever else is
    // queued: a slow keyboard still gets every release first, a dead one
    // holds the close for a bounded time. Older states of those commands are
    // never written; the other commands follow within the drain's 200 ms,
    // in their order.
    void closeLetsTheEndStatesOutFirst_data()
    {
        QTest::addColumn<int>("writeDelayMs");
        QTest::addColumn<bool>("allEndStates");
        QTest::newRow("a keyboard that keeps up") << 0 << true;
        QTest::newRow("300 ms a write") << 300 << true;
        QTest::newRow("800 ms a write") << 800 << false;
    }
    void closeLetsTheEndStatesOutFirst()
    {
        QFETCH(int, writeDelayMs);
        QFETCH(bool, allEndStates);
        const unsigned char pressed[6] = {0x04, 0, 0, 0, 0, 0};
        const unsigned char released[6] = {};
        const QList<QByteArray> oldStates{asBytes(HidReportProtocol::writeSixKey(0, 0, pressed)),
                                          asBytes(HidReportProtocol::writeMouseKey(1, 1)),
                                          asBytes(HidReportProtocol::writeMultimedia(2, 0, 0))};
        const QList<QByteArray> others{asBytes(HidReportProtocol::inquireLightMode()),
                                       asBytes(HidReportProtocol::shakeHands()),
                                       asBytes(HidReportProtocol::customLedPacket(1, 0, QByteArray(54, '\x11')))};
        const QByteArray lightSyncOff = asBytes(HidReportProtocol::lightSynchronous(false));
        const QList<QByteArray> releases{asBytes(HidReportProtocol::writeSixKey(0, 0, released)),
                                         asBytes(HidReportProtocol::writeMouseKey(0, 0)),
                                         asBytes(HidReportProtocol::writeMultimedia(0, 0, 0))};
        const QList<QByteArray> endStates = releases + QList<QByteArray>{lightSyncOff};
        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        m_kb.setWriteDelay(std::numeric_limits<int>::max()); // until the close has begun
        const QByteArray stalled = asBytes(HidReportProtocol::inquireSideLightMode());
        auto queue = [this](const QByteArray& report) {
            return m_link->queueReport(reinterpret_cast<const unsigned char*>(report.constData()), 64) == 0;
        };
        QVERIFY(queue(stalled));
        // The writer holds it in a write that does not end.
        QVERIFY(waitWithoutEvents([this] { return m_link->queuedCommandCount() == 0; }));
        m_kb.takeWrites();
        for (const QList<QByteArray>& group : {oldStates, others, QList<QByteArray>{lightSyncOff}, releases})
            for (const QByteArray& report : group)
                QVERIFY(queue(report));

        m_link->beginClose();
        QVERIFY(!queue(oldStates.first()));
        m_kb.setWriteDelay(writeDelayMs * 1000);
        QCOMPARE(m_link->hidApi_Close(), 0);

        const QList<QByteArray> written = m_kb.reports();
        QCOMPARE(written.value(0), stalled);
        const QList<QByteArray> endStatesWritten = written.mid(1, endStates.size());
        QCOMPARE(endStatesWritten, endStates.mid(0, endStatesWritten.size()));
        if (allEndStates)
            QCOMPARE(endStatesWritten, endStates);
        else
            QVERIFY2(endStatesWritten.size() < endStates.size(), qPrintable(QString::number(written.size())));
        const QList<QByteArray> othersWritten = written.mid(1 + endStates.size());
        QCOMPARE(othersWritten, others.mid(0, othersWritten.size()));
    }

    // A close leaves the keyboard holding nothing it was sent: a held key,
    // full-key and media state passed back by a link that does not forward,
    // and a mouse state written before, each get their release, though none
    // was queued; a state already released gets nothing more.
    void closeReleasesEveryHeldStateWritten()
    {
        open();
        m_link->setForwardReads(false);
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        m_kb.injectReport(0x04, QByteArray::fromHex("0100050000000000"));
        m_kb.injectReport(0x05, QByteArray::fromHex("0102030405060708090a0b0c0d"));
        m_kb.injectReport(0x06, QByteArray::fromHex("010000"));
        const HidOutputReport button = HidReportProtocol::writeMouseKey(1, 0);
        QCOMPARE(m_link->queueReport(button.data(), 64), 0);
        m_kb.injectReport(0x06, QByteArray::fromHex("000000"));
        QVERIFY(m_kb.waitForWrites(2, 0x06));
        QVERIFY(m_kb.waitForWrites(1, 0x04));
        QVERIFY(m_kb.waitForWrites(1, 0x05));
        QVERIFY(m_kb.waitForWrites(1, 0x13));

        QCOMPARE(m_link->hidApi_Close(), 0);

        const QList<QByteArray> keyStates = m_kb.reports(0x04);
        const QList<QByteArray> fullKeyStates = m_kb.reports(0x05);
        const QList<QByteArray> mouseStates = m_kb.reports(0x13);
        QCOMPARE(keyStates.size(), 2);
        QCOMPARE(keyStates.last(), asBytes(*HidReportProtocol::releasedState(0x04)));
        QCOMPARE(fullKeyStates.size(), 2);
        QCOMPARE(fullKeyStates.last(), asBytes(*HidReportProtocol::releasedState(0x05)));
        QCOMPARE(mouseStates.size(), 2);
        QCOMPARE(mouseStates.last(), asBytes(*HidReportProtocol::releasedState(0x13)));
        QCOMPARE(m_kb.writeCount(0x06), 2);
    }

    // A state passed back is the keyboard's whole report: a bit anywhere
    // after the header is held, also where our own states carry none, and
    // is let go at a close.
    void closeReleasesAPassedBackStateByEveryByte_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("byteIndex");
        QTest::newRow("key state, byte 14") << 0x04 << 14;
        QTest::newRow("full-key state, byte 19") << 0x05 << 19;
        QTest::newRow("full-key state, last byte") << 0x05 << 63;
        QTest::newRow("media state, byte 9") << 0x06 << 9;
    }
    void closeReleasesAPassedBackStateByEveryByte()
    {
        QFETCH(int, command);
        QFETCH(int, byteIndex);
        open();
        m_link->setForwardReads(false);
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        QByteArray fields(64 - 6, '\0');
        fields[byteIndex - 6] = '\x01';
        m_kb.injectReport(static_cast<unsigned char>(command), fields);
        QVERIFY(m_kb.waitForWrites(1, command));

        QCOMPARE(m_link->hidApi_Close(), 0);

        const QList<QByteArray> states = m_kb.reports(command);
        QCOMPARE(states.size(), 2);
        QCOMPARE(states.last(), asBytes(*HidReportProtocol::releasedState(static_cast<unsigned char>(command))));
    }

    // A close releases a held state wherever it stands behind a slow write:
    // still queued, it goes out as its release, not as it is; written
    // before, its release queued behind a write that outlasts the drain's
    // 200 ms still has the end states' time.
    void closeReleasesAHeldStateBehindASlowWrite_data()
    {
        QTest::addColumn<bool>("writtenBefore");
        QTest::newRow("held state still queued") << false;
        QTest::newRow("held state written before") << true;
    }
    void closeReleasesAHeldStateBehindASlowWrite()
    {
        QFETCH(bool, writtenBefore);
        const unsigned char pressed[6] = {0x1d, 0, 0, 0, 0, 0};
        const HidOutputReport held = HidReportProtocol::writeSixKey(0x01, 0, pressed);
        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        if (writtenBefore) {
            QCOMPARE(m_link->queueReport(held.data(), 64), 0);
            QVERIFY(m_kb.waitForWrites(1, 0x04));
        }
        m_kb.setWriteDelay(std::numeric_limits<int>::max()); // until the close has begun
        const HidOutputReport inFlight = HidReportProtocol::inquireSideLightMode();
        QCOMPARE(m_link->queueReport(inFlight.data(), 64), 0);
        QVERIFY(waitWithoutEvents([this] { return m_link->queuedCommandCount() == 0; }));
        if (!writtenBefore)
            QCOMPARE(m_link->queueReport(held.data(), 64), 0);

        m_link->beginClose();
        m_kb.setWriteDelay(1000 * 1000); // the write in flight ends a second after it began
        QCOMPARE(m_link->hidApi_Close(), 0);

        const QList<QByteArray> keyStates = m_kb.reports(0x04);
        QCOMPARE(keyStates.size(), writtenBefore ? 2 : 1);
        QCOMPARE(keyStates.last(), asBytes(*HidReportProtocol::releasedState(0x04)));
    }

    // Before the program stops, its keyboard is let go of every state it was
    // sent, composed or passed back, and light synchronisation is left as it
    // is; the link then takes no held state until the program runs again.
    void stopLetsGoAndTakesNoHeldStateUntilResumed()
    {
        const unsigned char pressed[6] = {0x1d, 0, 0, 0, 0, 0};
        const HidOutputReport held = HidReportProtocol::writeSixKey(0x01, 0, pressed);
        const HidOutputReport button = HidReportProtocol::writeMouseKey(1, 0);
        const HidOutputReport lightSyncOn = HidReportProtocol::lightSynchronous(true);
        open();
        m_link->setForwardReads(false);
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        for (const HidOutputReport* report : {&held, &button, &lightSyncOn})
            QCOMPARE(m_link->queueReport(report->data(), 64), 0);
        m_kb.injectReport(0x05, QByteArray::fromHex("0102030405060708090a0b0c0d"));
        QVERIFY(m_kb.waitForWrites(1, 0x05));
        QVERIFY(m_kb.waitForWrites(1, 0x17));
        QSignalSpy letGo(m_link.get(), &MainHidInterFace::sigLetGoWritten);

        StoppingState::set();
        QVERIFY(m_link->letGoForStop());
        // The writer may be done before a wait could begin.
        QTRY_VERIFY_WITH_TIMEOUT(!letGo.isEmpty(), 10000);

        for (unsigned char command : {0x04, 0x05, 0x13})
            QCOMPARE(m_kb.reports(command).last(), asBytes(*HidReportProtocol::releasedState(command)));
        QCOMPARE(m_kb.writeCount(0x17), 1);
        QCOMPARE(m_link->queueReport(held.data(), 64), -1);
        const HidOutputReport inquiry = HidReportProtocol::inquireLightMode();
        QCOMPARE(m_link->queueReport(inquiry.data(), 64), 0);

        StoppingState::clear();
        m_link->resumeAfterStop();
        QCOMPARE(m_link->queueReport(held.data(), 64), 0);
        QVERIFY(m_kb.waitForWrites(3, 0x04));
        QCOMPARE(m_kb.reports(0x04).last(), asBytes(held));
    }

    // The program stops once the let-go is told: on a slow keyboard, every
    // release is written by then, the last as well as the first.
    void stopLetGoIsToldOnceTheLastReleaseIsWritten()
    {
        const unsigned char pressed[6] = {0x1d, 0, 0, 0, 0, 0};
        const HidOutputReport held = HidReportProtocol::writeSixKey(0x01, 0, pressed);
        open();
        m_link->setForwardReads(false);
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        QCOMPARE(m_link->queueReport(held.data(), 64), 0);
        m_kb.injectReport(0x05, QByteArray::fromHex("0102030405060708090a0b0c0d"));
        QVERIFY(m_kb.waitForWrites(1, 0x04));
        QVERIFY(m_kb.waitForWrites(1, 0x05));
        m_kb.setWriteDelay(300 * 1000);

        // Looked at on the writer thread, the moment the let-go is told.
        struct WhenTold
        {
            std::atomic<bool> told{false};
            QList<QByteArray> lastStates;
        };
        const auto whenTold = std::make_shared<WhenTold>();
        const SimKeyboard kb = m_kb;
        connect(
            m_link.get(), &MainHidInterFace::sigLetGoWritten, this,
            [whenTold, kb] {
                whenTold->lastStates = {kb.reports(0x04).last(), kb.reports(0x05).last()};
                whenTold->told.store(true);
            },
            Qt::DirectConnection);
        StoppingState::set();
        QVERIFY(m_link->letGoForStop());
        QTRY_VERIFY_WITH_TIMEOUT(whenTold->told.load(), 10000);
        const QList<QByteArray> lastStatesWhenTold = whenTold->lastStates;

        QCOMPARE(lastStatesWhenTold.size(), 2);
        QCOMPARE(lastStatesWhenTold.at(0), asBytes(*HidReportProtocol::releasedState(0x04)));
        QCOMPARE(lastStatesWhenTold.at(1), asBytes(*HidReportProtocol::releasedState(0x05)));
    }

    // A keyboard that stalls gets no backlog of old typing: once its writes
    // have stalled past the link's bound of time or of length, only the
    // newest of each key answer goes out (see lastKeyAnswers); every other
    // command goes out, in order. A keyboard that keeps up gets every answer.
    void keyAnswersCollapseOnlyBehindAStall_data()
    {
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<int>("answers");
        // Before which answer the stall outlasts the link's time bound (-1: never).
        QTest::addColumn<int>("outlastTimeBefore");
        QTest::addColumn<bool>("collapsed");
        // Answers kept coming once the link was behind: the backlog stayed bounded.
        QTest::addColumn<bool>("boundedBeforeTheStallEnds");
        // From the end of the stall, each write returns this long after the
        // keyboard has it: what is queued right after the last write went out
        // comes before the writer is back for more.
        QTest::addColumn<int>("lateReturnUs");
        // Written out well within the time bound, even at 5 ms a write.
        QTest::newRow("keyboard keeps up") << false << 100 << -1 << false << false << 0;
        QTest::newRow("stall outlasts the time bound while typing goes on") << true << 200 << 100 << true << true << 0;
        QTest::newRow("typing ends before the stall outlasts the time bound")
            << true << 200 << 200 << true << false << 0;
        QTest::newRow("more queued behind a stall than the length bound")
            << true << 4 * int(MainHidInterFace::kBehindAfterQueued) << -1 << true << true << 0;
        QTest::newRow("writes return late after the stall") << true << 200 << 100 << true << true << 5000;
    }
    void keyAnswersCollapseOnlyBehindAStall()
    {
        QFETCH(bool, stalled);
        QFETCH(int, answers);
        QFETCH(int, outlastTimeBefore);
        QFETCH(bool, collapsed);
        QFETCH(bool, boundedBeforeTheStallEnds);
        QFETCH(int, lateReturnUs);
        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        m_kb.takeWrites();
        if (stalled)
            m_kb.setWriteDelay(std::numeric_limits<int>::max()); // until the stall is ended below

        QList<QByteArray> queued;
        auto queue = [&](const QByteArray& report) {
            queued.append(report);
            return m_link->queueReport(reinterpret_cast<const unsigned char*>(report.constData()), 64) == 0;
        };
        // Without turning the event loop: no handshake is queued meanwhile.
        auto outlastTimeBound = [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(MainHidInterFace::kBehindAfterMs + 1));
        };
        QVERIFY(queue(otherCommand(0))); // the write that stalls
        for (int n = 0; n < answers; ++n) {
            if (n == outlastTimeBefore)
                outlastTimeBound();
            QVERIFY(queue(keyAnswer(n)));
            if (n % 8 == 3)
                QVERIFY(queue(otherCommand(n)));
        }
        QVERIFY(queue(asBytes(HidReportProtocol::inquireSerialNumber()))); // written last
        if (outlastTimeBefore == answers)
            outlastTimeBound();
        if (boundedBeforeTheStallEnds)
            QVERIFY2(m_link->queuedCommandCount() <= lastKeyAnswers(queued).size(),
                     qPrintable(QString::number(m_link->queuedCommandCount())));
        m_kb.setWriteReturnDelay(lateReturnUs);
        m_kb.setWriteDelay(0);
        QVERIFY(waitWithoutEvents([this] { return m_kb.writeCount(0x15) == 1; }));

        QCOMPARE(withoutHandshakes(m_kb.reports()), collapsed ? lastKeyAnswers(queued) : queued);

        // Caught up, the keyboard gets every answer again.
        m_kb.takeWrites();
        queued.clear();
        for (int n = 0; n < 100; ++n)
            QVERIFY(queue(keyAnswer(n)));
        QVERIFY(queue(asBytes(HidReportProtocol::inquireSerialNumber())));
        m_kb.setWriteReturnDelay(0);
        QVERIFY(waitWithoutEvents([this] { return m_kb.writeCount(0x15) == 1; }));
        QCOMPARE(withoutHandshakes(m_kb.reports()), queued);
    }

    // Behind a stall, a state goes out in the place of an older one of its
    // command only when nothing but states stands between them. A command of
    // another kind keeps its order with the states: one queued between them
    // goes out first, and the older states before it are dropped.
    void aStateOvertakesOnlyStates_data()
    {
        const QByteArray syncOn = asBytes(HidReportProtocol::lightSynchronous(true));
        const QByteArray customLight = asBytes(HidReportProtocol::customLedPacket(1, 0, QByteArray(54, '\x11')));
        const QByteArray inquiry = asBytes(HidReportProtocol::inquireLightMode());
        const QByteArray handshake = asBytes(HidReportProtocol::shakeHands());
        const QByteArray handshake2 = asBytes(HidReportProtocol::shakeHands());
        const QByteArray media1 = keyAnswer(5);
        const QByteArray mouse1 = keyAnswer(6);
        const QByteArray media2 = keyAnswer(13);
        const QByteArray mouse2 = keyAnswer(14);
        QTest::addColumn<QList<QByteArray>>("queued");
        // Before which report the stall outlasts the link's time bound.
        QTest::addColumn<int>("outlastTimeBefore");
        QTest::addColumn<QList<QByteArray>>("written");
        QTest::newRow("light synchronisation around a custom-light packet")
            << QList<QByteArray>{syncOn, customLight, syncOn} << 1 << QList<QByteArray>{customLight, syncOn};
        QTest::newRow("media and mouse states around a custom-light packet")
            << QList<QByteArray>{media1, mouse1, customLight, media2, mouse2} << 1
            << QList<QByteArray>{customLight, media2, mouse2};
        QTest::newRow("key states around handshakes and an inquiry")
            << QList<QByteArray>{keyAnswer(0), handshake, inquiry, keyAnswer(1), handshake2, keyAnswer(2)} << 6
            << QList<QByteArray>{inquiry, keyAnswer(2), handshake2};
    }
    void aStateOvertakesOnlyStates()
    {
        QFETCH(QList<QByteArray>, queued);
        QFETCH(int, outlastTimeBefore);
        QFETCH(QList<QByteArray>, written);
        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        m_kb.takeWrites();
        m_kb.setWriteDelay(std::numeric_limits<int>::max()); // until the stall is ended below
        auto queue = [this](const QByteArray& report) {
            return m_link->queueReport(reinterpret_cast<const unsigned char*>(report.constData()), 64) == 0;
        };
        const QByteArray stalled = asBytes(HidReportProtocol::inquireSideLightMode());
        const QByteArray last = asBytes(HidReportProtocol::inquireSerialNumber());
        QVERIFY(queue(stalled));
        for (int i = 0; i <= queued.size(); ++i) {
            if (i == outlastTimeBefore)
                std::this_thread::sleep_for(std::chrono::milliseconds(MainHidInterFace::kBehindAfterMs + 1));
            QVERIFY(queue(i < queued.size() ? queued.at(i) : last));
        }
        m_kb.setWriteDelay(0);
        QVERIFY(waitWithoutEvents([this] { return m_kb.writeCount(0x15) == 1; }));
        QCOMPARE(m_kb.reports(), QList<QByteArray>{stalled} + written + QList<QByteArray>{last});
    }

    // The timers' handshakes and light synchronisation keep-alives do not
    // collect behind a stalled write either: the newest of each goes out.
    void repeatedRequestsDoNotCollectBehindAStall()
    {
        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        m_kb.takeWrites();
        m_kb.setWriteDelay(std::numeric_limits<int>::max()); // until the stall is ended below
        const QByteArray stalled = otherCommand(1);
        const QByteArray handshake = asBytes(HidReportProtocol::shakeHands());
        const QByteArray keepAlive = asBytes(HidReportProtocol::lightSynchronous(true));
        auto queue = [this](const QByteArray& report) {
            return m_link->queueReport(reinterpret_cast<const unsigned char*>(report.constData()), 64) == 0;
        };
        QVERIFY(queue(stalled));
        for (int n = 0; n < 40; ++n) {
            if (n == 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(MainHidInterFace::kBehindAfterMs + 1));
            QVERIFY(queue(handshake));
            QVERIFY(queue(keepAlive));
        }
        QVERIFY(queue(asBytes(HidReportProtocol::inquireSerialNumber()))); // written last
        QCOMPARE(m_link->queuedCommandCount(), 2 + 1);
        m_kb.setWriteDelay(0);
        QVERIFY(waitWithoutEvents([this] { return m_kb.writeCount(0x15) == 1; }));
        QCOMPARE(m_kb.reports(), (QList<QByteArray>{stalled, handshake, keepAlive,
                                                    asBytes(HidReportProtocol::inquireSerialNumber())}));
    }

    // A keyboard whose every write takes a second, typed on all the while,
    // with the link's own handshakes: at least every other write is a key
    // answer, not a handshake that came in after it.
    void slowKeyboardStillGetsTyping()
    {
        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        m_kb.setWriteDelay(1000 * 1000);
        m_kb.takeWrites();
        const int enoughWrites = 8;
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; m_kb.writeCount() < enoughWrites; ++n) {
            QVERIFY2(clock.elapsed() < 40 * 1000, qPrintable(QString::number(m_kb.writeCount())));
            const QByteArray state = keyAnswer(n % 5); // six-key states only
            QCOMPARE(m_link->queueReport(reinterpret_cast<const unsigned char*>(state.constData()), 64), 0);
            QTest::qWait(100); // the link's handshake timer runs meanwhile
        }
        const QList<QByteArray> written = m_kb.reports().mid(0, enoughWrites);
        QString order;
        for (const QByteArray& report : written)
            order += commandOf(report) == 0x04 ? QLatin1Char('K') : QLatin1Char('H');
        QVERIFY2(order.contains(QLatin1Char('H')), "no handshake was written: the test proves nothing");
        QVERIFY2(!order.contains(QStringLiteral("HH")),
                 qPrintable(QStringLiteral("key answers (K) and handshakes (H) in the order written: ") + order));
    }

    void closedLinkRefusesReports()
    {
        MainHidInterFace link(1, kModel);
        const HidOutputReport r = HidReportProtocol::shakeHands();
        QCOMPARE(link.queueReport(r.data(), 64), -1);
        QCOMPARE(link.queueLightReport(r.data(), 64), -1);
        QCOMPARE(link.hidApi_Close(), 0); // closed: nothing to do
        QVERIFY(!link.isOpen());
        for (const QTimer* timer : link.findChildren<QTimer*>())
            QVERIFY(!timer->isActive()); // a link that is not open ticks for nothing

        open();
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        QCOMPARE(m_link->hidApi_Close(), 0);
        QVERIFY(!m_link->isOpen());
        QVERIFY(m_link->wait(2000));
        QCOMPARE(m_link->queueReport(r.data(), 64), -1);
        QCOMPARE(m_kb.openHandles(), 0);
    }

    void openFailureLeavesTheLinkClosed()
    {
        m_link = std::make_unique<MainHidInterFace>(1, kModel);
        QCOMPARE(m_link->hidOpenPath(0, 0, QStringLiteral("sim/nothing-here")), -1);
        QVERIFY(!m_link->isOpen());
        m_link->start();
        QVERIFY(m_link->wait(2000)); // ends at once
    }

    void writeFailuresAreReported()
    {
        open();
        LinkReceiver rx(m_link.get());
        m_link->setLightDataEnabled(true);
        queueLightFrames(0, 10);
        m_kb.setWritesFail(true);
        m_link->start();
        QTRY_COMPARE(rx.errors.size(), 11);
        QCOMPARE(rx.errors.first(), QStringLiteral("hid_write cmdData ERROR:[-1] simulated write failure"));
        for (int i = 1; i < 11; ++i)
            QCOMPARE(rx.errors.at(i), QStringLiteral("hid_write lightData ERROR:[-1] simulated write failure"));
        m_kb.setWritesFail(false);
        drainCommands();
        QCOMPARE(m_kb.writeCount(0x0F), 0); // failed reports are dropped, not retried
        QCOMPARE(m_kb.writeCount(0x15), 0);
    }

    void unpluggedKeyboardDoesNotStopTheLink()
    {
        open();
        LinkReceiver rx(m_link.get());
        m_link->start();
        QVERIFY(m_kb.waitForWrites(1, 0x15));
        m_kb.unplug();
        const HidOutputReport r = HidReportProtocol::shakeHands();
        QCOMPARE(m_link->queueReport(r.data(), 64), 0);
        QTRY_VERIFY(!rx.errors.isEmpty());
        QVERIFY(m_link->isRunning());
    }

    void hidapiIsSetUpOncePerProcess()
    {
        const int inits = SimulatedKeyboards::initCount();
        QVERIFY(inits <= 1);
        MainHidInterFace a(1, kModel);
        MainHidInterFace b(2, kModel);
        QCOMPARE(SimulatedKeyboards::initCount(), 1);
        QCOMPARE(a.hidOpenPath(0, 0, m_kb.path()), 0);
        QCOMPARE(b.hidOpenPath(0, 0, m_kb.path()), 0);
        a.hidApi_Close();
        b.hidApi_Close();
        QCOMPARE(SimulatedKeyboards::exitCount(), 0);
    }

    void hidapiIsReleasedOnceAtProcessEnd()
    {
        QProcess p;
        p.start(kbtest::programPath(QStringLiteral("probe_hidlibrary")), QStringList());
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("init=1 exit=1"));
    }
};

KB_TEST_MAIN(TestMainHidInterFace)
#include "tst_MainHidInterFace.moc"
