/*
 * Scrolls backgrounds while the hero walks, either by moving pieces or by shifting a texture. Both
 * components keep the camera x they last reacted to, set in Start, and in LateUpdate turn the move
 * since then into a sign. The sign gives just the direction; the pace comes from the speeds and
 * the frame time.
 */
#include "stage/paralax_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "stage/camera_follow.h"
#include "units/unit_registry.h"

void ParalaxObject::Start() {
    CameraFollow* camera = CameraFollow::Instance();
    // Ride with the camera, keeping the authored offsets from its first view.
    transform().SetParent(&camera->transform(), true);
    lastCameraX_ = camera->transform().Position().x;
}

namespace {

// The direction the camera moved since `lastX` while the hero walks, recording the new x; 0
// while it stands (or moved no more than the threshold).
float CameraMoveSign(float& lastX) {
    BaseUnit* hero = UnitRegistry::TryPlayer();
    if (!hero) return 0;
    const float cameraX = CameraFollow::Instance()->transform().Position().x;
    const float moved = cameraX - lastX;
    // lastX stays put on this return, so a slow drift adds up: at 0.015 a frame the first frame
    // gives 0, the second has 0.03 and counts.
    if (std::fabs(moved) <= ParalaxObject::kMinCameraMove || !hero->IsMoving()) return 0;
    lastX = cameraX;
    return moved > 0 ? 1.0f : -1.0f;
}

}  // namespace

void ParalaxObject::LateUpdate() {
    const float sign = CameraMoveSign(lastCameraX_);
    if (sign == 0) return;
    MoveBand(nearObjects, nearSpeed, sign);
    MoveBand(middleObjects, middleSpeed, sign);
    MoveBand(farObjects, farSpeed, sign);
}

void ParalaxObject::MoveBand(std::vector<engine::Ref<engine::GameObject>>& band, float speed,
                             float sign) {
    const float span = startPoint - endPoint;
    for (auto& piece : band) {
        if (!piece) continue;
        engine::Transform& t = piece->transform();
        engine::Vec3 p = t.LocalPosition3();
        p.x -= sign * speed * engine::Time::deltaTime();
        // Shifting by the whole span keeps the overshoot, and so the spacing of the pieces: with
        // the default bounds -20.1 comes back at 19.9, not 20.
        if (p.x < endPoint) p.x += span;
        if (p.x > startPoint) p.x -= span;
        t.SetLocalPosition(p);
    }
}

void ParalaxUV::Start() {
    renderer_ = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    lastCameraX_ = CameraFollow::Instance()->transform().Position().x;
}

void ParalaxUV::LateUpdate() {
    const float sign = CameraMoveSign(lastCameraX_);
    engine::SpriteRenderer* renderer = renderer_.Get();
    if (sign == 0 || !renderer) return;
    // fmod keeps the fraction and its sign, so the offset stays between -1 and 1: 1.02 becomes
    // 0.02.
    renderer->uvOffset.x =
        std::fmod(renderer->uvOffset.x + sign * speed * engine::Time::deltaTime(), 1.0f);
}
