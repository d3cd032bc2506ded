/*
 * Exercises switching between registered scenes, at once or in the background, and building
 * objects from templates. Builders registered in SetUp put a recorder into each scene, and all
 * recorders write their hook calls to one log, which gives the order of teardown and wake-up. A
 * load request only takes effect when a frame runs, so the tests ask, advance frames and then look
 * at the active scene.
 */
#include <gmock/gmock.h>

#include "engine/time/time.h"
#include "support/headless_engine.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::HeadlessEngineTest;
using testing_support::HookRecorder;

namespace {

class SceneLoadingTest : public HeadlessEngineTest {
  protected:
    std::vector<std::string> log;
    void SetUp() override {
        engine.Scenes().Register("Login", [this](Scene& s) {
            s.CreateObject("title").AddComponent<HookRecorder>("login", log);
        });
        engine.Scenes().Register("Menu", [this](Scene& s) {
            s.CreateObject("menu").AddComponent<HookRecorder>("menu", log);
        });
        // One frame completes this load, so every test starts with Login active. Clearing the log
        // afterwards removes Login's own start-up hooks.
        engine.Scenes().LoadScene("Login");
        Frames(1);
        log.clear();
    }
};

TEST_F(SceneLoadingTest, BuildIndicesFollowRegistration) {
    EXPECT_EQ(engine.Scenes().IndexOf("Login"), 0);
    EXPECT_EQ(engine.Scenes().NameOf(1), "Menu");
    // A name nobody registered is refused with false, and the active scene stays as it was.
    EXPECT_FALSE(engine.Scenes().LoadScene("Nowhere"));
    EXPECT_EQ(engine.ActiveScene().Name(), "Login");
}

TEST_F(SceneLoadingTest, ImmediateLoadReplacesTheSceneAtTheEndOfTheFrame) {
    std::vector<std::string> loaded;
    engine.Scenes().AddLoadedListener([&](Scene& s) { loaded.push_back(s.Name()); });
    // Time has to build up in Login first; otherwise the check for a level time near zero would
    // pass without any reset.
    Frames(30);
    engine.Scenes().LoadScene("Menu");
    EXPECT_EQ(engine.ActiveScene().Name(), "Login");
    // Drops the hooks of the thirty frames, leaving only those of the frame that makes the switch.
    log.clear();
    Frames(1);
    EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
    EXPECT_THAT(loaded, ElementsAre("Menu"));
    // The old scene's frame ends, it unloads, then the new scene wakes.
    auto it = std::find(log.begin(), log.end(), "login.OnDestroy");
    // This must stop the test on failure, because the next line reads the entry after the one
    // found.
    ASSERT_NE(it, log.end());
    EXPECT_EQ(*(it + 1), "menu.Awake");
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-6);
}

TEST_F(SceneLoadingTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = engine.Scenes().LoadSceneAsync("Menu");
    // Cleared before any frame runs, so the load has no chance to activate ahead of the checks.
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine.ActiveScene().Name(), "Login");
    EXPECT_TRUE(std::find(log.begin(), log.end(), "menu.Awake") == log.end())
        << "a held scene does not wake";
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
}

TEST_F(SceneLoadingTest, ABuilderAskingForAnotherSceneGetsItAfterItsOwnActivation) {
    // A hand-over scene that decides at once where to go next.
    engine.Scenes().Register("Redirect", [this](Scene& s) {
        s.CreateObject("redirect").AddComponent<HookRecorder>("redirect", log);
        engine.Scenes().LoadScene("Menu");
    });
    std::vector<std::string> loaded;
    engine.Scenes().AddLoadedListener([&](Scene& s) { loaded.push_back(s.Name()); });
    // Redirect's builder requests Menu while Redirect itself is still loading. The nested request
    // must neither replace the running one nor get lost, so the listener sees both scenes in turn.
    engine.Scenes().LoadScene("Redirect");
    Frames(3);
    EXPECT_THAT(loaded, ElementsAre("Redirect", "Menu"));
    EXPECT_EQ(engine.ActiveScene().Name(), "Menu");
    EXPECT_FALSE(engine.Scenes().IsLoading());
}

TEST_F(SceneLoadingTest, TemplatesAreAwokenOnlyWhenBuiltAndPlaced) {
    struct Gun : Component {
        int damage = 0;
        // Starts at a value that is neither the default 0 nor the configured 7, so a failure tells
        // an Awake that never ran from one that ran before the builder set the damage.
        int damageSeenInAwake = -1;
        Vec2 positionInAwake;
        void Awake() override {
            damageSeenInAwake = damage;
            positionInAwake = transform().Position();
        }
    };
    engine.Templates().Register("Gun/gun_3", [](GameObject& root) {
        root.AddComponent<Gun>().damage = 7;
        engine::Engine::Current().ActiveScene().CreateObject("Muzzle", &root.transform());
    });
    GameObject& hand = engine.ActiveScene().CreateObject("hand");
    // The hand is off the origin on purpose: if Instantiate took {4, 2} as a local position, the
    // gun would wake at (5, 3) instead of (4, 2).
    hand.transform().SetPosition({1, 1});
    GameObject* gun = engine.Instantiate("Gun/gun_3", {4, 2}, 0, &hand.transform());
    ASSERT_NE(gun, nullptr);
    // The object is named after the last part of the template path.
    EXPECT_EQ(gun->Name(), "gun_3");
    EXPECT_EQ(gun->GetComponent<Gun>()->damageSeenInAwake, 7);
    EXPECT_EQ(gun->GetComponent<Gun>()->positionInAwake, (Vec2{4, 2}));
    EXPECT_NE(gun->transform().Find("Muzzle"), nullptr);
    EXPECT_EQ(gun->transform().Parent(), &hand.transform());
    EXPECT_EQ(engine.Instantiate("Gun/none"), nullptr);
}

}  // namespace
