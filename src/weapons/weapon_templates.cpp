/*
 * Registers a builder for each gun, bullet, bomb, grenade and melee weapon under a template path,
 * and creates finished weapons from those paths. RegisterWeaponTemplates walks the gun and melee
 * tables and calls the bullet and grenade registrations. CreateGun, CreateGrenade and
 * CreateMeleeWeapon turn an id into a path, instantiate it through Build and call Init with the
 * level. The path is the link between the two halves, so both get it from the same path functions,
 * and registration has to come before the first create.
 */
#include "weapons/weapon_templates.h"

#include <array>
#include <functional>

#include "data/gun_ids.h"
#include "data/json_resource.h"
#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/template_registry.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/art_library.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "framework/game_layers.h"
#include "framework/static_value.h"
#include "framework/template_parts.h"
#include "weapons/base_effect.h"
#include "weapons/base_grenade.h"
#include "weapons/base_melee_weapon.h"
#include "weapons/base_muzzle.h"
#include "weapons/bomb.h"
#include "weapons/bomb_support.h"
#include "weapons/gun_flame.h"
#include "weapons/gun_laser.h"
#include "weapons/gun_tesla.h"
#include "weapons/ordinary_bullets.h"
#include "weapons/ordinary_guns.h"
#include "weapons/projectile_guns.h"
#include "weapons/special_gun_templates.h"
#include "weapons/wind_blade.h"

namespace SV = framework::StaticValue;
using engine::GameObject;
using engine::Vec2;

// Used for registering and for creating, so a change here keeps both in step: id 7 gives PATH_GUN
// followed by "gun_7". The brackets join the name into a std::string first, as two bare character
// pointers could not be added.
std::string GunTemplatePath(int id) {
    return SV::PATH_GUN + ("gun_" + std::to_string(id));
}
// Also stored in each grenade as grenadeTemplate, so that the grenade knows the path it was built
// from.
std::string GrenadeTemplatePath(int id) {
    return SV::PATH_GRENADE + ("grenade_" + std::to_string(id));
}
std::string MeleeWeaponTemplatePath(int id) {
    return SV::PATH_MELEE_WEAPON + ("melee_weapon_" + std::to_string(id));
}

namespace {

using namespace framework::templates;

// Held weapons use the "Default" layer at order 5. Bullets, bombs and grenades use "Effect" at 0,
// with the muzzle flash above them at 2.
engine::SpriteRenderer& AddPicture(GameObject& object, const std::string& art,
                                   const char* sortingLayer, int order) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(Art(art));
    renderer.SetSortingLayer(sortingLayer);
    renderer.sortingOrder = order;
    return renderer;
}

// A dropped bomb: a dynamic body falling nose down, its trigger set off by the ground or an
// enemy hit shape (the hero's bullet layer: the hero never sets it off). The blast reaches enemy
// hit shapes, vehicles and obstacles, as a grenade's does.
template <class Bomb>
void RegisterSupportBomb(engine::TemplateRegistry& templates, const char* path, const char* name) {
    // The lambda copies the pointer, not the text, so name must outlive the registration. The
    // callers pass string literals.
    templates.Register(path, [name](GameObject& root) {
        root.SetName(name);
        root.SetTag(SV::TAG_BULLET_RAMBO);
        root.SetLayer(framework::GameLayers::BULLET_RAMBO);
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetMass(20);
        // Physics cannot turn the body, so the bomb keeps the angle it was given for the whole
        // fall.
        body.SetConstraints(engine::kFreezeRotation);
        body.SetCollisionDetection(engine::CollisionDetectionMode2D::Continuous);
        root.AddComponent<engine::CircleCollider2D>(0.16f).SetTrigger(true);
        AddPicture(root, "Art/Weapons/bomb_skill", "Effect", 0);
        // The two support bombs share everything but this component class, the path and the name.
        auto& bomb = root.AddComponent<Bomb>();
        using framework::GameLayers::BODY_ENEMY, framework::GameLayers::VEHICLE_ENEMY,
            framework::GameLayers::OBSTACLE;
        bomb.layerVictim = engine::LayerMask::Of(BODY_ENEMY) |
                           engine::LayerMask::Of(VEHICLE_ENEMY) | engine::LayerMask::Of(OBSTACLE);
    });
}

