/*
 * Builds the four bosses in code, together with their projectiles, muzzle flashes and poison trap,
 * and registers the build functions under resource paths. RegisterBossTemplates walks BossTable;
 * the function stored for a row picks the matching builder, which lets BuildBossBody make the
 * common parts and then adds colliders, clip and sound names, fire points and helper objects.
 * Helper components get a reference back to their boss, and the boss keeps references to them. The
 * same path names a boss's template and the tuning file with its rig and stats path. CloneBoss
 * instantiates by that path, so registration has to come first.
 */
#include "enemies/boss_templates.h"

#include "enemies/boss_megatank.h"
#include "enemies/boss_megatron.h"
#include "enemies/boss_submarine.h"
#include "enemies/boss_venom.h"
#include "enemies/enemy_templates.h"
#include "enemies/poison_trap.h"
#include "enemies/submarine_projectiles.h"
#include "engine/animation/bone_follower.h"
#include "engine/animation/rig_resources.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "framework/template_parts.h"
#include "weapons/base_muzzle.h"

namespace {

namespace layers = framework::GameLayers;
namespace sv = framework::StaticValue;
using namespace framework::templates;
using engine::GameObject;
using engine::Json;
using engine::Ref;
using engine::Vec2;

// For children that need nothing but a place. Where a child also gets components, the builders
// call Child and keep the object at hand.
Ref<GameObject> ChildRef(GameObject& parent, const char* name, Vec2 at = {}) {
    return Ref<GameObject>(Child(parent, name, at));
}

// Returns the sprite so that a caller can keep a reference to it, as the muzzle flashes do.
engine::SpriteRenderer& Picture(GameObject& object, const char* art, const char* layer, int order) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(Art(art));
    sprite.SetSortingLayer(layer);
    sprite.sortingOrder = order;
    return sprite;
}

// A trigger box on a layer, on its own child object.
engine::BoxCollider2D& TriggerBox(GameObject& object, int layer, Vec2 size, Vec2 offset) {
    // The layer belongs to the object and not to the box. Called on a boss's root, this would move
    // the root itself to that layer, which is why the bosses pass a child.
    object.SetLayer(layer);
    auto& box = object.AddComponent<engine::BoxCollider2D>(size, offset);
    box.SetTrigger(true);
    return box;
}

// Dust kicked up by heavy feet and wheels.
engine::ParticleSettings Dust(float width) {
    // One burst of 18 and no steady stream. The cap of 40 has room for two overlapping bursts
    // (36); a third within the same lifetime would be cut short. Particles grow from 0.6 to 1.4
    // times their start size while they fade.
    engine::ParticleSettings s;
    s.duration = 0.3f;
    s.maxParticles = 40;
    s.startLifetime = {0.5f, 0.9f};
    s.startSpeed = {1.0f, 2.4f};
    s.startSize = {0.35f, 0.7f};
    s.startColor = {0.62f, 0.55f, 0.44f, 0.8f};
    s.startColorAlt = {0.78f, 0.72f, 0.6f, 0.7f};
    s.drag = 2.5f;
    s.bursts = {{0, 18}};
    s.shape = engine::ParticleShape::Box;
    s.boxSize = {width, 0.1f};
    s.direction = 90;
    s.spread = 150;
    s.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.4f}};
    s.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    return s;
}

// The rocket boots' flame during a leap: it streams while shown.
engine::ParticleSettings TrailFire() {
    // At 90 particles a second living at most 0.45 seconds, about 40 are alive at once, half the
    // cap of 80. Raising rate or lifetime beyond that margin would make the flame stutter. The
    // direction of -90 sends it downwards.
    engine::ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.playOnAwake = true;
    s.maxParticles = 80;
    s.startLifetime = {0.25f, 0.45f};
    s.startSpeed = {4, 6};
    s.startSize = {0.3f, 0.55f};
    s.startColor = {1, 0.85f, 0.3f, 1};
    s.startColorAlt = {1, 0.45f, 0.1f, 1};
    s.rateOverTime = 90;
    s.shape = engine::ParticleShape::Box;
    s.boxSize = {1.2f, 0.05f};
    s.direction = -90;
    s.spread = 25;
    s.sizeOverLifetime.keys = {{0, 1}, {1, 0.2f}};
    s.colorOverLifetime.keys = {{0, {1, 1, 1, 1}}, {1, {0.4f, 0.2f, 0.2f, 0}}};
    return s;
}

