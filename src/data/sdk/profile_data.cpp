/*
 * Turns integers, floats and booleans into the plain text that gets encrypted, and back. A text
 * that does not parse gives no value, which BaseProfileDataType answers with the default.
 */
#include "data/sdk/profile_data.h"

#include <charconv>
#include <system_error>

namespace Brindle::Sdk::PrefsHelper {

namespace {

template <typename T>
std::string ToChars(T value) {
    // Ample for both types used here (-2147483648 takes 11 characters), so the error code is not
    // consulted.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text must be the number; std::from_chars ignores the locale.
template <typename T>
std::optional<T> FromChars(std::string_view text) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" parses without error but stops at the x, so the end pointer is compared too; an empty
    // text or 2147483648 for an int32_t sets the error code.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string IntCodec::Format(int32_t value) {
    return ToChars(value);
}
std::optional<int32_t> IntCodec::Parse(std::string_view text) {
    return FromChars<int32_t>(text);
}

std::string FloatCodec::Format(float value) {
    return ToChars(value);
}
std::optional<float> FloatCodec::Parse(std::string_view text) {
    return FromChars<float>(text);
}

std::string BoolCodec::Format(bool value) {
    return value ? "True" : "False";
}
// "TRUE" is accepted, while "1" and an empty text are not.
std::optional<bool> BoolCodec::Parse(std::string_view text) {
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

}  // namespace Brindle::Sdk::PrefsHelper
