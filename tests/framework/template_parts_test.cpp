/*
 * Tests the JSON readers against one shared document. Its top level holds well-typed values, while
 * its "wrong" section repeats most of the keys with unsuitable types, for which the readers must
 * return the fallback and not throw.
 */
#include <gtest/gtest.h>

#include "framework/template_parts.h"

using namespace framework::templates;

namespace {

const engine::Json kTuning = engine::Json::parse(R"({
    "speed": 2.5, "name": "rifle", "armed": true, "at": [1, -2], "tags": ["a", 3, "b"],
    "body": {"mass": 4},
    "wrong": {"speed": "fast", "name": 7, "armed": 1, "at": [1, "x"], "short": [1], "body": []}
})");

TEST(TemplatePartsTest, ReadsWellTypedValues) {
    EXPECT_FLOAT_EQ(ReadFloat(kTuning, "speed", 0), 2.5f);
    EXPECT_EQ(ReadString(kTuning, "name"), "rifle");
    EXPECT_TRUE(ReadBool(kTuning, "armed", false));
    EXPECT_EQ(ReadVec(kTuning, "at", {}), (engine::Vec2{1, -2}));
    // The number 3 in the list is left out, and the strings around it keep their order.
    EXPECT_EQ(ReadStrings(kTuning, "tags"), (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(ReadFloat(Section(kTuning, "body"), "mass", 0), 4);
}

TEST(TemplatePartsTest, MissingOrWronglyTypedValuesKeepTheFallback) {
    const engine::Json& wrong = Section(kTuning, "wrong");
    EXPECT_FLOAT_EQ(ReadFloat(wrong, "speed", 9), 9);
    EXPECT_EQ(ReadString(wrong, "name", "kept"), "kept");
    EXPECT_FALSE(ReadBool(wrong, "armed", false));
    // One bad element rejects the whole vector: the result is (5, 6), not a mix such as (1, 6).
    EXPECT_EQ(ReadVec(wrong, "at", {5, 6}), (engine::Vec2{5, 6}));
    EXPECT_EQ(ReadVec(wrong, "short", {5, 6}), (engine::Vec2{5, 6}));
    EXPECT_TRUE(Section(wrong, "body").empty());
    EXPECT_TRUE(ReadStrings(wrong, "missing").empty());
    // A missing section reads as an empty one, so calls can be chained without a check.
    EXPECT_FLOAT_EQ(ReadFloat(Section(kTuning, "missing"), "mass", 3), 3);
}

}  // namespace
