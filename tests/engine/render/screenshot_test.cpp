/*
 * Draws a fixture scene through the real window and SDL backend, saves the frame as a PNG, loads
 * it back and checks single pixels and pixel counts against positions worked out by hand. A test
 * opens the window first, builds the scene next and then runs frames, either through the capture
 * helper or directly on the engine. The window size decides the mapping: at 1280×720 scene pixels
 * are image pixels, while a narrower window scales the scene and leaves bars. The display is
 * shared by the whole suite, whereas the engine, scene and temporary directory are new for each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/audio/wav_fixture.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/test_display.h"
#include "engine/platform/window_module.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen_cover.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_renderer.h"
#include "engine/render/vector_rasterizer.h"

using namespace engine;

namespace {

// The alpha is not used when the camera colour is built from this, nor in pixel comparisons.
const Rgba8 kBackground{20, 30, 40, 255};

// A real window on a private X server: the fixture scene is drawn, captured and checked where
// each piece must land. Camera size 5: 72 pixels per world unit, world (0, 0) at (640, 360).
class ScreenshotTest : public testing::Test {
  protected:
    // One display serves the whole suite, so its start-up cost is paid once; it must outlive every
    // window that the tests open on it.
    static void SetUpTestSuite() { display = new testing_support::TestDisplay(); }
    static void TearDownTestSuite() { delete display; }

    // Skipping here also keeps the test body from running, so no window is opened without a
    // display.
    void SetUp() override {
        if (!display->Ok()) GTEST_SKIP() << display->Reason();
    }

    // With vsync off, frames are not held back to the refresh rate of the display.
    WindowModule& OpenWindow(int width = 1280, int height = 720) {
        WindowSettings ws;
        ws.width = width;
        ws.height = height;
        ws.vsync = false;
        return engine.AddModule<WindowModule>(ws);
    }

    // Fills the active scene with pieces that do not overlap at the sampled points, so a wrong
    // pixel points to one renderer. It also sets the sprite and cover members, so tests may use
    // those only after this call.
    void BuildFixtureScene() {
        Scene& scene = engine.ActiveScene();
        auto& cam = scene.CreateObject("cam").AddComponent<Camera>();
        cam.orthographicSize = 5;
        cam.backgroundColor = Color::FromRgba8(kBackground.r, kBackground.g, kBackground.b);

        // Vector art: a red rounded square of 2 units centred on world (-5, 2) → pixel (280, 216).
        const VectorParseResult art =
            ParseVectorDrawable(nlohmann::ordered_json::parse(R"({"pixelsPerUnit": 64, "shapes": [
                {"type": "rect", "size": [2, 2], "radius": 0.2, "fill": "#ff2010",
                 "stroke": {"width": 0.05, "color": "#400000"}}]})"),
                                "red square");
        // Kept in a member because the device reset test later looks at this sprite's texture.
        vectorSprite = MakeVectorSprite(*art.drawable);
        GameObject& square = scene.CreateObject("square");
        square.transform().SetPosition({-5, 2});
        square.AddComponent<SpriteRenderer>(vectorSprite);

        // A texture-region sprite: the right half (blue) of a red|blue picture, 1 unit wide,
        // centred on world (5, 2) → pixel (1000, 216).
        Image pic(200, 100, {255, 0, 0, 255});
        // Columns 0–99 stay red. A renderer that ignored the region and drew the whole picture
        // would put red where the test expects blue.
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x) pic.At(x, y) = {0, 60, 255, 255};
        auto region = std::make_shared<Sprite>();
        // The picture is moved into the texture, so it must not be read after this line.
        region->texture = Texture::Create(std::move(pic));
        region->rect = {100, 0, 100, 100};
        // 100 region pixels at 100 pixels per unit make 1 world unit, which is 72 screen pixels,
        // or 36 either side of the centre.
        region->pixelsPerUnit = 100;
        GameObject& blue = scene.CreateObject("blue");
        blue.transform().SetPosition({5, 2});
        blue.AddComponent<SpriteRenderer>(region);

        // A green line across at world y = -1 → pixel row 432, 0.2 units = 14 pixels thick.
        auto& line = scene.CreateObject("line").AddComponent<LineRenderer>();
        line.SetPositions({{-8, -1}, {8, -1}});
        line.SetWidth(0.2f, 0.2f);
        line.SetColors(Color{0, 1, 0, 1}, Color{0, 1, 0, 1});

        // A dense burst of glowing dots around world (0, 2) → pixel (640, 216).
        ParticleSettings burst;
        burst.bursts = {{0, 40}};
        // A long lifetime and zero speed keep the dots alive and in place, so the result does not
        // depend on how many frames run before the capture.
        burst.startLifetime = 100;
        burst.startSpeed = 0;
        burst.startSize = 0.6f;
        burst.shape = ParticleShape::Circle;
        burst.shapeRadius = 0.3f;
        // Both colours are equal, so whichever one a particle takes, the expected glow is the
        // same.
        burst.startColor = burst.startColorAlt = Color{1, 0.9f, 0.2f, 1};
        burst.blend = BlendMode::Additive;
        GameObject& fx = scene.CreateObject("fx");
        fx.transform().SetPosition({0, 2});
        fx.AddComponent<ParticleSystem>(burst).Play();

        // Screen-space text centred on pixel (640, 600).
        GameObject& label = scene.CreateObject("label");
        label.transform().SetPosition({640, 600});
        auto& text = label.AddComponent<TextRenderer>("BRINDLE 123", RenderSpace::Screen);
        text.fontSize = 48;
        text.style.color = Color::White();

        cover = &scene.CreateObject("cover").AddComponent<ScreenCover>();
    }

    // Uses EXPECT because gtest's ASSERT macros return void and cannot stand in a function that
    // returns a value. After a failed load the result is an empty image, which is why the size is
    // worth asserting before pixels are sampled. A second call in the same test writes to the same
    // file name.
    Image Capture(WindowModule& window, int frames) {
        const auto file = dir.path() / "shot.png";
        EXPECT_TRUE(RunAndScreenshot(engine, window, frames, file));
        std::string why;
        auto img = Image::Load(file, &why);
        EXPECT_TRUE(img) << why;
        return img ? *img : Image{};
    }

    // Compares red, green and blue separately and ignores alpha. The tolerance is inclusive: with
    // 6, a red of 26 still matches 20 and 27 does not.
    static bool Near(Rgba8 a, Rgba8 b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // The box is half open: x1 and y1 are not counted, so 440…840 by 570…630 covers 400 × 60 =
    // 24000 pixels. The caller keeps the box inside the image.
    static int CountIn(const Image& img, int x0, int y0, int x1, int y1, bool (*test)(Rgba8)) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(img.At(x, y));
        return n;
    }

    static testing_support::TestDisplay* display;
    testing_support::TempDir dir{"brindle-shot"};
    // Declared after the directory and so destroyed before it, as members go in reverse order.
    Engine engine{EngineConfig{false, 1, 8}};
    SpritePtr vectorSprite;
    ScreenCover* cover = nullptr;
};
testing_support::TestDisplay* ScreenshotTest::display = nullptr;

// The threshold leaves out the dim edge pixels of antialiased letters, so counts built on it are
// lower than the full glyph area.
bool IsWhite(Rgba8 p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

TEST_F(ScreenshotTest, FixtureSceneLandsWhereItShould) {
    WindowModule& window = OpenWindow();
    BuildFixtureScene();
    const Image img = Capture(window, 3);
    ASSERT_EQ(img.Width(), 1280);
    ASSERT_EQ(img.Height(), 720);

    EXPECT_TRUE(Near(img.At(60, 660), kBackground)) << "camera background";
    // The fill is #ff2010, so green should be about 32. The sample at +60 is compared with this
    // pixel, which tests that the fill is even.
    const Rgba8 red = img.At(280, 216);
    EXPECT_GT(red.r, 230);
    EXPECT_LT(red.g, 60);
    EXPECT_TRUE(Near(img.At(280 + 60, 216), red)) << "inside the 144-pixel square";
    // Half of 144 is 72, so +60 is inside and +80 outside. Row 216 runs through the middle of the
    // square, away from the rounded corners.
    EXPECT_TRUE(Near(img.At(280 + 80, 216), kBackground)) << "outside it";
    EXPECT_TRUE(Near(img.At(1000, 216), {0, 60, 255, 255})) << "only the blue half of the picture";
    EXPECT_TRUE(Near(img.At(1000 + 30, 216), {0, 60, 255, 255}));
    EXPECT_TRUE(Near(img.At(1000 + 45, 216), kBackground));
    EXPECT_TRUE(Near(img.At(640, 432), {0, 255, 0, 255})) << "the line";
    // The line is 14.4 pixels thick and ends about 7 pixels from row 432, so 12 pixels below is
    // clear of its soft edge.
    EXPECT_TRUE(Near(img.At(640, 432 + 12), kBackground)) << "7 pixels either side of its centre";
    // Only lower bounds are used, because the number of dots that overlap at this pixel sets how
    // far the additive sum climbs above the background.
    const Rgba8 glow = img.At(640, 216);
    EXPECT_GT(glow.r, 200);
    EXPECT_GT(glow.g, 180) << "additive particles brighten the background";

    const int textBox = CountIn(img, 440, 570, 840, 630, IsWhite);
    EXPECT_GT(textBox, 400) << "letters are drawn";
    // The limit is half the box, 12000 of 24000 pixels; a solid white rectangle would exceed it.
    EXPECT_LT(textBox, 400 * 60 / 2) << "…as letters, not as a box";
    EXPECT_EQ(CountIn(img, 440, 640, 840, 700, IsWhite), 0) << "nothing white below the text";
}

TEST_F(ScreenshotTest, CoverHidesEverythingAndLetterboxBarsStayBlack) {
    WindowModule& window = OpenWindow(1000, 720);
    BuildFixtureScene();
    cover->color = Color::FromRgba8(0, 0, 255);
    Image img = Capture(window, 1);
    ASSERT_EQ(img.Width(), 1000);
    ASSERT_EQ(img.Height(), 720);
    // 1280×720 scaled to 1000 wide is 562.5 rows high: about 79 black rows above and below.
    EXPECT_TRUE(Near(img.At(500, 20), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(img.At(500, 700), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(img.At(500, 360), {0, 0, 255, 255})) << "the cover is above the text";
    // The square's centre (280, 216) scaled by 1000 / 1280 = 0.78125 is (218.75, 168.75); adding
    // the top bar of about 79 rows gives roughly (219, 247).
    EXPECT_TRUE(Near(img.At(219, 247), {0, 0, 255, 255})) << "…and above the red square";

    // The scene is left as it was; only the cover turns transparent, so what appears now was drawn
    // beneath it before.
    cover->SetAlpha(0);
    img = Capture(window, 1);
    EXPECT_GT(img.At(int(280 * 1000 / 1280.0f), int(79 + 216 * 1000 / 1280.0f)).r, 230)
        << "the square, scaled into the letterbox";
}

TEST_F(ScreenshotTest, TexturesComeBackAfterADeviceReset) {
    WindowModule& window = OpenWindow();
    BuildFixtureScene();
    // The first frame uploads the textures, giving the counts that the reset is measured against.
    engine.RunFrames(1);
    const int uploads = window.Backend().Uploads();
    const size_t resident = window.Backend().ResidentTextures();
    EXPECT_GE(uploads, 4) << "vector art, picture, particle dot, text";
    EXPECT_TRUE(vectorSprite->texture->HasPixels());

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    // SDL copies the event into its queue, so the local may go out of scope. It takes effect when
    // the next frame reads the queue, inside the capture below.
    SDL_PushEvent(&reset);
    const Image img = Capture(window, 1);
    // Each resident texture must be uploaded exactly once more: with 4 uploads and 4 resident
    // before the reset, the total becomes 8. A lower total means a lost texture was not restored,
    // a higher one that something was uploaded twice.
    EXPECT_EQ(window.Backend().Uploads(), uploads + static_cast<int>(resident));
    EXPECT_GT(img.At(280, 216).r, 230) << "drawn again from the kept pixels";
    EXPECT_GT(CountIn(img, 440, 570, 840, 630, IsWhite), 400);
}

}  // namespace
