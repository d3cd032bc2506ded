/*
 * Start places the object on the first waypoint, then each FixedUpdate steps it towards the next,
 * through AutoMoveBar so that riders come along.
 */
#include "stage/move_by_waypoints.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "stage/auto_move_bar.h"

void MoveByWaypoints::Start() {
    // Missing waypoints go first, so the indexes used later count only those that remain.
    std::erase_if(waypoints, [](const engine::Ref<engine::GameObject>& w) { return !w; });
    if (waypoints.size() < 2) {
        SetEnabled(false);
        return;
    }
    AutoMoveBar::Move(gameObject(), waypoints[0]->transform().Position());
    if (startOnAwake) StartMove();
}

void MoveByWaypoints::StartMove() {
    if (waypoints.size() >= 2) moving_ = true;
}

void MoveByWaypoints::StopMove() {
    moving_ = false;
}

void MoveByWaypoints::FixedUpdate() {
    if (!moving_) return;
    const size_t index = static_cast<size_t>(nextPointIndex) % waypoints.size();
    const engine::GameObject* point = waypoints[index].Get();
    if (!point) return StopMove();
    const engine::Vec2 target = point->transform().Position();
    const engine::Vec2 next = engine::Vec2::MoveTowards(transform().Position(), target,
                                                        speed * engine::Time::deltaTime());
    AutoMoveBar::Move(gameObject(), next);
    // MoveTowards returns the target itself once it is within one step, so exact equality is
    // enough.
    if (next == target) OnStepComplete();
}

void MoveByWaypoints::OnStepComplete() {
    const int reached = nextPointIndex;
    nextPointIndex = (nextPointIndex + 1) % static_cast<int>(waypoints.size());
    // With three waypoints, reaching 2 wraps the index to 0; without loop the object rests there.
    if (nextPointIndex == 0 && !loop) StopMove();
    if (onStepComplete) onStepComplete(reached);
}
