/*
 * Runs the weapon screen: four tabs, a recycling list of weapons, and a card that shows the
 * selected weapon's stats and sells unlocks, levels, ammunition and grenades. Tabs and cells post
 * events, which the controller receives through the listeners set in Awake. currentWeaponTab
 * decides which WeaponKind sits in kind_, and that object supplies the rows, offers, levels and
 * ownership behind the shared code. `rows` is a copy of that data for the list, so a change to the
 * records must be followed by a patch of the rows or by Refresh. UpdateWeaponInformation redraws
 * the card and restores the stored prices.
 */
#include "meta/upgrade/upgrade_weapon_controller.h"

#include <algorithm>
#include <string>

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"
#include "meta/upgrade/upgrade_colors.h"

namespace ub = framework::ui_builders;
using engine::Vec2;
using framework::EventID;
namespace colors = upgrade_colors;

namespace {

// In tab order: Build gives caption i to the tab whose WeaponTab value is i + 1, so the order here
// must follow the enum.
constexpr const char* kTabCaptions[] = {"RIFLE", "SPECIAL", "GRENADE", "MELEE"};
// Indexed by a stat's grade, as are the colours below. The two arrays must keep the same length
// and order.
constexpr const char* kGradeNames[] = {"C", "B", "A", "S", "SS"};
constexpr engine::Color kGradeColors[] = {{0.7f, 0.7f, 0.7f, 1},
                                          {0.4f, 0.8f, 1, 1},
                                          {0.5f, 1, 0.45f, 1},
                                          {1, 0.8f, 0.2f, 1},
                                          {1, 0.35f, 0.3f, 1}};
// Tabs use the selected and normal colours too, through UpgradeTab::Highlight.
constexpr engine::Color kCellSelected{0.98f, 0.74f, 0.2f, 1};
constexpr engine::Color kCellLocked{0.25f, 0.27f, 0.3f, 0.95f};
constexpr engine::Color kCellNormal{0.14f, 0.22f, 0.34f, 0.95f};
constexpr float kEffectSeconds = 0.6f;
// The weapons the tutorial waits for. They are compared together with the current tab, not by id
// alone.
constexpr int32_t kUziId = 0, kKameId = 107;

void Toast(const std::string& text) {
    if (Popup* popup = Popup::Instance()) popup->ShowToastMessage(text);
}

void Sound(const char* name) {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfx(name);
}

// Anything other than gems or medals is counted as coins. Without a resource record the balance is
// 0, so a positive price shows as too high.
int32_t Balance(WayToObtain currency) {
    if (!GameData::playerResources) return 0;
    switch (currency) {
        case WayToObtain::Gem:
            return GameData::playerResources->gem;
        case WayToObtain::Medal:
            return GameData::playerResources->medal;
        default:
            return GameData::playerResources->coin;
    }
}

// Only a balance below the price gives the warning colour: 500 coins against a price of 500 stay
// normal.
engine::Color PriceColor(int32_t price, WayToObtain currency) {
    return Balance(currency) < price ? colors::kWarning : colors::kNormal;
}

// A button with its caption above a currency picture and the price.
engine::ui::Button& PriceButton(engine::Scene& scene, engine::Transform& parent, const char* name,
                                const char* caption, const char* icon, Vec2 at,
                                std::function<void()> onClick, engine::Ref<engine::ui::Text>& price,
                                engine::Color color = {0.95f, 0.62f, 0.12f, 1}) {
    // The button's own caption is left empty because the caption, icon and amount are separate
    // children. The amount's label goes back through `price`, so that UpdatePrices can rewrite it
    // alone.
    engine::ui::Button& b =
        ub::TextButton(scene, parent, name, "", {0, 0}, {210, 70}, at, std::move(onClick), color);
    ub::Label(scene, b.transform(), "Caption", caption, 20, {0.5f, 0}, {200, 28}, {0, 5});
    ub::Picture(scene, b.transform(), "Icon", icon, {0, 0}, {30, 30}, {46, 34});
    price = engine::Ref<engine::ui::Text>(ub::Label(scene, b.transform(), "Price", "", 24, {0, 0},
                                                    {120, 32}, {82, 33},
                                                    engine::ui::TextAnchor::MiddleLeft));
    return b;
}

}  // namespace

// ---- tabs and cells -----------------------------------------------------------------------

void UpgradeTab::OnClick() {
    // The tab does not know the controller. It posts its own value as a number, and the
    // controller's listener turns it back into a WeaponTab.
    framework::PostEvent<EventID::SwichTabUpgradeWeapon>(static_cast<int32_t>(tab));
}

void UpgradeTab::Highlight(bool on) {
    if (auto* b = background.Get()) b->SetColor(on ? kCellSelected : kCellNormal);
}

