#pragma once

#include <chrono>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "online/service_clock.h"

// Decides, once per program run, whether a new day has begun: at least 24 hours of the service's
// time since the last new day ("data_last_login"). The machine's clock is never asked: without
// an answer from the service nothing is decided and CheckTimeNewDayDone is not posted; a later
// menu visit asks again. A new day resets the daily counters, tops the tickets up and moves the
// daily gift on, then posts NewDay; CheckTimeNewDayDone follows, and NewVersionAvailable when the
// service says this client is out of date.
class DailyChecker : public engine::Component {
  public:
    static constexpr std::chrono::hours kDayLength{24};

    // Puts the check on the menu's root; it runs as the menu starts.
    static DailyChecker& Mount(engine::GameObject& menuRoot);

    void Start() override;
    void Check();

    // The check has run in this program run.
    static inline bool alreadyCheck = false;

  private:
    engine::Routine CheckNextFrame();
    void OnAnswer(const online::MasterInfoResponse& answer);
};
