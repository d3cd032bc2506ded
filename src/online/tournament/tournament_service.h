#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/persistent_singleton.h"
#include "framework/event_dispatcher.h"
#include "online/tournament/tournament_client.h"

namespace online {

// The run-wide side of the weekly tournament: its client, and the reporter of survival runs.
// When a run played on a services entry ends (CompleteSurvivalSession, after the survival mode
// wrote PlayerTournamentData::lastRun) its result is sent once; the answer moves the weekly score
// and position on. A result the services could not take because they were away is kept and sent
// again when the next scene opens; one they refused is dropped.
class TournamentService : public engine::PersistentSingleton<TournamentService> {
  public:
    // `servicesUrl`: the services' base address.
    static TournamentService& Create(engine::Scene& scene, std::string servicesUrl);

    explicit TournamentService(std::string servicesUrl);

    TournamentClient& Client() { return *client_; }
    // The services' week position of the player from the last answer that gave one (0-based).
    std::optional<int64_t> Position() const { return position_; }
    void SetStanding(int64_t weeklyScore, std::optional<int64_t> position);
    // A result waiting to be sent, or in flight.
    bool HasUnsentResult() const { return unsent_.has_value(); }
    // Sends the waiting result again, if any and none is in flight.
    void RetryUnsentResult();

    void OnDestroy() override;

  protected:
    void OnFirstAwake() override;

  private:
    struct Result {
        std::string entryId;
        int64_t score = 0;
        int64_t durationSeconds = 0;
        int32_t primaryGunId = 0;
    };
    void ListenOnActiveScene();
    void OnRunCompleted();
    void Send();

    std::unique_ptr<TournamentClient> client_;
    std::optional<Result> unsent_;
    bool sending_ = false;
    std::optional<int64_t> position_;
    int loadedListener_ = 0;
    engine::Ref<framework::EventDispatcher> bus_;
};

}  // namespace online
