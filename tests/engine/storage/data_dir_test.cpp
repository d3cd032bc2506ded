/*
 * Checks which folder ResolveDataDir picks for saved data: the command line first, then
 * BRINDLE_DATA_DIR, then a per-user folder under XDG_DATA_HOME or HOME. The environment belongs to
 * the whole process, so each change is undone at the end of its scope. Both tests point the
 * per-user folder into a temporary directory, because resolving it also creates it.
 */
#include "engine/storage/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "support/scoped_temp_dir.h"

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
  public:
    // The old value is copied because setenv may invalidate the pointer from getenv. The name is
    // kept as a bare pointer and must outlive the object; string literals do.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    // Empty means the variable did not exist, which differs from one set to an empty string; the
    // destructor restores either state.
    std::optional<std::string> old_;
};

TEST(ResolveDataDirTest, CommandLineBeatsEnvironmentWhichBeatsThePlatformFolder) {
    test_support::ScopedTempDir home;
    // The per-user folder lies under XDG_DATA_HOME: keep it inside the test's directory.
    ScopedEnv xdg("XDG_DATA_HOME", home.path().string());
    const std::filesystem::path platform = home.path() / "Brindle" / "RunAndGun";

    struct Case {
        const char* commandLine;
        std::optional<std::string> env;
        std::filesystem::path expected;
    };
    // An empty BRINDLE_DATA_DIR counts as unset and falls through to the platform folder.
    const Case cases[] = {
        {"/from/cli", std::string("/from/env"), "/from/cli"},
        {"", std::string("/from/env"), "/from/env"},
        {"", std::string(""), platform},
        {"", std::nullopt, platform},
    };
    for (const Case& c : cases) {
        ScopedEnv env("BRINDLE_DATA_DIR", c.env);
        const auto resolved = engine::ResolveDataDir(c.commandLine);
        ASSERT_TRUE(resolved.has_value());
        // weakly_canonical accepts paths that do not exist, such as /from/cli, and evens out
        // symbolic links in the temporary path.
        EXPECT_EQ(std::filesystem::weakly_canonical(*resolved),
                  std::filesystem::weakly_canonical(c.expected))
            << "command line '" << c.commandLine << "'";
    }
    EXPECT_TRUE(std::filesystem::is_directory(platform));
}

TEST(ResolveDataDirTest, AnEmptyOrRelativeXdgDataHomeMeansTheDefaultUnderHome) {
    test_support::ScopedTempDir home;
    ScopedEnv homeEnv("HOME", home.path().string());
    // A value inherited from the caller's shell would win over the per-user folder and hide what
    // is tested.
    ScopedEnv dataDir("BRINDLE_DATA_DIR", std::nullopt);
    const std::filesystem::path byDefault = home.path() / ".local/share/Brindle/RunAndGun";
    const std::filesystem::path own = home.path() / "xdg";
    struct Case {
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    // Only an absolute XDG_DATA_HOME is honoured; "relative/data" is ignored rather than resolved
    // against the working directory.
    const Case cases[] = {
        {std::nullopt, byDefault},
        {std::string(""), byDefault},
        {std::string("relative/data"), byDefault},
        {own.string(), own / "Brindle/RunAndGun"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const auto resolved = engine::ResolveDataDir("");
        ASSERT_TRUE(resolved.has_value()) << c.xdg.value_or("(unset)");
        EXPECT_EQ(*resolved, c.expected) << c.xdg.value_or("(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(*resolved)) << "made for the profile";
    }
}

}  // namespace
