/*
 * Keeps accounts, login sessions, tournament entries, weekly boards and pipe rows in one SQLite
 * file, through one connection shared under a mutex. Each public operation takes the mutex and
 * runs short-lived statements; the methods ending in Locked expect their caller to hold it
 * already. Changes that belong together sit in a transaction that rolls back unless it is
 * committed, so an early return or an exception undoes them. Migrate has to run before the data
 * methods, because opening the file creates no tables.
 */
#include "core/sqlite_store.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace services {

namespace {

// Statements are written once for SQLite and PostgreSQL: parameters are "$1", "$2" … (SQLite
// reads them as named parameters), upserts are INSERT … ON CONFLICT … DO UPDATE, and new ids come
// back through RETURNING.
class Statement {
  public:
    // Only the first statement of the text is compiled, so scripts go through Execute instead.
    // When preparing fails SQLite leaves the handle null, so nothing leaks although the destructor
    // does not run.
    Statement(sqlite3* db, std::string_view sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("store: cannot prepare: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalize the same handle twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The first value goes to $1, the second to $2 and so on; the comma fold keeps that order. A
    // parameter used twice in the text needs its value once.
    template <typename... Values>
    Statement& Bind(const Values&... values) {
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }
    // Steps once: true while a row is ready.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // A broken constraint ends the statement like the end of its rows does. Callers that must
        // tell the two apart ask ConstraintFailed afterwards.
        if (rc == SQLITE_CONSTRAINT) {
            constraintFailed_ = true;
            return false;
        }
        throw std::runtime_error(std::string("store: ") + sqlite3_errmsg(db_));
    }
    // Steps to the end and drops any rows, so a write is complete when this returns.
    void Run() {
        while (Step()) {
        }
    }
    bool ConstraintFailed() const { return constraintFailed_; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    // The text is fetched before its length because that call may convert the value. NULL becomes
    // an empty string, and zero bytes inside the text are kept.
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, sqlite3_column_bytes(stmt_, column)) : std::string();
    }

  private:
    // SQLite numbers named parameters by first appearance, not by their digits. In "SET
    // account_name = $2, password_hash = $3 WHERE id = $1" the slots are 1 for $2, 2 for $3 and 3
    // for $1, so each slot is looked up by name. A value too many throws here.
    int Slot(int index) const {
        const std::string name = "$" + std::to_string(index);
        const int slot = sqlite3_bind_parameter_index(stmt_, name.c_str());
        if (slot == 0) throw std::logic_error("store: statement has no parameter " + name);
        return slot;
    }
    void BindOne(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, Slot(index), value); }
    void BindOne(int index, int value) { sqlite3_bind_int64(stmt_, Slot(index), value); }
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be gone by the time
    // the statement steps.
    void BindOne(int index, const std::string& value) {
        sqlite3_bind_text(stmt_, Slot(index), value.data(), int(value.size()), SQLITE_TRANSIENT);
    }
    void BindOne(int index, std::nullptr_t) { sqlite3_bind_null(stmt_, Slot(index)); }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool constraintFailed_ = false;
};

// Runs every statement in the text, which the migration scripts rely on. The error text belongs to
// SQLite, so it is copied before it is freed.
void Execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("store: " + message);
    }
}

