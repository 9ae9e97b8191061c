#include <Ryvelcore/platform/Promise.h>
#include <tests/Ryvelcore/platform/ManualQueue.h>
#include <tests/support/Threads.h>

#include <gmock/gmock.h>

namespace Ryvelcore {
namespace {

using testing::MatchesRegex;

/// "pending", the value, or the code and the detail of the rejection.
std::string stateOf(const Promise<int>& promise) {
    if (!promise.isSettled()) return "pending";
    try {
        return std::to_string(promise.get());
    } catch (const KxReturnInfo& error) {
        return error.retCode + ": " + error.detail().value_or("");
    }
}

int addOne(int value) {
    return value + 1;
}

class Promises : public testing::Test {
protected:
    const KxReturnInfo timeout{"100", "Failed", "timed out"};
    const std::shared_ptr<ManualQueue> queue = std::make_shared<ManualQueue>();
    const Resolver<int> resolver{};
    const Promise<int> promise = resolver.promise();
};

TEST_F(Promises, OnlyTheFirstSettlementCounts) {
    EXPECT_EQ(stateOf(promise), "pending");

    resolver.fulfill(1);
    resolver.fulfill(2);
    resolver.reject(timeout);

    EXPECT_EQ(stateOf(promise), "1");
}

TEST_F(Promises, EveryContinuationRunsOnItsQueueAndNeverInPlace) {
    std::string calls;
    promise.then(queue, [&](int) { calls += "first, "; });
    promise.then(queue, [&](int) { calls += "second, "; });
    resolver.fulfill(1);
    promise.then(queue, [&](int) { calls += "late, "; });
    Promise<int>::rejected(timeout).catchError(queue, [&](const auto&) { calls += "handler"; });
    EXPECT_EQ(calls, "");

    queue->runAll();

    EXPECT_EQ(calls, "first, second, late, handler");
}

TEST_F(Promises, AValuePassesThroughStepsOfEveryKindAndSkipsAHandler) {
    const auto result = promise.then(queue, addOne)
                            .catchError(queue, [](const KxReturnInfo&) { return -1; })
                            .then(queue, [](int value) { EXPECT_EQ(value, 2); })
                            .then(queue, [] { return std::string("text"); });

    resolver.fulfill(1);
    queue->runAll();

    EXPECT_EQ(result.get(), "text");
}

TEST_F(Promises, ARejectionSkipsToTheHandlerWhichMayRecover) {
    const auto skipped = promise.then(queue, addOne);
    const auto recovered = skipped.catchError(
        queue, [](const KxReturnInfo& error) { return std::stoi(error.retCode); });

    resolver.reject(timeout);
    queue->runAll();

    EXPECT_EQ(stateOf(skipped), "100: timed out");
    EXPECT_EQ(stateOf(recovered), "100");
}

TEST_F(Promises, AReturnedPromiseIsWaitedFor) {
    const Resolver<int> failing;
    const auto start = Promise<void>::fulfilled();
    const Promise<int> fulfilled = start.then(queue, [&] { return promise; });
    const Promise<int> rejected = start.then(queue, [&] { return failing.promise(); });
    const Promise<int> retried = rejected.catchError(queue, [&](const auto&) { return promise; });
    queue->runAll();
    EXPECT_EQ(stateOf(fulfilled), "pending");

    resolver.fulfill(7);
    failing.reject(timeout);
    queue->runAll();

    EXPECT_EQ(stateOf(fulfilled), "7");
    EXPECT_EQ(stateOf(rejected), "100: timed out");
    EXPECT_EQ(stateOf(retried), "7");
}

TEST_F(Promises, AThrownRecordRejectsWithItselfAndAnythingElseWith109) {
    const auto stateAfterThrowing = [&](auto thrown) {
        const auto result = Promise<void>::fulfilled().then(queue, [&]() -> int { throw thrown; });
        queue->runAll();
        return stateOf(result);
    };

    EXPECT_EQ(stateAfterThrowing(timeout), "100: timed out");
    EXPECT_THAT(stateAfterThrowing(std::runtime_error("flat tyre")),
                MatchesRegex("109: .*flat tyre"));
    EXPECT_THAT(stateAfterThrowing(42), MatchesRegex("109: .*unknown type"));
}

TEST_F(Promises, LosingTheLastResolverRejectsWith109) {
    std::vector<Resolver<int>> copies(2, Resolver<int>());
    const Promise<int> abandoned = copies.front().promise();

    copies.pop_back();
    EXPECT_EQ(stateOf(abandoned), "pending");
    copies.pop_back();
    EXPECT_THAT(stateOf(abandoned), MatchesRegex("109: .*abandoned.*"));
}

TEST_F(Promises, AContinuationThatItsQueueDropsRejectsWith109) {
    const auto result = Promise<int>::fulfilled(1).then(queue, addOne);
    queue->dropAll();
    EXPECT_THAT(stateOf(result), MatchesRegex("109: .*abandoned.*"));
}

/// A queue with no memory left for its tasks.
class FullQueue final : public DispatchQueue {
public:
    FullQueue() : DispatchQueue("full") {}

    void async(Task /*task*/) override { throw std::bad_alloc(); }
};

TEST_F(Promises, AContinuationThatItsQueueCannotTakeRejectsWith109AtOnce) {
    const auto full = std::make_shared<FullQueue>();
    const auto next = Promise<int>::fulfilled(1).then(full, addOne);
    const auto recovered =
        Promise<int>::rejected(timeout).catchError(full, [](const KxReturnInfo&) { return 1; });

    EXPECT_THAT(stateOf(next), MatchesRegex("109: .*could not be posted.*bad_alloc"));
    EXPECT_THAT(stateOf(recovered), MatchesRegex("109: .*could not be posted.*bad_alloc"));
}

TEST_F(Promises, AContinuationIsReleasedOnceItHasRunOrBeenSkipped) {
    const auto captured = std::make_shared<int>();
    promise.then(queue, [captured](int) {});
    promise.catchError(queue, [captured](const KxReturnInfo&) {});

    resolver.fulfill(1);
    queue->runAll();

    EXPECT_EQ(captured.use_count(), 1);
}

constexpr int longChain = 50'000;

TEST_F(Promises, ARejectionRunsDownAVeryLongChain) {
    Promise<int> end = promise;
    for (int link = 0; link < longChain; ++link) end = end.then(queue, addOne);

    resolver.reject(timeout);

    EXPECT_EQ(stateOf(end), "100: timed out");
}

Promise<int> nested(const QueuePtr& queue, int depth) {
    if (depth == 0) return Promise<int>::fulfilled(7);
    return Promise<void>::fulfilled().then(queue, [=] { return nested(queue, depth - 1); });
}

TEST_F(Promises, AValueRisesThroughVeryDeepNesting) {
    EXPECT_EQ(nested(DispatchQueue::serial("serial"), longChain).get(), 7);
}

TEST_F(Promises, ThreadsThatRaceToSettleAndAttachAllSeeOneOutcome) {
    const QueuePtr workers = DispatchQueue::concurrent("workers");
    for (int round = 0; round < 50; ++round) {
        const Resolver<int> contested;
        Support::onThreads(4, [&](int thread) {
            const auto next = contested.promise().then(workers, addOne);
            contested.fulfill(thread);
            EXPECT_EQ(next.get(), contested.promise().get() + 1);
        });
    }
}

TEST_F(Promises, ANullQueueIsRefusedAtOnce) {
    EXPECT_THROW(resolver.promise().then(nullptr, addOne), std::invalid_argument);
    EXPECT_THROW(resolver.promise().catchError(nullptr, [](const KxReturnInfo&) {}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace Ryvelcore
