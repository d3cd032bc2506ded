/*
 * Builds the parts that set the special guns apart, and registers the projectiles and the muzzle
 * glow that go with them. The AddSpecialGunParts overloads take a gun that BuildGun has already
 * given its fire point, muzzle point and casings, hang child objects on it and store references to
 * them in the gun and its new components. Beams, the flame and the charge glow end up inactive, so
 * a freshly built gun shows none of them. RegisterSpecialBulletTemplates hands the registry one
 * builder per template path, and the laser gun names its muzzle glow by such a path.
 */
#include "weapons/special_gun_templates.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/template_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "framework/game_layers.h"
#include "framework/template_parts.h"
#include "weapons/base_muzzle.h"
#include "weapons/gun_flame.h"
#include "weapons/gun_laser.h"
#include "weapons/gun_tesla.h"
#include "weapons/projectile_guns.h"
#include "weapons/special_bullets.h"
#include "weapons/weapon_templates.h"

using engine::Color;
using engine::GameObject;
using engine::LayerMask;
using engine::Vec2;
using namespace framework::templates;
namespace L = framework::GameLayers;

namespace {

// Returns the renderer because the split bullet and the laser muzzle keep a reference to it.
// Orders used here within the "Effect" layer: 1 for projectiles, 2 for the laser muzzle, 3 for the
// flame cone and charge glow, 4 for the flame tongues.
engine::SpriteRenderer& Picture(GameObject& object, const char* art, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(Art(art));
    renderer.SetSortingLayer("Effect");
    renderer.sortingOrder = order;
    return renderer;
}

// Beams keep their colour over bright backgrounds (plain alpha); overlays glow (additive).
engine::LineRenderer& Line(GameObject& object, float width, Color inner, Color outer, int order,
                           engine::BlendMode blend = engine::BlendMode::Alpha) {
    auto& line = object.AddComponent<engine::LineRenderer>();
    // The second width is 70% of the first: the Tesla beam's 0.11 is paired with 0.077.
    line.SetWidth(width, width * 0.7f);
    line.SetColors(inner, outer);
    line.blend = blend;
    line.SetSortingLayer("Effect");
    line.sortingOrder = order;
    return line;
}

// Sparks spitting from where a beam lands, for as long as it is shown.
GameObject& Sparks(GameObject& parent, const char* name, Color a, Color b) {
    engine::ParticleSettings s;
    s.looping = true;
    s.playOnAwake = true;
    s.duration = 1;
    s.maxParticles = 40;
    s.rateOverTime = 45;
    // At 45 sparks a second living at most 0.25 s, about 11 are alive at once, well under the cap
    // of 40.
    s.startLifetime = {0.12f, 0.25f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.05f, 0.12f};
    s.startColor = a;
    s.startColorAlt = b;
    s.spread = 360;
    s.blend = engine::BlendMode::Additive;
    GameObject& effect = Child(parent, name);
    effect.AddComponent<engine::ParticleSystem>(s).SetSortingLayer("Effect");
    return effect;
}

// Hero projectiles: a kinematic body whose trigger meets enemy hit shapes, vehicles and walls.
void KinematicTrigger(GameObject& root) {
    // Adds the body alone. Each caller adds its own collider and marks it as a trigger.
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetGravityScale(0);
}

constexpr LayerMask kEnemyShapes = LayerMask::Of(L::BODY_ENEMY) | LayerMask::Of(L::VEHICLE_ENEMY);
// Used by the Tesla beam, which ends at an enemy as well as at solid ground. The laser keeps the
// two apart: enemies are its victims and kSolid is what stops it.
constexpr LayerMask kBeamStops = kEnemyShapes | L::kSolid;

// Undoes the casing emitter that BuildGun gives to every gun, so it has to run after BuildGun. The
// emitter object stays in the tree but inactive, and the cleared reference leaves the gun with no
// casing system to play. A gun without one passes through unchanged.
void DropCasings(BaseGun& gun) {
    if (engine::ParticleSystem* casings = gun.bulletTrash.Get())
        casings->gameObject().SetActive(false);
    gun.bulletTrash.Reset();
}

constexpr Color kBoltInner{0.45f, 0.8f, 1, 0.95f}, kBoltOuter{0.2f, 0.45f, 1, 0.85f};
constexpr Color kBoltCore{0.95f, 1, 1, 1};

}  // namespace

