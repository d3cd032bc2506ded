/*
 * Shows a muzzle flash and times its end: Active lights it, and Update counts frame time until
 * Deactive hides it.
 */
#include "weapons/base_muzzle.h"

#include "engine/core/game_object.h"
#include "engine/time/time.h"

void BaseMuzzle::Awake() {
    if (!sprite)
        sprite = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void BaseMuzzle::Update() {
    if (!isActive || !isDeactiveByTime) return;
    timer += engine::Time::deltaTime();
    if (timer >= timeDeactive) Deactive();
}

void BaseMuzzle::Active() {
    // Firing again while the flash is lit restarts its full time instead of letting it end early.
    timer = 0;
    isActive = true;
    if (engine::SpriteRenderer* picture = sprite.Get()) picture->SetEnabled(true);
    gameObject().SetActive(true);
}

void BaseMuzzle::Deactive() {
    isActive = false;
    if (engine::SpriteRenderer* picture = sprite.Get()) picture->SetEnabled(false);
    gameObject().SetActive(false);
}
