/*
 * Keeps one string and a caret measured in bytes, changed by typing, pasting, keys or SetText.
 * Changes to the string end in Changed, which restarts the blink, refreshes the display and then
 * tells listeners. BeginEdit and EndEdit bracket a session and report it to the UI module;
 * InsertText and HandleKey do nothing outside one.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {

constexpr float kBlinkPeriod = 1.06f;

// Gives the number of leading bytes of clean that fit: the limit counts characters, the result
// bytes. With limit 5 and used 3 there is room for 2, so two-byte letters yield 4.
size_t Limited(std::string_view clean, int limit, size_t used) {
    if (limit <= 0) return clean.size();
    const size_t cap = static_cast<size_t>(limit);
    // The subtraction is unsigned and would wrap if used exceeded cap.
    const size_t room = used >= cap ? 0 : cap - used;
    return utf8::PrefixBytes(clean, room);
}

}  // namespace

void InputField::SetText(std::string_view text) {
    std::string clean = utf8::SanitizeLine(text);
    clean.resize(Limited(clean, limit_, 0));
    caret_ = clean.size();
    // The caret has moved to the end by now, but an unchanged text raises no event.
    if (clean == text_) return;
    text_ = std::move(clean);
    Changed();
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = std::max(0, limit);
    const size_t keep = Limited(text_, limit_, 0);
    if (keep == text_.size()) return;
    text_.resize(keep);
    caret_ = std::min(caret_, text_.size());
    Changed();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    // Typed tags must show as plain characters, not act as markup.
    if (text) text->SetRichText(false);
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void InputField::SetMasked(bool on) {
    masked_ = on;
    ShowText();
}

std::string InputField::Shown() const {
    return masked_ ? std::string(utf8::Count(text_), '*') : text_;
}

size_t InputField::ShownCaret() const {
    // Each '*' is one byte, so the count of characters before the caret is its offset: after two
    // three-byte characters, 6 becomes 2.
    return masked_ ? utf8::Count(std::string_view(text_).substr(0, caret_)) : caret_;
}

void InputField::ShowText() {
    if (Text* t = textComponent_.Get()) {
        t->SetText(Shown());
        // During editing Update sets the caret, so it is left alone here.
        if (!editing_) t->SetCaret(std::nullopt);
    }
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::Changed() {
    blinkStart_ = Time::realtimeSinceStartup();
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::InsertText(std::string_view utf8Text) {
    if (!editing_) return;
    const std::string clean = utf8::SanitizeLine(utf8Text);
    // Input that is too long is cut to the part that fits, not rejected.
    const size_t n = Limited(clean, limit_, utf8::Count(text_));
    if (n == 0) return;
    text_.insert(caret_, clean, 0, n);
    caret_ += n;
    Changed();
}

void InputField::Paste() {
    const UiModule* module = UiModule::Find();
    if (module && module->Platform().clipboardText) InsertText(module->Platform().clipboardText());
}

bool InputField::HandleKey(const SDL_KeyboardEvent& key) {
    if (!editing_) return false;
    const bool ctrl = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    const size_t before = caret_;
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE:
            if (caret_ > 0) {
                const size_t from = utf8::Prev(text_, caret_);
                text_.erase(from, caret_ - from);
                caret_ = from;
                Changed();
            }
            return true;
        case SDLK_DELETE:
            if (caret_ < text_.size()) {
                text_.erase(caret_, utf8::Next(text_, caret_) - caret_);
                Changed();
            }
            return true;
        case SDLK_LEFT:
            caret_ = utf8::Prev(text_, caret_);
            break;
        case SDLK_RIGHT:
            caret_ = utf8::Next(text_, caret_);
            break;
        case SDLK_HOME:
            caret_ = 0;
            break;
        case SDLK_END:
            caret_ = text_.size();
            break;
        case SDLK_v:
            // A plain v is not an editing key; its letter arrives through InsertText.
            if (!ctrl) return false;
            Paste();
            return true;
        case SDLK_INSERT:
            if (!shift) return false;
            Paste();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: {
            // Copied first, because EndEdit runs onEndEdit listeners, which may change the text
            // before onSubmit fires.
            const std::string submitted = text_;
            EndEdit();
            onSubmit.Invoke(submitted);
            return true;
        }
        case SDLK_ESCAPE:
            EndEdit();
            return true;
        default:
            return false;
    }
    // Restarting the blink keeps the caret visible right after it moves.
    if (caret_ != before) blinkStart_ = Time::realtimeSinceStartup();
    return true;
}

void InputField::BeginEdit() {
    if (editing_ || !IsInteractable()) return;
    editing_ = true;
    caret_ = text_.size();
    blinkStart_ = Time::realtimeSinceStartup();
    if (UiModule* module = UiModule::Find()) module->SetEditing(this);
}

void InputField::EndEdit() {
    if (!editing_) return;
    // Cleared first, so ShowText removes the caret and a nested EndEdit returns at once.
    editing_ = false;
    ShowText();
    if (UiModule* module = UiModule::Find()) module->ReleaseEditing(*this);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    BeginEdit();
}

void InputField::OnSubmit() {
    BeginEdit();
}

void InputField::Update() {
    Text* t = textComponent_.Get();
    if (!editing_ || !t) return;
    // On for the first 0.53 s of each 1.06 s period.
    const bool on =
        std::fmod(Time::realtimeSinceStartup() - blinkStart_, kBlinkPeriod) < kBlinkPeriod * 0.5f;
    t->SetCaret(on ? std::optional<size_t>(ShownCaret()) : std::nullopt, caretColor_);
}

void InputField::OnDisable() {
    // A field disabled while editing still leaves the session and fires onEndEdit.
    EndEdit();
    Selectable::OnDisable();
}

}  // namespace engine::ui
