#pragma once

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/campaign_hud_panel.h"
#include "units/hero_services.h"

// The revive offer after the hero's first death in a campaign stage: pay 30 gems or watch a
// video to play on, or let the countdown (game time) run out and lose the stage.
class HudSaveMe : public CampaignHudPanel, public ReviveOffer {
  public:
    static constexpr float kHeadTravel = 500;  // the progress bar's width in canvas units
    static constexpr float kDelayRewardSeconds = 0.1f;

    engine::Ref<engine::ui::Button> btnReviveByGem, btnWatchAds;
    engine::Ref<engine::ui::Text> textPrice, textCountDown;
    engine::Ref<engine::ui::Image> progress;
    engine::Ref<engine::GameObject> head;
    engine::Color colorEnoughCoin{1, 1, 1, 1};
    int timeOut = 10;

    // Builds the panel (hidden) under the HUD's canvas node.
    static HudSaveMe& Build(engine::Scene& scene, engine::Transform& parent);

    // Opened by the hero with its progress through the stage, 0…1. After a revive in the same
    // stage it offers nothing and the stage is lost.
    void Open(float stageProgress);
    void OpenSaveMe(float progress) override { Open(progress); }
    void ReviveByGem();
    void WatchAdsToRevive();
    // The countdown's end, or the panel's close button: the stage is lost.
    void Close();

    bool IsCountingDown() const { return countdown_.IsRunning(); }

    void Awake() override { ReviveOffer::Provide(*this, *this); }
    void OnDestroy() override { ReviveOffer::Withdraw(*this); }

  private:
    engine::Routine CountDown();
    void DelayReward();

    engine::RoutineHandle countdown_;
};
