/*
 * Renders real strings through the text cache and checks the pixels, the sharing of entries and
 * the limits on their number and bytes. Get returns a cached image or makes one. The cache may
 * grow past both limits within a frame, and EndFrame then trims it, least recently used entries
 * first. Textures are reference counted, so one that a caller still holds outlives its entry.
 */
#include <gtest/gtest.h>

#include "engine/render/text_cache.h"

using namespace engine;

namespace {

class TextCacheTest : public testing::Test {
  protected:
    // Skipping here also skips the test body. GoogleTest builds a new fixture for each test, so
    // each cache starts empty.
    void SetUp() override {
        if (!cache.HasFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
    }
    TextCache cache;
};

// Counts pixels whose alpha is above half. Soft glyph edges count only when mostly covered, and
// colour plays no part.
int LitPixels(const Texture& t) {
    int n = 0;
    for (const Rgba8& p : t.Pixels().Pixels()) n += p.a > 128;
    return n;
}

TEST_F(TextCacheTest, RendersWhiteGlyphsAndAnOutlineAroundThem) {
    const TextImage* img = cache.Get(FontFace::Bold, 32, 3, "Hi 42", TextAlign::Center);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->fill->Width(), img->width);
    // The outline adds its 3 pixels on each side, hence 6 in both directions.
    EXPECT_EQ(img->outline->Width(), img->width + 6);
    EXPECT_EQ(img->outline->Height(), img->height + 6);
    const int glyphs = LitPixels(*img->fill);
    EXPECT_GT(glyphs, 200);
    EXPECT_LT(glyphs, img->width * img->height / 2) << "letters, not a filled box";
    EXPECT_GT(LitPixels(*img->outline), glyphs) << "the outline is thicker than the letters";
    // Only fully opaque pixels are held to pure white; the blended edge pixels are left out.
    for (const Rgba8& p : img->fill->Pixels().Pixels()) {
        if (p.a == 255) {
            EXPECT_EQ(p, (Rgba8{255, 255, 255, 255}));
        }
    }
    // Empty text yields null instead of an empty image, so callers must check the result.
    EXPECT_EQ(cache.Get(FontFace::Regular, 32, 0, "", TextAlign::Left), nullptr);
}

TEST_F(TextCacheTest, ReusesEntriesAndDropsTheOldestWhenFull) {
    const TextImage* first = cache.Get(FontFace::Regular, 20, 0, "keep", TextAlign::Left);
    ASSERT_NE(first, nullptr);
    // Holding the texture keeps its address from being reused, so a later unequal pointer proves
    // that a new texture was made.
    const TexturePtr kept = first->fill;
    EXPECT_EQ(cache.Get(FontFace::Regular, 20, 0, "keep", TextAlign::Left)->fill, kept);
    EXPECT_NE(cache.Get(FontFace::Regular, 21, 0, "keep", TextAlign::Left)->fill, kept)
        << "another size is another entry";
    cache.EndFrame();
    // Together with the two "keep" entries of sizes 20 and 21 this makes kCapacity + 12 entries.
    for (size_t i = 0; i < TextCache::kCapacity + 10; ++i)
        cache.Get(FontFace::Regular, 20, 0, std::to_string(i), TextAlign::Left);
    EXPECT_GT(cache.Size(), TextCache::kCapacity) << "nothing is dropped during a frame";
    cache.EndFrame();
    EXPECT_LE(cache.Size(), TextCache::kCapacity);
    EXPECT_NE(cache.Get(FontFace::Regular, 20, 0, "keep", TextAlign::Left)->fill, kept)
        << "the least recently used entry went first";
    EXPECT_EQ(kept.use_count(), 1) << "only this test still holds the dropped texture";
}

TEST_F(TextCacheTest, LargeTextsAreDroppedPastTheByteLimit) {
    // Every size of a zooming title is a texture of its own: they must not pile up.
    TexturePtr latest;
    // These 26 sizes stay under the entry limit, so the trim below can only come from the byte
    // limit.
    for (int size = 60; size <= 160; size += 4) {
        const TextImage* img = cache.Get(FontFace::Bold, size, 8, "BRINDLE", TextAlign::Center);
        ASSERT_NE(img, nullptr);
        latest = img->fill;
    }
    EXPECT_GT(cache.Bytes(), TextCache::kMaxBytes) << "this many exceed the limit in one frame";
    EXPECT_LT(cache.Size(), TextCache::kCapacity);
    cache.EndFrame();
    // Once over the limit, the trim goes down to three quarters of it, which leaves room for new
    // texts.
    EXPECT_LE(cache.Bytes(), TextCache::kMaxBytes * 3 / 4);
    EXPECT_EQ(cache.Get(FontFace::Bold, 160, 8, "BRINDLE", TextAlign::Center)->fill, latest)
        << "the oldest go first";
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST_F(TextCacheTest, MultiLineTextIsTallerAndAsWideAsItsLongestLine) {
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    ASSERT_TRUE(cache.Measure(FontFace::Regular, 24, "WIDE LINE", w1, h1));
    ASSERT_TRUE(cache.Measure(FontFace::Regular, 24, "WIDE LINE\nok", w2, h2));
    EXPECT_EQ(w2, w1);
    EXPECT_EQ(h2, 2 * h1);
    const TextImage* img = cache.Get(FontFace::Regular, 24, 0, "WIDE LINE\nok", TextAlign::Center);
    ASSERT_NE(img, nullptr);
    // The rendered image may be up to 2 pixels shorter than two measured lines.
    EXPECT_GE(img->height, 2 * h1 - 2);
}

}  // namespace
