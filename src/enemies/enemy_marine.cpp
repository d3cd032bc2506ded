/*
 * Plays an emergence as a chain of callbacks, then fights at close range. FadeInDone starts the
 * leap, completion of the leap calls Rise, and the end of its tween turns physics on and opens the
 * flags that Update and Attack wait for. In a fight, flagAttack allows one blow at a time, and the
 * animation event delivers its damage. Renew puts the body back into its held state.
 */
#include "enemies/enemy_marine.h"

#include <cmath>

#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"

void EnemyMarine::Awake() {
    BaseEnemy::Awake();
    framework::RegisterListener<framework::EventID::BossSubmarineDie>(*this, [this] {
        // A marine that is already inactive is left alone.
        if (gameObject().ActiveSelf()) Deactive();
    });
}

void EnemyMarine::Update() {
    if (isDead || !isReadyAttack) return;
    Attack();
}

void EnemyMarine::Renew() {
    BaseEnemy::Renew();
    // Reach is measured by IsTargetInCloseRange, and Rise doesn't turn the sensors back on.
    ActiveSensor(false);
    isAppearDone = false;
    flagAttack = false;
    isImmortal = true;
    // Held in the water until it has risen: it must not sink, nor stand on what it leaps past.
    if (engine::Rigidbody2D* r = Rigid()) {
        r->SetBodyType(engine::RigidbodyType2D::Kinematic);
        r->SetVelocity({});
    }
    SetShapesEnabled(false);
}

void EnemyMarine::Active(int level_, engine::Vec2 position, float underWater) {
    BaseEnemy::Active(id, level_, position);
    underWaterY = underWater;
}

void EnemyMarine::Active(const EnemySpawnData& d) {
    // In other modes a placed marine isn't activated at all.
    if (GameData::mode != GameMode::Campaign) return;
    isInvisibleWhenActive = true;
    EnemySpawnData below = d;
    // Only the copy is lowered, because the original height is still needed as the end of the
    // rise: a spot at y = 5 gives a start at 3.8 and an underWaterY of 5.
    below.position.y -= kPlacedDepth;
    BaseEnemy::Active(below);
    underWaterY = d.position.y;
    SetTarget(UnitRegistry::TryPlayer());
}

void EnemyMarine::FadeIn() {
    // Hidden at once, so it doesn't show at full opacity before the tween's first step.
    AlphaSetter(0);
    engine::Tweens()
        .Value(*this, 0, 1, kFadeInSeconds, [this](float a) { AlphaSetter(a); })
        ->OnComplete([this] { FadeInDone(); });
}

void EnemyMarine::FadeInDone() {
    SetAnimation(kTrackBody, jumpForward, false);
}

void EnemyMarine::SetShapesEnabled(bool enabled) {
    if (engine::Collider2D* body = bodyCollider.Get()) body->SetEnabled(enabled);
    if (engine::Collider2D* foot = footCollider.Get()) foot->SetEnabled(enabled);
}

void EnemyMarine::Rise() {
    PlayAnimationIdle();
    const float fromY = transform().Position().y;
    // Body and picture rise together: the kinematic body is moved with the transform.
    engine::Tweens()
        .Value(*this, fromY, underWaterY, kRiseSeconds,
               [this](float y) {
                   // x is read afresh at each step, so the tween drives the height alone.
                   const engine::Vec2 p{transform().Position().x, y};
                   transform().SetPosition(p);
                   if (engine::Rigidbody2D* r = Rigid()) r->SetPosition(p);
               })
        ->OnComplete([this] {
            // Physics takes over only at the final height. The flags change in the same callback,
            // so it becomes open to damage at the moment it may strike.
            if (engine::Rigidbody2D* r = Rigid()) r->SetBodyType(engine::RigidbodyType2D::Dynamic);
            SetShapesEnabled(true);
            isAppearDone = true;
            isReadyAttack = true;
            isImmortal = false;
        });
}

void EnemyMarine::Attack() {
    if (state != EnemyState::Attack || !isAppearDone) return;
    if (!CheckTargetForAttack(true) || flagAttack) return;
    UpdateDirection();
    if (!IsTargetInCloseRange()) {
        PlayAnimationMove();
        Move();
        return;
    }
    const float now = engine::Time::time();
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationIdle();
        StopMoving();
        // Until completion clears this flag, Attack returns early, which holds back turning and
        // walking as well as further blows.
        flagAttack = true;
        SetAnimation(kTrackAction, meleeAttack, false);
    }
}

bool EnemyMarine::IsTargetInCloseRange() const {
    const BaseUnit* t = target.Get();
    if (!t) return false;
    const engine::Vec2 d = t->transform().Position() - BodyCenterPoint();
    // The limit applies to the squared length, a reach of about 1.14 units: an offset of (1, 0.5)
    // gives 1.25 and is inside, while (1, 0.6) gives 1.36 and is outside.
    return d.SqrLength() < kCloseRangeSqr && std::abs(d.y) < kCloseRangeY;
}

void EnemyMarine::HandleAnimationEvent(const engine::TrackEntryPtr& /*entry*/,
                                       const engine::Event& e) {
    if (isDead || eventMeleeAttack.empty() || e.Name() != eventMeleeAttack) return;
    // Range is tested again when the blow lands, so a target that has moved away since the swing
    // began isn't hurt.
    if (!IsTargetInCloseRange()) return;
    BaseUnit* t = target.Get();
    const UnitRegistry* units = UnitRegistry::TryInstance();
    // The target must carry the player tag and also be the unit registered for its own object.
    if (!t || !units || !t->gameObject().CompareTag(framework::StaticValue::TAG_PLAYER) ||
        units->GetUnit(t->gameObject()) != t)
        return;
    PlaySound(soundAttack);
    t->TakeDamage(GetCurentAttackData());
}

void EnemyMarine::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    BaseEnemy::HandleAnimationCompleted(entry);
    if (!entry || isDead) return;
    if (entry->AnimationName() == jumpForward) {
        Rise();
    } else if (entry->AnimationName() == meleeAttack) {
        flagAttack = false;
        EmptyTrack(kTrackAction);
    }
}
