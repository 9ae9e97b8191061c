// Nothing of one member serves another.

#include <tests/Ryvelcore/store/Database.h>
#include <tests/host/Host.h>
#include <tests/support/Child.h>

#include <sstream>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using World::alice;
using World::bob;
using World::lakeside;

const std::string loginPost(UserInfo::NOTIFY_USER_LOGIN);
const std::string logoutPost(UserInfo::NOTIFY_USER_LOGOUT);

/// Alice is logged in, and her token, her details and her rental status are at hand.
class MembershipTest : public ServerTest {
protected:
    // Leaves the requests cleared, so the counts in the tests start from zero.
    void SetUp() override {
        logIn(alice);
        user().getMemberInfo().get();
        bikes->getUserRentalStatus().get();
        ASSERT_THAT(Database::storedTokens(), SizeIs(1));
        server.clearRequests();
    }

    // Created before `SetUp` runs, so these two objects live through Alice's login and whatever
    // ends it.
    const ServiceInfoPtr city = cityOf(lakeside);
    const Bikes bikes = bikesOf(lakeside);
};

// A way in which Alice's login ends, and the notifications expected from there up to and including
// Bob's login.
struct Departure {
    const char* name;
    void (*happen)();
    std::vector<std::string> postsUpToBobsLogin;
};

void PrintTo(const Departure& departure, std::ostream* out) {
    *out << departure.name;
}

class NextMemberTest : public MembershipTest, public WithParamInterface<Departure> {};

// Bob's login itself has to remove what is left of Alice, since one of the cases does nothing
// before it. The checks before his first request look at what is kept in memory and in the
// database; the ones after it show that he is served as himself.
TEST_P(NextMemberTest, FindsNothingOfTheEarlierOne) {
    const auto posts = observe({loginPost, logoutPost});

    GetParam().happen();
    logIn(bob);

    EXPECT_EQ(city->accessToken(), std::nullopt);
    EXPECT_THAT(Database::storedTokens(), IsEmpty());
    EXPECT_EQ(user().userId(), std::nullopt);
    EXPECT_EQ(user().phone(), std::nullopt);
    EXPECT_EQ(user().regDate(), std::nullopt);
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
    EXPECT_EQ(namesOf(posts), GetParam().postsUpToBobsLogin);

    EXPECT_EQ(user().getMemberInfo().get()->phone(), bob.phone);
    bikes->rentalBike("1001", "001").get();
    EXPECT_EQ(server.lastRequest("request").member, bob.userId);
}

void failLogin() {
    rejectionOf(user().login(alice.phone, "wrong"));
}

// Changes the password on the server while the saved login keeps the old one, so that the
// automatic login is refused.
void failAutomaticLogin() {
    user().changePassword(alice.password, "not the saved one").get();
    rejectionOf(user().autoLogin());
}

// An explicit failed login announces a logout. A failed automatic login does not, and neither does
// a member who is simply replaced by the next.
INSTANTIATE_TEST_SUITE_P(
    , NextMemberTest,
    Values(Departure{"AfterALogout", [] { user().logout(); }, {logoutPost, loginPost}},
           Departure{"WithoutALogout", [] {}, {loginPost}},
           Departure{"AfterAFailedLogin", failLogin, {logoutPost, loginPost}},
           Departure{"AfterAFailedAutomaticLogin", failAutomaticLogin, {loginPost}}));

// Stands for the next run of the host, with the stored data of this one. It talks to the same
// server, so its requests add to the counts of the parent.
CHILD_PROCESS(asksForTheStatus) {
    EXPECT_NO_THROW(bikesOf(lakeside)->getUserRentalStatus().get());
}

using OtherLoginNameTest = ServerTest;

