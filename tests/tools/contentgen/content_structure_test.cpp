// Structure of the committed design tables: every table parses with its documented shape, the
// campaign is complete and consistent, every reward can be granted, and every stats asset that a
// table or the game's fixed paths name exists at every level with the fields of its kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <set>

#include "content_files.h"
#include "contentgen/asset_kinds.h"
#include "contentgen/generator.h"
#include "contentgen/rules.h"
#include "data/player/player_profile.h"
#include "data/player/player_quest_data.h"
#include "data/player/player_rambo_data.h"
#include "data/player/player_resources_data.h"
#include "data/player/player_weapon_data.h"
#include "data/static/static_records.h"

namespace content_test {
namespace {

using contentgen::AssetKind;
using contentgen::FieldType;
using engine::Json;

// Ends in a slash so that a table's name can be appended as it is: kStatic + "static_gun_data"
// gives the path that ReadResource completes with ".json".
const std::string kStatic = "JSON/Static Data/";

// Enumerations as the numbers the tables store.
template <class E>
constexpr int N(E value) {
    return static_cast<int>(value);
}

// A missing or broken resource records a failure and comes back as a null Json, so the calling
// test keeps running. Callers then check is_array, is_object or the size before they rely on the
// content, because null has none of these shapes and a size of 0.
Json Resource(const std::string& path) {
    std::string error;
    auto json = ReadResource(path, &error);
    if (!json) ADD_FAILURE() << path << ": " << error;
    return json ? std::move(*json) : Json();
}

// Reads a table whose rows have no keys. The shape check happens per row through ReadsExactlyAs,
// which rejects unknown fields, absent fields and values of the wrong type, so a test that merely
// calls this function already verifies the whole table.
template <class T>
std::vector<T> ArrayOf(const std::string& path) {
    const Json table = Resource(path);
    std::vector<T> records;
    if (!table.is_array()) {
        ADD_FAILURE() << path << " must be an array";
        return records;
    }
    for (const Json& element : table) {
        // ReadsExactlyAs fills the record only on success. A bad row is still appended, with
        // default values, so the result has as many records as the table has rows and the index
        // checks in the tests stay aligned with the file.
        T record{};
        EXPECT_TRUE(ReadsExactlyAs(element, &record)) << path;
        records.push_back(record);
    }
    return records;
}

// An object with decimal keys.
template <class T>
std::map<int, T> ObjectOf(const std::string& path) {
    // The document is held in a named variable because items() below refers to it without owning
    // it; calling items() on the temporary that Resource returns would leave the loop with a
    // dangling reference.
    const Json table = Resource(path);
    std::map<int, T> records;
    if (!table.is_object()) {
        ADD_FAILURE() << path << " must be an object";
        return records;
    }
    for (const auto& [key, value] : table.items()) {
        int id = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // Three conditions make the key the one canonical spelling of an int. "12a" stops before
        // the end, a number too large for int sets ec, and "07" parses to 7 but prints back as "7"
        // and is refused. Without the last test "7" and "07" would land on the same id and one
        // record would silently replace the other.
        if (ec != std::errc() || end != key.data() + key.size() || std::to_string(id) != key) {
            ADD_FAILURE() << path << ": key \"" << key << "\" is not a decimal integer";
            continue;
        }
        T record{};
        EXPECT_TRUE(ReadsExactlyAs(value, &record)) << path << " [" << key << "]";
        // The id is stored even when its record failed to read, with default values, so later
        // count(id) checks report on the presence of the key and not a second time on its shape.
        records[id] = record;
    }
    return records;
}

// Reads and checks the file again on each call, so a malformed stage is reported by every test
// that calls this.
std::vector<StaticCampaignStageData> Stages() {
    return ArrayOf<StaticCampaignStageData>(kStatic + "static_campaign_stage_data");
}

// Covers files by walking the directory instead of by a list, so a resource that no other test
// names still has to be valid JSON and carry the .json extension that ReadResource appends.
TEST(ContentTables, EveryJsonResourceParses) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kResources / "JSON")) {
        if (!entry.is_regular_file()) continue;
        ++count;
        EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
        std::string error;
        const auto text = ReadText(entry.path());
        // A fatal check, because the next line dereferences the optional; one unreadable file ends
        // the walk, while a file that merely fails to parse lets it go on.
        ASSERT_TRUE(text) << entry.path();
        EXPECT_TRUE(engine::ParseJson(*text, &error)) << entry.path() << ": " << error;
    }
    // A lower bound: new files need no change here, but a directory that lost files fails even
    // though everything left in it parses.
    EXPECT_GE(count, 34);  // 20 tables and 14 new-player templates
}

