#pragma once

#include "engine/core/component.h"

namespace engine::ui {

class Image;

// A bar showing a fraction 0…1 as the fill amount of its fill image (filled horizontally from
// the left unless the image says otherwise).
class ProgressBar : public Component {
  public:
    float Value() const { return value_; }
    // Clamped to 0…1; not-a-number counts as 0.
    void SetValue(float v);
    void SetFillImage(Image* fill);

  private:
    void Show();
    float value_ = 0;
    Ref<Image> fill_;
};

}  // namespace engine::ui
