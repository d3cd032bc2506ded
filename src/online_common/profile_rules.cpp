/*
 * Checks a display name by decoding its UTF-8 one code point at a time and testing each against
 * the allowed set, so the length limits count characters and not bytes.
 */
#include "online_common/profile_rules.h"

#include <locale.h>
#include <cwctype>

namespace online_common {

namespace {

// Decodes one UTF-8 sequence at `at`; refuses overlong forms, surrogates and values past U+10FFFF.
bool NextCodePoint(std::string_view text, size_t& at, char32_t& out) {
    const unsigned char lead = text[at];
    // The high bits of the lead byte give the sequence length. A stray continuation byte such as
    // 0x80 matches none of them and gets 0.
    int length = lead < 0x80         ? 1
                 : (lead >> 5) == 6  ? 2
                 : (lead >> 4) == 14 ? 3
                 : (lead >> 3) == 30 ? 4
                                     : 0;
    if (length == 0 || at + length > text.size()) return false;
    // The mask keeps the lead's payload bits: for length 2, 0x7F >> 2 is 0x1F.
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const unsigned char next = text[at + i];
        if ((next & 0xC0) != 0x80) return false;
        value = (value << 6) | (next & 0x3F);
    }
    // Indexed by length: a smaller value would have fitted a shorter sequence, as C0 80 does,
    // which decodes to 0.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    at += length;
    out = value;
    return true;
}

bool IsLetter(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // The C.UTF-8 locale classifies every script, independent of the machine's own locale.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    // If the locale could not be created, only ASCII letters pass.
    return utf8 != locale_t(0) && iswalpha_l(wint_t(c), utf8);
}

}  // namespace

bool IsValidDisplayName(std::string_view name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
    size_t at = 0, count = 0;
    while (at < name.size()) {
        char32_t c;
        if (!NextCodePoint(name, at, c)) return false;
        const bool allowed =
            IsLetter(c) || (c >= '0' && c <= '9') || c == ' ' || c == '.' || c == '_' || c == '-';
        if (!allowed || ++count > 20) return false;
    }
    return count >= 3;
}

}  // namespace online_common
