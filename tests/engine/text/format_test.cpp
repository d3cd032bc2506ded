/*
 * Checks composite formatting, where an item holds an argument index, an optional width and an
 * optional number format, over arguments of mixed types. Good patterns are compared with their
 * finished text. Bad ones must come back unchanged and leave a warning that quotes them in the
 * captured log.
 */
#include "engine/text/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/log_capture.h"

namespace engine {
namespace {

// A positive width pads on the left, a negative one on the right, and neither cuts: 42 in width 5
// gets three spaces, while 12345 in width 2 stays whole.
TEST(Format, CompositeItems) {
    const std::string text = "abc";
    // A null C string formats as empty text.
    const char* none = nullptr;
    const struct {
        std::string got;
        const char* want;
    } cases[] = {
        {Format("Coins: {0:n0}", 1234567), "Coins: 1,234,567"},
        {Format("{0:00}:{1:00}", 3, 7), "03:07"},
        {Format("{1:D2}/{0}", 10, 4), "04/10"},
        {Format("{0:f1}s", 2.25f), "2.3s"},
        {Format("{0:f2}", 0.125), "0.13"},
        {Format("{0}", 1.5), "1.5"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}.{1}", 1, 2), "1.2"},
        {Format("ID={0},{1}-{2}", 1000, "1.3", std::string_view("Hard")), "ID=1000,1.3-Hard"},
        {Format("{0} {0}", 7u), "7 7"},
        {Format("{0}", std::uint8_t{200}), "200"},
        {Format("{0}", -3L), "-3"},
        {Format("{0}/{1}", true, false), "True/False"},
        {Format("{0}", 'x'), "x"},
        {Format("{0}{1}", text, none), "abc"},
        {Format("{0:n0}", "text"), "text"},
        {Format("{{{0}}}", 5), "{5}"},
        {Format("{{}}"), "{}"},
        {Format("no items"), "no items"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5}]", 42), "[42   ]"},
        {Format("[{0,2}]", 12345), "[12345]"},
        {Format("[{0,7:n0}]", 1234), "[  1,234]"},
        {Format("[{0 , -3 :0}]", 7), "[7  ]"},
        {Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"},  // one character, two bytes
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, BadPatternIsReturnedUnchangedWithAWarning) {
    // The only argument is 1.5, so index 1 is out of range and D2, which needs an integer, is
    // refused.
    for (const char* pattern : {"{0", "x{1}", "{}", "{a}", "a}b", "{0:n0", "{0,}", "{0:D2}",
                                "{0:Q}", "{0:0;0}", "{0:{1}}", "{1000000}"}) {
        // A new capture for each pattern keeps an earlier warning from satisfying the checks.
        LogCapture log;
        EXPECT_EQ(Format(pattern, 1.5), pattern);
        EXPECT_NE(log.Text().find("warning Format:"), std::string::npos) << pattern;
        EXPECT_NE(log.Text().find(pattern), std::string::npos) << pattern;
    }
}

}  // namespace
}  // namespace engine
