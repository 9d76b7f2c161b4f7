// Keyboard link latency and idle cost, with the simulated keyboard:
//  - input report readable -> sigHidDataArrived in a receiver on another thread
//  - queueReport -> the report written to the keyboard
//  - CPU time of an idle open link over 10 s
#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"
#include "support/SimulatedKeyboards.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <thread>
#include <vector>
#include <time.h>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kReports = 10000;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

struct Percentiles
{
    double p50Us;
    double p99Us;
    double maxUs;
};

Percentiles percentiles(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    auto at = [&](double q) { return ns[std::min(ns.size() - 1, size_t(q * ns.size()))] / 1000.0; };
    return {at(0.50), at(0.99), ns.back() / 1000.0};
}

// Lives on its own thread; records when each report arrives.
class Receiver : public QObject
{
public:
    std::vector<qint64> arrivedNs = std::vector<qint64>(kReports, 0);
    std::atomic<int> count{0};
    void onData(unsigned char* data, int, int)
    {
        const qint64 t = nowNs();
        int seq = 0;
        std::memcpy(&seq, data + 8, sizeof seq);
        if (data[1] == 0x04 && seq >= 0 && seq < kReports) {
            arrivedNs[size_t(seq)] = t;
            count.fetch_add(1);
        }
        delete[] data;
    }
};

template<typename Predicate>
void spinUntil(Predicate done)
{
    while (!done())
        std::this_thread::sleep_for(std::chrono::microseconds(20));
}

void pauseRandomly(std::mt19937& rng)
{
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(rng)));
}

Percentiles inputLatency(kbtest::SimKeyboard& kb, MainHidInterFace& link)
{
    QThread receiverThread;
    Receiver receiver;
    receiver.moveToThread(&receiverThread);
    QObject::connect(&link, &MainHidInterFace::sigHidDataArrived, &receiver, &Receiver::onData);
    receiverThread.start();
    std::mt19937 rng(1);
    std::vector<qint64> injectedNs(kReports);
    for (int i = 0; i < kReports; ++i) {
        QByteArray fields(8, '\0');
        std::memcpy(fields.data() + 2, &i, sizeof i); // sequence number at bytes 8..11
        const QByteArray report = kbtest::SimulatedKeyboards::inputReport(0x04, fields);
        injectedNs[size_t(i)] = nowNs();
        kb.inject(report);
        spinUntil([&] { return receiver.count.load() > i; });
        pauseRandomly(rng);
    }
    receiverThread.quit();
    receiverThread.wait();
    QObject::disconnect(&link, &MainHidInterFace::sigHidDataArrived, &receiver, &Receiver::onData);
    std::vector<qint64> latency(kReports);
    for (int i = 0; i < kReports; ++i)
        latency[size_t(i)] = receiver.arrivedNs[size_t(i)] - injectedNs[size_t(i)];
    return percentiles(latency);
}

Percentiles writeLatency(kbtest::SimKeyboard& kb, MainHidInterFace& link)
{
    std::mt19937 rng(2);
    std::vector<qint64> latency(kReports);
    for (int i = 0; i < kReports; ++i) {
        const int before = kb.writeCount(0x13);
        HidOutputReport report = HidReportProtocol::writeMouseKey(0, 0);
        std::memcpy(report.data() + 20, &i, sizeof i);
        const qint64 queuedNs = nowNs();
        link.queueReport(report.data(), kHidReportSize);
        spinUntil([&] { return kb.writeCount(0x13) > before; });
        latency[size_t(i)] = kb.writes().last().timeNs - queuedNs;
        if (i % 1000 == 999)
            kb.clearWrites();
        pauseRandomly(rng);
    }
    return percentiles(latency);
}

struct IdleCost
{
    double processPercent;
    double guiThreadPercent;
};

IdleCost idleCpu(int seconds)
{
    const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double gui0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    const double gui = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - gui0;
    return {100.0 * process / seconds, 100.0 * gui / seconds};
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb = sim.plug();

    MainHidInterFace idle(1, QStringLiteral("Board15RGB"));
    idle.hidOpenPath(0, 0, kb.path());
    idle.start();
    const IdleCost cost = idleCpu(10);
    idle.hidApi_Close();
    idle.wait();

    MainHidInterFace link(2, QStringLiteral("Board15RGB"));
    link.hidOpenPath(0, 0, kb.path());
    link.start();
    const Percentiles in = inputLatency(kb, link);
    const Percentiles out = writeLatency(kb, link);
    link.hidApi_Close();
    link.wait();

    std::printf("input readable -> sigHidDataArrived (other thread), %d reports: p50 %.0f us, p99 %.0f us, max %.0f us\n",
                kReports, in.p50Us, in.p99Us, in.maxUs);
    std::printf("queueReport -> write, %d reports: p50 %.0f us, p99 %.0f us, max %.0f us\n", kReports, out.p50Us,
                out.p99Us, out.maxUs);
    std::printf("idle open link over 10 s: %.2f %% of one core for the process (GUI thread %.2f %%)\n",
                cost.processPercent, cost.guiThreadPercent);
    const bool met = in.p99Us < 1000 && out.p99Us < 1000;
    std::printf("aim p99 < 1 ms: %s\n", met ? "met" : "missed");
    return 0;
}
