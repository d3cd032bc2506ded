/*
 * Walks an enemy out by tween instead of by its own movement. Physics, sensors and vulnerability
 * are switched off first and restored by the completion callback.
 */
#include "stage/set_piece_units.h"

#include "enemies/base_enemy.h"
#include "engine/animation/skeleton.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace SetPieceUnits {

void WalkOut(BaseEnemy& enemy, engine::Vec2 destination) {
    const engine::Vec2 from = enemy.transform().Position();
    enemy.isImmortal = true;
    if (engine::Rigidbody2D* body = enemy.Rigid()) body->SetSimulated(false);
    enemy.ActiveSensor(false);
    enemy.PlayAnimationMove();
    if (engine::Skeleton* skeleton = enemy.GetSkeleton())
        skeleton->SetFlipX(destination.x < from.x);  // mirrored faces left
    enemy.UpdateTransformPoints();
    // Missing stats or a speed of zero fall back to 1, which keeps the division below valid; 6
    // units at speed 3 take 2 seconds.
    const float speed =
        enemy.baseStats && enemy.baseStats->MoveSpeed() > 0 ? enemy.baseStats->MoveSpeed() : 1.0f;
    const float duration = engine::Vec2::Distance(from, destination) / speed;
    engine::Tweens()
        .Move(enemy.transform(), destination, duration)
        ->SetEase(engine::Ease::Linear)
        .OnComplete([ref = engine::Ref<BaseEnemy>(&enemy)] {
            // The enemy may be gone or dead by now; a dead one must not be set back to idling.
            BaseEnemy* unit = ref.Get();
            if (!unit || unit->isDead) return;
            unit->isImmortal = false;
            if (engine::Rigidbody2D* body = unit->Rigid()) body->SetSimulated(true);
            unit->PlayAnimationIdle();
            unit->ActiveSensor(true);
        });
}

}  // namespace SetPieceUnits
