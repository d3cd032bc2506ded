/*
 * Hashes and checks passwords with libsodium, letting only a fixed number of computations run at
 * once. Hash and Verify each hold a semaphore slot while they compute, so extra callers block
 * until one is free. The constructor starts libsodium and prepares the decoy that Waste verifies
 * against.
 */
#include "core/password_hasher.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace services {

PasswordCost PasswordCost::CheapForTests() {
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

namespace {

class Slot {
  public:
    explicit Slot(std::counting_semaphore<64>& slots) : slots_(slots) { slots_.acquire(); }
    ~Slot() { slots_.release(); }

  private:
    std::counting_semaphore<64>& slots_;
};

}  // namespace

// A count of 0 would block the first caller forever and one above 64 exceeds the semaphore's
// maximum, hence the clamp.
PasswordHasher::PasswordHasher(PasswordCost cost, int concurrent)
    : cost_(cost), slots_(std::clamp(concurrent, 1, 64)) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    decoy_ = Hash("decoy password of no account").value_or("");
}

std::optional<std::string> PasswordHasher::Hash(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    Slot slot(slots_);
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost_.passes,
                              cost_.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool PasswordHasher::Verify(std::string_view storedHash, std::string_view password) {
    // libsodium expects a zero-terminated string, which a string_view does not promise.
    const std::string hash(storedHash);
    Slot slot(slots_);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool PasswordHasher::NeedsRehash(std::string_view storedHash) const {
    const std::string hash(storedHash);
    // Nonzero also covers a higher cost than the current one and a string libsodium cannot parse.
    return crypto_pwhash_str_needs_rehash(hash.c_str(), cost_.passes, cost_.memoryBytes) != 0;
}

void PasswordHasher::Waste(std::string_view password) {
    if (!decoy_.empty()) Verify(decoy_, password);
}

}  // namespace services
