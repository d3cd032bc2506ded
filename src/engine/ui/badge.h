#pragma once

#include <string>

#include "engine/core/component.h"

namespace engine::ui {

class Text;

// A notification marker on a button. Its object is shown while the count is above zero; its
// text (when set) shows the count, capped as "99+".
class Badge : public Component {
  public:
    int Count() const { return count_; }
    void SetCount(int count);
    // A plain marker without a number.
    void SetShown(bool shown) { SetCount(shown ? 1 : 0); }
    void SetText(Text* text);
    void SetMaxShown(int max) { maxShown_ = max; }

  private:
    void Show();
    int count_ = 0;
    int maxShown_ = 99;
    Ref<Text> text_;
};

}  // namespace engine::ui
