/*
 * Runs an ENet host on one thread, which admits players by signed ticket, relays their chat to
 * everyone admitted and hands out waiting invitations. Start binds the socket and launches the
 * thread, which calls Loop::RunOnce until Stop clears the running flag. Each pass handles network
 * events first, then hello timeouts, invitations and a periodic sweep. Connection state belongs to
 * that thread and needs no lock; only the running flag and the welcomed count are atomics shared
 * with other threads.
 */
#include "core/rooms_server.h"

#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <deque>
#include <unordered_map>
#include <variant>

#include <spdlog/spdlog.h>

#include "core/audit_log.h"
#include "core/invite_mailbox.h"
#include "core/rooms_ticket.h"
#include "core/service_keys.h"
#include "online_common/realtime_wire.h"

namespace services {

namespace rt = online_common::realtime;
using Steady = std::chrono::steady_clock;

namespace {

// A connection as the server knows it.
struct Connection {
    // Kept so that Connected can count the connections open from one address.
    enet_uint32 address = 0;
    Steady::time_point connectedAt;
    bool welcomed = false;
    // Set by Close. The entry stays in the map until ENet reports the disconnect, and meanwhile
    // its packets are ignored and it gets no chat.
    bool closing = false;
    // Filled by Greet from a verified ticket; meaningless while the connection has not been
    // welcomed.
    TicketClaims claims;
    // Refused chat lines so far; good lines do not lower it.
    int strikes = 0;
    // Times of accepted lines, oldest first; refused lines are not added.
    std::deque<Steady::time_point> recentLines;
};

void Send(ENetPeer* peer, rt::Channel channel, const rt::Message& message) {
    const auto bytes = rt::Encode(message);
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // On success ENet owns the packet; on failure it is still ours and would leak.
    if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

rt::Invitation ToMessage(const PendingInvite& invite) {
    return {invite.fromId, invite.fromName, invite.room};
}

}  // namespace

// Owns the ENet host and all per-connection state. It is created before the thread starts and
// destroyed after the thread is joined, so its members are never used from two threads at once.
class RoomsServer::Loop {
  public:
    Loop(RoomsServer& owner, ENetHost* host) : owner_(owner), host_(host) {}
    ~Loop() {
        // Peers are told at once, without waiting for an answer, because nobody will service the
        // host any more. The flush must come before the destroy or the notices might not leave.
        for (auto& [peer, connection] : connections_)
            enet_peer_disconnect_now(peer,
                                     static_cast<enet_uint32>(rt::CloseReason::ServerStopping));
        enet_host_flush(host_);
        enet_host_destroy(host_);
    }

    void RunOnce() {
        ENetEvent event;
        // Waits at most 5 ms so timers and new invitations are looked at often.
        int serviced = enet_host_service(host_, &event, 5);
        // Drains what has already arrived without waiting again. Zero means no more events and a
        // negative value an ENet error; both end the loop.
        while (serviced > 0) {
            Handle(event);
            serviced = enet_host_check_events(host_, &event);
        }
        // Runs after the events, so a hello that has already been received is handled before its
        // sender can be timed out.
        CloseLateHellos();
        if (owner_.invites_.TakeNews()) DeliverInvites();
        if (Steady::now() - lastSweep_ > std::chrono::seconds(10)) Sweep();
    }

  private:
    // Seconds from the injected clock, used for ticket expiry, nonces, invitations and the audit
    // log. Timeouts and chat windows use the steady clock instead, which does not jump when the
    // system time is set.
    std::int64_t Now() const { return owner_.clock_().time_since_epoch().count(); }
    const RoomsLimits& Limits() const { return owner_.limits_; }

    void Handle(const ENetEvent& event) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                Connected(event.peer);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                Received(event.peer, event.channelID, *event.packet);
                // A received packet belongs to the receiver, so it is freed here whatever Received
                // made of it.
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                Forget(event.peer);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }

