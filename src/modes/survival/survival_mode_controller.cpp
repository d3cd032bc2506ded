#include "modes/survival/survival_mode_controller.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/game_data.h"
#include "data/json_resource.h"
#include "enemies/base_enemy.h"
#include "enemies/enemy_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/time_scale.h"
#include "modes/campaign_adverts.h"
#include "modes/game_controller.h"
#include "modes/survival/hud_survival_result.h"
#include "modes/survival/survival_rules.h"
#include "modes/survival/ui_mode_survival.h"
#include "modes/ui_controller.h"
#include "stage/camera_follow.h"
#include "stage/survival/map_survival.h"
#include "stage/survival/spawn_locations.h"
#include "units/attack_data.h"
#include "units/base_unit.h"

namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

UIController* FindHud() {
    return engine::Engine::Current().ActiveScene().FindObjectOfType<UIController>(true);
}

}  // namespace

MapSurvival* SurvivalModeController::Map() const {
    return map_.Get();
}

UIModeSurvival* SurvivalModeController::Hud() const {
    return scene().FindObjectOfType<UIModeSurvival>(true);
}

void SurvivalModeController::RegisterListeners() {
    if (listening_) return;
    listening_ = true;
    framework::RegisterListener<EventID::StartFirstWave>(*this, [this] { OnStartFirstWave(); });
    framework::RegisterListener<EventID::GameStart>(*this, [this] { StartGame(); });
    framework::RegisterListener<EventID::GameEnd>(*this, [this](const bool&) { EndGame(false); });
    framework::RegisterListener<EventID::LabelWaveAnimateComplete>(
        *this, [this] { OnLabelWaveAnimateComplete(); });
    framework::RegisterListener<EventID::UnitDie>(*this,
                                                  [this](const UnitDieData& d) { OnUnitDie(d); });
    framework::RegisterListener<EventID::GetComboKill>(
        *this, [this](const int& count) { OnComboKill(count); });
    framework::RegisterListener<EventID::QuitSurvivalSession>(*this,
                                                              [this] { OnQuitSurvivalSession(); });
    // The bomb strike (UseSupportItemBomb) is the SurvivalBombStrike beside this controller.
}

void SurvivalModeController::InitMode() {
    RegisterListeners();
    SurvivalWaveHost::Provide(*this, *this);
    // A booster bought in an earlier run ended with it.
    GameData::survivalUsingBooster = BoosterType::None;
    // A run of a tournament entry plays the entry's arena and waves wherever it is played.
    const uint64_t entrySeed = GameData::playerTournamentData.entrySeed;
    if (entrySeed != 0) engine::Random::Seed(entrySeed);
    ReadUnitScoreTable();
    CreateArena();
    const engine::RandomState play = engine::Random::State();
    engine::Random::Seed(entrySeed != 0 ? entrySeed : engine::Random::Bits());
    waveRandom_ = engine::Random::State();
    engine::Random::Restore(play);
    CameraFollow* camera = CameraFollow::Instance();
    camera->SetCameraSize(kCameraSize);
    if (map_ && map_->cameraInitialPoint)
        camera->SetInitialPoint(map_->cameraInitialPoint->transform().Position());
    if (auto* sounds = framework::SoundManager::Instance())
        sounds->PlayMusicFromBeginning(sv::SOUND_MUSIC_SURVIVAL);
}

void SurvivalModeController::OnDestroy() {
    SurvivalWaveHost::Withdraw(*this);
}

void SurvivalModeController::ReadUnitScoreTable() {
    unitScoreData.clear();
    const auto json = LoadJsonResource(kUnitScorePath);
    if (!json || !json->is_object()) {
        spdlog::warn("survival: no unit score table \"{}\"; kills score 0", kUnitScorePath);
        return;
    }
    for (const auto& [key, value] : json->items()) {
        int id = 0;
        try {
            size_t used = 0;
            id = std::stoi(key, &used);
            if (used != key.size()) throw std::invalid_argument(key);
        } catch (const std::exception&) {
            spdlog::warn("survival: unit score key \"{}\" is not a unit id; skipped", key);
            continue;
        }
        if (value.is_number_integer())
            unitScoreData[id] = value.get<int>();
        else
            spdlog::warn("survival: unit score of {} is not an integer; skipped", id);
    }
}

void SurvivalModeController::CreateArena() {
    CameraFollow::GetOrCreate();
    if (mapTemplates.empty()) {
        spdlog::error("survival: no arena to play");
        return;
    }
    const std::string& path = mapTemplates[engine::Random::Below(mapTemplates.size())];
    arenaPath_ = path;
    engine::GameObject* object = engine::Engine::Current().Instantiate(path);
    MapSurvival* arena = object ? object->GetComponent<MapSurvival>() : nullptr;
    if (!arena) {
        spdlog::error("survival: \"{}\" is no arena; nothing to play", path);
        return;
    }
    map_ = engine::Ref<MapSurvival>(arena);
    arena->Init();
}