// Most of the work happens inside ArrayOf and ObjectOf, which check each record as they read it.
// The checks for emptiness are needed besides, since a table with no rows has no row that could
// fail.
TEST(ContentTables, EveryTableHasItsDocumentedShape) {
    // These records carry their id twice, as the object's key and as a field. Code may look up by
    // one and report the other, so the two have to agree.
    auto idsMatchKeys = [](const auto& table, const char* what) {
        for (const auto& [key, record] : table) EXPECT_EQ(record.id, key) << what;
    };
    idsMatchKeys(ObjectOf<StaticGunData>(kStatic + "static_gun_data"), "guns");
    idsMatchKeys(ObjectOf<StaticGrenadeData>(kStatic + "static_grenade_data"), "grenades");
    idsMatchKeys(ObjectOf<StaticMeleeWeaponData>(kStatic + "static_melee_weapon_data"),
                 "melee weapons");
    idsMatchKeys(ObjectOf<StaticRamboData>(kStatic + "static_rambo_data"), "characters");
    // A booster has no separate id: its type is its key, compared here as a number.
    for (const auto& [type, booster] : ObjectOf<StaticBoosterData>(kStatic + "static_booster_data"))
        EXPECT_EQ(N(booster.type), type);
    EXPECT_FALSE(Stages().empty());
    EXPECT_FALSE(
        ArrayOf<StaticCampaignBoxRewardData>(kStatic + "static_campaign_box_reward_data").empty());
    EXPECT_FALSE(ArrayOf<StaticRamboSkillData>(kStatic + "static_rambo_skill_data").empty());
    EXPECT_FALSE(ArrayOf<StaticDailyQuestData>(kStatic + "static_daily_quest_data").empty());
    EXPECT_FALSE(ArrayOf<StaticAchievementData>(kStatic + "static_achievement_data").empty());
    EXPECT_FALSE(ArrayOf<StaticRankData>(kStatic + "static_rank_data").empty());
    EXPECT_FALSE(ArrayOf<RewardList>(kStatic + "static_free_gift_data").empty());
    EXPECT_FALSE(
        ArrayOf<StaticTournamentRankData>("JSON/Tournament Data/tournament_rank_data").empty());
    EXPECT_EQ(ObjectOf<RewardList>("JSON/Tournament Data/tournament_top_rank_reward_data").size(),
              3u);
    EXPECT_FALSE(ObjectOf<std::string>("JSON/Mix/rank_name").empty());
    EXPECT_FALSE(ObjectOf<int>("JSON/Mix/weapon_exchange_to_gem").empty());
    EXPECT_FALSE(ObjectOf<int>("JSON/Tournament Data/tournament_survival_unit_score_data").empty());

    // Read as plain Json because it nests two levels, difficulty and then stage, and the stage
    // keys look like "1.4", which ObjectOf would refuse as not being decimal integers. The gun
    // inside is still held to its record by ReadsExactlyAs.
    const Json recommended = Resource(kStatic + "static_recommend_gun_data");
    ASSERT_TRUE(recommended.is_object());
    for (const auto& [difficulty, byStage] : recommended.items()) {
        EXPECT_TRUE(difficulty == "0" || difficulty == "1" || difficulty == "2") << difficulty;
        for (const auto& [stage, gun] : byStage.items())
            EXPECT_TRUE(ReadsExactlyAs<SimpleGunData>(gun)) << stage;
    }
    // Also keyed by stage ids such as "2.8", so ObjectOf cannot read it; the integer type of each
    // level is checked by hand.
    const Json levels = Resource("JSON/Mix/campaign_stage_level_data");
    ASSERT_TRUE(levels.is_object());
    for (const auto& [stage, level] : levels.items())
        EXPECT_TRUE(level.is_number_integer()) << stage;

    const Json tips = Resource("JSON/Mix/tips");
    ASSERT_TRUE(tips.is_array());
    EXPECT_FALSE(tips.empty());
    // is_string has to come first: get<std::string>() throws on any other type, which would end
    // the test without naming the tip as the problem.
    for (const Json& tip : tips) EXPECT_TRUE(tip.is_string() && !tip.get<std::string>().empty());
}

// Ties three files together by stage id: the stage table, the enemy level of each stage and the
// recommended guns. A stage added to or renamed in one of them has to change in the others too.
TEST(ContentTables, CampaignHasThreeMapsOfEightConsecutiveStages) {
    const auto stages = Stages();
    ASSERT_EQ(stages.size(), 24u);
    const Json levels = Resource("JSON/Mix/campaign_stage_level_data");
    const Json recommended = Resource(kStatic + "static_recommend_gun_data");
    const auto guns = ObjectOf<StaticGunData>(kStatic + "static_gun_data");
    // Equal sizes, together with the lookup of each stage id further down, show that the level
    // file has no entry for a stage that does not exist.
    ASSERT_EQ(levels.size(), stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto& stage = stages[i];
        // The position in the table determines the id. For i = 11, 11 / 8 = 1 gives map 2 and 11 %
        // 8 + 1 = 4 gives stage 4, so the row must be "2.4"; i = 23 gives the last one, "3.8".
        const int map = static_cast<int>(i / 8) + 1;
        const std::string id = std::to_string(map) + "." + std::to_string(i % 8 + 1);
        EXPECT_EQ(stage.stageNameId, id);
        EXPECT_EQ(N(stage.map), map) << id;
        EXPECT_EQ(stage.stamina.size(), 3u) << id;
        EXPECT_EQ(stage.coinCompleteStage.size(), 3u) << id;
        // One number serves as the difficulty everywhere: as an index into stamina and
        // coinCompleteStage, as the enum key of the two reward maps, and as the text key "0" to
        // "2" of the recommended guns.
        for (int d = 0; d < 3; ++d) {
            EXPECT_TRUE(stage.firstTimeRewards.count(Difficulty(d))) << id << " difficulty " << d;
            EXPECT_TRUE(stage.rewards.count(Difficulty(d))) << id << " difficulty " << d;
            EXPECT_GT(stage.stamina[d], 0) << id;
            EXPECT_GT(stage.coinCompleteStage[d], 0) << id;
            // Fatal because the next line reads the entry with operator[], and on a const Json
            // that requires the key to be there. The gun id below is checked in the same way
            // before guns.at() uses it.
            ASSERT_TRUE(recommended[std::to_string(d)].contains(id)) << id;
            const Json& gun = recommended[std::to_string(d)][id];
            ASSERT_TRUE(guns.count(gun["id"].get<int>())) << id;
            // upgradeInfo has one entry per level, so its size is the highest level. A gun with 10
            // entries may be recommended at levels 1 to 10; 0 and 11 both fail.
            EXPECT_GE(gun["level"].get<int>(), 1);
            EXPECT_LE(gun["level"].get<std::size_t>(),
                      guns.at(gun["id"].get<int>()).upgradeInfo.size());
        }
        // Level data in stage order, every base level inside the enemy levels.
        EXPECT_EQ(std::next(levels.begin(), static_cast<long>(i)).key(), id);
        ASSERT_TRUE(levels.contains(id));
        // The upper limit is the same constant up to which EveryEnemyAndBossHasLevelsOneToTwenty
        // demands stats assets, so a base level that passes here has an asset for each unit.
        EXPECT_GE(levels[id].get<int>(), 1) << id;
        EXPECT_LE(levels[id].get<int>(), contentgen::kHighestEnemyLevel) << id;
    }
    // The fourth and eighth stage of each map.
    for (const char* bossStage : {"1.4", "1.8", "2.4", "2.8", "3.4", "3.8"})
        EXPECT_TRUE(levels.contains(bossStage)) << bossStage;
}

