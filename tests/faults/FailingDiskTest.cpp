/*
 * Checks what is left in storage, and what callers are told, when the disk refuses writes. The
 * fixture stores a known state while there is room. A test then holds a FullDisk in scope, tries
 * to write, and compares the results in its own process. Most tests end by starting a child
 * process, which has none of the parent's memory and so shows what a later start would find.
 */
#include <Ryvelcore/RyvelDB.h>
#include <Ryvelcore/platform/Preferences.h>
#include <tests/faults/Storage.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>

namespace {

using namespace Host;
using namespace Ryvelcore;
using Support::FullDisk;
using testing::Contains;
using testing::StartsWith;

/// Starts with Alice's login and token, one favourite and the first edition of a city list stored.
class FailingDisk : public ServerTest {
protected:
    void SetUp() override {
        logIn(World::alice);
        bikes->getUserRentalStatus().get();
        ASSERT_TRUE(bikes->addOrRemoveFavorite(Storage::station(bikes, 0)));
        ASSERT_TRUE(Storage::saveCityList(1));
    }

    const Collected<std::string> output = captureOutput();
    const Bikes bikes = bikesOf(World::lakeside);
};

/// The argument is the user id of the saved login, if there should be one.
CHILD_PROCESS(findsWhatWasStoredBefore) {
    const Bikes bikes = bikesOf(World::lakeside);
    EXPECT_EQ(Storage::integrity(), "ok");
    EXPECT_EQ(Storage::countFavorites(bikes), 1);
    EXPECT_EQ(Storage::editionOfCityList(), 1);
    EXPECT_EQ(bikes->service()->exchageKey(), World::lakeside.exchangeKey);

    // Without a saved login both sides are the empty string. The two requests below are then
    // expected to be rejected with 103.
    EXPECT_EQ(user().localUserId().value_or(""), argument);
    const Rejection expected{argument.empty() ? "103" : "fulfilled"};
    // Asked before autoLogin, so that a success here cannot be owed to that login.
    EXPECT_EQ(rejectionOf(bikes->getUserRentalStatus()), expected);
    EXPECT_EQ(rejectionOf(user().autoLogin()), expected);
}

TEST_F(FailingDisk, FavoritesStayAsTheyWereAndSayWhy) {
    const auto posts = observe({BikeBusinessService::NOTIFY_FAVORITE_CHANGED});
    const auto before = bikes->favoriteStations;
    const FullDisk full;

    // Station 1 is new, so this call tries to add it. Station 0 is stored already, so the next
    // call tries to remove it. The expected results say whether each station is a favourite
    // afterwards: nothing changed, hence false and true.
    EXPECT_FALSE(bikes->addOrRemoveFavorite(Storage::station(bikes, 1)));
    EXPECT_TRUE(bikes->addOrRemoveFavorite(Storage::station(bikes, 0)));
    bikes->removeAllFavorite();

    EXPECT_EQ(bikes->favoriteStations, before);
    EXPECT_TRUE(posts.all().empty());
    EXPECT_THAT(output.all(), Contains(StartsWith("The favourites were not changed: ")).Times(3));
    EXPECT_TRUE(Support::runInChild("findsWhatWasStoredBefore", World::alice.userId));
}

TEST_F(FailingDisk, EveryWriteReportsFailureWhileRequestsGoOn) {
    DataManager& store = DataManager::getInstance();
    const ServiceInfoPtr city = bikes->service();
    const FullDisk full;

    // The fixture stored edition 1. The child below expects that edition again, so a partly stored
    // edition 2 would show there.
    EXPECT_FALSE(Storage::saveCityList(2));
    EXPECT_FALSE(store.updateServiceInfo(city));
    EXPECT_FALSE(store.updateServiceAccessToken(city));
    EXPECT_FALSE(store.clearServiceAccessToken());
    EXPECT_FALSE(Preferences::set("new", {"value"}));
    EXPECT_EQ(bikesOf(World::hillcrest)->getUserRentalStatus().get()->money, "0");

    EXPECT_TRUE(Support::runInChild("findsWhatWasStoredBefore", World::alice.userId));
}

TEST_F(FailingDisk, AnotherMembersLoginHoldsForThisRunAndLeavesNoneSaved) {
    const FullDisk full;
    logIn(World::bob);
    EXPECT_EQ(bikes->getUserRentalStatus().get()->money, World::bob.figures.money);
    // No user id is passed, so the child expects neither Alice nor Bob to be saved.
    EXPECT_TRUE(Support::runInChild("findsWhatWasStoredBefore"));
}

TEST_F(FailingDisk, ALogoutHoldsThoughTheStoredTokenCannotBeCleared) {
    // The server does not carry it out, so the token would still be accepted.
    server.script("clientlogout", StandIn::Reply{});
    const FullDisk full;
    user().logout();
    EXPECT_TRUE(Support::runInChild("findsWhatWasStoredBefore"));
}

TEST_F(FailingDisk, AWriteThatIsCutShortAnywhereIsStoredWhollyOrNotAtAll) {
    constexpr int step = 1500;
    const auto enough = 2 * std::filesystem::file_size(Support::home() / "ryvel.sqlite3");
    int edition = 1;
    int favorites = 1;
    // SQLite's page sizes are powers of two, from 512 up. Steps of 1500 therefore put the limit at
    // varying places within a page, not just at page borders.
    for (std::size_t limit = 0; limit < enough; limit += step) {
        SCOPED_TRACE(limit);
        {
            const FullDisk full(limit);
            // The counters move only when a write reports success. If saving edition 2 fails,
            // edition 1 must still be stored, and the next round tries 2 again.
            if (Storage::saveCityList(edition + 1)) ++edition;
            if (bikes->addOrRemoveFavorite(Storage::station(bikes, favorites))) ++favorites;
        }
        ASSERT_EQ(Storage::editionOfCityList(), edition);
        ASSERT_EQ(Storage::countFavorites(bikes), favorites);
        ASSERT_EQ(Storage::integrity(), "ok");
    }
    // Without these two, the loop would also pass if no write had ever succeeded.
    EXPECT_GT(edition, 1);
    EXPECT_GT(favorites, 1);
}

CHILD_PROCESS(storesAFavorite) {
    const Bikes bikes = bikesOf(World::lakeside);
    EXPECT_TRUE(bikes->addOrRemoveFavorite(Storage::station(bikes, 0)));
}

using FullDiskAtFirstStart = ServerTest;

TEST_F(FullDiskAtFirstStart, AllButStoringWorksAndTheNextStartRecovers) {
    {
        // Must come before bikesOf, so that the libraries meet the full disk from their first use
        // on.
        const FullDisk full;
        const Bikes bikes = bikesOf(World::lakeside);
        logIn(World::alice);
        EXPECT_EQ(bikes->getUserRentalStatus().get()->money, World::alice.figures.money);
        EXPECT_FALSE(bikes->addOrRemoveFavorite(Storage::station(bikes, 0)));
    }
    EXPECT_TRUE(Support::runInChild("storesAFavorite"));
}

}  // namespace
