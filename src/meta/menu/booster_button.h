#pragma once

#include <optional>

#include "data/game_enums.h"
#include "data/static/static_records.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// One booster on the pre-stage sheet: its picture (choosing it toggles it for the stage), the
// count owned, the marker of a chosen booster and a buy button with the price. The grenade
// booster buys one F1 grenade and is not chosen.
class BoosterButton : public engine::Component {
  public:
    static constexpr int32_t kGrenadeF1 = 500;

    BoosterType type = BoosterType::None;
    std::optional<StaticBoosterData> data;

    static BoosterButton& Create(engine::Scene& scene, engine::Transform& parent, BoosterType type,
                                 engine::Vec2 position);

    void Load();
    // Too few coins: the click sound only. Else one more (a grenade for the grenade button),
    // the price spent, "sfx_purchase_success", BuyBooster posted.
    void Buy();
    // Owned: toggles the booster for the stage. Always posts SelectBooster with its record.
    void Select();

    bool IsGrenade() const { return type == BoosterType::Grenade; }
    int32_t Price() const { return data ? data->price : 0; }
    // Refreshes the chosen look (after another button changed the choice).
    void Highlight();

  private:
    engine::Ref<engine::ui::Image> frame_;
    engine::Ref<engine::ui::Text> remaining_, price_;
    engine::Ref<engine::GameObject> equip_;
};

// The sheet's shared warning colour (too few coins, nothing left).
engine::Color BoosterWarningColor();
