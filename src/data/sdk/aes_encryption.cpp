/*
 * Derives a key and an IV from the password and salt once, in the constructor, and uses them to
 * turn texts into Base64 cipher text and back through OpenSSL. Encrypt and Decrypt create their
 * own cipher context per call, so the object holds nothing but the key, the IV and the flag
 * telling whether the derivation worked. While that flag is false, Encrypt returns an empty string
 * and Decrypt returns nothing. Decrypt goes through a strict Base64 decoder before any cipher
 * work.
 */
#include "data/sdk/aes_encryption.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Brindle::Sdk::SecurityHelper {

namespace {

// Part of the stored format: another count gives another key and IV, and then neither the existing
// key names nor their values would be recognised.
constexpr unsigned int kIterations = 100;

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct KdfFree {
    void operator()(EVP_KDF* kdf) const { EVP_KDF_free(kdf); }
};
struct KdfCtxFree {
    void operator()(EVP_KDF_CTX* ctx) const { EVP_KDF_CTX_free(ctx); }
};

bool Pbkdf2Sha1(std::string_view password, std::string_view salt, unsigned char* out,
                size_t length) {
    const std::unique_ptr<EVP_KDF, KdfFree> kdf(EVP_KDF_fetch(nullptr, "PBKDF2", nullptr));
    if (!kdf) return false;
    const std::unique_ptr<EVP_KDF_CTX, KdfCtxFree> ctx(EVP_KDF_CTX_new(kdf.get()));
    if (!ctx) return false;
    // OSSL_PARAM wants non-const pointers, hence these copies of the views; they and the other
    // locals must live until the derive call, since the array only points at them.
    std::string passwordCopy(password);
    std::string saltCopy(salt);
    char digest[] = "SHA1";
    unsigned int iterations = kIterations;
    // The SP 800-132 minimums (1000 iterations, 16-byte salt) are off by default ("pkcs5" = 1);
    // the stored data was written with fewer, so they must stay off.
    int pkcs5 = 1;
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, passwordCopy.data(),
                                          passwordCopy.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, saltCopy.data(), saltCopy.size()),
        OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iterations),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_int(OSSL_KDF_PARAM_PKCS5, &pkcs5),
        OSSL_PARAM_construct_end(),
    };
    return EVP_KDF_derive(ctx.get(), out, length, params) == 1;
}

// Fetched once: naming the cipher per call makes OpenSSL look it up in its provider every time
// (a profile encrypts every value it stores). Kept for the life of the process.
const EVP_CIPHER* Aes128Cbc() {
    // A failed fetch is remembered as null as well; each call then falls back to OpenSSL's
    // built-in cipher object.
    static EVP_CIPHER* const fetched = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    return fetched ? fetched : EVP_aes_128_cbc();
}

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string EncodeBase64(const unsigned char* data, size_t size) {
    // EVP_EncodeBlock writes four characters per started group of three bytes, plus a terminating
    // NUL. For 16 bytes that is 18 / 3 * 4 + 1 = 25, and the resize below drops the NUL to leave
    // 24.
    std::string out((size + 2) / 3 * 4 + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<size_t>(length));
    return out;
}

// Only the canonical form is accepted: length a multiple of four, no white space, at most two '='
// and only at the end, unused bits zero. (OpenSSL's block decoder trims white space and returns
// padding as extra zero bytes, so it cannot do this check.)
std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    // Stops at two: a third '=' counts as an ordinary symbol and is refused by SextetOf, as is one
    // anywhere before the end.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t symbols = last ? 4 - padding : 4;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            int sextet = 0;
            // Padding positions add six zero bits, so a group is 24 bits wide in every case and
            // the shifts below need no special case.
            if (j < symbols && (sextet = SextetOf(text[i + j])) < 0) return std::nullopt;
            group = group << 6 | static_cast<uint32_t>(sextet);
        }
        const size_t bytes = symbols - 1;
        // With one or two bytes in the group, the bits below them must be zero, or several texts
        // would decode to the same bytes. "QQ==" gives 0x410000, whose low 16 bits are zero, and
        // decodes to "A"; "QR==" gives 0x411000 and is refused.
        if (bytes < 3 && (group & ((1u << (8 * (3 - bytes))) - 1)) != 0) return std::nullopt;
        for (size_t b = 0; b < bytes; ++b) out += static_cast<char>(group >> (16 - 8 * b) & 0xff);
    }
    return out;
}

}  // namespace

AesEncryption::AesEncryption(std::string_view password, std::string_view salt) {
    unsigned char derived[32];
    // One 32-byte derivation serves both the key and the IV, so changing the password or the salt
    // changes both.
    derived_ = Pbkdf2Sha1(password, salt, derived, sizeof derived);
    if (!derived_) {
        spdlog::error("Profile encryption: key derivation unavailable; values cannot be stored");
        return;
    }
    std::copy(derived, derived + 16, key_.begin());
    std::copy(derived + 16, derived + 32, iv_.begin());
}

// An empty result means failure, because even an empty text encrypts to one padding block, which
// is 24 Base64 characters.
std::string AesEncryption::Encrypt(std::string_view text) const {
    const std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!derived_ || !ctx ||
        EVP_EncryptInit_ex2(ctx.get(), Aes128Cbc(), key_.data(), iv_.data(), nullptr) != 1) {
        return {};
    }
    // PKCS#7 adds 1 to 16 bytes, so one extra block is enough: 5 bytes of text become 16, and 16
    // become 32.
    std::string cipher(text.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptUpdate(ctx.get(), out, &written,
                          reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out + written, &finalWritten) != 1) {
        return {};
    }
    return EncodeBase64(out, static_cast<size_t>(written + finalWritten));
}

std::optional<std::string> AesEncryption::Decrypt(std::string_view text) const {
    const std::optional<std::string> cipher = DecodeBase64(text);
    // Encrypt produces at least one whole block, so an empty text or a partial block cannot have
    // come from it.
    if (!cipher || cipher->empty() || cipher->size() % 16 != 0) return std::nullopt;
    const std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!derived_ || !ctx ||
        EVP_DecryptInit_ex2(ctx.get(), Aes128Cbc(), key_.data(), iv_.data(), nullptr) != 1) {
        return std::nullopt;
    }
    // OpenSSL may need room for one block more than the input while decrypting; the surplus is cut
    // off at the end.
    std::string plain(cipher->size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptUpdate(ctx.get(), out, &written,
                          reinterpret_cast<const unsigned char*>(cipher->data()),
                          static_cast<int>(cipher->size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + written, &finalWritten) != 1) {
        return std::nullopt;  // wrong padding: another key, or a damaged or edited text
    }
    // The real length is known only after the final step has removed the padding: a single 16-byte
    // block holds 0 to 15 bytes of text.
    plain.resize(static_cast<size_t>(written + finalWritten));
    return plain;
}

}  // namespace Brindle::Sdk::SecurityHelper
