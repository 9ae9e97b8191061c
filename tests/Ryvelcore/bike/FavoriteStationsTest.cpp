/*
 * Checks that favourite stations stay the same in three places: the list in memory, the rows in
 * the database and the notifications posted about changes. A toggle goes through the business
 * service, and the tests then compare the list, the stored stations and the collected posts. Child
 * processes read or write the same store with a memory of their own, which shows what outlasts a
 * restart. The later tests hold a lock on the database while the service is made, so its first
 * read fails and has to be repeated before a change.
 */
#include <tests/Ryvelcore/City.h>
#include <tests/Ryvelcore/store/Database.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>

namespace City {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// The city may be null where only the number is compared, as in the "test" case of the locked
// store.
BikeStationPtr stationOf(const ServiceInfoPtr& city, std::string number) {
    return std::make_shared<BikeStation>(city, "name", std::move(number), "lat", "lon");
}

/// The station numbers of every stored favourite, as the rows hold them.
Texts storedRows() {
    return Database::run("SELECT ST_NUMBER_ FROM T_FAVORITE");
}

class FavoriteStations : public CityTest {
protected:
    BikeStationPtr station(std::string number) const { return stationOf(city, std::move(number)); }

    // The result is the state after the call: true if the station is now a favourite, false if it
    // is not.
    bool toggle(std::string number) {
        return bikes->addOrRemoveFavorite(station(std::move(number)));
    }

    Texts listed() const { return numbersOf(bikes->queryFavoriteStations()); }
    Texts stored() const {
        return numbersOf(DataManager::getInstance().loadFavoriteStations(city));
    }

    const Collected<Notification> posts = observe({"com.qarvo.tarvex.favorite.changed"});
};

TEST_F(FavoriteStations, AToggleAddsAtTheEndOrRemovesByNumber) {
    // Numbers are compared as text, so "1" and "01" are two stations, and the empty number is one
    // as well. The list goes from 3, "", 1, 01 to 3, 01 after the removals, and then "2" joins at
    // the end.
    for (const char* number : {"3", "", "1", "01"}) EXPECT_TRUE(toggle(number)) << number;
    for (const char* number : {"", "1"}) EXPECT_FALSE(toggle(number)) << number;
    EXPECT_TRUE(toggle("2"));

    EXPECT_THAT(listed(), ElementsAre("3", "01", "2"));
    EXPECT_EQ(stored(), listed());
    EXPECT_TRUE(bikes->isFavorite(station("3")));
    EXPECT_FALSE(bikes->isFavorite(station("1")));
}

TEST_F(FavoriteStations, AChangeIsPostedWithItsResultOnceTheListShowsIt) {
    std::vector<Texts> seen;
    // The observer reads the list during the post, so a post sent before the list changed would
    // record the old content.
    NotificationCenter::getInstance().addObserver(
        BikeBusinessService::NOTIFY_FAVORITE_CHANGED, nullptr, nullptr,
        [&](const Notification& /*post*/) { seen.push_back(listed()); });

    toggle("1");
    toggle("1");

    EXPECT_THAT(seen, ElementsAre(Texts{"1"}, Texts{}));
    ASSERT_EQ(posts.all().size(), 2);
    EXPECT_THAT(posts.all()[0].object<bool>(), testing::Pointee(true));
    EXPECT_THAT(posts.all()[1].object<bool>(), testing::Pointee(false));
}

TEST_F(FavoriteStations, RemovingAllEmptiesTheStoreAndPostsNoObjectEvenIfTheListIsEmpty) {
    toggle("1");
    bikes->removeAllFavorite();
    EXPECT_THAT(listed(), IsEmpty());

    toggle("2");
    // This empties the memory but leaves the row of "2", so the removal that follows must clear
    // the store without relying on the list.
    bikes->favoriteStations.clear();
    bikes->removeAllFavorite();

    EXPECT_THAT(stored(), IsEmpty());
    // Two toggles and two removals make four posts, the last one for a list that was already
    // empty.
    ASSERT_EQ(posts.all().size(), 4);
    EXPECT_EQ(posts.all().back().address(), nullptr);
}

TEST_F(FavoriteStations, WhenTheStoreFailsNothingChangesAndOneLineSaysWhy) {
    // A failed change reports the unchanged state: "2" is still no favourite, so adding yields
    // false, and "1" still is one, so removing yields true.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"adding", [&] { EXPECT_FALSE(toggle("2")); }},
        {"removing", [&] { EXPECT_TRUE(toggle("1")); }},
        {"removing all", [&] { bikes->removeAllFavorite(); }},
    };
    toggle("1");

    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const std::size_t earlierLines = output.all().size();
        {
            // The disk is full only inside this block, so the checks below read the store under
            // normal conditions.
            const Support::FullDisk fullDisk;
            change();
        }
        EXPECT_THAT(listed(), ElementsAre("1"));
        EXPECT_THAT(stored(), ElementsAre("1"));
        // The one post is that of the first toggle, made before the disk was full.
        EXPECT_EQ(posts.all().size(), 1);
        EXPECT_EQ(output.all().size(), earlierLines + 1);
        EXPECT_THAT(output.all().back(), StartsWith("The favourites were not changed: disk"));
    }
}

