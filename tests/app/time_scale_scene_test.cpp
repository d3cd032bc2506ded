// The game clock in real stages: pauses, slow motions and deaths meeting one another.
#include <gtest/gtest.h>

#include "app/headless_game.h"
#include "engine/time/time.h"
#include "framework/event_dispatcher.h"
#include "framework/time_scale.h"
#include "modes/campaign_hud_panel.h"
#include "modes/game_controller.h"
#include "modes/hud_pause.h"
#include "modes/ui_controller.h"
#include "stage/camera_follow.h"
#include "support/sdl_events.h"
#include "units/base_unit.h"

namespace {

using app_test::HeadlessGame;
using framework::EventID;

constexpr float kSlowStep = 0.02f * 0.2f;

// A key pressed and released as SDL delivers it, one frame each.
void Press(HeadlessGame& game, SDL_Scancode code, SDL_Keycode sym) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        game.Route(testing_support::KeyEvent(type, code, sym));
        game.engine().RunFrames(1);
    }
}

// The bot plays stage 1.1 up to the slow motion of the stage's last kill.
class FinalSlowMotionTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.started);
        game.Seconds(0.2);
        ASSERT_EQ(game.engine().ActiveScene().Name(), "GamePlay");
        auto& probe = game.engine().ActiveScene().CreateObject("Probe");
        framework::RegisterListener<EventID::FinishStage>(probe.AddComponent<engine::Component>(),
                                                          [this](float) { ++finishes; });
        for (int frame = 0; frame < 60 * 300 && !SlowMotion(); ++frame) game.engine().RunFrames(1);
        ASSERT_TRUE(SlowMotion()) << "the bot never reached the last kill";
        ASSERT_EQ(finishes, 0);
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    }
    void TearDown() override { framework::TimeScale::ReleaseAll(); }

    static bool SlowMotion() {
        const CameraFollow* camera = CameraFollow::TryInstance();
        return camera && camera->IsSlowMotionShowing();
    }
    static HudPause& Pause() { return *UIController::Instance()->hudPause; }
    static const CampaignHudPanel* Panel(const engine::Ref<engine::GameObject>& hud) {
        return hud ? hud->GetComponent<CampaignHudPanel>() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& hud) {
        const CampaignHudPanel* panel = Panel(hud);
        return panel && panel->IsOpen();
    }
    // Frames until the slow motion ends, at most `limit`.
    int FramesUntilTheSlowMotionEnds(int limit) {
        int frames = 0;
        while (SlowMotion() && frames < limit) {
            game.engine().RunFrames(1);
            ++frames;
        }
        return frames;
    }

    HeadlessGame game{"1.1", 1, true};
    int finishes = 0;
};

TEST_F(FinalSlowMotionTest, APauseHoldsTheSlowMotionAndResumingContinuesIt) {
    game.Seconds(1);                           // a second of the 3.5 s
    game.engine().SetApplicationPaused(true);  // the player switches to another window
    game.engine().SetApplicationPaused(false);
    ASSERT_TRUE(Pause().IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    game.Seconds(10);
    EXPECT_TRUE(SlowMotion());
    EXPECT_EQ(finishes, 0);

    Press(game, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);  // back: the panel resumes
    ASSERT_FALSE(Pause().IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), kSlowStep);
    // The rest of the 3.5 s, less the two frames of the key.
    EXPECT_NEAR(FramesUntilTheSlowMotionEnds(600), 150 - 2, 3);
    EXPECT_EQ(finishes, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(FinalSlowMotionTest, ADeathDuringItKeepsItSlowUntilTheDeathsOwnEndAndCannotBePaused) {
    game.Seconds(1);
    BaseUnit* hero = GameController::Instance()->Player();
    ASSERT_NE(hero, nullptr);
    hero->TakeDamage(1e6f);
    ASSERT_TRUE(hero->isDead);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);

    // Neither the pause key nor leaving the window pauses a dead hero's game.
    Press(game, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    game.engine().SetApplicationPaused(true);
    game.engine().SetApplicationPaused(false);
    EXPECT_FALSE(Pause().IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), kSlowStep);

    // The death's 3.5 s run from the death, past the end of the last kill's.
    EXPECT_NEAR(FramesUntilTheSlowMotionEnds(600), 210 - 2, 3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    // The bot takes the revive offer; the revived hero then celebrates the cleared stage.
    for (int frame = 0; frame < 60 * 30 && !game.engine().QuitRequested(); ++frame)
        game.engine().RunFrames(1);
    const auto report = app::AutoplaySession::Report(game.engine(), game.options);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->revives, 1);
    EXPECT_EQ(report->result, "win");
}

// In play, the pause key and the window pause the game; once the hero is dead they do not,
// so resuming cannot cut his death's slow motion short.
TEST(DeathSlowMotionTest, ThePauseKeyWaitsForTheHeroToLive) {
    HeadlessGame game{"1.1", 2, true};
    ASSERT_TRUE(game.started);
    game.Seconds(20);
    GameController& controller = *GameController::Instance();
    UIController& ui = *UIController::Instance();
    ASSERT_TRUE(controller.IsGameStarted());
    ASSERT_TRUE(ui.panelIngameUI->ActiveInHierarchy());
    Press(game, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    ASSERT_TRUE(ui.hudPause->IsOpen());
    Press(game, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    ASSERT_FALSE(ui.hudPause->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);

    controller.Player()->TakeDamage(1e6f);
    game.engine().RunFrames(1);
    ASSERT_TRUE(ui.panelIngameUI->ActiveInHierarchy());  // the key is read
    Press(game, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    game.engine().SetApplicationPaused(true);
    game.engine().SetApplicationPaused(false);
    EXPECT_FALSE(ui.hudPause->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    framework::TimeScale::ReleaseAll();
}

}  // namespace
