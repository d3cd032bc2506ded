/*
 * Registers the HTTP routes of the weekly tournament: starting an entry, recording its result,
 * reading the player's standing and the board, and claiming rank and week rewards. Starting an
 * entry yields an id and a seed; the result route takes that id back, and the recorded score feeds
 * the standing that the board and the rank claim rely on. Handlers check their input first and
 * leave the final decision on limits and repeats to the store. They capture the ApiContext by
 * reference, so it must outlive the HttpService.
 */
#include <sodium.h>

#include "core/api_context.h"
#include "core/json_replies.h"
#include "core/rate_limiter.h"
#include "core/service_tables.h"
#include "online_common/utc_time.h"
#include "online_common/week.h"

namespace services {

namespace {

// One allowance shared by the POST routes here, since they all count under the same key for a
// user; the GET routes do not use it.
constexpr RateLimiter::Rule kWritesPerUser{60, std::chrono::minutes(1)};
// The bound also lets the 64-bit JSON value fit the int field of NewEntry.
constexpr int kMaxPrice = 100000;
// Serves as the default and as the upper bound; the invalid_limit message spells out the same
// number and has to change with it.
constexpr int kMaxBoardRows = 100;
// Network time between the end of a run and its result reaching us.
constexpr std::int64_t kResultSlackSeconds = 10;

// Keeps the first ten characters, "YYYY-MM-DD". CreateEntry and EntriesOn must both get their day
// from here, or the daily count would look under a different key.
std::string DayOf(std::chrono::sys_seconds time) {
    return online_common::FormatUtc(time).substr(0, 10);
}

std::int64_t Seconds(std::chrono::sys_seconds time) {
    return time.time_since_epoch().count();
}

}  // namespace

void AddTournamentRoutes(HttpService& http, const ApiContext& api) {
    // True means the request is to be refused. It dereferences userId, so it belongs only in
    // routes with Access::User. Handlers copy this lambda, because they run after this function
    // has returned.
    auto limited = [&api](const RequestContext& request) {
        return !api.limiter.Allow("user:" + std::to_string(*request.userId), kWritesPerUser,
                                  Seconds(api.Now()));
    };

    http.Route(
        "POST", "/v1/tournament/entries", Access::User, [&api, limited](RequestContext& request) {
            if (limited(request)) return TooMany();
            const auto body = online_common::StrictJson::ParseObject(request.Body());
            const auto price = body ? body->Integer("price") : std::nullopt;
            if (!price || *price < 0 || *price > kMaxPrice) return BadBody();
            // The clock is read once so that week, day and creation time agree even when a request
            // arrives right at a boundary.
            const auto now = api.Now();
            const auto week = online_common::WeekOf(now);
            // Filled by position, so the order must follow the fields of NewEntry. The seed lies
            // between 0 and 0x7ffffffe, as the bound itself is excluded, and therefore fits a
            // signed 32-bit integer.
            NewEntry entry{*request.userId, week.id,     Seconds(week.end),
                           DayOf(now),      int(*price), randombytes_uniform(0x7fffffff),
                           Seconds(now)};
            const int limit = api.options.dailyEntryLimit;
            // The limit is passed into the store call because counting first and inserting later
            // would let two simultaneous requests both take the last entry of the day.
            const EntryCreated created = api.store.CreateEntry(entry, limit);
            if (created.limitReached)
                return Reply::Error(409, "daily_limit",
                                    "you have exceeded the number of times you can play tournament "
                                    "today.");
            return JsonReply(200, {{"entryId", created.entryId},
                                   {"seed", entry.seed},
                                   {"week", week.id},
                                   {"entriesToday", created.entriesToday},
                                   {"dailyLimit", limit}});
        });

    http.Route(
        "POST", "/v1/tournament/entries/{id}/result", Access::User,
        [&api, limited](RequestContext& request) {
            if (limited(request)) return TooMany();
            const auto id = ParseId(request.params[0]);
            const auto entry = id ? api.store.FindEntry(*id) : std::nullopt;
            // An unreadable id, an unknown entry and another user's entry get the same answer, so
            // the reply does not reveal which ids exist.
            if (!entry || entry->userId != *request.userId)
                return Reply::Error(404, "not_found", "No such entry.");
            const auto body = online_common::StrictJson::ParseObject(request.Body());
            const auto score = body ? body->Integer("score") : std::nullopt;
            const auto duration = body ? body->Integer("durationSeconds") : std::nullopt;
            // The gun is optional: when absent it counts as 0, but a key that is present without a
            // readable integer leaves gun empty and the body is refused. A body that fails to
            // parse also gives 0 here and is refused for its missing score.
            const auto gun = body && body->Has("primaryGunId") ? body->Integer("primaryGunId")
                                                               : std::optional<std::int64_t>(0);
            if (!score || !duration || !gun || *score < 0 || *duration < 0 || *gun < 0 ||
                *gun > 100000)
                return BadBody();
            if (entry->finished)
                return Reply::Error(409, "already_recorded", "This entry already has its result.");
            const std::int64_t now = Seconds(api.Now());
            // The score cap depends on the claimed duration, so that duration is first held
            // against the clock. For an entry created at 1000 with a result arriving at 1300, 310
            // seconds pass and 311 are refused.
            if (*duration > now - entry->createdAt + kResultSlackSeconds ||
                *score > api.tables.ScoreCap(*duration))
                return Reply::Error(422, "implausible", "This result cannot be accepted.");
            // The finished check above used an earlier read; another request may have recorded a
            // result or the week may have been settled since, so the store's outcome decides.
            switch (api.store.FinishEntry(*entry, *score, *duration, int(*gun), now)) {
                case FinishOutcome::AlreadyFinished:
                    return Reply::Error(409, "already_recorded",
                                        "This entry already has its result.");
                case FinishOutcome::WeekSettled:
                    return Reply::Error(409, "week_over", "That tournament week is over.");
                case FinishOutcome::Finished:
                    break;
            }
            // Uses the entry's own week, which may no longer be the current one when a run crosses
            // the week's end.
            const auto standing = api.store.StandingOf(*request.userId, entry->week);
            return JsonReply(200, {{"week", entry->week},
                                   {"weeklyScore", standing ? standing->score : 0},
                                   {"position", standing ? Json(standing->position) : Json()}});
        });

    http.Route("GET", "/v1/tournament/me", Access::User, [&api](RequestContext& request) {
        const auto now = api.Now();
        const auto week = online_common::WeekOf(now);
        // Without a standing the score is 0 but the position is an empty Json, because positions
        // are 0-based and 0 would mean first place.
        const auto standing = api.store.StandingOf(*request.userId, week.id);
        return JsonReply(200, {{"week", week.id},
                               {"weeklyScore", standing ? standing->score : 0},
                               {"position", standing ? Json(standing->position) : Json()},
                               {"entriesToday", api.store.EntriesOn(*request.userId, DayOf(now))},
                               {"dailyLimit", api.options.dailyEntryLimit}});
    });

    http.Route("GET", "/v1/tournament/board", Access::User, [&api](RequestContext& request) {
        std::string week = online_common::WeekOf(api.Now()).id;
        // An empty week parameter counts as absent and keeps the current week.
        if (const auto asked = request.Query("week"); asked && !asked->empty()) {
            if (!online_common::ParseWeekId(*asked))
                return Reply::Error(400, "invalid_week", "No such week.");
            week = *asked;
        }
        int limit = kMaxBoardRows;
        if (const auto asked = request.Query("limit")) {
            const auto value = ParseId(*asked);
            if (!value || *value < 1 || *value > kMaxBoardRows)
                return Reply::Error(400, "invalid_limit", "The limit is 1 to 100.");
            limit = int(*value);
        }
        std::int64_t offset = 0;
        std::optional<Standing> mine = api.store.StandingOf(*request.userId, week);
        if (const auto around = request.Query("around")) {
            if (*around != "me") return Reply::Error(400, "invalid_around", "Only around=me.");
            // Places the player near the middle of the page: position 120 with limit 20 starts at
            // 110, while position 3 would give -7 and is raised to 0. A player without a standing
            // gets the top of the board.
            if (mine) offset = std::max<std::int64_t>(0, mine->position - limit / 2);
        }
        Json rows = Json::array();
        for (const BoardRow& row : api.store.Board(week, offset, limit))
            rows.push_back(BoardRowJson(row));
        return JsonReply(
            200,
            {{"week", week},
             {"me", mine ? Json{{"score", mine->score}, {"position", mine->position}} : Json()},
             {"rows", rows}});
    });

    // A rank's reward of the current week, once: the week's score must have reached the rank.
    http.Route(
        "POST", "/v1/tournament/ranks/{rank}/claim", Access::User,
        [&api, limited](RequestContext& request) {
            if (limited(request)) return TooMany();
            const auto rank = ParseId(request.params[0]);
            // An unreadable rank, one below 1 and one that is not in the table all end as a null
            // row, so a single check covers them.
            const ServiceTables::Rank* row =
                rank && *rank >= 1 ? api.tables.RankOf(*rank) : nullptr;
            if (!row) return Reply::Error(400, "invalid_rank", "No such rank.");
            const auto now = api.Now();
            const auto week = online_common::WeekOf(now);
            const auto standing = api.store.StandingOf(*request.userId, week.id);
            // Only the current week's score counts, so a rank reached but not claimed cannot be
            // claimed here once the next week begins.
            if (!standing || standing->score < row->score)
                return Reply::Error(409, "rank_not_reached", "That rank is not reached yet.");
            // The store records the claim and reports a repeat in the same call, so of two
            // simultaneous claims only one gets the rewards.
            if (!api.store.ClaimRank(*request.userId, week.id, int(*rank), Seconds(now)))
                return Reply::Error(409, "already_claimed", "That reward was already claimed.");
            return JsonReply(200, {{"week", week.id}, {"rank", *rank}, {"rewards", row->rewards}});
        });

    http.Route(
        "POST", "/v1/weeks/{week}/claim", Access::User, [&api, limited](RequestContext& request) {
            if (limited(request)) return TooMany();
            const auto week = online_common::ParseWeekId(request.params[0]);
            if (!week) return Reply::Error(400, "invalid_week", "No such week.");
            const auto now = api.Now();
            // The end is the week's last second and still belongs to it: with an end of 5000, a
            // claim at 5000 is refused and one at 5001 goes on.
            if (now <= week->end)
                return Reply::Error(409, "week_not_over", "That week is not over yet.");
            const ClaimResult claim = api.store.ClaimWeek(*request.userId, week->id, Seconds(now));
            switch (claim.outcome) {
                case ClaimOutcome::NoEntry:
                    return Reply::Error(404, "no_entry", "You did not play that week.");
                case ClaimOutcome::AlreadyClaimed:
                    return Reply::Error(409, "already_claimed", "That week was already claimed.");
                case ClaimOutcome::Claimed:
                    break;
            }
            // Rewards follow from the position that the claim returned, not from a fresh look at
            // the board.
            return JsonReply(200, {{"week", week->id},
                                   {"position", claim.position},
                                   {"score", claim.score},
                                   {"rewards", api.tables.RewardsFor(claim.position)}});
        });
}

}  // namespace services
