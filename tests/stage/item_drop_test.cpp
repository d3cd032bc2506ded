/*
 * Runs the stage's pick-ups through ItemDropController: how a coin drop is split, how long coins,
 * health and guns stay out, and in which modes a gun appears. The controller spawns pooled
 * objects, which the tests find again by pool kind through Shown; whatever the hero takes arrives
 * in pickUps as ItemDropData. The waits within a test add up, so each check belongs to the total
 * time since the spawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "data/game_data.h"
#include "enemies/enemy_test_support.h"
#include "engine/util/random.h"
#include "stage/item_drop_coin.h"
#include "stage/item_drop_controller.h"
#include "stage/item_drop_gun.h"

namespace {

using enemies_test::EnemySceneTest;
using engine::Vec2;
using framework::EventID;
using framework::PoolKind;

class ItemDropTest : public EnemySceneTest {
  protected:
    void SetUp() override {
        EnemySceneTest::SetUp();
        Floor(-20, 20);
        // Far from the spawn points near x 0, so nothing is picked up until a test moves the hero
        // closer.
        PlaceHero({100, 0});
        drops = ItemDropController::Instance();
    }
    // The shown pick-ups of a pool kind.
    template <class Kind>
    std::vector<Kind*> Shown(PoolKind kind) {
        std::vector<Kind*> out;
        // A put-away item must not count as shown, so the item's own active flag is tested as well
        // as its component and kind.
        for (engine::Transform* child :
             framework::PoolingController::Instance()->GroupFor(kind).Children())
            if (auto* item = child->gameObject().GetComponent<Kind>();
                item && child->gameObject().ActiveSelf() && item->poolKind == kind)
                out.push_back(item);
        return out;
    }
    ItemDropController* drops = nullptr;
};

// n coins (2-4, fewer when the drop is worth less), each worth the drop / n to the nearest
// integer, ties to even; nothing below 1.
TEST(CoinSplit, SplitsIntoTwoToFourCoinsOfTheRoundedShare) {
    // The fixed seed makes the 300 draws per value repeatable, so the check that 2, 3 and 4 all
    // turn up cannot fail by chance on some runs only.
    engine::Random::Seed(5);
    for (const float value : {10.0f, 7.0f, 5.0f, 3.0f, 2.5f, 1.0f, 0.5f, 0.0f}) {
        std::set<size_t> counts;
        for (int i = 0; i < 300; ++i) {
            const auto coins = ItemDropController::SplitCoins({ItemDropType::Coin, value, 100});
            counts.insert(coins.size());
            if (value < 1) {
                EXPECT_TRUE(coins.empty()) << value;
                continue;
            }
            // The upper bound is the value cut to an integer, at most 4: 3 gives two or three
            // coins, 2.5 exactly two, and 1 exactly one.
            ASSERT_GE(coins.size(), value < 2 ? 1u : 2u) << value;
            ASSERT_LE(coins.size(), std::min<size_t>(4, static_cast<size_t>(value))) << value;
            for (const ItemDropData& coin : coins) {
                EXPECT_EQ(coin.type, ItemDropType::Coin);
                EXPECT_EQ(coin.dropRate, 100);
                // The shares need not add up to the drop: 10 in four coins is 2 each, 8 in all,
                // while 7 in two coins is 4 each, again 8.
                EXPECT_EQ(coin.value, std::nearbyint(value / coins.size()));
            }
        }
        // Below 4 the cap rules out four coins, so the full set of counts is expected only from
        // here up.
        if (value >= 4) {
            EXPECT_EQ(counts, (std::set<size_t>{2, 3, 4})) << value;
        }
    }
    // Ties go to the even neighbour: 10 / 4 = 2.5 gives 2; 7 / 2 = 3.5 gives 4.
    EXPECT_EQ(std::nearbyint(10.0f / 4), 2);
    EXPECT_EQ(std::nearbyint(7.0f / 2), 4);
}

TEST_F(ItemDropTest, CoinsBurstOutFlashFromFourSecondsAndAreLostAtSeven) {
    drops->SpawnCoin({ItemDropType::Coin, 9, 100}, {0, 1});
    auto coins = Shown<ItemDropCoin>(PoolKind::ItemDropCoin);
    ASSERT_GE(coins.size(), 2u);
    ItemDropCoin& coin = *coins[0];
    Seconds(0.15f);
    EXPECT_GT(coin.transform().Position().y, 1.2f) << "the burst throws it upwards";
    // Now 3.8 s after the spawn, just short of the flashing; the next wait goes on to 4.3 s.
    Seconds(3.65f);
    EXPECT_FALSE(coin.flagFlash);
    EXPECT_EQ(coin.spr->color.a, 1);
    Seconds(0.5f);
    EXPECT_TRUE(coin.flagFlash);
    std::set<float> alphas;
    // The alpha is sampled after each frame; a set of exactly 0 and 1 means the coin blinks hard,
    // with no fade in between.
    for (int i = 0; i < 60; ++i) Frames(1), alphas.insert(coin.spr->color.a);
    EXPECT_EQ(alphas, (std::set<float>{0, 1}));
    // The 4.3 s, the sixty frames and these two seconds together pass the seven-second limit.
    Seconds(2);
    EXPECT_FALSE(coin.gameObject().ActiveSelf());
    EXPECT_TRUE(pickUps.empty());
    // Each spawned coin is back in the pool exactly once, and none went to the hero.
    EXPECT_EQ(framework::PoolingController::Instance()->Pool(PoolKind::ItemDropCoin).Count(),
              static_cast<int>(coins.size()));
}

// Touching the hero takes a pick-up: one GetItemDrop with its data, then it is put away.
TEST_F(ItemDropTest, TheHeroPicksUpHealthByTouchingIt) {
    drops->SpawnHealth({ItemDropType::Health, 300, 25}, {3, 0.5f});
    auto packs = Shown<BaseItemDrop>(PoolKind::ItemDropHealth);
    ASSERT_EQ(packs.size(), 1u);
    // Longer than the seven seconds after which a coin would be gone.
    Seconds(10);
    EXPECT_TRUE(packs[0]->gameObject().ActiveSelf()) << "health packs do not time out";
    PlaceHero({3, 0});
    Seconds(0.2f);
    EXPECT_FALSE(packs[0]->gameObject().ActiveSelf());
    EXPECT_EQ(pickUps, (std::vector<ItemDropData>{{ItemDropType::Health, 300, 25}}));
}

TEST_F(ItemDropTest, WithTheCoinMagnetCoinsFlyToTheHeroAfterTwoSeconds) {
    GameData::isAutoCollectCoin = true;
    PlaceHero({-6, 0});
    drops->SpawnCoin({ItemDropType::Coin, 4, 100}, {0, 1});
    const size_t spawned = Shown<ItemDropCoin>(PoolKind::ItemDropCoin).size();
    Seconds(1.9f);
    EXPECT_TRUE(pickUps.empty());
    // At 2.9 s in all, every coin has both started its flight and reached the hero six units away.
    Seconds(1);
    EXPECT_EQ(pickUps.size(), spawned);
    float total = 0;
    for (const ItemDropData& p : pickUps) total += p.value;
    EXPECT_FLOAT_EQ(total, 4);
    // This setting is not part of the fixture object and would outlive the test, so it is switched
    // off again for later coin tests.
    GameData::isAutoCollectCoin = false;
}

// One row of the gun rule: the mode and difficulty to set, and whether a gun is expected; the name
// becomes the suffix of the test's name.
struct GunRuleCase {
    const char* name;
    GameMode mode;
    Difficulty difficulty;
    bool drops;
};

class GunDropRuleTest : public ItemDropTest, public testing::WithParamInterface<GunRuleCase> {};

// Gun pick-ups only in survival and on campaign Normal; ammunition never drops.
TEST_P(GunDropRuleTest, GunsDropInSurvivalAndOnNormalOnly) {
    const GunRuleCase c = GetParam();
    GameData::mode = c.mode;
    GameData::currentStage = {"1.1", c.difficulty};
    // Health comes last in the list, so finding its pack also shows that a refused gun or
    // ammunition entry does not stop the entries after it.
    drops->Spawn({{ItemDropType::GunSpread, 0, 100},
                  {ItemDropType::Ammo, 30, 100},
                  {ItemDropType::Health, 300, 100}},
                 {0, 1});
    EXPECT_EQ(Shown<ItemDropGun>(PoolKind::ItemDropGun).size(), c.drops ? 1u : 0u);
    EXPECT_EQ(Shown<BaseItemDrop>(PoolKind::ItemDropHealth).size(), 1u);
}

// Survival is paired with Crazy, which refuses guns in the campaign, to show that the difficulty
// does not matter there.
INSTANTIATE_TEST_SUITE_P(
    Modes, GunDropRuleTest,
    testing::Values(GunRuleCase{"CampaignNormal", GameMode::Campaign, Difficulty::Normal, true},
                    GunRuleCase{"CampaignHard", GameMode::Campaign, Difficulty::Hard, false},
                    GunRuleCase{"CampaignCrazy", GameMode::Campaign, Difficulty::Crazy, false},
                    GunRuleCase{"Survival", GameMode::Survival, Difficulty::Crazy, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ItemDropTest, GunPickUpsStayUntilTheWaveCompletes) {
    GameData::mode = GameMode::Survival;
    drops->SpawnGun({ItemDropType::GunTesla, 0, 100}, {0, 1});
    auto guns = Shown<ItemDropGun>(PoolKind::ItemDropGun);
    ASSERT_EQ(guns.size(), 1u);
    Seconds(10);
    EXPECT_TRUE(guns[0]->gameObject().ActiveSelf());
    framework::PostEvent<EventID::CompleteWave>();
    // No frame runs after the event, so the gun must be put away inside the event call itself.
    EXPECT_FALSE(guns[0]->gameObject().ActiveSelf());
    framework::PostEvent<EventID::CompleteWave>();  // already stored: nothing
    // A count of 2 would mean that the second event had stored the same gun twice.
    EXPECT_EQ(framework::PoolingController::Instance()->Pool(PoolKind::ItemDropGun).Count(), 1);
    EXPECT_TRUE(pickUps.empty());
}

}  // namespace