// Lights the badge when at least one weapon of this tab is both unlocked and new; a new weapon
// that is still locked does not count. The rows are built afresh from the records, so the result
// does not depend on which tab is open.
void UpgradeTab::UpdateNotification() {
    const auto kind = WeaponKind::Of(tab);
    bool anyNew = false;
    if (kind)
        for (const CellViewWeaponData& row : kind->Rows(-1)) anyNew |= !row.isLock && row.isNew;
    if (auto* b = badge.Get()) b->SetActive(anyNew);
}

// Copies the row into the cell, so later changes to the controller's rows show up only after
// another bind. A row marked as upgrading also starts the flash, which Update ends after
// kEffectSeconds.
void CellViewWeapon::SetData(const CellViewWeaponData& row) {
    const bool upgrading = row.isUpgrading;
    data = row;
    UpdateInformation();
    if (upgrading) {
        effectLeft_ = kEffectSeconds;
        if (auto* e = upgradeEffect.Get()) e->SetActive(true);
    }
}

void CellViewWeapon::UpdateInformation() {
    if (auto* p = picture.Get()) p->SetDrawable(data.weaponImage);
    if (auto* t = textName.Get()) {
        t->SetText(data.weaponName);
        // Selection takes precedence over the lock, both here and for the background: a locked
        // weapon that is selected gets the selected colours.
        t->SetColor(data.isSelected ? engine::Color{0.1f, 0.08f, 0.02f, 1}
                    : data.isLock   ? engine::Color{0.7f, 0.7f, 0.7f, 1}
                                    : colors::kNormal);
    }
    if (auto* t = textLevel.Get()) {
        t->gameObject().SetActive(!data.isLock);
        t->SetText(engine::Format("LV {0}", data.level));
    }
    if (auto* b = background.Get())
        b->SetColor(data.isSelected ? kCellSelected : data.isLock ? kCellLocked : kCellNormal);
    if (auto* l = labelEquipped.Get()) l->SetActive(data.isEquipped);
    if (auto* l = labelNew.Get()) l->SetActive(data.isNew);
}

void CellViewWeapon::SelectWeaponCellView() {
    // Hidden at once by the cell itself, because the controller does not refresh the list when the
    // weapon tapped is already the selected one.
    if (auto* l = labelNew.Get()) l->SetActive(false);
    framework::PostEvent<EventID::SelectWeaponCellView>(data.id);
}

// Counts the flash down in unscaled time, so a slowed or paused game clock does not hold it. At 60
// frames a second, 0.6 seconds lasts about 36 frames.
void CellViewWeapon::Update() {
    if (effectLeft_ <= 0) return;
    effectLeft_ -= engine::Time::unscaledDeltaTime();
    if (effectLeft_ <= 0)
        if (auto* e = upgradeEffect.Get()) e->SetActive(false);
}

// ---- the screen ---------------------------------------------------------------------------