// The two reward maps follow different rules: a first-time list holds a single coin entry, while a
// repeat list may split its coins over several entries as long as they add up to something.
TEST(ContentTables, EveryFirstTimeListHasExactlyOneCoinAndEveryStageDropsCoins) {
    for (const auto& stage : Stages()) {
        for (const auto& [difficulty, rewards] : stage.firstTimeRewards) {
            // Counts entries, not coins: a list with two coin entries of 100 fails just as a list
            // without coins does.
            const auto coins =
                std::count_if(rewards.begin(), rewards.end(),
                              [](const RewardData& r) { return r.type == RewardType::Coin; });
            EXPECT_EQ(coins, 1) << stage.stageNameId << " difficulty " << N(difficulty);
        }
        for (const auto& [difficulty, rewards] : stage.rewards) {
            int drop = 0;
            // The conditional binds before +=, so an entry adds its value when it is coins and 0
            // otherwise. A list of 50 coins, 30 coins and 2 gems gives 80.
            for (const RewardData& r : rewards) drop += r.type == RewardType::Coin ? r.value : 0;
            EXPECT_GT(drop, 0) << stage.stageNameId << " difficulty " << N(difficulty);
        }
    }
}

// Collects the reward lists of the stages, boxes, ranks, quests, achievements, gifts and
// tournament tables into one vector, then puts each entry through the same checks. A new table
// that hands out rewards has to be added to the collecting part, or its rewards go unchecked.
TEST(ContentTables, EveryRewardCanBeGranted) {
    // Each reward is copied together with a label of where it came from. The tables are
    // temporaries that end with their loops, so references into them would dangle, and without the
    // label a failure could not be traced to its row.
    std::vector<std::pair<std::string, RewardData>> all;
    auto add = [&](const std::string& where, const RewardList& list) {
        for (const RewardData& r : list) all.push_back({where, r});
    };
    for (const auto& stage : Stages()) {
        for (const auto& [d, list] : stage.firstTimeRewards)
            add(stage.stageNameId + " first", list);
        for (const auto& [d, list] : stage.rewards) add(stage.stageNameId + " rewards", list);
    }
    for (const auto& box :
         ArrayOf<StaticCampaignBoxRewardData>(kStatic + "static_campaign_box_reward_data"))
        for (const auto& [i, list] : box.rewards)
            add("box of map " + std::to_string(N(box.map)), list);
    for (const auto& rank : ArrayOf<StaticRankData>(kStatic + "static_rank_data"))
        add("rank " + std::to_string(rank.level), rank.rewards);
    for (const auto& quest : ArrayOf<StaticDailyQuestData>(kStatic + "static_daily_quest_data"))
        add("daily quest " + std::to_string(N(quest.type)), quest.rewards);
    for (const auto& achievement :
         ArrayOf<StaticAchievementData>(kStatic + "static_achievement_data"))
        for (const auto& milestone : achievement.milestones)
            add("achievement " + std::to_string(N(achievement.type)), milestone.rewards);
    for (const auto& gift : ArrayOf<RewardList>(kStatic + "static_free_gift_data"))
        add("free gift", gift);
    for (const auto& rank :
         ArrayOf<StaticTournamentRankData>("JSON/Tournament Data/tournament_rank_data"))
        add("tournament rank " + rank.rankName, rank.rewards);
    for (const auto& [position, list] :
         ObjectOf<RewardList>("JSON/Tournament Data/tournament_top_rank_reward_data"))
        add("top rank " + std::to_string(position), list);
    // Keeps the loop below from passing on nothing: if the tables came back empty or unread, there
    // would be no reward left to fail.
    ASSERT_GT(all.size(), 100u);

    const auto gems = ObjectOf<int>("JSON/Mix/weapon_exchange_to_gem");
    const auto guns = ObjectOf<StaticGunData>(kStatic + "static_gun_data");
    for (const auto& [where, reward] : all) {
        const int type = N(reward.type);
        EXPECT_TRUE(contentgen::IsRewardType(type)) << where << ": type " << type;
        EXPECT_GT(reward.value, 0) << where << ": type " << type;
        const int gun = contentgen::GunOfReward(type);
        // A negative number means the reward is not a gun, so the gun table and the gem value do
        // not concern it. The test is for below zero because 0 is itself a gun id.
        if (gun < 0) continue;
        EXPECT_TRUE(guns.count(gun)) << where << ": gun " << gun;
        // A gun won twice is paid in gems: it needs a gem value.
        EXPECT_TRUE(gems.count(gun) && gems.at(gun) > 0) << where << ": gun " << gun;
    }
    // The opposite direction of the check above: a gem value must belong to an existing gun. A gun
    // that no reward offers may do without a gem value.
    for (const auto& [id, value] : gems) EXPECT_TRUE(guns.count(id)) << "gem value of gun " << id;
}

