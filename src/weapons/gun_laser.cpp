/*
 * Draws a straight beam after each frame's updates and turns it into timed damage.
 * GunLaser::ShowBeam switches the beam on and off; while it is shown, LateUpdate first redraws it,
 * which sets hitPoint, and then ticks along the segment that ends there. The interval, the hit and
 * the round all come through the owning GunLaser, so a beam without an owner is drawn but burns
 * nobody.
 */
#include "weapons/gun_laser.h"

#include <array>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "units/unit_registry.h"
#include "weapons/base_muzzle.h"

void LaserByGun::Active(bool isActive) {
    timerApplyDamage = 0;
    gameObject().SetActive(isActive);
    if (isActive) {
        // Drawn at once, so the beam does not appear with the end points of its last use.
        Draw(transform().Position());
        PlayLoop(audioSource.Get(), soundLaser);
    } else {
        StopLoop(audioSource.Get());
    }
}

void LaserByGun::LateUpdate() {
    const engine::Vec2 from = transform().Position();
    Draw(from);
    Tick(from);
}

void LaserByGun::Draw(engine::Vec2 from) {
    const engine::Vec2 axis = transform().Right();
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(from, axis, laserRange, stopLayerMask);
    hitPoint = hit ? hit.point : from + axis * laserRange;
    if (engine::LineRenderer* line = laserRender.Get()) line->SetPositions({from, hitPoint});
    if (engine::GameObject* effect = hitEffect.Get()) effect->transform().SetPosition(hitPoint);
    engine::LineRenderer* noise = laserNoise.Get();
    // Below two points the division by noiseCount - 1 would be by zero or the list would be empty.
    if (!noise || noiseCount < 2) return;
    const engine::Vec2 up = transform().Up();
    std::vector<engine::Vec2> points(static_cast<size_t>(noiseCount));
    for (int i = 0; i < noiseCount; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(noiseCount - 1);
        points[static_cast<size_t>(i)] = engine::Vec2::Lerp(from, hitPoint, t);
        // The two end points stay on the beam. With noiseCount 10, points 1 to 8 shift sideways by
        // up to noiseRandomOffset.
        if (i > 0 && i < noiseCount - 1)
            points[static_cast<size_t>(i)] +=
                up * engine::Random::Range(-noiseRandomOffset, noiseRandomOffset);
    }
    noise->SetWidth(noiseWidth, noiseWidth);
    noise->SetPositions(std::move(points));
}

void LaserByGun::Tick(engine::Vec2 from) {
    GunLaser* owner = gun.Get();
    if (!owner) return;
    timerApplyDamage += engine::Time::deltaTime();
    if (timerApplyDamage < owner->TimeApplyDamage()) return;
    // Restarts even if this tick finds nobody, so a unit entering the beam may wait up to a full
    // interval.
    timerApplyDamage = 0;
    std::array<engine::RaycastHit2D, kMaxVictims> victims{};
    // The array's size caps the cast at kMaxVictims colliders, before dead and off-screen units
    // are filtered out.
    const int found = engine::Physics2D::LinecastAll(from, hitPoint, victims, victimLayerMask);
    const UnitRegistry* units = UnitRegistry::TryInstance();
    std::vector<BaseUnit*> burnt;
    for (int i = 0; i < found && units; ++i) {
        const engine::Collider2D* collider = victims[static_cast<size_t>(i)].collider;
        if (!collider) continue;
        BaseUnit* unit = units->GetUnit(collider->transform().Root().gameObject());
        if (unit && !unit->isDead && !unit->IsOutOfScreen()) burnt.push_back(unit);
    }
    // A tick that reaches no unit (only a wall, or nothing) spends nothing.
    if (burnt.empty() || !owner->HasTickRound()) return;
    // The hit is built anew for each unit, while the whole tick is paid for once.
    for (BaseUnit* unit : burnt) unit->TakeDamage(ShooterGunHit(owner->Shooter()));
    owner->SpendTickRound();
}

void GunLaser::ShowBeam(bool on) {
    if (LaserByGun* beam = laser.Get()) beam->Active(on);
    if (on) {
        ActiveMuzzle();
    } else if (BaseMuzzle* flash = muzzle.Get()) {
        flash->Deactive();
    }
}
