/*
 * Puts a hash of the plain text in front of its cipher text when storing; when reading, it
 * decrypts first, hashes the result and compares. Writing and reading follow separate mode fields,
 * so a text is readable only while the decryption mode equals the mode it was written in.
 */
#include "data/sdk/data_encryption.h"

#include <algorithm>
#include <vector>

#include "data/sdk/hash_helper.h"

namespace Brindle::Sdk::SecurityHelper {

namespace {

std::string Hash(DataEncryption::HASH_MODE mode, std::string_view text) {
    switch (mode) {
        case DataEncryption::HASH_MODE::MODE_1_MD5:
            return HashHelper::HashMD5(text);
        case DataEncryption::HASH_MODE::MODE_2_SHA256:
            return HashHelper::HashSHA256(text);
        // Encrypt and Decrypt both return before hashing in this mode.
        case DataEncryption::HASH_MODE::MODE_0_NO_HASH:
            break;
    }
    return {};
}

// Pieces between delimiters, empty ones dropped.
std::vector<std::string_view> Split(std::string_view text, char delimiter) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // "ab.cd" gives "ab" (end 2), then "cd" (end 5); start becomes 6, past the size of 5, and the
    // loop ends.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(delimiter, start), text.size());
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace

DataEncryption::DataEncryption(std::string_view password, std::string_view salt)
    : aesEncryption(password, salt) {}

std::string DataEncryption::Encrypt(std::string_view plain) const {
    std::string cipher = aesEncryption.Encrypt(plain);
    if (encryptionHashMode == HASH_MODE::MODE_0_NO_HASH) return cipher;
    return Hash(encryptionHashMode, plain) + delimiter + cipher;
}

std::optional<std::string> DataEncryption::Decrypt(std::string_view stored) const {
    if (decryptionHashMode == HASH_MODE::MODE_0_NO_HASH) return aesEncryption.Decrypt(stored);
    const std::vector<std::string_view> pieces = Split(stored, delimiter);
    if (pieces.size() != 2) return std::nullopt;
    std::optional<std::string> plain = aesEncryption.Decrypt(pieces[1]);
    // The comparison is exact, so a hash rewritten in upper-case hex is refused too.
    if (!plain || Hash(decryptionHashMode, *plain) != pieces[0]) return std::nullopt;
    return plain;
}

}  // namespace Brindle::Sdk::SecurityHelper
