/*
 * Reports the result of a finished tournament run and keeps the player's standing up to date from
 * the answer. The end of a survival session turns the entry id and last run in GameData into one
 * unsent result, which Send passes to the client. An Offline answer keeps that result for the next
 * scene load; any other answer clears it. At most one result waits at a time, and `sending_` marks
 * that its call is under way.
 */
#include "online/tournament/tournament_service.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace online {

using framework::EventID;

TournamentService& TournamentService::Create(engine::Scene& scene, std::string servicesUrl) {
    return scene.CreateObject("TournamentService")
        .AddComponent<TournamentService>(std::move(servicesUrl));
}

TournamentService::TournamentService(std::string servicesUrl)
    : client_(std::make_unique<TournamentClient>(std::move(servicesUrl))) {}

void TournamentService::OnFirstAwake() {
    ListenOnActiveScene();
    // A loaded scene may bring another event dispatcher, so the listener is renewed on each load;
    // the same moment serves to retry a waiting result.
    loadedListener_ = engine::Engine::Current().Scenes().AddLoadedListener([this](engine::Scene&) {
        ListenOnActiveScene();
        RetryUnsentResult();
    });
}

void TournamentService::OnDestroy() {
    // The engine may already be gone at shutdown, and then there is no scene list to unregister
    // from.
    if (loadedListener_ && engine::Engine::Exists())
        engine::Engine::Current().Scenes().RemoveLoadedListener(loadedListener_);
    loadedListener_ = 0;
    client_.reset();
}

void TournamentService::ListenOnActiveScene() {
    auto& bus = framework::EventDispatcher::GetOrCreate();
    // Already registered on this dispatcher; a second registration would handle each run's end
    // twice.
    if (bus_.Get() == &bus) return;
    bus_ = engine::Ref<framework::EventDispatcher>(bus);
    bus.RegisterListener<EventID::CompleteSurvivalSession>(this, [this] { OnRunCompleted(); });
}

void TournamentService::SetStanding(int64_t weeklyScore, std::optional<int64_t> position) {
    // The shared score field is 32 bits wide, so a weekly score of 3000000000 is held at
    // 2147483647.
    GameData::playerTournamentData.score =
        static_cast<int32_t>(std::min<int64_t>(weeklyScore, INT32_MAX));
    position_ = position;
}

void TournamentService::OnRunCompleted() {
    PlayerTournamentData& data = GameData::playerTournamentData;
    if (data.entryId.empty()) return;  // a run without an entry counts for nothing here
    // The entry is spent with its first result: a second end of the same run sends nothing.
    Result result;
    result.entryId = std::exchange(data.entryId, {});
    data.entrySeed = 0;
    result.score = std::max<int64_t>(0, data.lastRun.score);
    // The finite test must come first, because casting NaN or infinity to an integer is undefined.
    // Otherwise 59.9 becomes 59 and -2 becomes 0.
    result.durationSeconds =
        std::isfinite(data.lastRun.durationSeconds)
            ? static_cast<int64_t>(std::max(0.0, std::floor(data.lastRun.durationSeconds)))
            : 0;
    if (const UserProfile* profile = ProfileManager::UserProfile())
        result.primaryGunId = std::max(0, profile->gunNormalId.data());
    if (unsent_) spdlog::warn("Tournament: an earlier result could not be sent and is given up");
    unsent_ = result;
    // A call for the earlier result may still be running; its reply will carry another entry id
    // and be ignored.
    sending_ = false;
    Send();
}

void TournamentService::RetryUnsentResult() {
    // While a call is under way, a scene load must not send the same result a second time.
    if (unsent_ && !sending_) Send();
}

void TournamentService::Send() {
    if (!unsent_ || !client_) return;
    sending_ = true;
    const std::string entryId = unsent_->entryId;
    engine::Ref<TournamentService> self(this);
    client_->SendResult(
        entryId, unsent_->score, unsent_->durationSeconds, unsent_->primaryGunId,
        [self, entryId](const CallReply<TournamentResult>& reply) {
            TournamentService* service = self.Get();
            // The reply counts only if this component still exists and still waits on the same
            // entry; a newer run may have replaced the result meanwhile.
            if (!service || !service->unsent_ || service->unsent_->entryId != entryId) return;
            service->sending_ = false;
            switch (reply.status.outcome) {
                case CallOutcome::Done:
                    service->unsent_.reset();
                    service->SetStanding(reply.value->weeklyScore, reply.value->position);
                    return;
                // `unsent_` stays set and `sending_` is now false, which is what lets
                // RetryUnsentResult send it again.
                case CallOutcome::Offline:
                    spdlog::info("Tournament: the services are away; the result waits");
                    return;
                case CallOutcome::Refused:
                    // Already recorded (an earlier send whose answer was lost), or refused for
                    // good: sending again cannot change it.
                    spdlog::warn("Tournament: the result was not taken ({})", reply.status.error);
                    service->unsent_.reset();
                    return;
                // The services did answer with a success status, so the result is not sent again;
                // the standing stays as it was.
                case CallOutcome::Broken:
                    service->unsent_.reset();
                    return;
            }
        });
}

}  // namespace online
