/*
 * Steps a stage scene at 60 frames a second and checks what the camera shows and what it offers
 * the stage around it. The fixture brings the camera to rest over a hero at the origin; the tests
 * then move the hero, set margins, add shakes or start slow motion, and read positions and sizes
 * back. A probe module samples one run while frames are drawn, because the drawn view differs
 * there from the simulated one. Slow motion is reached through the camera, and resetting it also
 * gives the camera back to the hero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "stage/slow_motion.h"
#include "stage_test_support.h"

namespace {

using engine::Vec2;
using namespace stage_test;

class CameraFollowTest : public StageSceneTest {
  protected:
    // The size and the hero's place are set first, then a second of frames lets the camera settle,
    // so each test starts with it at rest.
    void SetUp() override {
        StageSceneTest::SetUp();
        cameraFollow->SetCameraSize(4);
        MoveHero({0, 0});
        Frames(60);
    }
    Vec2 Camera() const { return cameraFollow->transform().Position(); }
};

TEST_F(CameraFollowTest, FollowsTheTargetWithinItsMargins) {
    EXPECT_NEAR(Camera().x, 0, 1e-3);
    EXPECT_EQ(cameraFollow->transform().Position3().z, CameraFollow::kDepth);
    // The camera size is half the height of the view, so at 16:9 half the width is 4 × 16 / 9,
    // about 7.11.
    const float half = 4 * 16.0f / 9.0f;
    EXPECT_NEAR(cameraFollow->HorzExtent(), half, 1e-4);
    EXPECT_NEAR(cameraFollow->Right().x - cameraFollow->Left().x, 2 * half, 1e-3);

    // Centred on the hero the view would reach from -7.11 and down to -4, so these bounds push the
    // camera right to about 5.11 and up to 3.
    cameraFollow->SetMarginLeft(-2);
    cameraFollow->SetMarginBottom(-1);
    Frames(60);
    EXPECT_NEAR(cameraFollow->Left().x, -2, 1e-3);
    EXPECT_NEAR(cameraFollow->Bottom().y, -1, 1e-3);

    // Bounds narrower than the view: the right and the bottom bounds win.
    cameraFollow->SetMarginRight(3);
    // The bounds now leave 5 by 3 units for a view of about 14.2 by 8, so opposite bounds cannot
    // both hold.
    cameraFollow->SetMarginTop(2);
    Frames(60);
    EXPECT_NEAR(cameraFollow->Right().x, 3, 1e-3);
    EXPECT_NEAR(cameraFollow->Bottom().y, -1, 1e-3);
}

TEST_F(CameraFollowTest, AShakeEasesToRestAroundTheTarget) {
    cameraFollow->AddShake(0.5f, 1);
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const float amount = cameraFollow->ShakeAmount();
        // The current amount limits each axis separately; the small extra allows for rounding.
        EXPECT_LE(std::fabs(Camera().x), amount + 1e-4);
        EXPECT_LE(std::fabs(Camera().y), amount + 1e-4);
        largest = std::max(largest, std::fabs(Camera().x));
    }
    EXPECT_NEAR(cameraFollow->ShakeAmount(), 0.25f, 0.01f);  // half way after half the time
    EXPECT_GT(largest, 0.05f);                               // it did move
    // With the 30 frames above this makes 61, one more than the shake's second.
    Frames(31);
    EXPECT_EQ(cameraFollow->ShakeAmount(), 0);
    Frames(2);
    EXPECT_NEAR(Camera().x, 0, 1e-3);
    EXPECT_NEAR(Camera().y, 0, 1e-3);
}

// Sees the world when the frame is drawn, as the renderer does.
class DrawProbe : public engine::EngineModule {
  public:
    // Called while a frame is drawn; when empty, the module does nothing. The test clears it at
    // the end because it refers to the test's locals and the module stays in the engine.
    std::function<void()> onRender;
    void Render(engine::Engine& /*engine*/) override {
        if (onRender) onRender();
    }
    bool Draws() const override { return true; }
};

