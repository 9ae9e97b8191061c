/*
 * Checks how a login starts, ends and is announced, against a scripted server. A test either logs
 * in directly or starts with a saved login, which `checkLogin` or the first request that needs a
 * member then uses. Replies can be held back, so that a logout or a second login falls at a chosen
 * moment of the first. The fixture collects the login and logout notifications, whose order and
 * absence matter as much as the outcome of the promises. Code 103 is the answer when no login
 * stands.
 */
#include <tests/host/Host.h>

#include <atomic>
#include <thread>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;
using StandIn::Reply;
using World::alice;
using World::bob;

// Spelled out as text, so that a change of the names under which hosts observe these events makes
// the tests fail.
const std::string loginPost = "com.qarvo.qj.user.login";
const std::string logoutPost = "com.qarvo.qj.user.logout";

class LoginTest : public ServerTest {
protected:
    // Observes from the construction of the fixture, hence before the test body can log anybody
    // in.
    const Collected<Notification> posts = observe({loginPost, logoutPost});
};

/// Fulfilled by the first callback of `checkLogin`, and rejected by the second.
Promise<UserInfoPtr> checkLogin() {
    // Both callbacks hold copies that settle the same promise, so they may run after this function
    // has returned.
    const Resolver<UserInfoPtr> answer;
    user().checkLogin([answer](const UserInfoPtr& member) { answer.fulfill(member); },
                      [answer](const KxReturnInfo& error) { answer.reject(error); });
    return answer.promise();
}

TEST_F(LoginTest, SendsTheDigestSavesWhatTheServerSaysAndAnnouncesTheUser) {
    const UserInfoPtr member = user().login(alice.userId, alice.password).get();

    // The name goes out as typed, the password only as its MD5 digest.
    EXPECT_THAT(server.lastRequest("clientlogin").fields,
                IsSupersetOf({Pair("loginname", alice.userId),
                              Pair("password", String::md5(alice.password))}));
    // The promise yields the one shared user object, not a new one for this login.
    EXPECT_EQ(member.get(), &user());
    EXPECT_TRUE(user().isLogin());
    EXPECT_EQ(user().localUserId(), alice.userId);
    // She logged in with her user id, but the phone number from the reply is what is saved as her
    // name.
    EXPECT_EQ(user().localUserName(), alice.phone);
    // A login fills in the saved id alone; the member's details are still missing until they are
    // asked for.
    EXPECT_EQ(user().userId(), std::nullopt);
    ASSERT_THAT(namesOf(posts), ElementsAre(loginPost));
    EXPECT_EQ(posts.all()[0].object<UserInfo>(), member);
}

TEST_F(LoginTest, AReplyWithoutIdAndPhoneSavesAPlaceholderAndTheTypedName) {
    // An empty text, a blank one and the word null in any case all count as no value.
    for (const char* nothing : {"", " ", "Null"}) {
        server.script("clientlogin", Reply{.fields = {{"userid", nothing}, {"phoneno", nothing}}});

        user().login("typed", "password").get();

        EXPECT_EQ(user().localUserId(), "u0000****") << nothing;
        EXPECT_EQ(user().localUserName(), "typed") << nothing;
    }
}

// Alice is logged in before each case, so there is a saved login to lose. The attempt is made as
// Bob, which shows that a failed login ends the earlier member's login as well.
TEST_F(LoginTest, AnyFailureLogsOutAndForgetsTheSavedLogin) {
    const std::tuple<const char*, StandIn::Action, const char*> failures[] = {
        {"clientlogin", Reply{"1008"}, "1008"},
        {"clientlogin", StandIn::Drop{}, "100"},
        {"getclientkey", Reply{"107"}, "107"},
    };
    for (const auto& [message, action, code] : failures) {
        SCOPED_TRACE(code);
        logIn(alice);
        server.script(message, action);

        EXPECT_EQ(rejectionOf(user().login(bob.phone, bob.password)).code, code);

        // The notifications pile up over the three cases, so just the latest one is compared.
        EXPECT_EQ(namesOf(posts).back(), logoutPost);
        EXPECT_FALSE(user().isLogin());
        EXPECT_EQ(user().localUserName(), std::nullopt);
        EXPECT_EQ(Preferences::get(UserDefaultKeys::userTokenKey), std::nullopt);
    }
}

