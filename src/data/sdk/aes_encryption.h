#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Brindle::Sdk::SecurityHelper {

// AES-128-CBC with PKCS#7 padding and a fixed key and IV, both derived from a password and a salt
// with PBKDF2-HMAC-SHA1 (100 iterations; derived bytes 0-15 are the key, 16-31 the IV). Equal
// texts always give equal cipher texts, which the profile relies on for its key names.
class AesEncryption {
  public:
    AesEncryption(std::string_view password, std::string_view salt);

    // Bytes of text -> AES -> standard Base64 (with padding, no line breaks).
    std::string Encrypt(std::string_view text) const;
    // Strict Base64 -> AES -> bytes; absent on any failure (bad Base64, bad length or padding).
    std::optional<std::string> Decrypt(std::string_view text) const;

  private:
    std::array<unsigned char, 16> key_{};
    std::array<unsigned char, 16> iv_{};
    bool derived_ = false;  // false only if the crypto library refused the derivation
};

}  // namespace Brindle::Sdk::SecurityHelper
