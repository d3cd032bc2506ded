/*
 * Plays through the revive offer made when the hero dies: paying gems, watching a video, letting
 * the countdown run out or closing it. The fixture starts a stage and lets a second pass so that
 * GameStart is out, and Die then sets the gems, halts the controller and opens the offer. Results
 * are read from the recorded events, the gem balance and the panels. A revive can be used once per
 * stage, so the order of deaths within a test matters.
 */
#include <gtest/gtest.h>

#include "campaign_test_support.h"
#include "engine/ui/ui_module.h"
#include "framework/static_value.h"
#include "framework/time_scale.h"

namespace {

using campaign_test::CampaignSceneTest;
using framework::EventID;

class HudSaveMeTest : public CampaignSceneTest {
  protected:
    void SetUp() override {
        CampaignSceneTest::SetUp();
        StartStage("1.2", Difficulty::Hard);
        Seconds(1);
        ASSERT_EQ(Count(EventID::GameStart), 1);
    }
    // The hero's first death, with `gems` to pay with.
    void Die(int32_t gems, float progress = 0.4f) {
        GameData::playerResources->gem = gems;
        controller->SetIsPaused(true);
        saveMe->Open(progress);
    }
    std::string CountDown() const { return saveMe->textCountDown->GetText(); }
    // The marker travels with the progress, from 0 to 500 units: 0.25 puts it at 125.
    float HeadX() const {
        return saveMe->head->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x;
    }
};

TEST_F(HudSaveMeTest, TheOfferShowsThePriceTheProgressAndWhetherThePlayerCanPay) {
    struct Case {
        int32_t gems;
        bool canPay;
    };
    // The price is 30, so the two cases sit on either side of the limit: exactly 30 gems is
    // enough, 29 is not.
    for (const Case& c : {Case{30, true}, Case{29, false}}) {
        Die(c.gems, 1.7f);
        EXPECT_TRUE(saveMe->IsOpen());
        EXPECT_FALSE(ui->panelIngameUI->ActiveSelf());
        EXPECT_EQ(saveMe->textPrice->GetText(), "30");
        EXPECT_EQ(saveMe->btnReviveByGem->Interactable(), c.canPay) << c.gems;
        EXPECT_EQ(
            saveMe->textPrice->GetColor(),
            c.canPay ? saveMe->colorEnoughCoin : framework::StaticValue::color32NotEnoughMoney);
        EXPECT_FLOAT_EQ(saveMe->progress->FillAmount(), 1.0f);  // clamped
        EXPECT_FLOAT_EQ(HeadX(), 500);
        // Opening again while the offer is already open refreshes it instead of being ignored.
        saveMe->Open(0.25f);
        EXPECT_FLOAT_EQ(HeadX(), 125);
    }
    // Without an advertising service there is no video to offer.
    EXPECT_FALSE(saveMe->btnWatchAds->gameObject().ActiveSelf());
}

TEST_F(HudSaveMeTest, PayingThirtyGemsRevivesOnceAndTheNextDeathEndsTheStage) {
    Die(45);
    // Reviving has to release this request, or the game would carry on at a fifth of its speed.
    framework::TimeScale::Request(framework::TimeScaleReason::SlowMotion, 0.2f);  // the death's
    saveMe->ReviveByGem();
    EXPECT_EQ(Gems(), 15);
    EXPECT_EQ(Count(EventID::ReviveByGem), 1);
    EXPECT_FALSE(saveMe->IsOpen());
    EXPECT_FALSE(saveMe->IsCountingDown());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    // Longer than the ten-second countdown, so one left running would have ended the stage by now.
    Seconds(15);  // the stopped countdown does not end the stage later
    EXPECT_EQ(Count(EventID::GameEnd), 0);

    // There are gems enough for a second revive, but the first is spent: the offer stays shut, the
    // stage is lost and nothing is charged.
    Die(100);
    EXPECT_FALSE(saveMe->IsOpen());
    // A single false means that the loss was reported once and that the start and the revive added
    // no flag.
    EXPECT_EQ(flags, std::vector<bool>{false});
    EXPECT_TRUE(lose->IsOpen());
    EXPECT_EQ(Gems(), 100);
}

TEST_F(HudSaveMeTest, WithTooFewGemsPayingDoesNothing) {
    Die(29);
    saveMe->ReviveByGem();
    EXPECT_TRUE(saveMe->IsOpen());
    EXPECT_EQ(Gems(), 29);
    EXPECT_EQ(Count(EventID::ReviveByGem), 0);
}

TEST_F(HudSaveMeTest, UnansweredTheOfferCountsDownTenSecondsOfGameTimeAndTheStageIsLost) {
    Die(0);
    EXPECT_EQ(CountDown(), "10");
    // With 5.5 seconds left the display reads 6, since a started second counts as a whole one.
    Seconds(4.5);
    EXPECT_EQ(CountDown(), "6");
    framework::TimeScale::Request(framework::TimeScaleReason::Pause, 0);  // the countdown waits
    // Three times the length of the countdown, but none of it is game time while the scale is 0.
    Seconds(30);
    EXPECT_TRUE(saveMe->IsOpen());
    framework::TimeScale::Release(framework::TimeScaleReason::Pause);
    // 4.5 and 5.4 seconds make 9.9, so a tenth is left and the display reads 1; the 0.2 seconds
    // that follow pass the limit.
    Seconds(5.4);
    EXPECT_TRUE(saveMe->IsOpen());
    EXPECT_EQ(CountDown(), "1");
    Seconds(0.2);
    EXPECT_FALSE(saveMe->IsOpen());
    EXPECT_EQ(flags, std::vector<bool>{false});
    EXPECT_EQ(campaign->Outcome(), StageOutcome::Lost);
    EXPECT_TRUE(lose->IsOpen());
}

TEST_F(HudSaveMeTest, AWatchedVideoRevivesAFailedOneStopsTheClockUntilThePlayerChooses) {
    bool watched = false;
    // The hook answers at once with the current value of watched, which it holds by reference, so
    // changing the variable changes the outcome of the next video.
    CampaignAdverts::SetRewardedVideoHook([&watched](auto onResult) { onResult(watched); });
    Die(0);
    EXPECT_TRUE(saveMe->btnWatchAds->gameObject().ActiveSelf());

    saveMe->WatchAdsToRevive();
    EXPECT_TRUE(saveMe->btnWatchAds->Interactable());
    // Twice the countdown passes after the failed video and the offer is still there, so the
    // attempt has stopped the clock for good.
    Seconds(20);
    EXPECT_TRUE(saveMe->IsOpen());
    EXPECT_EQ(Count(EventID::GameEnd), 0);

    watched = true;
    saveMe->WatchAdsToRevive();
    // The button is locked during the short delay before the revive, so a second press cannot
    // start another video.
    EXPECT_FALSE(saveMe->btnWatchAds->Interactable());
    EXPECT_EQ(Count(EventID::ReviveByAds), 0);  // 0.1 s later
    Seconds(0.2);
    EXPECT_EQ(Count(EventID::ReviveByAds), 1);
    EXPECT_FALSE(saveMe->IsOpen());
    EXPECT_TRUE(GameData::isUseRevive);
}

TEST_F(HudSaveMeTest, ClosingTheOfferLosesTheStageAndBringsTheControlsBack) {
    Die(100);
    saveMe->Close();
    EXPECT_TRUE(lose->IsOpen());
    EXPECT_EQ(flags, std::vector<bool>{false});
    EXPECT_EQ(Gems(), 100);
    // Runs past the ten seconds to show that the closed offer's countdown does not end the stage a
    // second time.
    Seconds(12);
    EXPECT_EQ(Count(EventID::GameEnd), 1);
}

}  // namespace

