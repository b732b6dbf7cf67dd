/*
 * Wraps the SQLite C API in owning types. Database holds one connection and turns each failing
 * call into a DatabaseError carrying SQLite's message. Statement owns one prepared statement and
 * reads columns by zero-based index, and Transaction issues BEGIN when built and ROLLBACK when
 * destroyed unless commit succeeded. A Statement keeps the raw connection pointer for its error
 * messages, so it must not outlive the Database that prepared it.
 */
#include "sandbox/database.h"

#include <sqlite3.h>

namespace pdv::sandbox {

namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw DatabaseError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

} // namespace

Database::Database(const std::string& location) {
    // sqlite3_open can hand back a handle even when it fails, so the message is read from it
    // before closing; a null handle leaves only the out-of-memory text.
    if (sqlite3_open(location.c_str(), &db_) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError("cannot open " + location + ": " + message);
    }
    exec("PRAGMA foreign_keys = ON");
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::exec(std::string_view sql) {
    char* error = nullptr;
    // Copied because a string_view need not end in a terminator, which sqlite3_exec requires.
    std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw DatabaseError(message);
    }
}

Statement Database::prepare(std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK)
        fail(db_, "prepare");
    return Statement(db_, stmt);
}

void Database::run(std::string_view sql, const std::vector<SqlValue>& values) {
    Statement statement = prepare(sql);
    statement.bindAll(values);
    // Any result rows are stepped past and dropped; an error during step throws.
    while (statement.step()) {
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    // The moved-from statement keeps a null handle, which sqlite3_finalize accepts, so only one
    // destructor frees the statement.
    other.stmt_ = nullptr;
}

Statement& Statement::bind(int index, const SqlValue& value) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value))
        rc = sqlite3_bind_null(stmt_, index);
    else if (auto* i = std::get_if<std::int64_t>(&value))
        rc = sqlite3_bind_int64(stmt_, index, *i);
    else if (auto* d = std::get_if<double>(&value))
        rc = sqlite3_bind_double(stmt_, index, *d);
    else {
        const auto& s = std::get<std::string>(value);
        // SQLITE_TRANSIENT makes SQLite copy the text, so the bound string may be destroyed before
        // the statement steps.
        rc =
            sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

Statement& Statement::bindAll(const std::vector<SqlValue>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i) + 1, values[i]);
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any other result code, such as a constraint failure, throws.
    fail(db_, "step");
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::text(int column) const {
    const auto* bytes = sqlite3_column_text(stmt_, column);
    // A NULL column reads as an empty string; optText tells the two apart.
    if (!bytes)
        return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<std::int64_t> Statement::optInteger(int column) const {
    if (isNull(column))
        return std::nullopt;
    return integer(column);
}

std::optional<double> Statement::optReal(int column) const {
    if (isNull(column))
        return std::nullopt;
    return real(column);
}

std::optional<std::string> Statement::optText(int column) const {
    if (isNull(column))
        return std::nullopt;
    return text(column);
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.exec("BEGIN");
}

Transaction::~Transaction() {
    if (!done_) {
        // ROLLBACK errors are swallowed because this destructor may run while an exception
        // unwinds, and throwing then would terminate the program.
        try {
            db_.exec("ROLLBACK");
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    db_.exec("COMMIT");
    // Set only after COMMIT returns, so after a failed COMMIT the destructor still rolls back.
    done_ = true;
}

} // namespace pdv::sandbox
