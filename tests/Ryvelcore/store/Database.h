#pragma once

#include <tests/support/Sandbox.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <string>
#include <vector>

/// The store's file, seen through a connection of the test's own.
namespace Database {

inline std::filesystem::path file() {
    return Support::home() / "ryvel.sqlite3";
}

/// Runs one statement. Each row is its columns joined by "|", with "NULL" for no value.
inline std::vector<std::string> run(const std::string& sql) {
    constexpr int busyMilliseconds = 5000;
    SQLite::Database database(file().string(), SQLite::OPEN_READWRITE, busyMilliseconds);
    SQLite::Statement statement(database, sql);
    std::vector<std::string> rows;
    while (statement.executeStep()) {
        std::string& row = rows.emplace_back();
        for (int i = 0; i < statement.getColumnCount(); ++i)
            row += std::string(i == 0 ? "" : "|") + statement.getColumn(i).getText("NULL");
    }
    return rows;
}

inline std::vector<std::string> storedTokens() {
    return run("SELECT ACCESS_TOKEN_ FROM T_SERVICE WHERE ACCESS_TOKEN_ IS NOT NULL");
}

/// From now on every change to the table's rows fails.
inline void refuseUpdatesOf(const std::string& table) {
    run("CREATE TRIGGER refuse BEFORE UPDATE ON " + table +
        " BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

/// Another connection that holds the whole file, for reading too, while it lives.
class Lock {
public:
    Lock() { other_.exec("BEGIN EXCLUSIVE"); }

private:
    SQLite::Database other_{file().string(), SQLite::OPEN_READWRITE};
};

}  // namespace Database
