/*
 * Assembles the professor's object tree in code and registers the builder of his satellites'
 * bullet. The root gets the kinematic body, the boss component and the rig; the pod's hit box, the
 * shield, the ring of satellites and the pulse hang below it as children. The boss component has
 * to exist before the satellites and the pulse are built, since they store a reference to it and
 * add themselves to its fields. Names of animations, sounds and templates are set here as plain
 * strings, and rig and stats paths come from the boss's JSON data.
 */
#include "enemies/boss_professor_template.h"

#include <cmath>

#include "enemies/boss_professor.h"
#include "enemies/boss_professor_parts.h"
#include "enemies/boss_templates.h"
#include "enemies/enemy_templates.h"
#include "engine/animation/rig_resources.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "framework/template_parts.h"

namespace {

namespace layers = framework::GameLayers;
namespace sv = framework::StaticValue;
using namespace framework::templates;
using engine::GameObject;
using engine::Json;
using engine::Ref;
using engine::Vec2;

// The pod's centre above the boss's origin (the underside of his hover pod), where the ring turns.
constexpr Vec2 kCentre{0, 1.05f};
// Five satellites stand 72 degrees apart. BossProfessor::kShieldedRingMax is 4, one less than
// this, so that a ring counts as broken from the first loss; change the two together.
constexpr int kSatellites = 5;
// Measured from kCentre. A satellite's circle of radius 0.38 comes no nearer than 1.57 to the
// centre, while the corners of the pod's box lie about 1.31 away, so the two do not overlap at any
// angle of the ring.
constexpr float kRingRadius = 1.95f;
// The pulse reaches this far below the pod: to the floor of his strip and a little into it.
constexpr float kPulseReach = 5.5f;

Ref<GameObject> ChildRef(GameObject& parent, const char* name, Vec2 at = {}) {
    return Ref<GameObject>(Child(parent, name, at));
}

engine::SpriteRenderer& Picture(GameObject& object, const char* art, const char* layer, int order) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(Art(art));
    sprite.SetSortingLayer(layer);
    sprite.sortingOrder = order;
    return sprite;
}

// The order decides what is drawn in front: satellites at 410 cover the boss's body at 400.
engine::SkeletonAnimation& Skeleton(GameObject& object, const std::string& rig, int order) {
    auto& skeleton =
        object.AddComponent<engine::SkeletonAnimation>(engine::LoadRigResource(rig), "default");
    object.AddComponent<engine::SkeletonRenderer>().sortingOrder = order;
    return skeleton;
}

// Sparks where the pulse meets the floor.
engine::ParticleSettings PulseSpark() {
    engine::ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.playOnAwake = true;
    // At 80 sparks a second living at most 0.4 s, about 32 exist at once, so this cap is not
    // reached.
    s.maxParticles = 70;
    s.startLifetime = {0.2f, 0.4f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.12f, 0.3f};
    s.startColor = {0.55f, 0.9f, 1, 1};
    s.startColorAlt = {0.95f, 0.6f, 1, 1};
    s.rateOverTime = 80;
    s.direction = 90;
    s.spread = 140;
    // Sparks shrink from full size to nothing over their life, so they do not pop out of view.
    s.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    return s;
}

