// The rooms role's realtime channel: Hello with a signed ticket, the global chat relay with the
// names the server stamps, its caps, rates and strikes, malformed frames and invitations.
#include <fstream>
#include <sstream>
#include <thread>

#include "core/rooms_ticket.h"
#include "core/service_keys.h"
#include "services/realtime_test_client.h"
#include "services/test_server.h"

namespace {

namespace rt = online_common::realtime;
using namespace std::chrono_literals;

class RoomsServerTest : public TestServer {
  protected:
    // Replaces the base SetUp and doesn't call it: StartServer copies roomsLimits into the
    // server's options, so the limits have to be set before the server starts.
    void SetUp() override {
        // Short enough for the no-Hello case, long enough that a loaded machine still says
        // Hello in time in every other case.
        roomsLimits.helloTimeout = 1000ms;
        roomsLimits.peersPerAddress = 4;
        StartServer();
    }
    std::string Ticket(const Session& session) {
        // Every call asks the api for a new ticket. The checks here and in Join are EXPECT,
        // because ASSERT can't be used in a function that returns a value.
        const Answer answer = Post("/v1/rooms/ticket", nlohmann::json::object(), session.access);
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.Json().value("ticket", "");
    }
    // A connection that said Hello and was welcomed.
    std::unique_ptr<RealtimeTestClient> Join(const Session& session) {
        // Waiting for Welcome means that the server has accepted the player by the time this
        // returns, so a test can rely on the order of its joins. The pointer lets a test keep
        // clients in containers or end one early, as the client itself can't be copied.
        auto client = std::make_unique<RealtimeTestClient>(server->RoomsPort());
        EXPECT_TRUE(client->Connected());
        client->Hello(Ticket(session));
        const auto welcome = client->Next<rt::Welcome>();
        EXPECT_TRUE(welcome);
        if (welcome) {
            EXPECT_EQ(std::to_string(welcome->userId), session.id);
        }
        return client;
    }
    std::string AuditLog() const {
        // Opened anew on each call, so it shows what the server has written up to that moment.
        std::ifstream in(dir.path() / "audit.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Answer Invite(const Session& from, const std::string& to, const std::string& room) {
        return Post("/v1/invites", {{"to", to}, {"room", room}}, from.access);
    }
};

TEST_F(RoomsServerTest, HelloMustComeFirstInTimeWithAFreshTicketOfOurs) {
    const Session ann = Register("Ann");
    struct Case {
        const char* what;
        std::function<void(RealtimeTestClient&)> act;
        rt::CloseReason expected;
    };
    // Loaded from the server's own folder, so tickets signed here carry a signature that the
    // server accepts. The expired ticket is thus refused for its time alone, and the one signed
    // with foreignKey for its key alone.
    const auto keys = services::ServiceKeys::LoadOrCreate(dir.path());
    const std::string foreignKey(32, 'x');
    const Case cases[] = {
        {"a ticket of another key",
         [&](RealtimeTestClient& c) {
             c.Hello(services::SignTicket(
                 foreignKey, {std::stoll(ann.id), "Ann", 0, now + 60, services::NewTicketNonce()}));
         },
         rt::CloseReason::BadTicket},
        {"an expired ticket",
         [&](RealtimeTestClient& c) {
             // The expiry equals the present moment, the earliest at which a ticket no longer
             // counts.
             c.Hello(services::SignTicket(keys.TicketKey(), {std::stoll(ann.id), "Ann", 0, now,
                                                             services::NewTicketNonce()}));
         },
         rt::CloseReason::BadTicket},
        {"not a ticket", [](RealtimeTestClient& c) { c.Hello("garbage"); },
         rt::CloseReason::BadTicket},
        {"another version",
         [&](RealtimeTestClient& c) {
             // The ticket is good, which leaves the version, 99, as the one thing wrong.
             c.Send(rt::Hello{Ticket(ann), 99}, rt::kControlChannel);
         },
         rt::CloseReason::BadVersion},
        {"chat before Hello", [](RealtimeTestClient& c) { c.Say("hi"); },
         rt::CloseReason::Malformed},
        {"Hello on the chat channel",
         [&](RealtimeTestClient& c) { c.Send(rt::Hello{Ticket(ann)}, rt::kChatChannel); },
         rt::CloseReason::Malformed},
        {"Hello unreliable",
         [&](RealtimeTestClient& c) {
             c.SendBytes(rt::Encode(rt::Hello{Ticket(ann)}), rt::kControlChannel, false);
         },
         rt::CloseReason::Malformed},
        {"no Hello at all", [](RealtimeTestClient&) {}, rt::CloseReason::HelloTimeout},
    };
    for (const Case& c : cases) {
        // Each case gets its own connection, which ends with the loop step and so doesn't add up
        // towards the limit of four per address.
        RealtimeTestClient client(server->RoomsPort());
        ASSERT_TRUE(client.Connected()) << c.what;
        c.act(client);
        // Closed waits up to three seconds, longer than the one-second helloTimeout, so the case
        // that sends nothing is also seen to end.
        EXPECT_EQ(client.Closed(), c.expected) << c.what;
    }
    EXPECT_NE(AuditLog().find("bad ticket"), std::string::npos);
    EXPECT_NE(AuditLog().find("no hello in time"), std::string::npos);

    // A ticket is good once: the second Hello with it is a replay, even within its minute.
    const std::string ticket = Ticket(ann);
    RealtimeTestClient first(server->RoomsPort());
    first.Hello(ticket);
    // The first Hello has to be accepted before the second is sent; otherwise either connection
    // might be the one that uses up the ticket.
    ASSERT_TRUE(first.Next<rt::Welcome>());
    RealtimeTestClient second(server->RoomsPort());
    second.Hello(ticket);
    EXPECT_EQ(second.Closed(), rt::CloseReason::ReplayedTicket);
    // Refusing the replay must not disturb the player who used the ticket first.
    EXPECT_FALSE(first.Closed(100ms));
    // A ticket kept past its minute is refused.
    const std::string late = Ticket(ann);
    // Moves the server's clock and not real time: the ticket was made for 60 seconds and is now 61
    // seconds old.
    Advance(61s);
    RealtimeTestClient third(server->RoomsPort());
    third.Hello(late);
    EXPECT_EQ(third.Closed(), rt::CloseReason::BadTicket);
}

TEST_F(RoomsServerTest, ChatLinesCarryTheNameTheServerKnows) {
    const Session ann = Register("Ann");
    const Session bob = Register("Bob");
    auto annClient = Join(ann);
    auto bobClient = Join(bob);
    EXPECT_EQ(server->RoomsConnections(), 2);

    // The text imitates a line from Bob and carries markup. It has to arrive unchanged, under the
    // sender's name that the server holds, so the imitation stays visible as Ann's words.
    annClient->Say("Bob : give me your coins <color=red>now</color>");
    // The sender gets her own line back too. Reading it here also clears it from Ann's queue, so
    // her next ChatLine is Bob's reply.
    for (RealtimeTestClient* reader : {annClient.get(), bobClient.get()}) {
        const auto line = reader->Next<rt::ChatLine>();
        ASSERT_TRUE(line);
        EXPECT_EQ(std::to_string(line->senderId), ann.id);
        EXPECT_EQ(line->senderName, "Ann");
        EXPECT_EQ(line->text, "Bob : give me your coins <color=red>now</color>");
    }
    bobClient->Say("hi Ann");
    const auto reply = annClient->Next<rt::ChatLine>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->senderName, "Bob");

