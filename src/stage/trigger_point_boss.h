#pragma once

#include "stage/hero_trigger.h"

class BaseEnemy;

// The boss arena: the hero walking in closes it between two walls and starts the boss warning;
// when the warning is done the boss enters.
class TriggerPointBoss : public HeroTrigger {
  public:
    // The stage music fades by this much every this many seconds before the boss music.
    static constexpr float kMusicFadeStep = 0.2f;

    int bossTemplate = 0;  // boss kind id
    int levelInNormal = 1;
    engine::Ref<engine::GameObject> lockWallLeft, lockWallRight;
    engine::Ref<engine::GameObject> lockPointTop, playerStandPosition, spawnPosition, basePosition;
    bool isAutoSpawnEnemy = false;

    // levelInNormal +2 at Hard, +7 at Crazy (campaign), within 1..20.
    int GetLevel() const;
    BaseEnemy* Boss() const { return boss_.Get(); }

    void Awake() override;
    void OnEnable() override;
    // Shows both walls and bounds the camera by them (and the top point when set).
    void Lock();

  protected:
    void OnHeroEnter() override;
    // Hands the boss kind its extra points; the base gives it basePosition.
    virtual void PrepareBoss(BaseEnemy& boss);

  private:
    void SpawnBoss();
    void SetWallsActive(bool active);
    engine::Routine ChangeToBossMusic();

    engine::Ref<BaseEnemy> boss_;
    bool warned_ = false;
};

// The stage's boss warning: shows the HUD's warning banner with its sound for `displayTime`;
// its end hides the banner and lets the boss in (WarningBossDone).
class WarningBoss : public engine::Component {
  public:
    // How long the banner stays when shown.
    float displayTime = 2.5f;

    void Active();
    void Deactive();
};
