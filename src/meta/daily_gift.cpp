/*
 * Builds the daily gift panel and pays out the gift of the day. Two profile fields drive it: the
 * number of the next gift and whether today's has been received. CurrentDay and CanCollect read
 * them, Collected advances them, and DailyChecker clears the received flag on a new day. Refresh
 * redraws the tiles, marks and buttons from the profile, so it runs on opening and again after a
 * gift is taken.
 */
#include "meta/daily_gift.h"

#include <algorithm>
#include <string>

#include "data/game_data.h"
#include "data/player/reward_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"

using namespace engine;
namespace ub = framework::ui_builders;
using framework::EventID;

namespace {

constexpr float kTileSpacing = 150, kTilesY = 196;

RewardList EachBooster(int n) {
    return {{RewardType::BoosterHp, n},
            {RewardType::BoosterCoinMagnet, n},
            {RewardType::BoosterCritical, n},
            {RewardType::BoosterDamage, n},
            {RewardType::BoosterSpeed, n}};
}

}  // namespace

// The order inside a list matters, because a tile shows only the first entry while Collected
// grants the whole list. Day 7 shows 200 gems on its tile but also pays 50000 coins.
RewardList DailyGift::Gift(int day, bool passFirstWeek) {
    switch (day) {
        case 1:
            return {{RewardType::Coin, 5000}};
        case 2:
            return {{RewardType::Gem, 70}};
        case 3: {
            if (!passFirstWeek) return {{RewardType::GunScarH, 1}};
            // The later-weeks bundle has seven entries: 5 grenades, 5000 coins and 2 of each of
            // the five boosters.
            RewardList bundle{{RewardType::GrenadeF1, 5}, {RewardType::Coin, 5000}};
            for (const RewardData& booster : EachBooster(2)) bundle.push_back(booster);
            return bundle;
        }
        case 4:
            return {{RewardType::TournamentTicket, 5}};
        case 5:
            return {{RewardType::GrenadeF1, 20}};
        case 6:
            return EachBooster(5);
        case 7:
            return {{RewardType::Gem, 200}, {RewardType::Coin, 50000}};
        default:
            // Refresh calls front() on the gifts of days 1 to kDays, so those days must not fall
            // through to this empty list.
            return {};
    }
}

int DailyGift::CurrentDay() {
    const UserProfile* profile = ProfileManager::UserProfile();
    // A stored 0 becomes 1 and a stored 12 becomes 8. The 8 is kept as a valid result because it
    // means the week is used up until the next new day wraps it. Without a profile the answer is
    // 1, but CanCollect is then false.
    return profile ? std::clamp(profile->getDailyGiftDay.data(), 1, kDays + 1) : 1;
}

bool DailyGift::CanCollect() {
    const UserProfile* profile = ProfileManager::UserProfile();
    return profile && !profile->isReceivedDailyGiftToday.data() && CurrentDay() <= kDays;
}

