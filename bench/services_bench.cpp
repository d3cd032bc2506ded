// The services' costs on this machine: /v1/time answered by a server with one worker thread,
// a weekly board of 100,000 players in the SQLite store, and the production password hash.
//   build/<preset>/bench/services_bench            (taskset -c 2 ... to hold it to one core)
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/password_hasher.h"
#include "core/service_app.h"
#include "core/service_tables.h"
#include "core/sqlite_store.h"
#include "online_common/week.h"

namespace {

// An access line per request would measure the terminal.
void QuietAccessLog() {
    spdlog::set_level(spdlog::level::warn);
}

// Makes a new, uniquely named directory; whoever calls this has to delete it.
std::filesystem::path FreshDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brindle-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// A server with one HTTP worker thread and a keep-alive client, as the game keeps its connection.
void BM_TimeRequest(benchmark::State& state) {
    QuietAccessLog();
    const auto dir = FreshDir();
    services::ServiceOptions options;
    // Port 0 lets the system pick a free port, so the client asks for the number after Start.
    options.httpPort = 0;
    options.dataDir = dir;
    options.contentDir = services::ServiceTables::DefaultContentDir();
    options.limits.threads = 1;
    options.runWorker = false;
    services::ServiceApp app(options);
    std::string error;
    if (!app.Start(error)) state.SkipWithError(error.c_str());
    httplib::Client client("127.0.0.1", app.HttpPort());
    client.set_keep_alive(true);
    for (auto _ : state) {
        const auto result = client.Get("/v1/time?platform=0&version=1");
        // A failed request marks the run as an error, so the time of error replies is not reported
        // as a result.
        if (!result || result->status != 200) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(result->body.data());
    }
    state.counters["requests/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    app.Stop();
    std::filesystem::remove_all(dir);
}
// The answer is produced on the server's thread, so wall time is measured. The run lasts at least
// two seconds to steady the figure.
BENCHMARK(BM_TimeRequest)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// 100,000 players on one week's board, written in one transaction beside the store.
class Board {
  public:
    static constexpr int kPlayers = 100000;
    // The week of the clock's epoch rather than the current one, so the id is the same in every
    // run.
    const std::string week = online_common::WeekOf(std::chrono::sys_seconds{}).id;

    // Migrate creates the tables through a temporary store, then a plain SQLite connection fills
    // them, and only then is the store that the benchmarks query opened.
    Board() : dir_(FreshDir()) {
        const auto file = dir_ / "services.db";
        services::SqliteStore(file).Migrate();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // One transaction for 200,000 inserts; without it SQLite would commit each one separately.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* user = nullptr;
        sqlite3_stmt* score = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO users(id, name, created_at) VALUES(?1, ?2, 0)", -1,
                           &user, nullptr);
        sqlite3_prepare_v2(
            db,
            "INSERT INTO weekly_scores(week, user_id, score, primary_gun, updated_at) "
            "VALUES(?1, ?2, ?3, 0, ?4)",
            -1, &score, nullptr);
        for (int id = 1; id <= kPlayers; ++id) {
            const std::string name = "Player " + std::to_string(id);
            sqlite3_bind_int(user, 1, id);
            sqlite3_bind_text(user, 2, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(user);
            // A statement that has been stepped must be reset before new values can be bound to it
            // in the next round.
            sqlite3_reset(user);
            sqlite3_bind_text(score, 1, week.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(score, 2, id);
            // 7919 shares no factor with 500,000, so no two players tie, and the scores do not
            // follow the ids: id 63 gets 498,897 and id 64 wraps round to 6,816.
            sqlite3_bind_int(score, 3, (id * 7919) % 500000);
            sqlite3_bind_int(score, 4, id);
            sqlite3_step(score);
            sqlite3_reset(score);
        }
        // Both statements must be finalized before the close, since sqlite3_close refuses a
        // connection that still has open ones.
        sqlite3_finalize(user);
        sqlite3_finalize(score);
        // ANALYZE gathers statistics on the filled tables for SQLite's query planner.
        sqlite3_exec(db, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        store = std::make_unique<services::SqliteStore>(file);
    }
    ~Board() {
        // Closes the database before its files are removed; left to the member's own destruction,
        // it would close after the removal.
        store.reset();
        std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<services::SqliteStore> store;
    const std::filesystem::path& Dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

Board& SharedBoard() {
    // Built on first use and kept until the program ends. The library may call a benchmark
    // function several times to settle the iteration count, and this way the board is filled once.
    // Callers fetch it before their loop, which keeps the fill out of the timing.
    static Board board;
    return board;
}

void BM_BoardTop100(benchmark::State& state) {
    Board& board = SharedBoard();
    for (auto _ : state) benchmark::DoNotOptimize(board.store->Board(board.week, 0, 100));
}
BENCHMARK(BM_BoardTop100)->Unit(benchmark::kMicrosecond);

// A player's own position, counted from the board: grows with the rank.
void BM_BoardPositionOfMiddlePlayer(benchmark::State& state) {
    // The player is chosen by id, not by rank: id 50,000 holds 450,000 points (50,000 * 7919 mod
    // 500,000), while scores can reach 499,999.
    Board& board = SharedBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(board.store->StandingOf(Board::kPlayers / 2, board.week));
}
BENCHMARK(BM_BoardPositionOfMiddlePlayer)->Unit(benchmark::kMicrosecond);

// The public weekly board over HTTP, top 100 of 100,000, on one HTTP thread.
void BM_WeeklyBoardRequest(benchmark::State& state) {
    QuietAccessLog();
    Board& board = SharedBoard();
    services::ServiceOptions options;
    options.httpPort = 0;
    // The server works on the shared board's own directory, so this benchmark must not delete it;
    // Board does that at exit.
    options.dataDir = board.Dir();
    options.contentDir = services::ServiceTables::DefaultContentDir();
    options.limits.threads = 1;
    options.runWorker = false;
    services::ServiceApp app(options);
    std::string error;
    if (!app.Start(error)) state.SkipWithError(error.c_str());
    httplib::Client client("127.0.0.1", app.HttpPort());
    client.set_keep_alive(true);
    const std::string path = "/v1/leaderboards/weekly/" + board.week + "?limit=100";
    for (auto _ : state) {
        const auto result = client.Get(path.c_str());
        if (!result || result->status != 200) state.SkipWithError("request failed");
        benchmark::DoNotOptimize(result->body.data());
    }
    state.counters["requests/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WeeklyBoardRequest)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_LoginHash(benchmark::State& state) {
    services::PasswordHasher hasher(services::PasswordCost::Production());
    // Hashed once outside the loop, so the timing covers only Verify, here with the matching
    // password.
    const std::string hash = hasher.Hash("correct horse battery").value();
    for (auto _ : state) benchmark::DoNotOptimize(hasher.Verify(hash, "correct horse battery"));
}
BENCHMARK(BM_LoginHash)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
