/*
 * Turns each paint call into one entry of commands, so the vector's order is the draw order. Clips
 * are recorded as entries too and are not applied to what follows. Queries are answered from the
 * fixed character metrics and the drawableSizes map, without recording anything.
 */
#include "engine/ui/recording_painter.h"

#include "engine/ui/utf8.h"

namespace engine::ui {

// The pointers lead into commands, so they are good only until the next draw call or Clear(),
// which may move or destroy the entries.
std::vector<const RecordingPainter::Command*> RecordingPainter::Of(Command::Kind kind) const {
    std::vector<const Command*> out;
    for (const Command& c : commands)
        if (c.kind == kind) out.push_back(&c);
    return out;
}

std::vector<std::string> RecordingPainter::Texts() const {
    std::vector<std::string> out;
    for (const Command* c : Of(Command::Kind::Text)) out.push_back(c->name);
    return out;
}

void RecordingPainter::FillRect(const UiRect& rect, Color color) {
    commands.push_back({Command::Kind::FillRect, rect, color});
}

void RecordingPainter::DrawImage(const ImageDraw& image) {
    // The views in the draw request are copied into strings, so the command does not depend on the
    // caller's text staying alive.
    Command c{Command::Kind::Image, image.rect, image.color, std::string(image.drawable)};
    c.fillMethod = image.fillMethod;
    c.fillAmount = image.fillAmount;
    c.fillOrigin = image.fillOrigin;
    c.flipX = image.flipX;
    commands.push_back(std::move(c));
}

void RecordingPainter::DrawText(const TextRunDraw& run) {
    Command c{Command::Kind::Text, {}, run.color, std::string(run.text)};
    c.font = run.font;
    c.position = run.position;
    c.fontSize = run.fontSize;
    c.outlineColor = run.outlineColor;
    c.outlineWidth = run.outlineWidth;
    commands.push_back(std::move(c));
}

void RecordingPainter::PushClip(const UiRect& rect) {
    commands.push_back({Command::Kind::PushClip, rect});
}

void RecordingPainter::PopClip() {
    commands.push_back({Command::Kind::PopClip});
}

TextExtent RecordingPainter::MeasureText(std::string_view text, float fontSize, std::string_view) {
    // Four code points at size 20 measure 4 × 20 × 0.5 = 40 wide and 25 high. The height is one
    // line's, whatever the text holds.
    return {static_cast<float>(utf8::Count(text)) * fontSize * kCharWidth, fontSize * kLineHeight};
}

std::optional<Vec2> RecordingPainter::DrawableSize(std::string_view drawable) {
    const auto it = drawableSizes.find(drawable);
    if (it == drawableSizes.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine::ui
