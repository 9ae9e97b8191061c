#include <tests/host/Host.h>
#include <tests/support/Threads.h>

#include <future>

namespace {

using namespace Host;
using namespace Ryvelcore;
using namespace std::chrono_literals;

using OnEnd = std::function<void()>;

/// Starts that many waits and yields how many end in time. Each is given what it calls at its end.
/// The time is far more than they need, though blocked threads would keep them waiting for ever.
std::ptrdiff_t endedInTime(int count, const std::function<void(OnEnd)>& startWait) {
    std::vector<std::future<void>> ends;
    for (int wait = 0; wait < count; ++wait) {
        const auto end = std::make_shared<std::promise<void>>();
        ends.push_back(end->get_future());
        startWait([end] { end->set_value(); });
    }
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    return std::count_if(ends.begin(), ends.end(), [&](const std::future<void>& end) {
        return end.wait_until(deadline) == std::future_status::ready;
    });
}

using BlockingHost = ServerTest;

std::ptrdiff_t hostTasksThatEachWaitForAQueryAndEndInTime(int count) {
    const QueuePtr host = DispatchQueue::concurrent("host");
    return endedInTime(count, [&](const OnEnd& onEnd) {
        host->async([onEnd] {
            EXPECT_NO_THROW(askForResetCode().get());
            onEnd();
        });
    });
}

TEST_F(BlockingHost, SixtyFourTasksThatEachWaitForAQueryAllEnd) {
    EXPECT_EQ(hostTasksThatEachWaitForAQueryAndEndInTime(64), 64);
}

TEST_F(BlockingHost, SixtyFourTasksThatEachWaitForAQueryAllEndOnOneProcessor) {
    // Where a working thread waits for the processor most of the time, as a blocked one does.
    Support::holdToOneProcessor();
    EXPECT_EQ(hostTasksThatEachWaitForAQueryAndEndInTime(64), 64);
}

TEST_F(BlockingHost, SixteenContinuationsOnTheMemberQueueThatEachWaitForAQueryAllEnd) {
    const Promise<std::string> first = askForResetCode();
    const auto waitInAContinuation = [&](const OnEnd& onEnd) {
        first.then(QJManager::getInstance().queue, [onEnd](const std::string& /*code*/) {
            EXPECT_NO_THROW(askForResetCode().get());
            onEnd();
        });
    };

    EXPECT_EQ(endedInTime(16, waitInAContinuation), 16);
}

}  // namespace
