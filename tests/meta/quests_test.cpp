// Daily quests and achievements in the assembled game: the trackers count what the player does,
// write it at once (menus) or at the end of a stage (play), and the quest screen pays claims once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "build_settings.h"
#include "data/boot/boot_data_loader.h"
#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/storage/prefs_store.h"
#include "engine/ui/canvas.h"
#include "framework/event_dispatcher.h"
#include "meta/game_scene_fixture.h"
#include "meta/popup.h"
#include "meta/quests/achievement_tracker.h"
#include "meta/quests/daily_quest_tracker.h"
#include "meta/quests/quests_controller.h"
#include "support/event_recording.h"

namespace meta_test {
namespace {

using framework::EventID;
using DQ = DailyQuestType;
using AT = AchievementType;

// Plays the daily quests and achievements through the assembled game: events posted on the bus
// raise the trackers' live counts, those counts reach the player's records at once or at the
// stage's end, and the quest screen pays claims from the records. OpenMenu comes first in a test,
// since it sets the tracker and screen pointers the helpers use. Live reads a tracker and Record
// reads the saved data, and the gap between the two is what many tests check. Relaunch reloads the
// records from the same directory to show what was really stored.
class QuestsTest : public GameSceneTest {
  protected:
    void OpenMenu() {
        StartGame();
        ASSERT_TRUE(RunUntilScene("Login", 5));
        engine.Scenes().LoadScene("Menu");
        ASSERT_TRUE(RunUntilScene("Menu", 3));
        engine.RunFrames(1);
        daily = DailyQuestTracker::Instance();
        achievements = AchievementTracker::Instance();
        ASSERT_TRUE(daily && achievements);
        MountScreen();
    }
    // The quest screen on the menu's canvas, as the menu mounts it.
    void MountScreen() {
        auto* canvas = engine.ActiveScene().FindObjectOfType<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // Build returns a reference and the fixture keeps its address. A test that loads a scene
        // again and still needs the screen calls MountScreen once more to point at the new one.
        screen = &QuestsController::Build(engine.ActiveScene(), canvas->transform());
        engine.RunFrames(1);
    }
    // A stage being played: the game-play scene's own bus, as the trackers see it after a load.
    void EnterStage(GameMode mode, Difficulty difficulty) {
        // Mode and stage are set before the load, because the trackers re-initialise during it and
        // the conditions on mode and difficulty are tested against these values.
        GameData::mode = mode;
        GameData::currentStage = {"1.1", difficulty};
        engine.Scenes().LoadScene("Menu");  // any scene load re-initialises the trackers
        engine.RunFrames(1);
    }
    // Today's records name every quest class, so each one counts.
    void GiveEveryQuest() {
        // A reference to the player's own list, so clearing and filling it edits the real records.
        // The save and the tracker refresh come after the list is complete, so that the live
        // quests are made from the new set.
        auto& records = GameData::playerDailyQuests->items;
        records.clear();
        for (const DailyQuestTemplate& t : DailyQuestPool()) records.push_back({t.type, 0, false});
        GameData::playerDailyQuests->Save();
        daily->MaintainDailyQuest();
        daily->Init();
    }
    // Gives the progress in the player's record, or -1 when the day has no such quest. That keeps
    // "not among today's quests" apart from "listed, at 0", which the new-day test relies on.
    int Record(DQ type) const {
        for (const auto& q : GameData::playerDailyQuests->items)
            if (q.type == type) return q.progress;
        return -1;
    }
    int Record(AT type) const {
        const PlayerAchievementData* a = GameData::playerAchievements->Find(type);
        return a ? a->progress : -1;
    }
    // Reads the tracker's own count, which can run ahead of the record during a stage: after one
    // kill Live is 1 while Record is still 0.
    int Live(DQ type) const { return daily->Find(type) ? daily->Find(type)->progress : -1; }
    int Live(AT type) const {
        return achievements->Find(type) ? achievements->Find(type)->progress : -1;
    }
    // A new run on the same store: what was flushed, read back.
    void Relaunch() {
        // The order matters: the old storage is closed and the loaded data dropped before a new
        // store opens the same directory, so nothing in memory can hide a value that was not
        // written. The trackers in the scene are not rebuilt here; a test that goes on playing has
        // to refresh them.
        ProfileStorage::Close();
        GameData::Clear();
        auto& store = *relaunched.emplace_back(std::make_unique<engine::PrefsStore>());
        store.Open(dataDir.path());
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
        BootDataLoader::Load();
    }
    // Reads the target from the shipped quest data, so the tests follow a change of that number.
    int Target(DQ type) const { return GameData::staticDailyQuestData->GetData(type)->value; }
    // Finds the row by type, scrolls it into view and runs a frame before asking for the cell,
    // since CellAt can return null. The result is null if the row or its cell is not there. Fetch
    // the cell again after the list has been refreshed instead of keeping an old pointer.
    CellViewDailyQuest* DailyCell(DQ type) {
        auto& hud = screen->Daily();
        for (int i = 0; i < static_cast<int>(hud.Rows().size()); ++i)
            if (hud.Rows()[static_cast<size_t>(i)].type == type) {
                hud.List()->RevealIndex(i);
                engine.RunFrames(1);
                if (auto* cell = hud.List()->CellAt(i))
                    return cell->GetComponent<CellViewDailyQuest>();
            }
        return nullptr;
    }
    // Works as DailyCell does, on the achievement list. Rows there are sorted by state, so a
    // type's index can change after a claim or a refresh and is looked up on each call.
    CellViewAchievement* AchievementCell(AT type) {
        auto& hud = screen->Achievements();
        for (int i = 0; i < static_cast<int>(hud.Rows().size()); ++i)
            if (hud.Rows()[static_cast<size_t>(i)].type == type) {
                hud.List()->RevealIndex(i);
                engine.RunFrames(1);
                if (auto* cell = hud.List()->CellAt(i))
                    return cell->GetComponent<CellViewAchievement>();
            }
        return nullptr;
    }