// Box rewards and stages live in separate tables, so changing the number of stages per map without
// the boxes breaks the link between stars and boxes that is checked here.
TEST(ContentTables, EachMapHasThreeStarBoxesTheLastNeedingEveryStar) {
    const auto boxes =
        ArrayOf<StaticCampaignBoxRewardData>(kStatic + "static_campaign_box_reward_data");
    const auto stages = Stages();
    ASSERT_EQ(boxes.size(), 3u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const int map = static_cast<int>(i) + 1;
        EXPECT_EQ(N(boxes[i].map), map);
        ASSERT_EQ(boxes[i].rewards.size(), 3u) << "map " << map;
        int index = 0;
        for (const auto& [box, rewards] : boxes[i].rewards) {
            // Box keys have to come out as 0, 1, 2 without a gap. The increment inside the macro
            // is sound because EXPECT_EQ evaluates its arguments once.
            EXPECT_EQ(box, index++) << "map " << map;
            EXPECT_FALSE(rewards.empty()) << "map " << map << " box " << box;
        }
        // Box i opens at 8 x (i + 1) stars; the last one needs all three stars of all stages.
        const auto stagesOfMap = std::count_if(stages.begin(), stages.end(),
                                               [&](const auto& s) { return N(s.map) == map; });
        // With three boxes and eight stages both sides are 24. A ninth stage would make it 24
        // against 27, and the last box would open with three stars still to be won.
        EXPECT_EQ(8 * static_cast<long>(boxes[i].rewards.size()), 3 * stagesOfMap) << "map " << map;
        EXPECT_EQ(3 * stagesOfMap, 24) << "map " << map;
    }
}

// ----- stats assets -----------------------------------------------------------------------------

::testing::AssertionResult AssetHasKind(const std::string& path, const std::string& kindName) {
    // Returns a result with its own message instead of failing directly, so callers can wrap it in
    // EXPECT_TRUE inside loops over hundreds of assets and still see the path and the field at
    // fault.
    const AssetKind* kind = contentgen::FindAssetKind(kindName);
    if (!kind) return ::testing::AssertionFailure() << "no kind " << kindName;
    std::string error;
    const auto asset = ReadResource(path, &error);
    if (!asset) return ::testing::AssertionFailure() << path << ": " << error;
    // The size is compared first, and then each field is looked up, which together means exactly
    // these fields. An asset with one misspelled key has the right size but fails the lookup; one
    // with an additional key fails here.
    if (!asset->is_object() || asset->size() != kind->fields.size())
        return ::testing::AssertionFailure() << path << " does not have the fields of " << kindName;
    for (const auto& field : kind->fields) {
        const auto it = asset->find(field.name);
        // An integer field wants a JSON integer, so 3.0 is refused, while a field that is neither
        // Bool nor Int takes any number, 3 as well as 3.5. Testing against end() first keeps the
        // type checks from dereferencing an absent field.
        const bool ok =
            it != asset->end() && (field.type == FieldType::Bool  ? it->is_boolean()
                                   : field.type == FieldType::Int ? it->is_number_integer()
                                                                  : it->is_number());
        if (!ok) return ::testing::AssertionFailure() << path << ": " << field.name;
        // Zero is allowed. Booleans skip this test, as is_number is false for them.
        if (it->is_number() && it->get<double>() < 0)
            return ::testing::AssertionFailure() << path << ": negative " << field.name;
    }
    return ::testing::AssertionSuccess();
}

// One row of the two lists below. In statsPath the {0} is replaced by the level, and kind is the
// name handed to FindAssetKind. The weapon test looks its rows up by id; the unit test uses just
// the path and the kind.
struct Pattern {
    int id;
    const char* statsPath;
    const char* kind;
};

// The stats-asset paths the game loads, by weapon id.
constexpr Pattern kWeaponPatterns[] = {
    {0, "Scriptable Object/Gun/Uzi/gun_uzi_lv{0}", "SO_GunStats"},
    {1, "Scriptable Object/Gun/M4CQB/gun_M4_lv{0}", "SO_GunStats"},
    {2, "Scriptable Object/Gun/ScarH/gun_scar_H_lv{0}", "SO_GunStats"},
    {3, "Scriptable Object/Gun/AWP/gun_awp_lv{0}", "SO_GunStats"},
    {4, "Scriptable Object/Gun/Shotgun/shotgun_lv{0}", "SO_GunStats"},
    {5, "Scriptable Object/Gun/P100/gun_p100_lv{0}", "SO_GunStats"},
    {6, "Scriptable Object/Gun/Bullpup/gun_bullpup_lv{0}", "SO_GunStats"},
    {7, "Scriptable Object/Gun/Sniper Rifle/gun_sniper_rifle_lv{0}", "SO_GunStats"},
    {8, "Scriptable Object/Gun/Tesla Mini/gun_tesla_mini_lv{0}", "SO_GunTeslaMiniStats"},
    {100, "Scriptable Object/Gun/Spread/gun_spread_lv{0}", "SO_GunStats"},
    {101, "Scriptable Object/Gun/Rocket Chaser/gun_rocket_chaser_lv{0}", "SO_GunRocketChaserStats"},
    {102, "Scriptable Object/Gun/Famas/gun_famas_lv{0}", "SO_GunStats"},
    {103, "Scriptable Object/Gun/Laser/gun_laser_lv{0}", "SO_GunLaserStats"},
    {104, "Scriptable Object/Gun/Split/gun_split_lv{0}", "SO_GunSplitStats"},
    {105, "Scriptable Object/Gun/Fire Ball/gun_fire_ball_lv{0}", "SO_GunFireBallStats"},
    {106, "Scriptable Object/Gun/Tesla/gun_tesla_lv{0}", "SO_GunTeslaStats"},
    {107, "Scriptable Object/Gun/Kame Power/gun_kame_power_lv{0}", "SO_GunKamePowerStats"},
    {108, "Scriptable Object/Gun/Flame/gun_flame_lv{0}", "SO_GunFlameStats"},
    {500, "Scriptable Object/Grenade/Grenade Base/grenade_base_lv{0}", "SO_GrenadeStats"},
    {501, "Scriptable Object/Grenade/Grenade Tet/grenade_Tet_lv{0}", "SO_GrenadeStats"},
    {600, "Scriptable Object/Melee Weapon/Knife/knife_lv{0}", "SO_MeleeWeaponStats"},
    {601, "Scriptable Object/Melee Weapon/Pan/pan_lv{0}", "SO_MeleeWeaponStats"},
    {602, "Scriptable Object/Melee Weapon/Guitar/guitar_lv{0}", "SO_MeleeWeaponStats"},
};

