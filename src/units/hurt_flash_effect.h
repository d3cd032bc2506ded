#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

// Flashes a skeleton-drawn unit with a fill colour: `flashCount` times the fill phase goes to
// 1 for `interval` seconds and back to 0 for as long. The values live in a property block under
// the shader property names, where the unit's drawer reads them.
class HurtFlashEffect : public engine::Component {
  public:
    static constexpr int DefaultFlashCount = 3;

    struct PropertyBlock {
        std::map<std::string, float, std::less<>> floats;
        std::map<std::string, engine::Color, std::less<>> colors;
    };

    int flashCount = DefaultFlashCount;
    engine::Color flashColor = engine::Color::White();
    float interval = 1.0f / 60;
    std::string fillPhaseProperty = "_FillPhase";
    std::string fillColorProperty = "_FillColor";

    // Starts a flash; a negative count flashes DefaultFlashCount times.
    void Flash();
    const PropertyBlock& Properties() const { return block_; }
    float FillPhase() const;

  private:
    engine::Routine FlashRoutine();

    PropertyBlock block_;
};
