/*
 * Builds the enemies, their carried weapons and their projectiles in code, from a JSON file per
 * kind with defaults for what it leaves out. RegisterEnemyTemplates gives the registry a builder
 * for each path, and GetEnemyFromPool later asks for an enemy by id. Roster ties an id to its pool
 * and class and serves both, so a new pooled kind starts with an entry there. BuildEnemy runs in a
 * fixed order: the class, the shared body, then the armed and special parts, which hang on the
 * points and skeleton that the body step made.
 */
#include "enemies/enemy_templates.h"

#include <spdlog/spdlog.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "enemies/base_grenade_enemy.h"
#include "enemies/boss_monkey_minion.h"
#include "enemies/boss_monkey_templates.h"
#include "enemies/boss_templates.h"
#include "enemies/enemy_bazooka.h"
#include "enemies/enemy_bomber.h"
#include "enemies/enemy_fire.h"
#include "enemies/enemy_general.h"
#include "enemies/enemy_grenade.h"
#include "enemies/enemy_helicopter.h"
#include "enemies/enemy_knife.h"
#include "enemies/enemy_marine.h"
#include "enemies/enemy_monkey.h"
#include "enemies/enemy_parachutist.h"
#include "enemies/enemy_rifle.h"
#include "enemies/enemy_sensor.h"
#include "enemies/enemy_sniper.h"
#include "enemies/enemy_spider.h"
#include "enemies/enemy_tank.h"
#include "enemies/fire.h"
#include "enemies/roster_projectiles.h"
#include "engine/animation/bone_follower.h"
#include "engine/animation/rig_resources.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/art_library.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/util/random.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "framework/template_parts.h"
#include "units/unit_particles.h"
#include "weapons/base_muzzle.h"
#include "weapons/homing_missile.h"
#include "weapons/sniper_laser.h"
#include "weapons/weapon_templates.h"
#include "weapons/wind_blade.h"

