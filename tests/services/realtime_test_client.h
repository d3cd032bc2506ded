#pragma once

#include <enet/enet.h>

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "online_common/realtime_wire.h"

// A bare ENet peer of the rooms server: sends whatever bytes a test gives, on any channel,
// and collects what comes back, so that tests can break every rule a real client keeps.
class RealtimeTestClient {
  public:
    using Message = online_common::realtime::Message;
    using CloseReason = online_common::realtime::CloseReason;

    // Returns after three seconds at the latest, connected or not, so a test that depends on the
    // connection checks Connected() first.
    explicit RealtimeTestClient(int port) {
        enet_initialize();
        // A null address makes a host that accepts no connections; it has room for one peer, and
        // the zeros leave bandwidth unlimited.
        host_ = enet_host_create(nullptr, 1, online_common::realtime::kChannelCount, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = static_cast<enet_uint16>(port);
        peer_ = enet_host_connect(host_, &address, online_common::realtime::kChannelCount, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!connected_ && !closed_ && std::chrono::steady_clock::now() < deadline) Pump(10);
    }
    ~RealtimeTestClient() {
        // Tells the server at once and without waiting for an answer, so it need not time the peer
        // out. This has to precede the destruction of the host, which owns the peer.
        if (peer_ && !closed_) enet_peer_disconnect_now(peer_, 0);
        enet_host_destroy(host_);
    }
    RealtimeTestClient(const RealtimeTestClient&) = delete;
    RealtimeTestClient& operator=(const RealtimeTestClient&) = delete;

    bool Connected() const { return connected_ && !closed_; }

    void SendBytes(const std::vector<std::uint8_t>& bytes, std::uint8_t channel,
                   bool reliable = true) {
        // ENet copies the bytes into the packet here, so the vector may be a temporary.
        ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(),
                                                reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        // A successful send hands the packet to ENet; after a failure it still belongs to this
        // method.
        if (enet_peer_send(peer_, channel, packet) != 0) enet_packet_destroy(packet);
        // Without the flush the packet would stay queued until the next Pump.
        enet_host_flush(host_);
    }
    void Send(const Message& message, std::uint8_t channel) {
        SendBytes(online_common::realtime::Encode(message), channel);
    }
    void Hello(const std::string& ticket) {
        Send(online_common::realtime::Hello{ticket}, online_common::realtime::kControlChannel);
    }
    void Say(const std::string& text) {
        Send(online_common::realtime::ChatSend{text}, online_common::realtime::kChatChannel);
    }

    // The next message of type T (others before it are skipped), within `wait`.
    template <class T>
    std::optional<T> Next(std::chrono::milliseconds wait = std::chrono::milliseconds(3000)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            // The queue is searched before the deadline and the closed flag are looked at, so a
            // message that arrived just before a close is still found. Skipped messages are lost:
            // with a ChatLine ahead of a ChatRefused, Next<ChatRefused>() drops the ChatLine.
            while (!inbox_.empty()) {
                Message m = std::move(inbox_.front());
                inbox_.pop_front();
                if (auto* wanted = std::get_if<T>(&m)) return *wanted;
            }
            if (closed_ || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            Pump(10);
        }
    }
    // Why the server closed the connection, within `wait`; nothing while it stays open.
    std::optional<CloseReason> Closed(
        std::chrono::milliseconds wait = std::chrono::milliseconds(3000)) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!closed_ && std::chrono::steady_clock::now() < deadline) Pump(10);
        if (!closed_) return std::nullopt;
        return reason_;
    }
    // Everything that arrived within `wait`.
    std::vector<Message> Drain(std::chrono::milliseconds wait) {
        // Waits the full time unless the connection closes, and also returns messages left in the
        // queue by earlier calls.
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!closed_ && std::chrono::steady_clock::now() < deadline) Pump(10);
        std::vector<Message> all(inbox_.begin(), inbox_.end());
        inbox_.clear();
        return all;
    }

  private:
    void Pump(int milliseconds) {
        ENetEvent event;
        // Only the first event is waited for; the loop then takes those already at hand without
        // waiting.
        if (enet_host_service(host_, &event, milliseconds) <= 0) return;
        do {
            if (event.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                closed_ = true;
                // ENet carries one number with a disconnect, and the server puts its reason there.
                reason_ = static_cast<CloseReason>(event.data);
            }
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // A packet that doesn't decode is dropped silently, but it has to be destroyed
                // like the others, since a received packet belongs to the receiver.
                if (auto m = online_common::realtime::Decode(event.packet->data,
                                                             event.packet->dataLength))
                    inbox_.push_back(std::move(*m));
                enet_packet_destroy(event.packet);
            }
        } while (enet_host_check_events(host_, &event) > 0);
    }

    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    bool connected_ = false, closed_ = false;
    CloseReason reason_ = CloseReason::None;
    std::deque<Message> inbox_;
};
