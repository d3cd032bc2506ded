#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/event_payload.h"

class BaseUnit;

// The outcome of a boss's projectile, naming the boss it belongs to: a boss acts only on its own
// outcomes, so two bosses of a kind in one survival wave never steer each other.
struct BossProjectileOutcome {
    engine::Ref<BaseUnit> boss;
};

// Where a boss's beam first touched the ground.
struct BossLaserGroundHit {
    engine::Ref<BaseUnit> boss;
    engine::Vec2 point;
};

// A part of a boss (a professor's satellite) destroyed, naming the boss it belongs to.
struct BossPartDown {
    engine::Ref<BaseUnit> boss;
};

FRAMEWORK_EVENT_PAYLOAD(RocketMegatankHitPlayer, BossProjectileOutcome);
FRAMEWORK_EVENT_PAYLOAD(RocketMegatankMissPlayer, BossProjectileOutcome);
FRAMEWORK_EVENT_PAYLOAD(LaserPoisonHitGround, BossLaserGroundHit);
FRAMEWORK_EVENT_PAYLOAD(BossProfessorSatelliteDie, BossPartDown);
