#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace services {

class AuditLog;
class InviteMailbox;
class ServiceKeys;

struct RoomsLimits {
    int maxPeers = 4000;  // ENet allows at most 4095 peers on a host
    // Connections from one address at a time (a household behind one router, a few devices).
    int peersPerAddress = 8;
    std::chrono::milliseconds helloTimeout{2000};
    // At most `chatLines` lines per `chatWindow` on one connection.
    int chatLines = 5;
    std::chrono::milliseconds chatWindow{10000};
    // Violations (a line past the rate or the length cap) that end the connection.
    int maxStrikes = 3;
    // What ENet may buffer of a peer's unfinished messages.
    std::size_t maxWaitingBytes = 64 * 1024;
};

// The rooms role on ENet (UDP): connections that prove who they are with a signed ticket, the
// global chat relayed with the sender's name as the ticket says, and invitations delivered to
// connected players. ENet runs on one thread of the server's own; the rest of the service talks
// to it through the invite mailbox only. Rooms, relay of match state and reconnect arrive with
// the arena.
class RoomsServer {
  public:
    using Clock = std::function<std::chrono::sys_seconds()>;

    RoomsServer(RoomsLimits limits, const ServiceKeys& keys, Clock clock, InviteMailbox& invites,
                AuditLog& audit);
    ~RoomsServer();
    RoomsServer(const RoomsServer&) = delete;
    RoomsServer& operator=(const RoomsServer&) = delete;

    // Binds host:port (port 0: any free port) and serves on its own thread; false when the
    // address cannot be used.
    bool Start(const std::string& host, int port);
    void Stop();
    int Port() const { return port_; }
    // Connections that completed their Hello (read from any thread, for tests and metrics).
    int WelcomedCount() const { return welcomed_; }

  private:
    class Loop;
    RoomsLimits limits_;
    const ServiceKeys& keys_;
    Clock clock_;
    InviteMailbox& invites_;
    AuditLog& audit_;
    std::unique_ptr<Loop> loop_;
    std::thread thread_;
    std::atomic<bool> running_ = false;
    std::atomic<int> welcomed_ = 0;
    int port_ = 0;
};

}  // namespace services
