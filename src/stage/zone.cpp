#include "stage/zone.h"

#include "engine/core/game_object.h"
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
    if (!wallStart || !wallEnd) return;
    CameraFollow* camera = CameraFollow::Instance();
    const float start = wallStart->transform().Position().x;
    const float end = wallEnd->transform().Position().x;
    using D = CameraLockDirection;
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
    if (zoneId == id && !isFinalZone) SetWallEndActive(false);
}
