// Adverts as the game shows them: the controller over a scripted provider, the game's own
// supporter break and the provider of a build without adverts. Whatever happens, the game clock
// and the sound come back and the caller hears exactly once.
#include "online/ads/ad_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/game_data.h"
#include "engine/time/time.h"
#include "framework/persistent_services.h"
#include "framework/time_scale.h"
#include "meta/game_scene_fixture.h"
#include "meta/popup.h"
#include "modes/campaign_adverts.h"
#include "online/ads/local_ad_provider.h"
#include "online/ads/scripted_ad_provider.h"
#include "online/ads/video_reward.h"

namespace meta_test {
namespace {

using online::AdController;
using online::ShowResult;

// Each test picks the provider before the game starts, so nothing is started in a SetUp. The
// callers' answers gather in one list, whose size shows an answer given twice as well as one never
// given.
class AdControllerTest : public GameSceneTest {
  protected:
    // The assembled game, with `provider` behind its adverts.
    void StartWith(std::unique_ptr<online::AdProvider> provider) {
        // The order matters: the services and the controller exist before the game starts, and the
        // last assertion checks that reaching the Login scene has kept this controller as the
        // instance.
        framework::CreatePersistentServices(engine.ActiveScene());
        ads = AdController::Create(engine.ActiveScene(), std::move(provider));
        ASSERT_NE(ads, nullptr);
        StartGame();
        ASSERT_TRUE(RunUntilScene("Login", 5));
        ASSERT_EQ(AdController::Instance(), ads);
    }
    // The cast is unchecked, so this may be called only in a test that gave StartWith a
    // ScriptedAdProvider, and only while the controller lives.
    online::ScriptedAdProvider& Scripted() {
        return static_cast<online::ScriptedAdProvider&>(ads->Provider());
    }
    bool Muted() { return SoundSource("Sfx")->Mute() && SoundSource("Music")->Mute(); }
    // A zero scale can come from the video or from a pause, so this tells that the game is held,
    // not who holds it.
    bool Stopped() { return engine::Time::timeScale() == 0; }
    online::ShowCallback Record() {
        return [this](ShowResult r) { results.push_back(r); };
    }

