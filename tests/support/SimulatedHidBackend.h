#pragma once

#include "support/InterruptibleCondition.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct hid_device_;

namespace kbtest {

using SimClock = std::chrono::steady_clock;

// What a simulated keyboard interface looks like from the outside.
struct SimKeyboardSetup
{
    QString model = QStringLiteral("Board15RGB");
    unsigned short vendorId = 0x0416;
    unsigned short productId = 0xB23C;
    int interfaceNumber = 2;
    QString path;                 // empty: a fresh "sim/hidrawN"
    QString manufacturer = QStringLiteral("Simulated Maker");
    QString product = QStringLiteral("Simulated Gaming Keyboard");
    QByteArray serialNumber;      // empty: 32 hex digits made from the keyboard's number
    QByteArray identity;          // empty: "NUC,01,KB,VM,<model>,V1.0.0"
    QByteArray buildDate = "Mar 10 2021,12:34:56";
};

// One output report as the keyboard received it.
struct SimWrite
{
    QByteArray report;
    qint64 timeNs = 0; // steady clock
    int handle = 0;    // which open handle wrote it (numbered from 1 per process)
    std::thread::id thread; // the thread that called hid_write
};

// The state behind one simulated keyboard interface. Guarded by the backend's mutex.
struct SimKeyboardState
{
    int number = 0;
    SimKeyboardSetup setup;
    bool plugged = true;
    bool openFails = false;
    bool failWrites = false;
    int writeDelayUs = 0; // each write blocks this long, as one on the wire does
    int writeReturnDelayUs = 0; // each write returns this long after the keyboard has it
    bool silent = false;
    int dropAnswers = 0;
    int answerDelayMs = 0;
    bool gameModeField = true;
    unsigned char gameModeByte = 0;
    QByteArray lightCapabilities;     // bytes from byte 6 of answer 0x0A
    QByteArray sideLightCapabilities; // bytes from byte 6 of answer 0x02
    std::deque<std::pair<unsigned char, QList<QByteArray>>> overrides;
    std::vector<SimWrite> writes;
    int failedWrites = 0;
    int openCount = 0;
    std::vector<hid_device_*> handles; // open handles
};

// The process-wide simulated HID bus behind the hidapi functions of the test
// programs. Every call takes one lock, so the link thread and a test may use
// it at the same time.
class SimulatedHidBackend
{
public:
    static SimulatedHidBackend& instance();

    std::mutex mutex;
    // Input, handles or keyboards changed. A blocking read waits on it and,
    // as on a real device, returns early with EINTR when a signal arrives.
    InterruptibleCondition changed;

    std::vector<std::shared_ptr<SimKeyboardState>> keyboards; // plug order
    std::vector<hid_device_*> liveHandles;
    std::vector<std::unique_ptr<hid_device_>> allHandles; // never freed: stale pointers stay detectable
    std::wstring globalError;
    int nextKeyboardNumber = 0;
    int nextHandleNumber = 0;
    int initCount = 0;
    int exitCount = 0;
    int misuseCount = 0;
    // Called, under the lock, with each report as the keyboard takes it,
    // before the write returns.
    std::function<void(const SimKeyboardState&, const SimWrite&)> writeObserver;

    // Locked helpers.
    std::shared_ptr<SimKeyboardState> findPlugged(const QString& path) const;
    bool isLive(hid_device_* device) const;
    void deliver(SimKeyboardState& kb, hid_device_* asker, const QList<QByteArray>& reports);
    void answer(SimKeyboardState& kb, hid_device_* asker, const QByteArray& report);

    static QByteArray inputReport(unsigned char command, const QByteArray& payload, unsigned char lengthByte = 0);
};

} // namespace kbtest

// An open handle of the simulated bus.
struct hid_device_
{
    struct Pending
    {
        QByteArray report;
        kbtest::SimClock::time_point readyAt;
    };
    int number = 0;
    std::shared_ptr<kbtest::SimKeyboardState> keyboard;
    std::deque<Pending> input;
    bool nonBlocking = false;
    bool closed = false;
    std::wstring error;
};