    DailyQuestTracker* daily = nullptr;
    AchievementTracker* achievements = nullptr;
    QuestsController* screen = nullptr;
    // Holds the stores opened by Relaunch until the test ends, as the profile code is set up on
    // them. The unique_ptr keeps each store at a fixed address while the vector grows.
    std::vector<std::unique_ptr<engine::PrefsStore>> relaunched;
};

// Builds a death whose hit names a weapon type and id; the other attack values are the same for
// each row that uses it. A plain UnitDieData{} stands for a death without a hit record.
UnitDieData DeathBy(WeaponType weapon, int weaponId) {
    return {{}, AttackData(nullptr, 10, 0, false, weapon, weaponId)};
}

// Returns a closure instead of posting, so a table row can be built up front and its event sent
// later, once the row's mode and difficulty are in place.
template <EventID Id>
std::function<void()> Post() {
    return [] { framework::PostEvent<Id>(); };
}
// The payload is captured by value, so it outlives the expression that built the row.
template <EventID Id, class T>
std::function<void()> Post(T payload) {
    return [payload] { framework::PostEvent<Id>(payload); };
}

TEST_F(QuestsTest, ANewPlayerGetsTheDaysFiveQuestsInOrderAllAtZero) {
    OpenMenu();
    ASSERT_EQ(daily->Quests().size(), 5u);
    std::vector<DQ> types;
    for (const auto& quest : GameData::playerDailyQuests->items) {
        types.push_back(quest.type);
        EXPECT_EQ(quest.progress, 0);
        EXPECT_FALSE(quest.isClaimed);
    }
    // Comparing whole vectors checks the number, the kinds and the order of the quests in one
    // step.
    EXPECT_EQ(types, std::vector<DQ>(std::begin(DailyQuestTracker::kDaySet),
                                     std::end(DailyQuestTracker::kDaySet)));
    // One live achievement per template; a second tracker destroys itself.
    EXPECT_EQ(achievements->Achievements().size(), AchievementTemplates().size());
    EXPECT_TRUE(AchievementTracker::Create(engine.ActiveScene()).IsDuplicate());
    // Gives the duplicate a frame to be destroyed; the first tracker must still be the instance
    // afterwards.
    engine.RunFrames(1);
    EXPECT_EQ(AchievementTracker::Instance(), achievements);
}

// One event and the quests it must raise from 0 to 1. An empty list means the event must count for
// nothing, as with buying a grenade booster.
struct DailyRow {
    const char* family;
    std::function<void()> post;
    std::vector<DQ> counted;  // every other quest stays at 0
    // Now means the record changes together with the live count. AtEnd means the record stays at 0
    // until the stage's save.
    Written written;
};

TEST_F(QuestsTest, EachDailyQuestCountsItsEventsWhenItsConditionHolds) {
    OpenMenu();
    // The rows that count at the end come from play, such as kills, boosters used and finished
    // stages. Purchases, adverts, survival and tournament events are written at once.
    const std::vector<DailyRow> rows{
        {"kill", Post<EventID::UnitDie>(UnitDieData{}), {DQ::KILL_ENEMY}, Written::AtEnd},
        {"kill kind", Post<EventID::KillEnemyRifle>(), {DQ::KILL_ENEMY_RIFLE}, Written::AtEnd},
        {"kill kind", Post<EventID::KillEnemyTank>(), {DQ::KILL_ENEMY_TANK}, Written::AtEnd},
        {"kill by",
         Post<EventID::KillEnemyByKnife>(),
         {DQ::KILL_ENEMY_BY_MELEE_WEAPON},
         Written::AtEnd},
        {"stage", Post<EventID::FinishStage>(1.0f), {DQ::COMPLETE_STAGE}, Written::AtEnd},
        {"boss in campaign",
         Post<EventID::FinalBossDie>(1000),
         {DQ::KILL_FINAL_BOSS},
         Written::AtEnd},
        {"use booster", Post<EventID::UseBoosterHP>(), {DQ::USE_BOOSTER_HP}, Written::AtEnd},
        {"use booster", Post<EventID::UseBooster>(), {DQ::USE_BOOSTER}, Written::AtEnd},
        {"buy booster",
         Post<EventID::BuyBooster>(BoosterType::Damage),
         {DQ::BUY_BOOSTER_DAMAGE},
         Written::Now},
        {"buy booster",
         Post<EventID::BuyBooster>(BoosterType::CoinMagnet),
         {DQ::BUY_BOOSTER_COIN_MAGNET},
         Written::Now},
        {"buy booster none", Post<EventID::BuyBooster>(BoosterType::Grenade), {}, Written::Now},
        {"shop", Post<EventID::BuyAmmo>(), {DQ::BUY_AMMO}, Written::Now},
        {"adverts", Post<EventID::ViewAdsGetFreeCoin>(), {DQ::GET_FREE_COIN}, Written::Now},
        {"adverts",
         Post<EventID::ViewAdsx2CoinEndGame>(true),
         {DQ::VIEW_ADS_X2_REWARD},
         Written::Now},
        {"survival",
         Post<EventID::CompleteSurvivalWave5>(),
         {DQ::PASS_SURVIVAL_WAVE_5},
         Written::Now},
        {"tournament", Post<EventID::QuitSurvivalSession>(), {DQ::PLAY_TOURNAMENT}, Written::Now},
        {"tournament",
         Post<EventID::CompleteSurvivalSession>(),
         {DQ::PLAY_TOURNAMENT},
         Written::Now},
        {"complete all",
         Post<EventID::CompleteAllDailyQuests>(),
         {DQ::COMPLETE_ALL_QUEST},
         Written::Now},
    };
    for (const DailyRow& row : rows) {
        SCOPED_TRACE(row.family);
        EnterStage(GameMode::Campaign, Difficulty::Normal);
        // Sets the records back to 0 for this row, after the scene load, so counts from the row
        // before cannot leak into the expected 0 or 1.
        GiveEveryQuest();
        row.post();
        // Goes through the whole pool, not just the row's quests, so an event that also raised a
        // quest it should not would fail.
        for (const DailyQuestTemplate& t : DailyQuestPool()) {
            const bool counted =
                std::find(row.counted.begin(), row.counted.end(), t.type) != row.counted.end();
            EXPECT_EQ(Live(t.type), counted ? 1 : 0) << static_cast<int>(t.type);
            // For BUY_AMMO, counted and Now, both live count and record must be 1. For KILL_ENEMY,
            // counted but AtEnd, the live count is 1 and the record 0. An uncounted quest stays at
            // 0 in both.
            const bool onRecord = counted && row.written == Written::Now;
            EXPECT_EQ(Record(t.type), onRecord ? 1 : 0) << static_cast<int>(t.type);
        }
    }
    // A final boss killed in survival counts for no quest.
    EnterStage(GameMode::Survival, Difficulty::Normal);
    GiveEveryQuest();
    // The same event and payload as the campaign row in the table, so the mode is the one thing
    // that makes the difference.
    framework::PostEvent<EventID::FinalBossDie>(1000);
    EXPECT_EQ(Live(DQ::KILL_FINAL_BOSS), 0);
}

// An event posted under a given mode and difficulty, and the achievements that must rise by
// exactly one. The same event can give different lists: a kill on Hard raises two, and a kill in
// survival on Crazy raises one.
struct AchievementRow {
    const char* family;
    GameMode mode;
    Difficulty difficulty;
    std::function<void()> post;
    std::vector<AT> counted;
};

TEST_F(QuestsTest, EachAchievementCountsItsEventsWhenItsConditionHolds) {
    OpenMenu();
    const auto C = GameMode::Campaign;
    const auto S = GameMode::Survival;
    const auto N = Difficulty::Normal, H = Difficulty::Hard, Z = Difficulty::Crazy;
    // Hits are set beside near misses. Id 1 counts for the M4 when the weapon is a NormalGun, but
    // not when it is a Grenade, so the type is checked as well as the id. A grenade that kills two
    // raises nothing and one that kills three does. A lost stage counts as played but not as won.
    const std::vector<AchievementRow> rows{
        {"kill, no hit record", C, N, Post<EventID::UnitDie>(UnitDieData{}), {AT::KILL_ENEMY}},
        {"kill on hard",
         C,
         H,
         Post<EventID::UnitDie>(UnitDieData{}),
         {AT::KILL_ENEMY, AT::KILL_ENEMY_HARD_MODE}},
        {"kill on crazy",
         C,
         Z,
         Post<EventID::UnitDie>(UnitDieData{}),
         {AT::KILL_ENEMY, AT::KILL_ENEMY_CRAZY_MODE}},
        {"kill in survival", S, Z, Post<EventID::UnitDie>(UnitDieData{}), {AT::KILL_ENEMY}},
        {"by gun M4",
         C,
         N,
         Post<EventID::UnitDie>(DeathBy(WeaponType::NormalGun, 1)),
         {AT::KILL_ENEMY, AT::KILL_ENEMY_BY_GUN_M4}},
        {"by gun Famas",
         C,
         N,
         Post<EventID::UnitDie>(DeathBy(WeaponType::SpecialGun, 102)),
         {AT::KILL_ENEMY, AT::KILL_ENEMY_BY_GUN_FAMAS}},
        {"by a grenade of id 1",
         C,
         N,
         Post<EventID::UnitDie>(DeathBy(WeaponType::Grenade, 1)),
         {AT::KILL_ENEMY}},
        {"by no weapon",
         C,
         N,
         Post<EventID::UnitDie>(DeathBy(WeaponType::NormalGun, -1)),
         {AT::KILL_ENEMY}},
        {"kill kind", C, N, Post<EventID::KillEnemySniper>(), {AT::KILL_ENEMY_SNIPER}},
        {"kill kind", C, N, Post<EventID::KillEnemyFlying>(), {AT::KILL_ENEMY_AIR}},
        {"grenade kills two", C, N, Post<EventID::GrenadeKillEnemyAtOnce>(2), {}},
        {"grenade kills three",
         C,
         N,
         Post<EventID::GrenadeKillEnemyAtOnce>(3),
         {AT::KILL_3_ENEMIES_BY_GRENADE_AT_ONCE}},
        {"stage lost", C, H, Post<EventID::GameEnd>(false), {AT::PLAY_STAGE}},
        {"stage won on hard",
         C,
         H,
         Post<EventID::GameEnd>(true),
         {AT::PLAY_STAGE, AT::WIN_STAGE, AT::WIN_STAGE_HARD_MODE}},
        {"survival ended", S, H, Post<EventID::GameEnd>(true), {}},
        {"boss on crazy",
         C,
         Z,
         Post<EventID::FinalBossDie>(1001),
         {AT::KILL_FINAL_BOSS, AT::KILL_FINAL_BOSS_CRAZY_MODE}},
        {"boss in survival", S, Z, Post<EventID::FinalBossDie>(1001), {}},
        {"booster", C, N, Post<EventID::UseBoosterCritical>(), {AT::USE_BOOSTER_CRITICAL}},
        {"adverts", C, N, Post<EventID::ViewAdsGetFreeCoin>(), {AT::GET_FREE_COIN}},
        {"complete all",
         C,
         N,
         Post<EventID::CompleteAllDailyQuests>(),
         {AT::COMPLETE_ALL_DAILY_QUESTS}},
    };
    for (const AchievementRow& row : rows) {
        SCOPED_TRACE(row.family);
        EnterStage(row.mode, row.difficulty);
        // Taken after the scene load and before the event, so the check below looks at the change
        // alone and does not need every achievement to start at 0.
        std::map<AT, int> before;
        for (const auto& a : achievements->Achievements()) before[a->type] = a->progress;
        row.post();
        for (const auto& a : achievements->Achievements()) {
            // As with the daily quests, the loop covers each live achievement, so an event that
            // raises one outside its row's list is caught.
            const bool counted =
                std::find(row.counted.begin(), row.counted.end(), a->type) != row.counted.end();
            EXPECT_EQ(a->progress - before[a->type], counted ? 1 : 0) << static_cast<int>(a->type);
        }
        // Nothing of a stage's count survives a scene load without the stage's save.
        achievements->SetProgressToDefault();
    }
}

TEST_F(QuestsTest, NowCountsSurviveAQuitAtEndCountsOnlyWithTheSaveAtTheStagesEnd) {
    OpenMenu();
    EnterStage(GameMode::Campaign, Difficulty::Normal);
    framework::PostEvent<EventID::UnitDie>(UnitDieData{});  // at end
    framework::PostEvent<EventID::ViewAdsGetFreeCoin>();    // now
    framework::PostEvent<EventID::GameEnd>(true);           // into the record; the stage's save
    // GameEnd has moved the kill from the live count into the record and saved it, so both kinds
    // of count must come back from disk.
    Relaunch();
    EXPECT_EQ(Record(DQ::KILL_ENEMY), 1);
    EXPECT_EQ(Record(DQ::GET_FREE_COIN), 1);
    EXPECT_EQ(Record(AT::KILL_ENEMY), 1);
    EXPECT_EQ(Record(AT::PLAY_STAGE), 1);
    EXPECT_EQ(Record(AT::WIN_STAGE), 1);

    // A stage quit before its end: its kills are lost, what counted at once is kept.
    daily->MaintainDailyQuest();
    // Relaunch replaced the records but left the scene's trackers as they were, so both are
    // brought in line with the loaded data before more events are posted.
    achievements->CreateAchievements();
    EnterStage(GameMode::Campaign, Difficulty::Normal);
    framework::PostEvent<EventID::UnitDie>(UnitDieData{});
    framework::PostEvent<EventID::ViewAdsGetFreeCoin>();
    // One kill read back from the saved stage plus the one just posted. The new one lives in the
    // tracker alone, as no GameEnd follows.
    EXPECT_EQ(Live(DQ::KILL_ENEMY), 2);
    Relaunch();
    // Back to 1 because the second kill was not written, while the free coin was written when it
    // happened and stands at 2.
    EXPECT_EQ(Record(DQ::KILL_ENEMY), 1);
    EXPECT_EQ(Record(DQ::GET_FREE_COIN), 2);
    EXPECT_EQ(Record(AT::KILL_ENEMY), 1);
    // The advert achievement also reaches 2: achievements follow the same rule as daily quests,
    // with adverts written at once and kills waiting for the stage's end.
    EXPECT_EQ(Record(AT::GET_FREE_COIN), 2);
}

TEST_F(QuestsTest, AClaimIsPaidOnceAndOnlyWhenDue) {
    OpenMenu();
    screen->Show();
    engine.RunFrames(1);
    CellViewDailyQuest* cell = DailyCell(DQ::KILL_ENEMY);
    ASSERT_NE(cell, nullptr);
    const int coins = GameData::playerResources->coin;
    // Calls the claim directly, past the hidden button, so the refusal has to come from the claim
    // itself.
    cell->ClaimReward();  // 0 of the target: nothing
    EXPECT_FALSE(GameData::playerDailyQuests->IsAlreadyClaimed(DQ::KILL_ENEMY));
    EXPECT_FALSE(cell->view.claim->gameObject().ActiveSelf());
    EXPECT_EQ(GameData::playerResources->coin, coins);

    for (int i = 0; i < Target(DQ::KILL_ENEMY); ++i)
        framework::PostEvent<EventID::UnitDie>(UnitDieData{});
    // The kills so far are live counts. This puts them on record, which is what makes the quest
    // claimable and gives the notification count of 1.
    framework::PostEvent<EventID::GameEnd>(true);  // the stage's save
    EXPECT_EQ(QuestsController::CheckNotification(), 1);
    // Switching to the tab refreshes the list after the change in the records, and the cell is
    // then looked up again since the earlier pointer may no longer show this quest.
    screen->SwitchDailyQuest();
    engine.RunFrames(1);
    cell = DailyCell(DQ::KILL_ENEMY);
    ASSERT_TRUE(cell->view.claim->gameObject().ActiveSelf());
    EXPECT_EQ(screen->DailyTab().Count(), 1);
    cell->ClaimReward();
    // The second press must find the quest already claimed: the coins rise by 1500 once, not by
    // 3000.
    cell->ClaimReward();
    EXPECT_EQ(GameData::playerResources->coin, coins + 1500);
    EXPECT_TRUE(cell->view.doneLabel->gameObject().ActiveSelf());
    EXPECT_EQ(screen->DailyTab().Count(), 0);
    EXPECT_EQ(Popup::Instance()->ToastText(), "CLAIM REWARD SUCCESSFULLY");
    // The claimed mark and the coins must both survive. If one were saved without the other, a
    // restart could pay twice or lose the reward.
    Relaunch();
    EXPECT_TRUE(GameData::playerDailyQuests->IsAlreadyClaimed(DQ::KILL_ENEMY));
    EXPECT_EQ(GameData::playerResources->coin, coins + 1500);
}

TEST_F(QuestsTest, ClaimingTheFourOthersCompletesTheDayAndTheChampionQuestPays) {
    OpenMenu();
    std::vector<EventID> posted;
    // Records each time the event is posted, so the test can tell both when it comes and that it
    // comes once.
    testing_support::ListenToEach<EventID::CompleteAllDailyQuests>(
        nullptr, [&](EventID id) { posted.push_back(id); });
    for (auto& quest : GameData::playerDailyQuests->items)
        if (quest.type != DQ::COMPLETE_ALL_QUEST) quest.progress = Target(quest.type);
    // The progress was written straight into the records, without events, so the tracker is
    // refreshed before the screen opens and the claims begin.
    daily->SetProgressToDefault();
    screen->Show();
    engine.RunFrames(1);
    // Three of the four other quests are claimed here and the event must not come yet; the fourth
    // claim below sets it off.
    for (DQ type : {DQ::KILL_ENEMY, DQ::GET_FREE_COIN, DQ::COMPLETE_STAGE}) {
        DailyCell(type)->ClaimReward();
        EXPECT_TRUE(posted.empty());
    }
    DailyCell(DQ::VIEW_ADS_X2_REWARD)->ClaimReward();
    EXPECT_EQ(posted.size(), 1u);
    CellViewDailyQuest* champion = DailyCell(DQ::COMPLETE_ALL_QUEST);
    // The champion quest is fed by the event from the fourth claim: its cell, its record and the
    // matching achievement all go to 1 without a stage's end.
    EXPECT_EQ(champion->Data().progress, 1);
    EXPECT_TRUE(champion->view.claim->gameObject().ActiveSelf());
    EXPECT_EQ(Record(DQ::COMPLETE_ALL_QUEST), 1);  // counted and written at once
    EXPECT_EQ(Record(AT::COMPLETE_ALL_DAILY_QUESTS), 1);
    const int gems = GameData::playerResources->gem;
    champion->ClaimReward();
    EXPECT_EQ(GameData::playerResources->gem, gems + 20);
    EXPECT_EQ(posted.size(), 1u);  // claiming the champion quest completes nothing more
    EXPECT_EQ(GameData::playerDailyQuests->GetNumberReadyQuest(), 0);
}

TEST_F(QuestsTest, AnAchievementMovesThroughItsMilestonesAndIsListedByState) {
    OpenMenu();
    // 250 is enough for all three milestones, so the claims below can follow one another without
    // further play. The tank achievement gets some progress but stays short of its first
    // milestone.
    GameData::playerAchievements->Find(AT::PLAY_STAGE)->progress = 250;
    GameData::playerAchievements->Find(AT::KILL_ENEMY_TANK)->progress = 5;
    GameData::playerAchievements->Save();
    std::vector<EventID> tutorial;
    testing_support::ListenToEach<EventID::SubStepClickAchievement>(
        nullptr, [&](EventID id) { tutorial.push_back(id); });
    // The tab switch reports the tutorial step while this flag is on. It is a global flag, so it
    // is turned off again right after the switch.
    GameData::isShowingTutorial = true;
    screen->Show();
    screen->SwitchAchievement();
    GameData::isShowingTutorial = false;
    EXPECT_EQ(tutorial.size(), 1u);
    engine.RunFrames(1);
    const auto& rows = screen->Achievements().Rows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].type, AT::PLAY_STAGE);  // ready before not ready
    // The tank achievement has progress 5 and still does not come before KILL_ENEMY: among those
    // not ready, the order is by type and not by progress.
    EXPECT_EQ(rows[1].type, AT::KILL_ENEMY);  // then by type
    // The tab counts achievements that are ready, not milestones: PLAY_STAGE has three to claim
    // and adds 1.
    EXPECT_EQ(screen->AchievementTab().Count(), 1);