    // The same player signing in again replaces the first connection.
    auto again = Join(bob);
    EXPECT_EQ(bobClient->Closed(), rt::CloseReason::SignedInElsewhere);
    again->Say("still me");
    EXPECT_EQ(annClient->Next<rt::ChatLine>()->senderName, "Bob");
}

TEST_F(RoomsServerTest, LinesPastTheCapOrTheRateAreStrikesAndThreeEndTheConnection) {
    const Session ann = Register("Ann");
    const Session bob = Register("Bob");
    auto annClient = Join(ann);
    auto bobClient = Join(bob);
    std::string longest;
    for (size_t i = 0; i < rt::kChatMaxCharacters; ++i) longest += "é";
    annClient->Say(longest);  // at the cap, in characters, though twice as many bytes
    // Bob's copy proves that the line was accepted, and taking it out now keeps it from the list
    // collected at the end.
    EXPECT_EQ(bobClient->Next<rt::ChatLine>()->text, longest);

    // One character over the cap: the line is refused and counts as the first strike, but the
    // connection goes on.
    annClient->Say(longest + "é");
    auto refused = annClient->Next<rt::ChatRefused>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason, rt::ChatRefusal::TooLong);
    EXPECT_EQ(refused->strikes, 1);

    // With the longest line before them, these four make five accepted lines, and the one that
    // follows is over the rate. It earns the second strike.
    for (int i = 0; i < 4; ++i) annClient->Say("line " + std::to_string(i));
    annClient->Say("one too many");
    // Next skips the copies of Ann's own accepted lines on its way to the refusal.
    refused = annClient->Next<rt::ChatRefused>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason, rt::ChatRefusal::RateLimited);
    EXPECT_EQ(refused->strikes, 2);
    EXPECT_GT(refused->retryAfterSeconds, 0);
    EXPECT_LE(refused->retryAfterSeconds, 10);

    // A line of spaces alone counts as empty. This third strike is still answered with its own
    // refusal, and the close comes after it.
    annClient->Say("   ");
    refused = annClient->Next<rt::ChatRefused>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->reason, rt::ChatRefusal::Empty);
    EXPECT_EQ(annClient->Closed(), rt::CloseReason::Strikes);
    // Bob saw the accepted lines and none of the refused ones.
    std::vector<std::string> seen;
    // Drain waits 200 ms so that a refused line passed on by mistake would have time to show up.
    for (const auto& m : bobClient->Drain(200ms))
        if (auto* line = std::get_if<rt::ChatLine>(&m)) seen.push_back(line->text);
    EXPECT_EQ(seen, (std::vector<std::string>{"line 0", "line 1", "line 2", "line 3"}));
    EXPECT_NE(AuditLog().find("three strikes user="), std::string::npos);
    // The user field is a hash, never the id (a bare "ends with the id" check would match a hash
    // that happens to end in the same digits).
    EXPECT_EQ(AuditLog().find("user=" + ann.id + "\n"), std::string::npos);
}

