// The rental status, its cache and its notification.

#include <tests/Ryvelcore/City.h>

#include <chrono>
#include <future>

namespace City {
namespace {

using testing::IsEmpty;

/// Waits until the observers of the user object's logout have taken all that was posted to them so
/// far: each takes the posts in order, and this post ends with the last of them.
void waitForTheLogoutObservers() {
    // Fulfilled by the deleter of `tracker` below, which runs when the last copy of the posted
    // pointer is gone.
    const auto taken = std::make_shared<std::promise<void>>();
    const std::future<void> allTaken = taken->get_future();
    {
        // A shared pointer runs its deleter even for a null pointer. The inner block matters:
        // `tracker` and `asUser` are owners themselves, so the promise could not be fulfilled
        // while they were still in scope during the wait.
        const std::shared_ptr<void> tracker(nullptr,
                                            [taken](void* /*none*/) { taken->set_value(); });
        // This shares ownership with `tracker` but points to the user object, so the post carries
        // the address of the real user without owning it.
        const std::shared_ptr<UserInfo> asUser(tracker, &user());
        NotificationCenter::getInstance().post({UserInfo::NOTIFY_USER_LOGOUT, asUser});
    }
    ASSERT_EQ(allTaken.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

class RentalStatus : public RiderTest {
protected:
    // Runs one whole status request with these fields as the reply, so the cache and the
    // notifications are affected as in normal use.
    UserRentalStatusPtr receive(Fields fields) {
        server.script("bizinfo", Reply{.fields = std::move(fields)});
        return bikes->getUserRentalStatus().get();
    }

    const Collected<Notification> posts = observe({"com.qarvo.tarvex.user.statusChanged"});
};

TEST_F(RentalStatus, CarriesEveryFieldOfTheReplyAndIsCachedAndPosted) {
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);

    const UserRentalStatusPtr status = receive({
        {"bizStatus", "1004"},
        {"money", "150"},
        {"rentTime", "08:00"},
        {"elapsedTime", "25"},
        {"lowcarbon", "12"},
        {"useTimes", "7"},
        {"sumDuration", "95"},
        {"sumCost", "9"},
    });

    // The reply's code "1004" is turned into the shared entry for a running rental; the other
    // fields are kept as text.
    EXPECT_EQ(status->businessStatus, Err::get(Err::CARD_RENT));
    EXPECT_EQ(status->payOrder, nullptr);
    EXPECT_EQ(status->money, "150");
    EXPECT_EQ(status->rentalTime, "08:00");
    EXPECT_EQ(status->elapsedTime, "25");
    EXPECT_EQ(status->lowcarbon, "12");
    EXPECT_EQ(status->useTimes, "7");
    EXPECT_EQ(status->sumDuration, "95");
    EXPECT_EQ(status->sumCost, "9");

    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), status);
    ASSERT_EQ(posts.all().size(), 1);
    // The cache, the post and the caller all hold the same object.
    EXPECT_EQ(posts.all()[0].object<UserRentalStatus>(), status);
}

TEST_F(RentalStatus, OnlyAChangeOfStateElapsedTimeOrMoneyIsPosted) {
    // In each case one field goes from `before` to `after` while the others stay absent from both
    // replies, so a post can only be due to that field.
    const struct {
        std::string field, before, after;
        bool isPosted;
    } cases[] = {
        {"bizStatus", "1003", "1004", true},
        {"elapsedTime", "1", "2", true},
        {"money", "1", "2", true},
        {"money", "1", "1", false},
        {"bizStatus", "7001", "7002", false},  // Both unknown, so both "109".
        {"rentTime", "1", "2", false},
        {"lowcarbon", "1", "2", false},
        {"useTimes", "1", "2", false},
        {"sumDuration", "1", "2", false},
        {"sumCost", "1", "2", false},
    };
    for (const auto& [field, before, after, isPosted] : cases) {
        SCOPED_TRACE(field + " to " + after);
        receive({{field, before}});
        // Counted after the first reply, because that one may itself differ from the status of the
        // previous case and be posted.
        const std::size_t earlierPosts = posts.all().size();

        const UserRentalStatusPtr status = receive({{field, after}});

        EXPECT_EQ(posts.all().size() - earlierPosts, isPosted ? 1 : 0);
        // The cache takes the new object even when nothing is posted.
        EXPECT_EQ(bikes->getCurrentUserRentalStatus(), status);
    }
}

TEST_F(RentalStatus, AnAbsentTextEqualsAnEmptyOne) {
    // This status has no money or elapsed time at all, while the reply below has both as empty
    // texts. A strict comparison would see a change and post it.
    bikes->setCurrentUserRentalStatus(std::make_shared<UserRentalStatus>("1003"));

    receive({{"bizStatus", "1003"}, {"money", ""}, {"elapsedTime", ""}});

    EXPECT_THAT(posts.all(), IsEmpty());
}

TEST_F(RentalStatus, AnObserverStillFindsThePreviousStatusInTheCache) {
    // Received before the observer is added, so `seen` is set by the second reply alone.
    const UserRentalStatusPtr previous = receive({{"money", "1"}});
    UserRentalStatusPtr seen;
    NotificationCenter::getInstance().addObserver(
        BikeBusinessService::NOTIFY_USER_STATUS_CHANGED, nullptr, nullptr,
        [&](const Notification& /*post*/) { seen = bikes->getCurrentUserRentalStatus(); });

    receive({{"money", "2"}});

    // The post goes out before the cache is replaced, which lets an observer compare the old
    // status with the new one.
    EXPECT_EQ(seen, previous);
}

TEST_F(RentalStatus, AFailedReplyIsPostedWithoutAnObjectAndLeavesTheCache) {
    const UserRentalStatusPtr cached = receive({});
    server.script("bizinfo", Reply{"1008", "locked"});

    EXPECT_EQ(rejectionOf(bikes->getUserRentalStatus()), (Rejection{"1008", "locked"}));

    // The first post belongs to the successful reply, the second to the failure.
    ASSERT_EQ(posts.all().size(), 2);
    EXPECT_EQ(posts.all()[1].address(), nullptr);
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), cached);
}

