/*
 * Runs a row of gifts that are unlocked one after another by watching ads. The profile's count of
 * gifts taken today and the wait in GameData::durationNextGift decide every cell's state. A tap on
 * WATCH shows an ad, whose result goes to the controller; after a short delay DelayReward raises
 * the count, saves, pays and starts the next wait. The wait ticks down in Countdown while the
 * panel is open and is corrected on the next Open for the time spent closed.
 */
#include "meta/free_gift_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/game_data.h"
#include "data/player/reward_utils.h"
#include "data/profile/profile_manager.h"
#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_objects.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"
#include "online/ads/ad_controller.h"

using namespace engine;
namespace ub = framework::ui_builders;
using framework::EventID;

namespace {

// The spacing leaves a gap of 6 between cells 232 wide.
constexpr float kCellWidth = 232, kCellHeight = 300, kCellSpacing = 238;
constexpr float kRewardSpacing = RewardCell::kWidth + 2;
constexpr const char* kRewardSound = "sfx_get_reward";

}  // namespace

CellViewFreeGift& CellViewFreeGift::Create(Scene& scene, Transform& parent, int times,
                                           RewardList rewards, FreeGiftController& controller) {
    ui::RectTransform& rt = ui::CreateUiObject(scene, "Gift " + std::to_string(times), parent);
    rt.Place({0.5f, 0}, {kCellWidth, kCellHeight}, {0, 0});
    rt.gameObject().AddComponent<ui::Image>("Art/Ui/row");
    auto& cell = rt.gameObject().AddComponent<CellViewFreeGift>();
    cell.controller_ = Ref<FreeGiftController>(controller);
    Transform& t = rt.transform();
    ub::Label(scene, t, "Title", "GIFT " + std::to_string(times), 26, {0.5f, 0}, {200, 36},
              {0, 10});
    // A cell has room for two rewards; Init cuts the displayed list to fit.
    for (size_t i = 0; i < 2; ++i)
        cell.cells_.push_back(RewardCell::Create(scene, t, "Reward " + std::to_string(i), {0, 52}));
    auto& achieved = ub::Label(scene, t, "Achieved", "TAKEN ✔", 26, {0.5f, 1}, {200, 60}, {0, -40});
    achieved.SetColor(Color::FromRgba8(90, 220, 110));
    cell.labelAchieved_ = Ref<GameObject>(achieved.gameObject());
    Ref<CellViewFreeGift> self(cell);
    // The button, the TAKEN label and the countdown share one spot at the bottom of the cell, and
    // UpdateState shows just one of them at a time.
    auto& watch =
        ub::TextButton(scene, t, "Watch", "WATCH", {0.5f, 1}, {180, 62}, {0, -40}, [self] {
            if (self) self->ViewAds();
        });
    cell.watch_ = Ref<ui::Button>(watch);
    cell.countdown_ =
        Ref<ui::Text>(ub::Label(scene, t, "Countdown", "", 30, {0.5f, 1}, {200, 60}, {0, -40}));
    // Init comes last because it fills the reward cells and ends in UpdateState, which needs the
    // label, button and countdown to be in place.
    cell.Init(times, std::move(rewards));
    return cell;
}

void CellViewFreeGift::Init(int k, RewardList rewards) {
    times = k;
    rewards_ = std::move(rewards);
    // Only this copy is shortened. The payout reads its own list from GameData, so rewards beyond
    // the second are still granted.
    RewardList shown = rewards_;
    if (shown.size() > cells_.size()) shown.resize(cells_.size());
    RewardCell::ShowRow(cells_, shown, kRewardSpacing, 52);
    UpdateState();
}

const std::string& CellViewFreeGift::CountdownText() const {
    // The function returns a reference, so the empty result needs a string that outlives the call.
    static const std::string kEmpty;
    return state_ == State::CountingDown && countdown_ ? countdown_->GetText() : kEmpty;
}

