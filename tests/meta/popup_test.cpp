// The one popup of the run: its queue, its panels' texts and callbacks, the rewards the records
// show through it, and the privacy question of EU builds.
#include "meta/popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/gun_ids.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/time/time.h"
#include "meta/game_scene_fixture.h"
#include "online/ads/ad_controller.h"

namespace meta_test {
namespace {

// Runs the assembled game and checks what its shared popup shows, plays and calls back.
// StartAtLogin has to come first in a PopupTest case: it brings the game to Login, fills the two
// pointers, which are null until then, and clears the recorded sounds so that later counts start
// from zero. The tests then open panels directly or change the player's records, press Yes or No,
// and read back the texts, the queue length and the play calls. The consent tests use the base
// fixture, because they check stored answers and scene flow and need no sound.
class PopupTest : public GameSceneTest {
  protected:
    void StartAtLogin() {
        StartGame();
        ASSERT_TRUE(RunUntilScene("Login", 5));
        engine.RunFrames(1);
        popup = Popup::Instance();
        ASSERT_NE(popup, nullptr);
        audio = dynamic_cast<engine::NullAudioBackend*>(
            &engine.GetModule<engine::AudioModule>()->Backend());
        ASSERT_NE(audio, nullptr);
        audio->ClearCalls();
    }
    int Plays(std::string_view clip) const {
        int n = 0;
        // The comparison yields a bool that is added as 0 or 1, so this counts the play calls of
        // one clip and skips other operations and clips.
        for (const auto& c : audio->Calls())
            n += c.op == engine::AudioCall::Op::Play && c.clip == clip;
        return n;
    }

    Popup* popup = nullptr;
    engine::NullAudioBackend* audio = nullptr;
};

TEST_F(PopupTest, PanelsWaitTheirTurnAndEachAnswerRunsOnce) {
    StartAtLogin();
    std::vector<std::string> answers;
    popup->Show(
        "would you like to?", "confirmation", framework::PopupType::YesNo,
        [&] { answers.push_back("yes"); }, [&] { answers.push_back("no"); });
    popup->ShowReward({{RewardType::Coin, 500}}, {}, [&] { answers.push_back("reward"); });
    popup->ShowNoConnectionPopup();
    // Waiting() leaves out the open panel: three were asked for, one is on screen and two are
    // queued. The queued reward has made no sound yet.
    EXPECT_EQ(popup->Waiting(), 2u);
    EXPECT_EQ(popup->TitleText(), "CONFIRMATION");
    EXPECT_EQ(popup->ContentText(), "WOULD YOU LIKE TO?");
    EXPECT_TRUE(popup->NoButton()->gameObject().ActiveSelf());
    EXPECT_EQ(Plays(Popup::kDialogSound), 1);

    // The first press answers the question, which records "no" and brings up the reward. The
    // second closes the reward and runs its callback, so the notice comes last, in the order of
    // the calls.
    popup->No();
    popup->No();  // the reward's close
    EXPECT_EQ(popup->TitleText(), "NO INTERNET CONNECTION");
    EXPECT_EQ(popup->ContentText(), "PLEASE TURN ON INTERNET TO CONTINUE PLAYING");
    EXPECT_FALSE(popup->NoButton()->gameObject().ActiveSelf()) << "a notice has OK alone";
    popup->Yes();
    popup->Yes();  // nothing is open
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "reward"}));
    EXPECT_EQ(Plays(Popup::kRewardSound), 1);

    // An answer that asks again opens its question at once.
    popup->Show("first", "", framework::PopupType::YesNo,
                [&] { popup->Show("second", "", framework::PopupType::Ok); });
    popup->Yes();
    EXPECT_EQ(popup->ContentText(), "SECOND");
    popup->Hide();
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(PopupTest, ToastsShowInUpperCaseAndGoAwayOnRealTimeEvenWhileTheGameStandsStill) {
    StartAtLogin();
    engine::Time::SetTimeScale(0);
    popup->ShowToastMessage("not enough medals");
    EXPECT_EQ(popup->ToastText(), "NOT ENOUGH MEDALS");
    // Stops 0.2 s short of the toast's end; the next 0.4 s carries it 0.2 s past. The margins keep
    // the check clear of frame rounding at the exact limit.
    Seconds(Popup::kToastSeconds - 0.2f);
    EXPECT_TRUE(popup->IsToastShowing());
    Seconds(0.4f);
    EXPECT_FALSE(popup->IsToastShowing());
    popup->ShowToastMessage("long one", framework::ToastLength::Long);
    Seconds(Popup::kToastSeconds + 0.2f);
    EXPECT_TRUE(popup->IsToastShowing());
    // Together with the wait above this comes to kLongToastSeconds + 0.2, just past the end of the
    // long toast.
    Seconds(Popup::kLongToastSeconds - Popup::kToastSeconds);
    EXPECT_FALSE(popup->IsToastShowing());
    // The time scale is set through a static call, not on this fixture's objects, so it is put
    // back before the test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(PopupTest, ARankUpShowsEveryLevelsRewardsInThePopupAcrossScenes) {
    StartAtLogin();
    ASSERT_EQ(GameData::playerProfile->level, 1);
    const int coins = GameData::playerResources->coin;
    const int reached = GameData::staticRankData->GetLevelByExp(250);
    ASSERT_GE(reached, 3);  // the shipped ladder: 250 experience passes two levels at least
    // The expected sum starts at level 2 because the player already stands at level 1. Other
    // reward types are left out, as the checks below compare coins alone.
    int paid = 0;
    for (int level = 2; level <= reached; ++level) {
        const auto rank = GameData::staticRankData->GetData(level);
        for (const RewardData& r : rank->rewards)
            if (r.type == RewardType::Coin) paid += r.value;
    }

    GameData::playerProfile->ReceiveExp(250);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->TitleText(), "CONGRATULATIONS");
    // rfind with position 0 tests for a prefix. The newline in it ends the number, so level 3
    // could not pass for level 30.
    EXPECT_EQ(popup->ContentText().rfind("RANK UP TO LEVEL " + std::to_string(reached) + "\n", 0),
              0u)
        << popup->ContentText();
    // Comparing sums lets the check hold whether the popup lists coins per level or merges them
    // into one cell.
    int shownCoins = 0;
    for (const RewardData& r : popup->ShownRewards())
        if (r.type == RewardType::Coin) shownCoins += r.value;
    EXPECT_EQ(shownCoins, paid);
    EXPECT_EQ(GameData::playerResources->coin, coins + paid);
    EXPECT_EQ(Plays(Popup::kRewardSound), 1);

    // A second popup waits for the first; the popup outlives a scene change.
    GameData::playerProfile->ReceiveExp(100000);
    EXPECT_EQ(popup->Waiting(), 1u);
    engine.Scenes().LoadScene("Menu");
    ASSERT_TRUE(RunUntilScene("Menu", 3));
    engine.RunFrames(1);
    // The same pointer after the load shows that the popup was kept, not built again, and with it
    // the queue.
    ASSERT_EQ(Popup::Instance(), popup);
    // Closes the first rank-up. The one that waited through the scene change opens in its place,
    // so the popup is still showing.
    popup->Yes();
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_LE(popup->ShownRewards().size(), static_cast<size_t>(Popup::kRewardCells));
    popup->Yes();
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(PopupTest, AnOwnedGunPaidInGemsPlaysThePurchaseSound) {
    StartAtLogin();
    GameData::playerGuns->ReceiveNewGun(GunId::Spread);
    EXPECT_EQ(Plays("sfx_purchase_success"), 0);  // new: no payment
    GameData::playerGuns->ReceiveNewGun(GunId::Spread);
    EXPECT_EQ(Plays("sfx_purchase_success"), 1);
}