// Versioned schema steps, applied in order, each in its own transaction.
constexpr std::pair<int, const char*> kMigrations[] = {
    {1, R"sql(
CREATE TABLE users(
  id INTEGER PRIMARY KEY,
  account_name TEXT UNIQUE COLLATE NOCASE,
  password_hash TEXT,
  device_hash TEXT UNIQUE,
  name TEXT NOT NULL,
  avatar INTEGER NOT NULL DEFAULT 0,
  banned INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE TABLE token_families(
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  revoked INTEGER NOT NULL DEFAULT 0);
CREATE INDEX token_families_user ON token_families(user_id);
CREATE TABLE access_tokens(
  hash TEXT PRIMARY KEY,
  family_id INTEGER NOT NULL REFERENCES token_families(id),
  user_id INTEGER NOT NULL,
  expires_at INTEGER NOT NULL);
CREATE INDEX access_tokens_family ON access_tokens(family_id);
CREATE TABLE refresh_tokens(
  hash TEXT PRIMARY KEY,
  family_id INTEGER NOT NULL REFERENCES token_families(id),
  user_id INTEGER NOT NULL,
  expires_at INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE weeks(
  id TEXT PRIMARY KEY,
  ends_at INTEGER NOT NULL,
  settled_at INTEGER);
CREATE TABLE entries(
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id),
  week TEXT NOT NULL,
  day TEXT NOT NULL,
  price INTEGER NOT NULL,
  seed INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  score INTEGER,
  duration INTEGER,
  finished_at INTEGER);
CREATE INDEX entries_user_day ON entries(user_id, day);
CREATE TABLE weekly_scores(
  week TEXT NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id),
  score INTEGER NOT NULL,
  primary_gun INTEGER NOT NULL DEFAULT 0,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY(week, user_id));
CREATE INDEX weekly_scores_rank ON weekly_scores(week, score DESC, updated_at, user_id);
CREATE TABLE week_results(
  week TEXT NOT NULL,
  user_id INTEGER NOT NULL,
  position INTEGER NOT NULL,
  score INTEGER NOT NULL,
  claimed_at INTEGER,
  PRIMARY KEY(week, user_id));
CREATE TABLE pipe_rows(
  board TEXT NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  gun INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY(board, name));
CREATE INDEX pipe_rows_rank ON pipe_rows(board, score DESC, updated_at, name);
)sql"},
    // Banned players' rows are marked on the board itself, so ranks and counts need no join.
    {2, R"sql(
ALTER TABLE weekly_scores ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0;
UPDATE weekly_scores SET hidden = 1 WHERE user_id IN (SELECT id FROM users WHERE banned = 1);
DROP INDEX weekly_scores_rank;
CREATE INDEX weekly_scores_rank ON weekly_scores(week, hidden, score DESC, updated_at, user_id);
)sql"},
    // A week's rank rewards, each paid once.
    {3, R"sql(
CREATE TABLE rank_claims(
  week TEXT NOT NULL,
  user_id INTEGER NOT NULL REFERENCES users(id),
  rank INTEGER NOT NULL,
  claimed_at INTEGER NOT NULL,
  PRIMARY KEY(week, user_id, rank));
)sql"},
};

// ReadUser takes these columns by position, so both must change together. Queries that need more
// columns add them at the end, as FindAccount does with the password hash in column 5.
constexpr const char* kUserColumns = "id, name, avatar, banned, account_name IS NOT NULL";

User ReadUser(const Statement& row) {
    return {row.Int(0), row.Text(1), int(row.Int(2)), row.Int(3) != 0, row.Int(4) != 0};
}

// Rows ahead of (score, updatedAt, userId) on a week's board: its 0-based position. Higher
// scores first; on a tie, whoever reached the score earlier.
constexpr const char* kPositionSql =
    "SELECT COUNT(*) FROM weekly_scores w "
    "WHERE w.week = $1 AND w.hidden = 0 AND (w.score > $2 OR (w.score = $2 AND "
    "(w.updated_at < $3 OR (w.updated_at = $3 AND w.user_id < $4))))";

}  // namespace

