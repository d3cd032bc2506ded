/*
 * Pins down how a curve and its defaults become one number per level, and how numbered patterns
 * are filled. Curve cases go from text through J and ParseCurve to At, which is compared exactly.
 * A step in the curve wins over one in the defaults, and both win over the step passed as an
 * argument.
 */
#include "contentgen/curve.h"

#include <gtest/gtest.h>

#include "contentgen/content_error.h"
#include "contentgen/generator.h"

namespace contentgen {
namespace {

// The result is dereferenced unchecked, so the text must be valid JSON; even the refused curves
// below are.
engine::Json J(const char* text) {
    return *engine::ParseJson(text);
}

TEST(Curve, ValuesByLevel) {
    struct Case {
        const char* curve;
        const char* defaults;
        double step;
        int level;
        double expected;
    } cases[] = {
        {"7.5", "null", 0.01, 20, 7.5},                          // a number is a constant
        {R"({"base": 3, "mul": 1.1})", "null", 0.01, 1, 3},      // level 1 is the base
        {R"({"base": 3, "mul": 1.1})", "null", 0.01, 5, 4.39},   // 4.3923 to two decimals
        {R"({"base": 1000, "add": 150})", "null", 1, 24, 4450},  // linear
        {R"({"base": 600, "mul": 1.28, "step": 50})", "null", 1, 2,
         750},  // 768 to a multiple of 50
        {R"({"base": 3, "add": -0.1, "min": 2.5})", "null", 0.01, 10, 2.5},
        {R"({"base": 1, "add": 1, "max": 20})", "null", 1, 25, 20},
        {R"({"base": 2, "add": 0.5})", "null", 1, 2, 2},                      // 2.5 rounds to even
        {R"({"base": 2, "add": 0.5})", "null", 1, 4, 4},                      // 3.5 rounds to even
        {R"({"base": 20})", R"({"mul": 1.15, "step": 0.1})", 0.01, 3, 26.4},  // defaults fill in
        {R"({"base": 20, "mul": 1})", R"({"mul": 1.15})", 0.01, 3, 20},       // the item wins
        {"20", R"({"mul": 1.15})", 0.01, 3, 20},  // constants ignore defaults
    };
    for (const Case& c : cases) {
        const Curve curve = ParseCurve(J(c.curve), J(c.defaults), c.step, "test");
        EXPECT_EQ(curve.At(c.level), c.expected)
            << c.curve << " over " << c.defaults << " at " << c.level;
    }
}

TEST(Curve, RoundedDecimalsPrintWithoutBinaryNoise) {
    const Curve curve = ParseCurve(J(R"({"base": 3, "mul": 1.1})"), J("null"), 0.01, "test");
    // The text matches only if At returns the very double that 4.39 names; a neighbouring double
    // would print extra digits.
    EXPECT_EQ(engine::Json(curve.At(5)).dump(), "4.39");
    EXPECT_EQ(engine::Json(curve.At(4)).dump(), "3.99");
}

TEST(Curve, RefusesMalformedCurves) {
    // Steps 0.3 and 2.5 are neither whole numbers nor one divided by a whole number, unlike the
    // accepted 0.01, 0.1 and 50.
    for (const char* text :
         {R"({"base": 1, "mull": 2})", R"({"mul": 2})", R"({"base": "1"})",
          R"({"base": 1, "step": 0.3})", R"({"base": 1, "step": 2.5})", R"({"base": 1, "step": 0})",
          R"({"base": 1, "min": 3, "max": 2})", R"("1")", "[1]"}) {
        EXPECT_THROW(ParseCurve(J(text), J("null"), 0.01, "test"), ContentError) << text;
    }
}

TEST(FormatPattern, FillsPlaceholdersAndRefusesBadPatterns) {
    EXPECT_EQ(FormatPattern("Scriptable Object/Rambo/{0}/rambo_{0}_lv{1}", {0, 12}),
              "Scriptable Object/Rambo/0/rambo_0_lv12");
    EXPECT_EQ(FormatPattern("Gun/Uzi/gun_uzi_lv{0}", {3}), "Gun/Uzi/gun_uzi_lv3");
    // One argument fills only {0}, so {1} has no value and the result is empty instead of a partly
    // filled path.
    EXPECT_FALSE(FormatPattern("gun_lv{1}", {3}));
    EXPECT_FALSE(FormatPattern("gun_lv{0", {3}));
    EXPECT_FALSE(FormatPattern("gun_lv{x}", {3}));
}

}  // namespace
}  // namespace contentgen
