/*
 * Plays campaign stages by posting the game's events and checks the coins, rewards, progress and
 * panels that result. The fixture starts a stage, BeginPlay brings it to GameStart, and a test
 * then sets up coins, combos or a revive before it posts GameEnd. That event makes the campaign
 * total its coins, grant the rewards into the player's records and open the win or lose panel.
 * Several tests start further stages in a loop while the records stay, so what an earlier pass has
 * won decides what a later one is paid.
 */
#include <gtest/gtest.h>

#include <limits>

#include "campaign_test_support.h"
#include "framework/time_scale.h"
#include "modes/campaign_rules.h"

namespace {

using campaign_test::CampaignSceneTest;
using framework::EventID;

class CampaignModeTest : public CampaignSceneTest {
  protected:
    // The base fixture must be set up before a stage can start. The stage is left just short of
    // GameStart, so a test can still choose boosters or replace the advert hooks before BeginPlay.
    void SetUp() override {
        CampaignSceneTest::SetUp();
        StartStage("1.1", Difficulty::Normal);
    }
    // Without a booster sheet the stage starts by itself on its second frame.
    void BeginPlay() {
        // The count must be exactly 1 after each StartStage, including those in loops, so events
        // of an earlier stage must not be carried over. A failure here ends BeginPlay only, not
        // the test.
        Frames(1);
        ASSERT_EQ(Count(EventID::GameStart), 1);
    }
    // Reads the text on screen, so the tests cover the minutes and seconds format along with the
    // counting.
    std::string Clock() const { return ui->textGameTime->GetText(); }
};

TEST_F(CampaignModeTest, ComboMilestonesPayTheirCoinsAndEveryCountFrom26PaysOne) {
    for (int count = 1; count <= 28; ++count) Post<EventID::GetComboKill>(count);
    // Count 10 pays 5 and count 20 pays 25, a further 35 comes from the other counts below 26, and
    // 26, 27 and 28 pay one coin each: 68 together.
    EXPECT_EQ(campaign->coinBonusComboKill, 5 + 25 + 35 + 3);
    EXPECT_EQ(campaign->highestComboKill, 28);

    // A broken combo starts again: a later lower count keeps the best one.
    Post<EventID::GetComboKill>(10);
    // Reaching 10 a second time pays its 5 coins again, which makes 73, while the best combo stays
    // at 28.
    EXPECT_EQ(campaign->coinBonusComboKill, 68 + 5);
    EXPECT_EQ(campaign->highestComboKill, 28);
}

TEST_F(CampaignModeTest, TheCoinBonusSkillScalesTheCoinsToTheNearestEvenHalf) {
    struct Case {
        int coins;
        float percent;
        int expected;
    };
    // Halves go to the even neighbour: 47 coins with 20 % give 56.4 and so 56, 5 with 50 % give
    // 7.5 and so 8, but 3 with 50 % give 4.5 and so 4, where rounding halves up would give 5.
    for (const Case& c : {Case{47, 20, 56}, Case{5, 50, 8}, Case{3, 50, 4}, Case{0, 20, 0}}) {
        campaign->coinCollected = c.coins;
        Post<EventID::BonusCoinCollected>(c.percent);
        EXPECT_EQ(campaign->coinCollected, c.expected) << c.coins << " coins, " << c.percent;
    }
}

TEST_F(CampaignModeTest, ThePlayClockCountsOnlyUnpausedPlay) {
    BeginPlay();
    EXPECT_TRUE(controller->IsGameStarted());
    EXPECT_EQ(Count(EventID::GameStart), 1);
    // The clock drops the fraction. The extra half second keeps each later reading (65.5, 67.5 and
    // 68.5 s) well away from a change of second, so small frame errors do not matter.
    Seconds(65.5);
    EXPECT_EQ(Clock(), "01:05");

    // This pause stops the play clock while game time runs on, unlike the time scale request
    // further down, which sets game time itself to 0. The clock must stand still under either.
    controller->SetIsPaused(true);  // the hero lies dead
    Seconds(20);
    EXPECT_EQ(Clock(), "01:05");
    controller->SetIsPaused(false);  // revived
    Seconds(2);
    EXPECT_EQ(Clock(), "01:07");

    // The pause panel stops game time itself.
    framework::TimeScale::Request(framework::TimeScaleReason::Pause, 0);
    Seconds(5);
    framework::TimeScale::Release(framework::TimeScaleReason::Pause);
    Seconds(1);
    EXPECT_EQ(Clock(), "01:08");

    // Finishing the stage pauses the controller at once, before any GameEnd is posted, so the
    // closing seconds do not count as play.
    Post<EventID::FinishStage>(2.0f);
    EXPECT_TRUE(controller->IsPaused());
    Seconds(10);
    EXPECT_EQ(Clock(), "01:08");
    EXPECT_FALSE(campaign->IsAllowSpawnSideEnemy());
}

TEST_F(CampaignModeTest, AFirstWinGrantsTheFirstTimeRewardsWithTheStageCoinsAndSavesProgress) {
    BeginPlay();
    campaign->coinCollected = 37;
    for (int count : {10, 20}) Post<EventID::GetComboKill>(count);
    // Read before the post because the grant happens inside it: no frame is run between GameEnd
    // and the checks.
    const int32_t coinsBefore = Coins();
    Post<EventID::GameEnd>(true);

    // 37 picked up + 100 for completing Normal + 30 combo bonus, on the list's Coin entry.
    const RewardList expected{{RewardType::Coin, 500 + 167}, {RewardType::GunM4, 1}};
    EXPECT_EQ(campaign->coinTotal, 167);
    EXPECT_EQ(campaign->GrantedRewards(), expected);
    EXPECT_EQ(campaign->Outcome(), StageOutcome::Won);
    EXPECT_EQ(Coins(), coinsBefore + 667);
    EXPECT_NE(GameData::playerGuns->Find(1), nullptr);
    EXPECT_TRUE(MapUtils::IsStagePassed("1.1", Difficulty::Normal));

    EXPECT_TRUE(win->IsOpen());
    EXPECT_EQ(win->StarsShown(), 1);
    EXPECT_TRUE(win->difficultyIcons[0]->ActiveSelf());
    EXPECT_FALSE(win->difficultyIcons[1]->ActiveSelf());
    // There are more cells than rewards, and those beyond the end of the list must be hidden.
    EXPECT_TRUE(win->rewardCells[1].root->ActiveSelf());
    EXPECT_FALSE(win->rewardCells[2].root->ActiveSelf());
    EXPECT_EQ(win->rewardCells[0].amount->GetText(), "667");
    EXPECT_EQ(win->rewardCells[1].name->GetText(), "GUN M4");
    EXPECT_EQ(win->rewardCells[1].icon->Drawable(), "Sprites/Reward Icon/reward_gun_m4");
    // The two tiles sit centred on the card.
    const auto x = [&](int i) {
        return win->rewardCells[i]
            .root->GetComponent<engine::ui::RectTransform>()
            ->AnchoredPosition()
            .x;
    };
    EXPECT_FLOAT_EQ(x(0), -x(1));
    EXPECT_LT(x(0), 0);
    EXPECT_FALSE(ui->panelIngameUI->ActiveSelf());

    // What was granted survives a restart of the game.
    const engine::Json saved =
        engine::ParseJson(ProfileManager::UserProfile()->playerResourcesData.data()).value();
    // The amount is taken from the stored text and not from the live record, so a grant that was
    // never saved fails here.
    EXPECT_EQ(saved["coin"].get<int>(), coinsBefore + 667);
}

TEST_F(CampaignModeTest, CoinSumsStopAtTheInt32LimitsOfTheRecords) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int coins;
        float percent;
        int expected;
    };
    // The second case is the smallest overflow: half the limit plus one is 1073741824, and doubled
    // it is 2147483648, one above the maximum. In the last case the product is far outside the
    // integer range, so it must be limited before it is converted to an integer.
    for (const Case& c : {Case{kMax, 50, kMax}, Case{kMax / 2 + 1, 100, kMax},
                          Case{kMin, 100, kMin}, Case{1000, 1e30f, kMax}}) {
        campaign->coinCollected = c.coins;
        Post<EventID::BonusCoinCollected>(c.percent);
        EXPECT_EQ(campaign->coinCollected, c.expected) << c.coins << " coins, " << c.percent;
    }
    EXPECT_EQ(CampaignRules::AddCoins(kMax - 5, 10), kMax);
    EXPECT_EQ(CampaignRules::AddCoins(kMin + 5, -10), kMin);

    // A first win whose coins and first-time coin reward together pass the limit pays the limit.
    campaign->coinCollected = kMax - 50;
    // The combos add 30, which leaves the sum 20 below the limit, and the 100 coins for Normal
    // take it past. The first-time 500 and the coins the player already has are then added to a
    // full amount, so each of those sums must be limited as well.
    for (int count : {10, 20}) Post<EventID::GetComboKill>(count);
    BeginPlay();
    Post<EventID::GameEnd>(true);
    EXPECT_EQ(campaign->coinTotal, kMax);
    EXPECT_EQ(campaign->GrantedRewards().at(0), (RewardData{RewardType::Coin, kMax}));
    EXPECT_EQ(Coins(), kMax);
}

