#include <tests/host/Host.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using StandIn::Reply;
using World::alice;
using World::bob;

class SessionTest : public ServerTest {
protected:
    std::string clientIdOf(const std::string& message) const {
        return server.lastRequest(message).fields.at("clientid");
    }

    /// The client id that a new request goes out with.
    std::string currentClientId() const {
        askForResetCode().get();
        return clientIdOf("getresetpwdvcode");
    }

    /// Has the server answer one request with "101".
    void loseSession() {
        server.script("getregistvcode", Reply{"101"});
        ASSERT_EQ(rejectionOf(user().getRegistVCode(World::appId, "1")).code, "101");
    }
};

TEST_F(SessionTest, AnUnusableKeyExchangeMakesNoSessionAndBlocksNoLaterOne) {
    const std::string key = "0123456789abcdef";
    const std::pair<const char*, StandIn::Action> cases[] = {
        {"no client id", Reply{.fields = {{"key", key}}}},
        {"a blank client id", Reply{.fields = {{"clientid", " "}, {"key", key}}}},
        {"the client id null", Reply{.fields = {{"clientid", "NULL"}, {"key", key}}}},
        {"no key", Reply{.fields = {{"clientid", "7"}}}},
        {"a key of 15 bytes", Reply{.fields = {{"clientid", "7"}, {"key", key.substr(1)}}}},
        {"a key that cannot be decrypted",
         StandIn::RawReply{"<r><retcode>0</retcode><clientid>7</clientid><key>" + key +
                           "</key></r>"}},
    };
    for (const auto& [fault, reply] : cases) {
        server.script("getclientkey", reply);
        EXPECT_EQ(rejectionOf(askForResetCode()).code, "102") << fault;
    }
    EXPECT_THAT(server.messages(), Each("getclientkey"));

    EXPECT_NO_THROW(askForResetCode().get());
}

TEST_F(SessionTest, AKeyOfSixteenBytesIsEnough) {
    server.script("getclientkey",
                  Reply{.fields = {{"clientid", "7"}, {"key", "0123456789abcdef"}}});
    server.script("getresetpwdvcode", Reply{});

    EXPECT_EQ(currentClientId(), "7");
}

TEST_F(SessionTest, OfTwoKeyExchangesAtOnceTheFirstReplyMakesTheSession) {
    const auto slowExchange = server.hold("getclientkey");
    const auto slow = user().getRegistVCode(World::appId, "13700000003");
    ASSERT_TRUE(slowExchange.waitForArrival());
    const std::string first = currentClientId();

    slowExchange.release();
    slow.get();

    EXPECT_EQ(clientIdOf("getregistvcode"), first);
    EXPECT_EQ(currentClientId(), first);
}

TEST_F(SessionTest, AFailedKeyExchangeEndsNoOtherSession) {
    server.script("getclientkey", Reply{"101"});
    const auto slowExchange = server.hold("getclientkey");
    const auto slow = askForResetCode();
    ASSERT_TRUE(slowExchange.waitForArrival());
    const std::string session = currentClientId();

    slowExchange.release();
    ASSERT_EQ(rejectionOf(slow).code, "101");

    EXPECT_EQ(currentClientId(), session);
}

TEST_F(SessionTest, AReplyIsReadWithTheKeyOfItsRequest) {
    server.script("getresetpwdvcode", Reply{.fields = {{"checkcode", "4711"}}});
    const auto lateReply = server.hold("getresetpwdvcode");
    const auto code = askForResetCode();
    ASSERT_TRUE(lateReply.waitForArrival());
    const std::string oldSession = clientIdOf("getresetpwdvcode");
    loseSession();
    ASSERT_NE(currentClientId(), oldSession);

    lateReply.release();

    EXPECT_EQ(code.get(), "4711");
}

TEST_F(SessionTest, ALate101EndsOnlyTheSessionOfItsRequest) {
    server.script("getresetpwdvcode", Reply{"101"});
    const auto lateReply = server.hold("getresetpwdvcode");
    const auto late = askForResetCode();
    ASSERT_TRUE(lateReply.waitForArrival());
    loseSession();
    const std::string newSession = currentClientId();

    lateReply.release();
    ASSERT_EQ(rejectionOf(late).code, "101");

    EXPECT_EQ(currentClientId(), newSession);
}

TEST_F(SessionTest, ALogoutTakesItsSessionAwayBeforeAnyReply) {
    logIn(alice);
    const auto logoutReply = server.hold("clientlogout");

    user().logout();

    EXPECT_NE(currentClientId(), clientIdOf("clientlogin"));
    ASSERT_TRUE(logoutReply.waitForArrival());
    EXPECT_EQ(clientIdOf("clientlogout"), clientIdOf("clientlogin"));
}

TEST_F(SessionTest, ALoginRightAfterALogoutHolds) {
    logIn(alice);
    for (int round = 0; round < 5; ++round) {
        const auto logoutReply = server.hold("clientlogout");
        user().logout();
        logIn(alice);
        ASSERT_TRUE(logoutReply.waitForArrival());
        logoutReply.release();

        EXPECT_EQ(user().getMemberInfo().get()->phone(), alice.phone);
        EXPECT_NO_THROW(user().queryUserMails().get());
    }
}

TEST_F(SessionTest, ALogoutWithoutASessionExchangesOneOfItsOwn) {
    const auto logoutsExchange = server.hold("getclientkey");
    user().logout();
    ASSERT_TRUE(logoutsExchange.waitForArrival());
    logIn(alice);

    logoutsExchange.release();
    ASSERT_TRUE(server.waitFor("clientlogout"));

    EXPECT_NE(clientIdOf("clientlogout"), clientIdOf("clientlogin"));
    EXPECT_NO_THROW(user().queryUserMails().get());
}

