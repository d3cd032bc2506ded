/*
 * Shows combat feedback in the world: particle bursts, floating texts and the critical-hit text
 * with its camera shake and sound. Create builds one particle system per table row and hands them
 * to the controller, which offers itself as the CombatFeedback while it lives. Bursts reuse their
 * kind's system by moving it, while texts come from the pool and are filled before they are
 * activated. The text templates are registered separately, by RegisterEffectTemplates, and have to
 * be there before a text is first built.
 */
#include "modes/effect_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/particle_presets.h"
#include "framework/pooling_controller.h"
#include "framework/sound_manager.h"

using framework::PoolingController;
using framework::PoolKind;

namespace {

// The look of each effect kind. Every effect is a one-shot burst played where it happens.
struct EffectLook {
    EffectObjectName kind;
    engine::ParticlePreset preset;
};
// Holds a row for every kind but None. A kind without a row would get no system, and
// SpawnParticleEffect would silently do nothing for it. Several kinds share a preset but still get
// separate systems, so they can play at the same time in different places.
constexpr EffectLook kEffectLooks[] = {
    {EffectObjectName::BulletImpactNormal, engine::ParticlePreset::Impact},
    {EffectObjectName::BulletImpactExplodeSmall, engine::ParticlePreset::ExplosionSmall},
    {EffectObjectName::BulletImpactExplodeMedium, engine::ParticlePreset::ExplosionMedium},
    {EffectObjectName::ExplosionBomb, engine::ParticlePreset::ExplosionLarge},
    {EffectObjectName::ExplosionGas, engine::ParticlePreset::ExplosionMedium},
    {EffectObjectName::WoodBoxBroken, engine::ParticlePreset::Sparks},
    {EffectObjectName::BulletImpactExplodeLarge, engine::ParticlePreset::ExplosionLarge},
    {EffectObjectName::ExplosionC4, engine::ParticlePreset::ExplosionLarge},
    {EffectObjectName::ExplosionMultiple, engine::ParticlePreset::ExplosionLarge},
    {EffectObjectName::StoneRainExplosion, engine::ParticlePreset::ExplosionMedium},
    {EffectObjectName::StoneBrokenSmall, engine::ParticlePreset::Impact},
    {EffectObjectName::StoneBrokenMedium, engine::ParticlePreset::ExplosionSmall},
    {EffectObjectName::GroundSmoke, engine::ParticlePreset::Smoke},
    {EffectObjectName::BulletImpactSplitGun, engine::ParticlePreset::Sparks},
    {EffectObjectName::BulletImpactTeslaMini, engine::ParticlePreset::Sparks},
};

}  // namespace

EffectController& EffectController::Create(engine::Scene& scene) {
    // With an instance already alive the given scene is left untouched, so repeated calls build
    // nothing twice.
    if (EffectController* existing = Instance()) return *existing;
    engine::GameObject& root = scene.CreateObject("EffectController");
    // Remembers the built effects, because the controller that will hold them does not exist until
    // the tree is finished.
    std::vector<std::pair<EffectObjectName, engine::GameObject*>> effects;
    for (const EffectLook& look : kEffectLooks) {
        engine::GameObject& effect =
            engine::CreateParticleEffect(scene, look.preset, {0, 0}, &root.transform());
        effect.SetName(std::string(engine::EnumName(look.kind).value_or("")));
        // Each burst waits to be played where it happens and ends by itself (the smoke preset
        // loops and starts on its own by default).
        for (auto* system : effect.GetComponentsInChildren<engine::ParticleSystem>(true))
            system->settings.looping = system->settings.playOnAwake = false;
        effects.emplace_back(look.kind, &effect);
    }
    // Added last: its Awake takes the finished tree to the persistent scene.
    auto& controller = root.AddComponent<EffectController>();
    // Registration has to wait for the controller. It takes the particle system on the effect's
    // own object, not one on a child.
    for (const auto& [kind, effect] : effects)
        controller.SetParticleEffect(kind, effect->GetComponent<engine::ParticleSystem>());
    return controller;
}

void EffectController::OnFirstAwake() {
    CombatFeedback::Provide(*this, *this);
}

// Pairs with the Provide call in OnFirstAwake, so that combat code does not keep using a destroyed
// controller.
void EffectController::OnDestroy() {
    CombatFeedback::Withdraw(*this);
}

void EffectController::SetParticleEffect(EffectObjectName kind, engine::ParticleSystem* system) {
    // The enum value is the array slot: ExplosionBomb, 4, goes to slot 4, and slot 0 stays empty
    // for None. A negative value turns into a huge size_t and fails the range check along with
    // values that are too large.
    const auto index = static_cast<size_t>(kind);
    if (kind != EffectObjectName::None && index < particles_.size())
        particles_[index] = engine::Ref<engine::ParticleSystem>(system);
}

