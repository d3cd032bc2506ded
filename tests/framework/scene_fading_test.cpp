/*
 * Tests the screen fader and the countdown overlay by stepping frames at 60 to the second. Fade
 * speed is alpha per second, so a full fade takes 60 / speed frames, and the frame counts here are
 * that figure with a little to spare. While a fade runs, further fade requests are dropped.
 */
#include "framework/scene_fading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "framework/instant_loading.h"
#include "support/headless_engine.h"

using namespace engine;
using framework::FadeAlpha;
using framework::InstantLoading;
using framework::SceneFading;
using testing_support::HeadlessEngineTest;

namespace {

class SceneFadingTest : public HeadlessEngineTest {
  protected:
    SceneFading& Fader() { return scene().CreateObject("SceneFading").AddComponent<SceneFading>(); }
};

TEST_F(SceneFadingTest, FadesAtItsSpeedOnUnscaledTimeAndIgnoresRequestsWhileFading) {
    SceneFading& fader = Fader();
    Time::SetTimeScale(0);  // paused: fades still run
    fader.FadeAlphaTo(FadeAlpha::Black, 2);
    ASSERT_TRUE(fader.isFading());
    fader.FadeAlphaTo(FadeAlpha::Transparent, 10);  // ignored
    // At speed 2, 15 frames are 0.25 s and give alpha 0.5. The 16 below pass the 30 frames of a
    // full fade.
    Frames(15);
    EXPECT_NEAR(fader.Alpha(), 0.5f, 0.02f);
    EXPECT_TRUE(fader.isFading());
    Frames(16);
    EXPECT_FLOAT_EQ(fader.Alpha(), 1);
    EXPECT_FALSE(fader.isFading());
    fader.FadeAlphaTo(FadeAlpha::Transparent, 4, false);
    Frames(16);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0);
    Time::SetTimeScale(1);
}

TEST_F(SceneFadingTest, ADoubleTapChangesTheSceneOnceThroughBlack) {
    std::vector<std::string> built;
    engine.Scenes().Register("A", [&](Scene&) { built.push_back("A"); });
    engine.Scenes().Register("B", [&](Scene&) { built.push_back("B"); });
    SceneFading& fader = Fader();
    fader.FadeOutAndLoadScene("A", false, 2);
    fader.FadeOutAndLoadScene("B", false, 2);  // the second tap
    // The cover is black after 30 frames at speed 2, so nothing is built at 29 and "A" is built by
    // 31. A further 31 frames clear the cover, on a fader that has outlived the scene change.
    Frames(29);
    EXPECT_TRUE(built.empty()) << "the scene opens only once the cover is black";
    Frames(2);
    EXPECT_EQ(built, std::vector<std::string>{"A"});
    EXPECT_EQ(engine.ActiveScene().Name(), "A");
    Frames(31);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0);
    EXPECT_FALSE(fader.isFading());
    EXPECT_EQ(built, std::vector<std::string>{"A"});
}

TEST_F(SceneFadingTest, PingPongAndToBlackRunTheirActionsInOrder) {
    SceneFading& fader = Fader();
    std::vector<std::string> log;
    fader.FadePingPongBlackAlpha(
        4, [&] { log.push_back("black " + std::to_string(fader.Alpha())); },
        [&] { log.push_back("end " + std::to_string(fader.Alpha())); });
    // At speed 4 each way takes 15 frames, so 40 leave room for both. The logged alphas show that
    // the first action runs at full black and the second at full transparency.
    Frames(40);
    fader.ToBlack([&] { log.push_back("first " + std::to_string(fader.Alpha())); },
                  [&] { log.push_back("second " + std::to_string(fader.Alpha())); }, 4);
    // The third entry is there before any frame has run: ToBlack() goes black and calls its first
    // action at once, then fades out and calls the second.
    ASSERT_EQ(log.size(), 3u);
    Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"black 1.000000", "end 0.000000", "first 1.000000",
                                             "second 0.000000"}));
    // With the last argument true, alpha returns to 0 once black is reached instead of staying at
    // 1.
    fader.FadeAlphaTo(FadeAlpha::Black, 4, true);  // reset after finish
    Frames(20);
    EXPECT_FLOAT_EQ(fader.Alpha(), 0);
}

TEST_F(SceneFadingTest, InstantLoadingCountsDownOnceASecondAndHidesAtZero) {
    GameObject& canvas = scene().CreateObject("Popup");
    InstantLoading& overlay = InstantLoading::Create(scene(), canvas.transform());
    overlay.Show(15);
    EXPECT_TRUE(overlay.IsShown());
    EXPECT_EQ(overlay.CountdownText(), "15");
    // Fourteen seconds take 15 down to 1, and the 5 extra frames keep the check away from the tick
    // itself.
    Frames(60 * 14 + 5);
    EXPECT_EQ(overlay.CountdownText(), "1");
    EXPECT_TRUE(overlay.IsShown());
    Frames(60);
    EXPECT_EQ(overlay.timeout(), 0);
    EXPECT_FALSE(overlay.IsShown());

    overlay.Show(5);
    Frames(90);
    // Comes 1.5 s into the first countdown. If that one kept running, its next tick would fall
    // inside the 65 frames below and the text would read 1, not 2.
    overlay.Show(3);  // restarts the countdown
    EXPECT_EQ(overlay.CountdownText(), "3");
    Frames(65);
    EXPECT_EQ(overlay.CountdownText(), "2");
    overlay.Hide();
    Frames(200);
    EXPECT_FALSE(overlay.IsShown());
    // The value stays at 2 after 200 frames, so Hide() stops the countdown as well as hiding the
    // overlay.
    EXPECT_EQ(overlay.timeout(), 2);
}

}  // namespace
