/*
 * Builds a card for one character at run time, fills it from the static tables and the player's
 * records, and sells the next level for coins. Build creates the widgets and keeps references to
 * them; OnEnable picks the character from the profile and calls UpdateRamboInfomation, which
 * redraws the card. That refresh also stores the price in requireCoinUpgrade, and UpgradeRambo
 * charges the stored figure, so a refresh for the same character has to come before a purchase. A
 * successful purchase refreshes again, which sets the price of the following level or, at the last
 * one, hides it.
 */
#include "meta/upgrade/upgrade_soldier_controller.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/resources/resources.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_objects.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"
#include "meta/upgrade/upgrade_colors.h"
#include "units/so_base_unit_stats.h"

namespace ub = framework::ui_builders;
using engine::Vec2;

namespace {

// Both numbers go into the asset path: id 2 at level 5 loads "Scriptable
// Object/Rambo/2/rambo_2_lv5". The refresh shows zeros for a null result.
std::shared_ptr<const SO_BaseUnitStats> StatsAt(int32_t id, int32_t level) {
    return engine::resources().LoadDataAsset<SO_BaseUnitStats>(
        engine::Format("Scriptable Object/Rambo/{0}/rambo_{0}_lv{1}", id, level));
}

// The popup may not exist, and then the message is dropped.
void Toast(const std::string& text) {
    if (Popup* popup = Popup::Instance()) popup->ShowToastMessage(text);
}

// A titled value pair: the value at this level beside the value at the last.
void StatRow(engine::Scene& scene, engine::Transform& card, const char* title, float y,
             engine::Ref<engine::ui::Text>& now, engine::Ref<engine::ui::Text>& max) {
    // The title is also the prefix of the object names, so "HP" gives "HP Title", "HP Now", "HP
    // Arrow" and "HP Max". The two value labels start empty and are handed back through `now` and
    // `max` for the refresh to fill.
    ub::Label(scene, card, std::string(title) + " Title", title, 26, {0, 0}, {220, 40}, {40, y},
              engine::ui::TextAnchor::MiddleLeft);
    now = engine::Ref<engine::ui::Text>(ub::Label(scene, card, std::string(title) + " Now", "", 30,
                                                  {0, 0}, {200, 40}, {270, y},
                                                  engine::ui::TextAnchor::MiddleRight));
    ub::Label(scene, card, std::string(title) + " Arrow", "/", 26, {0, 0}, {40, 40}, {480, y});
    max = engine::Ref<engine::ui::Text>(ub::Label(scene, card, std::string(title) + " Max", "", 26,
                                                  {0, 0}, {200, 40}, {530, y},
                                                  engine::ui::TextAnchor::MiddleLeft));
    max->SetColor(upgrade_colors::kMaximum);
}

}  // namespace

UpgradeSoldierController& UpgradeSoldierController::Build(engine::Scene& scene,
                                                          engine::Transform& parent) {
    engine::ui::RectTransform& root = engine::ui::CreateUiObject(scene, "Upgrade Soldier", parent);
    root.Stretch();
    // OnEnable runs inside this call, while the references below are still empty. The refresh
    // therefore tests each reference before use; a new widget needs the same test there.
    auto& self = root.gameObject().AddComponent<UpgradeSoldierController>();

    engine::ui::RectTransform& card = engine::ui::CreateUiObject(scene, "Card", root.transform());
    card.Place({0.5f, 0.5f}, {780, 470}, {0, 30});
    card.gameObject().AddComponent<engine::ui::Image>("Art/Menu/button", upgrade_colors::kCard);

    self.textName = engine::Ref<engine::ui::Text>(ub::Label(scene, card.transform(), "Name", "", 44,
                                                            {0, 0}, {700, 60}, {40, 30},
                                                            engine::ui::TextAnchor::MiddleLeft));
    self.textName->SetColor(upgrade_colors::kCardEdge);
    self.textLevel = engine::Ref<engine::ui::Text>(ub::Label(scene, card.transform(), "Level", "",
                                                             30, {0, 0}, {300, 44}, {40, 95},
                                                             engine::ui::TextAnchor::MiddleLeft));
    StatRow(scene, card.transform(), "HP", 170, self.textHp, self.textHpMax);
    StatRow(scene, card.transform(), "SPEED", 230, self.textSpeed, self.textSpeedMax);

    engine::ui::Button& upgrade =
        ub::TextButton(scene, card.transform(), "Upgrade", "UPGRADE", {0, 0}, {300, 84}, {40, 330},
                       [&self] { self.UpgradeRambo(); });
    self.buttonUpgrade = engine::Ref<engine::ui::Button>(upgrade);
    engine::ui::Text& price = ub::Label(scene, card.transform(), "Price", "", 32, {0, 0}, {320, 84},
                                        {420, 330}, engine::ui::TextAnchor::MiddleLeft);
    // Parented to the price label, so that switching the label off takes the coin with it.
    ub::Picture(scene, price.transform(), "Coin", "Sprites/Reward Icon/reward_coin", {0, 0.5f},
                {44, 44}, {-52, 0});
    self.textPrice = engine::Ref<engine::ui::Text>(price);
    // Takes the same spot as the upgrade button. The refresh shows one or the other, depending on
    // whether the last level is reached.
    self.labelMaxLevel =
        engine::Ref<engine::GameObject>(ub::Label(scene, card.transform(), "Max Level", "MAX LEVEL",
                                                  40, {0, 0}, {700, 84}, {40, 330})
                                            .gameObject());
    self.labelMaxLevel->GetComponent<engine::ui::Text>()->SetColor(upgrade_colors::kMaximum);

    engine::ui::Image& badge =
        ub::Picture(scene, card.transform(), "Skill Point Badge", "Sprites/Reward Icon/reward_exp",
                    {1, 0}, {56, 56}, {-70, 40});
    self.badgeSkillPoint = engine::Ref<engine::GameObject>(badge.gameObject());
    ub::Label(scene, badge.transform(), "Text", "SKILL POINTS", 18, {0.5f, 1}, {200, 30}, {0, 30});
    self.OnEnable();  // it first ran as the component was added, before its parts
    return self;
}

