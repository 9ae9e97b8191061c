// Gateway requests that are under way when their member leaves.

#include <tests/Ryvelcore/City.h>

namespace City {
namespace {

using testing::IsEmpty;

struct WayToLeave {
    const char* name;
    // Has no captures, so a plain function pointer will do; it acts on the one shared user object.
    void (*leave)();
};

void PrintTo(const WayToLeave& way, std::ostream* out) {
    *out << way.name;
}

class LeavingMember : public RiderTest, public testing::WithParamInterface<WayToLeave> {
protected:
    /// Starts a rental, and has Alice leave while it waits for the reply to `message`.
    Rejection rentAndLeaveDuring(const std::string& message) {
        return leaveDuring(message, [this] { return bikes->rentalBike("1001", "001"); });
    }

    // The order of steps fixes the moment of leaving: the reply is held before the request starts,
    // the member leaves once the request has arrived, and only then is the reply let go. Without
    // the wait for the arrival, the member could be gone before anything was sent. The outcome
    // reads "fulfilled" if there was no rejection.
    Rejection leaveDuring(const std::string& message, const auto& start) {
        logIn(World::alice);
        const StandIn::Hold reply = server.hold(message);
        const auto outcome = start();
        EXPECT_TRUE(reply.waitForArrival());
        GetParam().leave();
        reply.release();
        return rejectionOf(outcome);
    }

    // Scripts the reply to the same message that is then held, so the member is gone when this
    // reply arrives.
    Rejection leaveBefore(const Reply& reply, const GatewayOperation& operation) {
        server.script(operation.message, reply);
        return leaveDuring(operation.message, operation.start);
    }

    const Reply success{};
    const Reply refusal{"1008", "Alice's account is locked"};
};

// Bob's login replaces Alice without a call to `logout`, and both ways must give the same results.
INSTANTIATE_TEST_SUITE_P(By, LeavingMember,
                         testing::Values(WayToLeave{"Logout", [] { user().logout(); }},
                                         WayToLeave{"AnotherLogin", [] { logIn(World::bob); }}));

TEST_P(LeavingMember, ARentalThatWaitsForItsTokenIsNotSent) {
    EXPECT_EQ(rentAndLeaveDuring("getcitytoken"), Rejection{"103"});
    // The token is fetched before the rental itself, so leaving in between must keep "request"
    // from reaching the server.
    EXPECT_THAT(server.requests("request"), IsEmpty());
}

TEST_P(LeavingMember, ARentalThatWaitsForItsCitysDetailsIsNotSent) {
    EXPECT_EQ(rentAndLeaveDuring("citybaseinfo"), Rejection{"103"});
    EXPECT_THAT(server.requests("request"), IsEmpty());
}

TEST_P(LeavingMember, APublicRequestThatWaitsForItsCitysDetailsGoesOn) {
    const auto askForStation = [this] { return bikes->getStationStatus("1001"); };
    // A station's status needs no member, so the same wait for the city's details ends in success.
    EXPECT_EQ(leaveDuring("citybaseinfo", askForStation), Rejection{"fulfilled"});
}

TEST_P(LeavingMember, TheReplyToAQueryIsNeitherReportedNorCachedNorPosted) {
    const auto posts = observe({BikeBusinessService::NOTIFY_USER_STATUS_CHANGED});

    // `leaveDuring` logs Alice in again each time, so every round starts with her as the member.
    for (const GatewayOperation& operation : operationsOf(bikes)) {
        if (operation.kind != GatewayOperation::MemberQuery) continue;
        SCOPED_TRACE(operation.message);
        EXPECT_EQ(leaveBefore(success, operation), Rejection{"103"});
        EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
        // The refusal is replaced by "103" too, so the next member never sees the message about
        // Alice's account.
        EXPECT_EQ(leaveBefore(refusal, operation), Rejection{"103"});
    }
    EXPECT_EQ(posts.all().size(), 0);
}

TEST_P(LeavingMember, AnActionThatWasSentReportsItsTrueOutcome) {
    for (const GatewayOperation& operation : operationsOf(bikes)) {
        if (operation.kind != GatewayOperation::MemberAction) continue;
        SCOPED_TRACE(operation.message);
        // Once sent, an action may have taken effect on the server, so its caller gets the real
        // result, unlike that of a query.
        EXPECT_EQ(leaveBefore(success, operation), Rejection{"fulfilled"});
        EXPECT_EQ(leaveBefore(refusal, operation), (Rejection{refusal.code, refusal.message}));
    }
}

}  // namespace
}  // namespace City
