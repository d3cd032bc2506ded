// The records' sounds and rank-up rewards reach the player in the assembled game: the sound
// manager plays them and the shared reward popup shows them, across scene changes.
#include <gtest/gtest.h>

#include "data/game_data.h"
#include "data/gun_ids.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "meta/game_scene_fixture.h"
#include "meta/reward_popup.h"

namespace meta_test {
namespace {

class RewardPopupTest : public GameSceneTest {
  protected:
    void SetUp() override {
        StartGame();
        ASSERT_TRUE(RunUntilScene("Login", 5));
        engine.RunFrames(1);
        popup = RewardPopup::Instance();
        ASSERT_NE(popup, nullptr);
        audio = dynamic_cast<engine::NullAudioBackend*>(
            &engine.GetModule<engine::AudioModule>()->Backend());
        ASSERT_NE(audio, nullptr);
        audio->ClearCalls();
    }
    int Plays(std::string_view clip) const {
        int n = 0;
        for (const auto& c : audio->Calls())
            n += c.op == engine::AudioCall::Op::Play && c.clip == clip;
        return n;
    }

    RewardPopup* popup = nullptr;
    engine::NullAudioBackend* audio = nullptr;
};

TEST_F(RewardPopupTest, ARankUpShowsEveryLevelsRewardsInThePopupWithItsSound) {
    ASSERT_EQ(GameData::playerProfile->level, 1);
    const int coins = GameData::playerResources->coin;
    const int reached = GameData::staticRankData->GetLevelByExp(250);
    ASSERT_GE(reached, 3);  // the shipped ladder: 250 experience passes two levels at least
    int paid = 0;
    for (int level = 2; level <= reached; ++level) {
        const auto rank = GameData::staticRankData->GetData(level);
        for (const RewardData& r : rank->rewards)
            if (r.type == RewardType::Coin) paid += r.value;
    }

    GameData::playerProfile->ReceiveExp(250);
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(popup->TitleText().rfind("RANK UP TO LEVEL " + std::to_string(reached) + "\n", 0), 0u)
        << popup->TitleText();
    int shownCoins = 0;
    for (const RewardData& r : popup->Shown())
        if (r.type == RewardType::Coin) shownCoins += r.value;
    EXPECT_EQ(shownCoins, paid);
    EXPECT_EQ(GameData::playerResources->coin, coins + paid);
    EXPECT_EQ(Plays(RewardPopup::kSound), 1);

    // A second popup waits for the first; the popup outlives a scene change.
    GameData::playerProfile->ReceiveExp(100000);
    EXPECT_EQ(popup->Waiting(), 1u);
    engine.Scenes().LoadScene("Menu");
    ASSERT_TRUE(RunUntilScene("Menu", 3));
    engine.RunFrames(1);
    ASSERT_EQ(RewardPopup::Instance(), popup);
    popup->Close();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_LE(popup->Shown().size(), static_cast<size_t>(RewardPopup::kCellCount));
    popup->Close();
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(RewardPopupTest, AnOwnedGunPaidInGemsPlaysThePurchaseSound) {
    GameData::playerGuns->ReceiveNewGun(GunId::Spread);
    EXPECT_EQ(Plays("sfx_purchase_success"), 0);  // new: no payment
    GameData::playerGuns->ReceiveNewGun(GunId::Spread);
    EXPECT_EQ(Plays("sfx_purchase_success"), 1);
}

}  // namespace
}  // namespace meta_test
