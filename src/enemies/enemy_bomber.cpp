/*
 * Flies level across the view in one direction, starts throws on a timer and deactivates itself
 * past the far edge. Renew picks the side and SetFromLeft applies it; movement and the exit test
 * both follow that flag. Attack only starts the throw animation, and its completion releases the
 * bomb, so the aircraft keeps moving in between.
 */
#include "enemies/enemy_bomber.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "units/unit_services.h"
#include "weapons/bomb.h"

void EnemyBomber::Update() {
    // Runs first, and for a dead bomber too. It may deactivate the object, in which case the check
    // below skips this frame's movement and attack.
    TrackOutOfScreen();
    if (isDead || !gameObject().ActiveSelf()) return;
    Attack();
}

void EnemyBomber::LoadStatsAsset() {
    // asset_ keeps the concrete type, whose projectile values ReleaseBomb reads; baseStats refers
    // to the same stats.
    asset_ = LoadStats<SO_EnemyHasProjectileStats>();
    baseStats = asset_;
}

void EnemyBomber::Renew() {
    BaseAircraftEnemy::Renew();
    // Entered left of the view's centre: it flies to the right. The trigger confirms the side.
    if (const GameCameraView* view = GameCameraView::Get()) {
        const ViewEdges e = view->Edges();
        // With view edges at -8 and 8 the middle is 0, so a start at x = -10 counts as from the
        // left. Without a view the previous side is kept.
        isFromLeft = transform().Position().x < (e.left.x + e.right.x) / 2;
    }
    SetFromLeft(isFromLeft);
}

void EnemyBomber::SetFromLeft(bool fromLeft) {
    isFromLeft = fromLeft;
    if (engine::Skeleton* skeleton = GetSkeleton()) skeleton->SetFlipX(!isFromLeft);
    SetTilt(0);
    UpdateTransformPoints();
}

void EnemyBomber::TrackOutOfScreen() {
    const GameCameraView* view = GameCameraView::Get();
    if (!view || !gameObject().ActiveSelf()) return;
    const ViewEdges e = view->Edges();
    const float x = transform().Position().x;
    // Only the far edge is tested, so the bomber can start outside the edge it enters by without
    // being removed.
    if (isFromLeft ? x - kScreenMargin > e.right.x : x + kScreenMargin < e.left.x) Deactive();
}

void EnemyBomber::Attack() {
    const engine::Vec2 p = transform().Position();
    const float step = stats.moveSpeed * engine::Time::deltaTime();
    FlyTo({p.x + (isFromLeft ? step : -step), p.y});
    const float now = engine::Time::time();
    // Used as the seconds between the starts of two throws, so the animation's length is part of
    // the interval.
    if (now - lastTimeAttack > stats.AttackRate()) {
        lastTimeAttack = now;
        PlayAnimationThrow();
    }
}

void EnemyBomber::PlayAnimationThrow() {
    // The bomb leaves when the bay has opened: the track is mixed out after that, not on a
    // timer that could cut the opening short.
    if (auto entry = SetAnimation(kTrackAction, throwGrenade, false)) {
        entry->SetTimeScale(kThrowSpeed);
        entry->SetMixDuration(0);
    }
}

void EnemyBomber::HandleAnimationCompleted(const engine::TrackEntryPtr& entry) {
    BaseAircraftEnemy::HandleAnimationCompleted(entry);
    if (entry && !isDead && entry->AnimationName() == throwGrenade) {
        PlaySound(soundAttack);
        ReleaseBomb();
        EmptyTrack(kTrackAction, kShootMixOut);
    }
}

void EnemyBomber::ReleaseBomb() {
    const engine::GameObject* point = bombReleasePoint.Get();
    // As every enemy's: nothing is dropped from out of the hero's sight.
    if (!point || !IsInView()) return;
    auto* bomb = dynamic_cast<Bomb*>(SpawnBullet(framework::PoolKind::BulletBomb, bombTemplate));
    if (!bomb) return;
    const SO_EnemyHasProjectileStats* asset = asset_.get();
    // Without stats the bomb still drops, with zero damage and radius.
    const AttackData hit(this, asset ? asset->ProjectileDamage() : 0,
                         asset ? asset->ProjectileDamageRadius() : 0, false, WeaponType::NormalGun,
                         -1);
    bomb->Active(
        hit, point->transform(), 0,
        &framework::PoolingController::Instance()->GroupFor(framework::PoolKind::BulletBomb));
}
