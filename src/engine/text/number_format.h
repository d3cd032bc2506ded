#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Numbers formatted as .NET does with the invariant culture.
//
// `format` is a .NET numeric format string:
//   ""            integers in decimal; floating point as the shortest text that reads back to the
//                 same value ("1.5", "0.1", "1E+17", "1E-05")
//   "D" / "D2"    integers only: at least that many digits ("-05")
//   "F" / "F1"    fixed decimals (2 when no digits are given)
//   "N" / "N0"    like F with ',' thousands separators
//   "P" / "P0"    value x 100 in the style of N, followed by " %"
//   custom        '0' and '#' digit placeholders, '.', ',' (grouping between placeholders,
//                 scaling by 1000 just before the decimal point), '%', quoted literals and '\'
//                 escapes; any other character is copied ("00", "0.00", "#,##0").
// Rounding to the requested digits works on the exact decimal value of the number, ties away
// from zero (2.5 -> "3", 0.125 -> "0.13"; the double nearest to 1.005 is below the tie, so
// "F2" gives "1.00"). A result that shows as zero never carries a minus sign. Non-finite values
// print as "NaN", "Infinity" and "-Infinity" whatever the format.
// Returns nothing when the format is not supported for the value (an unknown standard letter,
// "D" on a floating-point value, ';' sections, exponent notation).
std::optional<std::string> FormatNumber(std::int64_t value, std::string_view format);
std::optional<std::string> FormatNumber(std::uint64_t value, std::string_view format);
std::optional<std::string> FormatNumber(double value, std::string_view format);
// A float's default text is the shortest one that reads back to the same float ("0.1").
std::optional<std::string> FormatNumber(float value, std::string_view format);

}  // namespace engine
