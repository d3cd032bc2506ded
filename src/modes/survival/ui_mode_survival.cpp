/*
 * Builds the survival HUD from labels, a foldable row of item slots and a toggle button, then
 * updates it during a run. Build fills the component's references, so it has to come before the
 * other methods have anything to show; Init resets those widgets for a run, and an empty reference
 * is skipped. ShowComplete starts AnimateComplete, which ends by posting LabelWaveAnimateComplete,
 * the signal that lets the next wave come. The slots only hold the support items' widgets; what an
 * item does is left to its own component.
 */
#include "modes/survival/ui_mode_survival.h"

#include <memory>

#include "build_settings.h"

#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "modes/game_controller.h"
#include "modes/support_items.h"
#include "modes/survival/survival_mode_controller.h"
#include "stage/camera_follow.h"

namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;
using engine::Ref;
using engine::Vec2;

void UIModeSurvival::Init() {
    if (auto* t = textWave.Get()) t->SetText("");
    if (auto* t = textScore.Get()) t->SetText("0");
    if (auto* t = textNotice.Get()) t->SetText("");
    // Clearing the text is not enough, as the notice's object has its own active flag, which
    // ShowNotice turns on.
    HideNotice();
    if (groupSupportItems) groupSupportItems->SetActive(false);
    if (labelWaveComplete) labelWaveComplete->SetActive(false);
    for (const Ref<BaseSupportItem>& item : supports)
        if (BaseSupportItem* s = item.Get()) s->Init();
}

void UIModeSurvival::SetTextWave(int wave) {
    if (auto* t = textWave.Get()) t->SetText(engine::Format("WAVE {0}", wave));
}

void UIModeSurvival::SetScoreText(int score) {
    if (auto* t = textScore.Get()) t->SetText(engine::Format("{0:n0}", score));
}

void UIModeSurvival::ShowNotice(const std::string& text) {
    if (auto* t = textNotice.Get()) {
        t->SetText(text);
        t->gameObject().SetActive(true);
    }
}

void UIModeSurvival::HideNotice() {
    if (auto* t = textNotice.Get()) t->gameObject().SetActive(false);
}

// Ends in one LabelWaveAnimateComplete whether or not there is a label: posted at once without
// one, or by the routine after kCompleteSeconds.
void UIModeSurvival::ShowComplete() {
    engine::GameObject* label = labelWaveComplete.Get();
    if (!label) {
        // Without a label the next wave still comes.
        framework::PostEvent<framework::EventID::LabelWaveAnimateComplete>();
        return;
    }
    // Switching off first gives a label that is still showing a fresh activation.
    label->SetActive(false);
    label->SetActive(true);
    // An earlier run left going would hide the new label too soon and post its own completion
    // event as well.
    completeRoutine_.Stop();
    completeRoutine_ = StartRoutine(AnimateComplete());
}

engine::Routine UIModeSurvival::AnimateComplete() {
    if (CameraFollow* camera = CameraFollow::TryInstance())
        camera->AddShake(kShakeAmount, kShakeSeconds);
    // The label starts at 0.4 of its size and grows to full size in 0.35 s; OutBack overshoots
    // slightly before settling. The remaining 1.25 s of the wait leave it standing still.
    if (engine::GameObject* label = labelWaveComplete.Get()) {
        label->transform().SetLocalScale({0.4f, 0.4f});
        engine::Tweens()
            .Scale(label->transform(), 1.0f, 0.35f)
            ->SetEase(engine::Ease::OutBack)
            .SetTarget(*label);
    }
    co_await engine::Wait(kCompleteSeconds);
    // The reference is read again because the label may have gone during the wait. Hiding comes
    // before the event, so listeners find the label already off.
    if (engine::GameObject* label = labelWaveComplete.Get()) label->SetActive(false);
    framework::PostEvent<framework::EventID::LabelWaveAnimateComplete>();
}

void UIModeSurvival::ToggleShowGroupSupport() {
    if (engine::GameObject* group = groupSupportItems.Get()) group->SetActive(!group->ActiveSelf());
}

// Does nothing without a game controller, or when its survival controller is missing or of another
// type: the cast then yields null.
void UIModeSurvival::NextWave() {
    const GameController* game = GameController::TryInstance();
    if (auto* mode =
            game ? dynamic_cast<SurvivalModeController*>(game->survivalModeController()) : nullptr)
        mode->NextWave();
}

