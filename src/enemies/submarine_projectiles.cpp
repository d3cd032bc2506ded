#include "enemies/submarine_projectiles.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "framework/sound_manager.h"
#include "units/unit_services.h"

void SubmarineWarhead::SpawnHitEffect() {
    BaseBullet::SpawnHitEffect();
    if (GameCameraView* camera = GameCameraView::Get()) camera->AddShake(kShake, kShakeSeconds);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(soundExplode);
}

void RocketBossSubmarine::Active(const AttackData& hit, const engine::Transform& releasePoint,
                                 engine::Vec2 to, float speed, engine::Transform* parent) {
    destination = to;
    BaseBullet::Active(hit, releasePoint, speed, parent);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx(soundMoving);
}

void RocketBossSubmarine::Move() {
    const float dt = engine::Time::deltaTime();
    const engine::Vec2 at = transform().Position();
    const engine::Vec2 toGoal = destination - at;
    const float step = moveSpeed * dt;
    // It homes on a point, not on the hero: once there it bursts (on the water where he was)
    // instead of circling the point for ever.
    if (toGoal.Length() <= std::max(kArrival, step)) {
        SpawnHitEffect();
        Deactive();
        return;
    }
    const engine::Vec2 wanted = toGoal.Normalized();
    engine::Vec2 heading = engine::Vec2::MoveTowards(transform().Right(), wanted, turnSpeed * dt);
    heading = heading.Length() > 1e-4f ? heading.Normalized() : wanted;
    PlaceAt(at + heading * step, heading);
}
