/*
 * Checks how a canvas derives its scale from the window and how nodes resolve their rectangles
 * inside it. The scale comes first: window size divided by scale gives the canvas size, anchors
 * and pivots then place a node within its parent's rectangle, and multiplying by the scale turns
 * the result into pixels. Tests that set no screen rely on a canvas of 1280 by 720 at scale 1.
 */
#include <gmock/gmock.h>

#include "engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

struct ScaleCase {
    Vec2 window;
    ScreenMatchMode mode;
    float match;
    float scale;
    Vec2 canvasSize;
};

class CanvasScaleTest : public UiTest, public testing::WithParamInterface<ScaleCase> {};

// The table holds rounded numbers, hence the tolerances. The canvas size follows from the scale:
// 1024 / 0.8 = 1280 and 768 / 0.8 = 960.
TEST_P(CanvasScaleTest, FitsTheReferenceResolutionToTheWindow) {
    const ScaleCase& c = GetParam();
    ui.SetScreen(UiScreen::Window(c.window));
    canvas->SetMatchMode(c.mode, c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-3);
    EXPECT_NEAR(canvas->Size().x, c.canvasSize.x, 0.1);
    EXPECT_NEAR(canvas->Size().y, c.canvasSize.y, 0.1);
    // A node stretched over the canvas covers the window exactly.
    RectTransform& full = CreateUiObject(scene(), "Full", Root());
    full.Stretch();
    EXPECT_NEAR(full.ScreenRect().w, c.window.x, 0.01);
    EXPECT_NEAR(full.ScreenRect().h, c.window.y, 0.01);
}

// For 1024 by 768 the ratios to the reference are 0.8 in width and 1.0667 in height. Expand takes
// the smaller and Shrink the larger. A match of 0.5 blends them geometrically: the square root of
// 0.8 * 1.0667 is 0.9238, where a plain average would give 0.9333.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasScaleTest,
    testing::Values(
        ScaleCase{{1280, 720}, ScreenMatchMode::Expand, 0, 1, {1280, 720}},
        ScaleCase{{1920, 1080}, ScreenMatchMode::Expand, 0, 1.5f, {1280, 720}},
        // 4:3 keeps the whole 1280 width and gains height; 21:9 keeps the height.
        ScaleCase{{1024, 768}, ScreenMatchMode::Expand, 0, 0.8f, {1280, 960}},
        ScaleCase{{2560, 1080}, ScreenMatchMode::Expand, 0, 1.5f, {1706.67f, 720}},
        ScaleCase{{1024, 768}, ScreenMatchMode::Shrink, 0, 1.0667f, {960, 720}},
        ScaleCase{{1024, 768}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.8f, {1280, 960}},
        ScaleCase{{1024, 768}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.0667f, {960, 720}},
        ScaleCase{
            {1024, 768}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.9238f, {1108.5f, 831.4f}}));

TEST_F(UiTest, LetterboxedViewportOffsetsCanvasAndMapsPointsBothWays) {
    // The scale is taken from the 1280 by 720 viewport, not from the larger window, and the
    // viewport's corner is the canvas origin: 700 - 60 = 640 and 400 - 40 = 360.
    ui.SetScreen({{1400, 800}, {60, 40, 1280, 720}});
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1);
    EXPECT_EQ(canvas->CanvasToScreen({0, 0}), Vec2(60, 40));
    EXPECT_EQ(canvas->ScreenToCanvas({700, 400}), Vec2(640, 360));
    // A minimised window keeps a finite, positive scale.
    ui.SetScreen(UiScreen::Window({0, 0}));
    EXPECT_GT(canvas->ScaleFactor(), 0);
    EXPECT_TRUE(std::isfinite(canvas->ScaleFactor()));
}

struct LayoutCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*setup)(RectTransform&);
    UiRect canvasRect;
};

TEST_F(UiTest, RectTransformResolvesAnchorsPivotSizeAndOffset) {
    ui.SetScreen(UiScreen::Window({1920, 1080}));  // scale 1.5
    const LayoutCase cases[] = {
        {"top-right corner",
         [](RectTransform& r) {
             // Place uses one point as both anchor and pivot. The right edge sits at 1280 - 20 =
             // 1260, so the left edge is at 1260 - 200 = 1060.
             r.Place({1, 0}, {200, 100}, {-20, 20});
         },
         {1060, 20, 200, 100}},
        {"stretched with insets",
         [](RectTransform& r) { r.Stretch(10, 20, 30, 40); },
         {10, 20, 1240, 660}},
        {"centred",
         [](RectTransform& r) {
             r.Place({0.5f, 0.5f}, {100, 50});
         },
         {590, 335, 100, 50}},
        {"bottom strip",
         [](RectTransform& r) {
             // With anchors spread across the width, the size delta is added to the parent's: 1280
             // - 100 = 1180. Vertically the anchors coincide, so 80 is the height itself, and the
             // bottom edge at 720 - 10 = 710 puts the top at 630.
             r.SetAnchors({0, 1}, {1, 1});
             r.SetPivot({0.5f, 1});
             r.SetSizeDelta({-100, 80});
             r.SetAnchoredPosition({0, -10});
         },
         {50, 630, 1180, 80}},
    };
    for (const LayoutCase& c : cases) {
        RectTransform& rt = CreateUiObject(scene(), c.name, Root());
        c.setup(rt);
        EXPECT_EQ(rt.CanvasRect(), c.canvasRect) << c.name;
        const UiRect px = rt.ScreenRect();
        EXPECT_EQ(px, (UiRect{c.canvasRect.x * 1.5f, c.canvasRect.y * 1.5f, c.canvasRect.w * 1.5f,
                              c.canvasRect.h * 1.5f}))
            << c.name;
    }
}

TEST_F(UiTest, NestedNodesResolveInTheirParentsRectAndScaleAboutThePivot) {
    RectTransform& panel = CreateUiObject(scene(), "Panel", Root());
    panel.Stretch(100, 100, 100, 100);  // 1080 × 520 at (100, 100)
    RectTransform& corner = CreateUiObject(scene(), "Corner", panel.transform());
    // The panel ends at (1180, 620), and the pivot at the node's own bottom right corner gives
    // 1180 - 50 and 620 - 50.
    corner.Place({1, 1}, {50, 50});
    EXPECT_EQ(corner.CanvasRect(), (UiRect{1130, 570, 50, 50}));

    // An object without a RectTransform fills its parent.
    GameObject& group = scene().CreateObject("Group", &panel.transform());
    RectTransform& inGroup = CreateUiObject(scene(), "InGroup", group.transform());
    inGroup.Place({0, 0}, {10, 10});
    EXPECT_EQ(inGroup.CanvasRect(), (UiRect{100, 100, 10, 10}));

    RectTransform& popup = CreateUiObject(scene(), "Popup", Root());
    popup.Place({0.5f, 0.5f}, {200, 100});
    // Scaling about the centre (640, 360) doubles the size to 400 by 200 and moves the corner to
    // (440, 260). The badge inherits the scale, so its 10 units become 20.
    popup.transform().SetLocalScale({2, 2});
    RectTransform& badge = CreateUiObject(scene(), "Badge", popup.transform());
    badge.Place({0, 0}, {10, 10});
    EXPECT_EQ(popup.CanvasRect(), (UiRect{440, 260, 400, 200}));
    EXPECT_EQ(badge.CanvasRect(), (UiRect{440, 260, 20, 20}));
}

}  // namespace
}  // namespace ui_testing
