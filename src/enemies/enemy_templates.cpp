#include "enemies/enemy_templates.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemies/base_grenade_enemy.h"
#include "enemies/enemy_bazooka.h"
#include "enemies/enemy_general.h"
#include "enemies/enemy_grenade.h"
#include "enemies/enemy_knife.h"
#include "enemies/enemy_parachutist.h"
#include "enemies/enemy_rifle.h"
#include "enemies/enemy_sensor.h"
#include "engine/animation/bone_follower.h"
#include "engine/animation/rig_resources.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/art_library.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "framework/template_parts.h"
#include "units/unit_particles.h"
#include "weapons/wind_blade.h"

namespace {

namespace layers = framework::GameLayers;
using namespace framework::templates;
using engine::GameObject;
using engine::Json;
using engine::Vec2;
using framework::PoolKind;

constexpr const char* kGunRifle = "Enemy Gun/gun_enemy_rifle";
constexpr const char* kGunPistol = "Enemy Gun/gun_enemy_pistol";
constexpr const char* kGunBazooka = "Enemy Gun/gun_enemy_bazooka";
constexpr const char* kKnife = "Enemy Melee/knife_enemy";
constexpr const char* kGrenade = "Enemy Grenade/grenade_enemy";
constexpr const char* kWindBladeRig = "Rig/wind_blade";

engine::Ref<GameObject> ChildRef(GameObject& parent, const char* name, Vec2 at = {}) {
    return engine::Ref<GameObject>(Child(parent, name, at));
}

template <class Sensor>
engine::Ref<Sensor> AddSensor(GameObject& root, const char* name, float radius) {
    auto& sensor = Child(root, name, {0, 0.8f}).AddComponent<Sensor>();
    sensor.SetRadius(radius);
    return engine::Ref<Sensor>(sensor);
}

// ---- the shared body of every infantry kind --------------------------------------------------

void BuildBody(GameObject& root, BaseEnemy& enemy, const Json& data) {
    root.SetTag(framework::StaticValue::TAG_ENEMY);
    auto& rigid = root.AddComponent<engine::Rigidbody2D>();
    rigid.SetBodyType(engine::RigidbodyType2D::Dynamic);
    rigid.SetMass(ReadFloat(data, "mass", 1));
    rigid.SetGravityScale(ReadFloat(data, "gravityScale", 2.2f));
    rigid.SetConstraints(engine::kFreezeRotation);

    const Json& skins = Section(data, "skins");
    enemy.defaultSkin = ReadString(skins, "default", "default");
    enemy.skinMap1 = ReadString(skins, "map1");
    enemy.skinMap2 = ReadString(skins, "map2");
    enemy.skinMap3 = ReadString(skins, "map3");
    auto& skeleton = root.AddComponent<engine::SkeletonAnimation>(
        engine::LoadRigResource(ReadString(data, "rig", "Rig/soldier")), enemy.defaultSkin);
    auto& body = root.AddComponent<engine::SkeletonRenderer>();
    auto& audio = root.AddComponent<engine::AudioSource>(engine::AudioGroup::Sfx);
    enemy.skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(skeleton);
    enemy.audioSource = engine::Ref<engine::AudioSource>(audio);
    if (auto* armed = dynamic_cast<BaseArmedEnemy*>(&enemy))
        armed->behindWeaponParts.emplace_back(body);

    enemy.statsAssetPath = ReadString(data, "statsAssetPath");
    enemy.moveForce = ReadVec(data, "moveForce", {0.35f, 0});
    enemy.jumpForce = ReadVec(data, "jumpForce", {0, 7.5f});
    const Vec2 patrol = ReadVec(data, "patrolTime", {1, 2});
    enemy.minTimeMove = patrol.x;
    enemy.maxTimeMove = patrol.y;
    enemy.layerMaskCheckObstacle = layers::kStandable;
    enemy.layerMaskCheckJump = engine::LayerMask::Of(layers::OBSTACLE);

    const Json& animations = Section(data, "animations");
    enemy.idle = ReadString(animations, "idle");
    enemy.move = ReadString(animations, "move");
    enemy.moveFast = ReadString(animations, "moveFast");
    enemy.shoot = ReadString(animations, "shoot");
    enemy.throwGrenade = ReadString(animations, "throwGrenade");
    enemy.meleeAttack = ReadString(animations, "meleeAttack");
    enemy.aim = ReadString(animations, "aim");
    enemy.dieAnimationNames = ReadStrings(animations, "die");
    const Json& events = Section(data, "events");
    enemy.eventShoot = ReadString(events, "shoot");
    enemy.eventMeleeAttack = ReadString(events, "meleeAttack");
    enemy.eventThrowGrenade = ReadString(events, "throwGrenade");
    const Json& bones = Section(data, "bones");
    enemy.aimBone = ReadString(bones, "aim", "aim");
    enemy.gunBone = ReadString(bones, "gun", "gun");
    enemy.knifeBone = ReadString(bones, "knife", "melee");
    enemy.firePointBone = ReadString(bones, "firePoint", "fire_point");
    const Json& sounds = Section(data, "sounds");
    enemy.soundAttack = ReadString(sounds, "attack");
    enemy.soundDie = ReadStrings(sounds, "die");

    // Hit shape (a trigger, so bullets pass into it) and feet (solid, stand on the ground).
    GameObject& bodyShape = Child(root, "Body");
    bodyShape.SetLayer(layers::BODY_ENEMY);
    auto& hitBox = bodyShape.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 1.2f}, Vec2{0, 0.8f});
    hitBox.SetTrigger(true);
    enemy.bodyCollider = engine::Ref<engine::Collider2D>(hitBox);
    GameObject& foot = Child(root, "Foot");
    foot.SetLayer(layers::FOOT_ENEMY);
    auto& feet = foot.AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.3f}, Vec2{0, 0.15f});
    feet.SetFriction(0);
    enemy.footCollider = engine::Ref<engine::Collider2D>(feet);

    // Probes ahead of the feet, mirrored with the facing.
    GameObject& points = Child(root, "Points");
    enemy.groupTransformPoints = engine::Ref<GameObject>(points);
    enemy.frontCheckPoint = ChildRef(points, "Front Check", {0.3f, 0.25f});
    enemy.groundCheckPoint = ChildRef(points, "Ground Check", {0.4f, -0.2f});
    enemy.bodyCenterPoint = ChildRef(root, "Body Center", {0, 0.75f});
    GameObject& aimParent = Child(root, "Aim", {0.05f, 1.12f});
    enemy.aimPoint = ChildRef(aimParent, "Aim Point", {2.5f, 0});
    enemy.showDamagePoint = ChildRef(root, "Damage Point", {0, 1.7f});

    GameObject& bar = Child(root, "Health Bar", {0, 1.95f});
    bar.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/health_bar_back")).sortingOrder = 900;
    GameObject& fill = Child(bar, "Fill", {-0.38f, 0});
    fill.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/health_bar_fill")).sortingOrder = 901;
    enemy.healthBar = engine::Ref<GameObject>(fill);

    GameObject& stun = Child(root, "Effect Stun", {0, 1.8f});
    stun.AddComponent<engine::ParticleSystem>(unit_particles::StunStars())
        .SetSortingLayer("Effect");
    stun.SetActive(false);
    enemy.effectStun = engine::Ref<GameObject>(stun);

    const Json& sensors = Section(data, "sensors");
    enemy.farSensor = AddSensor<FarSensor>(root, "Far Sensor", ReadFloat(sensors, "far", 6.5f));
    enemy.nearSensor = AddSensor<NearSensor>(root, "Near Sensor", ReadFloat(sensors, "near", 2.4f));
}

