// The key path against its floor, side by side in one run, on the simulated
// keyboard:
//  1. the floor: a thread blocking in hid_read_timeout on the keyboard, a
//     queued hop to the GUI thread, hid_write of the answer there;
//  2. the real link + input report dispatcher + key executor, idle;
//  3. the same while the light engine streams 0x0F frames at 33 fps to the
//     same link and paints the drawn keyboard (Wave, every key changing);
//  4. the GUI thread's event loop while every write to the keyboard stalls
//     for a second (key reports keep coming);
//  5. the idle CPU of an open link, and of the whole device page with one
//     keyboard, each over 10 s.
// Latency is input 0x04 readable -> answer 0x04 written. Key answers are
// checked one by one (none lost, none out of order), also in a burst of one
// report per millisecond; light batches are counted against the frames built.
#include "support/BenchmarkApplication.h"
#include "support/DevicePageRig.h"
#include "support/KeyPathFixture.h"
#include "support/LightEngineProbe.h"

#include "core/colorInfoData.h"
#include "ui/mainwidget/devicePage/keyboardPage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <hidapi/hidapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using kbtest::KeyPathFixture;
constexpr int kReports = 10000;
constexpr int kBurstReports = 2000;
constexpr int kClearEvery = 200;
constexpr int kAnswerWaitMs = 2000;
constexpr int kIdleSeconds = 10;
constexpr int kFirstUsage = 0x04;
constexpr int kUsageCount = 36; // A .. 0

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Input report i presses one key alone: its answer, whatever the slot the
// executor puts it in, is that key alone.
unsigned char usageOf(int i)
{
    return static_cast<unsigned char>(kFirstUsage + i % kUsageCount);
}

QByteArray keyReport(int i)
{
    return kbtest::SimulatedKeyboards::inputReport(0x04, KeyPathFixture::keyState(0, {usageOf(i)}));
}

// The one usage of an answer's key state, -1 when it is not exactly one key.
int usageOfAnswer(const QByteArray& report)
{
    int usage = -1;
    if (report.at(6) != 0)
        return -1;
    for (int slot = 8; slot < 14; ++slot) {
        const int u = uchar(report.at(slot));
        if (u == 0)
            continue;
        if (usage >= 0)
            return -1;
        usage = u;
    }
    return usage;
}

struct Latency
{
    double p50Us = 0;
    double p99Us = 0;
    double maxUs = 0;
    int lost = 0;     // no answer within kAnswerWaitMs, or fewer answers than reports
    int misplaced = 0; // an answer for another report than the one it follows
};

Latency percentiles(std::vector<qint64> ns)
{
    Latency l;
    if (ns.empty())
        return l;
    std::sort(ns.begin(), ns.end());
    auto at = [&](double q) { return ns[std::min(ns.size() - 1, size_t(q * ns.size()))] / 1000.0; };
    l.p50Us = at(0.50);
    l.p99Us = at(0.99);
    l.maxUs = ns.back() / 1000.0;
    return l;
}

// The light reports among the writes taken off the keyboard.
void keepLightReports(const QList<kbtest::SimWrite>& writes, QList<QByteArray>* lightReports)
{
    if (!lightReports)
        return;
    for (const kbtest::SimWrite& w : writes)
        if (uchar(w.report.at(1)) == 0x0F)
            lightReports->append(w.report);
}

// Runs on its own thread while the GUI thread runs its event loop: one report
// at a time, the next after the answer and a random pause of up to 300 us.
// The keyboard's record is emptied now and then (it is searched after every
// report); the light reports in it are kept.
Latency driveOneByOne(kbtest::SimKeyboard kb, QList<QByteArray>* lightReports = nullptr)
{
    std::mt19937 rng(7);
    std::vector<qint64> latency;
    latency.reserve(kReports);
    int lost = 0;
    int misplaced = 0;
    for (int i = 0; i < kReports; ++i) {
        if (i % kClearEvery == 0)
            keepLightReports(kb.takeWrites(), lightReports);
        const int before = kb.writeCount(0x04);
        const qint64 readable = nowNs();
        kb.inject(keyReport(i));
        const qint64 deadline = readable + qint64(kAnswerWaitMs) * 1000 * 1000;
        while (kb.writeCount(0x04) <= before && nowNs() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(10));
        const QList<kbtest::SimWrite> writes = kb.writes();
        const kbtest::SimWrite* answer = nullptr;
        for (auto w = writes.crbegin(); w != writes.crend(); ++w)
            if (uchar(w->report.at(1)) == 0x04) {
                answer = &*w;
                break;
            }
        if (kb.writeCount(0x04) <= before || !answer) {
            ++lost;
            continue;
        }
        if (usageOfAnswer(answer->report) != usageOf(i))
            ++misplaced;
        latency.push_back(answer->timeNs - readable);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(rng)));
    }
    keepLightReports(kb.takeWrites(), lightReports);
    Latency l = percentiles(latency);
    l.lost = lost;
    l.misplaced = misplaced;
    return l;
}

