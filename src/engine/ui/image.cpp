/*
 * Draws a named picture or a plain rect, and can size its node to the picture. Both paths use the
 * shown drawable, so an override also decides the native size and the aspect ratio.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

void Image::SetFillAmount(float amount) {
    // NaN is caught first because comparisons with it are false, so clamping can't be relied on to
    // remove it.
    fillAmount_ = std::isnan(amount) ? 0 : mathf::Clamp01(amount);
}

bool Image::SetNativeSize() {
    UiModule* module = UiModule::Find();
    UiPainter* painter = module ? module->Painter() : nullptr;
    RectTransform* rt = GetRectTransform();
    // All the lookups come before the first write, so a failure leaves the node as it was.
    if (!painter || !rt) return false;
    const std::optional<Vec2> size = painter->DrawableSize(ShownDrawable());
    if (!size) return false;
    // The picture's pixels are reference pixels: one per canvas unit.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(*size);
    return true;
}

void Image::Draw(UiPainter& painter, const UiDrawArgs& args) {
    const std::string& name = ShownDrawable();
    UiRect rect = args.rect;
    if (preserveAspect_ && !name.empty()) {
        if (const auto size = painter.DrawableSize(name); size && size->x > 0 && size->y > 0) {
            // The smaller ratio fits both sides: a 50 × 50 picture in a 200 × 100 rect gets k = 2,
            // becomes 100 × 100 and moves 50 pixels right.
            const float k = std::min(rect.w / size->x, rect.h / size->y);
            const Vec2 fitted{size->x * k, size->y * k};
            rect = {rect.x + (rect.w - fitted.x) * 0.5f, rect.y + (rect.h - fitted.y) * 0.5f,
                    fitted.x, fitted.y};
        }
    }
    const Color color = EffectiveColor();
    // A nameless image with a fill method goes on to DrawImage, since FillRect takes no fill
    // settings.
    if (name.empty() && fillMethod_ == FillMethod::None) {
        painter.FillRect(rect, color);
        return;
    }
    ImageDraw d;
    d.drawable = name;
    d.rect = rect;
    d.color = color;
    d.fillMethod = fillMethod_;
    d.fillAmount = fillMethod_ == FillMethod::None ? 1 : fillAmount_;
    d.fillOrigin = fillOrigin_;
    d.clockwise = clockwise_;
    d.flipX = args.flipX;
    d.flipY = args.flipY;
    painter.DrawImage(d);
}

}  // namespace engine::ui
