/*
 * Builds small scenes without a display, renders them into a recording backend and checks the
 * recorded draw calls: their order, vertices, colours and clip rectangles. The fixture supplies
 * the main camera; a test adds renderers, Draw() steps the engine and renders, and backend.calls
 * then holds the calls of that one render. Most expected positions follow from a 1280×720 screen
 * at 72 pixels per world unit: the world origin lands on (640, 360), and screen y runs down while
 * world y runs up.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/recording_backend.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_cover.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_renderer.h"
#include "support/headless_engine.h"

using namespace engine;
using testing::ElementsAre;
using testing_support::RecordingBackend;

namespace {

// Every call makes a new texture, so a texture pointer is enough to tell in the recorded calls
// which sprite was drawn. At the default 100 pixels per unit a 4-pixel sprite is 0.04 units wide,
// about 3 pixels on screen.
SpritePtr SolidSprite(int w, int h, float ppu = 100, Rgba8 c = {255, 255, 255, 255}) {
    return Sprite::FromTexture(Texture::Create(Image(w, h, c)), ppu);
}

class SceneRendererTest : public testing_support::HeadlessEngineTest {
  protected:
    SceneRendererTest() {
        GameObject& go = scene().CreateObject("Main Camera");
        camera = &go.AddComponent<Camera>();
        // This is half the view's height: 10 units share 720 lines. The width of 1280 pixels then
        // shows about 17.8 units, so anything beyond roughly 8.9 units left or right of the centre
        // is out of view.
        camera->orthographicSize = 5;  // 72 pixels per unit at 720 lines
    }

    SpriteRenderer& AddSprite(const char* name, SpritePtr sprite, Vec2 at = {}) {
        GameObject& go = scene().CreateObject(name);
        go.transform().SetPosition(at);
        return go.AddComponent<SpriteRenderer>(std::move(sprite));
    }

    // The engine frame comes first, so the render sees the scene as that frame left it. The text
    // cache passed on is null except in the test that makes one.
    RenderStats Draw() {
        Frames(1);
        return renderer.Render(backend, text.get());
    }

    // The texture of every textured call, in drawing order.
    std::vector<const Texture*> TexturedCalls() const {
        // Untextured fills are left out, and neighbouring sprites batched into one call appear
        // once.
        std::vector<const Texture*> out;
        for (const auto& c : backend.calls)
            if (c.texture) out.push_back(c.texture);
        return out;
    }

    Camera* camera;
    RecordingBackend backend;
    SceneRenderer renderer;
    // Made only by the test that needs it, since the fonts may be missing on a machine.
    std::unique_ptr<TextCache> text;
};

TEST_F(SceneRendererTest, OrderIsLayerThenOrderThenDepthThenCreationAndStaysPut) {
    // All the sprites overlap at the origin, so only the sorting keys decide. Each key is set
    // against the next one: b has the highest order but the lowest layer, so it still comes first.
    SpriteRenderer& a = AddSprite("a", SolidSprite(4, 4));
    SpriteRenderer& b = AddSprite("b", SolidSprite(4, 4));
    b.SetSortingLayer("Background");
    b.sortingOrder = 5;
    SpriteRenderer& c = AddSprite("c", SolidSprite(4, 4));
    c.sortingOrder = -1;
    SpriteRenderer& d = AddSprite("d", SolidSprite(4, 4));
    d.transform().SetLocalPosition(Vec3{0, 0, 1});  // further back
    SpriteRenderer& e = AddSprite("e", SolidSprite(4, 4));
    const auto tex = [](SpriteRenderer& r) { return r.sprite->texture.get(); };

    // a and e tie on layer, order and depth, and creation breaks the tie. Repeating the frame
    // shows that the tie does not flip from one render to the next.
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_THAT(TexturedCalls(), ElementsAre(tex(b), tex(c), tex(d), tex(a), tex(e)))
            << "frame " << frame;
    }
    // Order outranks both depth and creation, so a moves from before e to the very end.
    a.sortingOrder = 10;
    Draw();
    EXPECT_THAT(TexturedCalls(), ElementsAre(tex(b), tex(c), tex(d), tex(e), tex(a)));
}

TEST_F(SceneRendererTest, ScreenSpaceDrawsAboveTheWorldAndOverlaysAboveAll) {
    // Created first and put on a low layer, the cover must still come last. The world sprite gets
    // the opposite treatment with the "Text" layer, so layers cannot explain the result.
    auto& cover = scene().CreateObject("fade").AddComponent<ScreenCover>(Color{0, 0, 0, 0.5f});
    cover.SetSortingLayer("Background");
    SpriteRenderer& hud = AddSprite("hud", SolidSprite(10, 10, 1), {100, 100});
    hud.SetSpace(RenderSpace::Screen);
    SpriteRenderer& world = AddSprite("world", SolidSprite(10, 10));
    world.SetSortingLayer("Text");
    Draw();
    ASSERT_GE(backend.calls.size(), 4u);
    const auto& calls = backend.calls;
    EXPECT_EQ(calls[0].texture, nullptr) << "camera background first";
    EXPECT_EQ(calls[1].texture, world.sprite->texture.get());
    EXPECT_EQ(calls[2].texture, hud.sprite->texture.get());
    // Screen space is logical pixels (y down): the 10-pixel sprite at 1 pixel per unit is
    // centred on (100, 100) and upright, its top edge showing the texture's first row.
    EXPECT_FLOAT_EQ(calls[2].vertices[0].x, 95);
    EXPECT_FLOAT_EQ(calls[2].vertices[0].y, 95);
    EXPECT_FLOAT_EQ(calls[2].vertices[0].v, 0);
    // Vertex 2 is the corner diagonally opposite vertex 0, here the bottom right: 100 + 5 = 105.
    EXPECT_FLOAT_EQ(calls[2].vertices[2].y, 105);
    EXPECT_FLOAT_EQ(calls[2].vertices[2].v, 1);
    EXPECT_FALSE(calls[2].clipped);
    const auto& last = calls.back();
    EXPECT_EQ(last.texture, nullptr);
    EXPECT_EQ(last.vertices[2].x, 1280);
    EXPECT_EQ(last.vertices[2].y, 720);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(last.vertices[0].color.a, 128);

    cover.SetAlpha(0);
    Draw();
    EXPECT_EQ(backend.calls.back().texture, hud.sprite->texture.get())
        << "a clear cover draws nothing";
}

TEST_F(SceneRendererTest, SkipsHiddenCulledAndMaskedRenderers) {
    SpriteRenderer& shown = AddSprite("shown", SolidSprite(4, 4));
    // 100 units is 7200 pixels right of the centre, far outside the view.
    AddSprite("far away", SolidSprite(4, 4), {100, 0});
    AddSprite("inactive", SolidSprite(4, 4)).gameObject().SetActive(false);
    AddSprite("disabled", SolidSprite(4, 4)).SetEnabled(false);
    SpriteRenderer& masked = AddSprite("masked", SolidSprite(4, 4));
    masked.gameObject().SetLayer(8);
    // One bit stands for one layer: clearing bit 8 hides layer 8 from this camera and leaves the
    // others visible.
    camera->cullingMask = ~(1u << 8);
    SpriteRenderer& doomed = AddSprite("doomed", SolidSprite(4, 4));
    scene().Destroy(doomed.gameObject());

    const RenderStats stats = Draw();
    EXPECT_THAT(TexturedCalls(), ElementsAre(shown.sprite->texture.get()));
    // Only the sprite outside the view counts as culled. The inactive, disabled, masked and
    // destroyed ones appear in neither number.
    EXPECT_EQ(stats.renderersCulled, 1);
    EXPECT_EQ(stats.renderersDrawn, 1);

    // Even the background fill belongs to a camera, so nothing at all is recorded.
    camera->gameObject().SetActive(false);
    Draw();
    EXPECT_TRUE(backend.calls.empty()) << "no live camera: the world is not drawn";
}

TEST_F(SceneRendererTest, SpriteQuadFollowsPivotFlipAndMirroring) {
    // 100×50 pixels at 100 per unit: 1 × 0.5 units, pivot at the centre, placed at x 1.5: the
    // quad spans 712…784 at 72 pixels per unit.
    struct Case {
        bool flipX;
        float scaleX;
        // flipX swaps the texture's u and leaves the corner in place; a negative scale moves the
        // corner and leaves u alone. With both set, the corner lands at 784 with u 1.
        float firstX, firstU;  // the sprite's local bottom-left corner
    } cases[] = {
        {false, 1, 712, 0},
        {true, 1, 712, 1},
        {false, -1, 784, 0},  // mirrored by the transform: the corner lands on the right
        {true, -1, 784, 1},
    };
    SpriteRenderer& s = AddSprite("s", SolidSprite(100, 50), {1.5f, 0});
    for (const Case& c : cases) {
        s.flipX = c.flipX;
        s.transform().SetLocalScale({c.scaleX, 1});
        Draw();
        const auto quads = backend.Quads(s.sprite->texture.get());
        ASSERT_EQ(quads.size(), 1u);
        const auto& q = quads[0];
        EXPECT_FLOAT_EQ(q[0].x, c.firstX) << "flip " << c.flipX << " scale " << c.scaleX;
        // The sprite is 36 pixels tall around y 360, so its bottom edge lies at 378 and its top
        // edge at 342.
        EXPECT_FLOAT_EQ(q[0].y, 378);
        EXPECT_FLOAT_EQ(q[2].y, 342);
        EXPECT_FLOAT_EQ(q[0].u, c.firstU);
        EXPECT_FLOAT_EQ(q[0].v, 1) << "texture rows run down, the sprite's y runs up";
    }
}

TEST_F(SceneRendererTest, TextureOffsetAndTilingWrapInsideTheSprite) {
    SpriteRenderer& s = AddSprite("bg", SolidSprite(100, 100));
    // The sprite is 72 pixels wide, from 604 to 676, and u would run from 0.25 to 1.25. It is cut
    // where u reaches 1, after three quarters of the width: 604 + 54 = 658.
    s.uvOffset = {0.25f, 0};
    Draw();
    auto quads = backend.Quads(s.sprite->texture.get());
    ASSERT_EQ(quads.size(), 2u);
    // The left three quarters show u 0.25…1, the last quarter starts the texture again.
    EXPECT_FLOAT_EQ(quads[0][0].x, 604);
    EXPECT_FLOAT_EQ(quads[0][1].x, 658);
    EXPECT_FLOAT_EQ(quads[0][0].u, 0.25f);
    EXPECT_FLOAT_EQ(quads[0][1].u, 1);
    EXPECT_FLOAT_EQ(quads[1][0].x, 658);
    EXPECT_FLOAT_EQ(quads[1][0].u, 0);
    EXPECT_FLOAT_EQ(quads[1][1].u, 0.25f);

    s.uvOffset = {1.5f, 0};  // whole turns do not matter
    // The offset 1.5 counts as 0.5, and two tiles make u run from 0.5 to 2.5. Cutting at 1 and 2
    // gives three quads: 0.5 to 1, 0 to 1, and 0 to 0.5.
    s.tiling = {2, 1};
    Draw();
    quads = backend.Quads(s.sprite->texture.get());
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(quads[0][0].u, 0.5f);
    EXPECT_FLOAT_EQ(quads[1][0].u, 0);
    EXPECT_FLOAT_EQ(quads[1][1].u, 1);
    EXPECT_FLOAT_EQ(quads[2][1].u, 0.5f);
}

TEST_F(SceneRendererTest, SpritesSharingATextureBatchIntoOneCall) {
    SpritePtr shared = SolidSprite(8, 8);
    // x runs from -2.5 to 2.4, well inside the view, so none of the fifty is culled and the
    // triangle count below is exact.
    for (int i = 0; i < 50; ++i) AddSprite("same", shared, {i * 0.1f - 2.5f, 0});
    const RenderStats stats = Draw();
    EXPECT_EQ(stats.drawCalls, 2) << "background and one batch";
    EXPECT_EQ(stats.triangles, 2 + 100);

    SpritePtr other = SolidSprite(8, 8);
    for (int i = 0; i < 10; ++i) AddSprite("other", other).sortingOrder = 2 * i + 1;
    int order = 0;
    // Twenty shared sprites take the even orders 0 to 38; the other thirty stay at 0. The ten
    // others sit at 1, 3, up to 19, and cut the shared ones into eleven runs, since nothing
    // separates those from 20 to 38. With the background that makes 1 + 10 + 11 = 22 calls.
    for (SpriteRenderer* r : scene().FindObjectsOfType<SpriteRenderer>())
        if (r->sprite == shared && order < 20) r->sortingOrder = 2 * order++;
    EXPECT_EQ(Draw().drawCalls, 1 + 20 + 1) << "interleaved textures split the batch";
}

TEST_F(SceneRendererTest, EachCameraFillsAndClipsItsViewport) {
    // Viewports are fractions of the screen: half the width and the full height is 640×720 pixels.
    camera->viewport = {0, 0, 0.5f, 1};
    camera->backgroundColor = Color::Red();
    GameObject& second = scene().CreateObject("second");
    auto& cam2 = second.AddComponent<Camera>();
    cam2.viewport = {0.5f, 0, 0.5f, 1};
    // The higher depth draws later, which makes the last recorded call this camera's.
    cam2.depth = 1;
    cam2.clearBackground = false;
    SpriteRenderer& s = AddSprite("s", SolidSprite(10, 10));
    Draw();
    ASSERT_EQ(backend.calls.size(), 3u) << "the red fill, then the sprite through each camera";
    const auto& fill = backend.calls[0];
    EXPECT_EQ(fill.vertices[0].color, (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(fill.vertices[2].x, 640);
    EXPECT_TRUE(fill.clipped);
    EXPECT_EQ(fill.clip, (RectF{0, 0, 640, 720}));
    EXPECT_EQ(backend.calls[2].clip, (RectF{640, 0, 640, 720}));
    const auto quads = backend.Quads(s.sprite->texture.get());
    ASSERT_EQ(quads.size(), 2u);
    // The mean of two opposite corners is the sprite's centre. Both cameras look at the origin, so
    // it lies in the middle of each half: 320, and 640 + 320 = 960.
    EXPECT_FLOAT_EQ((quads[0][0].x + quads[0][2].x) / 2, 320);
    EXPECT_FLOAT_EQ((quads[1][0].x + quads[1][2].x) / 2, 960);
}

TEST_F(SceneRendererTest, LineHasItsWidthColoursAndSoftEdges) {
    GameObject& go = scene().CreateObject("beam");
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0}, {0, 0}, {1, 0}});
    line.SetWidth(0.5f, 0.25f);
    line.SetColors(Color::Red(), Color{0, 0, 1, 1});
    Draw();
    // Untextured like the camera's background fill, so both share one call.
    ASSERT_EQ(backend.calls.size(), 1u);
    // The first four vertices are the background quad. The line adds four for each of its three
    // points, in order across its width: outer edge, solid edge, solid edge, outer edge.
    const std::vector<Vertex> v(backend.calls[0].vertices.begin() + 4,
                                backend.calls[0].vertices.end());
    ASSERT_EQ(v.size(), 12u);
    // First point: 0.5 units = 36 pixels wide, plus a one-pixel feather on each side.
    EXPECT_FLOAT_EQ(v[0].y - v[3].y, -37);
    EXPECT_FLOAT_EQ(v[1].y - v[2].y, -35);
    EXPECT_EQ(v[0].color.a, 0);
    EXPECT_EQ(v[1].color, (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(v[9].color, (Rgba8{0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(v[10].y - v[9].y, 18 - 1) << "end width 0.25 units";
    // Six indices for the background, then two segments of three strips (feather, solid, feather)
    // with two triangles each: 6 + 36 = 42.
    EXPECT_EQ(backend.calls[0].indices.size(), 6 + 2u * 3 * 6);

    // Local points move with the object.
    line.useWorldSpace = false;
    go.transform().SetPosition({2, 0});
    Draw();
    // The first point's local x of -1 plus the object's 2 gives world x 1, which is 72 pixels
    // right of the centre.
    EXPECT_FLOAT_EQ(backend.calls[0].vertices[4 + 1].x, 640 + 72);
}

TEST_F(SceneRendererTest, TextIsAlignedOnItsAnchorWithTheOutlineBehind) {
    text = std::make_unique<TextCache>();
    if (!text->HasFonts()) GTEST_SKIP() << "no DejaVu font on this machine";
    GameObject& go = scene().CreateObject("label");
    go.transform().SetPosition({100, 50});
    auto& t = go.AddComponent<TextRenderer>("Score 120", RenderSpace::Screen);
    t.fontSize = 30;
    t.style.color = Color::Red();
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
        float fx, fy;  // where the anchor lies in the text box, 0…1 from the top-left
    } cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0, 0},
        {TextAlign::Center, TextVerticalAlign::Middle, 0.5f, 0.5f},
        {TextAlign::Right, TextVerticalAlign::Bottom, 1, 1},
    };
    float screenHeight = 0;
    for (const Case& c : cases) {
        t.style.align = c.align;
        t.style.verticalAlign = c.vertical;
        Draw();
        ASSERT_EQ(backend.calls.size(), 2u) << "camera fill, then the text";
        const auto& q = backend.calls[1].vertices;
        // The whole text is one quad: vertex 0 is its top left, 1 its top right and 2 its bottom
        // right.
        const float w = q[1].x - q[0].x, h = q[2].y - q[0].y;
        EXPECT_GT(w, 2 * h);
        EXPECT_GE(h, 30);
        EXPECT_LT(h, 40);
        // The box must lie so that its anchor point hits the object's position. For centred text
        // that is left edge + 0.5 × width = 100.
        EXPECT_NEAR(q[0].x + c.fx * w, 100, 0.01f);
        EXPECT_NEAR(q[0].y + c.fy * h, 50, 0.01f);
        EXPECT_EQ(q[0].color, (Rgba8{255, 0, 0, 255}));
        // Kept for the world-space check at the end, which measures the same text against it.
        screenHeight = h;
    }

    t.style.outlineWidth = 0.1f;
    t.style.color.a = 0.5f;
    Draw();
    ASSERT_EQ(backend.calls.size(), 3u) << "the outline is drawn before the letters";
    const auto& outline = backend.calls[1].vertices;
    const auto& fill = backend.calls[2].vertices;
    // The outline's box reaches 0.1 × 30 = 3 pixels beyond the letters on each side.
    EXPECT_NEAR(fill[0].x - outline[0].x, 3, 0.01f) << "3 pixels: a tenth of the size";
    EXPECT_NEAR(outline[2].y - fill[2].y, 3, 0.01f);
    EXPECT_EQ(outline[0].color, (Rgba8{0, 0, 0, 128})) << "the outline fades with the text";

    // World text: size 10 is one world unit (72 pixels here), so size 30 is 216 pixels.
    t.SetSpace(RenderSpace::World);
    t.style.outlineWidth = 0;
    // (100, 50) was a place in pixels. Read as world units it would be far out of the camera's
    // view.
    go.transform().SetPosition({0, 0});
    Draw();
    const auto& world = backend.calls[1].vertices;
    // The box is somewhat taller than the font size, so heights are compared as a ratio: 216 / 30
    // = 7.2.
    EXPECT_NEAR((world[2].y - world[0].y) / screenHeight, 216.0f / 30, 0.15f);
}

}  // namespace

namespace {

TEST_F(SceneRendererTest, AnOverInterfaceCameraDrawsItsViewAfterTheInterfaceInItsViewport) {
    SpriteRenderer& world = AddSprite("world", SolidSprite(4, 4));
    // A second picture far from the main view, seen only by a small camera over the interface.
    SpriteRenderer& preview = AddSprite("preview", SolidSprite(4, 4), {500, 500});
    GameObject& go = scene().CreateObject("Preview Camera");
    // The camera sits on the preview sprite. The main camera sees less than 9 units to either side
    // and cannot draw it, so each texture belongs to one camera.
    go.transform().SetPosition({500, 500});
    auto& inset = go.AddComponent<Camera>();
    inset.drawOverInterface = true;
    inset.clearBackground = false;
    inset.depth = 10;
    inset.orthographicSize = 1;
    inset.viewport = {0.75f, 0.75f, 0.25f, 0.25f};  // the top-right corner, a quarter each way

    // Done by hand instead of through Draw(), which has no way to pass the interface callback.
    Frames(1);
    std::vector<const Texture*> order;
    int interfaceAt = -1;
    renderer.Render(backend, text.get(), [&](DrawContext& ctx) {
        // Sends the batched quads to the backend before the calls are counted; otherwise world
        // quads still waiting could be recorded after this point and blur the comparison.
        ctx.Flush();
        interfaceAt = static_cast<int>(backend.calls.size());
    });
    for (const auto& c : backend.calls)
        if (c.texture) order.push_back(c.texture);
    EXPECT_THAT(order, ElementsAre(world.sprite->texture.get(), preview.sprite->texture.get()));
    ASSERT_GE(interfaceAt, 0);
    const auto& last = backend.calls.back();
    EXPECT_EQ(last.texture, preview.sprite->texture.get());
    // interfaceAt is the number of calls made before the interface, so a call with that index or a
    // higher one came after it.
    EXPECT_GE(static_cast<int>(backend.calls.size()) - 1, interfaceAt)
        << "drawn after the interface";
    EXPECT_TRUE(last.clipped);
    // Centred in its viewport: x 960…1280, y 0…180 in logical pixels.
    const float cx = (last.vertices[0].x + last.vertices[2].x) / 2;
    const float cy = (last.vertices[0].y + last.vertices[2].y) / 2;
    // The middle of the inset is 960 + 320 / 2 = 1120 across and 180 / 2 = 90 down. Viewport y
    // counts up from the bottom, so 0.75 to 1 is the top 180 lines.
    EXPECT_FLOAT_EQ(cx, 1120);
    EXPECT_FLOAT_EQ(cy, 90);
}

}  // namespace
