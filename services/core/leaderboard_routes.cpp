/*
 * Serves the leaderboards in two forms: weekly boards as paged JSON, and boards from a configured
 * list of codes as plain text with one line per row. Reads are open to anyone, while adding and
 * deleting need a signed-in user and touch only that user's own row. The handlers hold no state;
 * they check the path values and then go to the store through `api`, which they keep by reference
 * and which must therefore outlive the server.
 */
#include <algorithm>

#include "core/api_context.h"
#include "core/json_replies.h"
#include "online_common/pipe_board.h"
#include "online_common/utc_time.h"
#include "online_common/week.h"

namespace services {

namespace {

// The default page size as well as the largest one. The error text for a bad limit spells the
// number out, so the two must change together.
constexpr int kMaxJsonRows = 100;
constexpr int kMaxPipeRows = 1000;

bool IsKnownBoard(const ApiContext& api, const std::string& code) {
    const auto& codes = api.options.leaderboardCodes;
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The stored update time is a count of seconds since the epoch; it is formatted as UTC text for
// the line.
std::string PipeLine(const PipeRow& row) {
    return online_common::WritePipeLine(
        {row.name, row.score, row.gun,
         online_common::FormatUtc(std::chrono::sys_seconds{std::chrono::seconds{row.updatedAt}}),
         row.position});
}

Reply Text(std::string body) {
    return Reply{200, std::move(body), "text/plain; charset=utf-8"};
}

Reply UnknownBoard() {
    return Reply::Error(404, "not_found", "No such leaderboard.");
}

// A player writes only its own row: the name in the path must be the caller's id.
bool IsOwnRow(const RequestContext& request, const std::string& name) {
    // Dereferences userId, so it may be called only from Access::User routes, where Serve has
    // already refused requests without a user. The comparison is of text: "007" is not the row of
    // user 7.
    return name == std::to_string(*request.userId);
}

}  // namespace

void AddLeaderboardRoutes(HttpService& http, const ApiContext& api) {
    http.Route(
        "GET", "/v1/leaderboards/weekly/{week}", Access::Public, [&api](RequestContext& request) {
            if (!online_common::ParseWeekId(request.params[0]))
                return Reply::Error(400, "invalid_week", "No such week.");
            int limit = kMaxJsonRows;
            std::int64_t offset = 0;
            if (const auto asked = request.Query("limit")) {
                const auto value = ParseId(*asked);
                // A limit of 0 or 101 is refused rather than clamped, and the range check comes
                // before the cast to int, so the value fits.
                if (!value || *value < 1 || *value > kMaxJsonRows)
                    return Reply::Error(400, "invalid_limit", "The limit is 1 to 100.");
                limit = int(*value);
            }
            if (const auto asked = request.Query("offset")) {
                const auto value = ParseId(*asked);
                if (!value)
                    return Reply::Error(400, "invalid_offset", "The offset is a row number.");
                offset = *value;
            }
            Json rows = Json::array();
            for (const BoardRow& row : api.store.Board(request.params[0], offset, limit))
                rows.push_back(BoardRowJson(row));
            return JsonReply(200, {{"week", request.params[0]}, {"rows", rows}});
        });

    http.Route("GET", "/lb/{code}/pipe", Access::Public, [&api](RequestContext& request) {
        if (!IsKnownBoard(api, request.params[0])) return UnknownBoard();
        std::string text;
        // A known board without rows gives an empty body with status 200, unlike an unknown code,
        // which gives 404.
        for (const PipeRow& row : api.store.PipeRows(request.params[0], kMaxPipeRows))
            text += PipeLine(row) + '\n';
        return Text(std::move(text));
    });

    http.Route("GET", "/lb/{code}/pipe-get/{name}", Access::Public,
               [&api](RequestContext& request) {
                   if (!IsKnownBoard(api, request.params[0])) return UnknownBoard();
                   const auto row = api.store.PipeRowOf(request.params[0], request.params[1]);
                   // A missing row is an empty 200 answer, not a 404, so a reader has to test for
                   // an empty body.
                   return Text(row ? PipeLine(*row) + '\n' : std::string());
               });

    // Named because two methods share it: Route gets a copy for GET and another for POST. The
    // checks run from board to name to score, so nothing is stored unless all three pass.
    auto add = [&api](RequestContext& request) {
        if (!IsKnownBoard(api, request.params[0])) return UnknownBoard();
        const std::string& name = request.params[1];
        if (!online_common::IsPipeSafeName(name) || !IsOwnRow(request, name))
            return Reply::Error(403, "forbidden", "Players write only their own row.");
        const auto score = ParseId(request.params[2]);
        if (!score) return Reply::Error(400, "invalid_score", "The score is a whole number.");
        api.store.PutPipeRow(request.params[0], name, *score, 0,
                             api.Now().time_since_epoch().count());
        return Text("OK");
    };
    auto remove = [&api](RequestContext& request) {
        if (!IsKnownBoard(api, request.params[0])) return UnknownBoard();
        if (!IsOwnRow(request, request.params[1]))
            return Reply::Error(403, "forbidden", "Players write only their own row.");
        api.store.DeletePipeRow(request.params[0], request.params[1]);
        return Text("OK");
    };
    // The game's reader sends these as plain GET requests; POST serves newer clients.
    for (const char* method : {"GET", "POST"}) {
        http.Route(method, "/lb/{code}/add/{name}/{score}", Access::User, add);
        http.Route(method, "/lb/{code}/delete/{name}", Access::User, remove);
    }
}

}  // namespace services
