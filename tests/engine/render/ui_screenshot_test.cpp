// The interface drawn by the real renderer in a window: a small fixture of widgets is captured
// and checked where each piece must land, and the touch controls and the fade keep their places
// in the layer order (screen renderers, then the interface, then the cover).
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/test_display.h"
#include "engine/platform/window_module.h"
#include "engine/render/art_library.h"
#include "engine/render/camera.h"
#include "engine/render/on_screen_controls_view.h"
#include "engine/render/screen_cover.h"
#include "engine/render/ui_render_painter.h"
#include "engine/render/vector_rasterizer.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "support/scoped_temp_dir.h"

using namespace engine;

namespace {

const Rgba8 kBackground{20, 30, 40, 255};

// Each test gets its own engine, window and widgets on one display shared by the suite. The module
// pointers are set in SetUp and stay null when a test is skipped.
class UiScreenshotTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { display = new testing_support::TestDisplay(); }
    static void TearDownTestSuite() { delete display; }

    void SetUp() override {
        if (!display->Ok()) GTEST_SKIP() << display->Reason();
        WindowSettings ws;
        ws.vsync = false;
        window = &engine.AddModule<WindowModule>(ws);
        input = &engine.AddModule<Input>();
        // The call returns something that tests false on success. The layout is the project's own
        // file, so the pause button checks below depend on its contents.
        EXPECT_FALSE(input->OnScreen().LoadLayout(std::filesystem::path(BRINDLE_SOURCE_DIR) /
                                                  "resources/Input/on_screen_controls.json"));
        ui = &engine.AddModule<ui::UiModule>();
        // The same size as the captured image, so a layout position can be used directly as a
        // pixel position.
        ui->SetScreen(ui::UiScreen::Window({1280, 720}));
        art =
            &engine.AddModule<ArtLibrary>(std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources");
        // Runs while a frame is drawn, so the painter is built afresh around the context of that
        // frame. The lambda captures the fixture and reads its pointers only when called, so the
        // fixture must outlive the frames.
        window->SetInterfaceLayer([this](DrawContext& context) {
            UiRenderPainter painter(context, art);
            ui->Draw(painter);
        });
        const auto blue = ParseVectorDrawable(nlohmann::ordered_json::parse(
                                                  R"({"pixelsPerUnit": 1, "shapes": [
            {"type": "rect", "size": [200, 100], "fill": "#1040ff"}]})"),
                                              "blue");
        // Registers the picture under the name that the half-filled widget asks for, before any
        // frame is drawn.
        art->Add("Test/blue", MakeVectorSprite(*blue.drawable));
        BuildFixture();
    }

    // Places a node by its rectangle in pixels, measured from the parent's top-left corner with y
    // downwards. The position is relative: a child at (-100, -100) under a parent at (700, 100)
    // starts at (600, 0).
    ui::RectTransform& Node(const char* name, Transform& parent, ui::UiRect r) {
        ui::RectTransform& rt = ui::CreateUiObject(engine.ActiveScene(), name, parent);
        rt.Place({0, 0}, r.Size(), r.Min());
        return rt;
    }

    // Widgets are spread out so that each sampled pixel belongs to one of them or to the
    // background.
    void BuildFixture() {
        Scene& scene = engine.ActiveScene();
        auto& cam = scene.CreateObject("cam").AddComponent<Camera>();
        cam.backgroundColor = Color::FromRgba8(kBackground.r, kBackground.g, kBackground.b);
        Transform& root = ui::CreateCanvas(scene, "Canvas").transform();

        // With an empty picture name the image is a plain rect in its colour.
        Node("Red", root, {100, 100, 200, 100})
            .gameObject()
            .AddComponent<ui::Image>("", Color{1, 0, 0, 1});
        // A vector picture filled halfway from the left: only its left half shows.
        auto& half = Node("Half", root, {400, 100, 200, 100})
                         .gameObject()
                         .AddComponent<ui::Image>("Test/blue");
        // Half of 200 pixels from x = 400 leaves 400…500 drawn and 500…600 empty.
        half.SetFillMethod(ui::FillMethod::Horizontal);
        half.SetFillAmount(0.5f);
        // A mask of 100×100 over a 300×300 green child: nothing green outside the mask.
        ui::RectTransform& mask = Node("Mask", root, {700, 100, 100, 100});
        mask.gameObject().AddComponent<ui::Mask>();
        // The child covers (600, 0) to (900, 300), far beyond the mask on all sides, so any pixel
        // of it outside (700, 100) to (800, 200) would show a clipping error.
        Node("Big", mask.transform(), {-100, -100, 300, 300})
            .gameObject()
            .AddComponent<ui::Image>("", Color{0, 1, 0, 1});
        // Text, white with a black outline, at the top-left of its box.
        auto& text = Node("Label", root, {100, 300, 600, 60})
                         .gameObject()
                         .AddComponent<ui::Text>("HELLO <color=yellow>UI</color>", 48);
        text.SetAlignment(ui::TextAnchor::UpperLeft);
        // Turns the colour tag into a yellow run, where otherwise its characters would count as
        // text.
        text.SetRichText(true);
        text.SetOutline(Color::Black(), 3);

        auto& controls = scene.CreateObject("TouchControls").AddComponent<OnScreenControlsView>();
        // No touch happens in these tests, so the controls are told to show regardless.
        controls.SetAlwaysShown(true);
        cover = &scene.CreateObject("cover").AddComponent<ScreenCover>();
    }

    // Returns an empty image if the file cannot be loaded, after recording the failure; the size
    // check in the layout test then stops before any pixel is read.
    Image Capture(int frames) {
        const auto file = dir.path() / "ui.png";
        EXPECT_TRUE(RunAndScreenshot(engine, *window, frames, file));
        std::string why;
        auto img = Image::Load(file, &why);
        EXPECT_TRUE(img) << why;
        return img ? *img : Image{};
    }
    static bool Near(Rgba8 a, Rgba8 b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // A template so that lambdas can be passed as they are. Each result is added as 0 or 1, and
    // the right and bottom limits are excluded.
    template <class Test>
    static int CountIn(const Image& img, int x0, int y0, int x1, int y1, Test test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(img.At(x, y));
        return n;
    }

    static testing_support::TestDisplay* display;
    test_support::ScopedTempDir dir;
    Engine engine{EngineConfig{false, 1, 8}};
    WindowModule* window = nullptr;
    Input* input = nullptr;
    // The member has the same name as the namespace. A name before :: is looked up only among
    // namespaces, types and templates, so ui::Image still works inside the class.
    ui::UiModule* ui = nullptr;
    ArtLibrary* art = nullptr;
    ScreenCover* cover = nullptr;
};
testing_support::TestDisplay* UiScreenshotTest::display = nullptr;

