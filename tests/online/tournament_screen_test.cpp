/*
 * Drives the real menu and tournament screen by clicks against a services instance running in the
 * same process, and checks both sides: what the game shows and stores, and what the services
 * counted. The services start first because the game is given their address, and the game's
 * clients are cleared before the services stop. Time on the services is the atomic now, which
 * tests move to play runs or to cross into another week. Other players and many checks use plain
 * HTTP requests, while the game signs in through the session in me, so the test and the game act
 * for the same player.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/interface_wiring.h"
#include "core/service_app.h"
#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/ui/rect_transform.h"
#include "framework/event_dispatcher.h"
#include "meta/game_scene_fixture.h"
#include "meta/menu/main_menu.h"
#include "meta/popup.h"
#include "meta/tournament/hud_tournament_ranking.h"
#include "online/master_info.h"
#include "online/tournament/tournament_service.h"
#include "online_common/utc_time.h"
#include "support/sdl_events.h"
#include "test_player_session.h"

using online::MasterInfo;
using online::TournamentService;
using online_test::TestPlayerSession;
using Board = HudTournamentRanking::BoardState;

namespace {

// The shipped game, headless, against our own services on a free port of 127.0.0.1 with the
// services' clock in the test's hand; the player signs up there as a test session.
class TournamentScreenTest : public meta_test::GameSceneTest {
  protected:
    // The clock is set before the services start reading it, and the services start before Url()
    // is used, since port is 0 until then. The session object is made near the end; making it
    // signs nobody up, that happens on the first SignUp or EnsureSignedIn.
    void SetUp() override {
        SetNow("2027-01-06T12:00:00Z");  // a Wednesday
        StartServices();
        wiring.emplace(app::WireInputAndInterface(engine, nullptr, dataDir.path()));
        app::RegisterGameScenes(engine,
                                app::GameSceneOptions{dataDir.path().string(), false, Url()});
        engine.Scenes().LoadScene(StartScene::kSceneName);
        ASSERT_TRUE(RunUntilScene("Login", 5));
        ASSERT_TRUE(RunUntil([] { return MasterInfo::Instance()->IsDataFetched(); }));
        me.emplace(port, "Brindle Me");
        GameData::playerCampaignStageProgress->items.InsertOrAssign("1.3", {true, false, false});
    }
    void TearDown() override {
        // The game's clients go first: the server would otherwise wait out their idle
        // kept-alive connections before it stops.
        engine.ActiveScene().Clear();
        engine.Scenes().Persistent().Clear();
        me.reset();
        if (services) services->Stop();
    }

    // May be called again within a test: port starts at 0 to get a free one and then keeps the
    // number it got, and the data directory stays the same, so a restart has the old address,
    // accounts and scores.
    void StartServices() {
        services::ServiceOptions options;
        options.httpPort = port;
        options.dataDir = servicesDir.path();
        options.contentDir = std::string(BRINDLE_SOURCE_DIR) + "/resources";
        options.passwordCost = services::PasswordCost::CheapForTests();
        options.runWorker = false;
        options.minVersion = minVersion;
        options.latestVersion = minVersion;
        // Reads now at each call, so a change made by a test reaches services that are already
        // running.
        options.clock = [this] {
            return std::chrono::sys_seconds{std::chrono::seconds{now.load()}};
        };
        services = std::make_unique<services::ServiceApp>(options);
        std::string error;
        ASSERT_TRUE(services->Start(error)) << error;
        port = services->HttpPort();
    }
    void SetNow(const char* utc) { now = online_common::ParseUtc(utc)->time_since_epoch().count(); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Runs frames until done holds, by default at most 3000 with 2 ms of sleep after each, so at
    // least 6 seconds pass before it gives up. The sleep leaves time for the server and network
    // threads. The condition is asked once more for the result, so it must have no side effects.
    bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames && !done(); ++i) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void Click(engine::GameObject& widget) {
        ASSERT_TRUE(widget.ActiveInHierarchy()) << widget.Name();
        const engine::Vec2 at =
            widget.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        // A frame after each event lets the interface handle the press before the release arrives.
        for (const SDL_Event& e : testing_support::LeftClickEvents(at)) {
            wiring->route(e);
            engine.RunFrames(1);
        }
    }
    MainMenu& OpenMenu() {
        engine.Scenes().LoadScene("Menu");
        EXPECT_TRUE(RunUntilScene("Menu", 3));
        MainMenu& menu = *MainMenu::instance();
        // The first menu of a new day opens the daily gift: put it away.
        RunUntil([&] { return menu.IsPanelShown("Daily Gift"); }, 200);
        if (menu.IsPanelShown("Daily Gift")) menu.Back();
        return menu;
    }
    // Goes in through the Survival button and returns once the board is no longer Loading, whether
    // it was shown or failed; callers that need rows check State() or the row count.
    HudTournamentRanking& OpenTournament(MainMenu& menu) {
        Click(menu.Panel("Main")->transform().Find("Survival")->gameObject());
        HudTournamentRanking& hud = *menu.Tournament();

        EXPECT_TRUE(menu.IsPanelShown("Tournament"));
        EXPECT_TRUE(RunUntil([&] { return hud.State() != Board::Loading; }));
        return hud;
    }

    // Another player of the services, over HTTP: signs up and returns its token.
    std::string OtherPlayer(const std::string& name) {
        auto answer = Http().Post(
            "/v1/auth/register",
            nlohmann::json{{"username", name}, {"password", "long enough secret"}}.dump(),
            "application/json");
        EXPECT_TRUE(answer && answer->status == 200);
        return answer ? nlohmann::json::parse(answer->body)["accessToken"].get<std::string>() : "";
    }
    // One survival run on an entry, as a client reports it; the services' clock moves on by
    // its length.
    void PlayRun(const std::string& token, int score, int seconds = 120) {
        const httplib::Headers auth{{"Authorization", "Bearer " + token}};
        auto entry =
            Http().Post("/v1/tournament/entries", auth, R"({"price":0})", "application/json");
        ASSERT_TRUE(entry && entry->status == 200) << (entry ? entry->body : "no answer");
        const auto id = nlohmann::json::parse(entry->body)["entryId"].get<int64_t>();
        now += seconds;
        // The run is reported 5 seconds shorter than the clock moved, 115 for the default 120, so
        // its length fits between the entry and the result.
        const nlohmann::json body{{"score", score}, {"durationSeconds", seconds - 5}};
        auto result = Http().Post("/v1/tournament/entries/" + std::to_string(id) + "/result", auth,
                                  body.dump(), "application/json");
        ASSERT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    }
    // Asks the services directly as the same player, so it needs me to hold a token, from SignUp
    // or from the game's own sign-in. Gives null JSON when no answer comes.
    nlohmann::json MyStanding() {
        auto answer =
            Http().Get("/v1/tournament/me",
                       httplib::Headers{{"Authorization", "Bearer " + me->AccessToken()}});
        return answer ? nlohmann::json::parse(answer->body) : nlohmann::json();
    }
    // Requests the services counted for a route, whatever their status.
    int Requests(const std::string& route) {
        // Sums the counter's lines that name the route, as one route can have a line per status.
        // The value is what follows the last space: a line ending in "} 3" adds 3. Without an
        // answer the count is 0.
        auto metrics = Http().Get("/metrics");
        int count = 0;
        std::istringstream lines(metrics ? metrics->body : "");
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("brindle_http_requests_total") &&
                line.find(route) != std::string::npos)
                count += std::stoi(line.substr(line.rfind(' ') + 1));
        return count;
    }
    int ResultRequests() { return Requests("entries/{id}/result"); }
    int ClaimRequests() { return Requests("ranks/{rank}/claim"); }
    httplib::Client Http() const { return httplib::Client("127.0.0.1", port); }
    int32_t Gems() const { return GameData::playerResources->gem; }

    // Declared before services, as are now and minVersion, so the directory and the clock's value
    // are still there while services is destroyed.
    test_support::ScopedTempDir servicesDir;
    int minVersion = 1;
    std::atomic<int64_t> now{0};
    int port = 0;
    std::unique_ptr<services::ServiceApp> services;
    std::optional<app::InterfaceWiring> wiring;
    std::optional<TestPlayerSession> me;
};

TEST_F(TournamentScreenTest, TheScreenShowsTheWeeksBoardFromTheServices) {
    // Played out of score order, so the order of the board has to come from the scores.
    PlayRun(OtherPlayer("Alice"), 3000);
    PlayRun(OtherPlayer("Bob"), 12000);
    me->SignUp();
    PlayRun(me->AccessToken(), 1500);
    MainMenu& menu = OpenMenu();
    HudTournamentRanking& hud = OpenTournament(menu);
    ASSERT_EQ(hud.State(), Board::Shown) << hud.StatusText();
    EXPECT_TRUE(hud.IsRankTab());

    // The label follows the position, the rank follows the score: Alice is second yet Bronze like
    // the third, while 12000 makes Bob Silver.
    const struct {
        const char* label;
        const char* name;
        int32_t score;
        const char* rank;
    } kRows[] = {
        {"GRAND MASTER", "Bob", 12000, "Silver"},
        {"MASTER", "Alice", 3000, "Bronze"},
        {"CHALLENGER", "Brindle Me", 1500, "Bronze"},
    };
    ASSERT_EQ(hud.Rows().size(), std::size(kRows));
    for (size_t i = 0; i < std::size(kRows); ++i) {
        SCOPED_TRACE(kRows[i].name);
        const CellViewTournamentRankData& row = hud.Rows()[i];
        EXPECT_EQ(row.indexRank, static_cast<int32_t>(i));
        EXPECT_EQ(row.positionLabel, kRows[i].label);
        EXPECT_EQ(row.playerName, kRows[i].name);
        EXPECT_EQ(row.score, kRows[i].score);
        EXPECT_EQ(row.rankName, kRows[i].rank);
        EXPECT_EQ(row.rewards, GameData::tournamentTopRankRewards->at(static_cast<int32_t>(i)))
            << "the top three win their position's rewards";
    }
    // What the list shows: the visible cells bound to those rows, top rows taller.
    engine::ui::RecyclingList& list = *hud.List();
    ASSERT_EQ(list.RowCount(), 3);
    auto* top = list.CellAt(0)->GetComponent<CellViewTournamentRank>();
    EXPECT_EQ(top->NameText().GetText(), "Bob");
    EXPECT_EQ(hud.GetCellViewSize(0), CellViewTournamentRank::kTopHeight);
    EXPECT_EQ(hud.GetCellViewSize(4), CellViewTournamentRank::kRowHeight);

    // The player's own panel follows the services' score.
    EXPECT_EQ(GameData::playerTournamentData.score, 1500);
    EXPECT_EQ(hud.RankText(), "BRONZE");
    // 1500 is Bronze, and 5000 is the score to reach for the next rank, which Bob's 12000 has
    // passed.
    EXPECT_EQ(hud.ProgressText(), "1500/5000");
    EXPECT_TRUE(hud.IsBadgeShown()) << "Bronze is reached and unclaimed";
    // Checks the start of the text and leaves the seconds open. From Wednesday 12:00 to the end of
    // 10/01 there are 4 days and 12 hours, less the seconds since the game started, hence 11H 59M.
    // The three runs moved the services' clock by 360 seconds, which this countdown does not show;
    // it would be near 54M.
    EXPECT_EQ(hud.TimeText().rfind("4D 11H 59M ", 0), 0u) << hud.TimeText();
    EXPECT_EQ(hud.WeekText(), "START: 04/01   END: 10/01");

    // A name is shown as it stands, never read as markup.
    hud.Open({{"9", "<color=red>Eve</color>", 10, 0, false}});
    engine.RunFrames(1);
    auto* only = list.CellAt(0)->GetComponent<CellViewTournamentRank>();
    EXPECT_EQ(only->NameText().GetText(), "<color=red>Eve</color>");
    // Parsed markup would have lost its tags and coloured the name; one run and unchanged plain
    // text show that it was not parsed.
    EXPECT_EQ(only->NameText().Runs().size(), 1u);
    EXPECT_EQ(only->NameText().PlainText(), "<color=red>Eve</color>");
}

TEST_F(TournamentScreenTest, ARankRewardIsClaimedOnceAndOnlyOnceReached) {
    me->SignUp();
    PlayRun(me->AccessToken(), 6000);  // Silver
    MainMenu& menu = OpenMenu();
    HudTournamentRanking& hud = OpenTournament(menu);
    ASSERT_EQ(hud.State(), Board::Shown);
    EXPECT_TRUE(menu.IsBadgeShown("Survival"));
    // 6000 reaches Silver, and Bronze on the way, so two rewards wait.
    EXPECT_EQ(menu.BadgeText("Survival"), "2");
    Click(hud.RewardTabButton()->gameObject());
    ASSERT_FALSE(hud.IsRankTab());

    const auto& cells = hud.RewardCells();
    CellViewRankReward& bronze = *cells[1].Get();
    CellViewRankReward& gold = *cells[3].Get();
    EXPECT_TRUE(bronze.IsAvailableClaim());
    EXPECT_TRUE(cells[2]->IsAvailableClaim());
    EXPECT_FALSE(gold.IsAvailableClaim());
    EXPECT_FALSE(gold.ClaimButton()->gameObject().ActiveSelf());
    EXPECT_FALSE(cells[0]->ClaimButton()->gameObject().ActiveSelf()) << "Ducky has nothing";

    const int32_t gems = Gems();
    Click(bronze.ClaimButton()->gameObject());
    bronze.Claim();  // a second press while the first is on its way sends nothing more
    ASSERT_TRUE(RunUntil([] { return Popup::Instance()->IsShowing(); }));
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_TRUE(ProfileManager::UserProfile()->isClaimedRank1.data());
    EXPECT_TRUE(bronze.IsAchievedShown());
    EXPECT_FALSE(bronze.ClaimButton()->gameObject().ActiveSelf());
    EXPECT_EQ(Popup::Instance()->ShownRewards(),
              GameData::staticTournamentRankData->GetData(1)->rewards);
    Popup::Instance()->Yes();
    EXPECT_EQ(menu.BadgeText("Survival"), "1") << "the badge follows the claim";

    // Claimed, or not reached: nothing more is paid, and nothing is asked.
    bronze.Claim();
    gold.Claim();
    // The claims were called directly since neither button is shown now. With no frame run in
    // between, a request started by either call would still be pending here.
    EXPECT_EQ(TournamentService::Instance()->Client().Pending(), 0);
    EXPECT_EQ(ClaimRequests(), 1);
    // The flag lost (another machine, a new install): the services still pay only once.
    ProfileManager::UserProfile()->isClaimedRank1.Set(false);
    // With the flag gone the game asks again; the refusal shows as a toast, sets the flag again
    // and pays nothing, so the gems stay at 10 above the start.
    bronze.Claim();
    ASSERT_TRUE(RunUntil([] { return Popup::Instance()->IsToastShowing(); }));
    EXPECT_EQ(Popup::Instance()->ToastText(), "THIS REWARD WAS ALREADY CLAIMED THIS WEEK");
    EXPECT_TRUE(ProfileManager::UserProfile()->isClaimedRank1.data());
    EXPECT_EQ(Gems(), gems + 10);
    EXPECT_FALSE(ProfileManager::UserProfile()->isClaimedRank3.data());
    EXPECT_FALSE(Popup::Instance()->IsShowing());
}

TEST_F(TournamentScreenTest, TheWeekMovesOnOnlyWithTheServicesAnswer) {
    // Last week the player won it.
    SetNow("2026-12-30T12:00:00Z");
    // The clock went back a week after the game had started, so this run lands on last week's
    // board, where it is the only one.
    me->SignUp();
    PlayRun(me->AccessToken(), 2000);
    SetNow("2027-01-06T12:00:00Z");
    UserProfile& profile = *ProfileManager::UserProfile();
    // The profile as last week left it: that week's key, a claimed rank and a gun profile. The
    // change of week must replace the first and clear the other two.
    profile.weekLastLogin.Set("281203012027");
    profile.isClaimedRank1.Set(true);
    profile.tournamentGunProfile.Set("kept");

    // The services go away: the menu's week check changes nothing.
    services->Stop();
    MainMenu& menu = OpenMenu();
    HudTournamentRanking& hud = *menu.Tournament();
    ASSERT_TRUE(RunUntil([&] { return TournamentService::Instance()->Client().Pending() == 0; }));
    EXPECT_EQ(profile.weekLastLogin.data(), "281203012027");
    EXPECT_TRUE(profile.isClaimedRank1.data());
    EXPECT_EQ(profile.tournamentGunProfile.data(), "kept");

    // Back on the same address: the answer moves the week on and last week is paid once.
    StartServices();
    // The old token has run out by now; logging in gives a new one for the same account, which
    // still owns last week's score.
    me->SignInAgain();  // a week later
    // Read after the menu has opened, so the difference below is the week's reward and nothing the
    // menu did before.
    const int32_t gems = Gems();
    hud.CheckWeek();
    // Kept and asserted after the first profile check, so a missing popup still tells whether the
    // week moved on.
    const bool shown = RunUntil([&] { return Popup::Instance()->IsShowing(); });
    EXPECT_EQ(profile.weekLastLogin.data(), "040110012027");
    ASSERT_TRUE(shown);
    EXPECT_FALSE(profile.isClaimedRank1.data());
    EXPECT_EQ(profile.tournamentGunProfile.data(), "");
    EXPECT_EQ(Popup::Instance()->ShownRewards(), GameData::tournamentTopRankRewards->at(0));
    EXPECT_EQ(Gems(), gems + 500);
    Popup::Instance()->Yes();

    hud.CheckWeek();
    ASSERT_TRUE(RunUntil([&] { return TournamentService::Instance()->Client().Pending() == 0; }));
    EXPECT_EQ(Gems(), gems + 500) << "the same week is not paid twice";
}

TEST_F(TournamentScreenTest, OpeningTheScreenAgainRefreshesTheBoard) {
    PlayRun(OtherPlayer("Alice"), 3000);
    MainMenu& menu = OpenMenu();
    HudTournamentRanking& hud = OpenTournament(menu);
    // The game's own player has no run this week and so no row.
    ASSERT_EQ(hud.Rows().size(), 1u);
    // Played while the screen still holds the old board, so the new row has to come from the
    // reload on opening.
    PlayRun(OtherPlayer("Carol"), 9000);
    Click(menu.Panel("Tournament")->transform().Find("Mount/Tournament Screen/Back")->gameObject());
    EXPECT_TRUE(menu.IsPanelShown("Main"));
    OpenTournament(menu);
    ASSERT_EQ(hud.Rows().size(), 2u);
    EXPECT_EQ(hud.Rows()[0].playerName, "Carol");
    EXPECT_EQ(hud.Rows()[1].playerName, "Alice");
}

TEST_F(TournamentScreenTest, ASurvivalEntryIsMadeOnTheServicesAndItsResultCountsOnce) {
    MainMenu& menu = OpenMenu();
    HudTournamentRanking& hud = OpenTournament(menu);
    const int32_t gems = Gems();
    const int32_t tickets = GameData::playerResources->tournamentTicket;
    // With no ticket the entry would not be free, and the checks on tickets and gems below would
    // mean nothing.
    ASSERT_GT(tickets, 0);
    EXPECT_EQ(hud.PriceText(), "FREE ENTRY  x" + std::to_string(tickets));
    Click(hud.PlayButton()->gameObject());
    ASSERT_TRUE(RunUntil([&] { return ActiveName() == "GamePlay"; }));
    EXPECT_EQ(GameData::mode, GameMode::Survival);
    EXPECT_FALSE(GameData::playerTournamentData.entryId.empty());
    EXPECT_EQ(GameData::playerResources->tournamentTicket, tickets - 1)
        << "a free entry spends a ticket";
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(ProfileManager::UserProfile()->countPlayTournament.data(), 1);
    EXPECT_EQ(MyStanding()["entriesToday"], 1);

    // The survival mode's end of the run, posted twice: the result goes once.
    now += 100;
    GameData::playerTournamentData.lastRun = {2500, 4, 95.5};
    framework::PostEvent<framework::EventID::CompleteSurvivalSession>();
    // The first event empties entryId, so the second finds no entry to report.
    framework::PostEvent<framework::EventID::CompleteSurvivalSession>();
    TournamentService& service = *TournamentService::Instance();
    ASSERT_TRUE(RunUntil([&] { return !service.HasUnsentResult(); }));
    // Gives a wrongly sent second result time to arrive before the count is taken.
    Seconds(0.5f);
    EXPECT_EQ(ResultRequests(), 1);
    EXPECT_EQ(MyStanding()["weeklyScore"], 2500);
    EXPECT_EQ(GameData::playerTournamentData.score, 2500);
    EXPECT_EQ(service.Position(), 0);
    EXPECT_TRUE(GameData::playerTournamentData.entryId.empty());
}

TEST_F(TournamentScreenTest, TheServicesDailyLimitHoldsWhenTheLocalCountIsBehind) {
    MainMenu& menu = OpenMenu();
    HudTournamentRanking& hud = OpenTournament(menu);
    // Five entries made elsewhere today, after the menu read the count.
    me->SignUp();
    // Five entries use up the day's limit on the services while the profile's count still stands
    // below it, so the button stays enabled and the refusal has to come from the services.
    for (int i = 0; i < 5; ++i) {
        auto entry = Http().Post("/v1/tournament/entries",
                                 httplib::Headers{{"Authorization", "Bearer " + me->AccessToken()}},
                                 R"({"price":0})", "application/json");
        ASSERT_TRUE(entry && entry->status == 200);
    }
    const int32_t tickets = GameData::playerResources->tournamentTicket;
    ASSERT_TRUE(hud.PlayButton()->Interactable());
    Click(hud.PlayButton()->gameObject());
    ASSERT_TRUE(RunUntil([] { return Popup::Instance()->IsShowing(); }));
    EXPECT_EQ(Popup::Instance()->ContentText(),
              "YOU HAVE EXCEEDED THE NUMBER OF TIMES YOU CAN PLAY TOURNAMENT TODAY.");
    EXPECT_EQ(GameData::playerResources->tournamentTicket, tickets) << "nothing is spent";
    EXPECT_TRUE(GameData::playerTournamentData.entryId.empty());
    // The refusal brings the local count up to the services' 5, and FillInformation below then
    // disables the button.
    EXPECT_EQ(ProfileManager::UserProfile()->countPlayTournament.data(), 5);
    EXPECT_EQ(ActiveName(), "Menu");
    Popup::Instance()->Yes();
    hud.FillInformation();
    EXPECT_FALSE(hud.PlayButton()->Interactable());
}

// The services bar clients older than version 2 from the tournament.
class OutdatedClientTest : public TournamentScreenTest {
  protected:
    // Set in the constructor because the base SetUp starts the services with it; latestVersion
    // gets the same value.
    OutdatedClientTest() { minVersion = 2; }
};

TEST_F(OutdatedClientTest, AnOutdatedClientIsAskedToUpdateAndSpendsNothing) {
    MainMenu& menu = OpenMenu();
    HudTournamentRanking& hud = OpenTournament(menu);
    const int32_t tickets = GameData::playerResources->tournamentTicket;
    Click(hud.PlayButton()->gameObject());
    ASSERT_TRUE(RunUntil([] { return Popup::Instance()->IsShowing(); }));
    EXPECT_EQ(Popup::Instance()->TitleText(), "UPDATE");
    EXPECT_EQ(Popup::Instance()->ContentText(),
              "PLEASE UPDATE TO THE LATEST VERSION TO JOIN TOURNAMENT");
    EXPECT_EQ(GameData::playerResources->tournamentTicket, tickets);
    // Read from the services and not from the profile, so an entry made and then dropped by the
    // game would show.
    EXPECT_EQ(MyStanding()["entriesToday"], 0) << "no entry was asked for";
    EXPECT_EQ(ActiveName(), "Menu");
}

}  // namespace
