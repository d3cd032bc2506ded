/*
 * Carries a pick-up through its pooled life: Active sets it up, a touch by the hero or his boat
 * leads to PickUp, and Deactive returns it to the pool for another use.
 */
#include "stage/base_item_drop.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision_2d.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "units/unit_registry.h"

void BaseItemDrop::Active(const ItemDropData& itemData, engine::Vec2 position) {
    data = itemData;
    transform().SetPosition(position);
    // The physics body is placed along with the transform, so both start from the same point.
    if (engine::Rigidbody2D* body = rigid.Get()) body->SetPosition(position);
    if (engine::Collider2D* c = col.Get()) c->SetEnabled(true);
    gameObject().SetActive(true);
}

void BaseItemDrop::Deactive() {
    if (!gameObject().ActiveSelf()) return;  // already stored
    if (engine::Collider2D* c = col.Get()) c->SetEnabled(false);
    framework::PoolingController::Instance()->Store(poolKind, gameObject());
}

bool BaseItemDrop::IsHeroBody(const engine::Collider2D& collider) {
    return collider.transform().Root().gameObject().CompareTag(framework::StaticValue::TAG_PLAYER);
}

void BaseItemDrop::PickUp() {
    // A further contact after the pick-up was put away must not post the reward again.
    if (!gameObject().ActiveSelf()) return;
    // Posted before storing, while the data still belongs to this drop.
    framework::PostEvent<framework::EventID::GetItemDrop>(data);
    Deactive();
}

void BaseItemDrop::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider && IsHeroBody(*collision.collider)) PickUp();
}

void BaseItemDrop::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!IsHeroBody(other)) return;
    const UnitRegistry* units = UnitRegistry::TryInstance();
    const BaseUnit* unit = units ? units->GetUnit(other.transform().Root().gameObject()) : nullptr;
    // A hero's trigger counts only if his root is registered as a rubber boat; on foot he picks up
    // by collision instead.
    if (unit && unit->IsRubberBoat()) PickUp();
}