DailyGift& DailyGift::Mount(Scene& scene, Transform& parent) {
    // On the parent, which stays active while the panel is hidden.
    auto& gift = parent.gameObject().AddComponent<DailyGift>();
    auto& shade = ub::Panel(scene, parent, kPanelName, Color{0, 0, 0, 0.65f});
    shade.SetBlocksInput(true);
    // The button and back actions below are kept by the UI and run later, so they hold a Ref and
    // check it before use.
    Ref<DailyGift> self(gift);
    auto& card =
        ub::Picture(scene, shade.transform(), "Card", "Art/Menu/panel", {0.5f, 0.5f}, {1160, 520});
    card.SetPreserveAspect(false);
    card.SetRaycastTarget(true);
    Transform& c = card.transform();
    ub::Label(scene, c, "Title", "DAILY GIFT", 42, {0.5f, 0}, {800, 60}, {0, 40});
    ub::Label(scene, c, "Hint", "COME BACK EVERY DAY FOR A BIGGER GIFT", 22, {0.5f, 0}, {900, 32},
              {0, 86});
    for (int day = 1; day <= kDays; ++day) {
        // Day 4 sits in the middle: day 1 lands at x = -450, day 4 at 0 and day 7 at 450.
        const Vec2 at{(day - 4) * kTileSpacing, kTilesY};
        auto& highlight =
            ub::Picture(scene, c, "Today " + std::to_string(day), "Art/Menu/panel", {0.5f, 0},
                        {RewardCell::kWidth + 24, RewardCell::kHeight + 70}, {at.x, at.y - 42});
        highlight.SetPreserveAspect(false);
        highlight.SetColor(Color::FromRgba8(255, 214, 92));
        gift.highlights_.push_back(Ref<GameObject>(highlight.gameObject()));
        ub::Label(scene, c, "Day " + std::to_string(day), "DAY " + std::to_string(day), 24,
                  {0.5f, 0}, {130, 32}, {at.x, at.y - 36});
        gift.cells_.push_back(RewardCell::Create(scene, c, "Gift " + std::to_string(day), at));
        auto& mark = ub::Label(scene, c, "Collected " + std::to_string(day), "✔", 64, {0.5f, 0},
                               {RewardCell::kWidth, RewardCell::kHeight}, at);
        mark.SetColor(Color::FromRgba8(90, 220, 110));
        gift.marks_.push_back(Ref<GameObject>(mark.gameObject()));
    }
    auto& collect =
        ub::TextButton(scene, c, "Collect", "COLLECT", {0.5f, 1}, {260, 76}, {-150, -60}, [self] {
            if (self) self->Collected();
        });
    auto& close = ub::TextButton(
        scene, c, "Close", "CLOSE", {0.5f, 1}, {220, 76}, {150, -60},
        [self] {
            if (self) self->Close();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    gift.collect_ = Ref<ui::Button>(collect);
    gift.close_ = Ref<ui::Button>(close);
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    scope.SetDefault(&collect);
    scope.SetBackAction([self] {
        if (self) self->Close();
    });
    gift.panel_ = Ref<GameObject>(shade.gameObject());
    shade.gameObject().SetActive(false);
    return gift;
}

bool DailyGift::IsOpen() const {
    return panel_ && panel_->ActiveSelf();
}

void DailyGift::Open() {
    // The tiles are brought up to date while the panel is still hidden, so it appears with the
    // current day.
    Refresh();
    if (panel_) panel_->SetActive(true);
}

void DailyGift::Close() {
    if (panel_) panel_->SetActive(false);
}

bool DailyGift::IsMarkedCollected(int day) const {
    // at() throws std::out_of_range for a day outside 1 to 7.
    const GameObject* mark = marks_.at(day - 1).Get();
    return mark && mark->ActiveSelf();
}

bool DailyGift::IsCollectShown() const {
    return collect_ && collect_->gameObject().ActiveSelf();
}

void DailyGift::Refresh() {
    const UserProfile* profile = ProfileManager::UserProfile();
    const bool passFirstWeek = profile && profile->isPassFirstWeek.data();
    const int today = CurrentDay();
    const bool waiting = CanCollect();
    for (int day = 1; day <= kDays; ++day) {
        const RewardList gift = Gift(day, passFirstWeek);
        shown_[day - 1] = gift.front();
        cells_[day - 1].SetInformation(gift.front());
        // On day 4 the marks of days 1 to 3 show; on day 8 all seven do. Once today's gift is
        // taken, the stored day has moved on, so its tile is marked as well.
        if (GameObject* mark = marks_[day - 1].Get()) mark->SetActive(day < today);
        if (GameObject* highlight = highlights_[day - 1].Get())
            highlight->SetActive(waiting && day == today);
    }
    if (collect_) collect_->gameObject().SetActive(waiting);
    // When COLLECT is hidden, the default focus moves to CLOSE so that it does not rest on an
    // inactive button.
    if (auto* scope = panel_ ? panel_->GetComponent<ui::FocusScope>() : nullptr)
        scope->SetDefault(waiting ? collect_.Get() : close_.Get());
}

void DailyGift::Collected() {
    UserProfile* profile = ProfileManager::UserProfile();
    // The state is checked again here, so a repeated call finds the received flag set and does
    // nothing.
    if (!profile || !CanCollect()) return;
    // Day and gift are read before the writes below, since CurrentDay would then return the next
    // day. Taking day 3 stores 4 but must still pay the gift of day 3.
    const int day = CurrentDay();
    RewardList gift = Gift(day, profile->isPassFirstWeek.data());
    // Marked and on disk before anything is given: a second tap or a crash never pays twice.
    profile->isReceivedDailyGiftToday.Set(true);
    profile->getDailyGiftDay.Set(day + 1);
    // The claim is dated with the service time of the last new day, not with the machine's clock.
    profile->dateGetGift.Set(profile->dateLastLogin.data());
    ProfileManager::SaveAll();
    RewardUtils::Receive(gift);
    framework::PostEvent<EventID::ClaimDailyGift>();
    Refresh();
    // The reward popup plays the gift's sound.
    if (Popup* popup = Popup::Instance())
        popup->ShowReward(gift);
    else if (auto* sound = framework::SoundManager::Instance())
        sound->PlaySfx(kSound);
}
