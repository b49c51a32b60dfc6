#pragma once
// The SQLite side of the preference store: one file, one table, written in whole transactions.
//
// Table prefs(key TEXT PRIMARY KEY, kind INTEGER, value): kind 1 = int (value INTEGER), 2 = float (value
// INTEGER holding the float's 32 bits, so -0.0, subnormals and every other float come back bit-exact;
// SQLite's REAL would turn -0.0 into 0 and NaN into NULL), 3 = text (value TEXT, UTF-8).
// The file uses WAL with synchronous=NORMAL: a committed transaction survives the process being killed;
// only a power cut can lose the last commits, and never corrupts the file.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/pref_value.h"
#include "engine/store/sqlite_handles.h"

namespace ks {

/// One preference read from the file.
struct StoredPref {
    std::string key;
    PrefValue value;
};

/// One change for PrefDatabase::Write: store `*value` under `key`, or delete `key` if it holds
/// std::monostate.
struct PrefChange {
    std::string_view key;
    const PrefValue* value;
};

class PrefDatabase {
public:
    /// Opens `file`, creating it and its folder. Never fails: a file that is not a database or fails its
    /// check is moved aside (logged) and replaced by a fresh one. Where nothing can be written (a
    /// read-only folder or file, a full disk) the file is read without writing anything beside it, what
    /// it holds is kept, and an in-memory database takes the writes (logged once: progress will not be
    /// saved). A file that may not be read is logged as "permission denied" and left where it is.
    /// Fills `loaded` with what the file holds.
    /// `busyTimeoutMilliseconds`: how long a statement waits for another connection's lock (ms).
    static PrefDatabase Open(const std::filesystem::path& file, int busyTimeoutMilliseconds,
                             std::vector<StoredPref>& loaded);
    /// A database that lives and dies with this object.
    static PrefDatabase OpenInMemory();

    PrefDatabase(PrefDatabase&&) noexcept = default;
    PrefDatabase& operator=(PrefDatabase&&) noexcept = default;

    /// True when nothing written here reaches a file (in-memory store or fallback).
    bool inMemory() const { return file_.empty(); }
    /// The file written to; empty when in memory.
    const std::filesystem::path& file() const { return file_; }

    /// Applies every change in one transaction, after deleting all rows if `deleteAll`. On failure logs an
    /// error naming the file and the cause, rolls back and returns false: either all of it is stored or none.
    bool Write(bool deleteAll, std::span<const PrefChange> changes);

private:
    struct Statements {
        SqliteStatement begin, commit, rollback, upsert, remove, removeAll;
    };
    PrefDatabase(SqliteConnection connection, Statements statements, std::filesystem::path file);
    friend class PrefDatabaseOpener;

    // Declared first so it is closed after the statements are finalized.
    SqliteConnection connection_;
    Statements statements_;
    std::filesystem::path file_;
};

}  // namespace ks
