// The account client against our own services on 127.0.0.1, with the service's clock and the
// client's in the test's hand and the real encrypted profile store.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>

#include "core/service_app.h"
#include "cutting_proxy.h"
#include "engine/time/time.h"
#include "meta/profile_storage.h"
#include "online/accounts/account_client.h"
#include "online/accounts/backend_client.h"
#include "online_common/utc_time.h"
#include "online_test_support.h"
#include "support/scoped_temp_dir.h"

using namespace std::chrono;
using online::AccountClient;
using online::AccountResult;
using Key = online::AccountVault::Key;

namespace {

// Starts the services inside the test process for each test and lets a real client sign in to them
// over HTTP. Requests finish only while frames run, so tests go through SignIn and Wait, which run
// frames until the answer is in. Token expiry is tested by moving `serviceNow` and `clientShift`
// together; moving only one would make the two sides disagree about the time.
class AccountClientTest : public online_test::OnlineSceneTest {
  protected:
    void SetUp() override {
        StartServices();
        ASSERT_TRUE(ProfileStorage::Open((gameDir.path()).string()));
    }
    // The base class goes first, while the profile store and the server that a client may still
    // use are there. The proxy sits in front of the services' port, so it goes before them.
    void TearDown() override {
        OnlineSceneTest::TearDown();
        ProfileStorage::Close();
        proxy.reset();
        if (app) app->Stop();
    }
    void StartServices() {
        services::ServiceOptions options;
        // Port 0 lets the system pick a free one, which HttpPort() gives once the services have
        // started.
        options.httpPort = 0;
        options.dataDir = serviceDir.path();
        options.runWorker = false;
        options.passwordCost = services::PasswordCost::CheapForTests();
        // Read again on every call, so a change to `serviceNow` takes effect without restarting
        // the services.
        options.clock = [this] { return sys_seconds{seconds{serviceNow.load()}}; };
        app = std::make_unique<services::ServiceApp>(options);
        std::string error;
        ASSERT_TRUE(app->Start(error)) << error;
        // Talks to the services directly, past both the account client and any proxy, to check
        // what they really hold.
        raw = std::make_unique<httplib::Client>("127.0.0.1", app->HttpPort());
    }
    std::string ServicesUrl() const {
        return "http://127.0.0.1:" + std::to_string(app->HttpPort());
    }

