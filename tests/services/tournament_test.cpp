// The weekly tournament on the server: time and week, entries, results, standing, board, claims.
#include "core/service_tables.h"
#include "core/store.h"
#include "core/week_settlement.h"
#include "online_common/time_answer.h"
#include "online_common/week.h"
#include "services/test_server.h"

namespace {

using TournamentTest = TestServer;

// The id is start day and month, end day and month, then the year of the end: 04 01, 10 01, 2021.
// The week of 28 December 2020 to 3 January 2021 is therefore 281203012021.
constexpr const char* kWeek = "040110012021";  // Monday 4 to Sunday 10 January 2021

TEST_F(TournamentTest, TimeAnswersTheServiceWeekAndAVersionCode) {
    SetNow("2021-01-10T23:59:59Z");
    const Answer answer = Get("/v1/time?platform=0&version=3");
    ASSERT_EQ(answer.status, 200);
    const auto parsed = online_common::ParseTimeAnswer(answer.body);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(online_common::FormatUtc(parsed->dateTime), "2021-01-10T23:59:59Z");
    // The end is the last second that still belongs to the week, so at 23:59:59 secondsLeft is
    // already 0 while the id is unchanged.
    EXPECT_EQ(answer.Json()["week"], nlohmann::json({{"id", kWeek},
                                                     {"start", "2021-01-04T00:00:00Z"},
                                                     {"end", "2021-01-10T23:59:59Z"},
                                                     {"secondsLeft", 0}}));
    // The server here knows versions 2 (oldest allowed in the tournament) to 3 (newest).
    for (const auto& [version, code] : std::vector<std::pair<std::string, int>>{
             {"3", 0}, {"4", 0}, {"2", 1}, {"1", 2}, {"", 2}, {"x", 2}, {"3x", 2}})
        EXPECT_EQ(Get("/v1/time?platform=0&version=" + version).Json()["code"], code) << version;
    // A missing version gets code 2, the same as an empty, malformed or too old one.
    EXPECT_EQ(Get("/v1/time").Json()["code"], 2);
    // One more second makes it Monday 00:00:00 UTC, and the id turns to 11 to 17 January.
    Advance(std::chrono::seconds(1));
    EXPECT_EQ(Get("/v1/time").Json()["week"]["id"], "110117012021");
}

TEST_F(TournamentTest, FiveEntriesADayCountedOnTheServerInUtcDays) {
    // One minute before midnight UTC, so the entries in the loop and the refused sixth fall on 6
    // January and a single minute is enough to reach the next day.
    SetNow("2021-01-06T23:59:00Z");
    const Session session = Register("Daily");
    for (int i = 1; i <= 5; ++i) {
        // The first two entries cost 0 and the other three 75; the count rises by one for both
        // prices.
        const Answer entry =
            Post("/v1/tournament/entries", {{"price", i > 2 ? 75 : 0}}, session.access);
        ASSERT_EQ(entry.status, 200) << entry.body;
        EXPECT_EQ(entry.Json()["entriesToday"], i);
        EXPECT_EQ(entry.Json()["dailyLimit"], 5);
        EXPECT_EQ(entry.Json()["week"], kWeek);
    }
    // A refused entry is not counted: the player's own standing still says 5 afterwards.
    const Answer sixth = Post("/v1/tournament/entries", {{"price", 300}}, session.access);
    EXPECT_EQ(sixth.status, 409);
    EXPECT_EQ(sixth.Json()["error"], "daily_limit");
    EXPECT_EQ(Get("/v1/tournament/me", session.access).Json()["entriesToday"], 5);
    Advance(std::chrono::minutes(1));  // the next UTC day
    EXPECT_EQ(Post("/v1/tournament/entries", {{"price", 0}}, session.access).Json()["entriesToday"],
              1);
    // The price has to be present, whole, a number and not negative. One entry has been made on
    // the new day, so the daily limit cannot be what refuses these.
    for (const nlohmann::json& bad :
         {nlohmann::json::object(), nlohmann::json{{"price", -1}}, nlohmann::json{{"price", "0"}},
          nlohmann::json{{"price", 1.5}}})
        EXPECT_EQ(Post("/v1/tournament/entries", bad, session.access).status, 400) << bad;
    EXPECT_EQ(Post("/v1/tournament/entries", {{"price", 0}}).status, 401);
}

TEST_F(TournamentTest, AResultIsAcceptedOnceAndAddsToTheWeeklyScore) {
    const Session session = Register("Scorer");
    const Session other = Register("Other");
    // Opens an entry for the scorer and returns its id. A result closes its entry, so a second run
    // needs a second call.
    auto enter = [&] {
        return Post("/v1/tournament/entries", {{"price", 0}}, session.access)
            .Json()["entryId"]
            .get<int>();
    };
    const int first = enter();
    // The clock has to move before the result is posted: the 290 s claimed below must fit into the
    // time since the entry, here 300 s.
    Advance(std::chrono::seconds(300));
    const std::string path = "/v1/tournament/entries/" + std::to_string(first) + "/result";
    const nlohmann::json result = {{"score", 1200}, {"durationSeconds", 290}, {"primaryGunId", 4}};
    // The answer is 404, as for an id that does not exist, and the attempt does not use the entry
    // up: its owner's result is accepted right after.
    EXPECT_EQ(Post(path, result, other.access).status, 404);  // not the caller's entry
    const Answer accepted = Post(path, result, session.access);
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    EXPECT_EQ(accepted.Json()["weeklyScore"], 1200);
    // Positions count from 0, so the single scorer of the week is at 0.
    EXPECT_EQ(accepted.Json()["position"], 0);
    // The same body sent again is an error, not a repeat of the first answer, and it adds nothing:
    // the sum at the end still holds 1200 once.
    EXPECT_EQ(Post(path, result, session.access).Json()["error"], "already_recorded");

    const int second = enter();
    // With 100 s gone, a claimed 200 s is too long while 90 s fits, so the 90 s posts below test
    // the score limit alone.
    Advance(std::chrono::seconds(100));
    const std::string next = "/v1/tournament/entries/" + std::to_string(second) + "/result";
    // A run cannot last longer than the time since its entry, nor score past what that time allows.
    EXPECT_EQ(Post(next, {{"score", 10}, {"durationSeconds", 200}}, session.access).status, 422);
    // The cap is computed from the resource tables, so the limits checked here follow the data
    // when it is tuned.
    const services::ServiceTables tables =
        services::ServiceTables::Load(std::string(BRINDLE_SOURCE_DIR) + "/resources");
    EXPECT_EQ(
        Post(next, {{"score", tables.ScoreCap(90) + 1}, {"durationSeconds", 90}}, session.access)
            .status,
        422);
    // A negative score or a missing duration is a malformed request and gives 400; a well-formed
    // result that could not have happened gives 422.
    EXPECT_EQ(Post(next, {{"score", -1}, {"durationSeconds", 90}}, session.access).status, 400);
    EXPECT_EQ(Post(next, {{"score", 1}}, session.access).status, 400);
    // The refusals above left the entry open. A score exactly at the cap is accepted, one point
    // more was not, and the weekly score is the sum of both runs.
    EXPECT_EQ(Post(next, {{"score", tables.ScoreCap(90)}, {"durationSeconds", 90}}, session.access)
                  .Json()["weeklyScore"],
              1200 + tables.ScoreCap(90));
    EXPECT_EQ(Post("/v1/tournament/entries/99999/result", result, session.access).status, 404);
    EXPECT_EQ(Post("/v1/tournament/entries/x/result", result, session.access).status, 404);
}

// Adds a way to play whole runs. Each run moves the server's clock on by ten minutes, so the order
// of the Play calls is also the order in which scores are reached.
class BoardTest : public TestServer {
  protected:
    // Enters and finishes one run of `score` for the player.
    void Play(const Session& player, int score) {
        // A failed assertion here returns from Play but not from the test that called it, so the
        // test goes on with the run missing.
        const Answer entry = Post("/v1/tournament/entries", {{"price", 0}}, player.access);
        ASSERT_EQ(entry.status, 200) << entry.body;
        // The 600 s make room for the 590 s sent below. The score must also stay within the cap
        // for 590 s, or the result is refused.
        Advance(std::chrono::seconds(600));
        const std::string path = "/v1/tournament/entries/" +
                                 std::to_string(entry.Json()["entryId"].get<int>()) + "/result";
        ASSERT_EQ(Post(path, {{"score", score}, {"durationSeconds", 590}}, player.access).status,
                  200);
    }
};

TEST_F(BoardTest, PositionsByScoreThenByWhoReachedItFirst) {
    const Session a = Register("Alpha"), b = Register("Bravo"), c = Register("Charlie");
    Play(a, 500);
    Play(b, 900);
    Play(c, 300);
    Play(c, 200);  // 500, reached after Alpha
    const Answer board = Get("/v1/tournament/board", a.access);
    ASSERT_EQ(board.status, 200) << board.body;
    const auto rows = board.Json()["rows"];
    ASSERT_EQ(rows.size(), 3u);
    // Play sends no primaryGunId, which shows up as gun 0 on the board.
    EXPECT_EQ(rows[0], nlohmann::json({{"id", b.id},
                                       {"name", "Bravo"},
                                       {"avatar", 0},
                                       {"score", 900},
                                       {"primaryGun", 0},
                                       {"position", 0}}));
    // Alpha and Charlie both have 500. Alpha got there with the first run and Charlie with the
    // fourth, so Alpha stands higher.
    EXPECT_EQ(rows[1]["id"], a.id);
    EXPECT_EQ(rows[2]["id"], c.id);
    EXPECT_EQ(rows[2]["position"], 2);
    EXPECT_EQ(board.Json()["me"], nlohmann::json({{"score", 500}, {"position", 1}}));
    EXPECT_EQ(Get("/v1/tournament/me", c.access).Json()["position"], 2);

    // Charlie is last, at position 2, so a window of two rows around that place holds positions 1
    // and 2 instead of running past the end.
    const auto around = Get("/v1/tournament/board?around=me&limit=2", c.access).Json()["rows"];
    ASSERT_EQ(around.size(), 2u);
    EXPECT_EQ(around[0]["position"], 1);
    EXPECT_EQ(around[1]["id"], c.id);
    EXPECT_EQ(Get("/v1/tournament/board?limit=0", a.access).status, 400);
    EXPECT_EQ(Get("/v1/tournament/board?limit=101", a.access).status, 400);
    EXPECT_EQ(Get("/v1/tournament/board?week=123", a.access).status, 400);
    EXPECT_EQ(Get("/v1/tournament/board?around=you", a.access).status, 400);
    // A valid week in which nobody played is an empty board, not an error.
    EXPECT_EQ(Get("/v1/tournament/board?week=281203012021", a.access).Json()["rows"].size(), 0u);

    // The public weekly board shows the same rows.
    const Answer weekly =
        Get(std::string("/v1/leaderboards/weekly/") + kWeek + "?limit=2&offset=1");
    // The offset of 1 skips Bravo, so the page starts with Alpha and its two rows are Alpha and
    // Charlie. No access token is sent.
    EXPECT_EQ(weekly.Json()["rows"][0]["id"], a.id);
    EXPECT_EQ(weekly.Json()["rows"].size(), 2u);
    // Twelve digits are not enough for a week id; they must also form dates.
    EXPECT_EQ(Get("/v1/leaderboards/weekly/999999999999").status, 400);
}

TEST_F(BoardTest, AFinishedWeekIsClaimedOnceAtItsFinalPosition) {
    Session players[] = {Register("First"), Register("Second"), Register("Third"),
                         Register("Fourth")};
    Session idle = Register("Idle");
    // The scores are 1000, 900, 800 and 700, so the players finish at positions 0 to 3 in the
    // order they registered.
    for (int i = 0; i < 4; ++i) Play(players[i], 1000 - 100 * i);
    const std::string claim = std::string("/v1/weeks/") + kWeek + "/claim";
    // A claim made too early is refused without being used up: the same player claims successfully
    // once the week has ended.
    EXPECT_EQ(Post(claim, nlohmann::json::object(), players[0].access).Json()["error"],
              "week_not_over");

    // Opened while the week still runs and left without a result, so that one can be sent after
    // the week is settled.
    const Answer lateEntry = Post("/v1/tournament/entries", {{"price", 0}}, players[3].access);
    SetNow("2021-01-11T00:00:05Z");
    // The clock has jumped to the next week, so the sessions are renewed and the claims below
    // carry the new access tokens.
    for (Session& player : players) player = Refreshed(player);
    idle = Refreshed(idle);
    const Answer first = Post(claim, nlohmann::json::object(), players[0].access);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.Json()["position"], 0);
    EXPECT_EQ(first.Json()["score"], 1000);
    EXPECT_EQ(first.Json()["rewards"][0], nlohmann::json({{"type", 1}, {"value", 500}}));
    EXPECT_EQ(Post(claim, nlohmann::json::object(), players[0].access).Json()["error"],
              "already_claimed");

