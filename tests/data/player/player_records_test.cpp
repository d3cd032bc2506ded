/*
 * Exercises the player records in GameData after a boot from the new-player templates: balances,
 * experience, guns, grenades, melee weapons, skills, quests and tutorials. Tests call a record's
 * methods and then check up to three results: the value in memory, the JSON stored under the
 * profile key and the events or feedback hooks fired. Writing a field directly changes memory
 * alone; the record's own methods do the saving. Expected totals build on the template's starting
 * values, so changing a template changes the numbers here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "data/data_test_fixture.h"
#include "data/gun_ids.h"
#include "data/player/reward_utils.h"

namespace {

using data_test::DataEngineTest;
using data_test::DataTest;
using framework::EventID;

// A booted installation of a new player (the fixture templates).
class RecordsTest : public DataEngineTest {
  protected:
    // The base classes have already opened the profile and built the engine, so the records are
    // loaded with both in place.
    RecordsTest() { Boot(); }
    // Hides the fixture member of the same name. It reads GameData on each call and so stays valid
    // after a restart, which replaces the record.
    _PlayerResourcesData& resources() { return *GameData::playerResources; }
};

TEST_F(RecordsTest, SpendingMoreThanHeldEmptiesTheBalanceAndPostsTheAmountAsked) {
    // Subscribed before the call, since events posted earlier would be missed.
    const auto consumed = Listen(EventID::ConsumeCoin);
    resources().coin = 300;
    resources().ConsumeCoin(500);
    // 300 - 500 stops at 0, yet the event below carries 500, not the 300 really taken. A listener
    // must not use the amount to work out the balance.
    EXPECT_EQ(resources().coin, 0);
    EXPECT_EQ(*consumed, std::vector<int32_t>{500});
    RestartAndBoot();
    EXPECT_EQ(GameData::playerResources->coin, 0);  // saved and flushed at once
}

TEST_F(RecordsTest, EveryCurrencyReceivesAndSpendsWithItsOwnEvent) {
    // Pointers to members let one loop run the same steps on all four currencies. A method wired
    // to another currency's balance or event would show up.
    struct Case {
        void (_PlayerResourcesData::*receive)(int32_t);
        void (_PlayerResourcesData::*consume)(int32_t);
        int32_t _PlayerResourcesData::*balance;
        EventID received;
        EventID consumed;
    };
    const Case cases[] = {
        {&_PlayerResourcesData::ReceiveCoin, &_PlayerResourcesData::ConsumeCoin,
         &_PlayerResourcesData::coin, EventID::ReceiveCoin, EventID::ConsumeCoin},
        {&_PlayerResourcesData::ReceiveGem, &_PlayerResourcesData::ConsumeGem,
         &_PlayerResourcesData::gem, EventID::ReceiveGem, EventID::ConsumeGem},
        {&_PlayerResourcesData::ReceiveStamina, &_PlayerResourcesData::ConsumeStamina,
         &_PlayerResourcesData::stamina, EventID::ReceiveStamina, EventID::ConsumeStamina},
        {&_PlayerResourcesData::ReceiveMedal, &_PlayerResourcesData::ConsumeMedal,
         &_PlayerResourcesData::medal, EventID::ReceiveMedal, EventID::ConsumeMedal},
    };
    for (const Case& c : cases) {
        const auto received = Listen(c.received);
        const auto consumed = Listen(c.consumed);
        // The template gives the currencies different balances, so the check is relative.
        const int32_t start = resources().*c.balance;
        (resources().*c.receive)(40);
        (resources().*c.receive)(0);   // ignored
        (resources().*c.consume)(-5);  // ignored
        (resources().*c.consume)(15);
        // 40 received and 15 spent leave +25; the zero and the negative amount change nothing.
        EXPECT_EQ(resources().*c.balance, start + 25);
        // A single entry also shows that the ignored call posted no event.
        EXPECT_EQ(*received, std::vector<int32_t>{40});
        EXPECT_EQ(*consumed, std::vector<int32_t>{15});
    }
    const engine::Json stored = Stored(&UserProfile::playerResourcesData);
    // The template's 1000 coins plus 25. The medals started at 0 and hold just the 25.
    EXPECT_EQ(stored["coin"], 1025);
    EXPECT_EQ(stored["medal"], 25);
}

TEST_F(RecordsTest, BalancesSaturateInsteadOfOverflowing) {
    // One below the limit, so adding 10 in plain int32_t arithmetic would overflow, which is
    // undefined for signed integers. The sum has to be limited before it is stored.
    resources().gem = std::numeric_limits<int32_t>::max() - 1;
    resources().ReceiveGem(10);
    EXPECT_EQ(resources().gem, std::numeric_limits<int32_t>::max());
    GameData::playerProfile->exp = std::numeric_limits<int32_t>::max() - 1;
    GameData::playerProfile->ReceiveExp(10);
    EXPECT_EQ(GameData::playerProfile->exp, std::numeric_limits<int32_t>::max());
}

TEST_F(RecordsTest, TicketsShowOnTheArenaLabelPostNothingAndTopUpDaily) {
    std::vector<std::string> labels;
    // The hook refers to a local vector and is valid only within this test; the fixture clears the
    // hooks afterwards.
    RecordFeedback::setTicketLabel = [&](std::string_view l) { labels.emplace_back(l); };
    resources().tournamentTicket = 2;
    // 2 - 3 stops at 0 and shows "0 / 5"; receiving 3 then shows "3 / 5".
    resources().ConsumeTournamentTicket(3);
    resources().ReceiveTournamentTicket(3);
    EXPECT_EQ(labels, (std::vector<std::string>{"0 / 5", "3 / 5"}));
    resources().ResetTicketNewday();
    EXPECT_EQ(resources().tournamentTicket, 5);
    // Above the daily 5, the balance is left alone: the new day fills up to 5 and never takes
    // tickets away. The stored 7 below shows that the record is saved in this case too.
    resources().tournamentTicket = 7;
    resources().ResetTicketNewday();
    EXPECT_EQ(resources().tournamentTicket, 7);
    EXPECT_EQ(Stored(&UserProfile::playerResourcesData)["tournamentTicket"], 7);
}

TEST_F(RecordsTest, TwoLevelUpsAtOnceGrantBothLevelsRewardsWithOnePopup) {
    const auto levelUps = Listen(EventID::LevelUp);
    const auto exps = Listen(EventID::ReceiveExp);
    std::vector<std::string> popups;
    RewardList shown;
    RecordFeedback::showRewardPopup = [&](const RewardList& r, std::string_view text) {
        popups.emplace_back(text);
        // Copied, because the list is passed by reference and need not outlive the call.
        shown = r;
    };
    const int32_t coins = resources().coin;
    const int32_t gems = resources().gem;

    GameData::playerProfile->ReceiveExp(350);  // 0 -> 350: levels 2 and 3 reached

    EXPECT_EQ(GameData::playerProfile->level, 3);
    EXPECT_EQ(resources().coin, coins + 100);  // level 2's coins
    EXPECT_EQ(resources().gem, gems + 5);      // level 3's gems
    // A single text, for the highest level reached, while the list shown gathers the rewards of
    // both levels in order.
    EXPECT_EQ(popups,
              std::vector<std::string>{"RANK UP TO LEVEL 3\n<color=yellow>CORPORAL</color>"});
    EXPECT_EQ(shown, (RewardList{{RewardType::Coin, 100}, {RewardType::Gem, 5}}));
    EXPECT_EQ(*levelUps, std::vector<int32_t>{350});  // the experience received, not the level
    EXPECT_EQ(*exps, std::vector<int32_t>{350});

    GameData::playerProfile->ReceiveExp(10);  // no new level
    GameData::playerProfile->ReceiveExp(0);   // ignored
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_EQ(*exps, (std::vector<int32_t>{350, 10}));
    // Experience is a running total that a level-up does not reset: 350 + 10 = 360.
    EXPECT_EQ(Stored(&UserProfile::playerProfile), engine::Json::parse(R"({"level":3,"exp":360})"));
}

TEST_F(RecordsTest, RankRewardOfAnOwnedGunShowsAsGems) {
    RewardList shown;
    RecordFeedback::showRewardPopup = [&](const RewardList& r, std::string_view) { shown = r; };
    GameData::playerGuns->ReceiveNewGun(GunId::M4);
    const int32_t gems = resources().gem;
    GameData::playerProfile->ReceiveExp(600);  // levels 2, 3 and 4: 4 brings 7 gems and an M4
    // The gun is already owned, so its entry is shown as the 25 gems paid for it. Entries of the
    // same kind stay separate instead of being added up.
    EXPECT_EQ(shown, (RewardList{{RewardType::Coin, 100},
                                 {RewardType::Gem, 5},
                                 {RewardType::Gem, 7},
                                 {RewardType::Gem, 25}}));
    // 5 + 7 + 25 = 37.
    EXPECT_EQ(resources().gem, gems + 37);
    // The rank table itself still lists the gun.
    EXPECT_EQ(GameData::staticRankData->GetData(4)->rewards[1].type, RewardType::GunM4);
}

TEST_F(RecordsTest, GunRewardTwicePaysItsGemValueTheSecondTime) {
    RewardList rewards{{RewardType::GunM4, 1}};
    // The list is passed by reference and may be rewritten. Here the gun is new, so the entry
    // stays as it was.
    RewardUtils::Receive(rewards);
    const PlayerGunData* m4 = GameData::playerGuns->Find(GunId::M4);
    ASSERT_TRUE(m4);
    EXPECT_EQ(*m4, (PlayerGunData{GunId::M4, 1, 0, true}));  // a normal gun comes empty
    EXPECT_EQ(rewards, (RewardList{{RewardType::GunM4, 1}}));

    const int32_t gems = resources().gem;
    RewardList again{{RewardType::GunM4, 1}, {RewardType::Coin, 5}};
    RewardUtils::Receive(again);
    // 25 gems is the M4's value in the gun table; the level checked next does not rise as well.
    EXPECT_EQ(resources().gem, gems + 25);
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(GunId::M4), 1);
    // The list now says what was really paid, so a popup built from it afterwards is correct. The
    // coin entry is untouched.
    EXPECT_EQ(again, (RewardList{{RewardType::Gem, 25}, {RewardType::Coin, 5}}));
}

// The counterpart of the test above: with no gems to pay, a duplicate raises the gun by two
// levels, 1 to 3, and the maximum cuts the next step.
TEST_F(RecordsTest, OwnedGunWithoutGemValueRisesTwoLevelsUpToItsMaximum) {
    // Scar-H has no gem value; its upgrade list allows level 4.
    RewardList rewards{{RewardType::GunScarH, 1},
                       {RewardType::GunScarH, 1},
                       {RewardType::GunScarH, 1},
                       {RewardType::Gem, 1}};
    const int32_t gems = resources().gem;
    RewardUtils::Receive(rewards);  // new, then level 3, then 5 clamped to 4
    EXPECT_EQ(GameData::playerGuns->GetGunLevel(GunId::ScarH), 4);
    EXPECT_EQ(rewards[2].type, RewardType::GunScarH);  // not rewritten
    EXPECT_EQ(resources().gem, gems + 1);              // the list went on
}

TEST_F(RecordsTest, ReceiveNewGunLoadsSpecialGunsAndPaysOwnedOnesWithASound) {
    std::vector<std::string> sounds;
    // Collects each sound; the single entry expected below belongs to the duplicate, so a new gun
    // and an unknown id play none.
    RecordFeedback::playSound = [&](std::string_view s) { sounds.emplace_back(s); };
    auto& guns = *GameData::playerGuns;
    guns.ReceiveNewGun(GunId::Spread);
    EXPECT_EQ(guns.GetGunAmmo(GunId::Spread), 60);  // the level-1 asset's full load
    guns.ReceiveNewGun(4);                          // not in the gun table
    EXPECT_FALSE(guns.IsOwned(4));
    const int32_t gems = resources().gem;
    guns.ReceiveNewGun(GunId::Spread);
    EXPECT_EQ(resources().gem, gems + 60);
    EXPECT_EQ(sounds, std::vector<std::string>{"sfx_purchase_success"});
    EXPECT_EQ(guns.GetNumberOfNormalGun(), 1);  // the template's Uzi
    EXPECT_EQ(guns.GetNumberOfSpecialGun(), 1);
    // Put in directly, because ReceiveNewGun() refuses ids that the table lacks.
    guns.items[77] = PlayerGunData{77, 1, 0, false};  // unknown to the table: counted nowhere
    EXPECT_EQ(guns.GetNumberOfNormalGun() + guns.GetNumberOfSpecialGun(), 2);
    // The record is keyed by gun id written as text, so this is the Spread received above.
    EXPECT_TRUE(Stored(&UserProfile::playerGunData).contains("100"));
}

TEST_F(RecordsTest, EveryRewardTypeReachesItsRecord) {
    RewardList rewards{
        {RewardType::Coin, 1},
        {RewardType::Gem, 2},
        {RewardType::Exp, 3},
        {RewardType::Stamina, 4},
        {RewardType::Medal, 5},
        {RewardType::TournamentTicket, 6},
        {RewardType::BoosterHp, 1},
        {RewardType::BoosterDamage, 2},
        {RewardType::BoosterCoinMagnet, 3},
        {RewardType::BoosterSpeed, 4},
        {RewardType::BoosterCritical, 5},
        {RewardType::GrenadeF1, 3},
        {RewardType::GrenadeTet, 2},
        {RewardType::MeleeWeaponPan, 99},
        {RewardType::MeleeWeaponGuitar, 0},
        {RewardType::GunSpread, 1},
        {RewardType::GunKamePower, 1},
        {RewardType::GunLaser, 1},
        {RewardType::GunFlame, 1},
        {RewardType::GunBullpup, 1},  // not in this gun table: nothing
    };
    RewardUtils::Receive(rewards);
    const auto& r = resources();
    // The template holds 1000 coins, 10 gems, 30 stamina, no medals and 5 tickets; the rewards add
    // 1, 2, 4, 5 and 6.
    EXPECT_EQ(std::vector<int32_t>({r.coin, r.gem, r.stamina, r.medal, r.tournamentTicket}),
              std::vector<int32_t>({1001, 12, 34, 5, 11}));
    EXPECT_EQ(GameData::playerProfile->exp, 3);
    const auto& boosters = *GameData::playerBoosters;
    // The template already has one Hp and one Damage booster, hence 1 + 1 and 1 + 2. The other
    // three start from nothing.
    EXPECT_EQ(boosters.GetQuantityHave(BoosterType::Hp), 2);
    EXPECT_EQ(boosters.GetQuantityHave(BoosterType::Damage), 3);
    EXPECT_EQ(boosters.GetQuantityHave(BoosterType::CoinMagnet), 3);
    EXPECT_EQ(boosters.GetQuantityHave(BoosterType::Speed), 4);
    EXPECT_EQ(boosters.GetQuantityHave(BoosterType::Critical), 5);
    // 5 from the template plus 3; the second kind was not owned before and starts at its 2.
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(500), 8);
    EXPECT_EQ(GameData::playerGrenades->GetQuantityHave(501), 2);
    // The amount of a melee reward is not used: 99 still gives one weapon at level 1, and 0 still
    // gives the guitar.
    EXPECT_EQ(GameData::playerMeleeWeapons->GetMeleeWeaponLevel(601), 1);
    EXPECT_TRUE(GameData::playerMeleeWeapons->IsOwned(602));
    for (int32_t id : {GunId::Spread, GunId::KamePower, GunId::Laser, GunId::Flame})
        EXPECT_TRUE(GameData::playerGuns->IsOwned(id)) << id;
    // Special guns arrive loaded, the Laser with 100 rounds.
    EXPECT_EQ(GameData::playerGuns->GetGunAmmo(GunId::Laser), 100);
    EXPECT_FALSE(GameData::playerGuns->IsOwned(GunId::Bullpup));
}

TEST_F(RecordsTest, MeleeAndGrenadeRules) {
    auto& melee = *GameData::playerMeleeWeapons;
    melee.ReceiveNewMeleeWeapon(603);  // not in the table
    EXPECT_FALSE(melee.IsOwned(603));
    melee.ReceiveNewMeleeWeapon(601);
    EXPECT_EQ(*melee.Find(601), (PlayerMeleeWeaponData{601, 1, true}));
    // The first duplicate goes from 1 to 3, and the second would reach 5 but is held at 3.
    melee.ReceiveNewMeleeWeapon(601);  // 3: the pan's maximum
    melee.ReceiveNewMeleeWeapon(601);
    EXPECT_EQ(melee.GetMeleeWeaponLevel(601), 3);
    melee.SetNew(601, false);
    // Goes from 3 to 4, past the maximum that held above, so a caller must check the limit before
    // upgrading.
    melee.IncreaseMeleeWeaponLevel(601);  // no bound here
    EXPECT_EQ(*melee.Find(601), (PlayerMeleeWeaponData{601, 4, false}));
    // A weapon that is not owned reads as level 1, so the level cannot tell whether it is owned;
    // IsOwned() can.
    EXPECT_EQ(melee.GetMeleeWeaponLevel(602), 1);  // not owned

    auto& grenades = *GameData::playerGrenades;
    grenades.Receive(502, 4);  // not in the table
    EXPECT_FALSE(grenades.IsOwned(502));
    // Nine asked with five held leaves 0. The entry itself stays, as the stored record below
    // shows.
    grenades.Consume(500, 9);
    EXPECT_EQ(grenades.GetQuantityHave(500), 0);
    grenades.Receive(501, 2);
    EXPECT_EQ(*grenades.Find(501), (PlayerGrenadeData{501, 1, 2, true}));
    // Takes the whole entry out, unlike using up its quantity. The level then reads as the default
    // 1.
    grenades.RemoveGrenade(501);
    EXPECT_EQ(grenades.GetGrenadeLevel(501), 1);
    EXPECT_EQ(Stored(&UserProfile::playerGrenadeData),
              engine::Json::parse(R"({"500":{"id":500,"level":1,"quantity":0,"isNew":false}})"));
}

TEST_F(RecordsTest, SkillPointsFollowTheCharacterLevel) {
    auto& skills = *GameData::playerRamboSkills;
    // A character has its level minus one points: none at level 1, four at level 5.
    EXPECT_EQ(skills.GetUnusedSkillPoints(0), 0);  // level 1
    // Set in memory only, which is enough because the skill record reads the live character
    // record.
    GameData::playerRambos->items[0].level = 5;
    PlayerRamboSkillData* tree = skills.GetRamboSkillProgress(0);
    ASSERT_TRUE(tree);
    tree->IncreaseLevel(1);
    tree->IncreaseLevel(1);
    tree->IncreaseLevel(1);
    tree->IncreaseLevel(2);
    EXPECT_EQ(tree->GetSkillLevel(9), 0);  // not in the tree: level 0
    tree->IncreaseLevel(9);                // and learnt, it enters the tree
    EXPECT_EQ(tree->GetSkillLevel(1), 3);
    EXPECT_EQ(tree->GetSkillLevel(9), 1);
    // The levels learnt add up to 3 + 1 + 1 = 5 while the used points are 3, so this count is not
    // the plain sum of the tree.
    EXPECT_EQ(skills.GetUsedSkillPoints(0), 3);
    EXPECT_EQ(skills.GetUnusedSkillPoints(0), 1);  // 4 - 3
    EXPECT_EQ(Stored(&UserProfile::playerRamboSkillData),
              engine::Json::parse(R"({"0":{"1":3,"2":1,"9":1}})"));
    GameData::playerRambos->items[0].level = 2;  // more learnt than the level allows
    // Level 2 gives one point against three used; the result stops at 0 instead of turning
    // negative.
    EXPECT_EQ(skills.GetUnusedSkillPoints(0), 0);
    // Sets the levels to 0 but keeps the keys, including skill 9, which was not in the tree at
    // first.
    tree->Reset();
    EXPECT_EQ(Stored(&UserProfile::playerRamboSkillData),
              engine::Json::parse(R"({"0":{"1":0,"2":0,"9":0}})"));
    // Character 1 is not owned: no skill tree, a level that reads as 1, and an increase that must
    // not create the character.
    EXPECT_FALSE(skills.GetRamboSkillProgress(1));
    EXPECT_EQ(GameData::playerRambos->GetRamboLevel(1), 1);
    GameData::playerRambos->IncreaseRamboLevel(1);  // not owned
    EXPECT_FALSE(GameData::playerRambos->Find(1));
}

TEST_F(RecordsTest, BoostersQuestsAchievementsAndTutorials) {
    auto& boosters = *GameData::playerBoosters;
    // More than is held, so the quantity stops at 0.
    boosters.Consume(BoosterType::Damage, 5);
    boosters.Consume(BoosterType::Speed, 1);  // absent: stays absent
    EXPECT_EQ(boosters.GetQuantityHave(BoosterType::Damage), 0);
    EXPECT_FALSE(boosters.Find(BoosterType::Speed));

    auto& quests = *GameData::playerDailyQuests;
    quests.items[0].progress = 12;  // KILL_ENEMY, target 10
    quests.items[1].progress = 7;   // KILL_ENEMY_RIFLE, target 5
    quests.items[1].isClaimed = true;
    quests.items.push_back({DailyQuestType::SHARE_FACEBOOK, 99, false});  // not in the table
    // The first quest is ready with 12 of 10. The second reached its target but is claimed, and
    // the third is skipped for lack of a table entry despite its 99.
    EXPECT_EQ(quests.GetNumberReadyQuest(), 1);
    EXPECT_TRUE(quests.IsAlreadyClaimed(DailyQuestType::KILL_ENEMY_RIFLE));
    EXPECT_FALSE(quests.IsAlreadyClaimed(DailyQuestType::BUY_AMMO));

    auto& achievements = *GameData::playerAchievements;
    achievements.items[AchievementType::KILL_ENEMY].progress = 10;
    achievements.items[AchievementType::WIN_STAGE].claimTimes = 1;
    achievements.items[AchievementType::WIN_STAGE].progress = 5;
    EXPECT_EQ(achievements.GetNumberReadyAchievement(), 1);
    // One claim completes WIN_STAGE, while KILL_ENEMY with progress 10 and no claim does not count
    // as completed.
    EXPECT_TRUE(achievements.IsAlreadyCompleted(AchievementType::WIN_STAGE));
    EXPECT_FALSE(achievements.IsAlreadyCompleted(AchievementType::KILL_ENEMY));
    EXPECT_FALSE(achievements.IsAlreadyCompleted(AchievementType::PLAY_STAGE));

    auto& tutorials = *GameData::playerTutorials;
    // Taken before the query, because asking about an absent step adds it to the record in memory.
    // A query must not write to the profile.
    const engine::Json before = Stored(&UserProfile::playerTutorialData);
    EXPECT_FALSE(tutorials.IsCompletedStep(TutorialType::FreeGift));
    EXPECT_TRUE(tutorials.Find(TutorialType::FreeGift));          // added in memory
    EXPECT_EQ(Stored(&UserProfile::playerTutorialData), before);  // not saved
    tutorials.SkipTutorial(TutorialType::Mission);
    EXPECT_TRUE(tutorials.IsCompletedStep(TutorialType::Mission));
    // Skipping stores the same true as finishing the step, so the two cannot be told apart later.
    EXPECT_EQ(Stored(&UserProfile::playerTutorialData)["9"], true);
}

TEST_F(RecordsTest, StarBoxesClaimOnlyWithinTheirMap) {
    auto& boxes = *GameData::playerCampaignRewardProgress;
    // Claiming does not create the map's entry; AddNewProgress() has to come first.
    boxes.ClaimReward(MapType::Map_2_Lab, 0);  // map not added yet
    EXPECT_FALSE(boxes.Find(MapType::Map_2_Lab));
    boxes.AddNewProgress(MapType::Map_2_Lab);
    // Valid boxes are 0 to 2, and box 2 sets the third flag. The two calls after it must neither
    // change a flag nor write outside the three.
    boxes.ClaimReward(MapType::Map_2_Lab, 2);
    boxes.ClaimReward(MapType::Map_2_Lab, 3);   // out of range
    boxes.ClaimReward(MapType::Map_2_Lab, -1);  // out of range
    EXPECT_EQ(*boxes.Find(MapType::Map_2_Lab), (ProgressFlags{false, false, true}));
    boxes.AddNewProgress(MapType::Map_2_Lab);  // present: unchanged
    // Map "1" comes from the template and stays unclaimed; the repeated add has not reset the
    // claim on map "2".
    EXPECT_EQ(Stored(&UserProfile::playerCampaignRewardProgessData),
              engine::Json::parse(R"({"1":[false,false,false],"2":[false,false,true]})"));
}

// Built on DataTest, which has no engine, so neither saving nor posting an event can work here.
TEST_F(DataTest, RecordChangesWithoutAProfileAreLoggedNotFatal) {
    Boot();
    // Closes the profile but leaves GameData filled, so the record still exists when it tries to
    // save.
    ProfileManager::Shutdown();
    GameData::playerResources->ReceiveCoin(5);  // no profile, no engine: nothing else happens
    // 1000 + 5: the change is kept in memory even though it cannot be stored.
    EXPECT_EQ(GameData::playerResources->coin, 1005);
}

}  // namespace