TEST_F(CameraFollowTest, ThePictureOfARunningHeroMovesEvenlyAt60FramesASecond) {
    auto& probe = engine.AddModule<DrawProbe>();
    auto* view = cameraFollow->GetComponent<engine::Camera>();
    hero->GetComponent<engine::Rigidbody2D>()->SetVelocity({3, 0});
    std::vector<float> heroOnScreen, picture, simulated;
    probe.onRender = [&] {
        // The picture is drawn from the simulated position plus the draw offset. Physics steps
        // last 0.02 s and frames 1/60 s, so some frames bring no step; the offset evens this out
        // to 3 / 60 = 0.05 units a frame.
        const float drawnView = view->transform().Position().x + view->drawOffset.x;
        picture.push_back(drawnView);
        heroOnScreen.push_back(hero->transform().Position().x - drawnView);
        simulated.push_back(view->transform().Position().x);
    };
    Frames(150);
    probe.onRender = nullptr;
    float simulatedLeast = 1, simulatedMost = 0;
    // The first 90 frames are left out, as the camera is still catching up with a hero who has
    // just started.
    for (size_t i = 90; i < picture.size(); ++i) {
        EXPECT_NEAR(picture[i] - picture[i - 1], 3.0f / 60, 1e-3) << "frame " << i;
        EXPECT_NEAR(heroOnScreen[i], heroOnScreen[i - 1], 1e-3) << "frame " << i;
        simulatedLeast = std::min(simulatedLeast, simulated[i] - simulated[i - 1]);
        simulatedMost = std::max(simulatedMost, simulated[i] - simulated[i - 1]);
    }
    EXPECT_GT(simulatedMost - simulatedLeast, 0.01f) << "the simulated view follows the steps";
    EXPECT_LT(std::fabs(view->drawOffset.x), 0.1f) << "the picture stays by the simulated view";
}

TEST_F(CameraFollowTest, EntryPointsSitBeyondTheEdgesOfTheView) {
    MoveHero({10, 3});
    Frames(60);
    const float half = cameraFollow->HorzExtent();
    // The entry lies 2 units outside the left edge, at 10 - 7.11 - 2 = 0.89, and 2 units below the
    // top edge, at 3 + 4 - 2 = 5.
    EXPECT_NEAR(cameraFollow->PointAirSpawnLeft().x, 10 - half - 2, 1e-3);
    EXPECT_NEAR(cameraFollow->PointAirSpawnLeft().y, 3 + 4 - 2, 1e-3);
    // Mirrored about the camera, wherever it has moved.
    EXPECT_NEAR(cameraFollow->PointAirSpawnRight().x, 10 + half + 2, 1e-3);
    EXPECT_NEAR(cameraFollow->GetPointGroundSpawnRight().x, 10 + half + 2, 1e-3);
    EXPECT_NEAR(cameraFollow->GetPointGroundSpawnLeft().y, 3, 1e-3);
}

TEST_F(CameraFollowTest, GroundEntriesNeedGroundBelowAndAClearWayIn) {
    const auto solid = [&](const char* name, Vec2 at, Vec2 size, int layer) {
        auto& o = scene().CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<engine::BoxCollider2D>(size);
    };
    const float half = cameraFollow->HorzExtent();
    // Ground under the right entry only; a wall between the left entry and the view's edge.
    solid("Ground right", {half + 2, -1.5f}, {3, 1}, framework::GameLayers::GROUND);
    solid("Ground left", {-half - 2, -1.5f}, {3, 1}, framework::GameLayers::GROUND);
    // Both entries have ground under them. The wall stands between the left entry at -half - 2 and
    // the edge at -half, so it alone closes that side.
    solid("Wall", {-half - 1, 0.5f}, {0.2f, 1}, framework::GameLayers::OBSTACLE);
    Frames(1);
    EXPECT_TRUE(cameraFollow->IsCanSpawnGroundEnemyFromRight());
    EXPECT_FALSE(cameraFollow->IsCanSpawnGroundEnemyFromLeft());
    MoveHero({30, 0});  // no ground anywhere there
    Frames(60);
    EXPECT_FALSE(cameraFollow->IsCanSpawnGroundEnemyFromRight());
}