UpgradeWeaponController& UpgradeWeaponController::Build(engine::Scene& scene,
                                                        engine::Transform& parent) {
    engine::ui::RectTransform& root = engine::ui::CreateUiObject(scene, "Upgrade Weapon", parent);
    root.Stretch();
    // OnEnable selects a tab, reloads the list and fills the card, so it must not run while the
    // parts are still missing.
    root.gameObject().SetActive(false);  // wakes below, once its parts exist
    auto& self = root.gameObject().AddComponent<UpgradeWeaponController>();
    engine::Transform& r = root.transform();

    for (int i = 0; i < 4; ++i) {
        const auto tab = static_cast<WeaponTab>(i + 1);
        // Created without a click handler, since the handler needs the UpgradeTab component that
        // is added just below.
        engine::ui::Button& b = ub::TextButton(scene, r, kTabCaptions[i], kTabCaptions[i], {0, 0},
                                               {180, 60}, {200 + i * 190.0f, 96}, {}, kCellNormal);
        auto& t = b.gameObject().AddComponent<UpgradeTab>();
        t.tab = tab;
        t.background = engine::Ref<engine::ui::Image>(*b.GetComponent<engine::ui::Image>());
        engine::ui::Image& badge =
            ub::Picture(scene, b.transform(), "Badge", "Art/Menu/panel", {1, 0}, {22, 22}, {-8, 8});
        badge.SetColor(colors::kWarning);
        t.badge = engine::Ref<engine::GameObject>(badge.gameObject());
        b.onClick.AddListener(t, [&t] { t.OnClick(); });
        self.tabs[static_cast<size_t>(i)] = engine::Ref<UpgradeTab>(t);
    }

    engine::ui::RectTransform& listRect = engine::ui::CreateUiObject(scene, "List", r);
    listRect.Place({0, 0}, {440, 520}, {40, 170});
    listRect.gameObject().AddComponent<engine::ui::Image>("Art/Menu/panel", colors::kCard);
    auto& list = listRect.gameObject().AddComponent<engine::ui::RecyclingList>();
    list.SetSpacing(6);
    self.list = engine::Ref<engine::ui::RecyclingList>(list);

    engine::ui::RectTransform& card = engine::ui::CreateUiObject(scene, "Card", r);
    card.Place({0, 0}, {740, 520}, {500, 170});
    card.gameObject().AddComponent<engine::ui::Image>("Art/Menu/button", colors::kCard);
    engine::Transform& c = card.transform();
    const auto label = [&](const char* name, float size, Vec2 at, Vec2 extent,
                           engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleLeft) {
        return engine::Ref<engine::ui::Text>(
            ub::Label(scene, c, name, "", size, {0, 0}, extent, at, align));
    };
    self.textName = label("Name", 40, {30, 16}, {450, 54});
    self.textName->SetColor(colors::kCardEdge);
    self.textBattlePower = label("Battle Power", 26, {30, 72}, {450, 40});
    for (int i = 0; i < kStatRows; ++i) {
        StatRowView& row = self.statRows[static_cast<size_t>(i)];
        // Rows are 50 high with a step of 54, which leaves a gap of 4: they start at 122, 176, 230
        // and so on.
        const float y = 122 + i * 54.0f;
        engine::ui::RectTransform& rowRect = engine::ui::CreateUiObject(scene, "Stat Row", c);
        rowRect.Place({0, 0}, {470, 50}, {20, y});
        row.root = engine::Ref<engine::GameObject>(rowRect.gameObject());
        engine::Transform& rt = rowRect.transform();
        const auto cell = [&](const char* name, float x, float w, engine::ui::TextAnchor a) {
            return engine::Ref<engine::ui::Text>(
                ub::Label(scene, rt, name, "", 26, {0, 0}, {w, 50}, {x, 0}, a));
        };
        row.label = cell("Label", 10, 160, engine::ui::TextAnchor::MiddleLeft);
        row.now = cell("Now", 170, 110, engine::ui::TextAnchor::MiddleRight);
        row.max = cell("Max", 290, 120, engine::ui::TextAnchor::MiddleLeft);
        row.max->SetColor(colors::kMaximum);
        row.grade = cell("Grade", 410, 60, engine::ui::TextAnchor::MiddleCenter);
        row.grade->SetFontSize(32);
    }
    // Ammunition of a special gun, or the stock of a grenade, with its purchase.
    self.textAmmo = label("Ammo", 28, {30, 340}, {260, 60});
    // Shares its place with the ammunition line, as the two purchase buttons below share theirs.
    // UpdatePrices shows the ammunition pair only on the special tab and the grenade pair only on
    // the grenade tab.
    self.textGrenadeQuantity = label("Grenades", 28, {30, 340}, {260, 60});
    self.buttonBuyAmmo = engine::Ref<engine::ui::Button>(PriceButton(
        scene, c, "Buy Ammo", "REFILL", "Sprites/Reward Icon/reward_coin", {300, 335},
        [&self] { self.BuyFullAmmo(); }, self.textAmmoPrice));
    self.buttonBuyGrenade = engine::Ref<engine::ui::Button>(PriceButton(
        scene, c, "Buy Grenade", "BUY ONE", "Sprites/Reward Icon/reward_coin", {300, 335},
        [&self] { self.BuyGrenade(); }, self.textGrenadePrice));

    // Three slots serve both states of a weapon. Upgrade and the coin unlock share the first,
    // equip and the gem unlock the second; they never clash, because one of each pair needs an
    // owned weapon and the other an unowned one.
    const Vec2 first{30, 425}, second{260, 425}, third{490, 425};
    self.buttonUpgrade = engine::Ref<engine::ui::Button>(PriceButton(
        scene, c, "Upgrade", "UPGRADE", "Sprites/Reward Icon/reward_coin", first,
        [&self] { self.UpgradeWeapon(); }, self.textUpgradePrice));
    self.buttonEquip = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, c, "Equip", "EQUIP", {0, 0}, {210, 70}, second,
                       [&self] { self.EquipWeapon(); }, {0.3f, 0.7f, 0.35f, 1}));
    self.buttonBuyCoin = engine::Ref<engine::ui::Button>(PriceButton(
        scene, c, "Buy By Coin", "UNLOCK", "Sprites/Reward Icon/reward_coin", first,
        [&self] { self.UnlockWeaponByCoin(); }, self.textCoinPrice));
    self.buttonBuyGem = engine::Ref<engine::ui::Button>(PriceButton(
        scene, c, "Buy By Gem", "UNLOCK", "Sprites/Reward Icon/reward_gem", second,
        [&self] { self.UnlockWeaponByGem(); }, self.textGemPrice));
    self.buttonBuyMedal = engine::Ref<engine::ui::Button>(PriceButton(
        scene, c, "Buy By Medal", "UNLOCK", "Sprites/Reward Icon/reward_medal", third,
        [&self] { self.UnlockWeaponByMedal(); }, self.textMedalPrice));
    self.buttonDailyQuest = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, c, "Daily Quests", "FROM DAILY QUESTS", {0, 0}, {210, 70}, third, {},
                       {0.4f, 0.45f, 0.8f, 1}));

    // The hero trying the selected weapon on a dummy, right of the stats.
    engine::ui::RectTransform& previewArea = engine::ui::CreateUiObject(scene, "Preview", c);
    previewArea.Place({0, 0}, {230, 250}, {490, 78});
    self.preview = engine::Ref<RamboPreview>(&RamboPreview::Build(scene, previewArea));

    // Set before the screen is activated, because activation reloads the list, which asks this
    // controller for its cells through CreateCellView and BindCellView.
    list.SetDataSource(self);
    root.gameObject().SetActive(true);
    return self;
}