namespace {

// Keyboard and gamepad players land on each result panel's main button; save-me swallows back,
// so an Escape meant as pause neither declines the offer nor reaches the pause panel.
TEST_F(HudSaveMeTest, ResultPanelsOpenWithTheFocusOnTheirMainButton) {
    // Added before a panel opens, because the test reads the selected button and the visible focus
    // from it.
    auto& module = engine.AddModule<engine::ui::UiModule>();
    module.SetScreen(engine::ui::UiScreen::Window({1280, 720}));
    struct Case {
        const char* panel;
        std::function<void()> open;
        engine::ui::Button* expected;
    };
    // With no gems the revive button cannot be used, so the focus is expected on the card's Close
    // button instead.
    const Case cases[] = {
        {"save me, gems enough", [this] { Die(45); }, saveMe->btnReviveByGem.Get()},
        {"save me, gems short", [this] { Die(0); },
         saveMe->transform()
             .Find("Panel/Card/Close")
             ->gameObject()
             .GetComponent<engine::ui::Button>()},
        {"win", [this] { win->Open({}); }, win->btnNextStage.Get()},
        {"lose", [this] { lose->Open(); }, lose->btnRetry.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        c.open();
        Frames(1);
        EXPECT_EQ(module.Selected(), c.expected);
        EXPECT_TRUE(module.FocusShown());
        // The panels are hidden directly, since calling Close on the offer would lose the stage
        // and spoil the cases that follow.
        for (CampaignHudPanel* p :
             {static_cast<CampaignHudPanel*>(saveMe), static_cast<CampaignHudPanel*>(win),
              static_cast<CampaignHudPanel*>(lose)})
            if (p->panel) p->panel->SetActive(false);
        Frames(1);
    }
    // The offer can open again because no case above paid for or watched a revive.
    Die(45);
    Frames(1);
    module.Back();
    Frames(1);
    EXPECT_TRUE(saveMe->IsOpen()) << "back must not decline the revive";
}

}  // namespace
