/*
 * Gives the feedback of hits and explosions: pooled comic text, and the shake and sound of a
 * blast. A missing camera, sound manager or BaseEffect component skips its own step and nothing
 * else.
 */
#include "weapons/weapon_effects.h"

#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "units/unit_services.h"
#include "weapons/base_effect.h"

namespace {
constexpr float kExplosionShakeAmount = 0.15f, kExplosionShakeSeconds = 0.35f;
}

void SpawnComicText(framework::PoolKind kind, std::string_view templatePath, engine::Vec2 position,
                    engine::Transform* parent) {
    if (templatePath.empty()) return;
    engine::GameObject* object =
        framework::PoolingController::Instance()->TakeOrBuild(kind, templatePath, position);
    if (BaseEffect* effect = object ? object->GetComponent<BaseEffect>() : nullptr)
        effect->Active(position, parent);
}

void PlayExplosionFeedback() {
    // The two steps are independent: with no camera the sound still plays.
    if (GameCameraView* camera = GameCameraView::Get())
        camera->AddShake(kExplosionShakeAmount, kExplosionShakeSeconds);
    if (auto* sounds = framework::SoundManager::Instance())
        sounds->PlaySfx(framework::StaticValue::SOUND_SFX_EXPLOSIVE);
}