TEST_F(SessionTest, ASecondLoginUnderTheSameNameKeepsTheSession) {
    logIn(alice);
    logIn(alice);

    EXPECT_THAT(server.messages(), ElementsAre("getclientkey", "clientlogin", "clientlogin"));
}

TEST_F(SessionTest, AMembersSessionServesHerUserIdTooUnlessTheServerGaveNone) {
    const struct {
        std::string loginName;
        Reply reply;
        std::string secondName;
        bool sharesTheSession;
    } cases[] = {
        {alice.phone, Reply{.fields = {{"userid", alice.userId}, {"phoneno", alice.phone}}},
         alice.userId, true},
        {"typed", Reply{.fields = {{"userid", ""}}}, "u0000****", false},
    };
    for (const auto& [loginName, reply, secondName, sharesTheSession] : cases) {
        server.script("clientlogin", reply);
        user().login(loginName, alice.password).get();

        rejectionOf(user().login(secondName, alice.password));

        const auto logins = server.requests("clientlogin");
        EXPECT_EQ(logins.back().fields.at("clientid") == logins.rbegin()[1].fields.at("clientid"),
                  sharesTheSession)
            << secondName;
    }
}

TEST_F(SessionTest, ALoginUnderAnotherNameHasItsOwnSessionWhichIsCurrentOnceItSucceeds) {
    logIn(alice);
    const auto bobsReply = server.hold("clientlogin");
    const auto bobsLogin = user().login(bob.phone, bob.password);
    ASSERT_TRUE(bobsReply.waitForArrival());

    user().queryUserMails().get();
    EXPECT_EQ(server.lastRequest("listMail").member, alice.userId);

    bobsReply.release();
    bobsLogin.get();
    user().queryUserMails().get();
    EXPECT_EQ(server.lastRequest("listMail").member, bob.userId);
}

TEST_F(SessionTest, AFailedLoginUnderAnotherNameLeavesTheSession) {
    logIn(alice);
    const std::string alicesSession = clientIdOf("clientlogin");

    ASSERT_EQ(rejectionOf(user().login(bob.phone, "wrong")).code, "109");

    EXPECT_NE(clientIdOf("clientlogin"), alicesSession);
    EXPECT_EQ(currentClientId(), alicesSession);
}

TEST_F(SessionTest, ANameThatTheServerRefusedFreesItsSession) {
    for (const World::Member& member : {alice, bob}) {
        server.clearRequests();
        ASSERT_EQ(rejectionOf(user().login("mistyped", member.password)).code, "1009");
        logIn(member);

        EXPECT_THAT(server.messages(), ElementsAre("getclientkey", "clientlogin", "clientlogin"));
    }
}

TEST_F(SessionTest, ASessionOnWhichSomebodyMayBeLoggedInIsNeverFreed) {
    const auto logInAsAlice = [] { return user().login(alice.phone, alice.password); };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"logged in", [&] { logInAsAlice().get(); }},
        {"a lost reply",
         [&] {
             server.script("clientlogin", StandIn::Drop{});
             rejectionOf(logInAsAlice());
         }},
        {"an unreadable reply",
         [&] {
             server.script("clientlogin", StandIn::RawReply{"Gateway Timeout", 504});
             rejectionOf(logInAsAlice());
         }},
        {"a login under way",
         [&] {
             const auto reply = server.hold("clientlogin");
             logInAsAlice();
             EXPECT_TRUE(reply.waitForArrival());
         }},
    };
    for (const auto& [what, before] : cases) {
        user().logout();
        before();
        const std::string alicesSession = clientIdOf("clientlogin");
        ASSERT_EQ(rejectionOf(user().login(alice.phone, "wrong")).code, "109");

        logIn(bob);

        EXPECT_NE(clientIdOf("clientlogin"), alicesSession) << what;
    }
}

struct BeforeLogout {
    const char* name;
    void (*happen)(StandIn::StandInServer&);
    std::size_t logouts;
};

void PrintTo(const BeforeLogout& before, std::ostream* out) {
    *out << before.name;
}

class LogoutTest : public SessionTest, public WithParamInterface<BeforeLogout> {};

TEST_P(LogoutTest, ReachesTheLoginThatItOvertakesAndNoDisplacedSession) {
    GetParam().happen(server);
    const auto reply = server.hold("clientlogin");
    user().login(alice.phone, alice.password);
    ASSERT_TRUE(reply.waitForArrival());

    user().logout();

    ASSERT_TRUE(server.waitFor("clientlogout", GetParam().logouts));
    askForResetCode().get();  // Time for a logout too many.
    EXPECT_THAT(server.requests("clientlogout"),
                AllOf(SizeIs(GetParam().logouts),
                      Contains(Field(&StandIn::Request::member, alice.userId)).Times(1)));
}

void mistypeName(StandIn::StandInServer& /*server*/) {
    rejectionOf(user().login("mistyped", alice.password));
}

void displaceAlice(StandIn::StandInServer& server) {
    logIn(alice);
    const auto neverAnswered = server.hold("clientlogin");
    user().autoLogin();
    EXPECT_TRUE(neverAnswered.waitForArrival());
    logIn(bob);
}

INSTANTIATE_TEST_SUITE_P(, LogoutTest,
                         Values(BeforeLogout{"AfterAMistypedName", mistypeName, 1},
                                BeforeLogout{"WhileAnotherIsLoggedIn", displaceAlice, 2}));

}  // namespace
}  // namespace Ryvelcore
