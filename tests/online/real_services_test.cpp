#include <gtest/gtest.h>

#include <atomic>

#include "core/service_app.h"
#include "online/master_info.h"
#include "online_common/utc_time.h"
#include "online_test_support.h"
#include "support/scoped_temp_dir.h"

using namespace std::chrono;
using online::MasterInfo;
using online::MasterInfoResponse;

namespace {

// The game's time client against our own services, in this process on a free port, with the
// service's clock in the test's hand.
class RealServicesTest : public online_test::OnlineSceneTest {
  protected:
    void StartServices(int minVersion = 1) {
        services::ServiceOptions options;
        options.httpPort = 0;
        options.dataDir = dataDir.path();
        options.minVersion = minVersion;
        options.latestVersion = minVersion;
        options.runWorker = false;
        options.passwordCost = services::PasswordCost::CheapForTests();
        options.clock = [this] { return sys_seconds{seconds{serviceNow.load()}}; };
        app = std::make_unique<services::ServiceApp>(options);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
    }
    void TearDown() override {
        OnlineSceneTest::TearDown();
        if (app) app->Stop();
    }
    void SetServiceTime(const std::string& utc) {
        serviceNow = online_common::ParseUtc(utc)->time_since_epoch().count();
    }
    MasterInfo& Create() {
        return MasterInfo::Create(
            scene(), "http://127.0.0.1:" + std::to_string(app->HttpPort()) + "/v1/time");
    }
    std::optional<MasterInfoResponse> Ask(MasterInfo& info) {
        bool served = false;
        std::optional<MasterInfoResponse> got;
        info.StartGetData(true, MasterInfo::AnswerCallback([&](const MasterInfoResponse* answer) {
                              served = true;
                              if (answer) got = *answer;
                          }));
        EXPECT_TRUE(RunUntil([&] { return served; }));
        return got;
    }

    test_support::ScopedTempDir dataDir;
    std::atomic<int64_t> serviceNow{0};
    std::unique_ptr<services::ServiceApp> app;
};

TEST_F(RealServicesTest, TheServicesWeekReachesTheGameAtItsEdges) {
    SetServiceTime("2026-12-28T00:00:00Z");
    StartServices();
    MasterInfo& info = Create();
    ASSERT_TRUE(RunUntil([&] { return info.IsDataFetched(); }));
    const struct {
        const char* serviceTime;
        const char* week;
        const char* previous;
        double secondsLeft;
    } kCases[] = {
        // In time order: an earlier service time would be an older answer, and ignored.
        {"2026-12-28T00:00:00Z", "281203012027", "211227122026", 7 * 86400 - 1},  // a Monday
        {"2027-01-03T23:59:59Z", "281203012027", "211227122026", 0},  // Sunday's last second
        {"2027-01-04T00:00:00Z", "040110012027", "281203012027", 7 * 86400 - 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.serviceTime);
        SetServiceTime(c.serviceTime);
        const auto answer = Ask(info);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->code, 0);
        // The trip (a few frames) counts into the held time, well under a second.
        EXPECT_EQ(online_common::FormatUtc(info.GetCurrentDateTime()), c.serviceTime);
        EXPECT_EQ(info.GetCurrentWeekRangeString(), c.week);
        EXPECT_EQ(info.GetPreviousWeekRangeString(), c.previous);
        EXPECT_EQ(info.GetTournamentTimeleftInSecond(), c.secondsLeft);
    }
}

TEST_F(RealServicesTest, AClientOlderThanTheServicesMinimumHearsCodeTwo) {
    SetServiceTime("2027-01-03T12:00:00Z");
    StartServices(/*minVersion=*/2);
    MasterInfo& info = Create();
    const auto answer = Ask(info);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 2);
    EXPECT_EQ(info.Version(), 1);
}

}  // namespace
