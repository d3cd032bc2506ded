/*
 * Turns integers and floating-point values into text under a .NET-style format. An empty format
 * and non-finite values are answered directly; other input becomes a Decimal, a pair of digit
 * strings on which scaling and rounding are exact. FormatDecimal then picks the standard or the
 * custom formatter, and each works on its own copy: scale, round, then emit. An unsupported format
 * travels back up as an empty optional.
 */
#include "engine/text/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// An exact decimal number. Every finite double has a finite decimal expansion, so rounding can
// be done on digits, with no binary error.
struct Decimal {
    // Kept even when rounding leaves only zeros; Fixed and FormatCustom test IsZero() after
    // rounding before they print the sign.
    bool negative = false;
    // Lets 'D' refuse a floating-point value even when it is whole, such as 5.0.
    bool fromInteger = false;
    std::string whole;     // integer digits without leading zeros; empty for zero
    std::string fraction;  // fraction digits, possibly ending in zeros

    // Empty digit strings count as zero too. After rounding to two digits, -0.004 is zero and so
    // loses its sign.
    bool IsZero() const {
        const auto zero = [](char c) { return c == '0'; };
        return std::all_of(whole.begin(), whole.end(), zero) &&
               std::all_of(fraction.begin(), fraction.end(), zero);
    }

    // Multiplies by 10^n.
    void ShiftLeft(size_t n) {
        // Digits move from the front of the fraction to the end of the whole part, and zeros stand
        // in for missing ones: 1.5 shifted by 2 moves the '5' and adds one '0', giving 150.
        const size_t moved = std::min(n, fraction.size());
        whole.append(fraction, 0, moved);
        whole.append(n - moved, '0');
        fraction.erase(0, moved);
        StripLeadingZeros();
    }

    // Divides by 10^n.
    void ShiftRight(size_t n) {
        // Pads so that there are n digits to move: 5 shifted by 3 becomes "005", which all goes to
        // the fraction and leaves the whole part empty.
        if (whole.size() < n) whole.insert(0, n - whole.size(), '0');
        fraction.insert(0, whole, whole.size() - n, n);
        whole.erase(whole.size() - n);
        StripLeadingZeros();
    }

    // Rounds to exactly n fraction digits, halves away from zero.
    void RoundTo(size_t n) {
        if (fraction.size() <= n) {
            fraction.append(n - fraction.size(), '0');
            return;
        }
        // The digits are exact, so the first dropped one settles the rounding: '5' or more means
        // the rest is at least half a unit.
        const bool up = fraction[n] >= '5';
        fraction.resize(n);
        if (!up) return;
        // The carry runs from the last kept fraction digit into the whole part, turning each 9
        // into 0 until another digit absorbs it.
        for (std::string* part : {&fraction, &whole}) {
            for (auto it = part->rbegin(); it != part->rend(); ++it) {
                if (*it != '9') {
                    ++*it;
                    return;
                }
                *it = '0';
            }
        }
        // Reached when no kept digit could absorb the carry: 9.96 to one digit becomes 10.0, and
        // 0.5 to none becomes 1 from an empty whole part.
        whole.insert(whole.begin(), '1');
    }

    void StripLeadingZeros() {
        // With nothing but zeros the search returns npos, which min turns into the full length, so
        // zero ends up as an empty string.
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    }
};

template <class I>
std::string IntegerText(I value) {
    // The longest 64-bit values take 20 characters, sign included.
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

Decimal FromMagnitude(bool negative, std::uint64_t magnitude) {
    return {negative, true, magnitude == 0 ? std::string() : IntegerText(magnitude), {}};
}

Decimal ExactDecimal(double value) {
    // |value| = m * 2^-bits with m odd has exactly `bits` decimal fraction digits, so printing
    // that many digits involves no rounding.
    const double magnitude = std::fabs(value);
    int bits = 0;
    if (magnitude != 0) {
        int exponent = 0;
        // The mantissa lies in [0.5, 1), so 53 binary places make it an integer. Trailing zero
        // bits need no decimal digits: 0.125 is 0.5 * 2^-2, m is 2^52, and bits is 53 + 2 - 52 =
        // 3.
        const double mantissa = std::frexp(magnitude, &exponent);
        const auto m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
        bits = std::max(0, 53 - exponent - std::countr_zero(m));
    }
    // The largest double has 309 integer digits; the extra 320 covers those and the point.
    std::vector<char> buffer(static_cast<size_t>(bits) + 320);
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::fixed, bits)
                         .ptr;
    const std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
    // Without fraction digits no point is printed, and the whole text is the integer part.
    const size_t point = std::min(text.find('.'), text.size());
    Decimal d{std::signbit(value), false, std::string(text.substr(0, point)), {}};
    if (point < text.size()) d.fraction = std::string(text.substr(point + 1));
    d.StripLeadingZeros();
    return d;
}

