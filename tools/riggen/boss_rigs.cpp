/*
 * Builds the bones, drawn parts and animations of three boss rigs and returns each rig as JSON.
 * Each public function at the end fills a fresh RigBuilder in stages: bones first, then slots with
 * their shapes, then animations and blend times, with event names declared before the animations
 * that fire them. The stages share no state but that builder, and they refer to each other by
 * string, so a bone, slot or attachment renamed in one stage must be renamed in the rest.
 * Animation values are offsets from the pose that the bones stage sets up.
 */
#include "boss_rigs.h"

#include <string>

// Boss silhouettes are built to read at a glance: the Megatank a long low tank with a raised
// cannon, the Megatron a tall biped with a cannon arm and a hammer arm, the Venom a hunched
// wall-crawler with one great eye. Every attack has a wind-up the player can see: the cannon
// lifts and glows, the tank rears back with flames before a charge, the Megatron raises its hammer
// or crouches before a leap, the Venom's eye flares before the beam and its sacs swell before a
// volley.
namespace riggen {

namespace {

// Outline colour of everything made with Fill. It also paints the skull's eye sockets, the Venom's
// pupil and its shut eyelid, so a change here reaches those too.
constexpr uint32_t kInk = 0x1B1A17;

// Outlined style for solid parts. The width is worth setting by part size: big bodies pass 0.04,
// small details 0.02, and the default 0.03 suits the rest.
Style Fill(uint32_t c, float line = 0.03f) {
    return {Hex(c), Hex(kInk), line};
}
// Zero line width means no outline, which suits markings laid over an outlined shape: an ink edge
// around a stripe or a highlight would read as a separate part.
Style Flat(uint32_t c) {
    return {Hex(c), {}, 0};
}
// Translucent and without outline. A soft light comes from stacking two of these, a wide faint one
// first and a small strong one over it, as the cannon's charge does with alpha 150 and then 230.
Style Glow(uint32_t c, uint8_t alpha) {
    return {Hex(c, alpha), {}, 0};
}

// ---- Megatank --------------------------------------------------------------------------------

struct TankLook {
    // The initialiser in TankLooks fills these by position, so the order here decides which colour
    // goes where: the first value is the hull, the last is the light in the visor.
    uint32_t hull, hullShade, plate, tread, metal, light;
};

// Positions are relative to the parent bone, so heights add up along the chain: hull 0.95, turret
// 0.95 + 0.85 = 1.8, cannon 1.8 + 0.35 = 2.15. A change to the hull's height therefore lifts the
// turret, both guns and the exhaust, but not the wheels, which hang on the root.
void TankBones(RigBuilder& rig) {
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("hull", "root", {0, 0.95f}, 0);
    rig.Bone("turret", "hull", {-0.2f, 0.85f}, 0);
    rig.Bone("cannon", "turret", {0.3f, 0.35f}, 40, 1.4f);
    rig.Bone("gun", "hull", {1.5f, 0.35f}, 0, 0.65f);
    // Turned by 180 degrees so that the bone's own +x points behind the tank. The flame can then
    // be drawn from 0 towards +0.9 and still trail backwards.
    rig.Bone("exhaust", "hull", {-1.75f, 0.55f}, 180);
    // Spaced 0.8 apart around the middle: x is -1.2, -0.4, 0.4 and 1.2. As children of the root
    // they stay on the ground while the hull bobs and tilts above them.
    for (int i = 0; i < 4; ++i)
        rig.Bone("wheel_" + std::to_string(i), "root", {-1.2f + 0.8f * i, 0.42f}, 0);
}

// Slots are listed from back to front, so their order here is the drawing order. The third
// argument names the attachment shown in the rest pose; an empty one keeps the slot blank until an
// animation puts something in it, as with the exhaust and the charge.
void TankLooks(RigBuilder& rig) {
    const TankLook l{0xB59A62, 0x8A7346, 0x6E5B38, 0x2F2F2F, 0x5C6168, 0xFF3B2F};
    rig.Slot("tread", "root", "tread");
    for (int i = 0; i < 4; ++i)
        rig.Slot("wheel_" + std::to_string(i), "wheel_" + std::to_string(i), "wheel");
    rig.Slot("exhaust", "exhaust", "");
    rig.Slot("hull", "hull", "hull");
    rig.Slot("gun", "gun", "gun");
    rig.Slot("cannon", "cannon", "cannon");
    // Comes after the cannon so that the turret's body covers the barrel's pivot, which lies
    // inside it at {0.3, 0.35}. In front of the turret, the square breech end would show when the
    // barrel turns.
    rig.Slot("turret", "turret", "turret");
    rig.Slot("visor", "hull", "visor");
    rig.Slot("charge", "cannon", "");

    // Measured from the ground: a centre at 0.42 with a height of 0.84 spans 0 to 0.84. The wheel
    // bones sit at the same 0.42, so the tread's height and theirs have to change together.
    rig.AttachWorld("default", "tread", "tread",
                    Shapes()
                        .Rect({0, 0.42f}, {3.9f, 0.84f}, 0.4f, Fill(l.tread))
                        .Rect({0, 0.42f}, {3.6f, 0.56f}, 0.28f, Flat(0x444444)));
    // The two crossed bars are what make the spin visible, since a plain disc looks the same at
    // any angle. The cross also looks the same after half a turn, which preGore relies on.
    for (int i = 0; i < 4; ++i)
        rig.AttachLocal("default", "wheel_" + std::to_string(i), "wheel",
                        Shapes()
                            .Ellipse({0, 0}, {0.3f, 0.3f}, Fill(l.metal))
                            .Rect({0, 0}, {0.5f, 0.09f}, 0.02f, Flat(0x33363A))
                            .Rect({0, 0}, {0.09f, 0.5f}, 0.02f, Flat(0x33363A))
                            .Ellipse({0, 0}, {0.09f, 0.09f}, Flat(0xC9C9C9)));
    rig.AttachLocal("default", "exhaust", "flame",
                    Shapes()
                        .Polygon({{0, -0.18f}, {0.9f, 0}, {0, 0.18f}}, Glow(0xFF8A1E, 220))
                        .Polygon({{0, -0.09f}, {0.5f, 0}, {0, 0.09f}}, Glow(0xFFF176, 240)));
    // The underside at -0.35 lies 0.95 - 0.35 = 0.6 above the ground, 0.24 below the top of the
    // tread. That overlap keeps a gap from opening when the hull bounces by 0.03.
    rig.AttachLocal(
        "default", "hull", "hull",
        Shapes()
            .Polygon({{-1.85f, -0.35f},
                      {1.85f, -0.35f},
                      {2.1f, 0.15f},
                      {1.7f, 0.8f},
                      {-1.6f, 0.8f},
                      {-1.95f, 0.25f}},
                     Fill(l.hull, 0.04f))
            .Polygon({{-1.7f, 0.5f}, {1.5f, 0.5f}, {1.7f, 0.8f}, {-1.6f, 0.8f}}, Flat(l.hullShade))
            .Rect({-0.9f, 0.05f}, {0.9f, 0.42f}, 0.05f, Fill(l.plate, 0.02f))
            .Rect({0.25f, 0.05f}, {0.9f, 0.42f}, 0.05f, Fill(l.plate, 0.02f))
            // hazard stripes and the skull badge: the boss's mark
            .Polygon({{1.2f, -0.3f}, {1.4f, -0.3f}, {1.75f, 0.2f}, {1.55f, 0.2f}}, Flat(0xF2C230))
            .Polygon({{1.5f, -0.3f}, {1.7f, -0.3f}, {1.95f, 0.05f}, {1.85f, 0.15f}}, Flat(0xF2C230))
            .Ellipse({-1.3f, 0.22f}, {0.17f, 0.16f}, Fill(0xEDE6D6, 0.02f))
            .Rect({-1.3f, 0.1f}, {0.12f, 0.07f}, 0.02f, Flat(0xEDE6D6))
            .Ellipse({-1.36f, 0.24f}, {0.04f, 0.04f}, Flat(kInk))
            .Ellipse({-1.24f, 0.24f}, {0.04f, 0.04f}, Flat(kInk)));
    rig.AttachLocal("default", "visor", "visor",
                    Shapes()
                        .Rect({1.45f, 0.5f}, {0.5f, 0.14f}, 0.05f, Fill(0x222222, 0.02f))
                        .Rect({1.48f, 0.5f}, {0.36f, 0.06f}, 0.03f, Flat(l.light)));
    // Second picture for the visor slot, swapped in by the charge animations. Its dark housing
    // repeats the one in "visor" exactly; if the two differed, the frame would jump at the swap.
    rig.AttachLocal("default", "visor", "visor_hot",
                    Shapes()
                        .Rect({1.45f, 0.5f}, {0.5f, 0.14f}, 0.05f, Fill(0x222222, 0.02f))
                        .Rect({1.48f, 0.5f}, {0.44f, 0.1f}, 0.04f, Flat(0xFFE066))
                        .Ellipse({1.5f, 0.5f}, {0.45f, 0.22f}, Glow(0xFF5A2F, 90)));
    rig.AttachLocal("default", "gun", "gun",
                    Shapes()
                        .Rect({0.2f, 0}, {0.55f, 0.26f}, 0.08f, Fill(l.metal))
                        .Rect({0.52f, 0}, {0.25f, 0.16f}, 0.04f, Fill(0x3C4147))
                        .Rect({0.2f, 0}, {0.36f, 0.08f}, 0.03f, Flat(0x4FE3FF)));
    rig.AttachLocal("default", "cannon", "cannon",
                    Shapes()
                        .Rect({0.7f, 0}, {1.45f, 0.3f}, 0.06f, Fill(l.hullShade))
                        .Rect({1.35f, 0}, {0.22f, 0.42f}, 0.05f, Fill(l.metal))
                        .Rect({0.3f, 0}, {0.5f, 0.38f}, 0.06f, Fill(l.hull)));
    // Centred at x 1.45, at the end of the barrel, whose muzzle ring reaches 1.35 + 0.11 = 1.46.
    // The slot hangs on the cannon bone, so the glow stays on the muzzle while the barrel lifts.
    rig.AttachLocal("default", "charge", "charge",
                    Shapes()
                        .Ellipse({1.45f, 0}, {0.32f, 0.32f}, Glow(0xFF9E2C, 150))
                        .Ellipse({1.45f, 0}, {0.16f, 0.16f}, Glow(0xFFF3B0, 230)));
    rig.AttachLocal("default", "turret", "turret",
                    Shapes()
                        .Rect({0, 0.3f}, {1.7f, 0.7f}, 0.3f, Fill(l.hull, 0.04f))
                        .Rect({-0.35f, 0.62f}, {0.5f, 0.14f}, 0.06f, Fill(l.hullShade, 0.02f))
                        .Line({-0.55f, 0.62f}, {-0.7f, 1.25f}, 0.04f, Flat(0x333333))
                        .Ellipse({-0.7f, 1.27f}, {0.05f, 0.05f}, Flat(0xFF3B2F)));
}

// Angles and shifts here add to the rest pose: a cannon key of 10 stands at 40 + 10 = 50 degrees.
// Positive angles turn counter-clockwise, which for a tank facing +x means nose up. Animations
// meant to loop end on the values they start with.
void TankAnimations(RigBuilder& rig) {
    AnimationBuilder& idle = rig.Animation("idle");
    idle.Translate("hull", 0, {0, 0})
        .Translate("hull", 0.6f, {0, -0.03f})
        .Translate("hull", 1.2f, {0, 0});
    idle.Rotate("turret", 0, 0).Rotate("turret", 0.6f, 1).Rotate("turret", 1.2f, 0);

    AnimationBuilder& move = rig.Animation("move");
    for (int i = 0; i < 4; ++i) {
        const std::string w = "wheel_" + std::to_string(i);
        // Linear keys keep the spin even, where eased ones would make the wheels pulse twice a
        // turn. The turn is negative because rolling towards +x is clockwise, and -360 looks like
        // 0, so the loop has no seam.
        move.Rotate(w, 0, 0, kLinear)
            .Rotate(w, 0.25f, -180, kLinear)
            .Rotate(w, 0.5f, -360, kLinear);
    }
    // Two bounces, at 0.125 and 0.375, fit into one wheel turn of 0.5 s. Both tracks must keep the
    // same length or the loop would hitch.
    move.Translate("hull", 0, {0, 0})
        .Translate("hull", 0.125f, {0, 0.03f})
        .Translate("hull", 0.25f, {0, 0})
        .Translate("hull", 0.375f, {0, 0.03f})
        .Translate("hull", 0.5f, {0, 0});

    // The cannon lifts and its muzzle glows for half a second: the rocket leaves at the end.
    AnimationBuilder& cannon = rig.Animation("cannonShoot");
    cannon.Rotate("cannon", 0, 0)
        .Rotate("cannon", 0.5f, 10)
        .Rotate("cannon", 0.62f, 10)
        .Rotate("cannon", 0.7f, 4);
    // The barrel stays put until 0.62, kicks back 0.25 in 0.04 s and slides home by 0.75. The
    // hull's small jolt below uses the same three times, so the whole tank appears to take the
    // recoil.
    cannon.Translate("cannon", 0, {0, 0})
        .Translate("cannon", 0.62f, {0, 0})
        .Translate("cannon", 0.66f, {-0.25f, 0})
        .Translate("cannon", 0.75f, {0, 0});
    // The empty name at 0.66 takes the glow off the muzzle just as the recoil is deepest. An
    // attachment key holds until another replaces it, so without this one the charge would stay
    // lit.
    cannon.Attachment("charge", 0.05f, "charge").Attachment("charge", 0.66f, "");
    cannon.Translate("hull", 0.62f, {0, 0})
        .Translate("hull", 0.66f, {-0.06f, -0.02f})
        .Translate("hull", 0.75f, {0, 0});

    AnimationBuilder& gun = rig.Animation("gunShoot");
    // Starts at full recoil instead of moving into it, so a shot shows on its very first frame.
    // BuildMegatankRig sets a zero blend from this animation to itself to keep that kick sharp in
    // rapid fire.
    gun.Translate("gun", 0, {-0.14f, 0}, kLinear).Translate("gun", 0.12f, {0, 0});

    // Rears back, flames from the exhaust, the visor flares: a charge is coming.
    AnimationBuilder& pre = rig.Animation("preGore");
    pre.Rotate("hull", 0, 0).Rotate("hull", 0.45f, 5).Rotate("hull", 0.9f, 6);
    pre.Translate("hull", 0, {0, 0})
        .Translate("hull", 0.45f, {-0.2f, 0.05f})
        .Translate("hull", 0.9f, {-0.22f, 0.06f});
    pre.Attachment("exhaust", 0.1f, "flame").Attachment("visor", 0, "visor_hot");
    for (int i = 0; i < 4; ++i) {
        const std::string w = "wheel_" + std::to_string(i);
        // Spins backwards by 540 degrees, a turn and a half. The wheels end on a half turn, where
        // their cross looks the same as at 0, the angle gore1 starts from.
        pre.Rotate(w, 0, 0, kLinear).Rotate(w, 0.9f, 540, kLinear);
    }

    // The charge is split in two: gore1 drives the wheels, flame and visor, gore2 the hull alone,
    // so they have no bone or slot in common. One wheel turn takes 0.25 s here, twice the speed of
    // "move".
    AnimationBuilder& gore1 = rig.Animation("gore1");
    for (int i = 0; i < 4; ++i) {
        const std::string w = "wheel_" + std::to_string(i);
        gore1.Rotate(w, 0, 0, kLinear)
            .Rotate(w, 0.125f, -180, kLinear)
            .Rotate(w, 0.25f, -360, kLinear);
    }
    gore1.Attachment("exhaust", 0, "flame").Attachment("visor", 0, "visor_hot");

    // Holds the nose 4 to 5 degrees down in a fast shake of 0.16 s. It begins and ends on the same
    // values, and goreToIdle starts from the same -4 degrees so that the hull can settle without a
    // jump.
    AnimationBuilder& gore2 = rig.Animation("gore2");
    gore2.Rotate("hull", 0, -4).Rotate("hull", 0.08f, -5).Rotate("hull", 0.16f, -4);
    gore2.Translate("hull", 0, {0.05f, 0.02f})
        .Translate("hull", 0.08f, {0.05f, -0.03f})
        .Translate("hull", 0.16f, {0.05f, 0.02f});

    AnimationBuilder& back = rig.Animation("goreToIdle");
    back.Rotate("hull", 0, -4).Rotate("hull", 0.35f, 0);
    back.Translate("hull", 0, {0.05f, 0}).Translate("hull", 0.35f, {0, 0});
    // The flame goes out at once, but the visor stays hot until 0.3, near the end of the settling,
    // when the plain one returns.
    back.Attachment("exhaust", 0, "").Attachment("visor", 0.3f, "visor");

    AnimationBuilder& die = rig.Animation("die");
    die.Rotate("hull", 0, 0).Rotate("hull", 0.6f, -7).Rotate("hull", 1.4f, -9);
    die.Translate("hull", 0, {0, 0}).Translate("hull", 1.4f, {0, -0.3f});
    // The turret is thrown up by 1.1 and back, then drops to 0.8 behind its seat. It is still a
    // child of the hull, so the hull's own sinking by 0.3 and its tilt carry it along.
    die.Translate("turret", 0, {0, 0})
        .Translate("turret", 0.35f, {-0.5f, 1.1f})
        .Translate("turret", 1.0f, {-0.8f, 0.1f});
    die.Rotate("turret", 0, 0).Rotate("turret", 1.0f, 28);
    die.Rotate("cannon", 0, 0).Rotate("cannon", 1.0f, -45);
    // Blanks the visor, flame and charge from the first frame, because death can cut into a
    // wind-up or a charge while any of them is showing.
    die.Attachment("visor", 0, "").Attachment("exhaust", 0, "").Attachment("charge", 0, "");
    die.Duration(1.4f);
}

// ---- Megatron --------------------------------------------------------------------------------

struct MechLook {
    // Filled by position in MechLooks. The damaged looks start as copies of the clean one and
    // replace single fields, so a colour they don't name follows the clean look.
    uint32_t armour, armourShade, frame, joint, visor, core;
};

void MechBones(RigBuilder& rig) {
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("pelvis", "root", {0, 1.45f}, 0);
    // Turned by 90 degrees so that +x runs up the spine. Whatever hangs on the torso inherits
    // this, which is why the head is turned back by -90 to face forwards again.
    rig.Bone("torso", "pelvis", {0, 0.3f}, 90, 1.3f);
    rig.Bone("head", "torso", {1.3f, -0.1f}, -90);
    for (const char* side : {"back", "front"}) {
        const std::string s = side;
        const float x = s == "front" ? 0.3f : -0.3f;
        // The leg points down: 1.45 - 0.72 - 0.62 leaves the ankle 0.11 above the ground. The
        // foot's 90 cancels the thigh's -90, so the sole is level at rest. Changing a bone's
        // length means moving the pelvis or the next joint as well.
        rig.Bone("thigh_" + s, "pelvis", {x, 0}, -90, 0.72f);
        rig.Bone("shin_" + s, "thigh_" + s, {0.72f, 0}, 0, 0.62f);
        rig.Bone("foot_" + s, "shin_" + s, {0.62f, 0}, 90);
    }
    // Torso space: x up the spine, y towards the back.
    rig.Bone("arm_gun_upper", "torso", {1.05f, -0.62f}, -170, 0.6f);
    // Angles add along the chain: 90 for the torso, -170 and 80 make 0, so the gun is level in the
    // rest pose. Idle turns the upper arm by -10 and lets the gun droop; idleToShoot brings that
    // back to 0.
    rig.Bone("arm_gun_lower", "arm_gun_upper", {0.6f, 0}, 80, 0.75f);
    // At rest 90 - 190 = -100 degrees, so this arm hangs almost straight down from the back
    // shoulder. The swing in meleeAttack is counted from there.
    rig.Bone("arm_smash_upper", "torso", {1.05f, 0.62f}, -190, 0.7f);
    rig.Bone("arm_smash_lower", "arm_smash_upper", {0.7f, 0}, -20, 1.0f);
    rig.Bone("fist", "arm_smash_lower", {1.05f, 0}, 0);
}

// Draws the whole set of parts for one skin under the same attachment names, so slots and
// animation keys work unchanged whichever skin is worn. The damage level is cumulative: 1 adds
// cracks to the chest, 2 keeps those and adds a torn plate, fire and a cracked head.
void MechSkin(RigBuilder& rig, const std::string& skin, const MechLook& l, int damage) {
    const float line = 0.035f;
    rig.AttachLocal(skin, "arm_smash_upper", "arm_smash_upper",
                    Shapes().Rect({0.33f, 0}, {0.8f, 0.42f}, 0.16f, Fill(l.armourShade, line)));
    Shapes hammer;
    hammer.Rect({0.5f, 0}, {1.1f, 0.36f}, 0.12f, Fill(l.frame, line))
        .Rect({1.15f, 0}, {0.6f, 0.85f}, 0.12f, Fill(l.armourShade, line))
        .Rect({1.25f, 0}, {0.2f, 0.9f}, 0.05f, Flat(0x3A3F44));
    rig.AttachLocal(skin, "arm_smash_lower", "arm_smash_lower", hammer);
    for (const char* side : {"back", "front"}) {
        const std::string s = side;
        // The far leg takes the darker armour, which keeps the two legs apart when they cross in
        // the walk.
        const uint32_t shade = s == "back" ? l.armourShade : l.armour;
        // The disc at {0, 0} sits on the bone's pivot, so it stays in place while the leg turns
        // and hides the seam at the joint. The shin does the same for the knee.
        rig.AttachLocal(skin, "thigh_" + s, "thigh_" + s,
                        Shapes()
                            .Rect({0.36f, 0}, {0.82f, 0.46f}, 0.16f, Fill(shade, line))
                            .Ellipse({0, 0}, {0.2f, 0.2f}, Fill(l.joint, line)));
        rig.AttachLocal(skin, "shin_" + s, "shin_" + s,
                        Shapes()
                            .Rect({0.32f, 0}, {0.72f, 0.4f}, 0.1f, Fill(l.frame, line))
                            .Rect({0.3f, 0.12f}, {0.5f, 0.18f}, 0.06f, Flat(shade))
                            .Ellipse({0, 0}, {0.17f, 0.17f}, Fill(l.joint, line)));
        rig.AttachLocal(skin, "foot_" + s, "foot_" + s,
                        Shapes()
                            .Rect({0.18f, 0.04f}, {0.82f, 0.26f}, 0.08f, Fill(shade, line))
                            .Rect({0.12f, -0.1f}, {0.85f, 0.1f}, 0.03f, Flat(0x2B2E33)));
    }
    Shapes chest;
    // Drawn in torso space, so the first coordinate is height: the core at {0.55, 0.05} is 0.55
    // above the waist. Later shapes cover earlier ones, so the armour plate has to come first, and
    // the damage is appended last to lie on top.
    chest
        .Polygon({{-0.05f, -0.55f}, {1.2f, -0.72f}, {1.35f, 0}, {1.2f, 0.72f}, {-0.05f, 0.55f}},
                 Fill(l.armour, 0.045f))
        .Rect({0.55f, 0.05f}, {0.5f, 0.5f}, 0.12f, Fill(l.frame, 0.025f))
        .Ellipse({0.55f, 0.05f}, {0.17f, 0.17f}, Flat(l.core))
        .Ellipse({0.55f, 0.05f}, {0.3f, 0.3f}, Glow(l.core, 70))
        .Rect({1.05f, -0.4f}, {0.14f, 0.5f}, 0.04f, Flat(0xF2C230))
        .Rect({0.1f, 0}, {0.2f, 1.0f}, 0.05f, Flat(l.armourShade));
    if (damage >= 1)
        chest
            .Polygon({{0.9f, -0.5f},
                      {0.7f, -0.25f},
                      {0.8f, -0.2f},
                      {0.55f, 0.1f},
                      {0.85f, -0.15f},
                      {0.75f, -0.22f}},
                     Flat(0x141414))
            .Polygon({{0.25f, 0.4f},
                      {0.4f, 0.25f},
                      {0.32f, 0.2f},
                      {0.48f, 0.05f},
                      {0.28f, 0.15f},
                      {0.36f, 0.22f}},
                     Flat(0x141414));
    if (damage >= 2)
        chest
            .Polygon({{1.1f, 0.6f}, {0.85f, 0.35f}, {1.15f, 0.15f}, {1.25f, 0.45f}},
                     Fill(0x555A60, 0.02f))
            .Ellipse({0.95f, 0.45f}, {0.12f, 0.1f}, Glow(0xFF6A00, 220))
            .Ellipse({0.3f, -0.35f}, {0.1f, 0.08f}, Glow(0xFF6A00, 200))
            .Line({0.95f, 0.45f}, {0.78f, 0.3f}, 0.04f, Flat(0xFFD54F));
    rig.AttachLocal(skin, "torso", "torso", chest);
    Shapes head;
    head.Rect({0.05f, 0.28f}, {0.78f, 0.6f}, 0.18f, Fill(l.armourShade, line))
        .Rect({0.2f, 0.3f}, {0.55f, 0.16f}, 0.06f, Fill(0x111111, 0.02f))
        .Rect({0.24f, 0.3f}, {0.42f, 0.07f}, 0.03f, Flat(l.visor))
        .Polygon({{-0.3f, 0.5f}, {-0.05f, 0.55f}, {-0.15f, 0.75f}}, Fill(l.frame, 0.02f));
    if (damage >= 2) head.Line({-0.05f, 0.5f}, {0.25f, 0.1f}, 0.035f, Flat(0x141414));
    rig.AttachLocal(skin, "head", "head", head);
    rig.AttachLocal(skin, "arm_gun_upper", "arm_gun_upper",
                    Shapes().Rect({0.3f, 0}, {0.75f, 0.42f}, 0.16f, Fill(l.armour, line)));
    Shapes gun;
    gun.Rect({0.35f, 0}, {0.85f, 0.5f}, 0.12f, Fill(l.frame, line))
        .Rect({0.85f, 0.07f}, {0.45f, 0.16f}, 0.04f, Fill(0x3A3F44, 0.02f))
        .Rect({0.85f, -0.1f}, {0.45f, 0.16f}, 0.04f, Fill(0x3A3F44, 0.02f))
        .Rect({0.3f, 0}, {0.4f, 0.12f}, 0.04f, Flat(l.core));
    rig.AttachLocal(skin, "arm_gun_lower", "arm_gun_lower", gun);
    // Shares its centre with the core in the chest. If the core moves, this has to move with it or
    // the light will shine beside its source.
    rig.AttachLocal(skin, "core_glow", "core_glow",
                    Shapes().Ellipse({0.55f, 0.05f}, {0.45f, 0.45f}, Glow(l.core, 120)));
}

void MechLooks(RigBuilder& rig) {
    // Thirteen slots, back to front, with the hammer arm as numbers 0 and 1. The meleeAttack
    // animation moves both forward by 11, to 11 and 12, the two frontmost places. Adding, removing
    // or reordering slots here means working out those offsets again.
    rig.Slot("arm_smash_upper", "arm_smash_upper", "arm_smash_upper");
    rig.Slot("arm_smash_lower", "arm_smash_lower", "arm_smash_lower");
    for (const char* side : {"back", "front"}) {
        const std::string s = side;
        rig.Slot("thigh_" + s, "thigh_" + s, "thigh_" + s);
        rig.Slot("shin_" + s, "shin_" + s, "shin_" + s);
        rig.Slot("foot_" + s, "foot_" + s, "foot_" + s);
    }
    rig.Slot("torso", "torso", "torso");
    rig.Slot("core_glow", "torso", "");
    rig.Slot("head", "head", "head");
    rig.Slot("arm_gun_upper", "arm_gun_upper", "arm_gun_upper");
    rig.Slot("arm_gun_lower", "arm_gun_lower", "arm_gun_lower");
    const MechLook clean{0x4A78B5, 0x2F5283, 0x6B7480, 0x2B2E33, 0xFF4A3D, 0x66E0FF};
    MechSkin(rig, "default", clean, 0);
    MechLook scarred = clean;
    scarred.armour = 0x44699C;
    MechSkin(rig, "skin50", scarred, 1);
    // Starts from the clean look, not the scarred one. The cracks of the middle stage still
    // appear, because MechSkin draws them for any damage of 1 or more.
    MechLook wrecked = clean;
    wrecked.armour = 0x3E5678;
    wrecked.armourShade = 0x2A3B55;
    wrecked.core = 0xFF7A33;
    MechSkin(rig, "skin25", wrecked, 2);
}

// Sets one key for both legs at time t. Each foot gets the negative sum of its thigh and shin
// angles, which keeps the sole level however the leg bends: thigh 22 and shin -6 give the foot
// -16, and 22 - 6 - 16 = 0.
void Step(AnimationBuilder& a, float t, float frontThigh, float frontShin, float backThigh,
          float backShin) {
    a.Rotate("thigh_front", t, frontThigh).Rotate("shin_front", t, frontShin);
    a.Rotate("thigh_back", t, backThigh).Rotate("shin_back", t, backShin);
    a.Rotate("foot_front", t, -frontThigh - frontShin)
        .Rotate("foot_back", t, -backThigh - backShin);
}

void MechAnimations(RigBuilder& rig) {
    AnimationBuilder& idle = rig.Animation("idle");
    idle.Translate("pelvis", 0, {0, 0})
        .Translate("pelvis", 0.8f, {0, -0.05f})
        .Translate("pelvis", 1.6f, {0, 0});
    idle.Rotate("arm_gun_upper", 0, -10)
        .Rotate("arm_gun_upper", 0.8f, -13)
        .Rotate("arm_gun_upper", 1.6f, -10);
    Step(idle, 0, 0, 0, 0, 0);

    AnimationBuilder& move = rig.Animation("move");
    // The key at 0.45 swaps the two legs' values and the one at 0.9 repeats the first, which makes
    // a full stride that loops. The pelvis dips at 0.22 and 0.67, as the legs pass each other, and
    // the footstep events share those times.
    Step(move, 0, 22, -6, -18, -20);
    Step(move, 0.45f, -18, -20, 22, -6);
    Step(move, 0.9f, 22, -6, -18, -20);
    move.Translate("pelvis", 0, {0, 0})
        .Translate("pelvis", 0.22f, {0, -0.1f})
        .Translate("pelvis", 0.45f, {0, 0})
        .Translate("pelvis", 0.67f, {0, -0.1f})
        .Translate("pelvis", 0.9f, {0, 0});
    move.Event(0.22f, "eventFootStep").Event(0.67f, "eventFootStep");

    // The cannon arm comes up level: three shells follow.
    AnimationBuilder& up = rig.Animation("idleToShoot");
    up.Rotate("arm_gun_upper", 0, -10).Rotate("arm_gun_upper", 0.4f, 0);
    up.Attachment("core_glow", 0.1f, "core_glow");
    AnimationBuilder& shoot = rig.Animation("shoot");
    // Each kick runs from t to t + 0.2 and the next begins 0.25 later, so key times keep rising:
    // 0.05, 0.1, 0.25, then 0.3. A gap shorter than 0.2 would put the keys out of order.
    for (float t : {0.05f, 0.3f, 0.55f}) {
        shoot.Rotate("arm_gun_lower", t, 0)
            .Rotate("arm_gun_lower", t + 0.05f, 8)
            .Rotate("arm_gun_lower", t + 0.2f, 0);
        shoot.Event(t, "eventShoot");
    }
    shoot.Attachment("core_glow", 0, "core_glow").Attachment("core_glow", 0.7f, "");
    shoot.Duration(0.8f);

    // The hammer goes up behind the head and hangs there, then comes down in front.
    AnimationBuilder& smash = rig.Animation("meleeAttack");
    // Measured from the resting -100 degrees, -160 gives -260, which is the arm almost straight
    // up. The blow to -282 gives -382, or 22 degrees below level in front, before the torso's lean
    // adds to it. The slow 0.55 to 0.75 stretch is the hang; the blow takes only 0.1 s and is
    // linear, so it doesn't ease in.
    smash.Rotate("arm_smash_upper", 0, 0)
        .Rotate("arm_smash_upper", 0.55f, -150)
        .Rotate("arm_smash_upper", 0.75f, -160)
        .Rotate("arm_smash_upper", 0.85f, -282, kLinear)
        .Rotate("arm_smash_upper", 1.2f, -285)
        .Rotate("arm_smash_upper", 1.5f, 0);
    smash.Rotate("arm_smash_lower", 0, 0)
        .Rotate("arm_smash_lower", 0.55f, -40)
        .Rotate("arm_smash_lower", 0.85f, 0)
        .Rotate("arm_smash_lower", 1.5f, 0);
    smash.Rotate("torso", 0, 0)
        .Rotate("torso", 0.55f, 10)
        .Rotate("torso", 0.85f, -28, kLinear)
        .Rotate("torso", 1.2f, -25)
        .Rotate("torso", 1.5f, 0);
    smash.Translate("pelvis", 0.75f, {0, 0})
        .Translate("pelvis", 0.85f, {0.1f, -0.2f})
        .Translate("pelvis", 1.5f, {0, 0});
    // The hammer comes over the shoulder in front of the body.
    smash.DrawOrder(0.7f, {{"arm_smash_upper", 11}, {"arm_smash_lower", 11}});
    // An empty list restores the slots' normal order, putting the arm behind the body again
    // shortly before the animation ends at 1.5.
    smash.DrawOrder(1.4f, {});
    // Fires at 0.85, the time at which the arm, torso and pelvis keys all reach the bottom of the
    // blow. Those times have to move together.
    smash.Event(0.85f, "eventMeleeAttack");

    // Crouches deep, then the boots fire and it goes up.
    AnimationBuilder& jump = rig.Animation("jumpAttack");
    jump.Translate("pelvis", 0, {0, 0})
        .Translate("pelvis", 0.5f, {0, -0.45f})
        .Translate("pelvis", 0.6f, {0, 0.1f})
        .Translate("pelvis", 0.9f, {0, 0});
    Step(jump, 0, 0, 0, 0, 0);
    Step(jump, 0.5f, 40, -70, 35, -65);
    Step(jump, 0.6f, -10, 5, -8, 5);
    Step(jump, 0.9f, 10, -20, 5, -20);
    jump.Rotate("arm_smash_upper", 0, 0)
        .Rotate("arm_smash_upper", 0.5f, 30)
        .Rotate("arm_smash_upper", 0.8f, -30);
    // eventFly falls on 0.6, where the legs have snapped straight and the pelvis is highest; the
    // trail starts halfway through that push, at 0.55.
    jump.Event(0.55f, "eventActiveTrail").Event(0.6f, "eventFly");

    AnimationBuilder& land = rig.Animation("landing");
    // Takes up the legs and the hammer arm exactly where jumpAttack leaves them (10, -20, 5, -20
    // and -30), so the change between the two shows no jump.
    Step(land, 0, 10, -20, 5, -20);
    Step(land, 0.4f, -5, 0, -5, 0);
    land.Rotate("arm_smash_upper", 0, -30).Rotate("arm_smash_upper", 0.4f, -60);

    AnimationBuilder& recover = rig.Animation("jumpToIdle");
    recover.Translate("pelvis", 0, {0, -0.35f}).Translate("pelvis", 0.5f, {0, 0});
    Step(recover, 0, 35, -60, 30, -55);
    Step(recover, 0.5f, 0, 0, 0, 0);
    recover.Rotate("arm_smash_upper", 0, -40).Rotate("arm_smash_upper", 0.5f, 0);

    AnimationBuilder& die = rig.Animation("die");
    // The pelvis sinks from 1.45 to 0.6 and slides back while the knees fold and the torso tips 60
    // degrees backwards. The legs' keys share the times 0.6 and 1.5, so the folding matches the
    // drop.
    die.Translate("pelvis", 0, {0, 0})
        .Translate("pelvis", 0.6f, {0, -0.5f})
        .Translate("pelvis", 1.5f, {-0.3f, -0.85f});
    die.Rotate("torso", 0, 0).Rotate("torso", 0.6f, 15).Rotate("torso", 1.5f, 60);
    Step(die, 0, 0, 0, 0, 0);
    Step(die, 0.6f, 40, -80, 35, -75);
    Step(die, 1.5f, 70, -120, 65, -115);
    die.Rotate("head", 0, 0).Rotate("head", 1.5f, -30);
    die.Rotate("arm_gun_upper", 0, 0).Rotate("arm_gun_upper", 1.5f, -40);
    die.Attachment("core_glow", 0, "");
}

// ---- Venom -----------------------------------------------------------------------------------

void VenomBones(RigBuilder& rig) {
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("body", "root", {0, 1.5f}, 0);
    // Enlarges everything parented to the body, so offsets and shapes below it are in smaller
    // units: a leg root at x 0.4 ends up 0.58 from the centre. The aim bone hangs on the root and
    // isn't scaled.
    rig.ScaleBone("body", 1.45f);
    rig.Bone("abdomen", "body", {-0.75f, 0.25f}, 0);
    rig.Bone("head", "body", {0.55f, 0.35f}, 0, 0.9f);
    rig.Bone("jaw", "head", {0.55f, -0.35f}, 0, 0.5f);
    rig.Bone("aim", "root", {4, 1.5f}, 0);
    // Matched by index with the angles below. Legs 0 to 2 are the lower row and 3 to 5 the upper
    // one, each from front to back. The tests for i < 3, here and in the death animation, depend
    // on that split.
    const float roots[][2] = {{0.4f, -0.3f}, {0, -0.35f}, {-0.45f, -0.3f},
                              {0.4f, 0.45f}, {0, 0.5f},   {-0.45f, 0.45f}};
    const float angles[] = {-60, -95, -130, 60, 95, 125};
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        rig.Bone("leg_" + n, "body", {roots[i][0], roots[i][1]}, angles[i], 0.9f);
        // The tip bends by 55 degrees towards the front, up for the lower row and down for the
        // upper: leg 1 points at -95 and its tip at -95 + 55 = -40.
        rig.Bone("leg_" + n + "_tip", "leg_" + n, {0.9f, 0}, i < 3 ? 55.0f : -55.0f, 0.9f);
    }
    // Turns the head 0.7 of the way towards the aim bone, which rests straight ahead at the body's
    // height. The animations key this strength by the same name.
    rig.Ik("aim", "head", "aim", 0.7f);
}

// The legs come first so that the body covers their roots. The eye and its glow come after the
// head and the jaw, since nothing should hide the warning before the beam.
void VenomLooks(RigBuilder& rig) {
    const uint32_t skin = 0x5B3A7A, shade = 0x3E2657, sac = 0x8BE03C, bone = 0xD8CFB8;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        rig.Slot("leg_" + n, "leg_" + n, "leg");
        rig.Slot("leg_" + n + "_tip", "leg_" + n + "_tip", "leg_tip");
    }
    rig.Slot("abdomen", "abdomen", "abdomen");
    // Hung on the abdomen bone, so scaling the abdomen swells the sacs with it and they need no
    // keys of their own.
    rig.Slot("sacs", "abdomen", "sacs");
    rig.Slot("body", "body", "body");
    rig.Slot("head", "head", "head");
    rig.Slot("jaw", "jaw", "jaw");
    rig.Slot("eye", "head", "eye");
    rig.Slot("eye_glow", "head", "");
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        rig.AttachLocal("default", "leg_" + n, "leg",
                        Shapes().Rect({0.45f, 0}, {0.95f, 0.2f}, 0.1f, Fill(shade)));
        rig.AttachLocal(
            "default", "leg_" + n + "_tip", "leg_tip",
            Shapes()
                .Polygon({{0, -0.1f}, {0.95f, -0.02f}, {1.05f, 0}, {0.95f, 0.03f}, {0, 0.1f}},
                         Fill(bone))
                .Ellipse({0, 0}, {0.12f, 0.12f}, Fill(shade)));
    }
    rig.AttachLocal("default", "abdomen", "abdomen",
                    Shapes()
                        .Ellipse({-0.3f, 0.1f}, {1.0f, 0.85f}, Fill(shade, 0.04f))
                        .Ellipse({-0.25f, 0.2f}, {0.8f, 0.6f}, Flat(skin))
                        .Line({-1.0f, 0.2f}, {0.4f, 0.5f}, 0.06f, Flat(shade))
                        .Line({-0.9f, -0.2f}, {0.45f, 0.0f}, 0.06f, Flat(shade)));
    rig.AttachLocal("default", "sacs", "sacs",
                    Shapes()
                        .Ellipse({-0.5f, 0.55f}, {0.22f, 0.2f}, Fill(sac, 0.025f))
                        .Ellipse({-0.05f, 0.62f}, {0.18f, 0.16f}, Fill(sac, 0.025f))
                        .Ellipse({-0.75f, 0.05f}, {0.2f, 0.18f}, Fill(sac, 0.025f))
                        .Ellipse({-0.52f, 0.6f}, {0.08f, 0.06f}, Glow(0xF4FFB0, 220)));
    rig.AttachLocal("default", "body", "body",
                    Shapes()
                        .Ellipse({0.1f, 0.05f}, {0.85f, 0.7f}, Fill(skin, 0.04f))
                        .Ellipse({0.2f, -0.2f}, {0.5f, 0.32f}, Flat(0x7A559C)));
    rig.AttachLocal("default", "head", "head",
                    Shapes()
                        .Ellipse({0.35f, 0}, {0.68f, 0.58f}, Fill(skin, 0.04f))
                        .Polygon({{0.1f, 0.45f}, {0.35f, 0.95f}, {0.45f, 0.5f}}, Fill(shade))
                        .Polygon({{-0.15f, 0.4f}, {-0.05f, 0.85f}, {0.15f, 0.45f}}, Fill(shade)));
    rig.AttachLocal("default", "eye", "eye",
                    Shapes()
                        .Ellipse({0.55f, 0.12f}, {0.3f, 0.26f}, Fill(0xF5F0E1, 0.03f))
                        .Ellipse({0.62f, 0.12f}, {0.15f, 0.2f}, Flat(0xC6FF3A))
                        .Ellipse({0.66f, 0.12f}, {0.05f, 0.14f}, Flat(kInk)));
    rig.AttachLocal("default", "eye", "eye_shut",
                    Shapes().Line({0.3f, 0.1f}, {0.8f, 0.14f}, 0.05f, Flat(kInk)));
    // Centred on the iris at {0.62, 0.12}, the wide faint light under the small bright one.
    rig.AttachLocal("default", "eye_glow", "eye_glow",
                    Shapes()
                        .Ellipse({0.62f, 0.12f}, {0.55f, 0.5f}, Glow(0xC6FF3A, 90))
                        .Ellipse({0.62f, 0.12f}, {0.28f, 0.26f}, Glow(0xF4FFB0, 200)));
    rig.AttachLocal(
        "default", "jaw", "jaw",
        Shapes()
            .Polygon({{-0.1f, 0.1f}, {0.55f, 0.05f}, {0.5f, -0.18f}, {-0.05f, -0.2f}}, Fill(shade))
            .Polygon({{0.1f, 0.08f}, {0.18f, -0.12f}, {0.26f, 0.07f}}, Flat(bone))
            .Polygon({{0.32f, 0.06f}, {0.4f, -0.12f}, {0.47f, 0.05f}}, Flat(bone)));
}

