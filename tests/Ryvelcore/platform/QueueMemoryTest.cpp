#include <Ryvelcore/platform/DispatchQueue.h>
#include <tests/Ryvelcore/platform/FailingAllocation.h>

#include <gtest/gtest.h>

#include <future>

namespace {

using namespace std::chrono_literals;

TEST(QueueMemoryTest, ASerialQueueGoesOnAfterATaskThatItCouldNotTake) {
    const Ryvelcore::QueuePtr serial = Ryvelcore::DispatchQueue::serial("line");
    for (long n = 1; n <= 8; ++n) {
        FailingAllocation::failNthHere(n);
        try {
            serial->async([] {});
        } catch (const std::bad_alloc&) {  // NOLINT(bugprone-empty-catch): whichever it was.
        }
        FailingAllocation::failNthHere(0);

        const auto reached = std::make_shared<std::promise<void>>();
        serial->async([reached] { reached->set_value(); });
        ASSERT_EQ(reached->get_future().wait_for(10s), std::future_status::ready)
            << "after allocation " << n;
    }
}

}  // namespace
