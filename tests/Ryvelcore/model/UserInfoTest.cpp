/*
 * Checks how the user's id, phone and registration date, the saved login and the account on the
 * server change through registration, login, logout and changes of password or phone. The steps of
 * a test act on the one user(), so their order decides which fields survive: a successful login
 * keeps them if they name the member who logs in, and clears them otherwise. Where a reply must
 * come after another event, the test holds it, waits until its request has arrived, lets the event
 * happen and then releases it.
 */
#include <tests/host/Host.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using StandIn::Reply;
using World::alice;

using UserInfoTest = ServerTest;

const std::string newPhone = "13700000003";

// The server hands out the verification code in its reply, so no message to a phone is needed.
// Both steps are awaited, and the user's id is that of the new member on return.
void registerNewMember() {
    const std::string code = user().getRegistVCode(World::appId, newPhone).get();
    user().register_(newPhone, "new-secret", code).get();
}

TEST_F(UserInfoTest, AsksForTheMembersDetailsOnce) {
    logIn(alice);

    user().getMemberInfo().get();
    user().getMemberInfo().get();

    EXPECT_EQ(user().userId(), alice.userId);
    EXPECT_EQ(user().phone(), alice.phone);
    EXPECT_EQ(Date::toString(user().regDate().value()), alice.regDate);
    EXPECT_THAT(server.requests("getmemberinfo"), SizeIs(1));
}

// The cut turns "2020-01-02 03:04:05.0" into a whole date, but "2020-01-02 03:04:05" into
// "2020-01-02 03:04:", which does not parse. The two Chinese characters take six bytes in UTF-8,
// so the third case shows that characters are cut and not bytes. Texts shorter than two characters
// must give no date either.
TEST_F(UserInfoTest, TheRegistrationDateLosesItsLastTwoCharacters) {
    const OptionalDate date = Date::stringToDate("2020-01-02 03:04:05");
    const std::pair<const char*, OptionalDate> cases[] = {
        {"2020-01-02 03:04:05.0", date},
        {"2020-01-02 03:04:05", std::nullopt},
        {"2020-01-02 03:04:05整点", date},
        {"1", std::nullopt},
        {"", std::nullopt},
    };
    logIn(alice);
    for (const auto& [text, expected] : cases) {
        // Without an id the details count as unknown, so the next call asks the server again and
        // meets the scripted reply.
        user().setUserId(std::nullopt);
        server.script("getmemberinfo", Reply{.fields = {{"regdate", text}}});

        EXPECT_EQ(user().getMemberInfo().get()->regDate(), expected) << text;
    }
}

TEST_F(UserInfoTest, ARegistrationNamesTheMemberButDoesNotLogIn) {
    const auto posts = observe({UserInfo::NOTIFY_USER_LOGIN});

    registerNewMember();

    EXPECT_EQ(user().userId(), "u1003");
    EXPECT_FALSE(user().isLogin());
    EXPECT_FALSE(user().canAutoLogin());
    EXPECT_THAT(posts.all(), IsEmpty());
}

TEST_F(UserInfoTest, ARegistrationKeepsItsIdUnlessAnotherMemberLogsInMeanwhile) {
    const struct {
        const char* meanwhile;
        std::function<void()> happen;
        bool keepsId;
    } cases[] = {
        {"the saved member's automatic login fails",
         [] {
             // The saved password is out of date, so the automatic login is refused while the
             // registration is still under way.
             startWithSavedLogin({.userId = alice.userId, .phone = alice.phone, .password = "old"});
             rejectionOf(user().autoLogin());
         },
         true},
        {"a logout", [] { user().logout(); }, true},
        {"another member logs in", [] { logIn(alice); }, false},
        {"another member logs in and out",
         [] {
             logIn(alice);
             user().logout();
         },
         false},
    };
    // Each case registers a number of its own, ending in 3 to 6, so that none meets a member from
    // an earlier case. The number does not fit into 32 bits.
    long long phone = 13700000003;
    for (const auto& [meanwhile, happen, keepsId] : cases) {
        const std::string number = std::to_string(phone++);
        const std::string code = user().getRegistVCode(World::appId, number).get();
        const auto reply = server.hold("register");
        const auto registration = user().register_(number, "new-secret", code);
        // Only once the request has arrived is it certain that the event falls between the request
        // and its reply.
        ASSERT_TRUE(reply.waitForArrival());

        happen();
        reply.release();
        registration.get();

        EXPECT_EQ(user().userId().has_value(), keepsId) << meanwhile;
        // Otherwise alice's login from the third case would still stand when the fourth begins.
        user().logout();
    }
}