void AddSpecialGunParts(GameObject& /*root*/, GunTesla& gun) {
    DropCasings(gun);
    // Hung on the fire point, so the beam moves and turns with the barrel.
    GameObject& beam = Child(*gun.firePoint, "Tesla");
    auto& tesla = beam.AddComponent<Tesla>();
    tesla.lineRenderer =
        engine::Ref<engine::LineRenderer>(Line(beam, 0.11f, kBoltInner, kBoltOuter, 3));
    // The bright core is a second, thinner line on its own child, one order above the coloured
    // line. As a child of the beam it is shown and hidden with it.
    tesla.coreRenderer = engine::Ref<engine::LineRenderer>(
        Line(Child(beam, "Tesla Core"), 0.035f, kBoltCore, kBoltCore, 4));
    tesla.stopLayerMask = kBeamStops;
    tesla.gun = engine::Ref<GunTesla>(gun);
    tesla.soundActive = "sfx_gun_tesla_loop";
    tesla.audioSource = engine::Ref<engine::AudioSource>(beam.AddComponent<engine::AudioSource>());
    tesla.hitEffect =
        engine::Ref<GameObject>(Sparks(beam, "Tesla Hit", {0.8f, 0.95f, 1, 1}, {0.3f, 0.6f, 1, 1}));
    // All the sub-beams are built up front, kMaxChain of them, named "Tesla Sub 0" upward and
    // listed in tesla.subs in that order. Each is inactive on its own account, so activating the
    // main beam does not show them.
    for (int i = 0; i < Tesla::kMaxChain; ++i) {
        GameObject& chain = Child(beam, ("Tesla Sub " + std::to_string(i)).c_str());
        auto& sub = chain.AddComponent<TeslaSub>();
        sub.lineRenderer =
            engine::Ref<engine::LineRenderer>(Line(chain, 0.07f, kBoltInner, kBoltOuter, 3));
        sub.coreRenderer = engine::Ref<engine::LineRenderer>(
            Line(Child(chain, "Tesla Sub Core"), 0.025f, kBoltCore, kBoltCore, 4));
        sub.generations = 5;
        sub.hitEffect = engine::Ref<GameObject>(
            Sparks(chain, "Tesla Sub Hit", {0.8f, 0.95f, 1, 1}, {0.3f, 0.6f, 1, 1}));
        chain.SetActive(false);
        tesla.subs.emplace_back(sub);
    }
    // Hides the whole tree in one step: the core, the sparks and the sub-beams are children of
    // this object.
    beam.SetActive(false);
    gun.tesla = engine::Ref<Tesla>(tesla);
}

void AddSpecialGunParts(GameObject& /*root*/, GunLaser& gun) {
    DropCasings(gun);
    // Replaces the common flash that BuildGun has just set. Run before BuildGun, this line would
    // be overwritten.
    gun.muzzleTemplate = BulletTemplates::kMuzzleLaser;
    GameObject& beam = Child(*gun.firePoint, "Laser");
    auto& laser = beam.AddComponent<LaserByGun>();
    laser.laserRender = engine::Ref<engine::LineRenderer>(
        Line(beam, 0.14f, {1, 0.35f, 0.6f, 1}, {0.95f, 0.1f, 0.3f, 0.95f}, 3));
    GameObject& noise = Child(beam, "Laser Noise");
    // The width is read from the component added above, so the line starts at whatever noiseWidth
    // the laser itself holds.
    laser.laserNoise = engine::Ref<engine::LineRenderer>(Line(
        noise, laser.noiseWidth, {1, 1, 1, 1}, {1, 0.8f, 0.9f, 1}, 4, engine::BlendMode::Additive));
    // Obstacles are victims here too, while the stop mask below is kSolid with no enemy shapes
    // added to it.
    laser.victimLayerMask = kEnemyShapes | LayerMask::Of(L::OBSTACLE);
    laser.stopLayerMask = L::kSolid;
    laser.gun = engine::Ref<GunLaser>(gun);
    laser.soundLaser = "sfx_gun_laser";
    laser.audioSource = engine::Ref<engine::AudioSource>(beam.AddComponent<engine::AudioSource>());
    laser.hitEffect =
        engine::Ref<GameObject>(Sparks(beam, "Laser Hit", {1, 0.85f, 0.9f, 1}, {1, 0.2f, 0.4f, 1}));
    beam.SetActive(false);
    gun.laser = engine::Ref<LaserByGun>(laser);
}