// .NET's default text for floating point: the shortest round-trip digits, in scientific
// notation when the decimal exponent is far from the digits.
template <class F>
std::string Shortest(F value, int roundTripDigits) {
    // Also catches negative zero, which would otherwise print a minus sign.
    if (value == 0) return "0";
    char buffer[64];
    // Without a precision, to_chars yields the fewest digits that read back as the same F, so a
    // float must get here without being widened to double.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    std::string_view text(buffer, static_cast<size_t>(end - buffer));
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t e = text.find('e');
    std::string digits(1, text[0]);
    // A single-digit mantissa has no point, so 'e' is then at index 1 and there is nothing to
    // append.
    if (e > 1) digits.append(text.substr(2, e - 2));
    int exponent = 0;
    // Starts after the 'e' and its sign, because from_chars does not accept '+'.
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-') exponent = -exponent;

    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // digits before the decimal point
    std::string out = negative ? "-" : "";
    // For a double, 1e16 has scale 17 and prints in full while 1e17 has scale 18 and becomes
    // "1E+17". At the small end 0.0001 has scale -3 and stays plain; 0.00001 becomes "1E-05".
    if (scale > std::max(count, roundTripDigits) || scale < -3) {
        out += digits[0];
        if (count > 1) out.append(".").append(digits, 1);
        const int absolute = std::abs(exponent);
        out.append(exponent < 0 ? "E-" : "E+").append(absolute < 10 ? "0" : "");
        out += IntegerText(absolute);
    } else if (scale <= 0) {
        // 0.0012 has digits "12" and scale -2, so two zeros go between the point and the digits.
        out.append("0.").append(static_cast<size_t>(-scale), '0').append(digits);
    } else if (scale >= count) {
        out.append(digits).append(static_cast<size_t>(scale - count), '0');
    } else {
        out.append(digits, 0, static_cast<size_t>(scale)).append(".").append(digits, scale);
    }
    return out;
}

std::string Grouped(std::string_view digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the count of digits left is a multiple of three: in
        // 1234567 before the 2 and the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string Fixed(Decimal d, int precision, bool grouping) {
    // Rounding comes first because it can lengthen the whole part or leave only zeros, and both
    // the grouping and the sign depend on that: 999.96 with one digit becomes "1,000.0".
    d.RoundTo(static_cast<size_t>(precision));
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    const std::string whole = d.whole.empty() ? "0" : d.whole;
    out += grouping ? Grouped(whole) : whole;
    if (precision > 0) out.append(".").append(d.fraction);
    return out;
}

// Applies a standard format (see IsStandard).
std::optional<std::string> FormatStandard(Decimal d, std::string_view format) {
    // -1 tells a missing precision from an explicit 0: "F" shows two digits, "F0" none.
    int precision = -1;
    for (char c : format.substr(1)) {
        precision = std::max(precision, 0) * 10 + (c - '0');
    }
    const auto or2 = [precision] { return precision < 0 ? 2 : precision; };
    switch (format[0]) {
        case 'D':
        case 'd': {
            if (!d.fromInteger) return std::nullopt;
            std::string digits = d.whole.empty() ? "0" : d.whole;
            const size_t width = static_cast<size_t>(std::max(precision, 0));
            // The width counts digits only, so the sign comes on top of it.
            if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
            return (d.negative ? "-" : "") + digits;
        }
        case 'F':
        case 'f':
            return Fixed(std::move(d), or2(), false);
        case 'N':
        case 'n':
            return Fixed(std::move(d), or2(), true);
        case 'P':
        case 'p':
            // Scales before rounding, so the precision applies to the percentage: 0.125 under "P0"
            // is 12.5 and prints "13 %".
            d.ShiftLeft(2);
            return Fixed(std::move(d), or2(), true) + " %";
        default:
            return std::nullopt;
    }
}