// She logs in with her id, while the name saved is her phone number. Taking the two for different
// members would cost a new session and a new token; the counts of one, which include the child,
// rule that out.
TEST_F(OtherLoginNameTest, KeepsSessionAndTokenAlsoForTheNextRun) {
    user().login(alice.userId, alice.password).get();
    bikesOf(lakeside)->getUserRentalStatus().get();

    user().autoLogin().get();
    user().login(alice.userId, alice.password).get();

    EXPECT_THAT(server.requests("getclientkey"), SizeIs(1));
    EXPECT_NE(cityOf(lakeside)->accessToken(), std::nullopt);
    EXPECT_TRUE(Support::runInChild("asksForTheStatus"));
    EXPECT_THAT(server.requests("getcitytoken"), SizeIs(1));
}

TEST_F(OtherLoginNameTest, BecomesThePhoneNumberAtTheAutomaticLoginAndStaysTheSameMember) {
    // The placeholder stands where the id was not known, and the saved name is what she typed,
    // here her id. The automatic login replaces both from the reply.
    startWithSavedLogin({.userId = "u0000****", .phone = alice.userId, .password = alice.password});

    EXPECT_NO_THROW(bikesOf(lakeside)->getUserRentalStatus().get());

    EXPECT_EQ(user().localUserName(), alice.phone);
    EXPECT_TRUE(Support::runInChild("asksForTheStatus"));
    EXPECT_THAT(server.requests("getcitytoken"), SizeIs(1));
}

CHILD_PROCESS(rentsForNobody) {
    EXPECT_EQ(rejectionOf(bikesOf(lakeside)->rentalBike("1001", "001")), Rejection{"103"});
}

class LostLoginTest : public MembershipTest, public WithParamInterface<Departure> {};

TEST_P(LostLoginTest, LeavesNothingThatServesButATokenOfTheHostsOwn) {
    // Read before the login is lost, since the city does not keep it.
    const OptionalText token = city->accessToken();

    GetParam().happen();

    EXPECT_EQ(rejectionOf(bikes->rentalBike("1001", "001")), Rejection{"103"});
    EXPECT_EQ(rejectionOf(user().getMemberInfo()), Rejection{"103"});
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
    // The next run must not find a usable login or token either.
    EXPECT_TRUE(Support::runInChild("rentsForNobody"));
    EXPECT_THAT(server.requests("request"), IsEmpty());

    // A token that the host sets itself serves even though nobody is logged in.
    city->setAccessToken(token);
    EXPECT_NO_THROW(bikes->rentalBike("1001", "001").get());
}

TEST_P(LostLoginTest, RefusesATokenThatArrivesLate) {
    // Without a token the rental has to fetch one first, which gives the hold below something to
    // catch.
    city->setAccessToken(std::nullopt);
    const auto lateToken = server.hold("getcitytoken");
    const auto rental = bikes->rentalBike("1001", "001");
    ASSERT_TRUE(lateToken.waitForArrival());

    GetParam().happen();
    lateToken.release();

    EXPECT_EQ(rejectionOf(rental), Rejection{"103"});
    // A second rental shows that the late token was not kept in memory, and the child that it was
    // not stored.
    EXPECT_EQ(rejectionOf(bikes->rentalBike("1001", "001")), Rejection{"103"});
    EXPECT_TRUE(Support::runInChild("rentsForNobody"));
    EXPECT_THAT(server.requests("request"), IsEmpty());
}

// The notifications are left empty, as these tests do not look at them.
INSTANTIATE_TEST_SUITE_P(, LostLoginTest,
                         Values(Departure{"ByAMistypedPassword", failLogin},
                                Departure{"ByAnothersMistypedPassword",
                                          [] { rejectionOf(user().login(bob.phone, "wrong")); }},
                                Departure{"ByAFailedAutomaticLogin", failAutomaticLogin}));

CHILD_PROCESS(servesBobAsHimself) {
    const Bikes bikes = bikesOf(lakeside);  // Reads the stored token before Bob logs in.
    logIn(bob);
    // The amount tells the members apart: with Alice's token the status would be hers.
    EXPECT_EQ(bikes->getUserRentalStatus().get()->money, bob.figures.money);
}

