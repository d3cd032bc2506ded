#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "campaign_test_support.h"
#include "data/gun_ids.h"

namespace {

using campaign_test::CampaignSceneTest;
using framework::EventID;

// The default SQLite file system with a trip wire: once armed, every write, truncation and sync
// of any file is counted, and the process kills itself instead of performing operation number
// `killAt`. Those are all the points at which a kill can cut a commit.
namespace trip_wire {

sqlite3_vfs* real = nullptr;
sqlite3_vfs vfs;
sqlite3_io_methods methods;
bool armed = false;
int64_t counted = 0;
int64_t killAt = 0;  // 0: never

struct File {
    sqlite3_file base;
    sqlite3_file* inner;  // the real file, stored right after this header
};
sqlite3_file* Inner(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->inner;
}
const sqlite3_io_methods& Real(sqlite3_file* f) {
    return *Inner(f)->pMethods;
}
void Step() {
    if (armed && ++counted == killAt) raise(SIGKILL);
}

void InitMethods(int version) {
    methods.iVersion = version;
    methods.xClose = [](sqlite3_file* f) { return Real(f).xClose(Inner(f)); };
    methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return Real(f).xRead(Inner(f), p, n, o);
    };
    methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        Step();
        return Real(f).xWrite(Inner(f), p, n, o);
    };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        Step();
        return Real(f).xTruncate(Inner(f), size);
    };
    methods.xSync = [](sqlite3_file* f, int flags) {
        Step();
        return Real(f).xSync(Inner(f), flags);
    };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f).xFileSize(Inner(f), size);
    };
    methods.xLock = [](sqlite3_file* f, int l) { return Real(f).xLock(Inner(f), l); };
    methods.xUnlock = [](sqlite3_file* f, int l) { return Real(f).xUnlock(Inner(f), l); };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f).xCheckReservedLock(Inner(f), out);
    };
    methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f).xFileControl(Inner(f), op, arg);
    };
    methods.xSectorSize = [](sqlite3_file* f) { return Real(f).xSectorSize(Inner(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f).xDeviceCharacteristics(Inner(f));
    };
    methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
        return Real(f).xShmMap(Inner(f), region, size, extend, p);
    };
    methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f).xShmLock(Inner(f), offset, n, flags);
    };
    methods.xShmBarrier = [](sqlite3_file* f) { Real(f).xShmBarrier(Inner(f)); };
    methods.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f).xShmUnmap(Inner(f), del); };
    methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        return Real(f).xFetch(Inner(f), o, n, p);
    };
    methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return Real(f).xUnfetch(Inner(f), o, p);
    };
}

// Becomes the default file system of this process (and of its forked children).
void Install() {
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    vfs = *real;
    vfs.zName = "trip-wire";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    vfs.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        File* file = reinterpret_cast<File*>(f);
        file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = real->xOpen(real, name, file->inner, flags, out);
        if (file->inner->pMethods && methods.iVersion == 0)
            InitMethods(file->inner->pMethods->iVersion);
        file->base.pMethods = file->inner->pMethods ? &methods : nullptr;
        return rc;
    };
    vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
        Step();
        return real->xDelete(real, name, sync);
    };
    vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
        return real->xAccess(real, name, flags, out);
    };
    vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int n, char* out) {
        return real->xFullPathname(real, name, n, out);
    };
    sqlite3_vfs_register(&vfs, 1);
}

}  // namespace trip_wire

// What the records hold of the win under test, read back after a restart.
struct Outcome {
    int32_t coin = 0, gem = 0, exp = 0, level = 0;
    bool passed = false, ownsGun = false;
    bool operator==(const Outcome&) const = default;
};

Outcome Current() {
    return {GameData::playerResources->coin,
            GameData::playerResources->gem,
            GameData::playerProfile->exp,
            GameData::playerProfile->level,
            MapUtils::IsStagePassed("1.2", Difficulty::Normal),
            GameData::playerGuns->IsOwned(GunId::M4)};
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "coin " << o.coin << " gem " << o.gem << " exp " << o.exp << " level " << o.level
               << (o.passed ? " passed" : " not passed")
               << (o.ownsGun ? " with M4" : " without M4");
}

struct Report {
    Outcome before, after;
    int64_t operations = 0;
};

class StageResultCrashTest : public CampaignSceneTest {
  protected:
    void SetUp() override { trip_wire::Install(); }  // the installation opens in each child

    // A child process boots the installation, plays stage 1.2 on Normal and wins it, killing
    // itself at write operation `killAt` of the win (0: never). It reports the records before
    // the win, and after it when it lives that long.
    Report RunChild(int64_t killAt, bool& killed) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            OpenInstallation();
            StartStage("1.2", Difficulty::Normal);
            Frames(1);
            Report report;
            report.before = Current();
            if (write(fds[1], &report, sizeof report) != sizeof report) _exit(4);
            trip_wire::killAt = killAt;
            trip_wire::armed = true;
            Post<EventID::GameEnd>(true);
            trip_wire::armed = false;
            report.after = Current();
            report.operations = trip_wire::counted;
            if (write(fds[1], &report, sizeof report) != sizeof report) _exit(4);
            _exit(0);
        }
        close(fds[1]);
        Report report;
        int reads = 0;
        for (Report r; read(fds[0], &r, sizeof r) == sizeof r; ++reads) report = r;
        close(fds[0]);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0 && reads == 2))
            << "child status " << status;
        return report;
    }

    // The records as the next start of the game finds them; then the installation is removed.
    Outcome Reopen() {
        OpenInstallation();
        const Outcome found = Current();
        ProfileManager::Shutdown();
        store.Close();
        GameData::Clear();
        for (const char* name : {"prefs.db", "prefs.db-wal", "prefs.db-shm"})
            std::filesystem::remove(dir.path() / name);
        return found;
    }
};

TEST_F(StageResultCrashTest, AKillAtAnyWriteOfAWinLeavesAllOfItOrNone) {
    bool killed = false;
    const Report full = RunChild(0, killed);
    ASSERT_FALSE(killed);
    // The win pays coins, gems, experience with a level-up and its rank reward, a gun and the
    // stage's progress: several records.
    ASSERT_NE(full.before.coin, full.after.coin);
    ASSERT_NE(full.before.gem, full.after.gem);
    ASSERT_GT(full.after.level, full.before.level);
    ASSERT_TRUE(full.after.passed && full.after.ownsGun);
    ASSERT_FALSE(full.before.passed || full.before.ownsGun);
    ASSERT_GT(full.operations, 0);
    EXPECT_EQ(Reopen(), full.after);

    for (int64_t k = 1; k <= full.operations; ++k) {
        SCOPED_TRACE("killed at write operation " + std::to_string(k) + " of " +
                     std::to_string(full.operations));
        const Report cut = RunChild(k, killed);
        ASSERT_TRUE(killed);
        ASSERT_EQ(cut.before, full.before);
        const Outcome found = Reopen();
        EXPECT_TRUE(found == full.before || found == full.after) << found;
    }
}

}  // namespace