// Enemy and boss assets, loaded at levels 1..20 by fixed paths.
constexpr Pattern kUnitPatterns[] = {
    {0, "Scriptable Object/Enemy/Enemy Rifle/enemy_rifle_lv{0}", "SO_BaseUnitStats"},
    {1, "Scriptable Object/Enemy/Enemy General/enemy_general_lv{0}", "SO_EnemyHasProjectileStats"},
    {2, "Scriptable Object/Enemy/Enemy Grenade/enemy_grenade_lv{0}", "SO_EnemyHasProjectileStats"},
    {3, "Scriptable Object/Enemy/Enemy Knife/enemy_knife_lv{0}", "SO_BaseUnitStats"},
    {4, "Scriptable Object/Enemy/Enemy Sniper/enemy_sniper_lv{0}", "SO_EnemySniperStats"},
    {5, "Scriptable Object/Enemy/Enemy Fire/enemy_fire_lv{0}", "SO_EnemyFireStats"},
    {7, "Scriptable Object/Enemy/Enemy Parachutist/enemy_parachutist_lv{0}", "SO_BaseUnitStats"},
    {8, "Scriptable Object/Enemy/Enemy Monkey/enemy_monkey_lv{0}", "SO_BaseUnitStats"},
    {9, "Scriptable Object/Enemy/Enemy Spider/enemy_spider_lv{0}", "SO_BaseUnitStats"},
    {10, "Scriptable Object/Enemy/Enemy Marine/enemy_marine_lv{0}", "SO_BaseUnitStats"},
    {11, "Scriptable Object/Enemy/Enemy Bazooka/enemy_bazooka_lv{0}", "SO_BaseUnitStats"},
    {100, "Scriptable Object/Enemy/Enemy Helicopter/enemy_helicopter_lv{0}",
     "SO_EnemyHelicopterStats"},
    {101, "Scriptable Object/Enemy/Enemy Bomber/enemy_bomber_lv{0}", "SO_EnemyHasProjectileStats"},
    {102, "Scriptable Object/Enemy/Enemy Tank/enemy_tank_lv{0}", "SO_BaseUnitStats"},
    {103, "Scriptable Object/Enemy/Enemy Tank Cannon/enemy_tank_cannon_lv{0}", "SO_BaseUnitStats"},
    {1000, "Scriptable Object/Boss/Boss Megatron/boss_megatron_lv{0}", "SO_BossMegatronStats"},
    {1001, "Scriptable Object/Boss/Boss Megatank/boss_megatank_lv{0}", "SO_BossMegatankStats"},
    {1002, "Scriptable Object/Boss/Boss Venom/boss_venom_lv{0}", "SO_BossVenomStats"},
    {1003, "Scriptable Object/Boss/Boss Submarine/boss_submarine_lv{0}", "SO_BossSubmarineStats"},
    {1004, "Scriptable Object/Boss/Boss Professor/boss_professor_lv{0}", "SO_BossProfessorStats"},
    {1005, "Scriptable Object/Boss/Boss Monkey/boss_monkey_lv{0}", "SO_BossMonkeyStats"},
    {12, "Scriptable Object/Boss/Boss Monkey Minion/boss_monkey_minion_lv{0}", "SO_BaseUnitStats"},
};

// Checks the tables against the fixed list above and then the files on disk against the tables, so
// a path changed in just one of the three places is found.
TEST(ContentStatsAssets, EveryWeaponStatsPathResolvesAtEveryLevel) {
    // Guns, grenades and melee weapons share one range of ids. If two tables used the same id, the
    // later one would overwrite the earlier and the size check below would come out short.
    std::map<int, std::pair<std::string, std::size_t>> weapons;  // id -> statsPath, max level
    for (const auto& [id, gun] : ObjectOf<StaticGunData>(kStatic + "static_gun_data"))
        weapons[id] = {gun.statsPath, gun.upgradeInfo.size()};
    for (const auto& [id, g] : ObjectOf<StaticGrenadeData>(kStatic + "static_grenade_data"))
        weapons[id] = {g.statsPath, g.upgradeInfo.size()};
    for (const auto& [id, m] :
         ObjectOf<StaticMeleeWeaponData>(kStatic + "static_melee_weapon_data"))
        weapons[id] = {m.statsPath, m.upgradeInfo.size()};
    // Equal sizes, with each listed id found in the loop, mean that both sides hold the same
    // weapons. A weapon new to a table therefore needs a row in kWeaponPatterns too.
    ASSERT_EQ(weapons.size(), std::size(kWeaponPatterns));
    for (const Pattern& expected : kWeaponPatterns) {
        // Must come before weapons[...], which would insert an empty entry for an unknown id
        // instead of reporting it.
        ASSERT_TRUE(weapons.count(expected.id)) << "weapon " << expected.id;
        const auto& [statsPath, maxLevel] = weapons[expected.id];
        EXPECT_EQ(statsPath, expected.statsPath) << "weapon " << expected.id;
        EXPECT_GE(maxLevel, 2u) << "weapon " << expected.id;
        // Levels count from 1, so a weapon with three upgradeInfo entries needs the assets ending
        // in _lv1, _lv2 and _lv3. Adding an entry to a table calls for one more asset.
        for (std::size_t level = 1; level <= maxLevel; ++level)
            EXPECT_TRUE(
                AssetHasKind(*contentgen::FormatPattern(statsPath, {int(level)}), expected.kind));
    }
}