// Links the tab and cell events to this screen. The ids and tab values travel as plain integers,
// so the tab is cast back here.
void UpgradeWeaponController::Awake() {
    framework::RegisterListener<EventID::SwichTabUpgradeWeapon>(
        *this, [this](int32_t tab) { OnSwitchTab(static_cast<WeaponTab>(tab)); });
    framework::RegisterListener<EventID::SelectWeaponCellView>(
        *this, [this](int32_t id) { OnSelectWeaponCellView(id); });
}

void UpgradeWeaponController::OnEnable() {
    // Starts from the weapons the profile has equipped. Opening the rifle tab then replaces the
    // gun id with that tab's fallback, while the grenade and melee ids stay until their own tabs
    // are opened.
    if (const UserProfile* p = ProfileManager::UserProfile()) {
        SelectingGunId = p->gunNormalId.data();
        SelectingGrenadeId = p->grenadeId.data();
        SelectingMeleeWeaponId = p->meleeWeaponId.data();
    }
    if (RamboPreview* p = preview.Get()) p->gameObject().SetActive(true);
    // Goes through the full switch because OnDisable has reset the tab to None. If the tab were
    // still Rifle, OnSwitchTab would return at once and nothing would be reloaded.
    OnSwitchTab(WeaponTab::Rifle);
    UpdateTabBadges();
}

// The screen opens on the rifles each time.
void UpgradeWeaponController::OnDisable() {
    currentWeaponTab = WeaponTab::None;
    if (RamboPreview* p = preview.Get()) p->gameObject().SetActive(false);
}

// Lets the host react when coins run out on an unlock, an upgrade or a grenade purchase. The
// callback is optional.
void UpgradeWeaponController::ShortOfCoins() {
    if (onShortOfCoins) onShortOfCoins();
}

// Puts the selected weapon into the preview hero's hands, choosing the call by tab. Rifles and
// special guns are both guns and share one.
void UpgradeWeaponController::HoldInPreview() {
    RamboPreview* p = preview.Get();
    if (!p) return;
    const int32_t id = SelectedId();
    switch (currentWeaponTab) {
        case WeaponTab::Grenade:
            p->EquipGrenade(id);
            break;
        case WeaponTab::MeleeWeapon:
            p->EquipMeleeWeapon(id);
            break;
        case WeaponTab::Rifle:
        case WeaponTab::Special:
            p->EquipGun(id);
            break;
        case WeaponTab::None:
            break;
    }
}

// Rifles and special guns share SelectingGunId. Right after a change between those two tabs it
// still names a gun of the other tab, until SetSelected replaces it.
int32_t UpgradeWeaponController::SelectedId() const {
    switch (currentWeaponTab) {
        case WeaponTab::Grenade:
            return SelectingGrenadeId;
        case WeaponTab::MeleeWeapon:
            return SelectingMeleeWeaponId;
        default:
            return SelectingGunId;
    }
}

// Stores the id in the field that belongs to the current tab, so currentWeaponTab has to be set
// first. It also moves the mark in `rows`: the matching row gains it and the others lose it. The
// cells on screen change only when the list is next refreshed.
void UpgradeWeaponController::SetSelected(int32_t id) {
    switch (currentWeaponTab) {
        case WeaponTab::Grenade:
            SelectingGrenadeId = id;
            break;
        case WeaponTab::MeleeWeapon:
            SelectingMeleeWeaponId = id;
            break;
        default:
            SelectingGunId = id;
            break;
    }
    for (CellViewWeaponData& row : rows) row.isSelected = row.id == id;
}