// One report per millisecond, as fast as a keyboard polled at 1 kHz sends;
// then every answer is matched against the reports in order.
Latency driveBurst(kbtest::SimKeyboard kb, QList<QByteArray>* lightReports = nullptr)
{
    keepLightReports(kb.takeWrites(), lightReports);
    const auto start = Clock::now();
    for (int i = 0; i < kBurstReports; ++i) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(i));
        kb.inject(keyReport(i));
    }
    const qint64 deadline = nowNs() + qint64(kAnswerWaitMs) * 1000 * 1000;
    while (kb.writeCount(0x04) < kBurstReports && nowNs() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // nothing more comes
    const QList<kbtest::SimWrite> writes = kb.takeWrites();
    keepLightReports(writes, lightReports);
    QList<QByteArray> answers;
    for (const kbtest::SimWrite& w : writes)
        if (uchar(w.report.at(1)) == 0x04)
            answers.append(w.report);
    Latency l;
    int expected = 0;
    for (const QByteArray& answer : answers) {
        const int usage = usageOfAnswer(answer);
        int skip = 0;
        while (skip < kUsageCount && expected + skip < kBurstReports && usageOf(expected + skip) != usage)
            ++skip;
        if (skip == kUsageCount || expected + skip >= kBurstReports) {
            ++l.misplaced;
            continue;
        }
        l.lost += skip;
        expected += skip + 1;
    }
    l.lost += kBurstReports - expected;
    return l;
}

// Runs the driver on its own thread while this one runs the event loop.
Latency onEventLoop(const std::function<Latency()>& driver)
{
    Latency result;
    std::thread thread([&] {
        result = driver();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    thread.join();
    return result;
}

// ---- 1. the floor ----

// A reader blocked in hid_read_timeout hands each report to the GUI thread,
// which writes the answer (the key state as it came) at once.
class Floor : public QObject
{
public:
    explicit Floor(const QString& path)
        : m_device(hid_open_path(path.toLatin1().constData()))
        , m_reader([this] { read(); })
    {
    }
    ~Floor() override
    {
        m_stop.store(true);
        m_reader.join();
        hid_close(m_device);
    }

private:
    void read()
    {
        unsigned char buffer[kHidReportSize];
        while (!m_stop.load()) {
            if (hid_read_timeout(m_device, buffer, kHidReportSize, 50) <= 0)
                continue;
            const QByteArray report(reinterpret_cast<const char*>(buffer), kHidReportSize);
            QMetaObject::invokeMethod(this, [this, report] { answer(report); }, Qt::QueuedConnection);
        }
    }
    void answer(const QByteArray& report)
    {
        if (uchar(report.at(1)) != 0x04)
            return;
        const auto* state = reinterpret_cast<const unsigned char*>(report.constData()) + 6;
        const HidOutputReport out = HidReportProtocol::writeSixKey(state[0], state[1], state + 2);
        hid_write(m_device, out.data(), out.size());
    }

    hid_device* m_device;
    std::atomic<bool> m_stop{false};
    std::thread m_reader;
};

Latency measureFloor()
{
    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb = sim.plug();
    Floor floor(kb.path());
    return onEventLoop([kb] { return driveOneByOne(kb); });
}

// ---- 2. and 3. the real key path ----

struct Streaming
{
    int framesBuilt = 0;
    int batchesWritten = 0;
    int tornBatches = 0;
    double seconds = 0;
};

// Whole batches of ten in the order keys 0..7, side lights 0..1; a last
// batch cut short counts as torn too.
int tornBatchesIn(const QList<QByteArray>& lightReports)
{
    int torn = 0;
    for (int first = 0; first + 10 <= lightReports.size(); first += 10) {
        for (int i = 0; i < 10; ++i) {
            const QByteArray& r = lightReports.at(first + i);
            const int target = i < 8 ? 0 : 1;
            const int packet = i < 8 ? i : i - 8;
            if (uchar(r.at(2)) != target || uchar(r.at(4)) != packet) {
                ++torn;
                break;
            }
        }
    }
    return torn + (lightReports.size() % 10 ? 1 : 0);
}

colorInfoData waveEverywhere()
{
    colorInfoData c = defaultColorInfoData(0, 2);
    c.ledModeType = 1; // full colour: every key changes on every tick
    c.ledSpeed = 4;
    c.ledBrightness = 4;
    return c;
}

void processEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct StalledWrites
{
    int reports = 0;
    int ticks = 0;
    double longestGapMs = 0;
};

struct KeyPathFigures
{
    Latency idle;
    Latency idleBurst;
    Latency streaming;
    Latency streamingBurst;
    Streaming stream;
    StalledWrites stalled;
};

// ---- 4. stalled writes ----

constexpr int kStallUs = 1000 * 1000;
constexpr int kStallSeconds = 4;
constexpr int kStallReportEveryMs = 100;
constexpr int kTickMs = 10;

// Key reports keep coming while every write waits a second on the wire; a
// 10 ms timer on the GUI thread records the longest pause of its event loop.
StalledWrites measureStalledWrites(KeyPathFixture& f)
{
    StalledWrites figures;
    f.kb.setWriteDelay(kStallUs);
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        ++figures.ticks;
        sinceTick.restart();
    });
    sinceTick.start();
    ticker.start(kTickMs);
    onEventLoop([&] {
        for (int i = 0; i < kStallSeconds * 1000 / kStallReportEveryMs; ++i) {
            f.kb.inject(keyReport(i));
            ++figures.reports;
            std::this_thread::sleep_for(std::chrono::milliseconds(kStallReportEveryMs));
        }
        return Latency();
    });
    ticker.stop();
    f.kb.setWriteDelay(0);
    // What is still queued goes out: the newest key state, not the backlog.
    QElapsedTimer drain;
    drain.start();
    while (f.link->queuedCommandCount() > 0 && drain.elapsed() < 10000)
        processEventsFor(10);
    return figures;
}