    void Connected(ENetPeer* peer) {
        // Connections that are closing or not yet welcomed count too. With a limit of 8, seven
        // existing ones let the eighth in, and the ninth is turned away.
        int fromAddress = 0;
        for (const auto& [other, connection] : connections_)
            fromAddress += connection.address == peer->address.host;
        if (fromAddress >= Limits().peersPerAddress) {
            // disconnect_now raises no disconnect event, which is fine because this peer was never
            // put in the map.
            enet_peer_disconnect_now(peer,
                                     static_cast<enet_uint32>(rt::CloseReason::TooManyFromAddress));
            return;
        }
        // ENet reuses its peer slots, so the assignment makes sure that a new connection starts
        // with a fresh record.
        connections_[peer] = Connection{peer->address.host, Steady::now()};
    }

    void Forget(ENetPeer* peer) {
        const auto found = connections_.find(peer);
        // Peers without an entry, such as those refused in Connected, need no clean-up.
        if (found == connections_.end()) return;
        // A connection replaced by a newer sign-in has had this flag cleared, so its late
        // disconnect neither lowers the count twice nor unmaps the newer peer.
        if (found->second.welcomed) {
            --owner_.welcomed_;
            if (const auto user = byUser_.find(found->second.claims.userId);
                user != byUser_.end() && user->second == peer)
                byUser_.erase(user);
        }
        connections_.erase(found);
    }

    // Ends a connection: ENet tells the peer why once what is queued has gone.
    void Close(ENetPeer* peer, Connection& connection, rt::CloseReason reason) {
        connection.closing = true;
        enet_peer_disconnect_later(peer, static_cast<enet_uint32>(reason));
    }

    // Writes the hashed user id, not the id itself, and "-" while the connection has not proved
    // who it is.
    void Audit(const Connection& connection, std::string_view event) {
        owner_.audit_.Write(event,
                            connection.welcomed ? owner_.keys_.HashUser(connection.claims.userId)
                                                : std::string("-"),
                            Now());
    }

    void Received(ENetPeer* peer, enet_uint8 channel, const ENetPacket& packet) {
        const auto found = connections_.find(peer);
        // Packets may still arrive between Close and the disconnect event; they must not be acted
        // on.
        if (found == connections_.end() || found->second.closing) return;
        Connection& connection = found->second;
        const auto message = rt::Decode(packet.data, packet.dataLength);
        const bool reliable = (packet.flags & ENET_PACKET_FLAG_RELIABLE) != 0;
        // The protocol is reliable-only, so an unreliable packet is as wrong as one that does not
        // decode.
        if (!message || !reliable) return Malformed(peer, connection);
        if (!connection.welcomed) {
            // The first message has to be a Hello on the control channel. After the welcome only
            // chat on the chat channel is accepted, so a second Hello ends the connection.
            const auto* hello = std::get_if<rt::Hello>(&*message);
            if (!hello || channel != rt::kControlChannel) return Malformed(peer, connection);
            return Greet(peer, connection, *hello);
        }
        const auto* line = std::get_if<rt::ChatSend>(&*message);
        if (!line || channel != rt::kChatChannel) return Malformed(peer, connection);
        Chat(peer, connection, line->text);
    }

    void Malformed(ENetPeer* peer, Connection& connection) {
        Audit(connection, "malformed frame");
        Close(peer, connection, rt::CloseReason::Malformed);
    }

