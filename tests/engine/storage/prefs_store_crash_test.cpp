#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/prefs_store.h"
#include "support/scoped_temp_dir.h"

namespace {

using engine::PrefsStore;

constexpr int kKeys = 40;
constexpr int64_t kRoundSpan = 1'000'000;  // iterations of one round never reach the next base

std::string IntKey(int64_t n) {
    return "k" + std::to_string(n % kKeys);
}
std::string TextOf(int64_t n) {
    return std::string(1000 + (n * 37) % 3000, 'a' + n % 26);
}

// The whole state after iteration n was saved: the last kKeys integers, a text of varying length
// (so pages overflow and the log checkpoints now and then), a key present on even iterations only.
void Apply(PrefsStore& store, int64_t n) {
    store.SetInt(IntKey(n), static_cast<int32_t>(n));
    store.SetString("text", TextOf(n));
    store.SetFloat("half", static_cast<float>(n % kRoundSpan) + 0.5f);
    if (n % 2 == 0) {
        store.SetInt("even", 1);
    } else {
        store.DeleteKey("even");
    }
    store.SetString("last", std::to_string(n));
}

// Child process: saves iteration after iteration and reports each completed Save() on the pipe.
[[noreturn]] void RunWriter(const std::filesystem::path& dir, int64_t base, int reportFd) {
    PrefsStore store;
    if (!store.Open(dir).ok) _exit(2);
    for (int64_t n = base;; ++n) {
        Apply(store, n);
        if (!store.Save()) _exit(3);
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

// Whatever iteration m the file says landed last, the file must hold exactly its state.
void ExpectStateOf(const PrefsStore& store, int64_t m) {
    const int64_t base = m - m % kRoundSpan;
    for (int64_t j = std::max(base, m - kKeys + 1); j <= m; ++j) {
        EXPECT_EQ(store.GetInt(IntKey(j), -1), j) << "iteration " << j << " of " << m;
    }
    EXPECT_EQ(store.GetString("text"), TextOf(m));
    EXPECT_EQ(store.GetFloat("half"), static_cast<float>(m % kRoundSpan) + 0.5f);
    EXPECT_EQ(store.HasKey("even"), m % 2 == 0);
}

TEST(PrefsStoreCrashTest, KilledWriterNeverLosesASavedValueNorBreaksTheFile) {
    test_support::ScopedTempDir dir;
    std::mt19937 random(20240611);  // fixed: a failure can be replayed
    std::uniform_int_distribution<int> delayMs(3, 60);
    int roundsWithSaves = 0;

    for (int round = 1; round <= 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int64_t base = round * kRoundSpan;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(dir.path(), base, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, exit " << status;

        std::vector<int64_t> reported;
        int64_t n = 0;
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) reported.push_back(n);
        close(fds[0]);

        PrefsStore store;
        const PrefsStore::OpenResult opened = store.Open(dir.path());
        ASSERT_TRUE(opened.ok) << opened.error;
        ASSERT_TRUE(opened.movedAside.empty());
        if (reported.empty()) continue;  // killed before its first save
        ++roundsWithSaves;

        // The iteration saved but not yet reported when the kill came may have landed too.
        const int64_t last = std::stoll(store.GetString("last", "-1"));
        ASSERT_TRUE(last == reported.back() || last == reported.back() + 1)
            << "reported " << reported.back() << ", file holds " << last;
        ExpectStateOf(store, last);
    }
    EXPECT_GT(roundsWithSaves, 10) << "the writer rarely got to save: the test proved little";
}

}  // namespace
