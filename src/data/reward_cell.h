#pragma once

#include <string>
#include <vector>

#include "data/reward_data.h"
#include "engine/core/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// One reward as the screens list it (the win panel, the reward popup): its picture, its amount
// and what it is in words, on a tile.
struct RewardCell {
    static constexpr float kWidth = 110, kHeight = 140;

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Text> amount, name;

    // A tile of kWidth × kHeight anchored at the top centre of `parent`, at `position`.
    static RewardCell Create(engine::Scene& scene, engine::Transform& parent, std::string nodeName,
                             engine::Vec2 position);
    void SetInformation(const RewardData& reward) const;
    // The reward kind as the cell writes it under the picture ("BOOSTER COIN MAGNET").
    static std::string KindInWords(RewardType type);
    // Shows rewards[i] in cells[i], centred in a row `spacing` apart at height `y`; the cells
    // beyond the list are hidden.
    static void ShowRow(const std::vector<RewardCell>& cells, const RewardList& rewards,
                        float spacing, float y);
};