    // A position past the reward table gets nothing; a player without an entry gets no claim.
    const Answer fourth = Post(claim, nlohmann::json::object(), players[3].access);
    EXPECT_EQ(fourth.Json()["position"], 3);
    EXPECT_EQ(fourth.Json()["rewards"], nlohmann::json::array());
    EXPECT_EQ(Post(claim, nlohmann::json::object(), idle.access).Json()["error"], "no_entry");
    EXPECT_EQ(Post("/v1/weeks/notaweek/claim", nlohmann::json::object(), idle.access).status, 400);

    // The week is settled: a result for one of its entries can no longer move the board.
    const std::string late = "/v1/tournament/entries/" +
                             std::to_string(lateEntry.Json()["entryId"].get<int>()) + "/result";
    EXPECT_EQ(
        Post(late, {{"score", 5000}, {"durationSeconds", 500}}, players[3].access).Json()["error"],
        "week_over");
    // Second claims after the late 5000 points were refused and still gets the reward of position
    // 1, which is 300 where position 0 got 500.
    EXPECT_EQ(
        Post(claim, nlohmann::json::object(), players[1].access).Json()["rewards"][0]["value"],
        300);
}

TEST_F(BoardTest, ARankRewardIsPaidOnceAWeekOnceTheScoreReachedIt) {
    const Session player = Register("Climber");
    auto claim = [&](const std::string& rank) {
        return Post("/v1/tournament/ranks/" + rank + "/claim", nlohmann::json::object(),
                    player.access);
    };
    EXPECT_EQ(claim("1").Json()["error"], "rank_not_reached") << "no score this week";
    Play(player, 6000);  // past Silver (5000), short of Gold (15000)
    // The rows run in order against one player, so the second claim of rank 1 meets the first. A
    // score of 6000 reaches ranks 1 and 2 but not 3, while 0, 7 and x name no rank at all.
    const struct {
        const char* rank;
        int status;
        const char* error;
    } kCases[] = {
        {"1", 200, nullptr},        {"1", 409, "already_claimed"},
        {"2", 200, nullptr},        {"3", 409, "rank_not_reached"},
        {"0", 400, "invalid_rank"}, {"7", 400, "invalid_rank"},
        {"x", 400, "invalid_rank"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rank);
        const Answer answer = claim(c.rank);
        EXPECT_EQ(answer.status, c.status) << answer.body;
        // A null error marks a claim that should succeed and has no error to compare.
        if (c.error) EXPECT_EQ(answer.Json()["error"], c.error);
    }
    const Answer silver =
        Post("/v1/tournament/ranks/2/claim", nlohmann::json::object(), Register("Other").access);
    EXPECT_EQ(silver.Json()["error"], "rank_not_reached") << "claims are each player's own";

    // A new week starts the ladder again.
    SetNow("2021-01-11T00:00:05Z");
    // The 6000 points belong to last week, so rank 1 is out of reach again until the player scores
    // in this one.
    const Session later = Refreshed(player);
    EXPECT_EQ(Post("/v1/tournament/ranks/1/claim", nlohmann::json::object(), later.access)
                  .Json()["error"],
              "rank_not_reached");
    // The player claimed rank 1 last week as well. That this claim succeeds shows that claims are
    // kept for each week separately.
    Play(later, 1200);
    const Answer bronze =
        Post("/v1/tournament/ranks/1/claim", nlohmann::json::object(), later.access);
    ASSERT_EQ(bronze.status, 200) << bronze.body;
    EXPECT_EQ(bronze.Json()["week"], "110117012021");
    EXPECT_EQ(bronze.Json()["rank"], 1);
    EXPECT_EQ(bronze.Json()["rewards"][1], nlohmann::json({{"type", 1}, {"value", 10}}));
}