// The glow where the Venom's beam ends.
engine::ParticleSettings LaserSpark() {
    // Here 70 a second times 0.3 seconds gives about 21 live particles, well under the cap of 60.
    // They shrink to nothing instead of fading.
    engine::ParticleSettings s;
    s.duration = 1;
    s.looping = true;
    s.playOnAwake = true;
    s.maxParticles = 60;
    s.startLifetime = {0.15f, 0.3f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.12f, 0.3f};
    s.startColor = {0.75f, 1, 0.35f, 1};
    s.startColorAlt = {1, 1, 0.8f, 1};
    s.rateOverTime = 70;
    s.sizeOverLifetime.keys = {{0, 1}, {1, 0}};
    return s;
}

// The parts every boss has: tagged root with a body, its skeleton and voice, the mirrored point
// group, the body centre, the damage point and the aim point.
template <class Boss>
Boss& BuildBossBody(GameObject& root, const BossTableRow& row, Vec2 centre, float topY,
                    float gravityScale, float mass) {
    // The Boss type must offer the shared enemy fields set below. centre places both the body
    // centre and the aim pivot, and topY is the height of the damage point over the root. Builders
    // may overwrite what is set here, as Megatron does with its aim point and the submarine with
    // its body type.
    root.SetTag(sv::TAG_ENEMY);
    auto& rigid = root.AddComponent<engine::Rigidbody2D>();
    rigid.SetBodyType(engine::RigidbodyType2D::Dynamic);
    rigid.SetMass(mass);
    rigid.SetGravityScale(gravityScale);
    // Keeps the boss upright when forces or contacts push it off centre.
    rigid.SetConstraints(engine::kFreezeRotation);

    auto& boss = root.AddComponent<Boss>();
    boss.id = static_cast<int>(row.type);
    boss.isFinalBoss = true;
    const std::string path = EnemyTemplatePath(boss.id);
    // A tuning file that cannot be loaded becomes an empty object, so the build carries on and
    // ReadString deals with the missing keys.
    const Json data = engine::resources().LoadJson(path).value_or(Json::object());
    boss.statsAssetPath = ReadString(data, "statsAssetPath");
    boss.defaultSkin = "default";
    auto& skeleton = root.AddComponent<engine::SkeletonAnimation>(
        engine::LoadRigResource(ReadString(data, "rig")), "default");
    root.AddComponent<engine::SkeletonRenderer>().sortingOrder = 400;
    auto& audio = root.AddComponent<engine::AudioSource>(engine::AudioGroup::Sfx);
    boss.skeletonAnimation = Ref<engine::SkeletonAnimation>(skeleton);
    boss.audioSource = Ref<engine::AudioSource>(audio);
    boss.layerMaskCheckObstacle = layers::kStandable;
    boss.layerMaskCheckJump = engine::LayerMask::Of(layers::OBSTACLE);
    boss.idle = "idle";
    boss.move = "move";
    boss.dieAnimationNames = {"die"};
    boss.soundDie = {"sfx_boss_die"};

    // Points that must change sides with the boss belong under this child. The body centre, damage
    // point and aim pivot hang on the root instead and are not part of that group.
    boss.groupTransformPoints = ChildRef(root, "Points");
    boss.bodyCenterPoint = ChildRef(root, "Body Center", centre);
    boss.showDamagePoint = ChildRef(root, "Damage Point", {0, topY});
    GameObject& aim = Child(root, "Aim", centre);
    // Three units to the left of the pivot; turning Aim swings this point around the centre at
    // that distance.
    boss.aimPoint = ChildRef(aim, "Aim Point", {-3, 0});
    return boss;
}