// Alice has not logged out, so her token is still stored when the child starts.
TEST_F(MembershipTest, ATokenFromAnEarlierRunDoesNotServeTheNextMember) {
    EXPECT_TRUE(Support::runInChild("servesBobAsHimself"));
}

TEST_F(MembershipTest, NorDoesATokenInClearWhoseLoginWasLost) {
    // Replaces the stored form by the plain token, which could be read without knowing whose it
    // is.
    Database::run("UPDATE T_SERVICE SET ACCESS_TOKEN_ = '" + city->accessToken().value() + "'");
    failLogin();

    EXPECT_TRUE(Support::runInChild("rentsForNobody"));
    EXPECT_TRUE(Support::runInChild("servesBobAsHimself"));
}

CHILD_PROCESS(findsNoTokenForLakeside) {
    EXPECT_EQ(cityOf(lakeside)->accessToken(), "");
}

TEST_F(MembershipTest, AStoredTokenThatCouldNotBeClearedIsUnreadableForOthers) {
    // The token can then be neither cleared nor overwritten, so its protection must lie in the
    // stored form itself.
    Database::refuseUpdatesOf("T_SERVICE");

    logIn(bob);
    EXPECT_TRUE(Support::runInChild("findsNoTokenForLakeside"));
    user().logout();
    EXPECT_TRUE(Support::runInChild("findsNoTokenForLakeside"));

    // The row is still there, so the children failed to read the token rather than to find one.
    EXPECT_THAT(Database::storedTokens(), SizeIs(1));
}

// The form in which Alice's token lies in the database when the number changes hands.
struct StoredForm {
    const char* name;
    void (*write)(const std::string& token);
};

void PrintTo(const StoredForm& form, std::ostream* out) {
    *out << form.name;
}

class NextOwnerTest : public MembershipTest, public WithParamInterface<StoredForm> {};

/// Alice's phone number passes to a newcomer, whose login cannot clear the stored tokens: another
/// connection holds the file for longer than the store waits.
TEST_P(NextOwnerTest, OfTheSavedNumberFetchesATokenOfHerOwnAfterARestart) {
    // Must come before the steps below, while the city still has Alice's token.
    GetParam().write(city->accessToken().value());
    const std::string alicesNewNumber = "13700000003";
    const std::string newcomersPassword = "newcomer-secret";
    std::string code = user().getRegistVCode(World::appId, alicesNewNumber).get();
    user().bindNewPhoneNumber(alicesNewNumber, code).get();
    code = user().getRegistVCode(World::appId, alice.phone).get();
    user().register_(alice.phone, newcomersPassword, code).get();
    {
        // Held for this block alone: the login has to fail to clear the token, but the checks
        // after it read the database again.
        const Database::Lock lock;
        user().login(alice.phone, newcomersPassword).get();
    }
    const std::string newcomer = user().localUserId().value();
    // Together with the next line this secures the starting point: the same phone number, another
    // member, and Alice's token still stored.
    ASSERT_NE(newcomer, alice.userId);
    ASSERT_THAT(Database::storedTokens(), SizeIs(1));
    server.clearRequests();

    EXPECT_TRUE(Support::runInChild("asksForTheStatus"));

    EXPECT_THAT(server.requests("getcitytoken"), SizeIs(1));
    // The one status request must come from the newcomer, not from Alice, whose token was found.
    EXPECT_THAT(server.requests("bizinfo"),
                ElementsAre(Field(&StandIn::Request::member, newcomer)));
}

// Leaves the token in the form in which the library stored it.
void keepSealed(const std::string& /*token*/) {}

void storeInClear(const std::string& token) {
    Database::run("UPDATE T_SERVICE SET ACCESS_TOKEN_ = '" + token + "' WHERE ID_ = 101");
}

