/*
 * Runs a campaign stage from map creation to rewards. InitMode builds the map and its first
 * enemies; SelectBoosterDone then brings in the hero by jet, by boat or on foot, and each way ends
 * by posting GameStart, which starts the play clock and the side-spawn rounds. Pickups and combos
 * add to coin counters until GameEnd, where EndGame settles the outcome once, grants and saves a
 * win's rewards, and opens the matching panel. Control passes mostly through events, so the
 * listeners must be registered before anything is posted. The one-way flags and the outcome keep
 * repeated events from acting twice.
 */
#include "modes/campaign_mode_controller.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "data/profile/profile_manager.h"
#include "enemies/base_enemy.h"
#include "enemies/enemy_templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "modes/campaign_adverts.h"
#include "modes/campaign_rules.h"
#include "modes/game_controller.h"
#include "modes/hud_lose.h"
#include "modes/hud_win.h"
#include "modes/ui_controller.h"
#include "stage/camera_follow.h"
#include "stage/custom_maps.h"
#include "stage/map.h"
#include "stage/map_data.h"
#include "stage/stage_spawning.h"
#include "stage/stage_templates.h"
#include "units/rambo.h"
#include "weapons/item_drop_data.h"

namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

framework::SoundManager* Sounds() {
    return framework::SoundManager::Instance();
}

// A point that is not set gives the origin, so callers need no test of their own.
engine::Vec2 PointOf(const engine::Ref<engine::GameObject>& point) {
    const engine::GameObject* o = point.Get();
    return o ? o->transform().Position() : engine::Vec2{};
}

void SetHealthBarShown(BaseUnit& hero, bool shown) {
    if (engine::GameObject* bar = hero.healthBar.Get())
        if (engine::Transform* holder = bar->transform().Parent())
            holder->gameObject().SetActive(shown);
}

template <class Panel>
Panel* FindPanel(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<Panel>() : nullptr;
}

}  // namespace

HudWin* CampaignModeController::FindHudWin() {
    UIController* ui = CampaignHudPanel::Hud();
    return ui ? FindPanel<HudWin>(ui->hudWin) : nullptr;
}

HudLose* CampaignModeController::FindHudLose() {
    UIController* ui = CampaignHudPanel::Hud();
    return ui ? FindPanel<HudLose>(ui->hudLose) : nullptr;
}

void CampaignModeController::RegisterListeners() {
    // Keeps a repeated InitMode from registering twice, which would count every coin and combo
    // double.
    if (listening_) return;
    listening_ = true;
    framework::RegisterListener<EventID::GetComboKill>(
        *this, [this](const int& count) { OnComboKill(count); });
    framework::RegisterListener<EventID::SelectBoosterDone>(*this,
                                                            [this] { OnSelectBoosterDone(); });
    framework::RegisterListener<EventID::GameStart>(*this, [this] { StartGame(); });
    framework::RegisterListener<EventID::GameEnd>(*this,
                                                  [this](const bool& isWin) { EndGame(isWin); });
    framework::RegisterListener<EventID::FinishStage>(*this, [this](float) { OnFinishStage(); });
    framework::RegisterListener<EventID::BonusCoinCollected>(
        *this, [this](const float& percent) { OnBonusCoinCollected(percent); });
    framework::RegisterListener<EventID::TransportJetDone>(*this, [this] { OnTransportJetDone(); });
    framework::RegisterListener<EventID::GetItemDrop>(
        *this, [this](const ItemDropData& data) { OnItemDrop(data); });
}

void CampaignModeController::InitMode() {
    RegisterListeners();
    // Both are provided before CreateMap, so they are in place when the map's Init runs.
    StageSpawnHost::Provide(*this, *this);
    CampaignMapPoints::Provide(*this, *this);
    isAllowSpawnSideEnemy_ = false;
    CreateMap();
    CreateEnemyInZone(1);
    // Without a map the number comes from the stage id, so the music still plays.
    const int mapNumber = map_ ? map_->MapNumber()
                               : static_cast<int>(MapUtils::GetMapType(GameData::currentStage.id));
    if (framework::SoundManager* sounds = Sounds())
        sounds->PlayMusicFromBeginning(engine::Format("music_map_{0}", mapNumber));
    // CreateMap makes the camera before it checks the map, so there is an instance here even when
    // the map failed to load.
    CameraFollow* camera = CameraFollow::Instance();
    camera->SetCameraSize(kCameraSize);
    if (map_ && map_->cameraInitialPoint)
        camera->SetInitialPoint(map_->cameraInitialPoint->transform().Position());
}

