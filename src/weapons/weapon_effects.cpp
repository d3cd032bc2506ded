#include "weapons/weapon_effects.h"

#include "engine/core/engine.h"
#include "modes/base_effect.h"

void SpawnComicText(framework::PoolKind kind, std::string_view templatePath, engine::Vec2 position,
                    engine::Transform* parent) {
    if (templatePath.empty()) return;
    auto* pools = framework::PoolingController::Instance();
    engine::GameObject* object = pools->Take(kind);
    if (!object)
        object = engine::Engine::Current().Instantiate(templatePath, position, 0,
                                                       &pools->GroupFor(kind));
    if (BaseEffect* effect = object ? object->GetComponent<BaseEffect>() : nullptr)
        effect->Active(position, parent);
}
