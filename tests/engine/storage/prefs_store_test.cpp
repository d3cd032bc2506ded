/*
 * Exercises the preference store through its own calls and, independently, through raw SQLite
 * connections and file bytes, so that what the store reports can be compared with what is on disk.
 * The usual path is to open a temporary directory, change keys in memory, save, then open again
 * and read back. Calling Open on a store that is already open acts as a reload that drops unsaved
 * changes. Other tests put damaged, foreign or locked files in the way and check what the store
 * keeps, moves aside or refuses.
 */
#include "engine/storage/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "support/scoped_temp_dir.h"

namespace {

using engine::PrefsStore;
using test_support::ScopedTempDir;

std::filesystem::path DbPath(const ScopedTempDir& dir) {
    return dir.path() / "prefs.db";
}

// Rows as another program sees the file: key -> (type column, value as text).
std::map<std::string, std::pair<int, std::string>> ReadRows(const std::filesystem::path& file) {
    std::map<std::string, std::pair<int, std::string>> rows;
    sqlite3* db = nullptr;
    // Read-only mode does not create a file, so a missing database shows up as a failed
    // expectation and not as a new, empty one.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr),
              SQLITE_OK);
    // The statement stays null when preparing fails, for instance without a prefs table. The loop
    // is then skipped, finalizing null does nothing, and the caller gets an empty map along with
    // the recorded failure.
    while (stmt != nullptr && sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        // The length comes from SQLite and not from a terminator, so text with embedded NULs stays
        // whole. It is asked for after the text was fetched, so it counts the bytes of that text
        // form. An SQL NULL becomes an empty string.
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = {
            sqlite3_column_int(stmt, 1),
            std::string(value != nullptr ? value : "",
                        static_cast<size_t>(sqlite3_column_bytes(stmt, 2)))};
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Runs SQL on a connection of its own, behind the store's back. A missing file is created, which
// the foreign database fixture relies on. A failed ASSERT here leaves only this helper, so the
// calling test carries on.
void ExecRaw(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PrefsStoreTest, ValuesOfEachTypeSurviveSaveAndReopen) {
    ScopedTempDir dir;
    // The explicit length keeps the NUL and the b after it; converting a plain C string would stop
    // at "a".
    const std::string withNul("a\0b", 3);
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()).ok);
        store.SetString("empty", "");
        store.SetString("text", "Grüße, 世界 \"quoted\" 'single'; DROP TABLE prefs;--");
        store.SetString("nul", withNul);
        store.SetInt("min", std::numeric_limits<int32_t>::min());
        store.SetInt("max", std::numeric_limits<int32_t>::max());
        store.SetInt("zero", 0);
        store.SetFloat("half", 0.5f);
        store.SetFloat("negative", -1234.5678f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("huge", std::numeric_limits<float>::max());
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()).ok);
    EXPECT_TRUE(store.HasKey("empty"));
    // The default differs from the stored value, so an empty string treated as absent would be
    // noticed. The zero below is checked the same way with 7.
    EXPECT_EQ(store.GetString("empty", "default"), "");
    EXPECT_EQ(store.GetString("text"), "Grüße, 世界 \"quoted\" 'single'; DROP TABLE prefs;--");
    EXPECT_EQ(store.GetString("nul"), withNul);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(store.HasKey("zero"));
    EXPECT_EQ(store.GetInt("zero", 7), 0);
    EXPECT_EQ(store.GetFloat("half"), 0.5f);
    EXPECT_EQ(store.GetFloat("negative"), -1234.5678f);
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("huge"), std::numeric_limits<float>::max());

    // Pins the format on disk: type 0 is a string, 1 an integer and 2 a float. 0.5 has an exact
    // binary form, so its text is short and predictable.
    const auto rows = ReadRows(DbPath(dir));
    EXPECT_EQ(rows.at("text").first, 0);
    EXPECT_EQ(rows.at("max"), std::make_pair(1, std::string("2147483647")));
    EXPECT_EQ(rows.at("half"), std::make_pair(2, std::string("0.5")));
}

TEST(PrefsStoreTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    ScopedTempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()).ok);
    store.SetInt("count", 3);
    store.SetString("name", "12");
    store.SetFloat("volume", 2.0f);
    // The first pass reads values just set in memory. The Save and Open at the end of the body
    // make the second pass read what was loaded from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
        EXPECT_EQ(store.GetString("count", "none"), "none");
        EXPECT_EQ(store.GetFloat("count", -1.0f), -1.0f);
        EXPECT_EQ(store.GetInt("name", -1), -1);
        EXPECT_EQ(store.GetInt("volume", -1), -1);
        EXPECT_EQ(store.GetString("missing", "none"), "none");
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(store.Open(dir.path()).ok);
    }
    // Setting another type replaces the value and its type.
    store.SetString("count", "three");
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(dir.path()).ok);
    EXPECT_EQ(store.GetString("count"), "three");
    EXPECT_EQ(store.GetInt("count", -1), -1);
}

