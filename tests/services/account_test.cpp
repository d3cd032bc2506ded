// Accounts, sessions and profiles against a real server.
#include "core/password_hasher.h"
#include "core/service_options.h"
#include "core/store.h"
#include "services/test_server.h"

namespace {

using AccountTest = TestServer;

// Registering and logging in open two separate token families for one account. The first is ended
// by replaying a used refresh token, the second by logging out.
TEST_F(AccountTest, RegisterLoginRefreshReuseAndLogout) {
    const Session first = Register("Ann Lee");
    ASSERT_FALSE(first.access.empty());
    EXPECT_EQ(first.access.size(), 43u);  // 256 random bits, base64url
    EXPECT_EQ(Get("/v1/tournament/me", first.access).status, 200);
    EXPECT_EQ(
        Post("/v1/auth/register", {{"username", "ann lee"}, {"password", "another one"}}).status,
        409);  // names compare without case

    // This sign-in happens before the first family is ended, so it can show below that the other
    // family is untouched.
    const Answer login =
        Post("/v1/auth/login", {{"username", "ANN LEE"}, {"password", "correct horse"}});
    ASSERT_EQ(login.status, 200) << login.body;
    EXPECT_EQ(login.Json()["user"]["id"], first.id);
    EXPECT_EQ(login.Json()["expiresIn"], 3600);

    // Refreshing rotates: the new pair works, the old access token does not.
    const Answer rotated = Post("/v1/auth/refresh", {{"refreshToken", first.refresh}});
    ASSERT_EQ(rotated.status, 200) << rotated.body;
    const std::string access = rotated.Json()["accessToken"],
                      refresh = rotated.Json()["refreshToken"];
    EXPECT_NE(refresh, first.refresh);
    EXPECT_EQ(Get("/v1/tournament/me", first.access).status, 401);
    EXPECT_EQ(Get("/v1/tournament/me", access).status, 200);

    // The rotated token coming back ends the whole family, the newest pair included.
    EXPECT_EQ(Post("/v1/auth/refresh", {{"refreshToken", first.refresh}}).status, 401);
    EXPECT_EQ(Get("/v1/tournament/me", access).status, 401);
    // The newest refresh token was never used, yet it is refused, because the replay ended its
    // family.
    EXPECT_EQ(Post("/v1/auth/refresh", {{"refreshToken", refresh}}).status, 401);

    // The other sign-in is its own family and lives on until it logs out.
    const std::string other = login.Json()["accessToken"];
    EXPECT_EQ(Get("/v1/tournament/me", other).status, 200);
    EXPECT_EQ(Post("/v1/auth/logout", nlohmann::json::object(), other).status, 204);
    EXPECT_EQ(Get("/v1/tournament/me", other).status, 401);
    // Logging out with the access token ends the refresh token of that sign-in as well.
    EXPECT_EQ(Post("/v1/auth/refresh", {{"refreshToken", login.Json()["refreshToken"]}}).status,
              401);
}

TEST_F(AccountTest, AccessTokensExpireAfterAnHourAndRefreshTokensAfterThirtyDays) {
    const Session session = Register("Timed");
    // Exactly 3600 seconds later the access token is already refused, so its last valid moment is
    // one second earlier. The refresh token outlives it and still gets a new pair.
    Advance(std::chrono::seconds(3600));
    EXPECT_EQ(Get("/v1/tournament/me", session.access).status, 401);
    const Answer rotated = Post("/v1/auth/refresh", {{"refreshToken", session.refresh}});
    ASSERT_EQ(rotated.status, 200);
    // Thirty days are counted here from the rotation, which issued this refresh token; reaching
    // the limit exactly is already too late.
    Advance(std::chrono::hours(24 * 30));
    EXPECT_EQ(Post("/v1/auth/refresh", {{"refreshToken", rotated.Json()["refreshToken"]}}).status,
              401);
}

TEST_F(AccountTest, WrongCredentialsGetOneGenericAnswerAndAccountsLockAfterFiveFailures) {
    Register("Bea");
    Register("Cal");
    const Answer wrong =
        Post("/v1/auth/login", {{"username", "Bea"}, {"password", "wrong password"}});
    // An unknown name must get the very same body as a wrong password, or the answer would tell
    // which names exist.
    const Answer unknown =
        Post("/v1/auth/login", {{"username", "Nobody"}, {"password", "whatever1"}});
    EXPECT_EQ(wrong.status, 401);
    EXPECT_EQ(wrong.body, unknown.body);
    EXPECT_EQ(wrong.Json()["message"], "wrong name or password");
    // A missing password also gets that body instead of an error about the request's form.
    EXPECT_EQ(Post("/v1/auth/login", {{"username", "Bea"}}).body, wrong.body);

    // The wrong password above and these four guesses make five failures. They are sent as "Bea"
    // and "bea", so the count belongs to the account and not to the spelling. The guesses
    // themselves still get 401; the lock shows on the sign-in after them.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Post("/v1/auth/login",
                       {{"username", "bea"}, {"password", "guess " + std::to_string(i)}})
                      .status,
                  401);
    // Locked: even the right password waits, while other accounts are unaffected.
    EXPECT_EQ(Post("/v1/auth/login", {{"username", "Bea"}, {"password", "correct horse"}}).status,
              429);
    EXPECT_EQ(Post("/v1/auth/login", {{"username", "Cal"}, {"password", "correct horse"}}).status,
              200);
    // The lock ends by time alone; fifteen minutes later the right password works with no other
    // step.
    Advance(std::chrono::minutes(15));
    EXPECT_EQ(Post("/v1/auth/login", {{"username", "Bea"}, {"password", "correct horse"}}).status,
              200);
}

