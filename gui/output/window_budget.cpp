/*
 * Measures the time each painting thread spends and, once one of them reaches the limit, raises a
 * flag that the others see too. Remains subtracts a start that must come from StartHere on the
 * same thread, since processor clocks of different threads cannot be compared. The flag stays up
 * until Restart.
 */
#include "gui/output/window_budget.h"

#include <chrono>

#ifdef __linux__
#include <time.h>
#endif

namespace {

constexpr int64_t NanosecondsPerMillisecond = 1000000;

// The processor time the calling thread has spent, in nanoseconds (Linux); elsewhere the
// time on a steady clock.
int64_t ThreadClockNs() {
#ifdef __linux__
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0) {
        constexpr int64_t NanosecondsPerSecond = 1000000000;
        return static_cast<int64_t>(now.tv_sec) * NanosecondsPerSecond + now.tv_nsec;
    }
#endif
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

WindowBudget::WindowBudget(int ms)
    : limitNs(ms < 0 ? -1 : static_cast<int64_t>(ms) * NanosecondsPerMillisecond),
      owner(std::this_thread::get_id()),
      ownerStart(ThreadClockNs()) {}

void WindowBudget::Restart() {
    ownerStart = ThreadClockNs();
    spent.store(false, std::memory_order_relaxed);
}

int64_t WindowBudget::StartHere() const {
    return std::this_thread::get_id() == owner ? ownerStart : ThreadClockNs();
}

bool WindowBudget::Remains(int64_t start) {
    if (Spent()) return false;
    // At 5 ms the limit is 5000000 ns: 4999999 spent still passes, 5000000 does not. A limit of 0
    // fails at the first call.
    if (limitNs < 0 || ThreadClockNs() - start < limitNs) return true;
    spent.store(true, std::memory_order_relaxed);
    return false;
}
