#pragma once

#include <bit>
#include <cstdint>
#include <random>
#include <utility>

namespace Brindle::Sdk::PrefsHelper {

// A 32-bit number kept XOR-ed with a key that changes on every write, so that a memory scanner
// looking for the value the player sees does not find it.
template <typename T>
class ObscuredValue {
    static_assert(sizeof(T) == sizeof(uint32_t), "32-bit numbers only");

  public:
    explicit ObscuredValue(T value = T{}) { Set(value); }

    T Get() const { return std::bit_cast<T>(bits_ ^ key_); }
    void Set(T value) {
        key_ = NextKey();
        bits_ = std::bit_cast<uint32_t>(value) ^ key_;
    }

  private:
    // Not the game's seeded generator: these keys must not be reproducible, and drawing them
    // must not shift the game's random sequence.
    static uint32_t NextKey() {
        static std::minstd_rand generator{std::random_device{}()};
        return static_cast<uint32_t>(generator()) * 2654435761u;
    }

    uint32_t key_ = 0;
    uint32_t bits_ = 0;
};

// The same interface for values that are kept as they are.
template <typename T>
class PlainValue {
  public:
    explicit PlainValue(T value = T{}) : value_(std::move(value)) {}
    const T& Get() const { return value_; }
    void Set(T value) { value_ = std::move(value); }

  private:
    T value_;
};

}  // namespace Brindle::Sdk::PrefsHelper