TEST_F(AccountTest, OneAddressMakesAtMostThirtyAuthRequestsAMinute) {
    // Refused requests use up the limit too: thirty answers of 400 are enough for the valid one
    // after them to get 429.
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(Post("/v1/auth/register", {{"username", "x"}, {"password", "short"}}).status,
                  400);
    EXPECT_EQ(
        Post("/v1/auth/register", {{"username", "Dee"}, {"password", "correct horse"}}).status,
        429);
    Advance(std::chrono::minutes(1));
    // The same name succeeds now, which also shows that the request refused with 429 created no
    // account; otherwise this would be 409.
    EXPECT_EQ(
        Post("/v1/auth/register", {{"username", "Dee"}, {"password", "correct horse"}}).status,
        200);
}

TEST_F(AccountTest, RegistrationRefusesBadNamesAndPasswords) {
    struct Case {
        nlohmann::json body;
        const char* error;
    };
    // A value of the wrong JSON type or a missing member is "bad_request", while a string that
    // breaks a rule gets the error of its own field.
    const Case cases[] = {
        {{{"username", "ab"}, {"password", "correct horse"}}, "invalid_username"},
        {{{"username", "a/b/c"}, {"password", "correct horse"}}, "invalid_username"},
        {{{"username", "Ann"}, {"password", "short"}}, "invalid_password"},
        {{{"username", "Ann"}, {"password", std::string(129, 'p')}}, "invalid_password"},
        {{{"username", "Ann"}, {"password", 12345678}}, "bad_request"},
        {{{"username", "Ann"}}, "bad_request"},
    };
    for (const Case& c : cases) {
        const Answer answer = Post("/v1/auth/register", c.body);
        EXPECT_EQ(answer.status, 400) << c.body;
        EXPECT_EQ(answer.Json()["error"], c.error) << c.body;
    }
    // Sent as raw text because a JSON object could not produce this unfinished body.
    EXPECT_EQ(PostText("/v1/auth/register", "{\"username\":").status, 400);
}

