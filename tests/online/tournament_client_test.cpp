/*
 * Exercises the online tournament code with no real services behind it. Literal response bodies go
 * through the parsers, which must accept or refuse each as a whole. A loopback server that hangs
 * up on its callers drives TournamentService and the ranking screen into their offline state,
 * where old rows and an undelivered result have to survive. The entry price is worked out from
 * local data, so that test sets the profile's count and the resources by hand. GameData and
 * ProfileManager hold static state, which the tests clear before they end.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "build_settings.h"
#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/storage/prefs_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "meta/tournament/hud_tournament_ranking.h"
#include "online/player_session.h"
#include "online/tournament/tournament_answers.h"
#include "online/tournament/tournament_service.h"
#include "online_test_support.h"
#include "support/scoped_temp_dir.h"

using namespace online;

namespace {

// Each body goes to both parsers, so a case also shows that an entry is not taken for a board or
// the other way round; no case expects both.
TEST(TournamentAnswersTest, OnlyWhatTheRoutesSendIsRead) {
    const char* week = R"("week":"040110012027")";
    const struct {
        std::string body;
        bool entry, board;
    } kCases[] = {
        {std::string(R"({"entryId":7,"seed":42,)") + week + R"(,"entriesToday":1,"dailyLimit":5})",
         true, false},
        {R"({"entryId":"7","seed":42,"week":"040110012027","entriesToday":1,"dailyLimit":5})",
         false, false},  // an id of the wrong type
        {R"({"entryId":7,"seed":-1,"week":"040110012027","entriesToday":1,"dailyLimit":5})", false,
         false},
        {R"({"entryId":7,"seed":42,"week":"2027","entriesToday":1,"dailyLimit":5})", false, false},
        {R"({"entryId":7,"seed":42,"week":"040110012027","entriesToday":1})", false, false},
        {std::string("{") + week + R"(,"me":null,"rows":[]})", false, true},
        {std::string("{") + week +
             R"(,"me":{"score":5,"position":0},"rows":[{"id":"3","name":"Al","avatar":2,"score":5,"primaryGun":1,"position":0}]})",
         false, true},
        {std::string("{") + week +
             R"(,"me":null,"rows":[{"id":"3x","name":"Al","avatar":2,"score":5,"primaryGun":1,"position":0}]})",
         false, false},  // an id that is not decimal
        {std::string("{") + week +
             R"(,"me":null,"rows":[{"id":"3","name":"Al","avatar":2,"score":-5,"primaryGun":1,"position":0}]})",
         false, false},
        {std::string("{") + week + R"(,"me":null,"rows":[1]})", false, false},
        {std::string("{") + week + R"(,"rows":[]})", false, true},  // "me" may be left out
        {"", false, false},
        {"[]", false, false},
        {std::string("{") + week + R"(,"me":null,"rows":[]} trailing)", false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(ParseTournamentEntry(c.body).has_value(), c.entry);
        EXPECT_EQ(ParseTournamentBoard(c.body).has_value(), c.board);
    }
    // Index 6 is the case with a filled "me" and one row, so inserting a case above it shifts this
    // lookup.
    const auto board = ParseTournamentBoard(kCases[6].body);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->myPosition, 0);
    ASSERT_EQ(board->rows.size(), 1u);
    EXPECT_EQ(board->rows[0].name, "Al");

    EXPECT_TRUE(ParseTournamentStanding(
        R"({"week":"040110012027","weeklyScore":0,"position":null,"entriesToday":0,"dailyLimit":5})"));
    EXPECT_FALSE(ParseTournamentStanding(
        R"({"week":"040110012027","weeklyScore":0,"entriesToday":0,"dailyLimit":5})"))
        << "the position is null or a count, never missing";
    EXPECT_TRUE(ParseWeekClaim(
        R"({"week":"281203012027","position":0,"score":9,"rewards":[{"type":1,"value":500}]})"));
    EXPECT_FALSE(
        ParseWeekClaim(R"({"week":"281203012027","position":0,"score":9,"rewards":[{"type":1}]})"));
}

// A server that takes each request and goes away without answering it.
class VanishingServer {
  public:
    // The address is zeroed, so bind gets port 0 and the kernel picks a free one; getsockname
    // reads it back for Url(). The thread starts last, once fd_ is listening and port_ is set.
    VanishingServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 8);
        socklen_t size = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            for (;;) {
                const int client = accept(fd_, nullptr, nullptr);
                if (client < 0) return;
                char buffer[512];
                // Counted before the close, so a caller that has seen its connection drop finds
                // itself already in Cut(). A connection that sends no bytes is not counted.
                if (read(client, buffer, sizeof buffer) > 0) ++cut_;
                close(client);
            }
        });
    }
    ~VanishingServer() {
        // On Linux shutdown wakes a thread blocked in accept, which close alone does not do;
        // without it join could wait forever.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Cut() const { return cut_; }

  private:
    int fd_ = -1, port_ = 0;
    std::atomic<int> cut_{0};
    std::thread thread_;
};

// A session that needs no sign-up: the token is fixed and sign-in succeeds. The answer goes
// through the main thread dispatcher and not straight from the call, as it does with
// TestPlayerSession.
class SignedIn : public PlayerSession {
  public:
    SignedIn() { Provide(*this); }
    ~SignedIn() override { Withdraw(*this); }
    std::string AccessToken() const override { return "token"; }
    void EnsureSignedIn(std::function<void(bool)> done) override {
        framework::MainThreadDispatcher::Enqueue([done] { done(true); });
    }
};

class TournamentOfflineTest : public online_test::OnlineSceneTest {
  protected:
    void TearDown() override {
        GameData::playerTournamentData = {};
        OnlineSceneTest::TearDown();
    }
    VanishingServer server;
    SignedIn session;
};

TEST_F(TournamentOfflineTest, AServerThatGoesAwayMidRequestLosesNothing) {
    auto& service = TournamentService::Create(scene(), server.Url());
    auto& canvas = engine::ui::CreateCanvas(scene(), "Menu");
    HudTournamentRanking& hud = HudTournamentRanking::Build(scene(), canvas.transform());
    Frames(1);
    // Handed over with the lower score first; the check on Rows()[0] below shows that the screen
    // orders them by score, 900 before 500.
    hud.Open({{"1", "Al", 500, 0, false}, {"2", "Bo", 900, 0, false}});

    hud.RefreshBoard();
    // The wait depends on RefreshBoard having entered Loading before it returns; otherwise it
    // would end at once.
    ASSERT_TRUE(RunUntil([&] { return hud.State() != HudTournamentRanking::BoardState::Loading; }));
    EXPECT_GE(server.Cut(), 1);
    EXPECT_EQ(hud.State(), HudTournamentRanking::BoardState::Offline);
    EXPECT_EQ(hud.StatusText(), "OFFLINE: THE WEEK'S BOARD CANNOT BE REACHED");
    EXPECT_TRUE(hud.RetryButton()->gameObject().ActiveSelf());
    ASSERT_EQ(hud.Rows().size(), 2u) << "the board shown before stays";
    EXPECT_EQ(hud.Rows()[0].playerName, "Bo");

    // A run's result that cannot be delivered waits for the next chance.
    GameData::playerTournamentData.entryId = "12";
    GameData::playerTournamentData.lastRun = {800, 2, 61};
    framework::PostEvent<framework::EventID::CompleteSurvivalSession>();
    // The entry id is gone as soon as the event is posted, before any delivery, so the service has
    // to hold the result itself from here on.
    EXPECT_TRUE(GameData::playerTournamentData.entryId.empty());
    ASSERT_TRUE(RunUntil([&] { return service.Client().Pending() == 0; }));
    EXPECT_TRUE(service.HasUnsentResult());
    // Taken between the two attempts: a higher count afterwards proves that the retry reached the
    // server and did not just leave the result waiting.
    const int cut = server.Cut();
    service.RetryUnsentResult();
    ASSERT_TRUE(RunUntil([&] { return service.Client().Pending() == 0; }));
    EXPECT_GT(server.Cut(), cut);
    EXPECT_TRUE(service.HasUnsentResult());
}

TEST_F(TournamentOfflineTest, TheEntryPriceFollowsTheDaysEntriesAndTickets) {
    test_support::ScopedTempDir dir;
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(dir.path()).ok);
    ProfileManager::Init(store, build_settings::kProfilePassword, build_settings::kProfileSalt);
    GameData::playerResources.emplace();
    auto& canvas = engine::ui::CreateCanvas(scene(), "Menu");
    HudTournamentRanking& hud = HudTournamentRanking::Build(scene(), canvas.transform());
    Frames(1);
    // Tickets come before gems, and the price is 0 while one is held. Without tickets the third
    // entry of the day costs 75 and the next two double it: 150 with three entries made, 300 with
    // four. Three tickets stay three because showing the price spends nothing.
    const struct {
        int32_t entriesToday, tickets, gems;
        int32_t price;
        const char* shown;
        int32_t ticketsAfter;
    } kCases[] = {
        {0, 0, 0, 0, "FREE ENTRY  x2", 2},  // the day's first entries: two tickets given
        {1, 0, 0, 0, "FREE ENTRY  x2", 2},
        {2, 0, 100, 75, "ENTRY: 75 GEMS", 0},
        {3, 0, 100, 150, "ENTRY: 150 GEMS", 0},
        {4, 0, 100, 300, "ENTRY: 300 GEMS", 0},
        {4, 3, 0, 0, "FREE ENTRY  x3", 3},
        {5, 3, 1000, 0, "", 3},  // the day is over, whatever is held
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.entriesToday);
        GameData::playerResources->tournamentTicket = c.tickets;
        GameData::playerResources->gem = c.gems;
        // Cleared so that a price from the previous case cannot pass for this one's, such as the
        // 300 just before a case that expects 0.
        hud.priceChallenge = 0;
        ProfileManager::UserProfile()->countPlayTournament.Set(c.entriesToday);
        hud.FillInformation();
        EXPECT_EQ(hud.priceChallenge, c.price);
        EXPECT_EQ(hud.PriceText(), c.shown);
        // The button follows the day's count and not the purse: with 100 gems against a price of
        // 150 it is still enabled.
        EXPECT_EQ(hud.PlayButton()->Interactable(), c.entriesToday < 5);
        EXPECT_EQ(GameData::playerResources->tournamentTicket, c.ticketsAfter);
    }
    // Both hold static state that would outlive store, which goes out of scope at the end of the
    // test.
    GameData::Clear();
    ProfileManager::Shutdown();
}

}  // namespace