KeyPathFigures measureKeyPath()
{
    KeyPathFigures figures;
    KeyPathFixture f;
    figures.idle = onEventLoop([&f] { return driveOneByOne(f.kb); });
    figures.idleBurst = onEventLoop([&f] { return driveBurst(f.kb); });

    // The lighting tab: the drawn keyboard showing the frames, painted.
    keyboardPage page(108);
    page.setModel(QStringLiteral("Board15RGB"), 108);
    page.setLightMode(true);
    page.setKeysSelectable(false, false);
    page.show();
    QApplication::processEvents();

    lightDealMain engine;
    kbtest::LightEngineProbe probe(engine, kbtest::LightEngineProbe::Pacing::Threads);
    int framesBuilt = 0;
    QObject counter;
    QObject::connect(probe.sendThread(), &sendLightUpdataThread::sigDviceUpdateAllKeyColorSendKeyboardHid, &counter,
                     [&framesBuilt] { ++framesBuilt; });
    engine.setKeyButtons(page.m_keyButtons);
    engine.setKeyNum(108);
    engine.setSpeedAndBrightnessMaxNum(4, 4, 4, 4);
    engine.setHidInterface(f.link.get());
    f.link->setLightDataEnabled(true);
    engine.setKeyboardLightConfig(waveEverywhere());
    QList<QByteArray> lightReports;
    keepLightReports(f.kb.takeWrites(), nullptr);
    QElapsedTimer clock;
    clock.start();
    engine.setSendThreadRunning(true);
    figures.streaming = onEventLoop([&] { return driveOneByOne(f.kb, &lightReports); });
    figures.streamingBurst = onEventLoop([&] { return driveBurst(f.kb, &lightReports); });
    engine.setSendThreadRunning(false);
    figures.stream.seconds = clock.elapsed() / 1000.0;
    processEventsFor(300); // frames already built go out
    keepLightReports(f.kb.takeWrites(), &lightReports);
    figures.stream.framesBuilt = framesBuilt;
    figures.stream.batchesWritten = lightReports.size() / 10;
    figures.stream.tornBatches = tornBatchesIn(lightReports);
    engine.shutdown();
    figures.stalled = measureStalledWrites(f);
    return figures;
}

// ---- 5. idle CPU ----

