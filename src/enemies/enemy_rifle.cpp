/*
 * Posts the rifle-kill event once the base class has handled the death.
 */
#include "enemies/enemy_rifle.h"

#include "framework/event_dispatcher.h"

void EnemyRifle::Die() {
    BaseArmedEnemy::Die();
    framework::PostEvent<framework::EventID::KillEnemyRifle>();
}
