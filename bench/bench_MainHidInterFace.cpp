// Keyboard link latency and idle cost, with the simulated keyboard:
//  - input report readable -> sigHidDataArrived in a receiver on another thread
//  - queueReport -> the report written to the keyboard
//  - CPU time of an idle open link over 10 s
//  - a keyboard whose writes stall for 10 s while key states are answered at
//    1 kHz: the answers written once the stall ends, and the memory held
#include "core/HidReportProtocol.h"
#include "core/MainHidInterFace.h"
#include "support/SimulatedKeyboards.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QFile>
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
// Sizes Receiver::arrivedNs and both latency loops; each report's sequence number, from 0 to 9999,
// indexes those vectors.
constexpr int kReports = 10000;

qint64 nowNs()
{
    // Uses the steady clock, so stamps taken on the receiver thread and on the main thread can be
    // subtracted.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    // With the process or thread CPU clock, this gives CPU time used; for example, tv_sec 2 and
    // tv_nsec 500000000 give 2.5 seconds.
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
    // The index is q times the size, truncated and clamped to the last element. With 10000
    // samples, p50 reads index 5000 and p99 reads index 9900, and both are turned from ns into µs.
    // The vector is taken by value, so the caller's order is kept.
    auto at = [&](double q) { return ns[std::min(ns.size() - 1, size_t(q * ns.size()))] / 1000.0; };
    return {at(0.50), at(0.99), ns.back() / 1000.0};
}

// Lives on its own thread; records when each report arrives.
class Receiver : public QObject
{
public:
    // Preallocated, so onData only stores by index; a report that never arrives leaves its slot at
    // 0.
    std::vector<qint64> arrivedNs = std::vector<qint64>(kReports, 0);
    // Atomic because the main thread polls it while the receiver thread increments it.
    std::atomic<int> count{0};
    void onData(unsigned char* data, int, int)
    {
        const qint64 t = nowNs();
        int seq = 0;
        // Reads the sequence number from bytes 8..11, where inputLatency placed it. The report id
        // 0x04 and the range check keep other reports and out-of-range values from being written
        // into the vector. Each buffer received is freed here with delete[].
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
    // Latency comes from stored timestamps, not from when polling ends, so the 20 µs poll period
    // does not enter the figures.
    while (!done())
        std::this_thread::sleep_for(std::chrono::microseconds(20));
}

void pauseRandomly(std::mt19937& rng)
{
    // Waits 0 to 300 µs between reports; the fixed seed repeats the same gaps on every run.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(rng)));
}

Percentiles inputLatency(kbtest::SimKeyboard& kb, MainHidInterFace& link)
{
    QThread receiverThread;
    Receiver receiver;
    // The receiver is moved before connecting and starting, so the connection runs onData on
    // receiverThread.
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
        // Only one report is in flight at a time: count rising past i means report i has arrived.
        spinUntil([&] { return receiver.count.load() > i; });
        pauseRandomly(rng);
    }
    receiverThread.quit();
    // Joining the thread ensures no onData is still writing arrivedNs when it is read below.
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
        // Compares against the count before queuing, so a rise means this report was written even
        // after clearWrites.
        const int before = kb.writeCount(0x13);
        HidOutputReport report = HidReportProtocol::writeMouseKey(0, 0);
        // Places the iteration number at byte 20 so successive reports differ.
        std::memcpy(report.data() + 20, &i, sizeof i);
        const qint64 queuedNs = nowNs();
        link.queueReport(report.data(), kHidReportSize);
        spinUntil([&] { return kb.writeCount(0x13) > before; });
        // Uses the time the simulated keyboard recorded for the write, not the moment polling
        // noticed it.
        latency[size_t(i)] = kb.writes().last().timeNs - queuedNs;
        // Clears the write log every 1000 reports to keep it bounded.
        if (i % 1000 == 999)
            kb.clearWrites();
        pauseRandomly(rng);
    }
    return percentiles(latency);
}

// Resident memory of the process, in kB.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct StallResult
{
    int queued;
    int writtenAfter;
    double drainMs;
    long rssBeforeKb;
    long rssStalledKb;
    long rssAfterKb;
};

