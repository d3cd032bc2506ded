#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace services {

// Counts events per key in fixed windows: "at most N per window". Memory stays bounded: when
// the table grows past its cap, windows that have ended are dropped first, then everything.
class RateLimiter {
  public:
    struct Rule {
        int limit;
        std::chrono::seconds window;
    };
    explicit RateLimiter(std::size_t maxKeys = 100000) : maxKeys_(maxKeys) {}

    // Counts one event for `key` at `now`; false when the key is past its limit.
    bool Allow(const std::string& key, const Rule& rule, std::int64_t now);
    // Reports whether `key` is past its limit without counting.
    bool Exceeded(const std::string& key, const Rule& rule, std::int64_t now);
    void Forget(const std::string& key);

  private:
    struct Window {
        std::int64_t start = 0;
        int count = 0;
    };
    Window& WindowOf(const std::string& key, const Rule& rule, std::int64_t now);

    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    std::size_t maxKeys_;
};

}  // namespace services
