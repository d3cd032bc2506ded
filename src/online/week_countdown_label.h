#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"

namespace online {

// The tournament week as the service tells it: the week's dates and the time left, counting
// down each second; "OFFLINE" plainly while the service cannot be reached. It asks the service
// again now and then while it is shown, and when the week runs out (a new week starts only on
// the service's word). Shown while the game is offline, it asks at once.
class WeekCountdownLabel : public engine::Component {
  public:
    // While shown, the service is asked again after this many unscaled seconds.
    static constexpr float kRefreshSeconds = 30;

    // The label in `parent` (canvas units, anchored like every screen's widgets).
    static WeekCountdownLabel& Mount(engine::Scene& scene, engine::Transform& parent,
                                     engine::Vec2 anchor, engine::Vec2 position);

    // What the label shows now.
    static std::string DescribeNow();

    void OnEnable() override;
    void Update() override;

  private:
    void Show();

    float sinceRefresh_ = 0;
    bool askedAtWeekEnd_ = false;
};

}  // namespace online