void VenomAnimations(RigBuilder& rig) {
    AnimationBuilder& idle = rig.Animation("idle");
    idle.Scale("abdomen", 0, {1, 1})
        .Scale("abdomen", 0.8f, {1.05f, 1.06f})
        .Scale("abdomen", 1.6f, {1, 1});
    idle.Translate("body", 0, {0, 0})
        .Translate("body", 0.8f, {0, 0.05f})
        .Translate("body", 1.6f, {0, 0});
    for (int i = 0; i < 6; ++i) {
        const std::string n = "leg_" + std::to_string(i) + "_tip";
        // Even legs twitch by -4 degrees and odd ones by 4, so neighbours move against each other
        // instead of all swaying as one.
        const float a = (i % 2 ? 4.0f : -4.0f);
        idle.Rotate(n, 0, 0).Rotate(n, 0.8f, a).Rotate(n, 1.6f, 0);
    }
    // While idle the head follows its target loosely, at 0.35. The attacks raise this to between
    // 0.7 and 0.9, so the head visibly locks on before it fires.
    idle.Ik("aim", 0, 0.35f);

    // The head rears back and the eye flares: the beam is coming.
    AnimationBuilder& toLaser = rig.Animation("idleToLaser");
    toLaser.Translate("body", 0, {0, 0}).Translate("body", 0.7f, {-0.15f, 0.15f});
    toLaser.Attachment("eye_glow", 0.05f, "eye_glow");
    toLaser.Scale("head", 0, {1, 1}).Scale("head", 0.6f, {1.08f, 1.08f});
    toLaser.Ik("aim", 0, 0.7f);
    AnimationBuilder& laser = rig.Animation("shootLaser");
    // Starts from the pose idleToLaser ends in, body at {-0.15, 0.15} and head at 1.08. The equal
    // keys at 0.1 and 3.6 hold the body still for the length of the beam.
    laser.Translate("body", 0, {-0.15f, 0.15f})
        .Translate("body", 0.1f, {-0.1f, 0.12f})
        .Translate("body", 3.6f, {-0.1f, 0.12f});
    laser.Scale("head", 0, {1.08f, 1.08f});
    laser.Attachment("eye_glow", 0, "eye_glow");
    laser.Ik("aim", 0, 0.9f);
    // At time 0 because the wind-up is an animation of its own: by the time this one starts, the
    // warning is already over.
    laser.Event(0, "eventShootLaser");
    laser.Duration(3.6f);

    // The jaw drops and the sacs swell: poison is coming.
    AnimationBuilder& toShoot = rig.Animation("idleToShoot");
    toShoot.Rotate("jaw", 0, 0).Rotate("jaw", 0.45f, -32);
    toShoot.Scale("abdomen", 0, {1, 1}).Scale("abdomen", 0.45f, {1.15f, 1.18f});
    toShoot.Ik("aim", 0, 0.8f);
    AnimationBuilder& shoot = rig.Animation("shootPoison");
    // Opens where idleToShoot stopped, at -32, and snaps between open and nearly shut. The three
    // shots at 0.1, 0.2 and 0.3 fall on those turning points, each with its own event name.
    shoot.Rotate("jaw", 0, -32)
        .Rotate("jaw", 0.1f, -12)
        .Rotate("jaw", 0.2f, -34)
        .Rotate("jaw", 0.3f, -12)
        .Rotate("jaw", 0.45f, -32);
    shoot.Translate("head", 0, {0, 0})
        .Translate("head", 0.1f, {0.12f, 0})
        .Translate("head", 0.2f, {0, 0})
        .Translate("head", 0.3f, {0.12f, 0})
        .Translate("head", 0.45f, {0, 0});
    // The abdomen shrinks only part of the way, to 1.08 by 1.1, as the poison leaves. shootToIdle
    // starts from these values and brings it back to 1.
    shoot.Scale("abdomen", 0, {1.15f, 1.18f}).Scale("abdomen", 0.45f, {1.08f, 1.1f});
    shoot.Ik("aim", 0, 0.8f);
    shoot.Event(0.1f, "eventShootPoison1")
        .Event(0.2f, "eventShootPoison2")
        .Event(0.3f, "eventShootPoison3");
    AnimationBuilder& back = rig.Animation("shootToIdle");
    back.Rotate("jaw", 0, -32).Rotate("jaw", 0.4f, 0);
    back.Scale("abdomen", 0, {1.08f, 1.1f}).Scale("abdomen", 0.4f, {1, 1});
    back.Ik("aim", 0, 0.35f);

    AnimationBuilder& die = rig.Animation("die");
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        // Has the same sign as the tip's rest bend, so the legs curl further inwards instead of
        // straightening: leg 1's tip goes from 55 to 105 degrees. The upper part turns 0.6 as far,
        // 30 degrees.
        const float curl = i < 3 ? 50.0f : -50.0f;
        die.Rotate("leg_" + n, 0, 0).Rotate("leg_" + n, 1.0f, curl * 0.6f);
        die.Rotate("leg_" + n + "_tip", 0, 0).Rotate("leg_" + n + "_tip", 1.0f, curl);
    }
    die.Rotate("head", 0, 0).Rotate("head", 1.0f, -25);
    die.Attachment("eye", 0.2f, "eye_shut").Attachment("eye_glow", 0, "");
    // Strength 0 lets go of the target, so the head can sink by 25 degrees. With the pull left on,
    // it would keep staring at the aim point.
    die.Ik("aim", 0, 0);
    die.Duration(1.2f);
}

}  // namespace

