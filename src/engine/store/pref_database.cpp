/*
 * Loads preferences from an SQLite file and writes each batch of changes back as one transaction.
 * Open first tries the file for writing through TryOpen and, if that fails, for reading alone
 * through TryRead. A file that is unusable both ways is moved aside and replaced by a fresh one.
 * Where no writable file can be had, Open returns an in-memory database, so its caller gets a
 * PrefDatabase in every case. A std::monostate value stands for a key without a usable value when
 * loading and for a deletion when writing.
 */
#include "engine/store/pref_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/log.h"
#include "engine/store/move_aside.h"

namespace ks {

namespace fs = std::filesystem;

namespace {

// These numbers are stored in the kind column, so changing one would make existing files read
// wrongly.
enum class PrefKind : std::int64_t { Int = 1, Float = 2, Text = 3 };

// The value column has no declared type, so SQLite converts nothing: the text "12" stays text and
// DecodeValue can rely on the stored type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// Appends rather than "'" + text + "'", which trips a false -Wrestrict in GCC 12 at -O3.
std::string Quoted(const fs::path& path) {
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

// An empty path marks the in-memory store; OpenInMemory leaves it so.
std::string Describe(const fs::path& file) {
    return file.empty() ? "the in-memory store" : Quoted(file);
}

// Errors that say the file is not a store we can use, as opposed to the disk, a lock or memory failing.
bool BlamesFile(int code) {
    // The low byte is the primary result code, with detail above it: 267 (SQLITE_CORRUPT_VTAB)
    // masks to 11, SQLITE_CORRUPT.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_ERROR:  // a database with another layout ("no such column")
            return true;
        default:
            return false;
    }
}

// Runs `sql` and returns the first column of its first row (empty if none).
int QueryText(sqlite3* db, const char* sql, std::string& firstValue) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const SqliteStatement statement(raw);
    if (rc != SQLITE_OK) return rc;
    firstValue.clear();
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        if (const auto* text = sqlite3_column_text(raw, 0)) firstValue = reinterpret_cast<const char*>(text);
        // Steps on to the end, so an error behind the first row is still returned.
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // Text first, then the byte count, which then refers to the UTF-8 form. Using the count keeps
    // text with embedded zero bytes whole.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// Decodes one row's value; nullopt (with `why`) for a row this game never writes.
std::optional<PrefValue> DecodeValue(sqlite3_stmt* row, std::string& why) {
    const std::int64_t kind = sqlite3_column_int64(row, 1);
    // Asked before the value is read, because reading a column as another type may convert it and
    // make its type meaningless.
    const int type = sqlite3_column_type(row, 2);
    if (kind == static_cast<std::int64_t>(PrefKind::Text)) {
        if (type == SQLITE_TEXT) return PrefValue(ColumnText(row, 2));
        why = "text kind without a text value";
        return std::nullopt;
    }
    // Ints and floats are both stored as integers, so one test serves both. An unknown kind with a
    // non-integer value also ends here.
    if (type != SQLITE_INTEGER) {
        why = "kind " + std::to_string(kind) + " without an integer value";
        return std::nullopt;
    }
    const std::int64_t stored = sqlite3_column_int64(row, 2);
    if (kind == static_cast<std::int64_t>(PrefKind::Int)) {
        // Compared in 64 bits before narrowing: 2147483648 is refused instead of wrapping to a
        // negative int.
        if (stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max()) {
            return PrefValue(static_cast<int>(stored));
        }
        why = "int value " + std::to_string(stored) + " out of range";
        return std::nullopt;
    }
    if (kind == static_cast<std::int64_t>(PrefKind::Float)) {
        // The integer holds the float's 32 bits, not its numeric value: 1065353216 is 0x3F800000,
        // which is 1.0f. Every bit pattern survives this way, even NaN, which SQLite would store
        // as NULL if bound as a double.
        if (stored >= 0 && stored <= std::numeric_limits<std::uint32_t>::max()) {
            return PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(stored)));
        }
        why = "float bits " + std::to_string(stored) + " out of range";
        return std::nullopt;
    }
    why = "unknown kind " + std::to_string(kind);
    return std::nullopt;
}

