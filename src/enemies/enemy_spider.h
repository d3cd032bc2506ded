#pragma once

#include <string>

#include "enemies/base_enemy.h"

// A giant spider: walks up to the hero and spits a weaving shot (BulletSpider) at its attack
// rate while it sees him. It has no weapon to aim.
class EnemySpider : public BaseEnemy {
  public:
    std::string bulletTemplate;
    engine::Ref<engine::GameObject> firePoint;  // the fangs, turned with the facing

    void SetCloseRange() override;
    void Attack() override;
    void ReleaseAttack() override;
};
