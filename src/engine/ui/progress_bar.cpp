/*
 * Pushes the stored fraction to the fill image whenever the value or the image is set, so the two
 * setters may be called in either order.
 */
#include "engine/ui/progress_bar.h"

#include <cmath>

#include "engine/ui/image.h"

namespace engine::ui {

void ProgressBar::SetValue(float v) {
    value_ = std::isnan(v) ? 0 : mathf::Clamp01(v);
    Show();
}

void ProgressBar::SetFillImage(Image* fill) {
    fill_ = fill;
    if (fill && fill->GetFillMethod() == FillMethod::None)
        fill->SetFillMethod(FillMethod::Horizontal, FillOrigin::Left);
    Show();
}

void ProgressBar::Show() {
    if (Image* fill = fill_.Get()) fill->SetFillAmount(value_);
}

}  // namespace engine::ui