// Takes SQLite's write lock at the start, so nothing read inside can be changed by another
// connection before the writes that depend on it. Transactions do not nest: a method that holds
// one may call the Locked helpers, but not a method that begins its own.
class SqliteStore::Transaction {
  public:
    explicit Transaction(sqlite3* db) : db_(db) { Execute(db_, "BEGIN IMMEDIATE"); }
    // Also runs after a failed COMMIT, since done_ is set only once that succeeded. The result is
    // ignored because a destructor must not throw.
    ~Transaction() {
        if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The reset reaches every statement of the connection, so the caller must hold the mutex and
    // must have copied the columns it needs beforehand.
    void Commit() {
        // Statements read for one row stay mid-step; a commit needs them all at rest.
        for (sqlite3_stmt* stmt = sqlite3_next_stmt(db_, nullptr); stmt;
             stmt = sqlite3_next_stmt(db_, stmt))
            if (sqlite3_stmt_busy(stmt)) sqlite3_reset(stmt);
        Execute(db_, "COMMIT");
        done_ = true;
    }

  private:
    sqlite3* db_;
    bool done_ = false;
};

SqliteStore::SqliteStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It holds the message and
        // still has to be closed here, since the destructor does not run after a throwing
        // constructor.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
    // A lock held by another process is waited for up to five seconds before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 5000);
    // Foreign keys are off by default and set per connection, so without this the REFERENCES
    // clauses would not be enforced. With WAL and NORMAL a power cut may lose the latest commits
    // but leaves the file consistent.
    Execute(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

SqliteStore::~SqliteStore() {
    sqlite3_close(db_);
}

// The caller holds the mutex. MAX over an empty table gives one row with NULL, which reads as 0,
// so a new file counts as version 0.
int SqliteStore::SchemaVersionLocked() {
    Execute(db_, "CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    Statement query(db_, "SELECT MAX(version) FROM schema_version");
    return query.Step() ? int(query.Int(0)) : 0;
}

int SqliteStore::SchemaVersion() {
    std::lock_guard lock(mutex_);
    return SchemaVersionLocked();
}

// A file at version 1 runs steps 2 and 3 and returns 3; a current file runs none. If a step
// throws, the steps before it stay applied and the next call resumes there.
int SqliteStore::Migrate() {
    std::lock_guard lock(mutex_);
    int version = SchemaVersionLocked();
    for (const auto& [step, sql] : kMigrations) {
        // The comparison relies on kMigrations being in ascending order. A step that has been
        // applied somewhere is skipped there for good, so a schema change needs a new number.
        if (step <= version) continue;
        Transaction transaction(db_);
        Execute(db_, sql);
        // Recorded in the same transaction as the schema change, so neither can be stored without
        // the other. Each step adds a row, which is why the version is read with MAX.
        Statement(db_, "INSERT INTO schema_version(version) VALUES($1)").Bind(step).Run();
        transaction.Commit();
        version = step;
    }
    return version;
}

// The account name also becomes the first display name, as $1 appears twice. The column ignores
// case for ASCII letters, so "Ann" is taken once "ann" exists; the insert then returns no row and
// the caller gets nullopt.
std::optional<User> SqliteStore::CreateAccount(const std::string& accountName,
                                               const std::string& passwordHash, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement insert(
        db_,
        "INSERT INTO users(account_name, password_hash, name, avatar, banned, "
        "created_at) VALUES($1, $2, $1, 0, 0, $3) ON CONFLICT DO NOTHING RETURNING id");
    insert.Bind(accountName, passwordHash, now);
    if (!insert.Step()) return std::nullopt;
    return User{insert.Int(0), accountName, 0, false, true};
}

// Banned accounts are found too; the ban is carried in the returned user for the caller to act on.
std::optional<Credentials> SqliteStore::FindAccount(const std::string& accountName) {
    std::lock_guard lock(mutex_);
    Statement query(db_, std::string("SELECT ") + kUserColumns +
                             ", password_hash FROM users WHERE account_name = $1");
    query.Bind(accountName);
    if (!query.Step()) return std::nullopt;
    return Credentials{ReadUser(query), query.Text(5)};
}

// Tries the insert first and then reads the row by its device hash, so new and known devices end
// in the same query. The UNIQUE column makes repeated calls for one device give one user.
User SqliteStore::FindOrCreateDeviceUser(const std::string& deviceHash, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    // The name is left empty because the id it is built from is known only after the insert. User
    // 7 becomes "Guest 7" within the same transaction, so other connections never see the empty
    // name.
    Statement insert(db_,
                     "INSERT INTO users(device_hash, name, avatar, banned, created_at) "
                     "VALUES($1, '', 0, 0, $2) ON CONFLICT DO NOTHING RETURNING id");
    insert.Bind(deviceHash, now);
    if (insert.Step()) {
        // A guest is named after its id until the player picks a name.
        Statement(db_, "UPDATE users SET name = 'Guest ' || id WHERE id = $1")
            .Bind(insert.Int(0))
            .Run();
    }
    Statement query(db_,
                    std::string("SELECT ") + kUserColumns + " FROM users WHERE device_hash = $1");
    query.Bind(deviceHash);
    if (!query.Step()) throw std::runtime_error("store: guest user vanished");
    User user = ReadUser(query);
    transaction.Commit();
    return user;
}

// Turns a guest into an account while keeping its id, and with it the scores and sessions. False
// covers an unknown user, a user who already has an account and a name that is taken.
bool SqliteStore::LinkAccount(std::int64_t userId, const std::string& accountName,
                              const std::string& passwordHash) {
    std::lock_guard lock(mutex_);
    Statement update(db_,
                     "UPDATE users SET account_name = $2, password_hash = $3 "
                     "WHERE id = $1 AND account_name IS NULL");
    update.Bind(userId, accountName, passwordHash).Run();
    // The change count describes a completed statement, so a constraint failure is ruled out
    // first.
    return !update.ConstraintFailed() && sqlite3_changes(db_) == 1;
}

// An unknown id changes nothing and is not reported. Sessions already open stay valid.
void SqliteStore::SetPasswordHash(std::int64_t userId, const std::string& passwordHash) {
    std::lock_guard lock(mutex_);
    Statement(db_, "UPDATE users SET password_hash = $2 WHERE id = $1")
        .Bind(userId, passwordHash)
        .Run();
}

std::optional<User> SqliteStore::FindUser(std::int64_t userId) {
    std::lock_guard lock(mutex_);
    Statement query(db_, std::string("SELECT ") + kUserColumns + " FROM users WHERE id = $1");
    query.Bind(userId);
    if (!query.Step()) return std::nullopt;
    return ReadUser(query);
}

// An absent value leaves its column alone. Existence is asked separately, so a call with neither
// value still tells whether the user exists.
bool SqliteStore::UpdateProfile(std::int64_t userId, const std::optional<std::string>& name,
                                const std::optional<int>& avatar) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    if (name) Statement(db_, "UPDATE users SET name = $2 WHERE id = $1").Bind(userId, *name).Run();
    if (avatar)
        Statement(db_, "UPDATE users SET avatar = $2 WHERE id = $1").Bind(userId, *avatar).Run();
    Statement exists(db_, "SELECT 1 FROM users WHERE id = $1");
    const bool found = exists.Bind(userId).Step();
    transaction.Commit();
    return found;
}

bool SqliteStore::SetBanned(std::int64_t userId, bool banned) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    Statement(db_, "UPDATE users SET banned = $2 WHERE id = $1").Bind(userId, int(banned)).Run();
    // Read at once, because the next UPDATE replaces the count. SQLite counts matched rows even
    // when the value stays the same, so banning a banned user again still returns true.
    const bool found = sqlite3_changes(db_) == 1;
    // Boards count and rank without a join: a banned player's rows are hidden in place (and come
    // back when the ban is lifted).
    Statement(db_, "UPDATE weekly_scores SET hidden = $2 WHERE user_id = $1")
        .Bind(userId, int(banned))
        .Run();
    // Lifting a ban does not restore these families; the player has to start a new session.
    if (banned)
        Statement(db_, "UPDATE token_families SET revoked = 1 WHERE user_id = $1")
            .Bind(userId)
            .Run();
    transaction.Commit();
    return found;
}

// The family row ties together all tokens that descend from one login, so revoking that single row
// ends them all. The caller holds the mutex and an open transaction, as a family without its
// tokens would be of no use.
void SqliteStore::StartSessionLocked(std::int64_t userId, const TokenPair& tokens) {
    Statement family(db_,
                     "INSERT INTO token_families(user_id, revoked) VALUES($1, 0) RETURNING id");
    family.Bind(userId);
    if (!family.Step()) throw std::runtime_error("store: no token family");
    const std::int64_t familyId = family.Int(0);
    Statement(db_,
              "INSERT INTO access_tokens(hash, family_id, user_id, expires_at) "
              "VALUES($1, $2, $3, $4)")
        .Bind(tokens.accessHash, familyId, userId, tokens.accessExpires)
        .Run();
    Statement(db_,
              "INSERT INTO refresh_tokens(hash, family_id, user_id, expires_at, used) "
              "VALUES($1, $2, $3, $4, 0)")
        .Bind(tokens.refreshHash, familyId, userId, tokens.refreshExpires)
        .Run();
}

// Families from earlier logins are left alone, so a user may have several sessions at once.
void SqliteStore::StartSession(std::int64_t userId, const TokenPair& tokens) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    StartSessionLocked(userId, tokens);
    transaction.Commit();
}

