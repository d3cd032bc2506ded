/*
 * Sets up the play scene and holds the state its parts share. On waking it finds or makes the
 * managers, picks the campaign or survival controller by GameData::mode, destroys the other and
 * initialises the chosen one. After that, unit calls go on to the registry and template lookups to
 * the mode, and both give an empty result when their target is missing.
 */
#include "modes/game_controller.h"

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/text/format.h"
#include "framework/pooling_controller.h"
#include "framework/static_value.h"
#include "modes/hud_pause.h"
#include "modes/ui_controller.h"
#include "stage/hero_camera_link.h"
#include "stage/item_drop_controller.h"
#include "units/hero_services.h"
#include "units/rambo.h"
#include "units/unit_services.h"

namespace sv = framework::StaticValue;

void GameController::OnSingletonAwake() {
    // The scene's managers: the pools, the unit registry (on this object) and the pick-ups.
    framework::PoolingController::GetOrCreate();
    // A registry that already exists is reused, so that units are not split between two lists.
    UnitRegistry* units = UnitRegistry::TryInstance();
    units_ = engine::Ref<UnitRegistry>(units ? units : &gameObject().AddComponent<UnitRegistry>());
    ItemDropController::GetOrCreate();
    // Provided ahead of InitMode below, so that code the mode runs can already reach this state.
    GamePlayState::Provide(*this, *this);
    // A network scene gets the managers above but no mode, so modeController() stays null there.
    if (photonNetworkScene) return;
    ModeControllerWrapper* wrapper = modeControllerWrapper.Get();
    if (!wrapper) return;
    const bool campaign = GameData::mode == GameMode::Campaign;
    BaseModeController* chosen =
        (campaign ? wrapper->campaignModeController : wrapper->survivalModeController).Get();
    BaseModeController* other =
        (campaign ? wrapper->survivalModeController : wrapper->campaignModeController).Get();
    // Both slots may hold the same controller, and the comparison keeps it alive. Destroy takes
    // the whole object, so two different controllers must not share one.
    if (other && other != chosen) scene().Destroy(other->gameObject());
    // Stored before InitMode, so that lookups made during it already find the active mode.
    modeController_ = engine::Ref<BaseModeController>(chosen);
    if (!chosen) return;
    chosen->SetEnabled(true);
    chosen->InitMode();
}

// The wrapper's slot must hold the active controller and the mode must still be Campaign, so a
// caller never gets the survival controller from a slot that merely exists. With an empty slot the
// result is null.
BaseModeController* GameController::campaignModeController() const {
    const ModeControllerWrapper* w = modeControllerWrapper.Get();
    return w && GameData::mode == GameMode::Campaign &&
                   w->campaignModeController == modeController()
               ? modeController()
               : nullptr;
}

BaseModeController* GameController::survivalModeController() const {
    const ModeControllerWrapper* w = modeControllerWrapper.Get();
    return w && GameData::mode == GameMode::Survival &&
                   w->survivalModeController == modeController()
               ? modeController()
               : nullptr;
}

GameController& GameController::Create(engine::Scene& scene, ModeControllerWrapper& modes) {
    engine::GameObject& object = scene.CreateObject(kTypeName);
    // The object stays inactive while the component is added, because waking runs
    // OnSingletonAwake. Woken before the wrapper is set, it would return early and no mode would
    // be chosen.
    object.SetActive(false);
    auto& controller = object.AddComponent<GameController>();
    controller.modeControllerWrapper = engine::Ref<ModeControllerWrapper>(modes);
    object.SetActive(true);
    return controller;
}

BaseUnit* GameController::CreatePlayer(engine::Vec2 position, engine::Transform* parent) {
    const UserProfile* profile = ProfileManager::UserProfile();
    // Without a loaded profile the first hero is used, and without hero records level 1, so a
    // stage can still be played.
    const int ramboId = profile ? profile->ramboId.data() : sv::FIRST_RAMBO_ID;
    const int level = GameData::playerRambos ? GameData::playerRambos->GetRamboLevel(ramboId) : 1;
    engine::GameObject* object = engine::Engine::Current().Instantiate(
        engine::Format("{0}rambo_{1}", sv::PATH_RAMBO, ramboId), position);
    Rambo* hero = object ? object->GetComponent<Rambo>() : nullptr;
    if (!hero) return nullptr;
    hero->Active(ramboId, level, position);
    if (auto* body = object->GetComponent<engine::Rigidbody2D>()) body->SetSimulated(true);
    SetPlayer(hero);
    // A camera link is attached only when nothing provides a HeroCamera yet. The next line asks
    // again because Attach may just have supplied one.
    if (!HeroCamera::Get()) HeroCameraLink::Attach();
    if (HeroCamera* camera = HeroCamera::Get()) camera->SetFollowTarget(&object->transform());
    AddUnit(*object, *hero);
    if (parent) object->transform().SetParent(parent);
    return hero;
}

void GameController::AddUnit(engine::GameObject& object, BaseUnit& unit) {
    if (units_) units_->AddUnit(object, unit);
}

void GameController::RemoveUnit(const engine::GameObject& object) {
    if (units_) units_->RemoveUnit(object);
}

BaseUnit* GameController::GetUnit(const engine::GameObject& object) const {
    return units_ ? units_->GetUnit(object) : nullptr;
}

BaseUnit* GameController::GetUnit(const engine::Collider2D& collider) const {
    return units_ ? units_->GetUnit(collider) : nullptr;
}

std::vector<BaseUnit*> GameController::Units() const {
    return units_ ? units_->Units() : std::vector<BaseUnit*>{};
}

void GameController::SetActiveAllUnits(bool enabled) {
    if (units_) units_->SetActiveAllUnits(enabled);
}

void GameController::DeactiveEnemies() {
    if (units_) units_->DeactiveEnemies();
}

std::string GameController::GetEnemyTemplate(int id) const {
    BaseModeController* mode = modeController();
    return mode ? mode->GetEnemyTemplate(id) : std::string();
}

// The stage begins paused and not started, which also keeps OnApplicationPause from opening the
// panel before play. The revive flag is static and would otherwise carry over from an earlier
// stage, where CampaignRules::SaveWin would read it and withhold the perfect mark.
void GameController::Start() {
    isGameStarted_ = false;
    isPaused_ = true;
    GameData::isUseRevive = false;
}

// The argument is ignored, so any such call during running play opens the pause panel. Before the
// start, or when already paused, nothing happens.
void GameController::OnApplicationPause(bool /*paused*/) {
    if (isPaused_ || !isGameStarted_) return;
    // The pause panel halts the game.
    if (UIController* ui = UIController::TryInstance(); ui && ui->hudPause) ui->hudPause->Open();
}