// Characters have no path in their table; it is built from the id and the level. Character 0 at
// level 2 reads "Scriptable Object/Rambo/0/rambo_0_lv2", the id filling both places of {0}.
TEST(ContentStatsAssets, EveryCharacterLevelHasItsStats) {
    const auto characters = ObjectOf<StaticRamboData>(kStatic + "static_rambo_data");
    ASSERT_TRUE(characters.count(0));
    for (const auto& [id, character] : characters) {
        // The number of entries is the highest level, so at least two are needed for there to be a
        // level 2 to buy.
        EXPECT_GE(character.upgradeInfo.size(), 2u) << "the character tutorial needs a price";
        for (std::size_t level = 1; level <= character.upgradeInfo.size(); ++level)
            EXPECT_TRUE(
                AssetHasKind(*contentgen::FormatPattern(
                                 "Scriptable Object/Rambo/{0}/rambo_{0}_lv{1}", {id, int(level)}),
                             "SO_BaseUnitStats"));
    }
}

// Units have no upgrade table to give their highest level, so each of them is held to the common
// limit, kHighestEnemyLevel. Raising that constant requires new assets for all the rows of
// kUnitPatterns.
TEST(ContentStatsAssets, EveryEnemyAndBossHasLevelsOneToTwenty) {
    for (const Pattern& unit : kUnitPatterns)
        for (int level = 1; level <= contentgen::kHighestEnemyLevel; ++level)
            EXPECT_TRUE(
                AssetHasKind(*contentgen::FormatPattern(unit.statsPath, {level}), unit.kind));
}

// ----- ranks, skills, quests ---------------------------------------------------------------------

TEST(ContentTables, RankLaddersStartAtZeroAndRise) {
    const auto ranks = ArrayOf<StaticRankData>(kStatic + "static_rank_data");
    const auto names = ObjectOf<std::string>("JSON/Mix/rank_name");
    ASSERT_FALSE(ranks.empty());
    EXPECT_EQ(ranks.front().exp, 0);  // lookups fall back to the first row
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        // Levels run without gaps from 1, so the row at index 4 is level 5. Reordering or dropping
        // a row shows up here.
        EXPECT_EQ(ranks[i].level, static_cast<int>(i) + 1);
        // The first row has no predecessor to compare with. The rise is strict, as two rows with
        // equal exp would be reached at the same moment and the lower one could not be held.
        if (i > 0) {
            EXPECT_GT(ranks[i].exp, ranks[i - 1].exp) << "level " << ranks[i].level;
        }
        EXPECT_TRUE(names.count(ranks[i].level)) << "no name for level " << ranks[i].level;
        for (const auto& benefit : ranks[i].benefits)
            EXPECT_TRUE(contentgen::IsRankBenefitType(N(benefit.type)));
    }
    // Each level was found among the names above, so equal counts rule out a name without a rank.
    EXPECT_EQ(names.size(), ranks.size());

    // The tournament ladder follows the same pattern with two differences: rankIndex counts from 0
    // where level counts from 1, and the lowest rank may have an empty reward list.
    const auto tournament =
        ArrayOf<StaticTournamentRankData>("JSON/Tournament Data/tournament_rank_data");
    ASSERT_EQ(tournament.size(), 7u);  // Ducky .. Legend
    EXPECT_EQ(tournament.front().score, 0);
    for (std::size_t i = 0; i < tournament.size(); ++i) {
        EXPECT_EQ(tournament[i].rankIndex, static_cast<int>(i));
        if (i > 0) {
            EXPECT_GT(tournament[i].score, tournament[i - 1].score);
            EXPECT_FALSE(tournament[i].rewards.empty()) << tournament[i].rankName;
        }
    }
}

