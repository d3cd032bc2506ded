#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// One node of the skill tree: the skill's picture (lit once learnt), its level, a badge while it
// can be learnt, a frame while selected and a flash when it gains a level.
class NodeSkill : public engine::Component {
  public:
    static constexpr const char* kUnlockFolder = "Sprites/Skill Unlock/";
    static constexpr const char* kLockFolder = "Sprites/Skill Lock/";

    static NodeSkill& Build(engine::Scene& scene, engine::Transform& parent, engine::Vec2 position);

    int32_t id = -1;
    int32_t level = 0;

    void Awake() override;
    void Update() override;

    // Shows the skill at its level; `canLearn` shows the badge.
    void Load(int32_t skillId, int32_t skillLevel, bool canLearn);
    void OnClick();
    void ActiveHighlight(bool on);

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> textLevel;
    engine::Ref<engine::GameObject> badgeCanLearn, highlight, upgradeEffect;

  private:
    float effectLeft_ = 0;  // seconds the upgrade flash still shows
};