// Places one satellite on the ring, counting anticlockwise from the top. Index 0 is at 90 degrees,
// local (0, 1.95); index 1 at 162 degrees, about (-1.85, 0.60); index 4 at 378 degrees, the same
// direction as 18, about (1.85, 0.60).
void BuildSatellite(GameObject& ring, BossProfessor& boss, const std::string& rig, int index) {
    const float degrees = 90 + index * (360.0f / kSatellites);
    const float rad = degrees * engine::kDeg2Rad;
    GameObject& object =
        Child(ring, "Satellite", {kRingRadius * std::cos(rad), kRingRadius * std::sin(rad)});
    // Its right axis points out of the ring: that is where it fires.
    object.transform().SetLocalRotation(degrees);
    object.SetTag(sv::TAG_ENEMY_BODY_PART);
    object.SetLayer(layers::BODY_ENEMY);
    auto& circle = object.AddComponent<engine::CircleCollider2D>(0.38f);
    circle.SetTrigger(true);
    auto& skeleton = Skeleton(object, rig, 410);
    auto& satellite = object.AddComponent<BossProfessorSatellite>();
    satellite.id = static_cast<int>(BossType::Professor);
    // Awake searches the root for the boss when this reference is unset.
    satellite.boss = Ref<BossProfessor>(boss);
    satellite.skeletonAnimation = Ref<engine::SkeletonAnimation>(skeleton);
    satellite.bodyCollider = Ref<engine::Collider2D>(circle);
    satellite.showDamagePoint = ChildRef(object, "Damage Point", {0, 0.5f});
    satellite.idle = "idle";
    // Must equal the event name in the satellite rig's firing animation, or HandleAnimationEvent
    // never releases a bullet.
    satellite.eventShoot = "eventShoot";
    satellite.soundDie = {"sfx_boss_satellite_down"};
    // Added in build order, so index 0 in the boss's list is the satellite that starts at the top.
    boss.satellites.emplace_back(satellite);
}

void BuildPulse(GameObject& root, BossProfessor& boss) {
    GameObject& object = Child(root, "Energy Pulse");
    auto& pulse = object.AddComponent<BossProfessorEnergyPulse>();
    pulse.boss = Ref<BossProfessor>(boss);
    pulse.castPoint = ChildRef(object, "Cast Point", {0, 0.1f});
    pulse.destinationPoint = ChildRef(object, "Destination Point", {0, -kPulseReach});
    // The player's layer is included so that the beam visibly stops at the hero instead of passing
    // through to the floor.
    pulse.collisionMask = layers::kSolid | engine::LayerMask::Of(layers::PLAYER);
    auto& core = object.AddComponent<engine::LineRenderer>();
    // Width goes from the cast point to the end, so the beam narrows from 0.75 to 0.5 on its way
    // down.
    core.SetWidth(0.75f, 0.5f);
    core.SetColors({0.7f, 0.95f, 1, 0.9f}, {0.85f, 0.5f, 1, 0.8f});
    core.blend = engine::BlendMode::Additive;
    core.SetSortingLayer("Effect");
    pulse.beam = Ref<engine::LineRenderer>(core);
    GameObject& glow = Child(object, "Hit Effect", {0, -kPulseReach});
    glow.AddComponent<engine::ParticleSystem>(PulseSpark()).SetSortingLayer("Effect");
    pulse.hitEffect = Ref<GameObject>(glow);
    // Its body: whoever stands under the pod while it pulses.
    GameObject& body = Child(object, "Pulse Body");
    body.SetLayer(layers::SENSOR);
    // The offset is half the height, so the box hangs from the pulse's origin: 5.5 tall and
    // centred at -2.75, it covers 0 down to -5.5. It is this overlap that makes a victim; the
    // linecast only places the beam's end and the glow.
    auto& box = body.AddComponent<engine::BoxCollider2D>(Vec2{0.8f, kPulseReach},
                                                         Vec2{0, -kPulseReach / 2});
    box.SetTrigger(true);
    body.AddComponent<BossProfessorColliderPulse>().pulse = Ref<BossProfessorEnergyPulse>(pulse);
    // Stays off until BossProfessorEnergyPulse::Active(true) switches the whole object on, beam,
    // glow and body together.
    object.SetActive(false);
    boss.energyPulse = Ref<BossProfessorEnergyPulse>(pulse);
}

}  // namespace

