/*
 * Builds two skeletal rigs and returns each as JSON. Both builders take the same path: an ApeLook
 * gives size and colours, ApeBones lays the skeleton, ApeLooks hangs slots and shapes on it, and
 * shared helpers add the idle, throw and death motions. Bones, slots, attachments and events are
 * tied together by plain strings repeated across these steps, so a rename has to be made in all of
 * them. The torso and head are drawn in world coordinates, so moving their bones calls for moving
 * the art too.
 */
#include "monkey_boss_rigs.h"

#include <string>

// One ape body at two sizes: the boss a hulking silverback with a grey-streaked back and a brow
// ridge, the minion a lanky little monkey with a pale face. Each blow is readable before it
// lands: the stone is lifted high behind the head before it flies, both fists go up before the
// ground slam, and the roars that call the minions open the mouth wide.
namespace riggen {

namespace {

constexpr uint32_t kInk = 0x1B1A17;
const char* const kSides[] = {"back", "front"};

Style Fill(uint32_t c, float line) {
    return {Hex(c), Hex(kInk), line};
}
Style Flat(uint32_t c) {
    return {Hex(c), {}, 0};
}

// Both builders fill this by position, and the six colours share one type, so swapping two of them
// would still compile. Change the member order and the braces together.
struct ApeLook {
    float s;  // size: lengths and shapes scale with it
    uint32_t fur, furBack, limbBack, face, eye, stone;
    // Outline width, not multiplied by s. Scaling the boss's 0.04 by 0.42 would give about 0.017;
    // the minion is given 0.025, a bolder edge for its size.
    float line;
};

// Bones of a knuckle-walking ape of size s (1 = the boss, 3.4 units tall).
void ApeBones(RigBuilder& rig, float s) {
    rig.Bone("root", "", {0, 0}, 0);
    // The straight leg takes 0.7 + 0.62 = 1.32 of this 1.35, and the rounded end of the lower leg
    // covers the remaining 0.03.
    rig.Bone("hip", "root", {0, 1.35f * s}, 0);
    for (const char* side : kSides) {
        // The std::string is needed: + on two char pointers would not compile, and == would
        // compare addresses instead of text.
        const std::string n = side;
        const float x = n == "back" ? -0.2f * s : 0.2f * s;
        rig.Bone("leg_" + n + "_upper", "hip", {x, 0}, -90, 0.7f * s);
        rig.Bone("leg_" + n + "_lower", "leg_" + n + "_upper", {0.7f * s, 0}, 0, 0.62f * s);
    }
    rig.Bone("torso", "hip", {0, 0.05f * s}, 80, 1.35f * s);
    rig.Bone("head", "torso", {1.35f * s, 0}, -80, 0.4f * s);
    for (const char* side : kSides) {
        const std::string n = side;
        // Angles add up along the chain: 80 - 160 leaves the upper arm at -80, almost straight
        // down, and the forearm's 20 brings it to -60, reaching forward.
        rig.Bone("arm_" + n + "_upper", "torso", {1.1f * s, n == "back" ? 0.15f * s : -0.1f * s},
                 -160, 0.95f * s);
        rig.Bone("arm_" + n + "_lower", "arm_" + n + "_upper", {0.95f * s, 0}, 20, 0.9f * s);
        rig.Bone(n == "front" ? "fist" : "fist_back", "arm_" + n + "_lower", {0.9f * s, 0}, 0);
    }
}

// Draws a capsule in the bone's own frame, from the joint out along x, so the rest angle doesn't
// matter. It overshoots both joints by 0.3 of the width: length 0.7 and width 0.5 give a shape
// from -0.15 to 0.85. Neighbouring limbs therefore overlap, and a bent joint shows no gap.
void Limb(RigBuilder& rig, const std::string& bone, float length, float width, uint32_t c,
          float line) {
    rig.AttachLocal(
        "default", bone, bone,
        Shapes().Rect({length / 2, 0}, {length + width * 0.6f, width}, width / 2, Fill(c, line)));
}

void ApeLooks(RigBuilder& rig, const ApeLook& l) {
    const float s = l.s;
    // Listed from the far limbs to the near ones, so the torso covers the back arm and leg while
    // the front arm passes over the head.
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
    for (const auto& slot : slots) rig.Slot(slot[0], slot[1], slot[0]);
    // Empty at rest; Throw keys the stone in. Sitting on the fist bone, it follows the hand
    // through the swing.
    rig.Slot("stone", "fist", "");
    const uint32_t back = l.limbBack;
    Limb(rig, "leg_back_upper", 0.7f * s, 0.5f * s, back, l.line);
    Limb(rig, "leg_back_lower", 0.62f * s, 0.42f * s, back, l.line);
    Limb(rig, "arm_back_upper", 0.95f * s, 0.5f * s, back, l.line);
    Limb(rig, "arm_back_lower", 0.9f * s, 0.44f * s, back, l.line);
    Limb(rig, "leg_front_upper", 0.7f * s, 0.54f * s, l.fur, l.line);
    Limb(rig, "leg_front_lower", 0.62f * s, 0.46f * s, l.fur, l.line);
    Limb(rig, "arm_front_upper", 0.95f * s, 0.56f * s, l.fur, l.line);
    Limb(rig, "arm_front_lower", 0.9f * s, 0.5f * s, l.fur, l.line);
    rig.AttachLocal("default", "fist", "fist",
                    Shapes().Ellipse({0.08f * s, 0}, {0.3f * s, 0.27f * s}, Fill(l.face, l.line)));
    rig.AttachLocal("default", "fist_back", "fist_back",
                    Shapes().Ellipse({0.08f * s, 0}, {0.27f * s, 0.24f * s}, Fill(back, l.line)));
    rig.AttachLocal("default", "stone", "stone",
                    Shapes().Polygon({{0.1f * s, 0.3f * s},
                                      {0.45f * s, 0.22f * s},
                                      {0.52f * s, -0.12f * s},
                                      {0.2f * s, -0.32f * s},
                                      {-0.12f * s, -0.1f * s}},
                                     Fill(l.stone, l.line)));
    rig.AttachWorld(
        "default", "torso", "torso",
        Shapes()
            .Ellipse({0.05f * s, 2.05f * s}, {0.85f * s, 0.92f * s}, Fill(l.fur, l.line))
            .Ellipse({-0.3f * s, 2.25f * s}, {0.45f * s, 0.55f * s}, Flat(l.furBack))
            .Ellipse({0.3f * s, 1.95f * s}, {0.45f * s, 0.55f * s}, Flat(l.face)));
    const Vec2 h{0.45f * s, 2.95f * s};
    Shapes head;
    head.Ellipse(h, {0.45f * s, 0.42f * s}, Fill(l.fur, l.line))
        .Ellipse({h.x + 0.2f * s, h.y - 0.1f * s}, {0.3f * s, 0.25f * s}, Fill(l.face, l.line))
        .Rect({h.x + 0.12f * s, h.y + 0.13f * s}, {0.48f * s, 0.1f * s}, 0.04f * s, Flat(kInk))
        .Ellipse({h.x + 0.05f * s, h.y + 0.04f * s}, {0.06f * s, 0.06f * s}, Flat(l.eye))
        .Ellipse({h.x + 0.28f * s, h.y + 0.04f * s}, {0.06f * s, 0.06f * s}, Flat(l.eye))
        .Ellipse({h.x + 0.35f * s, h.y - 0.12f * s}, {0.06f * s, 0.035f * s}, Flat(kInk));
    rig.AttachWorld("default", "head", "head", head);
    // Copied once the normal face is complete, so a change to the shared face belongs above this
    // line. The open mouth goes on last and covers the closed one. Both versions live in the head
    // slot, where animations swap them by name.
    Shapes roar = head;
    roar.Ellipse({h.x + 0.28f * s, h.y - 0.2f * s}, {0.17f * s, 0.14f * s}, Fill(0x8E1B1B, l.line))
        .Polygon({{h.x + 0.16f * s, h.y - 0.1f * s},
                  {h.x + 0.2f * s, h.y - 0.2f * s},
                  {h.x + 0.24f * s, h.y - 0.1f * s}},
                 Flat(0xF4EEDC))
        .Polygon({{h.x + 0.32f * s, h.y - 0.1f * s},
                  {h.x + 0.36f * s, h.y - 0.2f * s},
                  {h.x + 0.4f * s, h.y - 0.1f * s}},
                 Flat(0xF4EEDC));
    rig.AttachWorld("default", "head", "head_roar", roar);
}

// Knuckle-walking stance: leaning forward, both arms reaching down.
void Stance(AnimationBuilder& a, float t, float lean) {
    // Keys the torso and arms alone; hip, head and legs are left to the caller.
    a.Rotate("torso", t, -lean);
    // Adding the lean at the shoulders cancels the torso's tilt, so the upper arms hold their
    // direction while the body rocks. At lean 12 the front one points to 80 - 12 - 160 + 52 = -40,
    // and at lean 15 to 80 - 15 - 160 + 55 = -40 again.
    a.Rotate("arm_front_upper", t, 40 + lean).Rotate("arm_back_upper", t, 30 + lean);
    a.Rotate("arm_front_lower", t, 0).Rotate("arm_back_lower", t, 0);
}

void Breathing(AnimationBuilder& idle, float s) {
    for (float t : {0.0f, 0.8f, 1.6f}) {
        // The exact comparison holds because t comes from the same 0.8f literal. The first and
        // last keys both get k = 0, so the loop closes without a jump.
        const float k = t == 0.8f ? 1.0f : 0.0f;
        Stance(idle, t, 12 + 3 * k);
        idle.Translate("hip", t, {0, -0.03f * s * k});
    }
}

// Lifts a stone high behind the head, then hurls it forward at `release`.
void Throw(AnimationBuilder& a, float release, float end) {
    // The stone leaves the hand at the very time the event fires below. Keep the two together, or
    // the hand shows a stone already thrown.
    a.Attachment("stone", 0, "stone").Attachment("stone", release, "");
    // The wind-up peaks at 0.7 of release: for the boss's 0.6 that is 0.42, leaving 0.18 for the
    // swing. The end values, -12 here and 52 for the arm, equal Stance at lean 12, so the throw
    // leaves and rejoins the idle pose. It needs 0 < release < end.
    a.Rotate("torso", 0, -12)
        .Rotate("torso", release * 0.7f, 15)
        .Rotate("torso", release, -22)
        .Rotate("torso", end, -12);
    a.Rotate("arm_front_upper", 0, 52)
        .Rotate("arm_front_upper", release * 0.7f, 215)
        .Rotate("arm_front_upper", release, 120)
        .Rotate("arm_front_upper", end, 52);
    a.Rotate("arm_front_lower", 0, 0)
        .Rotate("arm_front_lower", release * 0.7f, 40)
        .Rotate("arm_front_lower", release, -10)
        .Rotate("arm_front_lower", end, 0);
    a.Event(release, "eventThrowStone");
}

void Die(AnimationBuilder& die, float s) {
    // Torso and legs hang from the hip, so turning it 88 degrees tips the whole body onto its back
    // while the hip sinks from 1.35 to 0.45 times s. Angles don't depend on size, so s is applied
    // to the translations alone.
    die.Rotate("hip", 0, 0).Rotate("hip", 0.6f, 80).Rotate("hip", 1.1f, 88);
    die.Translate("hip", 0, {0, 0})
        .Translate("hip", 0.6f, {-0.6f * s, -0.6f * s})
        .Translate("hip", 1.1f, {-0.8f * s, -0.9f * s});
    die.Rotate("arm_front_upper", 0, 40).Rotate("arm_front_upper", 0.7f, 140);
    die.Rotate("arm_back_upper", 0, 30).Rotate("arm_back_upper", 0.7f, 160);
    die.Rotate("leg_front_upper", 0, 0).Rotate("leg_front_upper", 0.7f, 40);
    die.Attachment("head", 0, "head_roar");
    die.Duration(1.4f);
}

}  // namespace

Json BuildBossMonkeyRig() {
    RigBuilder rig;
    // Size 1 is what lets the boss's own animations below use bare distances; another size would
    // need them scaled.
    const ApeLook look{1, 0x3B2F2A, 0x8A8580, 0x2A211D, 0x6E5A4E, 0xE8B52A, 0x8C8170, 0.04f};
    ApeBones(rig, look.s);
    rig.Event("eventThrowStone");
    rig.Event("eventSlam");
    ApeLooks(rig, look);

    Breathing(rig.Animation("idle"), look.s);
    // It drops in crouched, rises and beats its chest once.
    AnimationBuilder& appear = rig.Animation("appear");
    appear.Translate("hip", 0, {0, -0.45f}).Translate("hip", 0.35f, {0, -0.45f});
    appear.Translate("hip", 0.7f, {0, 0.05f}).Translate("hip", 1.3f, {0, 0});
    appear.Attachment("head", 0.6f, "head_roar").Attachment("head", 1.2f, "head");
    for (int i = 0; i <= 4; ++i) {
        const float t = 0.5f + 0.2f * static_cast<float>(i);
        // The arms work against each other: on odd steps the front shoulder drops from 110 to 85
        // while the back one rises from 85 to 110. The five keys run from 0.5 to 1.3.
        const float k = i % 2 ? 1.0f : 0.0f;
        appear.Rotate("torso", t, 6).Rotate("head", t, 12);
        appear.Rotate("arm_front_upper", t, 110 - 25 * k).Rotate("arm_front_lower", t, 75 + 20 * k);
        appear.Rotate("arm_back_upper", t, 85 + 25 * k).Rotate("arm_back_lower", t, 80 - 20 * k);
    }
    Stance(appear, 1.5f, 12);

    Throw(rig.Animation("throwStone"), 0.6f, 1.0f);

    // Both fists go up, then crash down on the ground.
    AnimationBuilder& slam = rig.Animation("groundSlam");
    for (const char* side : kSides) {
        const std::string n = side;
        // Arms, torso and hip reach the blow together at 0.6, the time of eventSlam, so retime
        // them as one.
        slam.Rotate("arm_" + n + "_upper", 0, 45)
            .Rotate("arm_" + n + "_upper", 0.45f, 190)
            .Rotate("arm_" + n + "_upper", 0.6f, 50)
            .Rotate("arm_" + n + "_upper", 1.1f, 45);
        slam.Rotate("arm_" + n + "_lower", 0, 0)
            .Rotate("arm_" + n + "_lower", 0.45f, 25)
            .Rotate("arm_" + n + "_lower", 0.6f, 0);
    }
    slam.Rotate("torso", 0, -12)
        .Rotate("torso", 0.45f, 12)
        .Rotate("torso", 0.6f, -35)
        .Rotate("torso", 1.1f, -12);
    slam.Translate("hip", 0, {0, 0})
        .Translate("hip", 0.6f, {0, -0.2f})
        .Translate("hip", 1.1f, {0, 0});
    slam.Attachment("head", 0.3f, "head_roar").Attachment("head", 0.9f, "head");
    slam.Event(0.6f, "eventSlam");

    // Two roars: beating the chest, or both arms thrown wide.
    AnimationBuilder& roarA = rig.Animation("roar1");
    roarA.Attachment("head", 0, "head_roar").Attachment("head", 1.5f, "head");
    for (int i = 0; i <= 6; ++i) {
        const float t = 0.22f * static_cast<float>(i);
        const float k = i % 2 ? 1.0f : 0.0f;
        roarA.Rotate("torso", t, 10).Rotate("head", t, 20);
        roarA.Rotate("arm_front_upper", t, 110 - 25 * k).Rotate("arm_front_lower", t, 75 + 20 * k);
        roarA.Rotate("arm_back_upper", t, 85 + 25 * k).Rotate("arm_back_lower", t, 80 - 20 * k);
    }
    Stance(roarA, 1.6f, 12);
    AnimationBuilder& roarB = rig.Animation("roar2");
    roarB.Attachment("head", 0.2f, "head_roar").Attachment("head", 1.4f, "head");
    roarB.Rotate("torso", 0, -12).Rotate("torso", 0.4f, 18).Rotate("torso", 1.2f, 18);
    roarB.Rotate("head", 0, 0).Rotate("head", 0.4f, 28).Rotate("head", 1.2f, 28);
    for (const char* side : kSides) {
        const std::string n = side;
        roarB.Rotate("arm_" + n + "_upper", 0, 45)
            .Rotate("arm_" + n + "_upper", 0.4f, n == "front" ? 150 : 200)
            .Rotate("arm_" + n + "_upper", 1.2f, n == "front" ? 155 : 205);
    }
    Stance(roarB, 1.6f, 12);
    Die(rig.Animation("die"), look.s);
    rig.Mix(0.12f);
    return rig.ToJson();
}

Json BuildBossMonkeyMinionRig() {
    RigBuilder rig;
    const ApeLook look{0.42f, 0x7A5230, 0x5C3D24, 0x5C3D24, 0xE3C4A0, 0x2B1D12, 0x9C927F, 0.025f};
    ApeBones(rig, look.s);
    rig.Event("eventThrowStone");
    ApeLooks(rig, look);
    Breathing(rig.Animation("idle"), look.s);
    AnimationBuilder& move = rig.Animation("move");
    for (int i = 0; i <= 2; ++i) {
        const float t = 0.2f * static_cast<float>(i);
        const float k = i == 1 ? 1.0f : -1.0f;
        Stance(move, t, 18);
        move.Rotate("leg_front_upper", t, 28 * k).Rotate("leg_back_upper", t, -28 * k);
        // 58 and 48 are Stance's shoulder angles at lean 18, and the swing runs against the leg on
        // the same side. Stance has just keyed these bones at the same times, so these calls must
        // follow it.
        move.Rotate("arm_front_upper", t, 58 - 28 * k).Rotate("arm_back_upper", t, 48 + 28 * k);
        move.Translate("hip", t, {0, -0.03f});
    }
    // These fall between the keys at 0, 0.2 and 0.4, giving one small hop per step.
    move.Translate("hip", 0.1f, {0, 0.02f}).Translate("hip", 0.3f, {0, 0.02f});
    Throw(rig.Animation("throwStone"), 0.4f, 0.7f);
    Die(rig.Animation("die"), look.s);
    rig.Mix(0.1f);
    return rig.ToJson();
}

}  // namespace riggen
