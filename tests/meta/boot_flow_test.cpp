/*
 * Boots the assembled game headless and checks what a player meets on the way: the title, the
 * loading screen, the menu, or an error panel when the game data cannot be read. Each test calls
 * StartGame and then pumps frames until the wanted scene is active. Whatever boot reads, such as a
 * saved profile or the resource root, has to be in place before that call. Objects of a scene are
 * looked up one frame after its name appears.
 */
#include <gtest/gtest.h>

#include "build_settings.h"
#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/core/scene.h"
#include "engine/text/case.h"
#include "framework/loading.h"
#include "framework/sound_manager.h"
#include "meta/game_scene_fixture.h"
#include "meta/login.h"
#include "meta/menu/main_menu.h"

namespace meta_test {
namespace {

Login* FindLogin(engine::Engine& e) {
    return e.ActiveScene().FindObjectOfType<Login>();
}

TEST_F(GameSceneTest, BootReachesTheTitleThenTheMenuThroughTheLoadingScreen) {
    StartGame();
    ASSERT_TRUE(RunUntilScene("Login", 5));
    // The data step ran while "Login" was built: tables, records, and a saved profile.
    ASSERT_TRUE(GameData::staticGunData.has_value());
    ASSERT_TRUE(GameData::playerResources.has_value());
    ASSERT_NE(ProfileManager::UserProfile(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dataDir.path() / "prefs.db"));

    engine.RunFrames(1);
    Login* login = FindLogin(engine);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->VersionText(), std::string("v") + build_settings::kVersion);
    EXPECT_EQ(login->VersionText(), "v1.02");
    EXPECT_FALSE(login->IntroFinished());
    login->PlayAsGuest();  // a touch during the intro does nothing
    EXPECT_FALSE(framework::Loading::Instance()->IsShown());

    // Seconds turns time into frames at 60 a second, so the extra 0.1 is six frames of margin past
    // the intro.
    Seconds(Login::kIntroSeconds + 0.1f);
    ASSERT_TRUE(login->IntroFinished());
    auto* sound = framework::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->IsPlayingMusic("music_menu"));
    const int frameBefore = login->LogoFrame();
    // One and a half frame times cross at least one logo change, wherever in the current frame the
    // wait began.
    Seconds(Login::kLogoFrameSeconds * 1.5f);
    EXPECT_NE(login->LogoFrame(), frameBefore);

    login->PlayAsGuest();
    auto* loading = framework::Loading::Instance();
    ASSERT_TRUE(loading->IsShown());
    EXPECT_FALSE(sound->IsPlayingMusic("music_menu"));  // the loading screen stops the music
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // tip has this prefix.
    EXPECT_EQ(loading->TipText().rfind("TIPS: ", 0), 0u);
    EXPECT_EQ(loading->TipText(), engine::ToUpperInvariant(loading->TipText()));

    // A second request while loading (a double tap, or another screen) changes nothing.
    framework::Loading::nextScene = "Login";
    loading->Show();
    login->PlayAsGuest();

    // The menu is ready long before, but the screen stays for its 3 seconds; the percentage
    // follows the way to the menu's entry.
    EXPECT_EQ(loading->PercentText(), "0%");
    // 90 of the screen's 180 frames, hence about 50 percent with some tolerance.
    Seconds(1.5f);
    const int half = std::stoi(loading->PercentText());
    EXPECT_GE(half, 45);
    EXPECT_LE(half, 55);
    // Now 174 frames in, just short of three seconds: the load itself reports 1.0 while the figure
    // shown is still climbing.
    Seconds(1.4f);
    EXPECT_EQ(ActiveName(), "Login");
    EXPECT_TRUE(loading->IsShown());
    EXPECT_FLOAT_EQ(loading->Progress(), 1.0f);
    EXPECT_GT(std::stoi(loading->PercentText()), half);
    EXPECT_LT(loading->ShownProgress(), 1.0f);
    // Arriving at "Menu" also proves that overwriting nextScene did not redirect the load already
    // under way.
    ASSERT_TRUE(RunUntilScene("Menu", 30));
    engine.RunFrames(1);
    EXPECT_FALSE(loading->IsShown());
    EXPECT_FALSE(loading->IsLoading());
    EXPECT_TRUE(sound->IsPlayingMusic("music_menu"));

    // The run-wide services survived both scene changes, once each.
    EXPECT_EQ(engine.Scenes().Persistent().FindObjectsOfType<framework::SoundManager>().size(), 1u);
}

TEST_F(GameSceneTest, ProfileVolumesReachTheSoundManagerAtBoot) {
    {
        // The profile is written to the directory that StartGame later hands to the game. Shutdown
        // comes while this local store is still alive, and boot then reads the saved values
        // afresh.
        engine::PrefsStore store;
        store.Open(dataDir.path());
        ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
        ProfileManager::UserProfile()->soundVolume.Set(0.25f);
        ProfileManager::UserProfile()->musicVolume.Set(0.5f);
        ASSERT_TRUE(ProfileManager::SaveAll());
        ProfileManager::Shutdown();
    }
    StartGame();
    engine.RunFrames(2);
    ASSERT_NE(SoundSource("Sfx"), nullptr);
    // The two volumes differ so that swapping the effects and music channels would fail.
    EXPECT_FLOAT_EQ(SoundSource("Sfx")->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(SoundSource("Music")->Volume(), 0.5f);
}

}  // namespace
}  // namespace meta_test

namespace meta_test {
namespace {

TEST_F(GameSceneTest, MissingGameDataShowsWhatFailedInsteadOfTheTitle) {
    test_support::ScopedTempDir emptyRoot;
    // Replaces the root set by the fixture's constructor, which has also cleared the tables, so
    // boot finds no data at all. The scene is still named "Login"; only its contents differ.
    engine::resources().SetRoot(emptyRoot.path());
    StartGame();
    ASSERT_TRUE(RunUntilScene("Login", 5));
    engine.RunFrames(1);
    EXPECT_EQ(engine.ActiveScene().FindObjectOfType<Login>(), nullptr);
    engine::GameObject* detail = engine.ActiveScene().Find("Error/Panel/Detail");
    ASSERT_NE(detail, nullptr);
    const std::string text = detail->GetComponent<engine::ui::Text>()->GetText();
    EXPECT_NE(text.find("static_gun_data"), std::string::npos) << text;
}

}  // namespace
}  // namespace meta_test
