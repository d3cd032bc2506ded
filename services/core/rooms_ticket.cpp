/*
 * Makes and checks the signed tickets that carry a player's identity to the rooms server.
 * SignTicket encodes the claims and appends a MAC of that encoded text; VerifyTicket checks the
 * MAC over the text as received and only then decodes and reads it. Verification keeps no record
 * of nonces, so refusing a ticket used twice is left to the caller.
 */
#include "core/rooms_ticket.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "online_common/profile_rules.h"
#include "online_common/strict_json.h"

namespace services {

namespace {

std::string Base64Url(std::string_view bytes) {
    // The length macro counts the terminating zero: 32 bytes need 43 characters plus one.
    std::string text(
        sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.pop_back();  // the terminating zero
    return text;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    // Decoded data is never longer than its text, so this buffer is large enough until it is cut
    // to size below.
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    // With no end pointer given, libsodium fails on anything it cannot decode, so trailing junk is
    // refused.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::string Mac(std::string_view key, std::string_view message) {
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()),
                                key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    crypto_auth_hmacsha256_final(&state, mac);
    return std::string(reinterpret_cast<const char*>(mac), sizeof mac);
}

}  // namespace

std::string NewTicketNonce() {
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    // Two digits per byte plus the terminating zero: 16 bytes need 33 characters.
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

std::string SignTicket(std::string_view key, const TicketClaims& claims) {
    const nlohmann::ordered_json body = {{"user", claims.userId},
                                         {"nickname", claims.nickname},
                                         {"avatar", claims.avatar},
                                         {"exp", claims.expiresAt},
                                         {"nonce", claims.nonce}};
    // Invalid UTF-8 in a nickname is replaced; the default handler would throw.
    const std::string payload =
        Base64Url(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return payload + '.' + Base64Url(Mac(key, payload));
}

std::optional<TicketClaims> VerifyTicket(std::span<const std::string> keys, std::string_view ticket,
                                         std::int64_t now) {
    // The base64url alphabet has no dot, so the first one ends the payload.
    const size_t dot = ticket.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view payload = ticket.substr(0, dot);
    const auto mac = FromBase64Url(ticket.substr(dot + 1));
    // The comparison below reads this many bytes from both sides, so the length must be exact
    // first.
    if (!mac || mac->size() != crypto_auth_hmacsha256_BYTES) return std::nullopt;
    // Each key is tried without stopping at a match, and the comparison is constant-time, so
    // timing does not tell which key fits. An empty key list refuses every ticket.
    bool signedByUs = false;
    for (const std::string& key : keys)
        signedByUs |= sodium_memcmp(Mac(key, payload).data(), mac->data(), mac->size()) == 0;
    if (!signedByUs) return std::nullopt;
    const auto text = FromBase64Url(payload);
    const auto body = text ? online_common::StrictJson::ParseObject(*text) : std::nullopt;
    if (!body) return std::nullopt;
    const auto user = body->Integer("user"), avatar = body->Integer("avatar"),
               expires = body->Integer("exp");
    auto nickname = body->String("nickname");
    auto nonce = body->String("nonce");
    // A ticket is already expired in the second it names: exp 1060 passes at 1059 and fails at
    // 1060. A missing or unusable field refuses the whole ticket.
    if (!user || !avatar || !expires || !nickname || !nonce || *expires <= now || *user < 0 ||
        !online_common::IsBuiltInAvatar(*avatar))
        return std::nullopt;
    return TicketClaims{*user, std::move(*nickname), int(*avatar), *expires, std::move(*nonce)};
}

}  // namespace services