// Revocation and bans are looked up on each use, so they take effect at once without deleting
// tokens. The expiry is exclusive: a token that expires at 100 is already refused when now is 100.
std::optional<std::int64_t> SqliteStore::UserOfAccessToken(const std::string& accessHash,
                                                           std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement query(db_,
                    "SELECT a.user_id FROM access_tokens a "
                    "JOIN token_families f ON f.id = a.family_id JOIN users u ON u.id = a.user_id "
                    "WHERE a.hash = $1 AND a.expires_at > $2 AND f.revoked = 0 AND u.banned = 0");
    query.Bind(accessHash, now);
    if (!query.Step()) return std::nullopt;
    return query.Int(0);
}

// Swaps a refresh token for a new pair in the same family. An unknown, expired or revoked token,
// or one of a banned user, gives the default result and changes nothing.
RefreshResult SqliteStore::RotateRefreshToken(const std::string& refreshHash, const TokenPair& next,
                                              std::int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    Statement query(db_,
                    "SELECT r.family_id, r.user_id, r.expires_at, r.used, f.revoked, u.banned "
                    "FROM refresh_tokens r JOIN token_families f ON f.id = r.family_id "
                    "JOIN users u ON u.id = r.user_id WHERE r.hash = $1");
    query.Bind(refreshHash);
    if (!query.Step()) return {};
    const std::int64_t familyId = query.Int(0), userId = query.Int(1);
    // Tested before expiry and revocation, so a used token is reported as Reused even after it has
    // run out.
    if (query.Int(3) != 0) {
        // A rotated token came back: whoever holds the family may have stolen it. End it all.
        Statement(db_, "UPDATE token_families SET revoked = 1 WHERE id = $1").Bind(familyId).Run();
        // Without this commit the early return would roll the revocation back.
        transaction.Commit();
        return {RefreshOutcome::Reused, userId};
    }
    if (query.Int(4) != 0 || query.Int(5) != 0 || query.Int(2) <= now) return {};
    // The old row is marked rather than deleted, since that mark is how a second use is recognised
    // later.
    Statement(db_, "UPDATE refresh_tokens SET used = 1 WHERE hash = $1").Bind(refreshHash).Run();
    // Access tokens issued before the rotation stop working now instead of at their expiry.
    Statement(db_, "DELETE FROM access_tokens WHERE family_id = $1").Bind(familyId).Run();
    Statement(db_,
              "INSERT INTO access_tokens(hash, family_id, user_id, expires_at) "
              "VALUES($1, $2, $3, $4)")
        .Bind(next.accessHash, familyId, userId, next.accessExpires)
        .Run();
    Statement(db_,
              "INSERT INTO refresh_tokens(hash, family_id, user_id, expires_at, used) "
              "VALUES($1, $2, $3, $4, 0)")
        .Bind(next.refreshHash, familyId, userId, next.refreshExpires)
        .Run();
    transaction.Commit();
    return {RefreshOutcome::Rotated, userId};
}

// The expiry is not checked, so an expired token still on record can end its session, refresh
// token included. An unknown hash makes the subquery NULL, which matches no family.
void SqliteStore::RevokeSessionOfAccessToken(const std::string& accessHash) {
    std::lock_guard lock(mutex_);
    Statement(db_,
              "UPDATE token_families SET revoked = 1 "
              "WHERE id = (SELECT family_id FROM access_tokens WHERE hash = $1)")
        .Bind(accessHash)
        .Run();
}

// Counting and inserting share one write transaction, so two requests at once cannot both take the
// last place. With a limit of 5, a user with 4 entries today gets the fifth and a count of 5; with
// 5 the call is refused and the count stays 5.
EntryCreated SqliteStore::CreateEntry(const NewEntry& entry, int dailyLimit) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    Statement count(db_, "SELECT COUNT(*) FROM entries WHERE user_id = $1 AND day = $2");
    count.Bind(entry.userId, entry.day).Step();
    const int today = int(count.Int(0));
    if (today >= dailyLimit) return {true, 0, today};
    Statement insert(db_,
                     "INSERT INTO entries(user_id, week, day, price, seed, created_at) "
                     "VALUES($1, $2, $3, $4, $5, $6) RETURNING id");
    insert.Bind(entry.userId, entry.week, entry.day, entry.price, entry.seed, entry.createdAt);
    if (!insert.Step()) throw std::runtime_error("store: entry not inserted");
    const std::int64_t id = insert.Int(0);
    // Records the week so that UnsettledWeeksEndedBefore can find it later. The first entry fixes
    // the end time; later ones leave it as it is.
    Statement(db_, "INSERT INTO weeks(id, ends_at) VALUES($1, $2) ON CONFLICT DO NOTHING")
        .Bind(entry.week, entry.weekEndsAt)
        .Run();
    transaction.Commit();
    return {false, id, today + 1};
}

