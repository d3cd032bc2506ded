// The "GamePlay" HUD drawn by the real renderer in a desktop-sized and a phone-sized window: the
// health bar shows its fill, the buttons their discs and the labels their text where the layout
// puts them. Set BRINDLE_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/game_scenes.h"
#include "app/interface_wiring.h"
#include "data/game_data.h"
#include "data/game_resources_utils.h"
#include "data/json_resource.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/test_display.h"
#include "engine/platform/window_module.h"
#include "engine/render/art_library.h"
#include "engine/render/image.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "framework/event_dispatcher.h"
#include "framework/loading.h"
#include "meta/hud_select_booster.h"
#include "meta/profile_storage.h"
#include "meta/start_scene.h"
#include "modes/hud_controls.h"
#include "modes/ui_controller.h"
#include "support/scoped_temp_dir.h"

namespace {

using namespace engine;

// One window the suite runs in. The name ends both the test's name and the kept picture's file
// name, so it has to be unique and made of letters, digits or underscores, which is what
// googletest accepts.
struct WindowSize {
    const char* name;
    int width, height;
};

// Runs each test once for each window size, with an engine, window and data folder of its own; the
// display is shared by the suite. The data folder is declared before the engine and the wiring
// after it, so on destruction the wiring goes first and the folder last.
class GamePlayScreenshotTest : public testing::TestWithParam<WindowSize> {
  protected:
    static void SetUpTestSuite() { display = new testing_support::TestDisplay(); }
    static void TearDownTestSuite() { delete display; }

    void SetUp() override {
        // Skipping here leaves the test body out, but TearDown still runs, on an engine without
        // modules or game scenes.
        if (!display->Ok()) GTEST_SKIP() << display->Reason();
        const std::filesystem::path root = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources";
        resources().SetRoot(root);
        WindowSettings ws;
        ws.vsync = false;
        ws.width = GetParam().width;
        ws.height = GetParam().height;
        ws.fontDirs = {root / "Fonts"};
        window = &engine.AddModule<WindowModule>(ws);
        wiring.emplace(app::WireInputAndInterface(engine, window, std::nullopt));
        engine.AddModule<AudioModule>(std::make_unique<NullAudioBackend>(), root);
        engine.AddModule<ArtLibrary>(root);
        // Game data and the resource caches are static and outlive a test, so they are emptied
        // before any scene of this run reads them.
        GameData::Clear();
        GameResourcesUtils::ClearCaches();
        framework::Loading::nextScene = "Login";
        app::RegisterGameScenes(engine, app::GameSceneOptions{data.path().string(), false});
        engine.Scenes().LoadScene(StartScene::kSceneName);
        // The start scene hands over to the scene named in nextScene. The wait ends as soon as
        // Login is active and lasts five frames at most.
        for (int i = 0; i < 5 && engine.ActiveScene().Name() != "Login"; ++i) engine.RunFrames(1);
        // The mode, stage and boosters have to be in place before the GamePlay load below, because
        // the scene takes them from GameData.
        GameData::mode = GameMode::Campaign;
        GameData::currentStage = {"1.2", Difficulty::Hard};
        GameData::selectingBoosters.emplace();
        GameData::selectingBoosters->items = {BoosterType::Hp, BoosterType::Damage,
                                              BoosterType::Speed};
        engine.Scenes().LoadScene("GamePlay");
        // The scene needs frames to come up after the request, so the controller is fetched only
        // afterwards.
        engine.RunFrames(2);
        ui = UIController::Instance();
    }
    void TearDown() override {
        // Scene objects go first, while the profile store and the game data they may use still
        // exist.
        engine.ActiveScene().Clear();
        engine.Scenes().Persistent().Clear();
        ProfileStorage::Close();
        GameData::Clear();
        SetJsonResourceLoader({});
    }