// ---------------------------------------------------------------------------------------------
// Guns

struct GunLook {
    // Names both the template path and the picture file, so the art has to be numbered by gun id.
    int32_t id;
    Vec2 muzzle;  // the barrel's end, from the grip
    const char* sound;
    void (*build)(GameObject& root, const GunLook& look);  // adds the gun's class
};

template <class Gun>
void BuildGun(GameObject& root, const GunLook& look) {
    // Added first because the object's name is read from the component's own equipmentName on the
    // next line.
    auto& gun = root.AddComponent<Gun>();
    root.SetName(gun.equipmentName);
    gun.audioSource = engine::Ref<engine::AudioSource>(root.AddComponent<engine::AudioSource>());
    gun.attackSounds = {look.sound};
    gun.muzzleTemplate = BulletTemplates::kMuzzle;
    AddPicture(Child(root, "Sprite"), SV::PATH_SPRITE_GUN + std::to_string(look.id), "Default", 5);
    // Both points start at the barrel's end but are separate objects. The special guns hang beams
    // and the flame on the fire point, and the charge glow and its sound on the muzzle point.
    gun.firePoint = engine::Ref<GameObject>(Child(root, "Fire Point", look.muzzle));
    gun.muzzlePoint = engine::Ref<GameObject>(Child(root, "Muzzle Point", look.muzzle));

    // Brass thrown up and back from the ejection port, falling under gravity.
    engine::ParticleSettings casings;
    casings.duration = 0.1f;
    // With one casing per burst, living at most 0.6 s, 12 places are enough for 20 bursts a second
    // before the cap is met.
    casings.maxParticles = 12;
    casings.startLifetime = {0.45f, 0.6f};
    casings.startSpeed = {2.2f, 3.2f};
    casings.startSize = {0.05f, 0.07f};
    casings.angularVelocity = {-720, 720};
    casings.startColor = {0.93f, 0.74f, 0.3f, 1};
    casings.startColorAlt = {0.78f, 0.55f, 0.18f, 1};
    casings.gravity = {0, -14};
    casings.bursts = {{0, 1}};
    casings.direction = 110;
    casings.spread = 30;
    casings.texture = engine::BuiltinTexture::Square;
    // The port lies 35% of the way to the muzzle and 0.04 above it. For the AWP, with its muzzle
    // at (1.05, 0.08), that is about (0.37, 0.12).
    GameObject& port = Child(root, "Casings", {look.muzzle.x * 0.35f, look.muzzle.y + 0.04f});
    auto& trash = port.AddComponent<engine::ParticleSystem>(casings);
    trash.SetSortingLayer("Effect");
    gun.bulletTrash = engine::Ref<engine::ParticleSystem>(trash);
}

// The special guns: the common gun, then the parts of their own.
template <class Gun>
void BuildSpecialGun(GameObject& root, const GunLook& look) {
    // Has to come first: the special parts use the fire and muzzle points and the casing reference
    // set here, and the laser overrides the muzzle template.
    BuildGun<Gun>(root, look);
    // The overload is chosen at compile time from Gun. The component cannot be missing, as
    // BuildGun has just added it to this root.
    AddSpecialGunParts(root, *root.GetComponent<Gun>());
}