TEST_F(CameraFollowTest, PatrolPointsCycle) {
    for (float x : {1.0f, 2.0f, 3.0f}) {
        auto& p = scene().CreateObject("Patrol");
        p.transform().SetPosition(Vec2{x, 5});
        cameraFollow->patrolPoints.emplace_back(p);
    }
    int index = 0;
    std::vector<float> xs;
    // The index is advanced before it is used and wraps at the end: from 0 the four calls give the
    // points at 2, 3, 1 and 2.
    for (int i = 0; i < 4; ++i) xs.push_back(cameraFollow->GetNextDestination(index).x);
    EXPECT_EQ(xs, (std::vector<float>{2, 3, 1, 2}));
}

TEST_F(CameraFollowTest, SlowMotionSlowsGameTimeFiveTimesForItsRealDuration) {
    SlowMotion& slow = cameraFollow->slowMotion();
    int ends = 0;
    // Game time is measured over 61 frames: 60 slowed ones give 0.2 s and the last, at full speed,
    // adds 1/60 s.
    float gameTimeAtStart = engine::Time::time();
    slow.Show(1, [&] { ++ends; });
    EXPECT_TRUE(cameraFollow->flagSlowMotion);
    Frames(59);
    EXPECT_EQ(ends, 0);
    // The physics step shrinks with the time scale, from 0.02 to 0.004 s, so a real second still
    // holds as many steps as before.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f * 0.2f);
    Frames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    // One real second gave a fifth of a second of play.
    EXPECT_NEAR(engine::Time::time() - gameTimeAtStart, 0.2f + 1.0f / 60, 0.02f);
    Frames(60);
    EXPECT_EQ(ends, 1);  // once
}

TEST_F(CameraFollowTest, AnOverlappingSlowMotionKeepsBothCallbacksForTheLaterEnd) {
    SlowMotion& slow = cameraFollow->slowMotion();
    std::vector<int> ends;
    slow.Show(2, [&] { ends.push_back(1); });
    Frames(30);  // 0.5 s in: 1.5 s left
    // On its own this one would end 1.5 s after the start, before the first one's 2 s, so the
    // later end stands for both.
    slow.Show(1, [&] { ends.push_back(2); });
    Frames(80);  // 1.33 s later: the first one's end is still ahead
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(slow.IsShowing());
    // These frames bring the total to 125, just past the 2 s, and the callbacks run in the order
    // they were added.
    Frames(15);
    EXPECT_EQ(ends, (std::vector<int>{1, 2}));
    Frames(120);
    EXPECT_EQ(ends.size(), 2u);

    // A shorter remaining time is extended by a longer new one.
    slow.Show(0.5f, [&] { ends.push_back(3); });
    // The end moves from 0.5 s to 1.5 s and takes callback 3 with it: nothing has run after 60
    // frames, and both have after 95.
    slow.Show(1.5f, [&] { ends.push_back(4); });
    Frames(60);
    EXPECT_EQ(ends.size(), 2u);
    Frames(35);
    EXPECT_EQ(ends, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(CameraFollowTest, ResetHandsTheCameraBackToTheHero) {
    auto& boss = scene().CreateObject("Boss");
    cameraFollow->SetTarget(&boss);
    cameraFollow->SetCameraSize(6);
    cameraFollow->flagSlowMotion = true;
    // One reset undoes the three changes above: the target, the size and the flag.
    cameraFollow->slowMotion().Reset();
    EXPECT_EQ(cameraFollow->Target(), &hero->gameObject());
    EXPECT_EQ(cameraFollow->GetCameraSize(), 4);
    EXPECT_FALSE(cameraFollow->flagSlowMotion);
}

}  // namespace
