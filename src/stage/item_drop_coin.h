#pragma once

#include <string>

#include "stage/base_item_drop.h"

// A coin: bursts out of the body, flashes from 4 s and is lost at 7 s unless taken. With the
// coin magnet it flies to the hero after 2 s.
class ItemDropCoin : public BaseItemDrop {
  public:
    static constexpr float kTimeFlash = 4, kTimeDisappear = 7, kFlashInterval = 0.2f;
    static constexpr float kAutoMoveDelay = 2, kAutoMoveSpeed = 25;
    static constexpr float kForceX = 80, kForceMinY = 200, kForceMaxY = 250;

    float timerDisappear = 0;
    float timerFlash = 0;
    bool flagFlash = false;
    bool isAutoMoveToPlayer = false;
    std::string methodNameAutoMove = "ActiveAutoMove";

    void Active(const ItemDropData& itemData, engine::Vec2 position) override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void AddRandomForce();
    // Kinematic trigger that flies to the hero.
    void ActiveAutoMove();
};