TEST_F(CampaignModeTest, FirstTimeRewardsComeOncePerDifficulty) {
    struct Case {
        Difficulty difficulty;
        RewardList expected;  // with no coins picked up and no combo
    };
    // The order of the cases matters, since each relies on the wins recorded by those before it.
    // The stage itself pays 100, 200 or 300 coins by difficulty; the first wins add 500 on Normal
    // (600) and 800 on Hard (1000).
    const Case cases[] = {
        {Difficulty::Normal, {{RewardType::Coin, 600}, {RewardType::GunM4, 1}}},
        {Difficulty::Normal, {{RewardType::Coin, 100}}},
        // A first Hard win of a stage won on Normal still gets the Hard first-time rewards...
        {Difficulty::Hard, {{RewardType::Coin, 1000}, {RewardType::Gem, 5}}},
        // ...and a second one only its coins.
        {Difficulty::Hard, {{RewardType::Coin, 200}}},
        // No first-time list at Crazy: the coins alone.
        {Difficulty::Crazy, {{RewardType::Coin, 300}}},
    };
    for (const Case& c : cases) {
        StartStage("1.1", c.difficulty);
        BeginPlay();
        Post<EventID::GameEnd>(true);
        EXPECT_EQ(campaign->GrantedRewards(), c.expected) << static_cast<int>(c.difficulty);
        EXPECT_EQ(win->StarsShown(), CampaignRules::StarsForDifficulty(c.difficulty));
    }
    // Stars count the difficulties won, so winning Normal and Hard twice adds nothing: three
    // difficulties, three stars.
    EXPECT_EQ(MapUtils::GetNumberOfStar("1.1"), 3);
}

