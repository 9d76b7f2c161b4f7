// test-options: timeout=120
#include "core/MainHidInterFace.h"
#include "support/SimulatedKeyboards.h"
#include "support/TestMain.h"

#include <QLoggingCategory>
#include <atomic>
#include <chrono>
#include <thread>

using kbtest::SimKeyboard;
using kbtest::SimulatedKeyboards;

namespace {
// Keeps a keyboard sending key states from its own thread.
class ReportSender
{
public:
    explicit ReportSender(SimKeyboard kb)
        : m_thread([this, kb]() mutable {
              unsigned char key = 4;
              while (!m_stop.load()) {
                  kb.injectReport(0x04, QByteArray("\x00\x00", 2) + char(key));
                  key = key == 0x1D ? 4 : key + 1;
                  std::this_thread::sleep_for(std::chrono::microseconds(200));
              }
          })
    {
    }
    ~ReportSender()
    {
        m_stop.store(true);
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Waits without the event loop: the link thread needs nothing from this one.
template<typename Predicate>
bool waitUntil(Predicate done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Counts and frees every delivered copy.
class Sink : public QObject
{
public:
    void attach(MainHidInterFace* link)
    {
        connect(link, &MainHidInterFace::sigHidDataArrived, this, [this](unsigned char* data, int, int) {
            ++received;
            delete[] data;
        });
        connect(link, &MainHidInterFace::sigHidSnGetOver, this, [](void*, unsigned char* data, QString) {
            delete[] data;
        });
    }
    int received = 0;
};
} // namespace

class TestMainHidInterFaceOpenClose : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); // one line per step adds up
    }

    // Close must never free the handle while the link thread reads or writes
    // with it; the simulated bus counts every call made on a closed handle.
    void openAndCloseWhileReportsArrive_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::newRow("forwarding") << true;
        QTest::newRow("passing back") << false;
    }
    void openAndCloseWhileReportsArrive()
    {
        QFETCH(bool, forward);
        SimulatedKeyboards sim;
        SimulatedKeyboards::resetMisuseCount();
        const SimKeyboard kb = sim.plug();
        Sink sink;
        ReportSender sender(kb);
        for (int i = 0; i < 100; ++i) {
            auto link = std::make_unique<MainHidInterFace>(i, QStringLiteral("Board15RGB"));
            sink.attach(link.get());
            link->setForwardReads(forward);
            link->setLightDataEnabled(true);
            QCOMPARE(link->hidOpenPath(0, 0, kb.path()), 0);
            const int before = kb.writeCount();
            for (int f = 0; f < 10; ++f) {
                const unsigned char frame[64] = {1, 0x0F};
                QCOMPARE(link->queueLightReport(frame, 64), 0);
            }
            link->start();
            // Another thread queues commands meanwhile, as macro playback does,
            // until after the link has closed.
            std::atomic<bool> stopProducer{false};
            std::thread producer([&] {
                const unsigned char mouse[64] = {1, 0x13, 0, 0, 0, 6};
                while (!stopProducer.load()) {
                    link->queueReport(mouse, 64);
                    std::this_thread::sleep_for(std::chrono::microseconds(300));
                }
            });
            // The inquiry and the ten light reports written, reads in between.
            QVERIFY(waitUntil([&] { return kb.writeCount() >= before + 11; }));
            QCOMPARE(link->hidApi_Close(), 0);
            QVERIFY(link->wait(5000));
            stopProducer.store(true);
            producer.join();
        }
        QCOMPARE(kb.openHandles(), 0);
        QCOMPARE(SimulatedKeyboards::misuseCount(), 0);
        QCoreApplication::processEvents(); // deliver (and free) what is still queued
        if (forward)
            QVERIFY(sink.received > 0);
        else
            QVERIFY(kb.writeCount(0x04) > 0);
    }

    // The reader asleep in a read that no input ends: close wakes it, again
    // and again, and never closes the handle under it.
    void closeWhileTheReaderWaits()
    {
        SimulatedKeyboards sim;
        SimulatedKeyboards::resetMisuseCount();
        SimKeyboard kb = sim.plug();
        kb.setSilent(true);
        for (int i = 0; i < 100; ++i) {
            MainHidInterFace link(i, QStringLiteral("Board15RGB"));
            QCOMPARE(link.hidOpenPath(0, 0, kb.path()), 0);
            link.start();
            QVERIFY(waitUntil([&] { return kb.writeCount(0x15) > i; }));
            QCOMPARE(link.hidApi_Close(), 0);
            QVERIFY(link.isFinished());
        }
        QCOMPARE(kb.openHandles(), 0);
        QCOMPARE(SimulatedKeyboards::misuseCount(), 0);
    }

    // One link opened again and again on the same object.
    void reopenTheSameLink()
    {
        SimulatedKeyboards sim;
        SimulatedKeyboards::resetMisuseCount();
        const SimKeyboard kb = sim.plug();
        ReportSender sender(kb);
        Sink sink;
        MainHidInterFace link(1, QStringLiteral("Board15RGB"));
        sink.attach(&link);
        for (int i = 0; i < 100; ++i) {
            QCOMPARE(link.hidOpenPath(0, 0, kb.path()), 0);
            link.start();
            QVERIFY(waitUntil([&] { return kb.writeCount(0x15) > i; }));
            QCOMPARE(link.hidApi_Close(), 0);
            QVERIFY(link.wait(5000));
        }
        QCOMPARE(kb.openHandles(), 0);
        QCOMPARE(SimulatedKeyboards::misuseCount(), 0);
        QCoreApplication::processEvents();
    }
};

KB_TEST_MAIN(TestMainHidInterFaceOpenClose)
#include "tst_MainHidInterFaceOpenClose.moc"
