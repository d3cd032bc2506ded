/*
 * Checks the leaderboard from its text form up to the panel that shows it. The first test gives
 * pipe-separated lines straight to the parsers. The others run the services in this process, sign
 * players up over HTTP so that the board holds real rows, and let the panel fetch them while
 * frames run. There the player is set before the panel is made active, so that its first fetch
 * already knows whom to look for.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "core/service_app.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_objects.h"
#include "online/leaderboard/display_highscores.h"
#include "online_test_support.h"
#include "support/scoped_temp_dir.h"

using online::DisplayHighscores;
using online::Highscore;
using online::Highscores;

namespace {

TEST(HighscoresTest, ThePipeTextIsReadStrictly) {
    // The first field is the name and the second the score; the empty line between the two rows is
    // skipped.
    const auto board =
        Highscores::FormatHighscores("7|900|3|2027-01-06T12:00:00Z||0\n\n4|50|0|x||1\n");
    ASSERT_TRUE(board);
    EXPECT_EQ(*board, (std::vector<Highscore>{{"7", 900}, {"4", 50}}));
    // Empty text is a valid board without rows, which is different from the missing result that a
    // broken line gives.
    EXPECT_EQ(Highscores::FormatHighscores(""), std::vector<Highscore>{});
    EXPECT_FALSE(Highscores::FormatHighscores("7|lots|3|x||0\n")) << "a broken line is no board";

    const struct {
        const char* text;
        const char* name;
        // The position is the line's last field, so "7|900|3|x||4" gives 4. No value means that no
        // entry for this name was found.
        std::optional<int64_t> position;
    } kEntries[] = {
        {"7|900|3|x||4\n", "7", 4},
        {"7|900|3|x||4\n7|950|3|x||2\n", "7", 2},  // the last line read wins
        {"8|900|3|x||4\n", "7", std::nullopt},     // someone else's
        {"", "7", std::nullopt},                   // no entry: no position, not the first place
        {"7|900|3\n", "7", std::nullopt},
    };
    for (const auto& c : kEntries) {
        SCOPED_TRACE(c.text);
        const auto entry = Highscores::FormatUserHighscore(c.text, c.name);
        EXPECT_EQ(entry ? std::optional<int64_t>(entry->position) : std::nullopt, c.position);
    }
}

// The panel against our services in this process, its board written by real players.
class DisplayHighscoresTest : public online_test::OnlineSceneTest {
  protected:
    void SetUp() override {
        services::ServiceOptions options;
        options.httpPort = 0;
        options.dataDir = dir.path();
        options.passwordCost = services::PasswordCost::CheapForTests();
        options.runWorker = false;
        app = std::make_unique<services::ServiceApp>(options);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
    }
    void TearDown() override {
        // The base class tears down first, while the server is still up.
        OnlineSceneTest::TearDown();
        if (app) app->Stop();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(app->HttpPort()); }
    // A player who signs up, picks an avatar and writes its own row; returns its id.
    std::string Player(const std::string& name, int score, int avatar = 0) {
        // The row is written under the user id, not the name, so the panel has to fetch each name
        // separately. The token from the sign-up authorises both the avatar change and the score.
        httplib::Client http("127.0.0.1", app->HttpPort());
        auto signup =
            http.Post("/v1/auth/register",
                      nlohmann::json{{"username", name}, {"password", "long enough secret"}}.dump(),
                      "application/json");
        EXPECT_TRUE(signup && signup->status == 200);
        const auto json = nlohmann::json::parse(signup->body);
        const std::string id = json["user"]["id"];
        const std::string token = json["accessToken"];
        auto picked =
            http.Put("/v1/users/me", httplib::Headers{{"Authorization", "Bearer " + token}},
                     nlohmann::json{{"avatar", avatar}}.dump(), "application/json");
        EXPECT_TRUE(picked && picked->status == 200);
        auto add =
            http.Post("/lb/" + std::string(Highscores::kDefaultBoardCode) + "/add/" + id + "/" +
                          std::to_string(score),
                      httplib::Headers{{"Authorization", "Bearer " + token}}, "", "text/plain");
        EXPECT_TRUE(add && add->status == 200);
        return id;
    }
    DisplayHighscores& Panel() {
        // Each call builds a new canvas and panel, so a test calls it once and keeps the
        // reference. The server must be running by then, as its port goes into the address.
        auto& canvas = engine::ui::CreateCanvas(scene(), "Arena");
        return DisplayHighscores::Create(scene(), canvas.transform(), Url());
    }

    test_support::ScopedTempDir dir;
    std::unique_ptr<services::ServiceApp> app;
};

TEST_F(DisplayHighscoresTest, RowsFillWithNamesOneAfterAnotherAndRefreshEveryThirtySeconds) {
    Player("Alice", 300);
    const std::string bob = Player("Bob", 1200, 5);
    DisplayHighscores& panel = Panel();
    panel.SetPlayer(bob, 7);
    panel.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(panel.RowName(0), DisplayHighscores::kFetching);
    EXPECT_EQ(panel.RowNumber(0), "") << "medals on the first three rows";
    EXPECT_EQ(panel.RowNumber(3), "4");
    // The value 2 means that both players' names are in. The third row has no player and still
    // shows the fetching text.
    ASSERT_TRUE(RunUntil([&] { return panel.profileRow == 2; }));
    EXPECT_EQ(panel.RowName(0), "Bob");
    // Bob's 1200 beats Alice's 300, so he has row 0, and the score is written with a comma for the
    // thousands.
    EXPECT_EQ(panel.RowTrophy(0), "1,200");
    EXPECT_EQ(panel.RowPicture(0), "Sprites/Avatar/5") << "the player's own picture";
    EXPECT_EQ(panel.RowName(1), "Alice");
    EXPECT_EQ(panel.RowName(2), DisplayHighscores::kFetching);
    ASSERT_TRUE(RunUntil([&] { return panel.slotNumber >= 0; }));
    EXPECT_EQ(panel.CurrentRank(), "RANK #1");

    Player("Carol", 5000);
    // Counted at 60 frames a second: 30 seconds are 1800 frames, less 200 for those already spent
    // in the waits above, so 1600. Carol's row is on the server by now but must not show yet.
    Frames(static_cast<int>(DisplayHighscores::kRefreshSeconds * 60) - 200);
    EXPECT_EQ(panel.Manager().HighscoresList().size(), 2u) << "not before the 30 seconds";
    // Waits for the names as well as the list, since the rows are filled only after the list has
    // arrived.
    ASSERT_TRUE(RunUntil(
        [&] { return panel.Manager().HighscoresList().size() == 3 && panel.profileRow == 3; }));
    EXPECT_EQ(panel.RowName(0), "Carol");

    // The services go away: the rows stay, the panel says so and offers a retry.
    app->Stop();
    panel.RefreshHighscores();
    ASSERT_TRUE(RunUntil([&] { return panel.RetryButton()->gameObject().ActiveSelf(); }));
    EXPECT_EQ(panel.StatusText(), "OFFLINE: THE LEADERBOARD CANNOT BE REACHED");
    EXPECT_EQ(panel.RowName(0), "Carol");
    EXPECT_FALSE(panel.Manager().Loaded());
}

TEST_F(DisplayHighscoresTest, APlayerWithoutAnEntryHasNoPosition) {
    Player("Alice", 300);
    DisplayHighscores& panel = Panel();
    // An id that no row on the board carries.
    panel.SetPlayer("999", 0);
    int answers = 0;
    // Starts out filled, so the empty result checked below can only have come from the callback.
    std::optional<online_common::PipeEntry> handedOn{online_common::PipeEntry{}};
    // Set before the panel is made active, so that the first answer is not missed.
    panel.Manager().onUserHighscore = [&](const std::optional<online_common::PipeEntry>& entry) {
        ++answers;
        handedOn = entry;
    };
    panel.gameObject().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return answers == 1; }));
    EXPECT_FALSE(handedOn);
    EXPECT_EQ(panel.slotNumber, -1);
    EXPECT_EQ(panel.CurrentRank(), "RANK -");
}

}  // namespace
