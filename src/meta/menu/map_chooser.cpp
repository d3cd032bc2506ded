/*
 * Builds and runs the campaign map screen, which shows one overview per map and pages between
 * them. Create builds the widgets once. OnEnable then refreshes the stages and picks the map to
 * show, and the arrows change currentMapIndex and call UpdateWorldMapInformation to redraw what
 * depends on it. That index counts from 0 while MapType counts from 1, so conversions add or
 * subtract 1. Stage clicks and box claims arrive as events, and a claim applies to the map shown
 * at that moment.
 */
#include "meta/menu/map_chooser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/game_data.h"
#include "data/player/map_utils.h"
#include "data/player/reward_utils.h"
#include "engine/core/game_object.h"
#include "engine/text/format.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/analytics_hook.h"
#include "framework/event_dispatcher.h"
#include "framework/sound_manager.h"
#include "framework/static_value.h"
#include "framework/ui_builders.h"
#include "meta/menu/stage_information.h"
#include "meta/menu/stage_offer.h"
#include "meta/popup.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace sv = framework::StaticValue;
using framework::EventID;

namespace {

// PathPoint lays stages out inside this size, and Create gives it to the path rectangle, so both
// stay in the same coordinates.
constexpr Vec2 kOverviewSize{1180, 430};
// Width of the track, and of the fill when all the map's stars are earned.
constexpr float kStarBarWidth = 300;

// The stage ids of a map in table order.
std::vector<std::string> StagesOf(MapType map) {
    // Keeps the first occurrence of each id, so rows A, B, A give A, B and a stage listed more
    // than once gets one button. Without the table the list is empty and the map has scenery but
    // no stages.
    std::vector<std::string> ids;
    if (!GameData::staticCampaignStageData) return ids;
    for (const auto& stage : *GameData::staticCampaignStageData)
        if (stage.map == map && std::find(ids.begin(), ids.end(), stage.stageNameId) == ids.end())
            ids.push_back(stage.stageNameId);
    return ids;
}

// Stage i of n along the winding path of an overview (top-left origin, y down).
Vec2 PathPoint(float i, int n) {
    // Leaves 70 units free at the left and right. With 9 stages the step is 1040 / 8 = 130, so x
    // runs from 70 to 1110. One stage gets step 0, which avoids dividing by zero.
    const float step = n > 1 ? (kOverviewSize.x - 140) / static_cast<float>(n - 1) : 0;
    // The sine swings 130 around 223.6, so y stays between 93.6 and 353.6 of the 430 available.
    // The index is a float so that the dots between two stages can lie on the same curve.
    return {70 + i * step, kOverviewSize.y * 0.52f + 130 * std::sin(0.95f * i + 0.5f)};
}

void PlayClick() {
    if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfxClick();
}

}  // namespace

