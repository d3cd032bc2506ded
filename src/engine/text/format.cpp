/*
 * Expands a pattern in one pass from left to right: plain characters are copied, doubled braces
 * become single ones, and each item is parsed, turned into text and padded. A malformed item, a
 * missing argument or a rejected number format discards the partial output, logs a warning and
 * returns the pattern unchanged.
 */
#include "engine/text/format.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <optional>

#include "engine/text/number_format.h"

namespace engine {
namespace {

// Indices and widths beyond this are typing errors, as .NET treats them.
constexpr int kLimit = 1'000'000;

// The format is a view into the pattern, so an Item must not outlive it.
struct Item {
    int index = 0;
    int width = 0;  // negative: left-aligned
    std::string_view format;
};

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The zero returned at the end matches no character tested for here, so the scanning loops
    // stop without a bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    // Does not check for the end; call it only after AtEnd or Peek has shown that a character is
    // left.
    char Next() { return text_[pos_++]; }
    void SkipSpaces() {
        while (Peek() == ' ') ++pos_;
    }
    std::optional<int> Number() {
        if (Peek() < '0' || Peek() > '9') return std::nullopt;
        int n = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            n = n * 10 + (Next() - '0');
            // Checking after each digit keeps n below 10,000,000, so it cannot overflow. 999999 is
            // accepted and 1000000 refused.
            if (n >= kLimit) return std::nullopt;
        }
        return n;
    }

    // Parses the rest of a format item after its '{'; on failure `problem` says why.
    std::optional<Item> ItemBody() {
        // For "{0,-8:F2}" this reads index 0, width -8 and format "F2". Spaces are allowed after
        // the index and around the width, but not before the index.
        Item item;
        const auto index = Number();
        if (!index) return Refuse("expected an argument index");
        item.index = *index;
        SkipSpaces();
        if (Peek() == ',') {
            ++pos_;
            SkipSpaces();
            const bool left = Peek() == '-';
            if (left) ++pos_;
            const auto width = Number();
            if (!width) return Refuse("expected an alignment width");
            item.width = left ? -*width : *width;
            SkipSpaces();
        }
        if (Peek() == ':') {
            const size_t start = ++pos_;
            while (!AtEnd() && Peek() != '}' && Peek() != '{') ++pos_;
            item.format = text_.substr(start, pos_ - start);
        }
        if (AtEnd() || Next() != '}') return Refuse("unclosed format item");
        return item;
    }

    const char* problem = "";

  private:
    std::optional<Item> Refuse(const char* why) {
        problem = why;
        return std::nullopt;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

std::optional<std::string> ArgText(const FormatArg& arg, std::string_view format) {
    return std::visit(
        [format](const auto& v) -> std::optional<std::string> {
            using V = std::decay_t<decltype(v)>;
            // Strings and booleans ignore the format, so only numbers can fail here.
            if constexpr (std::is_same_v<V, std::string_view>) {
                return std::string(v);
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else {
                return FormatNumber(v, format);
            }
        },
        arg.value());
}

// Characters, not bytes, count for alignment: UTF-8 continuation bytes are skipped.
size_t CharacterCount(std::string_view s) {
    size_t n = 0;
    // The two bytes C3 A9 of "é" count as one: A9 & C0 is 80, a continuation byte.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string Fail(std::string_view pattern, std::string_view problem) {
    spdlog::warn("Format: {} in \"{}\"", problem, pattern);
    return std::string(pattern);
}

}  // namespace

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    Parser parser(pattern);
    while (!parser.AtEnd()) {
        const char c = parser.Next();
        if (c == '}') {
            // The pair check is what turns "{{0}}" into the literal text "{0}".
            if (parser.Peek() != '}') return Fail(pattern, "unmatched '}'");
            parser.Next();
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (parser.Peek() == '{') {
            parser.Next();
            out += '{';
            continue;
        }
        const auto item = parser.ItemBody();
        if (!item) return Fail(pattern, parser.problem);
        if (static_cast<size_t>(item->index) >= args.size())
            return Fail(pattern, fmt::format("argument {{{}}} missing ({} given)", item->index,
                                             args.size()));
        const auto text = ArgText(args[static_cast<size_t>(item->index)], item->format);
        if (!text)
            return Fail(pattern, fmt::format("format \"{}\" not valid for argument {{{}}}",
                                             item->format, item->index));
        const size_t width = static_cast<size_t>(std::abs(item->width));
        // Taking the minimum keeps the unsigned subtraction from wrapping: width 8 with "abc" pads
        // 5, width 2 pads 0 and the text is not cut.
        const size_t pad = width - std::min(width, CharacterCount(*text));
        if (item->width > 0) out.append(pad, ' ');
        out += *text;
        if (item->width < 0) out.append(pad, ' ');
    }
    return out;
}

}  // namespace engine