void UpgradeWeaponController::OnSwitchTab(WeaponTab tab) {
    if (tab == currentWeaponTab || tab == WeaponTab::None) return;
    // No click when the screen opens, since the tab is None then and the player has pressed no
    // tab.
    if (currentWeaponTab != WeaponTab::None)
        if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
    // The order matters from here on: the tab picks the kind, the kind supplies the rows, and
    // SetSelected needs both the tab and the rows. The list is reloaded last, so that its cells
    // are bound with the mark already in place.
    currentWeaponTab = tab;
    kind_ = WeaponKind::Of(tab);
    rows = kind_->Rows(-1);
    SetSelected(kind_->Fallback());
    ReloadList();
    for (const auto& t : tabs)
        if (UpgradeTab* upgradeTab = t.Get()) upgradeTab->Highlight(upgradeTab->tab == tab);
    UpdateWeaponInformation();
    if (GameData::isShowingTutorial && tab == WeaponTab::Special)
        framework::PostEvent<EventID::SubStepSwitchSpecialTab>();
}

void UpgradeWeaponController::OnSelectWeaponCellView(int32_t id) {
    if (!kind_) return;
    // Cleared in the records and in the copied row, so that neither a rebuild of the rows nor a
    // plain rebind brings the label back.
    kind_->ClearNew(id);
    for (CellViewWeaponData& row : rows)
        if (row.id == id) row.isNew = false;
    // Tapping the selected weapon again skips the redraw. The tutorial steps below stand outside
    // this test, so they also fire when the wanted weapon was already selected.
    if (id != SelectedId()) {
        SetSelected(id);
        if (auto* l = list.Get()) l->RefreshVisible();
        UpdateTabBadges();
        UpdateWeaponInformation();
    }
    if (GameData::isShowingTutorial && currentWeaponTab == WeaponTab::Special && id == kKameId)
        framework::PostEvent<EventID::SubStepSelectKame>();
    if (GameData::isShowingTutorial && currentWeaponTab == WeaponTab::Rifle && id == kUziId)
        framework::PostEvent<EventID::SubStepSelectUzi>();
}

// Rebuilds everything from the records, for changes that alter more than one field of a row, such
// as an unlock. SetSelected is called with the id already held because the new rows need the
// selection mark put back.
void UpgradeWeaponController::Refresh() {
    if (!kind_) return;
    rows = kind_->Rows(-1);
    SetSelected(SelectedId());
    ReloadList();
    UpdateWeaponInformation();
    UpdateTabBadges();
}

void UpgradeWeaponController::ReloadList() {
    if (auto* l = list.Get()) l->Reload();
}

void UpgradeWeaponController::UpdateTabBadges() {
    for (const auto& t : tabs)
        if (UpgradeTab* tab = t.Get()) tab->UpdateNotification();
}

void UpgradeWeaponController::UpdateWeaponInformation() {
    if (!kind_) return;
    const int32_t id = SelectedId();
    // Without an offer the card keeps what it showed before, prices included.
    const auto offer = kind_->Offer(id);
    if (!offer) return;
    const int32_t owned = kind_->Level(id);
    const int32_t maxLevel = offer->MaxLevel();
    // The stats use the clamped level, so a weapon with recorded level 0 shows its level 1 values.
    // UpdatePrices gets the raw level instead. The clamp needs maxLevel to be at least 1.
    const int32_t level = std::clamp(owned, 1, maxLevel);
    if (auto* t = textName.Get()) t->SetText(kind_->Name(id));
    if (auto* t = textBattlePower.Get())
        t->SetText(engine::Format("BATTLE POWER  {0:n0}",
                                  RoundHalfEven(kind_->BattlePower(id, level) * 100)));
    UpdateStats(level, maxLevel);
    UpdatePrices(*offer, owned, maxLevel);
    HoldInPreview();  // a new level can change how fast it is used
}

// The number of stats depends on the kind of weapon. Rows beyond that number are hidden, and stats
// beyond the number of rows are not shown.
void UpgradeWeaponController::UpdateStats(int32_t level, int32_t maxLevel) {
    const auto stats = kind_->Stats(SelectedId(), level, maxLevel);
    for (size_t i = 0; i < statRows.size(); ++i) {
        StatRowView& view = statRows[i];
        const bool shown = i < stats.size();
        if (auto* root = view.root.Get()) root->SetActive(shown);
        if (!shown) continue;
        const WeaponStatRow& stat = stats[i];
        view.label->SetText(stat.label);
        view.now->SetText(stat.now);
        view.now->SetColor(level >= maxLevel ? colors::kMaximum : colors::kNormal);
        // A stat without a last-level value leaves out the slash as well; with one, "350" reads "/
        // 350".
        view.max->SetText(stat.max.empty() ? "" : "/ " + stat.max);
        // Used directly as an index, so the grade has to lie between 0 and 4.
        const auto grade = static_cast<size_t>(stat.grade);
        view.grade->SetText(kGradeNames[grade]);
        view.grade->SetColor(kGradeColors[grade]);
    }
}

