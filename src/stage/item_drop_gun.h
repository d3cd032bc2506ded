#pragma once

#include "engine/render/sprite_renderer.h"
#include "stage/base_item_drop.h"

// A special gun to pick up; it shows the gun's picture and vanishes when a survival wave ends.
class ItemDropGun : public BaseItemDrop {
  public:
    engine::Ref<engine::SpriteRenderer> gunImage;

    void Awake() override;
    void Active(const ItemDropData& itemData, engine::Vec2 position) override;
};
