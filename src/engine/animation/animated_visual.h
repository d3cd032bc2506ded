#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace engine {

// Implemented by drawable components (sprites, shapes) so that the clip and sprite-frame
// animators can drive them without depending on the renderer. Both are found on the animated
// object with GetComponent.
class AnimatedVisual {
  public:
    virtual ~AnimatedVisual() = default;
    virtual void SetAnimatedColor(Color color) = 0;
    // A sprite by name (a region of the sprite sheets).
    virtual void SetAnimatedSprite(std::string_view sprite) = 0;
};

}  // namespace engine