void CampaignModeController::Start() {
    const UIController* ui = CampaignHudPanel::Hud();
    // With no booster panel in the HUD nothing would confirm the selection and the hero would
    // never arrive, so the controller confirms it itself.
    if (!ui || !ui->hudSelectBooster) StartRoutine(ConfirmBoostersAtOnce());
}

engine::Routine CampaignModeController::ConfirmBoostersAtOnce() {
    // A frame later, once every listener of the scene (the HUD's booster icons) is in place.
    co_await engine::NextFrame();
    framework::PostEvent<EventID::SelectBoosterDone>();
}

void CampaignModeController::OnDestroy() {
    StageSpawnHost::Withdraw(*this);
    CampaignMapPoints::Withdraw(*this);
}

void CampaignModeController::CreateMap() {
    const std::string path = MapTemplatePath(GameData::currentStage.id);
    engine::GameObject* object = engine::Engine::Current().Instantiate(path);
    // The stage's game camera, which the map confines from its first step.
    CameraFollow::GetOrCreate();
    Map* map = object ? object->GetComponent<Map>() : nullptr;
    if (!map) {
        spdlog::error("campaign: no map \"{}\" for stage {}; nothing to play", path,
                      GameData::currentStage.id);
        return;
    }
    // Stored before Init, so enemy templates and spawn points can already be looked up through
    // this controller while the map sets itself up.
    map_ = engine::Ref<Map>(map);
    map->Init();
}

std::string CampaignModeController::GetEnemyTemplate(int id) {
    if (const Map* map = map_.Get())
        for (const EnemyTemplateRef& t : map->enemyTemplates)
            if (t.id == id) return t.path;
    return {};
}

void CampaignModeController::CreateEnemyInZone(int packId) {
    Map* map = map_.Get();
    if (!map) return;
    const std::vector<EnemySpawnData>& records = map->mapData().enemyData;
    // The count is taken beforehand, so records added while spawning are not visited by this pass.
    const size_t count = records.size();
    for (size_t i = 0; i < count; ++i)
        if (records[i].packId == packId) SpawnEnemy(records[i]);
}

BaseEnemy* CampaignModeController::SpawnEnemy(const EnemySpawnData& record) {
    // A template that is not empty also proves that map_ is set, which the ConfineToZone call
    // below relies on.
    if (GetEnemyTemplate(record.id).empty()) return nullptr;
    BaseEnemy* enemy = GetEnemyFromPool(record.id);
    if (!enemy) return nullptr;
    enemy->Active(record);
    map_->ConfineToZone(*enemy);
    // Registration comes last, so the game controller receives an enemy that is already set up and
    // confined. LivingSideSpawns and similar counts go through that unit list.
    GameController::Instance()->AddUnit(enemy->gameObject(), *enemy);
    return enemy;
}

BaseEnemy* CampaignModeController::SpawnEnemy(int id, int level, engine::Vec2 position) {
    if (GetEnemyTemplate(id).empty()) return nullptr;
    return StageSpawning::SpawnEnemy(id, level, position);
}

void CampaignModeController::AutoSpawnEnemy() {
    const Map* map = map_.Get();
    if (map && map->isAutoSpawnEnemy && isAllowSpawnSideEnemy_ &&
        !map->enemyAutoSpawnTemplates.empty())
        StartRoutine(SpawnFromSides());
}

engine::Routine CampaignModeController::SideSpawnRounds() {
    for (;;) {
        const Map* map = map_.Get();
        // The minimum keeps a zero or tiny timeAutoSpawn from starting rounds with hardly a pause
        // between them. The map is read anew each round.
        co_await engine::Wait(map ? std::max(map->timeAutoSpawn, kMinSideSpawnRoundSeconds)
                                  : kMinSideSpawnRoundSeconds);
        const GameController* game = GameController::Instance();
        const BaseUnit* hero = game->Player();
        // A round that falls due during a pause or after the hero's death is dropped, not made up
        // later; the loop just waits for the next one.
        if (outcome_ == StageOutcome::Playing && game->IsGameStarted() && !game->IsPaused() &&
            hero && !hero->isDead)
            AutoSpawnEnemy();
    }
}

