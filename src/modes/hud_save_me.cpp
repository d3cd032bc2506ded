/*
 * Offers one revive per stage, and ends in a revive event or in GameEnd(false). Open fills in the
 * price, the buttons and the progress bar, shows the panel and starts the countdown. Paying
 * revives at once, while a finished video does so after a short delay; both set
 * GameData::isUseRevive, which makes a later Open end the stage. The countdown must be stopped on
 * each way out, because reaching zero calls Close and loses the stage.
 */
#include "modes/hud_save_me.h"

#include <algorithm>

#include "data/game_data.h"
#include "engine/text/format.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "framework/time_scale.h"
#include "framework/ui_builders.h"
#include "modes/campaign_adverts.h"
#include "modes/game_controller.h"

namespace sv = framework::StaticValue;
namespace ub = framework::ui_builders;

namespace {

// Missing player resources count as no gems, which turns the gem button off instead of failing.
int Gems() {
    return GameData::playerResources ? GameData::playerResources->gem : 0;
}

// The revived hero plays on at full speed.
void EndDeathSlowMotion() {
    framework::TimeScale::Release(framework::TimeScaleReason::SlowMotion);
}

}  // namespace

HudSaveMe& HudSaveMe::Build(engine::Scene& scene, engine::Transform& parent) {
    auto& hud = AddPanel<HudSaveMe>(scene, parent, "Hud Save Me");
    engine::Transform& c = hud.BuildFrame({640, 420});
    ub::Label(scene, c, "Title", "SAVE ME!", 48, {0.5f, 0}, {600, 70}, {0, 50});
    hud.textCountDown = engine::Ref<engine::ui::Text>(
        ub::Label(scene, c, "Count Down", "10", 72, {0.5f, 0}, {200, 90}, {0, 130}));
    auto& track =
        ub::Picture(scene, c, "Progress", "Art/Ui/bar_track", {0.5f, 0}, {500, 22}, {0, 210});
    // The bar pictures are stretched to 500 by 22 whatever their own proportions.
    track.SetPreserveAspect(false);
    auto& fill =
        ub::Picture(scene, track.transform(), "Fill", "Art/Ui/bar_fill", {0.5f, 0.5f}, {500, 22});
    fill.SetPreserveAspect(false);
    fill.SetFillMethod(engine::ui::FillMethod::Horizontal);
    hud.progress = engine::Ref<engine::ui::Image>(fill);
    // Anchored to the left end of the track, so its x is the distance travelled along the bar.
    auto& marker =
        ub::Picture(scene, track.transform(), "Head", "Art/Ui/knob", {0, 0.5f}, {34, 34});
    hud.head = engine::Ref<engine::GameObject>(marker.gameObject());
    auto& gem = ub::TextButton(scene, c, "Revive By Gem", "REVIVE", {0.5f, 1}, {240, 76},
                               {-135, -60}, [&hud] { hud.ReviveByGem(); });
    hud.btnReviveByGem = engine::Ref<engine::ui::Button>(gem);
    hud.textPrice = engine::Ref<engine::ui::Text>(
        ub::Label(scene, gem.transform(), "Price", "30", 26, {0.5f, 1}, {200, 32}, {0, 22}));
    hud.btnWatchAds = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, c, "Watch Ads", "FREE", {0.5f, 1}, {240, 76}, {135, -60},
                       [&hud] { hud.WatchAdsToRevive(); }, {0.2f, 0.65f, 0.3f, 1}));
    ub::TextButton(scene, c, "Close", "X", {1, 0}, {64, 64}, {-20, 20}, [&hud] { hud.Close(); },
                   {0.75f, 0.2f, 0.2f, 1});
    // REVIVE when the gems are there, else the top-left widget (X). Back is swallowed: a player
    // who presses Escape to pause must not decline the revive and lose the stage; X declines.
    hud.focus->SetDefault(hud.btnReviveByGem.Get());
    hud.focus->SetBackAction([] {});
    hud.panel.Get()->SetActive(false);
    return hud;
}