TEST_F(LoginTest, ALogoutForgetsAllButTheRegistrationDateWithoutWaitingForTheServer) {
    logIn(alice);
    // Loads the details, so that the test can see which of them are forgotten.
    user().getMemberInfo().get();
    // The reply is not released before the checks, so a logout that waited for it would not get
    // this far.
    const auto logoutReply = server.hold("clientlogout");

    user().logout();

    EXPECT_THAT(namesOf(posts), ElementsAre(loginPost, logoutPost));
    EXPECT_FALSE(user().isLogin());
    EXPECT_FALSE(user().canAutoLogin());
    EXPECT_EQ(user().userId(), std::nullopt);
    EXPECT_EQ(user().phone(), std::nullopt);
    EXPECT_NE(user().regDate(), std::nullopt);
    // The request goes out behind the caller's back, so its arrival has to be awaited before it is
    // read.
    ASSERT_TRUE(logoutReply.waitForArrival());
    // The request still names Alice, although her login is already forgotten here.
    EXPECT_EQ(server.lastRequest("clientlogout").member, alice.userId);
}

TEST_F(LoginTest, TheLoginBeforeARequestIsNotAnnounced) {
    startWithSavedLogin(alice);

    // Needs a member and therefore logs in by itself with the saved login. Unlike `login` and
    // `checkLogin`, this posts no notification.
    user().queryUserMails().get();

    EXPECT_TRUE(user().isLogin());
    EXPECT_THAT(posts.all(), IsEmpty());
}

TEST_F(LoginTest, CheckLoginAnswersAtOnceWhenItKnows) {
    const auto asNobody = checkLogin();
    // Looked at without waiting, so the callback must have run before `checkLogin` returned.
    EXPECT_TRUE(asNobody.isSettled());
    EXPECT_EQ(rejectionOf(asNobody), Rejection{"103"});

    logIn(alice);
    const auto asAlice = checkLogin();
    EXPECT_TRUE(asAlice.isSettled());
    EXPECT_EQ(asAlice.get().get(), &user());

    // These two messages belong to `logIn`; neither check has sent any.
    EXPECT_THAT(server.messages(), ElementsAre("getclientkey", "clientlogin"));
}

// The queue is checked in both states: with nobody logged in, where the answer is known at once,
// and with a saved login, where the check would otherwise start an automatic login.
TEST_F(LoginTest, TheChecksRefuseANullQueueBeforeTheySendAnything) {
    const auto ignore = [](const auto& /*answer*/) {};
    EXPECT_THROW(user().checkLogin(nullptr, ignore, ignore), std::invalid_argument);

    // Captured from here on, as a request would leave an entry with "Send..." in it.
    const auto output = captureOutput();
    startWithSavedLogin(alice);
    EXPECT_THROW(user().checkLogin(nullptr, ignore, ignore), std::invalid_argument);
    EXPECT_THROW(std::make_shared<ServiceInfo>("1", nullptr)->checkToken(nullptr, ignore, ignore),
                 std::invalid_argument);

    EXPECT_THAT(output.all(), Not(Contains(HasSubstr("Send..."))));
}

