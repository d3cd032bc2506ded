#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "meta/menu/resources_change_text.h"

// The resource bar over the menu screens: rank icon, "RANK LEVEL: {0}", the rank's name and the
// level bar on the left; coins, gems and medals on the right. Each receipt or spend refreshes its
// value and floats the amount over it (ResourcesChangeText, from a pool shared by every header).
class Header : public engine::Component {
  public:
    static constexpr float kBarWidth = 147, kBarMinWidth = 15;

    static Header& Create(engine::Scene& scene, engine::Transform& parent);

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Refresh();

    // clamp(exp ÷ experience of the next level × 147, 15, 147) below the last rank, else 147.
    static float LevelBarWidth(int32_t level, int32_t exp);

    const engine::ui::Text* CoinText() const { return coin_.Get(); }
    const engine::ui::Text* GemText() const { return gem_.Get(); }
    const engine::ui::Text* MedalText() const { return medal_.Get(); }
    const engine::ui::Text* RankLevelText() const { return rankLevel_.Get(); }
    const engine::ui::Text* RankNameText() const { return rankName_.Get(); }
    float ShownBarWidth() const;

    // The floating texts made so far, in use or waiting.
    static const std::vector<engine::Ref<ResourcesChangeText>>& Pool() { return pool_; }

  private:
    void ShowChange(engine::ui::Text* value, bool received, int32_t amount);

    engine::Ref<engine::ui::Text> coin_, gem_, medal_, rankLevel_, rankName_;
    engine::Ref<engine::ui::Image> rankIcon_;
    engine::Ref<engine::ui::RectTransform> barFill_;
    inline static std::vector<engine::Ref<ResourcesChangeText>> pool_;
};
