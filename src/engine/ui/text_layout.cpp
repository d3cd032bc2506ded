/*
 * Breaks coloured runs into positioned lines. SplitPieces cuts the runs into words, spaces and
 * breaks, LayoutText measures each piece and decides where lines end, and LineBuilder appends the
 * text to the current line. Spaces are held back until what follows them is known, since a wrap
 * drops them. Byte offsets into the runs' concatenated text are carried from piece to segment and
 * line, which lets a caret be placed later.
 */
#include "engine/ui/text_layout.h"

#include "engine/ui/utf8.h"

namespace engine::ui {

namespace {

// A piece of one run: a word part, a stretch of spaces or a line break.
struct Piece {
    enum Kind { Word, Space, Break } kind;
    std::string_view text;
    std::optional<Color> color;
    size_t begin;
    float width = 0;
};

// The pieces are views into the runs' strings, so the runs must outlive them. A run's end always
// ends a piece: "a  b\n" in one run gives "a" at 0, two spaces at 1, "b" at 3 and the break at 4.
std::vector<Piece> SplitPieces(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    size_t offset = 0;
    for (const TextRun& run : runs) {
        const std::string_view t = run.text;
        for (size_t i = 0; i < t.size();) {
            Piece::Kind kind = t[i] == '\n'  ? Piece::Break
                               : t[i] == ' ' ? Piece::Space
                                             : Piece::Word;
            size_t j = i + 1;
            if (kind != Piece::Break)
                while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == (kind == Piece::Space)) ++j;
            pieces.push_back({kind, t.substr(i, j - i), run.color, offset + i});
            i = j;
        }
        offset += t.size();
    }
    return pieces;
}

class LineBuilder {
  public:
    LineBuilder(TextLayout& layout, UiPainter& m, float size, std::string_view font)
        : layout_(layout), measure_(m), size_(size), font_(font) {
        // Line() takes the last line, so one must exist from the start; empty text therefore still
        // yields one line.
        layout_.lines.emplace_back();
    }
    float Measure(std::string_view s) { return measure_.MeasureText(s, size_, font_).width; }
    TextLine& Line() { return layout_.lines.back(); }
    bool LineEmpty() { return Line().segments.empty(); }
    void NewLine(size_t begin) {
        layout_.lines.emplace_back();
        // Matters for a line that stays empty, such as the one after a final '\n'; otherwise Place
        // sets it from the first segment.
        Line().begin = begin;
    }
    void Place(std::string_view text, std::optional<Color> color, size_t begin, float width) {
        TextLine& line = Line();
        if (line.segments.empty()) line.begin = begin;
        TextSegment* last = line.segments.empty() ? nullptr : &line.segments.back();
        // Joins text only when colour and byte offsets both continue, so a word split into
        // characters becomes one segment again and offsets inside a segment stay contiguous.
        if (last && last->color == color && last->begin + last->text.size() == begin) {
            last->text.append(text);
            last->width += width;
        } else {
            line.segments.push_back({std::string(text), color, line.width, width, begin});
        }
        line.width += width;
    }

  private:
    TextLayout& layout_;
    UiPainter& measure_;
    float size_;
    std::string_view font_;
};

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, float fontSize, std::string_view font,
                      float wrapWidth, float lineSpacing, UiPainter& measure) {
    TextLayout layout;
    layout.lineHeight = measure.MeasureText({}, fontSize, font).lineHeight * lineSpacing;
    LineBuilder b(layout, measure, fontSize, font);
    std::vector<Piece> pieces = SplitPieces(runs);
    // Pieces are measured once, up front. The vector does not grow after this, which keeps the
    // pointers in pendingSpaces valid.
    for (Piece& p : pieces)
        if (p.kind != Piece::Break) p.width = b.Measure(p.text);

    const bool wrap = wrapWidth > 0;
    std::vector<const Piece*> pendingSpaces;
    // Spaces before a line break or the end stay, as far as they fit.
    const auto placeTrailingSpaces = [&] {
        for (const Piece* s : pendingSpaces)
            if (!wrap || b.Line().width + s->width <= wrapWidth)
                b.Place(s->text, s->color, s->begin, s->width);
        pendingSpaces.clear();
    };
    for (size_t i = 0; i < pieces.size();) {
        const Piece& p = pieces[i];
        if (p.kind == Piece::Break) {
            placeTrailingSpaces();
            b.NewLine(p.begin + 1);
            ++i;
            continue;
        }
        if (p.kind == Piece::Space) {
            pendingSpaces.push_back(&p);
            ++i;
            continue;
        }
        // A word: the word pieces up to the next space or break (colours may change inside).
        size_t end = i;
        float wordWidth = 0, spaceWidth = 0;
        // Adjacent word pieces count as one word, so "foo" in red followed by "bar" in blue is not
        // parted at the colour change if the whole fits on a line.
        for (; end < pieces.size() && pieces[end].kind == Piece::Word; ++end)
            wordWidth += pieces[end].width;
        for (const Piece* s : pendingSpaces) spaceWidth += s->width;
        // With a wrap width of 100, a line of 60 and a space of 10, a word of 30 just fits and one
        // of 40 starts a new line without the space. On an empty line the spaces are kept, which
        // preserves indentation.
        if (wrap && !b.LineEmpty() && b.Line().width + spaceWidth + wordWidth > wrapWidth) {
            b.NewLine(p.begin);
        } else {
            for (const Piece* s : pendingSpaces) b.Place(s->text, s->color, s->begin, s->width);
        }
        pendingSpaces.clear();
        for (; i < end; ++i) {
            const Piece& w = pieces[i];
            if (!wrap || b.Line().width + w.width <= wrapWidth) {
                b.Place(w.text, w.color, w.begin, w.width);
                continue;
            }
            // Wider than what is left of the line: split between characters, at least one
            // character per line.
            for (size_t c = 0; c < w.text.size();) {
                const size_t next = utf8::Next(w.text, c);
                const std::string_view ch = w.text.substr(c, next - c);
                const float cw = b.Measure(ch);
                // An empty line takes the character even if it is too wide; otherwise a very
                // narrow rect would add lines forever.
                if (!b.LineEmpty() && b.Line().width + cw > wrapWidth) b.NewLine(w.begin + c);
                b.Place(ch, w.color, w.begin + c, cw);
                c = next;
            }
        }
    }
    placeTrailingSpaces();
    return layout;
}

}  // namespace engine::ui
