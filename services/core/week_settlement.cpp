/*
 * Settles weeks that have ended through the store, and runs that pass on a background thread until
 * the worker is destroyed. The mutex guards only the stop flag; the pass itself runs unlocked, so
 * the destructor can set the flag meanwhile.
 */
#include "core/week_settlement.h"

#include <spdlog/spdlog.h>

#include "core/store.h"

namespace services {

int SettleFinishedWeeks(Store& store, std::chrono::sys_seconds now) {
    const std::int64_t seconds = now.time_since_epoch().count();
    int settled = 0;
    for (const std::string& week : store.UnsettledWeeksEndedBefore(seconds)) {
        const std::int64_t rows = store.SettleWeek(week, seconds);
        spdlog::info("week {} settled with {} players", week, rows);
        ++settled;
    }
    return settled;
}

// The thread enters Run at once and uses the other members, so thread_ has to stay the last one
// declared.
SettlementWorker::SettlementWorker(Store& store, std::function<std::chrono::sys_seconds()> clock,
                                   std::chrono::seconds interval)
    : store_(store), clock_(std::move(clock)), interval_(interval), thread_([this] { Run(); }) {}

SettlementWorker::~SettlementWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SettlementWorker::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        try {
            SettleFinishedWeeks(store_, clock_());
        } catch (const std::exception& error) {
            spdlog::error("week settlement failed: {}", error.what());
        }
        lock.lock();
        // The predicate is tested before sleeping, so a stop requested during the pass ends the
        // loop without waiting out an interval.
        wake_.wait_for(lock, interval_, [this] { return stopping_; });
    }
}

}  // namespace services