// Adds the component to the panel and fills in its references. The button callbacks hold a Ref to
// the chooser and test it before use, instead of keeping a raw pointer.
MapChooser& MapChooser::Create(Scene& scene, Transform& panel) {
    auto& chooser = panel.gameObject().AddComponent<MapChooser>();
    Ref<MapChooser> self(chooser);

    // One overview per map: its scenery over the whole panel, its stages on a path.
    for (int m = 0; m < kMapTypeCount; ++m) {
        const auto map = static_cast<MapType>(m + 1);
        auto& scenery = ub::Panel(scene, panel, "Overview " + std::to_string(m + 1), Color::White(),
                                  "Art/Menu/map_" + std::to_string(m + 1));
        // Keeps the full-panel picture from taking pointer input.
        scenery.SetRaycastTarget(false);
        ui::RectTransform& path = ui::CreateUiObject(scene, "Path", scenery.transform());
        path.Place({0.5f, 0.5f}, kOverviewSize, {0, 20});
        Overview overview{Ref<GameObject>(scenery.gameObject()), {}};
        const auto ids = StagesOf(map);
        const int n = static_cast<int>(ids.size());
        // Four dots go in each gap, at 0.2, 0.4, 0.6 and 0.8 of the way. The last stage starts no
        // gap, so 8 stages give 28 dots and 0 or 1 stage gives none.
        for (int i = 0; i + 1 < n; ++i)
            for (int d = 1; d <= 4; ++d) {
                const Vec2 at = PathPoint(i + d / 5.0f, n);
                // Subtracting 8, half the dot's size, centres it on the curve.
                auto& dot = ub::Picture(scene, path.transform(), "Path Dot", "Art/Menu/path_dot",
                                        {0, 0}, {16, 16}, {at.x - 8, at.y - 8});
                dot.SetRaycastTarget(false);
            }
        for (int i = 0; i < n; ++i)
            overview.stages.emplace_back(
                StageButton::Create(scene, path.transform(), ids[i], PathPoint(i, n)));
        chooser.overviews_.push_back(std::move(overview));
    }

    Transform& p = panel;
    chooser.mapName_ =
        Ref<ui::Text>(ub::Label(scene, p, "Map Name", "", 40, {0.5f, 0}, {700, 56}, {0, 86}));
    chooser.previous_ = Ref<ui::Button>(ub::TextButton(
        scene, p, "Previous", "<", {0, 0.5f}, {74, 110}, {24, 10},
        [self] {
            if (self) self->PreviousMap();
        },
        Color::FromRgba8(60, 120, 200)));
    chooser.next_ = Ref<ui::Button>(ub::TextButton(
        scene, p, "Next", ">", {1, 0.5f}, {74, 110}, {-24, 10},
        [self] {
            if (self) self->NextMap();
        },
        Color::FromRgba8(60, 120, 200)));

    // Bottom strip: the map's stars and bar, the page dots, the star boxes.
    auto& strip = ub::Picture(scene, p, "Strip", "Art/Menu/strip", {0.5f, 1}, {1240, 110}, {0, -8});
    strip.SetPreserveAspect(false);
    Transform& s = strip.transform();
    ub::Picture(scene, s, "Star Icon", "Art/Campaign/star", {0, 0.5f}, {54, 54}, {26, -12});
    chooser.stars_ = Ref<ui::Text>(ub::Label(scene, s, "Stars", "", 30, {0, 0.5f}, {200, 40},
                                             {92, -14}, ui::TextAnchor::MiddleLeft));
    auto& track = ub::Picture(scene, s, "Star Bar", "Art/Ui/bar_track", {0, 0.5f},
                              {kStarBarWidth, 16}, {92, 22});
    track.SetPreserveAspect(false);
    ui::RectTransform& fill = ui::CreateUiObject(scene, "Fill", track.transform());
    // Pinned to the track's left edge and stretched over its height, so the x of the size delta is
    // the bar's width and it grows rightwards from 0.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetPivot({0, 0.5f});
    fill.SetSizeDelta({0, 0});
    fill.gameObject().AddComponent<ui::Image>("Art/Ui/bar_fill").SetRaycastTarget(false);
    chooser.starFill_ = Ref<ui::RectTransform>(fill);
    // Dots are 34 apart, with map index 1 in the middle: indices 0, 1 and 2 land at -34, 0 and 34.
    for (int m = 0; m < kMapTypeCount; ++m)
        chooser.dots_.emplace_back(ub::Picture(scene, s, "Dot " + std::to_string(m),
                                               "Art/Menu/page_dot_off", {0.5f, 0.5f}, {22, 22},
                                               {(m - 1) * 34.0f, 0}));
    ub::Label(scene, s, "Boxes Title", "STAR BOXES", 16, {1, 0}, {330, 20}, {-40, 2});
    for (int b = 0; b < kBoxCount; ++b)
        chooser.boxes_.emplace_back(
            CampaignBoxReward::Create(scene, s, b, {1240 - 360 + b * 112.0f, 8}));

    // Goes through the UI module's back handling, so the callback needs no reference to the
    // chooser.
    ub::TextButton(
        scene, p, "Back", "BACK", {0, 0}, {150, 56}, {20, 86},
        [] {
            if (auto* ui = ui::UiModule::Find()) ui->Back();
        },
        Color{0.45f, 0.5f, 0.58f, 1});

    chooser.information_ = Ref<StageInformation>(StageInformation::Create(scene, p));
    return chooser;
}

void MapChooser::Awake() {
    framework::RegisterListener<EventID::ClickStageOnWorldMap>(
        *this, [this](const std::string& id) {
            if (StageInformation* sheet = information_.Get()) sheet->Open(id);
        });
    framework::RegisterListener<EventID::ClaimCampaignBox>(
        *this, [this](int32_t i) { OnClaimBoxReward(i); });
}

