#pragma once

#include <string>
#include <string_view>

#include "data/game_enums.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The support items of the survival HUD: buttons that heal the hero fully, add ten grenades,
// call a bomb strike or grant a booster for the wave, each a limited number of times in a run.
// The survival HUD calls Init of each once when a run starts. A click the player cannot pay for,
// or one past the item's rules, does nothing.
class BaseSupportItem : public engine::Component {
  public:
    static constexpr engine::Color kPriceAffordable{1, 0.92f, 0.016f, 1};

    engine::Ref<engine::ui::Button> icon;
    engine::Ref<engine::GameObject> groupFree, groupPrice;  // the free-use and price labels
    engine::Ref<engine::ui::Text> textPrice;
    int countUsed = 0;
    int priceUse = 0;  // of the next use

    virtual void Init();
    virtual void OnCompleteWave() {}
    virtual void Consume() = 0;
    // Usable or not; an unusable item shows neither label.
    virtual void Active(bool isActive);

  protected:
    // Shows the price group with `price`, red when `balance` cannot pay it.
    void ShowPrice(int price, int balance);
    static int Gems();
    static int Coins();
    // Names the use to the analytics hook with the item's word.
    static void ReportUse(std::string_view word);
};

// An item paid in gems: the first use is free, later ones cost `price`, at most `limit` uses.
class GemSupportItem : public BaseSupportItem {
  public:
    GemSupportItem(int price, int limit) : price_(price), limit_(limit) {}
    void Init() override;
    void Consume() override;

  protected:
    virtual bool IsUsableNow() const { return true; }
    virtual void OnUse() {}
    virtual void PostUse() = 0;

  private:
    int price_, limit_;
};

class SupportRestoreHp final : public GemSupportItem {
  public:
    static constexpr int kLimit = 2;
    SupportRestoreHp();

  protected:
    void PostUse() override;
};

class SupportBomb final : public GemSupportItem {
  public:
    static constexpr int kLimit = 2;
    SupportBomb();

  protected:
    void PostUse() override;
};

// Offers one booster (damage, critical or speed), once per wave, five times in a run; the offer
// is rolled again after each wave until it has been used five times.
class SupportBooster final : public GemSupportItem {
  public:
    static constexpr int kPrice = 20;
    static constexpr int kLimit = 5;
    SupportBooster();

    engine::Ref<engine::ui::Image> boosterImage;  // the offered booster's picture
    BoosterType type = BoosterType::None;
    bool isUsedCurrentWave = false;

    void Init() override;
    void OnCompleteWave() override;
    void Active(bool isActive) override;

  protected:
    bool IsUsableNow() const override { return !isUsedCurrentWave; }
    void OnUse() override { isUsedCurrentWave = true; }
    void PostUse() override;

  private:
    void RollBooster();
};

// Ten grenades of the equipped kind for coins, twice in a run.
class SupportGrenades final : public BaseSupportItem {
  public:
    static constexpr int kLimit = 2;
    void Init() override;
    void Consume() override;
};
