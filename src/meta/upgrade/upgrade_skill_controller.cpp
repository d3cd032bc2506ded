/*
 * Builds the skill tree screen and lets the player choose, learn, raise and reset the current
 * character's skills. A node click arrives as an event, sets selectingSkillId and fills the
 * information card, whose buttons lead to TrainSkill, UpgradeSkill and ResetPoints. These check
 * points or gems before they change the player's data. Training and upgrading both end in Succeed,
 * which raises the level and redraws the tree, card and reset price from the record. An id of -1
 * means that no skill is selected, and ramboId is shared by the whole class.
 */
#include "meta/upgrade/upgrade_skill_controller.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/game_data.h"
#include "data/profile/profile_manager.h"
#include "engine/text/case.h"
#include "engine/text/format.h"
#include "engine/ui/ui_objects.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"
#include "meta/upgrade/upgrade_colors.h"

namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;
using engine::Vec2;
using framework::EventID;

namespace {

// Indexed by the numeric value of SkillCatergory, as the tree rows are, so the order here must
// follow the enum.
constexpr const char* kCategoryTitles[] = {"OFFENSE", "DEFENSE", "UTILITY"};
// Stands in the card's picture while no skill is selected; ClearSelection puts it back.
constexpr const char* kRamboPicture = "Sprites/Reward Icon/reward_exp";
constexpr int32_t kPhoenixDownSkillId = 6;

void Toast(const std::string& text) {
    if (Popup* popup = Popup::Instance()) popup->ShowToastMessage(text);
}

void PlayUpgradeSound() {
    if (auto* sound = framework::SoundManager::Instance())
        sound->PlaySfx(UpgradeSkillController::kUpgradeSound);
}

std::string ValueText(float v) {
    return engine::Format("{0}", v);
}

std::vector<StaticRamboSkillData> SkillsOf(int32_t rambo, SkillCatergory category) {
    std::vector<StaticRamboSkillData> out;
    if (!GameData::staticRamboSkillData) return out;
    for (const StaticRamboSkillData& s : *GameData::staticRamboSkillData)
        if (s.ramboId == rambo && s.catergory == category) out.push_back(s);
    // The sort fixes which node shows which skill: node i of a row takes the skill with the i-th
    // lowest id. Build and LoadSkillTree both go through this function, so their counts and places
    // agree.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return out;
}

}  // namespace