TEST_F(CampaignModeTest, AWinWithoutAReviveIsRecordedAsPerfectAndCrazyFinishesGiveThreeStars) {
    struct Case {
        Difficulty difficulty;
        bool revived;
        bool perfect;
        int threeStarEvents;  // FinishStage is posted twice: a house and the map both end it
    };
    // Normal is first won with a revive and then without one, so a clean win can still earn the
    // mark after a revived one. Hard is won only with a revive and stays unmarked.
    const Case cases[] = {
        {Difficulty::Normal, true, false, 0},
        {Difficulty::Normal, false, true, 0},
        {Difficulty::Hard, true, false, 0},
        {Difficulty::Crazy, false, true, 1},
    };
    for (const Case& c : cases) {
        StartStage("1.1", c.difficulty);
        BeginPlay();
        // Set on every pass, so that a false replaces the true left by an earlier case.
        GameData::isUseRevive = c.revived;
        Post<EventID::FinishStage>(0.5f);
        Post<EventID::FinishStage>(0.5f);
        Post<EventID::GameEnd>(true);
        EXPECT_EQ(GameData::playerCampaignPerfectProgress->IsPerfect("1.1", c.difficulty),
                  c.perfect)
            << static_cast<int>(c.difficulty) << (c.revived ? " revived" : "");
        // FinishStage was posted twice, yet the three-star event may come only once, and only on
        // Crazy.
        EXPECT_EQ(Count(EventID::FinishStageWith3Stars), c.threeStarEvents);
    }
    // A revived win later does not take the perfect mark away.
    EXPECT_TRUE(GameData::playerCampaignPerfectProgress->IsPerfect("1.1", Difficulty::Normal));
    const engine::Json saved =
        engine::ParseJson(ProfileManager::UserProfile()->playerCampaignPerfectProgressData.data())
            .value();
    // The flags stand in the order Normal, Hard, Crazy, and the middle one is false because Hard
    // was won with a revive.
    EXPECT_EQ(saved, engine::ParseJson(R"({"1.1": [true, false, true]})").value());
}