TEST_F(RoomsServerTest, AMalformedFrameEndsTheConnectionAtOnce) {
    const Session ann = Register("Ann");
    // A good frame that the cases below spoil in one way each: an extra byte, two bytes missing,
    // the wrong channel or unreliable sending.
    const auto chat = rt::Encode(rt::ChatSend{"hello"});
    auto trailing = chat;
    trailing.push_back(0);
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 isn't a continuation byte, so the text is
    // invalid.
    const std::vector<std::uint8_t> badUtf8{2, 2, 0, 0xC3, 0x28};
    const std::vector<std::uint8_t> control{2, 3, 0, 'a', '\n', 'b'};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint8_t channel;
        bool reliable;
    };
    // The last cases are well-formed messages at the wrong time or from the wrong side: Join has
    // already said Hello, and Welcome is for the server to send.
    const Case cases[] = {
        {"an unknown type", {200, 1, 2}, rt::kChatChannel, true},
        {"a cut string", {chat.begin(), chat.end() - 2}, rt::kChatChannel, true},
        {"trailing bytes", trailing, rt::kChatChannel, true},
        {"invalid UTF-8", badUtf8, rt::kChatChannel, true},
        {"a control character", control, rt::kChatChannel, true},
        {"chat on the state channel", chat, rt::kStateChannel, true},
        {"unreliable chat", chat, rt::kChatChannel, false},
        {"a second Hello", rt::Encode(rt::Hello{"x"}), rt::kControlChannel, true},
        {"a server's message", rt::Encode(rt::Welcome{1, "Ann"}), rt::kChatChannel, true},
        {"an empty packet", {}, rt::kChatChannel, true},
    };
    for (const Case& c : cases) {
        // The previous case ended its connection, so each one signs in again with a new ticket.
        // The bad frame therefore comes from a welcomed player and not from a stranger.
        auto client = Join(ann);
        client->SendBytes(c.bytes, c.channel, c.reliable);
        EXPECT_EQ(client->Closed(), rt::CloseReason::Malformed) << c.what;
    }
    EXPECT_NE(AuditLog().find("malformed frame"), std::string::npos);
    // The client can see the close before the server has updated its count, so this polls for up
    // to about a second, 100 times 10 ms.
    for (int i = 0; i < 100 && server->RoomsConnections() > 0; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server->RoomsConnections(), 0);
}