Json BuildMegatankRig() {
    RigBuilder rig;
    TankBones(rig);
    TankLooks(rig);
    TankAnimations(rig);
    rig.Mix(0.1f);
    // Repeated shots restart without a blend. The general 0.1 s would take up most of the 0.12 s
    // kick and smear it away.
    rig.Mix("gunShoot", "gunShoot", 0);
    return rig.ToJson();
}

// The events declared here are the ones MechAnimations fires, spelled the same way in both places;
// a new event needs both.
Json BuildMegatronRig() {
    RigBuilder rig;
    MechBones(rig);
    rig.Event("eventFootStep");
    rig.Event("eventShoot");
    rig.Event("eventMeleeAttack");
    rig.Event("eventActiveTrail");
    rig.Event("eventFly");
    MechLooks(rig);
    MechAnimations(rig);
    rig.Mix(0.12f);
    return rig.ToJson();
}

// Same order as the other bosses. Each poison shot has its own event, so the three can be told
// apart by name.
Json BuildVenomRig() {
    RigBuilder rig;
    VenomBones(rig);
    rig.Event("eventShootLaser");
    rig.Event("eventShootPoison1");
    rig.Event("eventShootPoison2");
    rig.Event("eventShootPoison3");
    VenomLooks(rig);
    VenomAnimations(rig);
    rig.Mix(0.12f);
    return rig.ToJson();
}

}  // namespace riggen
