/*
 * Decode judges one byte sequence, and the other functions build on its answer. Next and Prev
 * treat a byte that starts no valid sequence as a step of one, so walks always advance even
 * through broken text. Count and PrefixBytes walk with Next and so agree on where characters end,
 * while SanitizeLine skips such bytes instead.
 */
#include "engine/ui/utf8.h"

namespace engine::ui::utf8 {

size_t Decode(std::string_view s, size_t i, char32_t* cp) {
    if (i >= s.size()) return 0;
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char b0 = byte(0);
    size_t len;
    char32_t v, min;
    if (b0 < 0x80) {
        len = 1, v = b0, min = 0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, v = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, v = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, v = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text fails here, before the loop could read past it.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        v = (v << 6) | (byte(k) & 0x3F);
    }
    // The minimum for the length rejects overlong forms: C0 80 yields 0, below 0x80.
    if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    if (cp) *cp = v;
    return len;
}

size_t Next(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    const size_t len = Decode(s, i);
    return i + (len ? len : 1);
}

size_t Prev(std::string_view s, size_t i) {
    if (i == 0) return 0;
    if (i > s.size()) i = s.size();
    size_t j = i - 1;
    // Step back over up to three continuation bytes to a lead byte that decodes up to i.
    for (size_t back = 0; back < 3 && j > 0 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80;
         ++back)
        --j;
    // The sequence must end exactly at i. For 'a' followed by a stray 0x80 and i = 2, j backs up
    // to 0, but 'a' is one byte long, so the result is 1.
    return Decode(s, j) == i - j ? j : i - 1;
}

size_t Count(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i = Next(s, i)) ++n;
    return n;
}

size_t PrefixBytes(std::string_view s, size_t codePoints) {
    size_t i = 0;
    for (; codePoints > 0 && i < s.size(); --codePoints) i = Next(s, i);
    return i;
}

std::string SanitizeLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const size_t len = Decode(s, i, &cp);
        if (len == 0) {
            ++i;
            continue;
        }
        if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

}  // namespace engine::ui::utf8