// "file:" URI of a path with every byte that could mean something in a URI percent-escaped.
std::string FileUri(const fs::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : file.string()) {
        const auto byte = static_cast<unsigned char>(c);
        // Anything else is escaped byte by byte, since a '?' or '#' in a folder name would end the
        // path: "a b?.db" becomes "a%20b%3F.db". The unsigned byte keeps the kHex index within 0
        // to 15 for non-ASCII bytes.
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '/' || byte == '-' || byte == '_' ||
                           byte == '.' || byte == '~';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// An empty string_view may hold a null pointer, which SQLite would bind as NULL instead of as
// empty text; the key column refuses NULL.
const char* Text(std::string_view text) {
    return text.data() ? text.data() : "";
}

}  // namespace

// Builds databases for PrefDatabase::Open; a class only so it may use PrefDatabase's private parts.
class PrefDatabaseOpener {
public:
    using Statements = PrefDatabase::Statements;
    // The order of the members matters: statements is destroyed before connection, so the
    // statements are finalized while their database is still open.
    struct Opened {
        SqliteConnection connection;
        Statements statements;
    };
    // Tells Open what it may do next. With both flags false the file is not moved, and its values
    // count only if TryRead can get them.
    struct Failure {
        bool fileUnusable = false;  // the file itself is bad: move it aside and start afresh
        bool keepLoaded = false;    // what was read is good even though nothing can be written
        std::string reason;
    };
    using Attempt = std::variant<Opened, Failure>;

    static Attempt TryOpen(const fs::path& file, int busyTimeoutMilliseconds,
                           std::vector<StoredPref>& loaded);
    /// Reads the file without writing anything beside it (no journal, no shared-memory file), for a
    /// place that cannot be written; empty when it was read, else why not.
    static std::optional<Failure> TryRead(const fs::path& file, std::vector<StoredPref>& loaded);
    static Attempt CreateInMemory();
    static PrefDatabase Make(Opened opened, fs::path file) {
        return PrefDatabase(std::move(opened.connection), std::move(opened.statements), std::move(file));
    }

private:
    static int PrepareAll(sqlite3* db, Statements& statements);
    static int Load(sqlite3* db, const fs::path& file, std::vector<StoredPref>& loaded);
};

