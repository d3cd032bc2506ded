// Rooms tickets: signed by the api with the server's key, checked by whoever holds it.
#include "core/rooms_ticket.h"
#include "core/service_keys.h"
#include "services/test_server.h"

namespace {

using RoomsTicketTest = TestServer;

TEST_F(RoomsTicketTest, ATicketNamesTheAccountAndLivesAMinute) {
    const Session session = Register("Ticket Holder");
    // A value other than the default 0, so the claim checked below must come from the account.
    ASSERT_EQ(Put("/v1/users/me", {{"avatar", 5}}, session.access).status, 200);
    const Answer answer = Post("/v1/rooms/ticket", nlohmann::json::object(), session.access);
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.Json()["expiresIn"], 60);
    const std::string ticket = answer.Json()["ticket"];

    // The same folder gives the same keys, so the ticket is checked here without asking the
    // server.
    const auto keys = services::ServiceKeys::LoadOrCreate(dir.path());
    const auto claims = services::VerifyTicket(keys.TicketKeys(), ticket, now);
    ASSERT_TRUE(claims);
    EXPECT_EQ(std::to_string(claims->userId), session.id);
    EXPECT_EQ(claims->nickname, "Ticket Holder");
    EXPECT_EQ(claims->avatar, 5);
    EXPECT_EQ(claims->expiresAt, now + 60);
    EXPECT_EQ(claims->nonce.size(), 32u);
    // The second ticket is for the same account at the same clock value, so the nonce is what has
    // to set the two apart.
    EXPECT_NE(
        services::VerifyTicket(keys.TicketKeys(),
                               Post("/v1/rooms/ticket", nlohmann::json::object(), session.access)
                                   .Json()["ticket"]
                                   .get<std::string>(),
                               now)
            ->nonce,
        claims->nonce);

    // The expiry is exclusive: a ticket that expires at now + 60 is already refused in that very
    // second.
    EXPECT_FALSE(services::VerifyTicket(keys.TicketKeys(), ticket, now + 60));  // expired
    std::string tampered = ticket;
    // Picks a letter that surely differs from the one in place, so the ticket is really changed.
    tampered[3] = tampered[3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(services::VerifyTicket(keys.TicketKeys(), tampered, now));
    EXPECT_FALSE(services::VerifyTicket(keys.TicketKeys(), "no-dot", now));
    const std::string otherKey(32, 'k');
    // Makes a key list of one from a single string, without copying it.
    EXPECT_FALSE(services::VerifyTicket(std::span(&otherKey, 1), ticket, now));
    EXPECT_EQ(Post("/v1/rooms/ticket", nlohmann::json::object()).status, 401);
}

TEST(RoomsTicketKeys, TicketsOfThePreviousKeyStayValidAfterARotation) {
    test_support::ScopedTempDir dir;
    const auto before = services::ServiceKeys::LoadOrCreate(dir.path());
    // The claims expire at 1000 and are checked at 999 below, so the rotation is the only thing
    // that could spoil them.
    const std::string ticket = services::SignTicket(before.TicketKey(), {7, "Ann", 1, 1000, "n"});
    services::ServiceKeys::Rotate(dir.path());
    const auto after = services::ServiceKeys::LoadOrCreate(dir.path());
    EXPECT_NE(after.TicketKey(), before.TicketKey());
    // The current key and the previous one; the second is what still verifies the old ticket.
    // `before` keeps the keys it loaded, so it can be compared after the rotation.
    ASSERT_EQ(after.TicketKeys().size(), 2u);
    EXPECT_EQ(services::VerifyTicket(after.TicketKeys(), ticket, 999),
              (services::TicketClaims{7, "Ann", 1, 1000, "n"}));
    // The rotation changes the hash of a user id, while loading the same folder again gives the
    // same hash.
    EXPECT_NE(after.HashUser(7), before.HashUser(7));
    EXPECT_EQ(after.HashUser(7), services::ServiceKeys::LoadOrCreate(dir.path()).HashUser(7));
}

}  // namespace
