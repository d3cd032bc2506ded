#include <gtest/gtest.h>

#include <map>

#include "data/game_data.h"
#include "enemies/enemy_knife.h"
#include "enemies/enemy_rifle.h"
#include "enemies/enemy_sensor.h"
#include "enemy_test_support.h"
#include "engine/util/random.h"
#include "stage/base_item_drop.h"
#include "stage/item_drop_controller.h"

namespace {

using enemies_test::EnemySceneTest;
using engine::Vec2;

EnemySpawnData Record() {
    EnemySpawnData d;
    d.index = 4;
    d.id = EnemyId::Rifle;
    d.level = 19;  // not used: the stage decides
    d.position = {2, 0};
    d.zoneId = 3;
    d.packId = 2;
    d.isMainUnit = true;
    d.isCanMove = false;
    d.isCanJump = true;
    d.isRunPassArea = false;
    d.bounty = 7;
    d.items = {{ItemDropType::Health, 300, 40}, {ItemDropType::GunSpread, 0, 10}};
    return d;
}

TEST(EnemySpawnDataJson, ReadsTheMapRecordFormatAndKeepsDefaults) {
    const auto json = engine::ParseJson(R"({"index": 4, "id": 0, "level": 19,
        "position": {"x": 2, "y": 0}, "zoneId": 3, "packId": 2, "isMainUnit": true,
        "isCanMove": false, "isCanJump": true, "isRunPassArea": false, "bounty": 7,
        "items": [{"type": 0, "value": 300, "dropRate": 40}, {"type": "GunSpread", "dropRate": 10}]})");
    ASSERT_TRUE(json);
    EXPECT_EQ(engine::FromJson<EnemySpawnData>(*json), Record());
    engine::Json back;
    to_json(back, Record());
    EXPECT_EQ(engine::FromJson<EnemySpawnData>(back), Record());
    EXPECT_EQ(engine::FromJson<EnemySpawnData>(engine::Json::object()), EnemySpawnData{});
    EXPECT_FALSE(engine::FromJson<EnemySpawnData>(engine::Json::array()));
    EXPECT_FALSE(engine::FromJson<EnemySpawnData>(*engine::ParseJson(R"({"position": 3})")));
}

// A campaign spawn uses the stage's enemy level (1.2 on Hard: base 1 + 2) and copies the record;
// outside the campaign the record form does nothing.
TEST_F(EnemySceneTest, SpawnRecordsActivateCampaignEnemiesAtTheStageLevel) {
    GameData::campaignStageLevelData = std::map<std::string, int32_t, std::less<>>{{"1.2", 1}};
    Floor(-20, 20);
    PlaceHero({100, 0});
    BaseEnemy* enemy = GetEnemyFromPool(EnemyId::Rifle);
    ASSERT_NE(enemy, nullptr);
    enemy->Active(Record());
    EXPECT_EQ(enemy->level, 3);
    EXPECT_EQ(enemy->stats.maxHp,
              LoadDataAsset<SO_BaseUnitStats>("Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv3")
                  ->HP());
    EXPECT_EQ(enemy->transform().Position(), (Vec2{2, 0}));
    EXPECT_EQ(enemy->zoneId, 3);
    EXPECT_EQ(enemy->packId, 2);
    EXPECT_TRUE(enemy->isMainUnit);
    EXPECT_FALSE(enemy->isRunPassArea);
    EXPECT_FALSE(enemy->canMove);
    EXPECT_TRUE(enemy->canJump);
    EXPECT_EQ(enemy->bounty, 7);
    EXPECT_EQ(enemy->itemDropList, Record().items);

    GameData::mode = GameMode::Survival;
    BaseEnemy* survivor = GetEnemyFromPool(EnemyId::Rifle);
    survivor->Active(EnemyId::Rifle, 1, {5, 0});
    survivor->Active(Record());
    EXPECT_EQ(survivor->level, 1);
    EXPECT_EQ(survivor->transform().Position(), (Vec2{5, 0}));
    EXPECT_EQ(survivor->bounty, 0);
}

struct SkinCase {
    const char* stage;
    const char* skin;
};

