// Each special gun as a player meets it: chosen in the player's saved record, stage 1.1 of the
// shipped game in a real window, the keys pushed into SDL's event queue (Enter starts, D walks,
// Q takes the special gun, J fires), through the window's event pump, the bindings and the HUD.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/direct_stage_entry.h"
#include "app/game_scenes.h"
#include "app/interface_wiring.h"
#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/gun_ids.h"
#include "data/json_resource.h"
#include "data/profile/profile_manager.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/platform/test_display.h"
#include "engine/platform/window_module.h"
#include "engine/render/art_library.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_module.h"
#include "meta/profile_storage.h"
#include "modes/game_controller.h"
#include "support/scoped_temp_dir.h"
#include "units/rambo.h"
#include "weapons/base_gun.h"

namespace {

// Rounds written into the saved record; the test compares the gun's ammo in the stage with this
// number.
constexpr int kRounds = 50;

// Runs the game once for each gun id, the test parameter. SetUp writes a saved record, closes it
// and then builds an engine with a real window over the same folder, so the choice of gun reaches
// the stage through the stored profile. The helpers push key events and run frames until a
// condition holds.
class SpecialGunKeysTest : public testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { display = new testing_support::TestDisplay(); }
    static void TearDownTestSuite() { delete display; }

    void SetUp() override {
        // A skip leaves SetUp at once and the test body does not run, but TearDown still does,
        // which is why it checks for an engine.
        if (!display->Ok()) GTEST_SKIP() << display->Reason();
        const std::filesystem::path root = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";
        engine::resources().SetRoot(root);
        SetJsonResourceLoader(
            [](std::string_view path) { return engine::resources().LoadJson(path); });
        // The saved choice, as the armory would leave it: the gun owned with its rounds, chosen
        // as the special gun.
        ASSERT_TRUE(ProfileStorage::Open(data.path().string()));
        const int id = GetParam();
        const std::string gun = std::to_string(id);
        ProfileManager::UserProfile()->gunSpecialId.Set(id);
        // The pieces join into one JSON object with two entries: gun 0, and the tested gun with 50
        // rounds. The tested id appears twice, as the key and as the id field, and both must
        // agree.
        ProfileManager::UserProfile()->playerGunData.Set(
            R"({"0":{"id":0,"level":1,"ammo":0,"isNew":false},")" + gun + R"(":{"id":)" + gun +
            R"(,"level":1,"ammo":)" + std::to_string(kRounds) + R"(,"isNew":false}})");
        ASSERT_TRUE(ProfileManager::SaveAll());
        // Closing the store and clearing the data in memory makes the game load the choice from
        // the saved record, not from what this setup left behind.
        ProfileStorage::Close();
        GameData::Clear();

        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, 7, 8});
        engine::WindowSettings ws;
        ws.vsync = false;
        ws.width = 640, ws.height = 360;  // a small window: the software renderer is the cost
        ws.fontDirs = {root / "Fonts"};
        window = &engine_->AddModule<engine::WindowModule>(ws);
        app::WireInputAndInterface(*engine_, window, data.path());
        engine_->AddModule<engine::AudioModule>(std::make_unique<engine::NullAudioBackend>(), root);
        engine_->AddModule<engine::ArtLibrary>(root);
        // These caches are static and can outlive an engine, so they are emptied before the scenes
        // for the next gun are registered.
        GameResourcesUtils::ClearCaches();
        app::RegisterGameScenes(*engine_, app::GameSceneOptions{data.path().string(), false});
    }
    void TearDown() override {
        if (engine_) {
            // The scenes are cleared while the engine and its modules still exist, and the engine
            // itself goes last.
            engine_->ActiveScene().Clear();
            engine_->Scenes().Persistent().Clear();
        }
        ProfileStorage::Close();
        GameData::Clear();
        SetJsonResourceLoader({});
        engine_.reset();
    }

    void Frames(int n) { engine_->RunFrames(n); }
    // Tests the condition before each frame and once more at the end, so nothing runs if it
    // already holds. It is called again after it succeeds, so it must not change anything and must
    // still be true then.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    // The event carries the window's id and both the key code and its scancode, as a real key
    // press would. A failed push ends just this helper, not the calling test.
    void KeyEvent(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.windowID = SDL_GetWindowID(window->Window());
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The frame between press and release lets the game see the key down before it goes up.
    void Key(SDL_Keycode sym) {
        KeyEvent(sym, true);
        Frames(1);
        KeyEvent(sym, false);
        Frames(1);
    }
    // Null until the controller exists and its player is a Rambo, so it can be polled while the
    // stage loads.
    Rambo* Hero() const {
        const GameController* controller = GameController::TryInstance();
        return controller ? dynamic_cast<Rambo*>(controller->Player()) : nullptr;
    }

    // Shared by the tests of the suite: made before the first and deleted after the last.
    static testing_support::TestDisplay* display;
    test_support::ScopedTempDir data;
    std::unique_ptr<engine::Engine> engine_;
    // Belongs to the engine, so it must not be used once the engine is reset.
    engine::WindowModule* window = nullptr;
};
testing_support::TestDisplay* SpecialGunKeysTest::display = nullptr;

TEST_P(SpecialGunKeysTest, TheSavedSpecialGunFiresInStageOneOneFromTheKeyboard) {
    // The entry scene has to be registered before it can be loaded by name. It gets the folder
    // that SetUp wrote the record to.
    app::DirectStageEntry::Register(*engine_, data.path().string(),
                                    StageData{"1.1", Difficulty::Normal});
    engine_->Scenes().LoadScene(app::DirectStageEntry::kSceneName);
    ASSERT_TRUE(RunUntil([] { return GameController::TryInstance() != nullptr; }, 900));
    Frames(60);  // the booster sheet opens on START
    Key(SDLK_RETURN);
    ASSERT_TRUE(RunUntil(
        [this] { return GameController::Instance()->IsGameStarted() && Hero() != nullptr; }, 600));
    Rambo& hero = *Hero();
    // The hero takes its weapons once it stands in the stage.
    ASSERT_TRUE(RunUntil([&] { return hero.normalGun() != nullptr; }, 600));
    ASSERT_NE(hero.specialGun(), nullptr);
    ASSERT_EQ(hero.specialGun()->id, GetParam());
    EXPECT_EQ(hero.specialGun()->ammo, kRounds);

    Key(SDLK_q);
    ASSERT_EQ(hero.currentWeaponType, WeaponType::SpecialGun);
    // Walk toward the first enemies, firing all the way.
    KeyEvent(SDLK_d, true);
    // Both keys stay down while frames run, so the hero walks and fires together; Key would
    // release each after one frame.
    KeyEvent(SDLK_j, true);
    // The limit is 49, so one shot, from 50 to 49, is not enough: the wait ends at 48 rounds or
    // fewer, or after 900 frames.
    const bool spent = RunUntil([&] { return hero.specialGun()->ammo < kRounds - 1; }, 900);
    KeyEvent(SDLK_j, false);
    KeyEvent(SDLK_d, false);
    // Lets the event pump take in the two releases before the scenes are cleared.
    Frames(2);
    EXPECT_TRUE(spent) << "the gun spent rounds on what it met";
}

// Each id becomes a test of its own, with a fresh data folder, engine and window.
INSTANTIATE_TEST_SUITE_P(Guns, SpecialGunKeysTest,
                         testing::Values(GunId::RocketChaser, GunId::Laser, GunId::Split,
                                         GunId::FireBall, GunId::Tesla, GunId::KamePower,
                                         GunId::Flame));

}  // namespace