// Row order does not matter, as guns are found by the path made from their id. The size does: a
// new gun needs the 18 raised, or the extra row will not compile. A size larger than the number of
// rows would leave zeroed rows with a null build, which would crash when called.
constexpr std::array<GunLook, 18> kGunLooks = {{
    {GunId::Uzi, {0.42f, 0.07f}, "sfx_gun_uzi", &BuildGun<GunUzi>},
    {GunId::M4, {0.78f, 0.08f}, "sfx_gun_m4", &BuildGun<GunM4>},
    {GunId::ScarH, {0.82f, 0.08f}, "sfx_gun_scar", &BuildGun<GunScarH>},
    {GunId::AWP, {1.05f, 0.08f}, "sfx_gun_awp", &BuildGun<GunAWP>},
    {GunId::Shotgun, {0.80f, 0.06f}, "sfx_gun_shotgun", &BuildGun<Shotgun>},
    {GunId::P100, {0.38f, 0.08f}, "sfx_gun_p100", &BuildGun<GunP100>},
    {GunId::Bullpup, {0.70f, 0.08f}, "sfx_gun_bullpup", &BuildGun<GunBullpup>},
    {GunId::SniperRifle, {1.10f, 0.09f}, "sfx_gun_sniper", &BuildGun<GunSniperRifle>},
    {GunId::TeslaMini, {0.66f, 0.07f}, "sfx_gun_tesla", &BuildGun<GunTeslaMini>},
    {GunId::Spread, {0.74f, 0.08f}, "sfx_gun_spread", &BuildGun<GunSpread>},
    {GunId::Famas, {0.74f, 0.09f}, "sfx_gun_famas", &BuildGun<GunFamas>},
    {GunId::RocketChaser, {0.86f, 0.12f}, "sfx_gun_rocket", &BuildSpecialGun<GunRocketChaser>},
    {GunId::Laser, {0.84f, 0.08f}, "sfx_gun_laser", &BuildSpecialGun<GunLaser>},
    {GunId::Split, {0.76f, 0.08f}, "sfx_gun_split", &BuildSpecialGun<GunSplit>},
    {GunId::FireBall, {0.80f, 0.10f}, "sfx_gun_fire_ball", &BuildSpecialGun<GunFireBall>},
    {GunId::Tesla, {0.80f, 0.09f}, "sfx_gun_tesla", &BuildSpecialGun<GunTesla>},
    {GunId::KamePower, {0.82f, 0.10f}, "sfx_gun_kame_fire", &BuildSpecialGun<GunKamePower>},
    {GunId::Flame, {0.84f, 0.06f}, "sfx_gun_flame", &BuildSpecialGun<GunFlame>},
}};

// ---------------------------------------------------------------------------------------------
// Bullets

// A kinematic body with one trigger: bullets move by their transform, swept by the physics so
// that fast ones still meet thin walls.
template <class Bullet>
Bullet& BuildBullet(GameObject& root, const char* art, Vec2 size) {
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetGravityScale(0);
    root.AddComponent<engine::BoxCollider2D>(size).SetTrigger(true);
    // Null art leaves the root without a picture, for a bullet such as the P100 that carries it on
    // a child.
    if (art) AddPicture(root, art, "Effect", 0);
    // Returned so that a builder can go on to set fields on this one template, as the shotgun and
    // bazooka do.
    return root.AddComponent<Bullet>();
}

struct BulletLook {
    const char* path;
    const char* art;
    Vec2 size;  // of the trigger
};

template <class Bullet>
void RegisterBullet(engine::TemplateRegistry& templates, const BulletLook& look) {
    // The row is captured by copy because callers pass a temporary that is gone once
    // RegisterBullet returns. The copy still holds bare pointers, so the path and art texts must
    // be constants that last.
    templates.Register(look.path, [look](GameObject& root) {
        const std::string_view path = look.path;
        // Names the object after the last part of the path: "a/b/bullet_x" gives "bullet_x". With
        // no slash, rfind returns npos, adding 1 wraps it to 0, and the whole path is kept.
        root.SetName(std::string(path.substr(path.rfind('/') + 1)));
        BuildBullet<Bullet>(root, look.art, look.size);
    });
}

