#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/shape_colliders.h"

// The lift doors that take the hero to the floor above: the lower door (`startDoor`) slides
// open as the stage starts; walking in fades the screen to black, shows the upper floor's
// objects and hides the lower floor's, puts the hero at `playerPoint` behind the open upper door
// (`endDoor`), moves the camera's left bound to the wall upstairs and closes that door behind
// him.
class TriggerOpenTransportDoor : public engine::Component {
  public:
    static constexpr float kDoorSpeed = 2;
    static constexpr float kSnapDistance = 0.1f;
    static constexpr float kFadeSpeed = 2;

    engine::Ref<engine::GameObject> startDoor, startDoorOpenPosition, endDoor, endDoorOpenPosition,
        playerPoint;
    engine::Ref<engine::GameObject> wallLockLeftUpstairs;
    std::vector<engine::Ref<engine::GameObject>> objectsHide, objectsShow;
    engine::Ref<engine::BoxCollider2D> triggerPlayerEnter;
    engine::Vec2 startDoorClosedPosition, endDoorClosedPosition;
    bool isOpeningDoor = false, isClosingDoor = false;

    bool IsUsed() const { return used_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void LoadObjects();
    void MovePlayerUpstairs();
    void CloseDestinationDoor();

  private:
    // Moves a door towards `to` at the door speed; true once it is there.
    static bool SlideDoor(engine::GameObject& door, engine::Vec2 to);
    bool used_ = false;
};
