/*
 * Feeds the shared online parsers text they must read and text they must refuse. Time answers and
 * pipe rows are written by the matching writer and read back, so both sides have to agree on the
 * form. Refusal shows as an empty result, which the tests keep apart from a valid but empty board.
 */
#include <gtest/gtest.h>

#include "online_common/pipe_board.h"
#include "online_common/profile_rules.h"
#include "online_common/strict_json.h"
#include "online_common/time_answer.h"
#include "online_common/utc_time.h"

namespace {

using online_common::ParsePipeBoard;
using online_common::ParseTimeAnswer;
using online_common::PipeEntry;

TEST(TimeAnswer, TheServersAnswerReadsBack) {
    const auto now = online_common::ParseUtc("2021-01-03T23:59:59Z").value();
    const auto answer = ParseTimeAnswer(online_common::WriteTimeAnswer(2, now));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 2);
    EXPECT_EQ(answer->dateTime, now);
}

TEST(TimeAnswer, AnythingButAFullValidAnswerIsNoAnswer) {
    // The bodies cover missing members, wrong types, a code too large for 32 bits, a time without
    // its zone, and text around the JSON such as a tail or a comment.
    for (const char* body : {
             "",
             "not json",
             "[]",
             R"({"code":0})",
             R"({"data":{"dateTime":"2018-04-08T15:29:32Z"}})",
             R"({"code":"0","data":{"dateTime":"2018-04-08T15:29:32Z"}})",
             R"({"code":0.5,"data":{"dateTime":"2018-04-08T15:29:32Z"}})",
             R"({"code":99999999999,"data":{"dateTime":"2018-04-08T15:29:32Z"}})",
             R"({"code":0,"data":{}})",
             R"({"code":0,"data":{"dateTime":""}})",
             R"({"code":0,"data":{"dateTime":"0001-01-01T00:00:00Z"}})",
             R"({"code":0,"data":{"dateTime":"2018-04-08T15:29:32"}})",
             R"({"code":0,"data":{"dateTime":1523201372}})",
             R"({"code":0,"data":{"dateTime":"2018-04-08T15:29:32Z"}} trailing)",
             R"({"code":0,/*c*/"data":{"dateTime":"2018-04-08T15:29:32Z"}})",
         })
        EXPECT_FALSE(ParseTimeAnswer(body)) << body;
    // Member order does not matter and an unknown member is ignored, so the answer can gain
    // fields.
    EXPECT_TRUE(ParseTimeAnswer(R"({"data":{"dateTime":"2018-04-08T15:29:32Z"},"code":1,"x":[]})"));
}

TEST(StrictJson, DeepNestingIsRefusedBeforeParsing) {
    // The brackets are balanced, so depth is the reason to refuse this text, not a syntax error.
    const std::string deep = "{\"a\":" + std::string(10000, '[') + std::string(10000, ']') + "}";
    EXPECT_FALSE(online_common::StrictJson::ParseObject(deep));
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(
        online_common::StrictJson::ParseObject("{\"a\":\"" + std::string(100, '[') + "\"}"));
}

TEST(PipeBoard, ReadsTheServersLinesAndRefusesBrokenOnes) {
    const std::vector<PipeEntry> rows = {{"12", 900, 3, "2021-01-03T10:00:00Z", 0},
                                         {"7", -5, 0, "2021-01-02T10:00:00Z", 1}};
    std::string text;
    // The extra newlines leave blank lines between rows, which the parser has to skip.
    for (const PipeEntry& row : rows) text += online_common::WritePipeLine(row) + "\n\n";
    EXPECT_EQ(ParsePipeBoard(text), rows);
    // Empty text is a board with no rows, not a failed parse.
    EXPECT_EQ(ParsePipeBoard("")->size(), 0u);
    EXPECT_EQ(ParsePipeBoard("5|10|x|||3")->front().gun, 0);  // a field the game never reads
    // One bad line refuses the whole board: too few fields, an empty name, a negative position, or
    // a score with a letter, space, plus sign or overflow.
    for (const char* broken : {"12|900", "|900|0|||0", "12|9x|0|||0", "12|900|0|||-1",
                               "12| 900|0|||0", "12|+900|0|||0", "12|99999999999999999999|0|||0"})
        EXPECT_FALSE(ParsePipeBoard(broken)) << broken;
    // A bar or newline in a name would split its row into extra fields or lines.
    EXPECT_FALSE(online_common::IsPipeSafeName("a|b"));
    EXPECT_FALSE(online_common::IsPipeSafeName("a\nb"));
}

TEST(DisplayName, LettersOfAnyScriptDigitsAndAFewMarks) {
    // Length is bounded on both sides: three characters and twenty pass, while two and twenty-one
    // are refused below.
    for (const char* good : {"Ann", "Ann Lee", "a.b_c-d", "J\xC3\xBCrgen",
                             "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", "12345678901234567890"})
        EXPECT_TRUE(online_common::IsValidDisplayName(good)) << good;
    for (const char* bad : {"", "ab", " Ann", "Ann ", "Ann/Lee", "Ann|Lee", "<b>x</b>",
                            "123456789012345678901", "Ann\xC3", "\xC0\xAF\x41\x42", "Ann\tLee"})
        EXPECT_FALSE(online_common::IsValidDisplayName(bad)) << bad;
}

}  // namespace