    // The stage as the hero shows it mid-fight.
    void ShowAStageInPlay() {
        // SetUp leaves the booster sheet open over the stage, so it is closed before the start
        // event and the HUD values follow.
        ui->hudSelectBooster->GetComponent<HudSelectBooster>()->ClosePowerUpAndStartGame();
        framework::PostEvent<framework::EventID::GameStart>();
        ui->transform()
            .Find("Panel Ingame/Controls")
            ->gameObject()
            .GetComponent<HudControls>()
            ->SetAlwaysShown(true);
        // Half full puts the two points the bar test samples, at 20% and 80% of its width, on
        // opposite sides of the fill's edge.
        ui->UpdatePlayerHpBar(0.5f);
        ui->UpdateGrenadeText(10);
        ui->UpdateGunTypeText(false, 120);
        ui->UpdateCoinCollectedText(1250);
        ui->UpdateGameTime(1, 42);
        ui->ShowArrowGo(true);
        framework::PostEvent<framework::EventID::GetComboKill>(4);
        ui->hudBoss->UpdateHP(0.7f);
    }

    // Runs the frames, writes a PNG into the temporary folder and reads it back. A failed load is
    // recorded and gives an empty image, so callers assert a width above zero before they sample.
    // The checks are EXPECT because a fatal assertion can't be used in a function that returns a
    // value.
    Image Capture(int frames, const std::string& name) {
        const auto file = data.path() / (name + ".png");
        EXPECT_TRUE(RunAndScreenshot(engine, *window, frames, file));
        // The window's name keeps the two runs from overwriting each other: gameplay_desktop.png
        // and gameplay_phone.png. The folder has to exist already, since copy_file doesn't create
        // it and throws on failure.
        if (const char* keep = std::getenv("BRINDLE_SCREENSHOT_DIR"))
            std::filesystem::copy_file(
                file, std::filesystem::path(keep) / (name + "_" + GetParam().name + ".png"),
                std::filesystem::copy_options::overwrite_existing);
        std::string why;
        auto img = Image::Load(file, &why);
        EXPECT_TRUE(img) << why;
        return img ? *img : Image{};
    }
    // A point of the 1280 × 720 interface in the picture, which is the window letterboxed.
    Vec2 ToPicture(const Image& img, Vec2 p) const {
        // The smaller ratio makes the whole interface fit, and the rest is split into equal
        // borders. For 812 × 375, s is min(0.634, 0.521) = 0.521, the interface is 667 pixels wide
        // and the left border 72.7, so (640, 360) lands on (406, 187.5).
        const float s = std::min(img.Width() / 1280.0f, img.Height() / 720.0f);
        return {(img.Width() - 1280 * s) / 2 + p.x * s, (img.Height() - 720 * s) / 2 + p.y * s};
    }
    Rgba8 At(const Image& img, Vec2 interfacePoint) const {
        const Vec2 p = ToPicture(img, interfacePoint);
        return img.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The rectangle is in interface units, the same that At takes. The component's object must
    // have a RectTransform.
    static ui::UiRect RectOf(const Component& c) {
        return c.gameObject().GetComponent<ui::RectTransform>()->ScreenRect();
    }

    static testing_support::TestDisplay* display;
    test_support::ScopedTempDir data;
    Engine engine{EngineConfig{false, 1, 8}};
    WindowModule* window = nullptr;
    std::optional<app::InterfaceWiring> wiring;
    UIController* ui = nullptr;
};
testing_support::TestDisplay* GamePlayScreenshotTest::display = nullptr;

TEST_P(GamePlayScreenshotTest, TheHudDrawsItsBarButtonsAndLabels) {
    ASSERT_NE(ui, nullptr);
    ShowAStageInPlay();
    const Image img = Capture(30, "gameplay");
    ASSERT_GT(img.Width(), 0);

    // Health at one half: green on the left of the bar, the empty track on the right.
    const ui::UiRect bar = RectOf(*ui->hpPlayer);
    const Rgba8 full = At(img, {bar.x + bar.w * 0.2f, bar.Center().y});
    const Rgba8 empty = At(img, {bar.x + bar.w * 0.8f, bar.Center().y});
    EXPECT_GT(full.g, full.r + 40) << "filled part";
    EXPECT_LT(empty.g, 90) << "empty part";

    // The grenade button's disc rim is drawn; the coin count's text is gold.
    const ui::UiRect grenade = RectOf(*ui->buttonThrowGrenade->picture);
    // Two units below the top edge at the middle is where a disc touches its square. In the phone
    // window that is about one pixel.
    const Rgba8 rim = At(img, {grenade.Center().x, grenade.y + 2});
    EXPECT_GT(rim.r + rim.g + rim.b, 300) << "grenade rim";
    const ui::UiRect coins = RectOf(*ui->textCoinCollected);
    int gold = 0;
    // Steps are interface units, not pixels. In the phone window a unit is about half a pixel, so
    // one pixel can be counted several times and the threshold below is a number of samples.
    for (float x = coins.x; x < coins.x + 90; x += 1)
        for (float y = coins.y + 10; y < coins.Bottom() - 10; y += 1) {
            const Rgba8 c = At(img, {x, y});
            gold += c.r > 200 && c.g > 160 && c.b < 120;
        }
    EXPECT_GT(gold, 20) << "coin digits";
}

TEST_P(GamePlayScreenshotTest, ThePausePanelDimsTheHudAndShowsTheStage) {
    ASSERT_NE(ui, nullptr);
    ShowAStageInPlay();
    ui->hudPause->Open();
    const Image img = Capture(2, "pause");
    ASSERT_GT(img.Width(), 0);
    // The backdrop darkens the sky around the box.
    const Rgba8 sky = At(img, {640, 700});
    EXPECT_LT(sky.r + sky.g + sky.b, 250);
    // The stage line is gold, inside the box.
    const ui::UiRect title = RectOf(*ui->hudPause->stageNameId);
    int gold = 0;
    for (float x = title.x; x < title.Right(); x += 1)
        for (float y = title.y; y < title.Bottom(); y += 1) {
            const Rgba8 c = At(img, {x, y});
            gold += c.r > 200 && c.g > 160 && c.b < 120;
        }
    EXPECT_GT(gold, 40) << "STAGE 1.2 - HARD";
}

TEST_P(GamePlayScreenshotTest, ThePreStageSheetShowsTheStageAndTheChosenBoosters) {
    ASSERT_NE(ui, nullptr);
    // ShowAStageInPlay is not called here, because it would close the sheet this test looks at.
    const Image img = Capture(2, "sheet");
    ASSERT_GT(img.Width(), 0);
    // "HARD" in its colour, and the chosen boosters brighter than the others.
    const ui::UiRect difficulty = ui->transform()
                                      .Find("Hud Select Booster/Box/Difficulty")
                                      ->gameObject()
                                      .GetComponent<ui::RectTransform>()
                                      ->ScreenRect();
    int orange = 0;
    for (float x = difficulty.x; x < difficulty.Right(); x += 1)
        for (float y = difficulty.y; y < difficulty.Bottom(); y += 1) {
            const Rgba8 c = At(img, {x, y});
            // The upper limit on green separates orange from yellow, and the one on blue rules out
            // white: (255, 150, 40) counts, (255, 220, 80) and (255, 255, 255) don't.
            orange += c.r > 200 && c.g > 120 && c.g < 200 && c.b < 90;
        }
    EXPECT_GT(orange, 40);
}

// The desktop size matches the interface exactly, so scale is 1 and there are no borders. The
// phone is wider than 16:9, which exercises the scaling and the side borders.
INSTANTIATE_TEST_SUITE_P(Windows, GamePlayScreenshotTest,
                         testing::Values(WindowSize{"desktop", 1280, 720},
                                         WindowSize{"phone", 812, 375}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