void AddSpecialGunParts(GameObject& /*root*/, GunFlame& gun) {
    DropCasings(gun);
    // The trigger box added below is 2.4 long and centred 1.25 ahead, so it covers 0.05 to 2.45
    // along the barrel and 0.45 to either side of it.
    GameObject& area = Child(*gun.firePoint, "Flame");
    area.SetLayer(L::BULLET_RAMBO);
    KinematicTrigger(area);  // its own body: it follows the gun and meets resting enemies too
    // The cone reaches about two and a half units ahead and widens as it goes.
    area.AddComponent<engine::BoxCollider2D>(Vec2{2.4f, 0.9f}, Vec2{1.25f, 0}).SetTrigger(true);
    auto& flame = area.AddComponent<Flame>();
    flame.gun = engine::Ref<engine::Component>(gun);
    flame.soundFire = "sfx_gun_flame";
    flame.audioSource = engine::Ref<engine::AudioSource>(area.AddComponent<engine::AudioSource>());
    Picture(area, "Art/Weapons/flame_cone", 3);
    GameObject& sub1 = Child(area, "Sub Flame 1", {0.5f, 0.12f});
    Picture(sub1, "Art/Weapons/flame_tongue", 4);
    GameObject& sub2 = Child(area, "Sub Flame 2", {0.7f, -0.12f});
    Picture(sub2, "Art/Weapons/flame_tongue", 4);
    // The tongues are switched off separately from the area, so showing the flame leaves them
    // hidden until they are activated themselves.
    sub1.SetActive(false);
    sub2.SetActive(false);
    flame.subFlame1 = engine::Ref<GameObject>(sub1);
    flame.subFlame2 = engine::Ref<GameObject>(sub2);
    // Embers and smoke thrown along the cone.
    engine::ParticleSettings s;
    s.looping = true;
    s.playOnAwake = true;
    s.maxParticles = 80;
    // 70 embers a second living up to 0.5 s gives about 35 at once, under the cap of 80.
    s.rateOverTime = 70;
    s.startLifetime = {0.3f, 0.5f};
    // Speed times lifetime gives a flight of 1.2 to 3 units, which roughly matches the length of
    // the trigger box.
    s.startSpeed = {4, 6};
    s.startSize = {0.15f, 0.3f};
    s.startColor = {1, 0.85f, 0.3f, 1};
    s.startColorAlt = {1, 0.35f, 0.05f, 0.9f};
    s.direction = 0;
    s.spread = 24;
    // Embers are simulated in the area's own space, so those already in flight swing along when
    // the gun turns.
    s.worldSpace = false;
    s.blend = engine::BlendMode::Additive;
    // An ember ends three times as large as it began (0.6 to 1.8).
    s.sizeOverLifetime.keys = {{0, 0.6f}, {1, 1.8f}};
    Child(area, "Embers").AddComponent<engine::ParticleSystem>(s).SetSortingLayer("Effect");
    area.SetActive(false);
    gun.flame = engine::Ref<Flame>(flame);
}

void AddSpecialGunParts(GameObject& /*root*/, GunFireBall& gun) {
    DropCasings(gun);
}

void AddSpecialGunParts(GameObject& /*root*/, GunSplit& /*gun*/) {}  // casings, as a rifle

// The one overload that uses root. The point's offset is measured from the gun's grip, not from
// the fire point, so 0.1 forward lies well behind the muzzle at 0.86.
void AddSpecialGunParts(GameObject& root, GunRocketChaser& gun) {
    DropCasings(gun);
    // Above and a little behind the barrel: rockets rise there before they chase.
    gun.rocketReadyPosition =
        engine::Ref<GameObject>(Child(root, "Rocket Ready Point", {0.1f, 0.9f}));
}