namespace {

namespace layers = framework::GameLayers;
using namespace framework::templates;
using engine::GameObject;
using engine::Json;
using engine::Vec2;
using framework::PoolKind;

// Registry keys of the carried weapons. A kind's data names its weapons by plain strings, so data
// that uses one of these paths has to change with it.
constexpr const char* kGunRifle = "Enemy Gun/gun_enemy_rifle";
constexpr const char* kGunPistol = "Enemy Gun/gun_enemy_pistol";
constexpr const char* kGunBazooka = "Enemy Gun/gun_enemy_bazooka";
constexpr const char* kGunAwp = "Enemy Gun/gun_enemy_awp";
constexpr const char* kKnife = "Enemy Melee/knife_enemy";
constexpr const char* kGrenade = "Enemy Grenade/grenade_enemy";
constexpr const char* kWindBladeRig = "Rig/wind_blade";

engine::Ref<GameObject> ChildRef(GameObject& parent, const char* name, Vec2 at = {}) {
    return engine::Ref<GameObject>(Child(parent, name, at));
}

// A radius of 0 leaves the enemy without that sensor (aircraft are given their target).
template <class Sensor>
engine::Ref<Sensor> AddSensor(GameObject& root, const char* name, float radius, Vec2 at) {
    // A negative radius counts as no sensor too. Code that uses a sensor must expect the empty
    // reference, as EnemySpider::SetCloseRange does.
    if (radius <= 0) return {};
    auto& sensor = Child(root, name, at).AddComponent<Sensor>();
    sensor.SetRadius(radius);
    return engine::Ref<Sensor>(sensor);
}

// ---- the shared body of every kind --------------------------------------------------------------

void BuildBody(GameObject& root, BaseEnemy& enemy, const Json& data) {
    root.SetTag(framework::StaticValue::TAG_ENEMY);
    auto& rigid = root.AddComponent<engine::Rigidbody2D>();
    // A kinematic kind is not pulled down, whatever its gravityScale.
    rigid.SetBodyType(ReadBool(data, "kinematic", false) ? engine::RigidbodyType2D::Kinematic
                                                         : engine::RigidbodyType2D::Dynamic);
    rigid.SetMass(ReadFloat(data, "mass", 1));
    rigid.SetGravityScale(ReadFloat(data, "gravityScale", 2.2f));
    // Keeps the body upright; otherwise a knock or the edge of a step could tip it over on its
    // feet.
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
    // Stored now because later steps attach bone followers to it: the wind blade, the fist, the
    // grenade in hand and the flame-thrower.
    enemy.skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(skeleton);
    enemy.audioSource = engine::Ref<engine::AudioSource>(audio);
    // An armed kind lists its body among the parts that go behind the weapon. The others get one
    // random order here, from the same range that BaseArmedEnemy defines.
    if (auto* armed = dynamic_cast<BaseArmedEnemy*>(&enemy))
        armed->behindWeaponParts.emplace_back(body);
    else  // the armed kinds draw theirs around the weapon at creation
        body.sortingOrder = engine::Random::RangeInclusive(BaseArmedEnemy::kMinSortingOrder,
                                                           BaseArmedEnemy::kMaxSortingOrder);

    enemy.statsAssetPath = ReadString(data, "statsAssetPath");
    enemy.moveForce = ReadVec(data, "moveForce", {0.35f, 0});
    enemy.jumpForce = ReadVec(data, "jumpForce", {0, 7.5f});
    // One pair holds both bounds, the shorter time first: {1, 2} gives minTimeMove 1 and
    // maxTimeMove 2.
    const Vec2 patrol = ReadVec(data, "patrolTime", {1, 2});
    enemy.minTimeMove = patrol.x;
    enemy.maxTimeMove = patrol.y;
    // Two masks with different reach: this one also serves the parachutist's landing cast, while
    // the jump check looks at the OBSTACLE layer alone.
    enemy.layerMaskCheckObstacle = layers::kStandable;
    enemy.layerMaskCheckJump = engine::LayerMask::Of(layers::OBSTACLE);

    // Clip names belong to the kind's own rig. Nothing in this function checks that the rig has
    // them.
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
    // These are matched by exact name against the events that the rig's animations raise, so data
    // and rig must agree on the spelling.
    enemy.eventShoot = ReadString(events, "shoot");
    enemy.eventMeleeAttack = ReadString(events, "meleeAttack");
    enemy.eventThrowGrenade = ReadString(events, "throwGrenade");
    const Json& bones = Section(data, "bones");
    // Each bone has a fallback name; note that the knife hangs on "melee", not on a bone named
    // after its key.
    enemy.aimBone = ReadString(bones, "aim", "aim");
    enemy.gunBone = ReadString(bones, "gun", "gun");
    enemy.knifeBone = ReadString(bones, "knife", "melee");
    enemy.firePointBone = ReadString(bones, "firePoint", "fire_point");
    const Json& sounds = Section(data, "sounds");
    enemy.soundAttack = ReadString(sounds, "attack");
    enemy.soundDie = ReadStrings(sounds, "die");

    // Hit shape (a trigger, so bullets pass into it) and feet (solid, stand on the ground),
    // soldier-sized unless the kind's data says otherwise.
    const Json& shape = Section(data, "shape");
    GameObject& bodyShape = Child(root, "Body");
    bodyShape.SetLayer(layers::BODY_ENEMY);
    // The root stands at the soles: by default this box is 1.2 high around y = 0.8, so it covers
    // 0.2 to 1.4 above the ground.
    auto& hitBox = bodyShape.AddComponent<engine::BoxCollider2D>(
        ReadVec(shape, "bodySize", {0.5f, 1.2f}), ReadVec(shape, "bodyOffset", {0, 0.8f}));
    hitBox.SetTrigger(true);
    enemy.bodyCollider = engine::Ref<engine::Collider2D>(hitBox);
    GameObject& foot = Child(root, "Foot");
    foot.SetLayer(layers::FOOT_ENEMY);
    // The default foot is 0.3 high around y = 0.15, so its underside lies exactly at the root's
    // height.
    auto& feet = foot.AddComponent<engine::BoxCollider2D>(ReadVec(shape, "footSize", {0.4f, 0.3f}),
                                                          ReadVec(shape, "footOffset", {0, 0.15f}));
    // With friction, feet pushed against a wall could cling to it instead of sliding down.
    feet.SetFriction(0);
    enemy.footCollider = engine::Ref<engine::Collider2D>(feet);

    // Probes ahead of the feet, mirrored with the facing.
    GameObject& points = Child(root, "Points");
    // Must be set before BuildArmed and FacingPoint run, as both use it without a test.
    enemy.groupTransformPoints = engine::Ref<GameObject>(points);
    enemy.frontCheckPoint =
        ChildRef(points, "Front Check", ReadVec(shape, "frontCheck", {0.3f, 0.25f}));
    // The default foot ends 0.2 from the middle and this probe sits at 0.4, below the soles, so a
    // ledge is noticed 0.2 units before the feet reach it.
    enemy.groundCheckPoint =
        ChildRef(points, "Ground Check", ReadVec(shape, "groundCheck", {0.4f, -0.2f}));
    // Hung on the root instead of the mirrored group; at the default x = 0 it has no side to
    // change.
    enemy.bodyCenterPoint = ChildRef(root, "Body Center", ReadVec(shape, "center", {0, 0.75f}));
    GameObject& aimParent = Child(root, "Aim", ReadVec(shape, "aim", {0.05f, 1.12f}));
    // Placed 2.5 units in front of its parent, so turning the parent swings the point around the
    // shoulder.
    enemy.aimPoint = ChildRef(aimParent, "Aim Point", {2.5f, 0});
    // What floats over the head is measured from this height: 1.95 puts the health bar at 1.95,
    // the stun stars at 1.8 and the damage point at 1.7.
    const float top = ReadFloat(shape, "top", 1.95f);
    enemy.showDamagePoint = ChildRef(root, "Damage Point", {0, top - 0.25f});

    GameObject& bar = Child(root, "Health Bar", {0, top});
    bar.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/health_bar_back")).sortingOrder = 900;
    // The fill is drawn one step above its back, 901 over 900, and it alone is handed to the enemy
    // as healthBar.
    GameObject& fill = Child(bar, "Fill", {-0.38f, 0});
    fill.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/health_bar_fill")).sortingOrder = 901;
    enemy.healthBar = engine::Ref<GameObject>(fill);

    GameObject& stun = Child(root, "Effect Stun", {0, top - 0.15f});
    stun.AddComponent<engine::ParticleSystem>(unit_particles::StunStars())
        .SetSortingLayer("Effect");
    // Built hidden, so a fresh enemy does not start out with stars over its head.
    stun.SetActive(false);
    enemy.effectStun = engine::Ref<GameObject>(stun);

    const Json& sensors = Section(data, "sensors");
    const Vec2 sensorAt = ReadVec(sensors, "at", {0, 0.8f});
    // Both circles share one centre. With the default radii of 6.5 and 2.4 the near one lies
    // inside the far one, so an approaching hero is seen first and only then counted as close.
    enemy.farSensor =
        AddSensor<FarSensor>(root, "Far Sensor", ReadFloat(sensors, "far", 6.5f), sensorAt);
    enemy.nearSensor =
        AddSensor<NearSensor>(root, "Near Sensor", ReadFloat(sensors, "near", 2.4f), sensorAt);
}

void BuildArmed(BaseArmedEnemy& enemy, const Json& data) {
    enemy.gunTemplates = ReadStrings(data, "guns");
    enemy.knifeTemplates = ReadStrings(data, "knives");
    enemy.grenadeTemplate = ReadString(data, "grenade");
    // In the mirrored group, so the throw starts on the side that the enemy faces.
    enemy.throwStartPoint =
        ChildRef(*enemy.groupTransformPoints.Get(), "Throw Start Point", {0.2f, 1.45f});
    // The field's own value is the fallback, so data without this key leaves the class's default
    // in force.
    enemy.throwDirection = ReadVec(data, "throwDirection", enemy.throwDirection);
}

// The swing's blade of air in front of the chest; it plays once each time it is shown.
engine::Ref<WindBlade> AddWindBlade(GameObject& root, BaseEnemy& enemy) {
    GameObject& wind = Child(root, "Wind Blade");
    auto& windSkeleton =
        wind.AddComponent<engine::SkeletonAnimation>(engine::LoadRigResource(kWindBladeRig));
    wind.AddComponent<engine::SkeletonRenderer>().sortingOrder = 750;
    // Rides the "wind" bone of the enemy's skeleton, not of its own, so every rig that gets a
    // blade needs a bone of that name.
    wind.AddComponent<engine::BoneFollower>(enemy.skeletonAnimation, "wind");
    auto& blade = wind.AddComponent<WindBlade>();
    blade.skeletonAnimation = engine::Ref<engine::SkeletonAnimation>(windSkeleton);
    // Hidden until a slash begins; EnemySniper::Attack shows it by activating this object.
    wind.SetActive(false);
    return engine::Ref<WindBlade>(blade);
}

// A point of the kind's data under the facing-mirrored points group, turned by `rotation`.
engine::Ref<GameObject> FacingPoint(BaseEnemy& enemy, const Json& data, const char* key,
                                    Vec2 fallback, float rotation = 0) {
    // The key is both the entry looked up in the data and the name of the child object.
    GameObject& point = Child(*enemy.groupTransformPoints.Get(), key, ReadVec(data, key, fallback));
    // A negative angle tips the point downward: the helicopter's missile leaves at -25 and the
    // bomber's bomb at -90.
    point.transform().SetLocalRotation(rotation);
    return engine::Ref<GameObject>(point);
}

// The engine's own looping emitter of an aircraft, apart from the one its shots play on.
engine::Ref<engine::AudioSource> EngineSound(GameObject& root) {
    GameObject& object = Child(root, "Engine Sound");
    return engine::Ref<engine::AudioSource>(
        object.AddComponent<engine::AudioSource>(engine::AudioGroup::Sfx));
}

// The flame-thrower's flame: a box trigger reaching `reach` ahead of the nozzle, the flame's
// picture and flickering embers, its looping roar.
void BuildFire(GameObject& root, EnemyFire& enemy, const Json& data) {
    const Json& flame = Section(data, "flame");
    // The nozzle is a facing point, so box, picture and embers all change sides with the enemy.
    GameObject& nozzle = *FacingPoint(enemy, flame, "nozzle", {0.75f, 0.95f}).Get();
    GameObject& object = Child(nozzle, "Fire");
    object.SetLayer(layers::SENSOR);
    const float reach = ReadFloat(flame, "reach", 2.2f);
    // The centre lies half the reach ahead, so the box begins at the nozzle: a reach of 2.2 puts
    // it at 1.1 and covers 0 to 2.2, with 0.3 above and below.
    auto& box = object.AddComponent<engine::BoxCollider2D>(Vec2{reach, 0.6f}, Vec2{reach / 2, 0});
    box.SetTrigger(true);
    auto& sound = object.AddComponent<engine::AudioSource>(engine::AudioGroup::Sfx);
    auto& fire = object.AddComponent<Fire>();
    fire.col = engine::Ref<engine::BoxCollider2D>(box);
    fire.aud = engine::Ref<engine::AudioSource>(sound);
    // Flame and enemy point at each other; the other half of the link is set further down, once
    // the flame is complete.
    fire.owner = engine::Ref<EnemyFire>(enemy);
    fire.soundFire = ReadString(flame, "sound", fire.soundFire);
    GameObject& picture = Child(object, "Flame");
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/flame"));
    sprite.SetSortingLayer("Effect");
    engine::ParticleSettings embers;
    embers.looping = true;
    embers.playOnAwake = true;
    embers.maxParticles = 40;
    // At 45 embers a second living at most 0.45 s, about 20 are alive at once, well under the cap
    // of 40.
    embers.rateOverTime = 45;
    embers.startLifetime = {0.25f, 0.45f};
    // The fastest and longest-lived ember travels 5 x 0.45 = 2.25 units, close to the default
    // reach of 2.2. These numbers do not follow the reach, so data with a longer flame leaves the
    // embers short of its end.
    embers.startSpeed = {3.5f, 5.0f};
    embers.startSize = {0.12f, 0.26f};
    embers.startColor = {1, 0.85f, 0.3f, 0.9f};
    embers.startColorAlt = {1, 0.35f, 0.1f, 0.8f};
    embers.direction = 0;
    embers.spread = 18;
    embers.texture = engine::BuiltinTexture::SoftDot;
    // Embers live in the flame's own space and so turn and move with it instead of trailing
    // behind.
    embers.worldSpace = false;
    picture.AddComponent<engine::ParticleSystem>(embers).SetSortingLayer("Effect");
    // The object carries both the sprite and the embers, so one switch shows or hides the two
    // together.
    fire.fireEffect = engine::Ref<GameObject>(picture);
    enemy.fire = engine::Ref<Fire>(fire);
    // The flame-thrower in the hands.
    GameObject& gun = Child(root, "Flamethrower");
    gun.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/flamethrower")).sortingOrder = 720;
    engine::BoneFollower::Options options;
    options.followZPosition = true;
    gun.AddComponent<engine::BoneFollower>(enemy.skeletonAnimation, enemy.gunBone, options);
}

void BuildTank(EnemyTank& tank, const Json& data) {
    tank.bulletTemplate = ReadString(data, "bullet");
    tank.muzzleTemplate = BulletTemplates::kMuzzle;
    tank.dustMuzzleTemplate = EnemyProjectileTemplates::kDustMuzzle;
    const Json& turret = Section(data, "turret");
    // Turns the two barrel points alike. A cannon's launch direction is read separately below, so
    // data for a steeper barrel has to change both.
    const float elevation = ReadFloat(turret, "elevation", 0);
    tank.firePoint = FacingPoint(tank, turret, "firePoint", {1.3f, 1.0f}, elevation);
    tank.muzzlePoint = FacingPoint(tank, turret, "muzzlePoint", {1.3f, 1.0f}, elevation);
    // The straight-firing tank has no such field; its shell gets the fire point's transform
    // instead.
    if (auto* cannon = dynamic_cast<EnemyTankCannon*>(&tank))
        cannon->fireDirection = ReadVec(turret, "fireDirection", cannon->fireDirection);
}

// The kinds of the roster beyond the infantry: weapons, points and names of their own rigs.
void BuildRosterParts(GameObject& root, BaseEnemy& enemy, const Json& data) {
    const Json& animations = Section(data, "animations");
    const Json& events = Section(data, "events");
    // The tests here are not chained with else, so an object also takes the parts of its base
    // class: a cannon tank goes through the EnemyTank branch.
    if (auto* tank = dynamic_cast<EnemyTank*>(&enemy)) BuildTank(*tank, data);
    if (auto* aircraft = dynamic_cast<BaseAircraftEnemy*>(&enemy)) {
        aircraft->audioMove = EngineSound(root);
        // Data may leave out the sound; the class's own name then stays.
        aircraft->soundMove = ReadString(Section(data, "sounds"), "move", aircraft->soundMove);
    }
    if (auto* helicopter = dynamic_cast<EnemyHelicopter*>(&enemy)) {
        helicopter->bombTemplate = EnemyProjectileTemplates::kHomingMissile;
        helicopter->dustMuzzleTemplate = EnemyProjectileTemplates::kDustMuzzle;
        helicopter->missileReleasePoint =
            FacingPoint(enemy, data, "missileReleasePoint", {0.6f, -0.1f}, -25);
    }
    if (auto* bomber = dynamic_cast<EnemyBomber*>(&enemy)) {
        bomber->bombTemplate = BulletTemplates::kBomb;
        bomber->bombReleasePoint = FacingPoint(enemy, data, "bombReleasePoint", {0, -0.3f}, -90);
    }
    if (auto* fire = dynamic_cast<EnemyFire*>(&enemy)) BuildFire(root, *fire, data);
    if (auto* spider = dynamic_cast<EnemySpider*>(&enemy)) {
        spider->bulletTemplate = EnemyProjectileTemplates::kBulletSpider;
        spider->firePoint = FacingPoint(enemy, data, "firePoint", {0.7f, 0.45f});
    }
    if (auto* marine = dynamic_cast<EnemyMarine*>(&enemy))
        marine->jumpForward = ReadString(animations, "jumpForward");
    if (auto* monkey = dynamic_cast<EnemyMonkey*>(&enemy)) {
        monkey->punch = ReadString(animations, "punch");
        monkey->smash = ReadString(animations, "smash");
        monkey->idleNormal = ReadString(animations, "idleNormal");
        monkey->idleRoar = ReadString(animations, "idleRoar");
        monkey->eventPunch = ReadString(events, "punch");
        monkey->eventSmash = ReadString(events, "smash");
        const Json& shape = Section(data, "shape");
        // Read with the same fallback as in BuildBody, so these two points match the height of the
        // health bar. A change to one default has to be made in both places.
        const float top = ReadFloat(shape, "top", 1.95f);
        monkey->healthBarLeft = ChildRef(root, "Health Bar Left", {0.15f, top});
        monkey->healthBarRight = ChildRef(root, "Health Bar Right", {-0.15f, top});
        // The fist: a trigger on the sensor layer (bullets pass it), hurting only mid-blow.
        GameObject& arm = Child(root, "Arm");
        arm.SetLayer(layers::SENSOR);
        auto& fist =
            arm.AddComponent<engine::CircleCollider2D>(ReadFloat(data, "fistRadius", 0.35f));
        fist.SetTrigger(true);
        // The circle follows the fist's bone, so the blow lands where the animation carries the
        // hand.
        arm.AddComponent<engine::BoneFollower>(enemy.skeletonAnimation,
                                               ReadString(Section(data, "bones"), "fist", "fist"));
        // The arm needs the monkey to report a touch to, and the monkey needs the collider to
        // switch it, so each is given the other.
        arm.AddComponent<EnemyMonkeyColliderArm>().monkey = engine::Ref<EnemyMonkey>(*monkey);
        monkey->colliderArm = engine::Ref<engine::Collider2D>(fist);
    }
    if (auto* minion = dynamic_cast<BossMonkeyMinion*>(&enemy))
        BossMonkeyTemplates::BuildMinionParts(root, *minion, data);
}

// Per-kind extras, applied after the shared parts.
void BuildKindParts(GameObject& root, BaseEnemy& enemy, const Json& data) {
    const Json& animations = Section(data, "animations");
    // The interval already in the class is the fallback, so data needs this key only to differ
    // from it.
    if (auto* general = dynamic_cast<EnemyGeneral*>(&enemy))
        general->timeSwitchGrenade =
            ReadFloat(data, "timeSwitchGrenade", general->timeSwitchGrenade);
    if (auto* grenadier = dynamic_cast<EnemyGrenade*>(&enemy)) {
        grenadier->idleGun = ReadString(animations, "idleGun");
        grenadier->idleNade = ReadString(animations, "idleNade");
        // A picture with no body or collider: what flies is a separate object, made from the
        // grenade template.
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
        knifer->windEffect = AddWindBlade(root, enemy);
    }
    if (auto* sniper = dynamic_cast<EnemySniper*>(&enemy))
        sniper->windEffect = AddWindBlade(root, enemy);
    // Runs for every kind; one with no special parts matches none of its tests and passes through
    // unchanged.
    BuildRosterParts(root, enemy, data);
    if (auto* para = dynamic_cast<EnemyParachutist*>(&enemy)) {
        para->parachute = ReadString(animations, "parachute");
        // Ends 0.1 below the soles, which sets how near the ground must be for the landing cast. A
        // descent of 1 unit per second moves 0.02 in a 50th of a second, well within that.
        para->groundUnderCheckPoint = ChildRef(root, "Ground Under Check", {0, -0.1f});
    }
}

// ---- the roster ------------------------------------------------------------------------------

struct EnemyKind {
    // Must be unique in the roster, as it also forms the path of the template and its data.
    int id;
    PoolKind pool;
    // Attaches the kind's class to an object and returns it as a BaseEnemy, so the shared steps
    // need not know which class it is.
    std::function<BaseEnemy&(GameObject&)> add;
};

// Turns a class into a plain function that the table can hold.
template <class Kind>
BaseEnemy& Add(GameObject& root) {
    return root.AddComponent<Kind>();
}

const std::vector<EnemyKind>& Roster() {
    // Built on the first call and never changed afterwards. FindKind returns pointers into it and
    // the registered builders keep references, so entries must not be added or moved at run time.
    static const std::vector<EnemyKind> roster = {
        {EnemyId::Rifle, PoolKind::EnemyRifle, Add<EnemyRifle>},
        {EnemyId::General, PoolKind::EnemyGeneral, Add<EnemyGeneral>},
        {EnemyId::Grenade, PoolKind::EnemyGrenade, Add<EnemyGrenade>},
        {EnemyId::Knife, PoolKind::EnemyKnife, Add<EnemyKnife>},
        {EnemyId::Parachutist, PoolKind::EnemyParachutist, Add<EnemyParachutist>},
        {EnemyId::Bazooka, PoolKind::EnemyBazooka, Add<EnemyBazooka>},
        {EnemyId::Sniper, PoolKind::EnemySniper, Add<EnemySniper>},
        {EnemyId::Fire, PoolKind::EnemyFire, Add<EnemyFire>},
        {EnemyId::Monkey, PoolKind::EnemyMonkey, Add<EnemyMonkey>},
        {EnemyId::Spider, PoolKind::EnemySpider, Add<EnemySpider>},
        {BossMonkeyTemplates::kMinionId, PoolKind::BossMonkeyMinion, Add<BossMonkeyMinion>},
        {EnemyId::Marine, PoolKind::EnemyMarine, Add<EnemyMarine>},
        {EnemyId::Helicopter, PoolKind::EnemyHelicopter, Add<EnemyHelicopter>},
        {EnemyId::Bomber, PoolKind::EnemyBomber, Add<EnemyBomber>},
        {EnemyId::Tank, PoolKind::EnemyTank, Add<EnemyTank>},
        {EnemyId::TankCannon, PoolKind::EnemyTankCannon, Add<EnemyTankCannon>},
    };
    return roster;
}

const EnemyKind* FindKind(int id) {
    // The first match wins, so a second entry with the same id could never be reached here.
    for (const EnemyKind& kind : Roster())
        if (kind.id == id) return &kind;
    return nullptr;
}

void BuildEnemy(GameObject& root, const EnemyKind& kind, const std::string& path) {
    // A file that cannot be loaded becomes an empty object, so the kind is built from defaults
    // instead of failing.
    const Json data = engine::resources().LoadJson(path).value_or(Json::object());
    // The class goes on first because each later step fills in its fields or asks what it is by a
    // cast.
    BaseEnemy& enemy = kind.add(root);
    enemy.id = kind.id;
    enemy.poolKind = kind.pool;
    enemy.canMove = ReadBool(data, "canMove", true);
    BuildBody(root, enemy, data);
    // Comes after BuildBody, whose points group holds the place that grenades are thrown from.
    if (auto* armed = dynamic_cast<BaseArmedEnemy*>(&enemy)) BuildArmed(*armed, data);
    BuildKindParts(root, enemy, data);
}

// ---- carried weapons -------------------------------------------------------------------------

// The sniper rifle's red aiming line from its muzzle to the first wall or the hero.
void AddLaserAim(GameObject& muzzle, GunEnemyAWP& gun) {
    // A child of the fire point, so the line starts at the muzzle and turns with the rifle.
    GameObject& object = Child(muzzle, "Laser Aim");
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.SetColors({1, 0.1f, 0.1f, 0.75f}, {1, 0.2f, 0.2f, 0.35f});
    line.SetSortingLayer("Effect");
    auto& laser = object.AddComponent<SniperLaser>();
    laser.laserRender = engine::Ref<engine::LineRenderer>(line);
    laser.laserWidth = 0.03f;
    // Longer than the default far radius of 6.5, so the line can reach a hero at the edge of the
    // sniper's sight.
    laser.laserRange = 10;
    // The hero's layer has to be in the mask for the line to stop at him; with the solid layers
    // alone it would run on to the wall behind.
    laser.collisionMask = layers::kSolid | engine::LayerMask::Of(layers::PLAYER);
    // Starts dark; EnemySniper::Update lights it once there is a target and the rifle is out.
    object.SetActive(false);
    gun.laserAim = engine::Ref<GameObject>(object);
}

template <class Gun>
void RegisterGun(engine::TemplateRegistry& templates, const char* path, const char* picture,
                 Vec2 muzzle) {
    // The builder runs after this function has returned and keeps only the pointer to the
    // picture's name, so callers must pass text that lives on, such as a literal.
    templates.Register(path, [picture, muzzle](GameObject& root) {
        auto& sprite = root.AddComponent<engine::SpriteRenderer>(Art(picture));
        auto& gun = root.AddComponent<Gun>();
        gun.spr = engine::Ref<engine::SpriteRenderer>(sprite);
        // The shot and its flash get separate points at the same spot, so one can be shifted
        // without the other.
        gun.firePoint = ChildRef(root, "Fire Point", muzzle);
        gun.muzzlePoint = ChildRef(root, "Muzzle Point", muzzle);
        // Decided at compile time: AddLaserAim takes a GunEnemyAWP, and an ordinary if would not
        // compile for the other guns.
        if constexpr (std::is_same_v<Gun, GunEnemyAWP>) AddLaserAim(*gun.firePoint.Get(), gun);
    });
}

// A projectile of the roster: a body (kinematic unless it falls) with one trigger and a picture.
template <class Bullet>
Bullet& BuildProjectile(GameObject& root, const char* name, const char* art, float radius,
                        bool falls = false) {
    root.SetName(name);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    // The body type and the gravity go together: a falling shell is dynamic with a scale of 1, any
    // other is kinematic with 0 and keeps its height unless its own code moves it.
    body.SetBodyType(falls ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
    body.SetGravityScale(falls ? 1.0f : 0.0f);
    // Checks the whole path of a step, so a small, quick projectile does not skip over a thin
    // shape between two positions.
    body.SetCollisionDetection(engine::CollisionDetectionMode2D::Continuous);
    // As a trigger it reports what it meets without pushing it or bouncing off.
    root.AddComponent<engine::CircleCollider2D>(radius).SetTrigger(true);
    auto& picture = root.AddComponent<engine::SpriteRenderer>(Art(art));
    picture.SetSortingLayer("Effect");
    return root.AddComponent<Bullet>();
}

void RegisterRosterProjectiles(engine::TemplateRegistry& templates) {
    namespace P = EnemyProjectileTemplates;
    templates.Register(P::kBulletTank, [](GameObject& root) {
        BuildProjectile<BulletTank>(root, "bullet_tank", "Art/Enemy/shell_tank", 0.12f);
    });
    templates.Register(P::kBulletTankCannon, [](GameObject& root) {
        // The one projectile built here that falls, since its shell is lobbed in an arc.
        auto& shell = BuildProjectile<BulletTankCannon>(root, "bullet_tank_cannon",
                                                        "Art/Enemy/shell_cannon", 0.14f, true);
        // Holds the hero's layer alone, so the burst leaves other enemies out.
        shell.layerVictim = engine::LayerMask::Of(layers::PLAYER);
        shell.moveSpeed = 0.3f;
    });
    templates.Register(P::kBulletSpider, [](GameObject& root) {
        BuildProjectile<BulletSpider>(root, "bullet_spider", "Art/Enemy/spider_shot", 0.12f);
    });
    templates.Register(P::kHomingMissile, [](GameObject& root) {
        auto& missile =
            BuildProjectile<HomingMissile>(root, "homing_missile", "Art/Enemy/missile", 0.1f);
        missile.turnSpeed = 2.5f;
        missile.delayBeforeChase = 0.35f;
    });
    templates.Register(P::kDustMuzzle, [](GameObject& root) {
        root.SetName("dust_muzzle");
        auto& muzzle = root.AddComponent<BaseMuzzle>();
        auto& sprite = root.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/dust_puff"));
        sprite.SetSortingLayer("Effect");
        muzzle.sprite = engine::Ref<engine::SpriteRenderer>(sprite);
        muzzle.timeDeactive = 0.25f;
    });
}

void RegisterCarriedWeapons(engine::TemplateRegistry& templates) {
    // The last value is the muzzle's place relative to the gun's picture; a picture with a longer
    // barrel needs a larger x, from 0.25 for the pistol to 0.98 for the sniper rifle.
    RegisterGun<GunEnemyRifle>(templates, kGunRifle, "Art/Enemy/gun_rifle", {0.56f, 0.035f});
    RegisterGun<GunEnemyPistol>(templates, kGunPistol, "Art/Enemy/gun_pistol", {0.25f, 0.045f});
    RegisterGun<GunEnemyBazooka>(templates, kGunBazooka, "Art/Enemy/gun_bazooka", {0.62f, 0.05f});
    RegisterGun<GunEnemyAWP>(templates, kGunAwp, "Art/Enemy/gun_awp", {0.98f, 0.035f});
    // No collider is added: a slash hurts the units its holder has listed as near, as EnemySniper
    // does, not what the blade touches.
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
        // Left solid, unlike the trigger of the other projectiles, so a thrown grenade can bounce
        // and come to rest.
        root.AddComponent<engine::CircleCollider2D>(0.1f);
        root.AddComponent<engine::SpriteRenderer>(Art("Art/Enemy/grenade")).sortingOrder = 850;
        auto& grenade = root.AddComponent<BaseGrenadeEnemy>();
        // Handed over here so that the grenade's own code has the body it is thrown with.
        grenade.rigid = engine::Ref<engine::Rigidbody2D>(body);
        grenade.layerVictim = engine::LayerMask::Of(layers::PLAYER);
    });
}

}  // namespace

std::string EnemyTemplatePath(int id) {
    // Id 3 gives "Enemy/enemy_3". The same string is the template's key and the path of its JSON
    // data, so the two cannot drift apart.
    return "Enemy/enemy_" + std::to_string(id);
}

// Gives null for an id that neither the bosses nor the roster know, so callers must test the
// result.
BaseEnemy* GetEnemyFromPool(int id) {
    // Bosses are never pooled: each fight clones the template.
    if (FindBoss(id)) return CloneBoss(id);
    const EnemyKind* kind = FindKind(id);
    return kind ? BaseEnemy::FromPool(kind->pool, EnemyTemplatePath(id)) : nullptr;
}

void RegisterEnemyTemplates(engine::TemplateRegistry& templates) {
    for (const EnemyKind& kind : Roster()) {
        const std::string path = EnemyTemplatePath(kind.id);
        // The kind is captured by reference, which holds because the roster lives as long as the
        // program; the path is a local of this loop and has to be copied.
        templates.Register(path, [&kind, path](GameObject& root) { BuildEnemy(root, kind, path); });
    }
    RegisterCarriedWeapons(templates);
    RegisterRosterProjectiles(templates);
    RegisterBossTemplates(templates);
}
