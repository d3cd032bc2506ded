/*
 * Builds small trees of images, texts and masks, redraws them into a recording painter and checks
 * the commands it received. Nodes are placed in canvas units, while recorded rectangles, positions
 * and font sizes are in screen pixels, so the tests that choose a 1920 by 1080 window expect
 * everything 1.5 times larger. Changes to a node show up in the record only after the next Redraw.
 * Commands are compared by position in the list, which makes creation and sibling order part of
 * each expectation.
 */
#include <gmock/gmock.h>

#include "engine/ui/mask.h"
#include "engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

using testing::ElementsAre;
using Kind = RecordingPainter::Command::Kind;

class DrawTest : public UiTest {
  protected:
    Image& Solid(const std::string& name, Transform& parent, UiRect r, std::string drawable) {
        return Node(name, parent, r).gameObject().AddComponent<Image>(std::move(drawable));
    }
    // Redraws first, so the names reflect the tree as it is now. Each redraw starts a fresh
    // record; otherwise the repeated calls in one test would return growing lists.
    std::vector<std::string> DrawnImages() {
        Redraw();
        std::vector<std::string> out;
        for (const auto* c : painter.Of(Kind::Image)) out.push_back(c->name);
        return out;
    }
};

TEST_F(DrawTest, DrawsInHierarchyOrderWithSiblingIndexAndCanvasSortOrder) {
    Image& back = Solid("Back", Root(), {0, 0, 100, 100}, "back");
    Solid("Child", back.transform(), {0, 0, 10, 10}, "child");
    Image& front = Solid("Front", Root(), {0, 0, 100, 100}, "front");
    Canvas& overlay = CreateCanvas(scene(), "Overlay");
    Solid("Toast", overlay.transform(), {0, 0, 10, 10}, "toast");
    Canvas& under = CreateCanvas(scene(), "Under");
    under.SetSortOrder(-1);
    Solid("Backdrop", under.transform(), {0, 0, 10, 10}, "backdrop");

    EXPECT_THAT(DrawnImages(), ElementsAre("backdrop", "back", "child", "front", "toast"));
    // Moving a node among its siblings carries its subtree along: "child" still follows "back"
    // directly.
    front.transform().SetAsFirstSibling();
    EXPECT_THAT(DrawnImages(), ElementsAre("backdrop", "front", "back", "child", "toast"));
    // Hiding a panel hides its subtree; a disabled graphic alone is not drawn.
    back.gameObject().SetActive(false);
    front.SetEnabled(false);
    EXPECT_THAT(DrawnImages(), ElementsAre("backdrop", "toast"));
    // Canvases draw in ascending sort order, so -2 puts the overlay before the canvas at -1 and
    // reverses the pair.
    overlay.SetSortOrder(-2);
    EXPECT_THAT(DrawnImages(), ElementsAre("toast", "backdrop"));
}

TEST_F(DrawTest, MaskClipsItsSubtreeAndSkipsWhatLiesOutside) {
    RectTransform& view = Node("View", Root(), {100, 100, 200, 100});
    view.gameObject().AddComponent<Mask>();
    // Children are placed relative to the view. "Inside" lands at (250, 150) and overlaps the
    // view's lower right corner, so it is drawn whole and left to the clip; "Outside" starts at y
    // = 400, below the view's end at 200, and yields no command.
    Solid("Inside", view.transform(), {150, 50, 100, 100}, "inside");
    Solid("Outside", view.transform(), {0, 300, 10, 10}, "outside");
    // The inner node spans x 50 to 150 on the canvas and the view begins at 100, so their overlap
    // is 50 wide. "Deep" starts at x = 110, within that overlap.
    RectTransform& inner = Node("Inner", view.transform(), {-50, 0, 100, 50});
    inner.gameObject().AddComponent<Mask>();
    Solid("Deep", inner.transform(), {60, 0, 10, 10}, "deep");
    Solid("After", Root(), {0, 0, 10, 10}, "after");

    Redraw();
    std::vector<std::string> seen;
    for (const auto& c : painter.commands)
        seen.push_back(c.kind == Kind::PushClip  ? "push"
                       : c.kind == Kind::PopClip ? "pop"
                                                 : c.name);
    EXPECT_THAT(seen, ElementsAre("push", "inside", "push", "deep", "pop", "pop", "after"));
    EXPECT_EQ(painter.commands[0].rect, (UiRect{100, 100, 200, 100}));
    // The inner clip is already intersected with the outer one.
    EXPECT_EQ(painter.commands[2].rect, (UiRect{100, 100, 50, 50}));
}