// The solid underside that stands on the ground (enemy feet pass through the hero).
engine::Collider2D& StandingBox(GameObject& root, Vec2 size) {
    // Unlike the hit boxes this one is solid. Its offset is half its height, which puts the lower
    // edge at the root's own height: a box 0.5 high spans 0 to 0.5, so the root's position is
    // where the boss stands.
    GameObject& feet = Child(root, "Feet");
    feet.SetLayer(layers::FOOT_ENEMY);
    auto& box = feet.AddComponent<engine::BoxCollider2D>(size, Vec2{0, size.y / 2});
    // Without friction the ground does not brake a boss that is moved by force.
    box.SetFriction(0);
    return box;
}

// Makes a new child for the box, so the BODY_ENEMY layer stays off the root.
engine::Collider2D& HitBox(GameObject& root, const char* name, Vec2 size, Vec2 offset) {
    return TriggerBox(Child(root, name), layers::BODY_ENEMY, size, offset);
}

// ---- the three bosses ------------------------------------------------------------------------

void BuildMegatank(GameObject& root, const BossTableRow& row) {
    // Body centre 1.3 and damage point 3.3 above the ground, gravity scale 3, mass 40.
    auto& boss = BuildBossBody<BossMegatank>(root, row, {0, 1.3f}, 3.3f, 3, 40);
    // Covers x from -1.8 to 1.8 and y from 0.3 to 2.5, leaving the lowest strip to the standing
    // box.
    boss.bodyCollider = Ref<engine::Collider2D>(HitBox(root, "Hull", {3.6f, 2.2f}, {0, 1.4f}));
    boss.footCollider = Ref<engine::Collider2D>(StandingBox(root, {3.4f, 0.5f}));
    boss.moveForce = {0, 0};
    boss.Angle = 0;  // the fire point's right axis is the barrel
    // A direction and not a unit vector: 1.2 up for 1 across is about 50 degrees above level.
    boss.cannonFireDirection = {1, 1.2f};
    boss.bulletPlasmaTemplate = BossTemplates::kBulletPlasma;
    boss.rocketTemplate = BossTemplates::kRocketMegatank;
    boss.muzzlePlasmaTemplate = BossTemplates::kMuzzleBoss;
    boss.dustMuzzleTemplate = BossTemplates::kDustMuzzle;
    boss.cannonShoot = "cannonShoot";
    boss.gunShoot = "gunShoot";
    boss.preGore = "preGore";
    boss.gore1 = "gore1";
    boss.gore2 = "gore2";
    boss.goreToIdle = "goreToIdle";
    boss.soundPregore = "sfx_boss_engine_rev";
    boss.soundGore = "sfx_tank_move";
    boss.soundPlasma = "sfx_boss_plasma";
    boss.soundCannon = "sfx_boss_cannon";

    GameObject& points = *boss.groupTransformPoints.Get();
    // Where the rig's barrels end in its setup pose.
    boss.aimCannon = ChildRef(points, "Aim Cannon", {1.0f, 2.9f});
    boss.firePointCannon = ChildRef(points, "Fire Point Cannon", {1.2f, 3.05f});
    boss.muzzlePointCannon = ChildRef(points, "Muzzle Point Cannon", {1.2f, 3.05f});
    boss.firePointPlasma = ChildRef(points, "Fire Point Plasma", {2.15f, 1.3f});
    boss.muzzlePointPlasma = ChildRef(points, "Muzzle Point Plasma", {2.2f, 1.3f});
    // Hangs on the root and not on the mirrored group, unlike the fire points above.
    boss.aimPlasma = ChildRef(root, "Aim Plasma", {3, 1.3f});
    // The same place as the Aim Plasma child starts at; change the two together.
    boss.defaultAimGunPosition = {3, 1.3f};

    GameObject& wheel = Child(root, "Wheel Hit");
    // At 3.8 wide it reaches 0.1 past the hull on both sides, so a hero touching the hull's edge
    // is already within it.
    TriggerBox(wheel, layers::SENSOR, {3.8f, 1.3f}, {0, 0.65f});
    auto& wheels = wheel.AddComponent<BossMegatankColliderWheel>();
    wheels.boss = Ref<BossMegatank>(boss);
    wheels.soundHit = "sfx_boss_smash";
    // Hidden from the start, so the wheels have no contact until the boss shows them.
    wheel.SetActive(false);
    boss.colWheel = Ref<BossMegatankColliderWheel>(wheels);
}

