/*
 * Runs the small shooting scene of the upgrade preview: pooled bullets and grenades fly, test
 * their position against the pool's targets, and make the dummies flash and speak. The controller
 * hands out projectiles, each of which keeps a reference back to it for finding targets and for
 * returning. Being inactive is what marks a projectile as free, so activation and return drive the
 * whole reuse cycle.
 */
#include "meta/upgrade/preview/preview_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_presets.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "engine/util/random.h"
#include "framework/static_value.h"
#include "framework/template_parts.h"

namespace {

constexpr engine::Color kFlash{1, 0.45f, 0.4f, 1};
constexpr const char* kBulletArt = "Art/Weapons/bullet";

}  // namespace

// Tests an upright box centred on the dummy, edges included; rotation plays no part.
bool DummyPreview::Contains(engine::Vec2 world) const {
    const engine::Vec2 at = transform().Position();
    return std::abs(world.x - at.x) <= halfSize.x && std::abs(world.y - at.y) <= halfSize.y;
}

// Measures from the nearest point of the box, not its centre. With a half width of 1, a point 3 to
// the side and level with the centre gives dx 2 and dy 0, so a radius of 2 just reaches it. Inside
// the box both are 0.
bool DummyPreview::WithinRadius(engine::Vec2 world, float radius) const {
    const engine::Vec2 at = transform().Position();
    const float dx = std::max(0.0f, std::abs(world.x - at.x) - halfSize.x);
    const float dy = std::max(0.0f, std::abs(world.y - at.y) - halfSize.y);
    return dx * dx + dy * dy <= radius * radius;
}

// Flash and speech run on separate timers, and a new hit restarts both. A dummy without a speech
// text still counts the hit and flashes.
void DummyPreview::Hit() {
    ++hits;
    flashLeft_ = kFlashSeconds;
    if (engine::SpriteRenderer* sprite = body.Get()) sprite->color = kFlash;
    engine::TextRenderer* text = speech.Get();
    if (!text) return;
    text->text =
        kTexts[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kTexts.size())))];
    // An earlier line may have faded to zero, so the opacity is restored before the text shows
    // again.
    text->color().a = 1;
    text->transform().SetLocalPosition({speechPoint.x + engine::Random::Range(-0.5f, 0.5f),
                                        speechPoint.y + engine::Random::Range(0.0f, 0.5f)});
    text->gameObject().SetActive(true);
    textLeft_ = kTextSeconds;
}

void DummyPreview::Update() {
    const float dt = engine::Time::deltaTime();
    // The timer is lowered inside the condition, so the colour is reset just once, when the flash
    // runs out.
    if (flashLeft_ > 0 && (flashLeft_ -= dt) <= 0)
        if (engine::SpriteRenderer* sprite = body.Get()) sprite->color = engine::Color::White();
    if (textLeft_ <= 0) return;
    textLeft_ -= dt;
    if (engine::TextRenderer* text = speech.Get()) {
        // Holds, then fades over its last third.
        text->color().a = std::clamp(textLeft_ / (kTextSeconds / 3), 0.0f, 1.0f);
        if (textLeft_ <= 0) text->gameObject().SetActive(false);
    }
}

// Yields the first active, enemy-tagged dummy in list order whose box holds the point, or null,
// also when the pool is gone.
DummyPreview* PreviewProjectile::TargetAt(engine::Vec2 world) const {
    const PoolingPreviewController* owner = pool.Get();
    if (!owner) return nullptr;
    for (const auto& t : owner->targets) {
        DummyPreview* dummy = t.Get();
        if (dummy && dummy->gameObject().ActiveInHierarchy() &&
            dummy->gameObject().CompareTag(framework::StaticValue::TAG_ENEMY) &&
            dummy->Contains(world))
            return dummy;
    }
    return nullptr;
}

// Without its pool the projectile simply switches itself off.
void PreviewProjectile::Finish() {
    if (PoolingPreviewController* owner = pool.Get())
        owner->Return(*this);
    else
        gameObject().SetActive(false);
}

void BaseBulletPreview::Update() {
    const float dt = engine::Time::deltaTime();
    const engine::Vec2 at = transform().Position() + velocity * dt;
    transform().SetPosition(at);
    lifeLeft -= dt;
    // The target is tested before the lifetime, so a bullet that arrives in its last frame still
    // hits.
    if (DummyPreview* dummy = TargetAt(at)) {
        dummy->Hit();
        Finish();
    } else if (lifeLeft <= 0) {
        Finish();
    }
}

