/*
 * Builds the rigs of two tanks, a helicopter, a bomber, a spider, a monkey and a marine as JSON.
 * Each Build function follows one path: bones first, then slots, then the shapes of the skins,
 * then the animations, and last RigBuilder::ToJson. That order is needed because AttachWorld looks
 * up a slot's bone and its setup pose at the moment of the call. The vehicles are drawn repeatedly
 * with different paints and once more as a wreck, while the others have a default skin alone.
 * References from Animation are used up before the next one is requested, since a new animation
 * can move the earlier ones.
 */
#include "roster_rigs.h"

#include <string>
#include <vector>

// The rigs of the enemy vehicles and animals. Each faces +x with its origin on the ground under
// its middle (the aircraft: at their centre, as they fly), in the units of the soldier rig (the
// camera shows 8 units of height). Parts are drawn in setup-pose coordinates unless a limb needs
// to be drawn along its bone.
namespace riggen {

namespace {

constexpr uint32_t kInk = 0x1B1A17;

// Outlined fill in the shared ink colour; the default width suits large parts, and small details
// pass a thinner one.
Style Fill(uint32_t c, float line = 0.025f) {
    return {Hex(c), Hex(kInk), line};
}
// The empty outline colour makes the shape writer leave the outline out.
Style Flat(uint32_t c) {
    return {Hex(c), {}, 0};
}
// A fill with its own opacity and no outline: 0x3B3B3B with alpha 200 is written #3B3B3BC8.
Style Glow(uint32_t c, uint8_t alpha) {
    return {Hex(c, alpha), {}, 0};
}

// Scales the three channels separately; f below 1 darkens, above 1 lightens, and it must not be
// negative because the result is cast to unsigned. Shade(0x3B2A4A, 1.2f) turns 59, 42, 74 into 70,
// 50, 88, which is 0x463258.
uint32_t Shade(uint32_t c, float f) {
    auto ch = [&](int shift) {
        const float v = static_cast<float>((c >> shift) & 0xFF) * f;
        // Without the cap at 255 a brightened channel would spill into the bits of its neighbour.
        // The cast cuts the fraction off rather than rounding.
        return static_cast<uint32_t>(v > 255 ? 255 : v) << shift;
    };
    return ch(16) | ch(8) | ch(0);
}

// The three map looks of a vehicle: body colour and its trim.
struct Paint {
    // The last part of a skin name; the build functions put the vehicle's prefix in front, as in
    // "tank_desert".
    const char* skin;
    uint32_t body, trim;
};
// Entry 0 also paints the default skin, so the desert skins match it and come out as empty objects
// in the JSON.
constexpr Paint kVehiclePaints[] = {
    {"desert", 0xC8A96A, 0x8A6E3A},
    {"lab", 0x9AA7B0, 0x56636D},
    {"jungle", 0x6E8B3D, 0x3F5422},
};
constexpr uint32_t kWreck = 0x3A3430, kWreckTrim = 0x221E1B;

// ---- tanks -----------------------------------------------------------------------------------

void DrawTank(RigBuilder& rig, const std::string& skin, uint32_t body, uint32_t trim, bool cannon,
              const std::string& suffix) {
    // The suffix is added to the attachment name but not to the slot name. The slot "tread" thus
    // holds both "tread" and "tread_wreck", and an animation can switch between them.
    rig.AttachWorld(skin, "tread", "tread" + suffix,
                    Shapes()
                        .Rect({0, 0.22f}, {2.5f, 0.44f}, 0.22f, Fill(0x2F2F2F))
                        .Rect({0, 0.22f}, {2.3f, 0.24f}, 0.12f, Flat(0x474747)));
    // Wheels are drawn around their own bone's origin so that they turn about the hub. The flat
    // bar across the disc is what makes the turning visible, as the discs alone look the same at
    // any angle.
    for (int i = 0; i < 4; ++i) {
        const std::string w = "wheel_" + std::to_string(i);
        rig.AttachLocal(skin, w, w + suffix,
                        Shapes()
                            .Ellipse({0, 0}, {0.17f, 0.17f}, Fill(0x5A5A5A, 0.02f))
                            .Rect({0, 0}, {0.26f, 0.05f}, 0.01f, Flat(0x2A2A2A))
                            .Ellipse({0, 0}, {0.05f, 0.05f}, Flat(trim)));
    }
    rig.AttachWorld(
        skin, "hull", "hull" + suffix,
        Shapes()
            .Polygon({{-1.3f, 0.42f}, {1.3f, 0.42f}, {1.15f, 0.78f}, {-1.2f, 0.78f}}, Fill(body))
            .Rect({0, 0.5f}, {2.5f, 0.1f}, 0.03f, Flat(trim))
            .Rect({-0.75f, 0.66f}, {0.34f, 0.12f}, 0.03f, Fill(Shade(body, 0.85f), 0.015f))
            .Rect({0.75f, 0.66f}, {0.3f, 0.1f}, 0.03f, Fill(Shade(body, 0.85f), 0.015f)));
    // The turret shape differs between the two tanks, but it is stored under the same slot and
    // attachment names, so the animations need not care which one was drawn.
    Shapes turret;
    if (cannon) {
        turret.Rect({-0.1f, 0.92f}, {0.95f, 0.3f}, 0.1f, Fill(body))
            .Ellipse({-0.1f, 1.07f}, {0.35f, 0.15f}, Fill(Shade(body, 0.9f)))
            .Rect({-0.35f, 1.12f}, {0.16f, 0.08f}, 0.02f, Fill(trim, 0.015f));
    } else {
        turret
            .Polygon({{-0.7f, 0.78f}, {0.45f, 0.78f}, {0.35f, 1.12f}, {-0.55f, 1.12f}}, Fill(body))
            .Rect({-0.45f, 1.16f}, {0.3f, 0.09f}, 0.03f, Fill(trim, 0.015f))
            .Ellipse({0.05f, 0.96f}, {0.07f, 0.07f}, Fill(trim, 0.015f));
    }
    rig.AttachWorld(skin, "turret", "turret" + suffix, turret);
    // The barrel is drawn along its bone.
    Shapes barrel;
    // The shapes start near x = 0 and run along +x, so the barrel follows whatever angle its bone
    // has. The gun covers 0 to 1.0 and its muzzle 0.9 to 1.04; the cannon is shorter and thicker.
    if (cannon)
        barrel.Rect({0.3f, 0}, {0.62f, 0.2f}, 0.05f, Fill(Shade(body, 0.8f)))
            .Rect({0.62f, 0}, {0.12f, 0.26f}, 0.03f, Fill(trim));
    else
        barrel.Rect({0.5f, 0}, {1.0f, 0.1f}, 0.03f, Fill(Shade(body, 0.8f)))
            .Rect({0.97f, 0}, {0.14f, 0.15f}, 0.03f, Fill(trim));
    rig.AttachLocal(skin, "barrel", "barrel" + suffix, barrel);
}

// One skeleton and one set of animations serve both tanks; the flag changes the barrel bone, the
// turret and barrel shapes, the skin prefix and the size of the recoil.
Json BuildTank(bool cannon) {
    RigBuilder rig;
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("hull", "root", {0, 0}, 0);
    // The wheels stand 0.56 apart and centred on the hull: x is -0.84, -0.28, 0.28 and 0.84.
    for (int i = 0; i < 4; ++i)
        rig.Bone("wheel_" + std::to_string(i), "hull",
                 {-0.84f + 0.56f * static_cast<float>(i), 0.22f}, 0);
    rig.Bone("turret", "hull", {-0.1f, 0.9f}, 0);
    // The cannon's barrel points up at 45 degrees in the setup pose, the gun's straight ahead.
    // Both hang from the turret and so move with it.
    if (cannon)
        rig.Bone("barrel", "turret", {0.05f, 0.08f}, 45, 0.7f);
    else
        rig.Bone("barrel", "turret", {0.3f, 0.05f}, 0, 1.0f);
    // The slots must exist before DrawTank, whose AttachWorld calls look up their bones. The
    // barrel is listed ahead of the hull and the turret.
    rig.Slot("tread", "hull", "tread");
    for (int i = 0; i < 4; ++i) {
        const std::string w = "wheel_" + std::to_string(i);
        rig.Slot(w, w, w);
    }
    rig.Slot("barrel", "barrel", "barrel");
    rig.Slot("hull", "hull", "hull");
    rig.Slot("turret", "turret", "turret");
    // Starts without an attachment; the die animation switches the smoke on.
    rig.Slot("smoke", "turret", "");
    const std::string kind = cannon ? "cannon_" : "tank_";
    // The default skin has to be filled, as the JSON writer compares the paint skins with it.
    DrawTank(rig, "default", kVehiclePaints[0].body, kVehiclePaints[0].trim, cannon, "");
    // Parts that do not depend on the paint, such as the tread, equal the default ones and are
    // left out of these skins when written.
    for (const Paint& p : kVehiclePaints) DrawTank(rig, kind + p.skin, p.body, p.trim, cannon, "");
    // The wreck parts go into the default skin alone, under names ending in "_wreck", so they sit
    // beside the normal parts instead of replacing them.
    DrawTank(rig, "default", kWreck, kWreckTrim, cannon, "_wreck");
    // Drawn in skeleton coordinates but bound to the turret's slot bone, so the smoke travels with
    // the turret when it is thrown off.
    rig.AttachWorld("default", "smoke", "smoke",
                    Shapes()
                        .Ellipse({-0.2f, 1.5f}, {0.35f, 0.25f}, Glow(0x3B3B3B, 200))
                        .Ellipse({0.15f, 1.8f}, {0.28f, 0.22f}, Glow(0x555555, 170))
                        .Ellipse({-0.05f, 1.25f}, {0.22f, 0.14f}, Glow(0xFF7A1A, 220)));

    AnimationBuilder& idle = rig.Animation("idle");
    // The last key repeats the first, so the movement can be repeated without a jump.
    idle.Translate("hull", 0, {0, 0})
        .Translate("hull", 0.4f, {0, 0.015f})
        .Translate("hull", 0.8f, {0, 0});
    AnimationBuilder& move = rig.Animation("move");
    for (int i = 0; i < 4; ++i) {
        const std::string w = "wheel_" + std::to_string(i);
        // One full turn in 0.6 s, clockwise as the tank faces +x. Linear keys keep the speed even,
        // where easing would slow the wheel at each key.
        move.Rotate(w, 0, 0, kLinear).Rotate(w, 0.3f, -180, kLinear).Rotate(w, 0.6f, -360, kLinear);
    }
    // The hull rises twice per wheel turn, at 0.15 and 0.45 s, and is back at its setup height at
    // 0.6 when the wheels complete their turn.
    move.Translate("hull", 0, {0, 0})
        .Translate("hull", 0.15f, {0, 0.02f})
        .Translate("hull", 0.3f, {0, 0});
    move.Translate("hull", 0.45f, {0, 0.02f}).Translate("hull", 0.6f, {0, 0});
    AnimationBuilder& shoot = rig.Animation("shoot");
    // The kick takes 0.05 s and the return 0.3 s. The barrel, turret and hull use the same three
    // times, so the recoil reads as one movement; change them together.
    shoot.Translate("barrel", 0, {0, 0}, kLinear)
        .Translate("barrel", 0.05f, {cannon ? -0.12f : -0.22f, 0})
        .Translate("barrel", 0.35f, {0, 0});
    shoot.Rotate("turret", 0, 0, kLinear)
        .Rotate("turret", 0.05f, cannon ? -3.0f : 2.5f)
        .Rotate("turret", 0.35f, 0);
    shoot.Translate("hull", 0, {0, 0}, kLinear)
        .Translate("hull", 0.05f, {-0.05f, 0})
        .Translate("hull", 0.35f, {0, 0});
    AnimationBuilder& die = rig.Animation("die");
    // These names must match what DrawTank stored with the "_wreck" suffix, because the builder
    // does not check that an attachment exists.
    for (const char* slot : {"tread", "hull", "turret", "barrel"})
        die.Attachment(slot, 0.05f, std::string(slot) + "_wreck");
    for (int i = 0; i < 4; ++i) {
        const std::string w = "wheel_" + std::to_string(i);
        die.Attachment(w, 0.05f, w + "_wreck");
    }
    die.Attachment("smoke", 0.1f, "smoke");
    // The turret is thrown up and back, then lands 0.45 behind its place. The keys are spread over
    // several calls but end up in one list, and barrel and smoke follow as they depend on the
    // turret bone.
    die.Translate("turret", 0, {0, 0}).Translate("turret", 0.25f, {-0.2f, 0.7f});
    die.Translate("turret", 0.6f, {-0.45f, 0.05f}).Translate("turret", 1.0f, {-0.45f, 0.0f});
    die.Rotate("turret", 0, 0).Rotate("turret", 0.6f, 25).Rotate("turret", 1.0f, 22);
    die.Translate("hull", 0, {0, 0})
        .Translate("hull", 0.1f, {0, 0.12f})
        .Translate("hull", 0.3f, {0, 0});
    // The turret keys already reach 1.0, so this states the length without changing it.
    die.Duration(1.0f);
    rig.Mix(0.1f);
    return rig.ToJson();
}

// ---- aircraft ---------------------------------------------------------------------------------

// Rotor blades seen edge-on: a spin is a blade narrowing and widening.
void Spin(AnimationBuilder& a, const std::string& bone, float period, float until) {
    // Each pass writes a full-width key and, half a period later, one at 12 percent width. The
    // small tolerance keeps the last pass from being lost to float error in the repeated addition.
    // The period must be above zero or the loop would not end.
    for (float t = 0; t <= until + 1e-4f; t += period) {
        a.Scale(bone, t, {1, 1}, kLinear);
        a.Scale(bone, t + period / 2, {0.12f, 1}, kLinear);
    }
}

void DrawHelicopter(RigBuilder& rig, const std::string& skin, uint32_t body, uint32_t trim,
                    const std::string& suffix) {
    // The boom and its fin are one attachment, separate from the body so that they have their own
    // slot, though both slots use the body bone.
    rig.AttachWorld(
        skin, "tail", "tail" + suffix,
        Shapes()
            .Polygon({{-0.5f, 0.18f}, {-1.55f, 0.3f}, {-1.6f, 0.14f}, {-0.5f, -0.12f}}, Fill(body))
            .Polygon({{-1.5f, 0.22f}, {-1.72f, 0.62f}, {-1.6f, 0.62f}, {-1.4f, 0.25f}},
                     Fill(trim)));
    // Listed from the skids upwards to the hull, the trim, the canopy and the rotor mast. The
    // skids, canopy and gun keep fixed colours in the paint skins and in the wreck.
    rig.AttachWorld(skin, "body", "body" + suffix,
                    Shapes()
                        .Rect({-0.15f, -0.46f}, {1.1f, 0.05f}, 0.02f, Flat(0x2A2A2A))
                        .Line({-0.45f, -0.43f}, {-0.35f, -0.25f}, 0.04f, Flat(0x2A2A2A))
                        .Line({0.2f, -0.43f}, {0.1f, -0.25f}, 0.04f, Flat(0x2A2A2A))
                        .Ellipse({0.05f, 0}, {0.8f, 0.36f}, Fill(body))
                        .Rect({0.0f, -0.12f}, {1.3f, 0.1f}, 0.04f, Flat(trim))
                        .Polygon({{0.35f, 0.05f}, {0.78f, 0.02f}, {0.7f, 0.24f}, {0.38f, 0.28f}},
                                 Fill(0x7FD3F0, 0.02f))
                        .Rect({0.0f, 0.4f}, {0.5f, 0.12f}, 0.04f, Fill(Shade(body, 0.8f), 0.02f))
                        .Rect({0.55f, -0.28f}, {0.3f, 0.1f}, 0.03f, Fill(0x3A3A3A, 0.015f)));
    // The blade is centred on its bone, so scaling x narrows it evenly towards the hub: at 0.12
    // the 2.3 wide blade shows as 0.276.
    rig.AttachLocal(skin, "rotor", "rotor" + suffix,
                    Shapes().Rect({0, 0}, {2.3f, 0.06f}, 0.03f, Fill(0x2E2E2E, 0.015f)));
    rig.AttachLocal(skin, "tail_rotor", "tail_rotor" + suffix,
                    Shapes().Rect({0, 0}, {0.5f, 0.05f}, 0.02f, Fill(0x2E2E2E, 0.012f)));
}

Json BuildHelicopter() {
    RigBuilder rig;
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("body", "root", {0, 0}, 0);
    // Both rotors hang from the body and so tilt with it when it turns.
    rig.Bone("rotor", "body", {0, 0.5f}, 0);
    rig.Bone("tail_rotor", "body", {-1.62f, 0.3f}, 0);
    rig.Slot("tail", "body", "tail");
    rig.Slot("tail_rotor", "tail_rotor", "tail_rotor");
    rig.Slot("body", "body", "body");
    rig.Slot("rotor", "rotor", "rotor");
    // Empty until the die animation attaches the fire.
    rig.Slot("fire", "body", "");
    DrawHelicopter(rig, "default", kVehiclePaints[0].body, kVehiclePaints[0].trim, "");
    for (const Paint& p : kVehiclePaints)
        DrawHelicopter(rig, std::string("helicopter_") + p.skin, p.body, p.trim, "");
    // Same drawing code as the painted versions, so a part added there gets its wreck form too;
    // the slot list in the die animation must then be extended as well.
    DrawHelicopter(rig, "default", kWreck, kWreckTrim, "_wreck");
    // The body bone sits at the origin unrotated, so the skeleton coordinates used here are also
    // its bone coordinates and no placement is written.
    rig.AttachWorld("default", "fire", "fire",
                    Shapes()
                        .Ellipse({-0.2f, 0.3f}, {0.3f, 0.22f}, Glow(0xFF6D00, 220))
                        .Ellipse({-0.35f, 0.55f}, {0.3f, 0.25f}, Glow(0x333333, 190)));

    AnimationBuilder& idle = rig.Animation("idle");
    Spin(idle, "rotor", 0.1f, 0.6f);
    // The tail rotor is turned rather than squeezed: 360 degrees in every 0.3 s, counted on to 720
    // so that the angle keeps rising and does not run back.
    idle.Rotate("tail_rotor", 0, 0, kLinear).Rotate("tail_rotor", 0.3f, 360, kLinear);
    idle.Rotate("tail_rotor", 0.6f, 720, kLinear);
    idle.Translate("body", 0, {0, 0})
        .Translate("body", 0.3f, {0, 0.04f})
        .Translate("body", 0.6f, {0, 0});
    idle.Duration(0.6f);
    AnimationBuilder& shoot = rig.Animation("shoot");
    // A quick nose-up kick of 4 degrees at 0.06 s that settles by 0.3.
    shoot.Rotate("body", 0, 0, kLinear).Rotate("body", 0.06f, 4).Rotate("body", 0.3f, 0);
    AnimationBuilder& die = rig.Animation("die");
    for (const char* slot : {"tail", "tail_rotor", "body", "rotor"})
        die.Attachment(slot, 0.05f, std::string(slot) + "_wreck");
    die.Attachment("fire", 0.05f, "fire");
    // The rotor slows down from one blade cycle in 0.1 s to one in 0.25.
    Spin(die, "rotor", 0.25f, 0.75f);
    // Facing +x, a negative turn lowers the nose; the whole machine follows, since its other parts
    // hang from this bone.
    die.Rotate("body", 0, 0).Rotate("body", 0.8f, -30);
    die.Duration(0.8f);
    rig.Mix(0.1f);
    return rig.ToJson();
}

void DrawBomber(RigBuilder& rig, const std::string& skin, uint32_t body, uint32_t trim,
                const std::string& suffix) {
    // The far wing is a darker shade of the body colour, which sets it apart from the near one.
    rig.AttachWorld(
        skin, "wing_back", "wing_back" + suffix,
        Shapes().Polygon({{0.1f, 0.05f}, {-0.45f, 0.35f}, {-0.7f, 0.35f}, {-0.35f, 0.05f}},
                         Fill(Shade(body, 0.75f))));
    // The fin comes first in the list and the hull after it, so the fin's lower edge runs into the
    // hull. The canopy and the round mark on the side keep fixed colours.
    rig.AttachWorld(
        skin, "fuselage", "fuselage" + suffix,
        Shapes()
            .Polygon({{-1.2f, 0.1f}, {-1.45f, 0.55f}, {-1.25f, 0.55f}, {-0.95f, 0.12f}}, Fill(trim))
            .Ellipse({0, 0}, {1.35f, 0.26f}, Fill(body))
            .Rect({0.1f, -0.05f}, {2.2f, 0.07f}, 0.03f, Flat(trim))
            .Ellipse({0.75f, 0.12f}, {0.28f, 0.12f}, Fill(0x7FD3F0, 0.02f))
            .Ellipse({-0.3f, 0.02f}, {0.09f, 0.09f}, Fill(0xB71C1C, 0.015f)));
    // The bay has its own bone so that it can move alone. That bone lies at the origin, so
    // skeleton and bone coordinates agree.
    rig.AttachWorld(
        skin, "bay", "bay" + suffix,
        Shapes().Rect({0, -0.24f}, {0.5f, 0.07f}, 0.03f, Fill(Shade(body, 0.6f), 0.015f)));
    rig.AttachWorld(
        skin, "wing_front", "wing_front" + suffix,
        Shapes().Polygon({{0.2f, -0.02f}, {-0.35f, -0.5f}, {-0.65f, -0.5f}, {-0.3f, -0.02f}},
                         Fill(body)));
    // The blade is long in y, which is why the idle animation squeezes y, where the helicopter's
    // rotor squeezes x.
    rig.AttachLocal(skin, "propeller", "propeller" + suffix,
                    Shapes()
                        .Rect({0, 0}, {0.06f, 0.7f}, 0.03f, Fill(0x2E2E2E, 0.015f))
                        .Ellipse({0, 0}, {0.07f, 0.07f}, Fill(trim, 0.015f)));
}

Json BuildBomber() {
    RigBuilder rig;
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("body", "root", {0, 0}, 0);
    // Just ahead of the nose, as the hull's ellipse ends at x = 1.35.
    rig.Bone("propeller", "body", {1.38f, 0}, 0);
    rig.Bone("bay", "body", {0, 0}, 0);
    rig.Slot("wing_back", "body", "wing_back");
    // The bay is listed ahead of the fuselage, unlike the near wing, which comes after it.
    rig.Slot("bay", "bay", "bay");
    rig.Slot("fuselage", "body", "fuselage");
    rig.Slot("wing_front", "body", "wing_front");
    rig.Slot("propeller", "propeller", "propeller");
    // Filled by the die animation, like the helicopter's fire.
    rig.Slot("fire", "body", "");
    DrawBomber(rig, "default", kVehiclePaints[0].body, kVehiclePaints[0].trim, "");
    for (const Paint& p : kVehiclePaints)
        DrawBomber(rig, std::string("bomber_") + p.skin, p.body, p.trim, "");
    DrawBomber(rig, "default", kWreck, kWreckTrim, "_wreck");
    rig.AttachWorld("default", "fire", "fire",
                    Shapes()
                        .Ellipse({-0.4f, 0.15f}, {0.35f, 0.2f}, Glow(0xFF6D00, 220))
                        .Ellipse({-0.7f, 0.35f}, {0.3f, 0.22f}, Glow(0x333333, 190)));

    AnimationBuilder& idle = rig.Animation("idle");
    // A blade cycle takes 0.08 s. The loop runs for t = 0 to 0.56, so the last narrow key falls at
    // 0.6 and the next full blade would be due at 0.64.
    for (float t = 0; t <= 0.6f + 1e-4f; t += 0.08f)
        idle.Scale("propeller", t, {1, 1}, kLinear)
            .Scale("propeller", t + 0.04f, {1, 0.15f}, kLinear);
    idle.Translate("body", 0, {0, 0})
        .Translate("body", 0.3f, {0, 0.03f})
        .Translate("body", 0.64f, {0, 0});
    // 0.64 is eight blade cycles and also the body's last key, so propeller and bobbing complete
    // their cycles together.
    idle.Duration(0.64f);
    AnimationBuilder& drop = rig.Animation("throwGrenade");  // the bomb bay opens and closes
    // The bay sinks 0.12 by 0.25 s and is back at 0.6, while the body pitches up 2 degrees and
    // returns in the same time.
    drop.Translate("bay", 0, {0, 0})
        .Translate("bay", 0.25f, {0, -0.12f})
        .Translate("bay", 0.6f, {0, 0});
    drop.Rotate("body", 0, 0).Rotate("body", 0.3f, 2).Rotate("body", 0.6f, 0);
    AnimationBuilder& die = rig.Animation("die");
    // The five names must match the attachments DrawBomber makes with the "_wreck" suffix.
    for (const char* slot : {"wing_back", "bay", "fuselage", "wing_front", "propeller"})
        die.Attachment(slot, 0.05f, std::string(slot) + "_wreck");
    die.Attachment("fire", 0.05f, "fire");
    die.Rotate("body", 0, 0).Rotate("body", 0.8f, -20);
    die.Duration(0.8f);
    rig.Mix(0.1f);
    return rig.ToJson();
}

// ---- spider -----------------------------------------------------------------------------------

constexpr const char* kSides[] = {"back", "front"};

// The spider's legs are built, drawn and animated through names put together from side, number and
// part. The loops must agree on that pattern, because the name is what ties bone, slot, attachment
// and key together.
Json BuildSpider() {
    RigBuilder rig;
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("body", "root", {0, 0.5f}, 0);
    rig.Bone("abdomen", "body", {-0.3f, 0.08f}, 0);
    rig.Bone("head", "body", {0.3f, 0.0f}, 0);
    // Four legs a side, each an upper and a lower part; the far side is drawn darker behind.
    for (const char* side : kSides)
        for (int i = 0; i < 4; ++i) {
            const std::string l = std::string("leg_") + side + "_" + std::to_string(i);
            // Leg roots are 0.16 apart: -0.2, -0.04, 0.12 and 0.28 on the front side. The back row
            // is shifted by -0.05 so that it is not hidden exactly behind the front one.
            const float x =
                -0.2f + 0.16f * static_cast<float>(i) + (side[0] == 'b' ? -0.05f : 0.0f);
            // The upper parts fan out from 55 through 27 and -1 to -29 degrees.
            const float splay = 55 - 28 * static_cast<float>(i);
            rig.Bone(l + "_upper", "body", {x, 0}, splay, 0.38f);
            // Subtracting splay cancels the upper part's turn, so the lower part's angle in the
            // skeleton depends on i alone: -115, -105, -95 and -85 degrees. The splay can be
            // changed without tipping the lower parts.
            rig.Bone(l + "_lower", l + "_upper", {0.38f, 0},
                     -splay - 115 + 10 * static_cast<float>(i), 0.5f);
        }
    // The back legs are listed before the body parts and the front legs after them, so the body
    // sits between the two rows.
    for (int i = 0; i < 4; ++i)
        for (const char* part : {"_upper", "_lower"}) {
            const std::string l = std::string("leg_back_") + std::to_string(i) + part;
            rig.Slot(l, l, l);
        }
    rig.Slot("abdomen", "abdomen", "abdomen");
    rig.Slot("body", "body", "body");
    rig.Slot("head", "head", "head");
    for (int i = 0; i < 4; ++i)
        for (const char* part : {"_upper", "_lower"}) {
            const std::string l = std::string("leg_front_") + std::to_string(i) + part;
            rig.Slot(l, l, l);
        }
    const uint32_t kBody = 0x3B2A4A, kMark = 0xD84315;
    for (const char* side : kSides)
        for (int i = 0; i < 4; ++i) {
            const std::string l = std::string("leg_") + side + "_" + std::to_string(i);
            const uint32_t c = side[0] == 'b' ? Shade(kBody, 0.7f) : kBody;
            // The rectangle runs from -0.02 to 0.40 on a bone of 0.38, so it overlaps the joints
            // at both ends.
            rig.AttachLocal("default", l + "_upper", l + "_upper",
                            Shapes().Rect({0.19f, 0}, {0.42f, 0.09f}, 0.045f, Fill(c, 0.018f)));
            // Tapers from 0.1 wide at the knee to 0.02 at the tip, along the 0.5 length of the
            // bone.
            rig.AttachLocal(
                "default", l + "_lower", l + "_lower",
                Shapes().Polygon({{0, 0.05f}, {0.5f, 0.01f}, {0.5f, -0.01f}, {0, -0.05f}},
                                 Fill(c, 0.018f)));
        }
    // Drawn where it stands in the setup pose; AttachWorld converts this to the abdomen bone at
    // (-0.3, 0.58).
    rig.AttachWorld(
        "default", "abdomen", "abdomen",
        Shapes()
            .Ellipse({-0.5f, 0.62f}, {0.42f, 0.32f}, Fill(kBody))
            .Polygon({{-0.62f, 0.78f}, {-0.48f, 0.66f}, {-0.62f, 0.54f}, {-0.76f, 0.66f}},
                     Flat(kMark)));
    rig.AttachWorld("default", "body", "body",
                    Shapes().Ellipse({0, 0.5f}, {0.3f, 0.22f}, Fill(Shade(kBody, 1.15f))));
    Shapes head;
    // The two eyes and the fang are part of the head attachment, so they move with the head bone
    // and need no slots of their own.
    head.Ellipse({0.38f, 0.5f}, {0.18f, 0.16f}, Fill(Shade(kBody, 1.2f)))
        .Ellipse({0.46f, 0.58f}, {0.04f, 0.04f}, Flat(0xFF1744))
        .Ellipse({0.4f, 0.6f}, {0.035f, 0.035f}, Flat(0xFF1744))
        .Polygon({{0.5f, 0.42f}, {0.6f, 0.36f}, {0.52f, 0.32f}}, Fill(0xE0E0E0, 0.012f));
    rig.AttachWorld("default", "head", "head", head);
    rig.Event("eventShoot");

    const auto stride = [](AnimationBuilder& a, float t, float phase) {
        for (const char* side : kSides)
            for (int i = 0; i < 4; ++i) {
                const std::string l = std::string("leg_") + side + "_" + std::to_string(i);
                // The sign flips with the leg number and between the sides, so neighbouring legs
                // and the two legs of a pair swing in opposite directions. With phase 1, front leg
                // 0 gets -1 and back leg 0 gets +1.
                const float s = ((i + (side[0] == 'b' ? 1 : 0)) % 2 ? 1.0f : -1.0f) * phase;
                // The lower part turns back by 8 degrees while the upper swings 14, which softens
                // the swing at the tip.
                a.Rotate(l + "_upper", t, 14 * s).Rotate(l + "_lower", t, -8 * s);
            }
    };
    AnimationBuilder& idle = rig.Animation("idle");
    idle.Translate("body", 0, {0, 0})
        .Translate("body", 0.5f, {0, -0.03f})
        .Translate("body", 1.0f, {0, 0});
    idle.Rotate("abdomen", 0, 0).Rotate("abdomen", 0.5f, 4).Rotate("abdomen", 1.0f, 0);
    AnimationBuilder& move = rig.Animation("move");
    // Phases 1, -1, 1: the legs trade places at 0.2 s and are back at 0.4 in the pose they started
    // from.
    stride(move, 0, 1);
    stride(move, 0.2f, -1);
    stride(move, 0.4f, 1);
    // The body rises between the strides, at 0.1 and 0.3 s, and is down when the legs reach their
    // full swing.
    move.Translate("body", 0, {0, 0})
        .Translate("body", 0.1f, {0, 0.03f})
        .Translate("body", 0.2f, {0, 0});
    move.Translate("body", 0.3f, {0, 0.03f}).Translate("body", 0.4f, {0, 0});
    AnimationBuilder& shoot = rig.Animation("shoot");  // rears back and spits
    // The wind-up lifts the front by 12 degrees, then the body snaps to -6 within 0.06 s.
    shoot.Rotate("body", 0, 0)
        .Rotate("body", 0.1f, 12)
        .Rotate("body", 0.16f, -6)
        .Rotate("body", 0.4f, 0);
    shoot.Translate("head", 0, {0, 0})
        .Translate("head", 0.12f, {0.06f, 0})
        .Translate("head", 0.4f, {0, 0});
    // Fires at the moment the head is furthest forward. Keep it equal to the head's middle key if
    // the timing changes.
    shoot.Event(0.12f, "eventShoot");
    AnimationBuilder& die = rig.Animation("die");  // legs curl, the body drops
    for (const char* side : kSides)
        for (int i = 0; i < 4; ++i) {
            const std::string l = std::string("leg_") + side + "_" + std::to_string(i);
            // The upper parts turn one way and the lower ones further the other way, which folds
            // the legs. The first key at 0 gives the turn a fixed start from the setup pose.
            die.Rotate(l + "_upper", 0, 0).Rotate(l + "_upper", 0.5f, 40);
            die.Rotate(l + "_lower", 0, 0).Rotate(l + "_lower", 0.5f, -60);
        }
    // The body bone stands at 0.5, so it falls to 0.18 by 0.5 s and settles at 0.16.
    die.Translate("body", 0, {0, 0})
        .Translate("body", 0.5f, {0, -0.32f})
        .Translate("body", 0.9f, {0, -0.34f});
    die.Duration(0.9f);
    rig.Mix(0.1f);
    return rig.ToJson();
}

// ---- monkey and marine: two-legged rigs ------------------------------------------------------

struct Biped {
    // Filled by position in the build functions, so reordering these fields would silently swap
    // body measures. The lengths also serve as offsets of the child bones.
    float hipY, thigh, shin, torso, upperArm, forearm;
    float shoulderY;  // along the torso
};

// Lays down the common skeleton: legs and torso hang from the hip, head and arms from the torso.
// Turning the hip therefore turns the whole figure, which the die animations rely on. Hands and
// weapons are added by the callers.
void BipedBones(RigBuilder& rig, const Biped& b) {
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("hip", "root", {0, b.hipY}, 0);
    for (const char* side : kSides) {
        const std::string s = side;
        const float x = s == "back" ? -0.06f : 0.07f;
        // -90 degrees points the thigh straight down, and the shin at 0 continues in the same
        // line.
        rig.Bone("leg_" + s + "_upper", "hip", {x, 0}, -90, b.thigh);
        rig.Bone("leg_" + s + "_lower", "leg_" + s + "_upper", {b.thigh, 0}, 0, b.shin);
    }
    // Upright would be 90, so the torso leans 10 degrees forward. The head's -80 cancels this and
    // leaves the head level in the setup pose.
    rig.Bone("torso", "hip", {0, 0.02f}, 80, b.torso);
    rig.Bone("head", "torso", {b.torso, 0}, -80, 0.3f);
    for (const char* side : kSides) {
        const std::string s = side;
        // Added to the torso's 80, -160 lets the upper arm hang at -80 degrees; the forearm's 20
        // brings it slightly forward to -60. The torso's own y axis points backwards, so the
        // positive offset places the back arm behind.
        rig.Bone("arm_" + s + "_upper", "torso", {b.shoulderY, s == "back" ? 0.06f : -0.04f}, -160,
                 b.upperArm);
        rig.Bone("arm_" + s + "_lower", "arm_" + s + "_upper", {b.upperArm, 0}, 20, b.forearm);
    }
}

// Draws a capsule along a bone that sticks out by 0.3 of the width at both ends, so limbs overlap
// at the joints. Length 0.36 and width 0.26 give a rectangle from -0.078 to 0.438. One name serves
// as slot and attachment, so the slot must be named after the bone.
void Limb(RigBuilder& rig, const std::string& bone, float length, float width, uint32_t c) {
    rig.AttachLocal(
        "default", bone, bone,
        Shapes().Rect({length / 2, 0}, {length + width * 0.6f, width}, width / 2, Fill(c)));
}

Json BuildMonkey() {
    RigBuilder rig;
    // Hip height, thigh, shin, torso, upper arm, forearm, then the shoulder's distance along the
    // torso.
    const Biped b{0.7f, 0.36f, 0.36f, 0.62f, 0.42f, 0.44f, 0.52f};
    BipedBones(rig, b);
    // The fists sit at the ends of the forearms and follow them without keys of their own.
    rig.Bone("fist", "arm_front_lower", {b.forearm, 0}, 0);
    rig.Bone("fist_back", "arm_back_lower", {b.forearm, 0}, 0);
    // Pairs of slot and bone. The order runs from the back arm and leg over the torso to the front
    // limbs, with the head ahead of the front arm.
    const char* slots[][2] = {
        {"arm_back_upper", "arm_back_upper"},
        {"arm_back_lower", "arm_back_lower"},
        {"fist_back", "fist_back"},
        {"leg_back_upper", "leg_back_upper"},
        {"leg_back_lower", "leg_back_lower"},
        {"torso", "torso"},
        {"leg_front_upper", "leg_front_upper"},
        {"leg_front_lower", "leg_front_lower"},
        {"head", "head"},
        {"arm_front_upper", "arm_front_upper"},
        {"arm_front_lower", "arm_front_lower"},
        {"fist", "fist"},
    };
    // The slot's name is also its first attachment, so the drawing code below must use the same
    // names.
    for (const auto& s : slots) rig.Slot(s[0], s[1], s[0]);
    const uint32_t kFur = 0x4E3B2C, kSkin = 0x8D7262;
    // The far limbs are darker and a little thinner than the near ones, which tells the two sides
    // apart.
    Limb(rig, "leg_back_upper", b.thigh, 0.26f, Shade(kFur, 0.75f));
    Limb(rig, "leg_back_lower", b.shin, 0.22f, Shade(kFur, 0.75f));
    Limb(rig, "arm_back_upper", b.upperArm, 0.26f, Shade(kFur, 0.75f));
    Limb(rig, "arm_back_lower", b.forearm, 0.24f, Shade(kFur, 0.75f));
    Limb(rig, "leg_front_upper", b.thigh, 0.28f, kFur);
    Limb(rig, "leg_front_lower", b.shin, 0.24f, kFur);
    Limb(rig, "arm_front_upper", b.upperArm, 0.3f, kFur);
    Limb(rig, "arm_front_lower", b.forearm, 0.28f, kFur);
    rig.AttachLocal("default", "fist", "fist",
                    Shapes().Ellipse({0.06f, 0}, {0.17f, 0.15f}, Fill(kSkin)));
    rig.AttachLocal("default", "fist_back", "fist_back",
                    Shapes().Ellipse({0.05f, 0}, {0.15f, 0.13f}, Fill(Shade(kSkin, 0.8f))));
    rig.AttachWorld("default", "torso", "torso",
                    Shapes()
                        .Ellipse({0.05f, 1.05f}, {0.42f, 0.45f}, Fill(kFur))
                        .Ellipse({0.14f, 1.05f}, {0.24f, 0.3f}, Flat(kSkin)));
    Shapes head;
    // Centre of the head in skeleton coordinates; the face is placed relative to it, so moving h
    // moves the lot.
    const Vec2 h{0.2f, 1.55f};
    head.Ellipse(h, {0.22f, 0.2f}, Fill(kFur))
        .Ellipse({h.x + 0.1f, h.y - 0.05f}, {0.15f, 0.12f}, Fill(kSkin, 0.018f))
        .Rect({h.x + 0.06f, h.y + 0.07f}, {0.2f, 0.05f}, 0.02f, Flat(Shade(kFur, 0.6f)))
        .Ellipse({h.x + 0.1f, h.y + 0.02f}, {0.03f, 0.03f}, Flat(0xFFEB3B))
        .Ellipse({h.x + 0.2f, h.y + 0.02f}, {0.03f, 0.03f}, Flat(0xFFEB3B));
    rig.AttachWorld("default", "head", "head", head);
    // A copy of the finished head with an open mouth on top. Both are stored in the slot "head",
    // so the animations can switch the face while the bone's movement goes on.
    Shapes roar = head;
    roar.Ellipse({h.x + 0.14f, h.y - 0.1f}, {0.08f, 0.06f}, Fill(0x8E1B1B, 0.015f));
    rig.AttachWorld("default", "head", "head_roar", roar);
    rig.Event("eventPunch");
    rig.Event("eventSmash");

    // Knuckle-walking stance: arms reach down, body leant forward.
    const auto stance = [](AnimationBuilder& a, float t, float lean) {
        // The arms hang from the torso, so adding the lean to them undoes the torso's turn: -lean
        // + 40 + lean leaves 40. The arms keep their direction however far the body leans.
        a.Rotate("torso", t, -lean);
        a.Rotate("arm_front_upper", t, 40 + lean).Rotate("arm_back_upper", t, 30 + lean);
    };
    AnimationBuilder& idle = rig.Animation("idleNormal");
    for (float t : {0.0f, 0.8f, 1.6f}) {
        // The comparison is exact but reliable, because t takes its value from the same literal.
        // The middle key gets lean 15 and a lowered hip, the outer two the resting pose.
        const float k = t == 0.8f ? 1.0f : 0.0f;
        stance(idle, t, 12 + 3 * k);
        idle.Translate("hip", t, {0, -0.02f * k});
    }
    AnimationBuilder& roarA = rig.Animation("idleRoar");  // chest beating
    // The roaring face stays for the length of the beating and changes back at 1.2 s, with the
    // last arm keys.
    roarA.Attachment("head", 0, "head_roar").Attachment("head", 1.2f, "head");
    for (int i = 0; i <= 4; ++i) {
        const float t = 0.3f * static_cast<float>(i);
        // Alternates over the five keys, so the arms beat in turn: the front upper arm goes 110,
        // 85, 110 while the back one goes 85, 110, 85. The fifth key equals the first.
        const float s = i % 2 ? 1.0f : 0.0f;
        roarA.Rotate("torso", t, 8).Rotate("head", t, 15);
        roarA.Rotate("arm_front_upper", t, 110 - 25 * s).Rotate("arm_front_lower", t, 70 + 20 * s);
        roarA.Rotate("arm_back_upper", t, 85 + 25 * s).Rotate("arm_back_lower", t, 80 - 20 * s);
    }
    const auto walk = [&](const char* name, float period, float swing) {
        AnimationBuilder& a = rig.Animation(name);
        // Three keys at the start, half and end of the period; the swing changes sign at the
        // middle and returns, so the cycle closes.
        for (int i = 0; i <= 2; ++i) {
            const float t = period / 2 * static_cast<float>(i);
            const float s = i == 1 ? 1.0f : -1.0f;
            stance(a, t, 18);
            a.Rotate("leg_front_upper", t, swing * s).Rotate("leg_back_upper", t, -swing * s);
            a.Rotate("leg_front_lower", t, -20).Rotate("leg_back_lower", t, -20);
            // 58 and 48 are the stance values for a lean of 18, and the swing runs against the leg
            // of the same side. With swing 22 at the middle key, the front leg is at 22 and the
            // front arm at 36. These keys share their times with those from stance and are stored
            // after them.
            a.Rotate("arm_front_upper", t, 58 - swing * s)
                .Rotate("arm_back_upper", t, 48 + swing * s);
            a.Translate("hip", t, {0, -0.05f});
        }
        // Raises the hip between the steps. The keys are added after the later ones from the loop,
        // which works because ToJson sorts by time.
        a.Translate("hip", period / 4, {0, 0}).Translate("hip", 3 * period / 4, {0, 0});
    };
    walk("move", 0.8f, 22);
    walk("moveFast", 0.5f, 32);
    AnimationBuilder& punch = rig.Animation("punch");
    // Draws back until 0.15 s, strikes by 0.22 and recovers by 0.5. It starts and ends at -12, the
    // idle lean.
    punch.Rotate("torso", 0, -12)
        .Rotate("torso", 0.15f, 5)
        .Rotate("torso", 0.22f, -20)
        .Rotate("torso", 0.5f, -12);
    // 52 is the idle stance, 40 plus a lean of 12, so the punch joins on to it at both ends.
    punch.Rotate("arm_front_upper", 0, 52).Rotate("arm_front_upper", 0.15f, 10);
    punch.Rotate("arm_front_upper", 0.22f, 95).Rotate("arm_front_upper", 0.5f, 52);
    punch.Rotate("arm_front_lower", 0, 0).Rotate("arm_front_lower", 0.15f, 60);
    punch.Rotate("arm_front_lower", 0.22f, -15).Rotate("arm_front_lower", 0.5f, 0);
    // Tied to the key at which the arm is fully forward; move both together.
    punch.Event(0.22f, "eventPunch");
    AnimationBuilder& smash = rig.Animation("smash");  // both fists up, then down on the floor
    for (const char* side : kSides) {
        const std::string s = side;
        // Both arms get the same keys, so they rise and fall as one: up by 0.3 s, down by 0.42.
        smash.Rotate("arm_" + s + "_upper", 0, 45).Rotate("arm_" + s + "_upper", 0.3f, 175);
        smash.Rotate("arm_" + s + "_upper", 0.42f, 60).Rotate("arm_" + s + "_upper", 0.7f, 45);
        smash.Rotate("arm_" + s + "_lower", 0, 0).Rotate("arm_" + s + "_lower", 0.3f, 30);
        smash.Rotate("arm_" + s + "_lower", 0.42f, 0);
    }
    smash.Rotate("torso", 0, -12)
        .Rotate("torso", 0.3f, 10)
        .Rotate("torso", 0.42f, -30)
        .Rotate("torso", 0.7f, -12);
    // The hip sinks by 0.1 at the moment of impact, which puts the weight of the body into the
    // blow.
    smash.Translate("hip", 0, {0, 0})
        .Translate("hip", 0.42f, {0, -0.1f})
        .Translate("hip", 0.7f, {0, 0});
    smash.Attachment("head", 0.25f, "head_roar").Attachment("head", 0.6f, "head");
    // Same time as the lowest arm, torso and hip keys, so the event marks the impact.
    smash.Event(0.42f, "eventSmash");
    AnimationBuilder& die = rig.Animation("die");  // falls on its back
    // A positive turn tips a figure that faces +x over backwards, and the limbs go with the hip.
    die.Rotate("hip", 0, 0).Rotate("hip", 0.5f, 80).Rotate("hip", 0.9f, 88);
    // The hip bone does not fall by turning, so it is lowered as well: from 0.7 to 0.2 by 0.9 s.
    die.Translate("hip", 0, {0, 0})
        .Translate("hip", 0.5f, {-0.35f, -0.35f})
        .Translate("hip", 0.9f, {-0.45f, -0.5f});
    die.Rotate("arm_front_upper", 0, 40).Rotate("arm_front_upper", 0.6f, 140);
    die.Rotate("arm_back_upper", 0, 30).Rotate("arm_back_upper", 0.6f, 160);
    die.Rotate("leg_front_upper", 0, 0).Rotate("leg_front_upper", 0.6f, 40);
    die.Attachment("head", 0, "head_roar");
    // The last key is at 0.9, so this adds a tenth of a second after the fall.
    die.Duration(1.0f);
    rig.Mix(0.12f);
    return rig.ToJson();
}

Json BuildMarine() {
    RigBuilder rig;
    const Biped b{0.56f, 0.25f, 0.24f, 0.42f, 0.21f, 0.2f, 0.36f};
    BipedBones(rig, b);
    rig.Bone("hand_front", "arm_front_lower", {b.forearm, 0}, 0);
    // Turned by 90 degrees against the hand, so the blade stands across the forearm instead of
    // extending it. In the setup pose that makes 30 degrees, forwards and slightly up.
    rig.Bone("knife", "hand_front", {0.02f, 0}, 90);
    // The tank has a slot of its own on the torso bone, listed before the torso. The knife comes
    // before the front arm.
    const char* slots[][2] = {
        {"arm_back_upper", "arm_back_upper"},
        {"arm_back_lower", "arm_back_lower"},
        {"leg_back_upper", "leg_back_upper"},
        {"leg_back_lower", "leg_back_lower"},
        {"tank", "torso"},
        {"torso", "torso"},
        {"leg_front_upper", "leg_front_upper"},
        {"leg_front_lower", "leg_front_lower"},
        {"head", "head"},
        {"knife", "knife"},
        {"arm_front_upper", "arm_front_upper"},
        {"arm_front_lower", "arm_front_lower"},
    };
    for (const auto& s : slots) rig.Slot(s[0], s[1], s[0]);
    const uint32_t kSuit = 0x263238, kStripe = 0xFFB300;
    // The lower legs are not in this group because they are drawn below together with their
    // flippers.
    Limb(rig, "leg_back_upper", b.thigh, 0.16f, Shade(kSuit, 0.8f));
    Limb(rig, "arm_back_upper", b.upperArm, 0.13f, Shade(kSuit, 0.8f));
    Limb(rig, "arm_back_lower", b.forearm, 0.12f, Shade(kSuit, 0.8f));
    Limb(rig, "leg_front_upper", b.thigh, 0.17f, kSuit);
    Limb(rig, "arm_front_upper", b.upperArm, 0.14f, kSuit);
    Limb(rig, "arm_front_lower", b.forearm, 0.13f, kSuit);
    for (const char* side : kSides) {
        const std::string s = side;
        // Same darkening for the far side as for the other limbs; the flipper keeps its stripe
        // colour on both legs.
        const uint32_t c = s == "back" ? Shade(kSuit, 0.8f) : kSuit;
        // Shin and flipper, drawn along the shin (+x downwards).
        rig.AttachLocal("default", "leg_" + s + "_lower", "leg_" + s + "_lower",
                        Shapes()
                            .Rect({b.shin / 2, 0}, {b.shin + 0.08f, 0.15f}, 0.07f, Fill(c))
                            .Polygon({{b.shin, 0.06f},
                                      {b.shin + 0.08f, 0.34f},
                                      {b.shin + 0.02f, 0.38f},
                                      {b.shin - 0.04f, -0.06f}},
                                     Fill(kStripe, 0.018f)));
    }
    // Placed at negative x, which is the figure's back, and carried along by every lean of the
    // torso.
    rig.AttachWorld("default", "tank", "tank",
                    Shapes()
                        .Rect({-0.2f, 0.8f}, {0.16f, 0.38f}, 0.07f, Fill(0xB0BEC5))
                        .Rect({-0.2f, 1.01f}, {0.06f, 0.06f}, 0.01f, Fill(0x455A64, 0.012f)));
    rig.AttachWorld("default", "torso", "torso",
                    Shapes()
                        .Rect({0.0f, 0.8f}, {0.32f, 0.5f}, 0.1f, Fill(kSuit))
                        .Rect({0.0f, 0.8f}, {0.32f, 0.05f}, 0.02f, Flat(kStripe))
                        .Rect({0.0f, 0.6f}, {0.34f, 0.07f}, 0.02f, Fill(0x37474F, 0.015f)));
    // Centre of the head; mask, glint and hose are placed relative to it.
    const Vec2 h{0.04f, 1.17f};
    rig.AttachWorld(
        "default", "head", "head",
        Shapes()
            .Ellipse(h, {0.18f, 0.17f}, Fill(kSuit))
            .Ellipse({h.x + 0.09f, h.y + 0.02f}, {0.1f, 0.08f}, Fill(0x80DEEA, 0.02f))
            .Ellipse({h.x + 0.12f, h.y + 0.04f}, {0.03f, 0.02f}, Flat(0xE0F7FA))
            .Line({h.x - 0.12f, h.y + 0.02f}, {h.x - 0.22f, h.y - 0.2f}, 0.04f, Flat(0x37474F)));
    // The grip covers 0 to 0.1 along the bone and the blade runs on from there to a point at 0.34.
    rig.AttachLocal(
        "default", "knife", "knife",
        Shapes()
            .Rect({0.05f, 0}, {0.1f, 0.05f}, 0.02f, Fill(0x3E2723, 0.012f))
            .Polygon({{0.1f, 0.03f}, {0.34f, 0.0f}, {0.1f, -0.03f}}, Fill(0xCFD8DC, 0.012f)));
    rig.Event("eventMeleeAttack");

    const auto guard = [](AnimationBuilder& a, float t) {
        // The raised-arm pose shared by idle and move. The other animations repeat its values, 100
        // and 60 in front and 120 behind, as literal numbers, so a change here must be carried
        // over to them.
        a.Rotate("arm_front_upper", t, 100).Rotate("arm_front_lower", t, 60);
        a.Rotate("arm_back_upper", t, 120).Rotate("arm_back_lower", t, 70);
    };
    AnimationBuilder& idle = rig.Animation("idle");
    for (float t : {0.0f, 0.7f, 1.4f}) {
        const float k = t == 0.7f ? 1.0f : 0.0f;
        guard(idle, t);
        // Breathing: at the middle key the hip sinks by 0.015 and the torso leans from -6 to -8,
        // then both return.
        idle.Translate("hip", t, {0, -0.015f * k}).Rotate("torso", t, -6 - 2 * k);
        idle.Rotate("leg_front_upper", t, 10).Rotate("leg_front_lower", t, -14);
        idle.Rotate("leg_back_upper", t, -8).Rotate("leg_back_lower", t, -10);
    }
    AnimationBuilder& move = rig.Animation("move");
    for (int i = 0; i <= 2; ++i) {
        // A cycle of 0.5 s with keys at 0, 0.25 and 0.5. The legs swing 30 degrees in opposite
        // directions and swap at the middle.
        const float t = 0.25f * static_cast<float>(i);
        const float s = i == 1 ? 1.0f : -1.0f;
        guard(move, t);
        move.Rotate("torso", t, -12);
        move.Rotate("leg_front_upper", t, 30 * s).Rotate("leg_back_upper", t, -30 * s);
        move.Rotate("leg_front_lower", t, -25).Rotate("leg_back_lower", t, -25);
    }
    AnimationBuilder& leap = rig.Animation("jumpForward");  // out of the water
    // Starts half a unit below the setup position, peaks 0.55 above it at 0.35 s and lands on it
    // at 0.7.
    leap.Translate("hip", 0, {-0.1f, -0.5f}).Translate("hip", 0.35f, {0.1f, 0.55f});
    leap.Translate("hip", 0.7f, {0, 0});
    leap.Rotate("hip", 0, 30).Rotate("hip", 0.35f, -10).Rotate("hip", 0.7f, 0);
    leap.Rotate("arm_front_upper", 0, 160).Rotate("arm_back_upper", 0, 170);
    // The arms come down into the guard pose, so the landing leads on to idle or move.
    leap.Rotate("arm_front_upper", 0.7f, 100).Rotate("arm_back_upper", 0.7f, 120);
    // The front leg is drawn up in the air and ends at 10, with the shin at -14, as in idle.
    leap.Rotate("leg_front_upper", 0, -20)
        .Rotate("leg_front_upper", 0.35f, 50)
        .Rotate("leg_front_upper", 0.7f, 10);
    leap.Rotate("leg_front_lower", 0, 0)
        .Rotate("leg_front_lower", 0.35f, -70)
        .Rotate("leg_front_lower", 0.7f, -14);
    AnimationBuilder& stab = rig.Animation("meleeAttack");
    // The arm lifts to 150 for 0.1 s, thrusts down to 80 by 0.18 and returns to the guard value it
    // began with.
    stab.Rotate("arm_front_upper", 0, 100).Rotate("arm_front_upper", 0.1f, 150);
    stab.Rotate("arm_front_upper", 0.18f, 80).Rotate("arm_front_upper", 0.45f, 100);
    stab.Rotate("arm_front_lower", 0, 60).Rotate("arm_front_lower", 0.1f, 90);
    // The forearm straightens to -5 just as the upper arm comes down, which gives the stab its
    // reach.
    stab.Rotate("arm_front_lower", 0.18f, -5).Rotate("arm_front_lower", 0.45f, 60);
    stab.Rotate("torso", 0, -6).Rotate("torso", 0.18f, -18).Rotate("torso", 0.45f, -6);
    // Set at the end of the thrust, the shared 0.18 s key of arm and torso.
    stab.Event(0.18f, "eventMeleeAttack");
    AnimationBuilder& die = rig.Animation("die");
    die.Rotate("hip", 0, 0).Rotate("hip", 0.5f, 85).Rotate("hip", 1.0f, 90);
    // Lowers the hip from 0.56 to 0.12 while it turns on to its back.
    die.Translate("hip", 0, {0, 0})
        .Translate("hip", 0.5f, {-0.3f, -0.3f})
        .Translate("hip", 1.0f, {-0.4f, -0.44f});
    die.Rotate("arm_front_upper", 0, 100).Rotate("arm_front_upper", 0.6f, 150);
    die.Duration(1.0f);
    rig.Mix(0.1f);
    return rig.ToJson();
}

}  // namespace

// The entry points hide the build functions, which are local to this source. Each call builds its
// rig anew, and no state is kept between calls.
Json BuildTankRig() {
    return BuildTank(false);
}
// Same builder as the plain tank, with the raised cannon selected and skins named with the prefix
// "cannon_".
Json BuildTankCannonRig() {
    return BuildTank(true);
}
Json BuildHelicopterRig() {
    return BuildHelicopter();
}
Json BuildBomberRig() {
    return BuildBomber();
}
Json BuildSpiderRig() {
    return BuildSpider();
}
Json BuildMonkeyRig() {
    return BuildMonkey();
}
Json BuildMarineRig() {
    return BuildMarine();
}

}  // namespace riggen
