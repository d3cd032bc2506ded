// The day's gifts in the assembled menu: the daily check on the service's clock, the seven-day
// gift, and the free gifts paid after a supporter break.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "data/game_data.h"
#include "data/player/reward_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/time/time.h"
#include "meta/daily_checker.h"
#include "meta/daily_gift.h"
#include "meta/free_gift_controller.h"
#include "meta/game_scene_fixture.h"
#include "meta/menu/main_menu.h"
#include "meta/popup.h"
#include "meta/test_service_clock.h"
#include "online/ads/ad_controller.h"
#include "online/ads/local_ad_provider.h"
#include "support/event_recording.h"

namespace meta_test {
namespace {

using framework::EventID;
using namespace std::chrono_literals;

// Midnight in UTC, so an added duration reads as the time of day: kMonday + 20h is 20:00.
const std::chrono::sys_seconds kMonday = std::chrono::sys_days{std::chrono::January / 4 / 2027};

// Opens the menu with a clock the test controls and records the daily events in the order they
// arrive. Set the clock before OpenMenu if the menu's first check is to get an answer.
class DailyTest : public GameSceneTest {
  protected:
    // The flag is static and outlives the engine, so it is cleared on both sides to keep one
    // test's check from silencing the next.
    void SetUp() override { DailyChecker::alreadyCheck = false; }
    void TearDown() override { DailyChecker::alreadyCheck = false; }

    // The menu, opened from the title; the daily check runs as it starts.
    void OpenMenu() {
        if (ActiveName() != "Login") {
            StartGame();
            ASSERT_TRUE(RunUntilScene("Login", 5));
        }
        // Installed before the menu is loaded, because the menu's own check asks for the time as
        // it starts.
        clock.Use();
        profile = ProfileManager::UserProfile();
        ASSERT_NE(profile, nullptr);
        engine.Scenes().LoadScene("Menu");
        ASSERT_TRUE(RunUntilScene("Menu", 3));
        // Registered once the menu is active but before the frames in which it starts; any later
        // and the events of the first check would be missed.
        testing_support::ListenToEach<EventID::NewDay, EventID::CheckTimeNewDayDone,
                                      EventID::NewVersionAvailable>(
            nullptr, [this](EventID id) { events.push_back(id); });
        engine.RunFrames(2);
        gift = engine.ActiveScene().FindObjectOfType<DailyGift>(true);
        checker = engine.ActiveScene().FindObjectOfType<DailyChecker>();
        freeGifts = engine.ActiveScene().FindObjectOfType<FreeGiftController>();
        ASSERT_TRUE(gift && checker && freeGifts);
    }
    // Gives all four daily counters the same value, so that one call to CountersAre can tell
    // whether they were cleared.
    void SetCounters(int n) {
        profile->countViewAdsFreeCoin.Set(n);
        profile->countShareFacebook.Set(n);
        profile->countPlayTournament.Set(n);
        profile->countRewardInterstitialAds.Set(n);
    }
    bool CountersAre(int n) const {
        return profile->countViewAdsFreeCoin.data() == n &&
               profile->countShareFacebook.data() == n &&
               profile->countPlayTournament.data() == n &&
               profile->countRewardInterstitialAds.data() == n;
    }
    // Stands in for a new run of the game: with the flag still set, Check would only report that
    // it is done. Old events are dropped so that front and back belong to this check.
    void CheckAgain() {
        DailyChecker::alreadyCheck = false;
        events.clear();
        checker->Check();
    }

