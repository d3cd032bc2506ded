/*
 * Adds a camera shake and an explosion sound to the base bullet impact, skipping whichever service
 * is absent.
 */
#include "enemies/boss_bullets.h"

#include "framework/sound_manager.h"
#include "units/unit_services.h"

void HeavyBossBullet::SpawnHitEffect() {
    BaseBullet::SpawnHitEffect();
    if (GameCameraView* camera = GameCameraView::Get()) camera->AddShake(kShake, kShakeSeconds);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx("sfx_explosive");
}
