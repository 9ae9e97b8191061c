/*
 * Checks how the SQLite store is installed, upgraded and repaired, and that the client still works
 * from the server when the store cannot be used. A typical test fills the tables in a child
 * process, harms the file, a table or the recorded version, and then runs checkDB or another child
 * to see what was kept, rebuilt or fetched again. The children share the sandbox's files and the
 * test's server, but not the DataManager instance of the test's process, which therefore meets the
 * file as a fresh start would.
 */
#include <tests/Ryvelcore/store/Database.h>
#include <tests/host/Host.h>
#include <tests/support/Child.h>
#include <tests/support/Files.h>

#include <array>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;

using SchemaTest = ServerTest;

const std::string versionKey = "com.qarvo.ryvel.Data";

/// Each column as it was declared, "!" standing for NOT NULL.
std::string columnsOf(const std::string& table) {
    // Gives, for example, "ID_ INTEGER KEY!, APP_ID_ TEXT!". An aggregate yields a row even for no
    // input, so a table that does not exist gives "NULL" here instead of making at(0) throw.
    return Database::run(
               "SELECT group_concat(name || ' ' || type || iif(pk, ' KEY', '') || "
               "iif(\"notnull\", '!', ''), ', ') FROM pragma_table_info('" +
               table + "')")
        .at(0);
}

