/*
 * Drives the boss part of the HUD. Init subscribes to the request that opens the information
 * panel, so it must run before that request is posted; StartFightingBoss closes the panel and
 * posts the event that tells listeners it is done. A scene reference that is not set makes its
 * step a no-op.
 */
#include "modes/hud_boss.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"

namespace {

// A picture's name is the last part of its path.
std::string_view PictureName(std::string_view path) {
    // "a/b/12" gives "12". The result is a view into the path, which must outlive it.
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void HudBoss::Init() {
    framework::RegisterListener<framework::EventID::ShowInfoBossMegatron>(*this, [this] {
        if (engine::GameObject* info = infoBossMegatron.Get()) info->SetActive(true);
    });
}

void HudBoss::UpdateHP(float fraction) {
    engine::ui::Image* bar = hpBoss.Get();
    if (!bar) return;
    bar->SetFillAmount(fraction);
    // Activating the parent here means a health update is enough to bring up a hidden bar.
    if (engine::Transform* parent = bar->transform().Parent()) parent->gameObject().SetActive(true);
}

void HudBoss::SetIconBoss(int bossId) {
    engine::ui::Image* icon = iconBoss.Get();
    if (!icon) return;
    const std::string name = std::to_string(bossId);
    auto it = std::find_if(icons.begin(), icons.end(),
                           [&](const std::string& p) { return PictureName(p) == name; });
    // An id without a picture leaves the current icon in place.
    if (it == icons.end()) return;
    icon->SetDrawable(*it);
    icon->SetNativeSize();
}

void HudBoss::WarningBoss() {
    if (engine::GameObject* banner = warning.Get()) banner->SetActive(true);
    if (auto* sounds = framework::SoundManager::Instance()) sounds->PlaySfx("sfx_warning");
}

void HudBoss::HideWarning() {
    if (engine::GameObject* banner = warning.Get()) banner->SetActive(false);
}

void HudBoss::StartFightingBoss() {
    if (engine::GameObject* info = infoBossMegatron.Get()) info->SetActive(false);
    // Posted even when there is no panel, so listeners are not left waiting.
    framework::PostEvent<framework::EventID::ShowInfoBossDone>();
}