std::string SurvivalModeController::GetEnemyTemplate(int id) {
    return HasEnemyKind(id) ? EnemyTemplatePath(id) : std::string();
}

bool SurvivalModeController::HasEnemyKind(int id) const {
    return std::any_of(enemyGroups.begin(), enemyGroups.end(), [id](const std::vector<int>& g) {
        return std::find(g.begin(), g.end(), id) != g.end();
    });
}

void SurvivalModeController::OnStartFirstWave() {
    if (started_) return;
    started_ = true;
    GameController& game = *GameController::Instance();
    game.SetIsPaused(false);
    game.CreatePlayer(map_ ? map_->PlayerSpawnPosition() : engine::Vec2{});
    game.SetIsGameStarted(true);
    startTime_ = engine::Time::timeAsDouble();
    framework::PostEvent<EventID::GameStart>();
}

void SurvivalModeController::StartGame() {
    if (BaseUnit* hero = GameController::Instance()->Player()) hero->SetEnabled(true);
    StartCountdown();
}

void SurvivalModeController::StartCountdown() {
    if (ended_) return;
    countdownRoutine_.Stop();
    countdownRoutine_ = StartRoutine(Countdown());
}

engine::Routine SurvivalModeController::Countdown() {
    for (int remaining = kCountdownSeconds; remaining >= 1; --remaining) {
        if (UIModeSurvival* hud = Hud())
            hud->ShowNotice(engine::Format("NEXT WAVE IN: {0}", remaining));
        co_await engine::Wait(1);
    }
    StartNextWave();
    if (UIModeSurvival* hud = Hud()) {
        hud->SetTextWave(numberWave);
        hud->HideNotice();
    }
}

void SurvivalModeController::StartNextWave() {
    highestComboKill = 0;
    isPreparingNextWave = false;
    ++numberWave;
    timerPerWave = 0;
    GenerateWave(numberWave);
    CalculateWaveUnits();
    spawnRoutine_.Stop();
    spawnRoutine_ = StartRoutine(SpawnEnemy());
}

void SurvivalModeController::GenerateWave(int wave) {
    const engine::RandomState play = engine::Random::State();
    engine::Random::Restore(waveRandom_);
    DrawWave(wave);
    waveRandom_ = engine::Random::State();
    engine::Random::Restore(play);
}

void SurvivalModeController::DrawWave(int wave) {
    const SurvivalRules::Range size = SurvivalRules::WaveUnits(wave);
    const SurvivalRules::Range levels = SurvivalRules::WaveLevels(wave);
    currentWaveData = {};
    currentWaveData.waveId = wave;
    currentWaveData.numberUnits = engine::Random::RangeInclusive(size.min, size.max);
    currentWaveData.minLevelUnit = levels.min;
    currentWaveData.maxLevelUnit = levels.max;
    for (int i = 0; i < currentWaveData.numberUnits; ++i) {
        const int group = SurvivalEnemyGroups::GroupOfDraw(engine::Random::RangeInclusive(1, 1000));
        const std::vector<int>& kinds = enemyGroups[static_cast<size_t>(group)];
        // A group without kinds is a missing one: the list ends here.
        if (kinds.empty()) break;
        currentWaveData.units.push_back(engine::Random::Pick(kinds));
    }
}

void SurvivalModeController::CalculateWaveUnits() {
    activeUnits_.clear();
    pending_.clear();
    skipped_.clear();
    enemyKilledInWave = 0;
    unitsReleased = 0;
    skippedWave_ = false;
    totalEnemiesInWave =
        static_cast<int>(std::count_if(currentWaveData.units.begin(), currentWaveData.units.end(),
                                       [](int kind) { return kind != EnemyId::Bomber; }));
}

engine::Routine SurvivalModeController::SpawnEnemy() {
    const SurvivalRules::Thirds thirds = SurvivalRules::PackSizes(currentWaveData.numberUnits);
    const int begins[3] = {0, thirds.first, thirds.first + thirds.second};
    const int ends[3] = {thirds.first, thirds.first + thirds.second, currentWaveData.numberUnits};
    int packs = 0;
    for (;;) {
        if (GameController::Instance()->IsPaused() || isPreparingNextWave) co_return;
        RetryPending();
        ForgetVanishedUnits();
        if (packs < 3 && timerPerWave == SurvivalRules::kPackSeconds[packs]) {
            ReleasePack(begins[packs], ends[packs]);
            if (MapSurvival* arena = map_.Get()) arena->Spawn();
            ++packs;
        }
        CheckWaveComplete();
        if (isPreparingNextWave) co_return;
        co_await engine::Wait(1);
        ++timerPerWave;
        if (UIController* ui = FindHud()) ui->UpdateGameTime(timerPerWave / 60, timerPerWave % 60);
    }
}

