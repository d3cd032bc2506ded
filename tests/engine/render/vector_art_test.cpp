/*
 * Takes drawables from JSON text to pixels: ParseVectorDrawable gives a drawable or an error,
 * LayoutVectorDrawable fixes the raster size and scale, and RasterizeVectorDrawable paints with
 * that layout. Expected values come from geometry. A unit spans pixelsPerUnit pixels, a drawable
 * that is not a tile gets a 2-pixel margin on each side, and y points up while image rows run
 * down. Areas are checked by summing alpha, positions by reading single pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/vector_art.h"
#include "engine/render/vector_rasterizer.h"

using namespace engine;
using json = nlohmann::ordered_json;

namespace {

// A parse error is recorded as a failure but does not stop the test. The empty drawable returned
// then keeps the caller from dereferencing an empty optional.
VectorDrawable Parse(const char* text) {
    VectorParseResult r = ParseVectorDrawable(json::parse(text), "test");
    EXPECT_TRUE(r.drawable) << r.error;
    return r.drawable ? *r.drawable : VectorDrawable{};
}

// The raster must be made with the layout of the same drawable; layoutOut hands that layout to
// tests that inspect it.
Image Raster(const VectorDrawable& d, RasterLayout* layoutOut = nullptr) {
    const RasterLayout layout = LayoutVectorDrawable(d);
    if (layoutOut) *layoutOut = layout;
    return RasterizeVectorDrawable(d, layout);
}

// Sums coverage in pixels, a half-covered pixel counting about 0.5. For opaque shapes that do not
// overlap, the result is their area in pixels.
double AlphaSum(const Image& img) {
    double sum = 0;
    for (const Rgba8& p : img.Pixels()) sum += p.a / 255.0;
    return sum;
}

// Each text is valid JSON, so the rejection comes from the drawable parser and not from
// json::parse. Numbers such as 1e308 are finite doubles and are still refused as out of range.
TEST(VectorArtParse, RejectsFaultsWithTheirPlace) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([1, 2])", "a drawable is a JSON object"},
        {R"({"shapes": []})", "non-empty \"shapes\""},
        {R"({"shapes": [{"type": "star", "fill": "#fff"}]})",
         "shape 0: unknown shape type \"star\""},
        {R"({"shapes": [{"type": "circle", "fill": "#fff"}]})", "shape 0: needs \"radius\""},
        {R"({"shapes": [{"type": "circle", "radius": "big", "fill": "#fff"}]})",
         "must be a number"},
        {R"({"shapes": [{"type": "circle", "radius": -1, "fill": "#fff"}]})",
         "radius must be positive"},
        {R"({"shapes": [{"type": "circle", "radius": 1e308, "fill": "#fff"}]})",
         "\"radius\" = 1e+308 is out of range"},
        {R"({"shapes": [{"type": "polygon", "points": [[0,0],[1e300,1],[1,1]], "fill": "#fff"}]})",
         "point is not finite or out of range"},
        {R"({"shapes": [{"type": "polygon", "points": [[0,0],[1,1]], "fill": "#fff"}]})",
         "at least 3 points"},
        {R"({"shapes": [{"type": "polygon", "points": [[0,0],[1],[1,1]], "fill": "#fff"}]})",
         "a point is [x, y]"},
        {R"({"shapes": [{"type": "polyline", "points": [[0,0],[1,1]], "fill": "#fff"}]})",
         "a polyline cannot be filled"},
        {R"({"shapes": [{"type": "rect", "size": [1, 1]}]})", "paints nothing"},
        {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": "red"}]})", "expected a colour"},
        {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": {"linear": {"from": [0,0],
            "to": [1,0], "stops": [[0, "#000"]]}}}]})",
         "at least two \"stops\""},
        {R"({"shapes": [{"type": "rect", "size": [1, 1], "fill": {"linear": {}, "radial": {}}}]})",
         "a gradient is"},
        {R"({"shapes": [{"type": "circle", "radius": 1, "stroke": {"width": 0.1}}]})",
         "stroke needs a \"color\""},
        {R"({"pixelsPerUnit": 0, "shapes": [{"type": "circle", "radius": 1, "fill": "#fff"}]})",
         "pixelsPerUnit must be positive"},
        {R"({"tile": 1, "shapes": [{"type": "circle", "radius": 1, "fill": "#fff"}]})",
         "\"tile\" must be true or false"},
    };
    for (const Case& c : cases) {
        const VectorParseResult r = ParseVectorDrawable(json::parse(c.json), "x");
        EXPECT_FALSE(r.drawable) << c.json;
        // Only a fragment of the message is compared, so the wording around it may change.
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.json << "\n  gave: " << r.error;
    }
}

// Short notation doubles each digit, so the 8 in "#f008" becomes 0x88 = 136. Alpha defaults to 1
// when absent, and an array component above 1 is clamped, as the 2 is here. A missing hash, a
// wrong digit count, a digit that is not hexadecimal, too few components or a bare number gives
// nullopt.
TEST(VectorArtParse, ReadsColoursInEveryNotation) {
    struct Case {
        json value;
        std::optional<Color> color;
    } cases[] = {
        {"#fff", Color{1, 1, 1, 1}},
        {"#f008", Color::FromRgba8(255, 0, 0, 136)},
        {"#336699", Color::FromRgba8(0x33, 0x66, 0x99)},
        {"#33669980", Color::FromRgba8(0x33, 0x66, 0x99, 0x80)},
        {json::array({0.5, 0.25, 2}), Color{0.5f, 0.25f, 1, 1}},
        {json::array({0, 0, 0, 0.5}), Color{0, 0, 0, 0.5f}},
        {"336699", std::nullopt},
        {"#12345", std::nullopt},
        {"#gg0000", std::nullopt},
        {json::array({1, 1}), std::nullopt},
        {42, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseColor(c.value), c.color) << c.value.dump();
}

TEST(VectorRasterizer, CircleCoversItsAreaWithSmoothEdges) {
    const VectorDrawable d = Parse(
        R"({"pixelsPerUnit": 100, "shapes": [{"type": "circle", "radius": 0.3, "fill": "#ff8000"}]})");
    RasterLayout layout;
    const Image img = Raster(d, &layout);
    EXPECT_EQ(img.Width(), 60 + 4) << "diameter plus a two-pixel margin on each side";
    EXPECT_EQ(img.Height(), 64);
    // The radius is 30 pixels, so the area is about 2827 and the tolerance of 0.5 percent about 14
    // pixels.
    EXPECT_NEAR(AlphaSum(img), kPi * 30 * 30, kPi * 30 * 30 * 0.005);
    EXPECT_EQ(img.At(32, 32), (Rgba8{255, 128, 0, 255}));
    EXPECT_EQ(img.At(0, 0).a, 0);
    int partial = 0;
    for (const Rgba8& p : img.Pixels()) partial += p.a > 0 && p.a < 255;
    // The rim is about 188 pixels long (2π·30), so a smooth edge easily gives more than 100 partly
    // covered pixels.
    EXPECT_GT(partial, 100) << "the rim is anti-aliased";
    // Transparent border pixels carry the shape's colour, so filtering shows no dark fringe.
    EXPECT_EQ(img.At(32, 1).r, 255);
    EXPECT_EQ(img.At(32, 1).a, 0);
}

TEST(VectorRasterizer, GradientsRunBetweenTheirStops) {
    const VectorDrawable d = Parse(R"({"pixelsPerUnit": 100, "shapes": [
        {"type": "rect", "center": [0.5, 0.25], "size": [1, 0.5],
         "fill": {"linear": {"from": [0, 0], "to": [1, 0], "stops": [[0, "#000000"], [1, "#ffffff"]]}}},
        {"type": "circle", "center": [0.5, 0.25], "radius": 0.1,
         "fill": {"radial": {"center": [0.5, 0.25], "radius": 0.1, "stops": [[0, "#ff0000"], [1, "#0000ff"]]}}}
    ]})");
    const Image img = Raster(d);
    // Row 10 lies above the disc, which covers rows 17 to 37, so only the linear gradient is read.
    // Column x lies x - 2 pixels into the 100-pixel ramp: column 52 is its middle, about 128.
    const auto grey = [&](int x) { return img.At(x, 10).r; };
    EXPECT_LT(grey(3), 5);
    EXPECT_NEAR(grey(52), 128, 3);
    EXPECT_GT(grey(100), 250);
    // The radial stop colours: red at the centre, bluer towards its rim.
    const Rgba8 centre = img.At(52, 27), rim = img.At(52 + 8, 27);
    EXPECT_GT(centre.r, 220);
    EXPECT_LT(centre.b, 40);
    EXPECT_GT(rim.b, rim.r);
}

TEST(VectorRasterizer, LaterShapesPaintOverEarlierOnesAndStrokesFollowTheEdge) {
    const VectorDrawable d = Parse(R"({"pixelsPerUnit": 100, "shapes": [
        {"type": "rect", "size": [1, 1], "fill": "#00ff00", "stroke": {"width": 0.1, "color": "#000000"}},
        {"type": "rect", "size": [0.2, 0.2], "fill": "#0000ff", "opacity": 0.5},
        {"type": "polyline", "points": [[-0.3, 0.3], [0.3, 0.3]], "stroke": {"width": 0.04, "color": "#ffffff"}}
    ]})");
    const Image img = Raster(d);
    // 1.1 units with the stroke: 110 pixels + margins; the rectangle edge is 2 + 5 pixels in.
    ASSERT_EQ(img.Width(), 114);
    // Row 32 lies between the white line, around row 27, and the blue square, which starts at row
    // 47, so it shows the plain green fill.
    EXPECT_EQ(img.At(57, 57 - 25), (Rgba8{0, 255, 0, 255})) << "inside the fill";
    EXPECT_EQ(img.At(57, 7), (Rgba8{0, 0, 0, 255})) << "on the outline";
    EXPECT_EQ(img.At(57, 4).a, 255) << "the outline reaches half its width outside";
    // At opacity 0.5 the blue adds half of 255 and leaves half of the green, so both channels come
    // to about 128.
    const Rgba8 mixed = img.At(57, 57);
    EXPECT_NEAR(mixed.g, 128, 2) << "half-opaque blue over green";
    EXPECT_NEAR(mixed.b, 128, 2);
    // The centre is at row 57 and y 0.3 is 30 pixels above it, hence row 27. With y pointing down
    // the line would be at row 87.
    EXPECT_EQ(img.At(57, 27), (Rgba8{255, 255, 255, 255})) << "the open line at y 0.3";
    EXPECT_EQ(img.At(57, 33), (Rgba8{0, 255, 0, 255})) << "beside the line";
}

TEST(VectorRasterizer, RotatedAndRoundedShapesKeepTheirArea) {
    const VectorDrawable d = Parse(R"({"pixelsPerUnit": 100, "shapes": [
        {"type": "rect", "size": [0.8, 0.4], "radius": 0.1, "rotation": 30, "fill": "#fff"},
        {"type": "ellipse", "center": [1, 0], "radii": [0.3, 0.1], "rotation": 90, "fill": "#fff"}
    ]})");
    // Each rounded corner loses a square of side r less a quarter circle, together (4 - π)·r² with
    // r² = 0.01. The factor 1e4 is 100 pixels per unit squared, which gives about 3114 pixels. The
    // ellipse adds about 942 and lies clear of the rectangle, so the alpha sums simply add up.
    const double roundedRect = (0.8 * 0.4 - (4 - kPi) * 0.01) * 1e4;
    const double ellipse = kPi * 0.3 * 0.1 * 1e4;
    EXPECT_NEAR(AlphaSum(Raster(d)), roundedRect + ellipse, (roundedRect + ellipse) * 0.01);
    // Turning by 90 degrees swaps the radii: 0.3 now reaches up from y 0, and 0.1 reaches right
    // from x 1.
    const RectF ellipseBox = d.shapes[1].Bounds();
    EXPECT_NEAR(ellipseBox.YMax(), 0.3f, 1e-5f) << "the ellipse turned upright";
    EXPECT_NEAR(ellipseBox.XMax(), 1.1f, 1e-5f);
    // Turned by 30°, the rounded rectangle reaches 0.3·sin 30° + 0.1·cos 30° + 0.1 up.
    EXPECT_NEAR(d.shapes[0].Bounds().YMax(), 0.15f + 0.1f * std::sqrt(3.0f) / 2 + 0.1f, 1e-5f);
}

TEST(VectorRasterizer, SpriteKnowsSizeAndPivotBeforeRasterising) {
    VectorDrawable d = Parse(R"({"pixelsPerUnit": 50, "pivot": [0, 0], "shapes": [
        {"type": "rect", "center": [0, 1], "size": [1, 2], "fill": "#fff"}]})");
    const SpritePtr sprite = MakeVectorSprite(d);
    // This has to be checked before the call to Pixels() below, which does the rasterising.
    EXPECT_FALSE(sprite->texture->HasPixels()) << "nothing is rasterised until first drawn";
    // One by two units at 50 pixels per unit is 50 by 100, and the margins add 4 to each side
    // length.
    EXPECT_EQ(sprite->rect.w, 54);
    EXPECT_EQ(sprite->rect.h, 104);
    EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
    // The pivot is a fraction of the sprite rectangle counted from its bottom. The shape's lower
    // edge at y 0 lies above a 2-pixel margin, hence 2/104.
    EXPECT_NEAR(sprite->pivot.y, 2.0f / 104, 1e-6f) << "the pivot sits on the bottom edge";
    const RectF local = sprite->LocalBounds();
    // The margin belongs to the local bounds: 2 pixels at 50 per unit reach 0.04 below the pivot
    // and 0.04 above the shape's top at 2.
    EXPECT_NEAR(local.y, -0.04f, 1e-5f);
    EXPECT_NEAR(local.YMax(), 2.04f, 1e-5f);
    EXPECT_EQ(sprite->texture->Pixels().Width(), 54);
    EXPECT_TRUE(sprite->texture->HasPixels());
}

TEST(VectorRasterizer, TilesHaveNoMarginSoCopiesMeet) {
    const VectorDrawable d = Parse(R"({"tile": true, "pixelsPerUnit": 10, "shapes": [
        {"type": "rect", "size": [16, 2], "fill": "#336699"}]})");
    RasterLayout layout;
    const Image img = Raster(d, &layout);
    EXPECT_EQ(img.Width(), 160);
    EXPECT_EQ(img.Height(), 20);
    // A see-through corner would show as a seam wherever two copies touch.
    for (Vec2 corner : {Vec2{0, 0}, Vec2{159, 0}, Vec2{0, 19}, Vec2{159, 19}})
        EXPECT_EQ(img.At(int(corner.x), int(corner.y)).a, 255);
}

TEST(VectorRasterizer, HugeDrawablesAreScaledToTheLargestRaster) {
    const VectorDrawable d = Parse(R"({"pixelsPerUnit": 1000, "shapes": [
        {"type": "rect", "size": [100, 10], "fill": "#fff"}]})");
    const RasterLayout layout = LayoutVectorDrawable(d);
    EXPECT_LE(layout.width, kMaxRasterSide);
    // The layout lowers its own scale, so code placing pixels must use layout.pixelsPerUnit and
    // not the drawable's value. The margin stays 2 pixels a side, so 4 is taken off before
    // dividing by the 100 units.
    EXPECT_NEAR(layout.pixelsPerUnit, (kMaxRasterSide - 4) / 100.0f, 0.01f);
}

// Every drawable shipped under resources/Art parses and paints something.
TEST(VectorArtContent, EveryShippedDrawableIsValid) {
    const std::filesystem::path art = std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources/Art";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
        if (entry.path().extension() != ".json") continue;
        const VectorParseResult r = LoadVectorDrawable(entry.path());
        ASSERT_TRUE(r.drawable) << r.error;
        const Image img = Raster(*r.drawable);
        // The painted area must exceed 5 percent of the image, which catches art that parses but
        // draws next to nothing.
        EXPECT_GT(AlphaSum(img), img.Width() * img.Height() * 0.05) << entry.path();
        ++checked;
    }
    // Without this an empty folder would pass.
    EXPECT_GT(checked, 0);
}

}  // namespace
