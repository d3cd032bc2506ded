#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// One argument of Format: an integer, a floating-point number, a bool, a character or text.
// Text is referenced, not copied: a FormatArg lives only for the Format call it is built for.
class FormatArg {
  public:
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T v) : value_(static_cast<std::int64_t>(v)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : value_(static_cast<std::uint64_t>(v)) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(const char& c) : value_(std::string_view(&c, 1)) {}
    FormatArg(std::string_view s) : value_(s) {}
    FormatArg(const std::string& s) : value_(std::string_view(s)) {}
    FormatArg(const char* s) : value_(s ? std::string_view(s) : std::string_view()) {}

    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string_view>;
    const Value& value() const { return value_; }

  private:
    Value value_;
};

// Composite formatting as .NET's string.Format does it, with the invariant culture:
// "{0}" inserts argument 0, "{1,5}" right-aligns it in 5 characters, "{1,-5}" left-aligns,
// "{0:n0}" applies a numeric format (see FormatNumber), "{{" and "}}" are literal braces.
// Bools print "True"/"False"; text ignores numeric formats.
// A bad pattern (unclosed brace, index without an argument, a format the argument does not
// support) logs a warning and returns the pattern unchanged.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatArgs(pattern, list);
}

}  // namespace engine
