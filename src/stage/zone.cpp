/*
 * Closes and reopens a stretch of the stage by switching two wall objects and deriving camera
 * margins and a walkable span from their positions. Awake starts with everything hidden, Lock
 * closes the zone, and a ClearZone event with the matching id opens the way forward. Showing the
 * cleared-zone objects is a separate call that the event handler does not make.
 */
#include "stage/zone.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/shape_colliders.h"
#include "framework/event_dispatcher.h"
#include "stage/camera_follow.h"

void Zone::Awake() {
    SetWallStartActive(false);
    SetWallEndActive(false);
    for (auto& object : objectAppearWhenClear)
        if (object) object->SetActive(false);
}

void Zone::Start() {
    framework::RegisterListener<framework::EventID::ClearZone>(
        *this, [this](const int& zoneId) { OnClearZone(zoneId); });
}

void Zone::SetWallStartActive(bool active) {
    if (wallStart) wallStart->SetActive(active);
}
void Zone::SetWallEndActive(bool active) {
    if (wallEnd) wallEnd->SetActive(active);
}

void Zone::Lock() {
    SetWallStartActive(true);
    SetWallEndActive(true);
    SetCameraMargin();
}

void Zone::SetCameraMargin() const {
    // One wall alone gives no margins, since both sides are set as a pair.
    if (!wallStart || !wallEnd) return;
    CameraFollow* camera = CameraFollow::Instance();
    const float start = wallStart->transform().Position().x;
    const float end = wallEnd->transform().Position().x;
    using D = CameraLockDirection;
    // The mirrored zone runs right to left: a start wall at x 30 and an end wall at 10 give a
    // right margin of 30 and a left margin of 10.
    if (wallStartLockDir == D::Right && wallEndLockDir == D::Left) {
        camera->SetMarginRight(start);
        camera->SetMarginLeft(end);
    } else if (wallStartLockDir == D::Left && wallEndLockDir == D::Right) {
        camera->SetMarginLeft(start);
        camera->SetMarginRight(end);
    }
}

void Zone::ShowObjectsAppearWhenClear() {
    for (auto& object : objectAppearWhenClear)
        if (object) object->SetActive(true);
}

void Zone::OnClearZone(int zoneId) {
    // The event reaches every listening zone, hence the id check. Only the end wall drops; the
    // start wall still bars the way back.
    if (zoneId == id && !isFinalZone) SetWallEndActive(false);
}

namespace {

// Half the width of a wall's box, 0 for other shapes.
float HalfWidth(const engine::GameObject& wall) {
    const auto* box = wall.GetComponent<engine::BoxCollider2D>();
    // The absolute value keeps the width positive for a wall mirrored by a negative scale.
    return box ? box->Size().x * std::abs(wall.transform().LossyScale().x) / 2 : 0;
}

}  // namespace

std::optional<WalkBounds> Zone::InnerSpan(float inset) const {
    const engine::GameObject* a = wallStart.Get();
    const engine::GameObject* b = wallEnd.Get();
    if (!a || !b) return std::nullopt;
    // Sorted by x because the start wall may stand on the right in a mirrored zone.
    const engine::GameObject* left =
        a->transform().Position().x <= b->transform().Position().x ? a : b;
    const engine::GameObject* right = left == a ? b : a;
    // Walls at 0 and 20 with boxes 2 wide and an inset of 0.5 give 1.5 to 18.5.
    WalkBounds span{left->transform().Position().x + HalfWidth(*left) + inset,
                    right->transform().Position().x - HalfWidth(*right) - inset};
    // Walls too close together would cross the bounds, so both collapse to the middle: 1.5 and 0.5
    // become 1 and 1, and left never exceeds right.
    if (span.left > span.right) span.left = span.right = (span.left + span.right) / 2;
    return span;
}
