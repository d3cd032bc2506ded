/*
 * Checks how GameResourcesUtils turns ids into sprites and when it remembers them. Each test
 * writes small drawings into a temporary resource folder served by an ArtLibrary, then compares
 * the sprites returned with those the library loads itself. The caches are static, so the fixture
 * clears them around each test. A separate test covers the wording of reward kinds.
 */
#include "data/game_resources_utils.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/reward_cell.h"
#include "engine/core/engine.h"
#include "engine/render/art_library.h"
#include "support/scoped_temp_dir.h"

namespace {

class GameResourcesUtilsTest : public ::testing::Test {
  protected:
    GameResourcesUtilsTest() : engine(engine::EngineConfig{true, 1, 8}) {
        // The library reads from the temporary folder, so a picture exists only once a test has
        // written it.
        art = &engine.AddModule<engine::ArtLibrary>(root.path());
        GameResourcesUtils::ClearCaches();
    }
    // Runs before the members are destroyed, so the caches let go of their sprites while the
    // engine still exists.
    ~GameResourcesUtilsTest() override { GameResourcesUtils::ClearCaches(); }
    // Takes the path as the lookups use it, without ".json", and creates the folders above it
    // first.
    void Drawable(const std::string& path) {
        std::filesystem::create_directories((root.path() / path).parent_path());
        std::ofstream(root.path() / (path + ".json"))
            << R"({"shapes":[{"type":"circle","radius":0.5,"fill":"#f00"}]})";
    }

    // Declared before the engine, which reads from it: the folder is created first and removed
    // last.
    test_support::ScopedTempDir root;
    engine::Engine engine;
    engine::ArtLibrary* art = nullptr;
};

TEST_F(GameResourcesUtilsTest, EnemyImageFallsBackToTheIdAndIsCachedUnderTheVariantKey) {
    Drawable("Sprites/Enemy Icon/5");
    const auto first = GameResourcesUtils::GetEnemyImage(5, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, art->Load("Sprites/Enemy Icon/5"));
    // Cached as "5-2": a variant picture added later is not looked up again...
    Drawable("Sprites/Enemy Icon/5-2");
    EXPECT_EQ(GameResourcesUtils::GetEnemyImage(5, 2), first);
    // ...while another variant key looks for its own first.
    const auto other = GameResourcesUtils::GetEnemyImage(5, 3);
    // No "5-3" picture exists, so this falls back to "5" even though "5-2" is there by now.
    EXPECT_EQ(other, first);
    GameResourcesUtils::ClearCaches();
    // With the caches empty the variant picture is looked up again and now wins over the plain id.
    EXPECT_EQ(GameResourcesUtils::GetEnemyImage(5, 2), art->Load("Sprites/Enemy Icon/5-2"));
    EXPECT_NE(GameResourcesUtils::GetEnemyImage(5, 2), first);
}

// A null result must not be remembered, or a picture that appears later would stay invisible until
// the caches are cleared.
TEST_F(GameResourcesUtilsTest, AFailedLoadIsNotCachedAndIsTriedAgain) {
    EXPECT_EQ(GameResourcesUtils::GetGunImage(3), nullptr);
    EXPECT_EQ(GameResourcesUtils::GetEnemyImage(7, 1), nullptr);
    Drawable("Sprites/Gun/3");
    Drawable("Sprites/Enemy Icon/7");
    EXPECT_NE(GameResourcesUtils::GetGunImage(3), nullptr);
    EXPECT_NE(GameResourcesUtils::GetEnemyImage(7, 1), nullptr);
}

TEST_F(GameResourcesUtilsTest, EachKindReadsItsOwnFolderAndCache) {
    struct Case {
        const char* path;
        // A plain function pointer is enough because the lambdas below capture nothing.
        engine::SpritePtr (*get)();
    };
    const Case cases[] = {
        {"Sprites/Gun/1", [] { return GameResourcesUtils::GetGunImage(1); }},
        {"Sprites/Grenade/1", [] { return GameResourcesUtils::GetGrenadeImage(1); }},
        {"Sprites/Melee Weapon/1", [] { return GameResourcesUtils::GetMeleeWeaponImage(1); }},
        {"Sprites/Rank Icon/1", [] { return GameResourcesUtils::GetRankImage(1); }},
        {"Sprites/Tournament Rank Icon/1",
         [] { return GameResourcesUtils::GetTournamentRankImage(1); }},
        {"Sprites/Skill Lock/1", [] { return GameResourcesUtils::GetSkillLockImage(1); }},
        {"Sprites/Skill Unlock/1", [] { return GameResourcesUtils::GetSkillUnlockImage(1); }},
        {"Sprites/Reward Icon/reward_gun_scar_H",
         [] { return GameResourcesUtils::GetRewardImage(RewardType::GunScarH); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Nearly all cases use id 1, so a folder or cache shared between two kinds would return an
        // earlier case's picture here.
        EXPECT_EQ(c.get(), nullptr);
        Drawable(c.path);
        const auto image = c.get();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image, art->Load(c.path));
    }
    EXPECT_EQ(GameResourcesUtils::RewardIconName(RewardType::Stamina), std::nullopt);
    EXPECT_EQ(GameResourcesUtils::GetRewardImage(RewardType::Stamina), nullptr);
}

}  // namespace

TEST(RewardCellTest, TheKindIsWrittenInWords) {
    // Not a plain split of the name like the booster below, which would give "TOURNAMENT TICKET".
    EXPECT_EQ(RewardCell::KindInWords(RewardType::TournamentTicket), "TICKET");
    EXPECT_EQ(RewardCell::KindInWords(RewardType::BoosterCoinMagnet), "BOOSTER COIN MAGNET");
    EXPECT_EQ(RewardCell::KindInWords(RewardType::Coin), "COIN");
}
