#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/util/random.h"
#include "modes/base_mode_controller.h"
#include "modes/survival/survival_enemy_groups.h"
#include "stage/survival/survival_services.h"

class BaseEnemy;
class MapSurvival;
class UIModeSurvival;
struct UnitDieData;

// One generated wave: its number, size, level range and the kinds in spawn order.
struct SurvivalWaveData {
    int waveId = 0;
    int numberUnits = 0;
    int minLevelUnit = 1, maxLevelUnit = 1;
    std::vector<int> units;
};

// What the result panel shows, in its order.
struct SurvivalResultData {
    int numberWave = 0;
    int soldierKill = 0, soldierScore = 0;
    int vehicleKill = 0, vehicleScore = 0;
    int bossKill = 0, bossScore = 0;
    int timeScore = 0;
    int highestComboKill = 0;
    int totalScore = 0;
};

// The survival mode of the "GamePlay" scene: an arena, endless generated waves released in three
// packs through the arena's spawn locations, scores by kill, wave time and best combo, the end
// at the hero's first death, and the result added to the weekly tournament and paid in coins.
class SurvivalModeController : public BaseModeController, public SurvivalWaveHost {
  public:
    static constexpr const char* kTypeName = "SurvivalModeController";
    static constexpr const char* kUnitScorePath =
        "JSON/Tournament Data/tournament_survival_unit_score_data";
    static constexpr float kCameraSize = 6;
    static constexpr int kCountdownSeconds = 3;
    // A unit no location can take is tried again at each step; after this many tries the wave
    // stops waiting for it.
    static constexpr int kMaxPlacementTries = 10;
    // The developer's wave skip: enough to kill anything.
    static constexpr float kNextWaveDamage = 1000000;

    // Scene-set: the arenas (template paths; one is drawn per run) and the five enemy groups.
    std::vector<std::string> mapTemplates;
    SurvivalEnemyGroups::Groups enemyGroups;

    int soldierKill = 0, vehicleKill = 0, bossKill = 0;
    int soldierScore = 0, vehicleScore = 0, bossScore = 0;
    int highestComboKill = 0;
    int timeScore = 0;
    int comboScore = 0;  // the best combos added at each wave's end
    int totalScore = 0;
    int numberWave = 0;
    int timerPerWave = 0;
    int enemyKilledInWave = 0;
    int totalEnemiesInWave = 0;
    int unitsReleased = 0;  // units of the wave its packs have let go so far
    bool isPreparingNextWave = false;
    SurvivalWaveData currentWaveData;
    std::map<int, int> unitScoreData;

    MapSurvival* Map() const;
    // The template path of the arena drawn for this run; empty before.
    const std::string& ArenaPath() const { return arenaPath_; }
    // True once the hero has died and the result is out.
    bool IsEnded() const { return ended_; }
    // The seconds of play from the first wave's start to the end.
    double DurationSeconds() const;
    SurvivalResultData Result() const;
    // The kill, time and combo parts of the score; they add up to totalScore.
    int KillScore() const { return soldierScore + vehicleScore + bossScore; }

    void InitMode() override;
    void StartGame() override;
    void EndGame(bool isWin) override;
    std::string GetEnemyTemplate(int id) override;
    void OnDestroy() override;

    // Whether one of the groups holds the kind.
    bool HasEnemyKind(int id) const;
    // SurvivalWaveHost
    void AddUnit(BaseEnemy& unit) override;
    void UnitNotSpawned(int kind) override;
    // Out of the wave's registry (one more of the wave down); false when it was not in it.
    bool RemoveUnit(const BaseEnemy& unit);
    int ActiveUnitCount() const { return static_cast<int>(activeUnits_.size()); }
    int PendingUnitCount() const { return static_cast<int>(pending_.size()); }

    void OnStartFirstWave();
    void StartNextWave();
    void OnUnitDie(const UnitDieData& data);
    void OnComboKill(int count);
    // Once per wave: the bonuses, the refills (through CompleteWave) and the label.
    void CompleteWave();
    void OnLabelWaveAnimateComplete();
    void OnQuitSurvivalSession();
    // Developer action: ends the wave at once; neither what it kills nor the wave's bonuses
    // score.
    void NextWave();

    // The countdown routine, restarted.
    void StartCountdown();

  private:
    struct PendingUnit {
        int kind = 0;
        int tries = 0;
    };

    void RegisterListeners();
    void CreateArena();
    void ReadUnitScoreTable();
    void GenerateWave(int wave);
    void DrawWave(int wave);
    void CalculateWaveUnits();
    engine::Routine Countdown();
    engine::Routine SpawnEnemy();
    // Releases the units [begin, end) of the wave (bounded by the units there are).
    void ReleasePack(int begin, int end);
    // Places one unit at a random location that can take it; false when none can now.
    bool PlaceUnit(int kind);
    // Queued-again units get another try; the hopeless ones leave the wave's count.
    void RetryPending();
    // Units of the wave gone from play without a death (put away, destroyed).
    void ForgetVanishedUnits();
    void CheckWaveComplete();
    // The total to the weekly entry and the record of the run, once.
    void RecordRun();
    UIModeSurvival* Hud() const;

    // The waves draw from a generator of their own, seeded once per run (from the entry's seed
    // when the run has one), so what a wave holds never depends on how the run is played.
    engine::RandomState waveRandom_{};
    engine::Ref<MapSurvival> map_;
    std::string arenaPath_;
    std::vector<engine::Ref<BaseEnemy>> activeUnits_;
    std::vector<PendingUnit> pending_;
    std::vector<engine::Ref<BaseEnemy>> skipped_;  // struck by the developer's wave skip
    engine::RoutineHandle spawnRoutine_, countdownRoutine_;
    bool listening_ = false;
    bool started_ = false;
    bool ended_ = false;
    bool recorded_ = false;
    bool skippedWave_ = false;
    double startTime_ = 0, endTime_ = 0;
};
