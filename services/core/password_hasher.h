#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

namespace services {

// Argon2id cost. Production: 19 MiB and 2 passes (the floor for interactive logins); tests may
// use a cheaper cost, never the program itself.
struct PasswordCost {
    std::uint64_t passes = 2;
    std::size_t memoryBytes = 19u << 20;
    static PasswordCost Production() { return {}; }
    static PasswordCost CheapForTests();
};

// Argon2id through libsodium, with at most a few hashes at once so a burst of logins cannot
// take every core or all memory.
class PasswordHasher {
  public:
    explicit PasswordHasher(PasswordCost cost, int concurrent = 2);

    std::optional<std::string> Hash(std::string_view password);
    bool Verify(std::string_view storedHash, std::string_view password);
    // True when a stored hash was made with a lower cost than the current one.
    bool NeedsRehash(std::string_view storedHash) const;
    // Spends the time of one verification, so an unknown name answers as slowly as a known one.
    void Waste(std::string_view password);
    const PasswordCost& Cost() const { return cost_; }

  private:
    PasswordCost cost_;
    std::counting_semaphore<64> slots_;
    std::string decoy_;
};

}  // namespace services
