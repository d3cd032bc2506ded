#include "online/master_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/time.h"
#include "online_common/utc_time.h"
#include "online_test_support.h"
#include "test_http_server.h"

using namespace std::chrono;
using online::MasterInfo;
using online::MasterInfoResponse;
using online::ServiceClock;
using online_test::TestHttpServer;
using online_test::TimeAnswer;

namespace {

sys_seconds At(const std::string& text) {
    return *online_common::ParseUtc(text);
}

class MasterInfoTest : public online_test::OnlineSceneTest {
  protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        OnlineSceneTest::TearDown();
    }
    MasterInfo& Create() { return MasterInfo::Create(scene(), server.Url("/v1/time")); }
    // Asks (forced) and runs frames until served; the answer served, or nothing.
    std::optional<MasterInfoResponse> Ask(MasterInfo& info) {
        bool served = false;
        std::optional<MasterInfoResponse> got;
        info.StartGetData(true, MasterInfo::AnswerCallback([&](const MasterInfoResponse* answer) {
                              served = true;
                              if (answer) got = *answer;
                          }));
        EXPECT_TRUE(RunUntil([&] { return served; })) << "never served";
        return got;
    }

    TestHttpServer server;
};

TEST_F(MasterInfoTest, AsksOnceForcedAtCreationThenExtrapolatesFromTheProgramClock) {
    server.Answer(200, TimeAnswer("2027-01-03T12:00:00Z"));
    MasterInfo& info = Create();
    EXPECT_EQ(ServiceClock::Current(), &info);
    EXPECT_TRUE(info.IsWaitingResponse()) << "the first request starts at creation";
    ASSERT_TRUE(RunUntil([&] { return info.IsDataFetched(); }));
    EXPECT_FALSE(info.IsWaitingResponse());
    ASSERT_EQ(server.Targets(), std::vector<std::string>{"/v1/time?platform=0&version=1"});
    EXPECT_EQ(server.ContentTypes(), std::vector<std::string>{"application/json"});

    // The trip counts into the held time; then the program clock moves it on.
    const sys_seconds first = info.GetCurrentDateTime();
    EXPECT_GE(first, At("2027-01-03T12:00:00Z"));
    EXPECT_LT(first, At("2027-01-03T12:00:05Z"));
    Frames(600);
    EXPECT_NEAR((info.GetCurrentDateTime() - first).count(), 10, 1);

    // Held and not forced: served at once, nothing asked.
    bool served = false;
    info.StartGetData(false, online::MasterInfoCallback([&](const MasterInfoResponse& answer) {
                          served = true;
                          EXPECT_EQ(answer.code, 0);
                      }));
    EXPECT_TRUE(served);
    EXPECT_EQ(server.Requests(), 1);
    // Forced: asked again.
    EXPECT_TRUE(Ask(info));
    EXPECT_EQ(server.Requests(), 2);

    scene().Destroy(info.gameObject());
    Frames(1);
    EXPECT_EQ(ServiceClock::Current(), nullptr) << "the clock withdraws itself when it goes";
}

TEST_F(MasterInfoTest, WaitingCallersAreServedLastInFirstOutByOneRequest) {
    server.Answer(200, TimeAnswer("2027-01-03T12:00:00Z", 2));
    MasterInfo& info = Create();
    std::vector<std::string> order;
    for (const char* name : {"a", "b", "c"})
        info.StartGetData(false, online::MasterInfoCallback([&, name](const MasterInfoResponse& r) {
                              order.push_back(name + std::to_string(r.code));
                          }));
    ASSERT_TRUE(RunUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"c2", "b2", "a2"}));
    EXPECT_EQ(server.Requests(), 1) << "callers joined the request in flight";
}

TEST_F(MasterInfoTest, AnAnswerNotLaterThanTheHeldOneIsIgnored) {
    server.Answer(200, TimeAnswer("2027-01-03T12:00:00Z"));
    MasterInfo& info = Create();
    ASSERT_TRUE(RunUntil([&] { return info.IsDataFetched(); }));

    server.Answer(200, TimeAnswer("2027-01-03T11:00:00Z"));
    const std::optional<MasterInfoResponse> older = Ask(info);
    ASSERT_TRUE(older) << "callers still get the held answer";
    EXPECT_GE(older->dateTime, At("2027-01-03T12:00:00Z"));
    EXPECT_GE(info.GetCurrentDateTime(), At("2027-01-03T12:00:00Z"));

    server.Answer(200, TimeAnswer("2027-01-03T13:00:00Z", 1));
    const std::optional<MasterInfoResponse> later = Ask(info);
    ASSERT_TRUE(later);
    EXPECT_GE(later->dateTime, At("2027-01-03T13:00:00Z"));
    EXPECT_EQ(info.Response()->code, 1);
}

