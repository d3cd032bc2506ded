#include "modes/game_controller.h"

#include <algorithm>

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
#include "units/hero_camera_link.h"
#include "units/hero_services.h"
#include "units/rambo.h"
#include "units/unit_services.h"

namespace sv = framework::StaticValue;

void GameController::OnSingletonAwake() {
    framework::PoolingController::Instance();
    if (photonNetworkScene) return;
    ModeControllerWrapper* wrapper = modeControllerWrapper.Get();
    if (!wrapper) return;
    const bool campaign = GameData::mode == GameMode::Campaign;
    BaseModeController* chosen =
        (campaign ? wrapper->campaignModeController : wrapper->survivalModeController).Get();
    BaseModeController* other =
        (campaign ? wrapper->survivalModeController : wrapper->campaignModeController).Get();
    if (other && other != chosen) scene().Destroy(other->gameObject());
    modeController_ = engine::Ref<BaseModeController>(chosen);
    if (!chosen) return;
    chosen->SetEnabled(true);
    chosen->InitMode();
}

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
    object.SetActive(false);
    auto& controller = object.AddComponent<GameController>();
    controller.modeControllerWrapper = engine::Ref<ModeControllerWrapper>(modes);
    object.SetActive(true);
    return controller;
}

BaseUnit* GameController::CreatePlayer(engine::Vec2 position, engine::Transform* parent) {
    const UserProfile* profile = ProfileManager::UserProfile();
    const int ramboId = profile ? profile->ramboId.data() : sv::FIRST_RAMBO_ID;
    const int level = GameData::playerRambos ? GameData::playerRambos->GetRamboLevel(ramboId) : 1;
    engine::GameObject* object = engine::Engine::Current().Instantiate(
        engine::Format("{0}rambo_{1}", sv::PATH_RAMBO, ramboId), position);
    Rambo* hero = object ? object->GetComponent<Rambo>() : nullptr;
    if (!hero) return nullptr;
    hero->Active(ramboId, level, position);
    if (auto* body = object->GetComponent<engine::Rigidbody2D>()) body->SetSimulated(true);
    SetPlayer(hero);
    if (!HeroCamera::Get()) HeroCameraLink::Attach();
    if (HeroCamera* camera = HeroCamera::Get()) camera->SetFollowTarget(&object->transform());
    AddUnit(*object, *hero);
    if (parent) object->transform().SetParent(parent);
    return hero;
}

std::vector<GameController::Entry>::const_iterator GameController::Find(
    const engine::GameObject& object) const {
    return std::find_if(activeUnits_.begin(), activeUnits_.end(),
                        [&](const Entry& e) { return e.first == &object; });
}

void GameController::AddUnit(engine::GameObject& object, BaseUnit& unit) {
    std::erase_if(activeUnits_, [](const Entry& e) { return !e.first || !e.second; });
    if (auto it = Find(object); it != activeUnits_.end()) {
        activeUnits_[static_cast<size_t>(it - activeUnits_.begin())].second =
            engine::Ref<BaseUnit>(unit);
        return;
    }
    activeUnits_.emplace_back(engine::Ref<engine::GameObject>(object), engine::Ref<BaseUnit>(unit));
}

void GameController::RemoveUnit(const engine::GameObject& object) {
    if (auto it = Find(object); it != activeUnits_.end()) activeUnits_.erase(it);
}

BaseUnit* GameController::GetUnit(const engine::GameObject& object) const {
    auto it = Find(object);
    return it == activeUnits_.end() ? nullptr : it->second.Get();
}

BaseUnit* GameController::GetUnit(const engine::Collider2D& collider) const {
    engine::GameObject& own = collider.gameObject();
    if (own.CompareTag(sv::TAG_ENEMY_BODY_PART) || own.CompareTag(sv::TAG_DESTRUCTIBLE_OBSTACLE))
        return GetUnit(own);
    const engine::GameObject& root = own.transform().Root().gameObject();
    if (root.CompareTag(sv::TAG_ENEMY) || root.CompareTag(sv::TAG_PLAYER)) return GetUnit(root);
    return nullptr;
}

std::vector<BaseUnit*> GameController::Units() const {
    std::vector<BaseUnit*> out;
    for (const Entry& e : activeUnits_)
        if (e.first && e.second) out.push_back(e.second.Get());
    return out;
}

void GameController::SetActiveAllUnits(bool enabled) {
    const std::vector<Entry> copy = activeUnits_;
    for (const Entry& e : copy)
        if (BaseUnit* unit = e.second.Get(); unit && !unit->IsRubberBoat())
            unit->SetEnabled(enabled);
}

void GameController::DeactiveEnemies() {
    const std::vector<Entry> copy = activeUnits_;
    for (const Entry& e : copy) {
        BaseUnit* unit = e.second.Get();
        if (unit && unit->IsEnemy()) unit->Deactive();
    }
}

std::string GameController::GetEnemyTemplate(int id) const {
    BaseModeController* mode = modeController();
    return mode ? mode->GetEnemyTemplate(id) : std::string();
}

void GameController::Start() {
    isGameStarted_ = false;
    isPaused_ = true;
    GameData::isUseRevive = false;
}

void GameController::OnApplicationPause(bool /*paused*/) {
    if (isPaused_ || !isGameStarted_) return;
    // The pause panel halts the game.
    if (UIController* ui = UIController::Instance(); ui && ui->hudPause) ui->hudPause->Open();
}
