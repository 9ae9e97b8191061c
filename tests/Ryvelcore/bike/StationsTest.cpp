/*
 * Checks how stations are found and how their docks are read. The three ways to get a station
 * differ in what they fill in: a search nearby or by number brings the status, a search by name
 * does not. Docks are loaded in a separate request through the station, and their text is split
 * into a map from dock to state.
 */
#include <tests/Ryvelcore/City.h>

namespace City {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

using Stations = CityTest;

/// The station's state, update time, docks, bicycles and free docks.
std::vector<OptionalText> statusOf(const BikeStation& station) {
    return {station.status, station.updatetime, station.totalCount, station.rentCount,
            station.restoreCount};
}

TEST_F(Stations, ThoseNearbyComeInOrderAndWithTheirStatus) {
    const auto stations = bikes->queryNearStations("30.27", "120.15", "500").get();

    ASSERT_THAT(numbersOf(stations), ElementsAre("1001", "1002", "2001", "9001"));
    EXPECT_EQ(identityOf(*stations[0]), identityOf(World::lakeside.stations[0]));
    // Of three docks, two hold a bicycle and one is free.
    EXPECT_THAT(statusOf(*stations[0]), ElementsAre("1", World::stationUpdateTime, "3", "2", "1"));
}

TEST_F(Stations, OneAskedForByNumberComesWithItsStatus) {
    const BikeStationPtr station = bikes->getStationStatus("9001").get();

    EXPECT_EQ(identityOf(*station), identityOf(World::lakeside.stations[3]));
    EXPECT_THAT(statusOf(*station), ElementsAre("1", World::stationUpdateTime, "4", "3", "1"));
}

TEST_F(Stations, ThoseFoundByNameHaveNoStatus) {
    const auto stations = bikes->queryStations("广场").get();

    ASSERT_THAT(numbersOf(stations), ElementsAre("1001", "9001"));
    EXPECT_EQ(identityOf(*stations[1]), identityOf(World::lakeside.stations[3]));
    // These fields are absent and not empty, so a caller can tell that no status was fetched.
    EXPECT_THAT(statusOf(*stations[1]), Each(std::nullopt));
}

TEST_F(Stations, AReplyWithoutContentIsNoError) {
    for (const char* message : {"nearstationstatus", "query", "status", "posinfo"}) {
        server.script(message, Reply{});
    }

    EXPECT_THAT(bikes->queryNearStations("0", "0", "1").get(), IsEmpty());
    EXPECT_THAT(bikes->queryStations("广场").get(), IsEmpty());

    // Even an empty reply yields a station, with empty texts for its number, name and position.
    // Its docks can still be asked for, and the request then carries an empty "pointid".
    const BikeStationPtr nameless = bikes->getStationStatus("1001").get();
    EXPECT_THAT((std::array{nameless->number, nameless->name, nameless->lon, nameless->lat}),
                Each(""));
    EXPECT_THAT(nameless->loadParkingInfo().get(), IsEmpty());
    EXPECT_EQ(server.lastRequest("posinfo").fields.at("pointid"), "");
}

TEST_F(Stations, AStationAsksItsOwnCityForItsDocks) {
    // Station 8001 comes from hillcrest, and the load that follows must not send its dock request
    // to another city.
    const BikeStationPtr station = bikesOf(World::hillcrest)->getStationStatus("8001").get();
    loadCity();

    EXPECT_EQ(station->loadParkingInfo().get(), (Fields{{"001", "1"}, {"002", "0"}}));
}

TEST_F(Stations, ADocksKeyIsItsFirstThreeCharactersAsAReaderCountsThem) {
    // One character to a reader but two code points. The family below is one character of five
    // code points, and the flag is one of two, so counting bytes or code points would cut the key
    // short.
    const std::string accented = "e\u0301";
    const std::string family = "👨\u200d👩\u200d👧";
    // The text is split at commas, and each piece gives a key of three characters and the rest as
    // its state. Empty pieces and those with nothing after the key are dropped, a later duplicate
    // wins, and spaces count: " 0020" becomes the key " 00" with "20".
    const std::pair<std::string, BikeStation::ParkingInfo> cases[] = {
        {"001busy,0020", {{"001", "busy"}, {"002", "0"}}},
        {",001,,0021,", {{"002", "1"}}},
        {"0011,0010", {{"001", "0"}}},
        {"0011, 0020", {{"001", "1"}, {" 00", "20"}}},
        {"一二三有车,四五六", {{"一二三", "有车"}}},
        {accented + family + "🇨🇳1", {{accented + family + "🇨🇳", "1"}}},
        {accented + accented + accented, {}},
    };
    const BikeStationPtr station = bikes->getStationStatus("1001").get();

    for (const auto& [text, docks] : cases) {
        server.script("posinfo", Reply{.fields = {{"posinfos", text}}});
        // The same station gives a new result for each scripted reply, so the docks are requested
        // anew on every call.
        EXPECT_EQ(station->loadParkingInfo().get(), docks) << text;
    }
}

}  // namespace
}  // namespace City
