/*
 * Holds the one current clock as a plain, non-owning pointer that its provider sets and clears.
 */
#include "online/service_clock.h"

namespace online {

namespace {
ServiceClock* current = nullptr;
}

ServiceClock* ServiceClock::Current() {
    return current;
}

void ServiceClock::Provide(ServiceClock& clock) {
    current = &clock;
}

void ServiceClock::Withdraw(const ServiceClock& clock) {
    // A late withdrawal by a replaced clock must not remove its successor.
    if (current == &clock) current = nullptr;
}

}  // namespace online
