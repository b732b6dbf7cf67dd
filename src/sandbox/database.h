#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pdv::sandbox {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One value bound to a statement parameter: always bound, never spliced into SQL text.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

class Statement;

// The sandbox's store: one SQLite connection, used under the server's lock.
class Database {
public:
    // ":memory:" or a file name.
    explicit Database(const std::string& location);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL written in this program (schema, transactions); never request text.
    void exec(std::string_view sql);
    Statement prepare(std::string_view sql);
    // Prepares, binds the values in order and steps until done.
    void run(std::string_view sql, const std::vector<SqlValue>& values = {});
    std::int64_t lastInsertId() const;
    int changes() const;

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    Statement& bind(int index, const SqlValue& value);
    Statement& bindAll(const std::vector<SqlValue>& values);
    // Advances to the next row; false when there is none.
    bool step();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::optional<std::int64_t> optInteger(int column) const;
    std::optional<double> optReal(int column) const;
    std::optional<std::string> optText(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// BEGIN ... COMMIT, rolled back when left by an exception.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace pdv::sandbox
