/*
 * Keeps an estimate of the service's time: an answer is fetched over HTTP, stored with the program
 * time of its arrival and moved on from there when the time is asked for. StartGetData queues a
 * callback and starts a request unless one is in flight; OnAnswer, or the time limit in Update,
 * ends the request through EndRequest, which serves the queue. A failed request leaves the held
 * answer in place, so the clock keeps running through an outage. The current-week methods build on
 * GetCurrentDateTime.
 */
#include "online/master_info.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/time/time.h"
#include "online_common/time_answer.h"
#include "online_common/url.h"
#include "online_common/week.h"

namespace online {

using namespace std::chrono;

MasterInfo::MasterInfo(std::string webServiceUrl, int version)
    : version_(version), webServiceUrl_(std::move(webServiceUrl)) {}

MasterInfo& MasterInfo::Create(engine::Scene& scene, std::string webServiceUrl, int version) {
    return scene.CreateObject("MasterInfo")
        .AddComponent<MasterInfo>(std::move(webServiceUrl), version);
}

void MasterInfo::OnFirstAwake() {
    http_ = std::make_unique<HttpClient>();
    Provide(*this);
    StartGetData(true, AnswerCallback{});
}

void MasterInfo::OnDestroy() {
    // Waiting callbacks are dropped unserved, since their owners may be going down with the scene.
    Withdraw(*this);  // only if it is the clock in use: a duplicate never was
    www_.Cancel();
    waitingCallbacks_ = {};
}

void MasterInfo::StartGetData(bool forceRenew, MasterInfoCallback callback) {
    // An empty callback must not be wrapped: the lambda around it would count as non-empty, be
    // queued, and throw std::bad_function_call when an answer is served.
    if (!callback) {
        StartGetData(forceRenew, AnswerCallback{});
        return;
    }
    StartGetData(forceRenew,
                 AnswerCallback([callback = std::move(callback)](const MasterInfoResponse* answer) {
                     if (answer) callback(*answer);
                 }));
}

void MasterInfo::StartGetData(bool forceRenew, AnswerCallback callback) {
    // Queued before the checks, so the same serving code handles a held answer, a request already
    // in flight and a new one. An empty callback is not queued but can still start a request.
    if (callback) waitingCallbacks_.push(std::move(callback));
    if (!forceRenew && response_) {
        ServeWaitingCallbacks(&*response_);
        return;
    }
    if (isWaitingResponse_) return;
    SendRequest();
}

void MasterInfo::SendRequest() {
    if (!http_) {
        // Not started (a duplicate, or not yet in a scene): there is nothing to ask with.
        ServeWaitingCallbacks(nullptr);
        return;
    }
    HttpRequest request;
    request.url = online_common::UrlBuilder(webServiceUrl_)
                      .Query("platform", "0")
                      .Query("version", std::to_string(version_))
                      .str();
    request.headers = {"Content-Type: application/json"};
    request.timeout = duration_cast<milliseconds>(duration<float>(kRequestTimeLimit));
    // The flag and the start time are set before the request goes out: OnAnswer ignores an answer
    // while the flag is false, and Accept measures the trip from timeStartFetchData_.
    isWaitingResponse_ = true;
    waitedSeconds_ = 0;
    timeStartFetchData_ = engine::Time::realtimeAsDouble();
    engine::Ref<MasterInfo> self(this);
    www_ = http_->Get(std::move(request), [self](const HttpResponse& answer) {
        if (self) self->OnAnswer(answer);
    });
}

void MasterInfo::Update() {
    if (!isWaitingResponse_) return;
    // Frame by frame in unscaled time: a pause or an advertisement does not stretch the limit.
    waitedSeconds_ += engine::Time::unscaledDeltaTime();
    if (waitedSeconds_ < kRequestTimeLimit) return;
    www_.Cancel();
    // Report comes before EndRequest because it picks the log level from lastRequestFailed_, which
    // EndRequest overwrites.
    Report(fmt::format("the time service did not answer within {} s", kRequestTimeLimit));
    EndRequest(false);
}

void MasterInfo::Report(const std::string& failure) const {
    // Offline the screens ask again now and then: warn when it begins, not at every retry.
    if (lastRequestFailed_)
        spdlog::debug("MasterInfo: {}", failure);
    else
        spdlog::warn("MasterInfo: {}", failure);
}

void MasterInfo::OnAnswer(const HttpResponse& answer) {
    // The time limit may have ended this request already; a late answer must not serve the queue a
    // second time.
    if (!isWaitingResponse_) return;
    if (!answer.Succeeded()) {
        if (answer.transportOk)
            Report(fmt::format("the time service answered with status {}", answer.status));
        else
            Report(fmt::format("the time service is unreachable ({})", answer.error));
        EndRequest(false);
        return;
    }
    const std::optional<online_common::TimeAnswer> parsed =
        online_common::ParseTimeAnswer(answer.body);
    if (!parsed) {
        Report("the time service's answer is not a valid time answer");
        EndRequest(false);
        return;
    }
    Accept(MasterInfoResponse{parsed->code, parsed->dateTime});
    EndRequest(true);
}

void MasterInfo::Accept(const MasterInfoResponse& answer) {
    // Answers can overtake each other: only a later time than the one held replaces it.
    if (response_ && answer.dateTime <= heldDateTime_) return;
    // Sent at program time 100.0 and answered at 100.4 with 12:00:00, the held time becomes
    // 12:00:00.4, while the response shows the whole second 12:00:00.
    timeFetchedData_ = engine::Time::realtimeAsDouble();
    // The service read its clock while the request travelled: count the whole trip.
    heldDateTime_ = answer.dateTime + duration<double>(timeFetchedData_ - timeStartFetchData_);
    response_ = answer;
    response_->dateTime = floor<seconds>(heldDateTime_);
}

void MasterInfo::EndRequest(bool answered) {
    // Cleared first: a served callback may ask again at once.
    isWaitingResponse_ = false;
    lastRequestFailed_ = !answered;
    // Stays true through later failures, unlike lastRequestFailed_, which follows the latest
    // request.
    if (answered) isDataFetched_ = true;
    // The dereference needs a held answer. Accept guarantees one on success: it either stores the
    // new answer or returns because an earlier one is held.
    ServeWaitingCallbacks(answered ? &*response_ : nullptr);
}

void MasterInfo::ServeWaitingCallbacks(const MasterInfoResponse* answer) {
    // Callbacks pushed while these are served wait for their own turn.
    std::stack<AnswerCallback> waiting;
    waiting.swap(waitingCallbacks_);
    // The pointer may lead into response_, which could change if a callback starts another
    // request. The copy gives this whole round the same answer, and the loop works on locals
    // alone.
    const std::optional<MasterInfoResponse> copy =
        answer ? std::optional<MasterInfoResponse>(*answer) : std::nullopt;
    while (!waiting.empty()) {
        AnswerCallback callback = std::move(waiting.top());
        waiting.pop();
        callback(copy ? &*copy : nullptr);
    }
}

sys_seconds MasterInfo::GetCurrentDateTime() const {
    if (!response_) return floor<seconds>(system_clock::now());
    const duration<double> since(engine::Time::realtimeAsDouble() - timeFetchedData_);
    // The fraction is kept until this last step. Held at 12:00:00.4 with 1.7 s passed gives
    // 12:00:02.1, so 12:00:02; flooring the held time first would give 12:00:01.
    return floor<seconds>(heldDateTime_ + since);
}

std::string MasterInfo::GetWeekRangeString(sys_seconds date) {
    return online_common::WeekOf(date).id;
}

std::string MasterInfo::GetCurrentWeekRangeString() const {
    return GetWeekRangeString(GetCurrentDateTime());
}

std::string MasterInfo::GetPreviousWeekRangeString() const {
    return online_common::WeekOf(GetCurrentDateTime()).Previous().id;
}

seconds MasterInfo::GetTournamentTimeleft() const {
    // Read once, so the week and the seconds left in it belong to the same moment even at the turn
    // of a week.
    const sys_seconds now = GetCurrentDateTime();
    return seconds{online_common::WeekOf(now).SecondsLeft(now)};
}

double MasterInfo::GetTournamentTimeleftInSecond() const {
    return static_cast<double>(GetTournamentTimeleft().count());
}

void MasterInfo::CountDownTimer(seconds span, int& d, int& h, int& m, int& s) {
    // For example, 93784 s gives 1 day, 2 hours, 3 minutes and 4 seconds.
    const int64_t total = span.count() > 0 ? span.count() : 0;
    d = static_cast<int>(total / 86400);
    h = static_cast<int>(total / 3600 % 24);
    m = static_cast<int>(total / 60 % 60);
    s = static_cast<int>(total % 60);
}

// Whole days are dropped, not added to the hours: 93784 s gives 2, 3 and 4.
void MasterInfo::CountDownTimer(seconds span, int& h, int& m, int& s) {
    int d = 0;
    CountDownTimer(span, d, h, m, s);
}

void MasterInfo::CountDownTimer(seconds span, int& m, int& s) {
    int d = 0, h = 0;
    CountDownTimer(span, d, h, m, s);
}

}  // namespace online
