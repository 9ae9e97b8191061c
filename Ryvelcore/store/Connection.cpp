#include <Ryvelcore/store/Connection.h>

#include <SQLiteCpp/Transaction.h>

namespace Ryvelcore {
namespace {

/// How long to wait for another connection to the same file.
constexpr int busyMilliseconds = 1000;

void bindAll(SQLite::Statement& statement, Values values) {
    int place = 0;
    for (const OptionalText& value : values) {
        ++place;
        value ? statement.bind(place, *value) : statement.bind(place);
    }
}

}  // namespace

void run(SQLite::Statement& statement, Values values) {
    bindAll(statement, values);
    statement.exec();
    statement.reset();
}

void run(SQLite::Database& database, const char* sql, Values values) {
    SQLite::Statement statement(database, sql);
    run(statement, values);
}

Connection::Connection(std::filesystem::path file) : file(std::move(file)) {
    try {
        database_.emplace(this->file.c_str(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                          busyMilliseconds);
        using std::filesystem::perms;
        std::error_code ignored;
        std::filesystem::permissions(this->file, perms::owner_read | perms::owner_write, ignored);
    } catch (const std::exception& error) {
        openError_ = error.what();
    }
}

Connection::Error Connection::execute(const std::string& sql, Values values) {
    return use([&](SQLite::Database& database) { run(database, sql.c_str(), values); });
}

Connection::Error Connection::transaction(const std::function<void(SQLite::Database&)>& block) {
    return use([&](SQLite::Database& database) {
        SQLite::Transaction transaction(database);
        block(database);
        transaction.commit();
    });
}

Connection::Result Connection::query(const char* sql, Values values) {
    std::vector<Row> rows;
    Error error = use([&](SQLite::Database& database) {
        SQLite::Statement statement(database, sql);
        bindAll(statement, values);
        while (statement.executeStep()) {
            Row row;
            for (int i = 0; i < statement.getColumnCount(); ++i)
                row.push_back(statement.getColumn(i).getString());
            rows.push_back(std::move(row));
        }
    });
    return {std::move(rows), std::move(error)};
}

Connection::Error Connection::use(const std::function<void(SQLite::Database&)>& work) {
    if (openError_) return openError_;
    const std::scoped_lock lock(mutex_);
    try {
        work(*database_);
        return std::nullopt;
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace Ryvelcore
