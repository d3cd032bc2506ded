/*
 * Defines one character in code: a bone hierarchy, five looks drawn as flat shapes, and keyed
 * animations, all gathered in a RigBuilder and returned as JSON. The two-handed rifle hold is
 * solved first by two-bone reach and becomes the arms' setup rotation; arm poses elsewhere are
 * written as full rotations and keyed as differences from it. The looks fill the same slots under
 * the same names, so the animations need no knowledge of the skin. The skeleton has to be built
 * before the looks, because shapes drawn in skeleton space are placed through their slot's bone.
 */
#include "soldier_rig.h"

#include <cmath>

// The soldier stands about 1.6 units tall (the camera shows 8), feet on the skeleton origin,
// facing +x. The setup pose holds a rifle level at shoulder height; the "aim" IK constraint turns
// the whole arm group (bone "shoulder") towards the "aim" bone when an aim animation enables it.
namespace riggen {

namespace {

constexpr float kUpperArm = 0.21f, kForearm = 0.2f;
const Vec2 kFrontJoint{0.02f, -0.01f}, kBackJoint{-0.04f, 0.01f};  // in shoulder space
const Vec2 kRifleGrip{0.22f, -0.12f}, kRifleForegrip{0.34f, -0.07f};
const Vec2 kPistolHand{0.36f, -0.02f}, kPistolSupport{0.33f, -0.05f};

struct ArmPose {
    float upper, lower, hand;  // local rotations
};

// The hand turn cancels the two arm turns so the palm ends at `handWorld`, measured in shoulder
// space. The front rifle hold comes to about -83, 112 and -29 degrees, which add up to 0: a level
// hand.
ArmPose Holding(Vec2 joint, Vec2 target, float handWorld) {
    const Reach r = SolveReach(joint, target, kUpperArm, kForearm);
    return {r.upper, r.lower, handWorld - r.upper - r.lower};
}

// These constants are initialised from top to bottom, so the joints and grips they use must stay
// defined above them.
const ArmPose kRifleFront = Holding(kFrontJoint, kRifleGrip, 0);
const ArmPose kRifleBack = Holding(kBackJoint, kRifleForegrip, 0);
const ArmPose kPistolFront = Holding(kFrontJoint, kPistolHand, 0);
const ArmPose kPistolBack = Holding(kBackJoint, kPistolSupport, 0);
// The gun bone rests at the rifle grip and translate keys are offsets, so this is the difference
// to the pistol's place: (0.15, 0.11).
const Vec2 kPistolGunOffset = Vec2{0.37f, -0.01f} - kRifleGrip;

// Keys an arm at an absolute pose (the setup pose is the rifle hold).
void Arm(AnimationBuilder& a, const char* side, float t, ArmPose p, KeyCurve c = kEase) {
    // Keys are offsets from the setup pose, so its rotation is subtracted: an upper arm wanted at
    // 40 degrees is keyed as about 123, because the setup already has it at -83. A side other than
    // "front" is treated as back.
    const ArmPose& setup = std::string(side) == "front" ? kRifleFront : kRifleBack;
    const std::string s = side;
    a.Rotate("arm_" + s + "_upper", t, p.upper - setup.upper, c);
    a.Rotate("arm_" + s + "_lower", t, p.lower - setup.lower, c);
    a.Rotate("hand_" + s, t, p.hand - setup.hand, c);
}

// Keys a leg by offsets from standing straight: thigh, shin and foot turns.
void Leg(AnimationBuilder& a, const char* side, float t, float thigh, float shin, float foot,
         KeyCurve c = kEase) {
    // The setup legs are straight, so nothing is subtracted here. A positive thigh angle swings
    // the leg forward, a negative shin angle bends the knee, and turns that add up to 0 leave the
    // foot level with the hip.
    const std::string s = side;
    a.Rotate("leg_" + s + "_upper", t, thigh, c);
    a.Rotate("leg_" + s + "_lower", t, shin, c);
    a.Rotate("foot_" + s, t, foot, c);
}

// ---------------------------------------------------------------------------------------------
// Looks

enum class HeadGear { Helmet, Headband, Hood, Boonie };
// More than the mask depends on this: a gas mask replaces the eyes and drops the calm brow, and
// both it and the shemagh leave the mouth empty.
enum class Face { Plain, Shemagh, GasMask, Paint };

// Colours are 0xRRGGBB. BuildLooks fills this by position, so moving or inserting a field silently
// shifts colours there.
struct Look {
    uint32_t skin, skinShade;
    uint32_t shirt, shirtShade, pants, pantsShade;
    uint32_t vest, vestShade, gear, gearShade;
    uint32_t boots, gloves, belt, scarf, pupil;
    HeadGear headGear;
    Face face;
    bool scarfOn, angry, goggles;
};

constexpr uint32_t kOutline = 0x1B1A17;
constexpr float kLine = 0.02f;

Style Fill(uint32_t c) {
    return {Hex(c), Hex(kOutline), kLine};
}
// Empty outline and zero width: no outline is written. Used for details lying on top of an
// outlined shape.
Style Flat(uint32_t c) {
    return {Hex(c), {}, 0};
}
Style Thin(uint32_t c) {
    return {Hex(c), Hex(kOutline), 0.012f};
}

// Scales the three channels separately and drops the fraction: 0x5B6B45 at 0.8 becomes 0x485537. f
// must stay within 0 to 1, since a larger one could spill a channel into its neighbour.
uint32_t Darker(uint32_t c, float f) {
    auto ch = [&](int shift) {
        return static_cast<uint32_t>(static_cast<float>((c >> shift) & 0xFF) * f) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

void DrawLegs(RigBuilder& rig, const std::string& skin, const Look& l) {
    for (const char* side : {"back", "front"}) {
        const bool back = std::string(side) == "back";
        // The far limbs are drawn at 80% brightness so they stay apart from the near ones.
        const float shade = back ? 0.8f : 1.0f;
        const std::string s = side;
        // The thigh runs from -0.03 to 0.27 along a bone 0.25 long. Reaching past both joints
        // keeps the hip and knee covered when the leg bends.
        rig.AttachLocal(
            skin, "leg_" + s + "_upper", "leg_" + s + "_upper",
            Shapes().Rect({0.12f, 0}, {0.3f, 0.17f}, 0.075f, Fill(Darker(l.pants, shade))));
        // The second shape is a knee patch centred on the joint, in the thigh's colour, which
        // hides the seam between the two parts.
        rig.AttachLocal(
            skin, "leg_" + s + "_lower", "leg_" + s + "_lower",
            Shapes()
                .Rect({0.1f, 0}, {0.25f, 0.145f}, 0.065f, Fill(Darker(l.pantsShade, shade)))
                .Rect({0.0f, 0}, {0.07f, 0.15f}, 0.03f, Flat(Darker(l.pants, shade * 0.85f))));
        // Foot bones point forward from the ankle.
        rig.AttachLocal(
            skin, "boot_" + s, "boot_" + s,
            Shapes()
                .Rect({-0.005f, 0.015f}, {0.15f, 0.08f}, 0.025f, Fill(Darker(l.boots, shade)))
                .Rect({0.045f, -0.04f}, {0.23f, 0.11f}, 0.045f, Fill(Darker(l.boots, shade)))
                .Rect({0.05f, -0.09f}, {0.24f, 0.035f}, 0.012f, Flat(Darker(l.boots, 0.45f))));
    }
}

void DrawBody(RigBuilder& rig, const std::string& skin, const Look& l) {
    // Drawn in skeleton space as the setup pose stands: torso 0.5…1.0 high.
    rig.AttachWorld(
        skin, "backpack", "backpack",
        Shapes()
            .Rect({-0.2f, 0.77f}, {0.15f, 0.3f}, 0.05f, Fill(l.vestShade))
            .Rect({-0.21f, 0.66f}, {0.13f, 0.08f}, 0.03f, Thin(Darker(l.vestShade, 0.85f))));
    // The order of these calls doesn't decide what covers what; the slot list in BuildSkeleton
    // does. Within one attachment, later shapes lie over earlier ones, so the shirt covers the
    // foot of the neck.
    rig.AttachWorld(skin, "torso", "torso",
                    Shapes()
                        .Rect({0.0f, 1.0f}, {0.12f, 0.1f}, 0.03f, Fill(l.skinShade))
                        .Rect({-0.005f, 0.75f}, {0.34f, 0.5f}, 0.09f, Fill(l.shirt)));
    Shapes vest;
    vest.Rect({0.005f, 0.745f}, {0.37f, 0.36f}, 0.07f, Fill(l.vest))
        .Rect({0.085f, 0.68f}, {0.1f, 0.095f}, 0.02f, Thin(l.vestShade))
        .Rect({-0.045f, 0.68f}, {0.1f, 0.095f}, 0.02f, Thin(l.vestShade))
        .Rect({0.085f, 0.715f}, {0.1f, 0.025f}, 0.01f, Flat(Darker(l.vestShade, 0.8f)))
        .Rect({-0.045f, 0.715f}, {0.1f, 0.025f}, 0.01f, Flat(Darker(l.vestShade, 0.8f)))
        .Rect({0.02f, 0.88f}, {0.3f, 0.04f}, 0.02f, Flat(l.vestShade));
    rig.AttachWorld(skin, "vest", "vest", vest);
    rig.AttachWorld(skin, "belt", "belt",
                    Shapes()
                        .Rect({0.0f, 0.545f}, {0.36f, 0.075f}, 0.025f, Fill(l.belt))
                        .Rect({0.11f, 0.545f}, {0.06f, 0.055f}, 0.01f, Thin(0xC9B037)));
    Shapes scarf;
    // Without a scarf the list stays empty but is still attached below. The default skin has a
    // scarf, and a skin that attached nothing would not override it.
    if (l.scarfOn)
        scarf
            .Polygon(
                {{-0.1f, 0.99f}, {-0.3f, 0.93f}, {-0.34f, 0.86f}, {-0.24f, 0.9f}, {-0.08f, 0.94f}},
                Fill(Darker(l.scarf, 0.8f)))
            .Rect({0.0f, 0.97f}, {0.24f, 0.08f}, 0.04f, Fill(l.scarf));
    rig.AttachWorld(skin, "scarf", "scarf", scarf);
}

void DrawHead(RigBuilder& rig, const std::string& skin, const Look& l) {
    // Face features are offsets from this point in skeleton space, so changing it moves the whole
    // drawn head, headgear included. The head bone stays where it is.
    const Vec2 c{0.03f, 1.19f};  // face centre
    rig.AttachWorld(skin, "head", "head",
                    Shapes()
                        .Ellipse(c, {0.2f, 0.19f}, Fill(l.skin))
                        .Ellipse({c.x - 0.085f, c.y - 0.02f}, {0.045f, 0.055f}, Thin(l.skinShade))
                        .Ellipse({c.x + 0.19f, c.y - 0.03f}, {0.035f, 0.03f}, Flat(l.skinShade)));
    Shapes eye, closed;
    if (l.face == Face::GasMask) {
        eye.Ellipse({c.x + 0.115f, c.y + 0.03f}, {0.05f, 0.05f}, Fill(0x263238))
            .Ellipse({c.x + 0.12f, c.y + 0.03f}, {0.034f, 0.034f}, Flat(0x76FF03));
        // Lenses have no lids: the closed eye is the same drawing, so animations can switch to
        // "eye_closed" on this face without a visible change.
        closed = eye;
    } else {
        eye.Ellipse({c.x + 0.11f, c.y + 0.03f}, {0.042f, 0.052f}, Thin(0xFFFFFF))
            .Ellipse({c.x + 0.125f, c.y + 0.025f}, {0.022f, 0.03f}, Flat(l.pupil));
        closed.Line({c.x + 0.07f, c.y + 0.02f}, {c.x + 0.15f, c.y + 0.02f}, 0.018f, Flat(kOutline));
    }
    rig.AttachWorld(skin, "eye", "eye", eye);
    rig.AttachWorld(skin, "eye", "eye_closed", closed);
    // An angry brow slopes down towards the front and wins over the face type. A calm one is a
    // level bar, and a calm gas mask gets no brow.
    Shapes brow;
    if (l.angry)
        brow.Polygon({{c.x + 0.06f, c.y + 0.115f},
                      {c.x + 0.17f, c.y + 0.075f},
                      {c.x + 0.17f, c.y + 0.05f},
                      {c.x + 0.06f, c.y + 0.09f}},
                     Flat(kOutline));
    else if (l.face != Face::GasMask)
        brow.Rect({c.x + 0.11f, c.y + 0.09f}, {0.1f, 0.022f}, 0.008f, Flat(kOutline));
    rig.AttachWorld(skin, "brow", "brow", brow);
    // Covered faces attach both mouths empty. The names still exist, so an animation that asks for
    // "mouth_open" draws nothing there rather than showing the default skin's mouth through the
    // cloth.
    Shapes mouth, open;
    if (l.face == Face::Plain || l.face == Face::Paint) {
        mouth.Rect({c.x + 0.12f, c.y - 0.1f}, {0.07f, 0.016f}, 0.006f, Flat(kOutline));
        open.Ellipse({c.x + 0.12f, c.y - 0.1f}, {0.035f, 0.03f}, Thin(0x8E2A2A));
    }
    rig.AttachWorld(skin, "mouth", "mouth", mouth);
    rig.AttachWorld(skin, "mouth", "mouth_open", open);

    Shapes mask;
    // A plain face leaves the mask empty; the other cases fill it, and the slot list puts it above
    // the head but below the eyes.
    switch (l.face) {
        case Face::Plain:
            break;
        case Face::Shemagh:
            mask.Polygon({{c.x - 0.06f, c.y - 0.02f},
                          {c.x + 0.23f, c.y - 0.02f},
                          {c.x + 0.2f, c.y - 0.14f},
                          {c.x + 0.06f, c.y - 0.19f},
                          {c.x - 0.08f, c.y - 0.12f}},
                         Fill(0xE0D2B0))
                .Line({c.x - 0.04f, c.y - 0.07f}, {c.x + 0.2f, c.y - 0.07f}, 0.012f,
                      Flat(0xB8A67E));
            break;
        case Face::GasMask:
            mask.Ellipse({c.x + 0.13f, c.y - 0.06f}, {0.1f, 0.085f}, Fill(0x37474F))
                .Ellipse({c.x + 0.22f, c.y - 0.1f}, {0.05f, 0.05f}, Fill(0x263238))
                .Rect({c.x + 0.03f, c.y + 0.0f}, {0.22f, 0.03f}, 0.01f, Flat(0x263238));
            break;
        case Face::Paint:
            mask.Line({c.x + 0.05f, c.y - 0.03f}, {c.x + 0.18f, c.y - 0.05f}, 0.025f,
                      Flat(0x2E4A1E))
                .Line({c.x + 0.07f, c.y - 0.08f}, {c.x + 0.18f, c.y - 0.095f}, 0.02f,
                      Flat(0x2E4A1E));
            break;
    }
    rig.AttachWorld(skin, "mask", "mask", mask);

    Shapes gear;
    switch (l.headGear) {
        case HeadGear::Helmet: {
            // A half ellipse from the front edge over the top to the back; closing the polygon
            // gives the flat lower rim, which the wide band then covers.
            std::vector<Vec2> dome = Arc({c.x - 0.015f, c.y + 0.06f}, {0.235f, 0.215f}, 0, 180, 16);
            gear.Polygon(dome, Fill(l.gear))
                .Rect({c.x + 0.005f, c.y + 0.065f}, {0.52f, 0.055f}, 0.027f, Fill(l.gearShade))
                .Rect({c.x - 0.02f, c.y + 0.15f}, {0.3f, 0.035f}, 0.015f,
                      Flat(Darker(l.gear, 0.85f)));
            // Goggles are drawn for the helmet alone; the flag has no effect with other headgear.
            if (l.goggles)
                gear.Rect({c.x + 0.06f, c.y + 0.135f}, {0.2f, 0.07f}, 0.03f, Fill(0x3E2C1C))
                    .Ellipse({c.x + 0.12f, c.y + 0.135f}, {0.04f, 0.03f}, Flat(0x8FD3E8));
            break;
        }
        case HeadGear::Headband:
            // Three layers: a jagged tuft of hair, the knot's tails trailing behind the head, and
            // the band over the roots of both.
            gear.Polygon({{c.x - 0.19f, c.y + 0.08f},
                          {c.x - 0.16f, c.y + 0.2f},
                          {c.x - 0.1f, c.y + 0.27f},
                          {c.x - 0.06f, c.y + 0.21f},
                          {c.x + 0.0f, c.y + 0.28f},
                          {c.x + 0.05f, c.y + 0.2f},
                          {c.x + 0.12f, c.y + 0.25f},
                          {c.x + 0.14f, c.y + 0.16f},
                          {c.x + 0.2f, c.y + 0.12f},
                          {c.x + 0.19f, c.y + 0.08f}},
                         Fill(0x2B1D14))
                .Polygon({{c.x - 0.17f, c.y + 0.08f},
                          {c.x - 0.36f, c.y + 0.03f},
                          {c.x - 0.38f, c.y - 0.05f},
                          {c.x - 0.3f, c.y + 0.0f},
                          {c.x - 0.16f, c.y + 0.04f}},
                         Fill(Darker(l.scarf, 0.8f)))
                .Rect({c.x + 0.005f, c.y + 0.075f}, {0.42f, 0.06f}, 0.025f, Fill(l.scarf));
            break;
        case HeadGear::Hood: {
            // Open at the front so the gas mask shows.
            std::vector<Vec2> hood = Arc({c.x - 0.01f, c.y + 0.0f}, {0.245f, 0.25f}, 62, 250, 20);
            // The arc runs from 62 degrees, above the brow, over the back of the head to 250
            // degrees, below it. This extra point near the face centre pulls the closing edge
            // inwards, which leaves the front uncovered.
            hood.push_back({c.x - 0.02f, c.y - 0.05f});
            gear.Polygon(hood, Fill(l.gear))
                .Rect({c.x + 0.0f, c.y + 0.13f}, {0.36f, 0.035f}, 0.015f, Flat(l.gearShade));
            break;
        }
        case HeadGear::Boonie: {
            std::vector<Vec2> crown = Arc({c.x - 0.01f, c.y + 0.08f}, {0.2f, 0.16f}, 0, 180, 12);
            // Brim first, so the crown rises out of its middle, then the band across the crown's
            // foot.
            gear.Ellipse({c.x + 0.0f, c.y + 0.08f}, {0.33f, 0.05f}, Fill(l.gearShade))
                .Polygon(crown, Fill(l.gear))
                .Rect({c.x - 0.01f, c.y + 0.11f}, {0.39f, 0.03f}, 0.012f,
                      Flat(Darker(l.gear, 0.75f)));
            break;
        }
    }
    rig.AttachWorld(skin, "helmet", "helmet", gear);
}

void DrawArms(RigBuilder& rig, const std::string& skin, const Look& l) {
    for (const char* side : {"back", "front"}) {
        const bool back = std::string(side) == "back";
        const float shade = back ? 0.8f : 1.0f;
        const std::string s = side;
        // As with the legs, the sleeve overshoots the 0.21 bone at both ends, from -0.04 to 0.22,
        // so a bent elbow shows no gap.
        rig.AttachLocal(
            skin, "arm_" + s + "_upper", "arm_" + s + "_upper",
            Shapes().Rect({0.09f, 0}, {0.26f, 0.135f}, 0.065f, Fill(Darker(l.shirt, shade))));
        rig.AttachLocal(
            skin, "arm_" + s + "_lower", "arm_" + s + "_lower",
            Shapes()
                .Rect({0.1f, 0}, {0.23f, 0.115f}, 0.055f, Fill(Darker(l.shirtShade, shade)))
                .Rect({0.02f, 0}, {0.07f, 0.125f}, 0.03f, Flat(Darker(l.shirt, shade * 0.9f))));
        rig.AttachLocal(
            skin, "hand_" + s, "hand_" + s,
            Shapes().Ellipse({0.02f, 0}, {0.065f, 0.06f}, Fill(Darker(l.gloves, shade))));
    }
    // Drawn for each skin, but its slot starts empty, so it stays hidden until throwGrenade
    // switches it on. Its colours don't depend on the look, so it is written just once, under the
    // default skin.
    rig.AttachLocal(skin, "grenade", "grenade",
                    Shapes()
                        .Ellipse({0.02f, 0.02f}, {0.06f, 0.07f}, Fill(0x556B2F))
                        .Rect({0.02f, 0.09f}, {0.04f, 0.03f}, 0.008f, Thin(0x9E9E9E)));
}

void DrawParachute(RigBuilder& rig, const std::string& skin) {
    // Canopy a unit above the shoulders, cords down to them.
    Shapes p;
    // Centre of the canopy's half ellipse, in skeleton space; the dome's peak is at 2.45 + 0.55 =
    // 3.0.
    const Vec2 top{0.0f, 2.45f};
    const Style cord = Flat(0x3A3A3A);
    // The cords gather towards the shoulders: the lower end keeps 12% of the upper x, so 0.78
    // comes in to about 0.09.
    for (float x : {-0.78f, -0.3f, 0.3f, 0.78f})
        p.Line({x, 2.25f}, {x * 0.12f, 1.02f}, 0.018f, cord);
    std::vector<Vec2> canopy = Arc(top, {0.95f, 0.55f}, 0, 180, 24);
    for (int i = 0; i <= 6; ++i) {  // scalloped lower edge, right to left
        // The arc above ends at x -0.95, so the lower edge starts there and moves about 0.32 per
        // step to 0.95, where the arc began. Odd points hang 0.1 lower, which makes the scallops.
        const float x = -0.95f + 1.9f * static_cast<float>(i) / 6.0f;
        canopy.push_back({x, i % 2 ? 2.16f : 2.26f});
    }
    p.Polygon(canopy, Fill(0xE65100));
    p.Polygon({{-0.32f, 2.26f}, {-0.2f, 2.96f}, {0.2f, 2.96f}, {0.32f, 2.26f}}, Flat(0xFFF3E0));
    p.Polygon(Arc(top, {0.95f, 0.55f}, 60, 120, 8), Flat(0xFFF3E0));
    rig.AttachWorld(skin, "parachute", "parachute", p);
}

// Fills the same slots and attachment names for each skin, including empty ones; what equals the
// default is dropped again when the rig is written.
void DrawLook(RigBuilder& rig, const std::string& skin, const Look& l) {
    DrawLegs(rig, skin, l);
    DrawBody(rig, skin, l);
    DrawHead(rig, skin, l);
    DrawArms(rig, skin, l);
    DrawParachute(rig, skin);
}

// ---------------------------------------------------------------------------------------------
// Skeleton

void BuildSkeleton(RigBuilder& rig) {
    rig.Bone("root", "", {0, 0}, 0);
    // The legs are 0.25 + 0.22 = 0.47 long, which leaves the ankle 0.09 above the ground, filled
    // by the boot. Changing this height or a leg length lifts or sinks the feet.
    rig.Bone("hip", "root", {0, 0.56f}, 0);
    rig.Bone("wind", "hip", {0.42f, 0.3f}, 0);
    for (const char* side : {"back", "front"}) {
        const std::string s = side;
        const float x = s == "back" ? -0.05f : 0.06f;
        // Turned -90 so that x runs down the leg; the foot's +90 turns it back to face forward.
        rig.Bone("leg_" + s + "_upper", "hip", {x, 0}, -90, 0.25f);
        rig.Bone("leg_" + s + "_lower", "leg_" + s + "_upper", {0.25f, 0}, 0, 0.22f);
        rig.Bone("foot_" + s, "leg_" + s + "_lower", {0.22f, 0}, 90, 0.12f);
    }
    // Turned 90 so that x along the torso is height: the head at 0.4 sits at 0.98 in skeleton
    // space, and the shoulder at 0.34 sits at 0.92.
    rig.Bone("torso", "hip", {0, 0.02f}, 90, 0.42f);
    rig.Bone("head", "torso", {0.4f, 0}, 0, 0.3f);
    // The -90 cancels the torso's turn, so in the setup pose the shoulder's axes match the
    // skeleton's and the arm and grip constants read as forward and up.
    rig.Bone("shoulder", "torso", {0.34f, 0}, -90, 0.1f);
    const struct {
        const char* side;
        Vec2 joint;
        ArmPose pose;
    } arms[] = {{"back", kBackJoint, kRifleBack}, {"front", kFrontJoint, kRifleFront}};
    for (const auto& a : arms) {
        const std::string s = a.side;
        // The solved rifle hold becomes the setup rotation itself. Arm subtracts these same
        // values, so the two must come from the same constants.
        rig.Bone("arm_" + s + "_upper", "shoulder", a.joint, a.pose.upper, kUpperArm);
        rig.Bone("arm_" + s + "_lower", "arm_" + s + "_upper", {kUpperArm, 0}, a.pose.lower,
                 kForearm);
        rig.Bone("hand_" + s, "arm_" + s + "_lower", {kForearm, 0}, a.pose.hand, 0.06f);
    }
    rig.Bone("grenade", "hand_back", {0.04f, 0}, 0);
    rig.Bone("melee", "hand_front", {0.03f, 0}, 90);
    // The gun hangs on the shoulder, not on a hand. Aiming turns gun and arms as one, but a hand
    // moved by an animation doesn't carry the gun along, so such animations must move both.
    rig.Bone("gun", "shoulder", kRifleGrip, 0);
    rig.Bone("fire_point", "gun", {0.5f, 0.07f}, 0);
    // Level with the shoulder at 0.92, so in the setup position the constraint would aim straight
    // ahead.
    rig.Bone("aim", "root", {2.2f, 0.92f}, 0);
    rig.Bone("parachute", "root", {0, 1.5f}, 0);

    // Slot, bone and starting attachment, listed from back to front: far arm and leg, pack, near
    // leg, body, head, near arm. An empty third entry leaves the slot without a picture until an
    // animation sets one.
    const char* slots[][3] = {
        {"parachute", "parachute", ""},
        {"arm_back_upper", "arm_back_upper", "arm_back_upper"},
        {"arm_back_lower", "arm_back_lower", "arm_back_lower"},
        {"hand_back", "hand_back", "hand_back"},
        {"grenade", "grenade", ""},
        {"leg_back_upper", "leg_back_upper", "leg_back_upper"},
        {"leg_back_lower", "leg_back_lower", "leg_back_lower"},
        {"boot_back", "foot_back", "boot_back"},
        {"backpack", "torso", "backpack"},
        {"leg_front_upper", "leg_front_upper", "leg_front_upper"},
        {"leg_front_lower", "leg_front_lower", "leg_front_lower"},
        {"boot_front", "foot_front", "boot_front"},
        {"torso", "torso", "torso"},
        {"vest", "torso", "vest"},
        {"belt", "hip", "belt"},
        {"scarf", "torso", "scarf"},
        {"head", "head", "head"},
        {"mask", "head", "mask"},
        {"eye", "head", "eye"},
        {"brow", "head", "brow"},
        {"mouth", "head", "mouth"},
        {"helmet", "head", "helmet"},
        {"arm_front_upper", "arm_front_upper", "arm_front_upper"},
        {"arm_front_lower", "arm_front_lower", "arm_front_lower"},
        {"hand_front", "hand_front", "hand_front"},
    };
    // Has to happen before BuildLooks, since AttachWorld looks up each slot's bone.
    for (const auto& s : slots) rig.Slot(s[0], s[1], s[2]);
    // Mix 0 leaves the constraint off; aimRifle and aimPistol key it to 1.
    rig.Ik("aim", "shoulder", "aim", 0);
    for (const char* e : {"eventFootstep", "eventShoot", "eventMeleeAttack", "eventThrowGrenade"})
        rig.Event(e);
}

void BuildLooks(RigBuilder& rig) {
    // Values follow Look's field order: fifteen colours, headgear, face, then scarf, anger and
    // goggles.
    const Look hero{0xF1C27D, 0xD9A066,         0x4E6B3A,    0x3E5630, 0x5B6B45, 0x46543A, 0x2F4F6F,
                    0x243D56, 0x4F6B35,         0x3B5128,    0x3B2A1E, 0x2B2B2B, 0x6B4A2B, 0xC62828,
                    0x1B1A17, HeadGear::Helmet, Face::Plain, true,     false,    false};
    // Starting from a copy leaves trousers, boots, gloves and belt identical to the hero's, so
    // those attachments drop out of this skin's entry.
    Look rage = hero;
    rage.skin = 0xF4A582;
    rage.skinShade = 0xD98466;
    rage.shirt = 0x6D2B2B;
    rage.shirtShade = 0x521F1F;
    rage.vest = 0x2B2B2B;
    rage.vestShade = 0x1F1F1F;
    rage.scarf = 0xE53935;
    rage.pupil = 0xFF1744;
    rage.headGear = HeadGear::Headband;
    rage.angry = true;
    // The scarf colour goes unused here because the scarf flag is off; the cloth over the face has
    // its own fixed colours.
    const Look desert{0xC68A5C,         0xA8704A,      0xC8A96E, 0xAE8F57, 0xB59A62,
                      0x98804F,         0x8C6D46,      0x735836, 0xBFA06A, 0x9C8152,
                      0x6B4F33,         0x5A4632,      0x5C4326, 0xC8A96E, 0x1B1A17,
                      HeadGear::Helmet, Face::Shemagh, false,    true,     true};
    // Not angry and wearing a gas mask, so eyes become lenses, the brow is empty and the pupil
    // colour goes unused.
    const Look lab{0xE8C4A0, 0xC9A27E,       0xE3E7EA,      0xC5CCD2, 0xD6DBDF, 0xB7BFC6, 0x5D6D7E,
                   0x4A5866, 0xE3E7EA,       0xB7BFC6,      0x37474F, 0xF9A825, 0x37474F, 0xE3E7EA,
                   0x1B1A17, HeadGear::Hood, Face::GasMask, false,    false,    false};
    const Look jungle{0xA86B45,         0x8A5536,    0x556B2F, 0x435425, 0x4B5E2A,
                      0x3B4A21,         0x6B5B3A,    0x574A2F, 0x6B7F3A, 0x55662C,
                      0x2E2A20,         0x3A3A2A,    0x3F3524, 0x556B2F, 0x1B1A17,
                      HeadGear::Boonie, Face::Paint, false,    true,     false};
    // The hero has to be stored as "default": ToJson requires that name and compares the other
    // skins with it.
    DrawLook(rig, "default", hero);
    DrawLook(rig, "rage", rage);
    DrawLook(rig, "enemy_desert", desert);
    DrawLook(rig, "enemy_lab", lab);
    DrawLook(rig, "enemy_jungle", jungle);
}

// ---------------------------------------------------------------------------------------------
// Animations

// Breathing on top of a standing pose, for the idles.
void Breathe(AnimationBuilder& a, float period) {
    // The pose at 0 and at `period` is the same, so the loop closes without a jump. At mid-breath
    // the leg turns 4, -8 and 4 add up to 0, which keeps the soles level.
    const float h = period / 2;
    a.Translate("hip", 0, {0, 0})
        .Translate("hip", h, {0, -0.014f})
        .Translate("hip", period, {0, 0});
    a.Rotate("torso", 0, 0).Rotate("torso", h, 1.5f).Rotate("torso", period, 0);
    a.Rotate("head", 0, 0).Rotate("head", h, -2.5f).Rotate("head", period, 0);
    for (const char* side : {"back", "front"}) {
        Leg(a, side, 0, 0, 0, 0);
        Leg(a, side, h, 4, -8, 4);
        Leg(a, side, period, 0, 0, 0);
    }
}

void Idles(RigBuilder& rig) {
    // No arm or gun keys are needed, because the setup pose is already the rifle hold; the
    // shoulder just lets the barrel sink a few degrees.
    AnimationBuilder& rifle = rig.Animation("idleRifle");
    Breathe(rifle, 1.6f);
    rifle.Rotate("shoulder", 0, -7).Rotate("shoulder", 0.8f, -5).Rotate("shoulder", 1.6f, -7);

    AnimationBuilder& pistol = rig.Animation("idlePistol");
    Breathe(pistol, 1.6f);
    pistol.Rotate("shoulder", 0, -10).Rotate("shoulder", 0.8f, -8).Rotate("shoulder", 1.6f, -10);
    // Single keys at time 0 hold the pistol grip for the whole loop, while the length comes from
    // the last breathing key.
    Arm(pistol, "front", 0, kPistolFront);
    Arm(pistol, "back", 0, kPistolBack);
    // The gun isn't a child of the hand, so it has to be moved to the pistol grip separately.
    pistol.Translate("gun", 0, kPistolGunOffset);
}

// A run cycle: each leg pushes back through stance, then swings forward with the knee bent.
void Run(RigBuilder& rig, const char* name, float period, float stride, float lean) {
    AnimationBuilder& a = rig.Animation(name);
    const float q = period / 4;
    // Front leg at quarter steps: reaching forward, passing under the body, pushed back, swinging
    // through with the knee at -95, and the first pose again to close the loop.
    const struct {
        float thigh, shin;
    } cycle[] = {{stride, -12}, {0, -18}, {-stride, -35}, {0, -95}, {stride, -12}};
    for (int i = 0; i <= 4; ++i) {
        const auto& f = cycle[i];
        // The back leg runs half a cycle behind. Modulo 4, not 5, because the fifth entry repeats
        // the first: steps 0 to 4 read entries 2, 3, 0, 1, 2, so this leg closes its loop too.
        const auto& b = cycle[(i + 2) % 4];
        // The foot takes back half of the leg's turn: with thigh 34 and shin -12 it gets -11, so
        // the sole follows the leg partly instead of staying flat.
        Leg(a, "front", q * static_cast<float>(i), f.thigh, f.shin, -0.5f * (f.thigh + f.shin));
        Leg(a, "back", q * static_cast<float>(i), b.thigh, b.shin, -0.5f * (b.thigh + b.shin));
        // The body is lowest when the legs are spread, at even steps, and highest as they pass.
        const float bob = i % 2 ? 0.025f : -0.035f;
        a.Translate("hip", q * static_cast<float>(i), {0, bob});
        a.Rotate("torso", q * static_cast<float>(i), lean + (i % 2 ? 1.5f : -1.5f));
    }
    // Lean is negative, meaning forward. The head turns back by 60% of it, 4.8 degrees for a lean
    // of -8, to keep the eyes ahead.
    a.Rotate("head", 0, -lean * 0.6f);
    // At 0 the front leg is furthest forward, at half the period the back one. A third event at
    // the end would double the first when the run loops.
    a.Event(0, "eventFootstep").Event(period / 2, "eventFootstep");
    a.Duration(period);
}

void Stances(RigBuilder& rig) {
    AnimationBuilder& crouch = rig.Animation("crouch");
    // k goes from 0 to 1, so one set of numbers gives both standing and crouched keys. The halfway
    // hip key added after the loop is put in its place when the keys are sorted.
    for (float t : {0.0f, 0.15f}) {
        const float k = t > 0 ? 1.0f : 0.0f;
        crouch.Translate("hip", t, {0, -0.2f * k});
        // With 80 and -85 the front leg's height shrinks from 0.47 to about 0.26, close to the 0.2
        // the hip drops, and the turns add up to 0, so the foot stays flat near the floor.
        Leg(crouch, "front", t, 80 * k, -85 * k, 5 * k);
        Leg(crouch, "back", t, -10 * k, -80 * k, -30 * k);
        crouch.Rotate("torso", t, -8 * k).Rotate("head", t, 6 * k);
    }
    // Half-bent legs are still nearly full length: the hip drops late, so the feet stay on the
    // floor.
    crouch.Translate("hip", 0.075f, {0, -0.04f});

    AnimationBuilder& jump = rig.Animation("jump");
    // w is 1 at the middle key alone, so the tucked legs drift slightly and return: the front
    // thigh goes 55, 63, 55. Start and end match, so a long jump can loop.
    for (float t : {0.0f, 0.25f, 0.5f}) {
        const float w = t == 0.25f ? 1.0f : 0.0f;
        Leg(jump, "front", t, 55 + 8 * w, -75 - 6 * w, 10);
        Leg(jump, "back", t, 20 - 6 * w, -65 + 8 * w, 15);
        jump.Rotate("torso", t, -4 + 2 * w);
    }

    AnimationBuilder& look = rig.Animation("lookDown");
    // The head hangs on the torso, so the two turns add up to 30 degrees downwards.
    look.Rotate("head", 0, 0).Rotate("head", 0.2f, -24);
    look.Rotate("torso", 0, 0).Rotate("torso", 0.2f, -6);
}

void Guns(RigBuilder& rig) {
    AnimationBuilder& rifle = rig.Animation("shootRifle");
    rifle.Event(0, "eventShoot");
    // Recoil takes 0.04 s back and 0.16 s to return. Arms and gun are children of the shoulder, so
    // this one bone moves them together and the hands stay on the rifle.
    rifle.Translate("shoulder", 0, {0, 0}, kLinear)
        .Translate("shoulder", 0.04f, {-0.045f, 0})
        .Translate("shoulder", 0.2f, {0, 0});
    rifle.Rotate("shoulder", 0, 0, kLinear)
        .Rotate("shoulder", 0.04f, 5)
        .Rotate("shoulder", 0.2f, 0);
    rifle.Rotate("torso", 0, 0).Rotate("torso", 0.04f, 2).Rotate("torso", 0.2f, 0);

    AnimationBuilder& pistol = rig.Animation("shootPistol");
    pistol.Event(0, "eventShoot");
    pistol.Translate("shoulder", 0, {0, 0}, kLinear)
        .Translate("shoulder", 0.04f, {-0.03f, 0})
        .Translate("shoulder", 0.2f, {0, 0});
    pistol.Rotate("gun", 0, 0, kLinear).Rotate("gun", 0.04f, 14).Rotate("gun", 0.2f, 0);
    pistol.Translate("gun", 0, kPistolGunOffset);
    // The wrist's extra turn is 6 + 8 = 14 degrees, the same as the gun's kick above. Change one
    // and the other must follow, or the pistol twists in the hand.
    ArmPose kick = kPistolFront;
    kick.upper += 6;
    kick.hand += 8;
    Arm(pistol, "front", 0, kPistolFront, kLinear);
    Arm(pistol, "front", 0.04f, kick);
    Arm(pistol, "front", 0.2f, kPistolFront);
    Arm(pistol, "back", 0, kPistolBack);

    AnimationBuilder& aimRifle = rig.Animation("aimRifle");
    aimRifle.Ik("aim", 0, 1);
    // These come out as zero offsets but are keyed anyway, so this animation sets the same bones
    // as aimPistol.
    Arm(aimRifle, "front", 0, kRifleFront);
    Arm(aimRifle, "back", 0, kRifleBack);
    aimRifle.Translate("gun", 0, {0, 0});
    // With keys at time 0 alone the animation would have no length.
    aimRifle.Duration(0.1f);

    AnimationBuilder& aimPistol = rig.Animation("aimPistol");
    aimPistol.Ik("aim", 0, 1);
    Arm(aimPistol, "front", 0, kPistolFront);
    Arm(aimPistol, "back", 0, kPistolBack);
    aimPistol.Translate("gun", 0, kPistolGunOffset);
    aimPistol.Duration(0.1f);
}

// A melee swing: wind-up, strike (the event), recovery back to the rifle hold.
struct SwingPose {
    // One key pose of a swing. Arm angles are full rotations, not offsets from the rifle hold;
    // `hipX` shifts the body back or forward.
    float time;
    ArmPose front, back;
    float torso, hipX;
};

void Swing(RigBuilder& rig, const char* name, std::initializer_list<SwingPose> poses,
           float strikeTime) {
    AnimationBuilder& a = rig.Animation(name);
    // The lists below share one shape: rifle hold, wind-up, strike, the strike again to hold it,
    // rifle hold. `strikeTime` must be the time of the third pose, or the hit event separates from
    // the picture.
    for (const SwingPose& p : poses) {
        Arm(a, "front", p.time, p.front);
        Arm(a, "back", p.time, p.back);
        a.Rotate("torso", p.time, p.torso);
        a.Translate("hip", p.time, {p.hipX, 0});
    }
    a.Event(strikeTime, "eventMeleeAttack");
}

void Melee(RigBuilder& rig) {
    const ArmPose rf = kRifleFront, rb = kRifleBack;
    const ArmPose guard{-30, 110, -40};
    // The elbow opens from 100 to 4 degrees, a stab. The melee bone adds 90 to the hand, so at the
    // strike it points at -8 + 4 - 80 + 90 = 6 degrees, almost straight ahead.
    Swing(rig, "knife",
          {{0, rf, rb, 0, 0},
           {0.08f, {40, 100, -60}, guard, 6, -0.02f},
           {0.16f, {-8, 4, -80}, {-20, 80, -30}, -8, 0.05f},
           {0.26f, {-8, 4, -80}, {-20, 80, -30}, -8, 0.05f},
           {0.4f, rf, rb, 0, 0}},
          0.16f);
    // An overhead swing: the upper arm comes down from 150 to -35, and the melee bone ends at 10
    // degrees above level.
    Swing(rig, "pan",
          {{0, rf, rb, 0, 0},
           {0.15f, {150, 25, 20}, {120, 40, 0}, 10, -0.03f},
           {0.28f, {-35, -5, -40}, {-50, 30, -20}, -10, 0.05f},
           {0.36f, {-35, -5, -40}, {-50, 30, -20}, -10, 0.05f},
           {0.5f, rf, rb, 0, 0}},
          0.28f);
    // Both arms follow nearly the same angles, as if gripping together. The wind-up is the longest
    // of the three, with the hit at 0.35 s.
    Swing(rig, "guitar",
          {{0, rf, rb, 0, 0},
           {0.2f, {160, 15, 30}, {150, 25, 20}, 12, -0.04f},
           {0.35f, {-45, -5, -30}, {-40, 5, -30}, -14, 0.06f},
           {0.45f, {-45, -5, -30}, {-40, 5, -30}, -14, 0.06f},
           {0.6f, rf, rb, 0, 0}},
          0.35f);

    AnimationBuilder& t = rig.Animation("throwGrenade");
    // The grenade leaves the hand at 0.25 s, the same moment as the event at the end; these two
    // times must be changed together.
    t.Attachment("grenade", 0, "grenade").Attachment("grenade", 0.25f, "");
    Arm(t, "back", 0, rb);
    // The back arm throws, because the grenade bone hangs on that hand: raised behind the head at
    // 150, then whipped down to -15 by the release.
    Arm(t, "back", 0.15f, {150, 45, 0});
    Arm(t, "back", 0.25f, {-15, -5, -10});
    Arm(t, "back", 0.5f, rb);
    Arm(t, "front", 0, rf);
    Arm(t, "front", 0.15f, {-40, 70, -30});
    Arm(t, "front", 0.5f, rf);
    t.Rotate("torso", 0, 0)
        .Rotate("torso", 0.15f, 12)
        .Rotate("torso", 0.25f, -10)
        .Rotate("torso", 0.5f, 0);
    t.Event(0.25f, "eventThrowGrenade");
}

// Deaths end lying still; the eyes close and the mouth opens.
void DeathFace(AnimationBuilder& a, float closeEyes, float openMouth) {
    // The key at 0 sets the normal face first, so a previous animation's closed eyes or open mouth
    // don't carry over. Both times should be above 0.
    a.Attachment("eye", 0, "eye").Attachment("eye", closeEyes, "eye_closed");
    a.Attachment("mouth", 0, "mouth").Attachment("mouth", openMouth, "mouth_open");
}

void Deaths(RigBuilder& rig) {
    // Full arm rotations, like the swing poses. `limp` serves both arms, since Arm subtracts the
    // right setup for each side.
    const ArmPose flung{110, 20, 0}, flungBack{130, 10, 0}, limp{40, 20, 0};
    AnimationBuilder& d1 = rig.Animation("die1");  // thrown onto the back
    d1.Translate("hip", 0, {0, 0}).Translate("hip", 0.2f, {-0.12f, 0.06f});
    // Lying on the back, the hip rests a pack's thickness above the floor.
    d1.Translate("hip", 0.5f, {-0.3f, -0.22f}, kLinear).Translate("hip", 0.6f, {-0.32f, -0.18f});
    // The last three hip heights, 0.34, 0.38 and 0.34 above the floor, make a small bounce on
    // landing.
    d1.Translate("hip", 0.7f, {-0.33f, -0.22f});
    // Legs and torso both hang on the hip, so turning it tips the whole body. Positive turns fall
    // backwards; 90 lays him flat and 88 lets him settle.
    d1.Rotate("hip", 0, 0).Rotate("hip", 0.2f, 25).Rotate("hip", 0.5f, 90, kLinear);
    d1.Rotate("hip", 0.7f, 88);
    d1.Rotate("head", 0, 0).Rotate("head", 0.2f, 20).Rotate("head", 0.7f, 5);
    Arm(d1, "front", 0, kRifleFront);
    Arm(d1, "front", 0.2f, flung);
    Arm(d1, "front", 0.7f, limp);
    Arm(d1, "back", 0, kRifleBack);
    Arm(d1, "back", 0.2f, flungBack);
    Arm(d1, "back", 0.7f, limp);
    Leg(d1, "front", 0, 0, 0, 0);
    Leg(d1, "front", 0.2f, 30, -20, 0);
    Leg(d1, "front", 0.7f, 15, -25, 10);
    Leg(d1, "back", 0, 0, 0, 0);
    Leg(d1, "back", 0.7f, 5, -10, 10);
    DeathFace(d1, 0.2f, 0.05f);
    // The last key is at 0.7 s, so the final pose is held for another 0.3 s.
    d1.Duration(1);

    AnimationBuilder& d2 = rig.Animation("die2");  // knees buckle, falls on the face
    // The hip first drops 0.2 while the knees fold, and the body topples only after that.
    d2.Translate("hip", 0, {0, 0}).Translate("hip", 0.25f, {0.03f, -0.2f});
    // Here the hip ends at 0.26, lower than in die1: the vest reaches 0.19 in front of the spine,
    // the pack 0.275 behind it.
    d2.Translate("hip", 0.6f, {0.25f, -0.31f}, kLinear).Translate("hip", 0.75f, {0.27f, -0.3f});
    // The negative turn falls forwards, the mirror of die1.
    d2.Rotate("hip", 0, 0).Rotate("hip", 0.25f, -10).Rotate("hip", 0.6f, -88, kLinear);
    d2.Rotate("hip", 0.75f, -86);
    Leg(d2, "front", 0, 0, 0, 0);
    Leg(d2, "front", 0.25f, 60, -100, 20);
    Leg(d2, "front", 0.6f, 10, -20, 0);
    Leg(d2, "back", 0, 0, 0, 0);
    Leg(d2, "back", 0.25f, 40, -90, 20);
    Leg(d2, "back", 0.6f, -5, -10, 0);
    d2.Rotate("head", 0, 0).Rotate("head", 0.25f, -15).Rotate("head", 0.75f, 20);
    Arm(d2, "front", 0, kRifleFront);
    Arm(d2, "front", 0.5f, {-60, 40, 0});
    Arm(d2, "front", 0.75f, {-100, 10, 0});
    Arm(d2, "back", 0, kRifleBack);
    Arm(d2, "back", 0.75f, {-80, 20, 0});
    DeathFace(d2, 0.3f, 0.1f);
    d2.Duration(1);

    AnimationBuilder& d3 = rig.Animation("die3");  // blown into the air, spinning
    // The top of the flight puts the hip at 0.56 + 0.7 = 1.26 at 0.3 s.
    d3.Translate("hip", 0, {0, 0}).Translate("hip", 0.3f, {-0.35f, 0.7f});
    d3.Translate("hip", 0.65f, {-0.7f, -0.22f}, kLinear).Translate("hip", 0.75f, {-0.72f, -0.18f});
    d3.Translate("hip", 0.85f, {-0.73f, -0.22f});
    // 450 is one full turn plus the 90 that lies on the back; writing 90 would lose the spin. The
    // turn ends at 0.65 s, when the hip reaches the ground, and 448 is the same settling as 88 in
    // die1.
    d3.Rotate("hip", 0, 0, kLinear).Rotate("hip", 0.65f, 450, kLinear).Rotate("hip", 0.85f, 448);
    Arm(d3, "front", 0, kRifleFront);
    Arm(d3, "front", 0.3f, {150, 10, 0});
    Arm(d3, "front", 0.85f, limp);
    Arm(d3, "back", 0, kRifleBack);
    Arm(d3, "back", 0.3f, {-150, 20, 0});
    Arm(d3, "back", 0.85f, limp);
    Leg(d3, "front", 0, 0, 0, 0);
    Leg(d3, "front", 0.3f, 60, -60, 0);
    Leg(d3, "front", 0.85f, 10, -15, 0);
    Leg(d3, "back", 0, 0, 0, 0);
    Leg(d3, "back", 0.3f, -30, -40, 0);
    Leg(d3, "back", 0.85f, 0, -5, 0);
    DeathFace(d3, 0.1f, 0.05f);
    d3.Duration(1.1f);

    AnimationBuilder& fall = rig.Animation("fallBackward");  // knock-back: thrown off the feet
    // The last key stays tilted at 22 degrees instead of returning upright; the mix to idleRifle
    // set in Mixes brings him back.
    fall.Rotate("hip", 0, 0).Rotate("hip", 0.12f, 28).Rotate("hip", 0.6f, 22);
    fall.Translate("hip", 0, {0, 0}).Translate("hip", 0.12f, {-0.06f, 0.05f});
    fall.Translate("hip", 0.6f, {-0.08f, 0.02f});
    fall.Rotate("head", 0, 0).Rotate("head", 0.12f, 18).Rotate("head", 0.6f, 10);
    Arm(fall, "front", 0, kRifleFront);
    Arm(fall, "front", 0.12f, {70, 30, 0});
    Arm(fall, "front", 0.6f, {55, 35, 0});
    Arm(fall, "back", 0, kRifleBack);
    Arm(fall, "back", 0.12f, {100, 20, 0});
    Arm(fall, "back", 0.6f, {85, 25, 0});
    Leg(fall, "front", 0, 0, 0, 0);
    Leg(fall, "front", 0.12f, 35, -30, 0);
    Leg(fall, "front", 0.6f, 28, -25, 0);
    Leg(fall, "back", 0, 0, 0, 0);
    Leg(fall, "back", 0.12f, 15, -40, 0);
    Leg(fall, "back", 0.6f, 10, -35, 0);
    fall.Attachment("mouth", 0, "mouth_open");
}

void Poses(RigBuilder& rig) {
    AnimationBuilder& v = rig.Animation("victory");  // fist pumps with a hop
    // Three rest poses at 0, 0.6 and 1.2 s with two hops between them.
    for (int i = 0; i <= 2; ++i) {
        const float t = 0.6f * static_cast<float>(i);
        v.Translate("hip", t, {0, 0}).Rotate("torso", t, 4);
        Arm(v, "front", t, {50, 10, 60});
        // No hop after the last rest pose, so the animation ends at 1.2 s on the pose it began
        // with.
        if (i < 2) {
            v.Translate("hip", t + 0.3f, {0, 0.09f}).Rotate("torso", t + 0.3f, 8);
            Arm(v, "front", t + 0.3f, {70, 0, 70});
            Leg(v, "front", t + 0.3f, 15, -30, 10);
            Leg(v, "back", t + 0.3f, 5, -25, 10);
        }
        Leg(v, "front", t, 0, 0, 0);
        Leg(v, "back", t, 0, 0, 0);
    }
    // A cartoon stretch lifts the fist clear of the face.
    v.Scale("arm_front_upper", 0, {1.2f, 1}).Scale("arm_front_lower", 0, {1.2f, 1});
    // One key keeps this arm folded through the loop while the front one pumps.
    Arm(v, "back", 0, {-70, 120, -30});
    v.Attachment("mouth", 0, "mouth_open");

    AnimationBuilder& p = rig.Animation("parachute");  // hanging from the cords
    // The parachute slot is empty in the setup pose, so the canopy appears through this key.
    p.Attachment("parachute", 0, "parachute");
    for (int i = 0; i <= 2; ++i) {
        const float t = 0.6f * static_cast<float>(i);
        // Sway direction: -1, 1, -1, ending where it began. Canopy and hip both hang on the root
        // and turn opposite ways, so he swings beneath the canopy.
        const float s = i == 1 ? 1.0f : -1.0f;
        p.Rotate("parachute", t, 3 * s).Rotate("hip", t, -2 * s);
        Leg(p, "front", t, 10 + 6 * s, -15, -10);
        Leg(p, "back", t, -6 - 6 * s, -20, -10);
    }
    // The arms mirror each other about the vertical: 55 + 35 and 125 - 35 both make 90, so both
    // forearms point straight up along the cords.
    Arm(p, "front", 0, {55, 35, 0});
    Arm(p, "back", 0, {125, -35, 0});
    p.Rotate("head", 0, 8);

    AnimationBuilder& jet = rig.Animation("idleInJet");  // braced against the wind
    for (int i = 0; i <= 2; ++i) {
        const float t = 0.6f * static_cast<float>(i);
        const float w = i == 1 ? 1.0f : 0.0f;
        // The hip stays at least 0.1 lower than standing and dips a little more at the middle key;
        // the first and last keys match for looping.
        jet.Translate("hip", t, {0, -0.1f - 0.015f * w});
        Leg(jet, "front", t, 30 + 3 * w, -50 - 6 * w, 20);
        Leg(jet, "back", t, -5, -45 - 4 * w, 25);
        // The head turns against the torso, 6 to its -8, so the face stays nearly level while the
        // body leans forward.
        jet.Rotate("torso", t, -8 - 2 * w).Rotate("head", t, 6 + 2 * w);
    }
}

void Mixes(RigBuilder& rig) {
    // The blend time for changes not listed below, such as "move" to "jump".
    rig.Mix(0.1f);
    // Pairs have a direction: both ways must be listed when both need their own time. Leaving a
    // jump is quickest at 0.06 s, getting up from a knock-back slowest at 0.2 s along with changes
    // of running speed.
    const struct {
        const char* from;
        const char* to;
        float seconds;
    } pairs[] = {
        {"idleRifle", "move", 0.15f},   {"move", "idleRifle", 0.15f},
        {"idlePistol", "move", 0.15f},  {"move", "idlePistol", 0.15f},
        {"move", "moveFast", 0.2f},     {"moveFast", "move", 0.2f},
        {"jump", "idleRifle", 0.06f},   {"jump", "move", 0.06f},
        {"crouch", "idleRifle", 0.12f}, {"fallBackward", "idleRifle", 0.2f},
    };
    for (const auto& p : pairs) rig.Mix(p.from, p.to, p.seconds);
}

}  // namespace

// The skeleton comes first because the looks place shapes through its slots and bones. The
// animations refer to bones, slots and attachments by name alone, and a misspelt name isn't
// noticed here.
Json BuildSoldierRig() {
    RigBuilder rig;
    BuildSkeleton(rig);
    BuildLooks(rig);
    Idles(rig);
    Run(rig, "move", 0.6f, 34, -8);
    // A shorter cycle with longer steps and more lean: footsteps come every 0.22 s instead of 0.3
    // s.
    Run(rig, "moveFast", 0.44f, 44, -14);
    Stances(rig);
    Guns(rig);
    Melee(rig);
    Deaths(rig);
    Poses(rig);
    Mixes(rig);
    return rig.ToJson();
}

}  // namespace riggen
