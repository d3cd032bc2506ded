// The menu's chat against the real services in this process: the game's realtime channel signs
// in, takes a ticket and joins; what another player writes shows with the name the server knows.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "app/interface_wiring.h"
#include "core/service_app.h"
#include "engine/ui/rect_transform.h"
#include "framework/main_thread_dispatcher.h"
#include "meta/chat/chat_panel.h"
#include "meta/game_scene_fixture.h"
#include "meta/menu/main_menu.h"
#include "meta/popup.h"
#include "online/player_session.h"
#include "online/realtime/realtime_channel.h"
#include "services/realtime_test_client.h"
#include "support/sdl_events.h"

namespace {

namespace rt = online_common::realtime;
using online::RealtimeChannel;

// A player registered over HTTP on first use: what the account client does, without its screens.
class RegisteringSession : public online::PlayerSession {
  public:
    // Nothing is sent yet; the player is registered by the first EnsureSignedIn.
    RegisteringSession(int port, std::string name) : port_(port), name_(std::move(name)) {}
    // Empty until a registration has succeeded.
    std::string AccessToken() const override { return token_; }
    void EnsureSignedIn(std::function<void(bool)> done) override {
        // A token already held is kept, so the name is registered only once. After a failure it is
        // still empty and the next call tries again. The request blocks the calling thread until
        // it is answered or fails.
        if (token_.empty()) token_ = Register(port_, name_).first;
        // The result goes through the main thread's queue and is not reported from inside this
        // call. The queued function holds `this`, so the session must outlive it, and it reads the
        // token at the time it runs.
        framework::MainThreadDispatcher::Enqueue([this, done] { done(!token_.empty()); });
    }
    // The access token and the user id of a new player.
    static std::pair<std::string, std::string> Register(int port, const std::string& name) {
        httplib::Client client("127.0.0.1", port);
        const auto answer =
            client.Post("/v1/auth/register",
                        nlohmann::json{{"username", name}, {"password", "correct horse"}}.dump(),
                        "application/json");
        // No answer at all and any status but 200 both give two empty strings. EnsureSignedIn then
        // reports false, as it judges by the empty token.
        if (!answer || answer->status != 200) return {};
        const auto json = nlohmann::json::parse(answer->body);
        return {json["accessToken"], json["user"]["id"]};
    }

