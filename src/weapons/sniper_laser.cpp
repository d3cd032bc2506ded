/*
 * Keeps an aiming line up to date: Start sets its width once, and LateUpdate casts a ray and draws
 * to its end.
 */
#include "weapons/sniper_laser.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_2d.h"

void SniperLaser::Start() {
    if (engine::LineRenderer* line = laserRender.Get()) line->SetWidth(laserWidth, laserWidth);
}

void SniperLaser::LateUpdate() {
    const engine::Vec2 from = transform().Position();
    const engine::Vec2 direction = transform().Right();
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(from, direction, laserRange, collisionMask);
    // Stored even when there is no line renderer to draw it.
    hitPoint = hit ? hit.point : from + direction * laserRange;
    if (engine::LineRenderer* line = laserRender.Get()) line->SetPositions({from, hitPoint});
}
