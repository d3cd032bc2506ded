#pragma once

#include <chrono>
#include <functional>

namespace online {

// The time service's answer: its status code (0 = this client is current) and its date and time.
struct MasterInfoResponse {
    int code = 0;
    std::chrono::sys_seconds dateTime{};
};
using MasterInfoCallback = std::function<void(const MasterInfoResponse&)>;

// The authoritative clock of the game's own service, for every feature that must not trust the
// machine's clock (new days, tournament weeks, ticket refills). `MasterInfo` provides it in the
// game; tests provide their own. Used on the main thread only.
class ServiceClock {
  public:
    virtual ~ServiceClock() = default;
    // Serves `callback` with an answer: at once when one is held and `forceRenew` is false,
    // otherwise when the request in flight ends. A callback is never served without an answer.
    virtual void StartGetData(bool forceRenew, MasterInfoCallback callback) = 0;
    virtual bool IsDataFetched() const = 0;

    // The clock in use, or null while there is none. A provider withdraws itself before it goes.
    static ServiceClock* Current();
    static void Provide(ServiceClock& clock);
    static void Withdraw(const ServiceClock& clock);
};

}  // namespace online