std::vector<std::string> tables() {
    // SQLite's internal tables are not filtered out. An AUTOINCREMENT column would add
    // sqlite_sequence to the list and break the checks for four tables.
    return Database::run("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
}

/// Of businesses, cities, access points and favourites.
std::string rowCounts() {
    // "1|2|2|1" means one business, two cities, two access points and one favourite. The query
    // fails if one of the four tables is missing, so it also proves that they exist.
    return Database::run(
               "SELECT (SELECT count(*) FROM T_BUSINESS), (SELECT count(*) FROM T_SERVICE), "
               "(SELECT count(*) FROM T_SERVICE_ACCESS), (SELECT count(*) FROM T_FAVORITE)")
        .at(0);
}

CHILD_PROCESS(fillsEveryTable) {
    const Bikes bikes = bikesOf(World::lakeside);
    EXPECT_TRUE(bikes->addOrRemoveFavorite(bikes->getStationStatus("1001").get()));
}

CHILD_PROCESS(startsAndInstallsTheSchema) {
    const auto output = captureOutput();
    QJManager::getInstance().startup();
    EXPECT_THAT(output.all(), Contains("---->installDB"));
}

/// All that needs no store must still work.
void expectServiceWithoutAStore() {
    // The station status and the rental figures have to arrive from the server, while each call
    // that depends on the store reports its failure by its return value instead of throwing.
    const Bikes bikes = bikesOf(World::lakeside);
    logIn(World::alice);
    EXPECT_EQ(bikes->getUserRentalStatus().get()->money, World::alice.figures.money);
    EXPECT_FALSE(bikes->addOrRemoveFavorite(bikes->getStationStatus("1001").get()));
    EXPECT_FALSE(DataManager::getInstance().saveAppBusiness(bicycleBusiness()));
    EXPECT_EQ(DataManager::getInstance().getAppBusinessById("1"), nullptr);
    user().logout();
}

TEST_F(SchemaTest, TheFirstStartMakesFourTablesInAPrivateFile) {
    DataManager::getInstance().checkDB();

    EXPECT_EQ(Preferences::getText(versionKey), "1.2");
    EXPECT_EQ(Support::modeOf(Database::file()), 0600);
    EXPECT_THAT(tables(), SizeIs(4));
    EXPECT_EQ(columnsOf("T_BUSINESS"),
              "ID_ INTEGER KEY!, APP_ID_ TEXT!, B_VER_ TEXT, ANNC_ID_ TEXT");
    EXPECT_EQ(columnsOf("T_SERVICE"),
              "ID_ INTEGER KEY!, SER_VER_ TEXT!, BIZ_ID_ INTEGER!, SER_NAME_ TEXT!, "
              "SER_CODE_ TEXT!, SER_TYPE_ TEXT!, CARRIER_ID_ TEXT!, TENANT_ID_ TEXT, "
              "ANNC_ID_ TEXT, CARRIER_NAME_ TEXT, TRADE_MONEY_ TEXT, DEFAULT_ACCESS_POINT_ TEXT, "
              "EXCHANGE_KEY_ TEXT, ACCESS_TOKEN_ TEXT");
    EXPECT_EQ(columnsOf("T_SERVICE_ACCESS"),
              "ID_ INTEGER KEY!, SER_ID_ INTEGER!, ACCESS_POINT_ TEXT!, NAME_ TEXT!, RULE_ TEXT!, "
              "REMARK_ TEXT!");
    EXPECT_EQ(columnsOf("T_FAVORITE"),
              "ID_ INTEGER KEY!, SER_ID_ INTEGER!, ST_NUMBER_ TEXT!, ST_NAME_ TEXT, ST_LAT_ TEXT, "
              "ST_LON_ TEXT, ST_ADDRESS_ TEXT");
}

TEST_F(SchemaTest, TheNextStartKeepsEveryRow) {
    ASSERT_TRUE(Support::runInChild("fillsEveryTable"));
    const auto output = captureOutput();

    DataManager::getInstance().checkDB();

    // ElementsAre demands that this is the only line, so an installation, which would print
    // "---->installDB", cannot have taken place.
    EXPECT_THAT(output.all(), ElementsAre("DataBase Location: " + Database::file().string()));
    EXPECT_EQ(rowCounts(), "1|2|2|1");
}

TEST_F(SchemaTest, AnotherVersionEmptiesTheCacheButKeepsTheFavourites) {
    ASSERT_TRUE(Support::runInChild("fillsEveryTable"));

    // The recorded version has to match as text: "1.20" equals 1.2 as a number, and the last
    // preference is the number itself, yet both lead to a new installation just as "1.1" does.
    for (const Preference& recorded : {Preference{"1.1"}, Preference{"1.20"}, Preference{1.2}}) {
        ASSERT_TRUE(Preferences::set(versionKey, recorded));

        EXPECT_TRUE(Support::runInChild("startsAndInstallsTheSchema"));

        EXPECT_EQ(rowCounts(), "0|0|0|1");
        EXPECT_EQ(Preferences::getText(versionKey), "1.2");
    }
}

// The version recorded by the first child outlives the file, so a matching version alone must not
// stop the tables from being made.
TEST_F(SchemaTest, ALostFileIsRebuilt) {
    ASSERT_TRUE(Support::runInChild("fillsEveryTable"));
    std::filesystem::remove(Database::file());

    EXPECT_TRUE(Support::runInChild("fillsEveryTable"));

    EXPECT_EQ(rowCounts(), "1|2|2|1");
}

TEST_F(SchemaTest, AMissingTableIsMadeAndNoOtherIsDropped) {
    ASSERT_TRUE(Support::runInChild("fillsEveryTable"));
    Database::run("DROP TABLE T_FAVORITE");

    DataManager::getInstance().checkDB();

    EXPECT_EQ(rowCounts(), "1|2|2|0");
}

// SQLite refuses DROP TABLE on a view, so the installation fails midway. If the version were
// recorded all the same, the second checkDB would take the schema for complete.
TEST_F(SchemaTest, AFailedInstallationRecordsNoVersionAndIsRepeated) {
    DataManager& store = DataManager::getInstance();
    Database::run("CREATE VIEW T_SERVICE AS SELECT 1");  // Cannot be dropped as a table.

    store.checkDB();
    EXPECT_EQ(Preferences::get(versionKey), std::nullopt);

    Database::run("DROP VIEW T_SERVICE");
    store.checkDB();
    EXPECT_EQ(Preferences::getText(versionKey), "1.2");
    EXPECT_THAT(tables(), SizeIs(4));
}

TEST_F(SchemaTest, AnUnusableDataDirectoryIsReportedOnceAndCostsOnlyTheStore) {
    // With a plain file at the directory's path, no database can be opened beneath it. Several
    // store calls follow, but the failure may be printed only once.
    Support::writeFile(Support::home(), "a file in the directory's place");
    const auto output = captureOutput();

    expectServiceWithoutAStore();

    EXPECT_THAT(output.all(), Contains(StartsWith("Cannot open")).Times(1));
    EXPECT_THAT(output.all(), Not(Contains(StartsWith("DataBase Location"))));
}

TEST_F(SchemaTest, AFileThatIsNoDatabaseCostsOnlyTheStore) {
    // These bytes lack SQLite's header, so the file can be opened but the first access to its
    // content fails.
    Support::writeFile(Database::file(), std::string(8192, 'x'));

    expectServiceWithoutAStore();

    EXPECT_EQ(Preferences::get(versionKey), std::nullopt);
}

TEST_F(SchemaTest, DamagedTablesCostOnlyTheStore) {
    ASSERT_TRUE(Support::runInChild("fillsEveryTable"));
    constexpr std::size_t schemaPage = 4096;
    const std::string intact = Support::contentOf(Database::file());
    // The first 4096 bytes keep the file header and the start of the schema, and the rest is
    // overwritten at the same length. The database thus looks valid until a table's own pages are
    // read.
    Support::writeFile(Database::file(),
                       intact.substr(0, schemaPage) + std::string(intact.size() - schemaPage, 'x'));

    expectServiceWithoutAStore();
}

CHILD_PROCESS(rentsAtTheEastGateway) {
    const Bikes bikes = bikesOf(World::lakeside);
    logIn(World::alice);
    EXPECT_NO_THROW(bikes->rentalBike("1001", "001").get());
    EXPECT_THAT(bikes->service()->accessPoints(), SizeIs(2));
    EXPECT_THAT(bikes->favoriteStations, SizeIs(1));
}

// Overwrites the table's root page and leaves the file's length as it was. SQLite counts pages
// from 1, so with pages of 4096 bytes root page 3 starts at offset 8192.
void damagePageOf(const std::string& table) {
    const auto number = [](const std::string& sql) { return std::stoul(Database::run(sql).at(0)); };
    const auto pageSize = number("PRAGMA page_size");
    const auto page = number("SELECT rootpage FROM sqlite_schema WHERE name = '" + table + "'");
    std::string content = Support::contentOf(Database::file());
    Support::writeFile(Database::file(),
                       content.replace((page - 1) * pageSize, pageSize, pageSize, 'x'));
}

class UnreadableTableTest : public ServerTest, public WithParamInterface<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(Support::runInChild("fillsEveryTable")); }

    // The child rents a bike in a process of its own, but its requests reach the server held by
    // this fixture. The base "/lakeside/east" shows that the access points were known again, and
    // the child also expects the favourite to have survived.
    void expectTheServerToStandIn() {
        EXPECT_TRUE(Support::runInChild("rentsAtTheEastGateway"));
        EXPECT_EQ(server.lastRequest("request").base, "/lakeside/east");
    }
};

