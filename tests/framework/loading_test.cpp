/*
 * Drives the loading screen from Show() until the scene named in the static Loading::nextScene
 * arrives, and checks its tip text. The fixture registers two scenes whose builders log to built,
 * and hangs the screen on an object that survives the scene change, so the loading pointer stays
 * valid afterwards.
 */
#include "framework/loading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/time/time.h"
#include "framework/keep_across_scenes.h"
#include "framework/scene_fading.h"
#include "support/headless_engine.h"
#include "support/scoped_temp_dir.h"

using namespace engine;
using framework::Loading;
using testing_support::HeadlessEngineTest;

namespace {

class LoadingTest : public HeadlessEngineTest {
  protected:
    LoadingTest() {
        engine.Scenes().Register("Next", [this](Scene&) { built.push_back("Next"); });
        engine.Scenes().Register("Other", [this](Scene&) { built.push_back("Other"); });
        GameObject& popup = scene().CreateObject("Popup");
        loading = &Loading::Create(scene(), popup.transform());
        popup.AddComponent<framework::KeepAcrossScenes>();  // as the shared popup is
        Loading::nextScene = "Next";
    }
    // nextScene is static and outlives the fixture, so it is set to "Login" for whatever runs
    // next.
    ~LoadingTest() override { Loading::nextScene = "Login"; }

    Loading* loading = nullptr;
    std::vector<std::string> built;
};

TEST_F(LoadingTest, StaysAtLeastThreeUnscaledSecondsAndHidesWhenTheSceneArrives) {
    Time::SetTimeScale(0);  // a paused game still gets through its loading screen
    loading->Show();
    ASSERT_TRUE(loading->IsShown());
    Frames(60);
    EXPECT_FLOAT_EQ(loading->Progress(), 1.0f) << "the scene is ready early";
    EXPECT_NE(engine.ActiveScene().Name(), "Next");
    // Together with the 60 frames above this makes 178, just short of the 180 that three seconds
    // take. The next 3 frames cross the limit.
    Frames(60 * 2 - 2);
    EXPECT_NE(engine.ActiveScene().Name(), "Next");
    EXPECT_TRUE(loading->IsShown());
    Frames(3);
    EXPECT_EQ(engine.ActiveScene().Name(), "Next");
    EXPECT_FALSE(loading->IsShown());
    EXPECT_FALSE(loading->IsLoading());
    Time::SetTimeScale(1);
}

TEST_F(LoadingTest, ASecondShowWhileLoadingDoesNothing) {
    loading->Show();
    Frames(30);
    // Changing the target in mid-load must not redirect the load under way: "Next" still arrives,
    // and built shows that "Other" was not built on the side.
    Loading::nextScene = "Other";
    loading->Show();
    // The fader's loading-screen path ends in the same guard.
    auto& fader = scene().CreateObject("Fader").AddComponent<framework::SceneFading>();
    fader.FadeOutAndLoadScene("Other", true);
    Frames(200);
    EXPECT_EQ(engine.ActiveScene().Name(), "Next");
    EXPECT_EQ(built, std::vector<std::string>{"Next"});
    // Once the first load has arrived, the next request works.
    loading->Show();
    // nextScene still holds "Other", so this load goes there. 200 frames cover the three-second
    // minimum.
    Frames(200);
    EXPECT_EQ(engine.ActiveScene().Name(), "Other");
}

TEST_F(LoadingTest, TipsAreUpperCasedAfterTheirPrefixAndAnEmptyListGivesAnEmptyText) {
    const auto previousRoot = resources().Root();
    // A list with one tip makes the random pick predictable. The empty list must give no text at
    // all, not a bare prefix.
    for (const char* tips : {R"(["aim up while firing"])", "[]"}) {
        SCOPED_TRACE(tips);
        test_support::ScopedTempDir root;
        std::filesystem::create_directories(root.path() / "JSON/Mix");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // RandomTips() needs it.
        std::ofstream(root.path() / "JSON/Mix/tips.json") << tips;
        resources().SetRoot(root.path());
        GameObject& popup = scene().CreateObject("Popup 2");
        Loading& screen = Loading::Create(scene(), popup.transform());
        screen.RandomTips();
        EXPECT_EQ(screen.TipText(), std::string(tips) == "[]" ? "" : "TIPS: AIM UP WHILE FIRING");
        scene().DestroyImmediate(popup);
    }
    // The resource root is shared, and the temporary directories are gone by now.
    resources().SetRoot(previousRoot);
}

}  // namespace
