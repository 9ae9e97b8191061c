#include <Ryvelcore/platform/DispatchQueue.h>
#include <WebAPI/platform/Console.h>
#include <tests/Ryvelcore/platform/ManualQueue.h>
#include <tests/support/Child.h>
#include <tests/support/Threads.h>

#include <gmock/gmock.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <future>
#include <latch>
#include <numeric>
#include <thread>

namespace Ryvelcore {
namespace {

using namespace std::chrono_literals;

/// Waits until a serial queue has run all that it was given.
void drain(DispatchQueue& queue) {
    const auto reached = std::make_shared<std::promise<void>>();
    queue.async([reached] { reached->set_value(); });
    reached->get_future().wait();
}

TEST(DispatchQueue, SerialAndMainQueuesRunOneTaskAtATimeInOrder) {
    std::vector<int> numbers(1000);
    std::iota(numbers.begin(), numbers.end(), 0);

    for (const QueuePtr& queue : {DispatchQueue::serial("serial"), DispatchQueue::main()}) {
        std::vector<int> seen;
        for (const int number : numbers) queue->async([&, number] { seen.push_back(number); });
        drain(*queue);
        EXPECT_EQ(seen, numbers) << queue->label;
    }
}

TEST(DispatchQueue, AConcurrentQueueRunsTasksSideBySide) {
    const QueuePtr queue = DispatchQueue::concurrent("concurrent");
    const auto meeting = std::make_shared<std::latch>(3);

    queue->async([meeting] { meeting->arrive_and_wait(); });
    queue->async([meeting] { meeting->arrive_and_wait(); });

    meeting->arrive_and_wait();
}

std::ptrdiff_t threadCount() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
}

/// Far more than the waits below need, though a pool of a fixed size would stall them for ever.
constexpr auto ample = 30s;

TEST(DispatchQueue, BlockedTasksDelayTheOthersButNeverStallThem) {
    constexpr int blockedCount = 64;
    const QueuePtr concurrent = DispatchQueue::concurrent("blocked");
    const QueuePtr serial = DispatchQueue::serial("behind them");
    drain(*serial);
    const auto threadsBefore = threadCount();

    const auto release = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = release->get_future().share();
    std::vector<std::future<void>> ends;
    for (int task = 0; task < blockedCount; ++task) {
        const auto end = std::make_shared<std::promise<void>>();
        ends.push_back(end->get_future());
        concurrent->async([released, end] {
            if (released.wait_for(ample) == std::future_status::ready) end->set_value();
        });
    }
    std::vector<int> numbers(100);
    std::iota(numbers.begin(), numbers.end(), 0);
    std::vector<int> seen;
    for (const int number : numbers) serial->async([&, number] { seen.push_back(number); });
    serial->async([release] { release->set_value(); });

    const auto deadline = std::chrono::steady_clock::now() + ample;
    for (const std::future<void>& end : ends) {
        ASSERT_EQ(end.wait_until(deadline), std::future_status::ready);
    }
    EXPECT_EQ(seen, numbers);

    // The threads that were added end once idle, and so does the watcher that added them.
    while (threadCount() > threadsBefore && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_LE(threadCount(), threadsBefore);
}

/// Uses up that much of its thread's own time.
void work(std::chrono::nanoseconds span) {
    const auto threadTime = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    };
    const auto end = threadTime() + span;
    while (threadTime() < end) {
    }
}

constexpr int keptThreads = 4;

/// Tasks that work, counted as they run.
struct WorkingTasks {
    std::atomic<int> running = 0;
    std::atomic<int> mostAtOnce = 0;
    /// Those that started while as many ran as the pool keeps threads.
    std::atomic<int> startedBeyondTheKept = 0;

