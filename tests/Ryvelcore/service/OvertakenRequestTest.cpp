// Requests that are under way when their member logs out, or somebody else logs in.

#include <tests/Ryvelcore/store/Database.h>
#include <tests/host/Host.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using World::alice;
using World::bob;
using World::lakeside;

// Lets a test place an event between the sending of a chosen message and its reply.
class OvertakingTest : public ServerTest {
protected:
    /// Holds the server's reply to `message` back until `meanwhile` has happened.
    Rejection outcomeOf(const Operation& operation, const std::string& message,
                        const std::function<void()>& meanwhile) {
        // Held before the operation starts; afterwards the reply could already have slipped
        // through.
        const auto lateReply = server.hold(message);
        const auto outcome = operation();
        // An ASSERT is not possible here, because it returns no value from a function that must
        // return one.
        EXPECT_TRUE(lateReply.waitForArrival());
        meanwhile();
        lateReply.release();
        return rejectionOf(outcome);
    }
};

/// Alice is logged in.
class OvertakenRequestTest : public OvertakingTest {
protected:
    void SetUp() override { logIn(alice); }

    const Bikes bikes = bikesOf(lakeside);
};

void logOut() {
    user().logout();
}

void logInAsBob() {
    logIn(bob);
}

// One status request passes several messages, first the token and then the status, so it can be
// overtaken at more than one point.
const Operation askForStatus = [] { return bikesOf(lakeside)->getUserRentalStatus(); };
const Operation rent = [] { return bikesOf(lakeside)->rentalBike("1001", "001"); };
const Operation submitMail = [] { return UserMail("A", "B").submit(World::appId, lakeside.id); };

// An operation together with the message whose reply is held back.
struct Query {
    const char* message;
    Operation operation;
};

void PrintTo(const Query& query, std::ostream* out) {
    *out << query.message;
}

class OvertakenQueryTest : public OvertakenRequestTest, public WithParamInterface<Query> {
protected:
    // The query ends with 103 whatever the server replied, and nothing from its reply may reach
    // the details, the token, the database, the rental status or the observers.
    void expectNoTrace(void (*meanwhile)()) {
        const auto& [message, operation] = GetParam();
        const auto posts = observe({BikeBusinessService::NOTIFY_USER_STATUS_CHANGED});

        EXPECT_EQ(outcomeOf(operation, message, meanwhile), Rejection{"103"});

        EXPECT_EQ(user().phone(), std::nullopt);
        EXPECT_EQ(cityOf(lakeside)->accessToken(), std::nullopt);
        EXPECT_THAT(Database::storedTokens(), IsEmpty());
        EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
        EXPECT_THAT(posts.all(), IsEmpty());
    }
};

TEST_P(OvertakenQueryTest, BringsNothingBackAfterALogout) {
    expectNoTrace(logOut);
}

TEST_P(OvertakenQueryTest, BringsNothingToTheNextMember) {
    expectNoTrace(logInAsBob);
}

TEST_P(OvertakenQueryTest, DoesNotReportItsRefusalToTheNextMember) {
    // Her refusal has a code and a text of its own; both must give way to the plain 103, since Bob
    // would otherwise read about Alice.
    server.script(GetParam().message, StandIn::Reply{"1008", "Alice is locked out"});
    expectNoTrace(logInAsBob);
}

// The status request is listed twice, overtaken once while it fetches its token and once while it
// waits for the status.
INSTANTIATE_TEST_SUITE_P(
    , OvertakenQueryTest,
    Values(Query{"getmemberinfo", [] { return user().getMemberInfo(); }},
           Query{"listMail", [] { return user().queryUserMails(); }},
           Query{"getcitytoken", askForStatus}, Query{"bizinfo", askForStatus},
           Query{"records", [] { return bikesOf(lakeside)->queryRentalRecorders(); }},
           Query{"getorders", [] { return bikesOf(lakeside)->queryPayOrders(); }}));

// The server has already carried out the rental or taken the mail. Answering 103 would tell the
// caller that nothing had happened and invite a second try.
TEST_F(OvertakenRequestTest, AnActionThatWasSentReportsItsTrueOutcome) {
    EXPECT_EQ(outcomeOf(rent, "request", logInAsBob).code, "fulfilled");
    EXPECT_EQ(outcomeOf(submitMail, "submitMail", logOut).code, "fulfilled");
}

