#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_painter.h"

namespace engine::ui {

class RectTransform;

// Where a graphic is drawn this time: its rect in window pixels and the pixels per canvas unit.
struct UiDrawArgs {
    UiRect rect;
    Vec2 pixelScale{1, 1};  // absolute
    bool flipX = false, flipY = false;
};

// Base of what an interface node draws (images, texts). Its colour is multiplied by a tint
// that belongs to the widget that drives it (a button's state colours), so game code and
// widgets never overwrite each other's colour.
class Graphic : public Component {
  public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    Color EffectiveColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

    // A raycast target catches the pointer inside its rect: what lies below gets nothing.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // A blocking overlay (loading indicator, modal backdrop): while shown, everything drawn
    // below it gets no pointer input anywhere on the screen and cannot be navigated to.
    bool BlocksInput() const { return blocksInput_; }
    void SetBlocksInput(bool on) { blocksInput_ = on; }

    RectTransform* GetRectTransform() const;

    virtual void Draw(UiPainter& painter, const UiDrawArgs& args) = 0;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_;
    bool blocksInput_ = false;
};

}  // namespace engine::ui