int SqliteStore::EntriesOn(std::int64_t userId, const std::string& day) {
    std::lock_guard lock(mutex_);
    Statement count(db_, "SELECT COUNT(*) FROM entries WHERE user_id = $1 AND day = $2");
    // COUNT gives a row even when nothing matches, so the result of Step needs no check.
    count.Bind(userId, day).Step();
    return int(count.Int(0));
}

// The finished flag is a snapshot and may be out of date by the time the entry is finished;
// FinishEntry checks again under its own lock.
std::optional<Entry> SqliteStore::FindEntry(std::int64_t entryId) {
    std::lock_guard lock(mutex_);
    Statement query(db_,
                    "SELECT id, user_id, week, created_at, finished_at IS NOT NULL FROM entries "
                    "WHERE id = $1");
    query.Bind(entryId);
    if (!query.Step()) return std::nullopt;
    return Entry{query.Int(0), query.Int(1), query.Text(2), query.Int(3), query.Int(4) != 0};
}

// Week and user are taken from `entry` as given, so it should come from FindEntry. The entry and
// the weekly total change together or not at all.
FinishOutcome SqliteStore::FinishEntry(const Entry& entry, std::int64_t score,
                                       std::int64_t duration, int primaryGun, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    // Checked inside the write transaction, so no score can reach a week after its results have
    // been copied out.
    Statement settled(db_, "SELECT 1 FROM weeks WHERE id = $1 AND settled_at IS NOT NULL");
    if (settled.Bind(entry.week).Step()) return FinishOutcome::WeekSettled;
    Statement(db_,
              "UPDATE entries SET score = $2, duration = $3, finished_at = $4 "
              "WHERE id = $1 AND finished_at IS NULL")
        .Bind(entry.id, score, duration, now)
        .Run();
    // The update matches only an unfinished entry, so a repeated call changes no row and its score
    // is not added twice.
    if (sqlite3_changes(db_) != 1) return FinishOutcome::AlreadyFinished;
    // Scores add up over the week: runs of 300 and 200 give 500. The time moves to the latest run,
    // so a tie goes to the player who reached the total first, and the gun is that of the last
    // run.
    Statement(db_,
              "INSERT INTO weekly_scores(week, user_id, score, primary_gun, updated_at) "
              "VALUES($1, $2, $3, $4, $5) ON CONFLICT(week, user_id) DO UPDATE SET "
              "score = weekly_scores.score + excluded.score, "
              "primary_gun = excluded.primary_gun, updated_at = excluded.updated_at")
        .Bind(entry.week, entry.userId, score, primaryGun, now)
        .Run();
    transaction.Commit();
    return FinishOutcome::Finished;
}

// A hidden player has no standing, the same as one without a score.
std::optional<Standing> SqliteStore::StandingOf(std::int64_t userId, const std::string& week) {
    std::lock_guard lock(mutex_);
    Statement own(db_,
                  "SELECT w.score, w.updated_at FROM weekly_scores w "
                  "WHERE w.week = $1 AND w.user_id = $2 AND w.hidden = 0");
    own.Bind(week, userId);
    if (!own.Step()) return std::nullopt;
    const std::int64_t score = own.Int(0);
    // With scores of 900, 700 and a later 700, the last player has two rows ahead and gets
    // position 2.
    Statement ahead(db_, kPositionSql);
    ahead.Bind(week, score, own.Int(1), userId).Step();
    return Standing{score, ahead.Int(0)};
}

