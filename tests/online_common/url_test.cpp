/*
 * Checks that each piece added to a URL is escaped by itself, so that data cannot add a segment or
 * a query parameter.
 */
#include <gtest/gtest.h>

#include "online_common/url.h"

namespace {

using online_common::PercentEscape;
using online_common::UrlBuilder;

TEST(UrlBuilding, EverySegmentAndQueryValueIsEscapedOnItsOwn) {
    EXPECT_EQ(PercentEscape("Az09-._~"), "Az09-._~");
    EXPECT_EQ(PercentEscape("a b/c?d&e=f#g%"), "a%20b%2Fc%3Fd%26e%3Df%23g%25");
    EXPECT_EQ(PercentEscape("J\xC3\xBCrgen"), "J%C3%BCrgen");  // UTF-8 bytes, upper-case hex
    // The explicit length keeps the NUL, where a plain literal would end.
    EXPECT_EQ(PercentEscape(std::string_view("\0\n", 2)), "%00%0A");

    // The base's trailing slash is not doubled, and the slash in "../admin" is escaped, so it
    // cannot climb the path.
    const std::string url = UrlBuilder("http://127.0.0.1:7350/")
                                .Segment("lb")
                                .Segment("../admin")
                                .Segment("pipe-get")
                                .Segment("Ann Lee/2")
                                .Query("week", "a&b=c")
                                .Query("around", "me")
                                .str();
    EXPECT_EQ(
        url, "http://127.0.0.1:7350/lb/..%2Fadmin/pipe-get/Ann%20Lee%2F2?week=a%26b%3Dc&around=me");
    EXPECT_EQ(UrlBuilder("http://h/v1/time?platform=0").Query("version", "1").str(),
              "http://h/v1/time?platform=0&version=1");
}

}  // namespace
