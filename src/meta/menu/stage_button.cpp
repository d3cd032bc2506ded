/*
 * Builds a stage's button on the map and keeps its look in step with the player's progress. Create
 * wires the widgets and the click, Load works out the lock, stars and marker from MapUtils, and
 * SelectStage turns an allowed click into an event for whoever opens the stage. The lock and offer
 * flags set by Load are what SelectStage tests, so Load must run before a stage can be chosen.
 * Update does nothing but move the marker while it is visible.
 */
#include "meta/menu/stage_button.h"

#include <cmath>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"

using namespace engine;
namespace ub = framework::ui_builders;

namespace {

constexpr const char* kStarLit = "Art/Campaign/star";
constexpr const char* kStarUnlit = "Art/Campaign/star_off";
const Color kLabel = Color::White();
const Color kLockedLabel = Color::FromRgba8(170, 170, 180);

}  // namespace

StageButton& StageButton::Create(Scene& scene, Transform& parent, const std::string& stageId,
                                 Vec2 position) {
    ui::RectTransform& rt = ui::CreateUiObject(scene, "Stage " + stageId, parent);
    rt.Place({0, 0}, {kSize, kSize}, position);
    rt.SetPivot({0.5f, 0.5f});  // placed by its centre on the path
    auto& icon = rt.gameObject().AddComponent<ui::Image>(kLockedPicture);
    icon.SetPreserveAspect(true);
    auto& button = rt.gameObject().AddComponent<ui::Button>();
    // Locked stages show their own picture; the widget's grey-out would only muddy it.
    ui::Selectable::StateColors colors;
    colors.disabled = Color::White();
    button.SetColors(colors);
    auto& stage = rt.gameObject().AddComponent<StageButton>();
    stage.stageNameId = stageId;
    stage.button_ = Ref<ui::Button>(button);
    stage.icon_ = Ref<ui::Image>(icon);
    // The click handler holds this reference and tests it, so it does not use a button that is
    // gone.
    Ref<StageButton> self(stage);
    // The click sound is played by SelectStage, as locked stages sound too.
    button.onClick.AddListener([self] {
        if (self) self->SelectStage();
    });
    Transform& t = rt.transform();
    stage.label_ =
        Ref<ui::Text>(ub::Label(scene, t, "Label", stageId, 28, {0.5f, 0.5f}, {kSize, 36}, {0, 4}));
    // The stars hang at the bottom edge at x -28, 0 and 28; the middle one has y 19 instead of 24,
    // which lifts it by 5 into a shallow arc.
    for (int i = 0; i < 3; ++i)
        stage.stars_.emplace_back(ub::Picture(scene, t, "Star " + std::to_string(i), kStarUnlit,
                                              {0.5f, 1}, {30, 30},
                                              {(i - 1) * 28.0f, 24 - (i == 1) * 5.0f}));
    auto& focus =
        ub::Picture(scene, t, "Focus", "Art/Menu/stage_marker", {0.5f, 0}, {48, 56}, {0, -44});
    stage.focus_ = Ref<GameObject>(focus.gameObject());
    return stage;
}

// Can be called again after progress changes, as each visual is set in both directions. Being
// unlocked and being offered are separate: a reached stage that is not offered still shows the
// soon picture and cannot be pressed.
void StageButton::Load(bool offered) {
    isOffered = offered;
    const bool passed = MapUtils::IsStagePassed(stageNameId, Difficulty::Normal);
    // Stars count once the stage is passed on Normal; before that the row stays unlit.
    const int stars = passed ? MapUtils::GetNumberOfStar(std::string_view(stageNameId)) : 0;
    bool unlocked = passed;
    const std::string current = MapUtils::GetCurrentProgressStageId();
    // Map types are compared as integers, so their enum order must follow the order of the maps.
    // With the current stage on the second map, an uncleared stage of the first map opens, while a
    // later uncleared stage of the second stays locked.
    const bool isCurrent = stageNameId == current;
    // Reached but not cleared: the current stage, and any skipped stage of an earlier map.
    if (!passed && (isCurrent || static_cast<int>(MapUtils::GetMapType(stageNameId)) <
                                     static_cast<int>(MapUtils::GetMapType(current))))
        unlocked = true;
    isLock = !unlocked;
    if (focus_) focus_->SetActive(isCurrent);
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i)
        if (stars_[i]) stars_[i]->SetDrawable(i < stars ? kStarLit : kStarUnlit);
    if (icon_)
        icon_->SetDrawable(!offered ? kSoonPicture : unlocked ? kUnlockedPicture : kLockedPicture);
    if (label_) {
        label_->SetText(offered ? stageNameId : "SOON");
        label_->SetFontSize(offered ? 28 : 20);
        label_->SetColor(unlocked && offered ? kLabel : kLockedLabel);
    }
    if (button_) button_->SetInteractable(unlocked && offered);
}

void StageButton::SelectStage() {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
    // Tested here as well as through the button's interactable state, so a direct call cannot
    // choose a locked or unoffered stage.
    if (isLock || !isOffered) return;
    framework::PostEvent<framework::EventID::ClickStageOnWorldMap>(stageNameId);
    // Posted after the click event, so listeners to the selection have been notified before the
    // tutorial step.
    if (GameData::isShowingTutorial && stageNameId == "1.1")
        framework::PostEvent<framework::EventID::SubStepSelectStage>();
}

bool StageButton::IsFocusShown() const {
    return focus_ && focus_->ActiveSelf();
}

int StageButton::StarsLit() const {
    int n = 0;
    // Each test adds 0 or 1, and an empty reference counts as unlit.
    for (const auto& star : stars_) n += star && star->Drawable() == kStarLit;
    return n;
}

void StageButton::Update() {
    if (!IsFocusShown()) return;
    bob_ += Time::unscaledDeltaTime();
    // The absolute sine keeps the offset between -44 and -52, so the marker hops up from its
    // resting place and never dips below it. At 3.5 radians a second a hop takes about 0.9
    // seconds.
    if (auto* rt = focus_->GetComponent<ui::RectTransform>())
        rt->SetAnchoredPosition({0, -44 - 8 * std::abs(std::sin(bob_ * 3.5f))});
}