TEST_F(BoardTest, ABannedPlayerLeavesTheBoardsUntilTheBanIsLifted) {
    const Session cheat = Register("Cheat"), fair = Register("Fair");
    Play(cheat, 900);
    Play(fair, 100);
    services::Store& store = server->GetStore();
    // The ban is set straight in the store, which takes numeric ids, while the sessions hold them
    // as text.
    ASSERT_TRUE(store.SetBanned(std::stoll(cheat.id), true));
    // Fetches the board anew at each call, so the checks see the effect of the latest ban change.
    const auto weekly = [&] { return Get(std::string("/v1/leaderboards/weekly/") + kWeek).Json(); };
    EXPECT_EQ(weekly()["rows"].size(), 1u);
    EXPECT_EQ(weekly()["rows"][0]["id"], fair.id);
    // The rows below a banned player move up, leaving no gap: Fair goes from position 1 to 0.
    EXPECT_EQ(weekly()["rows"][0]["position"], 0);
    ASSERT_TRUE(store.SetBanned(std::stoll(cheat.id), false));
    // The ban hides the score without deleting it: Cheat's 900 is back on top and Fair is at 1
    // again.
    EXPECT_EQ(weekly()["rows"][0]["id"], cheat.id);
    EXPECT_EQ(store.StandingOf(std::stoll(fair.id), kWeek)->position, 1);
}