    void Greet(ENetPeer* peer, Connection& connection, const rt::Hello& hello) {
        if (hello.version != rt::kProtocolVersion)
            return Close(peer, connection, rt::CloseReason::BadVersion);
        const std::int64_t now = Now();
        // The ticket is verified before its nonce is recorded, so forged tickets can neither fill
        // the nonce table nor use up a real ticket.
        auto claims = VerifyTicket(owner_.keys_.TicketKeys(), hello.ticket, now);
        if (!claims) {
            Audit(connection, "bad ticket");
            return Close(peer, connection, rt::CloseReason::BadTicket);
        }
        // A ticket is good for one connection: one seen in the last minute is a replay.
        if (!seenNonces_.emplace(claims->nonce, now + kTicketLifetimeSeconds).second) {
            Audit(connection, "replayed ticket");
            return Close(peer, connection, rt::CloseReason::ReplayedTicket);
        }
        connection.claims = std::move(*claims);
        connection.welcomed = true;
        // Goes up once per welcome and comes down once, either in Forget or when a newer sign-in
        // takes over below.
        ++owner_.welcomed_;
        // One connection per player: a second sign-in replaces the first.
        if (auto [at, added] = byUser_.try_emplace(connection.claims.userId, peer); !added) {
            if (auto old = connections_.find(at->second); old != connections_.end()) {
                --owner_.welcomed_;
                // Clearing the flag stops chat to the old connection and tells Forget that the
                // count has already been lowered.
                old->second.welcomed = false;
                Close(at->second, old->second, rt::CloseReason::SignedInElsewhere);
            }
            at->second = peer;
        }
        // Welcome and invitations travel on different channels, and ENet keeps order only within a
        // channel, so a client cannot count on Welcome arriving first.
        Send(peer, rt::kControlChannel,
             rt::Welcome{connection.claims.userId, connection.claims.nickname});
        for (const PendingInvite& invite : owner_.invites_.TakeFor(connection.claims.userId, now))
            Send(peer, rt::kChatChannel, ToMessage(invite));
    }

    void Chat(ENetPeer* peer, Connection& connection, const std::string& text) {
        const auto now = Steady::now();
        // Forgets lines that have left the window, so the queue size is the number of lines
        // accepted within the last chatWindow.
        while (!connection.recentLines.empty() &&
               now - connection.recentLines.front() >= Limits().chatWindow)
            connection.recentLines.pop_front();
        // Text whose length cannot be determined counts as zero characters and is refused as
        // Empty.
        const auto characters = rt::Utf8Length(text).value_or(0);
        std::optional<rt::ChatRefusal> refusal;
        std::uint16_t retryAfter = 0;
        if (characters == 0 || text.find_first_not_of(' ') == std::string::npos) {
            refusal = rt::ChatRefusal::Empty;
        } else if (characters > rt::kChatMaxCharacters) {
            refusal = rt::ChatRefusal::TooLong;
        } else if (static_cast<int>(connection.recentLines.size()) >= Limits().chatLines) {
            refusal = rt::ChatRefusal::RateLimited;
            const auto wait = Limits().chatWindow - (now - connection.recentLines.front());
            retryAfter =
                static_cast<std::uint16_t>(std::chrono::ceil<std::chrono::seconds>(wait).count());
        }
        if (refusal) {
            // Every refusal is a strike, empty lines included.
            ++connection.strikes;
            Send(peer, rt::kChatChannel,
                 rt::ChatRefused{*refusal, static_cast<std::uint8_t>(connection.strikes),
                                 retryAfter});
            if (connection.strikes >= Limits().maxStrikes) {
                Audit(connection, "three strikes");
                // Closing waits for queued data, so the refusal sent above still reaches the
                // player.
                Close(peer, connection, rt::CloseReason::Strikes);
            }
            return;
        }
        // Only accepted lines use up the allowance. The broadcast also goes back to the sender.
        connection.recentLines.push_back(now);
        // The name is the ticket's: whatever the text says of a sender stays part of the text.
        Broadcast(rt::ChatLine{connection.claims.userId, connection.claims.nickname, text});
    }

    void Broadcast(const rt::Message& message) {
        // Encoded once: all recipients share a single packet, whose reference count ENet keeps.
        const auto bytes = rt::Encode(message);
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
        for (const auto& [peer, connection] : connections_)
            if (connection.welcomed && !connection.closing)
                enet_peer_send(peer, rt::kChatChannel, packet);
        // Sent packets are freed by ENet once delivered; one that went nowhere is ours.
        if (packet->referenceCount == 0) enet_packet_destroy(packet);
    }