double idleOpenLink()
{
    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb = sim.plug();
    MainHidInterFace link(1, kb.model());
    link.hidOpenPath(0, 0, kb.path());
    link.start();
    return kbtest::BenchmarkApplication::cpuPercentOver(kIdleSeconds);
}

double idleDevicePage()
{
    kbtest::loadBuiltInDeviceList();
    kbtest::SimulatedKeyboards sim;
    kbtest::SimKeyboard kb = sim.plug();
    kbtest::DevicePageRig rig;
    rig.page->show();
    rig.page->setHidDeviceList(kbtest::enumerateKeyboards());
    kbtest::BenchmarkApplication::cpuPercentOver(3); // the first load and its answers
    const double percent = kbtest::BenchmarkApplication::cpuPercentOver(kIdleSeconds);
    rig.page->shutDown();
    return percent;
}

void printRow(const char* name, const Latency& l, const Latency& floor)
{
    std::printf("%-52s %8.0f %8.0f %9.0f %8.2fx %8.2fx %6d %6d\n", name, l.p50Us, l.p99Us, l.maxUs,
                l.p50Us / floor.p50Us, l.p99Us / floor.p99Us, l.lost, l.misplaced);
}

void printBurst(const char* name, const Latency& l)
{
    std::printf("%-52s %8s %8s %9s %9s %9s %6d %6d\n", name, "-", "-", "-", "-", "-", l.lost, l.misplaced);
}

const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

} // namespace

int main(int argc, char** argv)
{
    kbtest::BenchmarkApplication app(argc, argv);

    const Latency floor = measureFloor();
    KeyPathFigures path = measureKeyPath();
    const double linkCpu = idleOpenLink();
    const double pageCpu = idleDevicePage();

    std::printf("\nkey path: input 0x04 readable -> answer 0x04 written (%d reports one by one; bursts of %d at "
                "1 kHz)\n",
                kReports, kBurstReports);
    std::printf("%-52s %8s %8s %9s %9s %9s %6s %6s\n", "", "p50 us", "p99 us", "max us", "p50/floor", "p99/floor",
                "lost", "misord");
    printRow("1. floor (blocking read, queued hop, write on GUI)", floor, floor);
    printRow("2. link + dispatcher + executor, idle", path.idle, floor);
    printBurst("   same, burst", path.idleBurst);
    printRow("3. same, streaming 33 fps + drawn keyboard painted", path.streaming, floor);
    printBurst("   same, burst", path.streamingBurst);
    const int dropped = path.stream.framesBuilt - path.stream.batchesWritten;
    std::printf("\nlight frames while streaming: %d built in %.1f s (%.1f fps), %d written as batches of ten, %d "
                "dropped, %d torn\n",
                path.stream.framesBuilt, path.stream.seconds, path.stream.framesBuilt / path.stream.seconds,
                path.stream.batchesWritten, dropped, path.stream.tornBatches);
    std::printf("\nevery write stalled %d ms for %d s, a key report every %d ms (%d): the GUI thread's %d ms timer "
                "ticked %d times, longest pause of its event loop %.1f ms\n",
                kStallUs / 1000, kStallSeconds, kStallReportEveryMs, path.stalled.reports, kTickMs, path.stalled.ticks,
                path.stalled.longestGapMs);
    std::printf("\nidle CPU over %d s: open link %.2f %% of a core; device page with one keyboard %.2f %%\n",
                kIdleSeconds, linkCpu, pageCpu);

    std::printf("\ngoals: idle CPU link + page < 0.5 %%: %s; p50 <= 2x floor idle: %s; p99 <= 3x floor idle: %s; "
                "p99 <= 3x floor streaming: %s; no answer lost or misordered: %s; no light batch dropped: %s; "
                "event loop turns while writes stall (longest pause < 100 ms): %s\n",
                verdict(pageCpu < 0.5), verdict(path.idle.p50Us <= 2 * floor.p50Us),
                verdict(path.idle.p99Us <= 3 * floor.p99Us), verdict(path.streaming.p99Us <= 3 * floor.p99Us),
                verdict(path.idle.lost + path.idle.misplaced + path.idleBurst.lost + path.idleBurst.misplaced
                            + path.streaming.lost + path.streaming.misplaced + path.streamingBurst.lost
                            + path.streamingBurst.misplaced
                        == 0),
                verdict(dropped == 0 && path.stream.tornBatches == 0), verdict(path.stalled.longestGapMs < 100));
    return 0;
}