int PrefDatabaseOpener::PrepareAll(sqlite3* db, Statements& statements) {
    // The table must exist by now, or the statements naming prefs would not prepare. BEGIN
    // IMMEDIATE takes the write lock at once, so a lock held by another process shows up at the
    // start of a batch and not halfway through.
    const std::pair<SqliteStatement*, const char*> all[] = {
        {&statements.begin, "BEGIN IMMEDIATE"},
        {&statements.commit, "COMMIT"},
        {&statements.rollback, "ROLLBACK"},
        {&statements.upsert,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&statements.remove, "DELETE FROM prefs WHERE key = ?1"},
        {&statements.removeAll, "DELETE FROM prefs"},
    };
    for (const auto& [target, sql] : all) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        // Handed over before the check, so that statements owns whatever was prepared even when a
        // later one fails.
        target->reset(raw);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

// Appends to loaded without clearing it; that is left to the callers. After an error the rows read
// so far remain there.
int PrefDatabaseOpener::Load(sqlite3* db, const fs::path& file, std::vector<StoredPref>& loaded) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
    const SqliteStatement select(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        std::string key = ColumnText(raw, 0);
        std::string why;
        if (auto value = DecodeValue(raw, why)) {
            loaded.push_back({std::move(key), std::move(*value)});
        } else {
            Log::Warning("prefs: ignoring key '" + key + "' in " + Quoted(file) + " (" + why +
                         "); it reads as absent and is removed at the next save");
            // Kept as an entry without a value instead of being dropped, so the caller still
            // learns that the key is in the file.
            loaded.push_back({std::move(key), std::monostate{}});
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

PrefDatabaseOpener::Attempt PrefDatabaseOpener::TryOpen(const fs::path& file, int busyTimeoutMilliseconds,
                                                        std::vector<StoredPref>& loaded) {
    std::error_code ec;
    // Has to be looked up before sqlite3_open_v2, which creates a missing file.
    const bool existed = fs::exists(fs::symlink_status(file, ec));
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteConnection db(raw);  // a failed open still hands back a handle to close
    const auto fail = [&](int code, std::string_view doing) {
        // A file that was not there before cannot be to blame, so failing to create one never
        // leads to a move. The message is copied here, while the handle is still open.
        return Failure{existed && BlamesFile(code), false, std::string(doing) + ": " + sqlite3_errmsg(raw)};
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open");
    // Set before the first query, so that every one below waits for another process's lock. If the
    // wait runs out, the result is SQLITE_BUSY, which BlamesFile does not hold against the file.
    sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);

    std::string check;
    if ((rc = QueryText(raw, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc, "cannot check");
    // A sound database answers with the single row "ok"; otherwise the first row describes a
    // problem. The query itself succeeded, so BlamesFile is not involved and the file is blamed
    // directly.
    if (check != "ok") return Failure{true, false, "failed its integrity check: " + check};

    // Read before writing anything, so a database laid out for something else is left as it was found.
    std::string tables;
    rc = QueryText(raw, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", tables);
    if (rc != SQLITE_OK) return fail(rc, "cannot read the layout");
    // A new file has no table yet: the count is "0", nothing is loaded, and kCreateTable makes the
    // table below. A prefs table with other columns fails in Load instead, with SQLITE_ERROR.
    const bool hasTable = tables != "0";
    if (hasTable && (rc = Load(raw, file, loaded)) != SQLITE_OK) return fail(rc, "cannot read");
    // Without write permission SQLite opens the file read-only and reports no error, so it has to
    // be asked. Load has already run, which is why keepLoaded can be true.
    if (sqlite3_db_readonly(raw, "main") == 1) return Failure{false, true, "the file is read-only"};

    std::string journal;
    if ((rc = QueryText(raw, "PRAGMA journal_mode=WAL", journal)) != SQLITE_OK) {
        return fail(rc, "cannot set the journal");
    }
    // When SQLite cannot switch to WAL it may simply answer with the mode still in force, so
    // success alone does not prove the switch.
    if (journal != "wal") {
        Log::Warning("prefs: " + Quoted(file) + " uses journal mode '" + journal +
                     "' instead of WAL; saves stay safe but are slower");
    }
    // With WAL, NORMAL syncs at checkpoints and not at each commit: a power cut may lose the
    // latest saves but does not corrupt the database.
    if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, "cannot set synchronous mode");
    }
    if ((rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, "cannot create the table");
    }
    Opened opened{std::move(db), {}};
    // db is empty after the move, but raw still points to the connection, now owned by opened, so
    // fail can read its message.
    if ((rc = PrepareAll(raw, opened.statements)) != SQLITE_OK) return fail(rc, "cannot prepare statements");
    return opened;
}

std::optional<PrefDatabaseOpener::Failure> PrefDatabaseOpener::TryRead(const fs::path& file,
                                                                       std::vector<StoredPref>& loaded) {
    Failure failure{true, false, {}};
    // Read-only first, which still sees a log left by a crash; "immutable" when not even the
    // shared-memory file can be made (a read-only folder, a full disk).
    for (const char* query : {"mode=ro", "immutable=1"}) {
        // Rows left by TryOpen or by the first query would otherwise appear twice.
        loaded.clear();
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(FileUri(file, query).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        const SqliteConnection db(raw);
        std::string check;
        if (rc == SQLITE_OK) rc = QueryText(raw, "PRAGMA quick_check", check);
        if (rc == SQLITE_OK && check != "ok")
            return Failure{true, false, "failed its integrity check: " + check};
        std::string tables;
        if (rc == SQLITE_OK)
            rc = QueryText(raw, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                           tables);
        // A database without a prefs table counts as read, with nothing loaded.
        if (rc == SQLITE_OK && tables != "0") rc = Load(raw, file, loaded);
        if (rc == SQLITE_OK) return std::nullopt;
        // The second query's failure replaces the first's. raw is null if SQLite could not even
        // allocate a handle; sqlite3_errstr works from the code alone.
        failure = Failure{BlamesFile(rc), false, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
        // A file that is not a database will not become one with the other query.
        if ((rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT) break;
    }
    loaded.clear();
    return failure;
}

PrefDatabaseOpener::Attempt PrefDatabaseOpener::CreateInMemory() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // opened takes the handle before rc is looked at, so a failed open is closed too. The journal
    // and synchronous settings of TryOpen are absent, as there is no file for them to protect.
    Opened opened{SqliteConnection(raw), {}};
    if (rc == SQLITE_OK) rc = sqlite3_exec(raw, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = PrepareAll(raw, opened.statements);
    if (rc != SQLITE_OK) return Failure{false, false, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
    return opened;
}

PrefDatabase::PrefDatabase(SqliteConnection connection, Statements statements, fs::path file)
    : connection_(std::move(connection)), statements_(std::move(statements)), file_(std::move(file)) {}

PrefDatabase PrefDatabase::OpenInMemory() {
    auto attempt = PrefDatabaseOpener::CreateInMemory();
    if (auto* failure = std::get_if<PrefDatabaseOpener::Failure>(&attempt)) {
        // Only memory exhaustion gets here; Write then fails and keeps the changes in the cache.
        Log::Error("prefs: cannot create an in-memory database (" + failure->reason + ")");
        return PrefDatabase({}, {}, {});
    }
    return PrefDatabaseOpener::Make(std::get<PrefDatabaseOpener::Opened>(std::move(attempt)), {});
}

PrefDatabase PrefDatabase::Open(const fs::path& file, int busyTimeoutMilliseconds,
                                std::vector<StoredPref>& loaded) {
    constexpr std::string_view kMemoryOnly = "; preferences are kept in memory only and will not be saved";
    loaded.clear();
    const fs::path folder = file.parent_path();
    std::error_code ec;
    // An empty parent means the working folder, which needs no creating. A folder that already
    // exists is not an error.
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        Log::Error("prefs: cannot create the folder " + Quoted(folder) + " (" + ec.message() + ")" +
                   std::string(kMemoryOnly));
        return OpenInMemory();
    }

    // Lack of permission is not corruption: the file is the player's progress, so it is never moved.
    if (::access(file.c_str(), R_OK) != 0 && errno == EACCES) {
        Log::Error("prefs: permission denied: " + Quoted(file) + "; the file is left as it is" +
                   std::string(kMemoryOnly));
        return OpenInMemory();
    }

    using Failure = PrefDatabaseOpener::Failure;
    auto attempt = PrefDatabaseOpener::TryOpen(file, busyTimeoutMilliseconds, loaded);
    // TryRead returns nothing on success, hence the negation below. A read-only file with 12
    // values skips TryRead and keeps those 12; one with none is read again and still counts as
    // read.
    if (const auto* failure = std::get_if<Failure>(&attempt)) {
        // Cannot be written (a read-only folder or file, a full disk): what it holds still counts.
        // Otherwise read it without writing anything beside it; if even that fails, the first verdict stands.
        const bool read =
            (failure->keepLoaded && !loaded.empty()) || !PrefDatabaseOpener::TryRead(file, loaded);
        // This comes before the test for an unusable file on purpose. SQLITE_CANTOPEN counts
        // against the file, yet a folder where SQLite cannot make its log can cause it too; a file
        // that can still be read must not be moved.
        if (read) {
            Log::Error("prefs: cannot write " + Quoted(file) + " (" + failure->reason +
                       "); playing on with the " + std::to_string(loaded.size()) +
                       " value(s) read from it, but progress will not be saved");
            // The values are handed over in loaded only; the in-memory database itself starts
            // empty.
            return OpenInMemory();
        }
    }
    if (const auto* failure = std::get_if<Failure>(&attempt); failure && failure->fileUnusable) {
        loaded.clear();
        std::error_code moveError;
        const auto moved = MoveAside(file, moveError);
        if (!moved) {
            Log::Error("prefs: " + Quoted(file) + " is unusable (" + failure->reason +
                       ") and cannot be moved aside (" + moveError.message() + ")" +
                       std::string(kMemoryOnly));
            return OpenInMemory();
        }
        // Logged before the retry, because assigning to attempt destroys the Failure that this
        // pointer refers to.
        Log::Error("prefs: " + Quoted(file) + " is unusable (" + failure->reason + "); moved it to " +
                   Quoted(*moved) + " and started a fresh store");
        attempt = PrefDatabaseOpener::TryOpen(file, busyTimeoutMilliseconds, loaded);
    }
    // Reached when the file could be neither written nor read but is not to blame, such as one
    // locked past the timeout, or when the fresh store failed as well. There is no second move.
    if (const auto* failure = std::get_if<Failure>(&attempt)) {
        loaded.clear();
        Log::Error("prefs: cannot write " + Quoted(file) + " (" + failure->reason + ")" +
                   std::string(kMemoryOnly));
        return OpenInMemory();
    }
    return PrefDatabaseOpener::Make(std::get<PrefDatabaseOpener::Opened>(std::move(attempt)), file);
}

// Commits all of the batch or none of it. Deleting everything comes first, so changes given with
// deleteAll make up the new contents. Each change.value must point to a value, as it is
// dereferenced unchecked.
bool PrefDatabase::Write(bool deleteAll, std::span<const PrefChange> changes) {
    sqlite3* db = connection_.get();
    if (!db) {
        Log::Error("prefs: cannot save to " + Describe(file_) + " (no database)");
        return false;
    }
    std::string cause;
    // Runs a statement to completion and leaves it ready for reuse; keeps the first error's message.
    const auto run = [&](const SqliteStatement& statement) {
        const int rc = sqlite3_step(statement.get());
        // Only the first message is kept, so a rollback that also fails cannot hide the real
        // cause.
        if (rc != SQLITE_DONE && cause.empty()) cause = sqlite3_errmsg(db);
        sqlite3_reset(statement.get());
        // The bindings point into the caller's strings, which need not outlive this call.
        sqlite3_clear_bindings(statement.get());
        return rc == SQLITE_DONE;
    };

    bool ok = run(statements_.begin);
    if (ok && deleteAll) ok = run(statements_.removeAll);
    for (const PrefChange& change : changes) {
        if (!ok) break;
        const bool isDelete = std::holds_alternative<std::monostate>(*change.value);
        const SqliteStatement& statement = isDelete ? statements_.remove : statements_.upsert;
        sqlite3_stmt* s = statement.get();
        // SQLITE_STATIC makes SQLite use the key in place without a copy. It stays valid because
        // run steps the statement and clears the binding before the loop moves on.
        sqlite3_bind_text64(s, 1, Text(change.key), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int* i = std::get_if<int>(change.value)) {
            sqlite3_bind_int64(s, 2, static_cast<std::int64_t>(PrefKind::Int));
            sqlite3_bind_int64(s, 3, *i);
        } else if (const float* f = std::get_if<float>(change.value)) {
            sqlite3_bind_int64(s, 2, static_cast<std::int64_t>(PrefKind::Float));
            // The bits widen as an unsigned number, so the sign bit does not make the result
            // negative: -1.0f is stored as 3212836864, inside the range DecodeValue accepts.
            sqlite3_bind_int64(s, 3, std::bit_cast<std::uint32_t>(*f));
        } else if (const std::string* t = std::get_if<std::string>(change.value)) {
            sqlite3_bind_int64(s, 2, static_cast<std::int64_t>(PrefKind::Text));
            sqlite3_bind_text64(s, 3, Text(*t), t->size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        ok = run(statement);
    }
    if (ok) ok = run(statements_.commit);
    if (ok) return true;

    // Autocommit is off only while a transaction is open. A failed BEGIN leaves none, and on some
    // errors, such as a full disk, SQLite may already have rolled back by itself; a ROLLBACK would
    // then be an error of its own.
    if (!sqlite3_get_autocommit(db)) run(statements_.rollback);
    Log::Error("prefs: cannot save " + std::to_string(changes.size()) + " change(s) to " + Describe(file_) +
               " (" + cause + "); they stay in memory and are retried");
    return false;
}

}  // namespace ks