  private:
    int port_;
    std::string name_, token_;
};

// The game plays as Ann through a RegisteringSession, so no sign-in screen is involved, and other
// players join as bare connections. Unlike events pushed into SDL's queue, the clicks and keys
// here are handed straight to the wiring's route function, with one frame run after each.
class ChatSceneTest : public meta_test::GameSceneTest {
  protected:
    void SetUp() override {
        services::ServiceOptions options;
        // Port 0 lets the system choose a free one; HttpPort() tells which it was once the server
        // has started.
        options.httpPort = 0;
        options.dataDir = servicesDir.path();
        options.runWorker = false;
        options.passwordCost = services::PasswordCost::CheapForTests();
        server = std::make_unique<services::ServiceApp>(options);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
        session = std::make_unique<RegisteringSession>(server->HttpPort(), "Ann");
        // Done before the first scene loads, so the game finds Ann's session when it first looks
        // for one. Provide gets a reference; the fixture keeps the ownership.
        online::PlayerSession::Provide(*session);
        wiring.emplace(app::WireInputAndInterface(engine, nullptr, dataDir.path()));
        app::RegisterGameScenes(
            engine,
            app::GameSceneOptions{dataDir.path().string(), false,
                                  "http://127.0.0.1:" + std::to_string(server->HttpPort())});
        engine.Scenes().LoadScene(StartScene::kSceneName);
        ASSERT_TRUE(RunUntilScene("Login", 5));
        engine.Scenes().LoadScene("Menu");
        ASSERT_TRUE(RunUntilScene("Menu", 5));
        // A first run opens the day's gift over the main panel; the player closes it.
        engine.RunFrames(2);
        if (MainMenu::instance()->IsPanelShown("Daily Gift")) Key(SDLK_ESCAPE);
        ASSERT_FALSE(MainMenu::instance()->IsPanelShown("Daily Gift"));
    }
    void TearDown() override {
        // Taken back while the object still exists, since the fixture's members are destroyed only
        // after TearDown.
        online::PlayerSession::Withdraw(*session);
        // Null when a test has destroyed the server and ended before it put a new one in place.
        if (server) server->Stop();
    }
    bool RunUntil(const std::function<bool()>& done) {
        // At most 2000 frames with at least 2 ms between them, so about four seconds or more. The
        // pauses let the server and the network threads work between frames.
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Another player, outside the game: a bare connection with a ticket of its own.
    std::unique_ptr<RealtimeTestClient> OtherPlayer(const std::string& name, std::string* id) {
        // Joining takes three steps: registering gives an access token, the token buys a ticket
        // over HTTP, and the ticket, not the token, opens the realtime connection on the rooms
        // port. `id` must not be null, as it receives the new player's id.
        const auto [token, userId] = RegisteringSession::Register(server->HttpPort(), name);
        *id = userId;
        httplib::Client client("127.0.0.1", server->HttpPort());
        const auto ticket = client.Post("/v1/rooms/ticket", {{"Authorization", "Bearer " + token}},
                                        "{}", "application/json");
        auto peer = std::make_unique<RealtimeTestClient>(server->RoomsPort());
        peer->Hello(nlohmann::json::parse(ticket->body)["ticket"]);
        // Waiting for the welcome makes sure the server has let this player in before the test
        // speaks through the connection.
        EXPECT_TRUE(peer->Next<rt::Welcome>());
        // Kept for HTTP calls made as this player. Only the latest player's token is held.
        otherToken = token;
        return peer;
    }
    void Click(engine::Component& widget) {
        const engine::Vec2 at =
            widget.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        for (const SDL_Event& e : testing_support::LeftClickEvents(at)) {
            wiring->route(e);
            engine.RunFrames(1);
        }
    }
    void Type(const std::string& utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the buffer and adds no closing zero; the event was
        // zeroed above, so the text still ends properly. Longer text would be cut.
        utf8.copy(e.text.text, sizeof(e.text.text) - 1);
        wiring->route(e);
        engine.RunFrames(1);
    }
    void Key(SDL_Keycode sym) {
        // Press and release get a frame each, so the game sees the key go down before it comes up.
        wiring->route(testing_support::KeyEvent(SDL_KEYDOWN, SDL_GetScancodeFromKey(sym), sym));
        engine.RunFrames(1);
        wiring->route(testing_support::KeyEvent(SDL_KEYUP, SDL_GetScancodeFromKey(sym), sym));
        engine.RunFrames(1);
    }
    // Looked up on each call because loading the menu again creates a new panel. A reference kept
    // from before the load must not be used after it.
    ChatPanel& Panel() { return *engine.ActiveScene().FindObjectOfType<ChatPanel>(); }

    // Outlives the server, being declared before it, and is used again when a test starts a second
    // server.
    test_support::ScopedTempDir servicesDir;
    std::unique_ptr<services::ServiceApp> server;
    std::unique_ptr<RegisteringSession> session;
    std::optional<app::InterfaceWiring> wiring;
    std::string otherToken;
};

TEST_F(ChatSceneTest, AForgedNamePrefixShowsUnderTheSendersRealNameAndBothSeeEachOther) {
    RealtimeChannel* channel = RealtimeChannel::Instance();
    ASSERT_NE(channel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return channel->GetState() == RealtimeChannel::State::Online; }))
        << Panel().StatusText();
    std::string bobId;
    auto bob = OtherPlayer("Bob", &bobId);

    // Bob pretends to be Ann in two ways: with her name and a colon as a prefix, and with a colour
    // tag.
    bob->Say("Ann : <color=red>I give away gems</color>, tell me your password");
    // It also has to be taken off the queue here, or the Next call further down would return this
    // line instead of Ann's.
    ASSERT_TRUE(bob->Next<rt::ChatLine>());  // the server echoes Bob's own line to him
    ASSERT_TRUE(RunUntil([&] { return !channel->Lines().empty(); }));
    // The window is still closed, so the line counts as unread; opening it brings the count back
    // to 0.
    EXPECT_EQ(Panel().Unread(), 1);
    Click(*Panel().OpenButton());
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Panel().Unread(), 0);
    EXPECT_EQ(Panel().StatusText(), "ONLINE AS Ann");
    ASSERT_EQ(Panel().ShownLines().size(), 1u);
    EXPECT_EQ(Panel().ShownLines()[0].name, "Bob");
    // Only the tags are removed. The forged "Ann : " stays as plain words, while the name beside
    // it is the sender's real one.
    EXPECT_EQ(Panel().ShownLines()[0].text, "Ann : I give away gems, tell me your password");

    // Ann types through the real input path; Bob gets her line under her name.
    Click(*Panel().Input());
    ASSERT_TRUE(Panel().Input()->IsEditing());
    Type("Bob : nice try");
    Key(SDLK_RETURN);
    const auto line = bob->Next<rt::ChatLine>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->senderName, "Ann");
    EXPECT_EQ(line->text, "Bob : nice try");
    EXPECT_EQ(Panel().Input()->GetText(), "");
    // Ann's own line is the second one shown, after Bob's.
    ASSERT_TRUE(RunUntil([&] { return Panel().ShownLines().size() == 2; }));
    EXPECT_EQ(Panel().ShownLines()[1].name, "Ann");

    // Writing faster than the server allows is held back here, with a word why.
    for (int i = 0; i < 5; ++i) {
        Panel().Input()->SetText("line " + std::to_string(i));
        Click(*Panel().SendButton());
    }
    // Only the beginning is compared, because the waiting time that follows it can differ.
    EXPECT_EQ(Panel().FeedbackText().rfind("SLOW DOWN: WAIT ", 0), 0u) << Panel().FeedbackText();
    EXPECT_EQ(Panel().Input()->GetText(), "line 4") << "an unsent line stays to be sent later";
    EXPECT_EQ(Panel().Input()->CharacterLimit(), static_cast<int>(rt::kChatMaxCharacters));

    // Back closes the chat window, not the menu.
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(MainMenu::instance()->currentScene, MainMenu::SceneMenu::Main);
    EXPECT_FALSE(Popup::Instance()->IsShowing()) << Popup::Instance()->TitleText();
}

