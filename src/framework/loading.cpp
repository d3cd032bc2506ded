/*
 * Runs a background scene load behind an input-blocking panel and decides when the new scene may
 * enter. Show starts the load with activation held back, Update turns its progress into the
 * percent label and finally releases it, and a scene-loaded listener hides the panel. op_ is kept
 * only while Update still has to watch the load, whereas loading_ stays set until the scene has
 * arrived, so a second Show is refused in between.
 */
#include "framework/loading.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "engine/text/case.h"
#include "engine/text/format.h"
#include "engine/time/time.h"
#include "engine/ui/ui_objects.h"
#include "engine/util/random.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"

namespace framework {

using namespace engine;
namespace ub = ui_builders;

namespace {
// Pictures that explain the game while a scene loads.
const std::vector<std::string> kGuidePictures = {"Art/Loading/guide_controls",
                                                 "Art/Loading/guide_weapons"};
}  // namespace

Loading& Loading::Create(Scene& scene, Transform& parent) {
    ui::RectTransform& root = ui::CreateUiObject(scene, "Loading", parent);
    root.Stretch();
    // The component sits on the root and not on the panel, so hiding the panel does not deactivate
    // the object that owns Update and the listener.
    auto& loading = root.gameObject().AddComponent<Loading>();
    auto& panel = ub::Panel(scene, root.transform(), "Panel", Color{0.05f, 0.06f, 0.08f, 1},
                            "Art/Menu/background");
    panel.SetBlocksInput(true);
    Transform& p = panel.transform();
    auto& guide = ub::Picture(scene, p, "Guide", kGuidePictures.front(), {0.5f, 0.42f}, {760, 430});
    ub::Label(scene, p, "Title", "LOADING", 44, {0.5f, 0.06f}, {800, 60});
    auto& tip = ub::Label(scene, p, "Tip", "", 24, {0.5f, 0.86f}, {1100, 70});
    tip.SetWrap(true);
    auto& percent = ub::Label(scene, p, "Percent", "", 22, {0.5f, 0.94f}, {200, 40});
    loading.panel_ = Ref<GameObject>(panel.gameObject());
    loading.tipLabel_ = Ref<ui::Text>(tip);
    loading.percentLabel_ = Ref<ui::Text>(percent);
    loading.guide_ = Ref<ui::Image>(guide);
    loading.guidePictures_ = kGuidePictures;
    panel.gameObject().SetActive(false);
    return loading;
}

void Loading::Awake() {
    if (!instance_) instance_ = Ref<Loading>(this);
    tips_.clear();
    if (const auto json = resources().LoadJson(kTipsPath); json && json->is_array()) {
        for (const auto& tip : *json)
            if (tip.is_string()) tips_.push_back(tip.get<std::string>());
    } else {
        spdlog::warn("Loading screen: no tips in \"{}\"", kTipsPath);
    }
    // The callback captures this, so OnDestroy has to remove it before the object is gone.
    loadedListener_ =
        Engine::Current().Scenes().AddLoadedListener([this](Scene&) { OnSceneLoaded(); });
}

void Loading::OnDestroy() {
    // An id of 0 means nothing is registered, and during shutdown the engine may no longer exist
    // to be asked.
    if (loadedListener_ && Engine::Exists())
        Engine::Current().Scenes().RemoveLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

bool Loading::IsShown() const {
    return panel_ && panel_->ActiveSelf();
}

const std::string& Loading::TipText() const {
    static const std::string kEmpty;
    return tipLabel_ ? tipLabel_->GetText() : kEmpty;
}

const std::string& Loading::PercentText() const {
    static const std::string kEmpty;
    return percentLabel_ ? percentLabel_->GetText() : kEmpty;
}

void Loading::ShowPercent() {
    const float elapsed = Time::unscaledTime() - shownAt_;
    // The slower share wins: a load that is complete after 1.5 of the 3 seconds gives min(1, 0.5),
    // shown as 50%.
    shownProgress_ = std::min(progress_, std::clamp(elapsed / kMinimumSeconds, 0.0f, 1.0f));
    // The small addition before floor keeps a product just under a whole number, such as 56.99999,
    // from showing one percent too few.
    if (percentLabel_)
        percentLabel_->SetText(
            Format("{0}%", static_cast<int>(std::floor(shownProgress_ * 100 + 1e-4f))));
}

const std::string& Loading::GuidePicture() const {
    static const std::string kEmpty;
    return guide_ ? guide_->Drawable() : kEmpty;
}

void Loading::RandomTips() {
    if (!tipLabel_) return;
    if (tips_.empty()) {
        tipLabel_->SetText("");
        return;
    }
    const auto& tip = tips_[Random::Below(tips_.size())];
    tipLabel_->SetText(Format("TIPS: {0}", ToUpperInvariant(tip)));
}

void Loading::Show() {
    if (loading_) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopMusic();
    if (panel_) panel_->SetActive(true);
    RandomTips();
    if (guide_ && !guidePictures_.empty())
        guide_->SetDrawable(guidePictures_[Random::Below(guidePictures_.size())]);
    // ShowPercent reads both values, so they are reset first and the label starts at 0% instead of
    // the previous load's figure.
    shownAt_ = Time::unscaledTime();
    progress_ = 0;
    ShowPercent();
    op_ = Engine::Current().Scenes().LoadSceneAsync(nextScene);
    // loading_ is still false here, so after a refused load a later Show can try again.
    if (!op_) {
        spdlog::error("Loading screen: scene \"{}\" cannot be loaded", nextScene);
        if (panel_) panel_->SetActive(false);
        return;
    }
    op_->allowSceneActivation = false;
    loading_ = true;
}

void Loading::Update() {
    if (!op_) return;
    // The held load stops at 0.9, so the division stretches it to the full range: 0.45 becomes 0.5
    // and 0.9 becomes 1.
    progress_ = std::clamp(op_->progress / 0.9f, 0.0f, 1.0f);
    ShowPercent();
    if (progress_ >= 0.99f && Time::unscaledTime() - shownAt_ >= kMinimumSeconds) {
        op_->allowSceneActivation = true;
        // Without op_ later Updates return at once, and the label keeps its last figure.
        op_.reset();
    }
}

void Loading::OnSceneLoaded() {
    // Scenes opened without this screen, such as by a direct LoadScene, also reach the listener
    // and must change nothing.
    if (!IsShown()) return;
    panel_->SetActive(false);
    loading_ = false;
    op_.reset();
}

}  // namespace framework