TEST(PrefsStoreTest, OnlySavedChangesReachTheFile) {
    ScopedTempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()).ok);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.HasUnsavedChanges());
    // Open has already created the file and its table, so the query works and simply finds no
    // rows.
    EXPECT_TRUE(ReadRows(DbPath(dir)).empty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());

    store.SetInt("a", 10);
    store.DeleteKey("b");
    store.SetString("c", "new");
    // One change, one deletion and one addition are pending, yet the file must still show the two
    // rows of the last save.
    auto rows = ReadRows(DbPath(dir));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("a").second, "1");
    EXPECT_EQ(rows.at("b").second, "2");

    // Dropping the unsaved changes: a reopen sees exactly the saved state.
    ASSERT_TRUE(store.Open(dir.path()).ok);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_FALSE(store.HasKey("c"));

    store.SetInt("a", 10);
    store.DeleteKey("b");
    ASSERT_TRUE(store.Save());
    rows = ReadRows(DbPath(dir));
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at("a").second, "10");
}

TEST(PrefsStoreTest, DeleteAllRemovesEveryRowIncludingOnesTheStoreIgnores) {
    ScopedTempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()).ok);
    store.SetInt("a", 1);
    store.SetString("b", "x");
    ASSERT_TRUE(store.Save());
    // Closed first, so the foreign row is added without the store knowing and is met only by the
    // next Open.
    store.Close();
    ExecRaw(DbPath(dir), "INSERT INTO prefs VALUES('odd', 9, 'written by something else')");

    ASSERT_TRUE(store.Open(dir.path()).ok);
    EXPECT_FALSE(store.HasKey("odd"));
    store.DeleteAll();
    store.SetInt("after", 5);  // set after the clear: must survive it
    EXPECT_FALSE(store.HasKey("a"));
    // The three rows are a, b and odd; the pending clear and the new key exist only in memory.
    EXPECT_EQ(ReadRows(DbPath(dir)).size(), 3u);  // nothing written before Save()
    ASSERT_TRUE(store.Save());
    const auto rows = ReadRows(DbPath(dir));
    // The store never exposed odd as a key, so deleting just the keys it knows would leave that
    // row behind and give two rows here.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at("after").second, "5");
}

TEST(PrefsStoreTest, RowsWhoseValueDoesNotMatchTheirTypeAreIgnored) {
    ScopedTempDir dir;
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir.path()).ok);
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
    }
    // Each row breaks its declared type in another way: text under integer, 2^32 which does not
    // fit in 32 bits, a blob under string, and NULL under float. The last row is the exception: an
    // integer under the float type is accepted and read as 3.0.
    ExecRaw(DbPath(dir),
            "INSERT INTO prefs VALUES('int-as-text', 1, 'seven');"
            "INSERT INTO prefs VALUES('too-big', 1, 4294967296);"
            "INSERT INTO prefs VALUES('string-as-blob', 0, x'00ff');"
            "INSERT INTO prefs VALUES('float-null', 2, NULL);"
            "INSERT INTO prefs VALUES('float-from-int', 2, 3);");
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()).ok);
    EXPECT_EQ(store.GetInt("good"), 1);
    for (const char* key : {"int-as-text", "too-big", "string-as-blob", "float-null"}) {
        EXPECT_FALSE(store.HasKey(key)) << key;
        EXPECT_EQ(store.GetInt(key, -1), -1) << key;
    }
    EXPECT_EQ(store.GetFloat("float-from-int"), 3.0f);
}

// A second connection holding the write lock makes the transaction fail: nothing is reported as
// saved, and the changes go out with the next Save().
TEST(PrefsStoreTest, FailedSaveKeepsChangesForTheNextSave) {
    ScopedTempDir dir;
    PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()).ok);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath(dir).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without writing anything, so the store's Save
    // fails while the data stays as it was.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The order matters: the clear has to drop a but not b. If the failed save forgot the pending
    // clear, the old row a would still be there after the retry.
    store.SetInt("a", 2);
    store.DeleteAll();
    store.SetInt("b", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(store.LastError().find("locked"), std::string::npos) << store.LastError();
    EXPECT_TRUE(store.HasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The failed save must leave no partial result: the file still holds the value from the first
    // save, neither 2 nor a missing row.
    EXPECT_EQ(ReadRows(DbPath(dir)).at("a").second, "1");
    ASSERT_TRUE(store.Save());
    // A successful save also clears the error text left by the failed one.
    EXPECT_TRUE(store.LastError().empty());
    ASSERT_TRUE(store.Open(dir.path()).ok);
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 3);
}

// One way to spoil a database. The function receives the path where prefs.db belongs, in an
// existing directory, and must leave a non-empty file there.
struct CorruptCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

