/*
 * Keeps a queue of fake hidraw add and remove events under a mutex and signals each one with a
 * single byte written to a non-blocking pipe whose read end the program watches as the monitor's
 * descriptor. post builds an event and writes one byte; take reads one byte and pops the oldest
 * event, so each post is matched by one take.
 */
#include "support/preload/FakeUdevMonitor.h"

#include <fcntl.h>
#include <unistd.h>

namespace kbtest {

FakeUdevMonitor& FakeUdevMonitor::instance()
{
    // Built on first use; a function-local static is initialised once even when threads race.
    static FakeUdevMonitor monitor;
    return monitor;
}

FakeUdevMonitor::FakeUdevMonitor()
{
    // On failure both ends stay -1, so readFd returns -1 and the writes and reads below fail.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        m_pipe[0] = m_pipe[1] = -1;
}

void FakeUdevMonitor::post(bool arrival, int productId, int keyboardNumber)
{
    Event event;
    event.action = arrival ? "add" : "remove";
    // For keyboardNumber 2 and productId 255 this gives hidraw92 and a devpath ending in
    // "1-2:1.2/0003:0416:FF.0002/hidraw/hidraw92".
    const QByteArray hidraw = "hidraw" + QByteArray::number(90 + keyboardNumber);
    event.devpath = "/devices/pci0000:00/0000:00:14.0/usb1/1-" + QByteArray::number(keyboardNumber) + "/1-"
        + QByteArray::number(keyboardNumber) + ":1.2/0003:0416:" + QByteArray::number(productId, 16).toUpper()
        + ".00" + QByteArray::number(keyboardNumber, 16).rightJustified(2, '0') + "/hidraw/" + hidraw;
    event.devnode = "/dev/" + hidraw;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
    }
    const char wake = 1;
    // The result is ignored: if the pipe is full or invalid, the event still waits in the queue
    // for a later take.
    [[maybe_unused]] const ssize_t n = ::write(m_pipe[1], &wake, 1);
}

bool FakeUdevMonitor::take(Event& event)
{
    char drained;
    // Non-blocking, so an empty pipe returns at once instead of stalling the caller.
    [[maybe_unused]] const ssize_t n = ::read(m_pipe[0], &drained, 1);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_events.empty())
        return false;
    event = m_events.front();
    m_events.pop_front();
    return true;
}

} // namespace kbtest
