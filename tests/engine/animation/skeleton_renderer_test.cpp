/*
 * Poses skeletons and animates sprites headless, then checks the recorded draw calls against what
 * the animation side asked for. A test adds a skeleton through the fixture, starts an animation on
 * its state, steps frames so the pose is computed, then renders and reads the vertices and
 * statistics left in the shared backend. A draw list and the render it is compared with must come
 * from the same frame, or two different poses are compared. The last test steps plain sprite
 * objects and reads their components without calling Render.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_animator.h"
#include "engine/animation/rig_parser.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_renderer.h"
#include "engine/animation/sprite_frame_animator.h"
#include "engine/core/game_object.h"
#include "engine/render/art_library.h"
#include "engine/render/camera.h"
#include "engine/render/recording_backend.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/headless_engine.h"

using namespace engine;
using testing_support::RecordingBackend;

namespace {

// Parsed on the first call and shared by later ones; the state that tests change lives in the
// components built on the rig.
std::shared_ptr<const RigData> Soldier() {
    static const auto rig = LoadRigFile(BRINDLE_SOURCE_DIR "/resources/Rig/soldier.json").rig;
    return rig;
}

// 100 pixels make one world unit, so a 50 × 50 image is a sprite of 0.5 × 0.5 units.
SpritePtr SolidSprite(int w, int h) {
    return Sprite::FromTexture(Texture::Create(Image(w, h, {255, 255, 255, 255})), 100);
}

// Three indices make a triangle. Sprite attachments are left out, so the count equals a render's
// total only for rigs that draw nothing but shapes.
size_t CommandTriangles(const std::vector<SkeletonDrawCommand>& commands) {
    size_t n = 0;
    for (const SkeletonDrawCommand& c : commands)
        if (c.attachment->kind == AttachmentKind::Shapes) n += c.attachment->triangles.size() / 3;
    return n;
}

// Camera size 5: 72 pixels per world unit, world (0, 0) at pixel (640, 360). No background
// fill, so every recorded triangle is the skeleton's.
class SkeletonRendererTest : public testing_support::HeadlessEngineTest {
  protected:
    // Orthographic size is half the visible height: 720 rows / (2 × 5 units) = 72 pixels per unit.
    SkeletonRendererTest() {
        camera = &scene().CreateObject("cam").AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->clearBackground = false;
        art = &engine.AddModule<ArtLibrary>(BRINDLE_FIXTURES_DIR);
    }

    // Leaves drawer pointing at the newest skeleton's renderer, so a second call in one test
    // replaces it.
    SkeletonAnimation& AddSkeleton(std::shared_ptr<const RigData> rig, Vec2 at = {}) {
        GameObject& go = scene().CreateObject("skeleton");
        go.transform().SetPosition(at);
        auto& anim = go.AddComponent<SkeletonAnimation>(std::move(rig));
        drawer = &go.AddComponent<SkeletonRenderer>();
        return anim;
    }

    RenderStats Render() { return renderer.Render(backend, nullptr); }

    Camera* camera;
    ArtLibrary* art;
    SkeletonRenderer* drawer = nullptr;
    RecordingBackend backend;
    SceneRenderer renderer;
};

// Every shape triangle of the draw list reaches the device, in one batch, inside the bounds
// that culling uses — in poses that stretch the figure different ways, mirrored or not.
TEST_F(SkeletonRendererTest, DrawsTheWholeDrawListInsideItsBounds) {
    struct Case {
        const char* animation;
        float seconds;
        bool flip;
    };
    for (const Case& c : {Case{"idleRifle", 0.3f, false}, Case{"knife", 0.2f, true},
                          Case{"die2", 1.0f, false}, Case{"parachute", 0.5f, true}}) {
        SCOPED_TRACE(c.animation);
        SkeletonAnimation& anim = AddSkeleton(Soldier(), {-1, -2});
        anim.GetSkeleton().SetFlipX(c.flip);
        anim.State().SetAnimation(0, c.animation, true);
        // Seconds become whole frames at 60 per second: 0.3 s is 18 frames, 1.0 s is 60.
        Frames(static_cast<int>(c.seconds * 60));

        std::vector<SkeletonDrawCommand> commands;
        anim.BuildDrawCommands(commands);
        const RenderStats stats = Render();
        // Keeps the equality below from passing on two zeros.
        EXPECT_GT(CommandTriangles(commands), 300u) << "a soldier, not a stick figure";
        EXPECT_EQ(stats.triangles, static_cast<int>(CommandTriangles(commands)));
        EXPECT_EQ(stats.drawCalls, 1);

        RectF bounds;
        ASSERT_TRUE(drawer->WorldBounds(bounds));
        // Pixel rows grow downwards while world y grows upwards, so a is the bottom-left corner
        // with the larger row and b the top-right with the smaller one. World (-1, -2), for
        // instance, lands at pixel (568, 504). That is why the y tests below look reversed.
        const Vec2 a = camera->WorldToScreenPoint({bounds.x, bounds.y});
        const Vec2 b = camera->WorldToScreenPoint({bounds.XMax(), bounds.YMax()});
        int outside = 0;
        for (const auto& call : backend.calls)
            for (const Vertex& v : call.vertices)
                outside += v.x < a.x - 0.01f || v.x > b.x + 0.01f || v.y > a.y + 0.01f ||
                           v.y < b.y - 0.01f;
        EXPECT_EQ(outside, 0);
        EXPECT_LT(bounds.w * bounds.h, 4 * 4) << "bounds stay close to a 1.6-unit figure";
        // The next case expects one draw call and one skeleton's triangles, so this soldier must
        // be gone before it renders.
        scene().Destroy(anim.gameObject());
        Frames(1);
    }
}

TEST_F(SkeletonRendererTest, TintAndAlphaMultiplyTheSkeletonsColours) {
    SkeletonAnimation& anim = AddSkeleton(Soldier());
    anim.State().SetAnimation(0, "idleRifle", true);
    Frames(5);
    Render();
    // Copied, since index 0 is read again after the second render.
    const std::vector<Vertex> plain = backend.calls.at(0).vertices;

    // The two tints halve different colour channels, red here and green on the renderer, so a lost
    // factor shows up in its own channel. No frame runs between the renders, which lets positions
    // be compared exactly.
    anim.GetSkeleton().SetColor({0.5f, 1, 1, 1});
    drawer->color = {1, 0.5f, 1, 0.5f};
    Render();
    const std::vector<Vertex>& tinted = backend.calls.at(0).vertices;
    ASSERT_EQ(tinted.size(), plain.size());
    int wrong = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        // Halving a byte may land one off: 255 / 2 is 127 in integers, while 127.5 can round to
        // 128. Blue has factor 1 on both sides and must match exactly.
        wrong += std::abs(tinted[i].color.r - plain[i].color.r / 2) > 1;
        wrong += std::abs(tinted[i].color.g - plain[i].color.g / 2) > 1;
        wrong += tinted[i].color.b != plain[i].color.b;
        wrong += std::abs(tinted[i].color.a - plain[i].color.a / 2) > 1;
        wrong += tinted[i].x != plain[i].x || tinted[i].y != plain[i].y;
    }
    EXPECT_EQ(wrong, 0);

    drawer->SetAlpha(0);
    EXPECT_EQ(Render().triangles, 0);
}

TEST_F(SkeletonRendererTest, OffCameraSkeletonsAreCulled) {
    // The view is 1280 / 72 ≈ 17.8 units wide and ends at x = 8.9, far short of this skeleton.
    AddSkeleton(Soldier(), {20, 0}).State().SetAnimation(0, "move", true);
    Frames(1);
    const RenderStats stats = Render();
    EXPECT_EQ(stats.renderersCulled, 1);
    EXPECT_EQ(stats.triangles, 0);
}

// A sprite attachment between shape slots splits the mesh so the order stays back to front; the
// sprite is scaled to the attachment's size with the attachment's pivot on its bone.
TEST_F(SkeletonRendererTest, SpriteAttachmentsDrawInOrderAtTheirSize) {
    const auto rig = ParseRigText(R"({
      "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 1, "y": 1}],
      "slots": [{"name": "back", "bone": "root", "attachment": "back"},
                {"name": "flash", "bone": "hand", "attachment": "flash"},
                {"name": "front", "bone": "root", "attachment": "front"}],
      "skins": {"default": {
        "back": {"back": {"shapes": [{"type": "rect", "w": 1, "h": 1}]}},
        "flash": {"flash": {"type": "sprite", "region": "Art/Test/flash", "width": 2,
                            "height": 1, "pivotX": 0, "pivotY": 0.5, "color": "#FF0000"}},
        "front": {"front": {"shapes": [{"type": "polygon", "points": [0,0, 1,0, 0,1]}]}}}}
    })",
                                  "sprites")
                         .rig;
    ASSERT_TRUE(rig);
    // Size and pivot both differ from the attachment's, so the sprite has to be stretched 4 times
    // across and 2 times up. Placed by its own pivot it would be centred on the hand, at x 0…2.
    const SpritePtr flash = SolidSprite(50, 50);  // 0.5 units, pivot at its centre
    art->Add("Art/Test/flash", flash);
    AddSkeleton(rig);
    Frames(1);
    Render();
    // Joining the two shape slots into one call would put either the back over the flash or the
    // front under it.
    ASSERT_EQ(backend.calls.size(), 3u);
    EXPECT_EQ(backend.calls[0].texture, nullptr);
    EXPECT_EQ(backend.calls[0].indices.size(), 6u) << "the rectangle: two triangles";
    EXPECT_EQ(backend.calls[2].texture, nullptr);
    EXPECT_EQ(backend.calls[2].indices.size(), 3u) << "the front triangle";
    const auto quads = backend.Quads(flash->texture.get());
    ASSERT_EQ(quads.size(), 1u);
    // World x 1…3, y 0.5…1.5 → pixels x 712…856, y 324…252.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vertex& v : quads[0]) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        EXPECT_EQ(v.color.r, 255);
        EXPECT_EQ(v.color.g, 0);
    }
    EXPECT_NEAR(x0, 712, 0.01f);
    EXPECT_NEAR(x1, 856, 0.01f);
    EXPECT_NEAR(y0, 252, 0.01f);
    EXPECT_NEAR(y1, 324, 0.01f);
}

// Clip and flip-book animators reach the sprite renderer through AnimatedVisual.
TEST_F(SkeletonRendererTest, AnimatorsDriveSpriteRenderers) {
    const SpritePtr a = SolidSprite(10, 10), b = SolidSprite(20, 20);
    art->Add("Art/Test/a", a);
    art->Add("Art/Test/b", b);
    GameObject& go = scene().CreateObject("coin");
    auto& sprite = go.AddComponent<SpriteRenderer>();
    go.AddComponent<SpriteFrameAnimator>(SpriteFrames{{"Art/Test/a", "Art/Test/b"}, 10, false});
    Frames(1);
    EXPECT_EQ(sprite.sprite, a);
    // Nine frames in total, about 0.15 s, bring the animation to its second image.
    Frames(8);
    EXPECT_EQ(sprite.sprite, b);

    // The colour key carries alpha in its last byte: 0x80 is 128, or about 0.502. The sprite key
    // names art that was not added to the library.
    const ClipParseResult clip = ParseClip(nlohmann::ordered_json::parse(R"({
      "duration": 1, "curves": [
        {"property": "color", "keys": [{"time": 0, "color": "#FF000080"}]},
        {"property": "sprite", "keys": [{"time": 0, "name": "Art/Test/missing"}]}]})"),
                                           "blink");
    ASSERT_TRUE(clip.clip);
    GameObject& lamp = scene().CreateObject("lamp");
    // Starts with a real sprite, so the null at the end shows that the clip's key replaced it.
    auto& lampSprite = lamp.AddComponent<SpriteRenderer>(a);
    lamp.AddComponent<ClipAnimator>(std::vector{clip.clip}).Play("blink");
    Frames(2);
    EXPECT_NEAR(lampSprite.color.r, 1, 1e-4f);
    EXPECT_NEAR(lampSprite.color.g, 0, 1e-4f);
    EXPECT_NEAR(lampSprite.Alpha(), 128 / 255.0f, 1e-3f);
    EXPECT_EQ(lampSprite.sprite, nullptr) << "an unknown sprite shows nothing";
}

}  // namespace