    TestServiceClock clock;
    UserProfile* profile = nullptr;
    DailyGift* gift = nullptr;
    DailyChecker* checker = nullptr;
    FreeGiftController* freeGifts = nullptr;
    std::vector<EventID> events;
};

TEST_F(DailyTest, WithoutTheServiceTimeNoNewDayIsDecidedAndTheCheckIsNotDone) {
    OpenMenu();  // the clock has no answer
    EXPECT_TRUE(events.empty());
    // A check without an answer leaves the flag unset, which is what lets the later call complete.
    EXPECT_FALSE(DailyChecker::alreadyCheck);
    EXPECT_FALSE(gift->IsOpen());

    clock.Set(kMonday, 1);  // the service answers, and says this client is out of date
    checker->Check();
    // The order counts: the new day is announced before the check is reported done, and the
    // version notice comes last.
    EXPECT_EQ(events, (std::vector<EventID>{EventID::NewDay, EventID::CheckTimeNewDayDone,
                                            EventID::NewVersionAvailable}));
    events.clear();
    checker->Check();  // once per run: the second check only says it is done
    EXPECT_EQ(events, std::vector<EventID>{EventID::CheckTimeNewDayDone});
}

TEST_F(DailyTest, ANewDayComesTwentyFourHoursOfServiceTimeAfterTheLastAndNotBefore) {
    // Starting at 20:00 puts the five-hour step at 01:00 on the next calendar day, which must not
    // count as a new day.
    clock.Set(kMonday + 20h);
    OpenMenu();
    ASSERT_EQ(events, (std::vector<EventID>{EventID::NewDay, EventID::CheckTimeNewDayDone}));
    EXPECT_EQ(profile->dateLastLogin.data().time_since_epoch(), (kMonday + 20h).time_since_epoch());
    EXPECT_TRUE(gift->IsOpen()) << "the menu shows the waiting gift";

    struct Step {
        std::chrono::seconds after;
        bool newDay;
    };
    // From the last new day: a calendar day's change means nothing, 24 hours do.
    for (const Step step : {Step{5h, false}, Step{23h + 59min + 59s, false}, Step{24h, true}}) {
        SCOPED_TRACE(step.after.count());
        // Values a new day would change: counters of 3 must drop to 0, and the single ticket must
        // be set to the daily amount, not added to it.
        SetCounters(3);
        GameData::playerResources->tournamentTicket = 1;
        const auto last = profile->dateLastLogin.data();
        // Each step is measured from the stored login time. The first two leave it untouched, so
        // all three start from the same 20:00, and the last one lands exactly on the limit, which
        // already counts.
        clock.Set(std::chrono::sys_seconds{last.time_since_epoch()} + step.after);
        CheckAgain();
        // Without a new day the first event is the one saying the check is done, so front tells
        // the two cases apart.
        EXPECT_EQ(events.front() == EventID::NewDay, step.newDay);
        EXPECT_EQ(events.back(), EventID::CheckTimeNewDayDone);
        EXPECT_EQ(CountersAre(0), step.newDay);
        EXPECT_EQ(GameData::playerResources->tournamentTicket,
                  step.newDay ? _PlayerResourcesData::kDailyTournamentTickets : 1);
        EXPECT_EQ(profile->dateLastLogin.data() != last, step.newDay);
    }
}

TEST_F(DailyTest, TheGiftTableWithTheFirstWeeksGunAndThenTheLaterWeeksBundle) {
    // The second argument says whether the first week is over. On day 3 it decides between the gun
    // and a bundle of seven rewards; a day past 7 has no gift.
    EXPECT_EQ(DailyGift::Gift(1, false), (RewardList{{RewardType::Coin, 5000}}));
    EXPECT_EQ(DailyGift::Gift(2, true), (RewardList{{RewardType::Gem, 70}}));
    EXPECT_EQ(DailyGift::Gift(3, false), (RewardList{{RewardType::GunScarH, 1}}));
    EXPECT_EQ(DailyGift::Gift(3, true).size(), 7u);
    EXPECT_EQ(DailyGift::Gift(7, false),
              (RewardList{{RewardType::Gem, 200}, {RewardType::Coin, 50000}}));
    EXPECT_TRUE(DailyGift::Gift(8, false).empty());

    clock.Set(kMonday);
    OpenMenu();
    const int scarH = *RewardUtils::GunOf(RewardType::GunScarH);
    // If the gun were already owned, collecting day 3 would prove nothing.
    ASSERT_FALSE(GameData::playerGuns->IsOwned(scarH));
    // Each round collects one gift, then moves the clock 24 hours and checks again. That check
    // opens the gift the next round expects, so the rounds depend on each other.
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        ASSERT_TRUE(gift->IsOpen());
        ASSERT_TRUE(gift->IsCollectShown());
        EXPECT_EQ(gift->IsMarkedCollected(day), false);
        if (day > 1) EXPECT_TRUE(gift->IsMarkedCollected(day - 1));
        // Balances are read anew each round, just before collecting, so the checks below see only
        // this day's gift.
        const int coins = GameData::playerResources->coin;
        const int gems = GameData::playerResources->gem;
        gift->Collected();
        gift->Collected();  // a second tap pays nothing
        EXPECT_FALSE(gift->IsCollectShown());
        EXPECT_FALSE(MainMenu::instance()->IsBadgeShown("Daily Gift Button"));
        EXPECT_TRUE(profile->isReceivedDailyGiftToday.data());
        // One step forward despite two taps. After day 7 the stored day is 8, and it goes back to
        // 1 only when the next new day is found, in the check that ends the round.
        EXPECT_EQ(profile->getDailyGiftDay.data(), day + 1);
        if (day == 1) EXPECT_EQ(GameData::playerResources->coin, coins + 5000);
        if (day == 2) EXPECT_EQ(GameData::playerResources->gem, gems + 70);
        if (day == 3) EXPECT_TRUE(GameData::playerGuns->IsOwned(scarH));
        if (day == 7) EXPECT_EQ(GameData::playerResources->coin, coins + 50000);
        Popup::Instance()->Hide();
        // Closed by hand so that finding it open in the next round must come from the new check.
        gift->Close();
        clock.Advance(24h);
        CheckAgain();
    }
    // The week is over: day 1 again, and day 3 gives the bundle from now on.
    EXPECT_EQ(profile->getDailyGiftDay.data(), 1);
    EXPECT_TRUE(profile->isPassFirstWeek.data());
    ASSERT_TRUE(gift->IsOpen());
    EXPECT_EQ(gift->ShownGift(3).type, RewardType::GrenadeF1);
    EXPECT_FALSE(gift->IsMarkedCollected(1));
}

TEST_F(DailyTest, AFreeGiftPaysAfterASupporterBreakThenWaitsAMinuteCountedWhileClosed) {
    clock.Set(kMonday);
    OpenMenu();
    // On a new day the menu opens the gift by itself, so it is put away before the free gifts are
    // tried.
    Popup::Instance()->Hide();
    gift->Close();
    ASSERT_GE(FreeGiftController::GiftCount(), 2);
    ASSERT_EQ(FreeGiftController::CountViewed(), 0);
    freeGifts->Open();
    // These references are used again after the list is closed and reopened, so opening must keep
    // the same cells.
    CellViewFreeGift& first = *freeGifts->Cells()[0];
    CellViewFreeGift& second = *freeGifts->Cells()[1];
    EXPECT_EQ(first.GetState(), CellViewFreeGift::State::Ready);
    // Gifts unlock in order: the second stays locked until the first has been viewed.
    EXPECT_EQ(second.GetState(), CellViewFreeGift::State::Locked);
    EXPECT_FALSE(second.WatchButton()->Interactable());

    // The break is the game's own; it stops the game and ends by itself with the reward.
    const RewardList gifts = first.Rewards();
    const int coins = GameData::playerResources->coin;
    first.ViewAds();
    ASSERT_NE(online::SupporterBreak::Current(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The time scale is 0 here, so the break has to count real frame time; on scaled time it would
    // never end.
    Seconds(online::SupporterBreak::kLengthSeconds + 0.5f);
    EXPECT_EQ(online::SupporterBreak::Current(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(FreeGiftController::CountViewed(), 1);
    ASSERT_TRUE(Popup::Instance()->IsShowing());
    EXPECT_EQ(Popup::Instance()->ShownRewards(), gifts);
    // The kind of reward in the first cell is not fixed by this test, so coins are compared only
    // when it pays coins.
    if (gifts.front().type == RewardType::Coin)
        EXPECT_EQ(GameData::playerResources->coin, coins + gifts.front().value);
    Popup::Instance()->Yes();
    EXPECT_EQ(first.GetState(), CellViewFreeGift::State::Achieved);
    EXPECT_EQ(second.GetState(), CellViewFreeGift::State::CountingDown);
    EXPECT_EQ(second.CountdownText(), "01:00");
    second.ViewAds();  // not yet
    EXPECT_EQ(online::SupporterBreak::Current(), nullptr);

    // Closed for 45 seconds: 15 are left when it opens again.
    freeGifts->Close();
    // The minute keeps running while the list is closed: 60 - 45 leaves 15 seconds.
    Seconds(45);
    freeGifts->Open();
    EXPECT_EQ(second.CountdownText(), "00:15");
    Seconds(15.5f);
    EXPECT_EQ(second.GetState(), CellViewFreeGift::State::Ready);

    // A skipped break pays nothing and the gift can be tried again.
    second.ViewAds();
    // Waits just past the point where skipping is allowed, while the break is still running and
    // Current is not null.
    Seconds(online::SupporterBreak::kSkipAfterSeconds + 0.2f);
    online::SupporterBreak::Current()->Skip();
    Seconds(0.5f);
    // Still 1, from the first gift: a skipped break is not counted as a view and starts no new
    // countdown.
    EXPECT_EQ(FreeGiftController::CountViewed(), 1);
    EXPECT_EQ(second.GetState(), CellViewFreeGift::State::Ready);
    EXPECT_TRUE(second.WatchButton()->Interactable());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // A new day gives every gift back.
    clock.Advance(24h);
    // Moving the clock alone changes nothing; the check has to notice the new day. The list is
    // still open, so its cells must refresh without being reopened.
    CheckAgain();
    EXPECT_EQ(FreeGiftController::CountViewed(), 0);
    EXPECT_EQ(first.GetState(), CellViewFreeGift::State::Ready);
}

}  // namespace
}  // namespace meta_test