TEST_F(FavoriteStations, AStationIsStoredOnceThoughTheListForgotIt) {
    toggle("1");
    // With the list empty, the toggle counts as an addition although the row of "1" is still
    // there. The rows are read directly below, where a second one would show.
    bikes->favoriteStations.clear();

    EXPECT_TRUE(toggle("1"));

    EXPECT_THAT(listed(), ElementsAre("1"));
    EXPECT_THAT(storedRows(), ElementsAre("1"));
}

CHILD_PROCESS(findsTheFavouriteStation) {
    const auto favourites = bikesOf(World::lakeside)->queryFavoriteStations();
    ASSERT_EQ(favourites.size(), 1);
    EXPECT_EQ(identityOf(*favourites[0]), identityOf(World::lakeside.stations[0]));
    // The count of bicycles does not come back with a stored station, while its docks can still be
    // asked for from the city.
    EXPECT_EQ(favourites[0]->rentCount, std::nullopt);
    EXPECT_EQ(favourites[0]->loadParkingInfo().get().size(), 3);
    // Favourites belong to one city, so those of lakeside do not appear in hillcrest.
    EXPECT_THAT(bikesOf(World::hillcrest)->queryFavoriteStations(), IsEmpty());
}

TEST_F(FavoriteStations, SurviveALogoutAndARestart) {
    logIn(World::alice);
    bikes->addOrRemoveFavorite(bikes->getStationStatus("1001").get());

    user().logout();

    EXPECT_THAT(listed(), ElementsAre("1001"));
    EXPECT_TRUE(Support::runInChild("findsTheFavouriteStation"));
}

CHILD_PROCESS(storesAFavourite) {
    const Bikes bikes = bikesOf(World::lakeside);
    // `argument` is the text handed to `runInChild`, here the number "1".
    EXPECT_TRUE(bikes->addOrRemoveFavorite(stationOf(bikes->service(), argument)));
}

/// The city's facade is made while another connection holds the file for longer than the store
/// waits for it, so that the stored favourite "1" cannot be read.
class FavoritesLockedAway : public ServerTest {
protected:
    // The order matters: the child must store its favourite before the lock is taken, and the lock
    // must be held before the service is first asked for, since that is when the favourites are
    // read. The empty list at the end confirms that this read failed.
    void SetUp() override {
        ASSERT_TRUE(Support::runInChild("storesAFavourite", "1"));
        const ServiceInfoPtr city = cityOf(World::lakeside);
        lock.emplace();
        bikes = std::dynamic_pointer_cast<BikeBusinessService>(city->getBusinessService());
        ASSERT_THAT(bikes->favoriteStations, IsEmpty());
    }

    const Collected<std::string> output = captureOutput();
    // Optional, so that a test can free the file midway with `reset()`.
    std::optional<Database::Lock> lock;
    Bikes bikes;
};

bool toggle(const Bikes& bikes, std::string number) {
    return bikes->addOrRemoveFavorite(stationOf(bikes->service(), std::move(number)));
}

/// The first favourite operation once the file is free, and what the list and the rows then hold.
struct FirstUse {
    // It also becomes part of the GoogleTest name, so it must be unique and made of letters,
    // digits or underscores.
    std::string name;
    std::function<void(const Bikes&)> use;
    Texts listed;
    Texts stored;
};

void PrintTo(const FirstUse& firstUse, std::ostream* out) {
    *out << firstUse.name;
}

class FirstUseOfFavoritesLockedAway : public FavoritesLockedAway,
                                      public testing::WithParamInterface<FirstUse> {};

TEST_P(FirstUseOfFavoritesLockedAway, ReadsThemAgain) {
    lock.reset();

    GetParam().use(bikes);

    // The field is read directly because `queryFavoriteStations` would itself trigger the missing
    // read and hide that `use` had not.
    EXPECT_EQ(numbersOf(bikes->favoriteStations), GetParam().listed);
    EXPECT_EQ(storedRows(), GetParam().stored);
}

// Each result depends on "1" being read first. Without that, the removal would add "1" and return
// true, and the addition would list "2" alone.
INSTANTIATE_TEST_SUITE_P(
    , FirstUseOfFavoritesLockedAway,
    testing::Values(
        FirstUse{"query", [](const Bikes& bikes) { bikes->queryFavoriteStations(); }, {"1"}, {"1"}},
        FirstUse{
            "test",
            [](const Bikes& bikes) { EXPECT_TRUE(bikes->isFavorite(stationOf(nullptr, "1"))); },
            {"1"},
            {"1"}},
        FirstUse{"removal", [](const Bikes& bikes) { EXPECT_FALSE(toggle(bikes, "1")); }, {}, {}},
        FirstUse{"addition",
                 [](const Bikes& bikes) { EXPECT_TRUE(toggle(bikes, "2")); },
                 {"1", "2"},
                 {"1", "2"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(FavoritesLockedAway, CannotBeChangedUntilTheyAreRead) {
    // False means here that the change failed, while the same result after the lock is released
    // means that "1" was read and then removed.
    EXPECT_FALSE(toggle(bikes, "1"));
    EXPECT_THAT(output.all().back(),
                StartsWith("The favourites were not changed: database is locked"));
    lock.reset();
    EXPECT_THAT(storedRows(), ElementsAre("1"));

    EXPECT_FALSE(toggle(bikes, "1"));

    EXPECT_THAT(bikes->favoriteStations, IsEmpty());
    EXPECT_THAT(storedRows(), IsEmpty());
}

}  // namespace
}  // namespace City