const CorruptCase kCorruptCases[] = {
    {"text file",
     [](const std::filesystem::path& file) {
         // The temporary stream is destroyed at the end of the statement, which flushes and closes
         // the file before the test reads it.
         std::ofstream(file, std::ios::binary) << "{\"not\": \"a database\"}\n";
     }},
    {"damaged pages",
     [](const std::filesystem::path& file) {
         PrefsStore store;
         ASSERT_TRUE(store.Open(file.parent_path()).ok);
         // 400 values of 100 bytes make at least 40,000 bytes, so the file reaches well past the
         // 16,384 bytes touched by the damage below.
         for (int i = 0; i < 400; ++i) {
             store.SetString("key" + std::to_string(i), std::string(100, 'v'));
         }
         ASSERT_TRUE(store.Save());
         store.Close();  // checkpoints the log into the main file
         // Opening for both input and output keeps the existing contents; output alone would
         // truncate the file.
         std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
         // Overwrites bytes 8192 to 16383. The SQLite header at the start stays intact, so the
         // file still looks like a database and the damage lies in later pages.
         io.seekp(4096 * 2);
         io << std::string(4096 * 2, '\x5a');
     }},
    {"foreign database",
     [](const std::filesystem::path& file) {
         // A healthy SQLite file whose prefs table has other columns, so it is the layout and not
         // the file format that makes it unusable.
         ExecRaw(file,
                 "CREATE TABLE prefs(name TEXT, score INTEGER); "
                 "INSERT INTO prefs VALUES('someone', 10);");
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; otherwise it would
// dump the bytes of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsStoreCorruptTest : public testing::TestWithParam<CorruptCase> {};

TEST_P(PrefsStoreCorruptTest, UnreadableFileIsMovedAsideAndAnEmptyStoreStarts) {
    ScopedTempDir dir;
    GetParam().make(DbPath(dir));
    const std::string original = ReadFile(DbPath(dir));
    // An ASSERT failing inside the fixture function does not stop this test, so an absent or empty
    // file is caught here.
    ASSERT_FALSE(original.empty());

    PrefsStore store;
    const PrefsStore::OpenResult result = store.Open(dir.path());
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(store.LastOpenResult().movedAside, result.movedAside);
    ASSERT_FALSE(result.movedAside.empty());
    EXPECT_EQ(result.movedAside.parent_path(), dir.path());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows the prefix is left open.
    EXPECT_EQ(result.movedAside.filename().string().rfind("prefs.db.corrupt-", 0), 0u);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole binary files.
    EXPECT_TRUE(ReadFile(result.movedAside) == original);  // kept byte for byte

    store.SetInt("fresh", 1);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(dir.path()).ok);
    // The result describes the latest Open only: the replacement file is healthy, so nothing is
    // moved this time.
    EXPECT_TRUE(store.LastOpenResult().movedAside.empty());
    EXPECT_EQ(store.GetInt("fresh"), 1);
}

// Test names may not contain spaces, so "text file" becomes "text_file".
std::string CaseName(const testing::TestParamInfo<CorruptCase>& param) {
    std::string name = param.param.name;
    for (char& c : name) c = c == ' ' ? '_' : c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PrefsStoreCorruptTest, testing::ValuesIn(kCorruptCases),
                         CaseName);

TEST(PrefsStoreTest, SecondCorruptFileGetsItsOwnName) {
    ScopedTempDir dir;
    std::filesystem::path first;
    for (int i = 0; i < 2; ++i) {
        // Opening for output truncates, so the second pass replaces the fresh database left by the
        // first with new garbage.
        std::ofstream(DbPath(dir), std::ios::binary) << "garbage " << i;
        PrefsStore store;
        const auto result = store.Open(dir.path());
        ASSERT_TRUE(result.ok);
        // In the first pass this compares with an empty path and so proves that something was
        // moved. In the second it proves that the earlier copy's name was not reused.
        EXPECT_NE(result.movedAside, first);
        EXPECT_EQ(ReadFile(result.movedAside), "garbage " + std::to_string(i));
        first = result.movedAside;
    }
}

TEST(PrefsStoreTest, UnusableDataDirectoryIsReportedAndTheStoreStaysInMemory) {
    ScopedTempDir dir;
    // A regular file in the middle of the path makes creating the directory fail for every user,
    // which permission bits would not do for root.
    const std::filesystem::path notADir = dir.path() / "file";
    std::ofstream(notADir) << "x";

    PrefsStore store;
    const auto result = store.Open(notADir / "data");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find((notADir / "data").string()), std::string::npos) << result.error;
    EXPECT_FALSE(store.IsOpen());
    // A store that failed to open still takes and returns values, but Save fails and the change
    // stays pending.
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.LastError().empty());
    EXPECT_TRUE(store.HasUnsavedChanges());

    // A prefs.db that is a directory cannot be opened either, and is left alone.
    std::filesystem::create_directories(dir.path() / "d" / "prefs.db");
    const auto second = store.Open(dir.path() / "d");
    EXPECT_FALSE(second.ok);
    EXPECT_TRUE(second.movedAside.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "d" / "prefs.db"));
}

TEST(PrefsStoreTest, OpenCreatesMissingDirectoriesAndUsesWriteAheadLogging) {
    ScopedTempDir dir;
    const auto nested = dir.path() / "a" / "b";
    PrefsStore store;
    ASSERT_TRUE(store.Open(nested).ok);
    EXPECT_EQ(store.FilePath(), nested / "prefs.db");
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // Checked while the store is still open, because SQLite normally removes the log when the last
    // connection closes.
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.db-wal"));
}

}  // namespace
