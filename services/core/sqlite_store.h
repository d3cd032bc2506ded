/*
 * Implements the Store operations on one SQLite file, for callers that reach it through the Store
 * interface. The public overrides work on a single shared connection, so concurrent requests take
 * turns at one mutex. The object has to be constructed before, and destroyed after, everything
 * that keeps a reference to the store.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "core/store.h"

// A forward declaration is enough because the class holds only a pointer, and it spares includers
// the SQLite header.
struct sqlite3;

namespace services {

// The single-machine store: one SQLite file in WAL mode, one connection behind a lock (every
// operation is short; the web answers do not wait on the disk beyond a commit).
class SqliteStore final : public Store {
  public:
    // Opens (creating when needed) the file; throws std::runtime_error when it cannot.
    explicit SqliteStore(const std::filesystem::path& file);
    // Does not run when the constructor throws, so a handle opened before the throw has to be
    // released in the constructor itself.
    ~SqliteStore() override;

    int SchemaVersion() override;
    int Migrate() override;

    std::optional<User> CreateAccount(const std::string& accountName,
                                      const std::string& passwordHash, std::int64_t now) override;
    std::optional<Credentials> FindAccount(const std::string& accountName) override;
    User FindOrCreateDeviceUser(const std::string& deviceHash, std::int64_t now) override;
    bool LinkAccount(std::int64_t userId, const std::string& accountName,
                     const std::string& passwordHash) override;
    void SetPasswordHash(std::int64_t userId, const std::string& passwordHash) override;
    std::optional<User> FindUser(std::int64_t userId) override;
    bool UpdateProfile(std::int64_t userId, const std::optional<std::string>& name,
                       const std::optional<int>& avatar) override;
    bool SetBanned(std::int64_t userId, bool banned) override;

    void StartSession(std::int64_t userId, const TokenPair& tokens) override;
    std::optional<std::int64_t> UserOfAccessToken(const std::string& accessHash,
                                                  std::int64_t now) override;
    RefreshResult RotateRefreshToken(const std::string& refreshHash, const TokenPair& next,
                                     std::int64_t now) override;
    void RevokeSessionOfAccessToken(const std::string& accessHash) override;

    EntryCreated CreateEntry(const NewEntry& entry, int dailyLimit) override;
    int EntriesOn(std::int64_t userId, const std::string& day) override;
    std::optional<Entry> FindEntry(std::int64_t entryId) override;
    // The entry is a snapshot from an earlier read, so its finished flag may be out of date by
    // now; callers must go by the returned outcome.
    FinishOutcome FinishEntry(const Entry& entry, std::int64_t score, std::int64_t duration,
                              int primaryGun, std::int64_t now) override;
    std::optional<Standing> StandingOf(std::int64_t userId, const std::string& week) override;
    std::vector<BoardRow> Board(const std::string& week, std::int64_t offset, int limit) override;
    bool IsWeekSettled(const std::string& week) override;
    std::int64_t SettleWeek(const std::string& week, std::int64_t now) override;
    std::vector<std::string> UnsettledWeeksEndedBefore(std::int64_t before) override;
    ClaimResult ClaimWeek(std::int64_t userId, const std::string& week, std::int64_t now) override;
    bool ClaimRank(std::int64_t userId, const std::string& week, int rank,
                   std::int64_t now) override;

    void PutPipeRow(const std::string& board, const std::string& name, std::int64_t score, int gun,
                    std::int64_t now) override;
    bool DeletePipeRow(const std::string& board, const std::string& name) override;
    std::vector<PipeRow> PipeRows(const std::string& board, int limit) override;
    std::optional<PipeRow> PipeRowOf(const std::string& board, const std::string& name) override;

  private:
    // Only declared here, so the type stays incomplete for includers and its definition can use
    // SQLite freely.
    class Transaction;
    // std::mutex is not recursive: code that already holds mutex_ has to use the Locked forms,
    // because locking again on the same thread is undefined behaviour, typically a deadlock.
    int SchemaVersionLocked();
    void StartSessionLocked(std::int64_t userId, const TokenPair& tokens);
    std::int64_t SettleWeekLocked(const std::string& week, std::int64_t now);

    // A mutex member also makes the class neither copyable nor movable, so db_ cannot end up in
    // two stores through a copy.
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace services
