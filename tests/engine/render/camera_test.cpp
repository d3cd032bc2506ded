/*
 * Checks how a camera turns world positions into logical pixels and viewport fractions and back,
 * and which camera counts as the main one. The expected numbers rest on a 1280×720 screen, which
 * the first test asserts before using it. MakeCamera places a camera in the headless scene, and
 * the tests then change its viewport, depth, tag or live state and ask again.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/headless_engine.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::HeadlessEngineTest {
  protected:
    // The size is half the height of the view in world units, so a size of 4 shows 8 units from
    // top to bottom.
    Camera& MakeCamera(const char* name, Vec2 at, float size) {
        GameObject& go = scene().CreateObject(name);
        go.transform().SetPosition(at);
        auto& cam = go.AddComponent<Camera>();
        cam.orthographicSize = size;
        return cam;
    }
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(CameraTest, MapsWorldToLogicalPixelsWithSizeAsHalfHeight) {
    ASSERT_EQ(Screen::Width(), 1280);
    ASSERT_EQ(Screen::Height(), 720);
    Camera& cam = MakeCamera("cam", {10, -2}, 4);
    // 720 pixels show 8 units: 90 pixels per unit; the width shows 1280 / 90 units.
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 90);
    ExpectNear(cam.HalfExtents(), {4 * 1280.0f / 720.0f, 4}, "half extents");
    struct Case {
        Vec2 world, screen;
    } cases[] = {
        {{10, -2}, {640, 360}},                   // centre
        {{10 - 4 * 16.0f / 9, 2}, {0, 0}},        // top-left corner
        {{10 + 4 * 16.0f / 9, -6}, {1280, 720}},  // bottom-right corner
        {{11, -1}, {730, 270}},                   // y grows up in the world, down on screen
    };
    // Each pair is checked in both directions, so the two mappings must undo each other. In the
    // last pair the point is one unit right of and above the centre: 640 + 90 and 360 - 90.
    for (const Case& c : cases) {
        ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, "world to screen");
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world, "screen to world");
    }
    ExpectNear(cam.WorldToViewportPoint({10, -2}), {0.5f, 0.5f}, "viewport centre");
    // The viewport's y grows upwards, unlike the screen's, so (1, 1) is the top-right corner, at
    // world y = -2 + 4.
    ExpectNear(cam.ViewportToWorldPoint({1, 1}), {10 + 4 * 16.0f / 9, 2}, "viewport corner");
}

TEST_F(CameraTest, ViewportLimitsTheAreaAndItsAspect) {
    Camera& cam = MakeCamera("cam", {0, 0}, 5);
    cam.viewport = {0.5f, 0.5f, 0.5f, 0.5f};  // top-right quarter (viewport y is up)
    const RectF px = cam.PixelRect();
    EXPECT_EQ(px, (RectF{640, 0, 640, 360}));
    // 360 pixels of height show 10 units.
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 36);
    ExpectNear(cam.WorldToScreenPoint({0, 0}), {960, 180}, "centre of the quarter");
    // A viewport reaching outside the screen is clipped to it.
    cam.viewport = {-0.5f, 0, 1, 1};
    // The viewport spans -0.5 to 0.5 of the width, and the half on the screen remains: 640 pixels.
    EXPECT_EQ(cam.PixelRect(), (RectF{0, 0, 640, 720}));
}

TEST_F(CameraTest, MainPrefersTheTaggedLiveCameraThenTheLowestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& a = MakeCamera("a", {}, 5);
    Camera& b = MakeCamera("b", {}, 5);
    a.depth = 2;
    b.depth = 1;
    EXPECT_EQ(Camera::Main(), &b);
    // The tag outweighs depth: this camera wins although its depth of 2 is the higher. It counts
    // only while the camera is live, as the next step shows.
    a.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &a);
    a.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    scene().DestroyImmediate(b.gameObject());
    a.gameObject().SetActive(true);
    EXPECT_EQ(Camera::AllLive(), std::vector<Camera*>{&a});
}

}  // namespace