TEST_F(MasterInfoTest, ServerErrorsAndInvalidBodiesAreNoAnswer) {
    server.Answer(500, TimeAnswer("2027-01-03T12:00:00Z"));
    MasterInfo& info = Create();
    EXPECT_FALSE(Ask(info)) << "a 500 with a time in it is still no answer";
    EXPECT_FALSE(info.IsDataFetched());
    EXPECT_TRUE(info.LastRequestFailed());

    server.Answer(200, TimeAnswer("2027-01-03T12:00:00Z"));
    ASSERT_TRUE(Ask(info));
    EXPECT_FALSE(info.LastRequestFailed());
    const sys_seconds held = info.Response()->dateTime;

    const struct {
        const char* what;
        int status;
        std::string body;
    } kCases[] = {
        {"not found", 404, TimeAnswer("2027-01-03T14:00:00Z")},
        {"bad JSON", 200, "{\"code\":0,\"data\":{\"dateTime\":"},
        {"empty body", 200, ""},
        {"no dateTime", 200, R"({"code":0,"data":{}})"},
        {"impossible date", 200, TimeAnswer("2027-02-30T14:00:00Z")},
        {"default date", 200, TimeAnswer("0001-01-01T00:00:00Z")},
        {"code of the wrong type", 200,
         R"({"code":"0","data":{"dateTime":"2027-01-03T14:00:00Z"}})"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        server.Answer(c.status, c.body);
        EXPECT_FALSE(Ask(info));
        EXPECT_TRUE(info.LastRequestFailed());
        EXPECT_EQ(info.Response()->dateTime, held) << "the held answer stays";
    }
}

TEST_F(MasterInfoTest, NoAnswerWithinTenUnscaledSecondsIsNoAnswer) {
    server.Stall();
    engine::Time::SetTimeScale(0);  // paused: the limit runs on regardless
    MasterInfo& info = Create();
    bool served = false, answered = false;
    info.StartGetData(false, MasterInfo::AnswerCallback([&](const MasterInfoResponse* answer) {
                          served = true;
                          answered = answer != nullptr;
                      }));
    Frames(590);
    EXPECT_FALSE(served);
    EXPECT_TRUE(info.IsWaitingResponse());
    Frames(20);
    EXPECT_TRUE(served);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(info.IsWaitingResponse());
    // The late answer, once the server lets it go, is not taken.
    server.ReleaseStalls();
    Frames(30);
    EXPECT_FALSE(info.IsDataFetched());
}

TEST_F(MasterInfoTest, AnUnreachableServiceIsNoAnswerAndTheMachineClockStandsIn) {
    server.Stop();
    MasterInfo& info = Create();
    EXPECT_FALSE(Ask(info));
    EXPECT_TRUE(info.LastRequestFailed());
    const auto local = floor<seconds>(system_clock::now());
    EXPECT_NEAR((info.GetCurrentDateTime() - local).count(), 0, 2);
}

TEST_F(MasterInfoTest, TheWeekAndItsTimeLeftFollowTheServiceTime) {
    // A Sunday a minute before the week ends, in a week that spans the year end.
    server.Answer(200, TimeAnswer("2027-01-03T23:59:00Z"));
    MasterInfo& info = Create();
    ASSERT_TRUE(RunUntil([&] { return info.IsDataFetched(); }));
    EXPECT_EQ(info.GetCurrentWeekRangeString(), "281203012027");
    EXPECT_EQ(info.GetPreviousWeekRangeString(), "211227122026");
    const double left = info.GetTournamentTimeleftInSecond();
    EXPECT_GT(left, 50);
    EXPECT_LE(left, 60);
}

TEST(MasterInfoCalendarTest, WeekIdentifiersAndTimeLeftAtTheEdges) {
    const struct {
        const char* at;
        const char* week;
    } kCases[] = {
        {"2027-01-03T23:59:59Z", "281203012027"},  // Sunday's last second: still its week
        {"2026-12-28T00:00:00Z", "281203012027"},  // a Monday's first second, the year end
        {"2026-12-31T12:00:00Z", "281203012027"},  // New Year's Eve: the Sunday's year
        {"2027-01-04T00:00:00Z", "040110012027"},  // the next Monday
        {"2024-02-29T08:00:00Z", "260203032024"},  // a leap day
    };
    for (const auto& c : kCases)
        EXPECT_EQ(MasterInfo::GetWeekRangeString(At(c.at)), c.week) << c.at;
}

TEST(MasterInfoCalendarTest, CountDownSplitsASpanIntoItsParts) {
    const struct {
        int64_t span;
        int d, h, m, s;
    } kCases[] = {
        {0, 0, 0, 0, 0},
        {59, 0, 0, 0, 59},
        {3600 * 24 * 6 + 3600 * 23 + 60 * 59 + 59, 6, 23, 59, 59},  // a whole week less a second
        {90061, 1, 1, 1, 1},
        {-5, 0, 0, 0, 0},  // past: nothing left
    };
    for (const auto& c : kCases) {
        int d = -1, h = -1, m = -1, s = -1;
        MasterInfo::CountDownTimer(seconds{c.span}, d, h, m, s);
        EXPECT_EQ(std::vector<int>({d, h, m, s}), std::vector<int>({c.d, c.h, c.m, c.s})) << c.span;
        MasterInfo::CountDownTimer(seconds{c.span}, h, m, s);
        EXPECT_EQ(std::vector<int>({h, m, s}), std::vector<int>({c.h, c.m, c.s})) << c.span;
    }
}

}  // namespace