    // A plain pointer that owns nothing. It is null until StartWith runs and dangles once a test
    // has destroyed the controller's object.
    AdController* ads = nullptr;
    std::vector<ShowResult> results;
};

TEST_F(AdControllerTest, AVideoStopsTheGameAndMutesItUntilItClosesThenAnswersOnce) {
    StartWith(std::make_unique<online::ScriptedAdProvider>());
    ASSERT_TRUE(ads->IsRewardedAdsLoaded()) << "preloaded at start";
    struct Case {
        bool watched;
        ShowResult expected;
    };
    // Both endings run on the same controller, so the second round also needs the reload made when
    // the first video closed.
    for (const Case c : {Case{true, ShowResult::Finished}, Case{false, ShowResult::Skipped}}) {
        SCOPED_TRACE(c.watched);
        results.clear();
        // With no outcome queued, the scripted video stays open until the test calls Finish() or
        // Skip().
        ads->ShowRewardedVideoAd(Record());
        EXPECT_TRUE(Stopped());
        EXPECT_TRUE(Muted());
        Seconds(1);
        EXPECT_TRUE(Stopped()) << "no step of the game moves the clock meanwhile";
        EXPECT_TRUE(results.empty());
        // No frame runs between the close and the checks below, so the answer, the clock and the
        // sound must all be back by the time this call returns.
        c.watched ? Scripted().Finish() : Scripted().Skip();
        EXPECT_EQ(results, std::vector<ShowResult>{c.expected});
        EXPECT_FALSE(Stopped());
        EXPECT_FALSE(Muted());
        Scripted().Finish();  // a late report from the provider changes nothing
        EXPECT_EQ(results.size(), 1u);
        EXPECT_TRUE(ads->IsRewardedAdsLoaded()) << "the next one is asked for at close";
    }
}

TEST_F(AdControllerTest, ANotLoadedVideoFailsAtOnceWithoutStoppingTheGameAndLoadsAgain) {
    StartWith(std::make_unique<online::ScriptedAdProvider>());
    Scripted().SetLoadSucceeds(false);
    // Nothing is ready after this failed request, so the show below has no video to play. The
    // count goes 1 here, 2 with the load that the failed show asks for, and 0 after the load that
    // succeeds.
    ads->RequestRewardBasedVideo();
    EXPECT_EQ(ads->tryLoadVideoCount, 1);
    // Startup has already loaded at least once, so the check below compares against this number
    // and not against a fixed total.
    const int loads = Scripted().Loads();
    ads->ShowRewardedVideoAd(Record());
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_FALSE(Stopped());
    EXPECT_FALSE(Muted());
    EXPECT_EQ(Scripted().Shows(), 0);
    EXPECT_EQ(Scripted().Loads(), loads + 1);
    EXPECT_EQ(ads->tryLoadVideoCount, 2);
    Scripted().SetLoadSucceeds(true);
    ads->RequestRewardBasedVideo();
    EXPECT_EQ(ads->tryLoadVideoCount, 0) << "a success clears the count";
}

TEST_F(AdControllerTest, ASecondCallerWhileOneWaitsIsAnsweredAndTheFirstStillHearsItsOwn) {
    StartWith(std::make_unique<online::ScriptedAdProvider>());
    std::vector<ShowResult> second;
    ads->ShowRewardedVideoAd(Record());
    // The refusal comes during the call itself, while the first video goes on and keeps the game
    // stopped.
    ads->ShowRewardedVideoAd([&](ShowResult r) { second.push_back(r); });
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_TRUE(Stopped());
    Scripted().Finish();
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
    // Still one answer: the close of the video reached the first caller alone.
    EXPECT_EQ(second.size(), 1u);
}

TEST_F(AdControllerTest, APauseHeldDuringAVideoStaysAfterItAndTheEndOfTheRunGivesEverythingBack) {
    StartWith(std::make_unique<online::ScriptedAdProvider>());
    ads->ShowRewardedVideoAd(Record());
    // The pause and the video hold the clock under separate reasons and the slowest request wins,
    // so the scale stays 0 until both are released.
    framework::TimeScale::Request(framework::TimeScaleReason::Pause, 0);
    Scripted().Skip();
    EXPECT_TRUE(Stopped()) << "the pause is not the video's to lift";
    framework::TimeScale::Release(framework::TimeScaleReason::Pause);
    EXPECT_FALSE(Stopped());

    ads->ShowRewardedVideoAd(Record());
    // The controller goes with its video still open, and it must answer Skipped itself or the
    // caller would wait for ever. After the next frame the ads pointer must not be used.
    engine.Scenes().Persistent().Destroy(ads->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(results.back(), ShowResult::Skipped);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_FALSE(Stopped());
    EXPECT_FALSE(Muted());
}

TEST_F(AdControllerTest, InterstitialsAreOffUntilSwitchedOnAndABuildWithoutAdvertsAlwaysFails) {
    StartWith(std::make_unique<online::ScriptedAdProvider>());
    // The refusal is the controller's own: the provider is never asked to show anything.
    ads->ShowInterstitialAd(Record());
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(Scripted().Shows(), 0);
    ads->SetUseInterstitial(true);
    ads->ShowInterstitialAd(Record());
    EXPECT_TRUE(Stopped());
    Scripted().Skip();  // an interstitial has no reward to miss
    EXPECT_EQ(results.back(), ShowResult::Finished);
    EXPECT_FALSE(Stopped());

    // This provider is driven directly, without a controller. The events are attached before the
    // load so that the failure, reported during Load itself, has somewhere to go.
    online::NoAds none;
    int failed = 0;
    online::AdEvents events;
    events.loadFailed = [&](online::AdKind, std::string_view) { ++failed; };
    none.Attach(events);
    none.Load(online::AdKind::Rewarded);
    EXPECT_EQ(failed, 1);
}

TEST_F(AdControllerTest, TheSupporterBreakLetsThePlayerSkipOnlyAfterItsCountdown) {
    StartWith(std::make_unique<online::LocalAdProvider>());
    ads->ShowRewardedVideoAd(Record());
    online::SupporterBreak* shown = online::SupporterBreak::Current();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->TipText().empty());
    EXPECT_TRUE(Stopped());
    EXPECT_TRUE(Muted());
    shown->Skip();
    EXPECT_NE(online::SupporterBreak::Current(), nullptr) << "no skip before the countdown";
    // The countdown runs out although the time scale is 0, so it must not depend on scaled time.
    // The extra 0.1 s keeps the check clear of the exact limit.
    Seconds(online::SupporterBreak::kSkipAfterSeconds + 0.1f);
    ASSERT_TRUE(shown->CanSkip());
    shown->Skip();
    engine.RunFrames(1);
    EXPECT_EQ(online::SupporterBreak::Current(), nullptr);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
    EXPECT_FALSE(Stopped());
    EXPECT_FALSE(Muted());

    // Watched to the end, it closes by itself with the reward.
    ads->ShowRewardedVideoAd(Record());
    Seconds(online::SupporterBreak::kLengthSeconds + 0.1f);
    EXPECT_EQ(online::SupporterBreak::Current(), nullptr);
    EXPECT_EQ(results.back(), ShowResult::Finished);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_FALSE(Stopped());

    // The controller gone mid-break: the game comes back at once, the break ends on its own.
    ads->ShowRewardedVideoAd(Record());
    // The break outlives the controller that opened it. The caller gets its third answer now, and
    // the count is still 3 after the break has run to its end, so that end is not reported again.
    engine.Scenes().Persistent().Destroy(ads->gameObject());
    engine.RunFrames(1);
    EXPECT_EQ(results.back(), ShowResult::Skipped);
    EXPECT_FALSE(Stopped());
    EXPECT_FALSE(Muted());
    ASSERT_NE(online::SupporterBreak::Current(), nullptr);
    Seconds(online::SupporterBreak::kLengthSeconds + 0.1f);
    EXPECT_EQ(online::SupporterBreak::Current(), nullptr);
    EXPECT_EQ(results.size(), 3u);
    // And a break still open at the end of the run goes with it.
    online::SupporterBreak::Open(engine.ActiveScene(), true, [](bool) {});
}

TEST_F(AdControllerTest, TheResultPanelsVideosAreSupporterBreaksAndTheirInterstitialsAreOff) {
    // StartWith is not used here: the adverts are the ones the game sets up for itself, and the
    // ads pointer stays null.
    StartGame();
    ASSERT_TRUE(RunUntilScene("Login", 5));
    ASSERT_TRUE(CampaignAdverts::HasRewardedVideo()) << "the revive and x2 buttons are offered";
    std::vector<bool> watched;
    CampaignAdverts::ShowRewardedVideo([&](bool finished) { watched.push_back(finished); });
    ASSERT_NE(online::SupporterBreak::Current(), nullptr);
    EXPECT_TRUE(Stopped());
    Seconds(online::SupporterBreak::kLengthSeconds + 0.1f);
    EXPECT_EQ(watched, std::vector<bool>{true});
    EXPECT_FALSE(Stopped());
    // Interstitials are off by default, so the callback gets false during the call and no break
    // opens.
    CampaignAdverts::ShowInterstitial([&](bool finished) { watched.push_back(finished); });
    // The outer parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(watched, (std::vector<bool>{true, false}));
    EXPECT_EQ(online::SupporterBreak::Current(), nullptr);
}

TEST_F(AdControllerTest, AVideoRewardPaysOnlyAFinishedVideoAMomentLaterWithAToast) {
    StartWith(std::make_unique<online::ScriptedAdProvider>());
    auto& reward =
        engine.ActiveScene().CreateObject("Video Reward").AddComponent<online::VideoReward>();
    // Payments are checked as differences from these amounts, whatever the profile starts with.
    const int coins = GameData::playerResources->coin;
    const int tickets = GameData::playerResources->tournamentTicket;
    // A queued outcome ends the next video without a call to Finish() or Skip().
    Scripted().QueueOutcome(ShowResult::Skipped);
    reward.ShowCoinsVideo(300);
    Seconds(1);
    EXPECT_EQ(GameData::playerResources->coin, coins);
    // The skipped video leaves no amount behind, so the finished one below adds 300 coins and not
    // 600.
    EXPECT_EQ(reward.coinsReward, 0);

    Scripted().QueueOutcome(ShowResult::Finished);
    reward.ShowCoinsVideo(300);
    EXPECT_EQ(GameData::playerResources->coin, coins) << "paid a moment after the close";
    Seconds(online::VideoReward::kDelayRewardSeconds + 0.05f);
    EXPECT_EQ(GameData::playerResources->coin, coins + 300);
    EXPECT_EQ(Popup::Instance()->ToastText(), "300 COINS OF REWARD");

    Scripted().QueueOutcome(ShowResult::Finished);
    reward.ShowTicketVideo(2);
    Seconds(0.2f);
    EXPECT_EQ(GameData::playerResources->tournamentTicket, tickets + 2);
    // The coins are checked again to show that the ticket payment does not pay the earlier 300 a
    // second time.
    EXPECT_EQ(GameData::playerResources->coin, coins + 300);
    EXPECT_EQ(Popup::Instance()->ToastText(), "2 TICKETS OF REWARD");
}

}  // namespace
}  // namespace meta_test