INSTANTIATE_TEST_SUITE_P(, NextOwnerTest,
                         Values(StoredForm{"SealedForAlice", keepSealed},
                                StoredForm{"InClearByAnEarlierRelease", storeInClear}));

/// The argument is the user id and the user name of the saved login, then the token that she finds
/// stored, if any; each without spaces.
CHILD_PROCESS(findsTheStoredTokenAs) {
    std::istringstream words(argument);
    World::Member member{.password = "secret"};
    std::string token;
    // With "u1 23 hers" all three are read. With "u2 23" the third word is missing, `token` stays
    // empty, and the child expects to read no token.
    words >> member.userId >> member.phone >> token;
    startWithSavedLogin(member);
    EXPECT_EQ(cityOf(lakeside)->accessToken(), token);
}

using StoredTokenTest = ServerTest;

TEST_F(StoredTokenTest, OpensOnlyForTheMemberOfTheSameIdAndName) {
    startWithSavedLogin({.userId = "u1", .phone = "23", .password = "secret"});
    const ServiceInfoPtr city = cityOf(lakeside);
    city->setAccessToken("hers");
    // Stores the token explicitly, as setting it on the city is not relied upon to do so.
    ASSERT_TRUE(DataManager::getInstance().updateServiceAccessToken(city));

    EXPECT_TRUE(Support::runInChild("findsTheStoredTokenAs", "u1 23 hers"));
    // Another id, another name, and two pairs that make the same text "u123" as "u1" and "23" when
    // joined. The border between id and name must therefore count as well.
    for (const char* other : {"u2 23", "u1 24", "u12 3", "u 123"})
        EXPECT_TRUE(Support::runInChild("findsTheStoredTokenAs", other)) << other;
}

TEST_F(MembershipTest, TheSameMemberLoggingInAgainKeepsEverything) {
    const OptionalText token = city->accessToken();

    logIn(alice);
    EXPECT_THAT(Database::storedTokens(), SizeIs(1));
    // Typing the id instead of the phone number makes no other member of her.
    user().login(alice.userId, alice.password).get();

    EXPECT_EQ(city->accessToken(), token);
    EXPECT_EQ(user().phone(), alice.phone);
    EXPECT_NE(bikes->getCurrentUserRentalStatus(), nullptr);
}

// The phone number alone does not identify a member: the reply has Alice's number but Bob's id.
// The next test turns this round, with her id and his number.
TEST_F(MembershipTest, AnotherMemberWithTheSamePhoneNumberIsAnotherMember) {
    server.script("clientlogin",
                  StandIn::Reply{.fields = {{"userid", bob.userId}, {"phoneno", alice.phone}}});

    user().login(alice.phone, bob.password).get();

    EXPECT_EQ(city->accessToken(), std::nullopt);
    EXPECT_THAT(Database::storedTokens(), IsEmpty());
}

TEST_F(MembershipTest, AnotherUserNameWithTheSameIdIsAnotherMember) {
    server.script("clientlogin",
                  StandIn::Reply{.fields = {{"userid", alice.userId}, {"phoneno", bob.phone}}});

    logIn(bob);

    EXPECT_EQ(city->accessToken(), std::nullopt);
    EXPECT_EQ(user().phone(), std::nullopt);
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
}

TEST_F(MembershipTest, TheTokenIsGoneWhenLogoutReturns) {
    // A host may remove the observers.
    NotificationCenter::getInstance().removeObserver(city->appBiz->ob);
    // With both observers gone, the clearing cannot depend on the logout notification reaching
    // them; `logout` has to do it directly.
    NotificationCenter::getInstance().removeObserver(bikes->ob);

    user().logout();

    EXPECT_EQ(city->accessToken(), std::nullopt);
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
    EXPECT_THAT(Database::storedTokens(), IsEmpty());
    EXPECT_EQ(rejectionOf(bikes->rentalBike("1001", "001")).code, "103");
    EXPECT_THAT(server.requests("request"), IsEmpty());
}

}  // namespace
}  // namespace Ryvelcore
