/*
 * Exercises how DataManager adds, removes and loads favourite stations, both with and without the
 * T_FAVORITE table. The fixture goes through the store's own calls and compares station numbers,
 * while direct SQL plants or inspects rows behind the store's back. The fixture creates no tables
 * itself, so a test that needs them calls checkDB before its first add.
 */
#include <tests/Ryvelcore/City.h>
#include <tests/Ryvelcore/store/Database.h>

namespace City {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

ServiceInfoPtr cityWithId(std::string_view id) {
    return std::make_shared<ServiceInfo>(id, std::make_shared<AppBusiness>("app", "1"));
}

BikeStationPtr station(std::string number) {
    return std::make_shared<BikeStation>(nullptr, "name", std::move(number), "lat", "lon");
}

class StoredFavorites : public testing::Test {
protected:
    void add(const ServiceInfoPtr& owner, const Texts& numbers) {
        for (const auto& number : numbers) EXPECT_TRUE(store.addFavorite(owner, station(number)));
    }

    Texts numbersIn(const ServiceInfoPtr& owner) {
        return numbersOf(store.loadFavoriteStations(owner));
    }

    const Collected<std::string> output = captureOutput();
    DataManager store;
    const ServiceInfoPtr city = cityWithId("0571");
};

TEST_F(StoredFavorites, AStationIsStoredOnceAndRowsStoredTwiceLoadOnce) {
    store.checkDB();
    add(city, {"C", "B", "A", "B"});
    add(cityWithId("571"), {"A"});
    EXPECT_THAT(Database::run("SELECT ST_NUMBER_ FROM T_FAVORITE"), ElementsAre("C", "B", "A"));

    // addFavorite would not store C again, so SQL adds the duplicate. The id is 571 because the
    // city "0571" is stored as that number.
    Database::run("INSERT INTO T_FAVORITE (SER_ID_, ST_NUMBER_) VALUES (571, 'C')");
    EXPECT_THAT(numbersIn(city), ElementsAre("C", "B", "A"));

    EXPECT_TRUE(store.removeFavorite(city, station("C")));
    // Removing a station that was not stored still counts as success and leaves the rows alone.
    EXPECT_TRUE(store.removeFavorite(city, station("unknown")));
    EXPECT_THAT(numbersIn(city), ElementsAre("B", "A"));
}

TEST_F(StoredFavorites, ARemovalConcernsOneCityOnly) {
    store.checkDB();
    const ServiceInfoPtr other = cityWithId("other");
    add(city, {"A", "B"});
    add(other, {"A", "B"});

    EXPECT_TRUE(store.removeFavorite(city, station("A")));
    // A null station removes what is left of this city: A went in the call before, B goes now, and
    // the other city keeps both.
    EXPECT_TRUE(store.removeFavorite(city, nullptr));

    EXPECT_THAT(numbersIn(city), IsEmpty());
    EXPECT_THAT(numbersIn(other), ElementsAre("A", "B"));
}

TEST_F(StoredFavorites, ACityIdLosesItsLeadingZerosAndAMissingAddressLoadsAsEmpty) {
    store.checkDB();
    add(city, {"007"});

    const auto loaded = store.loadFavoriteStations(cityWithId("571"));

    ASSERT_EQ(loaded.size(), 1);
    EXPECT_THAT(identityOf(*loaded[0]), ElementsAre("007", "name", "lon", "lat", ""));
}

// checkDB is not called here, so the table does not exist. The reason is handed over only through
// the optional pointer, and nothing is printed.
TEST_F(StoredFavorites, WithoutTheTableEachOperationFailsSilentlyAndHandsOverTheReason) {
    std::string whyNotAdded;
    std::string whyNotRemoved;
    std::string whyNotLoaded;

    EXPECT_FALSE(store.addFavorite(city, station("A"), &whyNotAdded));
    EXPECT_FALSE(store.removeFavorite(city, station("A"), &whyNotRemoved));
    EXPECT_FALSE(store.removeFavorite(city, nullptr));
    EXPECT_THAT(store.loadFavoriteStations(city, &whyNotLoaded), IsEmpty());

    EXPECT_EQ(whyNotAdded, "no such table: T_FAVORITE");
    EXPECT_EQ(whyNotRemoved, "no such table: T_FAVORITE");
    EXPECT_EQ(whyNotLoaded, "no such table: T_FAVORITE");
    EXPECT_THAT(output.all(), IsEmpty());
}

}  // namespace
}  // namespace City
