#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace services {

// What a rooms ticket vouches for: who joins, under which name and picture, until when. The
// nonce lets the rooms server refuse a ticket presented twice.
struct TicketClaims {
    std::int64_t userId = 0;
    std::string nickname;
    int avatar = 0;
    std::int64_t expiresAt = 0;
    std::string nonce;
    bool operator==(const TicketClaims&) const = default;
};

inline constexpr std::int64_t kTicketLifetimeSeconds = 60;

// base64url(JSON claims) "." base64url(HMAC-SHA256 of the first part with the ticket key).
std::string SignTicket(std::string_view key, const TicketClaims& claims);
// The claims of a ticket signed with one of `keys` (the current key and, after a rotation, the
// previous one) that has not expired at `now`; nothing otherwise.
std::optional<TicketClaims> VerifyTicket(std::span<const std::string> keys, std::string_view ticket,
                                         std::int64_t now);
// 128 random bits as 32 hex digits.
std::string NewTicketNonce();

}  // namespace services
