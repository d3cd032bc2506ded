#include <gtest/gtest.h>

#include "app/command_line.h"

using app::ParseCommandLine;

namespace {

TEST(CommandLineTest, ParsesTheDocumentedOptions) {
    const auto r =
        ParseCommandLine({"--headless",   "--seed",   "42",          "--stage",       "1.3",
                          "--difficulty", "Hard",     "--autoplay",  "--max-seconds", "90",
                          "--report",     "out.json", "--window",    "1920x1080",     "--mute",
                          "--data-dir",   "/tmp/d",   "--resources", "res",           "--demo",
                          "widgets"});
    // Stops the test before the dereference below, which needs a value, and prints the parser's
    // own message.
    ASSERT_TRUE(r.options) << r.output;
    const auto& o = *r.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.mute);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.stage, "1.3");
    // "Hard" was passed in: the difficulty is stored in lower case.
    EXPECT_EQ(o.difficulty, "hard");
    EXPECT_EQ(o.maxSeconds, 90.0);
    EXPECT_EQ(o.reportFile, "out.json");
    EXPECT_EQ(o.windowWidth, 1920);
    EXPECT_EQ(o.windowHeight, 1080);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resources, "res");
    EXPECT_EQ(o.demo, "widgets");
}

TEST(CommandLineTest, TheAutoplayInputChoosesTheBotsRouteAndTurnsTheBotOn) {
    const auto plain = ParseCommandLine({"--autoplay"});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->autoplayInput, "virtual");
    const auto keys = ParseCommandLine({"--autoplay-input", "keyboard"});
    ASSERT_TRUE(keys.options) << keys.output;
    EXPECT_TRUE(keys.options->autoplay);
    EXPECT_EQ(keys.options->autoplayInput, "keyboard");
    EXPECT_FALSE(ParseCommandLine({}).options->autoplay);
}

TEST(CommandLineTest, SurvivalIsARunOfItsOwnNotAStage) {
    const auto r = ParseCommandLine({"--survival", "--autoplay", "--seed", "3"});
    ASSERT_TRUE(r.options) << r.output;
    EXPECT_TRUE(r.options->survival && r.options->autoplay);
    EXPECT_TRUE(r.options->stage.empty());
    const auto both = ParseCommandLine({"--survival", "--stage", "1.1"});
    EXPECT_FALSE(both.options);
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.output.find("--survival"), std::string::npos) << both.output;
    EXPECT_NE(ParseCommandLine({"--help"}).output.find("--survival"), std::string::npos);
}

TEST(CommandLineTest, ScreenshotWithoutFramesTakesTheFirstFrame) {
    const auto r = ParseCommandLine({"--screenshot", "shot.png"});
    ASSERT_TRUE(r.options);
    EXPECT_EQ(r.options->frames, 1);
}

TEST(CommandLineTest, HelpAndVersionExitCleanly) {
    const auto help = ParseCommandLine({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--autoplay"), std::string::npos);
    EXPECT_NE(help.output.find("--demo"), std::string::npos);
    const auto version = ParseCommandLine({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(version.output.rfind("brindle ", 0), 0u);
}

TEST(CommandLineTest, BadInputExitsTwoWithOneLine) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--difficulty", "insane"},
                                                 {"--window", "big"},
                                                 {"--window", "10x10"},
                                                 {"--window", "1280x720x3"},
                                                 {"--max-seconds", "-1"},
                                                 {"--max-seconds", "0"},
                                                 {"--max-seconds", "nan"},
                                                 {"--max-seconds", "inf"},
                                                 {"--max-seconds", "5s"},
                                                 {"--frames", "-5"},
                                                 {"--frames", "99999999999"},
                                                 {"--no-such-flag"},
                                                 {"--seed"},
                                                 {"--seed", "abc"},
                                                 {"--seed", "-1"},
                                                 {"--seed", "+7"},
                                                 {"--seed", "1.5"},
                                                 {"--seed", "18446744073709551616"},
                                                 {"--demo", "menus"},
                                                 {"--autoplay-input", "mouse"},
                                                 {"--services", "ftp://127.0.0.1"},
                                                 {"--services", "http://me:secret@host"}}) {
        const auto r = ParseCommandLine(args);
        const std::string shown = args[0] + (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(r.options) << shown;
        EXPECT_EQ(r.exitCode, 2) << shown;
        ASSERT_FALSE(r.output.empty()) << shown;
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << shown << ": " << r.output;
        EXPECT_NE(r.output.find(args[0]), std::string::npos) << "names the option: " << r.output;
        EXPECT_EQ(r.output.find("secret"), std::string::npos) << "an address is not echoed";
    }
}

TEST(CommandLineTest, ServicesTakesTheAddressOfOurServices) {
    EXPECT_EQ(ParseCommandLine({}).options->services, "") << "none: the stored one applies";
    const auto r = ParseCommandLine({"--services", "https://play.example.org:8443/brindle"});
    ASSERT_TRUE(r.options) << r.output;
    EXPECT_EQ(r.options->services, "https://play.example.org:8443/brindle");
    EXPECT_NE(ParseCommandLine({"--help"}).output.find("--services"), std::string::npos);
}

TEST(CommandLineTest, NumbersAtTheirLimitsAreAccepted) {
    const auto r = ParseCommandLine(
        {"--seed", "18446744073709551615", "--max-seconds", "0.5", "--frames", "0"});
    ASSERT_TRUE(r.options) << r.output;
    EXPECT_EQ(r.options->seed, 18446744073709551615ull);
    EXPECT_EQ(r.options->maxSeconds, 0.5);
    EXPECT_EQ(ParseCommandLine({"--seed", "0"}).options->seed, 0u);
}

}  // namespace