void BaseGrenadePreview::Update() {
    const float dt = engine::Time::deltaTime();
    velocity.y += kGravity * dt;
    engine::Vec2 at = transform().Position() + velocity * dt;
    transform().SetPosition(at);
    transform().SetLocalRotation(transform().LocalRotation() - spin * dt);
    lifeLeft -= dt;
    // Touching a dummy only triggers the blast. The hit itself comes from Explode, where a point
    // inside the box has distance 0, so the touched dummy is hit once, not twice.
    if (TargetAt(at) || at.y <= groundY || lifeLeft <= 0) Explode();
}

void BaseGrenadePreview::Explode() {
    const engine::Vec2 at = transform().Position();
    if (const PoolingPreviewController* owner = pool.Get())
        for (const auto& t : owner->targets)
            if (DummyPreview* dummy = t.Get();
                dummy && dummy->gameObject().CompareTag(framework::StaticValue::TAG_ENEMY) &&
                dummy->WithinRadius(at, radius))
                dummy->Hit();
    if (PoolingPreviewController* owner = pool.Get()) owner->Burst(at);
    Finish();
}

// Reuses a projectile only if it is inactive, of the same type and of the same art, since the
// sprite is chosen once at creation. A reused one comes back still inactive; the caller sets its
// state and then activates it.
template <class Kind>
Kind& PoolingPreviewController::Take(const std::string& art) {
    for (const auto& made : made_) {
        auto* kind = dynamic_cast<Kind*>(made.Get());
        if (kind && !kind->gameObject().ActiveSelf() && kind->art == art) return *kind;
    }
    engine::GameObject& object = scene().CreateObject("Preview Projectile", &transform());
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(framework::templates::Art(art));
    sprite.SetSortingLayer("Effect");
    auto& kind = object.AddComponent<Kind>();
    kind.pool = engine::Ref<PoolingPreviewController>(this);
    kind.art = art;
    made_.emplace_back(&kind);
    return kind;
}

BaseBulletPreview& PoolingPreviewController::TakeBullet(engine::Vec2 at, engine::Vec2 velocity) {
    BaseBulletPreview& bullet = Take<BaseBulletPreview>(kBulletArt);
    bullet.transform().SetPosition(at);
    // Turns the flight direction into degrees: velocity (0, 5) gives 90 and (5, 0) gives 0.
    bullet.transform().SetLocalRotation(std::atan2(velocity.y, velocity.x) * 180 / 3.14159265f);
    bullet.velocity = velocity;
    // A reused bullet still carries its spent lifetime, which would end it on its first update.
    bullet.lifeLeft = BaseBulletPreview::kLifeSeconds;
    bullet.gameObject().SetActive(true);
    return bullet;
}

BaseGrenadePreview& PoolingPreviewController::TakeGrenade(const std::string& art, engine::Vec2 at,
                                                          engine::Vec2 velocity) {
    BaseGrenadePreview& grenade = Take<BaseGrenadePreview>(art);
    grenade.transform().SetPosition(at);
    grenade.velocity = velocity;
    grenade.lifeLeft = BaseGrenadePreview::kLifeSeconds;
    grenade.gameObject().SetActive(true);
    return grenade;
}

// One effect object serves all explosions: the first call creates it, and later calls move it and
// play it again.
void PoolingPreviewController::Burst(engine::Vec2 at) {
    engine::GameObject* blast = burst_.Get();
    if (!blast) {
        blast = &engine::CreateParticleEffect(scene(), engine::ParticlePreset::ExplosionSmall, at,
                                              &transform());
        burst_ = engine::Ref<engine::GameObject>(blast);
    }
    blast->transform().SetPosition(at);
    if (auto* particles = blast->GetComponent<engine::ParticleSystem>()) particles->Play();
}

// Switching the object off is the whole return; it stays in the list, where Take can find it.
void PoolingPreviewController::Return(PreviewProjectile& projectile) {
    projectile.gameObject().SetActive(false);
}

int PoolingPreviewController::ActiveCount() const {
    // References whose projectile no longer exists are skipped.
    return static_cast<int>(std::count_if(made_.begin(), made_.end(), [](const auto& p) {
        return p && p->gameObject().ActiveSelf();
    }));
}

void PoolingPreviewController::ReturnAll() {
    for (const auto& made : made_)
        if (PreviewProjectile* p = made.Get()) Return(*p);
}