void BuildArmed(BaseArmedEnemy& enemy, const Json& data) {
    enemy.gunTemplates = ReadStrings(data, "guns");
    enemy.knifeTemplates = ReadStrings(data, "knives");
    enemy.grenadeTemplate = ReadString(data, "grenade");
    enemy.throwStartPoint =
        ChildRef(*enemy.groupTransformPoints.Get(), "Throw Start Point", {0.2f, 1.45f});
    enemy.throwDirection = ReadVec(data, "throwDirection", enemy.throwDirection);
}

// Per-kind extras, applied after the shared parts.
void BuildKindParts(GameObject& root, BaseEnemy& enemy, const Json& data) {
    const Json& animations = Section(data, "animations");
    if (auto* general = dynamic_cast<EnemyGeneral*>(&enemy))
        general->timeSwitchGrenade =
            ReadFloat(data, "timeSwitchGrenade", general->timeSwitchGrenade);
    if (auto* grenadier = dynamic_cast<EnemyGrenade*>(&enemy)) {
        grenadier->idleGun = ReadString(animations, "idleGun");
        grenadier->idleNade = ReadString(animations, "idleNade");
        GameObject& inHand = Child(root, "Grenade In Hand");
        inHand.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/grenade"));
        inHand.AddComponent<engine::BoneFollower>(enemy.skeletonAnimation, "grenade");
        grenadier->grenade = engine::Ref<GameObject>(inHand);
    }
    if (auto* knifer = dynamic_cast<EnemyKnife*>(&enemy)) {
        knifer->idleShield = ReadString(animations, "idleShield");
        knifer->meleeAttackShield = ReadString(animations, "meleeAttackShield");
        knifer->walkShield = ReadString(animations, "walkShield");
        knifer->runShield = ReadString(animations, "runShield");
        knifer->dieShieldAnimationNames = ReadStrings(animations, "dieShield");
        // The swing's blade of air in front of the chest; it plays once each time it is shown.
        GameObject& wind = Child(root, "Wind Blade");
        auto& windSkeleton =
            wind.AddComponent<engine::SkeletonAnimation>(engine::LoadRigResource(kWindBladeRig));
        wind.AddComponent<engine::SkeletonRenderer>().sortingOrder = 750;
        wind.AddComponent<engine::BoneFollower>(enemy.skeletonAnimation, "wind");
        auto& blade = wind.AddComponent<WindBlade>();
        blade.skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(windSkeleton);
        wind.SetActive(false);
        knifer->windEffect = engine::Ref<WindBlade>(blade);
    }
    if (auto* para = dynamic_cast<EnemyParachutist*>(&enemy)) {
        para->parachute = ReadString(animations, "parachute");
        para->groundUnderCheckPoint = ChildRef(root, "Ground Under Check", {0, -0.1f});
    }
}