void RegisterBullets(engine::TemplateRegistry& templates) {
    namespace B = BulletTemplates;
    // Trigger sizes shared by bullets of a kind. A tracer is twice as long as a slug (0.6 against
    // 0.3) but thinner.
    constexpr Vec2 kSlug{0.3f, 0.1f}, kHeavy{0.36f, 0.12f}, kTracer{0.6f, 0.08f};
    RegisterBullet<BulletUzi>(templates, {B::kUzi, "Art/Weapons/bullet", kSlug});
    RegisterBullet<BulletMachineGunM4>(templates, {B::kM4, "Art/Weapons/bullet", kSlug});
    RegisterBullet<BulletBullpup>(templates, {B::kBullpup, "Art/Weapons/bullet", kSlug});
    RegisterBullet<BulletFamasGun>(templates, {B::kFamas, "Art/Weapons/bullet", kSlug});
    RegisterBullet<BulletSpreadGun>(templates,
                                    {B::kSpread, "Art/Weapons/bullet_spread", {0.2f, 0.2f}});
    RegisterBullet<BulletScarHGun>(templates, {B::kScarH, "Art/Weapons/bullet_heavy", kHeavy});
    RegisterBullet<BulletAWP>(templates, {B::kAwp, "Art/Weapons/bullet_tracer", kTracer});
    RegisterBullet<BulletSniperRifle>(templates,
                                      {B::kSniperRifle, "Art/Weapons/bullet_tracer", kTracer});
    RegisterBullet<BulletTeslaMini>(templates,
                                    {B::kTeslaMini, "Art/Weapons/bullet_tesla", {0.3f, 0.14f}});
    RegisterBullet<BulletPistol>(templates, {B::kPistol, "Art/Weapons/bullet_enemy", kSlug});
    RegisterBullet<BulletRifle>(templates, {B::kRifle, "Art/Weapons/bullet_enemy", kSlug});
    RegisterBullet<BulletSniper>(templates,
                                 {B::kSniper, "Art/Weapons/bullet_enemy_tracer", kTracer});

    templates.Register(B::kP100, [](GameObject& root) {
        root.SetName("bullet_p100");
        auto& bullet = BuildBullet<BulletP100>(root, nullptr, {0.22f, 0.22f});
        GameObject& picture = Child(root, "Sprite");
        AddPicture(picture, "Art/Weapons/bullet_p100", "Effect", 0);
        // The bullet keeps the child that carries the picture, so the picture can be moved or
        // turned apart from the root and its trigger.
        bullet.sprite = engine::Ref<GameObject>(picture);
    });
    templates.Register(B::kShotgun, [](GameObject& root) {
        root.SetName("bullet_shotgun");
        // The trigger is taller than it is long, 0.8 by 0.6, so one bullet covers the width of the
        // blast.
        BuildBullet<BulletShotgun>(root, "Art/Weapons/shotgun_blast", {0.6f, 0.8f}).distance = 3;
    });
    templates.Register(B::kBazooka, [](GameObject& root) {
        root.SetName("bullet_bazooka");
        auto& rocket = BuildBullet<BulletBazooka>(root, "Art/Weapons/rocket", {0.5f, 0.16f});
        rocket.turnSpeed = 3;
        rocket.delayBeforeChase = 0.3f;
    });
    // A dynamic body with a trigger: it falls through what it touches, and its first touch ends
    // it. The mass makes the fixed push a nudge rather than a throw.
    templates.Register(B::kBomb, [](GameObject& root) {
        root.SetName("bomb");
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetMass(20);
        root.AddComponent<engine::CircleCollider2D>(0.18f).SetTrigger(true);
        AddPicture(root, "Art/Weapons/bomb", "Effect", 0);
        // Unlike the support bombs, this one is given no layer, tag or victim mask here, so those
        // keep their defaults.
        root.AddComponent<Bomb>();
    });
    RegisterSupportBomb<BombSupportSkill>(templates, B::kBombSupportSkill, "bomb_support_skill");
    RegisterSupportBomb<BombSupportSurvival>(templates, B::kBombSupportSurvival,
                                             "bomb_support_survival");
    // The path that BuildGun puts into every gun's muzzleTemplate.
    templates.Register(B::kMuzzle, [](GameObject& root) {
        root.SetName("muzzle_flash");
        auto& muzzle = root.AddComponent<BaseMuzzle>();
        muzzle.sprite = engine::Ref<engine::SpriteRenderer>(
            AddPicture(root, "Art/Weapons/muzzle_flash", "Effect", 2));
    });
}

