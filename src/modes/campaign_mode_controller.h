#pragma once

#include <string>

#include "data/reward_data.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "modes/base_mode_controller.h"
#include "stage/stage_services.h"
#include "stage/transport_jet.h"
#include "units/hero_services.h"

class BaseEnemy;
class HudWin;
class HudLose;
class Map;
struct EnemySpawnData;
struct ItemDropData;

// How the stage being played has ended so far.
enum class StageOutcome { Playing, Won, Lost };

// The campaign mode of the "GamePlay" scene: builds the stage, brings the hero in, runs the
// play clock, counts the stage's coins and combo bonuses, and at the end shows the result
// panel, grants the rewards and records the progress.
class CampaignModeController : public BaseModeController,
                               public StageSpawnHost,
                               public CampaignMapPoints {
  public:
    static constexpr const char* kTypeName = "CampaignModeController";
    static constexpr float kMusicFadeStepSeconds = 0.2f;
    static constexpr float kMusicFadeStep = 0.2f;
    static constexpr float kCameraSize = 4;
    static constexpr float kParachuteSeconds = 1;
    static constexpr float kSideSpawnIntervalSeconds = 1;
    // The shortest pause between two side-spawn rounds, whatever the map asks.
    static constexpr float kMinSideSpawnRoundSeconds = 1;
    // Side spawns keep the pressure on without flooding the stage: no new one while this many
    // are alive.
    static constexpr int kMaxLivingSideSpawns = 1;

    std::string transportJetTemplate = TransportJet::kTemplatePath;
    engine::Ref<TransportJet> jet;
    int highestComboKill = 0;
    int coinCollected = 0;
    int coinBonusComboKill = 0;
    int coinTotal = 0;

    // The stage map; none when the stage has no map resource (nothing to play).
    Map* GetMap() const { return map_.Get(); }
    bool IsAllowSpawnSideEnemy() const { return isAllowSpawnSideEnemy_; }
    void SetIsAllowSpawnSideEnemy(bool allow) override { isAllowSpawnSideEnemy_ = allow; }

    void InitMode() override;
    void StartGame() override;
    void EndGame(bool isWin) override;
    // The map's template path for an enemy kind; empty when the map has none.
    std::string GetEnemyTemplate(int id) override;

    // Every placed enemy of the pack, in record order.
    void CreateEnemyInZone(int packId) override;
    // An activated, registered enemy; none when the map has no template for its kind.
    BaseEnemy* SpawnEnemy(const EnemySpawnData& record);
    BaseEnemy* SpawnEnemy(int id, int level, engine::Vec2 position);
    // Starts one side-spawn round when the map allows it, it is switched on and the map has
    // templates for it. While the stage is played a round is tried every `timeAutoSpawn`
    // seconds of the map; switching the side spawning off also ends a round under way.
    void AutoSpawnEnemy();
    // One enemy from the side at `position`, unless kMaxLivingSideSpawns are alive already.
    void SpawnEnemyFromSide(engine::Vec2 position);
    int LivingSideSpawns() const;

    engine::Vec2 PlayerSpawnPoint() const override;
    engine::Vec2 MapEndPoint() const override;

    // Without a booster sheet in the scene the stage starts at once, with no booster chosen.
    void Start() override;
    void OnDestroy() override;
    void OnSelectBoosterDone();
    void OnTransportJetDone();
    void OnFinishStage();
    void OnItemDrop(const ItemDropData& data);
    // A coin pick-up worth `value` (its integer part counts).
    void OnCoinPickedUp(float value);
    void OnComboKill(int count);
    void OnBonusCoinCollected(float percent);

    StageOutcome Outcome() const { return outcome_; }
    // The rewards of a won stage as granted (an owned gun shows as the gems paid instead).
    const RewardList& GrantedRewards() const { return grantedRewards_; }

  private:
    void RegisterListeners();
    void CreateMap();
    void ArriveByJet();
    void ArriveOnFoot();
    void ArriveOnBoat();
    void OnLanded();
    engine::Routine SpawnFromSides();
    engine::Routine SideSpawnRounds();
    engine::Routine ConfirmBoostersAtOnce();
    engine::Routine PlayClock();
    engine::Routine ChangeMusic(bool isWin);
    void SetProgressDailyQuest();
    void ShowInterstitialAfterStage();
    static HudWin* FindHudWin();
    static HudLose* FindHudLose();

    engine::Ref<Map> map_;
    RewardList grantedRewards_;
    StageOutcome outcome_ = StageOutcome::Playing;
    bool isAllowSpawnSideEnemy_ = false;
    bool listening_ = false;
    bool arrived_ = false;
    bool finished_ = false;
    engine::RoutineHandle clock_;
    engine::RoutineHandle sideSpawnRounds_;
};
