/*
 * Forwards the hero's camera requests to the components on the camera's own object, and drops a
 * request when the component for it is absent. Attach can be called repeatedly, as it returns an
 * existing link before adding one.
 */
#include "stage/hero_camera_link.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "stage/camera_follow.h"
#include "stage/slow_motion.h"

void HeroCameraLink::SetFollowTarget(engine::Transform* target) {
    if (auto* camera = GetComponent<CameraFollow>())
        camera->SetTarget(target ? &target->gameObject() : nullptr);
}

void HeroCameraLink::ResetToTarget() {
    if (auto* camera = GetComponent<CameraFollow>()) camera->ResetCameraToPlayer();
}

void HeroCameraLink::StartSlowMotion(float duration) {
    // The empty second argument means nothing is run when the slow motion ends.
    if (auto* slow = GetComponent<SlowMotion>()) slow->Show(duration, {});
}

HeroCameraLink* HeroCameraLink::Attach() {
    CameraFollow* follow = CameraFollow::TryInstance();
    if (!follow) return nullptr;
    engine::GameObject& camera = follow->gameObject();
    if (auto* link = camera.GetComponent<HeroCameraLink>()) return link;
    return &camera.AddComponent<HeroCameraLink>();
}
