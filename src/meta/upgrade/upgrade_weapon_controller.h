#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "meta/upgrade/preview/rambo_preview.h"
#include "meta/upgrade/weapon_kinds.h"

// A tab of the weapons screen, with the badge shown while an owned weapon of its kind is new.
class UpgradeTab : public engine::Component {
  public:
    WeaponTab tab = WeaponTab::None;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::GameObject> badge;

    void OnClick();
    void Highlight(bool on);
    void UpdateNotification();
};

// One row of the weapons list: picture, name, level, and the equipped, selected and new marks.
class CellViewWeapon : public engine::Component {
  public:
    CellViewWeaponData data;
    engine::Ref<engine::ui::Image> background, picture;
    engine::Ref<engine::ui::Text> textName, textLevel;
    engine::Ref<engine::GameObject> labelEquipped, labelNew, upgradeEffect;

    void SetData(const CellViewWeaponData& row);
    void UpdateInformation();
    void SelectWeaponCellView();

    void Update() override;

  private:
    float effectLeft_ = 0;
};

// The weapons screen: four tabs (normal guns, special guns, grenades, melee weapons), the list of
// the tab's weapons and the selected one's stats, grades, battle power and prices. Unlocking,
// upgrading, equipping, refilling a special gun and buying grenades spend through the records,
// which save at once; a short purse changes nothing and says so in a toast.
class UpgradeWeaponController : public engine::Component, public engine::ui::ListDataSource {
  public:
    static constexpr int kStatRows = 4;
    static constexpr float kCellHeight = 96;

    static UpgradeWeaponController& Build(engine::Scene& scene, engine::Transform& parent);

    WeaponTab currentWeaponTab = WeaponTab::None;
    int32_t SelectingGunId = 0, SelectingGrenadeId = 500, SelectingMeleeWeaponId = 600;
    int32_t requireCoinBuyWeapon = 0, requireGemBuyWeapon = 0, requireMedalBuyWeapon = 0,
            requireCoinUpgrade = 0, requireCoinBuyFullAmmo = 0, requireCoinBuyPerGrenade = 0;
    std::vector<CellViewWeaponData> rows;  // the current tab's list
    // Opens the shop's coin page after the "not enough coins" toast of an unlock, an upgrade or a
    // grenade; unset: the toast alone.
    std::function<void()> onShortOfCoins;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSwitchTab(WeaponTab tab);
    void OnSelectWeaponCellView(int32_t id);
    void EquipWeapon();
    void UnlockWeaponByCoin() { Unlock(WayToObtain::Coin); }
    void UnlockWeaponByGem() { Unlock(WayToObtain::Gem); }
    void UnlockWeaponByMedal() { Unlock(WayToObtain::Medal); }
    void UpgradeWeapon();
    void BuyFullAmmo();
    void BuyGrenade();
    // Rebuilds the list after outside changes.
    void Refresh();
    void UpdateWeaponInformation();

    int GetNumberOfCells() override { return static_cast<int>(rows.size()); }
    float GetCellViewSize(int) override { return kCellHeight; }
    engine::GameObject& CreateCellView(engine::Transform& parent) override;
    void BindCellView(engine::GameObject& cell, int dataIndex) override;

    int32_t SelectedId() const;

    // The screen's parts, for its tests.
    std::array<engine::Ref<UpgradeTab>, 4> tabs;
    engine::Ref<engine::ui::RecyclingList> list;
    engine::Ref<engine::ui::Text> textName, textBattlePower, textAmmo, textAmmoPrice,
        textGrenadeQuantity, textGrenadePrice;
    struct StatRowView {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Text> label, now, max, grade;
    };
    std::array<StatRowView, kStatRows> statRows;
    engine::Ref<engine::ui::Button> buttonUpgrade, buttonEquip, buttonBuyCoin, buttonBuyGem,
        buttonBuyMedal, buttonDailyQuest, buttonBuyAmmo, buttonBuyGrenade;
    engine::Ref<engine::ui::Text> textUpgradePrice, textCoinPrice, textGemPrice, textMedalPrice;
    engine::Ref<RamboPreview> preview;

  private:
    // The preview hero takes up the selected weapon.
    void HoldInPreview();
    void ShortOfCoins();
    void SetSelected(int32_t id);
    void Unlock(WayToObtain currency);
    void ReloadList();
    void UpdateTabBadges();
    void UpdateStats(int32_t level, int32_t maxLevel);
    void UpdatePrices(const WeaponOffer& offer, int32_t level, int32_t maxLevel);

    std::unique_ptr<WeaponKind> kind_;
};
