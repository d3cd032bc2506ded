#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/sdk/aes_encryption.h"

namespace Brindle::Sdk::SecurityHelper {

// The stored form of a profile text: hash(plain) + "." + AES(plain), so that a value edited
// outside the game fails its check and reads as absent. Base64 never contains '.', so the split
// is unambiguous.
class DataEncryption {
  public:
    enum class HASH_MODE { MODE_0_NO_HASH = 0, MODE_1_MD5 = 1, MODE_2_SHA256 = 2 };

    static constexpr char delimiter = '.';

    DataEncryption(std::string_view password, std::string_view salt);

    // Mode 0: AES(plain) alone; modes 1 and 2: lower-case hex MD5 / SHA-256 of plain, '.', AES.
    std::string Encrypt(std::string_view plain) const;
    // Absent when the text does not decrypt or its hash does not match (in decryptionHashMode).
    std::optional<std::string> Decrypt(std::string_view stored) const;

    const AesEncryption aesEncryption;
    HASH_MODE encryptionHashMode = HASH_MODE::MODE_1_MD5;
    HASH_MODE decryptionHashMode = HASH_MODE::MODE_1_MD5;
};

}  // namespace Brindle::Sdk::SecurityHelper
