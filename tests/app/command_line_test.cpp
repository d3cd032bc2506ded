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
    ASSERT_TRUE(r.options) << r.output;
    const auto& o = *r.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.mute);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.stage, "1.3");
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
    EXPECT_EQ(version.output.rfind("brindle ", 0), 0u);
}

TEST(CommandLineTest, BadInputIsRefusedWithAMessage) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--difficulty", "insane"},
                                                 {"--window", "big"},
                                                 {"--window", "10x10"},
                                                 {"--window", "1280x720x3"},
                                                 {"--max-seconds", "-1"},
                                                 {"--frames", "-5"},
                                                 {"--no-such-flag"},
                                                 {"--seed", "abc"},
                                                 {"--demo", "menus"},
                                                 {"--autoplay-input", "mouse"}}) {
        const auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_NE(r.exitCode, 0) << args[0];
        EXPECT_FALSE(r.output.empty()) << args[0];
    }
}

}  // namespace