// Sets which buttons are visible and refreshes the stored prices. `level` is the raw recorded
// level, not the clamped one used for the stats. Unlock buttons appear only for an unowned weapon
// and a price above zero, so a zero means the weapon is not sold for that currency.
void UpgradeWeaponController::UpdatePrices(const WeaponOffer& offer, int32_t level,
                                           int32_t maxLevel) {
    const int32_t id = SelectedId();
    const bool owned = kind_->IsOwned(id);
    const auto show = [](engine::Ref<engine::ui::Button>& b, bool on) {
        if (auto* button = b.Get()) button->gameObject().SetActive(on);
    };
    const auto price = [](engine::Ref<engine::ui::Text>& text, int32_t value, WayToObtain c) {
        if (auto* t = text.Get()) {
            t->SetText(engine::Format("{0:n0}", value));
            t->SetColor(PriceColor(value, c));
        }
    };
    show(buttonBuyCoin, !owned && offer.coin > 0);
    show(buttonBuyGem, !owned && offer.gem > 0);
    show(buttonBuyMedal, !owned && offer.medal > 0);
    show(buttonDailyQuest, !owned && offer.fromDailyQuests);
    requireCoinBuyWeapon = offer.coin, requireGemBuyWeapon = offer.gem,
    requireMedalBuyWeapon = offer.medal;
    price(textCoinPrice, offer.coin, WayToObtain::Coin);
    price(textGemPrice, offer.gem, WayToObtain::Gem);
    price(textMedalPrice, offer.medal, WayToObtain::Medal);

    const bool canUpgrade = owned && level < maxLevel;
    show(buttonUpgrade, canUpgrade);
    if (canUpgrade) {
        // Indexed by the level being left: at level 3, entry 3 is the price of level 4. A level
        // below 0 uses entry 0.
        requireCoinUpgrade = offer.upgradeInfo[static_cast<size_t>(std::max(level, 0))];
        price(textUpgradePrice, requireCoinUpgrade, WayToObtain::Coin);
    }
    show(buttonEquip, owned && kind_->Equipped() != id);

    // A special gun's rounds: never more charged than are missing, never below zero.
    const bool special = owned && currentWeaponTab == WeaponTab::Special;
    show(buttonBuyAmmo, special);
    if (auto* t = textAmmo.Get()) t->gameObject().SetActive(special);
    if (special && GameData::staticGunData && GameData::playerGuns) {
        const auto stats =
            GameData::staticGunData->GetBaseStats(id, std::clamp(level, 1, maxLevel));
        const auto gun = GameData::staticGunData->GetData(id);
        // Missing stats count as a capacity of 0, and the held rounds are kept between 0 and the
        // capacity. With 40 rounds at most, 4 held and a price of 3 each, a refill costs 3 * 36 =
        // 108.
        const int32_t max = stats ? std::max(stats->Ammo(), 0) : 0;
        const int32_t held = std::clamp(GameData::playerGuns->GetGunAmmo(id), 0, max);
        requireCoinBuyFullAmmo = (gun ? gun->ammoPrice : 0) * (max - held);
        if (auto* t = textAmmo.Get()) {
            t->SetText(engine::Format("AMMO {0}/{1}", held, max));
            // Warns at a tenth of the capacity or less: of 40 rounds, 4 give 40 <= 40 and warn,
            // while 5 give 50 and do not. A capacity of 0 never warns.
            t->SetColor(max > 0 && held * 10 <= max ? colors::kWarning : colors::kNormal);
        }
        price(textAmmoPrice, requireCoinBuyFullAmmo, WayToObtain::Coin);
    }

    const bool grenade = owned && currentWeaponTab == WeaponTab::Grenade;
    show(buttonBuyGrenade, grenade);
    if (auto* t = textGrenadeQuantity.Get()) t->gameObject().SetActive(grenade);
    if (grenade && GameData::staticGrenadeData && GameData::playerGrenades) {
        const auto g = GameData::staticGrenadeData->GetData(id);
        requireCoinBuyPerGrenade = g ? g->pricePerUnit : 0;
        const int32_t quantity = GameData::playerGrenades->GetQuantityHave(id);
        if (auto* t = textGrenadeQuantity.Get()) {
            t->SetText(engine::Format("HAVE {0:n0}", quantity));
            t->SetColor(quantity == 0 ? colors::kWarning : colors::kNormal);
        }
        price(textGrenadePrice, requireCoinBuyPerGrenade, WayToObtain::Coin);
    }
}

