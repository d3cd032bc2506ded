/*
 * Builds the rubber boat in code and registers that builder under the boat's template path.
 * BuildRubberBoat lays out a root with the body, animator and boat logic, and beneath it a hull
 * that carries the collider, the art and the seat. Splash adds the particle systems from settings
 * made by MoveSplash and Burst, and LoadStageClip supplies the clips. The boat component is added
 * after the animator and the seat, because it is handed references to them.
 */
#include "stage/hazard_templates.h"

#include <spdlog/spdlog.h>

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "framework/game_layers.h"
#include "framework/sound_manager.h"
#include "stage/animation_event_trigger.h"
#include "stage/rubber_boat.h"

namespace {

constexpr const char* kBoatClips = "Clip/Rubber Boat/";
constexpr const char* kSoundBoatMotor = "sfx_boat_motor";
constexpr const char* kSoundBoatJump = "sfx_jump";

// Spray thrown up behind the boat while it runs.
engine::ParticleSettings MoveSplash() {
    engine::ParticleSettings s;
    s.looping = true;
    // Room to spare: 40 particles a second living 0.6 s at most makes about 24 alive at a time.
    s.maxParticles = 80;
    s.rateOverTime = 40;
    s.startLifetime = {0.3f, 0.6f};
    s.startSpeed = {1.5f, 3};
    s.startSize = {0.08f, 0.18f};
    s.direction = 150;
    s.spread = 40;
    s.gravity = {0, -9};
    s.startColor = engine::Color{0.85f, 0.95f, 1, 0.9f};
    s.startColorAlt = engine::Color{0.55f, 0.8f, 1, 0.8f};
    // Alpha runs from 1 to 0 over each drop's life, so the spray fades out instead of vanishing at
    // once.
    s.colorOverLifetime.keys = {{0, engine::Color{1, 1, 1, 1}}, {1, engine::Color{1, 1, 1, 0}}};
    return s;
}

// A burst of water: the take-off (`up` = faster, higher) or the landing.
engine::ParticleSettings Burst(int count, float speed) {
    engine::ParticleSettings s;
    s.duration = 0.5f;
    // The cap equals the size of the burst, so the whole burst fits: Burst(40, 3) releases 40
    // drops at time 0 with speeds between 1.5 and 3.
    s.maxParticles = count;
    s.bursts = {{0, count}};
    s.startLifetime = {0.4f, 0.8f};
    s.startSpeed = {speed * 0.5f, speed};
    s.startSize = {0.1f, 0.25f};
    s.direction = 90;
    s.spread = 120;
    s.gravity = {0, -10};
    s.shape = engine::ParticleShape::Box;
    s.boxSize = {2, 0.1f};
    s.startColor = engine::Color{0.9f, 0.97f, 1, 0.95f};
    s.startColorAlt = engine::Color{0.5f, 0.75f, 1, 0.85f};
    s.colorOverLifetime.keys = {{0, engine::Color{1, 1, 1, 1}}, {1, engine::Color{1, 1, 1, 0}}};
    return s;
}

engine::Ref<engine::ParticleSystem> Splash(engine::GameObject& root, const char* name,
                                           engine::ParticleSettings settings, engine::Vec2 at) {
    // The system becomes a child of the root, not of the hull, so the splashes stay at the water
    // when the jump clip lifts the hull.
    auto& object = root.scene().CreateObject(name, &root.transform());
    object.transform().SetLocalPosition(at);
    auto& system = object.AddComponent<engine::ParticleSystem>(std::move(settings));
    system.SetSortingLayer("Effect");
    return engine::Ref<engine::ParticleSystem>(system);
}

void BuildRubberBoat(engine::GameObject& root) {
    engine::Scene& scene = root.scene();
    root.SetLayer(framework::GameLayers::PLAYER);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // It floats at the height it was put at: the jump is the clip's, not the body's.
    body.SetGravityScale(0);
    // With height and rotation frozen, physics can move the boat along x only.
    body.SetConstraints(engine::kFreezePositionY | engine::kFreezeRotation);
    root.AddComponent<engine::AudioSource>();

    // Everything that has to rise in a jump hangs from this object: the collider, both halves of
    // the art and the seat. A part attached to the root instead would stay behind on the water.
    auto& hull = scene.CreateObject("Body", &root.transform());
    // A trigger: shots, sensors, markers and obstacles meet it, but no shore or wall stops it.
    // It sits on the hull, which the jump clip lifts: a jump clears what runs on the water.
    hull.SetLayer(framework::GameLayers::PLAYER);
    hull.AddComponent<engine::BoxCollider2D>(engine::Vec2{2.4f, 0.7f}, engine::Vec2{0, 0.35f})
        .SetTrigger(true);
    auto& back = scene.CreateObject("Hull Back", &hull.transform());
    back.AddComponent<engine::SpriteRenderer>().SetAnimatedSprite(
        "Art/Stage/Water/rubber_boat_back");
    auto& front = scene.CreateObject("Hull", &hull.transform());
    auto& art = front.AddComponent<engine::SpriteRenderer>();
    art.SetAnimatedSprite("Art/Stage/Water/rubber_boat");
    // The front half gets a sorting layer of its own while the back keeps the default, which
    // leaves room to draw a rider between the two.
    art.SetSortingLayer("Foreground");
    auto& seat = scene.CreateObject("Spawn Hero Position", &hull.transform());
    seat.transform().SetLocalPosition(engine::Vec2{-0.1f, 0.3f});

    auto& clips = root.AddComponent<engine::ClipAnimator>();
    // Each name completes the folder prefix, as in "Clip/Rubber Boat/move". A clip that fails to
    // load is left out and the boat is still built without it.
    for (const char* name : {"move", "jump", "idle", "knockBack"})
        if (auto clip = LoadStageClip(std::string(kBoatClips) + name)) clips.AddClip(clip);

    auto& boat = root.AddComponent<RubberBoat>();
    boat.anim = engine::Ref<engine::ClipAnimator>(clips);
    boat.spawnHeroPosition = engine::Ref<engine::GameObject>(seat);
    boat.moveSplash = Splash(root, "Move Splash", MoveSplash(), {-1.2f, 0.1f});
    boat.dropSplash = Splash(root, "Drop Splash", Burst(40, 3), {0, 0.05f});
    boat.jumpSplash = Splash(root, "Jump Splash", Burst(30, 4), {-0.6f, 0.05f});
    // Without a sound manager the boat's two clips simply keep their initial values.
    if (framework::SoundManager* sounds = framework::SoundManager::Instance()) {
        boat.soundMove = sounds->GetAudioClip(kSoundBoatMotor);
        boat.soundJump = sounds->GetAudioClip(kSoundBoatJump);
    }
    // Sits on the root beside the animator and is given the boat it works for.
    root.AddComponent<AnimationEventTrigger>().boat = engine::Ref<RubberBoat>(boat);
}

}  // namespace

std::shared_ptr<const engine::AnimationClip> LoadStageClip(std::string_view path) {
    const auto json = engine::resources().LoadJson(path);
    if (!json) return nullptr;
    // The clip is named after the last part of its path: "Clip/Rubber Boat/jump" gives "jump".
    // With no slash, rfind returns npos, and npos + 1 wraps to 0, so the whole path becomes the
    // name.
    const std::string name(path.substr(path.rfind('/') + 1));
    // The parser gets an ordered_json of its own, built from the loaded document, which stays
    // unchanged.
    engine::ClipParseResult parsed = engine::ParseClip(nlohmann::ordered_json(*json), name);
    // Problems are reported but do not decide the result: the caller gets whatever clip the parser
    // produced, so it must check for null.
    for (const std::string& problem : parsed.problems) spdlog::error("{}: {}", path, problem);
    return parsed.clip;
}

void RegisterHazardTemplates(engine::TemplateRegistry& templates) {
    // The custom maps ask for the boat by a path string of their own, so that string and this
    // constant have to stay the same.
    templates.Register(RubberBoat::kTemplatePath, BuildRubberBoat);
}