    /// Yields the end of a task that works that long.
    std::future<void> post(DispatchQueue& queue, std::chrono::nanoseconds span) {
        const auto end = std::make_shared<std::promise<void>>();
        queue.async([this, end, span] {
            const int atOnce = ++running;
            if (atOnce > keptThreads) ++startedBeyondTheKept;
            for (int most = mostAtOnce.load(); atOnce > most;) {
                mostAtOnce.compare_exchange_weak(most, atOnce);
            }
            work(span);
            --running;
            end->set_value();
        });
        return end->get_future();
    }
};

TEST(DispatchQueue, TasksThatWorkGetNoMoreThreadsThanThoseThatThePoolKeeps) {
    // Where working threads wait for the processor most of the time, and lending one at each of
    // the watcher's looks would be most tempting.
    Support::holdToOneProcessor();
    const QueuePtr concurrent = DispatchQueue::concurrent("working");

    // Long enough that no task ends in many of the watcher's looks.
    WorkingTasks tasks;
    std::vector<std::future<void>> ends;
    for (int task = 0; task < 32; ++task) ends.push_back(tasks.post(*concurrent, 100ms));
    // On one processor that others share too, the work takes far longer than it does alone.
    const auto deadline = std::chrono::steady_clock::now() + 4 * ample;
    for (const std::future<void>& end : ends) {
        ASSERT_EQ(end.wait_until(deadline), std::future_status::ready);
    }

    // A thread lent in error, while a working one briefly waited for a lock, would be found in
    // excess and run a single task. Taken for blocked, working threads would have had one more
    // thread at each look.
    EXPECT_LE(tasks.mostAtOnce, keptThreads + 1);
    EXPECT_LE(tasks.startedBeyondTheKept, 1);
}

/// Blocks as many threads as the pool keeps, until the promise is kept.
std::shared_ptr<std::promise<void>> blockTheKeptThreads(DispatchQueue& queue) {
    const auto release = std::make_shared<std::promise<void>>();
    const std::shared_future<void> released = release->get_future().share();
    for (int task = 0; task < keptThreads; ++task) {
        queue.async([released] { released.wait_for(ample); });
    }
    return release;
}

TEST(DispatchQueue, ThreadsLentBesideBlockedTasksEndOnceTheyAreNoLongerNeeded) {
    const QueuePtr concurrent = DispatchQueue::concurrent("blocked, then working");
    const auto release = blockTheKeptThreads(*concurrent);
    WorkingTasks tasks;
    std::vector<std::future<void>> ends;
    for (int task = 0; task < 32; ++task) ends.push_back(tasks.post(*concurrent, 50ms));

    // The lent threads have worked beside the blocked ones, no more of them than the pool keeps.
    ASSERT_EQ(ends[2 * keptThreads].wait_for(ample), std::future_status::ready);
    EXPECT_EQ(tasks.startedBeyondTheKept, 0);
    release->set_value();
    for (const std::future<void>& end : ends) {
        ASSERT_EQ(end.wait_for(ample), std::future_status::ready);
    }

    // Each thread that the blocked tasks give back starts a task beyond the kept, as may a few more
    // before the watcher's next look, and then the excess ends. Kept on, they would all have
    // worked until the tasks ran out.
    EXPECT_LE(tasks.startedBeyondTheKept, 2 * keptThreads);
}

/// Where a thread that the pool lends waits long for the processor before it takes a task.
TEST(DispatchQueue, ThreadsLentBesideBlockedTasksOnABusyProcessorWorkNoMoreThanThoseKept) {
    Support::holdToOneProcessor();
    std::vector<std::jthread> load;
    for (int loop = 0; loop < 16; ++loop) {
        load.emplace_back([](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
            }
        });
    }
    const QueuePtr concurrent = DispatchQueue::concurrent("blocked on a busy processor");
    const auto release = blockTheKeptThreads(*concurrent);
    WorkingTasks tasks;
    std::vector<std::future<void>> ends;
    for (int task = 0; task < 3 * keptThreads; ++task)
        ends.push_back(tasks.post(*concurrent, 50ms));

    for (const std::future<void>& end : ends) {
        ASSERT_EQ(end.wait_for(4 * ample), std::future_status::ready);
    }
    EXPECT_EQ(tasks.startedBeyondTheKept, 0);
    release->set_value();
}

TEST(DispatchQueue, ATaskNeverRunsInPlaceEvenFromItsOwnQueue) {
    const QueuePtr queue = DispatchQueue::serial("serial");
    std::string order;

    queue->async([&] {
        queue->async([&] { order += "inner"; });
        order += "outer, ";
    });
    drain(*queue);
    drain(*queue);

    EXPECT_EQ(order, "outer, inner");
}

TEST(DispatchQueue, ATaskOutlivesItsQueue) {
    const auto ran = std::make_shared<std::promise<void>>();
    DispatchQueue::serial("short-lived")->async([ran] { ran->set_value(); });
    ran->get_future().wait();
}

TEST(DispatchQueue, WhatATaskThrowsIsLoggedAndTheQueueGoesOn) {
    std::string log;
    Corvane::Console::setLogSink([&](std::string_view entry) { log += entry; });

    DispatchQueue::main()->async([] { throw std::runtime_error("flat tyre"); });
    drain(*DispatchQueue::main());

    EXPECT_THAT(log, testing::HasSubstr("flat tyre"));
}

TEST(DispatchQueue, TheHostMaySetTheMainQueueOnce) {
    const auto eventLoop = std::make_shared<ManualQueue>();
    EXPECT_THROW(DispatchQueue::setMain(nullptr), std::invalid_argument);
    DispatchQueue::setMain(eventLoop);

    EXPECT_THROW(DispatchQueue::setMain(std::make_shared<ManualQueue>()), std::logic_error);
    EXPECT_EQ(DispatchQueue::main(), eventLoop);
}

void digestForEver(const QueuePtr& queue) {
    String::md5("work for OpenSSL");
    queue->async([queue] { digestForEver(queue); });
}

CHILD_PROCESS(exitsWithBusyWorkers) {
    if (argument == "host first") String::md5("OpenSSL registers its clean-up");
    for (int worker = 0; worker < 4; ++worker) {
        const QueuePtr queue = DispatchQueue::serial("busy");
        queue->async([queue] { digestForEver(queue); });
        drain(*queue);
    }
}

TEST(DispatchQueue, TheProcessExitsCleanlyWhileWorkersUseOpenSsl) {
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(Support::runInChild("exitsWithBusyWorkers", "host first"));
        ASSERT_TRUE(Support::runInChild("exitsWithBusyWorkers", "workers first"));
    }
}

}  // namespace
}  // namespace Ryvelcore
