#pragma once

#include <functional>
#include <vector>

#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The pre-stage sheet, interim: the stage and difficulty, the hero's level and grenades, one
// toggle per booster the player owns, START and HOME. It opens when the stage scene starts (the
// HUD shows it in campaign mode); START spends one of each chosen booster, saves the choice and
// posts SelectBoosterDone, on which the stage begins. Buying boosters and refilling the special
// gun are not in this sheet yet.
class HudSelectBooster : public engine::Component {
  public:
    static constexpr const char* kStartSound = "sfx_start_mission";

    // Built hidden under `parent`; `onHome` leaves the stage (back to the menu).
    static HudSelectBooster& Create(engine::Scene& scene, engine::Transform& parent,
                                    std::function<void()> onHome);

    // Shown: refreshes every text and toggle; boosters no longer owned leave the choice.
    void OnEnable() override;
    // Owned: toggles the booster in the choice. Others: nothing.
    void Select(BoosterType type);
    bool IsSelected(BoosterType type) const;
    // While shown: hides the sheet, spends and saves the choice, posts SelectBoosterDone.
    void ClosePowerUpAndStartGame();
    void Home();

    // The booster kinds the sheet offers, in order (the grenade booster is not chosen here).
    static const std::vector<BoosterType>& Offered();

  private:
    struct Entry {
        BoosterType type;
        engine::Ref<engine::ui::Image> frame;
        engine::Ref<engine::ui::Text> count;
    };
    void Refresh();

    std::function<void()> onHome_;
    std::vector<Entry> entries_;
    engine::Ref<engine::ui::Text> stage_, difficulty_, level_, grenades_;
};
