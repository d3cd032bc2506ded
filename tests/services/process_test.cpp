// The shipped brindle-services program: started through --ready-file, stopped by its PID.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "services/realtime_test_client.h"
#include "support/child_process.h"
#include "support/scoped_temp_dir.h"

namespace {

// A file that can't be opened gives an empty string and no error, so the check on its text is what
// fails.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServicesProcessTest : public testing::Test {
  protected:
    // Starts the program; its output goes to files in the temporary folder.
    pid_t Start(const std::vector<std::string>& args) {
        return test_support::StartProgram(BRINDLE_SERVICES_PROGRAM, args, dir.path() / "stdout.txt",
                                          dir.path() / "stderr.txt");
    }
    static int Wait(pid_t pid) { return test_support::WaitForExit(pid); }
    // Blocks until the program has ended, so its output files are complete when a test reads them.
    // It suits commands that end on their own; a serving process needs Start, WaitReady and a
    // signal instead.
    int Run(const std::vector<std::string>& args) { return Wait(Start(args)); }
    std::string Err() { return ReadFile(dir.path() / "stderr.txt"); }

    // Waits for the ready file (the program writes it whole, by renaming it into place).
    nlohmann::json WaitReady(pid_t pid, const std::filesystem::path& file) {
        // 400 rounds with 50 ms of sleep give the program about 20 seconds to get ready.
        for (int i = 0; i < 400; ++i) {
            if (std::filesystem::exists(file)) return nlohmann::json::parse(ReadFile(file));
            int status = 0;
            // With WNOHANG the call returns the PID only once the child has ended, so a failed
            // start stops the wait early. It also reaps the child, which must then not be waited
            // for again: the callers' ASSERT on the returned value ends the test before their own
            // Wait.
            if (waitpid(pid, &status, WNOHANG) == pid) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ADD_FAILURE() << "no ready file; stderr:\n" << Err();
        // An empty initialiser makes a null JSON value, which fails the callers' is_object()
        // check.
        return {};
    }

    test_support::ScopedTempDir dir;
    // Must stay below `dir`, as members are initialised in the order of declaration and this one
    // reads dir.path().
    std::string data = (dir.path() / "data").string();
};

TEST_F(ServicesProcessTest, ServesUntilStoppedByItsPid) {
    const auto ready = dir.path() / "ready.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program starts. Port 0 lets the system choose free ports; the chosen ones come
    // back in the ready file.
    std::ofstream(dir.path() / "services.ini")
        << "http = 127.0.0.1:0\nrooms = 127.0.0.1:0\ndaily-entry-limit = 7\n";
    const pid_t pid = Start({"--config", (dir.path() / "services.ini").string(), "--data-dir", data,
                             "serve", "--ready-file", ready.string()});
    const nlohmann::json info = WaitReady(pid, ready);
    ASSERT_TRUE(info.is_object());
    EXPECT_EQ(info["pid"], pid);
    ASSERT_GT(info["http"].get<int>(), 0);
    EXPECT_GT(info["rooms"].get<int>(), 0);

    httplib::Client client("127.0.0.1", info["http"].get<int>());
    const auto time = client.Get("/v1/time?platform=0&version=1");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->status, 200);
    EXPECT_EQ(nlohmann::json::parse(time->body)["code"], 0);
    const auto registered =
        client.Post("/v1/auth/register", R"({"username":"Proc","password":"correct horse"})",
                    "application/json");
    ASSERT_TRUE(registered && registered->status == 200);
    const std::string token = nlohmann::json::parse(registered->body)["accessToken"];
    const auto me = client.Get("/v1/tournament/me", {{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(me);
    EXPECT_EQ(nlohmann::json::parse(me->body)["dailyLimit"], 7);  // from the config file

    // The signal goes to the PID read from the ready file, as an outside script would do it, and a
    // requested stop has to end with exit code 0.
    ASSERT_EQ(kill(info["pid"].get<pid_t>(), SIGTERM), 0);
    EXPECT_EQ(Wait(pid), 0) << Err();
    // The keys and the database were made in the data folder, for their owner only.
    for (const char* file : {"ticket.key", "log.key", "services.db"}) {
        // Masking with perms::all keeps the nine read, write and execute bits, so the files have
        // to be exactly 0600 and the folder below exactly 0700.
        const auto perms =
            std::filesystem::status(std::filesystem::path(data) / file).permissions();
        EXPECT_EQ(perms & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << file;
    }
    EXPECT_EQ(std::filesystem::status(data).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // The server has stopped by now, and the admin commands work on the data folder it left. The
    // database is already at the newest version, so migrating again has to succeed and report 3.
    EXPECT_EQ(Run({"--data-dir", data, "admin", "migrate"}), 0);
    EXPECT_NE(ReadFile(dir.path() / "stdout.txt").find("schema version 3"), std::string::npos);
    // 1 is the id of the only account registered above; 42 belongs to nobody, and that has to show
    // in the exit code.
    EXPECT_EQ(Run({"--data-dir", data, "admin", "ban", "1"}), 0);
    EXPECT_EQ(Run({"--data-dir", data, "admin", "ban", "42"}), 1);
    // Read before the rotation, because afterwards this key is found only in ticket.key.previous.
    const std::string oldKey = ReadFile(std::filesystem::path(data) / "ticket.key");
    EXPECT_EQ(Run({"--data-dir", data, "admin", "rotate-keys"}), 0);
    EXPECT_NE(ReadFile(std::filesystem::path(data) / "ticket.key"), oldKey);
    EXPECT_EQ(ReadFile(std::filesystem::path(data) / "ticket.key.previous"), oldKey);
}

TEST_F(ServicesProcessTest, TheRoomsRoleRunsAloneOnItsOwnPort) {
    const auto ready = dir.path() / "ready.json";
    const pid_t pid = Start({"--data-dir", data, "--rooms", "127.0.0.1:0", "serve", "--role",
                             "rooms", "--ready-file", ready.string()});
    const nlohmann::json info = WaitReady(pid, ready);
    ASSERT_TRUE(info.is_object());
    // The key has to be present with a null value: `info` is const, and operator[] on a const
    // object must not be given a missing key.
    EXPECT_TRUE(info["http"].is_null());
    ASSERT_GT(info["rooms"].get<int>(), 0);
    {
        // The inner scope destroys the client before the program is told to stop.
        RealtimeTestClient client(info["rooms"].get<int>());
        EXPECT_TRUE(client.Connected());
        client.Hello("not a ticket");
        EXPECT_EQ(client.Closed(), online_common::realtime::CloseReason::BadTicket);
    }
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(Wait(pid), 0) << Err();
    EXPECT_NE(ReadFile(std::filesystem::path(data) / "audit.log").find("bad ticket"),
              std::string::npos);
}

TEST_F(ServicesProcessTest, RefusesWhatItCannotServeSafely) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        // A fragment that standard error has to contain, not the whole message.
        const char* says;
    };
    const Case cases[] = {
        {{"--data-dir", data, "--http", "0.0.0.0:0", "serve"}, 1, "refusing plain HTTP"},
        {{"--data-dir", data, "--rooms", "nowhere", "serve"}, 2, "--rooms"},
        {{"--data-dir", data, "--http", "nowhere", "serve"}, 2, "HOST:PORT"},
        {{"--data-dir", data, "--database", "postgres://db/x", "serve"}, 2, "PostgreSQL"},
        {{"--data-dir", data, "--leaderboard-code", "XYZ", "serve"}, 2, "hex"},
        {{"--data-dir", data, "serve", "--bogus"}, 2, "bogus"},
        {{"--data-dir", data, "admin", "settle-week", "040110012099"}, 2, "not a finished week"},
        {{"--data-dir", data}, 2, "subcommand"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), c.exitCode) << c.says;
        EXPECT_NE(Err().find(c.says), std::string::npos) << Err();
    }
}

}  // namespace