TEST_F(AccountTest, AGuestDeviceKeepsItsAccountAndLinksANameOnce) {
    const std::string secret(40, 's');
    const Answer first = Post("/v1/auth/device", {{"deviceSecret", secret}});
    ASSERT_EQ(first.status, 200) << first.body;
    const auto user = first.Json()["user"];
    EXPECT_EQ(user["name"], "Guest " + user["id"].get<std::string>());
    // The secret identifies the device: sending it again returns the same user, and a different
    // secret makes a new one.
    EXPECT_EQ(Post("/v1/auth/device", {{"deviceSecret", secret}}).Json()["user"], user);
    EXPECT_NE(
        Post("/v1/auth/device", {{"deviceSecret", std::string(40, 't')}}).Json()["user"]["id"],
        user["id"]);
    EXPECT_EQ(Post("/v1/auth/device", {{"deviceSecret", "short"}}).status, 400);

    Register("Taken");
    const std::string access = first.Json()["accessToken"];
    const nlohmann::json taken = {{"username", "taken"}, {"password", "guest password"}};
    // The failed link must leave the guest unlinked, since the next request links the same account
    // under a free name.
    EXPECT_EQ(Post("/v1/auth/link", taken, access).Json()["error"], "name_taken");
    const nlohmann::json mine = {{"username", "Guest Star"}, {"password", "guest password"}};
    EXPECT_EQ(Post("/v1/auth/link", mine, access).status, 200);
    // The name is now this account's own, so "already_linked" shows that the account's state is
    // reported ahead of a clash of names.
    EXPECT_EQ(Post("/v1/auth/link", mine, access).Json()["error"], "already_linked");
    // Linking adds a name and password to the guest's account and keeps its id, so what is stored
    // under that id stays with the player.
    EXPECT_EQ(Post("/v1/auth/login", mine).Json()["user"]["id"], user["id"]);
    EXPECT_EQ(Post("/v1/auth/link", mine).status, 401);
}

TEST_F(AccountTest, ABanEndsEverySessionAndRefusesSignIn) {
    const Session session = Register("Rogue");
    // The ban is set directly in the store, with no request involved. Ids travel as strings in
    // JSON, hence the conversion to a number.
    ASSERT_TRUE(server->GetStore().SetBanned(std::stoll(session.id), true));
    EXPECT_EQ(Get("/v1/tournament/me", session.access).status, 401);
    EXPECT_EQ(Post("/v1/auth/refresh", {{"refreshToken", session.refresh}}).status, 401);
    // The right password gets 403 here, unlike the generic 401 for wrong credentials, and the
    // public profile disappears with 404.
    EXPECT_EQ(Post("/v1/auth/login", {{"username", "Rogue"}, {"password", "correct horse"}}).status,
              403);
    EXPECT_EQ(Get("/v1/users/" + session.id).status, 404);
}

TEST_F(AccountTest, ProfilesAreWrittenByTheirOwnerWithABuiltInPicture) {
    const Session session = Register("Owner");
    const std::string path = "/v1/users/" + session.id;
    EXPECT_EQ(Get(path).Json()["name"], "Owner");
    const Answer renamed =
        Put("/v1/users/me", {{"name", "J\xC3\xBCrgen K."}, {"avatar", 11}}, session.access);
    ASSERT_EQ(renamed.status, 200) << renamed.body;
    // The whole body is compared, so a further field in the public profile would fail the test.
    EXPECT_EQ(Get(path).Json(),
              nlohmann::json({{"id", session.id}, {"name", "J\xC3\xBCrgen K."}, {"avatar", 11}}));

    struct Case {
        nlohmann::json body;
        const char* error;
    };
    // Picture 11 was accepted above and 12 is refused here, which fixes the upper end; -1 and a
    // number sent as text are refused as well. An unknown field is an error and is not silently
    // ignored.
    const Case refused[] = {
        {{{"avatar", 12}}, "invalid_avatar"},
        {{{"avatar", -1}}, "invalid_avatar"},
        {{{"avatar", "3"}}, "invalid_avatar"},
        {{{"name", "x"}}, "invalid_name"},
        {{{"name", "<script>"}}, "invalid_name"},
        {{{"photo", "http://example.com/a.png"}}, "unknown_field"},
        {nlohmann::json::object(), "bad_request"},
    };
    for (const Case& c : refused)
        EXPECT_EQ(Put("/v1/users/me", c.body, session.access).Json()["error"], c.error) << c.body;
    EXPECT_EQ(Put("/v1/users/me", {{"name", "Intruder"}}, "").status, 401);
    // After all the refused writes the name is still the one from the accepted request.
    EXPECT_EQ(Get(path).Json()["name"], "J\xC3\xBCrgen K.");
    EXPECT_EQ(Get("/v1/users/999").status, 404);
    EXPECT_EQ(Get("/v1/users/abc").status, 404);
}