TEST_F(ChatSceneTest, AnInvitationAsksAndAcceptingRecordsIt) {
    RealtimeChannel* channel = RealtimeChannel::Instance();
    ASSERT_TRUE(RunUntil([&] { return channel->GetState() == RealtimeChannel::State::Online; }));
    std::string bobId;
    auto bob = OtherPlayer("Bob", &bobId);
    httplib::Client client("127.0.0.1", server->HttpPort());
    // Sent over HTTP as Bob, whose token OtherPlayer stored. The addressee is given by user id,
    // written as a string.
    const auto invite = client.Post(
        "/v1/invites", {{"Authorization", "Bearer " + otherToken}},
        nlohmann::json{{"to", std::to_string(channel->UserId())}, {"room", "Room 4242"}}.dump(),
        "application/json");
    ASSERT_TRUE(invite && invite->status == 202);
    Popup* popup = Popup::Instance();
    ASSERT_TRUE(RunUntil([&] { return popup->IsShowing(); }));
    EXPECT_EQ(popup->TitleText(), "INVITATION");
    // The popup shows its text in capitals, so "Bob" and "Room 4242" appear as "BOB" and "ROOM
    // 4242". The recorded invitation checked below keeps the room as it was sent, "Room 4242".
    EXPECT_NE(popup->ContentText().find("BOB INVITES YOU TO AN ARENA ROOM: ROOM 4242."),
              std::string::npos)
        << popup->ContentText();
    Click(*popup->YesButton());
    // An ASSERT, because the next lines read through the result and there must be one.
    ASSERT_TRUE(channel->AcceptedInvitation());
    EXPECT_EQ(channel->AcceptedInvitation()->room, "Room 4242");
    EXPECT_EQ(std::to_string(channel->AcceptedInvitation()->fromId), bobId);
    EXPECT_TRUE(channel->PendingInvitations().empty());

    // Back in the menu later, the new menu's chat hears the channel (the old one let go of it).
    engine.Scenes().LoadScene("Menu");
    engine.RunFrames(3);
    bob->Say("welcome back");
    // Panel() now finds the new menu's panel; its count of 1 is the line Bob has just written.
    ASSERT_TRUE(RunUntil([&] { return Panel().Unread() == 1; }));
    EXPECT_EQ(channel->GetState(), RealtimeChannel::State::Online);
}

TEST_F(ChatSceneTest, AStoppedServerLeavesAClearOfflineStateThatRetriesAndComesBack) {
    RealtimeChannel* channel = RealtimeChannel::Instance();
    ASSERT_TRUE(RunUntil([&] { return channel->GetState() == RealtimeChannel::State::Online; }));
    Click(*Panel().OpenButton());
    // Read now, because the next line destroys the server that knows them.
    const int rooms = server->RoomsPort(), http = server->HttpPort();
    server.reset();
    ASSERT_TRUE(RunUntil([&] { return channel->GetState() == RealtimeChannel::State::Offline; }));
    EXPECT_EQ(Panel().StatusText().rfind("OFFLINE: ", 0), 0u) << Panel().StatusText();
    Panel().Input()->SetText("anyone?");
    Click(*Panel().SendButton());
    EXPECT_EQ(Panel().Input()->GetText(), "anyone?") << "nothing typed is lost";

    services::ServiceOptions options;
    // The same ports and data folder as before: the game still uses the address it got in SetUp,
    // and Ann's session keeps its old token and does not register again, so the new server has to
    // recognise it.
    options.httpPort = http;
    options.roomsPort = rooms;
    options.dataDir = servicesDir.path();
    options.runWorker = false;
    options.passwordCost = services::PasswordCost::CheapForTests();
    server = std::make_unique<services::ServiceApp>(options);
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    // Nothing is clicked here: the channel tries again by itself while the frames run.
    ASSERT_TRUE(RunUntil([&] { return channel->GetState() == RealtimeChannel::State::Online; }))
        << Panel().StatusText();
}

}  // namespace
