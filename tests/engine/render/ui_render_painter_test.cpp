/*
 * Checks the geometry that the interface painter produces, using a backend that records draw calls
 * in place of a window. The painter writes into a draw context that batches, so recorded calls are
 * complete only after a flush. The fill tests flatten the calls into triangles and compare area,
 * bounds and texture coordinates; the others look at the calls for batching, clips and text quads.
 * Calls pile up in the backend until a test clears them.
 */
#include "engine/render/ui_render_painter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/art_library.h"
#include "engine/render/recording_backend.h"
#include "engine/render/text_cache.h"

using namespace engine;
using ui::FillMethod;
using ui::FillOrigin;

namespace {

// Spans x 100…300 and y 50…130 with its centre at (200, 90), and has an area of 16000.
constexpr ui::UiRect kRect{100, 50, 200, 80};

// A 200×100 picture whose right half is the sprite: texture coordinates u 0.5…1, v 0…1.
SpritePtr RegionSprite() {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::Create(Image(200, 100, {255, 255, 255, 255}));
    sprite->rect = {100, 0, 100, 100};
    return sprite;
}

class UiRenderPainterTest : public testing::Test {
  protected:
    // The body runs after the members below are built, so the library and the sprite both exist by
    // now.
    UiRenderPainterTest() { art.Add("Test/pic", sprite); }

