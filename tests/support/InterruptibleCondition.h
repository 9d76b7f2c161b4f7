#pragma once

#include <atomic>
#include <chrono>
#include <mutex>

namespace kbtest {

// A condition variable whose wait, like a blocking read on a real hidraw
// device, ends early when a signal handler runs on the waiting thread
// (std::condition_variable sleeps on through signals). Every notification
// wakes every waiter.
class InterruptibleCondition
{
public:
    using Clock = std::chrono::steady_clock;

    void notify_all();
    // Unlocks while waiting, locks again before returning. False when a
    // signal ended the wait; true for a notification, a spurious wake-up or
    // the deadline (time_point::max(): none).
    bool wait_until(std::unique_lock<std::mutex>& lock, Clock::time_point deadline);

private:
    std::atomic<int> m_sequence{0};
};

} // namespace kbtest
