#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/persistent_singleton.h"
#include "engine/core/scene.h"
#include "online/http_client.h"
#include "online_common/realtime_wire.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace online {

// A line of the global chat; the sender's name is the server's, from the sender's ticket.
struct ChatMessage {
    std::int64_t senderId = 0;
    std::string senderName;
    std::string text;
};

// An invitation to an arena room from another player.
struct RoomInvitation {
    std::int64_t fromId = 0;
    std::string fromName;
    std::string room;
};

// The game's realtime connection to the services' rooms role, for the whole run: chat lines and
// invitations now, the arena's rooms later. It signs in through the player session, takes a
// rooms ticket from the api, connects over ENet and says Hello; a lost connection is tried again
// with a growing pause (1 s doubling to 30 s). ENet is polled on the main thread each frame, so
// every callback runs there.
class RealtimeChannel : public engine::PersistentSingleton<RealtimeChannel> {
  public:
    enum class State { Offline, Connecting, Online };
    // Why the channel is offline, for the screens to say.
    enum class OfflineCause {
        None,
        NotSignedIn,
        Unreachable,
        Refused,           // the server ended the connection (a ticket, a frame, strikes)
        UpdateNeeded,      // the server speaks another version: no retry
        SignedInElsewhere  // the same player connected from elsewhere: no automatic retry
    };
    enum class SendResult { Sent, Offline, Empty, TooLong, SlowDown };

    static constexpr std::size_t kKeptLines = 50;
    static constexpr float kConnectSeconds = 10;
    static constexpr float kMaxRetrySeconds = 30;
    // Slightly below the server's rate (5 lines in 10 s) so jitter never earns a strike.
    static constexpr int kLinesPerWindow = 5;
    static constexpr float kWindowSeconds = 11;

    // `servicesUrl` is the api's base address ("http://127.0.0.1:7350").
    static RealtimeChannel& Create(engine::Scene& scene, std::string servicesUrl);
    explicit RealtimeChannel(std::string servicesUrl);
    ~RealtimeChannel() override;

    State GetState() const { return state_; }
    OfflineCause Cause() const { return cause_; }
    // Seconds until the next attempt while offline; 0 when none is planned.
    float RetryInSeconds() const;
    // Starts connecting on first use (the menu's chat calls it): no connection is made for a run
    // that never reaches a screen that needs one.
    void Activate();
    bool IsActive() const { return active_; }
    // Tries at once (the offline screens' retry).
    void RetryNow();
    // The player as the server greeted it.
    std::int64_t UserId() const { return userId_; }
    const std::string& Nickname() const { return nickname_; }

    // Sends a line of at most kChatMaxCharacters; checked here first so that a person never
    // earns a strike.
    SendResult SendChat(std::string_view text);
    // Seconds until a line may be sent again (0: now).
    float SlowDownSeconds() const;
    const std::deque<ChatMessage>& Lines() const { return lines_; }

    // Invitations not yet answered, oldest first.
    const std::deque<RoomInvitation>& PendingInvitations() const { return invitations_; }
    // Answers the oldest pending invitation; an accepted one is recorded for the arena to join.
    void AnswerInvitation(bool accept);
    const std::optional<RoomInvitation>& AcceptedInvitation() const { return accepted_; }

    // What the screen that shows chat and invitations is told, on the main thread.
    struct Listener {
        std::function<void(const ChatMessage&)> onChatLine;
        std::function<void(const online_common::realtime::ChatRefused&)> onChatRefused;
        std::function<void(const RoomInvitation&)> onInvitation;
        std::function<void()> onStateChanged;
    };
    // One listener at a time: a new menu's chat replaces the last one's, and a screen that goes
    // withdraws only its own.
    void Listen(const void* owner, Listener listener);
    void StopListening(const void* owner);

    void Update() override;
    void OnDestroy() override;

  protected:
    void OnFirstAwake() override;

  private:
    void Connect();
    void AskTicket(int attempt);
    void OpenConnection(const std::string& host, int port, std::string ticket);
    void Poll();
    void Received(const std::uint8_t* data, std::size_t size);
    void GoOffline(OfflineCause cause, bool retry);
    void SetState(State state);
    void CloseConnection();
    void Send(online_common::realtime::Channel channel,
              const online_common::realtime::Message& message);

    std::string servicesUrl_;
    std::unique_ptr<HttpClient> http_;
    HttpCall call_;
    ENetHost* host_ = nullptr;
    ENetPeer* peer_ = nullptr;
    std::string ticket_;
    bool active_ = false;
    State state_ = State::Offline;
    OfflineCause cause_ = OfflineCause::None;
    // Counts attempts: answers of an abandoned attempt are ignored.
    int attempt_ = 0;
    double retryAt_ = -1, connectDeadline_ = 0;
    float backoff_ = 1;
    std::int64_t userId_ = 0;
    std::string nickname_;
    std::deque<ChatMessage> lines_;
    std::deque<double> sentAt_;
    double slowDownUntil_ = 0;
    std::deque<RoomInvitation> invitations_;
    std::optional<RoomInvitation> accepted_;
    const void* listenerOwner_ = nullptr;
    Listener listener_;
};

}  // namespace online