TEST_F(RentalStatus, ARequestThatWasNeverSentPostsNothing) {
    // The token is needed before the status can be asked for, so this failure ends the request
    // early. A refused "bizinfo" would have been posted.
    server.script("getcitytoken", Reply{"107"});

    EXPECT_EQ(rejectionOf(bikes->getUserRentalStatus()).code, "107");
    EXPECT_THAT(posts.all(), IsEmpty());
}

TEST_F(RentalStatus, ALogoutEmptiesTheCacheAtOnceAndSilently) {
    receive({});

    user().logout();

    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
    // The one post comes from `receive`; the logout adds none.
    EXPECT_EQ(posts.all().size(), 1);
}

TEST_F(RentalStatus, AFailedLoginEmptiesTheCache) {
    receive({});

    // The phone number is Alice's own, so even a failed attempt by the same member drops her
    // status.
    EXPECT_THROW(user().login(World::alice.phone, "wrong").get(), KxReturnInfo);

    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
}

TEST_F(RentalStatus, TheCacheOutlastsALoginOfTheSameMemberButNotOfAnother) {
    const UserRentalStatusPtr ofAlice = bikes->getUserRentalStatus().get();
    logIn(World::alice);
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), ofAlice);

    logIn(World::bob);
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
    EXPECT_EQ(bikes->getUserRentalStatus().get()->money, World::bob.figures.money);
}

using StatusOfTheHost = CityTest;

// A status set with no member present belongs to none, so a change from Alice to Bob does not
// clear it as it would a status fetched for Alice. A logout clears it all the same.
TEST_F(StatusOfTheHost, OneSetWhileNobodyIsLoggedInLastsUntilTheNextLogout) {
    const auto status = std::make_shared<UserRentalStatus>("1003");
    bikes->setCurrentUserRentalStatus(status);

    logIn(World::alice);
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), status);
    logIn(World::bob);
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), status);

    user().logout();
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), nullptr);
}

using StatusOfTheHostAtStartUp = ServerTest;

TEST_F(StatusOfTheHostAtStartUp, OneSetWhileALoginIsSavedButNobodyIsLoggedInOutlastsALogin) {
    startWithSavedLogin(World::alice);
    const Bikes bikes = bikesOf(World::lakeside);
    // The saved name is already Alice's although she is not logged in. The status must not be
    // taken for hers, or Bob's login would clear it.
    ASSERT_EQ(user().localUserName(), World::alice.phone);
    const auto status = std::make_shared<UserRentalStatus>("1003");
    bikes->setCurrentUserRentalStatus(status);

    logIn(World::bob);

    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), status);
}

TEST_F(StatusOfTheHost, AFailedAutomaticLoginPostsNoLogoutAndSoLeavesIt) {
    const auto status = std::make_shared<UserRentalStatus>("1003");
    bikes->setCurrentUserRentalStatus(status);
    logIn(World::alice);
    // Observed from here on, after Alice's login, so that only the automatic login is measured.
    const Collected<Notification> posts = observe({UserInfo::NOTIFY_USER_LOGOUT});

    server.script("clientlogin", StandIn::Drop{});
    // Waits for the attempt to fail; which rejection it is does not matter here.
    rejectionOf(user().autoLogin());

    EXPECT_THAT(posts.all(), IsEmpty());
    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), status);
}

TEST_F(StatusOfTheHost, OneSetJustAfterALogoutIsLeftByThatLogoutsObservers) {
    const auto status = std::make_shared<UserRentalStatus>("1003");
    logIn(World::alice);
    // Gives the logout a status of Alice's to clear.
    bikes->getUserRentalStatus().get();

    user().logout();
    // The logout's observers may still be running or waiting at this point. They must not wipe the
    // status and token that the host sets now.
    bikes->setCurrentUserRentalStatus(status);
    city->setAccessToken("the host's own");
    // Without this wait the checks could pass before a late observer had its turn.
    waitForTheLogoutObservers();

    EXPECT_EQ(bikes->getCurrentUserRentalStatus(), status);
    EXPECT_EQ(city->accessToken(), "the host's own");
}

}  // namespace
}  // namespace City
