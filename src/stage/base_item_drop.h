#pragma once

#include "engine/core/component.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pooling_controller.h"
#include "weapons/item_drop_data.h"

// A pick-up left by a killed enemy. The hero takes it by touching it: it posts
// EventID::GetItemDrop with its data and goes back to its kind's pool.
class BaseItemDrop : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody2D> rigid;
    ItemDropData data;
    engine::Ref<engine::Collider2D> col;
    engine::Ref<engine::SpriteRenderer> spr;
    framework::PoolKind poolKind = framework::PoolKind::ItemDropHealth;

    // Stores the data, moves to the position, enables the collider and shows the pick-up.
    virtual void Active(const ItemDropData& itemData, engine::Vec2 position);
    // Disables the collider, hides the pick-up and stores it in its pool (once).
    virtual void Deactive();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // A hero riding a boat never touches the ground the pick-up lies on (the boat is a trigger
    // and his own body is carried): the boat's touch picks it up for him.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  protected:
    // The hero touched the pick-up: post it and put it away.
    void PickUp();
    static bool IsHeroBody(const engine::Collider2D& collider);
};
