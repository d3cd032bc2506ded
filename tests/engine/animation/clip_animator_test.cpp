/*
 * Steps a clip animator through a headless engine and checks what it writes into a small object
 * tree, then checks which clips the parser accepts. The fixture builds a boat with two children,
 * gives the boat a recording visual and an animator holding four clips, and logs clip events with
 * their frame number. The animator tests start clips, run frames of 1/60 s and compare transforms,
 * the visual or that log. The parser tests need no engine and look only at the returned clip and
 * problem list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/animation/animated_visual.h"
#include "engine/animation/clip_animator.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "support/headless_engine.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::HeadlessEngineTest;
using Json = nlohmann::ordered_json;

namespace {

// Stands in for a sprite renderer.
class RecordingVisual : public Component, public AnimatedVisual {
  public:
    void SetAnimatedColor(Color c) override { color = c; }
    // The view is copied into a string, so a test can read the name after the caller's text is
    // gone.
    void SetAnimatedSprite(std::string_view s) override { sprite = s; }
    Color color = Color::White();
    std::string sprite;
};

// Fails the test if the parser reports a problem. The text after << is evaluated only when the
// expectation fails, so at(0) is not reached with an empty list.
std::shared_ptr<const AnimationClip> Clip(const char* json) {
    auto r = ParseClip(Json::parse(json), "unnamed");
    EXPECT_TRUE(r.problems.empty()) << r.problems.at(0);
    return r.clip;
}

// Curve paths in the clips name the boat's children, so the object names "Body" and "Light" must
// match them. A curve without a path acts on the boat itself.
class ClipAnimatorTest : public HeadlessEngineTest {
  protected:
    ClipAnimatorTest()
        : boat(scene().CreateObject("boat")),
          body(scene().CreateObject("Body", &boat.transform())),
          light(scene().CreateObject("Light", &boat.transform())) {
        visual = &boat.AddComponent<RecordingVisual>();
        // "jump" and "idle" both key the body's y, so they can be blended, while "move" keys only
        // x and the boat's rotation and leaves y alone. Only "jump" has no loop wrap, so it is the
        // one that ends by itself.
        anim = &boat.AddComponent<ClipAnimator>(std::vector{
            Clip(R"({"name": "jump", "duration": 1,
                     "curves": [{"path": "Body", "property": "y",
                                 "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2},
                                          {"time": 1, "value": 0}]}],
                     "events": [{"time": 0.75, "name": "land"}]})"),
            Clip(R"({"name": "move", "wrap": "loop", "duration": 0.5,
                     "curves": [{"path": "Body", "property": "x",
                                 "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
                                {"property": "rotation",
                                 "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]}],
                     "events": [{"time": 0.25, "name": "splash"}]})"),
            Clip(R"({"name": "idle", "wrap": "loop", "duration": 1,
                     "curves": [{"path": "Body", "property": "y",
                                 "keys": [{"time": 0, "value": -1}]}]})"),
            Clip(R"({"name": "C4", "wrap": "loop", "duration": 0.5,
                     "curves": [{"property": "color",
                                 "keys": [{"time": 0, "color": "#FFFFFF"},
                                          {"time": 0.25, "color": "#FF0000"}]},
                                {"path": "Light", "property": "active",
                                 "keys": [{"time": 0, "value": 1}, {"time": 0.25, "value": 0}]},
                                {"property": "sprite",
                                 "keys": [{"time": 0, "name": "c4_off"},
                                          {"time": 0.25, "name": "c4_on"}]}]})"),
        });
        // Each entry reads "frame: name", which lets a test check when an event fired as well as
        // how often.
        anim->AddEventListener(boat, [this](const ClipEvent& e) {
            events.push_back(fmt::format("{}: {}", Time::frameCount(), e.name));
        });
    }
    float BodyY() const { return body.transform().LocalPosition().y; }
    float BodyX() const { return body.transform().LocalPosition().x; }

    // Must stay declared before body and light: members are initialised in declaration order, and
    // both take this object's transform as their parent.
    GameObject& boat;
    GameObject& body;
    GameObject& light;
    RecordingVisual* visual;
    ClipAnimator* anim;
    std::vector<std::string> events;
};

TEST_F(ClipAnimatorTest, PlayedClipWritesKeyedValuesAndStopsAtItsEnd) {
    ASSERT_TRUE(anim->Play("jump"));
    // 15 frames are 0.25 s, halfway along the rise from 0 to 2 that ends at 0.5 s, so y is 1.
    Frames(15);
    EXPECT_NEAR(BodyY(), 1, 1e-3f);
    // The event at 0.75 s belongs to frame 45, but summed float steps can fall just short of it,
    // which moves it to frame 46.
    Frames(45);
    EXPECT_THAT(events, ElementsAre(testing::AnyOf("45: land", "46: land")));
    Frames(10);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_NEAR(BodyY(), 0, 1e-6f) << "holds its last values";
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(ClipAnimatorTest, PlayingAClipAlreadyPlayingDoesNotRewindIt) {
    anim->Play("move");
    Frames(12);
    const float t = anim->ClipTime("move");
    // A rewind would bring the clip time down to one frame, 1/60 s, instead of 13/60 s.
    anim->Play("move");
    Frames(1);
    EXPECT_NEAR(anim->ClipTime("move"), t + 1.0f / 60, 1e-4f);
}

TEST_F(ClipAnimatorTest, LoopingClipFiresItsEventEveryLoop) {
    anim->Play("move");
    anim->SetSpeed("move", 2);
    Frames(3);
    EXPECT_NEAR(anim->ClipTime("move"), 0.1f, 1e-4f) << "twice as fast";
    anim->SetSpeed("move", 1);
    // 3 frames at speed 2 and 57 at speed 1 play 0.1 + 0.95 = 1.05 s. The event at 0.25 s is
    // passed at 0.25 and 0.75, and the next would come at 1.25.
    Frames(57);  // two loops of 0.5 s and a bit
    EXPECT_EQ(events.size(), 2u);
    // 1.05 s played: 0.05 s into the third loop.
    EXPECT_NEAR(boat.transform().LocalRotation(), 1, 0.05f) << "wrapped back to the start";
}

TEST_F(ClipAnimatorTest, QueuedClipStartsFromItsBeginningWhenThePlayingOneEnds) {
    anim->Play("jump");
    anim->PlayQueued("move");
    // "jump" lasts 60 frames, so 59 is just before its end and two more are just past it. The
    // queued clip can then have played one frame or so, hence the 1/30 s limit.
    Frames(59);
    EXPECT_TRUE(anim->IsPlaying("jump"));
    Frames(2);
    EXPECT_FALSE(anim->IsPlaying("jump"));
    EXPECT_TRUE(anim->IsPlaying("move"));
    EXPECT_LT(anim->ClipTime("move"), 1.0f / 30);
    // "move" has no curve for y, so the body keeps the last value "jump" gave it.
    EXPECT_NEAR(BodyY(), 0, 1e-6f);

    // Behind a looping clip, the queued one waits for the end of the current loop.
    Frames(6);
    anim->PlayQueued("jump");
    // "move" is now at about 0.2 s of its 0.5 s loop, so the queued clip still has to wait. The 22
    // frames that follow carry it past 0.5 s.
    Frames(5);
    EXPECT_TRUE(anim->IsPlaying("move"));
    Frames(22);
    EXPECT_TRUE(anim->IsPlaying("jump"));
    // "jump" does not key x, so x still shows where the loop ended: 1, not the 0 of a new loop.
    EXPECT_NEAR(BodyX(), 1, 1e-6f) << "the loop finished on its last values";
}

TEST_F(ClipAnimatorTest, CrossFadeBlendsByWeightThenDropsTheOldClip) {
    anim->Play("idle");
    Frames(2);
    EXPECT_FLOAT_EQ(BodyY(), -1);
    anim->CrossFade("jump", 0.5f);
    Frames(15);  // weights 1/2 each: idle -1, jump at 0.25 s is 1
    EXPECT_NEAR(BodyY(), 0, 0.01f);
    // 30 frames complete the 0.5 s fade. "jump" now has the full weight and stands at its peak of
    // 2.
    Frames(15);
    EXPECT_NEAR(BodyY(), 2, 0.01f);
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying("jump"));
}

TEST_F(ClipAnimatorTest, EventCallbacksMayChangeWhatPlays) {
    // Starts another clip from inside the callback, while "jump" is the clip being played. The
    // fixture's own listener stays registered and keeps logging.
    anim->AddEventListener([this](const ClipEvent& e) {
        if (e.name == "land") anim->Play("move");
    });
    anim->Play("jump");
    Frames(50);
    EXPECT_TRUE(anim->IsPlaying("move"));
    EXPECT_FALSE(anim->IsPlaying("jump"));
    // "move" started at frame 45 or 46, so at frame 70 it has played about 0.4 s: past its event
    // at 0.25 s once, and short of a second loop.
    Frames(20);
    EXPECT_THAT(events, testing::SizeIs(2)) << "land, then the new clip's splash";
    EXPECT_THAT(events[1], HasSubstr("splash"));
}

TEST_F(ClipAnimatorTest, ColourSpriteAndActiveKeys) {
    anim->Play("C4");
    // At 0.1 s green has gone 0.1 / 0.25 of the way from 1 to 0, which leaves 0.6. Sprite and
    // active keys do not blend: they hold the first key until the next one's time.
    Frames(6);
    EXPECT_NEAR(visual->color.g, 0.6f, 0.02f) << "white towards red";
    EXPECT_EQ(visual->sprite, "c4_off");
    EXPECT_TRUE(light.ActiveSelf());
    // 18 frames are 0.3 s, past the last keys at 0.25 s but still inside the 0.5 s loop, so the
    // last values hold.
    Frames(12);
    EXPECT_EQ(visual->color, Color::Red());
    EXPECT_EQ(visual->sprite, "c4_on");
    EXPECT_FALSE(light.ActiveSelf());
}

TEST_F(ClipAnimatorTest, UnknownClipsAndMissingChildrenAreLogged) {
    EXPECT_FALSE(anim->Play("dive"));
    EXPECT_FALSE(anim->PlayQueued("dive"));
    // No child is called "Mast", so the first curve has no target. The second acts on the boat and
    // must work regardless.
    anim->AddClip(Clip(R"({"name": "lost", "duration": 1, "curves": [
        {"path": "Mast", "property": "y", "keys": [{"time": 0, "value": 5}]},
        {"property": "x", "keys": [{"time": 0, "value": 3}]}]})"));
    anim->Play("lost");
    Frames(2);
    EXPECT_FLOAT_EQ(boat.transform().LocalPosition().x, 3) << "the other curves still apply";
}

TEST(ClipParseTest, MalformedClipsYieldNoClip) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"wrap": "bounce"})", "unknown wrap"},
        {R"({"curves": [{"property": "z", "keys": [{"time": 0}]}]})", "unknown clip property"},
        {R"({"curves": [{"property": "x", "keys": []}]})", "needs keys"},
        {R"({"curves": [{"property": "x", "keys": [{"time": 1}, {"time": 0}]}]})", "time order"},
        {R"({"events": [{"time": 1}]})", "name"},
        {R"([])", "object"},
    };
    for (const auto& c : cases) {
        const ClipParseResult r = ParseClip(Json::parse(c.json), "bad");
        EXPECT_EQ(r.clip, nullptr) << c.json;
        // Stops the test here on a wrong count, because the next line indexes the first problem.
        ASSERT_EQ(r.problems.size(), 1u) << c.json;
        EXPECT_THAT(r.problems[0], HasSubstr(c.message)) << c.json;
    }
    // This clip gives neither name nor duration: the name comes from the second argument and the
    // duration from the event at 2 s.
    const auto ok = ParseClip(Json::parse(R"({"events": [{"time": 2, "name": "x"}]})"), "file");
    ASSERT_NE(ok.clip, nullptr);
    EXPECT_EQ(ok.clip->name, "file");
    EXPECT_FLOAT_EQ(ok.clip->duration, 2) << "the last key or event sets the duration";
}

}  // namespace
