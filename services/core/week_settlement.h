#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

class Store;

// Freezes the final positions of every week that has ended, so claims read one settled board.
// Returns the number of weeks settled.
int SettleFinishedWeeks(Store& store, std::chrono::sys_seconds now);

// The worker role on one machine: settles finished weeks at start and then at each interval.
class SettlementWorker {
  public:
    SettlementWorker(Store& store, std::function<std::chrono::sys_seconds()> clock,
                     std::chrono::seconds interval);
    ~SettlementWorker();
    SettlementWorker(const SettlementWorker&) = delete;
    SettlementWorker& operator=(const SettlementWorker&) = delete;

  private:
    void Run();

    Store& store_;
    std::function<std::chrono::sys_seconds()> clock_;
    std::chrono::seconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace services
