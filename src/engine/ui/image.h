#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

// A picture (sprite or vector drawable, by name) or, without a name, a plain colour rect.
class Image : public Graphic {
  public:
    Image() : Graphic(true) {}
    explicit Image(std::string drawable, Color color = Color::White()) : Image() {
        drawable_ = std::move(drawable);
        SetColor(color);
    }

    const std::string& Drawable() const { return drawable_; }
    void SetDrawable(std::string name) { drawable_ = std::move(name); }
    // Shown instead of the drawable while set (a button's state pictures); empty clears it.
    void SetDrawableOverride(std::string name) { override_ = std::move(name); }
    const std::string& ShownDrawable() const { return override_.empty() ? drawable_ : override_; }

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m, FillOrigin origin = FillOrigin::Left, bool clockwise = true) {
        fillMethod_ = m, fillOrigin_ = origin, clockwise_ = clockwise;
    }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0…1; not-a-number counts as 0.
    void SetFillAmount(float amount);

    // Keeps the picture's aspect ratio, fitted and centred in the rect.
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Sizes the node to the picture's own size in canvas units. False (and no change) while
    // the size is unknown: no painter yet, or no such picture.
    bool SetNativeSize();

    void Draw(UiPainter& painter, const UiDrawArgs& args) override;

  private:
    std::string drawable_, override_;
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool clockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui
