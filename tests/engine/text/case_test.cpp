/*
 * Checks that invariant case conversion changes only ASCII letters, in both directions.
 */
#include "engine/text/case.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The characters @, [, { and the backquote are direct neighbours of the letter ranges in ASCII, so
// a range check that is off by one would alter them.
TEST(InvariantCase, MapsAsciiLettersOnly) {
    const struct {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"", "", ""},
        {"Stage 1.2 clear!", "STAGE 1.2 CLEAR!", "stage 1.2 clear!"},
        {"az@[`{AZ", "AZ@[`{AZ", "az@[`{az"},
        {"i\xC3\xA9I", "I\xC3\xA9I", "i\xC3\xA9i"},  // UTF-8 bytes untouched
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUpperInvariant(c.text), c.upper);
        EXPECT_EQ(ToLowerInvariant(c.text), c.lower);
    }
}

}  // namespace
}  // namespace engine