// Skins follow the campaign map, chosen once when the enemy is created; the knife fighter of the
// lab map switches to its shield animation set.
TEST_F(EnemySceneTest, SkinsFollowTheCampaignMap) {
    for (const SkinCase c : {SkinCase{"1.4", "enemy_desert"}, SkinCase{"2.3", "enemy_lab"},
                             SkinCase{"3.1", "enemy_jungle"}}) {
        GameData::currentStage = {c.stage, Difficulty::Normal};
        auto* object = engine.Instantiate(EnemyTemplatePath(EnemyId::Knife));
        ASSERT_NE(object, nullptr);
        auto* knife = object->GetComponent<EnemyKnife>();
        EXPECT_EQ(knife->GetSkeleton()->GetSkin()->Name(), c.skin) << c.stage;
        const std::string before = knife->idle;
        knife->idleShield = "shieldIdle";
        knife->runShield = "shieldRun";
        knife->InitSkin();
        const bool lab = std::string(c.stage) == "2.3";
        EXPECT_EQ(knife->idle, lab ? "shieldIdle" : before) << c.stage;
        EXPECT_EQ(knife->moveFast, lab ? "shieldRun" : "moveFast") << c.stage;
    }
}

// Killed while stunned and mid-flash, an enemy dies untinted and goes back to its pool once; the
// next spawn of its kind gets the same object back whole: per-frame step on, drag, tint and alpha
// restored.
TEST_F(EnemySceneTest, AnEnemyKilledWhileStunnedComesBackWhole) {
    BaseEnemy& enemy = LoneRifle(20);
    enemy.isInvisibleWhenActive = true;
    Frames(2);
    enemy.GetStun(10);
    enemy.TakeDamage(AttackData(shooter, 1));
    ASSERT_TRUE(enemy.isBlinkingEffect);
    Frames(2);
    ASSERT_LT(enemy.GetSkeleton()->GetColor().g, 1) << "mid-flash";
    enemy.TakeDamage(AttackData(shooter, 1e6f));
    ASSERT_TRUE(enemy.isDead);
    // It dies in its own colours, not frozen red.
    EXPECT_EQ(enemy.GetSkeleton()->GetColor().g, 1);
    EXPECT_EQ(enemy.GetSkeleton()->GetColor().b, 1);
    Frames(10);
    EXPECT_EQ(enemy.GetSkeleton()->GetColor().g, 1);
    Seconds(2);
    ASSERT_FALSE(enemy.gameObject().ActiveSelf());
    enemy.Deactive();  // already pooled: nothing

    BaseEnemy* again = GetEnemyFromPool(EnemyId::Rifle);
    BaseEnemy* fresh = GetEnemyFromPool(EnemyId::Rifle);
    EXPECT_EQ(again, &enemy);
    EXPECT_NE(fresh, &enemy) << "stored once only";
    again->Active(EnemyId::Rifle, 1, {1, 0});
    controller->AddUnit(again->gameObject(), *again);
    EXPECT_FALSE(again->isDead);
    EXPECT_FALSE(again->isStun);
    EXPECT_TRUE(again->Enabled());
    EXPECT_FALSE(again->isBlinkingEffect);
    EXPECT_FALSE(again->isInvisibleWhenActive);
    EXPECT_FALSE(again->effectStun->ActiveSelf());
    EXPECT_EQ(again->GetSkeleton()->GetColor(), engine::Color::White());
    EXPECT_FLOAT_EQ(again->Rigid()->AngularDrag(), BaseEnemy::kStunAngularDrag);
    EXPECT_EQ(again->state, EnemyState::Idle);
    EXPECT_FLOAT_EQ(again->stats.hp, again->stats.maxHp);
    EXPECT_TRUE(again->farSensor->gameObject().ActiveSelf());
    EXPECT_EQ(again->bodyCollider->gameObject().Layer(), framework::GameLayers::BODY_ENEMY);
    Seconds(12);  // long past the old stun: it never fires on the new life
    EXPECT_TRUE(again->Enabled());
    EXPECT_NE(X(*again), 1.0f) << "patrols again";
}

TEST_F(EnemySceneTest, AnInvisibleEnemyFadesInOverTwoAndAHalfSeconds) {
    Floor(-20, 20);
    PlaceHero({100, 0});
    BaseEnemy* enemy = GetEnemyFromPool(EnemyId::Rifle);
    enemy->isInvisibleWhenActive = true;
    enemy->Active(EnemyId::Rifle, 1, {0, 0});
    Frames(1);
    EXPECT_LT(enemy->GetSkeleton()->GetColor().a, 0.05f);
    Seconds(1.25f);
    const float half = enemy->GetSkeleton()->GetColor().a;
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.95f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(enemy->GetSkeleton()->GetColor().a, 1);
}

