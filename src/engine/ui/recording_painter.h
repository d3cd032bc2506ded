#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/ui_painter.h"

namespace engine::ui {

// A painter that records what it is told, with fixed metrics: each character (code point) is
// 0.5 × the font size wide and lines are 1.25 × the font size apart. For tests and headless
// checks of layout and draw order.
class RecordingPainter : public UiPainter {
  public:
    static constexpr float kCharWidth = 0.5f, kLineHeight = 1.25f;

    struct Command {
        enum class Kind { FillRect, Image, Text, PushClip, PopClip } kind;
        UiRect rect;       // FillRect, Image, PushClip
        Color color;       // FillRect, Image, Text
        std::string name;  // the drawable, or the text
        // Image
        FillMethod fillMethod = FillMethod::None;
        float fillAmount = 1;
        FillOrigin fillOrigin = FillOrigin::Left;
        bool flipX = false;
        // Text
        std::string font;
        Vec2 position;
        float fontSize = 0;
        Color outlineColor;
        float outlineWidth = 0;
    };

    std::vector<Command> commands;
    // Sizes DrawableSize reports; others are unknown.
    std::map<std::string, Vec2, std::less<>> drawableSizes;

    // Draws a frame's interface afresh.
    void Clear() { commands.clear(); }
    std::vector<const Command*> Of(Command::Kind kind) const;
    // The text commands' strings, in order.
    std::vector<std::string> Texts() const;

    void FillRect(const UiRect& rect, Color color) override;
    void DrawImage(const ImageDraw& image) override;
    void DrawText(const TextRunDraw& run) override;
    void PushClip(const UiRect& rect) override;
    void PopClip() override;
    TextExtent MeasureText(std::string_view text, float fontSize, std::string_view font) override;
    std::optional<Vec2> DrawableSize(std::string_view drawable) override;
};

}  // namespace engine::ui
