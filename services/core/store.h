#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct User {
    std::int64_t id = 0;
    std::string name;
    int avatar = 0;
    bool banned = false;
    bool hasAccountName = false;  // false for a guest that has not linked an account yet
};

struct Credentials {
    User user;
    std::string passwordHash;
};

// One issued pair of tokens, as stored: only the SHA-256 of each token.
struct TokenPair {
    std::string accessHash;
    std::int64_t accessExpires = 0;
    std::string refreshHash;
    std::int64_t refreshExpires = 0;
};

enum class RefreshOutcome { Rotated, Reused, Unknown };
struct RefreshResult {
    RefreshOutcome outcome = RefreshOutcome::Unknown;
    std::int64_t userId = 0;
};

struct NewEntry {
    std::int64_t userId = 0;
    std::string week;
    std::int64_t weekEndsAt = 0;  // the week's last second
    std::string day;              // UTC day "YYYY-MM-DD"
    int price = 0;
    std::int64_t seed = 0;
    std::int64_t createdAt = 0;
};
struct EntryCreated {
    bool limitReached = false;
    std::int64_t entryId = 0;
    int entriesToday = 0;
};

struct Entry {
    std::int64_t id = 0;
    std::int64_t userId = 0;
    std::string week;
    std::int64_t createdAt = 0;
    bool finished = false;
};

enum class FinishOutcome { Finished, AlreadyFinished, WeekSettled };

struct Standing {
    std::int64_t score = 0;
    std::int64_t position = 0;  // 0-based
};

struct BoardRow {
    std::int64_t userId = 0;
    std::string name;
    int avatar = 0;
    std::int64_t score = 0;
    int primaryGun = 0;
    std::int64_t position = 0;
};

enum class ClaimOutcome { Claimed, AlreadyClaimed, NoEntry };
struct ClaimResult {
    ClaimOutcome outcome = ClaimOutcome::NoEntry;
    std::int64_t position = 0;
    std::int64_t score = 0;
};

struct PipeRow {
    std::string name;
    std::int64_t score = 0;
    int gun = 0;
    std::int64_t updatedAt = 0;
    std::int64_t position = 0;
};

// The services' storage as named operations. Every operation is atomic on its own; none takes
// SQL from a caller. One SQLite file serves a single machine; a PostgreSQL backend implements the
// same operations for scale-out.
class Store {
  public:
    virtual ~Store() = default;

    virtual int SchemaVersion() = 0;
    // Brings the schema to the newest version; returns the version reached.
    virtual int Migrate() = 0;

    // Accounts. CreateAccount and LinkAccount answer false / nothing when the name is taken
    // (names compare without regard to ASCII case).
    virtual std::optional<User> CreateAccount(const std::string& accountName,
                                              const std::string& passwordHash,
                                              std::int64_t now) = 0;
    virtual std::optional<Credentials> FindAccount(const std::string& accountName) = 0;
    virtual User FindOrCreateDeviceUser(const std::string& deviceHash, std::int64_t now) = 0;
    virtual bool LinkAccount(std::int64_t userId, const std::string& accountName,
                             const std::string& passwordHash) = 0;
    virtual void SetPasswordHash(std::int64_t userId, const std::string& passwordHash) = 0;
    virtual std::optional<User> FindUser(std::int64_t userId) = 0;
    virtual bool UpdateProfile(std::int64_t userId, const std::optional<std::string>& name,
                               const std::optional<int>& avatar) = 0;
    // Bans (or lifts a ban) and, on a ban, revokes every session of the user.
    virtual bool SetBanned(std::int64_t userId, bool banned) = 0;

    // Sessions: a family of tokens begins at each sign-in.
    virtual void StartSession(std::int64_t userId, const TokenPair& tokens) = 0;
    virtual std::optional<std::int64_t> UserOfAccessToken(const std::string& accessHash,
                                                          std::int64_t now) = 0;
    // Rotates a refresh token to `next`; a refresh token used twice revokes its whole family.
    virtual RefreshResult RotateRefreshToken(const std::string& refreshHash, const TokenPair& next,
                                             std::int64_t now) = 0;
    virtual void RevokeSessionOfAccessToken(const std::string& accessHash) = 0;

    // Tournament.
    virtual EntryCreated CreateEntry(const NewEntry& entry, int dailyLimit) = 0;
    virtual int EntriesOn(std::int64_t userId, const std::string& day) = 0;
    virtual std::optional<Entry> FindEntry(std::int64_t entryId) = 0;
    // Records a result once and adds it to the week's score, unless the entry already has a result
    // or its week is settled.
    virtual FinishOutcome FinishEntry(const Entry& entry, std::int64_t score, std::int64_t duration,
                                      int primaryGun, std::int64_t now) = 0;
    virtual std::optional<Standing> StandingOf(std::int64_t userId, const std::string& week) = 0;
    virtual std::vector<BoardRow> Board(const std::string& week, std::int64_t offset,
                                        int limit) = 0;
    virtual bool IsWeekSettled(const std::string& week) = 0;
    // Freezes the week's final positions; settling twice changes nothing. Returns the rows kept.
    virtual std::int64_t SettleWeek(const std::string& week, std::int64_t now) = 0;
    // Weeks that have scores and ended before `before`, and are not settled yet.
    virtual std::vector<std::string> UnsettledWeeksEndedBefore(std::int64_t before) = 0;
    virtual ClaimResult ClaimWeek(std::int64_t userId, const std::string& week,
                                  std::int64_t now) = 0;
    // Records the claim of a rank's reward of a week; false when it was claimed already.
    virtual bool ClaimRank(std::int64_t userId, const std::string& week, int rank,
                           std::int64_t now) = 0;

    // Pipe-text boards: one row per name.
    virtual void PutPipeRow(const std::string& board, const std::string& name, std::int64_t score,
                            int gun, std::int64_t now) = 0;
    virtual bool DeletePipeRow(const std::string& board, const std::string& name) = 0;
    virtual std::vector<PipeRow> PipeRows(const std::string& board, int limit) = 0;
    virtual std::optional<PipeRow> PipeRowOf(const std::string& board, const std::string& name) = 0;
};

}  // namespace services