// Each opening works out the price colour and the buttons again, as the gem count and the supply
// of videos can change between offers.
void HudSaveMe::Open(float stageProgress) {
    // One revive per stage: an offer after a revive ends the stage at once.
    if (GameData::isUseRevive) {
        framework::PostEvent<framework::EventID::GameEnd>(false);
        return;
    }
    SetIngameControlsShown(false);
    const bool canPay = Gems() >= sv::COST_REVIVE_BY_GEM;
    if (engine::ui::Text* price = textPrice.Get()) {
        price->SetText(engine::Format("{0:n0}", sv::COST_REVIVE_BY_GEM));
        price->SetColor(canPay ? colorEnoughCoin : sv::color32NotEnoughMoney);
    }
    if (engine::ui::Button* gem = btnReviveByGem.Get()) gem->SetInteractable(canPay);
    if (engine::ui::Button* ads = btnWatchAds.Get()) {
        ads->gameObject().SetActive(CampaignAdverts::HasRewardedVideo());
        ads->SetInteractable(true);
    }
    // Progress outside 0…1 is clamped to keep the marker on the track: 0.4 fills 40% of the bar
    // and puts the marker at x = 200, while 1.3 counts as 1 and puts it at 500.
    const float p = std::clamp(stageProgress, 0.0f, 1.0f);
    if (engine::ui::Image* fill = progress.Get()) fill->SetFillAmount(p);
    if (engine::GameObject* marker = head.Get())
        if (auto* rt = marker->GetComponent<engine::ui::RectTransform>())
            rt->SetAnchoredPosition({p * kHeadTravel, rt->AnchoredPosition().y});
    Show();
    // Stops a countdown left from an earlier opening, so that two never run together and close the
    // panel early.
    countdown_.Stop();
    countdown_ = StartRoutine(CountDown());
}

// With timeOut at 10 the label shows 10 down to 1, one second each, and the panel closes when the
// last second is over. A timeOut below 1 closes it without showing a number.
engine::Routine HudSaveMe::CountDown() {
    for (int remaining = timeOut;; --remaining) {
        if (remaining < 1) {
            Close();
            co_return;
        }
        if (engine::ui::Text* text = textCountDown.Get()) {
            text->SetText(std::to_string(remaining));
            // Hidden and shown again so the label replays its entry effect.
            text->gameObject().SetActive(false);
            text->gameObject().SetActive(true);
        }
        co_await engine::Wait(1);
    }
}

void HudSaveMe::ReviveByGem() {
    PlayClick();
    // Checked again here, since the button's state dates from the opening. With a price above zero
    // this also guarantees that playerResources is set when the gems are taken below.
    if (Gems() < sv::COST_REVIVE_BY_GEM) return;
    // Stopped before anything else changes, so the clock cannot end a stage the player has just
    // paid to continue.
    countdown_.Stop();
    Hide();
    EndDeathSlowMotion();
    GameController::Instance()->SetActiveAllUnits(true);
    GameData::playerResources->ConsumeGem(sv::COST_REVIVE_BY_GEM);
    // Set before the event is posted, so its listeners already see the revive as used.
    GameData::isUseRevive = true;
    framework::PostEvent<framework::EventID::ReviveByGem>();
}

void HudSaveMe::WatchAdsToRevive() {
    PlayClick();
    // Disabled so that a second press cannot ask for another video while this one is pending.
    if (engine::ui::Button* ads = btnWatchAds.Get()) ads->SetInteractable(false);
    // The panel may be destroyed while the video plays; the callback then gets null from this
    // reference and stops.
    engine::Ref<HudSaveMe> self(this);
    CampaignAdverts::ShowRewardedVideo([self](bool finished) {
        HudSaveMe* hud = self.Get();
        if (!hud) return;
        // Whatever the video did, the player now chooses without a clock.
        hud->countdown_.Stop();
        if (finished) {
            EndDeathSlowMotion();
            // The slow motion ends right away, but the panel stays up until DelayReward runs 0.1
            // seconds later.
            hud->Invoke("DelayReward", kDelayRewardSeconds, [hud] { hud->DelayReward(); });
        } else if (engine::ui::Button* ads = hud->btnWatchAds.Get()) {
            // An unfinished video costs nothing: the player can try again, pay with gems or close
            // the panel.
            ads->SetInteractable(true);
        }
    });
}

// The same ending as ReviveByGem without the payment; the clock and the slow motion were already
// dealt with by the video's callback.
void HudSaveMe::DelayReward() {
    Hide();
    GameController::Instance()->SetActiveAllUnits(true);
    GameData::isUseRevive = true;
    framework::PostEvent<framework::EventID::ReviveByAds>();
}

// Also called by the countdown itself, so the click sound is heard when time runs out as well.
void HudSaveMe::Close() {
    SetIngameControlsShown(true);
    PlayClick();
    countdown_.Stop();
    Hide();
    framework::PostEvent<framework::EventID::GameEnd>(false);
}
