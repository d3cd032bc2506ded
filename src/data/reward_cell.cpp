/*
 * Builds reward tiles and fills them from a reward list. Create makes the tile with its picture
 * and two labels and keeps references to them. ShowRow then decides which tiles are visible,
 * places them and hands each reward to SetInformation, which takes its wording from KindInWords.
 * Every reference is checked before use, so a missing node is skipped.
 */
#include "data/reward_cell.h"

#include <cctype>
#include <string>

#include <algorithm>

#include "data/game_resources_utils.h"
#include "engine/core/game_object.h"
#include "engine/text/case.h"
#include "engine/text/format.h"
#include "engine/ui/ui_objects.h"
#include "engine/util/enum_names.h"
#include "framework/ui_builders.h"

namespace ub = framework::ui_builders;

RewardCell RewardCell::Create(engine::Scene& scene, engine::Transform& parent, std::string nodeName,
                              engine::Vec2 position) {
    engine::ui::RectTransform& tile =
        engine::ui::CreateUiObject(scene, std::move(nodeName), parent);
    tile.Place({0.5f, 0}, {kWidth, kHeight}, position);
    tile.gameObject().AddComponent<engine::ui::Image>("Art/Ui/row");
    RewardCell cell;
    cell.root = engine::Ref<engine::GameObject>(tile.gameObject());
    cell.icon = engine::Ref<engine::ui::Image>(
        ub::Picture(scene, tile.transform(), "Icon", "", {0.5f, 0}, {72, 72}, {0, 8}));
    cell.amount = engine::Ref<engine::ui::Text>(
        ub::Label(scene, tile.transform(), "Amount", "", 24, {0.5f, 1}, {110, 30}, {0, -30}));
    cell.name = engine::Ref<engine::ui::Text>(
        ub::Label(scene, tile.transform(), "Name", "", 15, {0.5f, 1}, {108, 22}, {0, -6}));
    return cell;
}

void RewardCell::ShowRow(const std::vector<RewardCell>& cells, const RewardList& rewards,
                         float spacing, float y) {
    // Rewards beyond the number of cells are not shown.
    const size_t used = std::min(cells.size(), rewards.size());
    // Half the row's width to the left of centre: 3 cells at spacing 120 start at -120 and sit at
    // -120, 0 and 120; 2 cells sit at -60 and 60. The cast comes before the subtraction because an
    // unsigned 0 - 1 would wrap.
    const float first = -(static_cast<float>(used) - 1) / 2 * spacing;
    for (size_t i = 0; i < cells.size(); ++i) {
        engine::GameObject* root = cells[i].root.Get();
        // The index still advances, so a missing tile leaves a gap and its reward goes unshown.
        if (!root) continue;
        root->SetActive(i < used);
        if (i >= used) continue;
        cells[i].SetInformation(rewards[i]);
        if (auto* rt = root->GetComponent<engine::ui::RectTransform>())
            rt->SetAnchoredPosition({first + static_cast<float>(i) * spacing, y});
    }
}

void RewardCell::SetInformation(const RewardData& reward) const {
    if (engine::ui::Image* image = icon.Get()) {
        // A type without an icon name sets an empty drawable name, so a reused cell does not keep
        // the previous reward's picture name.
        const auto iconName = GameResourcesUtils::RewardIconName(reward.type);
        image->SetDrawable(iconName ? GameResourcesUtils::kRewardIconFolder + *iconName
                                    : std::string());
    }
    if (engine::ui::Text* text = amount.Get())
        text->SetText(engine::Format("{0:n0}", reward.value));
    // The kind in words as well, so a reward reads right at a glance.
    if (engine::ui::Text* text = name.Get()) text->SetText(KindInWords(reward.type));
}

// "BoosterCoinMagnet" reads "BOOSTER COIN MAGNET": a word starts at each capital after a small
// letter. A ticket is only ever a tournament ticket, and the long word does not fit a cell.
std::string RewardCell::KindInWords(RewardType type) {
    if (type == RewardType::TournamentTicket) return "TICKET";
    // A value without an enum name gives an empty label.
    const std::string name(engine::EnumName(type).value_or(""));
    std::string words;
    for (size_t i = 0; i < name.size(); ++i) {
        // A capital after another capital or a digit adds no space. The casts are needed because
        // these functions are undefined for negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            words += ' ';
        words += name[i];
    }
    return engine::ToUpperInvariant(words);
}
