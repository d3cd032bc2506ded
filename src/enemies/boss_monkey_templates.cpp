/*
 * Fills in the authored fields of the monkey and its minion and registers builders for the three
 * projectiles. The boss gets fixed values, while the minion's mostly come from JSON with
 * fallbacks. The paths stored in stoneTemplate are the constants that Register uses as keys, so
 * the two must stay the same for a throw to find its stone.
 */
#include "enemies/boss_monkey_templates.h"

#include "enemies/boss_monkey.h"
#include "enemies/boss_monkey_minion.h"
#include "enemies/boss_monkey_spike_trap.h"
#include "enemies/boss_monkey_stones.h"
#include "enemies/enemy_templates.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/render/sprite_renderer.h"
#include "framework/template_parts.h"

namespace BossMonkeyTemplates {

namespace {

using namespace framework::templates;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;

Ref<GameObject> Point(GameObject& parent, const char* name, Vec2 at) {
    return Ref<GameObject>(Child(parent, name, at));
}

// The projectiles set their own positions in Move, so the body is kinematic and without gravity;
// physics gravity on top would bend a stone's arc twice.
template <class Bullet>
Bullet& BuildProjectile(GameObject& root, const char* name, const char* art, Vec2 size) {
    root.SetName(name);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetGravityScale(0);
    // A trigger, because the stones and spikes handle their contacts in OnTriggerEnter2D.
    root.AddComponent<engine::BoxCollider2D>(size).SetTrigger(true);
    auto& sprite = root.AddComponent<engine::SpriteRenderer>(Art(art));
    sprite.SetSortingLayer("Effect");
    // Added last, so the body, collider and sprite are already there when the component is set up.
    return root.AddComponent<Bullet>();
}

}  // namespace

void BuildBoss(GameObject& root, BossMonkey& boss) {
    boss.minionTemplate = EnemyTemplatePath(kMinionId);
    boss.stoneTemplate = kStone;
    // It faces left across the arena from its perch; the stone leaves its raised hand.
    boss.stoneDirection = {-1, 1.1f};
    // The boss body has to be built first: groupTransformPoints is dereferenced here without a
    // test.
    GameObject& points = *boss.groupTransformPoints.Get();
    boss.stoneStartPoint = Point(points, "Stone Start Point", {0.9f, 3.3f});
    boss.spawnSlamSmokePoint = Point(root, "Slam Smoke Point", {-1.1f, 0.1f});
    boss.idle = "idle";
    boss.throwStone = "throwStone";
    boss.groundSlam = "groundSlam";
    boss.roar1 = "roar1";
    boss.roar2 = "roar2";
    boss.appear = "appear";
    boss.eventThrowStone = "eventThrowStone";
    boss.eventSlam = "eventSlam";
    boss.soundAppear = "sfx_monkey_howl";
    boss.soundIdle = "sfx_monkey_grunt";
    boss.soundSpawn = "sfx_boss_roar";
    boss.soundThrowStone = "sfx_stone_throw";
}

void BuildMinionParts(GameObject& root, BossMonkeyMinion& minion, const engine::Json& data) {
    const engine::Json& animations = Section(data, "animations");
    minion.throwStone = ReadString(animations, "throwStone", "throwStone");
    // Has to match the event name in the animation data. HandleAnimationEvent compares the two,
    // and with a mismatch the minion would play its throw without releasing a stone.
    minion.eventThrowStone = ReadString(Section(data, "events"), "throwStone", "eventThrowStone");
    minion.soundAppear = ReadString(Section(data, "sounds"), "appear");
    minion.stoneTemplate = kStoneMinion;
    // The fallback is the value the field already holds, {1, 1} from the class, given for a minion
    // facing right.
    minion.stoneDirection = ReadVec(data, "stoneDirection", minion.stoneDirection);
    minion.stoneStartPoint = Point(*minion.groupTransformPoints.Get(), "Stone Start Point",
                                   ReadVec(data, "stoneStartPoint", {0.25f, 1.3f}));
    const float top = ReadFloat(Section(data, "shape"), "top", 1.5f);
    // Left and right name the way the minion faces, not the side of the point. Facing left it uses
    // x 0.12 and facing right -0.12, so the bar sits slightly behind it both times.
    minion.healthBarLeft = Point(root, "Health Bar Left", {0.12f, top});
    minion.healthBarRight = Point(root, "Health Bar Right", {-0.12f, top});
}

void Register(engine::TemplateRegistry& templates) {
    templates.Register(kStone, [](GameObject& root) {
        BuildProjectile<StoneBossMonkey>(root, "stone_boss_monkey", "Art/Enemy/Boss/stone_monkey",
                                         {0.5f, 0.5f});
    });
    templates.Register(kStoneMinion, [](GameObject& root) {
        BuildProjectile<StoneBossMonkeyMinion>(root, "stone_boss_monkey_minion",
                                               "Art/Enemy/Boss/stone_minion", {0.3f, 0.3f});
    });
    templates.Register(kSpike, [](GameObject& root) {
        BuildProjectile<Spike>(root, "spike_boss_monkey", "Art/Enemy/Boss/spike", {0.26f, 0.9f});
    });
}

}  // namespace BossMonkeyTemplates