TEST_F(GameSceneTest, ConsentIsAskedOnlyInEuBuildsWithoutAStoredAnswer) {
    engine::PrefsStore store;
    store.Open(dataDir.path());
    EXPECT_FALSE(Popup::IsConsentNeeded(store, false));
    EXPECT_TRUE(Popup::IsConsentNeeded(store, true));
    store.SetString(Popup::kConsentKey, Popup::kNonPersonalized);
    // The build is still an EU one here; the stored answer alone turns the question off, even
    // though that answer is the non-personalized one.
    EXPECT_FALSE(Popup::IsConsentNeeded(store, true));
}

TEST_F(GameSceneTest, EachConsentAnswerIsStoredOnDiskOnceThenTheGameGoesOn) {
    StartGame();
    ASSERT_TRUE(RunUntilScene("Login", 5));
    Popup* popup = Popup::Instance();
    ASSERT_NE(popup, nullptr);
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree);
        // A fresh directory for each answer, so what the first pass stored cannot be read back in
        // the second.
        test_support::ScopedTempDir dir;
        engine::PrefsStore store;
        store.Open(dir.path());
        int continued = 0;
        popup->ShowPrivacy(store, [&] { ++continued; });
        EXPECT_TRUE(popup->IsShowing());
        popup->Hide();  // it must be answered
        EXPECT_TRUE(popup->IsShowing());
        agree ? popup->PrivacyAgree() : popup->PrivacyDisagree();
        // The second tap gives the opposite answer, so if it were accepted it would show in
        // userConsent, in the stored string or in the continue count.
        agree ? popup->PrivacyDisagree() : popup->PrivacyAgree();  // a second tap changes nothing
        EXPECT_EQ(continued, 1);
        EXPECT_FALSE(popup->IsShowing());
        EXPECT_EQ(online::AdController::Instance()->userConsent, agree);

        // A second store opened on the same directory reads what reached the disk, not what the
        // first store holds in memory.
        engine::PrefsStore reopened;
        reopened.Open(dir.path());
        // The strings are spelled out instead of using the popup's constants, so a change to the
        // stored format fails here.
        EXPECT_EQ(reopened.GetString(Popup::kConsentKey),
                  agree ? "PERSONALIZED" : "NON_PERSONALIZED");
    }
}

TEST_F(GameSceneTest, AnEuBuildWaitsOnThePrivacyQuestionBeforeLogin) {
    StartGame(true);
    engine.RunFrames(10);
    // Ten frames pass without leaving Start: the open question holds the game back until Yes()
    // answers it.
    EXPECT_EQ(ActiveName(), "Start");
    Popup* popup = Popup::Instance();
    ASSERT_TRUE(popup && popup->IsShowing());
    popup->Yes();
    EXPECT_TRUE(RunUntilScene("Login", 3));
}

}  // namespace
}  // namespace meta_test
