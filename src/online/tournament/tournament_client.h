#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/http_client.h"
#include "online/tournament/tournament_answers.h"

namespace online {

// How a call to the services ended.
enum class CallOutcome {
    Done,     // answered, and the answer was read
    Offline,  // no answer: not signed in, unreachable, cut off, time limit, a server fault
    Refused,  // the services said no (a 4xx with its error code and message)
    Broken,   // a 2xx answer that is not what the route sends
};

struct CallStatus {
    CallOutcome outcome = CallOutcome::Offline;
    long httpStatus = 0;
    std::string error;    // the services' error code when refused ("daily_limit" …)
    std::string message;  // their message to the player when refused
    bool Ok() const { return outcome == CallOutcome::Done; }
};

template <class T>
struct CallReply {
    CallStatus status;
    std::optional<T> value;  // set exactly when status.Ok()
};

// The game's client of the weekly tournament on our services: entries (price and daily limit),
// the entry's result, the player's standing, the week's board and the claim of a finished week.
// Each call is authorised through PlayerSession::Current() and answered once, on the main
// thread, in a later frame; destroying the client withdraws every call and no callback runs.
class TournamentClient {
  public:
    template <class T>
    using Callback = std::function<void(const CallReply<T>&)>;

    // `servicesUrl`: the services' base address, e.g. "http://127.0.0.1:7350".
    explicit TournamentClient(std::string servicesUrl);
    ~TournamentClient();
    TournamentClient(const TournamentClient&) = delete;
    TournamentClient& operator=(const TournamentClient&) = delete;

    static constexpr std::chrono::milliseconds kTimeLimit{10000};

    void Enter(int32_t price, Callback<TournamentEntry> done);
    void SendResult(const std::string& entryId, int64_t score, int64_t durationSeconds,
                    int32_t primaryGunId, Callback<TournamentResult> done);
    void FetchStanding(Callback<TournamentStanding> done);
    // This week's board from the top (`limit` 1–100).
    void FetchBoard(int32_t limit, Callback<TournamentBoard> done);
    void ClaimWeek(const std::string& week, Callback<WeekClaim> done);
    // The reward of a rank (1–6) of this week, paid once by the services.
    void ClaimRank(int32_t rank, Callback<RankClaim> done);

    // Calls still waiting for their answer (signing in or on the wire).
    int Pending() const { return *pending_; }

  private:
    using Parse = std::function<void(const HttpResponse&, const CallStatus&)>;
    using Query = std::vector<std::pair<std::string, std::string>>;
    void Call(std::string method, std::vector<std::string> segments, Query query, std::string body,
              Parse onAnswer);
    template <class T>
    Parse Reader(std::optional<T> (*parse)(std::string_view), Callback<T> done);

    std::string base_;
    HttpClient http_;
    std::vector<HttpCall> calls_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

}  // namespace online
