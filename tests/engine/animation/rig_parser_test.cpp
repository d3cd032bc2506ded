/*
 * Feeds rig descriptions in JSON to the parser and checks both halves of its result: the rig,
 * which is null when nothing usable could be built, and the list of problems. One well-formed rig
 * serves as the base. It is read as it stands, played on a Skeleton to see the draw order change,
 * and damaged in one place per case to see what gets reported. Faults are expected to come back as
 * text in the result and not as exceptions, and many of them still leave a usable rig.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton.h"
#include "test_rig.h"

using namespace engine;
using Json = nlohmann::ordered_json;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TEST(RigParserTest, ReadsEverySectionOfAWellFormedRig) {
    const RigParseResult r = ParseRigText(animation_test::kTestRigJson, "test");
    ASSERT_NE(r.rig, nullptr);
    EXPECT_TRUE(r.problems.empty()) << testing::PrintToString(r.problems);
    const RigData& rig = *r.rig;
    EXPECT_EQ(rig.Name(), "test");
    EXPECT_EQ(rig.Bones().size(), 5u);
    // Bones refer to their parent by index, so the link is compared with the index of the bone
    // found by name.
    EXPECT_EQ(rig.FindBone("hand")->parent, rig.FindBone("arm")->index);
    EXPECT_FLOAT_EQ(rig.FindBone("aim")->x, 5);
    EXPECT_EQ(rig.FindSlot("arm")->color, (Color{1, 0, 0, 128 / 255.0f}));
    // -1 stands for a slot that shows no attachment in the base pose.
    EXPECT_EQ(rig.FindSlot("flash")->attachment, -1);
    ASSERT_NE(rig.FindSkin("red"), nullptr);
    EXPECT_EQ(rig.FindSkin("red")->Size(), 1u);

    // An attachment is looked up in a skin by two numbers, the slot's index and the index of the
    // attachment's name, so both names have to be resolved first.
    const Attachment* flash =
        rig.DefaultSkin()->Find(rig.FindSlot("flash")->index, rig.FindAttachmentName("flash"));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->kind, AttachmentKind::Sprite);
    EXPECT_EQ(flash->region, "Effect/flash");
    EXPECT_EQ(flash->size, (Vec2{0.5f, 0.25f}));
    const Attachment* body = rig.DefaultSkin()->Find(0, rig.FindAttachmentName("body"));
    ASSERT_NE(body, nullptr);
    // The list holds corner indices, three for each triangle: 2 * 3 = 6.
    EXPECT_EQ(body->triangles.size(), 6u) << "a sharp rectangle is two triangles";

    const Animation* walk = rig.FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->Events().size(), 2u);
    EXPECT_EQ(walk->Events()[1].Name(), "step");
    EXPECT_EQ(walk->Events()[1].intValue, 2) << "a key overrides the declared payload";
    const Animation* attack = rig.FindAnimation("attack");
    EXPECT_EQ(attack->Events()[1].intValue, 7) << "declared defaults fill the rest";
    EXPECT_EQ(attack->Events()[1].stringValue, "boom");

    EXPECT_FLOAT_EQ(rig.DefaultMix(), 0.2f);
    // A mix belongs to an ordered pair. Left to attack has an entry of 0, while attack to left has
    // none and comes back empty, so an explicit 0 must stay distinct from a missing entry.
    EXPECT_EQ(rig.PairMix(*rig.FindAnimation("left"), *attack), 0.0f);
    EXPECT_FALSE(rig.PairMix(*attack, *rig.FindAnimation("left")).has_value());
}

// An order lists slot indices by drawing position. With "hat" at index 2 and an offset of two
// places back it lands at 2 - 2 = 0, and the others close up behind it without changing their
// order: 0, 1, 3.
TEST(RigParserTest, DrawOrderOffsetsMoveSlotsAndKeepTheRestInOrder) {
    const Animation* a = animation_test::TestRig()->FindAnimation("reorder");
    const DrawOrderTimeline& d = a->Timelines().drawOrder;
    ASSERT_EQ(d.orders.size(), 1u);
    // Slots body, arm, hat, flash: "hat" moves two places back.
    EXPECT_THAT(d.orders[0], ElementsAre(2, 0, 1, 3));

    Skeleton s(animation_test::TestRig());
    s.ResetToBasePose();
    // The key lies between 0.4 and 0.6. Applied before it, the timeline must leave the base order
    // alone; applied after it, the whole new order holds until the pose is reset.
    a->Apply(s, 0.4f, 1, {});
    EXPECT_THAT(s.DrawOrder(), ElementsAre(0, 1, 2, 3)) << "before its key";
    a->Apply(s, 0.6f, 1, {});
    EXPECT_THAT(s.DrawOrder(), ElementsAre(2, 0, 1, 3));
    s.ResetToBasePose();
    EXPECT_THAT(s.DrawOrder(), ElementsAre(0, 1, 2, 3));
}

// One way of spoiling the good rig. `edit` changes a private copy, `usable` tells whether a rig
// must still come out, and `message` need only be part of what is reported.
struct AuthoringError {
    const char* what;
    std::function<void(Json&)> edit;
    bool usable;          // the rig still loads
    const char* message;  // part of the reported problem
};

TEST(RigParserTest, AuthoringErrorsAreReportedNeverThrown) {
    const Json base = Json::parse(animation_test::kTestRigJson);
    // Faults in the bones, and most of those in the slots, leave no rig. Faults in animations,
    // skins, inverse kinematics or mixes, and a base attachment that no skin has, are reported
    // while the rig still loads. The two range cases use numbers that fit a double but not a
    // float, whose largest value is about 3.4e38.
    const AuthoringError cases[] = {
        {"bones missing", [](Json& j) { j.erase("bones"); }, false, "at least one bone"},
        {"parent after child", [](Json& j) { j["bones"][1]["parent"] = "arm"; }, false,
         "must come first"},
        {"second root", [](Json& j) { j["bones"][2].erase("parent"); }, false, "no parent"},
        {"bone number is text", [](Json& j) { j["bones"][1]["x"] = "1"; }, false, "number"},
        {"bone number too large", [](Json& j) { j["bones"][1]["x"] = 1e308; }, false,
         "\"x\" = 1e+308 is out of range"},
        {"key angle too large",
         [](Json& j) { j["animations"]["walk"]["bones"]["body"]["translate"][0]["x"] = -1e39; },
         true, "is out of range"},
        {"draw order key on an unknown slot",
         [](Json& j) {
             // Adds a draw order with a single key at time 0 that moves a slot called "tail" by
             // one place. The rig's slots are body, arm, hat and flash, so the name cannot be
             // resolved.
             j["animations"]["walk"]["drawOrder"] = Json::array({Json{
                 {"time", 0}, {"offsets", Json::array({Json{{"slot", "tail"}, {"offset", 1}}})}}});
         },
         true, "unknown slot in draw order"},
        {"duplicate slot", [](Json& j) { j["slots"][1]["name"] = "body"; }, false, "twice"},
        {"slot on unknown bone", [](Json& j) { j["slots"][0]["bone"] = "tail"; }, false, "tail"},
        {"animation keys unknown bone",
         [](Json& j) { j["animations"]["left"]["bones"]["tail"] = Json::object(); }, true,
         "no bone \"tail\""},
        {"undeclared event", [](Json& j) { j["animations"]["walk"]["events"][0]["name"] = "jump"; },
         true, "undeclared event \"jump\""},
        {"keys out of order",
         [](Json& j) { j["animations"]["walk"]["bones"]["body"]["translate"][1]["time"] = -1; },
         true, "time order"},
        {"bad colour", [](Json& j) { j["slots"][1]["color"] = "#12"; }, false, "bad colour"},
        {"bad shape colour",
         [](Json& j) { j["skins"]["red"]["hat"]["hat"]["shapes"][0]["color"] = "red"; }, true,
         "bad colour"},
        {"unknown shape",
         [](Json& j) { j["skins"]["red"]["hat"]["hat"]["shapes"][0]["type"] = "star"; }, true,
         "unknown shape type"},
        {"unknown attachment key",
         [](Json& j) {
             j["animations"]["attack"]["slots"]["flash"]["attachment"][0]["name"] = "spark";
         },
         true, "spark"},
        {"setup attachment in no skin", [](Json& j) { j["slots"][3]["attachment"] = "ghost"; },
         true, "ghost"},
        {"bad curve",
         [](Json& j) {
             j["animations"]["walk"]["bones"]["body"]["translate"][0]["curve"] = "wobbly";
         },
         true, "curve"},
        {"ik target below its bone", [](Json& j) { j["ik"][0]["target"] = "hand"; }, true,
         "must not hang below"},
        {"mix names unknown animation", [](Json& j) { j["mix"]["pairs"][0]["to"] = "dance"; }, true,
         "unknown animation"},
        {"animations is a list", [](Json& j) { j["animations"] = Json::array(); }, true,
         "must be an object"},
    };
    for (const AuthoringError& c : cases) {
        // A fresh copy for each case, so that one edit never shows up in the next.
        Json j = base;
        c.edit(j);
        RigParseResult r;
        ASSERT_NO_THROW(r = ParseRig(j, "broken")) << c.what;
        EXPECT_EQ(r.rig != nullptr, c.usable) << c.what;
        // The problems are joined into one text, so the expected words may stand in any of them
        // and further reports caused by the same fault do no harm.
        std::string all;
        for (const std::string& p : r.problems) all += p + "\n";
        EXPECT_THAT(all, HasSubstr(c.message)) << c.what;
    }
}

// Three ways to get no rig: text that breaks off in the middle, valid JSON whose top level is a
// list and not an object, and a file that does not exist.
TEST(RigParserTest, NonJsonAndMissingFilesYieldNoRig) {
    EXPECT_EQ(ParseRigText("{\"bones\": [", "cut").rig, nullptr);
    EXPECT_EQ(ParseRigText("[1, 2]", "list").rig, nullptr);
    // The macro must expand to a string literal, since the path is formed by joining two adjacent
    // literals.
    const RigParseResult missing = LoadRigFile(BRINDLE_FIXTURES_DIR "/no_such_rig.json");
    EXPECT_EQ(missing.rig, nullptr);
    ASSERT_EQ(missing.problems.size(), 1u);
}

}  // namespace
