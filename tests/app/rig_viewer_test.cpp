/*
 * Drives the rig viewer scene without a window, through the same calls its controls would make,
 * and checks what it reports back. The fixture points the resources at the checkout, builds the
 * scene and picks the soldier rig; each test then selects animations, runs frames or single steps,
 * and reads the time, the names and the event log. The log keeps growing through a test, so the
 * later counts include the earlier events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/rig_viewer.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/resources/resources.h"
#include "support/headless_engine.h"

namespace {

// Counts the log entries that contain the text anywhere, so a caller need not know the rest of the
// entry. An entry counts once however often the text occurs in it.
int Count(const std::deque<std::string>& log, const std::string& what) {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) {
        return l.find(what) != std::string::npos;
    }));
}

// The viewer scene driven headless, as the keys and clicks drive it in a window.
class RigViewerTest : public testing_support::HeadlessEngineTest {
  protected:
    // ASSERT macros cannot be used in a constructor, so a missing viewer or soldier is passed over
    // here and left to the checks that open the first test.
    RigViewerTest() {
        engine::resources().SetRoot(BRINDLE_SOURCE_DIR "/resources");
        app::BuildRigViewerScene(scene());
        viewer = scene().FindObjectOfType<app::RigViewer>();
        // These tests look at the soldier, wherever it is listed.
        const auto rigs = app::FindRigs();
        const auto soldier = std::find(rigs.begin(), rigs.end(), "Rig/soldier");
        if (viewer && soldier != rigs.end())
            viewer->SelectRig(static_cast<int>(soldier - rigs.begin()));
    }
    app::RigViewer* viewer;
};

TEST_F(RigViewerTest, PlaysThePickedAnimationAndListsItsEvents) {
    ASSERT_NE(viewer, nullptr);
    // Other rigs come and go with content; the soldier is always listed, in sorted order.
    const auto rigs = app::FindRigs();
    EXPECT_NE(std::find(rigs.begin(), rigs.end(), "Rig/soldier"), rigs.end());
    EXPECT_TRUE(std::is_sorted(rigs.begin(), rigs.end()));
    ASSERT_NE(viewer->Skeleton(), nullptr);
    Frames(30);
    EXPECT_EQ(viewer->AnimationName(), "idleRifle");
    EXPECT_NEAR(viewer->AnimationTime(), 30 / 60.0f, 1e-3f);

    // With looping off the clip runs through once within these 30 frames, so its event and its
    // completion are each logged exactly once.
    viewer->SetLoop(false);
    ASSERT_TRUE(viewer->SelectAnimation("knife"));
    Frames(30);
    EXPECT_EQ(Count(viewer->EventLog(), "eventMeleeAttack"), 1);
    EXPECT_EQ(Count(viewer->EventLog(), "(knife complete)"), 1);
    EXPECT_FALSE(viewer->SelectAnimation("noSuchAnimation"));

    viewer->SelectSkin(1);
    EXPECT_EQ(viewer->SkinName(), "rage");
    viewer->SelectSkin(-1);
    EXPECT_EQ(viewer->SkinName(), "enemy_jungle") << "indices wrap";
}

TEST_F(RigViewerTest, SteppingPassesEventsForwardAndSeeksBackQuietly) {
    viewer->SetLoop(false);
    ASSERT_TRUE(viewer->SelectAnimation("throwGrenade"));
    viewer->SetPlaying(false);
    Frames(10);
    EXPECT_EQ(viewer->AnimationTime(), 0) << "paused";

    // Thirty steps of 1/60 s reach 0.5 s although playback is paused, and they pass the throw
    // event on the way.
    for (int i = 0; i < 30; ++i) viewer->Step(1.0f / 60);
    EXPECT_NEAR(viewer->AnimationTime(), 0.5f, 1e-3f);
    EXPECT_EQ(Count(viewer->EventLog(), "eventThrowGrenade"), 1);

    // From 0.5 s back to 0.1 s, which is before the event. The five frames that follow show that
    // the viewer is still paused after a seek.
    viewer->Step(-0.4f);
    Frames(5);
    EXPECT_NEAR(viewer->AnimationTime(), 0.1f, 1e-3f);
    EXPECT_EQ(Count(viewer->EventLog(), "eventThrowGrenade"), 1) << "seeking back reports nothing";
    // Four steps of 0.1 s lead from 0.1 s to 0.5 s again, over the same event, so the total
    // becomes two.
    for (int i = 0; i < 4; ++i) viewer->Step(0.1f);
    EXPECT_EQ(Count(viewer->EventLog(), "eventThrowGrenade"), 2) << "passing it again does";

    // A change far below zero stops at the lowest scale, 0.1. The restart is needed because the
    // time stands at 0.5 s; from zero, 60 frames at that scale give 0.1 s.
    viewer->ChangeTimeScale(-10);
    EXPECT_FLOAT_EQ(viewer->TimeScale(), 0.1f);
    viewer->Restart();
    viewer->SetPlaying(true);
    Frames(60);
    EXPECT_NEAR(viewer->AnimationTime(), 0.1f, 1e-3f) << "a second at a tenth of the speed";
}

}  // namespace