UpgradeSkillController& UpgradeSkillController::Build(engine::Scene& scene,
                                                      engine::Transform& parent) {
    engine::ui::RectTransform& root = engine::ui::CreateUiObject(scene, "Upgrade Skill", parent);
    root.Stretch();
    auto& self = root.gameObject().AddComponent<UpgradeSkillController>();

    // The tree: one row of nodes per category, enough for the character's table.
    for (int c = 0; c < kCategories; ++c) {
        // The titles lie at 160, 330 and 500 and the nodes 48 further on, at 208, 378 and 548.
        // Within a row the nodes are 100 apart, starting at 50.
        const float y = 160 + c * 170.0f;
        ub::Label(scene, root.transform(), std::string(kCategoryTitles[c]) + " Title",
                  kCategoryTitles[c], 28, {0, 0}, {300, 40}, {50, y},
                  engine::ui::TextAnchor::MiddleLeft)
            .SetColor(upgrade_colors::kCardEdge);
        // ramboId already holds the profile's character here, because OnEnable ran when the
        // component was added above.
        const size_t count = SkillsOf(ramboId, static_cast<SkillCatergory>(c)).size();
        // At least six nodes are made, so a category of four skills has two spare ones, which
        // LoadSkillTree hides. Nodes are made only here; a character loaded later can show no more
        // skills in a row than the row has nodes.
        for (size_t i = 0; i < std::max<size_t>(count, 6); ++i)
            self.nodes[c].emplace_back(NodeSkill::Build(
                scene, root.transform(), {50 + static_cast<float>(i) * 100, y + 48}));
    }

    // The information card on the right.
    engine::ui::RectTransform& card = engine::ui::CreateUiObject(scene, "Card", root.transform());
    card.Place({1, 0}, {560, 590}, {-30, 100});
    card.gameObject().AddComponent<engine::ui::Image>("Art/Menu/button", upgrade_colors::kCard);
    engine::ui::Button& rambo =
        ub::TextButton(scene, card.transform(), "Rambo Icon", "", {0, 0}, {120, 120}, {30, 30},
                       [&self] { self.ClickRamboIcon(); });
    self.imageSkill = engine::Ref<engine::ui::Image>(ub::Picture(
        scene, rambo.transform(), "Skill Picture", kRamboPicture, {0.5f, 0.5f}, {100, 100}));
    self.textName = engine::Ref<engine::ui::Text>(ub::Label(scene, card.transform(), "Name", "", 32,
                                                            {0, 0}, {380, 50}, {170, 40},
                                                            engine::ui::TextAnchor::MiddleLeft));
    self.textName->SetColor(upgrade_colors::kCardEdge);
    // Guide and description lie almost on the same spot. They never show text together:
    // UpdateInformation hides the guide before it writes the description, and ClearSelection
    // empties the description as it brings the guide back.
    self.textGuide = engine::Ref<engine::ui::Text>(
        ub::Label(scene, card.transform(), "Guide", "CHOOSE A SKILL TO SEE WHAT IT DOES", 24,
                  {0, 0}, {500, 120}, {30, 180}, engine::ui::TextAnchor::UpperLeft));
    self.textGuide->SetWrap(true);
    self.textDescriptionMain = engine::Ref<engine::ui::Text>(
        ub::Label(scene, card.transform(), "Description", "", 24, {0, 0}, {500, 120}, {30, 170},
                  engine::ui::TextAnchor::UpperLeft));
    self.textDescriptionMain->SetWrap(true);
    self.textDescriptionSub = engine::Ref<engine::ui::Text>(
        ub::Label(scene, card.transform(), "Values", "", 22, {0, 0}, {500, 60}, {30, 300},
                  engine::ui::TextAnchor::UpperLeft));
    // Needed for the colour tag that UpdateInformation puts around the current level's value.
    self.textDescriptionSub->SetRichText(true);
    self.textDescriptionSub->SetWrap(true);

    self.buttonTrain = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, card.transform(), "Train", "TRAIN", {0, 0}, {240, 76}, {30, 380},
                       [&self] { self.TrainSkill(); }));
    // Takes the same place as the Train button. UpdateInformation shows Train only at level 0 and
    // Upgrade only from level 1, so at most one of them is visible.
    engine::ui::Button& upgrade =
        ub::TextButton(scene, card.transform(), "Upgrade", "UPGRADE", {0, 0}, {240, 76}, {30, 380},
                       [&self] { self.UpgradeSkill(); });
    self.buttonUpgrade = engine::Ref<engine::ui::Button>(upgrade);
    self.textPriceUpgrade = engine::Ref<engine::ui::Text>(
        ub::Label(scene, card.transform(), "Upgrade Price", "", 28, {0, 0}, {240, 76}, {290, 380},
                  engine::ui::TextAnchor::MiddleLeft));

    self.textPoints = engine::Ref<engine::ui::Text>(ub::Label(scene, card.transform(), "Points", "",
                                                              28, {0, 0}, {260, 60}, {30, 490},
                                                              engine::ui::TextAnchor::MiddleLeft));
    self.textPoints->SetRichText(true);
    self.buttonReset = engine::Ref<engine::ui::Button>(
        ub::TextButton(scene, card.transform(), "Reset", "RESET", {0, 0}, {150, 60}, {290, 490},
                       [&self] { self.ResetPoints(); }, {0.75f, 0.3f, 0.3f, 1}));
    self.textPriceReset = engine::Ref<engine::ui::Text>(
        ub::Label(scene, card.transform(), "Reset Price", "", 24, {0, 0}, {100, 60}, {450, 490},
                  engine::ui::TextAnchor::MiddleLeft));
    self.OnEnable();  // it first ran as the component was added, before its parts
    return self;
}

void UpgradeSkillController::Awake() {
    framework::RegisterListener<EventID::ClickNodeSkill>(
        *this, [this](int32_t id) { OnSelectNodeSkill(id); });
}

// The order matters: the character must be known before its tree is loaded, and the selection is
// cleared first so that no node is highlighted. Without a profile, ramboId keeps its earlier
// value.
void UpgradeSkillController::OnEnable() {
    if (const UserProfile* profile = ProfileManager::UserProfile())
        ramboId = profile->ramboId.data();
    ClearSelection();
    LoadSkillTree();
    UpdateResetSkillCost();
}

