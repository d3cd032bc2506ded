/*
 * Assembles the submarine's skeleton, drawn parts and animations in one RigBuilder and returns
 * them as JSON. Bones lays out the joints, Looks hangs vector shapes on them through slots, and
 * Animations keys those same bones and slots over time. The three steps are tied together only by
 * strings, so renaming a bone, slot or event means changing it in each step that uses it. Nearly
 * everything hangs off the hull bone, so moving the hull carries the whole boat, while no
 * animation moves the root.
 */
#include "submarine_rig.h"

// The submarine: a long riveted hull riding low in the water, a conning tower with a periscope,
// a rocket battery on the after deck, a hatch on the fore deck and a torpedo tube in the bow.
// Each attack shows first: the battery swings up before rockets, the hatch lifts before marines,
// the bow dips and the tube flashes before a torpedo.
namespace riggen {

namespace {

constexpr uint32_t kInk = 0x15181C;

// Ink-outlined fill for solid parts; Flat and Glow pass a zero line width, so details and light
// draw without an edge.
Style Fill(uint32_t c, float line = 0.03f) {
    return {Hex(c), Hex(kInk), line};
}
Style Flat(uint32_t c) {
    return {Hex(c), {}, 0};
}
// Alpha runs from 0 to 255, so the water's 215 is about 84% opaque and the hull still shows
// faintly through.
Style Glow(uint32_t c, uint8_t alpha) {
    return {Hex(c, alpha), {}, 0};
}

constexpr uint32_t kHull = 0x4C5A66, kHullShade = 0x33404B, kDeck = 0x5E6D79, kRust = 0x9A4A2C,
                   kStripe = 0xC8372D, kMetal = 0x7D8A94, kLight = 0xFFD54A;

// Positions are relative to the parent. The tower stands at 0.6 on a deck whose top edge is at
// 0.62, which hides its foot, and the periscope at 1.25 starts inside the tower's cap (1.13 to
// 1.27).
void Bones(RigBuilder& rig) {
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("hull", "root", {0, -0.6f}, 0);
    rig.Bone("tower", "hull", {0.1f, 0.6f}, 0);
    rig.Bone("periscope", "tower", {0.35f, 1.25f}, 0);
    rig.Bone("battery", "hull", {-1.55f, 0.7f}, 0, 1);
    rig.Bone("hatch", "hull", {1.25f, 0.62f}, 0, 0.6f);
    rig.Bone("tube", "hull", {3.05f, -0.05f}, 0);
    rig.Bone("propeller", "hull", {-3.25f, -0.25f}, 0);
}

// The waterline slot rides the hull bone and tube_flash the tube bone, so both bob, tilt and sink
// with the boat.
void Looks(RigBuilder& rig) {
    rig.Slot("propeller", "propeller", "propeller");
    rig.Slot("battery", "battery", "battery");
    rig.Slot("hull", "hull", "hull");
    rig.Slot("waterline", "hull", "waterline");
    rig.Slot("tower", "tower", "tower");
    rig.Slot("periscope", "periscope", "periscope");
    rig.Slot("hatch", "hatch", "hatch");
    rig.Slot("tube", "tube", "tube");
    rig.Slot("tube_flash", "tube", "");

    // Both blades meet at the bone's origin, so the spin turns about the hub, which is added last
    // to cover the joint.
    rig.AttachLocal("default", "propeller", "propeller",
                    Shapes()
                        .Polygon({{0, 0}, {-0.25f, 0.45f}, {-0.05f, 0.05f}}, Fill(kMetal))
                        .Polygon({{0, 0}, {-0.25f, -0.45f}, {-0.05f, -0.05f}}, Fill(kMetal))
                        .Ellipse({0, 0}, {0.1f, 0.1f}, Fill(kHullShade)));
    rig.AttachLocal(
        "default", "hull", "hull",
        Shapes()
            // The cigar hull: a blunt bow at +x, tapering to the stern.
            .Polygon({{-3.3f, -0.2f},
                      {-2.6f, -0.75f},
                      {2.4f, -0.8f},
                      {3.05f, -0.45f},
                      {3.25f, 0.05f},
                      {2.9f, 0.5f},
                      {2.2f, 0.62f},
                      {-2.6f, 0.62f},
                      {-3.3f, 0.25f}},
                     Fill(kHull, 0.045f))
            .Polygon({{-2.6f, 0.42f}, {2.5f, 0.42f}, {2.2f, 0.62f}, {-2.6f, 0.62f}}, Flat(kDeck))
            .Rect({0, -0.1f}, {5.6f, 0.12f}, 0.04f, Flat(kStripe))
            .Rect({-1.9f, -0.45f}, {0.7f, 0.18f}, 0.05f, Flat(kRust))
            .Rect({1.1f, -0.5f}, {0.5f, 0.14f}, 0.05f, Flat(kRust))
            // Portholes, lit from inside.
            .Ellipse({-0.9f, 0.18f}, {0.11f, 0.11f}, Fill(kLight, 0.025f))
            .Ellipse({-0.3f, 0.18f}, {0.11f, 0.11f}, Fill(kLight, 0.025f))
            .Ellipse({0.3f, 0.18f}, {0.11f, 0.11f}, Fill(kLight, 0.025f))
            .Ellipse({2.0f, 0.15f}, {0.11f, 0.11f}, Fill(kLight, 0.025f))
            // The skull badge on the bow: the boss's mark.
            .Ellipse({2.65f, 0.12f}, {0.19f, 0.17f}, Fill(0xEDE6D6, 0.02f))
            .Ellipse({2.59f, 0.15f}, {0.045f, 0.045f}, Flat(kInk))
            .Ellipse({2.72f, 0.15f}, {0.045f, 0.045f}, Flat(kInk))
            .Rect({2.65f, 0.0f}, {0.12f, 0.07f}, 0.02f, Flat(0xEDE6D6)));
    // Below the waterline the river covers the hull.
    rig.AttachLocal("default", "waterline", "waterline",
                    Shapes()
                        .Rect({0, -0.52f}, {6.9f, 0.64f}, 0.1f, Glow(0x2B7FA8, 215))
                        .Rect({0, -0.21f}, {6.9f, 0.06f}, 0.03f, Glow(0xBFE8F5, 220)));
    rig.AttachLocal(
        "default", "tower", "tower",
        Shapes()
            .Polygon({{-0.75f, 0}, {0.7f, 0}, {0.55f, 1.2f}, {-0.5f, 1.2f}}, Fill(kHull, 0.04f))
            .Rect({0.02f, 1.2f}, {1.15f, 0.14f}, 0.05f, Fill(kHullShade, 0.02f))
            .Rect({0.1f, 0.75f}, {0.8f, 0.2f}, 0.05f, Fill(0x1F2A33, 0.02f))
            .Rect({0.1f, 0.75f}, {0.62f, 0.08f}, 0.03f, Flat(kLight))
            .Rect({-0.05f, 0.35f}, {1.0f, 0.1f}, 0.03f, Flat(kStripe)));
    rig.AttachLocal("default", "periscope", "periscope",
                    Shapes()
                        .Rect({0, 0.3f}, {0.1f, 0.6f}, 0.03f, Fill(kMetal, 0.02f))
                        .Rect({0.1f, 0.6f}, {0.3f, 0.12f}, 0.04f, Fill(kMetal, 0.02f))
                        .Ellipse({0.24f, 0.6f}, {0.05f, 0.05f}, Flat(0x9BE7FF)));
    // The box reaches from -0.225 to 0.925 along x, so the bone sits near its rear and a positive
    // turn lifts the muzzles at x 0.9. At 38 degrees their midpoint goes from (0.9, 0.325) to
    // about (0.51, 0.81).
    rig.AttachLocal("default", "battery", "battery",
                    Shapes()
                        .Rect({0, 0.05f}, {0.3f, 0.3f}, 0.05f, Fill(kHullShade))
                        .Rect({0.35f, 0.32f}, {1.15f, 0.5f}, 0.08f, Fill(0x55634D, 0.035f))
                        .Ellipse({0.9f, 0.45f}, {0.09f, 0.09f}, Flat(kInk))
                        .Ellipse({0.9f, 0.2f}, {0.09f, 0.09f}, Flat(kInk))
                        .Ellipse({0.65f, 0.45f}, {0.05f, 0.05f}, Flat(kStripe))
                        .Ellipse({0.65f, 0.2f}, {0.05f, 0.05f}, Flat(kStripe)));
    // The lid is drawn from the bone forward (x -0.01 to 0.61), which makes the bone its hinge.
    rig.AttachLocal("default", "hatch", "hatch",
                    Shapes()
                        .Rect({0.3f, 0.04f}, {0.62f, 0.1f}, 0.04f, Fill(kMetal, 0.025f))
                        .Ellipse({0.3f, 0.1f}, {0.08f, 0.05f}, Fill(kHullShade, 0.02f)));
    rig.AttachLocal("default", "tube", "tube",
                    Shapes()
                        .Ellipse({0, 0}, {0.16f, 0.16f}, Fill(kHullShade))
                        .Ellipse({0, 0}, {0.09f, 0.09f}, Flat(kInk)));
    rig.AttachLocal("default", "tube_flash", "tube_flash",
                    Shapes()
                        .Ellipse({0.1f, 0}, {0.35f, 0.22f}, Glow(0xFFE7A0, 200))
                        .Ellipse({0.05f, 0}, {0.2f, 0.12f}, Glow(0xFFFFFF, 230)));
}

void Animations(RigBuilder& rig) {
    // Riding the swell.
    AnimationBuilder& idle = rig.Animation("idle");
    // Bob and pitch both peak at 1 s and are back at 0 by 2 s, so the loop closes without a jump.
    idle.Translate("hull", 0, {0, 0})
        .Translate("hull", 1.0f, {0, 0.06f})
        .Translate("hull", 2.0f, {0, 0});
    idle.Rotate("hull", 0, 0).Rotate("hull", 1.0f, 0.6f).Rotate("hull", 2.0f, 0);
    // A multiple of 360 ends on the starting pose. Here -720 over 2 s is one turn a second; move
    // does the same in 0.5 s, four turns a second. Linear keys hold the speed steady across the
    // loop.
    idle.Rotate("propeller", 0, 0, kLinear).Rotate("propeller", 2.0f, -720, kLinear);
    idle.Rotate("battery", 0, 0).Rotate("hatch", 0, 0);
    AnimationBuilder& move = rig.Animation("move");
    move.Rotate("propeller", 0, 0, kLinear).Rotate("propeller", 0.5f, -720, kLinear);
    move.Translate("hull", 0, {0, 0})
        .Translate("hull", 0.25f, {0, 0.04f})
        .Translate("hull", 0.5f, {0, 0});

    // The battery swings up and its tubes fire one by one.
    AnimationBuilder& toRocket = rig.Animation("idleToRocket");
    // Ends at 38, the angle shootRocket starts and finishes on; change the three together or the
    // battery will jump between them.
    toRocket.Rotate("battery", 0, 0).Rotate("battery", 0.5f, 38);
    toRocket.Rotate("periscope", 0, 0).Rotate("periscope", 0.5f, 0);
    AnimationBuilder& rocket = rig.Animation("shootRocket");
    // The kick peaks at 0.06 s, just after the launch event at 0.04 s, and has settled by 0.3 s,
    // so another shot can follow directly.
    rocket.Rotate("battery", 0, 38).Rotate("battery", 0.06f, 32).Rotate("battery", 0.3f, 38);
    rocket.Translate("battery", 0, {0, 0})
        .Translate("battery", 0.06f, {-0.1f, -0.04f})
        .Translate("battery", 0.3f, {0, 0});
    rocket.Event(0.04f, "eventShootRocket");
    rocket.Duration(0.32f);

    // The bow dips, the tube flashes.
    AnimationBuilder& torpedo = rig.Animation("shootTorpedo");
    // With the bow at +x, a negative turn pushes it down. The launch event shares the 0.04 s mark
    // with the flash, which lasts 0.12 s.
    torpedo.Rotate("hull", 0, 0).Rotate("hull", 0.08f, -2.5f).Rotate("hull", 0.35f, 0);
    torpedo.Attachment("tube_flash", 0.04f, "tube_flash").Attachment("tube_flash", 0.16f, "");
    torpedo.Event(0.04f, "eventShootTorpedo");
    torpedo.Duration(0.35f);

    // The fore hatch swings open; it stays open while the marines come out.
    AnimationBuilder& spawn = rig.Animation("spawn");
    // 118 degrees takes the lid past upright, leaning back towards the tower. The last key is at
    // 0.5 s, so the open pose holds for the final 0.1 s.
    spawn.Rotate("hatch", 0, 0).Rotate("hatch", 0.5f, 118);
    spawn.Translate("hull", 0, {0, 0}).Translate("hull", 0.5f, {0, 0.1f});
    spawn.Duration(0.6f);

    // Holed, it lists and goes down by the stern.
    AnimationBuilder& die = rig.Animation("die");
    // A positive turn raises the bow and drops the stern. The hull settles 0.3 in the first 0.6 s,
    // then falls to 2.6 by 2.2 s; eventSink fires at 2.0 s, shortly before it reaches the bottom.
    die.Rotate("hull", 0, 0).Rotate("hull", 2.2f, 9);
    die.Translate("hull", 0, {0, 0})
        .Translate("hull", 0.6f, {0, -0.3f})
        .Translate("hull", 2.2f, {0, -2.6f});
    die.Rotate("battery", 0, 0).Rotate("battery", 0.8f, -20);
    die.Event(2.0f, "eventSink");
    die.Duration(2.4f);
}

}  // namespace

Json BuildSubmarineRig() {
    RigBuilder rig;
    Bones(rig);
    // These names must match the ones Animations fires.
    rig.Event("eventShootRocket");
    rig.Event("eventShootTorpedo");
    rig.Event("eventSink");
    Looks(rig);
    Animations(rig);
    rig.Mix(0.12f);
    // Consecutive rockets cut straight over: a 0.12 s blend would outlast both the launch at 0.04
    // s and the kick at 0.06 s, smearing the recoil.
    rig.Mix("shootRocket", "shootRocket", 0);
    return rig.ToJson();
}

}  // namespace riggen
