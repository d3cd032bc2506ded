#pragma once

#include <chrono>
#include <optional>

#include "online/service_clock.h"

namespace meta_test {

// The service's clock as a test sets it: it answers at once with the time held, or never while
// it holds none. It is the game's clock from its creation or Use() for as long as it lives.
class TestServiceClock : public online::ServiceClock {
  public:
    TestServiceClock() { Provide(*this); }
    ~TestServiceClock() override { Withdraw(*this); }

    // Takes over from the game's own clock, which the first scene provides.
    void Use() { Provide(*this); }
    void Set(std::chrono::sys_seconds now, int code = 0) { answer_ = {code, now}; }
    void Advance(std::chrono::seconds by) { answer_->dateTime += by; }
    void Forget() { answer_.reset(); }

    void StartGetData(bool /*forceRenew*/, online::MasterInfoCallback callback) override {
        ++requests;
        if (answer_ && callback) callback(*answer_);
    }
    bool IsDataFetched() const override { return answer_.has_value(); }

    int requests = 0;

  private:
    std::optional<online::MasterInfoResponse> answer_;
};

}  // namespace meta_test
