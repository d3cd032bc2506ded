/*
 * Runs a one-shot OpenSSL digest over the text and spells it in hexadecimal; the two public
 * methods differ only in the algorithm they pass.
 */
#include "data/sdk/hash_helper.h"

#include <openssl/evp.h>

namespace Brindle::Sdk::SecurityHelper {

namespace {

std::string HexDigest(const EVP_MD* md, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Empty means OpenSSL refused the digest; success gives 32 characters for MD5 and 64 for
    // SHA-256.
    if (EVP_Digest(text.data(), text.size(), digest, &length, md, nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xf];
    }
    return hex;
}

}  // namespace

std::string HashHelper::HashMD5(std::string_view text) {
    return HexDigest(EVP_md5(), text);
}

std::string HashHelper::HashSHA256(std::string_view text) {
    return HexDigest(EVP_sha256(), text);
}

}  // namespace Brindle::Sdk::SecurityHelper
