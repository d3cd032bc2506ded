/*
 * Feeds hand-made SDL events to an engine that has a real window module and checks how the engine,
 * the event listeners and the textures respond. One test display serves the whole fixture, while
 * each test gets its own engine and window. Events go into SDL's queue and take effect when the
 * next frame runs, so a test pushes first, runs frames next and looks at the result last. Without
 * a usable display the tests skip themselves.
 */
#include <gmock/gmock.h>

#include "engine/platform/frame_loop.h"
#include "engine/platform/test_display.h"
#include "engine/platform/window_module.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

// Keeps the calls in order rather than the final state, so a repeated pause shows up as an extra
// entry.
class PauseRecorder : public Component {
  public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class WindowModuleTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { display = new testing_support::TestDisplay(); }
    static void TearDownTestSuite() { delete display; }
    void SetUp() override {
        // Skipping here also keeps the test body from running, which matters because window is
        // still null at this point.
        if (!display->Ok()) GTEST_SKIP() << display->Reason();
        WindowSettings ws;
        ws.vsync = false;
        window = &engine.AddModule<WindowModule>(ws);
    }

    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL returns 1 only when the event was queued: 0 means a filter dropped it, a negative
        // value an error. A failed assertion leaves this helper, not the calling test.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // Window events name their window by ID, so this one is addressed to the window under
        // test.
        e.window.windowID = SDL_GetWindowID(window->Window());
        Push(e);
    }

    // Deleted after the last test of the suite, when every fixture's engine and window are already
    // gone, so no window outlives its display.
    static testing_support::TestDisplay* display;
    Engine engine{EngineConfig{false, 1, 8}};
    WindowModule* window = nullptr;
};
testing_support::TestDisplay* WindowModuleTest::display = nullptr;

TEST_F(WindowModuleTest, QuitEventEndsTheRun) {
    RunWindowed(engine, *window, {3, {}});
    EXPECT_EQ(window->FramesDrawn(), 3u);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // With neither limit set, only the quit event can end this run.
    RunWindowed(engine, *window, {});
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(window->FramesDrawn(), 4u) << "the frame that saw the event still finishes";
}

TEST_F(WindowModuleTest, FocusAndMinimisePauseTheApplication) {
    auto& rec = engine.ActiveScene().CreateObject("r").AddComponent<PauseRecorder>();
    engine.RunFrames(1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    engine.RunFrames(1);
    EXPECT_TRUE(engine.ApplicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second call
    // Focus is never handed back: the restore alone ends the pause. Both events fall into one
    // frame, and the recorder still sees just one change, from true to false.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    engine.RunFrames(1);
    EXPECT_FALSE(engine.ApplicationPaused());
    EXPECT_THAT(rec.pauses, testing::ElementsAre(true, false));
}

TEST_F(WindowModuleTest, ListenersSeeEveryEventAndMayLeaveDuringOne) {
    std::vector<Sint32> seen, late;
    int second = 0;
    const int first = window->AddEventListener([&](const SDL_Event& e) {
        // The window may raise events of its own, so the listeners count only the user events
        // pushed below.
        if (e.type != SDL_USEREVENT) return;
        seen.push_back(e.user.code);
        if (e.user.code == 2) {
            // Captured by reference, because the second listener gets its ID only after this
            // lambda is made.
            window->RemoveEventListener(second);
            window->AddEventListener([&](const SDL_Event& x) {
                if (x.type == SDL_USEREVENT) late.push_back(x.user.code);
            });
        }
    });
    second = window->AddEventListener([&](const SDL_Event& e) {
        if (e.type == SDL_USEREVENT) seen.push_back(100 + e.user.code);
    });
    // All three events are queued before a single frame runs, so the listener list changes in the
    // middle of the hand-out.
    for (Sint32 code : {1, 2, 3}) {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = code;
        Push(e);
    }
    engine.RunFrames(1);
    // The second listener was removed while event 2 was being handed out: it missed 2 and 3.
    EXPECT_THAT(seen, testing::ElementsAre(1, 101, 2, 3));
    EXPECT_THAT(late, testing::ElementsAre(3)) << "a listener added during event 2 starts at 3";
    window->RemoveEventListener(first);
}

TEST_F(WindowModuleTest, RunLimitsStopAtFramesOrGameSeconds) {
    // A frame count of 0 means no frame limit. Time is checked between whole frames, so the run
    // may overshoot the limit, and the upper bound leaves room for that.
    RunWindowed(engine, *window, {0, 0.25});
    EXPECT_GE(Time::unscaledTime(), 0.25f);
    EXPECT_LT(Time::unscaledTime(), 0.25f + 0.34f);
    // How many frames the timed run took depends on the machine, so the next limit is checked as a
    // difference.
    const uint64_t before = window->FramesDrawn();
    RunWindowed(engine, *window, {4, {}});
    EXPECT_EQ(window->FramesDrawn(), before + 4);
}

TEST_F(WindowModuleTest, DrawnArtKeepsNoPixelCopyAndIsMadeAgainAfterADeviceReset) {
    int made = 0;
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, 64, 64};
    sprite->texture = Texture::CreateLazy(64, 64, [&made] {
        ++made;
        return Image(64, 64, Rgba8{200, 40, 40, 255});
    });
    engine.ActiveScene().CreateObject("camera").AddComponent<Camera>();
    engine.ActiveScene().CreateObject("art").AddComponent<SpriteRenderer>(sprite);
    engine.RunFrames(3);
    EXPECT_EQ(made, 1) << "made once for the upload";
    EXPECT_TRUE(sprite->texture->HasPixels());
    EXPECT_EQ(sprite->texture->Pixels().At(5, 5), (Rgba8{200, 40, 40, 255}));
    EXPECT_EQ(made, 2) << "the copy was freed after the upload: asking again makes it again";

    // Drops the copy that Pixels() has just made. The new upload then has to call the generator,
    // which takes the count from 2 to 3.
    sprite->texture->ReleasePixels();
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    Push(reset);
    engine.RunFrames(2);
    EXPECT_EQ(made, 3) << "the device lost its copy: the art is uploaded anew";
}

TEST_F(WindowModuleTest, SwitchesToDesktopFullScreenAndBack) {
    EXPECT_FALSE(window->Fullscreen());
    window->SetFullscreen(true);
    engine.RunFrames(2);
    EXPECT_TRUE(window->Fullscreen());
    window->SetFullscreen(false);
    engine.RunFrames(2);
    EXPECT_FALSE(window->Fullscreen());
}

}  // namespace

namespace {

// A window sets the screen's logical size for its life only: a later engine in the same process
// (the next test) must not inherit a phone-shaped screen.
TEST(WindowModuleScreenTest, TheScreenSizeReturnsWhenTheWindowGoes) {
    testing_support::TestDisplay display;
    if (!display.Ok()) GTEST_SKIP() << display.Reason();
    // Read before any window exists, so the test does not depend on what the default size is.
    const int width = Screen::Width(), height = Screen::Height();
    {
        Engine engine{EngineConfig{false, 1, 8}};
        WindowSettings ws;
        ws.vsync = false;
        ws.width = 812, ws.height = 375;
        // Twice the window's 812×375, so the checks can tell the logical size from the window
        // size.
        ws.logicalWidth = 1624, ws.logicalHeight = 750;
        engine.AddModule<WindowModule>(ws);
        EXPECT_EQ(Screen::Width(), 1624);
        EXPECT_EQ(Screen::Height(), 750);
    }
    EXPECT_EQ(Screen::Width(), width);
    EXPECT_EQ(Screen::Height(), height);
}

}  // namespace
