#include <tests/host/Host.h>
#include <tests/support/Child.h>

#include <openssl/rand.h>

#include <atomic>
#include <future>

namespace {

using namespace Host;
using namespace Ryvelcore;
using namespace std::chrono_literals;

// Each way of leaving is tried 200 times, in batches that can run side by side.
constexpr int batches = 4;
constexpr int runsPerBatch = 50;

/// Makes the call again whenever it has ended, for as long as the process lives.
template <class Call>
void keepCalling(const QueuePtr& queue, Call call) {
    call().catchError(queue, [](const KxReturnInfo&) {}).then(queue, [=] {
        keepCalling(queue, call);
    });
}

/// Keeps the network, the ciphers, the key store and the database busy. One request, the city's
/// terms, is never answered. `onBusy` is called on the queue once replies are streaming in.
void startTraffic(const QueuePtr& queue, const std::function<void()>& onBusy) {
    constexpr int streams = 4;
    constexpr int repliesUntilBusy = 8;
    const Bikes bikes = bikesOf(World::lakeside);
    bikes->getBikeBusinessStatus();

    keepCalling(queue, [=] {
        user().logout();
        return user().login(World::alice.phone, World::alice.password).then(queue, [=](auto) {
            return bikes->getUserRentalStatus();
        });
    });
    const auto replies = std::make_shared<std::atomic<int>>();
    for (int stream = 0; stream < streams; ++stream) {
        keepCalling(queue, [=] {
            return bikes->queryNearStations("30", "120", "500").then(queue, [=](const auto&) {
                if (++*replies == repliesUntilBusy) onBusy();
            });
        });
    }
}

/// OpenSSL then registers its clean-up at exit before the libraries can ask it not to.
void useOpenSslIfAsked(const std::string& argument) {
    unsigned char byte = 0;
    if (argument == "OpenSslFirst") RAND_bytes(&byte, 1);
}

void exitFromCallbackOn(const QueuePtr& queue) {
    startTraffic(queue, [] {
        std::puts("leaving");
        std::exit(EXIT_SUCCESS);
    });
    std::promise<void> never;
    never.get_future().wait();
}

CHILD_PROCESS(returnsWhenBusy) {
    useOpenSslIfAsked(argument);
    const Resolver<void> busy;
    startTraffic(DispatchQueue::concurrent("host"), [busy] { busy.fulfill(); });
    busy.promise().get();
    std::puts("leaving");
}

CHILD_PROCESS(returnsDuringFirstRequests) {
    useOpenSslIfAsked(argument);
    AppInfo::getAppInfo(World::appId);
    user().login(World::alice.phone, World::alice.password);
    std::puts("leaving");
}

CHILD_PROCESS(exitsOnMainQueue) {
    useOpenSslIfAsked(argument);
    exitFromCallbackOn(DispatchQueue::main());
}

CHILD_PROCESS(exitsOnConcurrentQueue) {
    useOpenSslIfAsked(argument);
    exitFromCallbackOn(DispatchQueue::concurrent("host"));
}

using FirstUserAndBatch = std::tuple<std::string, int>;

class Exit : public ServerTest, public testing::WithParamInterface<FirstUserAndBatch> {
protected:
    /// The children take turns.
    void expectCleanAndPromptEnds(const std::vector<std::string>& children) {
        constexpr auto wellBeforeTheTimeOut = 7s;
        server.stopRecording();
        for (std::size_t run = 0; run < runsPerBatch; ++run) {
            const std::string& child = children[run % children.size()];
            SCOPED_TRACE(child);
            server.hold("cityinfo");
            Support::Child host(child, std::get<std::string>(GetParam()));
            ASSERT_TRUE(host.waitForLine("leaving")) << host.wait().output;
            const auto start = std::chrono::steady_clock::now();
            const Support::Outcome outcome = host.wait();

            ASSERT_EQ(outcome.status, 0) << outcome.output;
            ASSERT_LT(std::chrono::steady_clock::now() - start, wellBeforeTheTimeOut);
        }
    }
};

TEST_P(Exit, ByReturningFromMainIsCleanAndPrompt) {
    expectCleanAndPromptEnds({"returnsWhenBusy", "returnsDuringFirstRequests"});
}

TEST_P(Exit, FromACallbackIsCleanAndPrompt) {
    expectCleanAndPromptEnds({"exitsOnMainQueue", "exitsOnConcurrentQueue"});
}

INSTANTIATE_TEST_SUITE_P(WithRequestsInFlight, Exit,
                         testing::Combine(testing::Values("LibrariesFirst", "OpenSslFirst"),
                                          testing::Range(0, batches)),
                         [](const auto& test) {
                             return std::get<0>(test.param) +
                                    std::to_string(std::get<1>(test.param));
                         });

}  // namespace
