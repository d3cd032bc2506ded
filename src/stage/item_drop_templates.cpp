/*
 * Builds the pick-up objects in code. RegisterItemDropTemplates stores one builder per template
 * path; each calls BuildPickUp for the shared body, collider, sprite and item component, then the
 * coin and gun builders adjust what differs. The paths are the ones ItemDropController uses by
 * default.
 */
#include "stage/item_drop_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/art_library.h"
#include "framework/game_layers.h"
#include "framework/template_parts.h"
#include "stage/item_drop_coin.h"
#include "stage/item_drop_controller.h"
#include "stage/item_drop_gun.h"
#include "stage/item_drop_health.h"

namespace {

namespace layers = framework::GameLayers;
using framework::templates::Art;

// The parts every pick-up shares: a body that rests on the ground, its collider and picture.
template <class Kind>
Kind& BuildPickUp(engine::GameObject& root, framework::PoolKind pool, const char* picture,
                  engine::Vec2 colliderSize) {
    root.SetLayer(layers::ITEM);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
    body.SetConstraints(engine::kFreezeRotation);
    body.SetGravityScale(1.5f);
    // The offset puts the bottom edge of the box at the object's origin: a height of 0.44 gives a
    // centre at 0.22 and a span from 0 to 0.44.
    auto& box =
        root.AddComponent<engine::BoxCollider2D>(colliderSize, engine::Vec2{0, colliderSize.y / 2});
    box.SetFriction(0.8f);
    auto& sprite = root.AddComponent<engine::SpriteRenderer>(Art(picture));
    sprite.sortingOrder = 800;
    auto& item = root.AddComponent<Kind>();
    // The item reaches its parts through these references; ItemDropCoin, for one, skips the steps
    // whose reference is empty.
    item.rigid = engine::Ref<engine::Rigidbody2D>(body);
    item.col = engine::Ref<engine::Collider2D>(box);
    item.spr = engine::Ref<engine::SpriteRenderer>(sprite);
    // Has to stay the same kind that ItemDropController passes to Take for this template.
    item.poolKind = pool;
    return item;
}

}  // namespace

void RegisterItemDropTemplates(engine::TemplateRegistry& templates) {
    using framework::PoolKind;
    templates.Register(ItemDropController::kHealthTemplate, [](engine::GameObject& root) {
        BuildPickUp<ItemDropHealth>(root, PoolKind::ItemDropHealth, "Art/Item Drop/health",
                                    {0.46f, 0.44f});
    });
    templates.Register(ItemDropController::kCoinTemplate, [](engine::GameObject& root) {
        auto& coin = BuildPickUp<ItemDropCoin>(root, PoolKind::ItemDropCoin, "Art/Item Drop/coin",
                                               {0.3f, 0.3f});
        // Recentres the box that BuildPickUp raised, so it spans -0.15 to 0.15 around the origin.
        coin.col->SetOffset({0, 0});
        coin.col->SetBounciness(0.3f);
    });
    templates.Register(ItemDropController::kGunTemplate, [](engine::GameObject& root) {
        auto& gun = BuildPickUp<ItemDropGun>(root, PoolKind::ItemDropGun, "Art/Item Drop/gun_crate",
                                             {0.7f, 0.44f});
        // A child object, so the gun's picture moves with the crate. It is given no sprite here;
        // ItemDropGun::Active sets the one for its gun.
        auto& image = root.scene().CreateObject("Gun Image", &root.transform());
        image.transform().SetLocalPosition({0, 0.6f});
        image.transform().SetLocalScale({0.6f, 0.6f});
        auto& picture = image.AddComponent<engine::SpriteRenderer>();
        // One above the crate's 800, so the gun is drawn in front.
        picture.sortingOrder = 801;
        gun.gunImage = engine::Ref<engine::SpriteRenderer>(picture);
    });
}