TEST_F(BoardTest, TheWorkerSettlesEachFinishedWeekOnce) {
    const Session player = Register("Settled");
    Play(player, 250);
    services::Store& store = server->GetStore();
    const auto at = [](const char* utc) { return online_common::ParseUtc(utc).value(); };
    // The time is passed in, so the server's clock stays where it is. The return value counts the
    // weeks settled by this call: none in the last second of the week, one at midnight, none a day
    // later.
    EXPECT_EQ(services::SettleFinishedWeeks(store, at("2021-01-10T23:59:59Z")), 0);
    EXPECT_FALSE(store.IsWeekSettled(kWeek));
    EXPECT_EQ(services::SettleFinishedWeeks(store, at("2021-01-11T00:00:00Z")), 1);
    EXPECT_TRUE(store.IsWeekSettled(kWeek));
    EXPECT_EQ(services::SettleFinishedWeeks(store, at("2021-01-12T00:00:00Z")), 0);
    EXPECT_EQ(store.SettleWeek(kWeek, 0), 1);  // settling again keeps the frozen rows
}

TEST_F(BoardTest, ConcurrentClaimsOfOneWeekGrantOnce) {
    const Session racer = Register("Racer");
    Play(racer, 100);
    SetNow("2021-01-12T00:00:00Z");
    const Session player = Refreshed(racer);
    const std::string claim = std::string("/v1/weeks/") + kWeek + "/claim";
    // Several threads add to this count, so it has to be atomic.
    std::atomic<int> granted{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 6; ++i)
        threads.emplace_back([&] {
            // Each thread has its own client, so the claims can overlap on the server instead of
            // queuing on one connection.
            httplib::Client own("127.0.0.1", server->HttpPort());
            const auto result =
                own.Post(claim.c_str(), Auth(player.access), "{}", "application/json");
            if (result && result->status == 200) ++granted;
        });
    // The threads hold the claim path, the player and the count by reference, so they must end
    // before the count is read and those locals go away.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(granted, 1);
}

}  // namespace