TEST_F(CampaignModeTest, AnOwnedGunRewardIsShownAsTheGemsPaidForIt) {
    // Gun 1 is the M4 of the first-time list. Owning it beforehand turns that entry into 25 gems,
    // both in the granted list and in the one the panel shows.
    GameData::playerGuns->ReceiveNewGun(1);
    const int32_t gems = Gems();
    BeginPlay();
    Post<EventID::GameEnd>(true);
    const RewardList expected{{RewardType::Coin, 600}, {RewardType::Gem, 25}};
    EXPECT_EQ(campaign->GrantedRewards(), expected);
    EXPECT_EQ(win->winRewards, expected);
    EXPECT_EQ(win->rewardCells[1].amount->GetText(), "25");
    EXPECT_EQ(Gems(), gems + 25);
}

TEST_F(CampaignModeTest, TheStageEndsOnceWhateverFollows) {
    BeginPlay();
    Post<EventID::GameEnd>(true);
    // Read after the first GameEnd, so any further payment by the two later posts would show.
    const int32_t coins = Coins();
    Post<EventID::GameEnd>(true);
    Post<EventID::GameEnd>(false);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(campaign->Outcome(), StageOutcome::Won);
    EXPECT_FALSE(lose->IsOpen());
}

TEST_F(CampaignModeTest, ALostStageOpensTheLosePanelAndGrantsNothing) {
    GameData::playerTutorials->SetComplete(TutorialType::Weapon);
    BeginPlay();
    campaign->coinCollected = 80;
    const int32_t coins = Coins();
    Post<EventID::GameEnd>(false);
    EXPECT_EQ(campaign->Outcome(), StageOutcome::Lost);
    EXPECT_TRUE(lose->IsOpen());
    EXPECT_FALSE(win->IsOpen());
    EXPECT_FALSE(ui->panelIngameUI->ActiveSelf());
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(campaign->GrantedRewards().empty());
    EXPECT_FALSE(MapUtils::IsStagePassed("1.1", Difficulty::Normal));
    // The weapon tutorial is done, so the advice to upgrade weapons is spent (and saved).
    EXPECT_TRUE(GameData::playerTutorials->IsCompletedStep(TutorialType::RecommendUpgradeWeapon));
    // The loss spends only the weapon advice; the advice about the character stays available.
    EXPECT_FALSE(
        GameData::playerTutorials->IsCompletedStep(TutorialType::RecommendUpgradeCharacter));
    const engine::Json saved =
        engine::ParseJson(ProfileManager::UserProfile()->playerTutorialData.data()).value();
    EXPECT_TRUE(
        saved[std::to_string(static_cast<int>(TutorialType::RecommendUpgradeWeapon))].get<bool>());
}

