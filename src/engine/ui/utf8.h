#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui::utf8 {

// Length in bytes of the well-formed UTF-8 sequence at s[i] (overlong forms, surrogates and
// values past U+10FFFF are not), or 0; the code point goes to *cp when given.
size_t Decode(std::string_view s, size_t i, char32_t* cp = nullptr);
// Boundaries of code points, for text that is valid UTF-8. A stray byte counts as one.
size_t Next(std::string_view s, size_t i);
size_t Prev(std::string_view s, size_t i);
size_t Count(std::string_view s);
// Bytes taken by the first `codePoints` code points.
size_t PrefixBytes(std::string_view s, size_t codePoints);
// What a single-line field accepts: well-formed UTF-8 without control characters. Malformed
// bytes, line breaks and tabs are dropped.
std::string SanitizeLine(std::string_view s);

}  // namespace engine::ui::utf8