// Skills refer to one another by id, so the table is first indexed and then checked in a second
// pass; a skill may require one that stands later in the file.
TEST(ContentTables, SkillTreeIsConsistent) {
    const auto skills = ArrayOf<StaticRamboSkillData>(kStatic + "static_rambo_skill_data");
    ASSERT_EQ(skills.size(), 18u);  // the tree of character 0
    std::map<int, StaticRamboSkillData> byId;
    // emplace keeps the first entry and reports false for a repeated id, which makes this loop the
    // check for duplicates as well.
    for (const auto& skill : skills) EXPECT_TRUE(byId.emplace(skill.id, skill).second) << skill.id;
    for (const auto& skill : skills) {
        EXPECT_EQ(skill.ramboId, 0);
        EXPECT_TRUE(engine::EnumName(skill.type)) << skill.id;
        EXPECT_TRUE(engine::EnumName(skill.catergory)) << skill.id;
        EXPECT_GE(skill.maxLevel, 1) << skill.id;
        // Both arrays hold one entry per level: a skill with maxLevel 3 needs three values and
        // three prices, or some level would lack one of them.
        EXPECT_EQ(skill.values.size(), static_cast<std::size_t>(skill.maxLevel)) << skill.id;
        EXPECT_EQ(skill.upgradePrice.size(), static_cast<std::size_t>(skill.maxLevel)) << skill.id;
        // Starts at index 1, so the first price is free to be 0. With three entries, the second
        // and the third must be positive.
        for (std::size_t level = 1; level < skill.upgradePrice.size(); ++level)
            EXPECT_GT(skill.upgradePrice[level], 0) << skill.id;
        // requireSkillId counts only while this flag is set; otherwise its value is not looked at.
        // The id must exist before byId[...] reads it, since operator[] on a std::map would
        // quietly add a default skill.
        if (skill.isRequirePreviousSkill) {
            ASSERT_TRUE(byId.count(skill.requireSkillId)) << skill.id;
            EXPECT_NE(skill.requireSkillId, skill.id);
            EXPECT_EQ(byId[skill.requireSkillId].ramboId, skill.ramboId);
        }
    }
    // The character tutorial learns skill 6 with the first skill point.
    ASSERT_TRUE(byId.count(6));
    // A prerequisite on this skill would need a point of its own first, and the tutorial has just
    // the one to spend.
    EXPECT_FALSE(byId[6].isRequirePreviousSkill);
}

TEST(ContentTables, DailyQuestsAndAchievementsAreCompletable) {
    const auto quests = ArrayOf<StaticDailyQuestData>(kStatic + "static_daily_quest_data");
    std::map<int, StaticDailyQuestData> questByType;
    for (const auto& quest : quests) {
        // A type may occur once: emplace reports false for a second quest of the same type, which
        // could not be told apart from the first by type.
        EXPECT_TRUE(questByType.emplace(N(quest.type), quest).second) << "quest " << N(quest.type);
        EXPECT_TRUE(engine::EnumName(quest.type)) << N(quest.type);
        EXPECT_GT(quest.value, 0) << N(quest.type);
        EXPECT_FALSE(quest.rewards.empty()) << N(quest.type);
    }
    // Further quests may exist in the table, but these five types must. They are the ones the
    // new-player template is compared with in NewPlayerRecordsAreValidAndMatchTheTables.
    for (int dayQuest : {0, 1, 9, 11, 10}) EXPECT_TRUE(questByType.count(dayQuest)) << dayQuest;
    EXPECT_EQ(questByType[0].value, 1);  // claimed once the four others are claimed

    std::set<int> types;
    for (const auto& achievement :
         ArrayOf<StaticAchievementData>(kStatic + "static_achievement_data")) {
        const int t = N(achievement.type);
        EXPECT_TRUE(types.insert(t).second) << "achievement " << t;
        // The type numbers from 0 to 51 are accepted, but the table need not use all of them.
        EXPECT_TRUE(t >= 0 && t <= 51) << t;
        ASSERT_FALSE(achievement.milestones.empty()) << t;
        // Requirements must rise strictly from one milestone to the next: 10, 50, 100 passes,
        // whereas 10, 50, 50 fails at the third, which would be complete together with the second.
        for (std::size_t i = 0; i < achievement.milestones.size(); ++i) {
            EXPECT_GT(achievement.milestones[i].requirement, 0) << t;
            if (i > 0) {
                EXPECT_GT(achievement.milestones[i].requirement,
                          achievement.milestones[i - 1].requirement)
                    << t;
            }
            EXPECT_FALSE(achievement.milestones[i].rewards.empty()) << t;
        }
    }

    // EveryRewardCanBeGranted looks at the entries inside the lists, so an empty gift would slip
    // through there; it is caught here.
    for (const auto& gift : ArrayOf<RewardList>(kStatic + "static_free_gift_data"))
        EXPECT_FALSE(gift.empty());
    for (const auto& [id, score] :
         ObjectOf<int>("JSON/Tournament Data/tournament_survival_unit_score_data")) {
        // The unit kinds that may have a survival score. The ids are those of kUnitPatterns
        // without 9, 10, 12 and 1003. A listed kind may be absent from the score table; a kind
        // outside the set fails.
        static const std::set<int> kSurvivalKinds = {
            0, 1, 2, 3, 4, 5, 7, 8, 11, 100, 101, 102, 103, 1000, 1001, 1002, 1004, 1005};
        EXPECT_TRUE(kSurvivalKinds.count(id)) << id;
        EXPECT_GT(score, 0) << id;
    }
}

// ----- new-player templates ----------------------------------------------------------------------

const std::string kTemplates = "JSON/New Player Data/";

// Reads a whole template as one value, which may be a record, a map or a vector. On a mismatch the
// failure is recorded and a default T is returned, so the maps and vectors come back empty and the
// checks that follow have to stand that.
template <class T>
T Template(const std::string& name) {
    T record{};
    EXPECT_TRUE(ReadsExactlyAs(Resource(kTemplates + name), &record)) << name;
    return record;
}

