/*
 * Checks how text with colour tags is split into runs, each a piece of text with an optional
 * colour. A table pairs sources with the exact runs expected, covering letter case, colour
 * notations, nesting and malformed tags. A second test upper-cases a whole message before parsing
 * it. Text outside a valid tag carries no colour at all, which differs from carrying a default
 * one.
 */
#include <gmock/gmock.h>

#include "engine/text/case.h"
#include "engine/ui/rich_text.h"

namespace {

using engine::Color;
using engine::ui::ParseRichText;
using engine::ui::TextRun;

constexpr Color kYellow{1, 1, 0, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

TextRun Plain(std::string t) {
    return {std::move(t), std::nullopt};
}
TextRun In(std::string t, Color c) {
    return {std::move(t), c};
}

struct RichCase {
    std::string source;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, ParsesColourTagsIntoRuns) {
    // A closing tag pairs with the nearest open one and returns to the colour around it.
    // Neighbouring pieces of one colour join into a single run and empty pieces give none, so an
    // empty tag pair between a and b leaves just "ab". Short notations double each digit: #00f8
    // means 00, 00, ff, 88.
    const RichCase cases[] = {
        {"plain", {Plain("plain")}},
        {"", {}},
        {"a <color=yellow>b</color> c", {Plain("a "), In("b", kYellow), Plain(" c")}},
        // Any letter case: texts are upper-cased for display, tags and all.
        {"<COLOR=#FFFF00FF>5</COLOR>", {In("5", kYellow)}},
        {"<Color=Red>x</cOLOR>", {In("x", kRed)}},
        {"<color=#ff0>x</color>", {In("x", kYellow)}},
        {"<color=#00f8>x</color>", {In("x", Color::FromRgba8(0, 0, 255, 0x88))}},
        {"<color=#00ffff80>x</color>", {In("x", Color::FromRgba8(0, 255, 255, 128))}},
        {"<color=\"blue\">x</color>", {In("x", kBlue)}},
        {"<color=red>a<color=blue>b</color>c</color>d",
         {In("a", kRed), In("b", kBlue), In("c", kRed), Plain("d")}},
        {"<color=green>\xE2\x82\xAC"
         "10</color>",
         {In("\xE2\x82\xAC"
             "10",
             {0, 1, 0, 1})}},
        {"a<color=red></color>b", {Plain("ab")}},
        {"<<color=red>x</color>>", {Plain("<"), In("x", kRed), Plain(">")}},
        // Garbage stays literal text.
        {"<color=red>never closed", {Plain("<color=red>never closed")}},
        {"stray</color>", {Plain("stray</color>")}},
        {"<color=banana>x</color>", {Plain("<color=banana>x</color>")}},
        {"<color=#12>x</color>", {Plain("<color=#12>x</color>")}},
        {"<color=#ggg>x</color>", {Plain("<color=#ggg>x</color>")}},
        {"<color=>x</color>", {Plain("<color=>x</color>")}},
        {"<color=red", {Plain("<color=red")}},
        {"<color=red<color=blue>x</color>", {Plain("<color=red"), In("x", kBlue)}},
        {"<b>bold</b> <", {Plain("<b>bold</b> <")}},
        {"<color=red>a<color=blue>b</color>", {Plain("<color=red>a"), In("b", kBlue)}},
    };
    // The source is printed on failure, because all cases share this one line.
    for (const RichCase& c : cases) EXPECT_EQ(ParseRichText(c.source), c.runs) << c.source;
}

TEST(RichTextTest, UpperCasedConfirmationKeepsItsColours) {
    const std::string shown = engine::ToUpperInvariant(
        "would you like to exchange <color=#00ffffff>25</color> gems to "
        "<color=#ffff00ff>2,500</color> coins?");
    // Upper-casing also turns the hex digits inside the tags into capitals, which must still give
    // the same colours.
    EXPECT_THAT(ParseRichText(shown),
                testing::ElementsAre(Plain("WOULD YOU LIKE TO EXCHANGE "), In("25", {0, 1, 1, 1}),
                                     Plain(" GEMS TO "), In("2,500", kYellow), Plain(" COINS?")));
}

}  // namespace
