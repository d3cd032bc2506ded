#include "stage/paralax_object.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "modes/game_controller.h"
#include "stage/camera_follow.h"

void ParalaxObject::Start() {
    CameraFollow* camera = CameraFollow::Instance();
    // Ride with the camera, keeping the authored offsets from its first view.
    transform().SetParent(&camera->transform(), true);
    lastCameraX_ = camera->transform().Position().x;
}

void ParalaxObject::LateUpdate() {
    BaseUnit* hero = GameController::Exists() ? GameController::Instance()->Player() : nullptr;
    if (!hero) return;
    const float cameraX = CameraFollow::Instance()->transform().Position().x;
    const float moved = cameraX - lastCameraX_;
    if (std::fabs(moved) <= kMinCameraMove || !hero->IsMoving()) return;
    lastCameraX_ = cameraX;
    const float sign = moved > 0 ? 1.0f : -1.0f;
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
        if (p.x < endPoint) p.x += span;
        if (p.x > startPoint) p.x -= span;
        t.SetLocalPosition(p);
    }
}