int32_t UpgradeSkillController::Level(int32_t skillId) const {
    // Level 0 stands for "not learnt" throughout this class, so a player without any skill record
    // simply has learnt nothing.
    if (!GameData::playerRamboSkills) return 0;
    const PlayerRamboSkillData* tree = GameData::playerRamboSkills->Find(ramboId);
    return tree ? tree->GetSkillLevel(skillId) : 0;  // a skill missing from the record: level 0
}

// Relies on remainingPoints, so CalculatePoints has to run first. It does not ask whether the
// skill is already learnt; LoadSkillTree and TrainSkill test for level 0 themselves.
bool UpgradeSkillController::CanLearn(int32_t skillId) const {
    const auto skill = GameData::staticRamboSkillData
                           ? GameData::staticRamboSkillData->GetData(skillId)
                           : std::nullopt;
    if (!skill || remainingPoints < 1) return false;
    // requireSkillId counts only when the flag is set; level 1 of the required skill is enough.
    return !skill->isRequirePreviousSkill || Level(skill->requireSkillId) >= 1;
}

void UpgradeSkillController::CalculatePoints() {
    remainingPoints = GameData::playerRamboSkills
                          ? GameData::playerRamboSkills->GetUnusedSkillPoints(ramboId)
                          : 0;
    if (auto* t = textPoints.Get())
        t->SetText(engine::Format("POINTS:  <color=yellow>{0}</color>", remainingPoints));
}

void UpgradeSkillController::LoadSkillTree() {
    // Comes before the loop because CanLearn reads the number of points for every node.
    CalculatePoints();
    for (int c = 0; c < kCategories; ++c) {
        const auto skills = SkillsOf(ramboId, static_cast<SkillCatergory>(c));
        for (size_t i = 0; i < nodes[c].size(); ++i) {
            NodeSkill* node = nodes[c][i].Get();
            if (!node) continue;
            // With four skills and six nodes, nodes 0 to 3 are shown and 4 and 5 hidden; the next
            // line keeps the hidden ones from reading past the list.
            node->gameObject().SetActive(i < skills.size());
            if (i >= skills.size()) continue;
            const int32_t level = Level(skills[i].id);
            node->Load(skills[i].id, level, level == 0 && CanLearn(skills[i].id));
            node->ActiveHighlight(skills[i].id == selectingSkillId);
        }
    }
}

void UpgradeSkillController::OnSelectNodeSkill(int32_t skillId) {
    // A second click on the selected skill changes nothing and does not unselect it;
    // ClickRamboIcon does that.
    if (skillId == selectingSkillId) return;
    selectingSkillId = skillId;
    UpdateInformation();
}

void UpgradeSkillController::UpdateInformation() {
    const auto skill = GameData::staticRamboSkillData && selectingSkillId >= 0
                           ? GameData::staticRamboSkillData->GetData(selectingSkillId)
                           : std::nullopt;
    // Covers no selection, a missing table and an id the table lacks, so the rest can rely on a
    // real skill.
    if (!skill) return ClearSelection();
    const int32_t level = Level(skill->id);
    if (auto* t = textName.Get()) t->SetText(engine::ToUpperInvariant(skill->skillName));
    if (auto* i = imageSkill.Get())
        i->SetDrawable(NodeSkill::kUnlockFolder + std::to_string(skill->id));
    if (auto* g = textGuide.Get()) g->gameObject().SetActive(false);

    std::string values;
    for (size_t k = 0; k < skill->values.size(); ++k) {
        if (k > 0) values += "/";
        const std::string v = ValueText(skill->values[k]);
        // Levels count from 1 and values from 0. At level 2, the values 10, 15 and 20 read
        // 10/15/20 with 15 in green; at level 0 the index is -1 and nothing is coloured.
        values += static_cast<int32_t>(k) == level - 1 ? "<color=green>" + v + "</color>" : v;
    }
    if (auto* t = textDescriptionSub.Get()) t->SetText(skill->descriptionSub + " " + values);
    // An unlearnt skill is described with its first value, the one level 1 will give. A level
    // beyond the list shows 0 instead of reading past its end.
    const size_t shown = static_cast<size_t>(std::max(level - 1, 0));
    const float value = shown < skill->values.size() ? skill->values[shown] : 0;
    if (auto* t = textDescriptionMain.Get())
        t->SetText(engine::Format(skill->descriptionMain, ValueText(value)));

    const bool learnt = level >= 1;
    // The number of points is left out of this test on purpose of the button: with none left it
    // still shows, and TrainSkill answers the click with a message.
    if (auto* b = buttonTrain.Get())
        b->gameObject().SetActive(
            !learnt && (!skill->isRequirePreviousSkill || Level(skill->requireSkillId) >= 1));
    // upgradePrice[level] is the price of going from level to level + 1, so level 2 reads entry 2.
    // A price list shorter than maxLevel ends the upgrades early, and entry 0 is not used, since
    // level 1 is paid for with a skill point.
    const bool canRaise = learnt && level < skill->maxLevel &&
                          static_cast<size_t>(level) < skill->upgradePrice.size();
    if (auto* b = buttonUpgrade.Get()) b->gameObject().SetActive(canRaise);
    if (auto* t = textPriceUpgrade.Get()) t->gameObject().SetActive(canRaise);
    if (canRaise) {
        priceUpgrade = skill->upgradePrice[static_cast<size_t>(level)];
        const int32_t gems = GameData::playerResources ? GameData::playerResources->gem : 0;
        if (auto* t = textPriceUpgrade.Get()) {
            t->SetText(engine::Format("{0:n0} GEMS", priceUpgrade));
            t->SetColor(gems < priceUpgrade ? upgrade_colors::kWarning : upgrade_colors::kNormal);
        }
    }
}

