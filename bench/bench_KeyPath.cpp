// The key path end to end, with the simulated keyboard: the time from an input
// report 0x04 becoming readable to the composed report 0x04 being written back,
// over a profile with remaps, a combination and a disabled key. Measured
// plainly, in game mode (which consults the profile's switches for every
// report), and in game mode with a profile file grown by lights.
#include "support/KeyPathFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using kbtest::KeyPathFixture;
constexpr int kReports = 10000;
constexpr int kClearEvery = 200;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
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

// Key states that press and release remapped, combined, disabled and plain keys.
std::vector<QByteArray> keyStates()
{
    return {KeyPathFixture::keyState(0, {0x04}),       KeyPathFixture::keyState(0, {}),
            KeyPathFixture::keyState(0, {0x06, 0x04}), KeyPathFixture::keyState(0x02, {0x06}),
            KeyPathFixture::keyState(0, {}),           KeyPathFixture::keyState(0, {0x1E}),
            KeyPathFixture::keyState(0, {0x1E, 0x07}), KeyPathFixture::keyState(0x04, {0x2B}),
            KeyPathFixture::keyState(0, {0x08, 0x09}), KeyPathFixture::keyState(0, {})};
}

qint64 lastKeyStateWriteNs(const kbtest::SimKeyboard& kb)
{
    const QList<kbtest::SimWrite> writes = kb.writes();
    for (auto w = writes.crbegin(); w != writes.crend(); ++w)
        if (uchar(w->report.at(1)) == 0x04)
            return w->timeNs;
    return 0;
}

// Runs on its own thread while the GUI thread handles the reports.
std::vector<qint64> drive(kbtest::SimKeyboard kb)
{
    const std::vector<QByteArray> states = keyStates();
    std::mt19937 rng(7);
    std::vector<qint64> latency(kReports);
    for (int i = 0; i < kReports; ++i) {
        if (i % kClearEvery == 0)
            kb.clearWrites();
        const int before = kb.writeCount(0x04);
        const QByteArray report =
            kbtest::SimulatedKeyboards::inputReport(0x04, states[size_t(i) % states.size()]);
        const qint64 readable = nowNs();
        kb.inject(report);
        while (kb.writeCount(0x04) <= before)
            std::this_thread::sleep_for(std::chrono::microseconds(10));
        latency[size_t(i)] = lastKeyStateWriteNs(kb) - readable;
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(rng)));
    }
    return latency;
}

Percentiles measure(KeyPathFixture& f)
{
    std::vector<qint64> latency;
    std::thread driver([&] {
        latency = drive(f.kb);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    driver.join();
    return percentiles(latency);
}

// Lights and custom lights as a profile file holds them after some use: every
// profile with its effects and two custom lights of 108 keys.
void fillLikeUsedProfiles(KeyPathFixture& f)
{
    f.store.AddProfileNode(f.profileFile.c(), "3", "Profile3", "", "");
    for (const char* profile : {"1", "2", "3"}) {
        for (int list = 0; list < 3; ++list) {
            for (int effect = 0; effect < 17; ++effect) {
                colorInfoData light{};
                light.ledKeyboardOrSide = list;
                light.ledType = effect;
                f.store.AddLightItem(f.profileFile.c(), profile, light);
            }
        }
        for (const char* custom : {"1", "2"}) {
            f.store.AddCustomLedNode(f.profileFile.c(), profile, custom, "Custom", "UnUsing", 0);
            for (int key = 0; key < 108; ++key) {
                CustomLedKeyRecord record{};
                qstrncpy(record.keyCode, QByteArray::number(key).constData(), sizeof record.keyCode);
                qstrncpy(record.codeName, "Key", sizeof record.codeName);
                record.indexX = key / 22;
                record.indexY = key % 22;
                record.colorR = 255;
                f.store.AddCustomLedItem(f.profileFile.c(), profile, custom, record);
            }
        }
    }
}

void turnGameModeOn(KeyPathFixture& f)
{
    f.setFeatures(1, "1", "1", "1", "1");
    f.kb.setGameModeByte(1);
    f.kb.injectReport(0x01, QByteArray(1, char(1)), 1);
    while (!f.dispatcher.isGameMode())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The GUI thread's own share: one report handed to the dispatcher until its
// answer is queued on the link, without the link thread's read and write turns.
Percentiles dispatchOnly(KeyPathFixture& f)
{
    const std::vector<QByteArray> states = keyStates();
    std::vector<qint64> ns(kReports);
    for (int i = 0; i < kReports; ++i) {
        auto* copy = new unsigned char[64];
        const QByteArray report = kbtest::SimulatedKeyboards::inputReport(0x04, states[size_t(i) % states.size()]);
        std::copy(report.begin(), report.end(), copy);
        const qint64 start = nowNs();
        f.dispatcher.handleInputReport(f.link.get(), copy, 64);
        ns[size_t(i)] = nowNs() - start;
        if (i % kClearEvery == 0) {
            QCoreApplication::processEvents();
            f.kb.clearWrites();
        }
    }
    return percentiles(ns);
}

void assignProfile(KeyPathFixture& f)
{
    f.assign(1, 0x04, 0, "5");     // A types B
    f.assign(1, 0x06, 0, "225");   // C is Left Shift
    f.assign(1, 0x1E, 2, "3,4");   // 1 is Ctrl+Shift+A
    f.assign(1, 0x07, 5, "-1");    // D disabled
    f.assign(1, 0x08, 9, "5");     // E is Ctrl+C
    f.useProfile(1);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));

    Percentiles plain{};
    Percentiles gameMode{};
    {
        KeyPathFixture f;
        assignProfile(f);
        plain = measure(f);
    }
    {
        KeyPathFixture f;
        assignProfile(f);
        turnGameModeOn(f);
        gameMode = measure(f);
    }
    Percentiles dispatch{};
    {
        KeyPathFixture f;
        assignProfile(f);
        dispatch = dispatchOnly(f);
    }
    Percentiles usedFile{};
    qint64 usedFileBytes = 0;
    {
        KeyPathFixture f;
        fillLikeUsedProfiles(f);
        assignProfile(f);
        turnGameModeOn(f);
        usedFileBytes = QFileInfo(f.profileFile.path()).size();
        usedFile = measure(f);
    }

    std::printf("input 0x04 readable -> composed 0x04 written, %d reports: p50 %.0f us, p99 %.0f us, max %.0f us\n",
                kReports, plain.p50Us, plain.p99Us, plain.maxUs);
    std::printf("of which the dispatch on the GUI thread (report handed over -> answer queued): p50 %.1f us, "
                "p99 %.1f us, max %.0f us\n",
                dispatch.p50Us, dispatch.p99Us, dispatch.maxUs);
    std::printf("same in game mode (switches checked against the profile file per report): p50 %.0f us, p99 %.0f us, "
                "max %.0f us\n",
                gameMode.p50Us, gameMode.p99Us, gameMode.maxUs);
    std::printf("same in game mode with a used profile file (%lld bytes): p50 %.0f us, p99 %.0f us, max %.0f us\n",
                usedFileBytes, usedFile.p50Us, usedFile.p99Us, usedFile.maxUs);
    const bool met = plain.p99Us < 1000 && gameMode.p99Us < 1000 && usedFile.p99Us < 1000;
    std::printf("aim p99 < 1 ms: %s\n", met ? "met" : "missed");
    return 0;
}
