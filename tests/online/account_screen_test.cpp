// The account screen in the menu's settings, worked as a player does (SDL clicks, typing and
// keys pushed into SDL's queue, through the shipped interface wiring), against our own services
// on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <SDL.h>

#include <thread>

#include "app/interface_wiring.h"
#include "core/service_app.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"
#include "meta/account/account_screen.h"
#include "meta/game_scene_fixture.h"
#include "meta/menu/main_menu.h"
#include "meta/popup.h"
#include "meta/setting.h"
#include "online/accounts/account_client.h"
#include "support/sdl_events.h"

using online::AccountClient;

namespace {

// Each test begins with the account screen already open, reached from the menu by a real click on
// the settings row. Events go through SDL's queue and the game runs frame by frame in the test's
// own thread, while the services answer from theirs. That is why checks after a request first wait
// with RunUntil or Settled.
class AccountScreenTest : public meta_test::GameSceneTest {
  protected:
    void SetUp() override {
        // Has to come first: it fills in `port`, which becomes part of the server address handed
        // to the scenes just below.
        StartServices();
        wiring.emplace(app::WireInputAndInterface(engine, nullptr, dataDir.path(), true));
        app::RegisterGameScenes(engine,
                                app::GameSceneOptions{dataDir.path().string(), false,
                                                      "http://127.0.0.1:" + std::to_string(port)});
        engine.Scenes().LoadScene(StartScene::kSceneName);
        ASSERT_TRUE(RunUntilScene("Login", 5));
        engine.Scenes().LoadScene("Menu");
        ASSERT_TRUE(RunUntilScene("Menu", 3));
        engine.RunFrames(1);
        auto* menu = engine.ActiveScene().FindObjectOfType<MainMenu>();
        menu->OpenSettings();
        setting = menu->GetSetting();
        engine.RunFrames(1);
        Click(Widget(setting->transform(), "Panel/Box/Account"));
        screen = setting->account();
        ASSERT_TRUE(screen->IsShown());
    }
    void TearDown() override {
        // Both the active scene and the persistent objects are emptied while the server is still
        // running; the server stops last.
        engine.ActiveScene().Clear();
        engine.Scenes().Persistent().Clear();
        if (app) app->Stop();
    }
    // Used for the first start and for every restart. At first `port` is 0, so a free port is
    // picked and stored; a later call asks for that same port and the same data folder, so the
    // game's address stays right and earlier accounts are still there. Stop the running server
    // before calling it again, or the port is still taken.
    void StartServices() {
        services::ServiceOptions options;
        options.httpPort = port;
        options.dataDir = serviceDir.path();
        options.runWorker = false;
        options.passwordCost = services::PasswordCost::CheapForTests();
        app = std::make_unique<services::ServiceApp>(options);
        std::string error;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(app->Start(error)) << error;
        port = app->HttpPort();
    }