TEST_F(CampaignModeTest, AWinWithBoostersCountsTheirDailyQuests) {
    GameData::selectingBoosters->items = {BoosterType::Speed, BoosterType::Hp, BoosterType::Damage};
    BeginPlay();
    events.clear();
    Post<EventID::GameEnd>(true);
    // Clearing the list before the post and removing GameEnd itself leaves just the events sent in
    // response. UseBooster comes once for the whole selection, Hp has no event of its own, and
    // Damage precedes Speed although it was selected last.
    std::erase(events, EventID::GameEnd);
    EXPECT_EQ(events, (std::vector<EventID>{EventID::UseBooster, EventID::UseBoosterDamage,
                                            EventID::UseBoosterSpeed}));
}

TEST_F(CampaignModeTest, TheDoubleRewardVideoGrantsTheWholeListASecondTime) {
    // The hook takes the place of the video and reports success immediately, so the only wait left
    // is the short delay before the second grant.
    CampaignAdverts::SetRewardedVideoHook([](auto onResult) { onResult(true); });
    BeginPlay();
    const int32_t coins = Coins();
    Post<EventID::GameEnd>(true);
    EXPECT_EQ(Coins(), coins + 600);
    const int32_t gems = Gems();
    win->WatchAdsX2Reward();
    EXPECT_EQ(Coins(), coins + 600);  // granted 0.1 s after the video
    Seconds(0.2);
    EXPECT_EQ(Coins(), coins + 1200);
    // The gun, owned since the first grant, is paid in gems the second time.
    EXPECT_EQ(Gems(), gems + 25);
    EXPECT_EQ(win->winRewards[1], (RewardData{RewardType::Gem, 25}));
    EXPECT_EQ(Count(EventID::ViewAdsx2CoinEndGame), 1);
    EXPECT_FALSE(win->btnWatchAds->gameObject().ActiveSelf());
}

TEST_F(CampaignModeTest, AFailedDoubleRewardVideoGrantsNothingAndCanBeTriedAgain) {
    CampaignAdverts::SetRewardedVideoHook([](auto onResult) { onResult(false); });
    BeginPlay();
    Post<EventID::GameEnd>(true);
    const int32_t coins = Coins();
    win->WatchAdsX2Reward();
    // Much longer than the 0.1 s after which a successful video pays, so a late grant would be
    // noticed.
    Seconds(1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(win->btnWatchAds->Interactable());
}

TEST_F(CampaignModeTest, AWatchedInterstitialPaysGemsUpToTenTimes) {
    CampaignAdverts::SetInterstitialHook([](auto onResult) { onResult(true); });
    UserProfile& profile = *ProfileManager::UserProfile();
    struct Case {
        int watchedBefore;
        int gemsGained;
    };
    // The cases sit on both sides of the limit: with 9 watched the tenth still pays 5 gems and
    // raises the counter to 10, while with 10 nothing is paid and the counter stays.
    for (const Case& c : {Case{0, 5}, Case{9, 5}, Case{10, 0}}) {
        profile.countRewardInterstitialAds.Set(c.watchedBefore);
        StartStage("1.1", Difficulty::Normal);
        const int32_t gems = Gems();
        BeginPlay();
        // The stage is lost on purpose: a loss grants no rewards, so any gems gained come from the
        // advert.
        Post<EventID::GameEnd>(false);
        EXPECT_EQ(Gems() - gems, c.gemsGained) << c.watchedBefore;
        EXPECT_EQ(profile.countRewardInterstitialAds, c.watchedBefore + (c.gemsGained ? 1 : 0));
    }
}

}  // namespace