// ---- the roster ------------------------------------------------------------------------------

struct EnemyKind {
    int id;
    PoolKind pool;
    std::function<BaseEnemy&(GameObject&)> add;
};

template <class Kind>
BaseEnemy& Add(GameObject& root) {
    return root.AddComponent<Kind>();
}

const std::vector<EnemyKind>& Roster() {
    static const std::vector<EnemyKind> roster = {
        {EnemyId::Rifle, PoolKind::EnemyRifle, Add<EnemyRifle>},
        {EnemyId::General, PoolKind::EnemyGeneral, Add<EnemyGeneral>},
        {EnemyId::Grenade, PoolKind::EnemyGrenade, Add<EnemyGrenade>},
        {EnemyId::Knife, PoolKind::EnemyKnife, Add<EnemyKnife>},
        {EnemyId::Parachutist, PoolKind::EnemyParachutist, Add<EnemyParachutist>},
        {EnemyId::Bazooka, PoolKind::EnemyBazooka, Add<EnemyBazooka>},
    };
    return roster;
}

const EnemyKind* FindKind(int id) {
    for (const EnemyKind& kind : Roster())
        if (kind.id == id) return &kind;
    return nullptr;
}

void BuildEnemy(GameObject& root, const EnemyKind& kind, const std::string& path) {
    const Json data = engine::resources().LoadJson(path).value_or(Json::object());
    BaseEnemy& enemy = kind.add(root);
    enemy.id = kind.id;
    enemy.poolKind = kind.pool;
    enemy.canMove = ReadBool(data, "canMove", true);
    BuildBody(root, enemy, data);
    if (auto* armed = dynamic_cast<BaseArmedEnemy*>(&enemy)) BuildArmed(*armed, data);
    BuildKindParts(root, enemy, data);
}

// ---- carried weapons -------------------------------------------------------------------------

template <class Gun>
void RegisterGun(engine::TemplateRegistry& templates, const char* path, const char* picture,
                 Vec2 muzzle) {
    templates.Register(path, [picture, muzzle](GameObject& root) {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>(Art(picture));
        auto& gun = root.AddComponent<Gun>();
        gun.spr = engine::Ref<engine::SpriteRenderer>(sprite);
        gun.firePoint = ChildRef(root, "Fire Point", muzzle);
        gun.muzzlePoint = ChildRef(root, "Muzzle Point", muzzle);
    });
}

void RegisterCarriedWeapons(engine::TemplateRegistry& templates) {
    RegisterGun<GunEnemyRifle>(templates, kGunRifle, "Art/Enemy/gun_rifle", {0.56f, 0.035f});
    RegisterGun<GunEnemyPistol>(templates, kGunPistol, "Art/Enemy/gun_pistol", {0.25f, 0.045f});
    RegisterGun<GunEnemyBazooka>(templates, kGunBazooka, "Art/Enemy/gun_bazooka", {0.62f, 0.05f});
    templates.Register(kKnife, [](GameObject& root) {
        root.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/knife"));
        root.AddComponent<BaseMeleeWeaponEnemy>();
    });
    templates.Register(kGrenade, [](GameObject& root) {
        root.SetLayer(layers::BULLET_ENEMY);
        root.SetTag(framework::StaticValue::TAG_BULLET_ENEMY);
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Dynamic);
        body.SetCollisionDetection(engine::CollisionDetectionMode2D::Continuous);
        root.AddComponent<engine::CircleCollider2D>(0.1f);
        root.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/grenade")).sortingOrder = 850;
        auto& grenade = root.AddComponent<BaseGrenadeEnemy>();
        grenade.rigid = engine::Ref<engine::Rigidbody2D>(body);
        grenade.layerVictim = engine::LayerMask::Of(layers::PLAYER);
    });
}

}  // namespace

std::string EnemyTemplatePath(int id) {
    return "Enemy/enemy_" + std::to_string(id);
}

BaseEnemy* GetEnemyFromPool(int id) {
    const EnemyKind* kind = FindKind(id);
    return kind ? BaseEnemy::FromPool(kind->pool, EnemyTemplatePath(id)) : nullptr;
}

void RegisterEnemyTemplates(engine::TemplateRegistry& templates) {
    for (const EnemyKind& kind : Roster()) {
        const std::string path = EnemyTemplatePath(kind.id);
        templates.Register(path, [&kind, path](GameObject& root) { BuildEnemy(root, kind, path); });
    }
    RegisterCarriedWeapons(templates);
}
