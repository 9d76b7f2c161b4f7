#pragma once

#include <QByteArray>

#include <deque>
#include <mutex>

namespace kbtest {

// Stands in for the udev hidraw monitor during a hand run, so that a keyboard
// plugged or unplugged through the control FIFO reaches the program as a
// device-change event. Events are read from a pipe the program watches.
class FakeUdevMonitor
{
public:
    struct Event
    {
        QByteArray action;  // "add" or "remove"
        QByteArray devpath; // sysfs path below /sys
        QByteArray devnode; // /dev/hidrawN
    };

    static FakeUdevMonitor& instance();

    int readFd() const { return m_pipe[0]; }
    void post(bool arrival, int productId, int keyboardNumber);
    bool take(Event& event);

private:
    FakeUdevMonitor();
    int m_pipe[2] = {-1, -1};
    std::mutex m_mutex;
    std::deque<Event> m_events;
};

} // namespace kbtest
