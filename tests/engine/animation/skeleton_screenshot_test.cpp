/*
 * Draws the soldier in a window and judges screenshots by counting pixels in chosen boxes, then
 * checks that animation callbacks do not depend on drawing. The first test keeps one engine for
 * its four captures, so a capture continues from the animation set just before it. The second
 * builds a fresh engine per run, plays one frame-numbered script headless and windowed, and
 * compares the two logs. The display is shared by the suite, and tests are skipped when it is not
 * usable.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/audio/wav_fixture.h"
#include "engine/core/game_object.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/test_display.h"
#include "engine/platform/window_module.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

const Rgba8 kBackground{40, 48, 60, 255};

std::shared_ptr<const RigData> Soldier() {
    static const auto rig = LoadRigFile(BRINDLE_SOURCE_DIR "/resources/Rig/soldier.json").rig;
    return rig;
}

// Runs a function in its Update: the scripted game code of a run.
class UpdateHook : public Component {
  public:
    // Things the function captures by reference must outlive the component's last Update.
    explicit UpdateHook(std::function<void()> fn) : fn_(std::move(fn)) {}
    void Update() override { fn_(); }

  private:
    std::function<void()> fn_;
};

// The soldier drawn in a real window on a private X server (the dummy driver under sanitizers).
// Camera size 2: 180 pixels per world unit; the soldier's feet at world (0, -1.2), pixel
// (640, 576), so its 1.6-unit figure spans about rows 290…576.
class SkeletonScreenshotTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { display = new testing_support::TestDisplay(); }
    static void TearDownTestSuite() { delete display; }
    void SetUp() override {
        if (!display->Ok()) GTEST_SKIP() << display->Reason();
    }

    WindowModule& OpenWindow(Engine& e) {
        WindowSettings ws;
        ws.vsync = false;
        return e.AddModule<WindowModule>(ws);
    }

    SkeletonAnimation& AddSoldier(Engine& e) {
        Scene& scene = e.ActiveScene();
        auto& cam = scene.CreateObject("cam").AddComponent<Camera>();
        cam.orthographicSize = 2;
        cam.backgroundColor = Color::FromRgba8(kBackground.r, kBackground.g, kBackground.b);
        GameObject& go = scene.CreateObject("soldier");
        go.transform().SetPosition({0, -1.2f});
        auto& anim = go.AddComponent<SkeletonAnimation>(Soldier());
        go.AddComponent<SkeletonRenderer>();
        return anim;
    }

    // Advances the running engine by this many more frames, then loads the picture into memory, so
    // the next capture can reuse the file name. The checks are EXPECTs because ASSERT does not
    // compile in a function that returns a value; after a failed load the caller gets an empty
    // image.
    Image Capture(Engine& e, WindowModule& window, int frames) {
        const auto file = dir.path() / "soldier.png";
        EXPECT_TRUE(RunAndScreenshot(e, window, frames, file));
        std::string why;
        auto img = Image::Load(file, &why);
        EXPECT_TRUE(img) << why;
        return img ? *img : Image{};
    }

    // Allows four levels of difference per channel and ignores alpha.
    static bool IsBackground(Rgba8 p) {
        return std::abs(p.r - kBackground.r) <= 4 && std::abs(p.g - kBackground.g) <= 4 &&
               std::abs(p.b - kBackground.b) <= 4;
    }
    // Pixels that are not background in [x0, x1) × [y0, y1).
    static int Drawn(const Image& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !IsBackground(img.At(x, y));
        return n;
    }
    // Adds up the three channel differences: 8 + 8 + 8 = 24 still counts as equal, 9 + 8 + 8 does
    // not. The loop covers a's size, so b must be at least as large.
    static int Differing(const Image& a, const Image& b) {
        int n = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) {
                const Rgba8 p = a.At(x, y), q = b.At(x, y);
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24;
            }
        return n;
    }

    static testing_support::TestDisplay* display;
    testing_support::TempDir dir{"brindle-skeleton-shot"};
};
testing_support::TestDisplay* SkeletonScreenshotTest::display = nullptr;

TEST_F(SkeletonScreenshotTest, SoldierIsDrawnWhereItStandsAndPosesDiffer) {
    Engine e{EngineConfig{false, 1, 8}};
    WindowModule& window = OpenWindow(e);
    SkeletonAnimation& soldier = AddSoldier(e);
    soldier.State().SetAnimation(0, "idleRifle", true);
    const Image idle = Capture(e, window, 20);
    // A failed capture gives an empty image, so the test ends here before pixels are read from it.
    ASSERT_EQ(idle.Width(), 1280);

    // The figure's box: 1.6 units tall over the feet, about a unit either side.
    const int box = Drawn(idle, 460, 280, 820, 580);
    // The box is 360 × 300 pixels, and the limit of 10800 is a tenth of it.
    EXPECT_GT(box, 180 * 180 / 3) << "a filled figure, not an outline";
    EXPECT_GT(Drawn(idle, 600, 540, 680, 576), 800) << "legs and boots down to the feet";
    EXPECT_GT(Drawn(idle, 560, 280, 720, 360), 2000) << "a head with a helmet";
    // Row 200 is (360 - 200) / 180 ≈ 0.89 units up, while the head ends near 0.4.
    EXPECT_EQ(Drawn(idle, 0, 0, 1280, 200), 0) << "nothing far above the head";
    EXPECT_EQ(Drawn(idle, 0, 600, 1280, 720), 0) << "nothing below the feet";
    EXPECT_EQ(Drawn(idle, 0, 0, 300, 720) + Drawn(idle, 980, 0, 1280, 720), 0);

    // With no mix from the previous animation, the capture shows the swing alone and not a blend
    // with idle.
    soldier.State().SetAnimation(0, "knife", false)->SetMixDuration(0);
    const Image knife = Capture(e, window, 10);  // 0.17 s: the arm is out
    EXPECT_GT(Differing(idle, knife), 1500) << "a swing is not the idle pose";

    soldier.State().SetAnimation(0, "die1", false)->SetMixDuration(0);
    const Image dead = Capture(e, window, 70);
    EXPECT_GT(Differing(knife, dead), 5000);
    // Rows 280 to 420 hold what a standing figure has more than about 0.87 units above its feet.
    EXPECT_LT(Drawn(dead, 460, 280, 820, 420), Drawn(idle, 460, 280, 820, 420) / 3)
        << "a dead soldier lies low";
    // Row 590 is 14 pixels, about 0.08 units, below the line of the feet.
    EXPECT_EQ(Drawn(dead, 0, 590, 1280, 720), 0) << "…on the floor, not under it";

    soldier.GetSkeleton().SetFlipX(true);
    soldier.State().SetAnimation(0, "idleRifle", true)->SetMixDuration(0);
    const Image mirrored = Capture(e, window, 20);
    // The rifle hands reach forward, so the figure leans towards the way it faces.
    EXPECT_GT(Drawn(idle, 640, 280, 820, 580), Drawn(idle, 460, 280, 640, 580));
    // Column 640 is the soldier's own x, so the fuller half changes sides when it faces left.
    EXPECT_GT(Drawn(mirrored, 460, 280, 640, 580), Drawn(mirrored, 640, 280, 820, 580));
}

// The same script gives the same callbacks, frame by frame, whether the frames are drawn in a
// window or run headless.
TEST_F(SkeletonScreenshotTest, CallbacksAreTheSameHeadlessAndInAWindow) {
    const auto run = [this](bool headless) {
        Engine e{EngineConfig{headless, 1, 8}};
        if (!headless) OpenWindow(e);
        SkeletonAnimation& soldier = AddSoldier(e);
        std::vector<std::string> log;
        // Ties a callback to its frame and to the track time with four decimals, so one that comes
        // a frame late makes the logs differ.
        const auto note = [&log](const char* kind, TrackEntry& entry, std::string_view what) {
            log.push_back(fmt::format("{} {} {} {} {:.4f}", Time::frameCount(), kind,
                                      entry.AnimationName(), what, entry.TrackTime()));
        };
        soldier.State().AddListener(
            {.start = [&](TrackEntry& en) { note("start", en, ""); },
             .end = [&](TrackEntry& en) { note("end", en, ""); },
             .complete = [&](TrackEntry& en) { note("complete", en, ""); },
             .event = [&](TrackEntry& en, const Event& ev) { note("event", en, ev.Name()); }});
        e.ActiveScene().CreateObject("script").AddComponent<UpdateHook>([&] {
            const uint64_t f = Time::frameCount();
            AnimationState& s = soldier.State();
            if (f == 1) s.SetAnimation(0, "move", true), s.SetAnimation(2, "aimRifle", false);
            // Multiples of 25 start an attack on track 1: frames 25 and 75 give knife, since f %
            // 50 is then 25, while 50 and 100 give throwGrenade. The empty animation is queued
            // behind it, and track 0 keeps its own animation meanwhile.
            if (f % 25 == 0) {
                s.SetAnimation(1, f % 50 ? "knife" : "throwGrenade", false);
                s.AddEmptyAnimation(1, 0.1f, 0);
            }
            if (f == 80) s.SetAnimation(0, "die2", false);
            // The aim point climbs 0.01 a frame, reaching y = 1.0 at frame 50, so the override
            // keeps changing through the run.
            soldier.OverrideBoneWorldPosition("aim", {2, 0.5f + 0.01f * static_cast<float>(f)});
        });
        e.RunFrames(120);
        return log;
    };
    const std::vector<std::string> headless = run(true);
    const std::vector<std::string> windowed = run(false);
    // Two empty logs would be equal too, so the comparison needs a minimum length.
    EXPECT_GT(headless.size(), 20u);
    EXPECT_EQ(headless, windowed);
}

}  // namespace