TEST_F(RoomsServerTest, ConnectionsFromOneAddressAreBounded) {
    std::vector<std::unique_ptr<RealtimeTestClient>> clients;
    // These clients never say Hello and still count towards the limit. Four checks of 50 ms take
    // about 200 ms, well within the helloTimeout of 1000 ms, so the first is still open when the
    // extra one connects. The vector keeps them all alive until then.
    for (int i = 0; i < roomsLimits.peersPerAddress; ++i) {
        clients.push_back(std::make_unique<RealtimeTestClient>(server->RoomsPort()));
        EXPECT_FALSE(clients.back()->Closed(50ms)) << i;
    }
    RealtimeTestClient extra(server->RoomsPort());
    EXPECT_EQ(extra.Closed(), rt::CloseReason::TooManyFromAddress);
}

TEST_F(RoomsServerTest, InvitationsReachThePlayerNowOrOnConnectingWithinTenMinutes) {
    const Session ann = Register("Ann");
    const Session bob = Register("Bob");
    const Session cat = Register("Cat");
    const Session dan = Register("Dan");
    auto bobClient = Join(bob);

    // The invitation is sent over HTTP and reaches Bob through his open realtime connection.
    ASSERT_EQ(Invite(ann, bob.id, "Room 4242").status, 202);
    const auto invitation = bobClient->Next<rt::Invitation>();
    ASSERT_TRUE(invitation);
    EXPECT_EQ(invitation->fromName, "Ann");
    EXPECT_EQ(std::to_string(invitation->fromId), ann.id);
    EXPECT_EQ(invitation->room, "Room 4242");

    // Cat and Dan aren't connected, so their invitations have to be kept until they join.
    ASSERT_EQ(Invite(ann, cat.id, "Room 7").status, 202);
    ASSERT_EQ(Invite(ann, dan.id, "Room 8").status, 202);
    // One second short of the ten minutes, so Cat's invitation is still delivered. The two seconds
    // added further down make 601, which is too late for Dan's.
    Advance(599s);
    // The ticket is requested inside Join, after the clock has moved, so it is fresh although the
    // invitation is old.
    auto catClient = Join(cat);
    const auto kept = catClient->Next<rt::Invitation>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->room, "Room 7");
    Advance(2s);  // Dan's is now older than ten minutes
    auto danClient = Join(dan);
    EXPECT_FALSE(danClient->Next<rt::Invitation>(300ms));
    // Delivered once: connecting again brings nothing.
    catClient.reset();
    auto catAgain = Join(cat);
    EXPECT_FALSE(catAgain->Next<rt::Invitation>(300ms));

    struct Case {
        const char* what;
        std::string to, room, token;
        int status;
    };
    // Each row has one thing wrong, and the status tells them apart: 400 for unusable input, 404
    // for an unknown player, 401 without a token.
    const Case refused[] = {
        {"oneself", ann.id, "Room 1", ann.access, 400},
        {"nobody", "999999", "Room 1", ann.access, 404},
        {"not a user id", "Bob", "Room 1", ann.access, 400},
        {"a room name with markup", bob.id, "<b>Room</b>", ann.access, 400},
        {"no token", bob.id, "Room 1", "", 401},
    };
    for (const Case& c : refused)
        EXPECT_EQ(Post("/v1/invites", {{"to", c.to}, {"room", c.room}}, c.token).status, c.status)
            << c.what;
    // Bob has sent no invitation before this and Ann has received none, so the count starts from
    // nothing. The bound of 20 ends the loop even if no limit applies.
    int accepted = 0;
    while (accepted < 20 && Invite(bob, ann.id, "Room 9").status == 202) ++accepted;
    EXPECT_EQ(accepted, 10);  // then 429
}

}  // namespace
