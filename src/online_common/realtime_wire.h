#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace online_common::realtime {

// The realtime channel between the game and the rooms server, over ENet. One message per
// packet: a u8 type, then the message's fields in order. Integers are little-endian; a string is
// a u16 byte length and that many bytes of valid UTF-8 without control characters, at most the
// field's maximum. A decoder accepts a packet only when it is exactly one whole message.

inline constexpr std::uint16_t kProtocolVersion = 1;
inline constexpr std::size_t kMaxPacketBytes = 4096;

// ENet channels: state streams (unreliable, sequenced), reliable calls and chat, control.
enum Channel : std::uint8_t { kStateChannel = 0, kChatChannel = 1, kControlChannel = 2 };
inline constexpr std::size_t kChannelCount = 3;

inline constexpr std::size_t kMaxTicketBytes = 1024;
inline constexpr std::size_t kMaxNameBytes = 80;  // 20 characters of up to four bytes
inline constexpr std::size_t kMaxRoomBytes = 128;
// What a player may write in one chat line, in characters (code points).
inline constexpr std::size_t kChatMaxCharacters = 120;
// A chat line on the wire may be longer than the cap (the server refuses it with a strike
// rather than dropping the connection), but never longer than this.
inline constexpr std::size_t kMaxChatBytes = 1024;

enum class MessageType : std::uint8_t {
    // game -> server
    Hello = 1,
    ChatSend = 2,
    // server -> game
    Welcome = 64,
    ChatLine = 65,
    ChatRefused = 66,
    Invitation = 67,
};

// The first message of every connection, reliable, on the control channel.
struct Hello {
    std::string ticket;
    std::uint16_t version = kProtocolVersion;
    bool operator==(const Hello&) const = default;
};
// A line for the global chat, reliable, on the chat channel. Only the text: the server knows
// who sends it.
struct ChatSend {
    std::string text;
    bool operator==(const ChatSend&) const = default;
};
// The server accepted the Hello: who this connection is, as the ticket says.
struct Welcome {
    std::int64_t userId = 0;
    std::string nickname;
    bool operator==(const Welcome&) const = default;
};
// A line of the global chat with the sender as the server knows it.
struct ChatLine {
    std::int64_t senderId = 0;
    std::string senderName;
    std::string text;
    bool operator==(const ChatLine&) const = default;
};
enum class ChatRefusal : std::uint8_t { RateLimited = 1, TooLong = 2, Empty = 3 };
// The server dropped the sender's line; `strikes` counts the connection's violations so far,
// `retryAfterSeconds` says when a line would be taken again (0: now).
struct ChatRefused {
    ChatRefusal reason = ChatRefusal::RateLimited;
    std::uint8_t strikes = 0;
    std::uint16_t retryAfterSeconds = 0;
    bool operator==(const ChatRefused&) const = default;
};
// Another player invites this one to an arena room.
struct Invitation {
    std::int64_t fromId = 0;
    std::string fromName;
    std::string room;
    bool operator==(const Invitation&) const = default;
};

using Message = std::variant<Hello, ChatSend, Welcome, ChatLine, ChatRefused, Invitation>;

std::vector<std::uint8_t> Encode(const Message& message);
// The one message of a packet; nothing for an unknown type, a short or overlong packet, a string
// past its maximum or not valid UTF-8, a control character, or trailing bytes.
std::optional<Message> Decode(const std::uint8_t* data, std::size_t size);
inline std::optional<Message> Decode(const std::vector<std::uint8_t>& bytes) {
    return Decode(bytes.data(), bytes.size());
}

// Why the server ended a connection: the ENet disconnect data.
enum class CloseReason : std::uint32_t {
    None = 0,
    BadTicket = 1,
    ReplayedTicket = 2,
    HelloTimeout = 3,
    BadVersion = 4,
    Malformed = 5,
    Strikes = 6,
    TooManyFromAddress = 7,
    SignedInElsewhere = 8,
    ServerStopping = 9,
};

// Characters (code points) of valid UTF-8; nothing for invalid UTF-8.
std::optional<std::size_t> Utf8Length(std::string_view text);

}  // namespace online_common::realtime
