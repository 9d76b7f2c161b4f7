/*
 * Builds the condition on a Linux futex over a sequence counter: notify_all bumps the counter and
 * wakes every waiter, and wait_until sleeps only while the counter still holds the value read
 * under the caller's lock. A signal handler running on the waiter makes the futex wait return
 * EINTR, which is how a signal ends the wait.
 */
#include "support/InterruptibleCondition.h"

#include <cerrno>
#include <climits>
#include <ctime>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kbtest {

namespace {
long futex(std::atomic<int>* word, int operation, int value, const timespec* timeout)
{
    static_assert(sizeof(std::atomic<int>) == sizeof(int), "futex word");
    return syscall(SYS_futex, reinterpret_cast<int*>(word), operation, value, timeout, nullptr, 0);
}
} // namespace

void InterruptibleCondition::notify_all()
{
    m_sequence.fetch_add(1);
    futex(&m_sequence, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr);
}

bool InterruptibleCondition::wait_until(std::unique_lock<std::mutex>& lock, Clock::time_point deadline)
{
    // Read under the lock: a notification after the caller looked at the
    // state changes the sequence, and the futex then does not sleep.
    const int seen = m_sequence.load();
    timespec timeout{};
    const timespec* limit = nullptr;
    if (deadline != Clock::time_point::max()) {
        const auto left = deadline - Clock::now();
        // A deadline already passed returns true at once, without unlocking.
        if (left <= Clock::duration::zero())
            return true;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        timeout.tv_sec = time_t(ns / 1000000000);
        timeout.tv_nsec = long(ns % 1000000000);
        limit = &timeout;
    }
    lock.unlock();
    const long result = futex(&m_sequence, FUTEX_WAIT_PRIVATE, seen, limit);
    const int error = errno;
    lock.lock();
    // Only EINTR reports false; a timeout or a counter that changed before sleeping counts as an
    // ordinary wake.
    return !(result == -1 && error == EINTR);
}

} // namespace kbtest