// Goes through the new player's records one at a time and compares them with the static tables
// they refer to. A skill or achievement added to its table must be added to the template as well.
TEST(ContentTemplates, NewPlayerRecordsAreValidAndMatchTheTables) {
    const auto profile = Template<_PlayerProfile>("new_player_profile");
    // Agrees with the first row of the rank table, which RankLaddersStartAtZeroAndRise fixes at
    // level 1 with exp 0.
    EXPECT_EQ(profile.level, 1);
    EXPECT_EQ(profile.exp, 0);

    const auto resources = Template<_PlayerResourcesData>("new_player_resources_data");
    for (int value : {resources.coin, resources.gem, resources.stamina, resources.medal,
                      resources.tournamentTicket})
        EXPECT_GE(value, 0);
    const auto boosters = ObjectOf<StaticBoosterData>(kStatic + "static_booster_data");
    // Fatal because at(3) on the next line throws when the id is absent; other lookups in this
    // test are guarded in the same way.
    ASSERT_TRUE(boosters.count(3));
    EXPECT_GE(resources.coin, boosters.at(3).price) << "the booster tutorial buys a coin magnet";

    const auto characters = Template<std::map<int, PlayerRamboData>>("new_player_rambo_data");
    ASSERT_TRUE(characters.count(0));
    EXPECT_EQ(characters.at(0).level, 1);

    const auto guns = Template<std::map<int, PlayerGunData>>("new_player_gun_data");
    const auto staticGuns = ObjectOf<StaticGunData>(kStatic + "static_gun_data");
    ASSERT_TRUE(guns.count(0)) << "the starting normal gun is gun 0";
    // Three entries allow two upgrades from the starting level: 1 to 2 and 2 to 3.
    EXPECT_GE(staticGuns.at(0).upgradeInfo.size(), 3u) << "the weapon tutorial upgrades it twice";
    // The player may start with more guns than gun 0, but each has to exist in the static table,
    // repeat its key as its id and begin at level 1.
    for (const auto& [id, gun] : guns) {
        EXPECT_EQ(gun.id, id);
        EXPECT_TRUE(staticGuns.count(id)) << id;
        EXPECT_EQ(gun.level, 1);
    }
    const auto grenades = Template<std::map<int, PlayerGrenadeData>>("new_player_grenades_data");
    ASSERT_TRUE(grenades.count(500)) << "the selected grenade is 500";
    // Unlike guns, grenades are used up, so owning the record is not enough; a quantity of 0 would
    // leave the selected grenade empty.
    EXPECT_GT(grenades.at(500).quantity, 0);
    const auto melee =
        Template<std::map<int, PlayerMeleeWeaponData>>("new_player_melee_weapon_data");
    ASSERT_TRUE(melee.count(600)) << "the selected melee weapon is 600";

    // The outer key is the character, the inner one the skill, and the value its level. Skills
    // start at level 0, not yet learnt, where characters and guns start at 1.
    const auto skills = Template<std::map<int, std::map<int, int>>>("new_player_rambo_skill_data");
    std::set<int> skillIds;
    for (const auto& skill : ArrayOf<StaticRamboSkillData>(kStatic + "static_rambo_skill_data"))
        skillIds.insert(skill.id);
    ASSERT_TRUE(skills.count(0));
    std::set<int> templateSkills;
    for (const auto& [id, level] : skills.at(0)) {
        templateSkills.insert(id);
        EXPECT_EQ(level, 0);
    }
    // Compared as sets, so a skill missing from the template and one unknown to the table both
    // fail, whatever their order in the files.
    EXPECT_EQ(templateSkills, skillIds) << "a skill absent from the record cannot be learnt";

    using StageProgress = std::map<std::string, std::vector<bool>>;
    // Both maps are keyed by stage id and must be empty: a stage not yet played has no entry,
    // instead of an entry full of false flags.
    EXPECT_TRUE(Template<StageProgress>("new_player_campaign_stage_progress_data").empty());
    EXPECT_TRUE(Template<StageProgress>("new_player_campaign_perfect_progress_data").empty());
    for (const auto& [map, flags] :
         Template<std::map<int, std::vector<bool>>>("new_player_campaign_reward_progress_data")) {
        EXPECT_TRUE(map >= 1 && map <= 3) << map;
        // Three flags, one for each of the map's star boxes, none of them claimed.
        // EachMapHasThreeStarBoxesTheLastNeedingEveryStar holds the reward table to the same
        // number.
        EXPECT_EQ(flags, std::vector<bool>(3, false));
    }
    for (const auto& [type, count] : Template<std::map<int, int>>("new_player_booster_data")) {
        EXPECT_TRUE(boosters.count(type)) << type;
        EXPECT_GE(count, 0);
    }
    EXPECT_TRUE(Template<std::vector<int>>("new_player_selecting_booster").empty());

    // Gathered into a vector and not a set because the order counts as well: 11 has to stand
    // before 10.
    const auto quests = Template<std::vector<PlayerDailyQuestData>>("new_player_daily_quest_data");
    std::vector<int> questTypes;
    for (const auto& quest : quests) questTypes.push_back(N(quest.type));
    EXPECT_EQ(questTypes, (std::vector<int>{0, 1, 9, 11, 10}));  // the day's five, in order

    // Both sides are reduced to sets of type numbers, so the template must hold a record for each
    // achievement of the static table and none besides.
    std::set<int> staticAchievements;
    for (const auto& a : ArrayOf<StaticAchievementData>(kStatic + "static_achievement_data"))
        staticAchievements.insert(N(a.type));
    std::set<int> templateAchievements;
    for (const auto& [type, record] :
         Template<std::map<int, PlayerAchievementData>>("new_player_achievement_data")) {
        EXPECT_EQ(N(record.type), type);
        // No milestone has been claimed yet.
        EXPECT_EQ(record.claimTimes, 0);
        templateAchievements.insert(type);
    }
    EXPECT_EQ(templateAchievements, staticAchievements);

    const auto tutorials = Template<std::map<int, bool>>("new_player_tutorial_data");
    // The keys of a map are distinct, so 11 entries that all lie between 0 and 10 mean that each
    // tutorial is present. Adding a tutorial changes both this count and the upper limit in the
    // loop.
    EXPECT_EQ(tutorials.size(), 11u);  // WorldMap .. DropGun
    for (const auto& [type, done] : tutorials) {
        EXPECT_TRUE(type >= 0 && type <= 10);
        EXPECT_FALSE(done);
    }
}

}  // namespace
}  // namespace content_test
