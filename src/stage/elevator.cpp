/*
 * Drives a one-way lift through its colliders and a single flag. Start leaves the side walls open,
 * the hero's contact shuts them and schedules `isMoving`, and from then on FixedUpdate carries the
 * cage until it arrives and the component switches itself off.
 */
#include "stage/elevator.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/static_value.h"
#include "stage/auto_move_bar.h"

void Elevator::Start() {
    if (!trigger)
        trigger = engine::Ref<engine::BoxCollider2D>(GetComponent<engine::BoxCollider2D>());
    if (engine::Collider2D* hatch = top.Get()) hatch->SetEnabled(true);
    if (engine::BoxCollider2D* box = trigger.Get()) box->SetEnabled(true);
    ActiveSideColliders(false);
}

void Elevator::OnTriggerEnter2D(engine::Collider2D& other) {
    if (used_ ||
        !other.transform().Root().gameObject().CompareTag(framework::StaticValue::TAG_PLAYER))
        return;
    // Together with disabling the trigger this keeps a second contact from scheduling another
    // departure.
    used_ = true;
    if (engine::BoxCollider2D* box = trigger.Get()) box->SetEnabled(false);
    if (engine::Collider2D* hatch = top.Get()) hatch->SetEnabled(false);
    ActiveSideColliders(true);
    Invoke("StartMoving", kStartDelay, [this] { isMoving = true; });
}

void Elevator::FixedUpdate() {
    engine::GameObject* cage = baseElevator.Get();
    const engine::GameObject* to = destination.Get();
    if (!isMoving || !cage || !to) return;
    // Read again each step, so the cage heads for wherever the destination is now.
    const engine::Vec2 target = to->transform().Position();
    const engine::Vec2 at = cage->transform().Position();
    // Arrival is judged by height alone; the last move then puts the cage exactly on the target, x
    // included.
    if (std::abs(target.y - at.y) < kArriveDistance) {
        AutoMoveBar::Move(*cage, target);
        isMoving = false;
        ActiveSideColliders(false);
        SetEnabled(false);  // it never goes back
        return;
    }
    // MoveTowards does not overshoot: at `moveSpeed` 1 a step of 0.02 s moves the cage by 0.02
    // units at most.
    AutoMoveBar::Move(*cage,
                      engine::Vec2::MoveTowards(at, target, moveSpeed * engine::Time::deltaTime()));
}

void Elevator::ActiveSideColliders(bool isActive) {
    for (const engine::Ref<engine::Collider2D>& side : sideColliders)
        if (engine::Collider2D* wall = side.Get()) wall->SetEnabled(isActive);
}
