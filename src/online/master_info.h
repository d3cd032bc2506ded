#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stack>
#include <string>

#include "engine/core/persistent_singleton.h"
#include "online/http_client.h"
#include "online/service_clock.h"

namespace online {

// The game's one client of the service clock: asks our time service for its date and time and a
// status code, and extrapolates the service time between answers from the program's clock.
// Features that must not trust the machine's clock (daily checks, tournament weeks, ticket
// refills) read it. One instance for the run; it survives scene changes, provides itself as the
// ServiceClock and asks once, forced, when it is created.
class MasterInfo : public engine::PersistentSingleton<MasterInfo>, public ServiceClock {
  public:
    // A request still unanswered after this many unscaled seconds has failed.
    static constexpr float kRequestTimeLimit = 10;

    // Served with the held answer, or with null: no answer (unreachable, time limit, server
    // error, a body that is no valid time answer).
    using AnswerCallback = std::function<void(const MasterInfoResponse* answer)>;

    // `webServiceUrl`: the time route of the service, e.g. "http://127.0.0.1:7350/v1/time".
    explicit MasterInfo(std::string webServiceUrl, int version = 1);
    // A MasterInfo on its own object in `scene` (it moves itself to the persistent scene).
    static MasterInfo& Create(engine::Scene& scene, std::string webServiceUrl, int version = 1);

    // At once when an answer is held and `forceRenew` is false; otherwise when the request in
    // flight (or a new one) ends. Waiting callbacks are served last in, first served.
    void StartGetData(bool forceRenew, AnswerCallback callback);
    // The ServiceClock form: a failed request drops these callbacks unserved.
    void StartGetData(bool forceRenew, MasterInfoCallback callback) override;
    bool IsDataFetched() const override { return isDataFetched_; }

    int Version() const { return version_; }
    bool IsWaitingResponse() const { return isWaitingResponse_; }
    // The accepted answer; its dateTime is the service time when it was accepted.
    const std::optional<MasterInfoResponse>& Response() const { return response_; }
    // The last request ended without an answer: the game is offline (until one succeeds).
    bool LastRequestFailed() const { return lastRequestFailed_; }

    // The service time now: the held answer moved on by the program time since it was accepted;
    // with no answer held, the machine's own clock.
    std::chrono::sys_seconds GetCurrentDateTime() const;

    // Week identifiers: "DDMMddmmYYYY" of the week's Monday and Sunday and the Sunday's year.
    static std::string GetWeekRangeString(std::chrono::sys_seconds date);
    std::string GetCurrentWeekRangeString() const;
    std::string GetPreviousWeekRangeString() const;
    // Until the current week's Sunday 23:59:59; 0 at that second.
    std::chrono::seconds GetTournamentTimeleft() const;
    double GetTournamentTimeleftInSecond() const;

    // A span in its parts (days; hours 0–23; minutes and seconds 0–59). A negative span is 0.
    static void CountDownTimer(std::chrono::seconds span, int& days, int& hours, int& minutes,
                               int& seconds);
    static void CountDownTimer(std::chrono::seconds span, int& hours, int& minutes, int& seconds);
    static void CountDownTimer(std::chrono::seconds span, int& minutes, int& seconds);

    void Update() override;
    void OnDestroy() override;

  protected:
    void OnFirstAwake() override;

  private:
    void SendRequest();
    void OnAnswer(const HttpResponse& answer);
    void Accept(const MasterInfoResponse& answer);
    void EndRequest(bool answered);
    void Report(const std::string& failure) const;
    void ServeWaitingCallbacks(const MasterInfoResponse* answer);

    int version_;
    std::string webServiceUrl_;
    std::optional<MasterInfoResponse> response_;
    // The held answer's time with its fraction of a second, for extrapolation.
    std::chrono::sys_time<std::chrono::duration<double>> heldDateTime_{};
    double timeFetchedData_ = 0;
    double timeStartFetchData_ = 0;
    float waitedSeconds_ = 0;
    bool isWaitingResponse_ = false;
    bool isDataFetched_ = false;
    bool lastRequestFailed_ = false;
    std::stack<AnswerCallback> waitingCallbacks_;
    std::unique_ptr<HttpClient> http_;
    HttpCall www_;
};

}  // namespace online