void UpgradeSoldierController::OnEnable() {
    const UserProfile* profile = ProfileManager::UserProfile();
    // Read again at each opening, so a character changed in the profile meanwhile is picked up
    // here. Without a profile the first character is shown.
    SelectingRamboId = profile ? profile->ramboId.data() : framework::StaticValue::FIRST_RAMBO_ID;
    UpdateRamboInfomation();
}

void UpgradeSoldierController::UpdateRamboInfomation() {
    if (!GameData::staticRamboData || !GameData::playerRambos) return;
    const std::optional<StaticRamboData> data =
        GameData::staticRamboData->GetData(SelectingRamboId);
    if (!data) return;
    const int32_t owned = GameData::playerRambos->GetRamboLevel(SelectingRamboId);
    // The table's size is the last level, held to at least 1 so that the clamp below has a valid
    // range. `level` serves the display: a recorded 0 is shown as level 1, while atMax and the
    // price go by the raw `owned`.
    const int32_t max = std::max<int32_t>(1, static_cast<int32_t>(data->upgradeInfo.size()));
    const int32_t level = std::clamp(owned, 1, max);
    const bool atMax = owned >= max;
    const engine::Color nowColor = atMax ? upgrade_colors::kMaximum : upgrade_colors::kNormal;

    if (auto* t = textName.Get()) t->SetText(data->ramboName);
    if (auto* t = textLevel.Get()) t->SetText(engine::Format("Level {0}", level));
    const auto now = StatsAt(SelectingRamboId, level);
    const auto last = StatsAt(SelectingRamboId, max);
    const auto show = [](engine::Ref<engine::ui::Text>& text, float value) {
        if (auto* t = text.Get()) t->SetText(engine::Format("{0:n0}", value));
    };
    // Stats are scaled for display only: 12 hit points read as 120 and a speed of 2.5 as 250.
    show(textHp, now ? now->HP() * 10 : 0);
    show(textHpMax, last ? last->HP() * 10 : 0);
    show(textSpeed, now ? now->MoveSpeed() * 100 : 0);
    show(textSpeedMax, last ? last->MoveSpeed() * 100 : 0);
    if (auto* t = textHp.Get()) t->SetColor(nowColor);
    if (auto* t = textSpeed.Get()) t->SetColor(nowColor);

    if (auto* b = buttonUpgrade.Get()) b->gameObject().SetActive(!atMax);
    if (auto* t = textPrice.Get()) t->gameObject().SetActive(!atMax);
    if (auto* m = labelMaxLevel.Get()) m->SetActive(atMax);
    if (!atMax) {
        // The table is indexed by the level being left: at level 3 of 10, entry 3 is the price of
        // level 4. A negative record counts as 0.
        requireCoinUpgrade = data->upgradeInfo[static_cast<size_t>(owned < 0 ? 0 : owned)];
        const int32_t coins = GameData::playerResources ? GameData::playerResources->coin : 0;
        if (auto* t = textPrice.Get()) {
            t->SetText(engine::Format("{0:n0}", requireCoinUpgrade));
            t->SetColor(coins < requireCoinUpgrade ? upgrade_colors::kWarning
                                                   : upgrade_colors::kNormal);
        }
    }
    CheckNotification();
}

void UpgradeSoldierController::CheckNotification() {
    // Without a skill record there are no points, so the badge stays hidden.
    const bool points = GameData::playerRamboSkills &&
                        GameData::playerRamboSkills->GetUnusedSkillPoints(SelectingRamboId) > 0;
    if (auto* badge = badgeSkillPoint.Get()) badge->SetActive(points);
}

void UpgradeSoldierController::UpgradeRambo() {
    if (!GameData::playerResources || !GameData::playerRambos || !GameData::staticRamboData) return;
    const std::optional<StaticRamboData> data =
        GameData::staticRamboData->GetData(SelectingRamboId);
    const int32_t owned = GameData::playerRambos->GetRamboLevel(SelectingRamboId);
    if (!data || owned >= static_cast<int32_t>(data->upgradeInfo.size())) return;  // at the last
    // A purse exactly equal to the price is enough, which matches the colour test in the refresh.
    if (GameData::playerResources->coin < requireCoinUpgrade) {
        Toast("Not enough coins");
        return;
    }
    GameData::playerResources->ConsumeCoin(requireCoinUpgrade);
    GameData::playerRambos->IncreaseRamboLevel(SelectingRamboId);
    // Has to follow both record changes, because it reads the new level and the reduced balance
    // back from them.
    UpdateRamboInfomation();
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfx(kUpgradeSound);
    // Read back after the raise, so the logged level and the tutorial test below both use the
    // level just reached.
    const int32_t level = GameData::playerRambos->GetRamboLevel(SelectingRamboId);
    framework::AnalyticsHook::LogEvent("N_UpgradeRambo", {"ToLevel=" + std::to_string(level)});
    if (GameData::isShowingTutorial && level == 2)
        framework::PostEvent<framework::EventID::SubStepUpgradeRamboToLevel2>();
}
