/*
 * Builds the rigs of the professor in his pod and of one satellite, and returns each as JSON. Each
 * builder first creates bones and slots with their art, then keys the animations, which refer to
 * all of these by name. Glows and alternative faces or shells are separate attachments that
 * animations switch on by key. Several animations are meant to be played in sequence, such as
 * extendSub and narrowSub or preShoot and shoot, so the last values of one are repeated as the
 * first values of the next.
 */
#include "professor_rig.h"

#include <string>

// The professor reads at a glance as a small wild-haired scientist under the glass dome of a
// hovering lab pod, its steel skirt lit by teal vents. His wind-ups show: the pod's arms fold out
// before the satellites fire, the emitter under the pod glows before the pulse, the beacon on the
// dome flares as the shield rises, and he throws his head back when he laughs in reinforcements.
// A satellite is a steel orb with a lens that brightens before each shot.
namespace riggen {

namespace {

constexpr uint32_t kInk = 0x15171C;
constexpr uint32_t kSteel = 0x8A96A3, kSteelDark = 0x4C5663, kSteelLight = 0xC9D3DC;
constexpr uint32_t kTeal = 0x3FE0D0, kTealPale = 0xC8FFF7, kViolet = 0xB07CFF;

Style Fill(uint32_t c, float line = 0.03f) {
    return {Hex(c), Hex(kInk), line};
}
Style Flat(uint32_t c) {
    return {Hex(c), {}, 0};
}
// Alpha is out of 255, and there is no ink edge, so glass and halos let the art behind them show
// through without a hard rim.
Style Glow(uint32_t c, uint8_t alpha) {
    return {Hex(c, alpha), {}, 0};
}

// ---- the professor ---------------------------------------------------------------------------

void ProfessorBones(RigBuilder& rig) {
    rig.Bone("root", "", {0, 0}, 0);
    // All the bones below hang from the pod, directly or through the body, so moving or tilting it
    // carries the whole figure.
    rig.Bone("pod", "root", {0, 0.55f}, 0);
    rig.Bone("emitter", "pod", {0, -0.45f}, 0);
    rig.Bone("body", "pod", {0.05f, 0.5f}, 90, 0.4f);
    // The body is turned 90 degrees, so this x offset points up: 0.55 + 0.5 + 0.5 puts the head's
    // pivot at 1.55, close to the centre of the drawn face at 1.5.
    rig.Bone("head", "body", {0.5f, 0}, 0, 0.4f);
    rig.Bone("jaw", "head", {0.05f, -0.12f}, 0, 0.2f);
    rig.Bone("arm_front", "pod", {0.95f, 0.05f}, -20, 0.6f);
    // 200 is the front arm's -20 mirrored (180 + 20), so both struts slope down and outwards.
    rig.Bone("arm_back", "pod", {-0.95f, 0.05f}, 200, 0.6f);
    rig.Bone("beacon", "pod", {0, 1.55f}, 0);
}

void ProfessorLooks(RigBuilder& rig) {
    // Slots run from back to front. Coat, head and jaw come before the dome, so they are seen
    // through its glass; the rim comes after it and hides the hem of the coat. The two glow slots
    // start empty and wait for an animation to fill them.
    rig.Slot("arm_back", "arm_back", "arm");
    rig.Slot("skirt", "pod", "skirt");
    rig.Slot("emitter", "emitter", "emitter");
    rig.Slot("emitter_glow", "emitter", "");
    rig.Slot("coat", "body", "coat");
    rig.Slot("head", "head", "head");
    rig.Slot("jaw", "jaw", "jaw");
    rig.Slot("dome", "pod", "dome");
    rig.Slot("rim", "pod", "rim");
    rig.Slot("arm_front", "arm_front", "arm");
    rig.Slot("beacon", "beacon", "beacon");
    rig.Slot("beacon_glow", "beacon", "");

    // Arms drawn along their bones: a steel strut ending in a clamp.
    const Shapes arm = Shapes()
                           .Rect({0.3f, 0}, {0.62f, 0.14f}, 0.05f, Fill(kSteelDark))
                           .Ellipse({0.62f, 0}, {0.13f, 0.13f}, Fill(kSteel))
                           .Ellipse({0.62f, 0}, {0.05f, 0.05f}, Flat(kTeal));
    // One drawing serves both arms because its parts are centred on the bone's axis. A lopsided
    // shape would hang upside down on the back arm, which is turned by 200.
    rig.AttachLocal("default", "arm_back", "arm", arm);
    rig.AttachLocal("default", "arm_front", "arm", arm);
    rig.AttachWorld("default", "skirt", "skirt",
                    Shapes()
                        .Polygon({{-1.1f, 0.62f}, {1.1f, 0.62f}, {0.75f, 0.12f}, {-0.75f, 0.12f}},
                                 Fill(kSteel, 0.04f))
                        .Rect({0, 0.3f}, {1.5f, 0.08f}, 0.03f, Flat(kSteelDark))
                        .Ellipse({-0.55f, 0.42f}, {0.09f, 0.05f}, Flat(kTeal))
                        .Ellipse({0, 0.42f}, {0.09f, 0.05f}, Flat(kTeal))
                        .Ellipse({0.55f, 0.42f}, {0.09f, 0.05f}, Flat(kTeal)));
    rig.AttachWorld("default", "emitter", "emitter",
                    Shapes()
                        .Polygon({{-0.35f, 0.14f}, {0.35f, 0.14f}, {0.2f, -0.08f}, {-0.2f, -0.08f}},
                                 Fill(kSteelDark))
                        .Ellipse({0, -0.06f}, {0.16f, 0.07f}, Flat(kTeal)));
    rig.AttachWorld("default", "emitter_glow", "emitter_glow",
                    Shapes()
                        .Ellipse({0, -0.1f}, {0.6f, 0.3f}, Glow(kViolet, 110))
                        .Ellipse({0, -0.08f}, {0.3f, 0.14f}, Glow(kTealPale, 230)));
    rig.AttachWorld(
        "default", "coat", "coat",
        Shapes()
            .Polygon({{-0.38f, 0.6f}, {0.42f, 0.6f}, {0.32f, 1.2f}, {-0.28f, 1.2f}}, Fill(0xF2F1EC))
            .Polygon({{0.02f, 1.2f}, {0.14f, 0.95f}, {0.24f, 1.2f}}, Flat(0x7A2230))
            .Rect({0.3f, 0.85f}, {0.2f, 0.08f}, 0.03f, Flat(kInk)));
    rig.AttachWorld("default", "head", "head",
                    Shapes()
                        // Wild white hair, then the face, the goggles and the moustache.
                        .Ellipse({-0.22f, 1.6f}, {0.2f, 0.16f}, Fill(0xF7F7F7, 0.02f))
                        .Ellipse({0.05f, 1.78f}, {0.18f, 0.12f}, Fill(0xF7F7F7, 0.02f))
                        .Ellipse({0.05f, 1.5f}, {0.3f, 0.32f}, Fill(0xF1C9A5))
                        .Rect({0.14f, 1.56f}, {0.36f, 0.1f}, 0.03f, Flat(kInk))
                        .Ellipse({0.22f, 1.56f}, {0.11f, 0.11f}, Fill(kTeal, 0.025f))
                        .Ellipse({0.22f, 1.56f}, {0.05f, 0.05f}, Flat(kTealPale))
                        .Ellipse({0.3f, 1.48f}, {0.07f, 0.05f}, Flat(0xE0A882))
                        .Ellipse({0.22f, 1.38f}, {0.13f, 0.04f}, Flat(0xE6E6E6)));
    rig.AttachWorld("default", "jaw", "jaw",
                    Shapes().Ellipse({0.2f, 1.31f}, {0.08f, 0.03f}, Flat(0x5A1E22)));
    // Shares the jaw slot with the closed mouth, so showing one replaces the other. The laugh and
    // die animations switch to it.
    rig.AttachWorld("default", "jaw", "jaw_open",
                    Shapes()
                        .Ellipse({0.2f, 1.28f}, {0.1f, 0.08f}, Flat(0x5A1E22))
                        .Rect({0.2f, 1.33f}, {0.14f, 0.03f}, 0.01f, Flat(0xFFFFFF)));
    // The glass tops out at 1.2 + 0.78 = 1.98 and the hair at 1.78 + 0.12 = 1.90, so there is
    // little room for a taller head.
    rig.AttachWorld("default", "dome", "dome",
                    Shapes()
                        .Ellipse({0, 1.2f}, {0.82f, 0.78f}, Glow(0x9FE8FF, 70))
                        .Ellipse({-0.35f, 1.55f}, {0.16f, 0.22f}, Glow(0xFFFFFF, 90)));
    rig.AttachWorld("default", "rim", "rim",
                    Shapes()
                        .Rect({0, 0.62f}, {1.9f, 0.16f}, 0.08f, Fill(kSteelLight))
                        .Rect({0, 0.62f}, {1.3f, 0.05f}, 0.02f, Flat(kTeal)));
    // The stem starts at 1.94, just inside the dome, so no gap shows. The beacon bone sits at 0.55
    // + 1.55 = 2.10, near the lamp's centre at 2.14, so the lamp swells almost in place.
    rig.AttachWorld("default", "beacon", "beacon",
                    Shapes()
                        .Rect({0, 2.02f}, {0.08f, 0.16f}, 0.02f, Flat(kSteelDark))
                        .Ellipse({0, 2.14f}, {0.08f, 0.08f}, Fill(kViolet, 0.02f)));
    rig.AttachWorld("default", "beacon_glow", "beacon_glow",
                    Shapes()
                        .Ellipse({0, 2.14f}, {0.42f, 0.42f}, Glow(kViolet, 90))
                        .Ellipse({0, 2.14f}, {0.16f, 0.16f}, Glow(0xFFFFFF, 220)));
}

void ProfessorAnimations(RigBuilder& rig) {
    AnimationBuilder& idle = rig.Animation("idle");
    idle.Translate("pod", 0, {0, 0})
        .Translate("pod", 0.9f, {0, 0.08f})
        .Translate("pod", 1.8f, {0, 0});
    idle.Rotate("head", 0, 0).Rotate("head", 0.9f, 3).Rotate("head", 1.8f, 0);

    // The arms swing out to hold the ring, and fold back when the volley is over.
    AnimationBuilder& extend = rig.Animation("extendSub");
    // The signs differ because the arms are mirrored: -20 + 35 = 15 and 200 - 35 = 165, both 15
    // degrees above the horizontal. Scaling x alone lengthens a strut without thickening it.
    extend.Rotate("arm_front", 0, 0).Rotate("arm_front", 0.4f, 35);
    extend.Rotate("arm_back", 0, 0).Rotate("arm_back", 0.4f, -35);
    extend.Scale("arm_front", 0, {1, 1}).Scale("arm_front", 0.4f, {1.3f, 1});
    extend.Scale("arm_back", 0, {1, 1}).Scale("arm_back", 0.4f, {1.3f, 1});
    AnimationBuilder& narrow = rig.Animation("narrowSub");
    // Starts on exactly the angles and scales where extendSub ends; change the two together or the
    // arms will jump.
    narrow.Rotate("arm_front", 0, 35).Rotate("arm_front", 0.4f, 0);
    narrow.Rotate("arm_back", 0, -35).Rotate("arm_back", 0.4f, 0);
    narrow.Scale("arm_front", 0, {1.3f, 1}).Scale("arm_front", 0.4f, {1, 1});
    narrow.Scale("arm_back", 0, {1.3f, 1}).Scale("arm_back", 0.4f, {1, 1});

    // The emitter swells and glows: the pulse is coming.
    AnimationBuilder& pulse = rig.Animation("pulse");
    // The glow sits on the emitter bone, so the swelling below enlarges it too. The emitter ends
    // at 1.2, still swollen, as the animation stops on its last key.
    pulse.Attachment("emitter_glow", 0.1f, "emitter_glow");
    pulse.Scale("emitter", 0, {1, 1})
        .Scale("emitter", 0.5f, {1.35f, 1.35f})
        .Scale("emitter", 0.8f, {1.2f, 1.2f});
    pulse.Rotate("head", 0, 0).Rotate("head", 0.8f, -12);
    pulse.Duration(0.8f);

    AnimationBuilder& laugh = rig.Animation("laugh");
    laugh.Attachment("jaw", 0, "jaw_open");
    // Positive angles tip the head back, away from the +x he faces, so 8 and 16 in turn give two
    // backward jerks.
    laugh.Rotate("head", 0, 8)
        .Rotate("head", 0.15f, 16)
        .Rotate("head", 0.3f, 8)
        .Rotate("head", 0.45f, 16)
        .Rotate("head", 0.6f, 8);
    laugh.Translate("body", 0, {0, 0})
        .Translate("body", 0.3f, {0.04f, 0})
        .Translate("body", 0.6f, {0, 0});

    AnimationBuilder& toShield = rig.Animation("idleToImmortal");
    toShield.Attachment("beacon_glow", 0, "beacon_glow");
    toShield.Scale("beacon", 0, {1, 1})
        .Scale("beacon", 0.3f, {1.6f, 1.6f})
        .Scale("beacon", 0.5f, {1.2f, 1.2f});
    AnimationBuilder& shield = rig.Animation("immortal");
    shield.Attachment("beacon_glow", 0, "beacon_glow");
    // Begins and ends at 1.2, the scale idleToImmortal finishes on, so it follows on without a
    // step and can repeat. The glow is keyed again above, so it doesn't depend on the animation
    // before.
    shield.Scale("beacon", 0, {1.2f, 1.2f})
        .Scale("beacon", 0.5f, {1.4f, 1.4f})
        .Scale("beacon", 1, {1.2f, 1.2f});

    AnimationBuilder& die = rig.Animation("die");
    // The pod first lists 18 degrees forward, then rolls 43 degrees back the other way while it
    // sinks by 0.6, from 0.55 to just under the origin.
    die.Rotate("pod", 0, 0).Rotate("pod", 0.6f, -18).Rotate("pod", 1.4f, 25);
    die.Translate("pod", 0, {0, 0}).Translate("pod", 1.4f, {0.3f, -0.6f});
    die.Rotate("head", 0, 0).Rotate("head", 0.5f, -35);
    // Both glows are cleared at time 0, so dying in the middle of a pulse or shield doesn't leave
    // them lit.
    die.Attachment("jaw", 0.2f, "jaw_open")
        .Attachment("beacon_glow", 0, "")
        .Attachment("emitter_glow", 0, "");
    die.Duration(1.6f);
}

// ---- a satellite -----------------------------------------------------------------------------

void SatelliteLooks(RigBuilder& rig) {
    // The satellite's bones are made here along with its art, so this has to run before
    // SatelliteAnimations.
    rig.Bone("root", "", {0, 0}, 0);
    rig.Bone("orb", "root", {0, 0}, 0);
    rig.Bone("lens", "orb", {0.2f, 0}, 0);
    rig.Slot("fins", "orb", "fins");
    rig.Slot("orb", "orb", "orb");
    rig.Slot("lens", "lens", "lens");
    // Placed on the lens bone so that the halo grows with it: at preShoot's final scale of 1.4 its
    // radius goes from 0.26 to about 0.36.
    rig.Slot("charge", "lens", "");
    // The two fins are mirror images across the x axis. Their slot comes before the orb's, so the
    // inner corners, about 0.22 from the centre, are hidden behind its 0.32 radius.
    rig.AttachWorld(
        "default", "fins", "fins",
        Shapes()
            .Polygon({{-0.1f, 0.2f}, {-0.45f, 0.42f}, {-0.3f, 0.1f}}, Fill(kSteelDark))
            .Polygon({{-0.1f, -0.2f}, {-0.45f, -0.42f}, {-0.3f, -0.1f}}, Fill(kSteelDark)));
    rig.AttachWorld("default", "orb", "orb",
                    Shapes()
                        .Ellipse({0, 0}, {0.32f, 0.32f}, Fill(kSteel, 0.035f))
                        .Ellipse({-0.08f, 0.1f}, {0.12f, 0.09f}, Flat(kSteelLight))
                        .Rect({-0.05f, 0}, {0.5f, 0.05f}, 0.02f, Flat(kSteelDark)));
    rig.AttachWorld("default", "orb", "orb_broken",
                    Shapes()
                        .Ellipse({0, 0}, {0.3f, 0.3f}, Fill(0x3A3F46, 0.035f))
                        .Line({-0.2f, 0.15f}, {0.05f, -0.05f}, 0.04f, Flat(kInk))
                        .Line({0.05f, -0.05f}, {0.02f, -0.25f}, 0.04f, Flat(kInk)));
    rig.AttachWorld("default", "lens", "lens",
                    Shapes()
                        .Ellipse({0.24f, 0}, {0.1f, 0.12f}, Fill(kInk, 0.02f))
                        .Ellipse({0.26f, 0}, {0.06f, 0.08f}, Flat(kTeal)));
    rig.AttachWorld("default", "lens", "lens_dark",
                    Shapes().Ellipse({0.24f, 0}, {0.1f, 0.12f}, Flat(kInk)));
    rig.AttachWorld("default", "charge", "charge",
                    Shapes()
                        .Ellipse({0.3f, 0}, {0.26f, 0.26f}, Glow(kTeal, 110))
                        .Ellipse({0.3f, 0}, {0.1f, 0.1f}, Glow(kTealPale, 240)));
}

void SatelliteAnimations(RigBuilder& rig) {
    AnimationBuilder& idle = rig.Animation("idle");
    idle.Scale("lens", 0, {1, 1}).Scale("lens", 0.6f, {1.15f, 1.15f}).Scale("lens", 1.2f, {1, 1});
    AnimationBuilder& pre = rig.Animation("preShoot");
    pre.Attachment("charge", 0, "charge");
    // The lens stops at 1.4, where shoot picks it up and shrinks it back to 1.
    pre.Scale("lens", 0, {1, 1}).Scale("lens", 0.3f, {1.4f, 1.4f});
    AnimationBuilder& shoot = rig.Animation("shoot");
    shoot.Attachment("charge", 0.06f, "");
    shoot.Translate("orb", 0, {0, 0})
        .Translate("orb", 0.06f, {-0.1f, 0})
        .Translate("orb", 0.25f, {0, 0});
    shoot.Scale("lens", 0, {1.4f, 1.4f}).Scale("lens", 0.25f, {1, 1});
    // Fires before the recoil peaks and the charge goes out, both at 0.06, so the shot leaves
    // while the lens is still lit. The charge itself is switched on in preShoot, not here.
    shoot.Event(0.03f, "eventShoot");
    AnimationBuilder& die = rig.Animation("die");
    // Swaps the shell and lens for their dead versions at once and drops any charge, so a
    // satellite killed while aiming goes dark. Fins have no broken version and stay as they are.
    die.Attachment("orb", 0, "orb_broken")
        .Attachment("lens", 0, "lens_dark")
        .Attachment("charge", 0, "");
    die.Rotate("orb", 0, 0).Rotate("orb", 0.5f, -50);
    die.Scale("orb", 0, {1.2f, 1.2f}).Scale("orb", 0.3f, {0.9f, 0.9f});
    // Runs 0.1 past the last key, holding the tilted wreck briefly.
    die.Duration(0.6f);
}

}  // namespace

Json BuildProfessorRig() {
    RigBuilder rig;
    ProfessorBones(rig);
    ProfessorLooks(rig);
    ProfessorAnimations(rig);
    rig.Mix(0.12f);
    return rig.ToJson();
}

Json BuildProfessorSatelliteRig() {
    RigBuilder rig;
    SatelliteLooks(rig);
    // Declares the event that shoot keys by the same name; the two strings must agree.
    rig.Event("eventShoot");
    SatelliteAnimations(rig);
    rig.Mix(0.08f);
    return rig.ToJson();
}

}  // namespace riggen