TEST_F(LoginTest, CheckLoginDoesNotTryASavedLoginWithoutAName) {
    // " null " counts as no name, even with spaces around it, so this login is incomplete despite
    // its id and password.
    startWithSavedLogin({.userId = alice.userId, .phone = " null ", .password = alice.password});

    EXPECT_EQ(rejectionOf(checkLogin()), Rejection{"103"});
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(LoginTest, CheckLoginUsesTheSavedLoginAndAnswersOnTheMainQueueAfterTheAnnouncement) {
    startWithSavedLogin(alice);
    // Learns the id of the main thread by running a task on the main queue.
    const auto mainThread =
        Promise<void>::fulfilled().then(DispatchQueue::main(), std::this_thread::get_id);
    const Resolver<std::thread::id> answeredOn;

    user().checkLogin(
        [answeredOn, posts = posts](const UserInfoPtr& /*member*/) {
            // Checked inside the callback, because the login must already have been announced at
            // the moment of the answer, not just some time later.
            EXPECT_THAT(namesOf(posts), ElementsAre(loginPost));
            answeredOn.fulfill(std::this_thread::get_id());
        },
        [answeredOn](const KxReturnInfo& error) { answeredOn.reject(error); });

    EXPECT_EQ(answeredOn.promise().get(), mainThread.get());
}

// An explicit `login` that fails posts a logout; this automatic one drops the saved login
// silently.
TEST_F(LoginTest, AFailedAutomaticLoginForgetsTheSavedLoginAndAnnouncesNothing) {
    startWithSavedLogin({.userId = alice.userId, .phone = alice.phone, .password = "outdated"});

    EXPECT_EQ(rejectionOf(checkLogin()), (Rejection{"109", "wrong password"}));

    EXPECT_FALSE(user().canAutoLogin());
    EXPECT_THAT(posts.all(), IsEmpty());
}

// The first refusal to arrive forgets the saved login. The other three requests must still report
// the refusal that they met, 109 with its text, and not a bare 103 for having no login.
TEST_F(LoginTest, EachRequestWhoseAutomaticLoginFailedIsToldWhy) {
    startWithSavedLogin({.userId = alice.userId, .phone = alice.phone, .password = "outdated"});
    const Bikes bikes = bikesOf(World::lakeside);
    const Operation requests[] = {
        [] { return user().getMemberInfo(); },
        [] { return user().queryUserMails(); },
        [&] { return bikes->rentalBike("1001", "001"); },
        [&] { return bikes->getUserRentalStatus(); },
    };
    std::vector<std::pair<StandIn::Hold, Promise<void>>> underWay;
    for (const Operation& request : requests) {
        // Held before the request starts, and awaited before the next one does, so that each hold
        // catches the login of its own request.
        const auto refusal = server.hold("clientlogin");
        underWay.emplace_back(refusal, request());
        ASSERT_TRUE(refusal.waitForArrival());
    }

    // Released one by one, so the later refusals arrive when the login is already gone.
    for (const auto& [refusal, outcome] : underWay) {
        refusal.release();
        EXPECT_EQ(rejectionOf(outcome), (Rejection{"109", "wrong password"}));
    }
}

TEST_F(LoginTest, ALoginIsNotAnnouncedAfterTheLogoutThatOvertookIt) {
    const auto reply = server.hold("clientlogin");
    const auto login = user().login(alice.phone, alice.password);
    ASSERT_TRUE(reply.waitForArrival());

    // The host's tasks take all four shared threads but for the library's steps in between. Three
    // of them work, rather than wait, so that the pool lends no thread even on a busy machine.
    const Resolver<void> loggedOut;
    // Shared and atomic: the busy tasks read it while another thread sets it, and they may still
    // be finishing when the test has left this scope.
    const auto isLoggedOut = std::make_shared<std::atomic<bool>>(false);
    const QueuePtr shared = DispatchQueue::concurrent("host");
    for (int i = 0; i < 3; ++i) {
        shared->async([isLoggedOut] {
            while (!*isLoggedOut) {
            }
        });
    }
    // Puts itself back into the queue until the login has taken effect, then logs out, before the
    // announcement has had a thread to run on. It refers to itself by reference, so this variable
    // must live until the last run is over.
    std::function<void()> logOutAtOnce = [&logOutAtOnce, shared, loggedOut, isLoggedOut] {
        if (!user().isLogin()) return shared->async(logOutAtOnce);
        user().logout();
        *isLoggedOut = true;
        loggedOut.fulfill();
    };
    shared->async(logOutAtOnce);
    reply.release();

    // The server granted the login, but the logout came before it was completed, so it ends like a
    // request without a member.
    EXPECT_EQ(rejectionOf(login), Rejection{"103"});
    // Also keeps `logOutAtOnce` alive until no task needs it any more.
    loggedOut.promise().get();
    EXPECT_THAT(namesOf(posts), ElementsAre(logoutPost));
}

TEST_F(LoginTest, ALogoutDuringTheAnnouncementOfALoginEndsIt) {
    // Logs out from within the announcement. This observer has to be added before `laterObserver`,
    // so that it is reached first.
    NotificationCenter::getInstance().addObserver(loginPost, nullptr, nullptr,
                                                  [](const Notification&) { user().logout(); });
    const auto laterObserver = observe({loginPost, logoutPost});

    logIn(alice);

    // The rest of the login's announcement is dropped: an observer reached later hears of the
    // logout alone and is not left believing that somebody is logged in.
    EXPECT_THAT(namesOf(laterObserver), ElementsAre(logoutPost));
}

// The reverse of the test above: the failed login posts a logout, the first observer answers it by
// logging Alice in, and the later observer must not hear of the logout after that login.
TEST_F(LoginTest, NorIsAFailedLoginAnnouncedAfterTheLoginThatOvertookIt) {
    NotificationCenter::getInstance().addObserver(logoutPost, nullptr, nullptr,
                                                  [](const Notification&) { logIn(alice); });
    const auto laterObserver = observe({loginPost, logoutPost});

    rejectionOf(user().login(alice.phone, "wrong"));

    EXPECT_THAT(namesOf(laterObserver), ElementsAre(loginPost));
}

// Alice asks first, but her reply comes after Bob's login is complete, so she is the one who ends
// up logged in.
TEST_F(LoginTest, OfTwoLoginsInFlightTheLastReplyDecides) {
    const auto alicesReply = server.hold("clientlogin");
    const auto alicesLogin = user().login(alice.phone, alice.password);
    ASSERT_TRUE(alicesReply.waitForArrival());
    logIn(bob);

    alicesReply.release();
    alicesLogin.get();

    EXPECT_EQ(user().localUserName(), alice.phone);
    // The server must see Alice too, not only the saved name.
    EXPECT_EQ(user().getMemberInfo().get()->phone(), alice.phone);
}

// Something that happens after the first automatic login has failed and before the second one is
// answered, and whether the second may still succeed.
struct Between {
    const char* name;
    void (*happen)();
    bool laterSuccessHolds;
};

// GoogleTest finds this by argument-dependent lookup; without it, it would print the bytes of the
// struct.
void PrintTo(const Between& between, std::ostream* out) {
    *out << between.name;
}

class TwoAutomaticLoginsTest : public LoginTest, public WithParamInterface<Between> {};

TEST_P(TwoAutomaticLoginsTest, TheLaterSuccessHoldsIfOnlyTheEarlierFailureCameBetween) {
    startWithSavedLogin(alice);
    // Used up by the first login; the second one gets the server's normal reply.
    server.script("clientlogin", StandIn::Drop{});
    const auto lostReply = server.hold("clientlogin");
    const auto first = user().getMemberInfo();
    ASSERT_TRUE(lostReply.waitForArrival());
    // Taken after the first login has arrived, so it holds the second one.
    const auto laterReply = server.hold("clientlogin");
    const auto later = user().queryUserMails();
    ASSERT_TRUE(laterReply.waitForArrival());

    lostReply.release();
    EXPECT_EQ(rejectionOf(first).code, "100");
    GetParam().happen();
    laterReply.release();

    if (!GetParam().laterSuccessHolds) {
        EXPECT_EQ(rejectionOf(later), Rejection{"103"});
        // Holds for each of these cases: nobody's name is saved after a logout or a mistyped
        // login, and Bob's after his.
        EXPECT_NE(user().localUserName(), alice.phone);
        EXPECT_THAT(server.requests("listMail"), IsEmpty());
        return;
    }
    EXPECT_NO_THROW(later.get());
    EXPECT_TRUE(user().isLogin());
    // The earlier failure had removed the saved login; the later success has to bring it back.
    EXPECT_EQ(Preferences::get(UserDefaultKeys::userTokenKey),
              (Preference{Preference::Dictionary{{"userId", {alice.userId}},
                                                 {"userName", {alice.phone}}}}));
    EXPECT_EQ(server.lastRequest("listMail").member, alice.userId);
    EXPECT_EQ(user().getMemberInfo().get()->phone(), alice.phone);
    // One login lost and one granted. The request for the details above needed no third.
    EXPECT_THAT(server.requests("clientlogin"), SizeIs(2));

    user().logout();
    ASSERT_TRUE(server.waitFor("clientlogout"));
    EXPECT_EQ(server.lastRequest("clientlogout").member, alice.userId);
}

// A failed login typed by the user counts as a decision like a logout, even for the same member,
// whereas the lost automatic login does not.
INSTANTIATE_TEST_SUITE_P(, TwoAutomaticLoginsTest,
                         Values(Between{"Nothing", [] {}, true},
                                Between{"ALogout", [] { user().logout(); }, false},
                                Between{"AMistypedLogin",
                                        [] { rejectionOf(user().login(alice.phone, "wrong")); },
                                        false},
                                Between{"AnotherMembersLogin", [] { logIn(bob); }, false}));

}  // namespace
}  // namespace Ryvelcore