    engine::GameObject& Widget(engine::Transform& from, const std::string& path) {
        engine::Transform* t = from.Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    void Push(SDL_Event e) {
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error, so 1 is the only success. The frame run afterwards lets the
        // game take in this event before the next one is pushed.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        engine.RunFrames(1);
    }
    void Click(engine::GameObject& widget) {
        // The point is worked out from the laid-out rectangle at the time of the click, so the
        // widget must already have its place on the screen.
        const engine::Vec2 at =
            widget.GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
        for (const SDL_Event& e : testing_support::LeftClickEvents(at)) Push(e);
    }
    void Click(engine::Component* widget) {
        // Takes a lookup result directly, so a button or field that was not found fails here
        // instead of being dereferenced.
        ASSERT_NE(widget, nullptr);
        Click(widget->gameObject());
    }
    void Key(SDL_Keycode sym) {
        // Press and release are two events and so fall in two separate frames.
        const SDL_Scancode code = SDL_GetScancodeFromKey(sym);
        Push(testing_support::KeyEvent(SDL_KEYDOWN, code, sym));
        Push(testing_support::KeyEvent(SDL_KEYUP, code, sym));
    }
    // Clicks the field, types `text` as the keyboard sends it, and ends with Enter.
    void Type(engine::ui::InputField* field, const std::string& text) {
        // Old text is removed one backspace at a time, so the field ends up with exactly `text`
        // even when an earlier attempt was kept in it, as the wrong password is in the first test.
        Click(field);
        ASSERT_TRUE(field->IsEditing());
        while (!field->GetText().empty()) Key(SDLK_BACKSPACE);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL's text event holds 32 bytes with the closing zero, so anything beyond 31 bytes would
        // be cut off. The names and passwords used here are well below that.
        SDL_strlcpy(e.text.text, text.c_str(), sizeof e.text.text);
        Push(e);
        Key(SDLK_RETURN);
    }
    bool RunUntil(const std::function<bool()>& done) {
        // Up to 3000 frames with a pause of at least 1 ms each, so about three seconds or more
        // before giving up. The pause gives the server's threads real time to answer. `done` is
        // called many times, and once more at the end, so it must not change anything.
        for (int i = 0; i < 3000 && !done(); ++i) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool Visible(const char* button) {
        // Gives false for a hidden button, for one inside a hidden parent and for a name that no
        // button has.
        engine::ui::Button* b = screen->ButtonNamed(button);
        return b && b->gameObject().ActiveInHierarchy();
    }
    // Waits for the blocking indicator to come and go.
    bool Settled() {
        // Waits for both the indicator and the client, since either may finish first. It returns
        // at once when neither is busy, so the click before it must already have started the
        // request.
        return RunUntil([&] {
            return !Popup::Instance()->IsInstantLoading() && !AccountClient::Instance()->IsBusy();
        });
    }

    // Declared before `app`, so it is destroyed after it: the server is gone before its folder is.
    test_support::ScopedTempDir serviceDir;
    int port = 0;
    std::unique_ptr<services::ServiceApp> app;
    std::optional<app::InterfaceWiring> wiring;
    // Neither pointer is owned here. SetUp takes both from the open menu, so they must not be used
    // once the scene is cleared.
    Setting* setting = nullptr;
    AccountScreen* screen = nullptr;
};

TEST_F(AccountScreenTest, AGuestLogsInThroughAWrongPasswordAndPicksAPicture) {
    // Talks to the server directly, past the game, so that the account exists before the player
    // tries to log in to it.
    httplib::Client raw("127.0.0.1", port);
    ASSERT_EQ(raw.Post("/v1/auth/register", R"({"username":"Ann Lee","password":"correct horse"})",
                       "application/json")
                  ->status,
              200);
    // The guest sign-in runs without any click, so the test waits for it before reading the name.
    ASSERT_TRUE(RunUntil([&] { return screen->StatusText() == "GUEST"; })) << screen->StatusText();
    EXPECT_EQ(online::PlayerSession::Current(), AccountClient::Instance())
        << "the game's online features sign in through the account client";
    const std::string guestName = screen->ShownName();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the name begins with "Guest ".
    EXPECT_EQ(guestName.rfind("Guest ", 0), 0u) << guestName;
    EXPECT_TRUE(Visible("Link"));
    EXPECT_TRUE(Visible("Register"));
    EXPECT_TRUE(Visible("Log In"));
    EXPECT_FALSE(Visible("Log Out"));
    EXPECT_FALSE(Visible("Retry"));

    Type(screen->AccountNameField(), "Ann Lee");
    Type(screen->PasswordField(), "wrong horse");
    // The child named "Text" holds what is drawn: 11 stars for the 11 characters of "wrong horse".
    // The field's own GetText, checked further down, still gives the real text.
    EXPECT_EQ(Widget(screen->PasswordField()->transform(), "Text")
                  .GetComponent<engine::ui::Text>()
                  ->GetText(),
              "***********")
        << "the password is never shown";
    Click(screen->ButtonNamed("Log In"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screen->MessageText(), "wrong name or password");
    EXPECT_EQ(screen->StatusText(), "GUEST");
    EXPECT_EQ(screen->ShownName(), guestName);
    EXPECT_EQ(screen->PasswordField()->GetText(), "wrong horse") << "kept for a correction";

    // Only the password is typed again; the account name is still in its field from the first
    // attempt.
    Type(screen->PasswordField(), "correct horse");
    Click(screen->ButtonNamed("Log In"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screen->StatusText(), "LOGGED IN") << screen->MessageText();
    EXPECT_EQ(screen->ShownName(), "Ann Lee");
    EXPECT_EQ(screen->PasswordField()->GetText(), "") << "cleared once used";
    EXPECT_TRUE(Visible("Log Out"));
    EXPECT_FALSE(Visible("Link"));
    EXPECT_EQ(wiring->ui.Selected(), screen->ButtonNamed("Log Out"))
        << "keyboard and gamepad go on from the step that is left";

    Click(screen->AvatarButton(5));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screen->ShownAvatar(), "Sprites/Avatar/5");
    // Read back from the server, so the picture is known to be saved there and not just shown on
    // the screen.
    const auto profile =
        nlohmann::json::parse(raw.Get("/v1/users/" + AccountClient::Instance()->User()->id)->body);
    EXPECT_EQ(profile["avatar"], 5);

    Type(screen->DisplayNameField(), "Annie");
    Click(screen->ButtonNamed("Save Name"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screen->ShownName(), "Annie");
    EXPECT_EQ(screen->MessageText(), "Name saved.");

    // Escape closes the account screen and leaves the settings open.
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_TRUE(setting->IsShown());
}

TEST_F(AccountScreenTest, WithTheServerGoneTheScreenSaysOfflineKeepsWhatWasTypedAndRetries) {
    ASSERT_TRUE(RunUntil([&] { return screen->StatusText() == "GUEST"; }));
    const std::string guestName = screen->ShownName();
    Type(screen->AccountNameField(), "Linked Lee");
    Type(screen->PasswordField(), "correct horse");
    // Stopped after the typing and before the click, so it is the link request itself that fails.
    app->Stop();
    Click(screen->ButtonNamed("Link"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screen->StatusText(), "OFFLINE");
    EXPECT_EQ(screen->MessageText(),
              "The server cannot be reached. Nothing was changed; try again.");
    EXPECT_EQ(screen->AccountNameField()->GetText(), "Linked Lee") << "nothing typed is lost";
    EXPECT_EQ(screen->PasswordField()->GetText(), "correct horse");
    EXPECT_EQ(screen->ShownName(), guestName) << "still this guest";

    StartServices();  // the same port and data
    // Nothing is typed again: the second attempt sends what the fields kept from the first.
    Click(screen->ButtonNamed("Link"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screen->StatusText(), "LOGGED IN") << screen->MessageText();
    EXPECT_EQ(screen->ShownName(), guestName) << "linking keeps the guest's profile";
    EXPECT_TRUE(Visible("Log Out"));

    // Logging out while the server is away ends the account here; no guest can sign in yet.
    app->Stop();
    Click(screen->ButtonNamed("Log Out"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screen->StatusText(), "OFFLINE");
    // The account's name is gone and no guest has replaced it, so there is no name to show.
    EXPECT_EQ(screen->ShownName(), "");
    EXPECT_TRUE(Visible("Retry"));
    StartServices();
    Click(screen->ButtonNamed("Retry"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(screen->StatusText(), "GUEST") << screen->MessageText();
    EXPECT_NE(screen->ShownName(), guestName) << "a new guest: the old one is the account now";
    EXPECT_FALSE(Visible("Retry"));
}

TEST_F(AccountScreenTest, TheBlockingIndicatorEndsWhenTheServerNeverAnswers) {
    ASSERT_TRUE(RunUntil([&] { return screen->StatusText() == "GUEST"; }));
    // The server is replaced by one on the same port that takes requests and never answers.
    app->Stop();
    httplib::Server silent;
    // Shared between the test and the server's threads, hence atomic.
    std::atomic<bool> release{false};
    silent.Post(".*", [&](const httplib::Request&, httplib::Response&) {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    // Bound before the thread exists, so a failure can leave the test here. From the thread's
    // start to its join the test body uses only EXPECT, because returning early would destroy a
    // joinable std::thread and end the process.
    ASSERT_TRUE(silent.bind_to_port("127.0.0.1", port));
    std::thread serving([&] { silent.listen_after_bind(); });
    // Listening before anything else: a stop() that came first would be missed, and the join
    // below would wait for ever.
    while (!silent.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Type(screen->AccountNameField(), "Patient One");
    Type(screen->PasswordField(), "correct horse");
    Click(screen->ButtonNamed("Register"));
    EXPECT_TRUE(Popup::Instance()->IsInstantLoading());
    EXPECT_FALSE(screen->ButtonNamed("Log In")->IsInteractable()) << "the buttons wait";
    // Checks both sides of the limit: one second before it the indicator is still up, and two
    // seconds later, one past it, it is gone.
    Seconds(AccountScreen::kBlockingSeconds - 1);
    EXPECT_TRUE(Popup::Instance()->IsInstantLoading()) << "still waiting";
    Seconds(2);
    EXPECT_FALSE(Popup::Instance()->IsInstantLoading()) << "the indicator ends";
    EXPECT_EQ(screen->StatusText(), "OFFLINE");
    EXPECT_TRUE(screen->ButtonNamed("Log In")->IsInteractable());
    EXPECT_EQ(screen->AccountNameField()->GetText(), "Patient One");
    // Must come before the stop and the join: a handler still looping would keep the server's
    // thread from ending.
    release = true;
    silent.stop();
    serving.join();
}

}  // namespace
