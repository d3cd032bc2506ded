/*
 * Holds a label's text as coloured runs, lays them out on demand and draws them with an optional
 * caret. Text changes go through Reparse, which rebuilds the runs and raises version_; Draw asks
 * Layout for the lines, and these are rebuilt only when the version or another part of the key
 * differs. The label's own colour and alignment are applied while drawing, so changing them costs
 * no new layout.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace engine::ui {

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Reparse();
}

void Text::SetRichText(bool on) {
    richText_ = on;
    Reparse();
}

void Text::Reparse() {
    runs_ = richText_ ? ParseRichText(text_) : std::vector<TextRun>{{text_, std::nullopt}};
    // The version stands in for the runs in the layout key, so each change of runs_ must raise it
    // or Draw would keep showing the old lines.
    ++version_;
}

std::string Text::PlainText() const {
    std::string out;
    for (const TextRun& r : runs_) out += r.text;
    return out;
}

const TextLayout& Text::Layout(UiPainter& painter, float pixelSize, float wrapWidth) {
    LayoutKey key{version_, pixelSize, wrapWidth, lineSpacing_, font_};
    if (layoutKey_ != key) {
        layout_ = LayoutText(runs_, pixelSize, font_, wrapWidth, lineSpacing_, painter);
        layoutKey_ = std::move(key);
    }
    return layout_;
}

void Text::Draw(UiPainter& painter, const UiDrawArgs& args) {
    const float pixelSize = fontSize_ * args.pixelScale.y;
    if (!(pixelSize > 0)) return;
    const UiRect& r = args.rect;
    const TextLayout& layout = Layout(painter, pixelSize, wrap_ ? r.w : 0);

    // Relies on TextAnchor listing its values in rows of three, left to right and top to bottom:
    // index 4 gives 0.5 on both axes, index 2 gives right and top.
    const int a = static_cast<int>(alignment_);
    const float hAlign = static_cast<float>(a % 3) * 0.5f;
    const float vAlign = static_cast<float>(a / 3) * 0.5f;
    const float top = r.y + (r.h - layout.Height()) * vAlign;

    const Color base = EffectiveColor();
    const Color tint = Tint();
    const Color outline{outlineColor_.r, outlineColor_.g, outlineColor_.b,
                        outlineColor_.a * base.a};
    const float outlinePixels = outlineWidth_ * args.pixelScale.y;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const float left = r.x + (r.w - line.width) * hAlign;
        const float y = top + layout.lineHeight * static_cast<float>(i);
        for (const TextSegment& s : line.segments) {
            Color c = base;
            // A tag colour replaces the label's own colour, so the tint has to be multiplied in
            // here; alpha comes from base.
            if (s.color)
                c = {s.color->r * tint.r, s.color->g * tint.g, s.color->b * tint.b,
                     s.color->a * base.a};
            painter.DrawText(
                {s.text, font_, {left + s.x, y}, pixelSize, c, outline, outlinePixels});
        }
        if (!caret_) continue;
        // The caret sits on the last line that starts at or before it.
        const bool last = i + 1 == layout.lines.size() || layout.lines[i + 1].begin > *caret_;
        if (!last || line.begin > *caret_) continue;
        // Stays at the line's end when no segment reaches the caret, as in an empty line or among
        // spaces dropped at a wrap.
        float x = line.width;
        for (const TextSegment& s : line.segments) {
            if (*caret_ > s.begin + s.text.size()) continue;
            const size_t n = *caret_ > s.begin ? *caret_ - s.begin : 0;
            x = s.x +
                painter.MeasureText(std::string_view(s.text).substr(0, n), pixelSize, font_).width;
            break;
        }
        const float caretWidth = std::max(1.0f, std::round(pixelSize * 0.08f));
        painter.FillRect({left + x, y, caretWidth, layout.lineHeight}, caretColor_);
    }
}

}  // namespace engine::ui
