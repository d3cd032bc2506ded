#pragma once

#include <SDL.h>

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Text;

// A single-line text entry. A click or Enter / gamepad A starts editing; typed text arrives as
// SDL text input. While editing: Backspace and Delete remove a character, Left/Right move by
// one, Home/End jump, Ctrl+V (or Shift+Insert) pastes from the clipboard, Enter submits and
// Escape or a click elsewhere ends editing. The text is always well-formed UTF-8 without
// control characters, and at most CharacterLimit() characters long when a limit is set.
class InputField : public Selectable {
  public:
    UiEvent<const std::string&> onValueChanged, onEndEdit, onSubmit;

    const std::string& GetText() const { return text_; }
    // Sanitised and cut to the limit; the caret goes to the end.
    void SetText(std::string_view text);
    // Characters (code points), 0 for no limit. Text beyond a new limit is cut.
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);
    void SetTextComponent(Text* text);
    // Shown while the field is empty.
    void SetPlaceholder(Graphic* placeholder);
    void SetCaretColor(Color c) { caretColor_ = c; }
    // Shows one '*' per character instead of the text (passwords); the text itself is unchanged.
    void SetMasked(bool on);
    bool IsMasked() const { return masked_; }

    bool IsEditing() const { return editing_; }
    // Byte offset of the caret, always at a character boundary.
    size_t CaretPosition() const { return caret_; }

    // Called by the UI module while editing.
    void InsertText(std::string_view utf8);
    // True when the key was an editing key.
    bool HandleKey(const SDL_KeyboardEvent& key);
    void BeginEdit();
    void EndEdit();

    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Changed();
    void ShowText();
    void Paste();
    std::string Shown() const;
    size_t ShownCaret() const;

    std::string text_;
    size_t caret_ = 0;
    int limit_ = 0;
    bool editing_ = false;
    bool masked_ = false;
    float blinkStart_ = 0;
    Color caretColor_ = Color::White();
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

}  // namespace engine::ui
