#include <Ryvelcore/platform/DispatchQueue.h>
#include <Ryvelcore/platform/Workers.h>
#include <WebAPI/platform/Setting.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

namespace Ryvelcore {
namespace {

using namespace std::chrono_literals;
using Task = DispatchQueue::Task;

constexpr int sharedThreadCount = 4;
/// Enough for many blocked host tasks, with threads left over for the replies that they wait for.
constexpr int addedThreadsAtMost = 64;
/// Tasks that wait this long while no thread comes free wait behind blocked threads, unless the
/// threads are working.
constexpr auto patienceWithBusyThreads = 10ms;
constexpr auto idleLifeOfAddedThreads = 5s;

/// Whether the thread works, as the system tells: it runs or waits for a processor (R), however
/// busy that is, or waits in the kernel for memory or the disk (D), as in a page fault, which comes
/// without any task's help. A blocked thread sleeps (S). False wherever procfs cannot tell: a pool
/// that takes working threads for blocked ones lends threads that it does not need, but one that
/// takes blocked threads for working ones stalls for good.
bool isWorking(pid_t thread) {
    std::array<char, 64> path{};
    std::snprintf(path.data(), path.size(), "/proc/self/task/%d/stat", thread);
    const int file = ::open(path.data(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    std::array<char, 128> stat{};  // The state follows the name, of 15 bytes at most.
    const auto size = ::read(file, stat.data(), stat.size());
    ::close(file);
    const std::string_view text(stat.data(), size > 0 ? static_cast<std::size_t>(size) : 0);
    const auto nameEnd = text.rfind(')');  // The name itself may hold one.
    if (nameEnd == std::string_view::npos || nameEnd + 2 >= text.size()) return false;
    const char state = text[nameEnd + 2];
    return state == 'R' || state == 'D';
}

/// Threads that run tasks in the order in which they come. When tasks wait, no thread has come free
/// for a while and fewer of the pool's threads work than it keeps, the others are blocked, and the
/// pool adds one: blocked tasks then delay the others, but never stall them, even those that they
/// wait for. Tasks that work, such as decoding a large reply, get no more threads than the pool
/// keeps, and so take no more memory at once: a thread that waits for a busy processor still works,
/// and when more threads work than the pool keeps, those above that number end with their task. A
/// watcher, started when all threads are first busy, looks for both. It and each added thread end
/// once they have idled for a while, so that a pool that nothing blocks has only the threads that
/// it keeps. Thread-safe.
class Pool {
public:
    Pool(int keptThreads, int addedAtMost)
        : keptThreads_(keptThreads),
          threadsAtMost_(keptThreads + addedAtMost),
          threads_(keptThreads) {
        // Reserved, so that neither a thread nor the watcher ever fails to note a thread.
        threadIds_.reserve(static_cast<std::size_t>(threadsAtMost_));
        lookedAt_.reserve(threadIds_.capacity());
        for (int thread = 0; thread < keptThreads; ++thread) startThread();
    }

    void post(Task task) {
        std::unique_lock lock(mutex_);
        tasks_.push_back(std::move(task));
        if (idle_ == 0) return callWatcher(lock);
        lock.unlock();
        taskCame_.notify_one();  // Unlocked, so that the thread need not wait for the lock.
    }

private:
    void startThread() {
        startWorker([this] { work(); }, [this] { stop(); });
    }

    void stop() {
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
        taskCame_.notify_all();
        tasksWait_.notify_all();
    }

    void work() {
        std::unique_lock lock(mutex_);
        const pid_t id = gettid();
        threadIds_.push_back(id);
        while (awaitTask(lock)) {
            Task task = std::move(tasks_.front());
            tasks_.pop_front();
            if (!tasks_.empty()) callWatcher(lock);  // Those that looked idle may all be busy now.
            lock.unlock();
            runContained(task);
            task = nullptr;  // What it holds goes before the thread counts as free.
            lock.lock();
            ++tasksEnded_;
        }
        std::erase(threadIds_, id);
    }

    /// Waits for a task. False once the pool stops, and for an added thread that has idled long
    /// enough or that the watcher found in excess, which is to end.
    bool awaitTask(std::unique_lock<std::mutex>& lock) {
        const auto hasWork = [this] { return stopping_ || !tasks_.empty(); };
        bool isSpare = excess_ > 0 && threads_ > keptThreads_;
        if (isSpare) --excess_;
        ++idle_;
        while (!hasWork() && !isSpare) {
            if (threads_ <= keptThreads_) {
                taskCame_.wait(lock);
            } else {
                isSpare = !taskCame_.wait_for(lock, idleLifeOfAddedThreads, hasWork) &&
                          threads_ > keptThreads_;
            }
        }
        --idle_;
        if (isSpare) --threads_;
        return !stopping_ && !isSpare;
    }

    /// Sleeps while no task waits, and ends when that lasts. Otherwise it looks again after each
    /// spell of patience while all threads are busy: it adds a thread if none came free meanwhile
    /// and too few of them work, and has the excess end if too many do.
    void watch() {
        std::unique_lock lock(mutex_);
        const auto hasWork = [this] { return stopping_ || !tasks_.empty(); };
        while (!stopping_) {
            if (tasks_.empty()) {
                watching_ = false;
                if (!tasksWait_.wait_for(lock, idleLifeOfAddedThreads, hasWork)) break;
                continue;
            }
            const auto endedBefore = tasksEnded_;
            tasksWait_.wait_for(lock, patienceWithBusyThreads, [this] { return stopping_; });
            if (tasks_.empty() || idle_ > 0 || stopping_) continue;
            const int working = workingThreads(lock);
            excess_ = std::clamp(working - keptThreads_, 0, threads_ - keptThreads_);
            const bool isStalled = tasksEnded_ == endedBefore && working < keptThreads_;
            if (isStalled && threads_ < threadsAtMost_ && !stopping_) addThread(lock);
        }
        hasWatcher_ = false;
    }

    /// Looks with the lock released, since a thread that waits for it is not blocked, and so that
    /// nobody waits for the look. It reads procfs once for each thread, some 0.015 ms: for 68
    /// threads, under a tenth of a processor while tasks wait behind them. A thread that has
    /// started but not yet come for a task counts as working, as it will be, however long it waits
    /// for a processor first.
    int workingThreads(std::unique_lock<std::mutex>& lock) {
        const auto starting = threads_ - std::ssize(threadIds_);
        lookedAt_.assign(threadIds_.begin(), threadIds_.end());
        lock.unlock();
        const auto working = std::ranges::count_if(lookedAt_, isWorking);
        lock.lock();
        return static_cast<int>(starting + working);
    }

    /// Has the watcher look at the tasks that wait, and starts it if there is none.
    void callWatcher(std::unique_lock<std::mutex>& lock) {
        if (!std::exchange(watching_, true)) tasksWait_.notify_one();
        if (hasWatcher_ || threadsAtMost_ == keptThreads_) return;
        hasWatcher_ = true;
        if (!tryToStart([this] { watch(); }, lock)) hasWatcher_ = false;  // The next call retries.
    }

    void addThread(std::unique_lock<std::mutex>& lock) {
        ++threads_;
        if (!tryToStart([this] { work(); }, lock)) --threads_;  // The next look tries again.
    }

    /// Starts a thread with the lock released, and yields with it held whether that worked.
    bool tryToStart(std::function<void()> work, std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        bool started = true;
        try {
            startWorker(std::move(work), [this] { stop(); });
        } catch (const std::exception&) {
            started = false;
        }
        lock.lock();
        return started;
    }

    const int keptThreads_;
    const int threadsAtMost_;
    std::vector<pid_t> lookedAt_;  ///< The watcher's own.

    std::mutex mutex_;
    std::condition_variable taskCame_;
    std::condition_variable tasksWait_;
    std::deque<Task> tasks_;
    int threads_;
    std::vector<pid_t> threadIds_;  ///< Of the threads that have started and not yet ended.
    int idle_ = 0;
    int excess_ = 0;
    unsigned long long tasksEnded_ = 0;
    bool hasWatcher_ = false;
    bool watching_ = false;
    bool stopping_ = false;
};

Pool& sharedPool() {
    static auto& pool = *new Pool(sharedThreadCount, addedThreadsAtMost);
    return pool;
}

/// Runs each task on one of the pool's threads.
class PoolQueue final : public DispatchQueue {
public:
    PoolQueue(std::string_view label, Pool& pool) : DispatchQueue(label), pool_(pool) {}

    void async(Task task) override { pool_.post(std::move(task)); }

private:
    Pool& pool_;
};

/// Runs one task at a time, in order, on the pool's threads. Each task goes to the pool in its
/// turn, so a long line takes no thread from the others.
class SerialQueue final : public DispatchQueue, public std::enable_shared_from_this<SerialQueue> {
public:
    SerialQueue(std::string_view label, Pool& pool) : DispatchQueue(label), pool_(pool) {}

    /// A task that the pool cannot take leaves the line as it was, and throws.
    void async(Task task) override {
        const std::scoped_lock lock(mutex_);
        tasks_.push_back(std::move(task));
        if (tasks_.size() > 1) return;  // The one before it posts it.
        try {
            postFirst();
        } catch (...) {
            tasks_.pop_back();
            throw;
        }
    }

private:
    /// Under the lock, which the pool never takes the other way round.
    void postFirst() {
        pool_.post([self = shared_from_this()] { self->runFirst(); });
    }

    /// The first of the line is the task that runs, or is posted to run. When the pool cannot take
    /// the next, it runs here in its turn, so that the line never stops.
    void runFirst() {
        for (;;) {
            Task task;
            {
                const std::scoped_lock lock(mutex_);
                task = std::move(tasks_.front());
            }
            runContained(task);
            task = nullptr;
            const std::scoped_lock lock(mutex_);
            tasks_.pop_front();
            if (tasks_.empty()) return;
            try {
                return postFirst();
            } catch (...) {  // NOLINT(bugprone-empty-catch): the next runs here instead.
            }
        }
    }

    Pool& pool_;

    std::mutex mutex_;
    std::deque<Task> tasks_;
};

QueuePtr defaultMainQueue() {
    static auto& pool = *new Pool(1, 0);
    return std::make_shared<PoolQueue>("main", pool);
}

Corvane::Setting<QueuePtr>& mainQueue() {
    static auto& setting = *new Corvane::Setting<QueuePtr>("The main queue", defaultMainQueue);
    return setting;
}

}  // namespace

QueuePtr DispatchQueue::concurrent(std::string_view label) {
    return std::make_shared<PoolQueue>(label, sharedPool());
}

QueuePtr DispatchQueue::serial(std::string_view label) {
    return std::make_shared<SerialQueue>(label, sharedPool());
}

QueuePtr DispatchQueue::main() {
    return mainQueue().get();
}

void DispatchQueue::setMain(QueuePtr queue) {
    if (!queue) throw std::invalid_argument("The main queue cannot be null");
    mainQueue().set(std::move(queue));
}

}  // namespace Ryvelcore
