#include "online/master_info_response_parser.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using online::ParseMasterInfoResponse;
using online::ParseServiceDateTime;

namespace {

TEST(MasterInfoResponseParserTest, ReadsTheServiceDateTimeStrictly) {
    EXPECT_EQ(ParseServiceDateTime("2018-04-08T15:29:32Z"),
              sys_days{2018y / April / 8} + hours{15} + minutes{29} + seconds{32});
    EXPECT_EQ(ParseServiceDateTime("2018-04-08T15:29:32.750Z"),
              sys_days{2018y / April / 8} + hours{15} + minutes{29} + seconds{32})
        << "a fraction is dropped";
    for (const char* bad : {"", "2018-04-08", "2018-04-08T15:29:32", "2018-04-08T15:29:32+02:00",
                            "2018-04-08 15:29:32Z", "2018-13-08T15:29:32Z", "2018-02-29T00:00:00Z",
                            "2018-04-08T24:00:00Z", "2018-04-08T15:60:00Z", "2018-04-08T15:29:60Z",
                            "2018-04-08T15:29:32.Z", "2018-04-08T15:29:32Zjunk",
                            "-018-04-08T1:29:32Z", "２018-04-08T15:29:32Z"})
        EXPECT_FALSE(ParseServiceDateTime(bad)) << bad;
}

TEST(MasterInfoResponseParserTest, AnAnswerNeedsAValidDateTimeAndAnIntegerCode) {
    const auto full = ParseMasterInfoResponse(
        R"({"code":2,"data":{"dateTime":"2027-01-03T12:00:00Z"},"week":{"id":"281203012027"}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->code, 2);
    EXPECT_EQ(full->dateTime, sys_days{2027y / January / 3} + hours{12});
    const auto noCode = ParseMasterInfoResponse(R"({"data":{"dateTime":"2027-01-03T12:00:00Z"}})");
    ASSERT_TRUE(noCode);
    EXPECT_EQ(noCode->code, 0);

    for (const char* bad : {
             "",
             "null",
             "[]",
             "{",
             R"({"code":0})",
             R"({"code":0,"data":[]})",
             R"({"code":0,"data":{"dateTime":null}})",
             R"({"code":0,"data":{"dateTime":1800000000}})",
             R"({"code":0.5,"data":{"dateTime":"2027-01-03T12:00:00Z"}})",
             R"({"code":4294967296,"data":{"dateTime":"2027-01-03T12:00:00Z"}})",
             R"({"code":0,"data":{"dateTime":"0001-01-01T00:00:00Z"}})",
             R"({"code":0,"data":{"dateTime":"1970-01-01T00:00:00Z"}})",
         })
        EXPECT_FALSE(ParseMasterInfoResponse(bad)) << bad;
}

}  // namespace