TEST_F(AccountTest, AHashOfALowerCostIsRenewedAtTheNextSignIn) {
    const Session session = Register("Upgrader");
    // Copied before the fixture's server goes away, to compare with the hash stored after the next
    // sign-in.
    const auto cheapHash = server->GetStore().FindAccount("Upgrader").value().passwordHash;
    // The first server must be gone before another one opens the same data directory.
    server.reset();
    services::ServiceOptions options;
    // Port 0 lets the system pick a free port, which HttpPort reports once the server has started.
    options.httpPort = 0;
    options.dataDir = dir.path();
    options.contentDir = std::string(BRINDLE_SOURCE_DIR) + "/resources";
    options.runWorker = false;  // production password cost
    services::ServiceApp stronger(options);
    std::string error;
    ASSERT_TRUE(stronger.Start(error)) << error;
    // The requests below go through this client, so replacing it points them at the second server.
    client = std::make_unique<httplib::Client>("127.0.0.1", stronger.HttpPort());
    EXPECT_EQ(Post("/v1/auth/login", {{"username", "Upgrader"}, {"password", "correct horse"}})
                  .Json()["user"]["id"],
              session.id);
    // Read only after the sign-in, because that is when the plain password is at hand and the hash
    // can be made anew.
    const auto renewed = stronger.GetStore().FindAccount("Upgrader").value().passwordHash;
    EXPECT_NE(renewed, cheapHash);
    EXPECT_NE(renewed.find("m=19456,t=2"), std::string::npos) << renewed;
    // A second sign-in checks that the renewed hash still matches the same password.
    EXPECT_EQ(
        Post("/v1/auth/login", {{"username", "Upgrader"}, {"password", "correct horse"}}).status,
        200);
}

TEST(PasswordCost, TheProgramHashesWithAtLeast19MiBAndTwoPasses) {
    const services::PasswordCost production = services::ServiceOptions{}.passwordCost;
    // 19 shifted by 20 is 19 MiB in bytes, which the hash text below gives in KiB: 19 * 1024 =
    // 19456.
    EXPECT_GE(production.memoryBytes, 19u << 20);
    EXPECT_GE(production.passes, 2u);

    services::PasswordHasher hasher(production);
    const auto hash = hasher.Hash("correct horse");
    ASSERT_TRUE(hash);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(hash->rfind("$argon2id$", 0), 0u) << *hash;
    EXPECT_NE(hash->find("m=19456,t=2"), std::string::npos) << *hash;
    EXPECT_TRUE(hasher.Verify(*hash, "correct horse"));
    EXPECT_FALSE(hasher.Verify(*hash, "correct horsf"));
    // A hash at the current cost must not count as outdated, or each sign-in would write a new
    // one.
    EXPECT_FALSE(hasher.NeedsRehash(*hash));
    // A hash made at a lower cost is renewed at the next sign-in.
    services::PasswordHasher cheap(services::PasswordCost::CheapForTests());
    EXPECT_TRUE(hasher.NeedsRehash(cheap.Hash("correct horse").value()));
}

}  // namespace
