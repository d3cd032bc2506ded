#include "app/content_root.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/scoped_temp_dir.h"

namespace {

// A content folder as far as the lookup can tell.
void MakeContent(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Input");
    std::ofstream(dir / "Input" / "on_screen_controls.json") << "{}";
}

TEST(ContentRootTest, InstalledBuildTreeAndGivenFoldersAreFoundInOrder) {
    test_support::ScopedTempDir tmp;
    const std::filesystem::path t = tmp.path();
    MakeContent(t / "prefix/share/brindle");
    MakeContent(t / "checkout/resources");
    MakeContent(t / "configured");
    std::filesystem::create_directories(t / "nothing/bin");
    std::filesystem::create_directories(t / "empty");
    struct Case {
        const char* name;
        std::filesystem::path given, program, installed;
        std::optional<std::filesystem::path> expected;
    };
    const Case cases[] = {
        {"installed beside the program",
         {},
         t / "prefix/bin/brindle",
         {},
         t / "prefix/share/brindle"},
        {"the checkout above a build tree",
         {},
         t / "checkout/build/asan/src/app/brindle",
         {},
         t / "checkout/resources"},
        {"the configured install folder",
         {},
         t / "nothing/bin/brindle",
         t / "configured",
         t / "configured"},
        {"a given folder wins", t / "configured", t / "prefix/bin/brindle", {}, t / "configured"},
        {"a given folder without content is not replaced",
         t / "empty",
         t / "prefix/bin/brindle",
         {},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const app::ContentLookup found = app::FindContentRoot(c.given, c.program, c.installed);
        EXPECT_EQ(found.root, c.expected) << c.name;
        EXPECT_FALSE(found.searched.empty()) << c.name;
    }
    const app::ContentLookup none = app::FindContentRoot(t / "empty", {}, {});
    EXPECT_NE(none.Problem().find((t / "empty").string()), std::string::npos) << none.Problem();
}

}  // namespace