    CellViewAchievement* cell = AchievementCell(AT::PLAY_STAGE);
    ASSERT_NE(cell, nullptr);
    const int coins = GameData::playerResources->coin;
    const auto playStage = GameData::staticAchievementData->GetData(AT::PLAY_STAGE);
    const auto& milestones = playStage->milestones;
    ASSERT_EQ(milestones.size(), 3u);
    // A claim pays one milestone and moves the target to the next, here from the first to the
    // second, whose description names 50 stages. Progress stays at 250 and is not used up.
    cell->ClaimReward();
    EXPECT_EQ(GameData::playerResources->coin, coins + 2000);
    EXPECT_EQ(cell->Data().target, milestones[1].requirement);
    EXPECT_EQ(cell->Data().description, "Play 50 campaign stages");
    EXPECT_FALSE(cell->Data().isCompleted);
    cell->ClaimReward();
    // The second and third milestones. With none left the achievement is completed, and one more
    // claim must not add gems or raise claimTimes above 3.
    cell->ClaimReward();
    EXPECT_TRUE(cell->Data().isCompleted);
    EXPECT_TRUE(cell->view.doneLabel->gameObject().ActiveSelf());
    const int gems = GameData::playerResources->gem;
    cell->ClaimReward();  // nothing is left to claim
    EXPECT_EQ(GameData::playerResources->gem, gems);
    EXPECT_EQ(GameData::playerAchievements->Find(AT::PLAY_STAGE)->claimTimes, 3);
    EXPECT_EQ(screen->AchievementTab().Count(), 0);
    // A completed achievement stops counting and sinks to the end of the list.
    EnterStage(GameMode::Campaign, Difficulty::Normal);
    // A campaign stage's end normally raises PLAY_STAGE by one; the record staying at 250 shows
    // that a completed achievement no longer counts.
    framework::PostEvent<EventID::GameEnd>(true);
    EXPECT_EQ(Record(AT::PLAY_STAGE), 250);
    // EnterStage loaded the Menu scene again, so the screen is built anew on that scene's canvas
    // before it is used.
    MountScreen();
    screen->Show();
    screen->SwitchAchievement();
    EXPECT_EQ(screen->Achievements().Rows().back().type, AT::PLAY_STAGE);
}

