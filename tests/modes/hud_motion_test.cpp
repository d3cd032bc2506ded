#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "modes/hud_motion.h"

namespace {

// A banner still flashing when the game quits: its engine goes away first, then its objects.
TEST(HudFlash, PulsesHidesItselfAndOutlivesTheEngine) {
    engine::Engine engine(engine::EngineConfig{true, 1, 8});
    engine::GameObject& banner = engine.ActiveScene().CreateObject("Banner");
    banner.SetActive(false);
    banner.AddComponent<HudFlash>().seconds = 1;
    banner.SetActive(true);
    engine.RunFrames(9);
    EXPECT_GT(banner.transform().LocalScale().x, 1.01f);
    engine.RunFrames(60);
    EXPECT_FALSE(banner.ActiveSelf());

    engine::GameObject& arrow = engine.ActiveScene().CreateObject("Arrow");
    arrow.SetActive(false);
    arrow.AddComponent<HudFlash>().seconds = 0;  // shown until someone hides it
    arrow.SetActive(true);
    engine.RunFrames(240);
    EXPECT_TRUE(arrow.ActiveSelf());
}  // the engine shuts down with the arrow still shown

}  // namespace