// A standard format is one letter with at most two digits of precision; anything else is a
// custom pattern.
bool IsStandard(std::string_view format) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The format must not be empty here; the callers handle that case earlier. A longer text such
    // as "N123" is not standard and goes to the custom formatter, which copies it as literal text.
    const char c = format.front();
    return format.size() <= 3 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) &&
           std::all_of(format.begin() + 1, format.end(), digit);
}

enum class Tok { Zero, Hash, Point, Comma, Percent, Literal };
struct Token {
    Tok kind;
    // Filled for Literal tokens only.
    std::string text;
};

std::optional<std::vector<Token>> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    // Neighbouring literal characters are merged into one token.
    const auto literal = [&tokens](std::string_view s) {
        if (tokens.empty() || tokens.back().kind != Tok::Literal)
            tokens.push_back({Tok::Literal, {}});
        tokens.back().text += s;
    };
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        switch (c) {
            case '0':
                tokens.push_back({Tok::Zero, {}});
                break;
            case '#':
                tokens.push_back({Tok::Hash, {}});
                break;
            case '.':
                tokens.push_back({Tok::Point, {}});
                break;
            case ',':
                tokens.push_back({Tok::Comma, {}});
                break;
            case '%':
                tokens.push_back({Tok::Percent, {}});
                break;
            case ';':
                return std::nullopt;  // sections are not supported
            case '\'':
            case '"': {
                // Only the same quote character closes the run, so the other kind can appear
                // inside it.
                const size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos) return std::nullopt;
                literal(format.substr(i + 1, close - i - 1));
                // The loop's own increment then steps past the closing quote.
                i = close;
                break;
            }
            case '\\':
                if (i + 1 == format.size()) return std::nullopt;
                literal(format.substr(++i, 1));
                break;
            case 'E':
            case 'e':
                // Exponent notation is not supported; a lone letter is a literal.
                if (i + 1 < format.size() &&
                    std::string_view("0+-").find(format[i + 1]) != std::string_view::npos)
                    return std::nullopt;
                literal(format.substr(i, 1));
                break;
            default:
                literal(format.substr(i, 1));
                break;
        }
    }
    return tokens;
}

