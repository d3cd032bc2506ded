/*
 * Keeps one ENet connection to the realtime server and carries chat and invitations over it.
 * Connect starts a chain: sign in, fetch the region list, fetch a ticket, open the connection,
 * send Hello; the Welcome reply puts the channel online. Update drives retries, the connect
 * deadline and the polling of ENet events. Failures along the chain meet in GoOffline, which
 * closes the connection and may schedule another try. Each try takes a new attempt_ number, and
 * callbacks carrying an older one do nothing.
 */
#include "online/realtime/realtime_channel.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>
#include "engine/time/time.h"
#include "online/player_session.h"
#include "online_common/strict_json.h"
#include "online_common/url.h"

namespace online {

namespace rt = online_common::realtime;

namespace {

// The retry, deadline and chat limit times are all points on this clock, so compare them with no
// other.
double Now() {
    return engine::Time::realtimeAsDouble();
}

bool EnetReady() {
    // The static runs enet_initialize once per process and remembers the result, so a failure is
    // not tried again.
    static const bool ready = enet_initialize() == 0;
    return ready;
}

}  // namespace

RealtimeChannel& RealtimeChannel::Create(engine::Scene& scene, std::string servicesUrl) {
    return scene.CreateObject("RealtimeChannel")
        .AddComponent<RealtimeChannel>(std::move(servicesUrl));
}

RealtimeChannel::RealtimeChannel(std::string servicesUrl) : servicesUrl_(std::move(servicesUrl)) {}

RealtimeChannel::~RealtimeChannel() {
    CloseConnection();
}

void RealtimeChannel::OnFirstAwake() {
    http_ = std::make_unique<HttpClient>();
}

void RealtimeChannel::Activate() {
    // Without http_, which OnFirstAwake creates, the call does nothing and may be repeated later.
    // Once active, further calls have no effect.
    if (active_ || !http_) return;
    active_ = true;
    Connect();
}

void RealtimeChannel::OnDestroy() {
    // The request callbacks capture a bare `this`, so the call is cancelled before the component
    // goes.
    call_.Cancel();
    CloseConnection();
}

float RealtimeChannel::RetryInSeconds() const {
    // A negative retryAt_ means that no retry is scheduled.
    if (state_ != State::Offline || retryAt_ < 0) return 0;
    return static_cast<float>(std::max(0.0, retryAt_ - Now()));
}

void RealtimeChannel::RetryNow() {
    // Also leaves an offline state that has no scheduled retry, and starts the waits again from
    // one second.
    if (state_ != State::Offline || !active_) return;
    backoff_ = 1;
    Connect();
}

float RealtimeChannel::SlowDownSeconds() const {
    double until = slowDownUntil_;
    // Two limits apply and the later one wins: the server's own, and the local window. When the
    // window is full, its next place frees kWindowSeconds after the oldest line in it.
    if (static_cast<int>(sentAt_.size()) >= kLinesPerWindow)
        until = std::max(until, sentAt_.front() + kWindowSeconds);
    return static_cast<float>(std::max(0.0, until - Now()));
}

RealtimeChannel::SendResult RealtimeChannel::SendChat(std::string_view text) {
    if (state_ != State::Online) return SendResult::Offline;
    const auto characters = rt::Utf8Length(text);
    // A line of nothing but spaces counts as empty, as does text for which Utf8Length gives no
    // length.
    if (!characters || *characters == 0 || text.find_first_not_of(' ') == std::string_view::npos)
        return SendResult::Empty;
    if (*characters > rt::kChatMaxCharacters) return SendResult::TooLong;
    const double now = Now();
    while (!sentAt_.empty() && now - sentAt_.front() >= kWindowSeconds) sentAt_.pop_front();
    // Refused lines return before they are recorded, so pressing send repeatedly does not lengthen
    // the wait.
    if (SlowDownSeconds() > 0) return SendResult::SlowDown;
    sentAt_.push_back(now);
    // The line is not added to lines_ here; Received does that when a ChatLine arrives.
    Send(rt::kChatChannel, rt::ChatSend{std::string(text)});
    return SendResult::Sent;
}

void RealtimeChannel::AnswerInvitation(bool accept) {
    // Answers the oldest invitation; later ones wait behind it. Accepting stores it in accepted_,
    // declining just drops it, and nothing is sent from here.
    if (invitations_.empty()) return;
    if (accept) accepted_ = invitations_.front();
    invitations_.pop_front();
}

void RealtimeChannel::Listen(const void* owner, Listener listener) {
    listenerOwner_ = owner;
    listener_ = std::move(listener);
}

void RealtimeChannel::StopListening(const void* owner) {
    // A new owner may have taken over the single listener place already; the former owner's late
    // call must not remove it.
    if (listenerOwner_ != owner) return;
    listenerOwner_ = nullptr;
    listener_ = {};
}

void RealtimeChannel::SetState(State state) {
    if (state_ == state) return;
    state_ = state;
    if (listener_.onStateChanged) listener_.onStateChanged();
}

void RealtimeChannel::GoOffline(OfflineCause cause, bool retry) {
    CloseConnection();
    call_.Cancel();
    // Makes callbacks of the abandoned try stale, including a sign-in answer, which call_ does not
    // cover.
    ++attempt_;
    cause_ = cause;
    // The current backoff is used first and doubled afterwards: starting from 1, this try waits 1
    // s and the next failure finds 2, up to kMaxRetrySeconds. Cause and retry time are set before
    // SetState, because its listener may read them.
    retryAt_ = retry ? Now() + backoff_ : -1;
    if (retry) backoff_ = std::min(backoff_ * 2, kMaxRetrySeconds);
    SetState(State::Offline);
}

void RealtimeChannel::CloseConnection() {
    // The peer lives in the host's memory, so it is disconnected before the host is destroyed.
    // Clearing both pointers makes repeated calls harmless.
    if (peer_) enet_peer_disconnect_now(peer_, 0);
    peer_ = nullptr;
    if (host_) enet_host_destroy(host_);
    host_ = nullptr;
}

void RealtimeChannel::Connect() {
    CloseConnection();
    const int attempt = ++attempt_;
    retryAt_ = -1;
    cause_ = OfflineCause::None;
    // One deadline covers the whole chain from sign-in to Welcome, not each step.
    connectDeadline_ = Now() + kConnectSeconds;
    SetState(State::Connecting);
    PlayerSession* session = PlayerSession::Current();
    if (!session) return GoOffline(OfflineCause::NotSignedIn, true);
    // The session is a separate object that may hold the callback longer than this component
    // lives, hence the Ref, checked before the attempt number.
    engine::Ref<RealtimeChannel> self(this);
    session->EnsureSignedIn([self, attempt](bool signedIn) {
        if (!self || self->attempt_ != attempt) return;
        if (!signedIn) return self->GoOffline(OfflineCause::NotSignedIn, true);
        self->AskTicket(attempt);
    });
}

void RealtimeChannel::AskTicket(int attempt) {
    // The rooms address of the first region; the arena will ping them all and pick.
    HttpRequest regions;
    regions.url = online_common::UrlBuilder(servicesUrl_).Segment("v1").Segment("regions").str();
    regions.timeout = std::chrono::seconds(5);
    call_ = http_->Get(std::move(regions), [this, attempt](const HttpResponse& answer) {
        if (attempt_ != attempt) return;
        const auto body =
            answer.Succeeded() ? online_common::StrictJson::ParseObject(answer.body) : std::nullopt;
        const auto list = body ? body->ObjectArray("regions") : std::nullopt;
        const auto host = list && !list->empty() ? list->front().String("host") : std::nullopt;
        const auto port = list && !list->empty() ? list->front().Integer("port") : std::nullopt;
        // Looked up again because the session may have been withdrawn or replaced while the
        // request ran.
        PlayerSession* session = PlayerSession::Current();
        // The port range is checked here because OpenConnection narrows the value to 16 bits,
        // where 65537 would turn into 1.
        if (!host || !port || *port <= 0 || *port > 65535 || !session)
            return GoOffline(OfflineCause::Unreachable, true);
        HttpRequest ticket;
        ticket.url = online_common::UrlBuilder(servicesUrl_)
                         .Segment("v1")
                         .Segment("rooms")
                         .Segment("ticket")
                         .str();
        ticket.headers = {"Authorization: Bearer " + session->AccessToken(),
                          "Content-Type: application/json"};
        ticket.postBody = "{}";
        ticket.timeout = std::chrono::seconds(5);
        call_ = http_->Get(std::move(ticket), [this, attempt, host = *host,
                                               port = int(*port)](const HttpResponse& answer) {
            if (attempt_ != attempt) return;
            const auto json = answer.Succeeded()
                                  ? online_common::StrictJson::ParseObject(answer.body)
                                  : std::nullopt;
            auto text = json ? json->String("ticket") : std::nullopt;
            if (!text || text->size() > rt::kMaxTicketBytes) {
                // A refused token means the session must sign in again before the next try.
                return GoOffline(
                    answer.status == 401 ? OfflineCause::NotSignedIn : OfflineCause::Unreachable,
                    true);
            }
            OpenConnection(host, port, std::move(*text));
        });
    });
}

void RealtimeChannel::OpenConnection(const std::string& host, int port, std::string ticket) {
    ENetAddress address{};
    if (!EnetReady() || enet_address_set_host(&address, host.c_str()) != 0)
        return GoOffline(OfflineCause::Unreachable, true);
    address.port = static_cast<enet_uint16>(port);
    // No address and a single peer make this a client host. If a later step fails, GoOffline
    // destroys it through CloseConnection.
    host_ = enet_host_create(nullptr, 1, rt::kChannelCount, 0, 0);
    if (!host_) return GoOffline(OfflineCause::Unreachable, true);
    host_->maximumPacketSize = rt::kMaxPacketBytes;
    peer_ = enet_host_connect(host_, &address, rt::kChannelCount, 0);
    if (!peer_) return GoOffline(OfflineCause::Unreachable, true);
    // enet_host_connect only begins the handshake. The ticket is kept until Poll sees the connect
    // event and sends it in Hello.
    ticket_ = std::move(ticket);
}

void RealtimeChannel::Send(rt::Channel channel, const rt::Message& message) {
    if (!peer_) return;
    const auto bytes = rt::Encode(message);
    // ENet copies the bytes with these flags, so the local buffer may go out of scope.
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    // After a successful send ENet owns the packet; after a failed one it is still ours to
    // destroy.
    if (enet_peer_send(peer_, channel, packet) != 0) enet_packet_destroy(packet);
    enet_host_flush(host_);
}

void RealtimeChannel::Update() {
    // Connect sets a fresh deadline, so the check below does not end a retry that has just begun.
    if (state_ == State::Offline && retryAt_ >= 0 && Now() >= retryAt_) Connect();
    if (state_ == State::Connecting && Now() > connectDeadline_)
        return GoOffline(OfflineCause::Unreachable, true);
    if (host_) Poll();
}

void RealtimeChannel::Poll() {
    ENetEvent event;
    // A zero timeout takes what is ready without blocking the frame. host_ is tested on each round
    // because a listener called from Received can lead to the connection being closed.
    while (host_ && enet_host_service(host_, &event, 0) > 0) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                Send(rt::kControlChannel, rt::Hello{ticket_, rt::kProtocolVersion});
                ticket_.clear();  // good for one connection only
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                Received(event.packet->data, event.packet->dataLength);
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT: {
                peer_ = nullptr;  // ENet has let it go already
                const auto reason = static_cast<rt::CloseReason>(event.data);
                // These two endings schedule no retry: the channel stays offline until RetryNow is
                // called.
                if (reason == rt::CloseReason::BadVersion)
                    return GoOffline(OfflineCause::UpdateNeeded, false);
                if (reason == rt::CloseReason::SignedInElsewhere)
                    return GoOffline(OfflineCause::SignedInElsewhere, false);
                // Refused and Unreachable are both retried with the same backoff; they differ in
                // the cause shown.
                const bool refused =
                    reason != rt::CloseReason::None && reason != rt::CloseReason::ServerStopping;
                return GoOffline(refused ? OfflineCause::Refused : OfflineCause::Unreachable, true);
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

void RealtimeChannel::Received(const std::uint8_t* data, std::size_t size) {
    const auto message = rt::Decode(data, size);
    // An unreadable message is skipped and the connection stays open.
    if (!message) {
        spdlog::warn("realtime: a message from the server could not be read");
        return;
    }
    if (const auto* welcome = std::get_if<rt::Welcome>(&*message)) {
        userId_ = welcome->userId;
        nickname_ = welcome->nickname;
        backoff_ = 1;
        SetState(State::Online);
    } else if (const auto* line = std::get_if<rt::ChatLine>(&*message)) {
        lines_.push_back({line->senderId, line->senderName, line->text});
        // Removing the oldest line leaves the reference to the newest one valid for the listener.
        if (lines_.size() > kKeptLines) lines_.pop_front();
        if (listener_.onChatLine) listener_.onChatLine(lines_.back());
    } else if (const auto* refused = std::get_if<rt::ChatRefused>(&*message)) {
        // Taking the later time keeps a short new refusal from cutting an earlier, longer one: 10
        // s left and a new 3 s still means 10 s.
        if (refused->retryAfterSeconds > 0)
            slowDownUntil_ = std::max(slowDownUntil_, Now() + refused->retryAfterSeconds);
        if (listener_.onChatRefused) listener_.onChatRefused(*refused);
    } else if (const auto* invitation = std::get_if<rt::Invitation>(&*message)) {
        invitations_.push_back({invitation->fromId, invitation->fromName, invitation->room});
        if (listener_.onInvitation) listener_.onInvitation(invitations_.back());
    }
}

}  // namespace online
