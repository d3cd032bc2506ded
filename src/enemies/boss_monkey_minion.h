#pragma once

#include <string>

#include "enemies/base_enemy.h"

class BossMonkey;

// One of the monkey's minions: it fades in where the boss calls it, runs to a random spot
// between its bounds (unhurt until it arrives), then lobs stones at the hero. It leaves with its
// boss.
class BossMonkeyMinion : public BaseEnemy {
  public:
    // Authored on the template.
    std::string stoneTemplate;
    engine::Ref<engine::GameObject> stoneStartPoint;
    engine::Vec2 stoneDirection{1, 1};  // for facing right
    engine::Ref<engine::GameObject> healthBarLeft, healthBarRight;
    std::string throwStone, eventThrowStone, soundAppear;

    // Run-time state.
    bool flagThrow = false, flagEntrance = true;
    engine::Vec2 mostLeftPoint, mostRightPoint, standPosition;
    engine::Ref<BaseUnit> boss;  // the monkey that called it

    void Awake() override;
    void Update() override;
    void Attack() override;
    void UpdateDirection() override;
    void UpdateTransformPoints() override;
    void Renew() override;
    void Deactive() override;
    void PlayAnimationThrow() override;
    void HandleAnimationCompleted(const engine::TrackEntryPtr& entry) override;
    void HandleAnimationEvent(const engine::TrackEntryPtr& entry, const engine::Event& e) override;

    // Stores the bounds and picks the spot it runs to.
    void SetPoints(engine::Vec2 mostLeft, engine::Vec2 mostRight);
    void Entrance();
    // A minion from its pool (or a fresh copy of the template).
    static BossMonkeyMinion* GetFromPool(const std::string& templatePath);

  private:
    void ReleaseStone();
};
