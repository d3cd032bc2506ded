/*
 * Checks when the consent question is due, that one answer reaches the disk, and that a starting
 * game waits for it. The first two tests work on a PrefsStore directly, the last drives the start
 * scene frame by frame through the fixture.
 */
#include "meta/consent_panel.h"

#include <gtest/gtest.h>

#include "meta/game_scene_fixture.h"

namespace meta_test {
namespace {

TEST_F(GameSceneTest, ConsentIsAskedOnlyInEuBuildsWithoutAStoredAnswer) {
    engine::PrefsStore store;
    store.Open(dataDir.path());
    EXPECT_FALSE(ConsentPanel::IsNeeded(store, false));
    EXPECT_TRUE(ConsentPanel::IsNeeded(store, true));
    store.SetString(ConsentPanel::kConsentKey, ConsentPanel::kNonPersonalized);
    EXPECT_FALSE(ConsentPanel::IsNeeded(store, true));
}

TEST_F(GameSceneTest, EachConsentAnswerIsStoredOnDiskOnceThenTheGameGoesOn) {
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree);
        // Each pass gets its own directory, so the second can't read back the answer stored by the
        // first.
        test_support::ScopedTempDir dir;
        engine::PrefsStore store;
        store.Open(dir.path());
        int continued = 0;
        ConsentPanel& panel =
            ConsentPanel::Create(engine.ActiveScene(), store, [&] { ++continued; });
        engine.RunFrames(1);
        EXPECT_TRUE(panel.gameObject().ActiveInHierarchy());
        agree ? panel.Agree() : panel.Disagree();
        agree ? panel.Disagree() : panel.Agree();  // a second tap changes nothing
        EXPECT_EQ(continued, 1);
        EXPECT_FALSE(panel.gameObject().ActiveInHierarchy());

        // A second store on the same directory reads the files, not the first store's memory.
        engine::PrefsStore reopened;
        reopened.Open(dir.path());
        EXPECT_EQ(reopened.GetString(ConsentPanel::kConsentKey),
                  agree ? "PERSONALIZED" : "NON_PERSONALIZED");
        engine.ActiveScene().Clear();
    }
}

TEST_F(GameSceneTest, AnEuBuildWaitsOnTheConsentPanelBeforeLogin) {
    StartGame(true);
    // Once answered, Login comes within three frames, so ten frames still on Start show a real
    // wait.
    engine.RunFrames(10);
    EXPECT_EQ(ActiveName(), "Start");
    auto* panel = engine.ActiveScene().FindObjectOfType<ConsentPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Agree();
    EXPECT_TRUE(RunUntilScene("Login", 3));
}

}  // namespace
}  // namespace meta_test
