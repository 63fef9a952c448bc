#include "gui/platform/kept_threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

void SetThisThreadsNice(int nice) {
#ifdef __linux__
    // Linux keeps a nice level per thread; the thread that started this one keeps its own.
    const auto thread = static_cast<id_t>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, thread, nice);
#else
    (void)nice;
#endif
}

// Shares of one call of RunShares, taken by the caller and by the kept threads.
struct ShareJob {
    const std::function<void(int)>* share;
    int count;
    std::atomic<int> next{0};  // the next share to take
    int done = 0;              // shares returned; under the crew's lock
    int joined = 0;            // kept threads taking shares now; under the crew's lock
};

// Kept threads that take the shares of one job at a time with its caller.
class ShareCrew {
  public:
    void Run(int count, const std::function<void(int)>& share) {
        std::unique_lock exclusive(running, std::try_to_lock);
        if (!exclusive.owns_lock()) {
            for (int i = 0; i < count; ++i)
                share(i);
            return;
        }
        StartThreads(count - 1);
        ShareJob job{&share, count};
        {
            std::lock_guard lock(mutex);
            current = &job;
        }
        wake.notify_all();
        TakeShares(job);
        std::unique_lock lock(mutex);
        // No kept thread touches the job once it has left it, nor joins it once it is done.
        finished.wait(lock, [&] { return job.done == job.count && job.joined == 0; });
        current = nullptr;
    }

  private:
    std::mutex running;  // held by the caller of the job under way
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    ShareJob* current = nullptr;
    int threads = 0;  // started; under `running`

    void StartThreads(int wanted) {
        for (; threads < std::min(wanted, MaxSharingThreads - 1); ++threads) {
            try {
                std::thread(&ShareCrew::Serve, this).detach();
            } catch (const std::system_error&) {
                return;  // the shares left over are the caller's
            }
        }
    }

    void TakeShares(ShareJob& job) {
        for (int i = job.next.fetch_add(1); i < job.count; i = job.next.fetch_add(1)) {
            (*job.share)(i);
            std::lock_guard lock(mutex);
            if (++job.done == job.count) finished.notify_all();
        }
    }

    void Serve() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return current != nullptr && current->next < current->count; });
            ShareJob& job = *current;
            ++job.joined;
            lock.unlock();
            TakeShares(job);
            lock.lock();
            if (--job.joined == 0) finished.notify_all();
        }
    }
};

// Kept threads at one nice level, each running one task at a time; a task never waits
// for another to end.
class BesideCrew {
  public:
    explicit BesideCrew(int level) : nice(level) {}

    bool Run(std::function<void()> task) {
        std::lock_guard lock(mutex);
        // Every task already queued has an idle thread of its own on its way.
        if (idle <= queued.size()) {
            try {
                std::thread(&BesideCrew::Serve, this).detach();
            } catch (const std::system_error&) {
                return false;
            }
        }
        queued.push_back(std::move(task));
        wake.notify_one();
        return true;
    }

  private:
    int nice;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> queued;
    std::size_t idle = 0;  // threads waiting for a task

    void Serve() {
        if (nice != 0) SetThisThreadsNice(nice);
        std::unique_lock lock(mutex);
        for (;;) {
            ++idle;
            wake.wait(lock, [&] { return !queued.empty(); });
            --idle;
            std::function<void()> task = std::move(queued.front());
            queued.pop_front();
            lock.unlock();
            task();
            task = nullptr;  // what it holds goes before the thread waits again
            lock.lock();
        }
    }
};

// The crews are never destroyed: their threads wait in them until the program ends.
ShareCrew& Shares() {
    static auto* crew = new ShareCrew;
    return *crew;
}

BesideCrew& BesideAt(int nice) {
    static auto* crewsMutex = new std::mutex;
    static auto* crews = new std::map<int, BesideCrew*>;
    std::lock_guard lock(*crewsMutex);
    BesideCrew*& crew = (*crews)[nice];
    if (crew == nullptr) crew = new BesideCrew(nice);
    return *crew;
}

}  // namespace

void RunShares(int count, const std::function<void(int)>& share) {
    if (count <= 1) {
        if (count == 1) share(0);
        return;
    }
    Shares().Run(count, share);
}

bool RunBeside(int nice, std::function<void()> task) {
    return BesideAt(nice).Run(std::move(task));
}