void CellViewFreeGift::UpdateState() {
    const int count = FreeGiftController::CountViewed();
    const int wait = GameData::durationNextGift;
    // Gifts are taken strictly in order. With a count of 2, cells 1 and 2 are Achieved, cell 3 is
    // Ready or CountingDown depending on the wait, and cells from 4 on are Locked.
    if (count >= times)
        state_ = State::Achieved;
    else if (count == times - 1)
        state_ = wait > 0 ? State::CountingDown : State::Ready;
    else
        state_ = State::Locked;
    if (GameObject* label = labelAchieved_.Get()) label->SetActive(state_ == State::Achieved);
    if (ui::Button* button = watch_.Get()) {
        // A locked gift still shows its button, but greyed out of use; only Ready can be pressed.
        button->gameObject().SetActive(state_ == State::Ready || state_ == State::Locked);
        button->SetInteractable(state_ == State::Ready);
    }
    if (ui::Text* label = countdown_.Get()) {
        label->gameObject().SetActive(state_ == State::CountingDown);
        // A wait of 95 seconds reads "01:35".
        if (state_ == State::CountingDown)
            label->SetText(engine::Format("{0:D2}:{1:D2}", wait / 60, wait % 60));
    }
}

void CellViewFreeGift::ViewAds() {
    // The button is switched off before the ad starts, so a quick second tap does not ask for
    // another. UpdateState switches it back on if the gift is still Ready.
    if (ui::Button* button = watch_.Get()) button->SetInteractable(false);
    if (FreeGiftController::CountViewed() >= times || state_ != State::Ready) return;
    // The controller and gift number are copied out so that the callback does not depend on this
    // cell still existing.
    Ref<FreeGiftController> controller = controller_;
    const int k = times;
    online::AdUtils::ShowRewardedAds([controller, k](online::ShowResult result) {
        if (controller) controller->OnVideoResult(k, result == online::ShowResult::Finished);
    });
}

FreeGiftController& FreeGiftController::Mount(Scene& scene, Transform& parent) {
    // On the parent, which stays active while the panel is hidden: the waits and payments run on.
    auto& controller = parent.gameObject().AddComponent<FreeGiftController>();
    Ref<FreeGiftController> self(controller);
    auto& shade = ub::Panel(scene, parent, kPanelName, Color{0, 0, 0, 0.65f});
    shade.SetBlocksInput(true);
    auto& card =
        ub::Picture(scene, shade.transform(), "Card", "Art/Menu/panel", {0.5f, 0.5f}, {1240, 600});
    card.SetPreserveAspect(false);
    card.SetRaycastTarget(true);
    Transform& c = card.transform();
    ub::Label(scene, c, "Title", "FREE GIFTS", 42, {0.5f, 0}, {800, 60}, {0, 36});
    ub::Label(scene, c, "Hint", "WATCH A SUPPORTER BREAK FOR EACH GIFT", 22, {0.5f, 0}, {900, 32},
              {0, 82});
    controller.row_ = Ref<GameObject>(card.gameObject());
    auto& close = ub::TextButton(
        scene, c, "Close", "CLOSE", {0.5f, 1}, {220, 70}, {0, -44},
        [self] {
            if (self) self->Close();
        },
        Color{0.45f, 0.5f, 0.58f, 1});
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    scope.SetBackAction([self] {
        if (self) self->Close();
    });
    scope.SetDefault(&close);
    controller.panel_ = Ref<GameObject>(shade.gameObject());
    shade.gameObject().SetActive(false);
    // Init needs row_, the card the cells are placed on, and returns without building anything if
    // it is not set.
    controller.Init();
    return controller;
}

// In Start: the bus of the scene being built is not the active one yet.
void FreeGiftController::Start() {
    Ref<FreeGiftController> self(this);
    framework::RegisterListener<EventID::NewDay>(*this, [self] {
        if (self) self->OnNewDay();
    });
    framework::RegisterListener<EventID::ViewAdsGetFreeCoin>(*this, [self] {
        if (self) self->UpdateState();
    });
}

// Without gift data the count is 0, which means no cells and no badge.
int FreeGiftController::GiftCount() {
    return GameData::staticFreeGiftData ? static_cast<int>(GameData::staticFreeGiftData->size())
                                        : 0;
}

int FreeGiftController::CountViewed() {
    const UserProfile* profile = ProfileManager::UserProfile();
    return profile ? profile->countViewAdsFreeCoin.data() : 0;
}

void FreeGiftController::Init() {
    GameObject* card = row_.Get();
    if (!card) return;
    Transform* row = &card->transform();
    const int n = GiftCount();
    for (int k = 1; k <= n; ++k) {
        auto& cell = CellViewFreeGift::Create(
            gameObject().scene(), *row, k,
            GameData::staticFreeGiftData->GetRewards(k).value_or(RewardList{}), *this);
        // Centres the row for any number of gifts: with 4, the offsets run -357, -119, 119, 357.
        if (auto* rt = cell.GetComponent<ui::RectTransform>())
            rt->SetAnchoredPosition({(k - (n + 1) / 2.0f) * kCellSpacing, 130});
        cells_.push_back(Ref<CellViewFreeGift>(cell));
    }
    CheckNotification();
}