void BuildMegatron(GameObject& root, const BossTableRow& row) {
    auto& boss = BuildBossBody<BossMegatron>(root, row, {0, 2.0f}, 3.7f, 3, 30);
    GameObject& torso = Child(root, "Head");
    // Upper and lower body are separate triggers: this one spans y from 1.4 to 3.3 and the legs
    // below span 0.05 to 1.35. They do not overlap, so a small shot meets one or the other.
    TriggerBox(torso, layers::BODY_ENEMY, {1.7f, 1.9f}, {0, 2.35f});
    boss.head = Ref<GameObject>(torso);
    // The upper box doubles as the body collider; the legs are reached through boss.foot and carry
    // their own tag.
    boss.bodyCollider = Ref<engine::Collider2D>(torso.GetComponent<engine::Collider2D>());
    boss.footCollider = Ref<engine::Collider2D>(StandingBox(root, {1.4f, 0.4f}));
    GameObject& legs = Child(root, "Foot Hit");
    legs.SetTag(sv::TAG_ENEMY_BODY_PART);
    TriggerBox(legs, layers::BODY_ENEMY, {1.6f, 1.3f}, {0, 0.7f});
    legs.AddComponent<BossMegatronFoot>().boss = Ref<BossMegatron>(boss);
    boss.foot = Ref<GameObject>(legs);

    boss.moveForce = {2.2f, 0};
    boss.shoot = "shoot";
    boss.meleeAttack = "meleeAttack";
    boss.idleToShoot = "idleToShoot";
    boss.jumpToIdle = "jumpToIdle";
    boss.jumpAttack = "jumpAttack";
    boss.landing = "landing";
    // The name for full health is the same skin BuildBossBody loads, so the boss starts out
    // undamaged without a change of skin.
    boss.skin100 = "default";
    boss.skin50 = "skin50";
    boss.skin25 = "skin25";
    boss.eventShoot = "eventShoot";
    boss.eventMeleeAttack = "eventMeleeAttack";
    boss.eventFootStep = "eventFootStep";
    boss.eventActiveTrail = "eventActiveTrail";
    boss.eventFly = "eventFly";
    boss.soundAppear = "sfx_boss_roar";
    boss.soundMove = "sfx_boss_step";
    boss.soundShoot = "sfx_boss_plasma";
    boss.soundPreSmash = "sfx_boss_engine_rev";
    boss.soundSmash = "sfx_boss_smash";
    boss.soundJump = "sfx_gun_rocket";
    boss.soundGrounded = "sfx_boss_smash";
    boss.bulletTemplate = BossTemplates::kBulletMegatron;
    boss.muzzleTemplate = BossTemplates::kMuzzleBoss;

    // The arm cannon's muzzle in the shooting pose, turned towards the hero shot by shot.
    GameObject& points = *boss.groupTransformPoints.Get();
    GameObject& cannon = Child(points, "Cannon", {1.05f, 2.45f});
    // Replaces the aim point from BuildBossBody. It sits 0.55 ahead of the Cannon pivot, so
    // turning the pivot carries the muzzle round with it; unturned it is at (1.6, 2.45) within the
    // group. Flash and shot share this one object.
    boss.aimPoint = ChildRef(cannon, "Aim Point", {0.55f, 0});
    boss.muzzlePoint = boss.aimPoint;

    GameObject& arm = Child(root, "Smash Arm");
    // The blow's reach: the hammer head and the ground it strikes.
    TriggerBox(arm, layers::SENSOR, {2.2f, 1.6f}, {0.3f, -0.3f});
    // The trigger follows the rig's bone named fist, so the blow lands where the animation puts
    // the hammer. Renaming that bone in the rig would break the link.
    arm.AddComponent<engine::BoneFollower>(boss.skeletonAnimation, "fist",
                                           engine::BoneFollower::Options{false, false, false});
    boss.weapon = Ref<BossMegatronWeapon>(arm.AddComponent<BossMegatronWeapon>());
    boss.weapon->boss = Ref<BossMegatron>(boss);
    arm.SetActive(false);

    GameObject& ground = Child(root, "Ground Check");
    // Spans y from -0.05 to 0.85: it dips slightly below the standing height, so it overlaps the
    // ground surface when the boss has landed.
    TriggerBox(ground, layers::SENSOR, {2.2f, 0.9f}, {0, 0.4f});
    boss.colliderCheckGround =
        Ref<BossMegatronColliderGround>(ground.AddComponent<BossMegatronColliderGround>());
    boss.colliderCheckGround->boss = Ref<BossMegatron>(boss);
    ground.SetActive(false);

    GameObject& dust = Child(root, "Dust", {0, 0.05f});
    auto& dustSystem = dust.AddComponent<engine::ParticleSystem>(Dust(1.8f));
    dustSystem.SetSortingLayer("Effect");
    boss.dustMove = Ref<engine::ParticleSystem>(dustSystem);
    GameObject& trail = Child(root, "Trail Fire", {0, 0.1f});
    trail.AddComponent<engine::ParticleSystem>(TrailFire()).SetSortingLayer("Effect");
    // The system loops and plays on awake, so showing or hiding the object is the whole switch for
    // the flame.
    trail.SetActive(false);
    boss.effectTrailFire = Ref<GameObject>(trail);
    GameObject& marker = Child(root, "Warning Point");
    Picture(marker, "Art/Enemy/Boss/landing_marker", "Background", 900);
    // The marker is made once and kept hidden, ready for the boss to place and show.
    marker.SetActive(false);
    boss.effectWarningPoint = Ref<GameObject>(marker);
}