TEST_P(UnreadableTableTest, ADamagedOneIsLoadedFromTheServer) {
    damagePageOf(GetParam());
    expectTheServerToStandIn();
}

TEST_P(UnreadableTableTest, ALostOneIsLoadedFromTheServer) {
    Database::run(std::string("DROP TABLE ") + GetParam());
    expectTheServerToStandIn();
}

INSTANTIATE_TEST_SUITE_P(, UnreadableTableTest,
                         Values("T_BUSINESS", "T_SERVICE", "T_SERVICE_ACCESS"));

/// A damaged table whose clean-up fails, two lost tables, and one that is intact.
struct Loss {
    const char* damaged;
    std::array<const char*, 2> lost;
    const char* intact;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it the struct would appear as raw bytes.
void PrintTo(const Loss& loss, std::ostream* out) {
    *out << loss.damaged << " damaged";
}

class LostTableTest : public ServerTest, public WithParamInterface<Loss> {};

TEST_P(LostTableTest, IsMadeAgainWhateverElseFailsAndTheFileIsKept) {
    const auto& [damaged, lost, intact] = GetParam();
    ASSERT_TRUE(Support::runInChild("fillsEveryTable"));
    const std::string rowsOfIntact = std::string("SELECT * FROM ") + intact;
    const auto intactRows = Database::run(rowsOfIntact);
    for (const char* table : lost) Database::run(std::string("DROP TABLE ") + table);
    damagePageOf(damaged);

    EXPECT_TRUE(Support::runInChild("fillsEveryTable"));

    // The damaged table counts among the four, because its entry in the schema survives the damage
    // to its page.
    EXPECT_THAT(tables(), SizeIs(4));
    EXPECT_EQ(Database::run("SELECT ST_NUMBER_ FROM T_FAVORITE"), std::vector<std::string>{"1001"});
    // Unchanged rows in the intact table show that the file was repaired in place. Replacing the
    // whole file would also bring back four tables, but would lose what was still readable.
    EXPECT_EQ(Database::run(rowsOfIntact), intactRows);
}

INSTANTIATE_TEST_SUITE_P(
    , LostTableTest,
    Values(Loss{"T_SERVICE", {"T_SERVICE_ACCESS", "T_FAVORITE"}, "T_BUSINESS"},
           Loss{"T_BUSINESS", {"T_SERVICE", "T_FAVORITE"}, "T_SERVICE_ACCESS"}));

// A stored exchange key marks a city's details as complete, so an empty new T_SERVICE_ACCESS
// beside it would read as a city without access points. The key has to be cleared first. While the
// trigger refuses that update, the table stays missing; once the trigger is gone, the key count
// drops from 1 to 0 and the table is made.
TEST_F(SchemaTest, ALostTableIsNotMadeWhileAStoredKeyStillVouchesForIt) {
    ASSERT_TRUE(Support::runInChild("fillsEveryTable"));
    Database::run("DROP TABLE T_SERVICE_ACCESS");
    Database::refuseUpdatesOf("T_SERVICE");
    const std::string storedKeys = "SELECT count(*) FROM T_SERVICE WHERE EXCHANGE_KEY_ IS NOT NULL";

    DataManager::getInstance().checkDB();
    EXPECT_THAT(tables(), Not(Contains("T_SERVICE_ACCESS")));
    EXPECT_THAT(Database::run(storedKeys), ElementsAre("1"));

    Database::run("DROP TRIGGER refuse");
    DataManager::getInstance().checkDB();
    EXPECT_THAT(tables(), Contains("T_SERVICE_ACCESS"));
    EXPECT_THAT(Database::run(storedKeys), ElementsAre("0"));
}

TEST_F(SchemaTest, AccessPointsComeFromTheServerWhileTheFileIsLockedButNotWhenThereAreNone) {
    ASSERT_TRUE(Support::runInChild("fillsEveryTable"));
    Database::run("DELETE FROM T_SERVICE_ACCESS");
    const Bikes bikes = bikesOf(World::lakeside);
    const ServiceInfoPtr city = bikes->service();
    bikes->getStationStatus("1001").get();
    // The table can be read and is empty, which is a valid answer, so the server is not asked for
    // access points.
    EXPECT_THAT(city->accessPoints(), IsEmpty());

    // Makes the next request load the city's details again. This time the lock prevents reading,
    // which must not be mistaken for an empty table, so the server supplies both access points.
    city->setLoaded(false);
    SQLite::Database other(Database::file().string(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    bikes->getStationStatus("1001").get();

    EXPECT_THAT(city->accessPoints(), SizeIs(2));
}

}  // namespace
}  // namespace Ryvelcore