engine::Routine CampaignModeController::SpawnFromSides() {
    const int times = map_ ? map_->enemyPerSpawn : 0;
    // Each pass can place one enemy on each side, so enemyPerSpawn 3 gives up to six. The flag is
    // tested again on every pass, so a finished stage cuts a running batch short.
    for (int i = 0; i < times && isAllowSpawnSideEnemy_; ++i) {
        CameraFollow* camera = CameraFollow::Instance();
        if (camera->IsCanSpawnGroundEnemyFromLeft())
            SpawnEnemyFromSide(camera->GetPointGroundSpawnLeft());
        if (camera->IsCanSpawnGroundEnemyFromRight())
            SpawnEnemyFromSide(camera->GetPointGroundSpawnRight());
        co_await engine::Wait(kSideSpawnIntervalSeconds);
    }
}

void CampaignModeController::SpawnEnemyFromSide(engine::Vec2 position) {
    const Map* map = map_.Get();
    if (GameData::mode != GameMode::Campaign || !map || map->enemyAutoSpawnTemplates.empty() ||
        LivingSideSpawns() >= kMaxLivingSideSpawns)
        return;
    const EnemyTemplateRef& kind = engine::Random::Pick(map->enemyAutoSpawnTemplates);
    // Both ends are included: a stage enemy level of 5 gives 1 to 5.
    const int level = engine::Random::RangeInclusive(
        1, _StaticCampaignStageData::GetLevelEnemy(GameData::currentStage.id,
                                                   GameData::currentStage.difficulty));
    BaseEnemy* enemy = SpawnEnemy(kind.id, level, position);
    if (!enemy) return;
    enemy->isRunPassArea = true;
    enemy->zoneId = -1;
    enemy->canJump = true;
    // LivingSideSpawns counts by this mark; without it the limit would never be reached.
    enemy->isSideSpawn = true;
    enemy->DelayTargetPlayer();
}

int CampaignModeController::LivingSideSpawns() const {
    int living = 0;
    for (BaseUnit* unit : GameController::Instance()->Units())
        if (const auto* enemy = dynamic_cast<const BaseEnemy*>(unit);
            enemy && !enemy->isDead && enemy->isSideSpawn)
            ++living;
    return living;
}

engine::Vec2 CampaignModeController::PlayerSpawnPoint() const {
    return map_ ? PointOf(map_->playerSpawnPoint) : engine::Vec2{};
}

engine::Vec2 CampaignModeController::MapEndPoint() const {
    return map_ ? PointOf(map_->mapEndPoint) : engine::Vec2{};
}

void CampaignModeController::OnSelectBoosterDone() {
    // A second confirmation would otherwise create another hero and start the game again.
    if (arrived_) return;
    arrived_ = true;
    GameController::Instance()->SetIsPaused(false);
    const Map* map = map_.Get();
    // The jet needs both the Rambo controller type and the map's flag. Any other case except a
    // boat, including a missing map, arrives on foot.
    if (map && map->controllerType == ControllerType::Rambo && map->isRamboStartOnJet) {
        ArriveByJet();
        return;
    }
    if (map && map->controllerType == ControllerType::Boat) {
        ArriveOnBoat();
        return;
    }
    ArriveOnFoot();
}

void CampaignModeController::ArriveOnBoat() {
    GameController& game = *GameController::Instance();
    game.CreatePlayer(PlayerSpawnPoint());
    // The map's boat logic seats the hero in a boat at the spawn point.
    if (BaseCustomMap* boatStage = map_->GetComponent<BaseCustomMap>())
        boatStage->Init(*map_);
    else
        spdlog::warn(
            "campaign: stage {} starts on a boat but its map has none; the hero starts "
            "on foot",
            GameData::currentStage.id);
    game.SetIsGameStarted(true);
    framework::PostEvent<EventID::GameStart>();
}

void CampaignModeController::ArriveOnFoot() {
    GameController& game = *GameController::Instance();
    game.CreatePlayer(PlayerSpawnPoint());
    // The flag is set before the event is posted, so listeners of GameStart already find a started
    // game.
    game.SetIsGameStarted(true);
    framework::PostEvent<EventID::GameStart>();
}

