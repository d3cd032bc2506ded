/*
 * Draws the player's rank and purse in a bar along the top of the menu and keeps them current.
 * Create builds the texts, icons and level bar; Awake registers listeners, so that a change of
 * coins, gems, medals or experience leads to Refresh, which rereads everything from GameData.
 * Purse changes also go on to ShowChange, which floats the amount over the value it belongs to.
 * Those floating texts sit in a static pool and are reused once they have become inactive.
 */
#include "meta/menu/header.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "data/game_data.h"
#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

// One purse entry: icon and value on a dark pill, right-aligned from `right`.
ui::Text& PurseEntry(Scene& scene, Transform& bar, const char* name, const char* icon,
                     float right) {
    auto& pill = ub::Picture(scene, bar, name, "Art/Menu/pill", {1, 0.5f}, {206, 46}, {right, 0});
    pill.SetPreserveAspect(false);
    ub::Picture(scene, pill.transform(), "Icon", icon, {0, 0.5f}, {50, 50}, {4, 0});
    auto& value = ub::Label(scene, pill.transform(), "Value", "0", 24, {1, 0.5f}, {146, 40},
                            {-12, 0}, ui::TextAnchor::MiddleRight);
    value.SetWrap(false);  // large purses stay on one line
    return value;
}

}  // namespace

Header& Header::Create(Scene& scene, Transform& parent) {
    ui::RectTransform& bar = ui::CreateUiObject(scene, "Header", parent);
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetPivot({0.5f, 0});
    bar.SetSizeDelta({0, 72});
    bar.SetAnchoredPosition({0, 0});
    auto& back = bar.gameObject().AddComponent<ui::Image>("Art/Menu/header_bar");
    back.SetRaycastTarget(false);
    auto& header = bar.gameObject().AddComponent<Header>();
    Transform& t = bar.transform();

    auto& rankIcon =
        ub::Picture(scene, t, "Rank Icon", sv::PATH_SPRITE_RANK_ICON + std::string("1"), {0, 0.5f},
                    {60, 60}, {44, 0});
    header.rankIcon_ = Ref<ui::Image>(rankIcon);
    header.rankLevel_ = Ref<ui::Text>(ub::Label(scene, t, "Rank Level", "", 20, {0, 0.5f},
                                                {220, 24}, {190, -14}, ui::TextAnchor::MiddleLeft));
    header.rankName_ = Ref<ui::Text>(ub::Label(scene, t, "Rank Name", "", 16, {0, 0.5f}, {220, 20},
                                               {190, 6}, ui::TextAnchor::MiddleLeft));
    header.rankName_->SetColor(Color::FromRgba8(255, 214, 92));
    auto& track = ub::Picture(scene, t, "Level Bar", "Art/Ui/bar_track", {0, 0.5f}, {kBarWidth, 12},
                              {157, 22});
    track.SetPreserveAspect(false);
    ui::RectTransform& fill = ui::CreateUiObject(scene, "Fill", track.transform());
    // Both anchors lie on the track's left edge and span its height, so the x of the size delta is
    // the fill's width in units. Refresh and ShownBarWidth rely on this.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetPivot({0, 0.5f});
    fill.SetSizeDelta({kBarMinWidth, 0});
    fill.gameObject().AddComponent<ui::Image>("Art/Ui/bar_fill").SetRaycastTarget(false);
    header.barFill_ = Ref<ui::RectTransform>(fill);

    // The pills are 206 wide and their right offsets lie 216 apart, which leaves a gap of 10
    // between neighbours.
    header.medal_ =
        Ref<ui::Text>(PurseEntry(scene, t, "Medal", "Sprites/Reward Icon/reward_medal", -100));
    header.gem_ =
        Ref<ui::Text>(PurseEntry(scene, t, "Gem", "Sprites/Reward Icon/reward_gem", -316));
    header.coin_ =
        Ref<ui::Text>(PurseEntry(scene, t, "Coin", "Sprites/Reward Icon/reward_coin", -532));
    return header;
}

