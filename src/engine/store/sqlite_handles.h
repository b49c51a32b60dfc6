#pragma once
// Owning handles for SQLite connections and statements, without pulling sqlite3.h into headers.

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace ks {

struct SqliteConnectionCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

}  // namespace ks
