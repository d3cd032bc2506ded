/*
 * Splits text with colour tags into runs of plain text, each with an optional colour. Tokenize
 * cuts the source into literals and well-formed tags, ParseRichText pairs the tags, and a second
 * pass keeps a stack of colours while it appends text. Anything that is not a valid, paired tag
 * survives as visible text, so no input is rejected. ParseColorValue reads the tag's value and can
 * also be called by itself.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <utility>

#include "engine/text/case.h"

namespace engine::ui {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// The usual named colours of interface rich text. Green is the bright one (as lime): the texts
// that use it are highlights on dark panels.
constexpr std::array<NamedColor, 24> kNamedColors{{
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},   {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff}, {"gray", 0x808080ff},      {"green", 0x00ff00ff},
    {"grey", 0x808080ff},    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},    {"navy", 0x000080ff},
    {"olive", 0x808000ff},   {"orange", 0xff8000ff},    {"pink", 0xffc0cbff},
    {"purple", 0xa020f0ff},  {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},     {"yellow", 0xffff00ff},
}};

Color FromRgba(uint32_t v) {
    return Color::FromRgba8(static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
}

// Returns -1 for a character that is not a hex digit, which ParseColorValue uses to reject the
// value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// prefix is lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (LowerAscii(s[i]) != prefix[i]) return false;
    return true;
}

// The source is a view into the parsed string, tags included, so an unpaired tag can be output
// exactly as written. The string must outlive the tokens.
struct Token {
    enum Kind { Literal, Open, Close } kind;
    std::string_view source;
    Color color;
    bool matched = false;
};

std::vector<Token> Tokenize(std::string_view s) {
    static constexpr std::string_view kOpen = "<color=", kClose = "</color>";
    std::vector<Token> tokens;
    size_t literalStart = 0;
    // Emits the text gathered since the last tag. It runs only once a tag is known to be valid, so
    // a rejected tag simply stays part of the surrounding literal.
    const auto flushLiteral = [&](size_t end) {
        if (end > literalStart)
            tokens.push_back({Token::Literal, s.substr(literalStart, end - literalStart), {}});
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '<') continue;
        const std::string_view rest = s.substr(i);
        if (StartsWithNoCase(rest, kClose)) {
            flushLiteral(i);
            tokens.push_back({Token::Close, rest.substr(0, kClose.size()), {}});
            // One less than the tag's length, because the loop's own increment supplies the last
            // step.
            i += kClose.size() - 1;
            literalStart = i + 1;
            continue;
        }
        if (!StartsWithNoCase(rest, kOpen)) continue;
        // Stopping at '<' as well keeps a broken tag from swallowing the next one: in "<color=red
        // <color=blue>x" the first tag stays literal and the second is still found.
        const size_t end = rest.find_first_of("<>", kOpen.size());
        if (end == std::string_view::npos || rest[end] != '>') continue;
        const auto color = ParseColorValue(rest.substr(kOpen.size(), end - kOpen.size()));
        if (!color) continue;
        flushLiteral(i);
        tokens.push_back({Token::Open, rest.substr(0, end + 1), *color});
        i += end;
        literalStart = i + 1;
    }
    flushLiteral(s.size());
    return tokens;
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view v) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    // An empty pair of quotes leaves nothing and is rejected below.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.empty()) return std::nullopt;
    if (v.front() == '#') {
        const std::string_view hex = v.substr(1);
        std::array<int, 8> d{};
        // The index is tested before the write, so more than eight digits fail without running
        // past the array.
        for (size_t i = 0; i < hex.size(); ++i)
            if (i >= d.size() || (d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        const auto channel = [&](int k, bool shortForm) {
            // A short digit is doubled, as 17 = 16 + 1: in #f80 the 8 becomes 136, the same as 88
            // in the long form. In #ff8000 the digits 8 and 0 give 8 × 16 + 0 = 128. Without alpha
            // digits the colour is opaque.
            return static_cast<uint8_t>(shortForm ? d[k] * 17 : d[2 * k] * 16 + d[2 * k + 1]);
        };
        switch (hex.size()) {
            case 3:
            case 4: {
                const uint8_t a = hex.size() == 4 ? channel(3, true) : 255;
                return Color::FromRgba8(channel(0, true), channel(1, true), channel(2, true), a);
            }
            case 6:
            case 8: {
                const uint8_t a = hex.size() == 8 ? channel(3, false) : 255;
                return Color::FromRgba8(channel(0, false), channel(1, false), channel(2, false), a);
            }
            default:
                return std::nullopt;
        }
    }
    const std::string lower = ToLowerInvariant(v);
    for (const NamedColor& c : kNamedColors)
        if (c.name == lower) return FromRgba(c.rgba);
    return std::nullopt;
}

// Works in two passes because an opening tag can be judged only once its closing tag has been
// found. "a<color=red>b</color>c</color>" gives "a" without colour, "b" in red and "c</color>"
// without colour, as the last tag has no partner.
std::vector<TextRun> ParseRichText(std::string_view source) {
    std::vector<Token> tokens = Tokenize(source);
    // Pair closing tags with the nearest open one; whatever stays unpaired is literal.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Close && !open.empty()) {
            // Taking the most recent open tag makes pairs nest. In
            // "<color=red>a<color=blue>b</color>" blue is paired, while the red tag is printed as
            // text and colours nothing.
            tokens[open.back()].matched = tokens[i].matched = true;
            open.pop_back();
        }
    }

    std::vector<TextRun> runs;
    std::vector<Color> colors;
    const auto append = [&](std::string_view text) {
        if (text.empty()) return;
        const std::optional<Color> color =
            colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        // Neighbouring pieces of equal colour are joined, so an unpaired tag or an empty pair does
        // not split a run.
        if (!runs.empty() && runs.back().color == color)
            runs.back().text.append(text);
        else
            runs.push_back({std::string(text), color});
    };
    for (const Token& t : tokens) {
        if (t.kind == Token::Literal || !t.matched)
            append(t.source);
        else if (t.kind == Token::Open)
            colors.push_back(t.color);
        else
            colors.pop_back();
    }
    return runs;
}

}  // namespace engine::ui
