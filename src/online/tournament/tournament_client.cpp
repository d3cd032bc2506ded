/*
 * Sends the tournament requests and gives each caller a typed reply. The public methods describe a
 * route and wrap their callback in Reader; Call then waits for the sign-in, builds the authorised
 * request and sends it, StatusOf sorts the response, and Reader parses the body of a successful
 * one. The alive flag and the pending count are shared pointers because callbacks held by the
 * session or the dispatcher can outlast the client.
 */
#include "online/tournament/tournament_client.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/main_thread_dispatcher.h"
#include "online/player_session.h"
#include "online_common/url.h"

namespace online {

namespace {

// Sorts by whether the services gave a verdict. No transport, a status below 200 or one from 500
// up counts as Offline, so a 503 reads like a lost connection. A 409 is Refused and carries the
// body's error code, or "status_409" when the body is not a readable error.
CallStatus StatusOf(const HttpResponse& response) {
    CallStatus status;
    status.httpStatus = response.status;
    if (!response.transportOk || response.status >= 500 || response.status < 200) {
        status.outcome = CallOutcome::Offline;
        return status;
    }
    if (response.Succeeded()) {
        status.outcome = CallOutcome::Done;
        return status;
    }
    status.outcome = CallOutcome::Refused;
    if (const auto error = ParseServiceError(response.body)) {
        status.error = error->error;
        status.message = error->message;
    } else {
        status.error = "status_" + std::to_string(response.status);
    }
    return status;
}

}  // namespace

TournamentClient::TournamentClient(std::string servicesUrl) : base_(std::move(servicesUrl)) {}

// Tells sends still waiting in the session or the dispatcher that `this` must no longer be used.
TournamentClient::~TournamentClient() {
    *alive_ = false;
}

// Joins a parser and a typed callback into the one untyped shape that Call accepts. The closure
// does not capture the client.
template <class T>
TournamentClient::Parse TournamentClient::Reader(std::optional<T> (*parse)(std::string_view),
                                                 Callback<T> done) {
    return [parse, done = std::move(done)](const HttpResponse& response, CallStatus status) {
        CallReply<T> reply;
        if (status.Ok()) {
            reply.value = parse(response.body);
            // A success that cannot be parsed is turned into Broken, which keeps the rule that
            // `value` is set exactly when the status is Ok.
            if (!reply.value) {
                spdlog::warn("Tournament: the services sent an answer that cannot be read");
                status.outcome = CallOutcome::Broken;
            }
        }
        reply.status = std::move(status);
        if (done) done(reply);
    };
}

void TournamentClient::Call(std::string method, std::vector<std::string> segments, Query query,
                            std::string body, Parse answered) {
    // Counted before the sign-in, so Pending() covers that wait too. The wrapper below takes the
    // call off again just before the reply is delivered.
    ++*pending_;
    Parse onAnswer = [pending = pending_, answered = std::move(answered)](
                         const HttpResponse& response, const CallStatus& status) {
        --*pending;
        answered(response, status);
    };
    std::weak_ptr<bool> alive = alive_;
    auto send = [this, alive, method = std::move(method), segments = std::move(segments),
                 query = std::move(query), body = std::move(body),
                 onAnswer](bool signedIn) mutable {
        // Must come before any use of a member, since the sign-in may end after the client is
        // gone.
        if (alive.expired() || !*alive.lock()) return;
        // Looked up again because the session may have changed or gone while the sign-in was
        // running.
        PlayerSession* session = PlayerSession::Current();
        if (!signedIn || !session || session->AccessToken().empty()) {
            onAnswer({}, CallStatus{CallOutcome::Offline, 0, "not_signed_in", {}});
            return;
        }
        online_common::UrlBuilder url(base_);
        for (const std::string& segment : segments) url.Segment(segment);
        for (const auto& [key, value] : query) url.Query(key, value);
        HttpRequest request;
        request.url = url.str();
        // Both methods go through http_.Get; the body is set only for POST, even when it is empty
        // as in the claims.
        if (method == "POST") request.postBody = body;
        request.timeout = kTimeLimit;
        request.headers = {"Authorization: Bearer " + session->AccessToken(),
                           "Content-Type: application/json"};
        // Drops the handles of ended calls before adding one, so the list does not grow with every
        // request.
        std::erase_if(calls_, [](const HttpCall& c) { return !c.IsPending(); });
        calls_.push_back(http_.Get(std::move(request), [onAnswer](const HttpResponse& response) {
            onAnswer(response, StatusOf(response));
        }));
    };
    PlayerSession* session = PlayerSession::Current();
    if (!session) {
        // Answered in a later frame like every other outcome, never from inside the call.
        const bool queued =
            framework::MainThreadDispatcher::Enqueue([alive, send = std::move(send)]() mutable {
                // Passing false takes the "not_signed_in" path, so the caller gets an ordinary
                // Offline reply.
                if (!alive.expired() && *alive.lock()) send(false);
            });
        if (!queued) spdlog::error("Tournament: no main-thread dispatcher for the answer");
        return;
    }
    session->EnsureSignedIn(std::move(send));
}

void TournamentClient::Enter(int32_t price, Callback<TournamentEntry> done) {
    Call("POST", {"v1", "tournament", "entries"}, {}, nlohmann::json{{"price", price}}.dump(),
         Reader(&ParseTournamentEntry, std::move(done)));
}

void TournamentClient::SendResult(const std::string& entryId, int64_t score,
                                  int64_t durationSeconds, int32_t primaryGunId,
                                  Callback<TournamentResult> done) {
    const nlohmann::json body{
        {"score", score}, {"durationSeconds", durationSeconds}, {"primaryGunId", primaryGunId}};
    // The entry id is part of the path, which ties the result to the entry it was bought for.
    Call("POST", {"v1", "tournament", "entries", entryId, "result"}, {}, body.dump(),
         Reader(&ParseTournamentResult, std::move(done)));
}

void TournamentClient::FetchStanding(Callback<TournamentStanding> done) {
    Call("GET", {"v1", "tournament", "me"}, {}, {},
         Reader(&ParseTournamentStanding, std::move(done)));
}

void TournamentClient::FetchBoard(int32_t limit, Callback<TournamentBoard> done) {
    // Out-of-range limits are pulled in rather than refused: 0 asks for 1 row and 500 for 100.
    Call("GET", {"v1", "tournament", "board"},
         {{"limit", std::to_string(std::clamp(limit, 1, 100))}}, {},
         Reader(&ParseTournamentBoard, std::move(done)));
}

void TournamentClient::ClaimWeek(const std::string& week, Callback<WeekClaim> done) {
    Call("POST", {"v1", "weeks", week, "claim"}, {}, {}, Reader(&ParseWeekClaim, std::move(done)));
}

// No week is sent; the one the claim was paid for comes back in the reply.
void TournamentClient::ClaimRank(int32_t rank, Callback<RankClaim> done) {
    Call("POST", {"v1", "tournament", "ranks", std::to_string(rank), "claim"}, {}, {},
         Reader(&ParseRankClaim, std::move(done)));
}

}  // namespace online
