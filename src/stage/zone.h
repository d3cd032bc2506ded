#pragma once

#include <optional>
#include <vector>

#include "enemies/walk_bounds.h"
#include "engine/core/component.h"
#include "stage/map_enums.h"

// One zone of a stage: the walls that close it while its main enemies live, the camera bounds
// they give, and what appears once it is cleared.
class Zone : public engine::Component {
  public:
    int id = 0;
    bool isFinalZone = false;
    // The end wall stays when the zone is cleared.
    bool isLockWallEndWhenClear = false;
    engine::Ref<engine::GameObject> wallStart, wallEnd;
    CameraLockDirection wallStartLockDir = CameraLockDirection::Left;
    CameraLockDirection wallEndLockDir = CameraLockDirection::Right;
    std::vector<engine::Ref<engine::GameObject>> objectAppearWhenClear;

    // Hides the walls and what appears on clear.
    void Awake() override;
    // Listens to ClearZone.
    void Start() override;

    // Shows both walls and bounds the camera by them.
    void Lock();
    // Bounds the camera by the walls without showing them: wallStart/wallEnd x as the left and
    // right margins when they lock Left/Right (or the reverse for Right/Left); other
    // combinations leave the margins.
    void SetCameraMargin() const;
    void ShowObjectsAppearWhenClear();
    void SetWallEndActive(bool active);
    void SetWallStartActive(bool active);
    // The x between the inner faces of the two walls, drawn in by `inset` on each side; none
    // without both walls.
    std::optional<WalkBounds> InnerSpan(float inset) const;

  private:
    void OnClearZone(int zoneId);
};
