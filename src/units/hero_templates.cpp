/*
 * Builds the playable hero as a tree of game objects from a JSON description and registers that
 * builder under the hero's path. BuildRambo adds the physics body, skeleton and audio source, then
 * the Rambo_0 component, and from there on creates child objects and hands the hero references to
 * them. Tuning values, sounds and skin names come from the JSON, with fallbacks from this code or
 * from the component's own defaults. The functions before it fill the particle settings for the
 * effect children, which start inactive until the hero shows them.
 */
#include "units/hero_templates.h"

#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <string>

#include "engine/animation/rig_resources.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "framework/template_parts.h"
#include "units/rambo_0.h"
#include "units/rambo_melee_zone.h"
#include "units/unit_particles.h"

namespace {

namespace layers = framework::GameLayers;
using namespace framework::templates;

// The two values fall back separately: JSON that gives just "height" keeps the fallback's offsetY.
BodyColliderShape ReadShape(const engine::Json& json, BodyColliderShape fallback) {
    return {ReadFloat(json, "offsetY", fallback.offsetY),
            ReadFloat(json, "height", fallback.height)};
}

// A small looping or one-shot particle effect on its own object, hidden until used.
engine::GameObject& Effect(engine::GameObject& parent, const char* name, engine::Vec2 at,
                           engine::ParticleSettings settings) {
    engine::GameObject& object = Child(parent, name, at);
    auto& particles = object.AddComponent<engine::ParticleSystem>(std::move(settings));
    particles.SetSortingLayer("Effect");
    object.SetActive(false);
    return object;
}

// One burst of 14 stars between two greens, fading to transparent over their life.
engine::ParticleSettings RestoreHpEffect() {
    engine::ParticleSettings s;
    s.duration = 0.6f;
    s.bursts = {{0, 14}};
    s.startLifetime = {0.5f, 0.9f};
    s.startSpeed = {0.6f, 1.4f};
    s.startSize = {0.12f, 0.22f};
    s.startColor = {0.3f, 1, 0.4f, 1};
    s.startColorAlt = {0.8f, 1, 0.6f, 1};
    s.shape = engine::ParticleShape::Box;
    s.boxSize = {0.6f, 1.2f};
    s.direction = 90;
    s.spread = 30;
    // Simulated in the object's own space, so the stars stay with the hero while it moves.
    s.worldSpace = false;
    s.texture = engine::BuiltinTexture::Star;
    s.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    return s;
}

// A puff of sand at the feet; plays whenever the object is shown (the landing of a parachute).
engine::ParticleSettings DustEffect() {
    engine::ParticleSettings s;
    s.duration = 0.5f;
    s.playOnAwake = true;
    s.bursts = {{0, 16}};
    s.startLifetime = {0.35f, 0.6f};
    s.startSpeed = {0.8f, 1.8f};
    s.startSize = {0.18f, 0.32f};
    s.startColor = {0.86f, 0.74f, 0.55f, 0.8f};
    s.startColorAlt = {0.7f, 0.6f, 0.45f, 0.7f};
    s.shape = engine::ParticleShape::Box;
    s.boxSize = {0.6f, 0.05f};
    s.direction = 90;
    s.spread = 150;
    s.drag = 2.5f;
    s.gravity = {0, -1};
    // The puff grows from 0.6 to 1.4 times its start size while its alpha falls to 0, so it thins
    // out instead of vanishing at once.
    s.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.4f}};
    s.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    return s;
}