void SurvivalModeController::ReleasePack(int begin, int end) {
    // The list may be shorter than the wave's size (a missing group ended it).
    const int last = std::min(end, static_cast<int>(currentWaveData.units.size()));
    for (int i = std::max(begin, 0); i < last; ++i) {
        const int kind = currentWaveData.units[static_cast<size_t>(i)];
        ++unitsReleased;
        if (!PlaceUnit(kind)) pending_.push_back({kind, 0});
    }
}

bool SurvivalModeController::PlaceUnit(int kind) {
    MapSurvival* arena = map_.Get();
    if (!arena) return false;
    const std::vector<int> ids = arena->GetLocationCanSpawnUnit(kind);
    if (ids.empty()) return false;
    arena->AddUnitToSpawnLocation(kind, engine::Random::Pick(ids), currentWaveData.minLevelUnit,
                                  currentWaveData.maxLevelUnit);
    return true;
}

void SurvivalModeController::RetryPending() {
    if (pending_.empty()) return;
    bool placed = false;
    std::vector<PendingUnit> still;
    for (PendingUnit unit : pending_) {
        if (PlaceUnit(unit.kind)) {
            placed = true;
        } else if (++unit.tries < kMaxPlacementTries) {
            still.push_back(unit);
        } else {
            spdlog::warn("survival: no location took a unit of kind {}; wave {} goes on without it",
                         unit.kind, numberWave);
            if (unit.kind != EnemyId::Bomber) --totalEnemiesInWave;
        }
    }
    pending_ = std::move(still);
    if (placed)
        if (MapSurvival* arena = map_.Get()) arena->Spawn();
}

void SurvivalModeController::ForgetVanishedUnits() {
    const auto gone = [](const engine::Ref<BaseEnemy>& ref) {
        const BaseEnemy* unit = ref.Get();
        return !unit || (!unit->isDead && !unit->gameObject().ActiveInHierarchy());
    };
    const auto vanished = std::count_if(activeUnits_.begin(), activeUnits_.end(), gone);
    if (vanished == 0) return;
    activeUnits_.erase(std::remove_if(activeUnits_.begin(), activeUnits_.end(), gone),
                       activeUnits_.end());
    enemyKilledInWave += static_cast<int>(vanished);
}

void SurvivalModeController::AddUnit(BaseEnemy& unit) {
    const auto same = [&unit](const engine::Ref<BaseEnemy>& r) { return r.Get() == &unit; };
    if (std::none_of(activeUnits_.begin(), activeUnits_.end(), same))
        activeUnits_.emplace_back(unit);
}

void SurvivalModeController::UnitNotSpawned(int kind) {
    if (kind == EnemyId::Bomber || isPreparingNextWave || ended_) return;
    --totalEnemiesInWave;
    CheckWaveComplete();
}

bool SurvivalModeController::RemoveUnit(const BaseEnemy& unit) {
    const auto it =
        std::find_if(activeUnits_.begin(), activeUnits_.end(),
                     [&unit](const engine::Ref<BaseEnemy>& r) { return r.Get() == &unit; });
    if (it == activeUnits_.end()) return false;
    activeUnits_.erase(it);
    ++enemyKilledInWave;
    return true;
}

void SurvivalModeController::OnUnitDie(const UnitDieData& data) {
    auto* unit = dynamic_cast<BaseEnemy*>(data.unit.Get());
    if (!unit || ended_) return;
    const auto skip =
        std::find_if(skipped_.begin(), skipped_.end(),
                     [unit](const engine::Ref<BaseEnemy>& r) { return r.Get() == unit; });
    if (skip != skipped_.end()) {
        skipped_.erase(skip);
    } else {
        const int score = SurvivalRules::UnitScore(unitScoreData, unit->id, unit->level);
        totalScore += score;
        if (SurvivalUnitClass::IsSoldier(unit->id)) {
            ++soldierKill;
            soldierScore += score;
        } else if (SurvivalUnitClass::IsVehicle(unit->id)) {
            ++vehicleKill;
            vehicleScore += score;
        } else {
            ++bossKill;
            bossScore += score;
        }
        if (UIModeSurvival* hud = Hud()) hud->SetScoreText(totalScore);
    }
    RemoveUnit(*unit);
    CheckWaveComplete();
}

void SurvivalModeController::CheckWaveComplete() {
    if (numberWave == 0 || isPreparingNextWave || ended_) return;
    if (activeUnits_.empty() && enemyKilledInWave >= totalEnemiesInWave) CompleteWave();
}

void SurvivalModeController::OnComboKill(int count) {
    highestComboKill = std::max(highestComboKill, count);
}