// The sort order has to match kPositionSql and the settlement query, or a player's own position
// would disagree with the board. The user id as last key keeps pages stable when score and time
// are equal.
std::vector<BoardRow> SqliteStore::Board(const std::string& week, std::int64_t offset, int limit) {
    std::lock_guard lock(mutex_);
    Statement query(db_,
                    "SELECT w.user_id, u.name, u.avatar, w.score, w.primary_gun "
                    "FROM weekly_scores w JOIN users u ON u.id = w.user_id "
                    "WHERE w.week = $1 AND w.hidden = 0 "
                    "ORDER BY w.score DESC, w.updated_at, w.user_id LIMIT $2 OFFSET $3");
    query.Bind(week, limit, offset);
    std::vector<BoardRow> rows;
    // The size is read before the row is added, so with an offset of 20 the first row gets
    // position 20.
    while (query.Step())
        rows.push_back({query.Int(0), query.Text(1), int(query.Int(2)), query.Int(3),
                        int(query.Int(4)), offset + std::int64_t(rows.size())});
    return rows;
}

// A week that was never recorded counts as not settled.
bool SqliteStore::IsWeekSettled(const std::string& week) {
    std::lock_guard lock(mutex_);
    Statement query(db_, "SELECT 1 FROM weeks WHERE id = $1 AND settled_at IS NOT NULL");
    return query.Bind(week).Step();
}

// Freezes the visible board into week_results once; later calls only count what is there. The
// caller holds the mutex and a transaction, so no run can be finished between the copy and the
// mark.
std::int64_t SqliteStore::SettleWeekLocked(const std::string& week, std::int64_t now) {
    Statement settled(db_, "SELECT 1 FROM weeks WHERE id = $1 AND settled_at IS NOT NULL");
    if (!settled.Bind(week).Step()) {
        // ROW_NUMBER starts at 1, hence the subtraction for 0-based positions. Hidden players are
        // left out before numbering, so they leave no gaps. The WHERE clause also keeps SQLite
        // from reading ON CONFLICT as the ON of a join.
        Statement(db_,
                  "INSERT INTO week_results(week, user_id, position, score) "
                  "SELECT w.week, w.user_id, "
                  "ROW_NUMBER() OVER (ORDER BY w.score DESC, w.updated_at, w.user_id) - 1, "
                  "w.score FROM weekly_scores w WHERE w.week = $1 AND w.hidden = 0 "
                  "ON CONFLICT DO NOTHING")
            .Bind(week)
            .Run();
        // A week without a row gets one with `now` as its end; an existing row keeps its end time.
        // A week without scores is settled too, with no results.
        Statement(db_,
                  "INSERT INTO weeks(id, ends_at, settled_at) VALUES($1, $2, $2) "
                  "ON CONFLICT(id) DO UPDATE SET settled_at = excluded.settled_at")
            .Bind(week, now)
            .Run();
    }
    Statement count(db_, "SELECT COUNT(*) FROM week_results WHERE week = $1");
    count.Bind(week).Step();
    return count.Int(0);
}

std::int64_t SqliteStore::SettleWeek(const std::string& week, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    const std::int64_t rows = SettleWeekLocked(week, now);
    transaction.Commit();
    return rows;
}

// Oldest first. A week that ends exactly at `before` is not included yet.
std::vector<std::string> SqliteStore::UnsettledWeeksEndedBefore(std::int64_t before) {
    std::lock_guard lock(mutex_);
    Statement query(
        db_, "SELECT id FROM weeks WHERE settled_at IS NULL AND ends_at < $1 ORDER BY ends_at");
    query.Bind(before);
    std::vector<std::string> weeks;
    while (query.Step()) weeks.push_back(query.Text(0));
    return weeks;
}

