/*
 * Checks how an atlas packs drawables onto shared texture pages. Add reserves a rectangle and
 * returns a sprite at once; pixels are made when the page's texture is first asked for them, and
 * from then on the page takes no more art. Later art opens a smaller page shaped to fit it, and
 * overflow opens larger ones up to the full size. Tiles and art over half a page get a texture of
 * their own, which PageCount leaves out.
 */
#include <gtest/gtest.h>

#include "engine/render/vector_atlas.h"

using namespace engine;

namespace {

// A disc takes 200 × radius pixels plus 4 of margin, so radius 0.2 gives 44; a tile has no margin.
// The colour must be one ParseColor accepts, since its result is dereferenced unchecked.
VectorDrawable Disc(float radius, const char* color, bool tile = false) {
    VectorDrawable d;
    d.pixelsPerUnit = 100;
    d.tile = tile;
    VectorShape s;
    s.kind = ShapeKind::Circle;
    s.radii = {radius, radius};
    Paint p;
    p.color = *ParseColor(color);
    s.fill = p;
    d.shapes.push_back(s);
    return d;
}

// Rectangles that only touch do not overlap: one at x 0 of width 10 and one at x 10 are apart.
bool Overlap(const RectI& a, const RectI& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(VectorAtlas, SharesOnePageAndPaintsEachDrawableInItsRectangle) {
    VectorAtlas atlas(256);
    const char* colors[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#00ffff"};
    std::vector<SpritePtr> sprites;
    std::vector<VectorDrawable> drawables;
    for (int i = 0; i < 5; ++i) {
        // The sides are 44, 64, 84, 104 and 124 pixels, the largest still under half of the
        // 256-pixel page.
        drawables.push_back(Disc(0.2f + 0.1f * i, colors[i]));
        sprites.push_back(atlas.Add(drawables.back()));
    }
    EXPECT_EQ(atlas.PageCount(), 1);
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->texture, sprites[0]->texture);
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(sprites[i]->rect, sprites[j]->rect));
    }
    EXPECT_FALSE(sprites[0]->texture->HasPixels()) << "nothing rasterised yet";
    const Image& page = sprites[0]->texture->Pixels();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const VectorDrawable& d = drawables[i];
        // Comparing with a raster of the drawable alone shows that its place on the page changes
        // no pixel and that no neighbour spills in.
        const Image alone = RasterizeVectorDrawable(d, LayoutVectorDrawable(d));
        const RectI& r = sprites[i]->rect;
        ASSERT_EQ(r.w, alone.Width());
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                ASSERT_EQ(page.At(r.x + x, r.y + y), alone.At(x, y)) << "sprite " << i;
        // The pivot is relative to the sprite's own rectangle, not to the page.
        EXPECT_FLOAT_EQ(sprites[i]->pivot.x, 0.5f);
    }
}

TEST(VectorAtlas, ARasterisedPageIsClosedAndFullPagesOverflow) {
    VectorAtlas atlas(128);
    const SpritePtr first = atlas.Add(Disc(0.2f, "#fff"));
    // Asking for the pixels is what closes the page; without this call the second disc could share
    // it.
    first->texture->Pixels();
    const SpritePtr second = atlas.Add(Disc(0.2f, "#fff"));
    EXPECT_NE(second->texture, first->texture) << "pixels already made never change";
    EXPECT_EQ(atlas.PageCount(), 2);
    // An eighth of 128 is 16, too small for a 44-pixel disc, so the side grows to 64.
    EXPECT_EQ(atlas.PageSize(1), std::make_pair(64, 64))
        << "after a closed page: an eighth of the side, grown to fit";
    for (int i = 0; i < 12; ++i) atlas.Add(Disc(0.25f, "#fff"));  // 54 pixels square each
    // Two 54-pixel squares fit along 128, so a page holds four and twelve discs need three more
    // pages.
    EXPECT_EQ(atlas.PageCount(), 5) << "none fits beside the second on 64 pixels, four on 128";
    EXPECT_EQ(atlas.PageSize(2), std::make_pair(128, 128)) << "an overflowing page: a larger one";
    EXPECT_EQ(atlas.PageSize(4), std::make_pair(128, 128)) << "never beyond the full size";

    const SpritePtr big = atlas.Add(Disc(0.4f, "#fff"));  // 84 pixels: over half a page
    const SpritePtr tile = atlas.Add(Disc(0.1f, "#fff", true));
    EXPECT_EQ(big->texture->Width(), big->rect.w) << "a texture of its own";
    EXPECT_EQ(tile->texture->Width(), tile->rect.w) << "a tile wraps, so it cannot share";
    EXPECT_EQ(atlas.PageCount(), 5);
}

TEST(VectorAtlas, ArtAppearingLaterGetsAPageShapedLikeIt) {
    VectorAtlas atlas(1024);
    atlas.Add(Disc(0.2f, "#fff"))->texture->Pixels();  // the scene's page, drawn
    VectorDrawable banner;
    banner.pixelsPerUnit = 100;
    VectorShape bar;
    bar.kind = ShapeKind::Rect;
    bar.size = {3, 0.5f};  // 304 × 54 pixels with the margin
    bar.fill = Paint{};
    banner.shapes.push_back(bar);
    const SpritePtr sprite = atlas.Add(banner);
    EXPECT_EQ(atlas.PageCount(), 2);
    // The start is an eighth of 1024, 128 a side. Only the width grows, to 512 for the 304 pixels,
    // while 54 rows already fit.
    EXPECT_EQ(atlas.PageSize(1), std::make_pair(512, 128)) << "not a 512-pixel square";
    EXPECT_EQ(sprite->texture->Height(), 128);
}

TEST(VectorAtlas, ArtWiderThanTheOpenSmallPageGetsAPageThatHoldsIt) {
    VectorAtlas atlas(1024);
    atlas.Add(Disc(0.2f, "#fff"))->texture->Pixels();        // the scene's page, drawn
    const SpritePtr pistol = atlas.Add(Disc(0.3f, "#fff"));  // opens a 128-pixel page
    VectorDrawable rifle;
    rifle.pixelsPerUnit = 100;
    VectorShape bar;
    bar.kind = ShapeKind::Rect;
    bar.size = {2, 0.3f};  // about 204 pixels wide: more than the open page
    bar.fill = Paint{};
    rifle.shapes.push_back(bar);
    // The open page is 128 pixels wide and cannot grow to take 204, so a new page is needed. At
    // less than half of 1024 the art still goes on a page.
    const SpritePtr sprite = atlas.Add(rifle);
    EXPECT_NE(sprite->texture, pistol->texture);
    EXPECT_LE(sprite->rect.x + sprite->rect.w, sprite->texture->Width()) << "inside its page";
    EXPECT_LE(sprite->rect.y + sprite->rect.h, sprite->texture->Height());
    const Image& page = sprite->texture->Pixels();
    const Image alone = RasterizeVectorDrawable(rifle, LayoutVectorDrawable(rifle));
    const RectI& r = sprite->rect;
    EXPECT_EQ(page.At(r.x + r.w / 2, r.y + r.h / 2), alone.At(r.w / 2, r.h / 2)) << "painted";
}

}  // namespace