TEST_F(OvertakenRequestTest, ARentalThatHasItsTokenButStillWaitsIsNeverSent) {
    // This message comes after the token is fetched and before the rental is sent, so a check made
    // only when the token arrives would be too early.
    EXPECT_EQ(outcomeOf(rent, "citybaseinfo", logOut).code, "103");

    EXPECT_THAT(server.requests("request"), IsEmpty());
}

TEST_F(OvertakenRequestTest, AnActionThatWaitsForASessionIsNeverSentAsTheNextMember) {
    server.expireSessions();
    // Lets the library learn from a 101 that its session has expired. The mail below then has to
    // fetch a new one, and that is where it is held.
    ASSERT_EQ(rejectionOf(askForResetCode()).code, "101");

    EXPECT_EQ(outcomeOf(submitMail, "getclientkey", logInAsBob).code, "103");

    EXPECT_THAT(server.requests("submitMail"), IsEmpty());
}

// The registration itself succeeds, but its result must not be entered as the user id of Bob, who
// is logged in by then.
TEST_F(OvertakenRequestTest, ARegistrationDoesNotNameTheNextMember) {
    const std::string phone = "13700000003";
    const std::string code = user().getRegistVCode(World::appId, phone).get();
    const Operation registration = [&] { return user().register_(phone, "secret", code); };

    EXPECT_EQ(outcomeOf(registration, "register", logInAsBob).code, "fulfilled");

    EXPECT_EQ(user().userId(), std::nullopt);
}

/// Alice's login is saved, but she is not logged in.
class OvertakenLoginTest : public OvertakingTest {
protected:
    void SetUp() override { startWithSavedLogin(alice); }

    // Observes from construction on; saving the login in `SetUp` adds no entry.
    const Collected<Notification> posts =
        observe({UserInfo::NOTIFY_USER_LOGIN, UserInfo::NOTIFY_USER_LOGOUT});
};

// Overtaken at two points: before the login is sent, when it must not go out any more, and after
// that, when the server's consent must have no effect.
TEST_F(OvertakenLoginTest, ALogoutUndoesALoginUnderWay) {
    const Operation login = [] { return user().login(alice.phone, alice.password); };

    EXPECT_EQ(outcomeOf(login, "getclientkey", logOut), Rejection{"103"});
    // Has to stand before the second attempt, which does send this message.
    EXPECT_THAT(server.requests("clientlogin"), IsEmpty());
    EXPECT_EQ(outcomeOf(login, "clientlogin", logOut), Rejection{"103"});

    EXPECT_FALSE(user().isLogin());
    EXPECT_EQ(Preferences::get(UserDefaultKeys::userTokenKey), std::nullopt);
    EXPECT_THAT(namesOf(posts),
                ElementsAre(UserInfo::NOTIFY_USER_LOGOUT, UserInfo::NOTIFY_USER_LOGOUT));
}

// Unlike an explicit login, of which the last reply decides, an automatic one gives way to whoever
// logged in meanwhile, whether it is granted or refused.
TEST_F(OvertakenLoginTest, ALateAutomaticLoginNeverDisplacesAnotherMember) {
    const std::pair<const char*, StandIn::Action> replies[] = {
        {"granted", StandIn::Normal{}},
        {"refused", StandIn::Reply{"1008"}},
    };
    for (const auto& [what, reply] : replies) {
        SCOPED_TRACE(what);
        // Each round starts from Alice again, as the round before it left Bob logged in.
        logIn(alice);
        server.script("clientlogin", reply);

        EXPECT_EQ(outcomeOf([] { return user().autoLogin(); }, "clientlogin", logInAsBob),
                  Rejection{"103"});

        EXPECT_EQ(user().localUserName(), bob.phone);
        EXPECT_EQ(user().getMemberInfo().get()->phone(), bob.phone);
    }
    // Two rounds with one login each of Alice and Bob make four; the late automatic logins add
    // neither a login nor a logout.
    EXPECT_THAT(namesOf(posts), AllOf(SizeIs(4), Each(UserInfo::NOTIFY_USER_LOGIN)));
}

TEST_F(OvertakenLoginTest, ARequestThatWaitsToLogInDoesNotUseTheNextMembersLogin) {
    EXPECT_EQ(outcomeOf(submitMail, "getclientkey", logInAsBob), Rejection{"103"});

    // The one login is Bob's. The mail waited for Alice's, so it ends without sending one and
    // without going out in his name.
    EXPECT_THAT(server.requests("clientlogin"), SizeIs(1));
    EXPECT_THAT(server.requests("submitMail"), IsEmpty());
}

}  // namespace
}  // namespace Ryvelcore
