/*
 * Sorts pooled kinds into parent groups and passes objects out of and back into their pools. A
 * request wakes a stored object first, and an empty pool leads to a fresh one built under the
 * kind's group.
 */
#include "framework/pooling_controller.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace framework {

// Depends on the order of PoolKind. Texts lie after EnemyRifle, so their range must be tested
// first: TextCrit would otherwise land in Effects.
PoolGroup GroupOf(PoolKind kind) {
    if (kind == PoolKind::GrenadePlayer || kind == PoolKind::GrenadeEnemy)
        return PoolGroup::Grenades;
    if (kind >= PoolKind::TextDamage && kind <= PoolKind::TextWham) return PoolGroup::Texts;
    if (kind >= PoolKind::EnemyRifle) return PoolGroup::Effects;  // units, pick-ups and traps
    return PoolGroup::Bullets;
}

engine::Transform& PoolingController::Group(PoolGroup group) {
    // Indexed by PoolGroup, so the order must match that enum.
    static constexpr std::array<const char*, 4> kNames = {"Bullets", "Grenades", "Effects",
                                                          "Texts"};
    auto& ref = groups_[static_cast<size_t>(group)];
    if (!ref)
        ref = engine::Ref<engine::GameObject>(
            scene().CreateObject(kNames[static_cast<size_t>(group)], &transform()));
    return ref->transform();
}

engine::GameObject* PoolingController::Take(PoolKind kind) {
    engine::GameObject* o = Pool(kind).New();
    if (o) o->SetActive(true);
    return o;
}

engine::GameObject* PoolingController::TakeOrBuild(PoolKind kind, std::string_view templatePath,
                                                   engine::Vec2 position) {
    // The position goes to a fresh build only; a reused object is not moved here.
    if (engine::GameObject* o = Take(kind)) return o;
    if (templatePath.empty()) return nullptr;
    return engine::Engine::Current().Instantiate(templatePath, position, 0, &GroupFor(kind));
}

void PoolingController::Store(PoolKind kind, engine::GameObject& object) {
    // Deactivation may already make the object store itself; the pool then ignores the second
    // entry.
    object.SetActive(false);
    Pool(kind).Store(object);
}

}  // namespace framework