void BuildVenom(GameObject& root, const BossTableRow& row) {
    auto& boss = BuildBossBody<BossVenom>(root, row, {0, 1.6f}, 3.4f, 3, 30);
    boss.isInvisibleWhenActive = true;  // it fades in out of the lab's gloom
    GameObject& head = Child(root, "Head");
    // Shifted 0.3 to the left and hung on the root, it covers x from -2.2 to 1.6 and y from 0.5 to
    // 3.3.
    TriggerBox(head, layers::BODY_ENEMY, {3.8f, 2.8f}, {-0.3f, 1.9f});
    boss.head = Ref<GameObject>(head);
    boss.bodyCollider = Ref<engine::Collider2D>(head.GetComponent<engine::Collider2D>());
    boss.footCollider = Ref<engine::Collider2D>(StandingBox(root, {3.0f, 0.5f}));
    boss.aimBone = "aim";
    boss.idleToLaser = "idleToLaser";
    boss.idleToShoot = "idleToShoot";
    boss.shootToIdle = "shootToIdle";
    boss.shootLaser = "shootLaser";
    boss.shootPoison = "shootPoison";
    boss.eventShootLaser = "eventShootLaser";
    boss.eventShootPoison1 = "eventShootPoison1";
    boss.eventShootPoison2 = "eventShootPoison2";
    boss.eventShootPoison3 = "eventShootPoison3";
    boss.soundChangeState1 = "sfx_boss_roar";
    boss.soundChangeState2 = "sfx_boss_hiss";
    boss.soundShootPoison = "sfx_boss_poison";
    boss.soundLaser = "sfx_boss_laser";
    boss.bulletTemplate = BossTemplates::kBulletPoisonVenom;
    boss.poisonTrapTemplate = BossTemplates::kPoisonTrap;
    // Slower than the eye could follow: the beam trails a running hero.
    boss.maxDistanceDelta = 2.6f;

    GameObject& points = *boss.groupTransformPoints.Get();
    GameObject& mouth = Child(points, "Mouth", {1.85f, 1.45f});
    boss.mouth = Ref<GameObject>(mouth);
    // Degrees from the mouth's own axis: one shot tilted up, one level, one tilted down, 28
    // degrees across. The array's order becomes the order of poisonFirePoints, so keep it when
    // adding angles.
    const float fan[] = {14, 0, -14};
    for (int i = 0; i < 3; ++i) {
        GameObject& point = Child(mouth, "Poison Fire Point", {0.2f, 0});
        point.transform().SetLocalRotation(fan[i]);
        boss.poisonFirePoints.emplace_back(point);
    }

    GameObject& beam = Child(points, "Laser", {1.6f, 2.2f});
    auto& laser = beam.AddComponent<LaserBossVenom>();
    // The beam is two additive lines, a wide core here and a crackle on a child object. The
    // crackle's higher sorting order draws it over the core.
    auto& core = beam.AddComponent<engine::LineRenderer>();
    core.SetWidth(0.22f, 0.16f);
    core.SetColors({0.85f, 1, 0.55f, 0.95f}, {0.55f, 1, 0.25f, 0.85f});
    core.blend = engine::BlendMode::Additive;
    core.SetSortingLayer("Effect");
    GameObject& crackle = Child(beam, "Noise");
    auto& noise = crackle.AddComponent<engine::LineRenderer>();
    // Colours are set here but no width, unlike the core.
    noise.SetColors({1, 1, 0.9f, 1}, {0.8f, 1, 0.5f, 1});
    noise.blend = engine::BlendMode::Additive;
    noise.SetSortingLayer("Effect");
    noise.sortingOrder = 1;
    GameObject& glow = Child(beam, "Hit Effect");
    glow.AddComponent<engine::ParticleSystem>(LaserSpark()).SetSortingLayer("Effect");
    laser.laserRender = Ref<engine::LineRenderer>(core);
    laser.laserNoise = Ref<engine::LineRenderer>(noise);
    laser.hitEffect = Ref<GameObject>(glow);
    // Both the level's solid parts and the player are in the mask, so the beam can end at either
    // one.
    laser.collisionMask = layers::kSolid | engine::LayerMask::Of(layers::PLAYER);
    laser.laserRange = 14;  // across the arena
    laser.boss = Ref<BossVenom>(boss);
    // Switched off last, after all parts are wired up; the boss reaches the beam through the
    // reference below even while it is hidden.
    beam.SetActive(false);
    boss.laser = Ref<LaserBossVenom>(laser);
}