// Buys the selected weapon with one currency and equips it straight away. The offer and ownership
// are read again here, so the purchase does not depend on the prices last drawn.
void UpgradeWeaponController::Unlock(WayToObtain currency) {
    if (!kind_ || !GameData::playerResources) return;
    const int32_t id = SelectedId();
    const auto offer = kind_->Offer(id);
    if (!offer || kind_->IsOwned(id)) return;
    const int32_t cost = currency == WayToObtain::Coin  ? offer->coin
                         : currency == WayToObtain::Gem ? offer->gem
                                                        : offer->medal;
    if (cost <= 0) return;  // not sold for that currency (grenades and melee: never medals)
    if (Balance(currency) < cost) {
        Toast(currency == WayToObtain::Coin  ? kind_->NotEnoughCoins()
              : currency == WayToObtain::Gem ? "not enough gems"
                                             : "not enough medals");
        if (currency == WayToObtain::Coin) ShortOfCoins();
        return;
    }
    switch (currency) {
        case WayToObtain::Gem:
            GameData::playerResources->ConsumeGem(cost);
            break;
        case WayToObtain::Medal:
            GameData::playerResources->ConsumeMedal(cost);
            break;
        default:
            GameData::playerResources->ConsumeCoin(cost);
            break;
    }
    // Ownership and equipping come before Refresh, which rebuilds the rows from the records and so
    // shows the weapon as unlocked and equipped.
    kind_->AddOwned(id);
    kind_->Equip(id);
    Refresh();
    Sound("sfx_purchase_success");
    // A kind may have no event for this currency, and then nothing is logged. Spaces are removed
    // from the name first, so "AB 12" is sent as "AB12".
    if (const auto event = kind_->UnlockEvent(currency)) {
        std::string name = kind_->Name(id);
        std::erase(name, ' ');
        framework::AnalyticsHook::LogEvent(*event, {name});
    }
}

void UpgradeWeaponController::UpgradeWeapon() {
    if (!kind_ || !GameData::playerResources) return;
    const int32_t id = SelectedId();
    const auto offer = kind_->Offer(id);
    const int32_t level = kind_->Level(id);
    if (!offer || !kind_->IsOwned(id) || level >= offer->MaxLevel()) return;
    // Taken afresh from the offer with the same index as in UpdatePrices, so the charge follows
    // the current level.
    requireCoinUpgrade = offer->upgradeInfo[static_cast<size_t>(std::max(level, 0))];
    if (GameData::playerResources->coin < requireCoinUpgrade) {
        Toast("not enough coins");
        ShortOfCoins();
        return;
    }
    GameData::playerResources->ConsumeCoin(requireCoinUpgrade);
    kind_->RaiseLevel(id);
    const int32_t raised = kind_->Level(id);
    // Patches the one row instead of rebuilding them all. The upgrading flag is raised only for
    // the refresh that follows, which passes it to the cell and starts the flash; it is then
    // lowered so that scrolling the cell back into view does not play it again.
    for (CellViewWeaponData& row : rows)
        if (row.id == id)
            row.level = std::clamp(raised, 1, offer->MaxLevel()), row.isUpgrading = true;
    if (auto* l = list.Get()) l->RefreshVisible();
    for (CellViewWeaponData& row : rows) row.isUpgrading = false;
    UpdateWeaponInformation();
    Sound("sfx_upgrade_success");
    std::string name = kind_->Name(id);
    std::erase(name, ' ');
    const std::string toLevel = "ToLevel=" + std::to_string(raised);
    // Gun events carry the weapon's name and the new level, while grenade and melee events carry
    // the level alone.
    if (currentWeaponTab == WeaponTab::Rifle || currentWeaponTab == WeaponTab::Special)
        framework::AnalyticsHook::LogEvent(kind_->UpgradeEvent(), {name, toLevel});
    else
        framework::AnalyticsHook::LogEvent(kind_->UpgradeEvent(), {toLevel});
    if (GameData::isShowingTutorial && id == kUziId && currentWeaponTab == WeaponTab::Rifle) {
        // Tested against the level read back after the raise, so each step fires on reaching
        // exactly that level.
        if (raised == 2) framework::PostEvent<EventID::SubStepUpgradeUziTolevel2>();
        if (raised == 3) framework::PostEvent<EventID::SubStepUpgradeUziTolevel3>();
    }
}

void UpgradeWeaponController::EquipWeapon() {
    if (!kind_ || !kind_->IsOwned(SelectedId())) return;
    kind_->Equip(SelectedId());
    // Equipping changes one flag per row, so the rows are patched in place. Clearing the others
    // here takes the label off the weapon that was equipped before.
    for (CellViewWeaponData& row : rows) row.isEquipped = row.id == SelectedId();
    if (auto* l = list.Get()) l->RefreshVisible();
    UpdateWeaponInformation();
    Sound("sfx_equip_weapon");
}

