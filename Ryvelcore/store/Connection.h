#pragma once

#include <Ryvelcore/Common.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <vector>

namespace Ryvelcore {

/// The values of a statement's `?` places; an absent one is NULL.
using Values = std::initializer_list<OptionalText>;

/// The statements of a transaction. Both throw when they fail.
void run(SQLite::Statement& statement, Values values);
void run(SQLite::Database& database, const char* sql, Values values = {});

/// One SQLite connection, which runs one statement or transaction at a time and never throws.
class Connection {
public:
    using Row = std::vector<std::string>;
    /// Why something failed; absent when it did not.
    using Error = OptionalText;

    struct Result {
        std::vector<Row> rows;  ///< Up to the failure, if there was one.
        Error error;
    };

    explicit Connection(std::filesystem::path file);

    const std::filesystem::path file;

    /// Why there is no connection, which makes everything below fail.
    const Error& openError() const { return openError_; }

    Error execute(const std::string& sql, Values values = {});
    /// Runs the block alone on the connection, each statement by itself.
    Error use(const std::function<void(SQLite::Database&)>& work);
    /// Commits when the block returns, and rolls back when it throws.
    Error transaction(const std::function<void(SQLite::Database&)>& block);
    /// NULL reads as the empty text.
    Result query(const char* sql, Values values);

private:
    Error openError_;

    std::mutex mutex_;
    std::optional<SQLite::Database> database_;
};

}  // namespace Ryvelcore