namespace {

// Gives HUD text a dark outline and stops it from catching pointer rays, so that a label lying
// over a button does not take its clicks.
engine::ui::Text& Outlined(engine::ui::Text& text) {
    text.SetOutline(engine::Color{0.03f, 0.04f, 0.08f, 1}, 3);
    text.SetRaycastTarget(false);
    return text;
}

// One support item's slot: its icon button, the free label and the price group.
template <class Item>
Item& SupportSlot(engine::Scene& scene, engine::Transform& group, const std::string& name,
                  const std::string& icon, Vec2 position) {
    engine::ui::RectTransform& slot = engine::ui::CreateUiObject(scene, name, group);
    slot.SetAnchors({0, 0.5f}, {0, 0.5f});
    slot.SetSizeDelta({92, 92});
    slot.SetAnchoredPosition(position);
    // The item component goes on the slot itself, next to its image and button; the references set
    // below are how it reaches its widgets.
    auto& item = slot.gameObject().AddComponent<Item>();
    slot.gameObject().AddComponent<engine::ui::Image>("Art/Hud/button");
    auto& button = slot.gameObject().AddComponent<engine::ui::Button>();
    item.icon = Ref<engine::ui::Button>(button);
    ub::Picture(scene, slot.transform(), "Icon", icon, {0.5f, 0.5f}, {60, 60})
        .SetRaycastTarget(false);
    auto& free = engine::ui::CreateUiObject(scene, "Free", slot.transform());
    free.SetAnchors({0.5f, 1}, {0.5f, 1});
    free.SetSizeDelta({92, 30});
    free.SetAnchoredPosition({0, 18});
    Outlined(ub::Label(scene, free.transform(), "Text", "FREE", 22, {0.5f, 0.5f}, {92, 30}))
        .SetColor(engine::Color::FromRgba8(120, 255, 120));
    item.groupFree = Ref<engine::GameObject>(free.gameObject());
    // The price group has the same anchor, size and offset as the free label, so the two would
    // overlap if both were shown.
    auto& price = engine::ui::CreateUiObject(scene, "Price", slot.transform());
    price.SetAnchors({0.5f, 1}, {0.5f, 1});
    price.SetSizeDelta({92, 30});
    price.SetAnchoredPosition({0, 18});
    item.textPrice = Ref<engine::ui::Text>(
        Outlined(ub::Label(scene, price.transform(), "Text", "", 22, {0.5f, 0.5f}, {92, 30})));
    item.groupPrice = Ref<engine::GameObject>(price.gameObject());
    return item;
}

}  // namespace

UIModeSurvival& UIModeSurvival::Build(engine::Scene& scene, engine::Transform& parent) {
    engine::ui::RectTransform& root = engine::ui::CreateUiObject(scene, "UI Mode Survival", parent);
    root.Stretch();
    auto& hud = root.gameObject().AddComponent<UIModeSurvival>();
    engine::Transform& r = root.transform();
    const engine::Color gold = engine::Color::FromRgba8(255, 214, 74);

    hud.textWave = Ref<engine::ui::Text>(
        Outlined(ub::Label(scene, r, "Text Wave", "", 34, {0.5f, 0}, {320, 44}, {0, 62})));
    hud.textWave->SetColor(gold);
    hud.textScore = Ref<engine::ui::Text>(
        Outlined(ub::Label(scene, r, "Text Score", "0", 30, {0.5f, 0}, {320, 40}, {0, 104})));
    hud.textNotice = Ref<engine::ui::Text>(
        Outlined(ub::Label(scene, r, "Text Notice", "", 52, {0.5f, 0.5f}, {800, 80}, {0, -120})));
    auto& complete = Outlined(ub::Label(scene, r, "Label Wave Complete", "WAVE COMPLETE!", 72,
                                        {0.5f, 0.5f}, {900, 110}, {0, -60}));
    complete.SetColor(gold);
    hud.labelWaveComplete = Ref<engine::GameObject>(complete.gameObject());

    // The support items: a toggle on the left edge unfolds the four of them beside it.
    engine::Ref<UIModeSurvival> self(hud);
    ub::TextButton(scene, r, "Button Support", "SUPPORT", {0, 0.5f}, {150, 56}, {90, -40},
                   [self] {
                       if (UIModeSurvival* h = self.Get()) h->ToggleShowGroupSupport();
                   },
                   {0.2f, 0.55f, 0.85f, 1});
    engine::ui::RectTransform& group = engine::ui::CreateUiObject(scene, "Group Support", r);
    group.SetAnchors({0, 0.5f}, {0, 0.5f});
    group.SetSizeDelta({480, 120});
    group.SetPivot({0, 0.5f});
    group.SetAnchoredPosition({250, -40});
    hud.groupSupportItems = Ref<engine::GameObject>(group.gameObject());
    engine::Transform& g = group.transform();
    // The slots are 92 wide and 110 apart (56, 166, 276, 386), which leaves 18 between neighbours;
    // another slot would need a wider group than 480.
    hud.supports.emplace_back(
        SupportSlot<SupportRestoreHp>(scene, g, "Support Hp", "Art/Hud/heart", {56, 0}));
    hud.supports.emplace_back(SupportSlot<SupportGrenades>(scene, g, "Support Grenades",
                                                           "Art/Hud/icon_grenade", {166, 0}));
    hud.supports.emplace_back(
        SupportSlot<SupportBomb>(scene, g, "Support Bomb", "Art/Weapons/bomb", {276, 0}));
    auto& booster =
        SupportSlot<SupportBooster>(scene, g, "Support Booster", "Art/Hud/booster_frame", {386, 0});
    // The booster slot alone carries a second picture, drawn over its frame, and the item keeps a
    // reference to it.
    booster.boosterImage = Ref<engine::ui::Image>(ub::Picture(
        scene, booster.transform(), "Booster", "Art/Hud/booster_2", {0.5f, 0.5f}, {56, 56}));
    hud.supports.emplace_back(booster);
    // The group starts folded and is switched off only after its slots are filled.
    group.gameObject().SetActive(false);
#ifndef NDEBUG
    // Developer builds: skip the wave (mouse only, like the stage's WIN and LOSE).
    if (build_settings::kDeveloper)
        ub::TextButton(
            scene, r, "Dev Next Wave", "NEXT WAVE", {0, 0}, {130, 38}, {226, 128},
            [self] {
                if (UIModeSurvival* h = self.Get()) h->NextWave();
            },
            engine::Color{0.3f, 0.35f, 0.45f, 0.7f})
            .SetNavigable(false);
#endif
    return hud;
}
