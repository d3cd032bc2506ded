#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/upgrade/node_skill.h"

// The skill-tree screen: the character's skills in three columns (offense, defence, utility),
// learning a skill with a point (one per character level above 1), raising it with gems, and
// resetting the points for gems. Every spend goes through the records, which save at once; a
// short purse or no point left changes nothing and says so in a toast.
class UpgradeSkillController : public engine::Component {
  public:
    static constexpr const char* kUpgradeSound = "sfx_upgrade_success";
    static constexpr int kCategories = 3;

    static UpgradeSkillController& Build(engine::Scene& scene, engine::Transform& parent);

    inline static int32_t ramboId = 0;  // the character whose tree is shown
    int32_t selectingSkillId = -1;
    int32_t priceUpgrade = 0;  // gems for the selected skill's next level
    int32_t priceReset = 0;    // gems
    int32_t remainingPoints = 0;

    void Awake() override;
    void OnEnable() override;

    void TrainSkill();
    void UpgradeSkill();
    void ResetPoints();
    void ClickRamboIcon();
    void OnSelectNodeSkill(int32_t skillId);
    void CalculatePoints();
    void LoadSkillTree();
    void UpdateInformation();
    void UpdateResetSkillCost();
    int32_t GetCostResetSkill() const;

    // The nodes per category (offense, defence, utility), in ascending skill id.
    std::array<std::vector<engine::Ref<NodeSkill>>, kCategories> nodes;
    engine::Ref<engine::ui::Image> imageSkill;
    engine::Ref<engine::ui::Text> textName, textDescriptionMain, textDescriptionSub, textGuide,
        textPoints, textPriceUpgrade, textPriceReset;
    engine::Ref<engine::ui::Button> buttonTrain, buttonUpgrade, buttonReset;

  private:
    int32_t Level(int32_t skillId) const;
    bool CanLearn(int32_t skillId) const;
    // Raises the selected skill's level and shows it: the steps after a paid train or upgrade.
    void Succeed();
    void ClearSelection();
};
