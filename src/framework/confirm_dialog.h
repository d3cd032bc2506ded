#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace framework {

// The game's modal question and notice: a dimmed screen with a card, a title, a text and YES /
// NO (or one OK) buttons. It opens with its safe answer focused for keyboard and gamepad (NO, or
// OK), and back (Escape, B) gives that answer. Only one answer counts per question.
class ConfirmDialog : public engine::Component {
  public:
    // Hidden until asked. Build it last under `parent`, so it is drawn above its siblings.
    static ConfirmDialog& Create(engine::Scene& scene, engine::Transform& parent,
                                 std::string name = "Dialog");

    // YES runs `yes`, NO (or back) runs `no`; either may be empty.
    void Ask(std::string title, std::string text, std::function<void()> yes,
             std::function<void()> no = {});
    // One OK button (also back), which runs `closed`.
    void Notify(std::string title, std::string text, std::function<void()> closed = {});
    // Answers the open question (a notice takes either answer); nothing when closed. The dialog
    // is closed before the answer runs, so the answer may ask again.
    void Answer(bool yes);
    // Closes it unanswered.
    void Close();

    bool IsOpen() const;
    // The open question's or notice's text, "" when closed.
    const std::string& Text() const;
    engine::ui::Button* YesButton() const { return yes_.Get(); }
    engine::ui::Button* NoButton() const { return no_.Get(); }

  private:
    void Open(std::string title, std::string text, bool question);

    engine::Ref<engine::GameObject> shade_;
    engine::Ref<engine::ui::Text> title_, text_, yesCaption_;
    engine::Ref<engine::ui::Button> yes_, no_;
    std::function<void()> onYes_, onNo_;
    bool question_ = false;
};

}  // namespace framework