void CampaignModeController::ArriveByJet() {
    const Map& map = *map_;
    engine::GameObject* object = engine::Engine::Current().Instantiate(
        transportJetTemplate, PointOf(map.jetStartPoint),
        map.jetStartPoint ? map.jetStartPoint->transform().Rotation() : 0);
    TransportJet* plane = object ? object->GetComponent<TransportJet>() : nullptr;
    // The jet path posts GameStart only after the landing, so without a jet the stage would never
    // start; arriving on foot replaces it.
    if (!plane) {
        ArriveOnFoot();
        return;
    }
    jet = engine::Ref<TransportJet>(plane);
    plane->Active(PointOf(map.jetDestination));
    // The hero is parented to the stand point, or to the jet itself when none is set, and so is
    // carried along by the flight.
    engine::Transform* stand =
        plane->playerStandPoint ? &plane->playerStandPoint->transform() : &plane->transform();
    BaseUnit* hero = GameController::Instance()->CreatePlayer(stand->Position(), stand);
    if (!hero) return;
    // Riding along: no health bar, no physics, no control until the landing.
    SetHealthBarShown(*hero, false);
    if (auto* rambo = dynamic_cast<Rambo*>(hero)) rambo->PlayBodyAnimation(rambo->idleInJet);
    if (engine::Rigidbody2D* body = hero->Rigid()) body->SetSimulated(false);
    hero->SetEnabled(false);
}

// Second step of the jet arrival: ArriveByJet froze the hero on board, this lets go and lowers the
// hero to the spawn point, and OnLanded gives back control. The game does not count as started
// until then.
void CampaignModeController::OnTransportJetDone() {
    BaseUnit* hero = GameController::Instance()->Player();
    if (!hero) return;
    // Detached before the tween, so the jet's further flight does not drag the hero along.
    hero->transform().SetParent(nullptr);
    if (auto* rambo = dynamic_cast<Rambo*>(hero)) rambo->PlayBodyAnimation(rambo->parachute);
    // The tween is tied to the hero, not to this controller, so the callback goes through a Ref
    // and does nothing once the controller is gone.
    engine::Ref<CampaignModeController> self(this);
    engine::Engine::Current()
        .Tweens()
        .Move(hero->transform(), PlayerSpawnPoint(), kParachuteSeconds)
        ->SetEase(engine::Ease::InCubic)
        .SetTarget(*hero)
        .OnComplete([self] {
            if (CampaignModeController* mode = self.Get()) mode->OnLanded();
        });
}

void CampaignModeController::OnLanded() {
    GameController& game = *GameController::Instance();
    BaseUnit* hero = game.Player();
    if (!hero) return;
    // Undoes each thing ArriveByJet switched off: control, physics and health bar. Anything more
    // suspended for the ride has to be restored here too.
    hero->SetEnabled(true);
    if (engine::Rigidbody2D* body = hero->Rigid()) body->SetSimulated(true);
    if (auto* rambo = dynamic_cast<Rambo*>(hero)) {
        rambo->PlayBodyAnimation(rambo->idle);
        if (engine::GameObject* dust = rambo->effectDustGround.Get()) {
            // Switching off first makes the activation take effect even when the dust object was
            // already active.
            dust->SetActive(false);
            dust->SetActive(true);
        }
    }
    SetHealthBarShown(*hero, true);
    hero->transform().SetRotation(0);
    game.SetIsGameStarted(true);
    framework::PostEvent<EventID::GameStart>();
}

void CampaignModeController::StartGame() {
    GameController& game = *GameController::Instance();
    if (BaseUnit* hero = game.Player()) hero->SetEnabled(true);
    // Old routines are stopped before new ones start; two clocks running side by side would count
    // two seconds each second.
    clock_.Stop();
    clock_ = StartRoutine(PlayClock());
    sideSpawnRounds_.Stop();
    sideSpawnRounds_ = StartRoutine(SideSpawnRounds());
}

