/*
 * Runs the flash one frame at a time and records the fill phase, starting from the value set at
 * once by Flash.
 */
#include <gtest/gtest.h>

#include "support/headless_engine.h"
#include "units/hurt_flash_effect.h"

namespace {

class HurtFlashEffectTest : public testing_support::HeadlessEngineTest {};

TEST_F(HurtFlashEffectTest, FlashesTheDefaultCountForANegativeOne) {
    auto& flash = scene().CreateObject("Unit").AddComponent<HurtFlashEffect>();
    // A negative count stands for the default, and Flash writes that default back into the field.
    flash.flashCount = -1;
    flash.flashColor = {1, 0, 0, 1};
    flash.Flash();
    EXPECT_EQ(flash.flashCount, HurtFlashEffect::DefaultFlashCount);
    EXPECT_EQ(flash.Properties().colors.at("_FillColor"), (engine::Color{1, 0, 0, 1}));
    std::vector<float> phases{flash.FillPhase()};
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        phases.push_back(flash.FillPhase());
    }
    // One frame on, one frame off, three times, then off.
    EXPECT_EQ(phases, (std::vector<float>{1, 0, 1, 0, 1, 0, 0, 0, 0}));
}

}  // namespace