void Header::Awake() {
    // The value texts are named by member, so a listener never holds a pointer that may go stale.
    auto listen = [this](auto id, Ref<ui::Text> Header::*value, bool received) {
        // RegisterListener takes the event as a template argument, so `id` carries it in its type
        // as an integral_constant and its run-time value is not used. Refresh comes first, so the
        // new total is in place when the amount floats up.
        framework::RegisterListener<decltype(id)::value>(*this, [this, value, received](int32_t n) {
            Refresh();
            ShowChange((this->*value).Get(), received, n);
        });
    };
    using std::integral_constant;
    listen(integral_constant<EventID, EventID::ReceiveCoin>{}, &Header::coin_, true);
    listen(integral_constant<EventID, EventID::ConsumeCoin>{}, &Header::coin_, false);
    listen(integral_constant<EventID, EventID::ReceiveGem>{}, &Header::gem_, true);
    listen(integral_constant<EventID, EventID::ConsumeGem>{}, &Header::gem_, false);
    listen(integral_constant<EventID, EventID::ReceiveMedal>{}, &Header::medal_, true);
    listen(integral_constant<EventID, EventID::ConsumeMedal>{}, &Header::medal_, false);
    // Experience has no purse value to float an amount over, so it just redraws the bar.
    framework::RegisterListener<EventID::ReceiveExp>(*this, [this](int32_t) { Refresh(); });
}

// Gives the fill's width for the progress towards the next level. With 1000 needed, 500 experience
// gives 73.5, while 50 would give 7.35 and is raised to 15 so that the fill stays visible.
float Header::LevelBarWidth(int32_t level, int32_t exp) {
    const auto& ranks = GameData::staticRankData;
    // At the last rank there is no next level to look up, so the bar is full. A missing rank table
    // gives the same result.
    if (!ranks || level >= static_cast<int32_t>(ranks->size())) return kBarWidth;
    const int32_t next = ranks->GetExpOfLevel(level + 1);
    // This keeps the division below from a zero or negative divisor.
    if (next <= 0) return kBarWidth;
    return std::clamp(static_cast<float>(exp) / next * kBarWidth, kBarMinWidth, kBarWidth);
}

float Header::ShownBarWidth() const {
    return barFill_ ? barFill_->SizeDelta().x : 0;
}

// Rereads every value instead of applying the change, so it can be called at any time and in any
// order with the events. Records that are not loaded show as 0 and level 1.
void Header::Refresh() {
    const auto& purse = GameData::playerResources;
    if (coin_) coin_->SetText(Format("{0:n0}", purse ? purse->coin : 0));
    if (gem_) gem_->SetText(Format("{0:n0}", purse ? purse->gem : 0));
    if (medal_) medal_->SetText(Format("{0:n0}", purse ? purse->medal : 0));
    // The level is raised to at least 1 because it also picks the rank icon's path and the rank's
    // name.
    const int32_t level = GameData::playerProfile ? std::max(1, GameData::playerProfile->level) : 1;
    const int32_t exp = GameData::playerProfile ? GameData::playerProfile->exp : 0;
    if (rankLevel_) rankLevel_->SetText(Format("RANK LEVEL: {0}", level));
    if (rankName_) rankName_->SetText(_StaticRankData::GetRankName(level));
    if (rankIcon_) rankIcon_->SetDrawable(sv::PATH_SPRITE_RANK_ICON + std::to_string(level));
    if (barFill_) barFill_->SetSizeDelta({LevelBarWidth(level, exp), 0});
}

void Header::ShowChange(ui::Text* value, bool received, int32_t amount) {
    if (!value || amount <= 0) return;
    // The pool is static and can outlive the objects it refers to. Dead entries have to go first,
    // because the loop below dereferences each one without a test.
    std::erase_if(pool_, [](const Ref<ResourcesChangeText>& r) { return !r; });
    ResourcesChangeText* text = nullptr;
    for (const auto& r : pool_)
        if (!r->gameObject().ActiveSelf()) {
            text = r.Get();
            break;
        }
    // A new text is made when all the pooled ones are still active, so the pool grows to the
    // largest number shown at once.
    if (!text) {
        text = &ResourcesChangeText::Create(gameObject().scene(), value->transform());
        pool_.emplace_back(*text);
    }
    // The target is passed on each use because a reused text may have been created under a
    // different value.
    text->Show(value->transform(), received, amount);
}