// A pulsing ring that stays in place, since the start speed is 0. Five rings a second living 0.6 s
// each means about three overlap, which makes the pulse look continuous.
engine::ParticleSettings ImmortalEffect() {
    engine::ParticleSettings s;
    s.looping = true;
    s.duration = 0.4f;
    s.rateOverTime = 5;
    s.startLifetime = {0.6f};
    s.startSpeed = {0};
    s.startSize = {1.9f};
    s.startColor = {0.45f, 0.85f, 1, 0.7f};
    s.worldSpace = false;
    s.texture = engine::BuiltinTexture::Ring;
    s.sizeOverLifetime.keys = {{0, 0.85f}, {1, 1.05f}};
    // Alpha is 0 at both ends of the life and peaks at 0.3 of it, so overlapping rings appear and
    // disappear without popping.
    s.colorOverLifetime.keys = {{0, {1, 1, 1, 0}}, {0.3f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    return s;
}

// Rage: embers and flames licking up around the body while it lasts.
engine::ParticleSettings RageAura() {
    engine::ParticleSettings s;
    s.looping = true;
    s.duration = 1;
    s.rateOverTime = 28;
    // At 28 particles a second living at most 0.8 s, about 22 are alive at once, so this cap
    // leaves room and does not thin the flames.
    s.maxParticles = 60;
    s.startLifetime = {0.45f, 0.8f};
    s.startSpeed = {0.6f, 1.3f};
    s.startSize = {0.22f, 0.42f};
    s.startColor = {1, 0.35f, 0.08f, 0.85f};
    s.startColorAlt = {1, 0.75f, 0.15f, 0.8f};
    s.shape = engine::ParticleShape::Box;
    s.boxSize = {0.7f, 1.3f};
    s.direction = 90;
    s.spread = 20;
    s.worldSpace = false;
    s.texture = engine::BuiltinTexture::SoftDot;
    s.sizeOverLifetime.keys = {{0, 1}, {1, 0.3f}};
    // Green and blue drop along with alpha toward the end, so the flames redden as they die.
    s.colorOverLifetime.keys = {{0, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {1, {1, 0.3f, 0.2f, 0}}};
    return s;
}

// Runs once for a fresh root object. The components the hero refers to on the root and skeleton
// are added before it, and the children after it, because their references are stored in its
// fields.
void BuildRambo(engine::GameObject& root, const std::string& dataPath) {
    // A file that fails to load becomes an empty object, so the build goes on with fallback values
    // instead of stopping.
    const engine::Json data =
        engine::resources().LoadJson(dataPath).value_or(engine::Json::object());
    const engine::Json& body = Section(data, "body");
    const engine::Json& points = Section(data, "points");
    const engine::Json& sounds = Section(data, "sounds");

    root.SetTag(framework::StaticValue::TAG_PLAYER);
    root.SetLayer(layers::PLAYER);

    auto& rigid = root.AddComponent<engine::Rigidbody2D>();
    rigid.SetBodyType(engine::RigidbodyType2D::Dynamic);
    rigid.SetMass(ReadFloat(body, "mass", 1));
    rigid.SetGravityScale(ReadFloat(body, "gravityScale", 1));
    // Without this, collisions on the body box could tip the hero over.
    rigid.SetConstraints(engine::kFreezeRotation);
    rigid.SetSimulated(false);  // the game controller enables it once the hero is placed

    // The body box stands on the ground with its bottom edge; the drawn feet go there too.
    const BodyColliderShape standing = ReadShape(Section(body, "standing"), {0.63f, 1.09f});
    // With the fallback shape the feet are at 0.63 - 1.09 / 2 = 0.085 above the root's origin.
    // Changing the standing box in the JSON therefore moves the drawn skeleton too.
    auto& skeletonObject = Child(root, "Skeleton", {0, standing.offsetY - standing.height / 2});
    auto& skeleton = skeletonObject.AddComponent<engine::SkeletonAnimation>(
        engine::LoadRigResource(ReadString(data, "rig", "Rig/soldier")),
        ReadString(data, "skin", "default"));
    skeletonObject.AddComponent<engine::SkeletonRenderer>();
    auto& audio = root.AddComponent<engine::AudioSource>(engine::AudioGroup::Sfx);

    auto& hero = root.AddComponent<Rambo_0>();
    hero.skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(skeleton);
    hero.audioSource = engine::Ref<engine::AudioSource>(audio);
    // The mask for the ground test: CheckGrounded casts its line against these layers.
    hero.layerMaskCheckObstacle = layers::kStandable;
    // Passing the field's current value as the fallback keeps the component's default for a key
    // the JSON leaves out.
    hero.moveForce = ReadVec(data, "moveForce", hero.moveForce);
    hero.jumpForce = ReadVec(data, "jumpForce", hero.jumpForce);
    hero.throwGrenadeDirection = ReadVec(data, "throwGrenadeDirection", hero.throwGrenadeDirection);
    hero.throwForceValue = ReadFloat(data, "throwForceValue", hero.throwForceValue);
    hero.fallForceValue = ReadFloat(data, "fallForceValue", hero.fallForceValue);
    hero.standingCollider = standing;
    hero.crouchingCollider = ReadShape(Section(body, "crouching"), hero.crouchingCollider);
    // The death sounds are replaced just when the JSON holds an array for them; otherwise the
    // component's own list stays.
    if (const auto die = sounds.find("die"); die != sounds.end() && die->is_array())
        hero.soundDie = ReadStrings(sounds, "die");
    hero.soundGetItemDrop = ReadString(sounds, "getItemDrop", "");
    hero.soundRevive = ReadString(sounds, "revive", "");
    hero.soundChangeWeapon = ReadString(sounds, "changeWeapon", "");
    hero.soundLowHp = ReadString(sounds, "lowHp", "");
    hero.soundKnifeKill = ReadString(sounds, "knifeKill", "");
    hero.soundGrenadeKill = ReadString(sounds, "grenadeKill", "");
    hero.soundJump = ReadString(sounds, "jump", "");
    hero.soundLand = ReadString(sounds, "land", "");
    hero.soundHurt = ReadString(sounds, "hurt", "");
    hero.soundBombRain = ReadString(sounds, "bombRain", "");

    // The body box: its own object on the hero's layer, moved by the hero's body.
    auto& bodyObject = Child(root, "Body");
    bodyObject.SetLayer(layers::PLAYER);
    // Width is set here once. ResizeBodyCollider later swaps the height and vertical offset
    // between standing and crouching and leaves the width alone.
    auto& box = bodyObject.AddComponent<engine::BoxCollider2D>(
        engine::Vec2{ReadFloat(body, "width", 0.5f), hero.standingCollider.height},
        engine::Vec2{0, hero.standingCollider.offsetY});
    box.SetFriction(ReadFloat(body, "friction", 0));
    hero.colliderBody = engine::Ref<engine::BoxCollider2D>(box);

    // The JSON gives the depth as a positive number. The ground test runs a line from the root to
    // this point, so with 0.18 ground up to 0.18 below the root still counts as standing.
    hero.groundCheck = engine::Ref<engine::GameObject>(
        Child(root, "Ground Check", {0, -ReadFloat(data, "groundCheckDepth", 0.18f)}));
    hero.bodyCenterPoint = engine::Ref<engine::GameObject>(
        Child(root, "Body Center", ReadVec(points, "bodyCenter", {0, 0.75f})));
    hero.aimPoint = engine::Ref<engine::GameObject>(
        Child(root, "Aim Point", ReadVec(points, "aimPoint", {0, 1})));
    hero.showDamagePoint = engine::Ref<engine::GameObject>(
        Child(root, "Damage Point", ReadVec(points, "showDamagePoint", {0, 1.7f})));

    // Everything that turns with the body hangs under the flip group (mirrored to face left).
    auto& flip = Child(root, "Flip");
    hero.groupTransformFlip = engine::Ref<engine::GameObject>(flip);
    hero.groupWeapon = engine::Ref<engine::GameObject>(Child(flip, "Weapons"));
    hero.throwGrenadePoint = engine::Ref<engine::GameObject>(
        Child(flip, "Throw Grenade Point", ReadVec(points, "throwGrenade", {0.25f, 1.25f})));
    hero.spawnCrossBulletPoint = engine::Ref<engine::GameObject>(
        Child(flip, "Cross Bullet Point", ReadVec(points, "spawnCrossBullet", {0.15f, 1.6f})));
    const engine::Json& zone = Section(data, "meleeZone");
    auto& meleeZone = Child(flip, "Melee Zone");
    meleeZone.SetLayer(layers::SENSOR);
    auto& zoneBox = meleeZone.AddComponent<engine::BoxCollider2D>(
        ReadVec(zone, "size", {1.3f, 1.4f}), ReadVec(zone, "offset", {0.45f, 0.7f}));
    // A trigger reports overlaps without pushing, so enemies can walk into the melee zone.
    zoneBox.SetTrigger(true);
    meleeZone.AddComponent<RamboMeleeZone>(engine::Ref<Rambo>(hero));

    // The aim: the parent turns toward the attack stick; the reference above it is the point the
    // aim bone is pinned to.
    auto& aimParent = Child(root, "Aim", ReadVec(points, "aimParent", {0.05f, 1.12f}));
    hero.aimParent = engine::Ref<engine::GameObject>(aimParent);
    // At rotation 0 this point lies straight above its parent, which is why TrackAimPoint measures
    // its angle from the y axis. The distance is the radius of the circle it swings on.
    hero.aimReference = engine::Ref<engine::GameObject>(
        Child(aimParent, "Aim Reference", {0, ReadFloat(points, "aimReferenceDistance", 2.5f)}));

    hero.effectRestoreHP = engine::Ref<engine::GameObject>(
        Effect(root, "Effect Restore HP", {0, 0.2f}, RestoreHpEffect()));
    hero.effectDustGround = engine::Ref<engine::GameObject>(
        Effect(root, "Effect Dust Ground", {0, 0.02f}, DustEffect()));
    hero.effectStun = engine::Ref<engine::GameObject>(
        Effect(root, "Effect Stun", {0, 1.75f}, unit_particles::StunStars()));
    hero.effectImmortal = engine::Ref<engine::GameObject>(
        Effect(root, "Effect Immortal", {0, 0.8f}, ImmortalEffect()));
    hero.effectRage =
        engine::Ref<engine::GameObject>(Effect(root, "Effect Rage", {0, 0.75f}, RageAura()));
    hero.skinDefault = ReadString(data, "skin", hero.skinDefault);
    hero.skinRage = ReadString(data, "rageSkin", hero.skinRage);
    hero.bombTemplate = ReadString(data, "bombTemplate", hero.bombTemplate);
}

}  // namespace

// One string serves as both the template's key and the path of the JSON it is built from.
void RegisterHeroTemplates(engine::TemplateRegistry& registry) {
    const std::string path = std::string(framework::StaticValue::PATH_RAMBO) + "rambo_0";
    // The path is captured by value because the registry runs the builder after this function has
    // returned and its local string is gone.
    registry.Register(path, [path](engine::GameObject& root) { BuildRambo(root, path); });
}