TEST_F(QuestsTest, ANewDayInTheMenuReplacesTheQuestsWhichCountAtOnce) {
    OpenMenu();
    GiveEveryQuest();
    framework::PostEvent<EventID::BuyAmmo>();
    // GiveEveryQuest put BUY_AMMO in the records although it is not one of the day's usual five,
    // which makes it a clear sign of whether the old set has gone.
    EXPECT_EQ(Record(DQ::BUY_AMMO), 1);
    screen->Show();
    framework::PostEvent<EventID::NewDay>();
    ASSERT_EQ(GameData::playerDailyQuests->items.size(), 5u);
    // -1 means the quest is no longer in the records at all, not that its count was reset to 0.
    EXPECT_EQ(Record(DQ::BUY_AMMO), -1);
    framework::PostEvent<EventID::BuyAmmo>();  // the old quest no longer listens
    framework::PostEvent<EventID::ViewAdsGetFreeCoin>();
    // The new quests are listening straight after NewDay, with no scene load or frame between, and
    // this one writes its count at once.
    EXPECT_EQ(Record(DQ::GET_FREE_COIN), 1);
    engine.RunFrames(2);  // the end-of-frame destroys have run
    EXPECT_EQ(daily->Quests().size(), 5u);
    EXPECT_EQ(screen->Daily().Rows().size(), 5u);
    // The screen was open when the day changed, so its rows must have followed both the new set of
    // quests and the progress made since.
    EXPECT_EQ(screen->Daily().Rows()[2].progress, 1);
    Relaunch();
    EXPECT_EQ(Record(DQ::GET_FREE_COIN), 1);
}

