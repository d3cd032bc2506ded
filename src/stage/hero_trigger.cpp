/*
 * Reduces physics contacts to a single OnHeroEnter call per sensor.
 */
#include "stage/hero_trigger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"
#include "framework/static_value.h"

bool HeroTrigger::IsHero(const engine::Collider2D& collider) {
    // The root is tested, so a shape on a child object of the hero counts too.
    return collider.gameObject().transform().Root().gameObject().CompareTag(
        framework::StaticValue::TAG_PLAYER);
}

void HeroTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (used_ || !IsHero(other)) return;
    // Set first, so a contact raised during OnHeroEnter is ignored.
    used_ = true;
    OnHeroEnter();
}

void HeroTrigger::SetSensorEnabled(bool enabled) {
    for (engine::Collider2D* collider : gameObject().GetComponents<engine::Collider2D>())
        collider->SetEnabled(enabled);
}
