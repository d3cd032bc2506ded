// The shipped program as a person or a script starts it: from a folder that is not the checkout,
// with bad options, with a report to write, and without its content.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/scoped_temp_dir.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program in `cwd` with the arguments; its output goes to files in `cwd`. The window,
// when it opens one, is SDL's off-screen one.
Outcome RunProgram(const std::filesystem::path& cwd, const std::vector<std::string>& args) {
    const std::filesystem::path out = cwd / "stdout.txt", err = cwd / "stderr.txt";
    const int code =
        test_support::WaitForExit(test_support::StartProgram(BRINDLE_PROGRAM, args, out, err, cwd));
    return {code, ReadFile(out), ReadFile(err)};
}

class ProcessTest : public testing::Test {
  protected:
    test_support::ScopedTempDir elsewhere;  // the working folder: not the checkout
    std::string data = (elsewhere.path() / "data").string();
};

TEST_F(ProcessTest, FindsItsContentFromAnotherFolderAndWritesAValidReport) {
    const Outcome run = RunProgram(
        elsewhere.path(), {"--headless", "--stage", "1.1", "--seed", "5", "--max-seconds", "3",
                           "--report", "run.json", "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto report = nlohmann::json::parse(ReadFile(elsewhere.path() / "run.json"));
    EXPECT_EQ(report["stage"], "1.1");
    EXPECT_EQ(report["seed"], 5);
    EXPECT_EQ(report["result"], "timeout");
    EXPECT_GT(report["frames"].get<int>(), 100) << "the stage was really played";
    EXPECT_TRUE(std::filesystem::exists(elsewhere.path() / "data" / "prefs.db"));
}

TEST_F(ProcessTest, ASeededRunPlaysTheSameGameInAWindowAsHeadless) {
    // Frames in a window take real time; a seeded run must not let that reach the game.
    const std::vector<std::string> run = {"--stage",       "1.1", "--autoplay", "--seed",    "11",
                                          "--max-seconds", "5",   "--mute",     "--data-dir"};
    std::vector<std::string> headless = run, windowed = run;
    headless.insert(headless.end(),
                    {data + "-headless", "--report", "headless.json", "--headless"});
    windowed.insert(windowed.end(), {data + "-window", "--report", "window.json"});
    const Outcome h = RunProgram(elsewhere.path(), headless);
    ASSERT_EQ(h.exitCode, 0) << h.err;
    const Outcome w = RunProgram(elsewhere.path(), windowed);
    ASSERT_EQ(w.exitCode, 0) << w.err;
    const std::string headlessReport = ReadFile(elsewhere.path() / "headless.json");
    EXPECT_GT(nlohmann::json::parse(headlessReport)["frames"].get<int>(), 250);
    EXPECT_EQ(ReadFile(elsewhere.path() / "window.json"), headlessReport);
}

TEST_F(ProcessTest, BadOptionsExitTwoWithOneLineOfError) {
    const std::vector<std::vector<std::string>> cases = {
        {"--seed", "-1"},
        {"--max-seconds", "nan"},
        {"--frames", "many"},
        {"--no-such-option"},
        {"--difficulty", "easy"},
        {"--window", "3x3"},
        {"--screenshot", "x.png", "--headless"},
    };
    for (const auto& args : cases) {
        const Outcome run = RunProgram(elsewhere.path(), args);
        EXPECT_EQ(run.exitCode, 2) << args[0] << ": " << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args[0] << ": " << run.err;
        EXPECT_NE(run.err.find(args[0]), std::string::npos) << run.err;
    }
}

TEST_F(ProcessTest, AListedStageThatCannotBeBuiltExitsThreeNamingWhy) {
    // A copy of the content in which stage 3.5, listed in the stage table, has lost its layout.
    const std::filesystem::path content = elsewhere.path() / "content";
    std::filesystem::copy(std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources", content,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "Map" / "3.5.tmj");
    const Outcome run =
        RunProgram(elsewhere.path(), {"--headless", "--stage", "3.5", "--autoplay", "--max-seconds",
                                      "60", "--resources", content.string(), "--data-dir", data});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_NE(run.err.find("stage 3.5 has no layout \"Map/3.5.tmj\""), std::string::npos)
        << run.err;
}

TEST_F(ProcessTest, MissingOrIncompleteContentExitsNonZero) {
    // An empty folder holds no content at all; one with only the controls layout is an install
    // that lost its tables, which shows "THE GAME CANNOT START" in a window.
    const std::filesystem::path empty = elsewhere.path() / "empty";
    const std::filesystem::path partial = elsewhere.path() / "partial";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(partial);
    std::filesystem::copy(std::filesystem::path(BRINDLE_SOURCE_DIR) / "resources" / "Input",
                          partial / "Input");
    const Outcome none = RunProgram(
        elsewhere.path(), {"--headless", "--resources", empty.string(), "--data-dir", data});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("content was not found"), std::string::npos) << none.err;
    EXPECT_NE(none.err.find(empty.string()), std::string::npos) << "names where it looked";
    const Outcome broken = RunProgram(
        elsewhere.path(), {"--headless", "--resources", partial.string(), "--data-dir", data});
    EXPECT_EQ(broken.exitCode, 1) << broken.err;
    EXPECT_NE(broken.err.find("static_gun_data"), std::string::npos) << broken.err;
}

}  // namespace
