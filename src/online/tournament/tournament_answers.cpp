/*
 * Turns the JSON bodies of the tournament routes into typed structs, all or nothing. Each parser
 * opens the body as an object, reads its fields through the shared helpers and tests them before
 * it hands out a value, so one bad field yields nullopt instead of a half-filled struct. Nothing
 * is kept between calls, and the caller cannot tell from the result which field was at fault.
 */
#include "online/tournament/tournament_answers.h"

#include <limits>

#include "online_common/strict_json.h"
#include "online_common/week.h"

namespace online {

using online_common::StrictJson;

namespace {

// Held as 64 bits so that a value is compared before it is narrowed; every int32_t cast of a count
// below relies on this bound.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Zero is a valid count, and `max` is inclusive: with kInt32Max, 2147483647 is accepted and
// 2147483648 gives nullopt.
std::optional<int64_t> Count(const StrictJson& json, std::string_view key,
                             int64_t max = std::numeric_limits<int64_t>::max()) {
    const auto value = json.Integer(key);
    if (!value || *value < 0 || *value > max) return std::nullopt;
    return value;
}

bool IsDecimalId(const std::string& id) {
    // The largest int64_t, 9223372036854775807, has 19 digits. Only the length and the characters
    // are checked; the id stays text.
    if (id.empty() || id.size() > 19) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

// ParseWeekId serves only as a check here; the week is passed on as the text that was received.
std::optional<std::string> Week(const StrictJson& json) {
    auto week = json.String("week");
    if (!week || !online_common::ParseWeekId(*week)) return std::nullopt;
    return week;
}

// A position that is a count, or null (no score yet). A missing key is a broken answer.
bool ReadPosition(const StrictJson& json, std::optional<int64_t>& out) {
    // `out` is left as it was, which is empty for the fresh structs the callers pass in.
    if (json.IsNull("position")) return true;
    out = Count(json, "position");
    // A negative or unreadable position also leaves `out` empty, but unlike null it fails the
    // whole answer.
    return out.has_value();
}

// An empty array gives an empty list, which is a valid answer; nullopt means that the array or one
// of its rewards could not be read.
std::optional<std::vector<TournamentReward>> Rewards(const StrictJson& json) {
    const auto list = json.ObjectArray("rewards");
    if (!list) return std::nullopt;
    std::vector<TournamentReward> rewards;
    for (const StrictJson& reward : *list) {
        const auto type = Count(reward, "type", kInt32Max);
        const auto value = Count(reward, "value", kInt32Max);
        if (!type || !value) return std::nullopt;
        rewards.push_back({static_cast<int32_t>(*type), static_cast<int32_t>(*value)});
    }
    return rewards;
}

}  // namespace

std::optional<TournamentEntry> ParseTournamentEntry(std::string_view body) {
    const auto json = StrictJson::ParseObject(body);
    if (!json) return std::nullopt;
    const auto id = json->Integer("entryId");
    // Count keeps the seed within 0 to the largest int64_t, so the later cast to uint64_t cannot
    // change its value.
    const auto seed = Count(*json, "seed");
    const auto week = Week(*json);
    const auto today = Count(*json, "entriesToday", kInt32Max);
    const auto limit = Count(*json, "dailyLimit", kInt32Max);
    // An entry id starts at 1, so it has its own test in place of Count, which would let 0
    // through.
    if (!id || *id < 1 || !seed || !week || !today || !limit) return std::nullopt;
    return TournamentEntry{std::to_string(*id), static_cast<uint64_t>(*seed), *week,
                           static_cast<int32_t>(*today), static_cast<int32_t>(*limit)};
}

std::optional<TournamentResult> ParseTournamentResult(std::string_view body) {
    const auto json = StrictJson::ParseObject(body);
    if (!json) return std::nullopt;
    TournamentResult result;
    const auto week = Week(*json);
    const auto score = Count(*json, "weeklyScore");
    // ReadPosition writes straight into `result`; when it fails, the whole struct is dropped with
    // it.
    if (!week || !score || !ReadPosition(*json, result.position)) return std::nullopt;
    result.week = *week;
    result.weeklyScore = *score;
    return result;
}

std::optional<TournamentStanding> ParseTournamentStanding(std::string_view body) {
    const auto json = StrictJson::ParseObject(body);
    if (!json) return std::nullopt;
    TournamentStanding standing;
    const auto week = Week(*json);
    const auto score = Count(*json, "weeklyScore");
    const auto today = Count(*json, "entriesToday", kInt32Max);
    const auto limit = Count(*json, "dailyLimit", kInt32Max);
    // The position may be null while the score and both daily counts are required, so a player
    // without a score still gets a standing.
    if (!week || !score || !today || !limit || !ReadPosition(*json, standing.position))
        return std::nullopt;
    standing.week = *week;
    standing.weeklyScore = *score;
    standing.entriesToday = static_cast<int32_t>(*today);
    standing.dailyLimit = static_cast<int32_t>(*limit);
    return standing;
}

std::optional<TournamentBoard> ParseTournamentBoard(std::string_view body) {
    const auto json = StrictJson::ParseObject(body);
    if (!json) return std::nullopt;
    TournamentBoard board;
    const auto week = Week(*json);
    const auto rows = json->ObjectArray("rows");
    if (!week || !rows) return std::nullopt;
    board.week = *week;
    // A missing or null "me" is a valid board without the player. When it is present, both of its
    // numbers are required, so myScore and myPosition are set together or not at all.
    if (json->Has("me") && !json->IsNull("me")) {
        const auto me = json->Object("me");
        if (!me) return std::nullopt;
        board.myScore = Count(*me, "score");
        board.myPosition = Count(*me, "position");
        if (!board.myScore || !board.myPosition) return std::nullopt;
    }
    // Rows keep the order in which they arrive, and a single bad row rejects the whole board.
    for (const StrictJson& row : *rows) {
        TournamentBoardRow r;
        const auto id = row.String("id");
        const auto name = row.String("name");
        const auto avatar = Count(row, "avatar", kInt32Max);
        const auto score = Count(row, "score");
        const auto gun = Count(row, "primaryGun", kInt32Max);
        const auto position = Count(row, "position");
        if (!id || !IsDecimalId(*id) || !name || !avatar || !score || !gun || !position)
            return std::nullopt;
        board.rows.push_back({*id, *name, static_cast<int32_t>(*avatar), *score,
                              static_cast<int32_t>(*gun), *position});
    }
    return board;
}

std::optional<WeekClaim> ParseWeekClaim(std::string_view body) {
    const auto json = StrictJson::ParseObject(body);
    if (!json) return std::nullopt;
    const auto week = Week(*json);
    // Read as a plain count and not through ReadPosition: a claim without a position is rejected.
    const auto position = Count(*json, "position");
    const auto score = Count(*json, "score");
    auto rewards = Rewards(*json);
    if (!week || !position || !score || !rewards) return std::nullopt;
    return WeekClaim{*week, *position, *score, std::move(*rewards)};
}

std::optional<RankClaim> ParseRankClaim(std::string_view body) {
    const auto json = StrictJson::ParseObject(body);
    if (!json) return std::nullopt;
    const auto week = Week(*json);
    // Checked only to be a count that fits int32_t; the range of ranks is not tested here.
    const auto rank = Count(*json, "rank", kInt32Max);
    auto rewards = Rewards(*json);
    if (!week || !rank || !rewards) return std::nullopt;
    return RankClaim{*week, static_cast<int32_t>(*rank), std::move(*rewards)};
}

std::optional<ServiceError> ParseServiceError(std::string_view body) {
    const auto json = StrictJson::ParseObject(body);
    if (!json) return std::nullopt;
    const auto error = json->String("error");
    const auto message = json->String("message");
    // Both texts must be present, but either may be empty.
    if (!error || !message) return std::nullopt;
    return ServiceError{*error, *message};
}

}  // namespace online
