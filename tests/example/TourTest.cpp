// Runs the real program.

#include <tests/host/Host.h>
#include <tests/support/Process.h>

#include <set>

namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using Tour = Host::ServerTest;

// Blocks until the program has ended, so its status and whole output are known.
Support::Outcome runTour() {
    return Support::Process({}, TOUR_PROGRAM).wait();
}

TEST_F(Tour, SendsEachOfTheMessagesAndShowsTheNotifications) {
    const auto [status, output] = runTour();

    ASSERT_EQ(status, 0) << output;
    // The list is read only after the logout has reached the server, or the last message could be
    // missing from it.
    ASSERT_TRUE(server.waitFor("clientlogout"));
    const std::vector<std::string> messages = server.messages();
    // The set counts distinct messages, so one that is sent repeatedly counts once.
    EXPECT_EQ(std::set(messages.begin(), messages.end()).size(), 29)
        << testing::PrintToString(messages);

    for (const char* notification : {"user.login", "user.logout", "favorite.changed (added)",
                                     "user.statusChanged", "payorder.finished"}) {
        EXPECT_THAT(output, HasSubstr(notification));
    }
    EXPECT_THAT(output, Not(HasSubstr("Send...")));
}

TEST_F(Tour, RunsAgainOnTheSameDataDirectory) {
    ASSERT_EQ(runTour().status, 0);

    // This run finds the data that the first one left behind.
    const auto [status, output] = runTour();

    EXPECT_EQ(status, 0) << output;
}

TEST_F(Tour, StopsAtARejectionWithTheStepTheCodeTheMessageAndTheDetail) {
    server.script("request", StandIn::Reply{"2003", "the lock is stuck"});

    const auto [status, output] = runTour();

    EXPECT_EQ(status, 1);
    EXPECT_THAT(output, EndsWith("Rental failed: 2003 开锁操作失败 (the lock is stuck)\n"));
    // No such request may arrive, because the program has to stop at the rejected step.
    EXPECT_THAT(server.requests("bizinfo"), IsEmpty());
}

}  // namespace