void BuildSubmarine(GameObject& root, const BossTableRow& row) {
    // A gravity scale of 0 here, while the other three bosses use 3. There is no standing box
    // either, as the submarine does not rest on ground.
    auto& boss = BuildBossBody<BossSubmarine>(root, row, {0, 0.2f}, 2.3f, 0, 50);
    // It rides the water: no gravity, moved by its tweens alone.
    root.GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    // Covers x from -3 to 3 and y from -1.05 to 1.15 around the root.
    boss.bodyCollider = Ref<engine::Collider2D>(HitBox(root, "Hull", {6.0f, 2.2f}, {0, 0.05f}));
    boss.moveForce = {0, 0};
    boss.rocketTemplate = BossTemplates::kRocketSubmarine;
    boss.torpedoTemplate = BossTemplates::kTorpedo;
    boss.dustMuzzleTemplate = BossTemplates::kDustMuzzle;
    // This must stay a kind whose component is EnemyMarine. SpawnMarine casts what the pool
    // returns, and any other kind would be dropped, leaving an empty wave.
    boss.marineTemplate = EnemyId::Marine;
    // These clip and event names are compared as text in HandleAnimationCompleted and
    // HandleAnimationEvent. A name that differs from the rig's would mean no shots, or a phase
    // that does not go on.
    boss.shootRocket = "shootRocket";
    boss.idleToRocket = "idleToRocket";
    boss.spawn = "spawn";
    boss.shootTorpedo = "shootTorpedo";
    boss.eventShootRocket = "eventShootRocket";
    boss.eventShootTorpedo = "eventShootTorpedo";
    boss.eventSink = "eventSink";
    boss.soundOpenDoor = "sfx_submarine_hatch";
    boss.soundShootRocket = "sfx_submarine_rocket";
    boss.soundShootTorpedo = "sfx_submarine_torpedo";
    boss.soundMarineAppear = {"sfx_marine_splash", "sfx_trigger_water"};

    // Authored for the rig facing right; the boss faces left, and the group mirrors with it.
    GameObject& points = *boss.groupTransformPoints.Get();
    // After mirroring, the rocket point is at x 0.75, behind the middle of the hull, and the
    // torpedo point at -3.3, just past the bow's edge at -3.
    boss.rocketFirePoint = ChildRef(points, "Rocket Fire Point", {-0.75f, 0.85f});
    boss.torpedoFirePoint = ChildRef(points, "Torpedo Fire Point", {3.3f, -0.65f});
    // Half a unit under the water: the marines leap out and rise to the surface (a unit below).
    boss.marineSpawnPoint = ChildRef(points, "Marine Spawn Point", {2.4f, -1.5f});

    GameObject& ram = Child(root, "Ram");
    // The ram hangs on the root, outside the mirrored group, so its x is written for the
    // left-facing boss directly. It spans -3.7 to -2.1 and thus sticks out 0.7 in front of the
    // hull.
    TriggerBox(ram, layers::SENSOR, {1.6f, 1.6f}, {-2.9f, -0.3f});
    auto& gore = ram.AddComponent<BossSubmarineColliderGore>();
    gore.boss = Ref<BossSubmarine>(boss);
    // Stays hidden until ActiveGore shows it for a ram.
    ram.SetActive(false);
    boss.colliderGore = Ref<BossSubmarineColliderGore>(gore);
}