void BuildProfessorTemplate(GameObject& root, const BossTableRow& row) {
    root.SetTag(sv::TAG_ENEMY);
    auto& rigid = root.AddComponent<engine::Rigidbody2D>();
    // Kinematic and without gravity, so he hovers and moves only where code puts him.
    rigid.SetBodyType(engine::RigidbodyType2D::Kinematic);
    rigid.SetGravityScale(0);
    rigid.SetConstraints(engine::kFreezeRotation);

    auto& boss = root.AddComponent<BossProfessor>();
    // Set before the data is loaded, because the path of the JSON file is made from this id.
    boss.id = static_cast<int>(row.type);
    boss.isFinalBoss = true;
    // Data that cannot be loaded becomes an empty object, so the build goes on without its values.
    const Json data =
        engine::resources().LoadJson(EnemyTemplatePath(boss.id)).value_or(Json::object());
    boss.statsAssetPath = ReadString(data, "statsAssetPath");
    boss.defaultSkin = "default";
    auto& skeleton = Skeleton(root, ReadString(data, "rig"), 400);
    auto& audio = root.AddComponent<engine::AudioSource>(engine::AudioGroup::Sfx);
    boss.skeletonAnimation = Ref<engine::SkeletonAnimation>(skeleton);
    boss.audioSource = Ref<engine::AudioSource>(audio);
    boss.idle = "idle";
    // He has no separate walking animation; gliding shows the idle one.
    boss.move = "idle";
    boss.dieAnimationNames = {"die"};
    boss.soundDie = {"sfx_boss_die"};
    boss.pulse = "pulse";
    boss.extendSub = "extendSub";
    boss.narrowSub = "narrowSub";
    boss.idleToImmortal = "idleToImmortal";
    boss.immortal = "immortal";
    boss.laugh = "laugh";
    boss.soundShoot = "sfx_boss_satellite_shot";
    boss.soundPulse = "sfx_boss_pulse";
    boss.soundAppear = "sfx_boss_engine_rev";  // the pod's engines as it glides in
    boss.soundLaugh = "sfx_boss_laugh";
    boss.bulletSatelliteTemplate = BossTemplates::kBulletProfessor;
    boss.minionTemplates = {EnemyId::Rifle, EnemyId::Grenade};

    boss.groupTransformPoints = ChildRef(root, "Points");
    boss.bodyCenterPoint = ChildRef(root, "Body Center", kCentre);
    boss.showDamagePoint = ChildRef(root, "Damage Point", {0, 2.5f});
    boss.aimPoint = ChildRef(root, "Aim Point", {0, -1});
    GameObject& pod = Child(root, "Pod");
    pod.SetLayer(layers::BODY_ENEMY);
    // Centred at 1.05 and 2.0 tall, the hit box runs from 0.05 to 2.05 above the root's origin and
    // 0.85 to either side.
    auto& box = pod.AddComponent<engine::BoxCollider2D>(Vec2{1.7f, 2.0f}, kCentre);
    box.SetTrigger(true);
    boss.bodyCollider = Ref<engine::Collider2D>(box);

    GameObject& shield = Child(root, "Shield", kCentre);
    Picture(shield, "Art/Enemy/Boss/professor_shield", "Effect", 5);
    shield.SetActive(false);
    boss.effectImmortal = Ref<GameObject>(shield);

    // The satellites are children of this object at the pod's centre, so turning it carries them
    // round and turns their firing directions too.
    GameObject& ring = Child(root, "Satellites", kCentre);
    boss.groupSatellite = Ref<GameObject>(ring);
    const std::string satelliteRig = ReadString(data, "satelliteRig");
    for (int i = 0; i < kSatellites; ++i) BuildSatellite(ring, boss, satelliteRig, i);
    BuildPulse(root, boss);
}

void RegisterProfessorProjectiles(engine::TemplateRegistry& templates) {
    // The same key is given to the boss as bulletSatelliteTemplate, which the satellites pass to
    // SpawnBullet; the two must stay equal.
    templates.Register(BossTemplates::kBulletProfessor, [](GameObject& root) {
        root.SetName("bullet_boss_professor");
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        // The physics engine neither drops nor pushes the bullet, and its trigger collider reports
        // contacts without blocking anything.
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        body.SetGravityScale(0);
        root.AddComponent<engine::CircleCollider2D>(0.14f).SetTrigger(true);
        Picture(root, "Art/Enemy/Boss/bullet_professor", "Effect", 0);
        root.AddComponent<BulletBossProfessor>();
    });
}