engine::Routine CampaignModeController::PlayClock() {
    for (;;) {
        GameController* game = GameController::Instance();
        if (!game->IsPaused()) {
            // Shows the time first and then adds one, so the starting value is displayed at once.
            // 75 seconds appear as 1 and 15. Paused seconds are not counted, though the routine
            // keeps waking.
            const int seconds = game->PlayTime();
            if (UIController* ui = CampaignHudPanel::Hud())
                ui->UpdateGameTime(seconds / 60, seconds % 60);
            game->SetPlayTime(seconds + 1);
        }
        co_await engine::Wait(1);
    }
}

void CampaignModeController::OnItemDrop(const ItemDropData& data) {
    if (data.type == ItemDropType::Coin) OnCoinPickedUp(data.value);
}

void CampaignModeController::OnCoinPickedUp(float value) {
    // Clamped before the cast, because converting a float beyond the range of int64_t is
    // undefined. A value of 3e9 enters as 2e9.
    coinCollected = CampaignRules::AddCoins(
        coinCollected, static_cast<int64_t>(std::clamp(value, -2.0e9f, 2.0e9f)));
    if (UIController* ui = CampaignHudPanel::Hud()) ui->UpdateCoinCollectedText(coinCollected);
}

void CampaignModeController::OnComboKill(int count) {
    // Kept apart from coinCollected, so the percentage in OnBonusCoinCollected does not raise
    // combo coins; EndGame adds the two together.
    coinBonusComboKill =
        CampaignRules::AddCoins(coinBonusComboKill, CampaignRules::ComboBonusCoins(count));
    highestComboKill = std::max(highestComboKill, count);
}

void CampaignModeController::OnBonusCoinCollected(float percent) {
    // Works on the coins held at this moment; those picked up later and the stage's completion
    // coins are added without the percentage.
    coinCollected = CampaignRules::ApplyCoinBonus(coinCollected, percent);
}

void CampaignModeController::OnFinishStage() {
    GameController& game = *GameController::Instance();
    game.SetIsPaused(true);
    game.DeactiveEnemies();
    // Ends a running SpawnFromSides batch at its next check and keeps AutoSpawnEnemy from starting
    // another.
    isAllowSpawnSideEnemy_ = false;
    // Posted here, before GameEnd, so the quest trackers' save at GameEnd already holds it; a
    // second FinishStage (a house and the map both ending the stage) posts nothing more.
    if (finished_) return;
    finished_ = true;
    if (CampaignRules::StarsForDifficulty(GameData::currentStage.difficulty) == 3 &&
        !MapUtils::IsTestStage(GameData::currentStage.id))
        framework::PostEvent<EventID::FinishStageWith3Stars>();
}

void CampaignModeController::EndGame(bool isWin) {
    // A stage ends once: a second GameEnd (a late revive timeout, a double tap) must not grant
    // the rewards again.
    if (outcome_ != StageOutcome::Playing) return;
    // Set before anything below runs, so a GameEnd posted from within these steps is already
    // turned away by the test above.
    outcome_ = isWin ? StageOutcome::Won : StageOutcome::Lost;
    clock_.Stop();
    sideSpawnRounds_.Stop();
    StartRoutine(ChangeMusic(isWin));
    if (!isWin) {
        if (framework::SoundManager* sounds = Sounds())
            sounds->PlaySfx(sv::SOUND_SFX_VOICE_GAME_OVER);
        if (HudLose* lose = FindHudLose()) lose->Open();
    } else {
        // Everything the win changes in the records lands in one commit.
        ProfileBatch batch;
        // A copy, so the reward calculation and the save use the same stage even if the current
        // one changes in between.
        const StageData stage = GameData::currentStage;
        SetProgressDailyQuest();
        if (const Map* map = map_.Get())
            coinCollected = CampaignRules::AddCoins(coinCollected, map->CoinCompleteStage());
        else if (GameData::staticCampaignStageData)
            coinCollected = CampaignRules::AddCoins(
                coinCollected, GameData::staticCampaignStageData->GetCoinCompleteStage(
                                   stage.id, stage.difficulty));
        // With coinTotal at 0, 420 collected coins (completion coins included) and 30 combo coins
        // make 450. The sum is formed in 64 bits, since two large 32-bit counts may not fit: 1.5
        // billion plus 1 billion is beyond that range.
        coinTotal = CampaignRules::AddCoins(coinTotal,
                                            int64_t{coinCollected} + int64_t{coinBonusComboKill});
        grantedRewards_ = CampaignRules::WinRewards(stage.id, stage.difficulty, coinTotal);
        HudWin* win = FindHudWin();
        // Opens while the records still stand as they were before this win. SaveWin then changes
        // them, and ShowRewards runs only after that.
        if (win) win->Open(grantedRewards_);
        CampaignRules::SaveWin(stage, grantedRewards_);
        if (win) {
            win->winRewards = grantedRewards_;
            win->ShowRewards();
        }
    }
    // Reached after a win or a loss, and after the win's batch has closed, so the advert's gems
    // are not part of that commit.
    ShowInterstitialAfterStage();
}

