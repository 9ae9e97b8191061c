/*
 * Fails the allocations that the HTTP thread makes during a request, one in each run, and checks
 * that this costs at most that request. It counts the allocations of an undisturbed run first,
 * then repeats the request for each of them. A different request has to succeed after each
 * failure, which shows that the thread still works.
 */
#include <tests/Ryvelcore/platform/FailingAllocation.h>
#include <tests/host/Host.h>

#include <future>

namespace {

using namespace Host;
using namespace std::chrono_literals;
using testing::AnyOf;

using HttpMemoryTest = ServerTest;

/// One "citylistinfo" request, with nothing before it.
Ryvelcore::Promise<Ryvelcore::AppBusiness::Services> post() {
    return std::make_shared<Ryvelcore::AppBusiness>(World::appId, World::otherBusiness, "1")
        ->loadServices();
}

/// The outcome of the request, or "pending" if it takes longer than its ten seconds allow.
template <class T>
Rejection outcomeOf(const Ryvelcore::Promise<T>& reply) {
    // Shared with the callbacks, which may still run after the wait below has given up.
    auto settled = std::make_shared<std::promise<void>>();
    reply.then(Ryvelcore::DispatchQueue::main(), [settled](const auto&) { settled->set_value(); })
        .catchError(Ryvelcore::DispatchQueue::main(),
                    [settled](const Ryvelcore::KxReturnInfo&) { settled->set_value(); });
    if (settled->get_future().wait_for(15s) != std::future_status::ready) return {"pending"};
    return rejectionOf(reply);
}

TEST_F(HttpMemoryTest, AFailedAllocationFailsAtMostItsOwnRequest) {
    // Opens the connection beforehand, so that what only a first request needs is not counted.
    ASSERT_EQ(outcomeOf(post()).code, "fulfilled");
    const std::pair<StandIn::Action, const char*> requests[] = {
        {StandIn::Normal{}, "fulfilled"},
        {StandIn::Drop{}, "100"},  // Its failure is told on the thread too.
    };
    for (const auto& [action, code] : requests) {
        server.setHook([action = action](const StandIn::Request& request) {
            // Other messages get a normal reply, so the request that follows a failure can succeed
            // in the round of drops too.
            return request.message == "citylistinfo" ? action : StandIn::Normal{};
        });
        FailingAllocation::startCounting();
        ASSERT_EQ(outcomeOf(post()).code, code);
        const long allocations = FailingAllocation::stopCounting();
        ASSERT_GT(allocations, 0);

        for (long n = 1; n <= allocations; ++n) {
            FailingAllocation::failNth(n);
            const Rejection failed = outcomeOf(post());
            // A run may allocate less than the counted one; a countdown left over would then hit
            // the next request.
            FailingAllocation::failNth(0);

            EXPECT_THAT(failed.code, AnyOf(code, "100", "109")) << code << ", allocation " << n;
            ASSERT_EQ(outcomeOf(askForResetCode()).code, "fulfilled")
                << code << ", after allocation " << n;
        }
    }
}

}  // namespace
