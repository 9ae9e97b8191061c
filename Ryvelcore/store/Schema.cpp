// Opening the store, and its tables.

#include <Ryvelcore/platform/Preferences.h>
#include <Ryvelcore/store/Connection.h>
#include <Ryvelcore/store/DataManager.h>
#include <WebAPI/platform/Console.h>
#include <WebAPI/platform/DataDirectory.h>

#include <algorithm>
#include <array>

namespace Ryvelcore {
namespace {

namespace Console = Corvane::Console;

constexpr std::array cacheTables{DataManager::businessTab, DataManager::serviceTab,
                                 DataManager::serviceAccessTab};

// Foreign keys are not enforced: favourites and access points outlive the row of their city.
constexpr std::array createStatements{
    R"(CREATE TABLE IF NOT EXISTS T_BUSINESS (
        ID_ INTEGER PRIMARY KEY NOT NULL,
        APP_ID_ TEXT NOT NULL,
        B_VER_ TEXT,
        ANNC_ID_ TEXT))",
    R"(CREATE TABLE IF NOT EXISTS T_SERVICE (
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
    R"(CREATE TABLE IF NOT EXISTS T_SERVICE_ACCESS (
        ID_ INTEGER PRIMARY KEY NOT NULL,
        SER_ID_ INTEGER NOT NULL REFERENCES T_SERVICE(ID_),
        ACCESS_POINT_ TEXT NOT NULL,
        NAME_ TEXT NOT NULL,
        RULE_ TEXT NOT NULL,
        REMARK_ TEXT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS T_FAVORITE (
        ID_ INTEGER PRIMARY KEY NOT NULL,
        SER_ID_ INTEGER NOT NULL REFERENCES T_SERVICE(ID_),
        ST_NUMBER_ TEXT NOT NULL,
        ST_NAME_ TEXT,
        ST_LAT_ TEXT,
        ST_LON_ TEXT,
        ST_ADDRESS_ TEXT))",
};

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
    return !db_->transaction([](SQLite::Database& db) {
        const bool hadCities = db.tableExists("T_SERVICE");
        const bool hadAccessPoints = db.tableExists("T_SERVICE_ACCESS");
        for (const char* sql : createStatements) run(db, sql);
        // A stored business vouches for its city list, and an exchange key for its access points.
        if (!hadCities) run(db, "DELETE FROM T_BUSINESS");
        if (!hadAccessPoints) run(db, "UPDATE T_SERVICE SET EXCHANGE_KEY_ = NULL");
    });
}

}  // namespace Ryvelcore