void SurvivalModeController::CompleteWave() {
    if (isPreparingNextWave || ended_) return;
    isPreparingNextWave = true;
    // A wave the developer skipped earns nothing.
    const int bonus = skippedWave_ ? 0 : SurvivalRules::TimeBonus(timerPerWave);
    const int combo = skippedWave_ ? 0 : highestComboKill;
    timeScore += bonus;
    comboScore += combo;
    totalScore += bonus + combo;
    pending_.clear();
    if (UIModeSurvival* hud = Hud()) {
        hud->SetScoreText(totalScore);
        hud->ShowComplete();
    }
    framework::PostEvent<EventID::CompleteWave>();
    if (numberWave == 5) framework::PostEvent<EventID::CompleteSurvivalWave5>();
}

void SurvivalModeController::OnLabelWaveAnimateComplete() {
    if (isPreparingNextWave) StartCountdown();
}

double SurvivalModeController::DurationSeconds() const {
    if (!started_) return 0;
    return (ended_ ? endTime_ : engine::Time::timeAsDouble()) - startTime_;
}

SurvivalResultData SurvivalModeController::Result() const {
    SurvivalResultData r;
    r.numberWave = numberWave;
    r.soldierKill = soldierKill;
    r.soldierScore = soldierScore;
    r.vehicleKill = vehicleKill;
    r.vehicleScore = vehicleScore;
    r.bossKill = bossKill;
    r.bossScore = bossScore;
    r.timeScore = timeScore;
    r.highestComboKill = highestComboKill;
    r.totalScore = totalScore;
    return r;
}

void SurvivalModeController::RecordRun() {
    if (recorded_) return;
    recorded_ = true;
    PlayerTournamentData& entry = GameData::playerTournamentData;
    if (totalScore > 0) entry.score += totalScore;
    entry.lastRun = {totalScore, numberWave, DurationSeconds()};
}

void SurvivalModeController::EndGame(bool /*isWin*/) {
    // The first death ends the run; a second GameEnd changes nothing.
    if (ended_ || !started_) return;
    endTime_ = engine::Time::timeAsDouble();
    ended_ = true;
    spawnRoutine_.Stop();
    countdownRoutine_.Stop();
    if (MapSurvival* arena = map_.Get()) arena->StopSpawning();
    GameController& game = *GameController::Instance();
    game.SetIsPaused(true);
    game.DeactiveEnemies();
    if (UIController* ui = FindHud()) {
        ui->ActiveIngameUI(false);
        if (engine::GameObject* alarm = ui->alarmRedScreen.Get()) alarm->SetActive(false);
    }
    const SurvivalResultData result = Result();
    RecordRun();
    if (UIController* ui = FindHud())
        if (engine::GameObject* panel = ui->hudSurvivalResult.Get())
            if (auto* hud = panel->GetComponent<HudSurvivalResult>()) hud->Open(result);
    framework::PostEvent<EventID::CompleteSurvivalSession>();
    framework::AnalyticsHook::LogEvent(
        "N_CompleteSurvival",
        {"Wave=" + std::to_string(numberWave), "Score=" + std::to_string(totalScore)});
}

void SurvivalModeController::OnQuitSurvivalSession() {
    if (!ended_) {
        endTime_ = engine::Time::timeAsDouble();
        ended_ = true;
    }
    // A run left before its end is over all the same: the weekly entry and the quests hear of it
    // once, as of a death.
    const bool firstEnd = !recorded_;
    RecordRun();
    if (firstEnd) framework::PostEvent<EventID::CompleteSurvivalSession>();
    ResumeGame();
    CampaignAdverts::ShowInterstitial([](bool) {
        framework::TimeScale::ReleaseAll();
        if (GameController* game = GameController::TryInstance()) game->SetActiveAllUnits(false);
        framework::OpenSceneThroughLoading(sv::SCENE_MENU);
    });
}

void SurvivalModeController::NextWave() {
    if (numberWave == 0 || isPreparingNextWave || ended_) return;
    totalEnemiesInWave = 0;
    pending_.clear();
    skippedWave_ = true;
    if (MapSurvival* arena = map_.Get()) arena->StopSpawning();
    std::vector<engine::Ref<BaseUnit>> enemies;
    for (BaseUnit* unit : GameController::Instance()->Units())
        if (!unit->isDead && unit->transform().Root().gameObject().CompareTag(sv::TAG_ENEMY))
            enemies.emplace_back(*unit);
    for (const engine::Ref<BaseUnit>& ref : enemies) {
        auto* enemy = dynamic_cast<BaseEnemy*>(ref.Get());
        if (!enemy || enemy->isDead) continue;
        skipped_.emplace_back(*enemy);
        enemy->isImmortal = false;  // walking in or riding down: the skip spares no one
        enemy->TakeDamage(kNextWaveDamage);
    }
    CheckWaveComplete();
}
