/*
 * Shows one star box of the campaign map and reports a press on it. Load turns the claimed flag
 * and the map's stars into one of three looks and sets whether the button can be pressed; Play
 * switches the picture and resets the animation clock, and Update moves the box while the look
 * loops. Claim posts an event and leaves the look as it is, so Load has to run again once the box
 * counts as claimed.
 */
#include "meta/menu/campaign_box_reward.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

// Three sets of pictures repeat along the row: index 4 with "ready" gives "Art/Menu/box_1_ready".
std::string BoxPicture(int32_t index, const char* look) {
    return "Art/Menu/box_" + std::to_string(index % 3) + "_" + look;
}

}  // namespace

CampaignBoxReward& CampaignBoxReward::Create(Scene& scene, Transform& parent, int32_t index,
                                             Vec2 position) {
    ui::RectTransform& rt = ui::CreateUiObject(scene, "Box " + std::to_string(index), parent);
    rt.Place({0, 0.5f}, {86, 86}, position);
    auto& glow =
        ub::Picture(scene, rt.transform(), "Glow", "Art/Menu/box_glow", {0.5f, 0.5f}, {130, 130});
    auto& art = rt.gameObject().AddComponent<ui::Image>(BoxPicture(index, kNormal));
    art.SetPreserveAspect(true);
    auto& button = rt.gameObject().AddComponent<ui::Button>();
    auto& box = rt.gameObject().AddComponent<CampaignBoxReward>();
    box.index = index;
    box.requireStar = RequireStar(index);
    box.button_ = Ref<ui::Button>(button);
    box.art_ = Ref<ui::Image>(art);
    box.glow_ = Ref<ui::Image>(glow);
    Ref<CampaignBoxReward> self(box);
    button.SetClickSound([] {
        if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
    });
    button.onClick.AddListener([self] {
        if (self) self->Claim();
    });
    auto& need = ub::Label(scene, rt.transform(), "Need", std::to_string(box.requireStar), 20,
                           {0.5f, 1}, {86, 24}, {0, 2});
    need.SetColor(Color::FromRgba8(255, 214, 92));
    box.need_ = Ref<ui::Text>(need);
    return box;
}

// The claimed flag wins over the stars. The box with index 1 needs 16 stars: at 15 it is normal,
// at 16 ready, and once claimed it is opened whatever the count.
void CampaignBoxReward::Load(bool claimed, int32_t mapStars) {
    requireStar = RequireStar(index);
    if (claimed)
        Play(kOpened, false);
    else if (mapStars >= requireStar)
        Play(kReady, true);
    else
        Play(kNormal, false);
    // This is the same condition as the ready look. IsClaimable reads it back from the button, so
    // the two must change together.
    if (button_) button_->SetInteractable(!claimed && mapStars >= requireStar);
}

void CampaignBoxReward::Play(const char* animation, bool loop) {
    animation_ = animation;
    loop_ = loop;
    time_ = 0;
    if (art_) art_->SetDrawable(BoxPicture(index, animation));
    if (glow_) glow_->gameObject().SetActive(loop);
    // The poses that do not loop are shown at their end at once.
    transform().SetLocalScale({1, 1});
}

bool CampaignBoxReward::IsClaimable() const {
    return button_ && button_->Interactable();
}

void CampaignBoxReward::Claim() {
    framework::PostEvent<framework::EventID::ClaimCampaignBox>(index);
}

void CampaignBoxReward::Update() {
    if (!loop_) return;
    // "ready": a hop every 1.2 seconds and a slow pulse of the glow.
    time_ += Time::unscaledDeltaTime();
    const float phase = std::fmod(time_, 1.2f);
    // The hop fills the first 0.4 seconds of each 1.2 second cycle with half a sine wave. At time
    // 1.4 the phase is 0.2, the sine is at its peak and the scale is 1.14; from phase 0.4 on the
    // box rests at 1.
    const float hop = phase < 0.4f ? 1 + 0.14f * std::sin(phase / 0.4f * 3.1416f) : 1;
    transform().SetLocalScale({hop, hop});
    const float pulse = 1 + 0.06f * std::sin(time_ * 4);
    if (glow_) glow_->transform().SetLocalScale({pulse, pulse});
}
