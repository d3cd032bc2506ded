#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

// A short toast (a line of text that shows for kSeconds near the bottom of the screen) in the
// active scene. The one place the menus and the pre-stage sheet show toasts from.
void ShowMenuToast(std::string text);

class MenuToast : public engine::Component {
  public:
    static constexpr float kSeconds = 2;
    static constexpr const char* kObjectName = "Menu Toast";

    void Show(std::string text);
    std::string Text() const;
    bool IsShown() const;
    void Update() override;

  private:
    friend void ShowMenuToast(std::string text);
    engine::Ref<engine::GameObject> pill_;
    engine::Ref<engine::ui::Text> text_;
    float left_ = 0;
};
