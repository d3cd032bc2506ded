/*
 * Both conversions copy the text and shift the 26 letters of one range onto the other.
 */
#include "engine/text/case.h"

namespace engine {
namespace {

std::string Mapped(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& c : out) {
        // From 'a' to 'A', 'c' becomes 99 - 97 + 65 = 67, which is 'C'.
        if (c >= from && c <= static_cast<char>(from + 25)) c = static_cast<char>(c - from + to);
    }
    return out;
}

}  // namespace

std::string ToUpperInvariant(std::string_view text) {
    return Mapped(text, 'a', 'A');
}

std::string ToLowerInvariant(std::string_view text) {
    return Mapped(text, 'A', 'a');
}

}  // namespace engine