void EffectController::SpawnParticleEffect(EffectObjectName kind, engine::Vec2 position) {
    const auto index = static_cast<size_t>(kind);
    if (kind == EffectObjectName::None || index >= particles_.size()) return;
    engine::ParticleSystem* system = particles_[index].Get();
    // Empty when no system was set for the kind or when it has since been destroyed.
    if (!system) return;
    // The one system of the kind is moved before it plays, so the new burst starts at the
    // requested place and not at the previous one.
    system->transform().SetPosition(position);
    system->Play(true);
}

// Shared first half of SpawnText and SpawnTextDamage: it takes a text from the pool or builds one,
// and places it. The caller still has to fill in the text and call Active. Returns null when there
// is no object or it has no TextDamage.
TextDamage* EffectController::TakeTextDamage(engine::Transform* parent, engine::Vec2 position) {
    engine::GameObject* object =
        PoolingController::Instance()->TakeOrBuild(PoolKind::TextDamage, textDamageTMP, position);
    TextDamage* text = object ? object->GetComponent<TextDamage>() : nullptr;
    if (!text) return nullptr;
    text->isInGame = true;
    // The parent is set before the position, so the position has the last word whatever the
    // reparenting does to the transform.
    text->transform().SetParent(parent);
    text->transform().SetPosition(position);
    return text;
}

TextDamage* EffectController::SpawnText(std::string value, engine::Vec2 position,
                                        engine::Transform* parent, engine::Color color,
                                        float size) {
    TextDamage* text = TakeTextDamage(parent, position);
    if (!text) return nullptr;
    // A pooled text can still carry the content of its last use, so the new content goes in before
    // Active starts it.
    text->SetText(std::move(value), color, size);
    text->Active(position, parent);
    return text;
}

TextDamage* EffectController::SpawnTextDamage(const AttackData& attackData, engine::Vec2 position,
                                              engine::Transform* parent) {
    TextDamage* text = TakeTextDamage(parent, position);
    if (!text) return nullptr;
    text->ShowDamage(attackData);
    text->Active(position, parent);
    return text;
}

void EffectController::SpawnTextTMP(std::string text, engine::Vec2 position, engine::Color color,
                                    float size) {
    SpawnText(std::move(text), position, nullptr, color, size);
}

void EffectController::SpawnTextDamageTMP(const AttackData& attackData, engine::Vec2 position) {
    SpawnTextDamage(attackData, position, nullptr);
}

// Text, shake and sound are guarded separately: a missing template, camera or sound manager drops
// its own part and leaves the others working.
void EffectController::SpawnTextCRIT(engine::Vec2 position) {
    engine::GameObject* object =
        PoolingController::Instance()->TakeOrBuild(PoolKind::TextCrit, textCRIT, position);
    if (EffectTextCRIT* crit = object ? object->GetComponent<EffectTextCRIT>() : nullptr)
        crit->Active(position, nullptr);
    if (GameCameraView* camera = GameCameraView::Get())
        camera->AddShake(kCritShakeAmount, kCritShakeSeconds);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx("sfx_critical_hit");
}

namespace {

constexpr engine::Color kOutline{0.08f, 0.05f, 0.02f, 1};

// Gives the templates a common look and returns the renderer, because TextDamage takes it as a
// constructor argument.
engine::TextRenderer& AddWorldText(engine::GameObject& root, std::string text, engine::Color color,
                                   float size) {
    auto& renderer = root.AddComponent<engine::TextRenderer>(std::move(text));
    renderer.fontSize = size;
    renderer.style.color = color;
    renderer.style.outlineColor = kOutline;
    renderer.style.outlineWidth = 0.12f;
    renderer.SetSortingLayer("Effect");
    return renderer;
}

template <class Kind>
void RegisterComicText(engine::TemplateRegistry& templates, const char* path, const char* word,
                       engine::Color color) {
    // The builder keeps the bare pointer `word`, not a copy of the characters, so callers must
    // pass text that outlives the registration, such as a string literal.
    templates.Register(path, [word, color](engine::GameObject& root) {
        AddWorldText(root, word, color, 8);
        root.AddComponent<Kind>();
    });
}

}  // namespace

void RegisterEffectTemplates(engine::TemplateRegistry& templates) {
    templates.Register(EffectController::kTextDamageTemplate, [](engine::GameObject& root) {
        // Starts empty because SetText or ShowDamage supplies the content on each spawn.
        root.AddComponent<TextDamage>(AddWorldText(root, "", engine::Color::White(), 3.5f));
    });
    RegisterComicText<EffectTextCRIT>(templates, EffectController::kTextCritTemplate, "CRIT",
                                      {1, 0.85f, 0.1f, 1});
    RegisterComicText<EffectTextBANG>(templates, EffectController::kTextBangTemplate, "BANG",
                                      {1, 0.5f, 0.1f, 1});
    RegisterComicText<EffectTextWHAM>(templates, EffectController::kTextWhamTemplate, "WHAM",
                                      {0.95f, 0.25f, 0.2f, 1});
}
