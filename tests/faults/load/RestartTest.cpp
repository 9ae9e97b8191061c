// Logins that succeed, fail or lose their reply race with requests, over several runs of a host.

#include <tests/host/Host.h>
#include <tests/support/Child.h>

#include <random>

namespace Load {
namespace {

using namespace Host;
using namespace Ryvelcore;
using World::alice;
using World::bob;
using World::lakeside;

constexpr int runCount = 10;
constexpr int roundsPerRun = 60;

/// Loses a reply now and then, and answers a rental or a mail with the id of whom it served.
StandIn::Action answer(const StandIn::Request& request) {
    thread_local std::mt19937 random(std::random_device{}());
    if (request.message != "sysinfo" && request.message != "citylistinfo" && random() % 20 == 0)
        return StandIn::Drop{};
    const bool isAction = request.message == "request" || request.message == "submitMail";
    if (!isAction || request.member.empty()) return StandIn::Normal{};
    return StandIn::Reply{.fields = {{"orderid", request.member}, {"mailid", request.member}}};
}

// Each of these three yields the id of the member that it was served as.

Promise<std::string> rent() {
    const auto orderId = [](const UserRentalStatusPtr& status) {
        return status->payOrder->orderId;
    };
    return bikesOf(lakeside)->rentalBike("1001", "001").then(DispatchQueue::main(), orderId);
}

Promise<std::string> sendMail() {
    return UserMail("Title", "Hello").submit(World::appId, lakeside.id);
}

Promise<std::string> askWho() {
    const auto userId = [](const UserInfoPtr& member) { return member->userId().value_or(""); };
    return user().getMemberInfo().then(DispatchQueue::main(), userId);
}

Promise<std::string> rentOnANewToken() {
    cityOf(lakeside)->setAccessToken(std::nullopt);
    return rent();
}

Promise<bool> logOut() {
    user().logout();
    return Promise<bool>::fulfilled();
}

const Operation steps[] = {
    [] { return user().login(alice.phone, alice.password); },
    [] { return user().login(alice.userId, alice.password); },
    [] { return user().login(bob.phone, bob.password); },
    [] { return user().login(alice.phone, "wrong"); },
    [] { return user().login(bob.phone, "wrong"); },
    [] { return user().login("mistyped", bob.password); },
    [] { return user().autoLogin(); },
    logOut,
    rentOnANewToken,
    sendMail,
    askWho,
};

void expectOnlyTheSavedMemberIsServed() {
    for (const auto request : {rent, sendMail, askWho}) {
        const OptionalText saved = user().localUserId();
        const Promise<std::string> served = request();
        if (rejectionOf(served).code != "fulfilled") continue;
        EXPECT_EQ(served.get(), saved);
    }
}

CHILD_PROCESS(changesMembers) {
    Corvane::Console::setConsoleSink({});
    Corvane::Console::setLogSink({});
    std::mt19937 random(std::random_device{}());
    bikesOf(lakeside);
    expectOnlyTheSavedMemberIsServed();

    for (int round = 0; round < roundsPerRun && !testing::Test::HasFailure(); ++round) {
        std::vector<Promise<void>> underWay;
        for (auto count = 1 + random() % 4; count > 0; --count)
            underWay.push_back(steps[random() % std::size(steps)]());
        for (const Promise<void>& step : underWay) rejectionOf(step);
        expectOnlyTheSavedMemberIsServed();
    }
}

using Restarts = ServerTest;

TEST_F(Restarts, WheneverAllIsQuietOnlyTheSavedMemberIsServed) {
    server.setHook(answer);

    for (int run = 0; run < runCount; ++run) ASSERT_TRUE(Support::runInChild("changesMembers"));

    for (const World::Member& member : {alice, bob}) {
        EXPECT_THAT(server.requests("request"),
                    testing::Contains(testing::Field(&StandIn::Request::member, member.userId)));
    }
}

}  // namespace
}  // namespace Load