void AddSpecialGunParts(GameObject& /*root*/, GunKamePower& gun) {
    DropCasings(gun);
    GameObject& glow = Child(*gun.muzzlePoint, "Charge Effect", {0.12f, 0});
    Picture(glow, "Art/Weapons/kame_charge", 3);
    glow.SetActive(false);
    gun.chargeEffect = engine::Ref<GameObject>(glow);
    // The charge sound gets an emitter of its own beside the glow, so hiding the glow does not
    // deactivate the source. It is also separate from the gun's audioSource, which BuildGun adds
    // for the shots.
    GameObject& emitter = Child(*gun.muzzlePoint, "Charge Sound");
    gun.audioSourceCharge =
        engine::Ref<engine::AudioSource>(emitter.AddComponent<engine::AudioSource>());
    gun.chargeSound = "sfx_gun_kame_charge";
}

void RegisterSpecialBulletTemplates(engine::TemplateRegistry& templates) {
    namespace B = BulletTemplates;
    templates.Register(B::kFireBall, [](GameObject& root) {
        root.SetName("fire_ball");
        KinematicTrigger(root);
        auto& area = root.AddComponent<engine::CircleCollider2D>(0.3f);
        area.SetTrigger(true);
        // The picture sits on a child, so it can be scaled or turned without touching the root's
        // body and collider.
        GameObject& visual = Child(root, "Ball");
        Picture(visual, "Art/Weapons/fire_ball", 1);
        auto& ball = root.AddComponent<FireBall>();
        ball.area = engine::Ref<engine::CircleCollider2D>(area);
        ball.visual = engine::Ref<GameObject>(visual);
        // Read back from the collider, so the base size follows the 0.3 given above if that number
        // is changed.
        ball.baseRadius = area.Radius();
    });
    templates.Register(B::kKamePower, [](GameObject& root) {
        root.SetName("bullet_kame_power");
        KinematicTrigger(root);
        auto& area = root.AddComponent<engine::CircleCollider2D>(0.35f);
        area.SetTrigger(true);
        GameObject& visual = Child(root, "Ball");
        Picture(visual, "Art/Weapons/kame_ball", 1);
        auto& ball = root.AddComponent<BulletKamePower>();
        ball.area = engine::Ref<engine::CircleCollider2D>(area);
        ball.visual = engine::Ref<GameObject>(visual);
        ball.baseRadius = area.Radius();
    });
    templates.Register(B::kRocketChaser, [](GameObject& root) {
        root.SetName("bullet_rocket_chaser");
        KinematicTrigger(root);
        root.AddComponent<engine::BoxCollider2D>(Vec2{0.42f, 0.14f}).SetTrigger(true);
        Picture(root, "Art/Weapons/rocket_chaser", 1);
        auto& rocket = root.AddComponent<BulletRocketChaser>();
        // The same victims as the laser's: enemy shapes, enemy vehicles and obstacles.
        rocket.layerVictim = kEnemyShapes | LayerMask::Of(L::OBSTACLE);
    });
    templates.Register(B::kSplit, [](GameObject& root) {
        root.SetName("bullet_split");
        KinematicTrigger(root);
        root.AddComponent<engine::BoxCollider2D>(Vec2{0.26f, 0.14f}).SetTrigger(true);
        auto& sprite = Picture(root, "Art/Weapons/bullet_split", 1);
        auto& bullet = root.AddComponent<BulletSplitGun>();
        bullet.sprRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
        // Taken from the renderer just made, so the bullet holds both its normal picture and the
        // sub picture, along with the renderer that shows them.
        bullet.sprBullet = sprite.sprite;
        bullet.sprBulletSub = Art("Art/Weapons/bullet_split_sub");
        bullet.splitPoint = engine::Ref<GameObject>(Child(root, "Split Point", {0.15f, 0}));
        // Has to stay the path this builder is registered under, since it tells the bullet which
        // template it came from.
        bullet.selfTemplate = B::kSplit;
    });
    templates.Register(B::kMuzzleLaser, [](GameObject& root) {
        root.SetName("muzzle_laser");
        auto& muzzle = root.AddComponent<MuzzleLaserGun>();
        muzzle.sprite =
            engine::Ref<engine::SpriteRenderer>(Picture(root, "Art/Weapons/muzzle_laser", 2));
    });
}
