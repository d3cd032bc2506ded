/*
 * Brings a called minion in and keeps it throwing. Renew shields it and raises flagEntrance, the
 * next Update starts a walk to the spot SetPoints picked, and the end of that walk lifts the
 * shield and opens the way to Attack. An attack merely starts the throw animation: the stone
 * leaves on the animation's event, and flagThrow bars another throw until the animation completes.
 * SetPoints has to be called before that first Update, because Entrance reads standPosition once.
 */
#include "enemies/boss_monkey_minion.h"

#include <algorithm>
#include <cmath>

#include "enemies/boss_monkey_events.h"
#include "enemies/boss_monkey_stones.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/util/random.h"
#include "framework/event_dispatcher.h"

// Gives null when the pooled object is not a BossMonkeyMinion, so the caller has to test the
// result.
BossMonkeyMinion* BossMonkeyMinion::GetFromPool(const std::string& templatePath) {
    return dynamic_cast<BossMonkeyMinion*>(
        FromPool(framework::PoolKind::BossMonkeyMinion, templatePath));
}

void BossMonkeyMinion::Awake() {
    BaseEnemy::Awake();
    poolKind = framework::PoolKind::BossMonkeyMinion;
    // From its creation on: a boss killed in the very frame its minion came still takes it along.
    framework::RegisterListener<framework::EventID::BossMonkeyDie>(
        *this, [this](const BossMonkeyNotice& n) {
            // Only its own boss's death sends it away; a minion already put away stays so.
            if (n.boss.Get() == boss.Get() && gameObject().ActiveSelf()) Deactive();
        });
}

void BossMonkeyMinion::Renew() {
    BaseEnemy::Renew();
    ActiveSensor(false);
    isReadyAttack = false;
    isImmortal = true;
    flagThrow = false;
    flagEntrance = true;
    PlaySound(soundAppear);
}

void BossMonkeyMinion::Deactive() {
    // The walk's tween has this minion as its target; left running, it would go on moving a minion
    // that has been put away.
    engine::Tweens().Kill(*this);
    // A notice whose boss reads null would now compare equal to this cleared reference; the
    // ActiveSelf test in the listener keeps that from putting the minion away twice.
    boss.Reset();
    BaseEnemy::Deactive();
}

void BossMonkeyMinion::SetPoints(engine::Vec2 mostLeft, engine::Vec2 mostRight) {
    mostLeftPoint = mostLeft;
    mostRightPoint = mostRight;
    // The bounds may come in either order: x values of 8 and 2 still give a spot from 2 to 8. The
    // height is taken from mostLeft alone.
    const float x0 = std::min(mostLeft.x, mostRight.x), x1 = std::max(mostLeft.x, mostRight.x);
    standPosition = {engine::Random::Range(x0, x1), mostLeft.y};
}

void BossMonkeyMinion::Update() {
    if (isDead) return;
    Entrance();
    if (!isReadyAttack) return;
    UpdateDirection();
    Attack();
}

void BossMonkeyMinion::Entrance() {
    if (!flagEntrance) return;
    flagEntrance = false;
    PlayAnimationMove();
    const float x = transform().Position().x;
    if (engine::Skeleton* skeleton = GetSkeleton()) skeleton->SetFlipX(standPosition.x < x);
    UpdateTransformPoints();
    // The floor of 0.1 keeps the division below from meeting zero. Six units at speed 2 take 3
    // seconds; at speed 0 they take 60.
    const float speed = std::max(stats.moveSpeed, 0.1f);
    const float seconds = std::abs(standPosition.x - x) / speed;
    // The minion may die or be put away during the walk, so the callback looks it up again through
    // this reference before it lifts the shield.
    const engine::Ref<BossMonkeyMinion> self(*this);
    engine::Tweens()
        .MoveX(transform(), standPosition.x, seconds)
        ->SetTarget(*this)
        .OnComplete([self] {
            BossMonkeyMinion* m = self.Get();
            if (!m || m->isDead || !m->gameObject().ActiveInHierarchy()) return;
            m->isImmortal = false;
            m->isReadyAttack = true;
            m->PlayAnimationIdle();
        });
}

void BossMonkeyMinion::UpdateDirection() {
    if (engine::Skeleton* skeleton = GetSkeleton())
        if (const BaseUnit* t = target.Get())
            skeleton->SetFlipX(t->transform().Position().x < transform().Position().x);
    // Comes after the flip, since the side of the health bar is chosen from FlipX.
    UpdateTransformPoints();
}

void BossMonkeyMinion::UpdateTransformPoints() {
    BaseEnemy::UpdateTransformPoints();
    const engine::GameObject* bar = healthBar.Get();
    engine::Transform* holder = bar ? bar->transform().Parent() : nullptr;
    const engine::GameObject* spot =
        (GetSkeleton() && GetSkeleton()->FlipX()) ? healthBarLeft.Get() : healthBarRight.Get();
    if (holder && spot) holder->SetPosition(spot->transform().Position());
}

void BossMonkeyMinion::Attack() {
    if (state != EnemyState::Attack) return;
    const BaseUnit* t = target.Get();
    if (!t || t->isDead) {
        CancelCombat();
        return;
    }
    // The wait counts from the start of the last throw. With a rate of 2 seconds and a 2.5 second
    // animation, flagThrow holds the next throw back until 2.5.
    const float now = engine::Time::time();
    if (flagThrow || now - lastTimeAttack <= stats.AttackRate()) return;
    lastTimeAttack = now;
    flagThrow = true;
    PlaySound(soundAttack);
    PlayAnimationThrow();
}

void BossMonkeyMinion::PlayAnimationThrow() {
    SetAnimation(kTrackBody, throwStone, false);
}

void BossMonkeyMinion::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    if (entry && !isDead && entry->AnimationName() == throwStone) {
        flagThrow = false;
        PlayAnimationIdle();
        return;
    }
    BaseEnemy::HandleAnimationCompleted(entry);
}

void BossMonkeyMinion::HandleAnimationEvent(const engine::TrackEntryPtr& entry,
                                            const engine::Event& e) {
    if (!isDead && e.Name() == eventThrowStone) {
        ReleaseStone();
        return;
    }
    BaseEnemy::HandleAnimationEvent(entry, e);
}

void BossMonkeyMinion::ReleaseStone() {
    // The target can vanish between the start of the animation and its throw event; the throw then
    // ends without a stone.
    const BaseUnit* t = target.Get();
    const engine::GameObject* start = stoneStartPoint.Get();
    if (!t || !start) return;
    auto* stone = dynamic_cast<StoneBossMonkeyMinion*>(
        SpawnBullet(framework::PoolKind::StoneMonkeyMinion, stoneTemplate));
    if (!stone) return;
    const AttackData hit(this, stats.damage, 0, false, WeaponType::NormalGun, -1);
    const engine::GameObject* aim = t->bodyCenterPoint.Get();
    // Only x is mirrored: {1, 1} becomes {-1, 1} when the minion faces left, so the lob still goes
    // upwards.
    const engine::Vec2 direction{IsFacingRight() ? stoneDirection.x : -stoneDirection.x,
                                 stoneDirection.y};
    stone->Active(hit, start->transform(), aim ? aim->transform() : t->transform(), direction);
}