// Runs whenever the panel is enabled, so stages are reloaded on each showing. LoadStages comes
// first because FocusStage and the sheet check below read the stages' lock and offer state.
void MapChooser::OnEnable() {
    LoadStages();
    if (navigation == WorldMapNavigation::NextStageFromGame) {
        const std::string next = MapUtils::GetNextStage(GameData::currentStage.id);
        currentMapIndex = static_cast<int>(MapUtils::GetMapType(next)) - 1;
        openSheetFor_ = next;
    } else {
        currentMapIndex =
            static_cast<int>(MapUtils::GetMapType(MapUtils::GetCurrentProgressStageId())) - 1;
    }
    // The request is used up here, so the next opening goes to the map of current progress unless
    // it is set again.
    navigation = WorldMapNavigation::None;
    currentMapIndex = std::clamp(currentMapIndex, 0, static_cast<int>(overviews_.size()) - 1);
    UpdateWorldMapInformation();
    if (!openSheetFor_.empty()) {
        // A stage that cannot be chosen (locked, or not in this build) gets no sheet.
        if (StageButton* stage = FindStage(openSheetFor_);
            stage && !stage->isLock && stage->isOffered)
            if (StageInformation* sheet = information_.Get()) sheet->Open(openSheetFor_);
        // Cleared even when no sheet opened, so the request does not carry over to a later
        // opening.
        openSheetFor_.clear();
    }
}

// Covers the stages of all maps, not just the shown one, so paging needs no reload.
void MapChooser::LoadStages() {
    for (const Overview& o : overviews_)
        for (const auto& stage : o.stages)
            if (stage) stage->Load(StageOffer::IsOffered(stage->stageNameId));
}

// Redraws everything that depends on currentMapIndex, so call it after each change of the index.
// FocusStage comes last because it falls back on the arrows, whose visibility is set here.
void MapChooser::UpdateWorldMapInformation() {
    for (int m = 0; m < static_cast<int>(overviews_.size()); ++m)
        if (overviews_[m].root) overviews_[m].root->SetActive(m == currentMapIndex);
    for (int m = 0; m < static_cast<int>(dots_.size()); ++m)
        if (dots_[m])
            dots_[m]->SetDrawable(m == currentMapIndex ? "Art/Menu/page_dot_on"
                                                       : "Art/Menu/page_dot_off");
    const auto map = static_cast<MapType>(currentMapIndex + 1);
    // Three stars per stage: 8 stages give 24, and 12 earned stars fill 300 * 12 / 24 = 150 units
    // of the bar. A map without stages gets width 0 instead of a division by zero.
    maximumStars_ = 3 * MapUtils::GetNumberOfStage(map);
    currentStars_ = MapUtils::GetNumberOfStar(map);
    if (stars_) stars_->SetText(Format("{0}/{1}", currentStars_, maximumStars_));
    if (starFill_)
        starFill_->SetSizeDelta(
            {maximumStars_ > 0 ? kStarBarWidth * currentStars_ / maximumStars_ : 0, 0});
    if (mapName_)
        mapName_->SetText(Format("MAP {0}: {1}", currentMapIndex + 1, MapUtils::GetMapName(map)));
    if (next_)
        next_->gameObject().SetActive(currentMapIndex < static_cast<int>(overviews_.size()) - 1);
    if (previous_) previous_->gameObject().SetActive(currentMapIndex > 0);
    if (GameData::playerCampaignRewardProgress)
        GameData::playerCampaignRewardProgress->AddNewProgress(map);
    LoadBoxRewardState();
    FocusStage();
}

void MapChooser::FocusStage() {
    auto* ui = ui::UiModule::Find();
    if (!ui || currentMapIndex >= static_cast<int>(overviews_.size())) return;
    // Keyboard and gamepad players start on the stage they are up to, else the map's last open one.
    ui::Selectable* target = nullptr;
    // Each open stage replaces the previous target, and the loop stops at the one showing the
    // focus mark. With stages 1 to 3 open, a mark on 2 selects 2, and no mark selects 3.
    for (const auto& stage : overviews_[currentMapIndex].stages) {
        if (!stage || stage->isLock || !stage->isOffered) continue;
        target = stage->GetButton();
        if (stage->IsFocusShown()) break;
    }
    // With no open stage, selection falls to a visible arrow, next before previous, so the player
    // can still leave the map.
    if (!target && next_ && next_->gameObject().ActiveSelf()) target = next_.Get();
    if (!target && previous_ && previous_->gameObject().ActiveSelf()) target = previous_.Get();
    if (target) ui->Select(target);
}

