#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/frame_loop.h"
#include "engine/render/art_library.h"
#include "engine/render/camera.h"
#include "engine/render/particle_presets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/time/time.h"
#include "support/headless_engine.h"

using namespace engine;

namespace {

// Headless runs keep every renderer and effect working as game state but never touch a display:
// no SDL video, no rasterising, while particles still simulate exactly as in a window.
TEST(HeadlessRendering, DrawsNothingAndNeedsNoDisplay) {
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    Engine engine(EngineConfig{true, 5, 8});
    auto& art =
        engine.AddModule<ArtLibrary>(std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources");
    Scene& scene = engine.ActiveScene();
    scene.CreateObject("cam").AddComponent<Camera>();
    const SpritePtr soldier = art.Load("Art/Demo/soldier");
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(art.Load("Art/Demo/soldier"), soldier) << "loaded once";
    EXPECT_EQ(art.Load("Art/Demo/no_such_art"), nullptr);
    scene.CreateObject("hero").AddComponent<SpriteRenderer>(soldier);
    scene.CreateObject("label").AddComponent<TextRenderer>("HELLO");
    GameObject& boom = CreateParticleEffect(scene, ParticlePreset::ExplosionLarge, {0, 0});
    boom.GetComponent<ParticleSystem>()->Play();

    RunHeadless(engine, {30, {}});
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(soldier->texture->HasPixels()) << "vector art is never rasterised headless";
    EXPECT_TRUE(boom.GetComponent<ParticleSystem>()->IsAlive(true));
    // The sprite's size is known without its pixels: about 1.8 units tall.
    EXPECT_NEAR(soldier->Size().y, 1.75f, 0.1f);
}

TEST(HeadlessRendering, MaxSecondsCountsFramesOfExactlyOneSixtieth) {
    Engine engine(EngineConfig{true, 5, 8});
    RunHeadless(engine, {0, 2.0});
    EXPECT_EQ(Time::frameCount(), 120u);
    RunHeadless(engine, {10, {}});
    EXPECT_EQ(Time::frameCount(), 130u);
}

}  // namespace
