#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// The key-value preferences store: string keys holding a string, a 32-bit integer or a float,
// kept in the SQLite file "prefs.db" of the data directory (format: docs/save-format.md).
//
// Reads and writes work on memory; Save() writes every change made since the previous Save() in
// one transaction. Once Save() has returned true its values survive the process being killed at
// any later moment. Nothing is written implicitly: the owner calls Save() before it exits.
//
// Main thread only; there is no locking.
class PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.db";

    // Stored in the `type` column.
    enum class ValueType : int { String = 0, Integer = 1, Float = 2 };

    struct OpenResult {
        bool ok = false;
        // Why the store could not be opened (ok == false); the store then works in memory only.
        std::string error;
        // Non-empty when an unreadable prefs.db was found and moved to this path before an empty
        // store was started: the game tells the player their saved data could not be read.
        std::filesystem::path movedAside;
    };

    PrefsStore();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens or creates dataDir/prefs.db (creating dataDir if needed) and loads every value. Values
    // held before are dropped, unsaved changes too.
    OpenResult Open(const std::filesystem::path& dataDir);
    // Closes the file without saving; the values stay readable in memory.
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    // The outcome of the last Open(), kept so that any screen can report it later.
    const OpenResult& LastOpenResult() const { return openResult_; }
    const std::filesystem::path& FilePath() const { return filePath_; }

    bool HasKey(std::string_view key) const;
    // A missing key, or one holding another type, gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes all changes since the last successful Save() in one transaction: this is the flush
    // to disk. On failure (not open, disk full, I/O error) nothing of this batch is written, the
    // changes stay pending for the next Save(), LastError() says why, and false is returned.
    bool Save();
    bool HasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }
    const std::string& LastError() const { return lastError_; }

  private:
    using Value = std::variant<std::string, int32_t, float>;  // index == ValueType
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    enum class Attempt { Opened, Corrupt, Failed };

    Attempt TryOpen(std::string& reason);
    std::filesystem::path MoveAside(const std::filesystem::path& file);
    void Put(std::string_view key, Value value);
    bool WriteChanges();
    bool Fail(std::string message);

    std::unique_ptr<sqlite3, DbCloser> db_;
    std::filesystem::path filePath_;
    OpenResult openResult_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys set or deleted since the last Save()
    bool cleared_ = false;                      // DeleteAll() since the last Save()
    std::string lastError_;
};

}  // namespace engine
