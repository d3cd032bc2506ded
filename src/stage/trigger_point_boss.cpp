/*
 * Runs the boss's entry as a chain of steps. The hero's entry locks the arena and starts the
 * warning, the event posted at the warning's end spawns the boss, and in a campaign the spawn
 * starts the change of music. WarningBoss is the timer in this chain; when the scene has none, the
 * boss is spawned directly. Derived triggers join in through PrepareBoss.
 */
#include "stage/trigger_point_boss.h"

#include "data/profile/profile_manager.h"
#include "enemies/base_enemy.h"
#include "enemies/enemy_templates.h"
#include "engine/core/game_object.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "stage/camera_follow.h"
#include "stage/stage_services.h"
#include "stage/stage_spawning.h"
#include "units/unit_registry.h"

int TriggerPointBoss::GetLevel() const {
    return StageSpawning::LevelForDifficulty(levelInNormal);
}

void TriggerPointBoss::Awake() {
    SetWallsActive(false);
    framework::RegisterListener<framework::EventID::WarningBossDone>(*this, [this] {
        // The event does not say which arena it is for, so a trigger the hero has not entered
        // ignores it. A boss already held in boss_ prevents a second spawn.
        if (warned_ && gameObject().ActiveInHierarchy() && !boss_) SpawnBoss();
    });
}

void TriggerPointBoss::OnEnable() {
    // Enabling the object again must not re-arm a trigger that has been used.
    SetSensorEnabled(!IsUsed());
}

void TriggerPointBoss::SetWallsActive(bool active) {
    if (lockWallLeft) lockWallLeft->SetActive(active);
    if (lockWallRight) lockWallRight->SetActive(active);
}

void TriggerPointBoss::Lock() {
    SetWallsActive(true);
    CameraFollow* camera = CameraFollow::Instance();
    // Each bound is optional: where a wall or the top point is not set, that camera margin stays
    // as it was.
    if (lockWallLeft) camera->SetMarginLeft(lockWallLeft->transform().Position().x);
    if (lockWallRight) camera->SetMarginRight(lockWallRight->transform().Position().x);
    if (lockPointTop) camera->SetMarginTop(lockPointTop->transform().Position().y);
}

void TriggerPointBoss::OnHeroEnter() {
    SetSensorEnabled(false);
    Lock();
    // Must be set before the warning can end, or the WarningBossDone listener would ignore the
    // event and no boss would come.
    warned_ = true;
    // The stage's warning times the entry: its end lets the boss in. Without one the HUD's
    // banner still warns and the boss comes at once.
    if (auto* banner = scene().FindObjectOfType<WarningBoss>(true)) {
        banner->Active();
    } else {
        StageHud::With([](StageHud& hud) { hud.ShowBossWarning(); });
        SpawnBoss();
    }
    if (StageSpawning::IsCampaign())
        if (StageSpawnHost* host = StageSpawnHost::Get())
            host->SetIsAllowSpawnSideEnemy(isAutoSpawnEnemy);
}

void TriggerPointBoss::PrepareBoss(BaseEnemy& boss) {
    if (basePosition) boss.basePosition = basePosition->transform().Position();
}

void TriggerPointBoss::SpawnBoss() {
    BaseEnemy* boss = GetEnemyFromPool(bossTemplate);
    if (!boss) return;
    // Runs before Active, so the boss already has its base position and any points from a derived
    // trigger when it is activated.
    PrepareBoss(*boss);
    // Without a spawn position the boss appears at the trigger itself.
    const engine::Vec2 at =
        spawnPosition ? spawnPosition->transform().Position() : transform().Position();
    boss->Active(bossTemplate, GetLevel(), at);
    UnitRegistry& units = *UnitRegistry::Instance();
    boss->SetTarget(units.Player());
    units.AddUnit(boss->gameObject(), *boss);
    boss_ = engine::Ref<BaseEnemy>(boss);
    StageHud::With([](StageHud& hud) { hud.UpdateBossHp(1); });
    if (StageSpawning::IsCampaign()) StartRoutine(ChangeToBossMusic());
}

engine::Routine TriggerPointBoss::ChangeToBossMusic() {
    if (!framework::SoundManager::Instance()) co_return;
    const UserProfile* profile = ProfileManager::UserProfile();
    const float remembered = profile ? static_cast<float>(profile->musicVolume) : 1.0f;
    // From a remembered 1.0 the volume steps through 0.8, 0.6, 0.4 and 0.2. A remembered volume
    // below 0.2 skips the loop and goes straight to the boss music.
    for (float volume = remembered - kMusicFadeStep; volume > 0; volume -= kMusicFadeStep) {
        // Looked up anew on each pass, since the manager may have gone while the routine was
        // waiting.
        if (auto* sounds = framework::SoundManager::Instance()) sounds->AdjustMusicVolume(volume);
        co_await engine::WaitRealtime(kMusicFadeStep);
    }
    if (auto* sounds = framework::SoundManager::Instance()) {
        // The volume is restored before the boss track starts, which would otherwise play at the
        // faded level.
        sounds->AdjustMusicVolume(remembered);
        sounds->PlayMusicFromBeginning(framework::StaticValue::SOUND_MUSIC_BOSS);
    }
}

void WarningBoss::Active() {
    gameObject().SetActive(true);
    // The player sees the HUD's banner (it plays the warning sound); without a HUD only the
    // sound warns.
    StageHud* hud = StageHud::Get();
    if (!hud || !hud->ShowBossWarning())
        if (auto* sounds = framework::SoundManager::Instance())
            sounds->PlaySfx(framework::StaticValue::SOUND_SFX_WARNING);
    Invoke("Deactive", displayTime, [this] { Deactive(); });
}

void WarningBoss::Deactive() {
    StageHud::With([](StageHud& hud) { hud.HideBossWarning(); });
    framework::PostEvent<framework::EventID::WarningBossDone>();
    gameObject().SetActive(false);
}
