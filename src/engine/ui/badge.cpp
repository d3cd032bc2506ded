/*
 * Clamps negative counts to zero and redraws from one place, so object visibility and label always
 * follow the stored count.
 */
#include "engine/ui/badge.h"

#include "engine/ui/text.h"

namespace engine::ui {

void Badge::SetCount(int count) {
    count_ = std::max(0, count);
    Show();
}

void Badge::SetText(Text* text) {
    text_ = text;
    Show();
}

void Badge::Show() {
    gameObject().SetActive(count_ > 0);
    if (Text* t = text_.Get())
        t->SetText(count_ > maxShown_ ? std::to_string(maxShown_) + "+" : std::to_string(count_));
}

}  // namespace engine::ui
