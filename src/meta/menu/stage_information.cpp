/*
 * Runs the sheet for one chosen stage: it shows stars, rewards and stamina cost per difficulty,
 * and starts the mission. Open sets the stage and the highest playable difficulty, then
 * SetInformation redraws what depends on the selected difficulty, and runs again whenever that
 * selection changes. Play guards the start, and StartMission checks the content, records the
 * stage, spends the stamina and loads the gameplay scene in that order. Stamina and stage costs
 * are read from the shared GameData on each use, not cached in the sheet.
 */
#include "meta/menu/stage_information.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "engine/core/game_object.h"
#include "engine/storage/prefs_store.h"
#include "engine/text/format.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/ui_objects.h"
#include "framework/event_dispatcher.h"
#include "framework/scene_fading.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "meta/menu/stage_offer.h"
#include "meta/menu/stamina_refill.h"
#include "meta/popup.h"
#include "meta/profile_storage.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

constexpr float kRewardSpacing = 130, kRewardY = 268;

// Linear search by id. The result points into the shared table, so use it at once and do not store
// it; null means no table or no such stage.
const StaticCampaignStageData* StageRecord(std::string_view id) {
    if (!GameData::staticCampaignStageData) return nullptr;
    for (const auto& stage : *GameData::staticCampaignStageData)
        if (stage.stageNameId == id) return &stage;
    return nullptr;
}

// Missing player data reads as zero stamina, so a stage with a cost cannot be started then.
int32_t Stamina() {
    return GameData::playerResources ? GameData::playerResources->stamina : 0;
}

}  // namespace

// Builds the whole sheet once, hidden, with empty texts; Open fills them in. The button handlers
// hold a reference that they test before use.
StageInformation& StageInformation::Create(Scene& scene, Transform& parent) {
    auto& shade = ub::Panel(scene, parent, "Stage Information", Color{0, 0, 0, 0.62f});
    shade.SetBlocksInput(true);
    auto& sheet = shade.gameObject().AddComponent<StageInformation>();
    Ref<StageInformation> self(sheet);
    auto& box = ub::Picture(scene, shade.transform(), "Box", "Art/Menu/sheet", {0.5f, 0.5f},
                            {900, 590}, {0, 20});
    box.SetPreserveAspect(false);
    box.SetRaycastTarget(true);
    Transform& b = box.transform();
    sheet.title_ =
        Ref<ui::Text>(ub::Label(scene, b, "Title", "", 46, {0.5f, 0}, {600, 60}, {0, 22}));
    ub::TextButton(
        scene, b, "Close", "X", {1, 0}, {60, 60}, {-18, 18},
        [self] {
            if (self) self->Close();
        },
        Color::FromRgba8(200, 70, 60));
    // Difficulty 1 sits in the centre, with 240 units between neighbours: index 0 goes to x -240
    // and index 2 to x 240.
    for (int d = 0; d < kDifficultyCount; ++d)
        sheet.difficulties_.emplace_back(ButtonSelectDifficulty::Create(
            scene, b, static_cast<Difficulty>(d), {(d - 1) * 240.0f, 100}));
    for (int i = 0; i < 3; ++i) {
        // The unlit slot stays visible, and the lit star is laid over it at the same position and
        // switched on or off. Both placements use the same formula, so change them together.
        ub::Picture(scene, b, "Star Slot " + std::to_string(i), "Art/Campaign/star_off", {0.5f, 0},
                    {58, 58}, {(i - 1) * 70.0f, 186 - (i == 1) * 10.0f});
        sheet.stars_.emplace_back(ub::Picture(scene, b, "Star " + std::to_string(i),
                                              "Art/Campaign/star", {0.5f, 0}, {58, 58},
                                              {(i - 1) * 70.0f, 186 - (i == 1) * 10.0f})
                                      .gameObject());
    }
    sheet.rewardsTitle_ =
        Ref<ui::Text>(ub::Label(scene, b, "Rewards Title", "", 24, {0.5f, 0}, {600, 30}, {0, 240}));
    // All cells start at the same spot; ShowRow is given the spacing and height to lay them out
    // for the rewards at hand.
    for (int i = 0; i < kRewardCells; ++i)
        sheet.rewardCells_.push_back(
            RewardCell::Create(scene, b, "Reward " + std::to_string(i), {0, kRewardY}));
    sheet.stamina_ =
        Ref<ui::Text>(ub::Label(scene, b, "Stamina", "", 24, {0.5f, 1}, {560, 30}, {0, -112}));
    // Needed for the color tag that SetInformation puts around the balance when stamina is short.
    sheet.stamina_->SetRichText(true);
    sheet.start_ = Ref<ui::Button>(ub::TextButton(
        scene, b, "Start", "START", {0.5f, 1}, {300, 84}, {0, -16},
        [self] {
            if (self) self->Play();
        },
        Color::FromRgba8(80, 190, 70)));
    // Occupies the same place as START, and SetInformation shows one of the two. A separate button
    // that still takes clicks can tell the player why the stage will not start.
    sheet.startDisabled_ = Ref<ui::Button>(ub::TextButton(
        scene, b, "Start Disabled", "START", {0.5f, 1}, {300, 84}, {0, -16},
        [self] {
            if (self) self->ExplainDisabledStart();
        },
        Color{0.42f, 0.44f, 0.48f, 1}));

    // Keyboard and gamepad players land on START; back closes the sheet.
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    scope.SetDefault(sheet.start_.Get());
    scope.SetBackAction([self] {
        if (self) self->Close();
    });
    shade.gameObject().SetActive(false);
    return sheet;
}

