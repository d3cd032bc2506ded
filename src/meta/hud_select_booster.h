#pragma once

#include <functional>
#include <vector>

#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/menu/booster_button.h"

// The pre-stage sheet: the stage and difficulty (campaign), the hero's level, grenades, coins
// and gems, the boosters to buy and choose (BoosterButton), the chosen one's name and use, and
// the special gun's ammunition with its refill. It opens when the stage scene starts (the HUD
// shows it in campaign mode); START spends one of each chosen booster, saves the choice and
// posts SelectBoosterDone, on which the stage begins. HOME goes back to the menu.
class HudSelectBooster : public engine::Component {
  public:
    static constexpr const char* kStartSound = "sfx_start_mission";

    // Built hidden under `parent`; `onHome` leaves the stage (back to the menu).
    static HudSelectBooster& Create(engine::Scene& scene, engine::Transform& parent,
                                    std::function<void()> onHome);

    void Awake() override;
    // Shown: refreshes every text and button; boosters no longer owned leave the choice.
    void OnEnable() override;
    // Owned: toggles the booster in the choice. Others: nothing.
    void Select(BoosterType type);
    void Buy(BoosterType type);
    bool IsSelected(BoosterType type) const;
    // Fills the equipped special gun; with nothing missing a toast says so and nothing is spent.
    void BuyFullAmmo();
    // While shown: hides the sheet, spends and saves the choice, posts SelectBoosterDone.
    void ClosePowerUpAndStartGame();
    void Home();

    // The booster kinds the sheet offers, in order.
    static const std::vector<BoosterType>& Offered();
    int32_t CostBuyFullAmmo() const { return costBuyFullAmmo_; }
    bool IsRefillEnabled() const;

  private:
    void Refresh();
    void LoadSpecialGun();
    BoosterButton* Button(BoosterType type) const;

    std::function<void()> onHome_;
    std::vector<engine::Ref<BoosterButton>> buttons_;
    engine::Ref<engine::ui::Text> stage_, difficulty_, level_, grenades_, coins_, gems_;
    engine::Ref<engine::ui::Text> boosterName_, boosterDescription_;
    engine::Ref<engine::GameObject> gunBlock_, noGun_;
    engine::Ref<engine::ui::Image> gunPicture_;
    engine::Ref<engine::ui::Text> ammo_, refillPrice_;
    engine::Ref<engine::ui::Button> refill_;
    int32_t gunId_ = -1, maxAmmo_ = 0, costBuyFullAmmo_ = 0;
};
