#include <tests/host/Host.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>

#include <thread>

namespace {

using namespace Host;
using namespace std::chrono_literals;

/// For each thread, the kernel's account of how long and how often it has run.
using Activity = std::map<std::filesystem::path, std::string>;

Activity activityOfThreads(const Activity& except = {}) {
    Activity activity;
    for (const std::filesystem::path& thread :
         std::filesystem::directory_iterator("/proc/self/task")) {
        if (!except.contains(thread)) activity[thread] = Support::contentOf(thread / "schedstat");
    }
    return activity;
}

/// Several tries, since the threads may still be finishing their last task.
bool fallSilent(const Activity& except) {
    constexpr auto measuredSpan = 2s;
    for (int tries = 0; tries < 5; ++tries) {
        const Activity before = activityOfThreads(except);
        std::this_thread::sleep_for(measuredSpan);
        if (activityOfThreads(except) == before) return true;
    }
    return false;
}

CHILD_PROCESS(worksThenIdles) {
    std::thread([] {}).join();  // Has the thread sanitizer start its own thread, which does poll.
    const Activity hostThreads = activityOfThreads();

    const Bikes bikes = bikesOf(World::lakeside);
    logIn(World::alice);
    bikes->getUserRentalStatus().then(Ryvelcore::DispatchQueue::main(), [](auto) {}).get();

    ASSERT_THAT(activityOfThreads(hostThreads),
                testing::Contains(testing::Pair(testing::_, testing::ContainsRegex("[1-9]"))));
    EXPECT_TRUE(fallSilent(hostThreads));
}

using Idle = ServerTest;

TEST_F(Idle, NoThreadOfTheLibrariesRunsAtAll) {
    EXPECT_TRUE(Support::runInChild("worksThenIdles"));
}

}  // namespace
