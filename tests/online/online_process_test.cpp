// The shipped game against the shipped services: brindle-services started through --ready-file
// and stopped by its PID, the game run headless with --services.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/child_process.h"
#include "support/scoped_temp_dir.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class OnlineProcessTest : public testing::Test {
  protected:
    ~OnlineProcessTest() override {
        if (services_ > 0) {
            kill(services_, SIGTERM);
            Wait(services_);
        }
    }
    // Starts `program`; its output goes to <name>.out and <name>.err in the temporary folder.
    pid_t Start(const char* program, const std::string& name,
                const std::vector<std::string>& args) {
        return test_support::StartProgram(program, args, Path(name + ".out"), Path(name + ".err"));
    }
    static int Wait(pid_t pid) { return test_support::WaitForExit(pid); }
    std::filesystem::path Path(const std::string& name) const { return dir.path() / name; }

    // The services on a free port; their address, or empty.
    std::string StartServices() {
        const auto ready = Path("ready.json");
        services_ = Start(BRINDLE_SERVICES_PROGRAM, "services",
                          {"--data-dir", Path("services").string(), "--http", "127.0.0.1:0",
                           "--rooms", "127.0.0.1:0", "serve", "--ready-file", ready.string()});
        for (int i = 0; i < 400 && !std::filesystem::exists(ready); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!std::filesystem::exists(ready)) return {};
        const auto info = nlohmann::json::parse(ReadFile(ready));
        return "http://127.0.0.1:" + std::to_string(info["http"].get<int>());
    }
    int RunGame(const std::vector<std::string>& extra) {
        // Verbose: not even the debug lines may name the address.
        std::vector<std::string> args{"--headless",          "-v",       "--data-dir",
                                      Path("game").string(), "--frames", "600"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Wait(Start(BRINDLE_PROGRAM, "game", args));
    }
    std::string ServicesLog() const { return ReadFile(Path("services.out")); }

    test_support::ScopedTempDir dir;
    pid_t services_ = -1;
};

TEST_F(OnlineProcessTest, TheGameAsksTheServicesItWasPointedAtAndKeepsTheAddress) {
    const std::string services = StartServices();
    ASSERT_FALSE(services.empty()) << ServicesLog();
    ASSERT_EQ(RunGame({"--services", services}), 0) << ReadFile(Path("game.err"));
    EXPECT_EQ(Count(ServicesLog(), "GET /v1/time 200"), 1u) << ServicesLog();
    // A later run without the option goes to the same services.
    ASSERT_EQ(RunGame({}), 0) << ReadFile(Path("game.err"));
    EXPECT_EQ(Count(ServicesLog(), "GET /v1/time 200"), 2u) << ServicesLog();
    const std::string gameLog = ReadFile(Path("game.err"));
    EXPECT_EQ(gameLog.find(services), std::string::npos) << "the address is not logged";
}

}  // namespace