// Difficulty choices arrive as an event, so nothing in Create connects the difficulty buttons to
// the sheet directly.
void StageInformation::Awake() {
    framework::RegisterListener<EventID::SelectDifficulty>(
        *this, [this](Difficulty d) { SelectDifficulty(d); });
}

// An empty id leaves the sheet as it was. Opening for another stage without closing first is fine,
// because the stage state is set again here.
void StageInformation::Open(const std::string& id) {
    if (id.empty()) return;
    // Runs before SetInformation reads the balance, so the text and the choice of start button
    // reflect any stamina it adds. Without a store this step is skipped.
    if (engine::PrefsStore* store = ProfileStorage::Store())
        StaminaRefill::Apply(*store, std::chrono::system_clock::now());
    stageId = id;
    // Clears the guard left by an earlier start; otherwise Play would ignore START on a reused
    // sheet.
    starting_ = false;
    if (title_) title_->SetText(Format("STAGE {0}", id));
    // Both fields must be set before SetInformation, which compares them to decide whether START
    // is available. The sheet therefore opens on the hardest difficulty the player may play.
    const Difficulty h = MapUtils::GetHighestPlayableDifficulty(id);
    highestPlayableDifficulty = selectingDifficulty = h;
    for (const auto& button : difficulties_) {
        if (!button) continue;
        // Everything above the highest playable difficulty gets the lock: with index 1 as the
        // highest, 0 and 1 are open and 2 is locked.
        if (button->lockObject) button->lockObject->SetActive(button->difficulty > h);
        if (button->tick) button->tick->SetActive(MapUtils::IsStagePassed(id, button->difficulty));
    }
    // The count is taken for the stage as a whole, which is why SelectDifficulty leaves the stars
    // alone.
    const int stars = MapUtils::GetNumberOfStar(std::string_view(id));
    for (int i = 0; i < static_cast<int>(stars_.size()); ++i)
        if (stars_[i]) stars_[i]->SetActive(i < stars);
    gameObject().SetActive(true);
    SetInformation();
    // START may be hidden at this point, so focus defaults to whichever of the two buttons applies
    // on opening.
    if (auto* scope = GetComponent<ui::FocusScope>())
        scope->SetDefault(IsStartEnabled() ? static_cast<ui::Selectable*>(start_.Get())
                                           : startDisabled_.Get());
}

void StageInformation::Close() {
    // Keeps a repeated close, for instance by the back key, from playing the click again.
    if (!IsOpen()) return;
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
    gameObject().SetActive(false);
}

bool StageInformation::IsOpen() const {
    return gameObject().ActiveSelf();
}

// A locked difficulty can be selected too: its rewards and cost are shown, and the disabled button
// takes the place of START.
void StageInformation::SelectDifficulty(Difficulty difficulty) {
    if (difficulty == selectingDifficulty) return;
    selectingDifficulty = difficulty;
    SetInformation();
}

