/*
 * Checks number formatting against the text .NET gives in its invariant culture, for doubles,
 * floats and integers. Tables pair a value and a format with the wanted text; an empty format asks
 * for the default text. The result is optional, and a format that does not suit the value gives no
 * text at all.
 */
#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

struct DoubleCase {
    double value;
    const char* format;
    const char* want;
};

// Rounding looks at the exact binary value: 0.125 is a true tie and becomes 0.13, while 1.005 is
// stored slightly lower and becomes 1.00. Percent scales first, so -0.125 is -12.5 and rounds to
// -13 %. A negative value that rounds to zero loses its sign.
TEST(FormatNumber, DoublesMatchDotNetInvariantText) {
    const DoubleCase cases[] = {
        // Default text: shortest round trip, scientific only far from the digits.
        {1.5, "", "1.5"},
        {0.1, "", "0.1"},
        {100.0, "", "100"},
        {-60.0, "", "-60"},
        {0.1 + 0.2, "", "0.30000000000000004"},
        {123456.789, "", "123456.789"},
        {1e16, "", "10000000000000000"},
        {1e17, "", "1E+17"},
        {-1.2345e20, "", "-1.2345E+20"},
        {0.0001, "", "0.0001"},
        {1e-5, "", "1E-05"},
        {1.5e-300, "", "1.5E-300"},
        {-0.0, "", "0"},
        // Fixed: ties away from zero on the exact value.
        {2.5, "f0", "3"},
        {3.5, "F0", "4"},
        {-2.5, "f0", "-3"},
        {0.125, "f2", "0.13"},
        {1.005, "f2", "1.00"},  // the double is 1.00499999999999989...
        {2.675, "f2", "2.67"},
        {1.25, "f1", "1.3"},
        {9.9999, "f2", "10.00"},
        {0.1, "f20", "0.10000000000000000555"},
        {5.0, "F", "5.00"},
        {-0.001, "f2", "0.00"},
        // Thousands separators.
        {1234567.891, "n0", "1,234,568"},
        {-1234.0, "n0", "-1,234"},
        {999.5, "n0", "1,000"},
        {0.5, "n0", "1"},
        {1234.5, "N2", "1,234.50"},
        {100.0, "n", "100.00"},
        {1e21, "n0", "1,000,000,000,000,000,000,000"},
        // Percent, invariant style.
        {0.5, "P0", "50 %"},
        {0.1234, "p1", "12.3 %"},
        {-0.125, "P0", "-13 %"},
        {1234.5, "P", "123,450.00 %"},
        // Custom patterns.
        {2.25, "0.0", "2.3"},
        {2.0, "0.00", "2.00"},
        {1.005, "0.00", "1.00"},
        {0.5, "#.##", ".5"},
        {1.0, "0.#", "1"},
        {1.25, "0.0#", "1.25"},
        {0.256, "0%", "26%"},
        {-0.4, "0", "0"},
        {12.5, "0 'pts'", "13 pts"},
        {12.5, ".00", "12.50"},
        {7.0, "\\#0", "#7"},
        // Non-finite values print their names whatever the format.
        {std::nan(""), "n0", "NaN"},
        {std::numeric_limits<double>::infinity(), "", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "f2", "-Infinity"},
    };
    for (const auto& c : cases) {
        // The placeholder makes a refused format show up as a readable mismatch. It also differs
        // from an empty result, which is valid text.
        EXPECT_EQ(FormatNumber(c.value, c.format).value_or("<none>"), c.want)
            << c.value << " with \"" << c.format << '"';
    }
}

struct IntegerCase {
    std::int64_t value;
    const char* format;
    const char* want;
};

// D2 counts digits without the sign, so -5 gives -05. A comma between digit places groups
// thousands, while one at the end divides by 1000: 1234567 with "#,##0," is 1234.567 and prints
// 1,235. The smallest 64-bit value is included because its magnitude does not fit in the signed
// type.
TEST(FormatNumber, IntegersMatchDotNetInvariantText) {
    const IntegerCase cases[] = {
        {42, "", "42"},
        {5, "D2", "05"},
        {-5, "d2", "-05"},
        {123, "D2", "123"},
        {0, "D", "0"},
        {1234, "n0", "1,234"},
        {-1234567, "N0", "-1,234,567"},
        {999, "n0", "999"},
        {1234, "n", "1,234.00"},
        {42, "f1", "42.0"},
        {1, "P0", "100 %"},
        {7, "00", "07"},
        {123, "00", "123"},
        {7, "000", "007"},
        {0, "#,##0", "0"},
        {1234567, "#,##0", "1,234,567"},
        {-1234, "#,##0", "-1,234"},
        {1234, "00-00", "12-34"},
        {1234567, "#,##0,", "1,235"},
        {1500, "0,", "2"},
        {0, "#", ""},
        {std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"},
        {std::numeric_limits<std::int64_t>::min(), "n0", "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.format).value_or("<none>"), c.want)
            << c.value << " with \"" << c.format << '"';
    }
    // Kept out of the table because this value does not fit in its signed 64-bit field.
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "n0"),
              "18,446,744,073,709,551,615");
}

// Default text must come from the float itself: widened to double, 0.1f would print as
// 0.10000000149011612. Fixed formats use the exact stored value, so 2.25f is a true tie and rounds
// up to 2.3.
TEST(FormatNumber, FloatsUseTheirOwnShortestTextAndExactValue) {
    EXPECT_EQ(FormatNumber(0.1f, ""), "0.1");
    EXPECT_EQ(FormatNumber(1.1f, ""), "1.1");
    EXPECT_EQ(FormatNumber(16777216.0f, ""), "16777216");
    EXPECT_EQ(FormatNumber(1e9f, ""), "1E+09");
    EXPECT_EQ(FormatNumber(2.25f, "f1"), "2.3");
    // The float nearest to 0.35 is 0.3499999940..., below the tie.
    EXPECT_EQ(FormatNumber(0.35f, "f1"), "0.3");
}

// D2 works for integers but is refused for 1.5, so support depends on the type of the value. The
// last two formats end inside a quote and right after a backslash.
TEST(FormatNumber, UnsupportedFormatsGiveNothing) {
    for (const char* format : {"D2", "X", "G", "e3", "0;0", "0.0E+0", "'open", "0\\"}) {
        EXPECT_FALSE(FormatNumber(1.5, format).has_value()) << format;
    }
    EXPECT_FALSE(FormatNumber(std::int64_t{5}, "Q").has_value());
}

}  // namespace
}  // namespace engine
