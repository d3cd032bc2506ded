/*
 * Creates random access and refresh tokens and pairs their plain text with the hashes and expiry
 * times meant for the store, so a presented token has to go through the same hash before it is
 * looked up.
 */
#include "core/token_issuer.h"

#include <sodium.h>

namespace services {

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // Two hex digits per byte plus the terminating zero: 32 bytes need 65 characters.
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

std::string TokenIssuer::RandomToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char text[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes,
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return text;
}

std::string TokenIssuer::HashToken(std::string_view token) {
    return Sha256Hex(token);
}

// Expiry is absolute, in the seconds of now: issued at 1000, access ends at 4600 and refresh at
// 2593000.
IssuedTokens TokenIssuer::Issue(std::int64_t now) const {
    IssuedTokens tokens{RandomToken(), RandomToken(), {}};
    tokens.stored = {HashToken(tokens.accessToken), now + kAccessLifetime.count(),
                     HashToken(tokens.refreshToken), now + kRefreshLifetime.count()};
    return tokens;
}

}  // namespace services