void CampaignModeController::SetProgressDailyQuest() {
    if (!GameData::selectingBoosters) return;
    const std::vector<BoosterType>& selected = GameData::selectingBoosters->items;
    if (selected.empty()) return;
    // Posted once however many boosters were chosen, followed by one event for each of the four
    // types found. A type listed twice still posts once, and other types count only here. EndGame
    // calls this on a win only, so a lost stage gives no progress.
    framework::PostEvent<EventID::UseBooster>();
    const auto chosen = [&selected](BoosterType type) {
        return std::find(selected.begin(), selected.end(), type) != selected.end();
    };
    if (chosen(BoosterType::Damage)) framework::PostEvent<EventID::UseBoosterDamage>();
    if (chosen(BoosterType::Critical)) framework::PostEvent<EventID::UseBoosterCritical>();
    if (chosen(BoosterType::Speed)) framework::PostEvent<EventID::UseBoosterSpeed>();
    if (chosen(BoosterType::CoinMagnet)) framework::PostEvent<EventID::UseBoosterCoinMagnet>();
}

engine::Routine CampaignModeController::ChangeMusic(bool isWin) {
    framework::SoundManager* sounds = Sounds();
    if (!sounds) co_return;
    const UserProfile* profile = ProfileManager::UserProfile();
    const float remembered = profile ? static_cast<float>(profile->musicVolume) : 1.0f;
    // The first step is already below the remembered volume: with 0.8 and a step of 0.1 it runs
    // 0.7, 0.6 and so on. A volume of one step or less skips the loop and the music stops at once.
    for (float volume = remembered - kMusicFadeStep; volume > 0; volume -= kMusicFadeStep) {
        sounds->AdjustMusicVolume(volume);
        // Waits in real time, because game time may stand still behind an advert or a pause while
        // the fade runs.
        co_await engine::WaitRealtime(kMusicFadeStepSeconds);
    }
    // Fetched again, since the manager may have gone during the waits.
    sounds = Sounds();
    if (!sounds) co_return;
    // The remembered level is put back, or later music would play at the faded volume.
    sounds->AdjustMusicVolume(remembered);
    sounds->StopMusic();
    const std::string_view piece = isWin ? sv::SOUND_MUSIC_WIN : sv::SOUND_MUSIC_LOSE;
    for (const engine::AudioClipPtr& clip : sounds->MusicClips())
        if (clip && clip->Name() == piece) sounds->PlaySfx(clip);
}

void CampaignModeController::ShowInterstitialAfterStage() {
    // The callback captures nothing of this controller, so it can still run after the scene has
    // been left. Profile and resources are looked up when it runs.
    CampaignAdverts::ShowInterstitial([](bool finished) {
        UserProfile* profile = ProfileManager::UserProfile();
        // An advert broken off, or none shown because no hook is set, reports false and earns
        // nothing.
        if (!finished || !profile || !GameData::playerResources) return;
        // The count is tested before it is raised: a limit of 3 would reward at counts 0, 1 and 2
        // and stop at 3.
        if (profile->countRewardInterstitialAds >= sv::VIEW_INTERSTITIAL_LIMIT_REWARD_TIMES) return;
        ProfileBatch batch;  // the gems and the count that limits them, together
        GameData::playerResources->ReceiveGem(sv::VIEW_INTERSTITIAL_GEM_REWARD);
        if (framework::SoundManager* sounds = Sounds()) sounds->PlaySfx(sv::SOUND_SFX_GET_REWARD);
        profile->countRewardInterstitialAds.Set(profile->countRewardInterstitialAds + 1);
        ProfileManager::SaveAll();
    });
}