TEST_F(UserInfoTest, TheLoggedInMembersOwnLoginTakesNothingFromARegistration) {
    logIn(alice);
    const std::string code = user().getRegistVCode(World::appId, newPhone).get();
    const auto registered = server.hold("register");
    const auto registration = user().register_(newPhone, "new-secret", code);
    ASSERT_TRUE(registered.waitForArrival());

    // This login names the member who is logged in already, so the pending registration may still
    // set its id afterwards.
    user().autoLogin().get();
    registered.release();
    registration.get();

    EXPECT_EQ(user().userId(), "u1003");
}

TEST_F(UserInfoTest, TheFieldsOfARegistrationSurviveOnlyThatMembersLogin) {
    registerNewMember();
    user().setPhone(newPhone);

    // A refused login brings in no other member, so it must leave the fields alone.
    rejectionOf(user().login(newPhone, "mistyped"));
    user().login(newPhone, "new-secret").get();
    EXPECT_EQ(user().userId(), "u1003");
    EXPECT_EQ(user().phone(), newPhone);

    logIn(alice);
    EXPECT_EQ(user().userId(), std::nullopt);
    EXPECT_EQ(user().phone(), std::nullopt);
}

TEST_F(UserInfoTest, AMembersFieldsSurviveHerOwnLoginButNotARegistration) {
    logIn(alice);
    user().getMemberInfo().get();
    user().logout();
    logIn(alice);
    // The date is still there without another getMemberInfo, so neither the logout nor her second
    // login cleared it.
    EXPECT_NE(user().regDate(), std::nullopt);

    user().getMemberInfo().get();
    registerNewMember();
    user().login(newPhone, "new-secret").get();

    // The registration replaced alice's id with the new one, and the login that followed kept it,
    // but her phone and date must not pass to the new member.
    EXPECT_EQ(user().userId(), "u1003");
    EXPECT_EQ(user().phone(), std::nullopt);
    EXPECT_EQ(user().regDate(), std::nullopt);
}

// The id decides if there is one: in the third case it matches alice, so even a phone written with
// spaces is kept. Without an id the phone decides, which drops alice's number when bob logs in and
// keeps bob's own.
TEST_F(UserInfoTest, FieldsThatTheHostSetsWhileNobodyIsSavedSurviveOnlyIfTheyNameWhoLogsIn) {
    const struct {
        OptionalText userId;
        OptionalText phone;
        World::Member next;
        bool survive;
    } cases[] = {
        {std::nullopt, alice.phone, World::bob, false},
        {alice.userId, alice.phone, World::bob, false},
        {alice.userId, "138 0000 0001", alice, true},
        {std::nullopt, World::bob.phone, World::bob, true},
    };
    for (const auto& [userId, phone, next, survive] : cases) {
        user().setUserId(userId);
        user().setPhone(phone);

        logIn(next);

        EXPECT_EQ(user().userId(), survive ? userId : std::nullopt);
        EXPECT_EQ(user().phone(), survive ? phone : std::nullopt);
        // Leaves nobody logged in, which the fields set in the next case depend on.
        user().logout();
    }
}

TEST_F(UserInfoTest, AVerificationCodeThatTheServerKeepsToItselfIsEmpty) {
    server.script("getregistvcode", Reply{});

    EXPECT_EQ(user().getRegistVCode(World::appId, newPhone).get(), "");
}

TEST_F(UserInfoTest, AChangeOfPasswordLeavesTheOldOneInTheSavedLogin) {
    logIn(alice);

    user().changePassword(alice.password, "changed").get();

    // The automatic login still sends the old password, which the server now refuses.
    EXPECT_EQ(rejectionOf(user().autoLogin()), (Rejection{"109", "wrong password"}));
    EXPECT_NO_THROW(user().login(alice.phone, "changed").get());
}

TEST_F(UserInfoTest, APasswordIsResetWithoutALogin) {
    const std::string code = user().getResetPasswordVCode(World::appId, alice.phone).get();

    user().resetPassword(alice.phone, "reset", code).get();

    // The exact list shows that a client key was fetched but that no login was sent.
    EXPECT_THAT(server.messages(), ElementsAre("getclientkey", "getresetpwdvcode", "resetpwd"));
    EXPECT_NO_THROW(user().login(alice.phone, "reset").get());
}

TEST_F(UserInfoTest, ANewPhoneNumberIsBoundOnTheServerOnly) {
    logIn(alice);
    user().getMemberInfo().get();
    const std::string code = user().getRegistVCode(World::appId, newPhone).get();

    user().bindNewPhoneNumber(newPhone, code).get();

    // The local fields keep the old number, although the login below shows that the server already
    // knows the new one.
    EXPECT_EQ(user().phone(), alice.phone);
    EXPECT_EQ(user().localUserName(), alice.phone);
    EXPECT_NO_THROW(user().login(newPhone, alice.password).get());
}

}  // namespace
}  // namespace Ryvelcore
