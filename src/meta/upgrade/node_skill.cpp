/*
 * Builds a skill tree node and keeps its look in step with events. A click posts the node's id,
 * and each listening node compares that id with its own, so the frame moves to the clicked node
 * without nodes knowing one another. A successful upgrade starts a flash that the frame update
 * counts down. Loading sets the id that these comparisons depend on.
 */
#include "meta/upgrade/node_skill.h"

#include <string>

#include "data/game_data.h"
#include "engine/time/time.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/ui_builders.h"
#include "meta/upgrade/upgrade_colors.h"

namespace ub = framework::ui_builders;
using framework::EventID;

namespace {
constexpr float kNodeSize = 84;
constexpr float kEffectSeconds = 0.6f;
constexpr int32_t kPhoenixDownSkillId = 6;
}  // namespace

NodeSkill& NodeSkill::Build(engine::Scene& scene, engine::Transform& parent,
                            engine::Vec2 position) {
    engine::ui::RectTransform& rt = engine::ui::CreateUiObject(scene, "Node Skill", parent);
    rt.Place({0, 0}, {kNodeSize, kNodeSize}, position);
    rt.gameObject().AddComponent<engine::ui::Image>("Art/Menu/button", upgrade_colors::kCard);
    auto& node = rt.gameObject().AddComponent<NodeSkill>();
    auto& button = rt.gameObject().AddComponent<engine::ui::Button>();
    node.button = engine::Ref<engine::ui::Button>(button);
    // At 98 units against the node's 84, the centred picture reaches 7 past each edge and shows as
    // a frame.
    node.highlight = engine::Ref<engine::GameObject>(ub::Picture(scene, rt.transform(), "Highlight",
                                                                 "Art/Menu/panel", {0.5f, 0.5f},
                                                                 {kNodeSize + 14, kNodeSize + 14})
                                                         .gameObject());
    node.highlight->GetComponent<engine::ui::Image>()->SetColor(upgrade_colors::kCardEdge);
    node.icon = engine::Ref<engine::ui::Image>(ub::Picture(
        scene, rt.transform(), "Icon", "", {0.5f, 0.5f}, {kNodeSize - 12, kNodeSize - 12}));
    node.upgradeEffect = engine::Ref<engine::GameObject>(
        ub::Picture(scene, rt.transform(), "Upgrade Effect", "Art/Menu/panel", {0.5f, 0.5f},
                    {kNodeSize, kNodeSize})
            .gameObject());
    node.upgradeEffect->GetComponent<engine::ui::Image>()->SetColor({1, 1, 0.7f, 0.55f});
    node.textLevel = engine::Ref<engine::ui::Text>(
        ub::Label(scene, rt.transform(), "Level", "", 22, {1, 1}, {40, 28}, {-24, -18}));
    node.badgeCanLearn = engine::Ref<engine::GameObject>(
        ub::Label(scene, rt.transform(), "Can Learn", "+", 30, {1, 0}, {30, 30}, {-12, 12})
            .gameObject());
    node.badgeCanLearn->GetComponent<engine::ui::Text>()->SetColor(upgrade_colors::kMaximum);
    // The lambda refers to the component itself, so a click uses the id of the latest Load, not
    // the -1 present while building.
    button.onClick.AddListener(node, [&node] { node.OnClick(); });
    return node;
}

void NodeSkill::Awake() {
    // One comparison both lights the clicked node and clears the one selected before.
    framework::RegisterListener<EventID::ClickNodeSkill>(
        *this, [this](int32_t clicked) { ActiveHighlight(clicked == id); });
    framework::RegisterListener<EventID::UpgradeSkillSuccess>(*this, [this](int32_t upgraded) {
        if (upgraded != id) return;
        // Set, not added: a second upgrade during the flash restarts the full 0.6 seconds.
        effectLeft_ = kEffectSeconds;
        if (auto* e = upgradeEffect.Get()) e->SetActive(true);
    });
    framework::RegisterListener<EventID::ResetUISkillTree>(*this,
                                                           [this] { ActiveHighlight(false); });
    if (auto* e = upgradeEffect.Get()) e->SetActive(false);
    ActiveHighlight(false);
}

void NodeSkill::Update() {
    // Zero or less means no flash is running, so the effect is switched off once, in the frame
    // where the countdown runs out.
    if (effectLeft_ <= 0) return;
    // Unscaled time lets the flash end even while game time is slowed or stopped.
    effectLeft_ -= engine::Time::unscaledDeltaTime();
    if (effectLeft_ <= 0)
        if (auto* e = upgradeEffect.Get()) e->SetActive(false);
}

void NodeSkill::Load(int32_t skillId, int32_t skillLevel, bool canLearn) {
    id = skillId;
    level = skillLevel;
    // The folder depends on the level: skill 6 at level 0 uses "Sprites/Skill Lock/6", and from
    // level 1 on "Sprites/Skill Unlock/6".
    if (auto* i = icon.Get())
        i->SetDrawable((level >= 1 ? kUnlockFolder : kLockFolder) + std::to_string(id));
    if (auto* t = textLevel.Get()) {
        // Level 0 hides the number instead of showing a zero.
        t->gameObject().SetActive(level > 0);
        t->SetText(std::to_string(level));
    }
    if (auto* b = badgeCanLearn.Get()) b->SetActive(canLearn);
}

void NodeSkill::OnClick() {
    // The ordinary selection is posted first; the tutorial event is an extra for this one skill,
    // not a replacement.
    framework::PostEvent<EventID::ClickNodeSkill>(id);
    if (GameData::isShowingTutorial && id == kPhoenixDownSkillId)
        framework::PostEvent<EventID::SubStepSelectSkillPhoenixDown>();
}

void NodeSkill::ActiveHighlight(bool on) {
    if (auto* h = highlight.Get()) h->SetActive(on);
}