// ---------------------------------------------------------------------------------------------
// Grenades and melee weapons

void RegisterGrenade(engine::TemplateRegistry& templates, int id, const char* name) {
    // As with the support bombs, name is kept as a pointer and must be a lasting string.
    templates.Register(GrenadeTemplatePath(id), [id, name](GameObject& root) {
        root.SetName(name);
        // The hero's grenade: bounces on ground and walls, passes through the hero, and meets
        // enemy hit shapes as triggers.
        root.SetLayer(framework::GameLayers::BULLET_RAMBO);
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetCollisionDetection(engine::CollisionDetectionMode2D::Continuous);
        // Wears down the spin, so a rolling grenade comes to rest.
        body.SetAngularDrag(0.5f);
        // Not made a trigger, unlike the bullets and bombs: a trigger would pass through the
        // ground, and the bounce and friction below would have nothing to act on.
        auto& shape = root.AddComponent<engine::CircleCollider2D>(0.14f);
        shape.SetBounciness(0.35f);
        shape.SetFriction(0.6f);
        AddPicture(root, SV::PATH_SPRITE_GRENADE + std::to_string(id), "Effect", 0);
        auto& grenade = root.AddComponent<BaseGrenade>();
        grenade.id = id;
        grenade.equipmentName = name;
        // Made by the same function as the registered path, so it names this very template when
        // copies are thrown.
        grenade.grenadeTemplate = GrenadeTemplatePath(id);
        grenade.effectTextTemplate = EffectTextBANG::kTemplate;
        grenade.attackSounds = {SV::SOUND_SFX_THROW_GRENADE};
        using framework::GameLayers::BODY_ENEMY, framework::GameLayers::VEHICLE_ENEMY,
            framework::GameLayers::OBSTACLE;
        grenade.layerVictim = engine::LayerMask::Of(BODY_ENEMY) |
                              engine::LayerMask::Of(VEHICLE_ENEMY) |
                              engine::LayerMask::Of(OBSTACLE);
    });
}

// One row per melee weapon. The id picks the template path and the picture. The {0} after "lv" in
// statsPath is an open slot: the builder copies the text to the weapon without filling it.
struct MeleeLook {
    int id;
    MeleeWeaponType type;
    const char* name;
    const char* statsPath;
    const char* sound;
};
constexpr std::array<MeleeLook, 3> kMeleeLooks = {{
    {SV::MELEE_WEAPON_ID_KNIFE, MeleeWeaponType::Knife, "Knife",
     "Scriptable Object/Melee Weapon/Knife/knife_lv{0}", "sfx_knife_slash"},
    {SV::MELEE_WEAPON_ID_PAN, MeleeWeaponType::Pan, "Pan",
     "Scriptable Object/Melee Weapon/Pan/pan_lv{0}", "sfx_pan_hit"},
    {SV::MELEE_WEAPON_ID_GUITAR, MeleeWeaponType::Guitar, "Guitar",
     "Scriptable Object/Melee Weapon/Guitar/guitar_lv{0}", "sfx_guitar_hit"},
}};

constexpr const char* kWindBladeRig = "Rig/wind_blade";

// Called from inside the builder, so it runs for each melee weapon built and not at registration.
// If the JSON cannot be loaded it returns null, and the animation component is then created with a
// null rig.
std::shared_ptr<const engine::RigData> WindBladeRig() {
    const auto json = LoadJsonResource(kWindBladeRig);
    if (!json) return nullptr;
    return engine::ParseRig(*json, kWindBladeRig).rig;
}