// Learns a skill for one point, from level 0 to 1. The later levels cost gems and go through
// UpgradeSkill.
void UpgradeSkillController::TrainSkill() {
    if (selectingSkillId < 0 || Level(selectingSkillId) >= 1) return;
    // Tested before CanLearn, which would also refuse here but could not tell the player that
    // points are the reason.
    if (remainingPoints < 1) {
        if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
        Toast("not enough skill point");
        return;
    }
    if (!CanLearn(selectingSkillId)) return;  // its prerequisite is not learnt
    // Lowers only the copy held by this screen. Succeed raises the level in the record and then
    // reads the unused points from there again.
    --remainingPoints;
    Succeed();
}

void UpgradeSkillController::UpgradeSkill() {
    const auto skill = GameData::staticRamboSkillData && selectingSkillId >= 0
                           ? GameData::staticRamboSkillData->GetData(selectingSkillId)
                           : std::nullopt;
    const int32_t level = Level(selectingSkillId);
    // Repeats the card's conditions against the current data, so a click does not depend on what
    // the button last showed.
    if (!skill || level < 1 || level >= skill->maxLevel ||
        static_cast<size_t>(level) >= skill->upgradePrice.size() || !GameData::playerResources)
        return;
    priceUpgrade = skill->upgradePrice[static_cast<size_t>(level)];
    if (GameData::playerResources->gem < priceUpgrade) {
        Toast("Not enough gems");
        return;
    }
    // The gems go before the level rises. A level of at least 1 was read above, which proves that
    // the skill record exists, so Succeed does not return at its first test after the payment.
    GameData::playerResources->ConsumeGem(priceUpgrade);
    Succeed();
}

// Expects a caller that has found the skill in the static table, because that table is used below
// without a null test. Both callers do so, TrainSkill by way of CanLearn.
void UpgradeSkillController::Succeed() {
    if (!GameData::playerRamboSkills) return;
    const int32_t before = Level(selectingSkillId);
    // The character's tree and the skill enter the record when they are first learnt.
    GameData::playerRamboSkills->items[ramboId].IncreaseLevel(selectingSkillId);
    const int32_t after = Level(selectingSkillId);
    LoadSkillTree();
    UpdateInformation();
    UpdateResetSkillCost();
    // IncreaseLevel may leave the level as it was. The screen is refreshed in either case, but the
    // sound, the events and the log entry follow only a real change.
    if (after == before) return;
    PlayUpgradeSound();
    framework::PostEvent<EventID::UpgradeSkillSuccess>(selectingSkillId);
    // Reported once the skill goes from 0 to 1 during the tutorial; raising it further does not
    // repeat the step.
    if (GameData::isShowingTutorial && selectingSkillId == kPhoenixDownSkillId && after == 1)
        framework::PostEvent<EventID::SubStepUnlockSkillPhoenixDown>();
    const auto skill = GameData::staticRamboSkillData->GetData(selectingSkillId);
    // Only the first level of an active skill is logged as an unlock. Its later levels, and every
    // level of other skills, are logged as upgrades.
    const bool activeLearnt = skill && skill->type == SkillType::Active && after == 1;
    framework::AnalyticsHook::LogEvent(activeLearnt ? "N_UnlockActiveSkill" : "N_UpgradeSkill",
                                       {skill ? skill->skillName : std::string()});
}

