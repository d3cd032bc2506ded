/*
 * Moves the cage a step towards the current end point on each physics step, then turns round and
 * rests there until a delayed call sets it moving again.
 */
#include "stage/automatic_elevator.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "stage/auto_move_bar.h"

void AutomaticElevator::FixedUpdate() {
    engine::GameObject* cage = elevator.Get();
    const engine::GameObject* point = (isMovingDown ? botPoint : topPoint).Get();
    if (!isMoving || !cage || !point) return;
    const engine::Vec2 target = point->transform().Position();
    const engine::Vec2 next = engine::Vec2::MoveTowards(cage->transform().Position(), target,
                                                        speed * engine::Time::deltaTime());
    // Arrival is judged by height alone, and the cage is then set exactly on the point.
    const bool arrived = isMovingDown ? next.y <= target.y : next.y >= target.y;
    AutoMoveBar::Move(*cage, arrived ? target : next);
    if (!arrived) return;
    isMoving = false;
    // Turned round before the rest, so the flag already names the next trip while the cage waits.
    isMovingDown = !isMovingDown;
    Invoke("Resume", waitTime, [this] { isMoving = true; });
}
