/*
 * Runs a pair of sliding doors and the hero's move between two floors. Start begins opening the
 * lower door, and Update slides whichever door is flagged, enabling the trigger box once the lower
 * one is open. The hero's entry swaps the floors' objects and opens the upper door at once, then
 * hands the screen fade the two remaining steps: moving the hero and closing that door.
 */
#include "stage/trigger_open_transport_door.h"

#include <cmath>

#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "stage/camera_follow.h"
#include "stage/map.h"
#include "units/unit_registry.h"

namespace sv = framework::StaticValue;

namespace {

void PlaySfx(const char* name) {
    if (framework::SoundManager* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(name);
}

}  // namespace

void TriggerOpenTransportDoor::Start() {
    if (!triggerPlayerEnter)
        triggerPlayerEnter =
            engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    // The box stays off until Update finds the lower door open, so the hero cannot start the move
    // while it is still sliding.
    if (engine::BoxCollider2D* box = triggerPlayerEnter.Get()) box->SetEnabled(false);
    if (const engine::GameObject* door = startDoor.Get())
        startDoorClosedPosition = door->transform().Position();
    // The upper door must stand closed at this moment, because Update later slides it back to the
    // position read here.
    if (const engine::GameObject* door = endDoor.Get())
        endDoorClosedPosition = door->transform().Position();
    isOpeningDoor = true;
    PlaySfx(sv::SOUND_SFX_DOOR_OPEN);
}

bool TriggerOpenTransportDoor::SlideDoor(engine::GameObject& door, engine::Vec2 to) {
    const engine::Vec2 at = door.transform().Position();
    // Arrival is judged by the vertical gap alone, and the last stretch is a snap. A door 3 units
    // below its target moves at 2 units a second and snaps after about 1.45 s, when 0.1 is left.
    if (std::abs(at.y - to.y) <= kSnapDistance) {
        door.transform().SetPosition(to);
        return true;
    }
    door.transform().SetPosition(
        engine::Vec2::MoveTowards(at, to, kDoorSpeed * engine::Time::deltaTime()));
    return false;
}

void TriggerOpenTransportDoor::Update() {
    if (isOpeningDoor) {
        engine::GameObject* door = startDoor.Get();
        const engine::GameObject* open = startDoorOpenPosition.Get();
        // A missing door or open position counts as already open, so the trigger is still enabled
        // and the way up is not blocked.
        if (!door || !open || SlideDoor(*door, open->transform().Position())) {
            isOpeningDoor = false;
            if (engine::BoxCollider2D* box = triggerPlayerEnter.Get()) box->SetEnabled(true);
        }
    }
    if (isClosingDoor) {
        engine::GameObject* door = endDoor.Get();
        if (!door || SlideDoor(*door, endDoorClosedPosition)) isClosingDoor = false;
    }
}

void TriggerOpenTransportDoor::OnTriggerEnter2D(engine::Collider2D& other) {
    // The tag is read from the root of the collider's hierarchy, so a collider on a child of the
    // hero counts too. used_ lets the move start once.
    if (used_ || !other.transform().Root().gameObject().CompareTag(sv::TAG_PLAYER)) return;
    used_ = true;
    if (engine::BoxCollider2D* box = triggerPlayerEnter.Get()) box->SetEnabled(false);
    LoadObjects();
    // Set open in one step, not slid, so the hero arrives behind an open door.
    if (engine::GameObject* door = endDoor.Get())
        if (const engine::GameObject* open = endDoorOpenPosition.Get())
            door->transform().SetPosition(open->transform().Position());
    // The fade may outlast this object, so both callbacks go through a Ref and do nothing once it
    // is gone.
    engine::Ref<TriggerOpenTransportDoor> self(this);
    const auto upstairs = [self] {
        if (TriggerOpenTransportDoor* doors = self.Get()) doors->MovePlayerUpstairs();
    };
    const auto close = [self] {
        if (TriggerOpenTransportDoor* doors = self.Get()) doors->CloseDestinationDoor();
    };
    if (framework::SceneFading* fader = framework::SceneFading::Instance()) {
        fader->FadePingPongBlackAlpha(kFadeSpeed, upstairs, close);
    } else {
        upstairs();
        close();
    }
}

void TriggerOpenTransportDoor::LoadObjects() {
    // Hiding comes first, so an object listed in both ends up shown.
    for (const engine::Ref<engine::GameObject>& object : objectsHide)
        if (engine::GameObject* o = object.Get()) o->SetActive(false);
    for (const engine::Ref<engine::GameObject>& object : objectsShow)
        if (engine::GameObject* o = object.Get()) o->SetActive(true);
}

void TriggerOpenTransportDoor::MovePlayerUpstairs() {
    BaseUnit* hero = UnitRegistry::TryPlayer();
    const engine::GameObject* point = playerPoint.Get();
    if (hero && point) {
        // A hero with a body is moved through it, and the velocity is cleared so that he does not
        // arrive still moving.
        if (engine::Rigidbody2D* body = hero->Rigid()) {
            body->SetPosition(point->transform().Position());
            body->SetVelocity({0, 0});
        } else {
            hero->transform().SetPosition(point->transform().Position());
        }
    }
    // Only a campaign stage's map has margins to restore; in another mode that step is skipped.
    if (const Map* map = gameObject().GetComponentInParent<Map>();
        map && GameData::mode == GameMode::Campaign)
        map->SetDefaultMapMargin();
    // Comes after the default margins, so the wall's x is the left bound set last.
    if (CameraFollow* camera = CameraFollow::TryInstance())
        if (const engine::GameObject* wall = wallLockLeftUpstairs.Get())
            camera->SetMarginLeft(wall->transform().Position().x);
}

void TriggerOpenTransportDoor::CloseDestinationDoor() {
    isClosingDoor = true;
    PlaySfx(sv::SOUND_SFX_DOOR_CLOSE);
}