// Settles the week first if that has not happened, so a claim need not wait for the worker. The
// end of the week is not compared with `now`, so callers must pass only weeks that are over.
ClaimResult SqliteStore::ClaimWeek(std::int64_t userId, const std::string& week, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
    SettleWeekLocked(week, now);
    // Test and mark are one statement: it returns a row only to the first claim.
    Statement claim(db_,
                    "UPDATE week_results SET claimed_at = $3 "
                    "WHERE week = $1 AND user_id = $2 AND claimed_at IS NULL "
                    "RETURNING position, score");
    claim.Bind(week, userId, now);
    ClaimResult result;
    if (claim.Step()) {
        result = {ClaimOutcome::Claimed, claim.Int(0), claim.Int(1)};
    } else {
        // No row came back, so either the claim was made before or the player has no result. In
        // the second case the default result stands.
        Statement existing(
            db_, "SELECT position, score FROM week_results WHERE week = $1 AND user_id = $2");
        if (existing.Bind(week, userId).Step())
            result = {ClaimOutcome::AlreadyClaimed, existing.Int(0), existing.Int(1)};
    }
    transaction.Commit();
    return result;
}

// The primary key of week, user and rank decides: the first insert returns a row and gives true, a
// repeat returns none and gives false. Whether the score reaches the rank is for the caller to
// check.
bool SqliteStore::ClaimRank(std::int64_t userId, const std::string& week, int rank,
                            std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement claim(
        db_,
        "INSERT INTO rank_claims(week, user_id, rank, claimed_at) VALUES($1, $2, $3, $4) "
        "ON CONFLICT(week, user_id, rank) DO NOTHING RETURNING rank");
    claim.Bind(week, userId, std::int64_t(rank), now);
    return claim.Step();
}

// Unlike the weekly board this replaces the score, even with a lower one, and the new time counts
// for ties.
void SqliteStore::PutPipeRow(const std::string& board, const std::string& name, std::int64_t score,
                             int gun, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Statement(
        db_,
        "INSERT INTO pipe_rows(board, name, score, gun, updated_at) VALUES($1, $2, $3, $4, $5) "
        "ON CONFLICT(board, name) DO UPDATE SET score = excluded.score, gun = excluded.gun, "
        "updated_at = excluded.updated_at")
        .Bind(board, name, score, gun, now)
        .Run();
}

bool SqliteStore::DeletePipeRow(const std::string& board, const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement(db_, "DELETE FROM pipe_rows WHERE board = $1 AND name = $2").Bind(board, name).Run();
    return sqlite3_changes(db_) == 1;
}

// Positions are counted from 0 in the order of the query. SQLite takes a negative limit as no
// limit.
std::vector<PipeRow> SqliteStore::PipeRows(const std::string& board, int limit) {
    std::lock_guard lock(mutex_);
    Statement query(db_,
                    "SELECT name, score, gun, updated_at FROM pipe_rows WHERE board = $1 "
                    "ORDER BY score DESC, updated_at, name LIMIT $2");
    query.Bind(board, limit);
    std::vector<PipeRow> rows;
    while (query.Step())
        rows.push_back({query.Text(0), query.Int(1), int(query.Int(2)), query.Int(3),
                        std::int64_t(rows.size())});
    return rows;
}

std::optional<PipeRow> SqliteStore::PipeRowOf(const std::string& board, const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement own(db_,
                  "SELECT score, gun, updated_at FROM pipe_rows WHERE board = $1 AND name = $2");
    own.Bind(board, name);
    if (!own.Step()) return std::nullopt;
    // The position starts as 0 and is filled in below, once score and time are known for the
    // comparison.
    PipeRow row{name, own.Int(0), int(own.Int(1)), own.Int(2), 0};
    // Counts the rows that PipeRows would list before this one, so its tie rules must stay the
    // same: earlier time first, then the smaller name.
    Statement ahead(db_,
                    "SELECT COUNT(*) FROM pipe_rows WHERE board = $1 AND (score > $2 OR "
                    "(score = $2 AND (updated_at < $3 OR (updated_at = $3 AND name < $4))))");
    ahead.Bind(board, row.score, row.updatedAt, name).Step();
    row.position = ahead.Int(0);
    return row;
}

}  // namespace services