bool FreeGiftController::IsOpen() const {
    return panel_ && panel_->ActiveSelf();
}

void FreeGiftController::Open() {
    if (IsOpen()) return;
    // The wait went on while the panel was closed.
    if (GameData::durationNextGift > 0) {
        // Close stopped the countdown, so the time away is taken off here in whole seconds. With
        // 200 left and 45.4 seconds away, 155 remain; after 300 seconds away the result is held at
        // 0.
        const float away = Time::realtimeSinceStartup() - GameData::timeCloseFreeGift;
        GameData::durationNextGift =
            std::max(0, GameData::durationNextGift - static_cast<int>(std::lround(away)));
    }
    if (panel_) panel_->SetActive(true);
    UpdateState();
    // An earlier countdown is stopped first, because two running together would take off two
    // seconds per second.
    countdown_.Stop();
    countdown_ = StartRoutine(Countdown());
}

void FreeGiftController::Close() {
    // Closing a closed panel must not move the remembered time forward, or the wait would lose the
    // seconds already spent closed.
    if (!IsOpen()) return;
    RememberClose();
    countdown_.Stop();
    if (panel_) panel_->SetActive(false);
}

void FreeGiftController::RememberClose() {
    GameData::timeCloseFreeGift = Time::realtimeSinceStartup();
}

void FreeGiftController::OnDisable() {
    // If the component is disabled while the panel is open, Close has not run, so the time is
    // noted here.
    if (IsOpen()) RememberClose();
}

Routine FreeGiftController::Countdown() {
    while (true) {
        co_await WaitRealtime(1);
        // The loop keeps going at zero because a gift taken while the panel is open sets a new
        // wait for it to count.
        if (GameData::durationNextGift <= 0) continue;
        --GameData::durationNextGift;
        UpdateState();
    }
}

// The badge can be handed over after Init has run, so its visibility is set at once.
void FreeGiftController::SetBadge(GameObject* badge) {
    badge_ = Ref<GameObject>(badge);
    CheckNotification();
}

void FreeGiftController::CheckNotification() {
    // The badge stays on while gifts remain today, even during the wait for the next one.
    if (GameObject* badge = badge_.Get()) badge->SetActive(CountViewed() < GiftCount());
}

void FreeGiftController::UpdateState() {
    for (const Ref<CellViewFreeGift>& cell : cells_)
        if (cell) cell->UpdateState();
}

void FreeGiftController::OnNewDay() {
    UpdateState();
    CheckNotification();
}

void FreeGiftController::OnVideoResult(int times, bool finished) {
    if (!finished) {
        // An unfinished ad costs nothing: the count is unchanged, and the refresh makes the button
        // usable again.
        UpdateState();
        return;
    }
    StartRoutine(DelayReward(times));
}

Routine FreeGiftController::DelayReward(int times) {
    co_await WaitRealtime(kDelayRewardSeconds);
    UserProfile* profile = ProfileManager::UserProfile();
    // Tested after the delay, because the count may have changed meanwhile. Gift 3 is paid only
    // when the count is 2; a repeated result for it finds 3 and gives nothing.
    if (!profile || profile->countViewAdsFreeCoin.data() != times - 1) co_return;
    // Counted and on disk before anything is given: a gift is never paid twice.
    profile->countViewAdsFreeCoin.Set(times);
    ProfileManager::SaveAll();
    RewardList rewards;
    if (GameData::staticFreeGiftData)
        rewards = GameData::staticFreeGiftData->GetRewards(times).value_or(RewardList{});
    RewardUtils::Receive(rewards);
    // The wait is set before the event is posted, since this controller's own listener then
    // redraws the cells and the next one must show its countdown, not READY.
    GameData::durationNextGift = kSecondsBetweenGifts;
    framework::PostEvent<EventID::ViewAdsGetFreeCoin>();
    // Taking the last gift turns the badge off.
    CheckNotification();
    framework::AnalyticsHook::LogEvent("N_GetFreeGift", {std::to_string(times)});
    if (Popup* popup = Popup::Instance())
        popup->ShowReward(rewards);
    else if (auto* sound = framework::SoundManager::Instance())
        sound->PlaySfx(kRewardSound);
}