std::optional<std::string> FormatCustom(Decimal d, std::string_view format) {
    // The tokens are walked twice: first to measure the layout, which fixes scaling and rounding,
    // then to emit the digits.
    const auto tokens = Tokenize(format);
    if (!tokens) return std::nullopt;

    // Layout, following .NET: integer placeholders, the first '0' among them, fraction
    // placeholders and the last '0' among them; a comma run right before the decimal point
    // scales, any other comma between integer placeholders turns on grouping.
    int intDigits = 0, firstZero = -1, fracDigits = 0, minFrac = 0, percents = 0;
    // commaPos is the number of integer placeholders seen before the latest comma run, or -1 if
    // there was none; commaRun is the length of that run.
    int commaPos = -1, commaRun = 0;
    bool grouping = false, afterPoint = false;
    for (const Token& t : *tokens) {
        switch (t.kind) {
            case Tok::Zero:
            case Tok::Hash:
                if (afterPoint) {
                    ++fracDigits;
                    // Ends as the position of the last '0', so a '#' before it is shown as well:
                    // "0.#0" keeps two fraction digits.
                    if (t.kind == Tok::Zero) minFrac = fracDigits;
                } else {
                    if (t.kind == Tok::Zero && firstZero < 0) firstZero = intDigits;
                    ++intDigits;
                }
                break;
            case Tok::Point:
                afterPoint = true;
                break;
            case Tok::Comma:
                if (afterPoint || intDigits == 0) break;
                if (commaPos == intDigits) {
                    ++commaRun;
                } else {
                    // A comma at a new position means the earlier run had placeholders on both
                    // sides, so it was a grouping comma.
                    grouping = grouping || commaPos >= 0;
                    commaPos = intDigits;
                    commaRun = 1;
                }
                break;
            case Tok::Percent:
                ++percents;
                break;
            case Tok::Literal:
                break;
        }
    }
    int scaleCommas = 0;
    if (commaPos >= 0) {
        // A run after the last integer placeholder divides by 1000 per comma: "0,," turns 2500000
        // into 2.5 and shows "3". In "#,##0" the comma sits at 1 of 4, so it groups.
        if (commaPos == intDigits) {
            scaleCommas = commaRun;
        } else {
            grouping = true;
        }
    }

    // Scaling precedes rounding so that the placeholders count digits of the number as shown.
    d.ShiftLeft(2 * static_cast<size_t>(percents));
    d.ShiftRight(3 * static_cast<size_t>(scaleCommas));
    d.RoundTo(static_cast<size_t>(fracDigits));
    std::string whole = d.whole;
    // Every placeholder from the first '0' on must show a digit: "#,##0" needs one and "00" two,
    // while "#" alone shows nothing for zero.
    const size_t minInt = firstZero < 0 ? 0 : static_cast<size_t>(intDigits - firstZero);
    if (whole.size() < minInt) whole.insert(0, minInt - whole.size(), '0');
    int shownFrac = fracDigits;
    // Zeros under trailing '#' are dropped: 1.5 under "0.0#" shows one fraction digit.
    while (shownFrac > minFrac && d.fraction[static_cast<size_t>(shownFrac - 1)] == '0')
        --shownFrac;

    // The sign goes in front of everything, including literals that open the pattern.
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    const int len = static_cast<int>(whole.size());
    // Emits the integer digit with place value 10^p (p counted from the units).
    const auto wholeDigit = [&](int p) {
        out += whole[static_cast<size_t>(len - 1 - p)];
        // Commas follow the place value, not where the pattern has its comma; padding zeros are
        // grouped too, so 5 under "0,000" gives "0,005".
        if (grouping && p > 0 && p % 3 == 0) out += ',';
    };
    int intIndex = 0, fracIndex = 0;
    bool seenPoint = false;
    for (const Token& t : *tokens) {
        switch (t.kind) {
            case Tok::Zero:
            case Tok::Hash:
                if (seenPoint) {
                    if (fracIndex < shownFrac) out += d.fraction[static_cast<size_t>(fracIndex)];
                    ++fracIndex;
                    break;
                }
                {
                    // Place value of this placeholder. For 1234 under "00" the first one has place
                    // 1, so digits 1 and 2 are emitted before its own 3.
                    const int place = intDigits - 1 - intIndex;
                    // Digits beyond the placeholders all go at the first one.
                    if (intIndex == 0)
                        for (int p = len - 1; p > place; --p) wholeDigit(p);
                    // A '#' to the left of the number's first digit emits nothing.
                    if (place < len) wholeDigit(place);
                    ++intIndex;
                }
                break;
            case Tok::Point:
                if (seenPoint) break;
                seenPoint = true;
                // A pattern such as ".00" has no integer placeholder to carry the whole part, so
                // it is written at the point: 12.5 gives "12.50".
                if (intDigits == 0)
                    for (int p = len - 1; p >= 0; --p) wholeDigit(p);
                // The point disappears with the last fraction digit: 3 under "0.##" is "3".
                if (shownFrac > 0) out += '.';
                break;
            case Tok::Percent:
                out += '%';
                break;
            case Tok::Literal:
                out += t.text;
                break;
            case Tok::Comma:
                break;
        }
    }
    return out;
}

std::optional<std::string> FormatDecimal(Decimal d, std::string_view format) {
    return IsStandard(format) ? FormatStandard(std::move(d), format)
                              : FormatCustom(std::move(d), format);
}

template <class F>
std::optional<std::string> FormatFloating(F value, std::string_view format, int roundTripDigits) {
    // Non-finite values must leave before ExactDecimal, which needs a finite number to split into
    // digits.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (format.empty()) return Shortest(value, roundTripDigits);
    // Widening a float to double is exact, so the rounding still sees the float's own value.
    return FormatDecimal(ExactDecimal(static_cast<double>(value)), format);
}

}  // namespace

std::optional<std::string> FormatNumber(std::int64_t value, std::string_view format) {
    if (format.empty()) return IntegerText(value);
    // Negates in unsigned arithmetic, because the magnitude of the smallest int64, 2^63, does not
    // fit in the signed type.
    const auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FormatDecimal(FromMagnitude(value < 0, magnitude), format);
}

std::optional<std::string> FormatNumber(std::uint64_t value, std::string_view format) {
    if (format.empty()) return IntegerText(value);
    return FormatDecimal(FromMagnitude(false, value), format);
}

std::optional<std::string> FormatNumber(double value, std::string_view format) {
    // 17 significant digits identify any double and 9 any float; Shortest uses the number as the
    // limit for plain notation.
    return FormatFloating(value, format, 17);
}

std::optional<std::string> FormatNumber(float value, std::string_view format) {
    return FormatFloating(value, format, 9);
}

}  // namespace engine
