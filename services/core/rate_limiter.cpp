/*
 * Keeps one start time and count per key and restarts them once the rule's window has passed. The
 * public methods hold the mutex for as long as they use the reference from WindowOf, since another
 * call could erase that entry.
 */
#include "core/rate_limiter.h"

namespace services {

RateLimiter::Window& RateLimiter::WindowOf(const std::string& key, const Rule& rule,
                                           std::int64_t now) {
    if (windows_.size() >= maxKeys_ && !windows_.contains(key)) {
        std::erase_if(windows_, [&](const auto& item) {
            return now - item.second.start >= rule.window.count();
        });
        if (windows_.size() >= maxKeys_) windows_.clear();
    }
    Window& window = windows_[key];
    // With a 60-second window begun at 1000, an event at 1059 still counts in it and one at 1060
    // starts afresh.
    if (now - window.start >= rule.window.count()) window = {now, 0};
    return window;
}

bool RateLimiter::Allow(const std::string& key, const Rule& rule, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Window& window = WindowOf(key, rule, now);
    // Refused events are not counted, so retrying does not push the count further.
    if (window.count >= rule.limit) return false;
    ++window.count;
    return true;
}

bool RateLimiter::Exceeded(const std::string& key, const Rule& rule, std::int64_t now) {
    std::lock_guard lock(mutex_);
    return WindowOf(key, rule, now).count >= rule.limit;
}

void RateLimiter::Forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    windows_.erase(key);
}

}  // namespace services