// Every write stalls while a key state is answered each millisecond; then the
// keyboard takes writes again. Counts the key states written after that.
StallResult stalledWrites(kbtest::SimKeyboard& kb, MainHidInterFace& link, int stallMs)
{
    const HidOutputReport on = HidReportProtocol::lightSynchronous(true);
    const HidOutputReport off = HidReportProtocol::lightSynchronous(false);
    // Cleared first, so the counts of 0x17 and 0x04 writes below cover only this run.
    kb.clearWrites();
    StallResult result{};
    result.rssBeforeKb = residentKb();
    kb.setWriteDelay(1000 * 1000 * 1000); // until the stall is ended below
    link.queueReport(on.data(), kHidReportSize); // the write that stalls
    // Advancing a fixed deadline by 1 ms each time keeps sleep overshoot from accumulating, so
    // stallMs iterations take about stallMs ms.
    auto next = Clock::now();
    for (int i = 0; i < stallMs; ++i) {
        // The first key cycles 4..29 and the next two bytes carry i's high and low byte, so every
        // queued state differs.
        unsigned char keys[6] = {static_cast<unsigned char>(4 + i % 26), static_cast<unsigned char>(i >> 8),
                                 static_cast<unsigned char>(i & 0xFF), 0, 0, 0};
        const HidOutputReport state = HidReportProtocol::writeSixKey(0, 0, keys);
        link.queueReport(state.data(), kHidReportSize);
        ++result.queued;
        next += std::chrono::milliseconds(1);
        std::this_thread::sleep_until(next);
    }
    link.queueReport(off.data(), kHidReportSize); // written after every key state before it
    result.rssStalledKb = residentKb();
    const auto stallEnd = Clock::now();
    kb.setWriteDelay(0);
    // Two 0x17 writes mean both the stalled "on" report and the trailing "off" report went out, so
    // the key states queued between them have drained.
    spinUntil([&] { return kb.writeCount(0x17) >= 2; });
    result.drainMs = std::chrono::duration<double, std::milli>(Clock::now() - stallEnd).count();
    result.writtenAfter = kb.writeCount(0x04);
    result.rssAfterKb = residentKb();
    return result;
}

struct IdleCost
{
    double processPercent;
    double guiThreadPercent;
};

IdleCost idleCpu(int seconds)
{
    // CPU clocks are read before and after, so only the idle interval is counted; the thread clock
    // is main's, the one running the event loop.
    const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double gui0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double process = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    const double gui = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - gui0;
    // For example, 0.05 s of CPU over 10 s gives 0.5 % of one core.
    return {100.0 * process / seconds, 100.0 * gui / seconds};
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Turns debug logging off so that message output does not add to the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb = sim.plug();

    // The idle cost is measured on a link of its own, before any benchmark traffic.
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

    constexpr int kStallMs = 10000;
    MainHidInterFace stalled(3, QStringLiteral("Board15RGB"));
    stalled.hidOpenPath(0, 0, kb.path());
    stalled.start();
    // Waits until the inquiry written at open has gone out, so it is not held behind the stalled
    // write.
    spinUntil([&] { return kb.writeCount(0x15) > 0; }); // the inquiry at open is out
    const StallResult stall = stalledWrites(kb, stalled, kStallMs);
    stalled.hidApi_Close();
    stalled.wait();

    std::printf("input readable -> sigHidDataArrived (other thread), %d reports: p50 %.0f us, p99 %.0f us, max %.0f us\n",
                kReports, in.p50Us, in.p99Us, in.maxUs);
    std::printf("queueReport -> write, %d reports: p50 %.0f us, p99 %.0f us, max %.0f us\n", kReports, out.p50Us,
                out.p99Us, out.maxUs);
    std::printf("idle open link over 10 s: %.2f %% of one core for the process (GUI thread %.2f %%)\n",
                cost.processPercent, cost.guiThreadPercent);
    std::printf("writes stalled %d s, %d key states queued at 1 kHz: %d written after the stall (in %.0f ms); "
                "resident memory %ld kB before, %ld kB at the end of the stall, %ld kB after\n",
                kStallMs / 1000, stall.queued, stall.writtenAfter, stall.drainMs, stall.rssBeforeKb,
                stall.rssStalledKb, stall.rssAfterKb);
    // The aim covers only the p99 of both latencies; the exit code is 0 whether it is met or
    // missed.
    const bool met = in.p99Us < 1000 && out.p99Us < 1000;
    std::printf("aim p99 < 1 ms: %s\n", met ? "met" : "missed");
    return 0;
}
