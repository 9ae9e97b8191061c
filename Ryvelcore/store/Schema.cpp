// Opening the store, and its tables.

#include <Ryvelcore/platform/Preferences.h>
#include <Ryvelcore/store/Connection.h>
#include <Ryvelcore/store/DataManager.h>
#include <WebAPI/platform/Console.h>
#include <WebAPI/platform/DataDirectory.h>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace Ryvelcore {
namespace {

namespace Console = Corvane::Console;

constexpr std::array cacheTables{DataManager::businessTab, DataManager::serviceTab,
                                 DataManager::serviceAccessTab};

/// How to make a table, and what must be forgotten when it is made again: stored rows that vouch
/// for those that were lost with it.
struct Creation {
    DataManager::Table table;
    const char* sql;
    const char* forget = nullptr;
};

// Foreign keys are not enforced: favourites and access points outlive the row of their city.
constexpr std::array creations{
    Creation{DataManager::businessTab, R"(CREATE TABLE IF NOT EXISTS T_BUSINESS (
        ID_ INTEGER PRIMARY KEY NOT NULL,
        APP_ID_ TEXT NOT NULL,
        B_VER_ TEXT,
        ANNC_ID_ TEXT))"},
    // A stored business vouches for its city list.
    Creation{DataManager::serviceTab, R"(CREATE TABLE IF NOT EXISTS T_SERVICE (
        ID_ INTEGER PRIMARY KEY NOT NULL,
        SER_VER_ TEXT NOT NULL,
        BIZ_ID_ INTEGER NOT NULL,
        SER_NAME_ TEXT NOT NULL,
        SER_CODE_ TEXT NOT NULL,
        SER_TYPE_ TEXT NOT NULL,
        CARRIER_ID_ TEXT NOT NULL,
        TENANT_ID_ TEXT,
        ANNC_ID_ TEXT,
        CARRIER_NAME_ TEXT,
        TRADE_MONEY_ TEXT,
        DEFAULT_ACCESS_POINT_ TEXT,
        EXCHANGE_KEY_ TEXT,
        ACCESS_TOKEN_ TEXT))",
             "DELETE FROM T_BUSINESS"},
    // A city's exchange key vouches for its access points.
    Creation{DataManager::serviceAccessTab, R"(CREATE TABLE IF NOT EXISTS T_SERVICE_ACCESS (
        ID_ INTEGER PRIMARY KEY NOT NULL,
        SER_ID_ INTEGER NOT NULL REFERENCES T_SERVICE(ID_),
        ACCESS_POINT_ TEXT NOT NULL,
        NAME_ TEXT NOT NULL,
        RULE_ TEXT NOT NULL,
        REMARK_ TEXT NOT NULL))",
             "UPDATE T_SERVICE SET EXCHANGE_KEY_ = NULL"},
    Creation{DataManager::FavoriteTab, R"(CREATE TABLE IF NOT EXISTS T_FAVORITE (
        ID_ INTEGER PRIMARY KEY NOT NULL,
        SER_ID_ INTEGER NOT NULL REFERENCES T_SERVICE(ID_),
        ST_NUMBER_ TEXT NOT NULL,
        ST_NAME_ TEXT,
        ST_LAT_ TEXT,
        ST_LON_ TEXT,
        ST_ADDRESS_ TEXT))"},
};

/// A damaged table vouches for nothing, since it cannot be read. Any other failure throws, and so
/// keeps the table from being made while what vouches for its lost rows stays.
void forget(SQLite::Database& db, const char* sql) {
    try {
        run(db, sql);
    } catch (const SQLite::Exception& error) {
        if (error.getErrorCode() != SQLITE_CORRUPT) throw;
    }
}

/// Statements on their own, as a damaged table fails the whole transaction that touches it. A table
/// whose making was cut short is still missing, and its clean-up is repeated the next time.
void createIfMissing(SQLite::Database& db, const Creation& creation) {
    if (creation.forget && !db.tableExists(std::string(creation.table.name)))
        forget(db, creation.forget);
    run(db, creation.sql);
}

}  // namespace

DataManager& DataManager::getInstance() {
    static auto& dm = *new DataManager;
    return dm;
}

DataManager::DataManager()
    : db_(std::make_unique<Connection>(Corvane::dataDirectory() / "ryvel.sqlite3")) {
    if (const auto& error = db_->openError())
        Console::print("Cannot open " + db_->file.string() + ": " + *error);
}

DataManager::~DataManager() = default;

void DataManager::checkDB() {
    if (db_->openError()) return;
    Console::print("DataBase Location: " + db_->file.string());
    if (Preferences::getText(dbLocalStoreKey) == dbVersion) {
        createMissingTables();  // The file may have been lost since the version was recorded.
    } else if (installDB()) {
        Preferences::set(dbLocalStoreKey, {std::string(dbVersion)});
    }
}

bool DataManager::installDB() {
    Console::print("---->installDB");
    const auto drop = [this](Table table) {
        return !db_->execute("DROP TABLE IF EXISTS " + std::string(table.name));
    };
    return std::ranges::all_of(cacheTables, drop) && createMissingTables();
}

bool DataManager::createMissingTables() {
    bool allMade = true;
    for (const Creation& creation : creations) {
        // Apart, so that no other table's failure keeps it from being made.
        const Connection::Error error =
            db_->use([&creation](SQLite::Database& db) { createIfMissing(db, creation); });
        allMade = allMade && !error;
    }
    return allMade;
}

}  // namespace Ryvelcore