void StageInformation::SetInformation() {
    for (const auto& button : difficulties_)
        if (button && button->highlight)
            button->highlight->SetActive(button->difficulty == selectingDifficulty);
    // Clearing is judged per difficulty, so a stage passed on one can still show first-time
    // rewards on another.
    const bool passed = MapUtils::IsStagePassed(stageId, selectingDifficulty);
    const auto rewards = passed ? MapUtils::GetStaticRewards(stageId, selectingDifficulty)
                                : MapUtils::GetFirstTimeRewards(stageId, selectingDifficulty);
    // No reward data becomes an empty list, so the row is still refreshed and does not keep the
    // previous selection's cells.
    RewardCell::ShowRow(rewardCells_, rewards.value_or(RewardList{}), kRewardSpacing, kRewardY);
    if (rewardsTitle_) rewardsTitle_->SetText(passed ? "REWARDS" : "FIRST-TIME REWARDS");
    const int cost = StaminaCost();
    // With a cost of 6 and a balance of 4 the second format is used and the balance turns red; a
    // balance of exactly 6 is enough and stays plain.
    if (stamina_)
        stamina_->SetText(Format(Stamina() >= cost
                                     ? "STAMINA: {0} (YOU HAVE {1})"
                                     : "STAMINA: {0} (<color=#ff5a4a>YOU HAVE {1}</color>)",
                                 cost, Stamina()));
    const bool enabled = IsStartEnabled();
    if (start_) start_->gameObject().SetActive(enabled);
    if (startDisabled_) startDisabled_->gameObject().SetActive(!enabled);
}

// The difficulty's integer value indexes the stage's stamina list. An unknown stage, or a list too
// short for the difficulty, gives a cost of 0, so stamina does not block the start.
int StageInformation::StaminaCost() const {
    const StaticCampaignStageData* stage = StageRecord(stageId);
    const auto d = static_cast<size_t>(selectingDifficulty);
    return stage && d < stage->stamina.size() ? stage->stamina[d] : 0;
}

bool StageInformation::IsStartEnabled() const {
    return selectingDifficulty <= highestPlayableDifficulty && Stamina() >= StaminaCost();
}

// When the difficulty is locked and stamina is short as well, the lock is the reason given, since
// more stamina alone would not help.
void StageInformation::ExplainDisabledStart() {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
    if (Popup* popup = Popup::Instance())
        popup->ShowToastMessage(selectingDifficulty > highestPlayableDifficulty
                                    ? "Complete previous difficulty to unlock"
                                    : "Not enough stamina");
}

void StageInformation::Play() {
    // `starting_` stops a second press from spending stamina again while the scene change is under
    // way. The other tests are repeated here because the balance may have changed since the
    // buttons were last drawn.
    if (!IsOpen() || !IsStartEnabled() || starting_) return;
    GameData::mode = GameMode::Campaign;
    StartMission();
}

// Expects Play to have checked the difficulty and stamina. An early return leaves `starting_`
// false and the sheet open, so the player can try again or pick another stage.
void StageInformation::StartMission() {
    // A stage whose content is missing or broken is not entered, and costs nothing.
    if (const auto problems = StageOffer::Problems(stageId, gameObject().scene());
        !problems.empty()) {
        spdlog::error("Menu: stage {} cannot be built", stageId);
        for (const std::string& problem : problems) spdlog::error("  {}", problem);
        if (Popup* popup = Popup::Instance())
            popup->Show("Stage " + stageId + " cannot be played: its content is missing or broken.",
                        "NOTICE", framework::PopupType::Ok);
        return;
    }
    // Recorded before the scene change is requested, so the stage and difficulty are already in
    // GameData when loading begins.
    GameData::currentStage = StageData{stageId, selectingDifficulty};
    if (GameData::playerResources) GameData::playerResources->ConsumeStamina(StaminaCost());
    if (auto* sound = framework::SoundManager::Instance()) {
        sound->PlaySfx(sv::SOUND_SFX_START_MISSION);
        sound->StopMusic();
    }
    if (GameData::isShowingTutorial && stageId == "1.1")
        framework::PostEvent<EventID::CompleteStep>();
    // Set once the content check has passed and the cost is spent; the next Open clears it.
    starting_ = true;
    framework::OpenSceneThroughLoading(sv::SCENE_GAME_PLAY);
}

int StageInformation::StarsShown() const {
    int n = 0;
    for (const auto& star : stars_) n += star && star->ActiveSelf();
    return n;
}

// Returns null when no button has that difficulty. The pointer is borrowed from the sheet's own
// list.
const ButtonSelectDifficulty* StageInformation::DifficultyButton(Difficulty d) const {
    for (const auto& button : difficulties_)
        if (button && button->difficulty == d) return button.Get();
    return nullptr;
}

std::string StageInformation::Title() const {
    return title_ ? title_->GetText() : std::string();
}
