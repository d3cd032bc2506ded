/*
 * Takes a coin from its burst out of a body to its pick-up or loss. Active resets it to a solid
 * dynamic body and throws it; Update then ages it, blinks it and finally deactivates it, while a
 * trigger contact with the hero picks it up. With auto-collect on, a delayed call makes it a
 * kinematic trigger, and from then on Update only steers it.
 */
#include "stage/item_drop_coin.h"

#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "units/unit_registry.h"

void ItemDropCoin::Active(const ItemDropData& itemData, engine::Vec2 position) {
    BaseItemDrop::Active(itemData, position);
    flagFlash = false;
    isAutoMoveToPlayer = false;
    timerDisappear = timerFlash = 0;
    if (engine::SpriteRenderer* s = spr.Get()) s->color = engine::Color::White();
    if (engine::Rigidbody2D* body = rigid.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetVelocity({0, 0});
    }
    if (engine::Collider2D* c = col.Get()) c->SetTrigger(false);
    AddRandomForce();
    if (GameData::isAutoCollectCoin)
        Invoke(methodNameAutoMove, kAutoMoveDelay, [this] { ActiveAutoMove(); });
}

void ItemDropCoin::AddRandomForce() {
    if (engine::Rigidbody2D* body = rigid.Get())
        body->AddForce({engine::Random::Range(-kForceX, kForceX),
                        engine::Random::Range(kForceMinY, kForceMaxY)});
}

// Kinematic, so that physics does not pull against the positions Update sets; a trigger, so that
// it passes through the ground and still reports the hero.
void ItemDropCoin::ActiveAutoMove() {
    if (engine::Rigidbody2D* body = rigid.Get())
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    if (engine::Collider2D* c = col.Get()) c->SetTrigger(true);
    isAutoMoveToPlayer = true;
}

void ItemDropCoin::Update() {
    const float dt = engine::Time::deltaTime();
    if (isAutoMoveToPlayer) {
        if (const BaseUnit* hero = UnitRegistry::TryPlayer())
            transform().SetPosition(engine::Vec2::MoveTowards(
                transform().Position(), hero->BodyCenterPoint(), kAutoMoveSpeed * dt));
        // Returning here stops the ageing: a coin in flight cannot expire, and with no hero it
        // waits where it is.
        return;
    }
    timerDisappear += dt;
    if (timerDisappear >= kTimeDisappear) {
        timerDisappear = 0;
        Deactive();
        return;
    }
    if (timerDisappear >= kTimeFlash) flagFlash = true;
    if (!flagFlash) return;
    timerFlash += dt;
    if (timerFlash > kFlashInterval) {
        timerFlash = 0;
        if (engine::SpriteRenderer* s = spr.Get()) s->color.a = s->color.a > 0 ? 0.0f : 1.0f;
    }
}

void ItemDropCoin::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsHeroBody(other)) PickUp();
}