void UpgradeWeaponController::BuyFullAmmo() {
    if (currentWeaponTab != WeaponTab::Special || !GameData::playerResources ||
        !GameData::playerGuns || !GameData::staticGunData)
        return;
    // Also rewrites requireCoinBuyFullAmmo, which the tests below rely on: rounds may have been
    // used since the card was last drawn.
    UpdateWeaponInformation();  // the price of what is missing now
    if (GameData::playerResources->coin < requireCoinBuyFullAmmo) {
        Toast("not enough coins");
        return;
    }
    if (requireCoinBuyFullAmmo <= 0) {
        Toast("gun has max ammo");
        return;
    }
    const int32_t id = SelectedId();
    const auto offer = kind_->Offer(id);
    // The same clamped level as in UpdatePrices, so the gun is filled to the capacity on which the
    // price was based.
    const int32_t level = std::clamp(kind_->Level(id), 1, offer ? offer->MaxLevel() : 1);
    const auto stats = GameData::staticGunData->GetBaseStats(id, level);
    GameData::playerResources->ConsumeCoin(requireCoinBuyFullAmmo);
    GameData::playerGuns->SetGunAmmo(id, stats ? std::max(stats->Ammo(), 0) : 0);
    // With nothing missing the price falls to 0, so a second press ends at the "gun has max ammo"
    // message.
    UpdateWeaponInformation();
    Sound("sfx_purchase_success");
    framework::PostEvent<EventID::BuyAmmo>();
}

void UpgradeWeaponController::BuyGrenade() {
    if (currentWeaponTab != WeaponTab::Grenade || !GameData::playerResources ||
        !GameData::playerGrenades)
        return;
    // Brings the unit price up to date for the selected grenade before it is compared with the
    // purse.
    UpdateWeaponInformation();
    if (GameData::playerResources->coin < requireCoinBuyPerGrenade) {
        Toast("not enough coins");
        ShortOfCoins();
        return;
    }
    GameData::playerResources->ConsumeCoin(requireCoinBuyPerGrenade);
    GameData::playerGrenades->Receive(SelectedId(), 1);
    UpdateWeaponInformation();
    Sound("sfx_purchase_success");
    framework::PostEvent<EventID::BuyGrenade>();
}

// Builds an empty cell for the list to reuse; nothing in it belongs to a particular weapon.
// BindCellView fills it in, and the tap handler sends whatever id the cell holds at that moment.
engine::GameObject& UpgradeWeaponController::CreateCellView(engine::Transform& parent) {
    engine::Scene& scene = gameObject().scene();
    engine::ui::RectTransform& rt = engine::ui::CreateUiObject(scene, "Cell", parent);
    rt.Place({0, 0}, {420, kCellHeight});
    auto& background = rt.gameObject().AddComponent<engine::ui::Image>("Art/Menu/button");
    auto& cell = rt.gameObject().AddComponent<CellViewWeapon>();
    auto& button = rt.gameObject().AddComponent<engine::ui::Button>();
    button.onClick.AddListener(cell, [&cell] { cell.SelectWeaponCellView(); });
    cell.background = engine::Ref<engine::ui::Image>(background);
    cell.picture = engine::Ref<engine::ui::Image>(
        ub::Picture(scene, rt.transform(), "Picture", "", {0, 0.5f}, {150, 80}, {10, 0}));
    cell.textName = engine::Ref<engine::ui::Text>(ub::Label(scene, rt.transform(), "Name", "", 26,
                                                            {0, 0}, {250, 40}, {170, 10},
                                                            engine::ui::TextAnchor::MiddleLeft));
    cell.textLevel = engine::Ref<engine::ui::Text>(ub::Label(scene, rt.transform(), "Level", "", 22,
                                                             {0, 0}, {120, 36}, {170, 52},
                                                             engine::ui::TextAnchor::MiddleLeft));
    engine::ui::Text& equipped =
        ub::Label(scene, rt.transform(), "Equipped", "EQUIPPED", 20, {1, 1}, {130, 30}, {-10, -8});
    equipped.SetColor(colors::kMaximum);
    cell.labelEquipped = engine::Ref<engine::GameObject>(equipped.gameObject());
    engine::ui::Text& fresh =
        ub::Label(scene, rt.transform(), "New", "NEW", 20, {1, 0}, {60, 30}, {-10, 8});
    fresh.SetColor(colors::kWarning);
    cell.labelNew = engine::Ref<engine::GameObject>(fresh.gameObject());
    engine::ui::Image& effect = ub::Picture(scene, rt.transform(), "Upgrade Effect",
                                            "Art/Menu/panel", {0.5f, 0.5f}, {420, kCellHeight});
    effect.SetColor({1, 1, 0.7f, 0.45f});
    // Hidden until SetData receives a row marked as upgrading.
    effect.gameObject().SetActive(false);
    cell.upgradeEffect = engine::Ref<engine::GameObject>(effect.gameObject());
    return rt.gameObject();
}

// Fills a reused cell from the row at this index. An index outside the rows is ignored and leaves
// the cell as it was.
void UpgradeWeaponController::BindCellView(engine::GameObject& cell, int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(rows.size())) return;
    if (auto* view = cell.GetComponent<CellViewWeapon>())
        view->SetData(rows[static_cast<size_t>(dataIndex)]);
}