TEST_F(QuestsTest, MapCompletionCountsTheStagesClearedAtEachDifficultyAndThePerfectOnes) {
    OpenMenu();
    auto& progress = GameData::playerCampaignStageProgress->items;
    // Starts from an empty table, so the expected counts come from the four stages below and
    // nothing the profile held before.
    progress = {};
    // The flags stand for Normal, Hard and Crazy in that order. With three stages of map 1 marked,
    // its expected counts are therefore 3, 3 and 0, and the single stage of map 2 gives 1.
    ProgressFlags normalAndHard{true, true, false};
    for (const char* id : {"1.1", "1.2", "1.3", "2.1"}) progress.InsertOrAssign(id, normalAndHard);
    GameData::playerCampaignStageProgress->Save();
    auto& perfect = *GameData::playerCampaignPerfectProgress;
    perfect.MarkPerfect("1.1", Difficulty::Normal);
    perfect.MarkPerfect("1.3", Difficulty::Normal);
    // Perfect marks are kept per difficulty: 2.1 perfect on Hard gives map 2 one on Hard and none
    // on Normal, though the stage is cleared on both.
    perfect.MarkPerfect("2.1", Difficulty::Hard);
    // No event is posted in this test. The scene load re-initialises the trackers, and that is
    // when the map achievements are counted from the stage records, so the load has to follow the
    // edits above.
    EnterStage(GameMode::Campaign, Difficulty::Normal);
    const std::pair<AT, int> expected[] = {
        {AT::COMPLETE_MAP_1_NORMAL, 3},         {AT::COMPLETE_MAP_1_HARD, 3},
        {AT::COMPLETE_MAP_1_CRAZY, 0},          {AT::COMPLETE_MAP_2_NORMAL, 1},
        {AT::COMPLETE_MAP_1_NORMAL_PERFECT, 2}, {AT::COMPLETE_MAP_1_HARD_PERFECT, 0},
        {AT::COMPLETE_MAP_2_NORMAL_PERFECT, 0}, {AT::COMPLETE_MAP_2_HARD_PERFECT, 1},
        {AT::COMPLETE_MAP_2_CRAZY_PERFECT, 0},
    };
    // Reads the records, not the live counts, so the totals found at the load must also have been
    // written there.
    for (const auto& [type, count] : expected)
        EXPECT_EQ(Record(type), count) << static_cast<int>(type);
}

}  // namespace
}  // namespace meta_test