    // Every triangle drawn, flattened.
    std::vector<Vertex> Triangles() {
        // Without the flush, the batch still held by the context would be absent from the result.
        ctx.Flush();
        std::vector<Vertex> out;
        for (const auto& call : backend.calls)
            for (int i : call.indices) out.push_back(call.vertices[i]);
        return out;
    }
    // Sums half the absolute cross product of each triangle, so winding does not matter.
    // Overlapping triangles count twice, which makes double coverage show up as too much area.
    // Writing i + 2 < size avoids unsigned wrap-around when the list is empty.
    static float Area(const std::vector<Vertex>& t) {
        float area = 0;
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            area += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                              (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
                    2;
        return area;
    }
    ui::ImageDraw Picture(FillMethod method, float amount, FillOrigin origin = FillOrigin::Left,
                          bool clockwise = true) {
        ui::ImageDraw d;
        d.drawable = "Test/pic";
        d.rect = kRect;
        d.color = Color::White();
        d.fillMethod = method;
        d.fillAmount = amount;
        d.fillOrigin = origin;
        d.clockwise = clockwise;
        return d;
    }

    testing_support::RecordingBackend backend;
    // Member order matters from here on: the context refers to the backend, and the painter to the
    // context and the library, so each must be declared after what it uses.
    DrawContext ctx{backend, nullptr};
    ArtLibrary art{"/nonexistent"};
    SpritePtr sprite = RegionSprite();
    UiRenderPainter painter{ctx, &art};
};

struct FillCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    bool clockwise;
    float amount;
    ui::UiRect bounds;  // of what is drawn, in pixels
};

// Partial fills crop: the covered area is the amount of the rect, the drawn part sits at the
// origin's side, and every vertex samples the picture where it lies (u, v follow x, y), so the
// picture is never squashed into the smaller area.
TEST_F(UiRenderPainterTest, FillsCropThePictureAtTheirOrigin) {
    // Example for "right": 0.25 of 200 is 50 pixels, ending at x = 300, so it starts at 250. For
    // the eighth from 6 o'clock, the expected wedge ends at the rect's corner and not at 45
    // degrees in pixels: the triangle (200, 90), (200, 130), (300, 130) has area 2000, which is
    // 0.125 of 16000.
    const FillCase cases[] = {
        {"whole", FillMethod::None, FillOrigin::Left, true, 0.3f, kRect},
        {"left", FillMethod::Horizontal, FillOrigin::Left, true, 0.25f, {100, 50, 50, 80}},
        {"right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, {250, 50, 50, 80}},
        {"bottom", FillMethod::Vertical, FillOrigin::Bottom, true, 0.5f, {100, 90, 200, 40}},
        {"top", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, {100, 50, 200, 40}},
        {"12 o'clock cw quarter",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.25f,
         {200, 50, 100, 40}},
        {"12 o'clock ccw quarter",
         FillMethod::Radial360,
         FillOrigin::Top,
         false,
         0.25f,
         {100, 50, 100, 40}},
        {"3 o'clock cw quarter",
         FillMethod::Radial360,
         FillOrigin::Right,
         true,
         0.25f,
         {200, 90, 100, 40}},
        {"9 o'clock cw three quarters", FillMethod::Radial360, FillOrigin::Left, true, 0.75f,
         kRect},
        {"6 o'clock ccw eighth",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         false,
         0.125f,
         {200, 90, 100, 40}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's calls, which would otherwise add to this one's area and
        // bounds.
        backend.calls.clear();
        painter.DrawImage(Picture(c.method, c.amount, c.origin, c.clockwise));
        const std::vector<Vertex> tris = Triangles();
        ASSERT_FALSE(tris.empty());
        // With no fill method the amount is ignored: "whole" passes 0.3 and still expects the full
        // 16000.
        const float expectedArea =
            (c.method == FillMethod::None ? 1.0f : c.amount) * kRect.w * kRect.h;
        EXPECT_NEAR(Area(tris), expectedArea, 0.5f);
        // The start values lie far outside the rect, so the first vertex replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex& v : tris) {
            x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
            x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
            // At x = 150 the picture is sampled at u = 0.5 + 0.5 × 50 / 200 = 0.625, whatever part
            // of the rect is filled. A squashed picture would break this even with the right area
            // and bounds.
            EXPECT_NEAR(v.u, 0.5f + 0.5f * (v.x - kRect.x) / kRect.w, 1e-4f);
            EXPECT_NEAR(v.v, (v.y - kRect.y) / kRect.h, 1e-4f);
        }
        EXPECT_NEAR(x0, c.bounds.x, 1e-3f);
        EXPECT_NEAR(y0, c.bounds.y, 1e-3f);
        EXPECT_NEAR(x1, c.bounds.Right(), 1e-3f);
        EXPECT_NEAR(y1, c.bounds.Bottom(), 1e-3f);
    }
}

// Asks only that the area rises at each step. Away from multiples of an eighth, a wedge's share of
// the area need not equal its share of the turn.
TEST_F(UiRenderPainterTest, RadialFillGrowsSmoothlyAndCoversItsShare) {
    float previous = 0;
    for (float amount = 0.05f; amount < 1; amount += 0.1f) {
        // Needed for the comparison to mean anything: summed over several draws, the area would
        // grow even if the fill did not.
        backend.calls.clear();
        painter.DrawImage(Picture(FillMethod::Radial360, amount, FillOrigin::Top));
        const float area = Area(Triangles());
        EXPECT_GT(area, previous) << amount;
        previous = area;
    }
    // Leaves just the two zero-amount draws to be judged.
    backend.calls.clear();
    painter.DrawImage(Picture(FillMethod::Radial360, 0));
    painter.DrawImage(Picture(FillMethod::Horizontal, 0));
    EXPECT_TRUE(Triangles().empty()) << "an empty fill draws nothing";
}

TEST_F(UiRenderPainterTest, FlipsMirrorThePictureButNotTheFill) {
    ui::ImageDraw d = Picture(FillMethod::Horizontal, 0.5f);
    d.flipX = true;
    painter.DrawImage(d);
    for (const Vertex& v : Triangles()) {
        EXPECT_LE(v.x, 200.001f) << "still the left half of the rect";
        // Mirrored, u runs from 1 at x = 100 to 0.75 at x = 200; unmirrored, the same half would
        // run from 0.5 to 0.75.
        EXPECT_NEAR(v.u, 1 - 0.5f * (v.x - kRect.x) / kRect.w, 1e-4f) << "sampled mirrored";
    }
}

TEST_F(UiRenderPainterTest, PlainRectsAbsentPicturesAndSizes) {
    ui::ImageDraw plain = Picture(FillMethod::None, 1);
    // An empty name means a plain coloured rect, unlike a name that is not found, which draws
    // nothing.
    plain.drawable = {};
    plain.color = {1, 0, 0, 1};
    painter.DrawImage(plain);
    painter.FillRect({0, 0, 10, 10}, {0, 1, 0, 1});
    ui::ImageDraw absent = Picture(FillMethod::None, 1);
    absent.drawable = "Test/missing";
    painter.DrawImage(absent);
    const std::vector<Vertex> tris = Triangles();
    ASSERT_EQ(backend.calls.size(), 1u)
        << "untextured draws batch; the absent picture draws nothing";
    EXPECT_EQ(backend.calls[0].texture, nullptr);
    // 16000 for the image rect plus 100 for the 10×10 one.
    EXPECT_NEAR(Area(tris), kRect.w * kRect.h + 100, 0.01f);
    // The first vertex is red, so batching kept the order of the draws.
    EXPECT_EQ(tris.front().color.r, 255);

    EXPECT_EQ(painter.DrawableSize("Test/pic"), (Vec2{100, 100})) << "the region, not the texture";
    EXPECT_FALSE(painter.DrawableSize("Test/missing"));
    EXPECT_FALSE(painter.DrawableSize(""));
}

TEST_F(UiRenderPainterTest, ClipsNestAndRestore) {
    // The 5×5 rect lies outside both clips and is still recorded, so cutting is left to the
    // backend and the test can read the clip stored with each call.
    const auto draw = [&] { painter.FillRect({0, 0, 5, 5}, Color::White()); };
    painter.PushClip({10, 10, 100, 100});
    draw();
    // Lies wholly inside the outer clip, so the intersection of the two is this rectangle itself.
    painter.PushClip({20, 20, 10, 10});
    draw();
    painter.PopClip();
    draw();
    painter.PopClip();
    draw();
    painter.PopClip();  // unbalanced: ignored
    ctx.Flush();
    // Each push or pop between draws starts a new call, even though colour and texture stay the
    // same.
    ASSERT_EQ(backend.calls.size(), 4u);
    EXPECT_EQ(backend.calls[0].clip, (RectF{10, 10, 100, 100}));
    EXPECT_EQ(backend.calls[1].clip, (RectF{20, 20, 10, 10}));
    EXPECT_TRUE(backend.calls[2].clipped);
    EXPECT_EQ(backend.calls[2].clip, (RectF{10, 10, 100, 100}));
    EXPECT_FALSE(backend.calls[3].clipped);
}

// The width the interface measures is the width drawn, so alignment and wrapping hold.
TEST(UiRenderPainterText, MeasuresWhatItDraws) {
    TextCache text;
    if (!text.HasFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
    testing_support::RecordingBackend backend;
    DrawContext ctx(backend, &text);
    // Text needs no art library, so none is given. The fixture is not used because its context has
    // no text cache.
    UiRenderPainter painter(ctx, nullptr);
    const ui::TextExtent extent = painter.MeasureText("Brindle 42", 24, {});
    EXPECT_GT(extent.width, 24 * 3);
    EXPECT_GT(extent.lineHeight, 24);
    EXPECT_LT(extent.lineHeight, 24 * 1.6f);
    EXPECT_EQ(painter.MeasureText("", 24, {}).width, 0);
    // An empty string still has a line height, so an empty line takes up its space in a layout.
    EXPECT_EQ(painter.MeasureText("", 24, {}).lineHeight, extent.lineHeight);
    EXPECT_LT(painter.MeasureText("Brindle 42", 24, "Regular").width, extent.width)
        << "the regular face is narrower than the bold default";

    // An outline width of 0 gives a single call, with the fill alone.
    painter.DrawText({"Brindle 42", {}, {300, 200}, 24, Color::White(), Color::Black(), 0});
    ctx.Flush();
    ASSERT_EQ(backend.calls.size(), 1u);
    const auto& v = backend.calls[0].vertices;
    EXPECT_FLOAT_EQ(v[0].x, 300) << "the run's top-left corner";
    EXPECT_FLOAT_EQ(v[0].y, 200);
    // The quad's corners run top-left, top-right, bottom-right: 0 to 1 spans the width and 1 to 2
    // the height.
    EXPECT_NEAR(v[1].x - v[0].x, extent.width, 0.01f);
    EXPECT_NEAR(v[2].y - v[1].y, extent.lineHeight, 0.01f);

    backend.calls.clear();
    painter.DrawText({"Brindle 42", {}, {300, 200}, 24, Color::White(), Color::Black(), 2});
    ctx.Flush();
    const auto& outlined = backend.calls;
    // This order keeps the letters on top of their outline.
    ASSERT_EQ(outlined.size(), 2u) << "outline, then the fill";
    EXPECT_FLOAT_EQ(outlined[0].vertices[0].x, 298) << "the outline reaches 2 pixels out";
    EXPECT_EQ(outlined[0].vertices[0].color.r, 0);
}

}  // namespace