void RegisterMeleeWeapon(engine::TemplateRegistry& templates, const MeleeLook& look) {
    // The builder keeps a reference to the row, so look must be an element of kMeleeLooks or
    // something that lives as long. A temporary would leave it dangling.
    templates.Register(MeleeWeaponTemplatePath(look.id), [&look](GameObject& root) {
        root.SetName(look.name);
        auto& weapon = root.AddComponent<BaseMeleeWeapon>();
        weapon.id = look.id;
        weapon.equipmentName = look.name;
        weapon.type = look.type;
        weapon.statsPath = look.statsPath;
        weapon.attackSounds = {look.sound};
        weapon.effectTextTemplate = EffectTextWHAM::kTemplate;
        AddPicture(Child(root, "Sprite"), SV::PATH_SPRITE_MELEE_WEAPON + std::to_string(look.id),
                   "Default", 5);
        GameObject& wind = Child(root, "Wind Blade");
        wind.AddComponent<engine::SkeletonAnimation>(WindBladeRig());
        auto& blade = wind.AddComponent<WindBlade>();
        blade.animAttack = "attack";
        // The blade is a hidden child of the weapon, reached through windEffect. Its picture is
        // separate from the weapon's own "Sprite" child, which stays visible.
        wind.SetActive(false);
        weapon.windEffect = engine::Ref<WindBlade>(blade);
    });
}

}  // namespace

void RegisterWeaponTemplates(engine::TemplateRegistry& templates) {
    // Here look is itself a reference into the static table, so the captured reference stays valid
    // after the loop. Looping by value would leave each builder pointing at a dead local. The row
    // is passed back to its own build function, which reads the muzzle, sound and id from it.
    for (const GunLook& look : kGunLooks)
        templates.Register(GunTemplatePath(look.id),
                           [&look](GameObject& root) { look.build(root, look); });
    RegisterBullets(templates);
    RegisterSpecialBulletTemplates(templates);
    RegisterGrenade(templates, SV::GRENADE_ID_F1, "F1");
    RegisterGrenade(templates, SV::GRENADE_ID_TET_HOLIDAY, "Tet Holiday");
    for (const MeleeLook& look : kMeleeLooks) RegisterMeleeWeapon(templates, look);
}

namespace {

// Instantiates a template and finds the weapon on it by base class, so GetComponent<BaseGun> must
// also find derived guns such as GunUzi. Returns null when the template cannot be instantiated or
// holds no such weapon.
template <class Weapon>
Weapon* Build(const std::string& path, engine::Transform* parent) {
    // The object is created at the parent's place from the start, or at the origin with no
    // rotation when there is no parent.
    engine::GameObject* object = engine::Engine::Current().Instantiate(
        path, parent ? parent->Position() : Vec2{}, parent ? parent->Rotation() : 0, parent);
    if (!object) return nullptr;
    Weapon* weapon = object->GetComponent<Weapon>();
    if (!weapon) {
        // An object of the wrong kind is destroyed, so a failed create leaves nothing behind in
        // the scene.
        object->scene().Destroy(*object);
        return nullptr;
    }
    // Sets the weapon exactly on its parent, with no offset or turn of its own.
    object->transform().SetLocalPosition(Vec2{});
    object->transform().SetLocalRotation(0);
    return weapon;
}

}  // namespace

BaseGun* CreateGun(int id, int level, BaseUnit& shooter, engine::Transform* parent) {
    BaseGun* gun = Build<BaseGun>(GunTemplatePath(id), parent);
    // Init runs after the gun has been placed on its parent. An id with no template gives null,
    // which callers have to check.
    if (gun) gun->Init(shooter, level);
    return gun;
}

BaseGrenade* CreateGrenade(int id, int level, engine::Transform* parent) {
    BaseGrenade* grenade = Build<BaseGrenade>(GrenadeTemplatePath(id), parent);
    if (!grenade) return nullptr;
    // Init runs while the grenade is still active, and the pattern is hidden afterwards.
    grenade->Init(level);
    grenade->gameObject().SetActive(false);  // a hidden pattern: throws are Create()d copies
    return grenade;
}

BaseMeleeWeapon* CreateMeleeWeapon(int id, int level, engine::Transform* parent) {
    BaseMeleeWeapon* weapon = Build<BaseMeleeWeapon>(MeleeWeaponTemplatePath(id), parent);
    // A melee weapon takes only its level, with no owner passed in, while a gun is also told its
    // shooter.
    if (weapon) weapon->Init(level);
    return weapon;
}