// A final boss's death ends the campaign stage once its slow motion is over (none here: at once).
TEST_F(EnemySceneTest, AFinalBossDeathPostsItsEventsAndFinishesTheStage) {
    BaseEnemy& boss = LoneRifle(20);
    boss.isFinalBoss = true;
    boss.GetStun(2);
    EXPECT_FALSE(boss.isStun);
    boss.TakeDamage(AttackData(shooter, 1e6f));
    EXPECT_EQ(Count(framework::EventID::FinalBossDie), 1);
    EXPECT_EQ(Count(framework::EventID::FinishStage), 1);
    EXPECT_TRUE(EffectPlayed(EffectObjectName::ExplosionMultiple));
    EXPECT_EQ(Plays("sfx_explosive"), 1);
}

// ---- drops -----------------------------------------------------------------------------------

struct DropCase {
    const char* name;
    std::vector<float> rates;     // in list order
    std::vector<float> expected;  // share of each entry over many kills
};

class DropRollTest : public EnemySceneTest, public testing::WithParamInterface<DropCase> {};

// The roll walks the list from its end with the share left over: each entry drops with its
// rate when the rates sum to 100 or less, at most one entry drops, and an entry whose rate
// covers the share left always drops when reached.
TEST_P(DropRollTest, SharesOverManyKills) {
    const DropCase c = GetParam();
    BaseEnemy& enemy = LoneRifle(20);
    engine::Random::Seed(99);
    std::vector<ItemDropData> list;
    for (size_t i = 0; i < c.rates.size(); ++i)
        list.push_back({ItemDropType::Health, static_cast<float>(i), c.rates[i]});
    enemy.itemDropList = list;
    constexpr int kKills = 20000;
    std::vector<int> counts(c.rates.size(), 0);
    for (int k = 0; k < kKills; ++k) {
        const std::vector<ItemDropData> drops = enemy.GetItemDrop();
        ASSERT_LE(drops.size(), 1u);
        if (!drops.empty()) ++counts[static_cast<size_t>(drops[0].value)];
    }
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_NEAR(counts[i] / double(kKills), c.expected[i], 0.012) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(Lists, DropRollTest,
                         testing::Values(DropCase{"Single", {20}, {0.2}},
                                         DropCase{"ThirtySeventy", {30, 70}, {0.3, 0.7}},
                                         DropCase{"UnderHundred", {10, 25, 15}, {0.1, 0.25, 0.15}},
                                         DropCase{"AboveHundred", {50, 80}, {0.2, 0.8}},
                                         DropCase{"AboveHundredThree", {40, 60, 60}, {0, 0.4, 0.6}},
                                         DropCase{"ZeroRate", {0, 30}, {0, 0.3}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemySceneTest, TheBountyAddsOneCoinDropBesideTheListedItem) {
    BaseEnemy& enemy = LoneRifle(20);
    enemy.itemDropList = {{ItemDropType::Health, 300, 100}};
    EXPECT_EQ(enemy.GetItemDrop(), (std::vector<ItemDropData>{{ItemDropType::Health, 300, 100}}));
    enemy.bounty = 5;
    EXPECT_EQ(enemy.GetItemDrop(), (std::vector<ItemDropData>{{ItemDropType::Health, 300, 100},
                                                              {ItemDropType::Coin, 5, 100}}));
    enemy.itemDropList.clear();
    enemy.bounty = 0;
    EXPECT_TRUE(enemy.GetItemDrop().empty());
}

// A kill leaves its drops at the body centre: the bounty as 2-4 coins and the listed health pack.
TEST_F(EnemySceneTest, AKillSpawnsItsDropsAtTheBodyCentre) {
    BaseEnemy& enemy = LoneRifle(20);
    enemy.bounty = 12;
    enemy.itemDropList = {{ItemDropType::Health, 300, 100}};
    Frames(2);
    const Vec2 center = enemy.BodyCenterPoint();
    enemy.TakeDamage(AttackData(shooter, 1e6f));
    auto& group =
        framework::PoolingController::Instance()->GroupFor(framework::PoolKind::ItemDropCoin);
    int coins = 0, health = 0;
    float coinValue = 0;
    for (engine::Transform* child : group.Children()) {
        auto* item = child->gameObject().GetComponent<BaseItemDrop>();
        if (!item || !child->gameObject().ActiveSelf()) continue;
        EXPECT_LT(engine::Vec2::Distance(child->Position(), center), 1e-3f);
        if (item->data.type == ItemDropType::Coin) ++coins, coinValue += item->data.value;
        if (item->data.type == ItemDropType::Health) ++health;
    }
    EXPECT_GE(coins, 2);
    EXPECT_LE(coins, 4);
    EXPECT_EQ(health, 1);
    EXPECT_FLOAT_EQ(coinValue, 12);
}

}  // namespace