int32_t UpgradeSkillController::GetCostResetSkill() const {
    // No record counts as no points spent, which makes the reset price 0.
    const int32_t used =
        GameData::playerRamboSkills ? GameData::playerRamboSkills->GetUsedSkillPoints(ramboId) : 0;
    return used * sv::COST_GEM_PER_POINT_RESET;
}

// Call it after any change to the spent points, as OnEnable, Succeed and the reset do; otherwise
// the price shown falls behind the one ResetPoints works out for itself.
void UpgradeSkillController::UpdateResetSkillCost() {
    priceReset = GetCostResetSkill();
    const int32_t gems = GameData::playerResources ? GameData::playerResources->gem : 0;
    if (auto* t = textPriceReset.Get()) {
        t->SetText(engine::Format("{0:n0}", priceReset));
        t->SetColor(gems < priceReset ? upgrade_colors::kWarning : upgrade_colors::kNormal);
    }
}

void UpgradeSkillController::ResetPoints() {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
    const int32_t cost = GetCostResetSkill();
    const int32_t used =
        GameData::playerRamboSkills ? GameData::playerRamboSkills->GetUsedSkillPoints(ramboId) : 0;
    // With no points spent the cost is 0, so an empty purse passes this test and the player gets
    // the message about unspent points below.
    if (!GameData::playerResources || GameData::playerResources->gem < cost) {
        Toast("Not enough gems");
        return;
    }
    if (used == 0) {
        Toast("you did not spend any skill points");
        return;
    }
    Popup* popup = Popup::Instance();
    if (!popup) return;
    // Logged when the question is asked, so it also counts players who then answer no.
    framework::AnalyticsHook::LogEvent("N_ResetSkillPoints", {std::to_string(used)});
    // The dialog can outlast this screen, so the callback keeps a reference it can test instead of
    // a plain pointer. The cost is copied too: the player pays the amount the question named.
    engine::Ref<UpgradeSkillController> self(*this);
    popup->Show(engine::Format("Use <color=yellow>{0} gems</color> to reset skill points?\n"
                               "Gems spent on upgrading are non-refundable",
                               cost),
                "reset skill", framework::PopupType::YesNo, [self, cost] {
                    UpgradeSkillController* controller = self.Get();
                    // The purse is read again: it may have changed while the question showed.
                    if (!controller || !GameData::playerResources ||
                        GameData::playerResources->gem < cost || !GameData::playerRamboSkills)
                        return;
                    GameData::playerResources->ConsumeGem(cost);
                    if (PlayerRamboSkillData* tree =
                            GameData::playerRamboSkills->Find(UpgradeSkillController::ramboId))
                        tree->Reset();
                    // The selection goes first, so that LoadSkillTree draws the tree without a
                    // highlight; the new price then comes from the emptied tree.
                    controller->ClearSelection();
                    controller->LoadSkillTree();
                    controller->UpdateResetSkillCost();
                });
}

void UpgradeSkillController::ClickRamboIcon() {
    ClearSelection();
    // Reloading takes the highlight off the old node, since no skill id equals -1.
    LoadSkillTree();
}

// Also runs from the first OnEnable, before Build has made the card, so each part is tested before
// use. It leaves the nodes to the caller, which reloads the tree when highlights must change.
void UpgradeSkillController::ClearSelection() {
    selectingSkillId = -1;
    if (auto* i = imageSkill.Get()) i->SetDrawable(kRamboPicture);
    if (auto* g = textGuide.Get()) g->gameObject().SetActive(true);
    for (auto* t : {textName.Get(), textDescriptionMain.Get(), textDescriptionSub.Get()})
        if (t) t->SetText("");
    for (auto* b : {buttonTrain.Get(), buttonUpgrade.Get()})
        if (b) b->gameObject().SetActive(false);
    if (auto* t = textPriceUpgrade.Get()) t->gameObject().SetActive(false);
    framework::PostEvent<EventID::ResetUISkillTree>();
}