// ---- projectiles and traps -------------------------------------------------------------------

template <class Bullet>
Bullet& BuildProjectile(GameObject& root, const char* name, const char* art, Vec2 size) {
    // The body is kinematic and weightless, so nothing but the projectile's own code moves it, and
    // the trigger reports hits without pushing. The Bullet component is added last, when body,
    // collider and sprite are already there, and is returned so that callers can set its sounds.
    root.SetName(name);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetGravityScale(0);
    root.AddComponent<engine::BoxCollider2D>(size).SetTrigger(true);
    Picture(root, art, "Effect", 0);
    return root.AddComponent<Bullet>();
}

void RegisterProjectiles(engine::TemplateRegistry& templates) {
    namespace B = BossTemplates;
    // Registering just stores the function; the object is built when the template is needed. These
    // functions capture nothing, so they do not depend on anything here staying alive.
    templates.Register(B::kBulletPlasma, [](GameObject& root) {
        BuildProjectile<BulletPlasma>(root, "bullet_plasma", "Art/Enemy/Boss/bullet_plasma",
                                      {0.4f, 0.22f});
    });
    templates.Register(B::kBulletMegatron, [](GameObject& root) {
        BuildProjectile<BulletBossMegatron>(root, "bullet_boss_megatron",
                                            "Art/Enemy/Boss/bullet_megatron", {0.5f, 0.26f});
    });
    templates.Register(B::kBulletPoisonVenom, [](GameObject& root) {
        BuildProjectile<BulletPoisonBossVenom>(root, "bullet_poison_boss_venom",
                                               "Art/Enemy/Boss/bullet_poison", {0.3f, 0.3f});
    });
    templates.Register(B::kRocketSubmarine, [](GameObject& root) {
        auto& rocket = BuildProjectile<RocketBossSubmarine>(
            root, "rocket_boss_submarine", "Art/Enemy/Boss/rocket_submarine", {0.5f, 0.2f});
        rocket.soundMoving = "sfx_rocket_flight";
    });
    templates.Register(B::kTorpedo, [](GameObject& root) {
        BuildProjectile<Torpedo>(root, "torpedo", "Art/Enemy/Boss/torpedo", {0.8f, 0.24f});
    });
    templates.Register(B::kRocketMegatank, [](GameObject& root) {
        auto& rocket = BuildProjectile<RocketBossMegatank>(
            root, "rocket_boss_megatank", "Art/Enemy/Boss/rocket_megatank", {0.55f, 0.22f});
        rocket.soundExplode = "sfx_explosive";
    });
    // Both flashes share one build function and differ in path and picture. The picture's name is
    // captured by value; it points to a string literal and so stays valid after the loop.
    for (const auto& [path, art] : {std::pair{B::kMuzzleBoss, "Art/Enemy/Boss/muzzle_plasma"},
                                    std::pair{B::kDustMuzzle, "Art/Enemy/Boss/muzzle_cannon"}})
        templates.Register(path, [art](GameObject& root) {
            root.SetName("muzzle_boss");
            auto& muzzle = root.AddComponent<BaseMuzzle>();
            muzzle.timeDeactive = 0.12f;
            muzzle.sprite = Ref<engine::SpriteRenderer>(Picture(root, art, "Effect", 2));
        });
    templates.Register(B::kPoisonTrap, [](GameObject& root) {
        root.SetName("poison_trap");
        Picture(root, "Art/Enemy/Boss/poison_trap", "Background", 950);
        // The trap is a single object, so its root goes on the SENSOR layer itself. The box covers
        // x from -0.8 to 0.8 and y from -0.05 to 0.45, a low strip at floor height.
        auto& box = TriggerBox(root, layers::SENSOR, {1.6f, 0.5f}, {0, 0.2f});
        auto& trap = root.AddComponent<PoisonTrap>();
        trap.col = Ref<engine::BoxCollider2D>(box);
    });
}

}  // namespace