TEST_F(DrawTest, ImagesCarryFillPreserveAspectTintAndMirroring) {
    ui.SetScreen(UiScreen::Window({1920, 1080}));
    Image& bar = Solid("Bar", Root(), {10, 10, 200, 20}, "");
    bar.SetColor({1, 0, 0, 1});
    Image& cooldown = Solid("Cooldown", Root(), {0, 0, 100, 100}, "icon_grenade");
    cooldown.SetFillMethod(FillMethod::Radial360, FillOrigin::Top);
    cooldown.SetFillAmount(0.25f);
    Image& hp = Solid("Hp", Root(), {0, 0, 100, 10}, "");
    hp.SetFillMethod(FillMethod::Horizontal);
    hp.SetFillAmount(7);  // clamped
    // The painter is the source of picture sizes. A 50 by 100 picture in a 100 by 100 node is
    // limited by height and centred, giving x = 25 and width 50, or 37.5 and 75 in pixels.
    painter.drawableSizes["portrait"] = {50, 100};
    Image& portrait = Solid("Portrait", Root(), {0, 0, 100, 100}, "portrait");
    portrait.SetPreserveAspect(true);
    Image& arrow = Solid("Arrow", Root(), {0, 0, 10, 10}, "arrow");
    arrow.transform().SetLocalScale({-1, 1});
    arrow.SetTint({1, 1, 1, 0.5f});

    Redraw();
    const auto fills = painter.Of(Kind::FillRect);
    // Stops here on a wrong count, because the indexing below would read past the end.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, (UiRect{15, 15, 300, 30}));
    EXPECT_EQ(fills[0]->color, (Color{1, 0, 0, 1}));
    // Images come in creation order: cooldown, hp, portrait, arrow. The bar is missing because it
    // was recorded as a FillRect, while hp, with a fill method set, stays an image even when full.
    const auto images = painter.Of(Kind::Image);
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0]->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(images[0]->fillOrigin, FillOrigin::Top);
    EXPECT_FLOAT_EQ(images[0]->fillAmount, 0.25f);
    EXPECT_EQ(images[1]->name, "");  // a solid bar drawn partially
    EXPECT_FLOAT_EQ(images[1]->fillAmount, 1);
    EXPECT_EQ(images[2]->rect, (UiRect{37.5f, 0, 75, 150}));
    EXPECT_TRUE(images[3]->flipX);
    EXPECT_FLOAT_EQ(images[3]->color.a, 0.5f);

    // Native size needs the picture's size from the painter.
    EXPECT_TRUE(portrait.SetNativeSize());
    // The size is in canvas units, so the 1.5 scale does not enter. The arrow has no size
    // registered with the painter, and its call reports failure.
    EXPECT_EQ(portrait.GetRectTransform()->CanvasRect().Size(), Vec2(50, 100));
    EXPECT_FALSE(arrow.SetNativeSize());
}

// Holds only what the wrapping and alignment checks compare; the defaulted equality lets
// ElementsAre match whole lines.
struct TextDraw {
    std::string text;
    Vec2 position;
    bool operator==(const TextDraw&) const = default;
};

std::vector<TextDraw> DrawnTexts(const RecordingPainter& p) {
    std::vector<TextDraw> out;
    for (const auto* c : p.Of(Kind::Text)) out.push_back({c->name, c->position});
    return out;
}

TEST_F(DrawTest, TextWrapsBreaksAndAligns) {
    // Font size 20: characters are 10 wide and lines 25 apart.
    Text& text = Node("Label", Root(), {0, 0, 100, 200})
                     .gameObject()
                     .AddComponent<Text>("hello world again abcdefghijkl", 20);
    text.SetAlignment(TextAnchor::UpperLeft);
    // Ten characters fit in the width of 100. "hello world" needs 11 and breaks at the space,
    // which is dropped; the 12-letter word fits on no line and is split after its tenth letter.
    Redraw();
    EXPECT_THAT(DrawnTexts(painter),
                ElementsAre(TextDraw{"hello", {0, 0}}, TextDraw{"world", {0, 25}},
                            TextDraw{"again", {0, 50}}, TextDraw{"abcdefghij", {0, 75}},
                            TextDraw{"kl", {0, 100}}));

    text.SetText("ab\ncdef");
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.GetRectTransform()->SetSizeDelta({200, 100});
    // Two lines are 50 high in a box of 100, so the first starts at 25. Each line is centred on
    // its own: (200 - 20) / 2 = 90 and (200 - 40) / 2 = 80.
    Redraw();
    EXPECT_THAT(DrawnTexts(painter),
                ElementsAre(TextDraw{"ab", {90, 25}}, TextDraw{"cdef", {80, 50}}));

    text.SetText("  x  ");  // unwrapped spaces are kept
    text.SetWrap(false);
    text.SetAlignment(TextAnchor::LowerRight);
    // Five characters with their spaces are 50 wide, so the line starts at 200 - 50 = 150 and 100
    // - 25 = 75.
    Redraw();
    EXPECT_THAT(DrawnTexts(painter), ElementsAre(TextDraw{"  x  ", {150, 75}}));
}

TEST_F(DrawTest, RichTextRunsKeepTheTextsAlphaAndScaleWithTheCanvas) {
    ui.SetScreen(UiScreen::Window({1920, 1080}));
    Text& text = Node("Label", Root(), {0, 0, 400, 40})
                     .gameObject()
                     .AddComponent<Text>("POINTS:  <COLOR=YELLOW>3</COLOR> left", 20);
    text.SetAlignment(TextAnchor::UpperLeft);
    text.SetColor({1, 1, 1, 0.5f});
    text.SetOutline({0, 0, 0, 1}, 2);
    EXPECT_EQ(text.PlainText(), "POINTS:  3 left");
    Redraw();
    const auto runs = painter.Of(Kind::Text);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->name, "POINTS:  ");
    EXPECT_EQ(runs[1]->name, "3");
    EXPECT_EQ(runs[2]->name, " left");
    // The tag replaces red, green and blue only; alpha still comes from the text's own colour.
    EXPECT_EQ(runs[1]->color, (Color{1, 1, 0, 0.5f}));
    EXPECT_EQ(runs[2]->color, (Color{1, 1, 1, 0.5f}));
    // 30 px font: 15 px characters, so "POINTS:  " ends at 9 × 15.
    EXPECT_FLOAT_EQ(runs[0]->fontSize, 30);
    EXPECT_EQ(runs[1]->position, Vec2(135, 0));
    // The outline scales like the font, 2 * 1.5 = 3, and its alpha of 1 is multiplied by the
    // text's 0.5.
    EXPECT_FLOAT_EQ(runs[1]->outlineWidth, 3);
    EXPECT_FLOAT_EQ(runs[1]->outlineColor.a, 0.5f);
}

}  // namespace
}  // namespace ui_testing
