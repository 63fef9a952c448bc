// The threads kept for painting beside the window's thread. Also built with ThreadSanitizer
// (see tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#endif

#include "gui/platform/kept_threads.h"

namespace {

// Long enough for any machine to start its threads; only a fault waits this long.
constexpr auto Patience = std::chrono::seconds(5);

// Waits until `count` reaches `wanted`; false when it does not in time.
bool AwaitCount(const std::atomic<int>& count, int wanted) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (count.load() < wanted) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

#ifdef __linux__
long ThisThreadsId() {
    return syscall(SYS_gettid);
}

bool ThreadAlive(long id) {
    return std::filesystem::exists("/proc/self/task/" + std::to_string(id));
}
#endif

}  // namespace

// Every share runs once, all of them at once (each waits until all have started), in a
// second call as in the first; the threads that took them are still there after each
// call, waiting for the next, rather than started and ended with it.
TEST(KeptThreads, SharesRunOnceEachAllAtOnceOnThreadsThatStay) {
    constexpr int Shares = 4;
    for (int call = 0; call < 2; ++call) {
        std::vector<std::atomic<int>> runs(Shares);
        std::atomic<int> started{0};
        std::atomic<int> togetherCount{0};
        std::mutex idsMutex;
        std::set<std::thread::id> threads;
#ifdef __linux__
        std::set<long> kernelIds;
#endif
        RunShares(Shares, [&](int share) {
            ++runs[share];
            {
                std::lock_guard lock(idsMutex);
                threads.insert(std::this_thread::get_id());
#ifdef __linux__
                kernelIds.insert(ThisThreadsId());
#endif
            }
            ++started;
            if (AwaitCount(started, Shares)) ++togetherCount;
        });
        for (int share = 0; share < Shares; ++share)
            EXPECT_EQ(runs[share].load(), 1) << "call " << call << ", share " << share;
        EXPECT_EQ(togetherCount.load(), Shares) << "call " << call;
        EXPECT_EQ(threads.size(), std::size_t{Shares});
#ifdef __linux__
        for (const long id : kernelIds)
            EXPECT_TRUE(ThreadAlive(id)) << "thread " << id << " of call " << call;
#endif
    }
}

// No share is lost or run twice when there are no threads to share with: a share that
// asks for shares of its own (the kept threads are the outer call's) runs them itself.
TEST(KeptThreads, SharesOfAShareRunOnItsThread) {
    constexpr int Outer = 3;
    constexpr int Inner = 5;
    std::vector<std::atomic<int>> runs(Outer * Inner);
    std::atomic<int> onOtherThreads{0};
    RunShares(Outer, [&](int outer) {
        const std::thread::id here = std::this_thread::get_id();
        RunShares(Inner, [&](int inner) {
            ++runs[outer * Inner + inner];
            if (std::this_thread::get_id() != here) ++onOtherThreads;
        });
    });
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].load(), 1) << "share " << i;
    EXPECT_EQ(onOtherThreads.load(), 0);

    int single = 0;
    RunShares(1, [&](int share) { single += share + 1; });
    RunShares(0, [&](int) { single += 10; });
    EXPECT_EQ(single, 1);
}

// Tasks beside the caller each get a thread of their own at once (two that each wait for
// the other to start both finish), at the nice level asked for; the threads stay, waiting
// for the next task at their level, once their tasks are done.
TEST(KeptThreads, TasksBesideRunAtOnceAtTheirLevelOnThreadsThatStay) {
    // A level no other part of the program asks for, so its threads are this test's.
    constexpr int Nice = 7;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::atomic<int> together{0};
    std::mutex idsMutex;
    std::vector<long> ids;
    std::vector<int> levels;
    const auto task = [&] {
        ++started;
        if (AwaitCount(started, 2)) ++together;
#ifdef __linux__
        {
            std::lock_guard lock(idsMutex);
            ids.push_back(ThisThreadsId());
            levels.push_back(getpriority(PRIO_PROCESS, static_cast<id_t>(ThisThreadsId())));
        }
#endif
        ++finished;
    };
    ASSERT_TRUE(RunBeside(Nice, task));
    ASSERT_TRUE(RunBeside(Nice, task));
    ASSERT_TRUE(AwaitCount(finished, 2));
    EXPECT_EQ(together.load(), 2);
#ifdef __linux__
    std::lock_guard lock(idsMutex);
    ASSERT_EQ(ids.size(), std::size_t{2});
    EXPECT_NE(ids[0], ids[1]);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(levels[i], Nice);
        EXPECT_TRUE(ThreadAlive(ids[i])) << "thread " << ids[i];
    }
#endif
}