    // A client as a run of the game makes it; `url` defaults to the services.
    AccountClient& NewRun(const std::string& url = "") {
        // Destroying the old client and running a frame lets it go before the next is created.
        // References from an earlier NewRun are dead from here on. What the client kept in its
        // vault is in the profile store and survives, as it would between runs of the game.
        if (AccountClient* old = AccountClient::Instance()) {
            engine.Scenes().Persistent().Destroy(old->gameObject());
            Frames(1);
        }
        AccountClient& client = AccountClient::Create(scene(), url.empty() ? ServicesUrl() : url);
        // Adding 3600 to `clientShift` ages the client's tokens by an hour without running any
        // frames.
        client.SetClock([this] { return engine::Time::realtimeAsDouble() + clientShift; });
        return client;
    }
    // Returns whether the client ended up signed in. If no answer comes, the expectation fails and
    // the result is false, so a caller expecting false still fails.
    bool SignIn(AccountClient& client) {
        std::optional<bool> got;
        client.EnsureSignedIn([&](bool signedIn) { got = signedIn; });
        EXPECT_FALSE(got) << "never answered from inside the call";
        EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
        return got.value_or(false);
    }
    // Runs one request to its end. `request` receives the callback to pass on, and only that
    // callback ends the wait; anything else started inside it may still be open afterwards.
    AccountResult Wait(const std::function<void(AccountClient::Done)>& request) {
        std::optional<AccountResult> got;
        request([&](const AccountResult& result) { got = result; });
        EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
        return got.value_or(AccountResult{});
    }
    // What the services answer a player's own call with this token.
    int MeStatus(const std::string& token) {
        // 0 stands for no answer at all, which keeps a broken connection apart from a refusal such
        // as 401.
        const auto answer =
            raw->Get("/v1/tournament/me", httplib::Headers{{"Authorization", "Bearer " + token}});
        return answer ? answer->status : 0;
    }
    // Reads the file as raw bytes. A file that cannot be opened gives an empty string, so a
    // missing log adds nothing to the search.
    std::string Bytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are destroyed in reverse order, so the directories declared first outlast the
    // services that keep their data there.
    test_support::ScopedTempDir serviceDir, gameDir;
    // Seconds since the epoch. Atomic because the services read it on their own threads while the
    // test moves it.
    std::atomic<int64_t> serviceNow{
        online_common::ParseUtc("2027-01-04T10:00:00Z")->time_since_epoch().count()};
    double clientShift = 0;
    std::unique_ptr<services::ServiceApp> app;
    std::unique_ptr<httplib::Client> raw;
    std::unique_ptr<online_test::CuttingProxy> proxy;
};

TEST_F(AccountClientTest, AGuestByDefaultKeepsItsPlayerAcrossRunsAndLostTokens) {
    AccountClient& client = NewRun();
    EXPECT_EQ(online::PlayerSession::Current(), &client);
    ASSERT_TRUE(SignIn(client));
    ASSERT_TRUE(client.User());
    // Copied, not referenced, because the client's user changes or goes away with later runs and
    // log-ins.
    const std::string id = client.User()->id;
    EXPECT_EQ(client.User()->name, "Guest " + id);
    EXPECT_EQ(client.GetKind(), AccountClient::Kind::Guest);
    EXPECT_EQ(MeStatus(client.AccessToken()), 200);
    const std::string secret = client.Vault().Get(Key::DeviceSecret);
    EXPECT_EQ(secret.size(), 64u);

    // The next run refreshes the kept session; a run that lost it signs in with the device.
    AccountClient& next = NewRun();
    ASSERT_TRUE(SignIn(next));
    EXPECT_EQ(next.User()->id, id);
    // With the refresh token emptied, the third run has only the device secret to sign in with.
    // The same id and an unchanged secret show that it found the old guest and did not make a new
    // one.
    next.Vault().Set(Key::RefreshToken, "");
    AccountClient& third = NewRun();
    ASSERT_TRUE(SignIn(third));
    EXPECT_EQ(third.User()->id, id);
    EXPECT_EQ(third.Vault().Get(Key::DeviceSecret), secret);
}

TEST_F(AccountClientTest, RegisterLogInWithAWrongPasswordAndLogOutBackToTheGuest) {
    AccountClient& client = NewRun();
    ASSERT_TRUE(SignIn(client));
    const std::string guest = client.User()->id;

    AccountResult busy;
    // The second request starts while the first is still open and must be refused. Wait follows
    // only Register, so the extra frame after it gives the refusal time to arrive.
    const AccountResult made = Wait([&](auto done) {
        client.Register("Ann Lee", "correct horse", done);
        client.LogIn("Ann Lee", "correct horse", [&](const AccountResult& r) { busy = r; });
    });
    Frames(1);
    EXPECT_EQ(busy.error, "busy") << "one request at a time";
    ASSERT_TRUE(made.ok) << made.message;
    EXPECT_EQ(client.User()->name, "Ann Lee");
    EXPECT_EQ(client.GetKind(), AccountClient::Kind::Account);
    const std::string ann = client.User()->id;
    EXPECT_NE(ann, guest);
    // Names are compared without regard to case, so "ann lee" collides with "Ann Lee".
    EXPECT_EQ(Wait([&](auto done) { client.Register("ann lee", "another one", done); }).error,
              "name_taken");

    const AccountResult out = Wait([&](auto done) { client.LogOut(done); });
    EXPECT_TRUE(out.ok) << out.message;
    // Registering made a separate account and left the device secret with the guest, so logging
    // out signs that same guest in.
    EXPECT_EQ(client.User()->id, guest) << "the device's guest again";
    EXPECT_EQ(client.GetKind(), AccountClient::Kind::Guest);

    struct Case {
        const char* name;
        const char* password;
        bool ok;
    };
    // The successful row must stay last: the refused ones check that the session is still the
    // guest's, and the log-in ends that.
    const Case cases[] = {
        {"Ann Lee", "wrong horse", false},
        {"Nobody Here", "correct horse", false},  // no such name: the same answer
        {"ANN LEE", "correct horse", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AccountResult result =
            Wait([&](auto done) { client.LogIn(c.name, c.password, done); });
        EXPECT_EQ(result.ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(result.message, "wrong name or password");
            EXPECT_EQ(client.User()->id, guest) << "a refused log-in leaves the session";
            EXPECT_EQ(MeStatus(client.AccessToken()), 200);
        }
    }
    EXPECT_EQ(client.User()->id, ann);
}

// Linking turns the guest itself into an account, so the id stays the same, whereas Register makes
// a new player.
TEST_F(AccountClientTest, ALinkedGuestIsTheAccountAndLoggingOutStartsANewGuest) {
    AccountClient& client = NewRun();
    ASSERT_TRUE(SignIn(client));
    const std::string guest = client.User()->id;
    const AccountResult linked =
        Wait([&](auto done) { client.Link("Guest Star", "guest password", done); });
    ASSERT_TRUE(linked.ok) << linked.message;
    EXPECT_EQ(client.User()->id, guest);
    EXPECT_EQ(client.GetKind(), AccountClient::Kind::Account);
    EXPECT_EQ(Wait([&](auto done) { client.Link("Other", "guest password", done); }).error,
              "already_linked");

    // The next run is still that account.
    AccountClient& next = NewRun();
    ASSERT_TRUE(SignIn(next));
    EXPECT_EQ(next.User()->id, guest);
    EXPECT_EQ(next.GetKind(), AccountClient::Kind::Account);

    // The device secret used to lead to the player who is now an account. Logging out therefore
    // has to end with a different guest, and the account is reached only by its password.
    ASSERT_TRUE(Wait([&](auto done) { next.LogOut(done); }).ok);
    ASSERT_TRUE(next.User());
    EXPECT_NE(next.User()->id, guest) << "the old device secret would sign straight back in";
    ASSERT_TRUE(Wait([&](auto done) { next.LogIn("Guest Star", "guest password", done); }).ok);
    EXPECT_EQ(next.User()->id, guest);
}

TEST_F(AccountClientTest, AnExpiredAccessTokenIsRenewedWithARotatedRefreshToken) {
    AccountClient& client = NewRun();
    ASSERT_TRUE(Wait([&](auto done) { client.Register("Timed One", "correct horse", done); }).ok);
    const std::string firstAccess = client.AccessToken();
    const std::string firstRefresh = client.Vault().Get(Key::RefreshToken);
    ASSERT_FALSE(firstRefresh.empty());

    // An hour passes on both sides and is enough to expire the access token. The client judges by
    // its own clock and returns an empty token; the services judge by theirs and answer 401.
    serviceNow += 3600;
    clientShift += 3600;
    EXPECT_EQ(client.AccessToken(), "") << "an expired token is not handed out";
    EXPECT_EQ(MeStatus(firstAccess), 401);
    ASSERT_TRUE(SignIn(client));
    EXPECT_EQ(MeStatus(client.AccessToken()), 200);
    EXPECT_NE(client.Vault().Get(Key::RefreshToken), firstRefresh) << "rotated and kept";

    // A spent refresh token coming back ends the family: an account must log in again.
    raw->Post("/v1/auth/refresh", "{\"refreshToken\":\"" + firstRefresh + "\"}",
              "application/json");
    // The second hour is needed because the access token just renewed would otherwise still be
    // valid, and SignIn would have no reason to use the refresh token of the ended family.
    serviceNow += 3600;
    clientShift += 3600;
    EXPECT_FALSE(SignIn(client));
    EXPECT_EQ(client.GetStatus(), AccountClient::Status::SessionEnded);
    EXPECT_EQ(client.AccessToken(), "");
    ASSERT_TRUE(Wait([&](auto done) { client.LogIn("Timed One", "correct horse", done); }).ok);

    // Logging out after the token ran out renews it first, so the services end that session.
    const std::string kept = client.Vault().Get(Key::RefreshToken);
    serviceNow += 3600;
    clientShift += 3600;
    ASSERT_TRUE(Wait([&](auto done) { client.LogOut(done); }).ok);
    EXPECT_EQ(client.GetKind(), AccountClient::Kind::Guest);
    EXPECT_EQ(
        raw->Post("/v1/auth/refresh", "{\"refreshToken\":\"" + kept + "\"}", "application/json")
            ->status,
        401);
}

TEST_F(AccountClientTest, AServerThatStopsMidRequestLosesNothing) {
    proxy = std::make_unique<online_test::CuttingProxy>(app->HttpPort());
    AccountClient& client = NewRun(proxy->Url());
    ASSERT_TRUE(SignIn(client));
    const std::string guest = client.User()->id;
    const std::string refresh = client.Vault().Get(Key::RefreshToken);

    // The account is made, but its answer never comes: the client still plays its guest, and
    // the player's next step (log in) finds the account.
    proxy->Cut();
    const AccountResult cut =
        Wait([&](auto done) { client.Register("Cut Short", "correct horse", done); });
    // Exactly one request was cut, so the client did not send the registration again by itself.
    EXPECT_EQ(proxy->CutRequests(), 1);
    EXPECT_FALSE(cut.ok);
    EXPECT_TRUE(cut.offline);
    EXPECT_EQ(client.GetStatus(), AccountClient::Status::Offline);
    EXPECT_EQ(client.GetKind(), AccountClient::Kind::Guest);
    EXPECT_EQ(client.User()->id, guest);
    EXPECT_EQ(client.Vault().Get(Key::RefreshToken), refresh);
    // MeStatus goes to the services directly, so it works while the proxy is cutting and shows
    // that the guest's access token is still good.
    EXPECT_EQ(MeStatus(client.AccessToken()), 200);

    // A refresh whose answer is lost spends the kept token; the guest comes back by its device.
    clientShift += 3600;
    serviceNow += 3600;
    EXPECT_FALSE(SignIn(client));
    EXPECT_EQ(client.GetStatus(), AccountClient::Status::Offline);
    // Answers pass again from here. The kept refresh token is already spent, so this sign-in has
    // to fall back on the device secret.
    proxy->Cut(false);
    ASSERT_TRUE(SignIn(client));
    EXPECT_EQ(client.User()->id, guest);
    // The name being taken proves that the cut request did create the account, although the client
    // was never told.
    EXPECT_EQ(Wait([&](auto done) { client.Register("Cut Short", "correct horse", done); }).error,
              "name_taken");
    EXPECT_TRUE(Wait([&](auto done) { client.LogIn("Cut Short", "correct horse", done); }).ok);
}

TEST_F(AccountClientTest, ARequestThatNeverEndsIsEndedAfterFifteenSeconds) {
    // A port that takes the connection and never answers.
    httplib::Server silent;
    // Matches any path and sleeps without filling in an answer, so the client's own time limit has
    // to end the request.
    silent.Post(".*", [](const httplib::Request&, httplib::Response&) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
    });
    // Binding comes before the thread starts, so the port is known and can be given to the client.
    const int port = silent.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { silent.listen_after_bind(); });
    // Listening before anything else: a stop() that came first would be missed, and the join
    // below would wait for ever.
    while (!silent.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    AccountClient& client = NewRun("http://127.0.0.1:" + std::to_string(port));
    std::optional<bool> got;
    client.EnsureSignedIn([&](bool signedIn) { got = signedIn; });
    // The limit is in seconds and a second is 60 frames. With a limit of 15 this runs 895 frames,
    // 5 short of it, and the next 10 go 5 past it.
    Frames(int(AccountClient::kRequestTimeLimit * 60) - 5);
    EXPECT_FALSE(got) << "still waiting just before the limit";
    Frames(10);
    EXPECT_EQ(got, std::optional<bool>(false));
    EXPECT_EQ(client.GetStatus(), AccountClient::Status::Offline);
    silent.stop();
    // A thread that is still joinable when destroyed ends the program, so the server is stopped
    // and its thread joined before both leave scope.
    serving.join();
}

TEST_F(AccountClientTest, NoSecretOrPasswordIsWrittenInTheClear) {
    AccountClient& client = NewRun();
    ASSERT_TRUE(SignIn(client));
    ASSERT_TRUE(Wait([&](auto done) { client.Link("Plain Sight", "hunter2-password", done); }).ok);
    // The last two are the names the vault files its values under; they must not be readable in
    // the store either.
    const std::string secrets[] = {client.Vault().Get(Key::DeviceSecret),
                                   client.Vault().Get(Key::RefreshToken),
                                   client.AccessToken(),
                                   "hunter2-password",
                                   "account_refresh_token",
                                   "account_device_secret"};
    const auto store = ProfileStorage::Store()->FilePath();
    // SQLite in write-ahead mode keeps recent changes in the "-wal" file until they are moved to
    // the main one, so searching only the main file could miss them.
    const std::string bytes = Bytes(store) + Bytes(store.string() + "-wal");
    // Guards against a hollow pass: in an empty or unread file no secret would be found either.
    ASSERT_GT(bytes.size(), 1000u);
    for (const std::string& secret : secrets) {
        // An empty string is found at position 0 of any text, so a missing secret is reported here
        // as what it is and not as a leak.
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    }
    // They are kept all the same: a new run reads them back.
    ProfileStorage::Close();
    ASSERT_TRUE(ProfileStorage::Open(gameDir.path().string()));
    EXPECT_EQ(online::AccountVault().Get(Key::RefreshToken), secrets[1]);
}

TEST_F(AccountClientTest, TheProfileIsReadByAnyoneAndWrittenByItsOwner) {
    AccountClient& client = NewRun();
    ASSERT_TRUE(SignIn(client));
    online::BackendClient backend(ServicesUrl());
    // Either field may be absent, so a case can test the name or the avatar alone.
    auto update = [&](std::optional<std::string> name, std::optional<int> avatar) {
        std::optional<AccountResult> got;
        backend.UpdateMe(name, avatar, [&](const AccountResult& r, const auto&) { got = r; });
        EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
        return got.value_or(AccountResult{});
    };
    struct Case {
        std::optional<std::string> name;
        std::optional<int> avatar;
        const char* error;
    };
    // The valid change comes first and the refused ones follow, so the checks after the loop also
    // show that no refused update altered the name or avatar.
    const Case cases[] = {
        {"Sergeant Pepper", 7, ""},
        {"x", std::nullopt, "invalid_name"},
        {"<b>bold</b>", std::nullopt, "invalid_name"},
        {std::nullopt, 12, "invalid_avatar"},
        {std::nullopt, -1, "invalid_avatar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.value_or("(no name)"));
        const AccountResult result = update(c.name, c.avatar);
        // An empty error code marks the row that must succeed; a refused row needs both a failed
        // result and its exact code.
        EXPECT_EQ(result.ok, std::string(c.error).empty()) << result.message;
        EXPECT_EQ(result.error, c.error);
    }
    EXPECT_EQ(client.User()->name, "Sergeant Pepper") << "the session shows the new profile";
    EXPECT_EQ(client.User()->avatar, 7);

    // Reads the profile back by id from the services, which shows that the change was stored there
    // and not only in the client's session.
    std::optional<online::AccountUser> read;
    backend.GetUser(client.User()->id,
                    [&](const AccountResult&, const auto& user) { read = user; });
    ASSERT_TRUE(RunUntil([&] { return read.has_value(); }));
    EXPECT_EQ(read->name, "Sergeant Pepper");
    EXPECT_EQ(read->avatar, 7);
}

}  // namespace
