#pragma once

#include <optional>
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine::ui {

// A label: UTF-8 text with '\n' line breaks and, unless turned off, colour tags
// (<color=yellow>…</color>, see ParseRichText). Laid out when drawn, at the pixel size the
// canvas scale gives, and kept until the text, size or width changes. A tag colour keeps the
// text's alpha, so fading the text fades every run.
class Text : public Graphic {
  public:
    Text() : Graphic(false) {}
    explicit Text(std::string text, float fontSize = 24) : Text() {
        SetText(std::move(text));
        fontSize_ = fontSize;
    }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // The runs the text is drawn in (one run when rich text is off).
    const std::vector<TextRun>& Runs() const { return runs_; }
    // The text without its tags.
    std::string PlainText() const;

    bool RichText() const { return richText_; }
    void SetRichText(bool on);
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // Wraps at the rect's width; otherwise lines break only at '\n' and may overflow.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    // Outline width in canvas units; 0 draws none.
    void SetOutline(Color color, float width) { outlineColor_ = color, outlineWidth_ = width; }
    Color OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }

    // A caret before the character at this byte offset of the plain text (input fields).
    void SetCaret(std::optional<size_t> offset, Color color = Color::White()) {
        caret_ = offset, caretColor_ = color;
    }

    void Draw(UiPainter& painter, const UiDrawArgs& args) override;

  private:
    void Reparse();
    const TextLayout& Layout(UiPainter& painter, float pixelSize, float wrapWidth);

    std::string text_;
    std::vector<TextRun> runs_;
    bool richText_ = true;
    std::string font_;
    float fontSize_ = 24;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0;
    std::optional<size_t> caret_;
    Color caretColor_;

    struct LayoutKey {
        uint64_t version;
        float pixelSize, wrapWidth, lineSpacing;
        std::string font;
        bool operator==(const LayoutKey&) const = default;
    };
    uint64_t version_ = 0;
    std::optional<LayoutKey> layoutKey_;
    TextLayout layout_;
};

}  // namespace engine::ui
