/*
 * Runs StripMarkup over pairs of written and expected text, covering complete tags, stray angle
 * brackets, an unclosed tag and multi-byte characters.
 */
#include <gtest/gtest.h>

#include "meta/chat/chat_text.h"

namespace {

TEST(ChatText, TagsAreTakenOutAndEverythingElseStays) {
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {
        {"plain text", "plain text"},
        {"<color=red>red</color> line", "red line"},
        {"<b><i>x</i></b>", "x"},
        {"<color=#ff0000ff>", ""},
        {"2 < 3 and 5 > 4", "2 < 3 and 5 > 4"},
        {"a <<b>> c", "a <> c"},
        {"unclosed <color=red", "unclosed <color=red"},
        {"Ann : hi", "Ann : hi"},
        {"é <size=99>漢字</size>", "é 漢字"},
    };
    // Stripping is not repeated on its own result: "a <<b>> c" loses the inner tag and keeps the
    // "<>" left around it.
    for (const auto& c : cases) EXPECT_EQ(StripMarkup(c.written), c.shown) << c.written;
}

}  // namespace
