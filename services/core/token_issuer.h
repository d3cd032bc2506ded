#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/store.h"

namespace services {

// A fresh pair of tokens as the caller gets them (the store keeps only their hashes).
struct IssuedTokens {
    std::string accessToken;
    std::string refreshToken;
    TokenPair stored;
};

// Opaque 256-bit random tokens. Access tokens live an hour, refresh tokens thirty days.
class TokenIssuer {
  public:
    static constexpr std::chrono::seconds kAccessLifetime{3600};
    static constexpr std::chrono::seconds kRefreshLifetime{30 * 24 * 3600};

    IssuedTokens Issue(std::int64_t now) const;
    // Hex SHA-256: what is stored and looked up for a token.
    static std::string HashToken(std::string_view token);
    static std::string RandomToken();
};

// Hex SHA-256 of any text.
std::string Sha256Hex(std::string_view text);

}  // namespace services
