// A database made by the first schema moves on to the newest one when the server opens it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/sqlite_store.h"
#include "support/scoped_temp_dir.h"

namespace {

TEST(StoreMigration, AFirstVersionDatabaseHidesItsBannedPlayersBoardRows) {
    test_support::ScopedTempDir dir;
    const auto file = dir.path() / "services.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The tables of version 1 that the next step changes, with a banned and a fair player.
    const char* versionOne = R"sql(
CREATE TABLE schema_version(version INTEGER NOT NULL);
INSERT INTO schema_version VALUES(1);
CREATE TABLE users(id INTEGER PRIMARY KEY, account_name TEXT UNIQUE COLLATE NOCASE,
  password_hash TEXT, device_hash TEXT UNIQUE, name TEXT NOT NULL,
  avatar INTEGER NOT NULL DEFAULT 0, banned INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE TABLE weekly_scores(week TEXT NOT NULL, user_id INTEGER NOT NULL, score INTEGER NOT NULL,
  primary_gun INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL,
  PRIMARY KEY(week, user_id));
CREATE INDEX weekly_scores_rank ON weekly_scores(week, score DESC, updated_at, user_id);
INSERT INTO users(id, name, banned, created_at) VALUES(1, 'Cheat', 1, 0), (2, 'Fair', 0, 0);
INSERT INTO weekly_scores VALUES('040110012021', 1, 900, 0, 10), ('040110012021', 2, 100, 0, 20);
)sql";
    ASSERT_EQ(sqlite3_exec(db, versionOne, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    services::SqliteStore store(file);
    EXPECT_EQ(store.SchemaVersion(), 1);
    EXPECT_EQ(store.Migrate(), 3);
    EXPECT_EQ(store.Migrate(), 3);
    const auto rows = store.Board("040110012021", 0, 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Fair");
    EXPECT_EQ(store.StandingOf(2, "040110012021")->position, 0);
    EXPECT_FALSE(store.StandingOf(1, "040110012021"));
}

}  // namespace
