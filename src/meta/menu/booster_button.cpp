/*
 * Builds one booster's cell on the pre-stage sheet and keeps it in step with the quantity owned,
 * the player's coins and the list of boosters chosen for the stage. Create wires the cell's two
 * buttons to Select and Buy, while Load and Highlight turn the shared GameData state into texts,
 * colours and the marker. Buying or choosing changes GameData first, then redraws this cell and
 * posts events for listeners elsewhere. Create leaves the count and price blank, so Load has to
 * run before the cell shows real values.
 */
#include "meta/menu/booster_button.h"

#include <algorithm>
#include <string>

#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/ui/ui_objects.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

const Color kUnselected{0.55f, 0.6f, 0.7f, 1};

// Returns the live list inside GameData, creating an empty one on first use, so adding to or
// erasing from the result changes the stage's choice directly.
std::vector<BoosterType>& Choice() {
    if (!GameData::selectingBoosters) GameData::selectingBoosters.emplace();
    return GameData::selectingBoosters->items;
}

int32_t Owned(BoosterType type) {
    return GameData::playerBoosters ? GameData::playerBoosters->GetQuantityHave(type) : 0;
}

// Without a resources record the player counts as having 0 coins, which paints any positive price
// in the warning colour.
int32_t Coins() {
    return GameData::playerResources ? GameData::playerResources->coin : 0;
}

bool Chosen(BoosterType type) {
    const auto& choice = Choice();
    return std::find(choice.begin(), choice.end(), type) != choice.end();
}

}  // namespace

Color BoosterWarningColor() {
    return Color::FromRgba8(255, 90, 74);
}

BoosterButton& BoosterButton::Create(Scene& scene, Transform& parent, BoosterType type,
                                     Vec2 position) {
    const std::string number = std::to_string(static_cast<int>(type));
    ui::RectTransform& cell = ui::CreateUiObject(scene, "Booster " + number, parent);
    cell.Place({0.5f, 0}, {130, 118}, position);
    auto& frame = cell.gameObject().AddComponent<ui::Image>("Art/Hud/booster_frame");
    auto& select = cell.gameObject().AddComponent<ui::Button>();
    auto& booster = cell.gameObject().AddComponent<BoosterButton>();
    booster.type = type;
    // Without the static table `data` stays empty: Price() then gives 0, Buy refuses and Select
    // posts no record.
    if (GameData::staticBoosterData) booster.data = GameData::staticBoosterData->GetData(type);
    booster.frame_ = Ref<ui::Image>(frame);
    Ref<BoosterButton> self(booster);
    select.SetClickSound([] {
        if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
    });
    select.onClick.AddListener([self] {
        if (self) self->Select();
    });
    Transform& t = cell.transform();
    ui::RectTransform& icon = ui::CreateUiObject(scene, "Icon", t);
    icon.SetAnchors({0.18f, 0.12f}, {0.82f, 0.88f});
    icon.SetSizeDelta({0, 0});
    icon.gameObject()
        .AddComponent<ui::Image>(sv::PATH_SPRITE_BOOSTER_ICON + number)
        .SetRaycastTarget(false);
    // The marker of a chosen booster is named by its number.
    booster.equip_ = Ref<GameObject>(
        ub::Picture(scene, t, number, "Art/Ui/toggle_check", {1, 0}, {40, 40}, {10, -10})
            .gameObject());
    booster.remaining_ = Ref<ui::Text>(ub::Label(scene, t, "Count", "", 26, {1, 1}, {80, 32},
                                                 {-6, -4}, ui::TextAnchor::LowerRight));
    // The buy button under the picture: "+" with the price in coins.
    auto& buy = ub::TextButton(
        scene, t, "Buy", "", {0.5f, 1}, {130, 46}, {0, 52},
        [self] {
            if (self) self->Buy();
        },
        Color::FromRgba8(80, 170, 70));
    ub::Picture(scene, buy.transform(), "Coin", "Sprites/Reward Icon/reward_coin", {0, 0.5f},
                {34, 34}, {8, 0});
    booster.price_ = Ref<ui::Text>(ub::Label(scene, buy.transform(), "Price", "", 22, {1, 0.5f},
                                             {86, 36}, {-8, 0}, ui::TextAnchor::MiddleRight));
    return booster;
}

void BoosterButton::Load() {
    const int32_t owned = Owned(type);
    if (remaining_) {
        remaining_->SetText(IsGrenade() ? std::string() : Format("x{0:n0}", owned));
        remaining_->SetColor(owned == 0 ? BoosterWarningColor() : Color::White());
    }
    // A booster with none left is dropped from the choice, so it cannot stay chosen for the stage.
    // This has to come before Highlight, which reads the same list.
    if (owned <= 0) std::erase(Choice(), type);
    if (price_) {
        price_->SetText(Format("{0:n0}", Price()));
        price_->SetColor(Coins() < Price() ? BoosterWarningColor() : Color::White());
    }
    Highlight();
}

void BoosterButton::Highlight() {
    const bool chosen = !IsGrenade() && Chosen(type);
    if (equip_) equip_->SetActive(chosen);
    if (frame_) frame_->SetColor(chosen || IsGrenade() ? Color::White() : kUnselected);
}

void BoosterButton::Buy() {
    auto* sound = framework::SoundManager::Instance();
    auto& purse = GameData::playerResources;
    // The price test also stops a purchase when the record is missing: Price() is then 0, an
    // amount that any purse would cover.
    if (!purse || purse->coin < Price() || Price() <= 0) {
        if (sound) sound->PlaySfxClick();
        return;
    }
    if (IsGrenade()) {
        if (GameData::playerGrenades) GameData::playerGrenades->Receive(kGrenadeF1, 1);
        framework::PostEvent<EventID::BuyGrenade>();
    } else {
        if (GameData::playerBoosters) GameData::playerBoosters->Receive(type, 1);
        // Buying also chooses the booster. The test keeps a type in the list once, which Select
        // counts on: it erases a single entry to switch a booster off.
        if (!Chosen(type)) Choice().push_back(type);
        framework::AnalyticsHook::LogEvent("N_BuyBooster", {EnumName(type).value_or("")});
    }
    // The coins go before Load because Load compares the purse with the price: 200 coins less a
    // price of 120 leaves 80, so the price turns to the warning colour.
    purse->ConsumeCoin(Price());
    Load();
    if (sound) sound->PlaySfx(sv::SOUND_SFX_PURCHASE_SUCCESS);
    framework::PostEvent<EventID::BuyBooster>(type);
    if (GameData::isShowingTutorial && type == BoosterType::CoinMagnet)
        framework::PostEvent<EventID::SubStepBuyBooster>();
}

void BoosterButton::Select() {
    // A press on the grenade, or on a booster with none owned, leaves the choice alone and goes on
    // to the events below.
    if (!IsGrenade() && Owned(type) > 0) {
        auto& choice = Choice();
        if (const auto it = std::find(choice.begin(), choice.end(), type); it != choice.end())
            choice.erase(it);
        else
            choice.push_back(type);
        Highlight();
    }
    if (data) framework::PostEvent<EventID::SelectBooster>(*data);
    if (GameData::isShowingTutorial && type == BoosterType::CoinMagnet)
        framework::PostEvent<EventID::SubStepSelectBooster>();
}