void MapChooser::NextMap() {
    PlayClick();
    // The arrow is hidden on the last map, but the method checks the bound itself so that other
    // callers cannot run past the end.
    if (currentMapIndex + 1 >= static_cast<int>(overviews_.size())) return;
    ++currentMapIndex;
    UpdateWorldMapInformation();
}

void MapChooser::PreviousMap() {
    PlayClick();
    if (currentMapIndex <= 0) return;
    --currentMapIndex;
    UpdateWorldMapInformation();
}

// Passes each box its claimed flag and the map's star total. Without progress data or an entry for
// the map, the boxes load as unclaimed.
void MapChooser::LoadBoxRewardState() {
    const auto map = static_cast<MapType>(currentMapIndex + 1);
    const ProgressFlags* claimed = GameData::playerCampaignRewardProgress
                                       ? GameData::playerCampaignRewardProgress->Find(map)
                                       : nullptr;
    const int stars = MapUtils::GetNumberOfStar(map);
    for (const auto& box : boxes_)
        if (box) box->Load(claimed && FlagAt(*claimed, static_cast<size_t>(box->index)), stars);
}

// Handles the claim event. An index outside the boxes, missing progress data, an already claimed
// box or too few stars ends it without granting or logging anything.
void MapChooser::OnClaimBoxReward(int index) {
    const auto map = static_cast<MapType>(currentMapIndex + 1);
    auto& progress = GameData::playerCampaignRewardProgress;
    if (!progress || index < 0 || index >= kBoxCount) return;
    progress->AddNewProgress(map);
    // Only a due box: unclaimed, with the stars it needs. It is marked claimed, and stored,
    // before anything is granted, so no second claim can slip in between.
    const ProgressFlags* claimed = progress->Find(map);
    if ((claimed && FlagAt(*claimed, static_cast<size_t>(index))) ||
        MapUtils::GetNumberOfStar(map) < CampaignBoxReward::RequireStar(index))
        return;
    progress->ClaimReward(map, index);
    std::optional<RewardList> rewards;
    if (GameData::staticCampaignBoxRewardData)
        rewards = GameData::staticCampaignBoxRewardData->GetRewards(map, index);
    if (rewards && !rewards->empty()) {
        RewardUtils::Receive(*rewards);
        if (Popup* popup = Popup::Instance()) popup->ShowReward(*rewards, "STAR BOX");
        if (auto* sound = framework::SoundManager::Instance())
            sound->PlaySfx(sv::SOUND_SFX_GET_REWARD);
    }
    // Reloads the boxes so that the claimed one changes its look at once.
    LoadBoxRewardState();
    // Map and box are logged counting from 1, so the first box of the first map is "Map 1 - Box
    // 1".
    framework::AnalyticsHook::LogEvent(
        "N_ClaimBoxCampaign", {Format("Map {0} - Box {1}", currentMapIndex + 1, index + 1)});
}

// Searches all maps, not just the shown one, and returns null for an id that has no button.
StageButton* MapChooser::FindStage(const std::string& stageId) const {
    for (const Overview& o : overviews_)
        for (const auto& stage : o.stages)
            if (stage && stage->stageNameId == stageId) return stage.Get();
    return nullptr;
}

bool MapChooser::IsNextShown() const {
    return next_ && next_->gameObject().ActiveSelf();
}

bool MapChooser::IsPreviousShown() const {
    return previous_ && previous_->gameObject().ActiveSelf();
}

// Reads the answer back from the pictures, so the name must match the one
// UpdateWorldMapInformation sets. Returns -1 when no dot is lit.
int MapChooser::ActivePageDot() const {
    for (int m = 0; m < static_cast<int>(dots_.size()); ++m)
        if (dots_[m] && dots_[m]->Drawable() == "Art/Menu/page_dot_on") return m;
    return -1;
}

bool MapChooser::IsOverviewShown(int mapIndex) const {
    // The range test comes first, so an index outside the list gives false without touching it.
    return mapIndex >= 0 && mapIndex < static_cast<int>(overviews_.size()) &&
           overviews_[mapIndex].root && overviews_[mapIndex].root->ActiveSelf();
}
