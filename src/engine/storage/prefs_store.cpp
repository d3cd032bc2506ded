/*
 * Keeps the preferences in a map in memory and moves them between that map and one SQLite table.
 * Opening checks the file, loads its rows and only then prepares it for writing; a file with no
 * usable store is renamed and a new one is tried once. Setters and deletions change the map and
 * record the touched keys, and Save turns that record into one transaction, clearing it only after
 * the commit. After a failed open the store is empty and works in memory, but Save returns false.
 */
#include "engine/storage/prefs_store.h"

#include <spdlog/spdlog.h>
#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>

namespace engine {

namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Codes that mean the file holds no usable database, as opposed to one that cannot be reached
// right now (locked, unwritable, I/O failure): only these justify moving the file aside.
bool IsCorruption(int rc) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The second half is the connection's most recent message, so build this text before making
// another call on db, such as a ROLLBACK.
std::string ErrorText(sqlite3* db, int rc) {
    return std::string(sqlite3_errstr(rc)) + ": " + sqlite3_errmsg(db);
}

int Prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A failed prepare leaves stmt null, so out ends up empty and has nothing to finalize.
    out.reset(stmt);
    return rc;
}

// Runs one statement to completion; the first column of its first row goes to *firstValue.
int Run(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    Statement stmt;
    int rc = Prepare(db, sql, stmt);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (first && firstValue != nullptr) {
            const auto* text = sqlite3_column_text(stmt.get(), 0);
            *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    // Success is folded into SQLITE_OK, so callers test for one code whether or not the statement
    // returns rows.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must stay alive and
// unchanged until the statement has been stepped and is rebound or finalized.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A null pointer would bind SQL NULL instead of the empty text.
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    // Sixteen characters plus the terminator fit the buffer, and the format has no colons or
    // spaces, which keeps it usable in a file name.
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Rows whose value does not match their type are left in the file untouched (a later DeleteAll
// removes them) and are invisible to the game.
template <typename Map>
void ReadRow(sqlite3_stmt* row, Map& into) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The length comes from SQLite, not from a terminator, so a key with an embedded zero byte is
    // kept whole.
    std::string key(keyText != nullptr ? keyText : "",
                    static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    const int64_t type = sqlite3_column_int64(row, 1);
    // The storage class has to be read before the value is fetched as an integer, because
    // sqlite3_column_type is undefined once a conversion has taken place.
    const int storage = sqlite3_column_type(row, 2);
    const int64_t integer = sqlite3_column_int64(row, 2);
    using Type = PrefsStore::ValueType;
    // Both the type column and the actual storage class must agree. Type 1 with the value
    // 3000000000 is skipped because it exceeds 32 bits, while type 2 with an integer 3 is accepted
    // and becomes 3.0f.
    if (type == static_cast<int>(Type::String) && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        into[key] = std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
    } else if (type == static_cast<int>(Type::Integer) && storage == SQLITE_INTEGER &&
               integer >= std::numeric_limits<int32_t>::min() &&
               integer <= std::numeric_limits<int32_t>::max()) {
        into[key] = static_cast<int32_t>(integer);
    } else if (type == static_cast<int>(Type::Float) &&
               (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        into[key] = static_cast<float>(sqlite3_column_double(row, 2));
    } else {
        spdlog::warn("Preferences: ignoring a row of type {} whose value does not match it", type);
    }
}

}  // namespace

void PrefsStore::DbCloser::operator()(sqlite3* db) const {
    // Unlike sqlite3_close, this variant does not refuse while statements are still open; it
    // delays the close until the last one is finalized.
    sqlite3_close_v2(db);
}

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

PrefsStore::OpenResult PrefsStore::Open(const std::filesystem::path& dataDir) {
    // Everything from an earlier Open is dropped first, so no early return below can leave old
    // values or pending changes paired with the new path.
    Close();
    values_.clear();
    dirty_.clear();
    cleared_ = false;
    lastError_.clear();
    openResult_ = {};
    filePath_ = dataDir / kFileName;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        openResult_.error = "cannot use data directory " + dataDir.string() + ": " +
                            (ec ? ec.message() : "not a directory");
        spdlog::error("Preferences: {}; nothing will be saved", openResult_.error);
        return openResult_;
    }

    std::string reason;
    Attempt attempt = TryOpen(reason);
    // TryOpen has closed its connection by the time it returns, so the file can be renamed here.
    // The retry then creates a new file at the same path. A second failure is not moved aside
    // again, and movedAside stays set, so the result can report both the move and the error.
    if (attempt == Attempt::Corrupt) {
        const std::filesystem::path moved = MoveAside(filePath_);
        if (moved.empty()) {
            reason = "it is unreadable (" + reason + ") and could not be moved aside";
            attempt = Attempt::Failed;
        } else {
            spdlog::error(
                "Preferences: {} could not be read ({}); moved it to {} and started with empty "
                "preferences",
                filePath_.string(), reason, moved.string());
            openResult_.movedAside = moved;
            attempt = TryOpen(reason);
        }
    }
    if (attempt != Attempt::Opened) {
        db_.reset();
        openResult_.error = "cannot open " + filePath_.string() + ": " + reason;
        spdlog::error("Preferences: {}; nothing will be saved", openResult_.error);
        return openResult_;
    }
    openResult_.ok = true;
    spdlog::info("Preferences: opened {} ({} values)", filePath_.string(), values_.size());
    return openResult_;
}

// Works on a local connection and a local map, and touches the members only at the end. An early
// return therefore closes the connection and leaves the store empty.
PrefsStore::Attempt PrefsStore::TryOpen(std::string& reason) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(filePath_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    std::unique_ptr<sqlite3, DbCloser> db(raw);  // a handle is returned even on failure
    if (rc != SQLITE_OK) {
        reason = raw != nullptr ? ErrorText(raw, rc) : sqlite3_errstr(rc);
        return Attempt::Failed;
    }
    // SQLite silently falls back to read-only for a write-protected file; saves would all fail.
    if (sqlite3_db_readonly(raw, "main") == 1) {
        reason = "the file is read-only";
        return Attempt::Failed;
    }
    // Waits up to 2000 milliseconds for another connection's lock before a call gives up with
    // SQLITE_BUSY, which counts as Failed, not Corrupt.
    sqlite3_busy_timeout(raw, 2000);
    const auto failed = [&](int code) {
        reason = ErrorText(raw, code);
        return IsCorruption(code) ? Attempt::Corrupt : Attempt::Failed;
    };

    // Everything is read and checked before the first write, so that a file found unusable is
    // moved aside exactly as it was.
    std::string check;
    // Opening does not read the file's contents, so a file that is not a database is first noticed
    // here. A sound one yields the single row "ok"; otherwise the first row describes a problem.
    if ((rc = Run(raw, "PRAGMA quick_check", &check)) != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        reason = "integrity check failed: " + check;
        return Attempt::Corrupt;
    }
    std::string objects;
    std::string prefsTables;
    rc = Run(raw, "SELECT count(*) FROM sqlite_master", &objects);
    if (rc == SQLITE_OK) {
        rc = Run(raw, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                 &prefsTables);
    }
    if (rc != SQLITE_OK) return failed(rc);
    // A count of 0 is a new, empty file and passes. A file made below has the prefs table plus the
    // index SQLite adds for its text key. Objects without that table mean the database belongs to
    // something else.
    if (objects != "0" && prefsTables != "1") {
        reason = "it is a database without a prefs table";
        return Attempt::Corrupt;
    }
    std::map<std::string, Value, std::less<>> loaded;
    if (prefsTables == "1") {
        Statement select;
        rc = Prepare(raw, "SELECT key, type, value FROM prefs", select);
        if (rc != SQLITE_OK) {
            reason = "unexpected layout of table prefs (" + ErrorText(raw, rc) + ")";
            // A table that lacks one of the three columns makes the prepare fail with plain
            // SQLITE_ERROR, so here that code also counts as unusable. A lock or I/O failure still
            // gives Failed and leaves the file in place.
            return (rc & 0xff) == SQLITE_ERROR || IsCorruption(rc) ? Attempt::Corrupt
                                                                   : Attempt::Failed;
        }
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) ReadRow(select.get(), loaded);
        if (rc != SQLITE_DONE) return failed(rc);
    }

    std::string mode;
    if ((rc = Run(raw, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return failed(rc);
    if (mode != "wal") spdlog::warn("Preferences: write-ahead log unavailable, using '{}'", mode);
    // FULL makes each commit durable even against an operating system crash, not only a kill.
    if ((rc = Run(raw, "PRAGMA synchronous=FULL")) != SQLITE_OK) return failed(rc);
    // The value column has no declared type, so SQLite stores each value in the class it was bound
    // with; ReadRow relies on that to match it against type.
    rc = Run(raw,
             "CREATE TABLE IF NOT EXISTS prefs("
             "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    if (rc != SQLITE_OK) return failed(rc);

    values_ = std::move(loaded);
    db_ = std::move(db);
    return Attempt::Opened;
}

std::filesystem::path PrefsStore::MoveAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    // Renaming onto an existing file could replace it, so a second move within the same second
    // takes the suffix -1, then -2, and earlier copies survive.
    for (int n = 1; std::filesystem::exists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        spdlog::error("Preferences: cannot move {} aside: {}", file.string(), ec.message());
        return {};
    }
    // The write-ahead log belongs to the old file: applied to a new one it would corrupt it. Under
    // these names SQLite finds them again when the moved file is opened for recovery.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        if (std::filesystem::exists(companion, ec)) {
            std::filesystem::rename(companion, target.string() + suffix, ec);
            // A companion that cannot be renamed is deleted, since it must not remain beside the
            // new file that will take the old name.
            if (ec) std::filesystem::remove(companion, ec);
        }
    }
    return target;
}

void PrefsStore::Close() {
    db_.reset();
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    // No conversion between types takes place: a key set with SetInt yields the default from
    // GetString and GetFloat.
    const auto* value = it != values_.end() ? std::get_if<std::string>(&it->second) : nullptr;
    return value != nullptr ? *value : std::string(defaultValue);
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    const auto* value = it != values_.end() ? std::get_if<int32_t>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    const auto* value = it != values_.end() ? std::get_if<float>(&it->second) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}
void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

// Replacing a value may also change its type. Keys are recorded once however often they are set,
// so ten calls for one key cost a single row write at the next Save.
void PrefsStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{}).first;
    it->second = std::move(value);
    dirty_.emplace(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The key is recorded although its value is gone: WriteChanges reads a recorded key that is
    // missing from the map as a row to delete.
    dirty_.emplace(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // Earlier per-key records are no longer needed, because emptying the table covers them. Keys
    // set afterwards are recorded anew and written after that delete.
    dirty_.clear();
    cleared_ = true;
}

bool PrefsStore::Save() {
    if (!db_) return Fail("the preferences store is not open");
    if (!HasUnsavedChanges()) return true;
    if (!WriteChanges()) {
        // Autocommit is off only while a transaction is open. If BEGIN itself failed there is
        // nothing to roll back; after a later failure the transaction must end, or the next BEGIN
        // would be refused.
        if (sqlite3_get_autocommit(db_.get()) == 0) Run(db_.get(), "ROLLBACK");
        return false;
    }
    dirty_.clear();
    cleared_ = false;
    lastError_.clear();
    return true;
}

bool PrefsStore::WriteChanges() {
    sqlite3* db = db_.get();
    // IMMEDIATE takes the write lock up front, so a competing writer is met here and not halfway
    // through the batch.
    int rc = Run(db, "BEGIN IMMEDIATE");
    // The delete must precede the upserts. With a=1 and b=2 stored, DeleteAll followed by setting
    // b to 5 empties the table and then writes b, leaving only b=5.
    if (rc == SQLITE_OK && cleared_) rc = Run(db, "DELETE FROM prefs");
    Statement upsert;
    Statement erase;
    if (rc == SQLITE_OK) {
        rc = Prepare(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                     upsert);
    }
    if (rc == SQLITE_OK) rc = Prepare(db, "DELETE FROM prefs WHERE key = ?1", erase);
    if (rc != SQLITE_OK) return Fail("save failed: " + ErrorText(db, rc));

    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        sqlite3_stmt* stmt = it != values_.end() ? upsert.get() : erase.get();
        // A statement that has been stepped must be reset before it accepts new bindings; on one
        // not yet used this does nothing.
        sqlite3_reset(stmt);
        BindText(stmt, 1, key);
        if (it != values_.end()) {
            const Value& value = it->second;
            // The variant's index doubles as the stored type, so reordering its alternatives would
            // change the meaning of existing files. The integer 7 is written as type 1, value 7.
            sqlite3_bind_int(stmt, 2, static_cast<int>(value.index()));
            if (const auto* text = std::get_if<std::string>(&value)) {
                BindText(stmt, 3, *text);
            } else if (const auto* integer = std::get_if<int32_t>(&value)) {
                sqlite3_bind_int(stmt, 3, *integer);
            } else {
                sqlite3_bind_double(stmt, 3, static_cast<double>(std::get<float>(value)));
            }
        }
        if ((rc = sqlite3_step(stmt)) != SQLITE_DONE) {
            return Fail("save failed: " + ErrorText(db, rc));
        }
    }
    upsert.reset();
    erase.reset();
    if ((rc = Run(db, "COMMIT")) != SQLITE_OK) return Fail("save failed: " + ErrorText(db, rc));
    return true;
}

bool PrefsStore::Fail(std::string message) {
    lastError_ = std::move(message);
    spdlog::error("Preferences: {}", lastError_);
    return false;
}

}  // namespace engine