// Samples each widget once inside and, for most of them, once just outside, so both a misplaced
// and an oversized piece are caught.
TEST_F(UiScreenshotTest, WidgetsLandWhereTheLayoutPutsThem) {
    const Image img = Capture(2);
    ASSERT_EQ(img.Width(), 1280);
    ASSERT_EQ(img.Height(), 720);

    EXPECT_TRUE(Near(img.At(200, 150), {255, 0, 0, 255})) << "the colour rect";
    EXPECT_TRUE(Near(img.At(90, 150), kBackground));
    EXPECT_TRUE(Near(img.At(450, 150), {16, 64, 255, 255})) << "the filled half of the picture";
    EXPECT_TRUE(Near(img.At(550, 150), kBackground)) << "the cropped half";
    EXPECT_TRUE(Near(img.At(750, 150), {0, 255, 0, 255})) << "inside the mask";
    // Both this point and (750, 230) lie inside the green child, so only the mask can keep them at
    // the background colour.
    EXPECT_TRUE(Near(img.At(690, 150), kBackground)) << "the child is clipped left of the mask";
    EXPECT_TRUE(Near(img.At(750, 230), kBackground)) << "…and below it";

    const auto white = [](Rgba8 p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    // Blue separates the two text colours: white needs more than 220, yellow less than 60, so no
    // pixel counts as both.
    const auto yellow = [](Rgba8 p) { return p.r > 220 && p.g > 220 && p.b < 60; };
    // The limit of 12 lies below every channel of the background (20, 30, 40), so empty pixels are
    // not taken for outline.
    const auto black = [](Rgba8 p) { return p.r < 12 && p.g < 12 && p.b < 12; };
    const int letters = CountIn(img, 100, 300, 700, 360, white);
    EXPECT_GT(letters, 500) << "HELLO is drawn";
    // A third of the 600×60 box, 12000 pixels, is more than thin strokes fill but less than a
    // solid block.
    EXPECT_LT(letters, 600 * 60 / 3) << "as letters, not a box";
    EXPECT_GT(CountIn(img, 100, 300, 700, 360, yellow), 150) << "the colour tag's run";
    // The box is 4 pixels larger on each side, because a 3-pixel outline can reach past the text's
    // own box.
    EXPECT_GT(CountIn(img, 96, 296, 704, 364, black), 300) << "the outline";
    EXPECT_EQ(CountIn(img, 100, 370, 700, 420, white), 0) << "nothing below the line";

    // The touch controls: the pause button's disc in the top-right corner (anchor 1, 0, offset
    // -0.07, 0.07 screen heights) differs from the background; its icon is white.
    ASSERT_FALSE(input->OnScreen().Buttons().empty());
    const auto& pause = input->OnScreen().Buttons().back();
    ASSERT_EQ(pause.button, Button::Pause);
    const int cx = static_cast<int>(pause.center.x), cy = static_cast<int>(pause.center.y);
    // 0.07 × 720 = 50.4 pixels from the right edge puts the centre at 1229.6, which the cast cuts
    // to 1229; the tolerance of 2 takes up that rounding.
    EXPECT_NEAR(cx, 1280 - 50, 2);
    // At 0.8 of the radius below the centre the sample is still on the disc but away from the
    // icon. It only has to differ from the background, so the disc's exact colour is left open.
    EXPECT_FALSE(Near(img.At(cx, cy + static_cast<int>(pause.radiusPixels * 0.8f)), kBackground));
    EXPECT_GT(CountIn(img, cx - 20, cy - 20, cx + 20, cy + 20, white), 50) << "the pause icon";
}

TEST_F(UiScreenshotTest, TheFadeCoversTheInterface) {
    // Set after the fixture is built and before the first frame, so the only captured frame
    // already has the opaque blue cover.
    cover->color = Color::FromRgba8(0, 0, 255);
    const Image img = Capture(1);
    EXPECT_TRUE(Near(img.At(200, 150), {0, 0, 255, 255})) << "the cover is above the interface";
    // White and yellow letters both have full red, so this one test on red finds either of them
    // showing through.
    EXPECT_EQ(CountIn(img, 100, 300, 700, 360, [](Rgba8 p) { return p.r > 200; }), 0);
}

}  // namespace