    void CloseLateHellos() {
        const auto now = Steady::now();
        // Close only marks the entry and leaves the map alone, so calling it inside this loop is
        // sound.
        for (auto& [peer, connection] : connections_)
            if (!connection.welcomed && !connection.closing &&
                now - connection.connectedAt >= Limits().helloTimeout) {
                Audit(connection, "no hello in time");
                Close(peer, connection, rt::CloseReason::HelloTimeout);
            }
    }

    void DeliverInvites() {
        const std::int64_t now = Now();
        // Asks only for players who are connected; invitations for others are collected by Greet
        // when they join.
        for (const auto& [user, peer] : byUser_)
            for (const PendingInvite& invite : owner_.invites_.TakeFor(user, now))
                Send(peer, rt::kChatChannel, ToMessage(invite));
    }

    void Sweep() {
        lastSweep_ = Steady::now();
        const std::int64_t now = Now();
        // A nonce can go once its ticket has expired anyway. A ticket issued at 1000 expires at
        // 1060; used at 1010, its nonce is kept until 1070.
        std::erase_if(seenNonces_, [now](const auto& item) { return item.second <= now; });
        owner_.invites_.Sweep(now);
    }

    RoomsServer& owner_;
    ENetHost* host_;
    std::unordered_map<ENetPeer*, Connection> connections_;
    // Maps a user to the newest welcomed connection, at most one per user.
    std::unordered_map<std::int64_t, ENetPeer*> byUser_;
    // Nonce -> until when it is remembered.
    std::unordered_map<std::string, std::int64_t> seenNonces_;
    Steady::time_point lastSweep_ = Steady::now();
};

// Keys, mailbox and audit log are held by reference and must outlive the server.
RoomsServer::RoomsServer(RoomsLimits limits, const ServiceKeys& keys, Clock clock,
                         InviteMailbox& invites, AuditLog& audit)
    : limits_(limits), keys_(keys), clock_(std::move(clock)), invites_(invites), audit_(audit) {}

RoomsServer::~RoomsServer() {
    // Destroying a std::thread that is still joinable would terminate the program.
    Stop();
}

bool RoomsServer::Start(const std::string& host, int port) {
    // ENet is initialised once per process, and a failure is remembered for later calls.
    static const bool initialised = enet_initialize() == 0;
    if (!initialised) return false;
    ENetAddress address{};
    // Tries the text as a numeric address first and resolves it as a host name only if that fails.
    if (enet_address_set_host_ip(&address, host.c_str()) != 0 &&
        enet_address_set_host(&address, host.c_str()) != 0)
        return false;
    address.port = static_cast<enet_uint16>(port);
    ENetHost* enetHost =
        enet_host_create(&address, static_cast<size_t>(limits_.maxPeers), rt::kChannelCount, 0, 0);
    if (!enetHost) return false;
    // Both limits are set before the thread first services the host, so no packet is taken in
    // without them.
    enetHost->maximumPacketSize = rt::kMaxPacketBytes;
    enetHost->maximumWaitingData = limits_.maxWaitingBytes;
    // The port the system picked for port 0 (ENet's own query answers 0 here).
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    if (getsockname(enetHost->socket, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        enet_host_destroy(enetHost);
        return false;
    }
    port_ = ntohs(bound.sin_port);
    loop_ = std::make_unique<Loop>(*this, enetHost);
    // Must be true before the thread starts, or its loop could end at once.
    running_ = true;
    thread_ = std::thread([this] {
        while (running_) loop_->RunOnce();
    });
    return true;
}

void RoomsServer::Stop() {
    running_ = false;
    // The join comes before the reset because the thread uses the loop until it ends. Without a
    // started thread both steps do nothing.
    if (thread_.joinable()) thread_.join();
    loop_.reset();
}

}  // namespace services