const std::vector<BossTableRow>& BossTable() {
    // Built on the first call and kept until the program ends. FindBoss hands out pointers to
    // these rows and the registered build functions hold references to them, so the table must not
    // become a local copy or change its size.
    static const std::vector<BossTableRow> table = {
        {BossType::Megatron, "MEGATRON"},
        {BossType::Megatank, "MEGATANK"},
        {BossType::Venom, "VENOM"},
        {BossType::Submarine, "SUBMARINE"},
    };
    return table;
}

// Returns null for an id that is not in the table, which CloneBoss uses as its test for a boss.
// The row belongs to the table; callers must not free it.
const BossTableRow* FindBoss(int id) {
    for (const BossTableRow& row : BossTable())
        if (static_cast<int>(row.type) == id) return &row;
    return nullptr;
}

// Gives null for an id that is no boss, for a failed instantiation, and for a clone without a
// BaseEnemy, so callers have to check.
BaseEnemy* CloneBoss(int id) {
    if (!FindBoss(id)) return nullptr;
    GameObject* object = engine::Engine::Current().Instantiate(EnemyTemplatePath(id));
    BaseEnemy* boss = object ? object->GetComponent<BaseEnemy>() : nullptr;
    // Without this an object nobody holds would stay behind in the scene.
    if (object && !boss) object->scene().Destroy(*object);
    return boss;
}

void RegisterBossTemplates(engine::TemplateRegistry& templates) {
    for (const BossTableRow& row : BossTable())
        templates.Register(EnemyTemplatePath(static_cast<int>(row.type)), [&row](GameObject& root) {
            // Decided when the template is built, not when it is registered. A new boss needs both
            // a table row and a case here: with the row alone the root stays empty, CloneBoss
            // finds no BaseEnemy on it and returns null.
            switch (row.type) {
                case BossType::Megatank:
                    return BuildMegatank(root, row);
                case BossType::Megatron:
                    return BuildMegatron(root, row);
                case BossType::Venom:
                    return BuildVenom(root, row);
                case BossType::Submarine:
                    return BuildSubmarine(root, row);
                default:
                    return;
            }
        });
    RegisterProjectiles(templates);
}
